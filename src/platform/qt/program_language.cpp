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

// "\Software\Tarvik\Velmarot\Locales\" of the per-user settings.
void OpenLocales(QSettings& s) { s.beginGroup(QStringLiteral("Locales")); }

// A value name may be any text (a path); QSettings takes '/' and '\' as
// group separators, so the name is stored percent-encoded.
QString EncodedValueName(const QString& name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); }

}  // namespace

void StoreLanguage(const QString& executablePath, const QString& code) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"),
              QStringLiteral("Velmarot"));
  OpenLocales(s);
  s.setValue(EncodedValueName(executablePath), code);
  s.sync();
}

QString StoredLanguage(const QString& executablePath) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarvik"),
              QStringLiteral("Velmarot"));
  OpenLocales(s);
  return s.value(EncodedValueName(executablePath)).toString();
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
  return beside;
}

QString TextInLanguage(const QString& code, const std::string& exeDir, const QString& stem,
                       const char* context, const char* source) {
  const QString lang = QtLanguageOf(code);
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
      auto* own = new QTranslator(owner);
      if (own->load(*it + "_" + lang, TranslationsDir(exeDir)))
        app.installTranslator(own);
      else
        delete own;
    }
  }
  auto* qt = new QTranslator(owner);
  if (qt->load(QStringLiteral("qt_") + lang, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qt);
  else
    delete qt;
  InstallQtTextTranslator();
}

}  // namespace vel
