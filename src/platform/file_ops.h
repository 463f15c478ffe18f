// Copying and writing files so that a failure never destroys what was there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// Copies one file, silently, replacing the target; files only (a folder as
// source fails). Returns true on success. The copy goes to a temporary file
// beside the target first, so an interrupted copy leaves the old target intact.
bool CopyFileShell(const std::string& from, const std::string& to);

// Makes `to` a copy of `from` (replacing it) for files that are only ever
// replaced whole, never changed in place — as AtomicFileWriter does: a hard
// link when the file system allows one, else a copy. Returns true on success.
bool BackupFile(const std::string& from, const std::string& to);

// Writes a file so that it either appears complete or not at all: the bytes go
// to a temporary file in the same folder; Commit() flushes, fsyncs and renames
// it over the target. Destroying the writer without Commit() removes the
// temporary file and leaves the target untouched. Failures throw
// std::runtime_error with the system's reason.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Write(char c) {
    if (used_ == kBufferSize) Flush();
    buffer_[used_++] = c;
  }
  void Commit();

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  void Flush();

  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
  char* buffer_;
  std::size_t used_ = 0;
  bool committed_ = false;
};

// Replaces `path` with `content` through an AtomicFileWriter.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Reads a whole file; throws std::runtime_error when it cannot be read.
std::string ReadWholeFile(const std::string& path);

}  // namespace vel
