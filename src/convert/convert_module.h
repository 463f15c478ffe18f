// The conversion of an old project database (".mdb", ".accdb") into a
// project database file ".vlr" beside it.
//
// Steps, each reported as a log line with a progress value: the overwrite
// check (asking when the target exists), the copy of the staging template
// "ZirivoConvert10.dat" to a temporary file beside the old file, opening the
// old file (read-only) and the staging copy, copying the 28 old tables by
// column position (progress 1 to 28), and writing the nested tree in plain
// mode (progress 30). The last line has the value -1.
//
// Nothing is lost on a failure: the new file is written as every file of the
// system is (AtomicFileWriter: under a temporary name beside the target,
// short whatever the target's name) and renamed onto the target's name only
// once complete; the old file is never written. The rename replaces the name
// itself (AtomicFileWriter::CommitAsConfirmed): a symbolic link there is
// replaced by the new file and what it leads to stays as it is (a link that
// leads nowhere is an existing name too: the question is asked, and nothing
// appears where it points). The name is looked at again at the replace,
// without following links: the old file under the target's name (the same
// name, a hard link, a link to it) is refused both before anything happens
// and there; a target made or replaced meanwhile is locked and asked about
// then. An existing target that another program holds open (its lock on
// what the name leads to) is refused; otherwise it stays locked from the
// question until it is replaced. The staging copy of the template is made
// only after the overwrite question, exclusively ("~TempVMDB.accdb", or
// "~TempVMDB" + n + ".accdb" when that name is taken) and locked while in
// use, like the new file under its temporary name; only this run's files are
// deleted at the end. The staging copies that killed runs left in the folder
// (unlocked, holding a part of what a conversion writes) are removed by the
// next conversion there; a new file that a killed run left under its
// temporary name goes once the next conversion has replaced the target (or
// the main program opens it). The old file is read only when it is a
// regular file, so a FIFO never blocks the conversion. The new file is the
// user's database: its owner may read and write it, the group and others get
// no more than the old file gives them (all narrowed by the umask), and its
// group is the one the folder gives a new file. The output's MaxAutoInc is
// the highest of the template's value, every id and every ID_ reference of
// the copied rows.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "convert/old_database.h"
#include "data/tree.h"
#include "platform/file_ops.h"
#include "platform/user_dialogs.h"

namespace vel::convert {

// Where a conversion reports. Both calls may throw vel::AbortError when the
// window has gone; the conversion then stops and cleans up silently.
class ConvertHost {
 public:
  virtual ~ConvertHost() = default;
  // One log line; `value` kProgressStart..kProgressSaved is the progress
  // bar's position, kProgressLastLine marks the last line of a conversion.
  virtual void UpdateProgress(const std::string& text, int value) = 0;
  // The overwrite question (buttons Yes and No); anything but Yes declines.
  virtual DialogButton Confirm(const std::string& text) = 0;
};

// The progress values of the log lines: the steps before the tables, the
// tables counted on from there (1 to 28), the writing of the nested tree
// (the bar's end), and the last line of a conversion.
inline constexpr int kProgressStart = 1;
inline constexpr int kProgressSaved = 30;
inline constexpr int kProgressLastLine = -1;

// The results of ConvertDB.
inline constexpr int kConvertOk = 0;
inline constexpr int kConvertFailed = -1;
inline constexpr int kConvertDeclined = -3;

class TXMLConvertDataModule {
 public:
  // `dataPath`: the folder of the template, with a trailing '/'. `pause`:
  // the table copier's wait after each table.
  TXMLConvertDataModule(std::string dataPath, ConvertHost& host,
                        std::chrono::milliseconds pause = std::chrono::milliseconds(1000));
  ~TXMLConvertDataModule();

  // Converts `fileName` into the same name with the extension ".vlr":
  // kConvertOk, kConvertFailed or kConvertDeclined. A stop request ends the
  // conversion at the next table, row or pause (result kConvertFailed).
  int ConvertDB(const std::string& fileName, std::stop_token stop = {});

  const std::string& DataPath() const { return dataPath_; }

 private:
  class TempFile;
  int Convert(const std::string& fileName, TempFile& temp, FileLock& targetLock);
  // Throws when `target` is the old file under another name.
  static void RefuseTheOldFile(const std::string& fileName, const FileIdentity& oldFile,
                               const std::string& target);
  // Locks what `target` leads to and asks the overwrite question; false
  // (logged) when it is declined. Throws when another program holds the lock.
  bool ConfirmOverwrite(const std::string& target, FileLock& targetLock, int progress);
  // Makes the staging copy in `folder`; false when the log has said why not.
  bool CopyTemplate(std::string folder, TempFile& temp);
  void CopyTable(const std::string& name);
  // Writes the nested tree into a new file with `mode` and renames it onto
  // `target` when its name still holds what the user agreed to replace
  // (`confirmed`; or nothing). Anything else there is checked and asked
  // about first; false when the user declines.
  bool SaveNestedTree(const std::string& target, unsigned mode, const std::string& fileName,
                      const FileIdentity& oldFile, const FileIdentity& confirmed, FileLock& targetLock);
  void Log(const std::string& text, int value) { host_.UpdateProgress(text, value); }
  void Close();

  std::string dataPath_;
  ConvertHost& host_;
  std::chrono::milliseconds pause_;
  std::stop_token stop_;
  int step_ = 0;
  std::unique_ptr<OldDatabase> ADODatabase;  // the old file
  std::unique_ptr<data::Tree> XMLConvertDB;  // the staging copy of the template
};

// Removes the files in `folder` (with a trailing '/') that ended
// conversions left, whose lock nobody holds: staging copies (named like one,
// holding a beginning of `templateBytes`: the template, a part of it, or
// nothing) and the unfinished new files of earlier versions ("~TempVMDB.vlr",
// "~TempVMDB<n>.vlr", holding nothing or a beginning of a packet in plain
// mode). Returns the number removed.
int RemoveStaleStagingFiles(const std::string& folder, std::string_view templateBytes);

// The highest value of every id column and every column whose name begins
// with "ID_" in the tables nested under the staging root; 0 when none.
std::int64_t HighestIdOrReference(const data::Tree& staging);

}  // namespace vel::convert
