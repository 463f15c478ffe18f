#include "platform/busy_cursor.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/user_dialogs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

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

// ---- files -------------------------------------------------------------------

namespace {
std::string SystemError(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

std::string TempNameBeside(const std::string& path) {
  static std::mt19937_64 rng{std::random_device{}()};
  std::string dir = ExtractFileDir(path);
  std::string base = ExtractFileName(path);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
  return (dir.empty() ? std::string() : dir + "/") + "." + base + suffix;
}
}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path)
    : path_(path), tempPath_(TempNameBeside(path)), buffer_(new char[kBufferSize]) {
  fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    delete[] buffer_;
    throw std::runtime_error(SystemError("Cannot create", tempPath_));
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(tempPath_.c_str());
  delete[] buffer_;
}

void AtomicFileWriter::Flush() {
  std::size_t done = 0;
  while (done < used_) {
    ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(SystemError("Cannot write", tempPath_));
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

void AtomicFileWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) Flush();
    std::size_t n = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void AtomicFileWriter::Commit() {
  Flush();
  // Keep the permissions of the file being replaced.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
  if (::fsync(fd_) != 0) throw std::runtime_error(SystemError("Cannot write", tempPath_));
  if (::close(fd_) != 0) {
    fd_ = -1;
    throw std::runtime_error(SystemError("Cannot write", tempPath_));
  }
  fd_ = -1;
  if (::rename(tempPath_.c_str(), path_.c_str()) != 0)
    throw std::runtime_error(SystemError("Cannot replace", path_));
  committed_ = true;
  // Make the rename itself durable.
  std::string dir = ExtractFileDir(path_);
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  AtomicFileWriter w(path);
  w.Write(content);
  w.Commit();
}

std::string ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(SystemError("Cannot open", path));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    throw std::runtime_error(SystemError("Cannot read", path));
  }
  std::string out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == out.size()) out.resize(out.size() + 65536);  // file grew meanwhile
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw std::runtime_error(SystemError("Cannot read", path));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(done);
  return out;
}

bool BackupFile(const std::string& from, const std::string& to) {
  if (!FileExists(from)) return false;
  // Link under a temporary name, then rename over the target, so an existing
  // backup is replaced in one step.
  std::string temp = TempNameBeside(to);
  if (::link(from.c_str(), temp.c_str()) == 0) {
    if (::rename(temp.c_str(), to.c_str()) == 0) return true;
    ::unlink(temp.c_str());
  }
  return CopyFileShell(from, to);
}

bool CopyFileShell(const std::string& from, const std::string& to) {
  try {
    if (!FileExists(from)) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    AtomicFileWriter w(to);
    std::string chunk(1 << 20, '\0');
    while (in) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      std::streamsize n = in.gcount();
      if (n > 0) w.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
    if (in.bad()) return false;
    w.Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vel
