#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace vel {

std::string NormalizeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if ((next == '\r' || next == '\n') && next != c) ++i;  // a two-character joiner
      out += '\n';
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// The window that raises a box: the open dialog, else the child window of
// the main window (or the window) that holds the focus.
QWidget* RaisingWindow(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* focus = QApplication::focusWidget()) {
    for (QWidget* w = focus; w != nullptr; w = w->parentWidget())
      if (qobject_cast<QMdiSubWindow*>(w) != nullptr || w->isWindow()) return w;
  }
  return fallback != nullptr ? fallback : QApplication::activeWindow();
}

}  // namespace

DialogButton QtUserDialogs::Show(DialogKind kind, const std::string& caption, const std::string& text,
                                 unsigned buttons) {
  // The focus goes back where it was when the box closes: a box must not
  // hand it to whatever window the frame activates next.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  // On the heap: the box goes with its parent should that close meanwhile.
  const QPointer<QMessageBox> guard = new QMessageBox(RaisingWindow(parent_));
  QMessageBox& box = *guard;
  switch (kind) {
    case DialogKind::Error: box.setIcon(QMessageBox::Critical); break;
    case DialogKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case DialogKind::Information: box.setIcon(QMessageBox::Information); break;
    case DialogKind::Confirmation: box.setIcon(QMessageBox::Question); break;
  }
  box.setWindowTitle(QString::fromStdString(caption.empty() ? std::string("Velmarot") : caption));
  box.setText(QString::fromStdString(NormalizeLineBreaks(text)));
  struct Map {
    DialogButton ours;
    QMessageBox::StandardButton qt;
  };
  static const Map kMap[] = {{kButtonOk, QMessageBox::Ok},         {kButtonCancel, QMessageBox::Cancel},
                             {kButtonYes, QMessageBox::Yes},       {kButtonNo, QMessageBox::No},
                             {kButtonAbort, QMessageBox::Abort},   {kButtonRetry, QMessageBox::Retry},
                             {kButtonIgnore, QMessageBox::Ignore}};
  QMessageBox::StandardButtons set;
  for (const Map& m : kMap)
    if (buttons & m.ours) set |= m.qt;
  if (!set) set = QMessageBox::Ok;
  box.setStandardButtons(set);
  const int r = box.exec();
  delete guard.data();
  if (focus != nullptr && focus->isVisible() && !focus->hasFocus()) focus->setFocus(Qt::OtherFocusReason);
  for (const Map& m : kMap)
    if (r == m.qt) return m.ours;
  // Closed without a choice: Cancel, else No, else the only button.
  if (buttons & kButtonCancel) return kButtonCancel;
  if (buttons & kButtonNo) return kButtonNo;
  return buttons & kButtonOk ? kButtonOk : kButtonNone;
}

void QtBusyCursor::Begin() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void QtBusyCursor::End() { QApplication::restoreOverrideCursor(); }

}  // namespace vel
