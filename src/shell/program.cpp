#include "shell/program.h"

#include <QFileInfo>
#include <QLocale>
#include <clocale>
#include <cstdio>

#include "platform/busy_cursor.h"
#include "platform/command_line.h"
#include "platform/number_text.h"
#include "platform/paths.h"
#include "platform/qt/program_fonts.h"
#include "shell/about_box.h"
#include "shell/app_settings.h"
#include "shell/start_dialog.h"

namespace vel::shell {

VelApplication::VelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
    return false;
  }
}

void InstallTranslators(QCoreApplication& app, const QString& code, const std::string& exeDir,
                        QObject* owner) {
  vel::InstallTranslators(app, {QStringLiteral("zirivo")}, code, exeDir, owner);
}

void CaptureFormatSettings() {
  const QLocale locale;
  FormatSettings s;
  s.decimal_separator = locale.decimalPoint().toStdString();
  s.thousands_separator = locale.groupSeparator().toStdString();
  try {
    SetCurrentFormatSettings(s);
  } catch (const std::invalid_argument&) {
    // A locale whose separators cannot be told apart keeps the defaults.
  }
}

ZirivoProgram::ZirivoProgram(UserDialogs& dialogs, FileDialogs& files, ShellPaths paths)
    : dialogs_(dialogs), files_(files), paths_(std::move(paths)), fallbackHandler_(dialogs) {
  previousHandler_ = GetApplicationExceptionHandler();
  fallbackHandler_.SetCursorReset([] {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  });
  SetApplicationExceptionHandler(&fallbackHandler_);
  ShowStartDialog = [](TSplashForm& dialog) { dialog.exec(); };
}

ZirivoProgram::~ZirivoProgram() {
  main_.reset();
  modules_.reset();
  if (GetApplicationExceptionHandler() == &fallbackHandler_) SetApplicationExceptionHandler(previousHandler_);
}

void ZirivoProgram::Start() {
  // Database nulls are read loosely by the data layer itself (a null equals a
  // null and reads as 0 or the empty text).
  modules_ = std::make_unique<data::DataModules>(dialogs_);
  main_ = std::make_unique<TMainForm>(*modules_, dialogs_, files_, paths_);
  if (RegisterWindows) RegisterWindows(*main_);
  main_->show();
  main_->repaint();
  {
    TVersionForm startScreen(main_->State(), main_.get());
    startScreen.ShowAsStart();
    QCoreApplication::processEvents();
    // The report module, the graph settings dialog and the page set-up form
    // are created here, while the start screen shows.
  }
  if (!CommandLineDatabase.empty()) Guarded([this] { TakeCommandLineDatabase(); });
  Guarded([this] {
    TSplashForm start(main_->State(), *main_, files_);
    if (main_->State().DatabaseOpen()) {
      startDialogShown_ = true;
      ShowStartDialog(start);
    }
  });
  Guarded([this] { main_->UpdateForm(false); });
}

void ZirivoProgram::TakeCommandLineDatabase() {
  AppState& state = main_->State();
  const std::string& file = CommandLineDatabase;
  const std::string ext = ExtractFileExt(file);
  if (!FileExists(file) || ext == ".accdb" || ext == ".mdb") {
    // Reports the file (or offers the converter) and opens nothing.
    state.OpenDatabase(file, false);
    return;
  }
  // The stored project and case belong to the last database.
  if (file != state.IniDBFile) {
    state.IniProjektID = -1;
    state.IniSimFallID = -1;
  }
  state.IniDBFile = file;
}

void ZirivoProgram::Shutdown() {
  const std::string settingsFile = main_ ? main_->State().SettingsFile() : std::string();
  if (main_ && main_->isVisible()) main_->close();
  main_.reset();
  // The final save, made here and not in a destructor, so a failure is
  // reported like any other. The settings were written before it; a save
  // that went beside the file makes them follow.
  if (modules_) {
    data::TVelmarotDataModule& main = modules_->VelmarotDataModule;
    const std::string named = main.FileName();
    Guarded([&main] { main.FinalSave(); });
    if (!settingsFile.empty()) FollowSavedDatabase(settingsFile, named, main.FileName());
  }
  modules_.reset();
}

const char* const kZirivoHelpText =
    "Usage: Zirivo [OPTION]... [FILE.vlr]\n"
    "Design and check the hump of a railway marshalling yard (Velmarot).\n"
    "\n"
    "Opens the project database FILE.vlr, else the last one used, and offers its\n"
    "projects; without either it asks for a database.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "  --             end of the options: what follows is the file\n"
    "Qt's own options (-platform, -style, ...) are taken as well.\n"
    "\n"
    "Environment:\n"
    "  VELMAROT_DOCUMENTS_DIR  the folder in place of the documents folder, which\n"
    "                          holds Velmarot/ (Dat/, Database/, Zirivo.ini)\n"
    "  VELMAROT_DATA_DIR       another folder of installation data\n"
    "  XDG_CONFIG_HOME         where user-dirs.dirs names the documents folder and\n"
    "                          Tarvik/Velmarot.ini keeps the per-user settings\n"
    "\n"
    "See Zirivo(1).\n";

int RunZirivo(int argc, char** argv, std::function<void(TMainForm&)> registerWindows) {
  // Answered before the application object exists: they need no display.
  // (An option they do not know may be one of Qt's, checked below.)
  const CommandLine early = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), 1);
  if (early.action != CommandLine::Action::Fail)
    if (std::optional<int> code = AnswerCommandLine(early, "Zirivo", kZirivoHelpText, stdout, stderr))
      return *code;
  VelApplication app(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(a.toStdString());
  const CommandLine line = ParseCommandLine(args, 1);
  if (std::optional<int> code = AnswerCommandLine(line, "Zirivo", kZirivoHelpText, stdout, stderr))
    return *code;
  UseFallbackFonts();
  QApplication::setApplicationName(QStringLiteral("Velmarot"));
  QApplication::setOrganizationName(QStringLiteral("Tarvik"));
  // Numbers in files are written and read independently of the C locale.
  std::setlocale(LC_NUMERIC, "C");
  CaptureFormatSettings();
  ShellPaths paths = ShellPaths::Default();
  InstallTranslators(app, StoredLanguage({QCoreApplication::applicationFilePath()}), paths.ExeDir, &app);

  QtUserDialogs dialogs;
  QtBusyCursor busy;
  SetBusyCursor(&busy);
  QtFileDialogs files;
  int code = 0;
  {
    ZirivoProgram program(dialogs, files, paths);
    program.RegisterWindows = std::move(registerWindows);
    if (!line.files.empty())
      program.CommandLineDatabase =
          QFileInfo(QString::fromStdString(line.files.front())).absoluteFilePath().toStdString();
    program.Start();
    dialogs.SetParent(&program.MainWindow());
    files.SetParent(&program.MainWindow());
    if (!program.MainWindow().QuitRequested() && program.MainWindow().isVisible()) code = app.exec();
    dialogs.SetParent(nullptr);
    files.SetParent(nullptr);
    program.Shutdown();
  }
  SetBusyCursor(nullptr);
  return code;
}

}  // namespace vel::shell
