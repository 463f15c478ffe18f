// The version texts of the running program, shown by the about box and the
// start dialog: "Version <major>.<minor>.<release> Beta 5", the build
// changeset as its hint and "Ausgabe vom <date>". The numbers come from the
// build (the project version), the changeset is the commit the program was
// built from, the date that commit's date.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace vel::shell {

struct AppVersionInfo {
  bool present = false;  // false: no version information, every text empty
  int major = 0, minor = 0, release = 0, build = 0;
  std::string comments;                  // the release-date text
  std::optional<std::string> changeset;  // the build changeset, when known
};

// The information of this executable.
AppVersionInfo CurrentAppVersionInfo();

struct VersionTexts {
  QString version;       // "2.1.7"; empty without information
  QString releaseDate;   // the comments text
  QString build;         // the changeset without surrounding blanks, else the build number
  QString versionLabel;  // "Version " + version + " Beta 5"
  QString versionHint;   // "Build Changeset: " + build
  QString dateLabel;     // "Ausgabe vom " + releaseDate
};
VersionTexts MakeVersionTexts(const AppVersionInfo& info);

// A file path shortened to fit `maxWidth` as measured by `width`: folders
// after the first part are replaced one after the other by "...", keeping the
// file name ("/home/.../Daten/Bahnhof.vlr"); when even ".../file" does not
// fit, the path as far as it got.
QString ShortenPathToWidth(const QString& path, int maxWidth,
                           const std::function<int(const QString&)>& width);

}  // namespace vel::shell
