/*
 * Provides the platform services. A silent dialog answers with the first offered button in a fixed
 * order, and one global pointer holds the busy cursor. The documents folder comes from an
 * environment override, or from the home folder and its desktop settings, or else from the current
 * folder; GetCommonDocumentsDir reaches DocumentsDirFor, which reads user-dirs.dirs through
 * DocumentsDirOfUserDirs. The installation data folder is found next to the executable by a marker
 * file, and ProvideInstallationFiles copies missing files from it. String helpers split
 * '/'-separated paths.
 */
#include "platform/busy_cursor.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/user_dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vel {

// ---- dialogs -----------------------------------------------------------------

DialogButton SilentDialogs::Show(DialogKind, const std::string&, const std::string&, unsigned buttons) {
  // Priority decides, not the order of bits in the mask: Yes|No gives Yes, No|Cancel gives No, and
  // an empty mask gives kButtonNone.
  for (DialogButton b : {kButtonOk, kButtonYes, kButtonRetry, kButtonIgnore, kButtonNo, kButtonCancel, kButtonAbort})
    if (buttons & b) return b;
  return kButtonNone;
}

// ---- busy cursor -------------------------------------------------------------

namespace {
// Only the pointer is stored; the caller keeps the cursor alive while it is set.
BusyCursor* g_busyCursor = nullptr;
}
void SetBusyCursor(BusyCursor* cursor) { g_busyCursor = cursor; }
BusyCursor* GetBusyCursor() { return g_busyCursor; }

// ---- paths -------------------------------------------------------------------

namespace {
std::string WithSlash(std::string p) {
  // An empty path stays empty, so "unknown" results remain detectable.
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}
}  // namespace

namespace {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  // With the error_code overload, a missing or unreadable path gives false instead of throwing.
  return std::filesystem::is_directory(path, ec);
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The XDG_DOCUMENTS_DIR line of a user-dirs.dirs file: XDG_DOCUMENTS_DIR="$HOME/Dokumente"
// (a value begins with "$HOME" or '/', inside double quotes, with '\' escaping
// the next character). Empty when the file or the line is missing or malformed.
std::string DocumentsDirOfUserDirs(const std::string& file, const std::string& home) {
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  std::string found;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    // Leading blanks are skipped. Any line not starting with the key, comments included, is
    // ignored.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::size_t pos = start + key.size();
    if (pos >= line.size() || line[pos] != '"') continue;
    std::string value;
    bool closed = false;
    for (++pos; pos < line.size(); ++pos) {
      // A backslash escapes the next character. A backslash at the end of the line has nothing to
      // escape and is kept as it stands.
      if (line[pos] == '\\' && pos + 1 < line.size()) {
        value += line[++pos];
      } else if (line[pos] == '"') {
        closed = true;
        break;
      } else {
        value += line[pos];
      }
    }
    // A value without a closing quote is ignored, and the earlier result stays.
    if (!closed) continue;
    // "$HOME" counts only when followed by '/' or the end. With home "/h", "$HOME/Dokumente"
    // becomes "/h/Dokumente". Any other relative value is skipped.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
      found = home + value.substr(5);
    else if (!value.empty() && value[0] == '/')
      found = value;
    // The last valid line counts, as when the file is read by a shell.
  }
  return found;
}

}  // namespace

std::string DocumentsDirFor(const std::string& home, const std::string& configHome,
                            const std::string& documentsVariable) {
  // `standard` is the place earlier versions used. `desktop` is the variable, else the
  // user-dirs.dirs entry, else `standard`.
  const std::string standard = documentsVariable.empty() ? home + "/Documents" : documentsVariable;
  std::string desktop = documentsVariable;
  if (desktop.empty()) desktop = DocumentsDirOfUserDirs(configHome + "/user-dirs.dirs", home);
  if (desktop.empty()) desktop = standard;
  // Either candidate falls back to the home folder when it is no folder. Both end in '/', so the
  // comparison and the "Velmarot" checks below work on equal terms.
  const std::string current = WithSlash(IsDirectory(desktop) ? desktop : home);
  const std::string earlier = WithSlash(IsDirectory(standard) ? standard : home);
  // Example: desktop ~/Dokumente and standard ~/Documents both exist; only ~/Documents holds
  // Velmarot, so ~/Documents/ is returned.
  if (current != earlier && !IsDirectory(current + "Velmarot") && IsDirectory(earlier + "Velmarot"))
    return earlier;
  return current;
}

std::string GetCommonDocumentsDir() {
  if (const std::string env = EnvironmentValue("VELMAROT_DOCUMENTS_DIR"); !env.empty()) return WithSlash(env);
  const std::string home = EnvironmentValue("HOME");
  if (!home.empty()) {
    std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    if (configHome.empty()) configHome = home + "/.config";
    return DocumentsDirFor(home, configHome, EnvironmentValue("XDG_DOCUMENTS_DIR"));
  }
  // Without HOME, the current folder is used; when even that cannot be read, "./" is returned.
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string("./") : WithSlash(cwd.string());
}

std::string VelmarotDocumentsDir() { return GetCommonDocumentsDir() + "Velmarot/"; }

std::string ExecutableDir() {
  std::error_code ec;
  // /proc/self/exe links to the running program on Linux. Any failure gives an empty result.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return WithSlash(exe.parent_path().string());
}

std::string InstallationDataDir() {
  if (const std::string env = EnvironmentValue("VELMAROT_DATA_DIR"); !env.empty()) return WithSlash(env);
  return InstallationDataDirFor(ExecutableDir());
}

std::string InstallationDataDirFor(const std::string& exeDir) {
  if (exeDir.empty()) return {};
  const std::string mark = kInstallationDataMark;
  // The order sets the priority: an installed copy wins over the build tree's folders.
  for (const char* rel : {"../share/velmarot/", "../data/", "../../data/"}) {
    const std::string dir =
        WithSlash(std::filesystem::path(WithSlash(exeDir) + rel).lexically_normal().string());
    std::ifstream marker(dir + kInstallationDataMarker);
    std::string first;
    // Only the start of the first line must match, so text after the mark, such as a version, is
    // allowed.
    if (marker && std::getline(marker, first) && first.compare(0, mark.size(), mark) == 0) return dir;
  }
  return {};
}

std::vector<std::string> ProvideInstallationFiles(const std::vector<std::string>& names, const std::string& targetDir) {
  std::vector<std::string> copied;
  std::string source = InstallationDataDir();
  if (source.empty()) return copied;
  std::string target = WithSlash(targetDir);
  if (!EnsureDirectory(target)) return copied;
  for (const std::string& name : names) {
    // Existing targets are never replaced, and names absent from the source are skipped without
    // error.
    if (FileExists(target + name) || !FileExists(source + name)) continue;
    if (CopyFileShell(source + name, target + name)) copied.push_back(name);
  }
  return copied;
}

std::string ChangeFileExt(const std::string& path, const std::string& newExt) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  // A dot counts only after the last '/': "/a/b.c/Bahnhof" gets the extension appended.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + newExt;
  return path.substr(0, dot) + newExt;
}

std::string ExtractFileName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileDir(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ExtractFileExt(const std::string& path) {
  std::string name = ExtractFileName(path);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // Only regular files count; a folder of that name gives false.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The creation error is ignored; the final is_directory check alone decides the result.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace vel
