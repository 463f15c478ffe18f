#include "platform/busy_cursor.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/user_dialogs.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace vel {

// ---- dialogs -----------------------------------------------------------------

DialogButton SilentDialogs::Show(DialogKind, const std::string&, const std::string&, unsigned buttons) {
  for (DialogButton b : {kButtonOk, kButtonYes, kButtonRetry, kButtonIgnore, kButtonNo, kButtonCancel, kButtonAbort})
    if (buttons & b) return b;
  return kButtonNone;
}

// ---- busy cursor -------------------------------------------------------------

namespace {
BusyCursor* g_busyCursor = nullptr;
}
void SetBusyCursor(BusyCursor* cursor) { g_busyCursor = cursor; }
BusyCursor* GetBusyCursor() { return g_busyCursor; }

// ---- paths -------------------------------------------------------------------

namespace {
std::string WithSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}
}  // namespace

std::string GetCommonDocumentsDir() {
  if (const char* env = std::getenv("VELMAROT_DOCUMENTS_DIR"); env && *env) return WithSlash(env);
  const char* home = std::getenv("HOME");
  if (home && *home) {
    // The XDG documents folder when the user has one, else the home folder.
    std::string docs = std::string(home) + "/Documents";
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg) docs = xdg;
    std::error_code ec;
    if (std::filesystem::is_directory(docs, ec)) return WithSlash(docs);
    return WithSlash(home);
  }
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string("./") : WithSlash(cwd.string());
}

std::string VelmarotDocumentsDir() { return GetCommonDocumentsDir() + "Velmarot/"; }

std::string ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return WithSlash(exe.parent_path().string());
}

std::string InstallationDataDir() {
  if (const char* env = std::getenv("VELMAROT_DATA_DIR"); env && *env) return WithSlash(env);
  std::string exe = ExecutableDir();
  if (exe.empty()) return {};
  std::error_code ec;
  for (const char* rel : {"data/", "../data/", "../../data/", "../share/velmarot/"}) {
    std::filesystem::path p = std::filesystem::path(exe + rel).lexically_normal();
    if (!std::filesystem::is_directory(p, ec)) continue;
    // Only a folder with a template is the installation data (a test program
    // in build/src/data must not take its own folder for it).
    for (const auto& entry : std::filesystem::directory_iterator(p, ec)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("ZirivoNew", 0) == 0 && name.size() > 13 && name.substr(name.size() - 4) == ".dat")
        return WithSlash(p.string());
    }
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
    if (FileExists(target + name) || !FileExists(source + name)) continue;
    if (CopyFileShell(source + name, target + name)) copied.push_back(name);
  }
  return copied;
}

std::string ChangeFileExt(const std::string& path, const std::string& newExt) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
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
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EnsureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace vel
