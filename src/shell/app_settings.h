// The program's two stores of settings.
//
// The settings file "Zirivo.ini" (section "Zirivo") keeps the last database,
// the template version and the last project and simulation case. It is an INI
// file that QSettings reads and writes (written through a temporary file, so
// a crash never leaves half a file).
//
// The per-user store keeps window placements and the interface language. Its
// keys are written as registry paths ("\Software\Tarvik\Velmarot\Forms\"):
// "Software\<organisation>\<application>" selects the QSettings of that
// organisation and application (INI format, user scope), the rest of the
// path is the group inside it. Tests point the user scope at a temporary
// folder with QSettings::setPath.
#pragma once

#include <QSettings>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/program_language.h"

namespace vel::shell {

// ---- Zirivo.ini -------------------------------------------------------------

struct ZirivoIniValues {
  std::string velmarotFile;                // "VelmarotFile"; empty when absent
  std::optional<std::string> fileVersion;  // "FileVersion"; nullopt when the key is absent
  std::int32_t aktualProjektID = -1;       // "AktualProjektID"; -1 when absent or not a number
  std::int32_t aktualSimFallID = -1;       // "AktualSimFallID"; -1 when absent or not a number
};

// Reads the four keys; a missing file gives the defaults. A path written
// unquoted with ',' or ';' in it (a plain INI file) is read as it stands.
ZirivoIniValues ReadZirivoIni(const std::string& path);

// Writes the four keys (other keys of the file are kept). False when the file
// could not be written.
bool WriteZirivoIni(const std::string& path, const std::string& velmarotFile, const std::string& fileVersion,
                    std::int32_t aktualProjektID, std::int32_t aktualSimFallID);

// After the database's last save went to `written` instead of `named` (another
// program had changed `named`): the settings file names `written` where it
// named `named`, so the next start opens the version that was saved. Nothing
// changes when the file names another database. False when it could not be
// written.
bool FollowSavedDatabase(const std::string& path, const std::string& named, const std::string& written);

// ---- per-user store ---------------------------------------------------------

// The key path of every window placement.
inline constexpr const char* kFormsRegistryKey = "\\Software\\Tarvik\\Velmarot\\Forms\\";
// The key under which earlier versions stored the interface language, one
// value per executable (StoredLanguage still reads them).
inline constexpr const char* kLocalesRegistryKey = "\\Software\\Tarvik\\Velmarot\\Locales\\";

struct RegistryLocation {
  QString organization;
  QString application;
  QString group;  // '/'-separated, without leading or trailing '/'
};
// "\Software\Tarvik\Velmarot\Forms\TMainForm" -> {"Tarvik", "Velmarot", "Forms/TMainForm"}.
// A path that does not start with "Software\<org>\<app>" uses its first parts
// as organisation and application all the same.
RegistryLocation ParseRegistryPath(const QString& path);

// A QSettings object standing in the group of a registry path (the key is
// created when a value is written).
class UserKey {
 public:
  explicit UserKey(const QString& registryPath);
  QSettings& Settings() { return *settings_; }
  // Removes the key with every value and sub-key.
  static void Delete(const QString& registryPath);

 private:
  std::unique_ptr<QSettings> settings_;
};

// ---- interface language -----------------------------------------------------

// The language switch's store and codes (platform/qt/program_language.h).
using vel::kLanguageEnglish;
using vel::kLanguageGerman;
using vel::kLanguageSlovak;
using vel::QtLanguageOf;
using vel::StoredLanguage;
using vel::StoreLanguage;
using vel::TextInLanguage;
using vel::TranslationsDir;

}  // namespace vel::shell
