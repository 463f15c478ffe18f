// The application-wide selection and paths of Zirivo, and the rules of opening
// a database: the state that the main window holds and every other window
// reads. Headless: it talks to the user only through UserDialogs, starts
// programs through a replaceable launcher, and knows no widget.
//
// One instance exists while the program runs (the main window owns it); while
// an instance lives it is the current one (CurrentAppState()). Tests make
// their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/views.h"
#include "platform/translation.h"
#include "platform/user_dialogs.h"

namespace vel::shell {

// The folders of the installation and of the user's data, each with a
// trailing '/'.
struct ShellPaths {
  std::string ExeDir;      // folder of the executable
  std::string AppDataDir;  // the all-users documents folder + "Velmarot/"
  std::string DatDir;      // AppDataDir + "Dat/" (templates)
  // From ExecutableDir() and VelmarotDocumentsDir().
  static ShellPaths Default();
};

// The messages of opening a database, exactly as the user reads them.
std::string MissingDatabaseMessage(const std::string& file);
// A path that names something other than a file (a FIFO, a device, a folder).
std::string NoRegularFileMessage(const std::string& file);
std::string OldDatabaseMessage(const std::string& file);
// The German source texts; shown through Translate("TMainForm", ...).
inline constexpr const char* kUnknownOpenErrorMessage =
    VEL_TRANSLATE_NOOP("TMainForm", "Unbekanntes Fehler beim Datenbank öffnen ist augetreten.");
inline constexpr const char* kNewDatabaseFailedMessage = VEL_TRANSLATE_NOOP(
    "TMainForm",
    "Die neue Datenbank kann nicht eingespeichert werden.\n\rDie Musterdatei ist nicht vorhanden oder das "
    "Disk ist voll.");

class AppState {
 public:
  AppState(data::DataModules& modules, UserDialogs& dialogs, ShellPaths paths);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // ---- the selection (ids -1 when none) --------------------------------------
  std::string AktualDBFile;         // full path of the open database file; empty when none
  std::string AktualDBDisplayName;  // AktualDBFile shortened for the title (ShortenDisplayName)
  std::int32_t AktualProjektID = -1;
  std::string AktualProjektName;
  std::int32_t AktualSimFallID = -1;

  // ---- paths and settings ----------------------------------------------------
  std::string ExeDir, AppDataDir, DatDir;
  double ScreenScale = 1.0;  // vertical pixels per inch of the screen / 96
  // Last database, project and case read from the settings file (-1 when absent).
  std::string IniDBFile;
  std::int32_t IniProjektID = -1;
  std::int32_t IniSimFallID = -1;

  // The template version ("17" by default); also the main module's template
  // source for upgrades.
  const std::string& FileVersion() const { return fileVersion_; }
  void SetFileVersion(const std::string& version);

  // AppDataDir + "Zirivo.ini".
  std::string SettingsFile() const { return AppDataDir + "Zirivo.ini"; }
  // DatDir + "ZirivoNew" + FileVersion + ".dat".
  std::string TemplateFile() const { return DatDir + "ZirivoNew" + fileVersion_ + ".dat"; }
  // ExeDir + "VMConvert".
  std::string ConverterProgram() const { return ExeDir + "VMConvert"; }

  // Reads the settings file: IniDBFile, FileVersion (the key's value when it
  // exists, else "17"), and IniProjektID / IniSimFallID only when the file
  // named by "VelmarotFile" exists. When that file does not exist, AppDataDir
  // is created if missing and AktualDBFile and IniDBFile are cleared; when the
  // name is there but no regular file, the user is told so first.
  void ReadSettings();
  // Writes AktualDBFile, FileVersion, AktualProjektID, AktualSimFallID.
  bool WriteSettings() const;

  // Copies the missing installation files: the templates into DatDir, the demo
  // database into AppDataDir + "Database/".
  void ProvideInstallationData() const;

  // Case and project -1, project name empty.
  void ResetSelection();
  // A database is open: the main module holds one, and it is the one named
  // by AktualDBFile.
  bool DatabaseOpen() const;

  // Opens a database file into the main module (the decision of the main
  // window): a missing file is reported unless quiet, a path that is no
  // regular file always (NoRegularFileMessage); an old desktop database
  // (".accdb" or ".mdb", compared exactly) offers the converter; any other file
  // is opened with upgrade allowed. On success AktualDBFile and
  // AktualDBDisplayName name the file. A missing or old file clears both names;
  // a failed open leaves them. Unexpected errors are raised as EVelmarot.
  bool OpenDatabase(const std::string& fileName, bool quiet);

  // Copies the template to `target`. A database that another program has open
  // (holds its lock) is not replaced (InUse; the caller shows
  // data::DatabaseInUseMessage); the lock is kept until the new file is in
  // place. Failed when the copy cannot be made (the caller shows
  // kNewDatabaseFailedMessage); the target is then unchanged.
  enum class TemplateCopy { Copied, InUse, Failed };
  TemplateCopy CopyTemplateTo(const std::string& target) const;

  // Starts ConverterProgram() without arguments and without waiting; tells the
  // user when it cannot be started.
  using ProgramLauncher = std::function<bool(const std::string& program)>;
  void SetProgramLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }
  void LaunchConverter();
  // What the "Yes" of the old-database question does; by default save the
  // database and launch the converter. The main window installs its
  // "Datenbankkonversion" command.
  void SetConverterRequest(std::function<void()> request) { converterRequest_ = std::move(request); }
  // When a save had to go beside a file that another program changed, the
  // names follow the new file (so does the settings file on exit), and then
  // `handler` runs; the main window refreshes its title there.
  void SetDatabaseMovedHandler(std::function<void()> handler) { databaseMoved_ = std::move(handler); }

  data::DataModules& Modules() { return modules_; }
  data::TVelmarotDataModule& Main() { return modules_.VelmarotDataModule; }
  const data::TVelmarotDataModule& Main() const { return modules_.VelmarotDataModule; }
  UserDialogs& Dialogs() { return dialogs_; }

 private:
  void ClearNames();

  data::DataModules& modules_;
  UserDialogs& dialogs_;
  std::string fileVersion_ = "17";
  ProgramLauncher launcher_;
  std::function<void()> converterRequest_;
  std::function<void()> databaseMoved_;
  AppState* previous_;
};

// The current instance; throws std::logic_error when none exists.
AppState& CurrentAppState();
bool HasCurrentAppState();

}  // namespace vel::shell
