/*
 * Fills the version record from build-time macros, turns it into the translated labels of the
 * version display, and shortens file paths to a measured width. MakeVersionTexts builds its labels
 * even without version information, leaving the numbers in them empty.
 */
#include "shell/version_info.h"

#include <QCoreApplication>
#include <QStringList>

#include "shell_build_info.h"

namespace vel::shell {

AppVersionInfo CurrentAppVersionInfo() {
  AppVersionInfo info;
  info.present = true;
  info.major = VEL_VERSION_MAJOR;
  info.minor = VEL_VERSION_MINOR;
  info.release = VEL_VERSION_PATCH;
  info.build = VEL_VERSION_TWEAK;
  info.comments = VEL_BUILD_DATE;
  const std::string changeset = VEL_BUILD_CHANGESET;
  // An empty changeset leaves the optional unset, so the build number is shown instead.
  if (!changeset.empty()) info.changeset = changeset;
  return info;
}

VersionTexts MakeVersionTexts(const AppVersionInfo& info) {
  VersionTexts t;
  if (info.present) {
    // Major 2, minor 1 and release 7 give "2.1.7"; the build number is not part of it.
    t.version = QStringLiteral("%1.%2.%3").arg(info.major).arg(info.minor).arg(info.release);
    t.releaseDate = QString::fromStdString(info.comments);
    t.build =
        info.changeset ? QString::fromStdString(*info.changeset).trimmed() : QString::number(info.build);
  }
  // Built outside the `if`, so without information the labels still appear, with empty values.
  t.versionLabel = QCoreApplication::translate("TVersionForm", "Version %1 Beta 5").arg(t.version);
  t.versionHint = QCoreApplication::translate("TVersionForm", "Build Changeset: %1").arg(t.build);
  t.dateLabel = QCoreApplication::translate("TVersionForm", "Ausgabe vom ") + t.releaseDate;
  return t;
}

// Each pass drops the next leading folder: "/home/user/Daten/Bahnhof.vlr" first becomes
// "/.../user/Daten/Bahnhof.vlr". The last try, "/.../Bahnhof.vlr", is returned even when it is
// still too wide.
QString ShortenPathToWidth(const QString& path, int maxWidth,
                           const std::function<int(const QString&)>& width) {
  if (width(path) <= maxWidth) return path;
  QStringList parts = path.split('/');
  // parts: [first (empty for an absolute path), folders..., file name]
  if (parts.size() < 3) return path;
  const QString head = parts.front();
  const QString file = parts.back();
  QStringList folders = parts.mid(1, parts.size() - 2);
  QString text = path;
  while (!folders.isEmpty()) {
    folders.removeFirst();
    QStringList shown;
    shown << head << QStringLiteral("...") << folders << file;
    text = shown.join('/');
    if (width(text) <= maxWidth) return text;
  }
  return text;
}

}  // namespace vel::shell
