// VMConvert, the converter of Velmarot: converts a project database of the
// previous generation (".accdb", ".mdb") into a project database file ".vlr".
// Zirivo starts it from its own folder; it takes no arguments and keeps no
// settings.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "convert/old_structure.h"
#include "desktop/program_icon.h"
#include "platform/paths.h"
#include "platform/qt/qt_dialogs.h"
#include "vmconvert/main_form.h"

int main(int argc, char** argv) {
  QGuiApplication::setDesktopFileName(QStringLiteral("velmarot-vmconvert"));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VMConvert"));
  QApplication::setWindowIcon(vel::desktop::ProgramIcon(QStringLiteral("velmarot-vmconvert")));
  // The converter speaks German; the platform's own texts (buttons, file
  // dialog) too.
  QTranslator platformTexts;
  if (platformTexts.load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&platformTexts);
  // A first start before Zirivo ever ran still finds its template.
  vel::ProvideInstallationFiles({vel::convert::kConvertTemplateFile}, vel::VelmarotDocumentsDir() + "Dat/");
  vel::QtUserDialogs dialogs;
  vel::vmconvert::TMainForm form(dialogs);
  dialogs.SetParent(&form);
  form.show();
  return app.exec();
}
