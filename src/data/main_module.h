// The main data module: owns the project database that is open — the whole
// tree in memory, the name of its file and its one id counter. It opens a file
// (upgrading a file of an older structure through the template), saves it
// with a backup copy, hands out ids and deletes nested rows.
//
// Files are never destroyed by a failure: saving writes a temporary file and
// renames it over the old one; an upgrade keeps the old file beside the new
// one (".dat" + version) before it replaces anything; a backup and a save
// happen only while a database is open.
//
// Two programs never lose each other's work without a word:
//  - while a database is open its file is locked (an advisory flock, taken
//    anew on the file that each save puts in place before it is in place), and
//    a second program that opens the same file is refused with a message;
//  - a save replaces the file only while it is still the file that was opened
//    or last saved (same inode, size and modification time). Otherwise the
//    other version stays, this one is saved beside it as "NAME (2).vlr" (the
//    first free number), the user is told so, and that file is the open
//    database from then on.
// A database given as a symbolic link is saved through the link into its
// target, with the backup beside the target. Temporary files that a killed
// save left beside the database are removed at the next open and save, those
// of a killed upgrade's copy ".datNN" at the next upgrade. The copy ".datNN"
// has the old file's permissions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/data_view.h"
#include "data/tree.h"
#include "platform/file_ops.h"
#include "platform/user_dialogs.h"

namespace vel::data {

// The message of a database that another program has open (holds its lock):
// the main program refuses to open it, the converter and the export to
// replace it.
std::string DatabaseInUseMessage(const std::string& fileName);

class TVelmarotDataModule : public DataView {
 public:
  explicit TVelmarotDataModule(UserDialogs& dialogs);
  ~TVelmarotDataModule() override;

  // Where the upgrade finds its template: DatDir + "ZirivoNew" + FileVersion + ".dat"
  // (the main window's template folder and template version).
  void SetTemplateSource(std::string datDir, std::string fileVersion);
  const std::string& DatDir() const { return datDir_; }
  const std::string& FileVersion() const { return fileVersion_; }

  // Opens a file into the root component (the only caller passes InfoDBCDS
  // and tryToConvert true). 0 on success, -1 on failure; a failure has told
  // the user why and leaves no database open.
  int OpenCDS(Cursor& cds, const std::string& fileName, bool tryToConvert);
  // Saves the open database with a backup copy ".bak" of the previous file;
  // does nothing when no database is open. Always 0; a failed write throws a
  // DatabaseError naming the file (the previous file and its backup are
  // intact, the data stays in the program); so does a write-protected file.
  // When another program has changed the file, the data goes beside it (see
  // above) and FileName() names the new file.
  int SaveCDS(Cursor& cds);
  // Called with the new name after a save went beside the file (FileName()
  // already names it), so whoever shows or remembers the name can follow.
  void SetFileMovedHandler(std::function<void(const std::string&)> handler) {
    fileMoved_ = std::move(handler);
  }
  int SaveInfoCDS() { return SaveCDS(InfoDBCDS); }
  // The next id of the one counter of the file; throws RangeError (counter
  // unchanged) beyond 2147483647.
  std::int32_t GetNextAutoIncValue();
  // Sets the counter back to a value it held before, once a failed operation
  // has removed every row it added; throws std::logic_error while the tree
  // still holds a higher id.
  void RestoreAutoIncValue(std::int32_t value);
  // Deletes every row nested under the current row of `cds` (any view's
  // component), depth first. The row itself stays.
  void DeleteNestedRecords(Cursor& cds);

  // The structure version of a file, read without loading it: "1.05" gives
  // 15, any other text its integer value, 0 on any failure.
  static int GetFileVersion(const std::string& fileName);
  // Upgrades an older file in place through the template; 0 or -1.
  int ConvertFile(const std::string& fileName);
  // Copies the rows of `source` into `target` by column name (the upgrade's
  // rules: SimFallName goes to SimExpName, Version is never written, memos and
  // MaxAutoInc are taken over, other columns only where the target is null).
  // With append false the target's first row is overwritten in place.
  static void CopyRecords(RowList& target, const RowList& source, bool append);

  // The final save at program end (the destructor does not save: it must not
  // throw). Failures reach the caller.
  void FinalSave() { SaveInfoCDS(); }

  // Whether this module holds the lock of the file `fileName` names.
  bool HoldsLockOf(const std::string& fileName) const;
  bool IsOpen() const { return tree_ != nullptr; }
  Tree* GetTree() { return tree_.get(); }
  const std::string& FileName() const { return fileName_; }
  std::int32_t AutoIncValue() const { return autoIncValue_; }
  UserDialogs& Dialogs() { return dialogs_; }

  // Free-standing trees used only by the upgrade (the old file and the template).
  Cursor SourceCDS{"SourceCDS"};
  Cursor TargetCDS{"TargetCDS"};

 private:
  int OpenLocked(const std::string& fileName, bool tryToConvert);
  void LoadInto(const std::string& fileName);
  void CloseTree();
  void Close();
  // Writes `tree` over `fileName` (the upgrade): the lock moves to the new
  // file when this module holds the lock of `fileName`.
  void WriteReplacing(const Tree& tree, const std::string& fileName);
  void RemoveStaleTemporaries(const std::string& target) const;

  UserDialogs& dialogs_;
  FileLock lock_;          // the open database's file, while one is open
  FileIdentity identity_;  // that file as opened or last saved
  std::unique_ptr<Tree> tree_;
  std::string fileName_;           // fFileName
  std::int32_t autoIncValue_ = 0;  // fAutoIncValue
  std::string datDir_;
  std::string fileVersion_ = "17";
  std::function<void(const std::string&)> fileMoved_;
};

}  // namespace vel::data
