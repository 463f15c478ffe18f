// Reading, copying and writing files so that a failure never destroys what
// was there.
//
// Every message of a failure is German, names the user's file (never a
// temporary one) and says what was kept. Reading never blocks on a file that
// is no regular file (a FIFO, a device): such a path is refused before it is
// read. Writing replaces a file through a temporary file beside it, which has
// the replaced file's permissions from its creation on; a symbolic link is
// written through to its target, so the link stays a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vel {

// The reason of a failed system call, in German, from its error number
// ("auf dem Datenträger ist kein Platz mehr"); lower case, no final stop.
std::string SystemErrorText(int errorNumber);

// "Die Datei \"path\" konnte nicht gespeichert werden: <reason>. Die Datei
// \"path\" wurde nicht verändert." — or, when no file `path` exists, "Die Datei
// \"path\" konnte nicht angelegt werden: <reason>."
std::string SaveFailedMessage(const std::string& path, const std::string& reason);

// Closes a file descriptor when it goes out of scope.
class OwnedDescriptor {
 public:
  explicit OwnedDescriptor(int fd) : fd_(fd) {}
  ~OwnedDescriptor();
  OwnedDescriptor(const OwnedDescriptor&) = delete;
  OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens an existing regular file for reading (close-on-exec) and returns its
// descriptor, which the caller closes. Never blocks: a FIFO, a device or a
// folder is refused with "\"path\" ist keine Datei". Throws FileError.
int OpenRegularFileForReading(const std::string& path);

// The path that a write to `path` reaches: a symbolic link, or a chain of
// them, is followed to its last target (a relative target counts from the
// link's folder); any other path is returned unchanged. The target need not
// exist. Throws FileError for a loop of links.
std::string ResolveSymlinks(const std::string& path);

// Which file a path names, and its state. Equal identities mean the same file
// (device and inode) with the same size and modification time, so a file
// replaced or written by someone else compares unequal.
struct FileIdentity {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, ns since 1970

  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::string& path);  // follows symbolic links
FileIdentity IdentityOfDescriptor(int fd);
// What the name `path` itself is: a symbolic link there is not followed (its
// own identity); nothing when the name is free.
FileIdentity IdentityOfName(const std::string& path);
// Whether both identities are of one existing file (device and inode),
// whatever its size and modification time.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// An exclusive advisory lock (flock) on a file, held while the object holds
// the file open. Every program of this system takes it on the database it
// opens, so a second program learns that the file is in use.
class FileLock {
 public:
  enum class Result {
    Locked,         // this object holds the lock
    HeldElsewhere,  // another program (or another open of this one) holds it
    Unsupported,    // the file system offers no locks: the file is open, not locked
  };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens the regular file `path` (never blocking) and locks it without
  // waiting. When another program has replaced the file between the open and
  // the lock, the new file is taken instead, so the lock is always on the file
  // the path names. On HeldElsewhere nothing stays open. Throws FileError when
  // the file cannot be opened.
  Result Acquire(const std::string& path);
  // Unlocks and closes.
  void Release();
  // Takes over the descriptor of a file that this process has locked already
  // (`locked`; the new file of a save), releasing the previous one.
  void Adopt(int fd, bool locked);
  bool IsOpen() const { return fd_ >= 0; }
  bool IsLocked() const { return fd_ >= 0 && locked_; }
  // The open file (-1 when none); reads through it see the file that was locked.
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

// Removes the temporary files that interrupted writes of AtomicFileWriter left
// beside `path` (".NAME.<16 hex digits>.tmp" in its folder, NAME the file name
// of `path`, or for a name too long for that its first bytes, "~" and a hash
// of it); no other file is touched. A temporary file whose writer is still at
// work is left: the writer holds it locked. On a file system without locks
// such a writer cannot be told apart, so call it only while no other program
// can be writing `path` (while holding its lock). Returns the number removed.
int RemoveStaleTemporaryFiles(const std::string& path);

// How RemoveStaleFiles tells a file that its writer still holds.
enum class HeldWhen {
  // Its lock cannot be taken, for whatever reason (a file system without
  // locks included): for files that their writers lock as long as they use
  // them and that nobody else may remove.
  LockRefused,
  // Another one holds its lock. On a file system without locks, and for a
  // file with another name besides (removing one of its names loses
  // nothing), no holder can be seen: call it only while no other program can
  // be writing such files.
  LockedElsewhere,
};

// Removes the files in `folder` ("" for the current folder, else ending in
// '/') that ended writers left: those whose name `isLeftName` accepts, that
// are regular files (a symbolic link or anything else there stays, and is
// never opened) and that no writer holds (`held`). `holdsLeftContent`, when
// given, looks at each such file (its name, and its descriptor, open for
// reading) and keeps it by returning false. A file is locked while it is
// looked at and until its name is gone, so no writer takes it meanwhile, and
// it goes only while its name still names the file that was locked. Returns
// the number removed.
int RemoveStaleFiles(const std::string& folder, const std::function<bool(std::string_view name)>& isLeftName,
                     HeldWhen held,
                     const std::function<bool(std::string_view name, int fd)>& holdsLeftContent = {});

// Renames `from` to `to` unless the name `to` is taken (by a file, a folder,
// or a symbolic link, even one that leads nowhere): 0, or the error number
// (EEXIST when it is taken). Where the file system offers no atomic way the
// name is looked at just before the rename.
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// Makes the last rename into the folder of `path` durable (syncs the folder;
// a folder that cannot be opened is left as it is).
void SyncFolderOf(const std::string& path);

// Copies one file, silently, replacing the target; files only (a folder as
// source fails). Returns true on success. The copy goes to a temporary file
// beside the target first, so an interrupted copy leaves the old target intact.
// With `lock`, the new file is locked into it before it takes the target's
// place (AtomicFileWriter::KeepLockedIn).
bool CopyFileShell(const std::string& from, const std::string& to, FileLock* lock = nullptr);

// The same, for a copy kept of `from`: the copy has the read and write
// permissions of `from` (narrowed by the umask), and a symbolic link at `to`
// is replaced by the copy, never written through.
bool CopyFileKeepingPermissions(const std::string& from, const std::string& to);

// Makes `to` a copy of `from` (replacing it) for files that are only ever
// replaced whole, never changed in place — as AtomicFileWriter does: a hard
// link when the file system allows one, else a copy. When `to` already is the
// same file as `from` (one inode under both names, as a save that failed after
// its backup leaves them) it is left so: it holds exactly the content of
// `from`. No temporary link is ever left behind. Returns true on success.
bool BackupFile(const std::string& from, const std::string& to);

// Writes a file so that it either appears complete or not at all: the bytes go
// to a temporary file in the same folder (locked by the writer while it lives;
// its name is short enough beside a file of any name); Commit() flushes,
// fsyncs and renames it over the target. Destroying the writer without
// Commit() removes the temporary file and leaves the target untouched.
// Failures throw FileError with SaveFailedMessage of the target.
class AtomicFileWriter {
 public:
  // Prepares to replace `path`, or the target of the symbolic link `path`.
  // Refused (FileError, nothing created): a target that is no regular file or
  // that the user may not write (no write permission, or none at all for
  // anybody). The temporary file has the target's permissions and group from
  // its creation on (a new file: 0666 less the umask).
  explicit AtomicFileWriter(const std::string& path) : AtomicFileWriter(path, std::nullopt) {}
  // What a symbolic link at the path stands for: the file it leads to
  // (written through, the link stays), or a name whose link is replaced by
  // the new file (the link's target stays untouched). ReplaceName replaces
  // the name itself whatever it holds (a file, a link, a link that leads
  // nowhere), and the new file owes nothing to what is there: it is made as
  // if the name were free, neither refused for a write-protected file nor
  // given its group (for CommitAsConfirmed, whose caller has asked the user
  // about what is there).
  enum class AtLink { WriteThrough, ReplaceLink, ReplaceName };
  // The same, but the new file gets `permissions` (narrowed by the umask)
  // instead of the replaced file's or the default ones: a file made from
  // another one takes that file's permissions.
  AtomicFileWriter(const std::string& path, std::optional<unsigned> permissions,
                   AtLink atLink = AtLink::WriteThrough);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The file that Commit replaces (`path` with symbolic links followed).
  const std::string& Target() const { return target_; }

  // Bytes go into blocks of 1 MiB; each full block is written by a thread of
  // the writer's own while the caller fills the next one (a failed write
  // throws at a later Write or at the commit).
  void Write(std::string_view bytes);
  void Write(char c) {
    if (used_ == kBufferSize) PassBlock();
    buffer_[used_++] = c;
  }
  // Room to make bytes in place, for a writer that would otherwise copy them
  // in: at least `least` free bytes (1 to kBlockBytes; std::length_error
  // beyond) of the block being filled, the rest of it; a block with fewer
  // free bytes is passed on first. Made(n) takes the first n bytes of the
  // room as written; the room is void after any other call of the writer.
  std::span<char> Room(std::size_t least);
  void Made(std::size_t n) { used_ += n; }
  static constexpr std::size_t kBlockBytes = 1 << 20;
  // The new file is locked (FileLock) before it takes the target's place and
  // the lock goes to `lock` after the commit: no moment exists in which the
  // file at the path is unlocked.
  void KeepLockedIn(FileLock& lock) { lock_ = &lock; }
  void Commit();
  // Like Commit, but replaces the target only while it is still the file
  // `expected` (or no file is there any more). Otherwise the target stays
  // untouched and the new file takes the first name alternativeName(n),
  // n = 2, 3, ..., under which no file exists. Returns the path written.
  std::string CommitUnlessChanged(const FileIdentity& expected,
                                  const std::function<std::string(int)>& alternativeName);
  // Like Commit, for a name whose replacement the user has agreed to. The
  // name Target() itself is looked at and replaced (a symbolic link there is
  // not followed): while it still is `confirmed` (IdentityOfName when the
  // user agreed; the caller keeps that file open, by its lock, so that its
  // inode is not given to another file) it is replaced; while it is free it
  // is taken, never replacing what appears there at that moment. Anything
  // else there (made or replaced since) is put to `reconfirm`, which may
  // check it, lock it, ask about it or throw: with true, that is what the
  // user agreed to now; with false the name stays as it is, nothing is placed
  // (the destructor removes the temporary file) and false is returned.
  bool CommitAsConfirmed(FileIdentity confirmed, const std::function<bool()>& reconfirm);

 private:
  static constexpr std::size_t kBufferSize = kBlockBytes;
  class Blocks;
  void PassBlock();
  void FinishData();
  // The temporary file takes the name `name`, replacing what is there; or,
  // IfFree, only while the name is free (false when it is taken). Other
  // failures throw.
  void PlaceOver(const std::string& name);
  bool PlaceIfFree(const std::string& name);
  void Placed(const std::string& where);
  [[noreturn]] void Fail(int errorNumber) const;

  std::string target_;
  std::string tempPath_;
  bool targetExisted_ = false;
  int fd_ = -1;
  std::unique_ptr<Blocks> blocks_;  // owns every block and the thread that writes them
  char* buffer_ = nullptr;          // the block being filled
  std::size_t used_ = 0;
  bool committed_ = false;
  FileLock* lock_ = nullptr;
  bool tempLocked_ = false;  // fd_ holds the flock of the temporary file
};

// The read and write permission bits (of 0666) of the file `path` names,
// links followed; nullopt when there is none.
std::optional<unsigned> ReadWritePermissionsOf(const std::string& path);

// Replaces `path` with `content` through an AtomicFileWriter.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole regular file; throws FileError when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace vel
