// Start-up and shutdown of Zirivo.
//
// Start-up, in this order: the application (title "Velmarot"), numbers in
// files independent of the C locale, the user's decimal separator, the
// translations of the chosen interface language, the message boxes and busy
// cursor of the data modules; the data modules (read view, simulation view,
// edit view, main module); the main window (which reads the settings file),
// shown and painted at once; the about box as start screen while the
// long-lived windows are created; the start dialog, whose creation opens the
// last database or asks for one and which is shown modally only when a
// database is then open; UpdateForm(false); the message loop. A database
// given on the command line takes the place of the last one.
//
// Shutdown: the main window closes its children (the active one last) and
// writes the settings file; then it is destroyed, the main module saves the
// open database once more (with its backup; nothing when no database is
// open; a failure goes to the exception handler), and the data modules are
// destroyed.
#pragma once

#include <QApplication>
#include <QTranslator>
#include <functional>
#include <memory>

#include "platform/qt/qt_dialogs.h"
#include "shell/exception_handler.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"

namespace vel::shell {

// The application object: an exception that escapes an event handler despite
// the guards ends up in the application-wide handler instead of unwinding
// through Qt.
class VelApplication : public QApplication {
 public:
  VelApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Installs the translations of the interface language `code` (empty: German):
// the program's own ("zirivo_<lang>.qm" in ExeDir + "translations/", when
// installed; German needs none) and Qt's own ("qt_<lang>.qm" of the Qt
// installation), so that standard buttons read "Ja", "Nein", "Abbrechen" in
// the German interface. The translators belong to `owner`.
void InstallTranslators(QCoreApplication& app, const QString& code, const std::string& exeDir,
                        QObject* owner);

// Captures the user's decimal and thousands separators into the process-wide
// number format.
void CaptureFormatSettings();

// The long-lived objects of one run of the program. Tests drive Start and
// Shutdown with fake dialogs; RunZirivo uses the real ones.
class ZirivoProgram {
 public:
  ZirivoProgram(UserDialogs& dialogs, FileDialogs& files, ShellPaths paths = ShellPaths::Default());
  ~ZirivoProgram();

  // Hooks for the programs' later windows: called with the main window
  // before the start dialog (child-window registration).
  std::function<void(TMainForm&)> RegisterWindows;
  // Shows the start dialog; by default exec(). Tests answer it.
  std::function<void(TSplashForm&)> ShowStartDialog;
  // The database given on the command line (a full path), empty when none:
  // the start dialog opens it in place of the last database of the settings
  // file and offers its projects. A missing file and an old desktop database
  // are reported as the main window's open reports them; the start dialog
  // then goes on with the last database.
  std::string CommandLineDatabase;

  // Start-up up to the message loop.
  void Start();
  // Shutdown after the message loop (closes the main window when still open).
  void Shutdown();

  TMainForm& MainWindow() { return *main_; }
  data::DataModules& Modules() { return *modules_; }
  bool StartDialogShown() const { return startDialogShown_; }

 private:
  void TakeCommandLineDatabase();

  UserDialogs& dialogs_;
  FileDialogs& files_;
  ShellPaths paths_;
  ApplicationExceptionHandler fallbackHandler_;
  ApplicationExceptionHandler* previousHandler_;
  std::unique_ptr<data::DataModules> modules_;
  std::unique_ptr<TMainForm> main_;
  bool startDialogShown_ = false;
};

// Zirivo's answer to --help.
extern const char* const kZirivoHelpText;

// The whole program: returns the exit code. Answers --help and --version
// (before any window, exit code 0) and refuses unknown options and more than
// one database (exit code 2); one database given is opened at the start. registerWindows is called with
// the main window before the start dialog: the program's child windows and
// project transfers register there (TMainForm::RegisterChildWindow,
// SetProjectImport, SetProjectExport).
int RunZirivo(int argc, char** argv, std::function<void(TMainForm&)> registerWindows = {});

}  // namespace vel::shell
