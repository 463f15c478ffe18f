/*
 * Stores and reads the user's interface language code in INI-format user settings, maps the code
 * to a Qt language, finds the folder of compiled translations, and installs the program's and Qt's
 * translators. German loads no program file, but the Qt catalogue is still loaded for it.
 */
#include "platform/qt/program_language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QUrl>

#include "platform/paths.h"
#include "platform/qt/qt_translation.h"

namespace vel {

namespace {

// The value of the program's language in "\Software\Tarvik\Velmarot\".
const QString kLanguageValue = QStringLiteral("Language");

// Earlier versions' values, one per executable under "Locales\". A value
// name may be any text (a path); QSettings takes '/' and '\' as group
// separators, so the name is stored percent-encoded.
QString FormerValueName(const QString& executablePath) {
  // Example: the path "/usr/bin/zirivo" gives "Locales/%2Fusr%2Fbin%2Fzirivo", one key without
  // group separators.
  return QStringLiteral("Locales/") + QString::fromLatin1(QUrl::toPercentEncoding(executablePath));
}

}  // namespace

void StoreLanguage(const QString& code) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"),
              QStringLiteral("Velmarot"));
  s.setValue(kLanguageValue, code);
  // sync writes the value at once rather than when the settings object goes.
  s.sync();
}

QString StoredLanguage(const QStringList& formerExecutablePaths) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"),
              QStringLiteral("Velmarot"));
  // The current value wins over any former one; former paths are tried in the order given.
  if (s.contains(kLanguageValue)) return s.value(kLanguageValue).toString();
  for (const QString& path : formerExecutablePaths)
    if (s.contains(FormerValueName(path))) return s.value(FormerValueName(path)).toString();
  return {};
}

QString QtLanguageOf(const QString& code) {
  if (code == QLatin1String(kLanguageEnglish)) return QStringLiteral("en");
  if (code == QLatin1String(kLanguageSlovak)) return QStringLiteral("sk");
  return QStringLiteral("de");
}

QString TranslationsDir(const std::string& exeDir) {
  const QString beside = QString::fromStdString(exeDir) + "translations";
  if (QFileInfo(beside).isDir()) return beside;
  const std::string data = InstallationDataDir();
  const QString installed = QString::fromStdString(data) + "translations";
  if (!data.empty() && QFileInfo(installed).isDir()) return installed;
  // When neither folder exists the beside path is still returned; loads from it fail and the
  // source texts remain.
  return beside;
}

QString TextInLanguage(const QString& code, const std::string& exeDir, const QString& stem,
                       const char* context, const char* source) {
  const QString lang = QtLanguageOf(code);
  // A local translator that is never installed; it serves this one text only.
  QTranslator translator;
  if (lang != QLatin1String("de") && translator.load(stem + "_" + lang, TranslationsDir(exeDir))) {
    const QString text = translator.translate(context, source);
    if (!text.isEmpty()) return text;
  }
  return QString::fromUtf8(source);
}

void InstallTranslators(QCoreApplication& app, const QStringList& stems, const QString& code,
                        const std::string& exeDir, QObject* owner) {
  const QString lang = QtLanguageOf(code);
  if (lang != QLatin1String("de")) {
    // The translator installed last is asked first.
    for (auto it = stems.rbegin(); it != stems.rend(); ++it) {
      // Stems are installed in reverse order, so the first stem, installed last, is asked first. A
      // file that fails to load is deleted at once.
      auto* own = new QTranslator(owner);
      if (own->load(*it + "_" + lang, TranslationsDir(exeDir)))
        app.installTranslator(own);
      else
        delete own;
    }
  }
  // Installed after the program's files, so Qt's catalogue is asked before them.
  auto* qt = new QTranslator(owner);
  if (qt->load(QStringLiteral("qt_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qt);
  else
    delete qt;
  InstallQtTextTranslator();
}

}  // namespace vel
