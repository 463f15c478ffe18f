#include "shell/app_settings.h"

#include <QStringList>
#include <optional>

#include "platform/file_ops.h"
#include "platform/paths.h"

namespace vel::shell {

namespace {

constexpr const char* kSection = "Zirivo";

std::int32_t ReadId(QSettings& s, const char* key) {
  if (!s.contains(key)) return -1;
  bool ok = false;
  const int v = s.value(key).toString().trimmed().toInt(&ok);
  return ok ? v : -1;
}

std::unique_ptr<QSettings> OpenLocation(const RegistryLocation& loc) {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, loc.organization,
                                     loc.application);
}

// The text after '=' of `key` in `section` as a plain INI file holds it
// (names compared without case, blanks around the value removed); nullopt
// when the key is absent.
std::optional<std::string> PlainIniValue(const std::string& path, const char* section, const char* key) {
  QString text;
  try {
    text = QString::fromStdString(ReadWholeFile(path));
  } catch (const std::exception&) {
    return std::nullopt;  // unreadable: what QSettings read stands
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  bool inSection = false;
  for (QString line : text.split('\n')) {
    line = line.trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
      continue;
    }
    const int eq = line.indexOf('=');
    if (inSection && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed().toStdString();
  }
  return std::nullopt;
}

}  // namespace

ZirivoIniValues ReadZirivoIni(const std::string& path) {
  ZirivoIniValues v;
  if (!FileExists(path)) return v;
  QSettings s(QString::fromStdString(path), QSettings::IniFormat);
  s.beginGroup(kSection);
  v.velmarotFile = s.value("VelmarotFile").toString().toStdString();
  // QSettings reads an unquoted ',' as a list separator and ';' as the start
  // of a comment, and writes a value holding either in quotes. An unquoted
  // path with them comes from a file written as a plain INI file (by hand or
  // by another program) and means the text as it stands.
  if (std::optional<std::string> plain = PlainIniValue(path, kSection, "VelmarotFile");
      plain && !plain->empty() && plain->front() != '"' && plain->find_first_of(",;") != std::string::npos)
    v.velmarotFile = *plain;
  if (s.contains("FileVersion")) v.fileVersion = s.value("FileVersion").toString().toStdString();
  v.aktualProjektID = ReadId(s, "AktualProjektID");
  v.aktualSimFallID = ReadId(s, "AktualSimFallID");
  return v;
}

bool WriteZirivoIni(const std::string& path, const std::string& velmarotFile, const std::string& fileVersion,
                    std::int32_t aktualProjektID, std::int32_t aktualSimFallID) {
  EnsureDirectory(ExtractFileDir(path));
  QSettings s(QString::fromStdString(path), QSettings::IniFormat);
  s.beginGroup(kSection);
  s.setValue("VelmarotFile", QString::fromStdString(velmarotFile));
  s.setValue("FileVersion", QString::fromStdString(fileVersion));
  s.setValue("AktualProjektID", aktualProjektID);
  s.setValue("AktualSimFallID", aktualSimFallID);
  s.endGroup();
  s.sync();
  return s.status() == QSettings::NoError;
}

bool FollowSavedDatabase(const std::string& path, const std::string& named, const std::string& written) {
  if (named == written) return true;
  const ZirivoIniValues v = ReadZirivoIni(path);
  if (v.velmarotFile != named) return true;
  return WriteZirivoIni(path, written, v.fileVersion.value_or("17"), v.aktualProjektID, v.aktualSimFallID);
}

RegistryLocation ParseRegistryPath(const QString& path) {
  QStringList parts = QString(path).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
  if (!parts.isEmpty() && parts.front().compare("Software", Qt::CaseInsensitive) == 0) parts.removeFirst();
  RegistryLocation loc;
  if (!parts.isEmpty()) loc.organization = parts.takeFirst();
  if (!parts.isEmpty()) loc.application = parts.takeFirst();
  loc.group = parts.join('/');
  return loc;
}

UserKey::UserKey(const QString& registryPath) {
  RegistryLocation loc = ParseRegistryPath(registryPath);
  settings_ = OpenLocation(loc);
  if (!loc.group.isEmpty()) settings_->beginGroup(loc.group);
}

void UserKey::Delete(const QString& registryPath) {
  RegistryLocation loc = ParseRegistryPath(registryPath);
  auto s = OpenLocation(loc);
  s->remove(loc.group);  // an empty group removes every key of the application
  s->sync();
}

}  // namespace vel::shell
