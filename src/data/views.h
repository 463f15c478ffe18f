// The edit, read and simulation views of the project database: each a second
// set of cursors on the main module's tree with its own orders and positions,
// so the windows keep their places independently. Rows written through any
// view are the same rows everywhere.
//
// The edit view adds the rules of the input editor: ids for new rows from the
// one counter, nulls become 0 before post, the skid rule on retarder
// sections, the wagon-type copy, and the reference checks before delete.
#pragma once

#include <cstdint>

#include "data/data_view.h"
#include "data/main_module.h"
#include "platform/user_dialogs.h"

namespace vel::data {

// Common to the three views: positioned by CloneFromMainCDS.
class SecondaryView : public DataView {
 public:
  SecondaryView(ViewKind kind, TVelmarotDataModule& main) : DataView(kind), main_(main) {}

  // The root becomes a second cursor on the main module's tree, on the main
  // module's current root row and — when the database has projects — on the
  // main module's current project (the same row, whatever order each side
  // presents). Without an open database the view is closed.
  void CloneFromMainCDS();
  TVelmarotDataModule& Main() { return main_; }

 protected:
  TVelmarotDataModule& main_;
};

class TEditDataModule : public SecondaryView {
 public:
  TEditDataModule(TVelmarotDataModule& main, UserDialogs& dialogs);

  // True after any insert, edit or delete through this view; never reset.
  bool Modified() const { return modified_; }
  int SaveInfoCDS();
  std::int32_t GetNextAutoIncValue() { return main_.GetNextAutoIncValue(); }
  // Deletes every row nested under cds's current row, depth first (the main
  // module's routine); counts as a change through this view.
  void DeleteNestedRecords(Cursor& cds);
  // While on, a new BremsKatalog row gets its id only (an import copies the
  // catalogue values itself).
  void SetBresenKatNewRecordForImport(bool enable) { bremsKatForImport_ = enable; }
  // While on, choosing or re-ordering a wagon leaves its G and W0grund alone
  // (an import copies them from the other file).
  void SuspendWagenTypRule(bool suspend) { wagenTypRuleSuspended_ = suspend; }

  // Free-standing work tables of the reference checks and the editor's copy
  // and paste.
  Cursor TempCDS{"TempCDS"};
  Cursor TempCDS2{"TempCDS2"};

 private:
  void InstallRules();
  void CheckReferences(Cursor& deleted);

  UserDialogs& dialogs_;
  bool modified_ = false;
  bool bremsKatForImport_ = false;
  bool wagenTypRuleSuspended_ = false;
};

class TDataLoadDM : public SecondaryView {
 public:
  explicit TDataLoadDM(TVelmarotDataModule& main) : SecondaryView(ViewKind::Read, main) {}
};

class TSimDM : public SecondaryView {
 public:
  explicit TSimDM(TVelmarotDataModule& main);
  int SaveInfoCDS();
  // A new SimFallResult row gets a new id in every id column.
  void SimFallResultCDSNewRecord(Cursor& cds);
  // While on, new SimFallResult rows get no ids (an export writes the ids of
  // the open database's rows into another file).
  void SuspendNewRecordRule(bool suspend) { newRecordRuleSuspended_ = suspend; }

 private:
  bool newRecordRuleSuspended_ = false;
};

// The four process-wide data modules, created in the order read view,
// simulation view, edit view, main module (the views refer to the main
// module, so it is constructed first here; none of them touches another
// during construction). The program makes one instance; tests make their own.
// While an instance lives it is the current one (CurrentDataModules()).
class DataModules {
 public:
  explicit DataModules(UserDialogs& dialogs);
  ~DataModules();
  DataModules(const DataModules&) = delete;
  DataModules& operator=(const DataModules&) = delete;

  TVelmarotDataModule VelmarotDataModule;
  TDataLoadDM DataLoadDM;
  TSimDM SimDM;
  TEditDataModule EditDataModule;

 private:
  DataModules* previous_;
};

// The current instance; throws std::logic_error when none exists.
DataModules& CurrentDataModules();
bool HasCurrentDataModules();

}  // namespace vel::data
