#include "shell/help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

#include "platform/help_catalog.h"
#include "platform/paths.h"
#include "platform/translation.h"
#include "shell/app_settings.h"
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

std::string HelpRootDir() {
  const std::string data = InstallationDataDir();
  return data.empty() ? std::string() : data + "help/";
}

QString StartLanguage() {
  // The language stored now is the one this start loaded until the user
  // switches; the first call, made when the main window is created, keeps it.
  static const QString language = QtLanguageOf(StoredLanguage({QCoreApplication::applicationFilePath()}));
  return language;
}

std::string HelpFolderFor(const std::string& root, const QString& language) {
  const std::string folder = HelpLanguageFolder(root, language.toStdString());
  if (folder.empty())
    throw EHelpError(FormatText(Translate("Help", "Die Hilfedatei %1 wurde nicht gefunden."),
                                {root + language.toStdString() + "/" + kHelpContentsFile}));
  return folder;
}

HelpKeyFilter::HelpKeyFilter(QWidget* mainWindow, ShowTopic show, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), show_(std::move(show)) {}

int HelpKeyFilter::ActiveContext() const {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    // The focused part names its own topic only when it lies in the dialog.
    QWidget* focus = QApplication::focusWidget();
    if (focus && modal->isAncestorOf(focus))
      if (int c = HelpContextOf(focus)) return c;
    if (int c = HelpContextOf(modal)) return c;
  }
  // The frame's client area asks for the main window's own topic.
  if (auto* frame = qobject_cast<QMainWindow*>(mainWindow_)) {
    if (auto* area = qobject_cast<QMdiArea*>(frame->centralWidget())) {
      if (QMdiSubWindow* child = area->activeSubWindow()) {
        // A part of the child (the input editor's tabs) may name its own topic.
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
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
    const int context = ActiveContext();
    QWidget* modal = QApplication::activeModalWidget();
    Guarded([&] { show_(context, modal); });
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vel::shell
