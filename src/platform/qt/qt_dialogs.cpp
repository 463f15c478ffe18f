#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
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

DialogButton QtUserDialogs::Show(DialogKind kind, const std::string& caption, const std::string& text,
                                 unsigned buttons) {
  QMessageBox box(parent_ ? parent_ : QApplication::activeWindow());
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
  int r = box.exec();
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
