/*
 * Holds the application-wide state. On construction it gives the main data module its template
 * source, a handler that follows a moved database file, and a default converter request; then it
 * becomes the current instance. ReadSettings loads the last database, version and selection from
 * the settings file, and WriteSettings stores the current ones. OpenDatabase checks a file in a
 * fixed order before handing it to the main module and naming it. Messages go out only through the
 * given dialogs, and the converter starts through a replaceable launcher.
 */
#include "shell/app_state.h"

#include <sys/stat.h>

#include <QProcess>
#include <QString>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/translation.h"
#include "shell/app_settings.h"
#include "shell/shell_state.h"

namespace vel::shell {

namespace {

// Each AppState saves this value on construction and puts it back on destruction. Instances must
// therefore be destroyed in the reverse order of their creation, or this pointer names a destroyed
// one.
AppState* g_current = nullptr;

bool StartDetached(const std::string& program) {
  // The default launcher passes no arguments and an empty working directory, which makes QProcess
  // use the current directory. It returns whether the start succeeded, without waiting for the
  // program.
  return QProcess::startDetached(QString::fromStdString(program), {}, QString());
}

}  // namespace

ShellPaths ShellPaths::Default() {
  ShellPaths p;
  p.ExeDir = ExecutableDir();
  p.AppDataDir = VelmarotDocumentsDir();
  // DatDir is built by appending to AppDataDir, so it relies on AppDataDir ending in '/'.
  p.DatDir = p.AppDataDir + "Dat/";
  return p;
}

std::string MissingDatabaseMessage(const std::string& file) {
  return FormatText(Translate("TMainForm", "Datenbank %1 existiert nicht."), {file});
}

std::string NoRegularFileMessage(const std::string& file) {
  return FormatText(Translate("TMainForm", "Datenbank %1 ist keine gewöhnliche Datei."), {file});
}

namespace {

// Something is at `path`, links followed, but no regular file.
bool IsThereButNoFile(const std::string& path) {
  struct stat st {};
  // An empty path is ruled out before stat. A failing stat, as for a missing path, gives false, so
  // the caller's existence check reports that case instead.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

std::string OldDatabaseMessage(const std::string& file) {
  return FormatText(Translate("TMainForm",
                              "Die Datenbank \"%1\"\n\r"
                              "wurde wahrscheinlich in einer älteren Version von Velmarot erstellt.\n\r"
                              "Damit diese Datenbank mit der aktuellen Version von Velmarot benutzt werden "
                              "kann, ist eine Konvertierung durchzuführen.\n\r\n\r"
                              "Wollen Sie das Konvertierungstool starten?"),
                    {file});
}

AppState::AppState(data::DataModules& modules, UserDialogs& dialogs, ShellPaths paths)
    : ExeDir(std::move(paths.ExeDir)),
      AppDataDir(std::move(paths.AppDataDir)),
      DatDir(std::move(paths.DatDir)),
      modules_(modules),
      dialogs_(dialogs),
      launcher_(StartDetached),
      previous_(g_current) {
  // This default runs when the user answers Yes to the old-database question; SetConverterRequest
  // replaces it.
  converterRequest_ = [this] {
    Main().SaveInfoCDS();
    LaunchConverter();
  };
  // SetFileVersion repeats this call, so the main module always sees the current version.
  Main().SetTemplateSource(DatDir, fileVersion_);
  // When the main module saves to a new file, both names follow it and the optional databaseMoved_
  // handler runs.
  Main().SetFileMovedHandler([this](const std::string& fileName) {
    AktualDBFile = fileName;
    AktualDBDisplayName = ShortenDisplayName(fileName);
    if (databaseMoved_) databaseMoved_();
  });
  g_current = this;
}

AppState::~AppState() {
  // The handler captures this, so it is removed before the object goes away.
  Main().SetFileMovedHandler(nullptr);
  g_current = previous_;
}

void AppState::SetFileVersion(const std::string& version) {
  fileVersion_ = version;
  Main().SetTemplateSource(DatDir, fileVersion_);
}

void AppState::ReadSettings() {
  ZirivoIniValues v = ReadZirivoIni(SettingsFile());
  IniDBFile = v.velmarotFile;
  if (IsThereButNoFile(IniDBFile))
    dialogs_.Show(DialogKind::Error, "", NoRegularFileMessage(IniDBFile), kButtonOk);
  // A missing key gives "17", but a key that is present and empty keeps the empty string, because
  // the optional is still set.
  SetFileVersion(v.fileVersion ? *v.fileVersion : "17");
  const bool exists = !IniDBFile.empty() && FileExists(IniDBFile);
  // The stored ids are used only while their database still exists; otherwise both become -1.
  IniProjektID = exists ? v.aktualProjektID : -1;
  IniSimFallID = exists ? v.aktualSimFallID : -1;
  if (!exists) {
    EnsureDirectory(AppDataDir);
    // AktualDBFile is cleared too, so a stale name is not written back by WriteSettings.
    AktualDBFile.clear();
    IniDBFile.clear();
  }
}

bool AppState::WriteSettings() const {
  // Writes the current names and ids, not the Ini* values read at start; an empty name and ids of
  // -1 are written as they are.
  return WriteZirivoIni(SettingsFile(), AktualDBFile, fileVersion_, AktualProjektID, AktualSimFallID);
}

void AppState::ProvideInstallationData() const {
  // The folders exist even without installation data: the file dialogs start
  // in "Database/".
  EnsureDirectory(DatDir);
  EnsureDirectory(AppDataDir + "Database/");
  // These template names are fixed and do not follow FileVersion. If FileVersion is "15" and
  // ZirivoNew15.dat is absent, CopyTemplateTo returns Failed.
  ProvideInstallationFiles({"ZirivoNew17.dat", "ZirivoConvert10.dat"}, DatDir);
  ProvideInstallationFiles({"Demo.vlr"}, AppDataDir + "Database/");
}

void AppState::ResetSelection() {
  AktualSimFallID = -1;
  AktualProjektID = -1;
  AktualProjektName.clear();
}

bool AppState::DatabaseOpen() const { return Main().IsOpen() && !AktualDBFile.empty(); }

void AppState::ClearNames() {
  AktualDBFile.clear();
  AktualDBDisplayName.clear();
}

bool AppState::OpenDatabase(const std::string& fileName, bool quiet) {
  try {
    // The checks run in a fixed order: not a regular file (reported even when quiet), then missing
    // (reported unless quiet), then an old extension, and only then the real open.
    if (IsThereButNoFile(fileName)) {
      dialogs_.Show(DialogKind::Error, "", NoRegularFileMessage(fileName), kButtonOk);
      ClearNames();
      return false;
    }
    if (!FileExists(fileName)) {
      if (!quiet) dialogs_.Show(DialogKind::Error, "", MissingDatabaseMessage(fileName), kButtonOk);
      ClearNames();
      return false;
    }
    const std::string ext = ExtractFileExt(fileName);
    // The comparison is case-sensitive, so "Alt.MDB" is not caught here and goes on to OpenCDS.
    if (ext == ".accdb" || ext == ".mdb") {
      if (dialogs_.Show(DialogKind::Confirmation, "", OldDatabaseMessage(fileName),
                        kButtonYes | kButtonCancel) == kButtonYes)
        converterRequest_();
      // The open fails and the names are cleared whether or not the converter was requested.
      ClearNames();
      return false;
    }
    data::TVelmarotDataModule& main = Main();
    // A non-zero result returns without touching the names, so AktualDBFile can still name the
    // earlier file while DatabaseOpen() depends on the module's own state.
    if (main.OpenCDS(main.InfoDBCDS, fileName, true) != 0) return false;
    AktualDBFile = fileName;
    AktualDBDisplayName = ShortenDisplayName(fileName);
    return true;
  } catch (const AbortError&) {
    // AbortError passes through unchanged. Anything else, including exceptions thrown by the
    // dialogs, becomes an EVelmarot with the fixed unknown-error text.
    throw;
  } catch (...) {
    throw EVelmarot(Translate("TMainForm", kUnknownOpenErrorMessage));
  }
}

AppState::TemplateCopy AppState::CopyTemplateTo(const std::string& target) const {
  // Without the template nothing is touched.
  if (!FileExists(TemplateFile())) return TemplateCopy::Failed;
  // The open database itself may be replaced: it has just been saved, and
  // the new one is opened in its place.
  FileLock targetLock;
  // The lock is tried only on an existing file that the main module does not hold itself. That
  // lets the open database be replaced, while a file locked elsewhere returns InUse before any
  // copy.
  if (FileExists(target) && !Main().HoldsLockOf(target)) {
    try {
      // A FileError while locking is ignored; the copy still runs and reports its own failure.
      if (targetLock.Acquire(target) == FileLock::Result::HeldElsewhere) return TemplateCopy::InUse;
    } catch (const FileError&) {
      // Not readable: the copy reports it.
    }
  }
  return CopyFileShell(TemplateFile(), target, &targetLock) ? TemplateCopy::Copied : TemplateCopy::Failed;
}

void AppState::LaunchConverter() {
  const std::string program = ConverterProgram();
  // An empty launcher counts as a failed start, so clearing the launcher still leads to the error
  // message.
  if (!launcher_ || !launcher_(program))
    dialogs_.Show(
        DialogKind::Error, "",
        FormatText(Translate("TMainForm", "Das Konvertierungstool \"%1\" konnte nicht gestartet werden."),
                   {program}),
        kButtonOk);
}

AppState& CurrentAppState() {
  // Throws instead of returning a bad reference; HasCurrentAppState lets a caller test first.
  if (!g_current) throw std::logic_error("no application state");
  return *g_current;
}

bool HasCurrentAppState() { return g_current != nullptr; }

}  // namespace vel::shell
