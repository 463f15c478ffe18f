// VMConvert, the converter of Velmarot: converts a project database of the
// previous generation (".accdb", ".mdb") into a project database file ".vlr".
// Zirivo starts it from its own folder; it takes no arguments and keeps no
// settings.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "convert/old_structure.h"
#include "desktop/program_icon.h"
#include "platform/paths.h"
#include "platform/qt/program_language.h"
#include "platform/qt/qt_dialogs.h"
#include "vmconvert/main_form.h"

int main(int argc, char** argv) {
  QGuiApplication::setDesktopFileName(QStringLiteral("velmarot-vmconvert"));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VMConvert"));
  QApplication::setWindowIcon(vel::desktop::ProgramIcon(QStringLiteral("velmarot-vmconvert")));
  // The converter speaks the language chosen in Zirivo, which starts it
  // from its own folder (a language stored for the converter itself comes
  // first); its own texts, those of the libraries it shares with Zirivo,
  // and the platform's (buttons, file dialog).
  const QFileInfo self(QCoreApplication::applicationFilePath());
  QString code = vel::StoredLanguage(self.filePath());
  if (code.isEmpty()) {
    const QString suffix = self.suffix().isEmpty() ? QString() : "." + self.suffix();
    code = vel::StoredLanguage(self.dir().filePath(QStringLiteral("Zirivo") + suffix));
  }
  vel::InstallTranslators(app, {QStringLiteral("vmconvert"), QStringLiteral("zirivo")}, code,
                          vel::ExecutableDir(), &app);
  // A first start before Zirivo ever ran still finds its template.
  vel::ProvideInstallationFiles({vel::convert::kConvertTemplateFile}, vel::VelmarotDocumentsDir() + "Dat/");
  vel::QtUserDialogs dialogs;
  vel::vmconvert::TMainForm form(dialogs);
  form.SetHelpLanguage(vel::QtLanguageOf(code));
  dialogs.SetParent(&form);
  form.show();
  return app.exec();
}
