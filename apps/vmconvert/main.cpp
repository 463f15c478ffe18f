// VMConvert, the converter of Velmarot: converts a project database of the
// previous generation (".accdb", ".mdb") into a project database file ".vlr".
// Zirivo starts it from its own folder; it takes no file and keeps no
// settings, and answers --help and --version.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "convert/old_structure.h"
#include "desktop/program_icon.h"
#include "platform/command_line.h"
#include "platform/paths.h"
#include "platform/qt/program_fonts.h"
#include "platform/qt/program_language.h"
#include "platform/qt/qt_dialogs.h"
#include "vmconvert/main_form.h"

namespace {

const char* const kHelpText =
    "Usage: VMConvert [OPTION]...\n"
    "Convert a project database of the previous generation (NAME.accdb, NAME.mdb)\n"
    "into a Velmarot project database NAME.vlr beside it (Velmarot). The file is\n"
    "chosen in the window.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "Qt's own options (-platform, -style, ...) are taken as well.\n"
    "\n"
    "Environment:\n"
    "  VELMAROT_DOCUMENTS_DIR  the folder in place of the documents folder, which\n"
    "                          holds Velmarot/Dat/ZirivoConvert10.dat\n"
    "  VELMAROT_DATA_DIR       another folder of installation data\n"
    "\n"
    "See VMConvert(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the application object exists: they need no display.
  // (An option they do not know may be one of Qt's, checked below.)
  const vel::CommandLine early = vel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), 0);
  if (early.action != vel::CommandLine::Action::Fail)
    if (std::optional<int> code = vel::AnswerCommandLine(early, "VMConvert", kHelpText, stdout, stderr))
      return *code;
  QGuiApplication::setDesktopFileName(QStringLiteral("velmarot-vmconvert"));
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
  if (std::optional<int> code =
          vel::AnswerCommandLine(vel::ParseCommandLine(args, 0), "VMConvert", kHelpText, stdout, stderr))
    return *code;
  vel::UseFallbackFonts();
  QApplication::setApplicationName(QStringLiteral("VMConvert"));
  QApplication::setWindowIcon(vel::desktop::ProgramIcon(QStringLiteral("velmarot-vmconvert")));
  // The converter speaks the language chosen in Zirivo (of earlier
  // versions, which stored it per executable: the one stored for the
  // converter itself, else the one of the Zirivo beside it); its own texts,
  // those of the libraries it shares with Zirivo, and the platform's
  // (buttons, file dialog).
  const QFileInfo self(QCoreApplication::applicationFilePath());
  const QString suffix = self.suffix().isEmpty() ? QString() : "." + self.suffix();
  const QString code =
      vel::StoredLanguage({self.filePath(), self.dir().filePath(QStringLiteral("Zirivo") + suffix)});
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
