// The interface language of the programs. Zirivo's language switch stores a
// language code per user for the program; at start each program reads
// the code and installs the translators of that language: its own
// translation files (TranslationsDir below) and Qt's own texts. German, the language of the source texts,
// needs no file of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QCoreApplication;
class QObject;

namespace vel {

// The language codes of the switch.
inline constexpr const char* kLanguageGerman = "de-DE";
inline constexpr const char* kLanguageEnglish = "ENU";
inline constexpr const char* kLanguageSlovak = "SKY";

// Stores the language code of the program (per user, the value "Language" of
// "\Software\Tarvik\Velmarot\"), wherever its executable lies; the programs
// load that language at their next start.
void StoreLanguage(const QString& code);
// The stored code. Until one is stored so, the code that earlier versions
// stored per executable (a value named by the executable's full path under
// "\Software\Tarvik\Velmarot\Locales\") for the first of
// `formerExecutablePaths` that has one; empty when none is stored.
QString StoredLanguage(const QStringList& formerExecutablePaths = {});
// The Qt language of a code: "de-DE" -> "de", "ENU" -> "en", "SKY" -> "sk";
// anything else (none stored included) -> "de", the language of the sources.
QString QtLanguageOf(const QString& code);

// The folder of the compiled translations ("zirivo_en.qm", ...): exeDir
// (with its trailing '/') + "translations" when that exists, beside the
// programs; else the one in the installation data (InstallationDataDir():
// "share/velmarot/translations" of an installation, "data/translations" of
// the build).
QString TranslationsDir(const std::string& exeDir);

// `source` of `context` as the language `code` words it, read from the
// translation file `stem`_<lang>.qm in TranslationsDir(exeDir): the source
// itself for German or when the file or the text is missing.
QString TextInLanguage(const QString& code, const std::string& exeDir, const QString& stem,
                       const char* context, const char* source);

// Installs the translators of the language `code` (empty: German): the
// program's files `stems`_<lang>.qm that exist in TranslationsDir(exeDir),
// the first stem asked first, then Qt's own "qt_<lang>.qm" of the Qt
// installation (asked before the program's, which carry only the texts
// Qt's catalogue lacks), and points the headless libraries' translation hook
// at them. The translators belong to `owner`.
void InstallTranslators(QCoreApplication& app, const QStringList& stems, const QString& code,
                        const std::string& exeDir, QObject* owner);

}  // namespace vel
