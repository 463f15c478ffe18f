#include "platform/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/translation.h"

namespace vel {

std::string SystemErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOSPC:
      return Translate("FileOps", "auf dem Datenträger ist kein Platz mehr");
    case EDQUOT:
      return Translate("FileOps", "das Speicherkontingent auf dem Datenträger ist erschöpft");
    case EFBIG:
      return Translate("FileOps", "die Datei wird zu groß");
    case EACCES:
    case EPERM:
      return Translate("FileOps", "keine Berechtigung");
    case EROFS:
      return Translate("FileOps", "der Datenträger ist schreibgeschützt");
    case ENOENT:
      return Translate("FileOps", "der Ordner oder die Datei existiert nicht");
    case ENOTDIR:
      return Translate("FileOps", "ein Teil des Pfads ist kein Ordner");
    case EISDIR:
      return Translate("FileOps", "es ist ein Ordner");
    case ELOOP:
      return Translate("FileOps", "zu viele symbolische Verknüpfungen");
    case ENAMETOOLONG:
      return Translate("FileOps", "der Name ist zu lang");
    case EIO:
      return Translate("FileOps", "Ein-/Ausgabefehler des Datenträgers");
    case EMFILE:
    case ENFILE:
      return Translate("FileOps", "zu viele offene Dateien");
    case ENOMEM:
      return Translate("FileOps", "nicht genug Arbeitsspeicher");
    case EBUSY:
    case ETXTBSY:
      return Translate("FileOps", "die Datei ist in Benutzung");
    case EXDEV:
      return Translate("FileOps", "Quelle und Ziel liegen auf verschiedenen Datenträgern");
    default:
      return FormatText(Translate("FileOps", "Systemfehler %1"), {std::to_string(errorNumber)});
  }
}

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string ComposeSaveFailed(const std::string& path, bool existed, const std::string& reason) {
  if (!existed)
    return FormatText(Translate("FileOps", "Die Datei \"%1\" konnte nicht angelegt werden: %2."),
                      {path, reason});
  return FormatText(Translate("FileOps",
                              "Die Datei \"%1\" konnte nicht gespeichert werden: %2. Die Datei \"%1\" "
                              "wurde nicht verändert."),
                    {path, reason});
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

constexpr std::size_t kTempSuffixDigits = 16;
// "." stem "." digits ".tmp" stays within the longest file name (255 bytes)
// for a stem of at most this length.
constexpr std::size_t kMostStemBytes = 255 - 1 - 1 - kTempSuffixDigits - 4;
constexpr std::size_t kStemHashDigits = 8;

// The part of a temporary name that stands for the file named `base`: the
// name itself, or for a name too long to leave room for the rest, its first
// bytes, "~" and a hash of the whole name, so that the temporary file can be
// made beside any file that can exist and is still known as that file's.
std::string TempStem(std::string_view base) {
  if (base.size() <= kMostStemBytes) return std::string(base);
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : base) hash = (hash ^ c) * 1099511628211ull;
  char digits[kStemHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return std::string(base.substr(0, kMostStemBytes - 1 - kStemHashDigits)) + "~" + digits;
}

std::string TempNameBeside(const std::string& path) {
  thread_local std::mt19937_64 rng{std::random_device{}()};
  std::size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
  return dir + "." + TempStem(base) + suffix;
}

// Whether `name` is a temporary name that TempNameBeside gives for a file
// named `base`.
bool IsTempNameOf(std::string_view name, std::string_view base) {
  const std::string stem = TempStem(base);
  const std::size_t expected = 1 + stem.size() + 1 + kTempSuffixDigits + 4;
  if (name.size() != expected || name[0] != '.' || name.substr(1, stem.size()) != stem) return false;
  std::string_view rest = name.substr(1 + stem.size());
  if (rest[0] != '.' || rest.substr(1 + kTempSuffixDigits) != ".tmp") return false;
  return std::all_of(rest.begin() + 1, rest.begin() + 1 + kTempSuffixDigits,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return err;
  // A file system without that flag: a hard link refuses an existing name too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  err = errno;
  if (err != EPERM && err != EOPNOTSUPP) return err;
  // Neither: check, then rename (a file appearing in between is replaced).
  if (Exists(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncFolderOf(const std::string& path) {
  std::string dir = ExtractFileDir(path);
  if (dir.empty() && !path.empty() && path[0] == '/') dir = "/";
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

OwnedDescriptor::~OwnedDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SaveFailedMessage(const std::string& path, const std::string& reason) {
  return ComposeSaveFailed(path, Exists(path), reason);
}

int OpenRegularFileForReading(const std::string& path) {
  // O_NONBLOCK: opening a FIFO waits for a writer otherwise.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    throw FileError(FormatText(Translate("FileOps", "Die Datei \"%1\" kann nicht geöffnet werden: %2."),
                               {path, SystemErrorText(err)}));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw FileError(FormatText(Translate("FileOps", "\"%1\" ist keine Datei"), {path}));
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::string ResolveSymlinks(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::vector<char> target(static_cast<std::size_t>(std::max<off_t>(st.st_size, 255)) + 1);
    ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return p;  // changed meanwhile: take the link
    std::string t(target.data(), static_cast<std::size_t>(n));
    std::size_t slash = p.find_last_of('/');
    if (t.empty() || t[0] == '/' || slash == std::string::npos)
      p = t;
    else
      p = p.substr(0, slash + 1) + t;
  }
  throw FileError(Quoted(path) + ": " + SystemErrorText(ELOOP));
}

namespace {
FileIdentity IdentityFromStat(const struct stat& st) {
  FileIdentity id;
  id.exists = true;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::int64_t>(st.st_size);
  id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}
}  // namespace

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return IdentityFromStat(st);
}

FileIdentity IdentityOfDescriptor(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return IdentityFromStat(st);
}

FileIdentity IdentityOfName(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return IdentityFromStat(st);
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// ---- lock ----------------------------------------------------------------------

FileLock::Result FileLock::Acquire(const std::string& path) {
  Release();
  for (int attempt = 0;; ++attempt) {
    int fd = OpenRegularFileForReading(path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      if (err == EINTR) {
        ::close(fd);
        continue;
      }
      if (err == EWOULDBLOCK) {
        ::close(fd);
        return Result::HeldElsewhere;
      }
      fd_ = fd;  // ENOLCK, EINVAL, EOPNOTSUPP: a file system without locks
      locked_ = false;
      return Result::Unsupported;
    }
    // Another program's save may have renamed a new file into place between
    // the open and the lock; then the lock is on a file nobody opens any more.
    if (SameFile(IdentityOf(path), IdentityOfDescriptor(fd))) {
      fd_ = fd;
      locked_ = true;
      return Result::Locked;
    }
    ::close(fd);
    if (attempt >= 10) return Result::HeldElsewhere;  // replaced again and again: someone is saving it
  }
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
  fd_ = -1;
  locked_ = false;
}

void FileLock::Adopt(int fd, bool locked) {
  Release();
  fd_ = fd;
  locked_ = locked;
}

namespace {

// Locks the open file `fd` (of `st`) for its removal without waiting: false
// when its writer may still hold it (`held`).
bool LockForRemoval(int fd, const struct stat& st, HeldWhen held) {
  // A backup's link under a temporary name shares the inode of a file that
  // keeps its own name, which its program may hold locked: dropping the extra
  // name loses nothing, and that lock is left alone.
  if (held == HeldWhen::LockedElsewhere && st.st_nlink >= 2) return true;
  int err = 0;
  do {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    err = errno;
  } while (err == EINTR);
  return held == HeldWhen::LockedElsewhere && err != EWOULDBLOCK;
}

// Removes the file `path` (named `name` in its folder) unless its writer
// still holds it; see RemoveStaleFiles.
bool RemoveIfStale(const std::string& path, std::string_view name, HeldWhen held,
                   const std::function<bool(std::string_view, int)>& holdsLeftContent) {
  // Anything but a regular file is never opened: opening a device may do something.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  OwnedDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!LockForRemoval(fd.get(), st, held)) return false;
  if (holdsLeftContent && !holdsLeftContent(name, fd.get())) return false;
  // The lock stays until the name is gone; a file put there meanwhile stays.
  if (!SameFile(IdentityOfName(path), IdentityOfDescriptor(fd.get()))) return false;
  return ::unlink(path.c_str()) == 0;
}

}  // namespace

int RemoveStaleFiles(const std::string& folder, const std::function<bool(std::string_view name)>& isLeftName,
                     HeldWhen held,
                     const std::function<bool(std::string_view name, int fd)>& holdsLeftContent) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return 0;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d))
    if (isLeftName(e->d_name)) names.emplace_back(e->d_name);
  ::closedir(d);
  int removed = 0;
  for (const std::string& name : names)
    if (RemoveIfStale(folder + name, name, held, holdsLeftContent)) ++removed;
  return removed;
}

int RemoveStaleTemporaryFiles(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string base = path.substr(folder.size());
  return RemoveStaleFiles(
      folder, [&](std::string_view name) { return IsTempNameOf(name, base); }, HeldWhen::LockedElsewhere);
}

// ---- writer --------------------------------------------------------------------

// The blocks of one write, and the one thread that writes them to the file
// in their order. The caller fills a block, passes it on and fills the next;
// it waits only while every block is queued. The thread starts with the first
// full block, so a small file is written by the caller alone. After a failed
// write the thread writes nothing more; the error number is kept for the
// caller, which throws it when it passes the next block or finishes.
class AtomicFileWriter::Blocks {
 public:
  static constexpr std::size_t kMost = 4;

  // Blocks are left uninitialised: only bytes put into them are written.
  explicit Blocks(int fd) : fd_(fd) { owned_.push_back(std::make_unique_for_overwrite<char[]>(kBufferSize)); }
  ~Blocks() { Stop(true); }
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;

  char* First() const { return owned_.front().get(); }

  // Queues a full block and returns an empty one; or the error number of a
  // failed write (nothing queued).
  int Pass(char* block, std::size_t size, char*& next) {
    if (!thread_.joinable() && !synchronous_) {
      try {
        thread_ = std::thread([this] { Serve(); });
      } catch (const std::system_error&) {
        synchronous_ = true;  // no thread to be had: the caller writes
      }
    }
    if (synchronous_) {
      if (const int err = WriteOut(block, size)) return err;
      next = block;
      return 0;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (error_) return error_;
    queued_.push_back({block, size});
    changed_.notify_all();
    if (free_.empty() && owned_.size() < kMost) {
      owned_.push_back(std::make_unique_for_overwrite<char[]>(kBufferSize));
      next = owned_.back().get();
      return 0;
    }
    changed_.wait(lock, [&] { return !free_.empty() || error_ != 0; });
    if (error_) return error_;
    next = free_.back();
    free_.pop_back();
    return 0;
  }

  // Writes the last block after every queued one and waits until all are in
  // the file; returns the error number of the first failed write, or 0.
  int Finish(char* block, std::size_t size) {
    if (!thread_.joinable()) return WriteOut(block, size);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (size > 0) queued_.push_back({block, size});
    }
    Stop(false);
    return error_;
  }

 private:
  struct Queued {
    char* block;
    std::size_t size;
  };

  // Ends the thread: after it has written every queued block, or at once
  // without writing any more (`abandon`: the write is given up).
  void Stop(bool abandon) {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      abandon_ = abandon;
    }
    changed_.notify_all();
    thread_.join();
  }

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stop_ || !queued_.empty(); });
      if (queued_.empty() || abandon_) return;
      const Queued q = queued_.front();
      queued_.pop_front();
      const bool skip = error_ != 0;
      lock.unlock();
      const int err = skip ? 0 : WriteOut(q.block, q.size);
      lock.lock();
      if (err && !error_) error_ = err;
      free_.push_back(q.block);
      changed_.notify_all();
    }
  }

  int WriteOut(const char* block, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, block + done, size - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += static_cast<std::size_t>(n);
    }
    // The disk starts on the block now, so the fsync at the end finds little
    // left to write. Only a hint: where the file system refuses it, the fsync
    // writes everything as before.
    ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
    written_ += size;
    return 0;
  }

  const int fd_;
  std::vector<std::unique_ptr<char[]>> owned_;
  std::vector<char*> free_;
  std::deque<Queued> queued_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  std::uint64_t written_ = 0;  // bytes in the file so far (the writing thread's)
  int error_ = 0;
  bool stop_ = false, abandon_ = false, synchronous_ = false;
};

AtomicFileWriter::AtomicFileWriter(const std::string& path, std::optional<unsigned> permissions,
                                   AtLink atLink)
    : target_(atLink == AtLink::WriteThrough ? ResolveSymlinks(path) : path), buffer_(nullptr) {
  mode_t mode = 0666;  // a new file: the umask decides
  gid_t group = static_cast<gid_t>(-1);
  struct stat st {};
  const bool nameReplaced = atLink != AtLink::WriteThrough && ::lstat(target_.c_str(), &st) == 0 &&
                            (atLink == AtLink::ReplaceName || S_ISLNK(st.st_mode));
  if (nameReplaced) {
    targetExisted_ = true;  // the name's entry goes; nothing of what it holds counts
  } else if (atLink != AtLink::ReplaceName && ::stat(target_.c_str(), &st) == 0) {
    targetExisted_ = true;
    if (!S_ISREG(st.st_mode))
      throw FileError(ComposeSaveFailed(target_, true, Translate("FileOps", "es ist keine Datei")));
    // Write protection counts for everybody, the super-user included.
    if ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0)
      throw FileError(ComposeSaveFailed(target_, true, Translate("FileOps", "sie ist schreibgeschützt")));
    mode = st.st_mode & 07777;
    group = st.st_gid;
  }
  // Given permissions go through the umask like those of any new file.
  const bool keepTargetMode = targetExisted_ && !nameReplaced && !permissions;
  if (permissions) mode = static_cast<mode_t>(*permissions & 0777);
  // Created with at most the target's permissions (the umask only removes
  // bits), so a private file is never readable by others during the save. A
  // name that is taken (a left-over of a killed write) gives way to another.
  for (int attempt = 0; fd_ < 0; ++attempt) {
    if (attempt > 8) Fail(EEXIST);
    tempPath_ = TempNameBeside(target_);
    fd_ = ::open(tempPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (fd_ < 0) {
      if (errno != EEXIST || attempt >= 8) Fail(errno);
      continue;
    }
    // Locked while it lives, so that the clean-up of temporary files leaves
    // it alone; the lock stays with the file when it takes the target's
    // place. A clean-up between the creation and the lock may have taken the
    // empty file for a stale one: then the name (looked at once the lock is
    // held) no longer names it, and another one is made.
    tempLocked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (tempLocked_ && !SameFile(IdentityOfName(tempPath_), IdentityOfDescriptor(fd_))) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (targetExisted_ && !nameReplaced) {
    // The file's group stays where the user may set it; where not, the save
    // goes on with the user's group.
    [[maybe_unused]] int grouped = ::fchown(fd_, static_cast<uid_t>(-1), group);
    if (keepTargetMode) ::fchmod(fd_, mode);
  }
  blocks_ = std::make_unique<Blocks>(fd_);
  buffer_ = blocks_->First();
}

AtomicFileWriter::~AtomicFileWriter() {
  blocks_.reset();  // the thread stops before the file is closed
  // Removed while still locked, so no clean-up takes it for a stale one first.
  if (!committed_) ::unlink(tempPath_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

void AtomicFileWriter::Fail(int errorNumber) const {
  throw FileError(ComposeSaveFailed(target_, targetExisted_, SystemErrorText(errorNumber)));
}

void AtomicFileWriter::PassBlock() {
  char* next = nullptr;
  if (const int err = blocks_->Pass(buffer_, used_, next)) Fail(err);
  buffer_ = next;
  used_ = 0;
}

void AtomicFileWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == kBufferSize) PassBlock();
    std::size_t n = std::min(bytes.size(), kBufferSize - used_);
    std::memcpy(buffer_ + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

std::span<char> AtomicFileWriter::Room(std::size_t least) {
  if (least == 0 || least > kBufferSize) throw std::length_error("AtomicFileWriter::Room");
  if (kBufferSize - used_ < least) PassBlock();
  return {buffer_ + used_, kBufferSize - used_};
}

void AtomicFileWriter::FinishData() {
  const int err = blocks_->Finish(buffer_, used_);
  used_ = 0;
  if (err) Fail(err);
  if (::fsync(fd_) != 0) Fail(errno);
}

void AtomicFileWriter::Placed(const std::string& where) {
  committed_ = true;
  // Make the rename itself durable.
  SyncFolderOf(where);
  // The descriptor is closed only now: until the rename its lock kept the
  // file from the clean-up. A holder of the lock reads the file through it.
  if (lock_) {
    ::lseek(fd_, 0, SEEK_SET);
    lock_->Adopt(fd_, tempLocked_);
  } else {
    ::close(fd_);
  }
  fd_ = -1;
}

void AtomicFileWriter::PlaceOver(const std::string& name) {
  if (::rename(tempPath_.c_str(), name.c_str()) != 0) Fail(errno);
  Placed(name);
}

bool AtomicFileWriter::PlaceIfFree(const std::string& name) {
  const int err = RenameWithoutReplacing(tempPath_, name);
  if (err == EEXIST) return false;
  if (err != 0)
    throw FileError(ComposeSaveFailed(name, name == target_ && targetExisted_, SystemErrorText(err)));
  Placed(name);
  return true;
}

void AtomicFileWriter::Commit() {
  FinishData();
  PlaceOver(target_);
}

std::string AtomicFileWriter::CommitUnlessChanged(const FileIdentity& expected,
                                                  const std::function<std::string(int)>& alternativeName) {
  FinishData();
  FileIdentity now = IdentityOf(target_);
  if (!now.exists || now == expected) {
    PlaceOver(target_);
    return target_;
  }
  for (int n = 2;; ++n) {
    std::string name = alternativeName(n);
    if (PlaceIfFree(name)) return name;
    if (n >= 1000) throw FileError(ComposeSaveFailed(name, false, SystemErrorText(EEXIST)));
  }
}

bool AtomicFileWriter::CommitAsConfirmed(FileIdentity confirmed, const std::function<bool()>& reconfirm) {
  FinishData();
  for (int attempt = 0;; ++attempt) {
    if (attempt > 100) Fail(EBUSY);  // changed again and again: someone else is writing it
    const FileIdentity now = IdentityOfName(target_);
    if (!now.exists) {
      if (PlaceIfFree(target_)) return true;
      continue;  // taken at this moment: looked at again
    }
    if (SameFile(now, confirmed)) {
      PlaceOver(target_);
      return true;
    }
    if (!reconfirm()) return false;
    confirmed = now;
  }
}

std::optional<unsigned> ReadWritePermissionsOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<unsigned>(st.st_mode & 0666);
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
  AtomicFileWriter w(path);
  w.Write(content);
  w.Commit();
}

std::string ReadWholeFile(const std::string& path) {
  OwnedDescriptor file(OpenRegularFileForReading(path));
  struct stat st {};
  ::fstat(file.get(), &st);
  std::string out;
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == out.size()) out.resize(out.size() + 65536);  // file grew meanwhile
    ssize_t n = ::read(file.get(), out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      throw FileError(FormatText(Translate("FileOps", "Die Datei \"%1\" kann nicht gelesen werden: %2."),
                                 {path, SystemErrorText(err)}));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

// ---- copies --------------------------------------------------------------------

namespace {

// Closes a descriptor on a thread of its own (where none can be started, here).
void CloseAside(int fd) {
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

}  // namespace

bool BackupFile(const std::string& from, const std::string& to) {
  if (!FileExists(from)) return false;
  FileIdentity source = IdentityOf(from), backup = IdentityOf(to);
  if (backup.exists && backup.device == source.device && backup.inode == source.inode) return true;
  // Link under a temporary name, then rename over the target, so an existing
  // backup is replaced in one step.
  std::string temp = TempNameBeside(to);
  if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    // The rename drops the last name of the previous backup; its blocks are
    // freed when its last descriptor closes (tens of milliseconds for a large
    // file). That descriptor is closed on a thread of its own, so the save
    // does not wait for the freeing.
    struct stat st {};
    const int previous = ::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
                             ? ::open(to.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)
                             : -1;
    bool renamed = ::rename(temp.c_str(), to.c_str()) == 0;
    // A rename between two names of one inode does nothing and keeps both:
    // the temporary name must go in any case.
    ::unlink(temp.c_str());
    if (previous >= 0) CloseAside(previous);
    if (renamed) return true;
  }
  return CopyFileShell(from, to);
}

namespace {

// Copies the open file `in` into `w` and commits; false when a read fails.
bool CopyInto(int in, AtomicFileWriter& w) {
  std::vector<char> chunk(1 << 20);
  for (;;) {
    ssize_t n = ::read(in, chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    w.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  w.Commit();
  return true;
}

}  // namespace

bool CopyFileShell(const std::string& from, const std::string& to, FileLock* lock) {
  try {
    OwnedDescriptor in(OpenRegularFileForReading(from));
    AtomicFileWriter w(to);
    if (lock) w.KeepLockedIn(*lock);
    return CopyInto(in.get(), w);
  } catch (const std::exception&) {
    return false;
  }
}

bool CopyFileKeepingPermissions(const std::string& from, const std::string& to) {
  try {
    OwnedDescriptor in(OpenRegularFileForReading(from));
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) return false;
    AtomicFileWriter w(to, static_cast<unsigned>(st.st_mode & 0666), AtomicFileWriter::AtLink::ReplaceLink);
    return CopyInto(in.get(), w);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace vel
