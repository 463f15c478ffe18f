#include "shell/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "platform/paths.h"
#include "shell/exception_handler.h"

namespace vel::shell {

namespace {
constexpr const char* kProperty = "helpContext";
}

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(kProperty, context); }

int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    QVariant v = w->property(kProperty);
    if (v.isValid() && v.toInt() > 0) return v.toInt();
  }
  return 0;
}

std::string HelpFileFor(const std::string& exeDir, int context) {
  const std::string folder = exeDir + "Help/";
  const std::string contents = folder + "index.html";
  if (context > 0) {
    const std::string topic = folder + std::to_string(context) + ".html";
    if (FileExists(topic)) return topic;
  }
  if (!FileExists(contents)) throw EHelpError("Die Hilfedatei " + contents + " wurde nicht gefunden.");
  return contents;
}

void ShowHelp(const std::string& exeDir, int context) {
  const std::string file = HelpFileFor(exeDir, context);
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file))))
    throw EHelpError("Die Hilfedatei " + file + " kann nicht angezeigt werden.");
}

HelpKeyFilter::HelpKeyFilter(std::string exeDir, QWidget* mainWindow, QObject* parent)
    : QObject(parent), exeDir_(std::move(exeDir)), mainWindow_(mainWindow) {}

int HelpKeyFilter::ActiveContext() const {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (int c = HelpContextOf(QApplication::focusWidget() ? QApplication::focusWidget() : modal)) return c;
    if (int c = HelpContextOf(modal)) return c;
  }
  // The frame's client area asks for the main window's own topic.
  if (auto* frame = qobject_cast<QMainWindow*>(mainWindow_)) {
    if (auto* area = qobject_cast<QMdiArea*>(frame->centralWidget())) {
      if (QMdiSubWindow* child = area->activeSubWindow()) {
        // A page of the child (the input editor's tabs) may name its own topic.
        QWidget* focus = QApplication::focusWidget();
        if (focus && child->isAncestorOf(focus))
          if (int c = HelpContextOf(focus)) return c;
        if (int c = HelpContextOf(child)) return c;
      }
    }
  }
  return kHelpMainWindow;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
      watched->isWidgetType()) {
    const int context = ActiveContext();
    Guarded([&] { ShowHelp(exeDir_, context); });
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vel::shell
