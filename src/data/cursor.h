// Cursors over a nested-table tree: the datasets through which the data
// modules, views and windows read and write project data.
//
// A cursor presents the rows of one table instance in its own order (an index
// column: ascending, nulls first, ties in stored order; no index = stored order),
// optionally filtered, with a current row, a 1-based RecNo, and Browse / Edit /
// Insert states with an edit buffer of its own. Several cursors can present the
// same rows; a change posted through one is seen by all.
//
// Kinds of attachment:
//  - root cursor:   Open(tree) presents the tree's root rows;
//  - detail cursor: SetMaster(master, "Column") presents the rows nested under
//                   the master's current row and follows the master when it moves
//                   (going to its first row);
//  - clone:         CloneCursor(other) presents the same rows as `other` does now,
//                   with its own position, and does not follow any master;
//  - stand-alone:   CreateDataSet(def) makes a private empty tree of one table.
//
// Fields are the stored columns of the loaded table (in loaded order) followed
// by the cursor's virtual fields (lookup and calculated values, computed on
// read). Names are compared without regard to ASCII case. Reads are loose (a
// null reads as 0 or ""); IsNull stays exact. Writes need Edit or Insert state.
//
// Events follow the dataset conventions of the platform that the data modules
// were written for: OnNewRecord after Insert/Append has made the new buffer,
// BeforePost (may change the buffer, may throw to refuse), BeforeDelete (throw
// AbortError to cancel silently), field OnChange after a value is set.
#pragma once

#include "data/tree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel::data {

enum class DataSetState { Inactive, Browse, Edit, Insert };

// Formats a number for display with a display format such as "0.00"; installed
// by the views (they know the locale's decimal separator). Without a formatter
// display texts use the file form.
using DisplayFormatter = std::function<std::string(double value, const std::string& format)>;

// Converts a value to the kind column `col` stores (numbers from text with
// blanks trimmed, floats rounded half to even for integer columns); throws
// DatabaseError for a text that is no number or longer than `acceptedWidth`
// characters (0 = any length), RangeError for a number the column cannot hold.
Value ConvertForColumn(const ColumnDef& col, Value v, int acceptedWidth);

class Field;

// One record as a virtual field sees it: a presented row, or the current
// record with its edit buffer.
class RecordRef {
 public:
  RecordRef(const Cursor& cursor, const Row* row, const std::vector<Value>* buffer)
      : cursor_(&cursor), row_(row), buffer_(buffer) {}
  // A stored column of the record by name; null when absent.
  const Value& Get(std::string_view column) const;
  const Cursor& GetCursor() const { return *cursor_; }
  const Row* GetRow() const { return row_; }

 private:
  const Cursor* cursor_;
  const Row* row_;
  const std::vector<Value>* buffer_;
};

// A field defined by the cursor rather than stored: computed from the record
// each time it is read. Lookup fields also name the key they show, so an
// editor can offer the lookup table's rows and write the key.
struct VirtualField {
  std::string name;
  FieldType type = FieldType::Text;
  std::function<Value(const RecordRef&)> compute;
  // Lookup fields only:
  std::string keyField;           // the stored column holding the key (e.g. "ID_WagenTyp")
  Cursor* lookupCursor = nullptr; // the cursor over the table the key refers to
  std::string lookupKeyField;     // its key column (e.g. "ID_WagenTyp")
  std::string lookupResultField;  // its shown column (e.g. "Name")
  bool IsLookup() const { return !keyField.empty(); }
};

// Settings a cursor applies to a stored column by name, whatever position the
// column has in the loaded file.
struct FieldSetup {
  std::string displayFormat;  // "" = general format
  bool required = false;      // Post refuses a null
  int editWidth = 0;          // text columns: characters accepted (0 = the column's width)
  bool readOnly = false;
  std::function<void(Field)> onChange;
};

enum class CursorEvent {
  DataChanged,    // the presented rows may have changed (reload)
  RecordChanged,  // the current row's values changed
  Scrolled,       // the current row moved
  StateChanged,   // Browse / Edit / Insert / Inactive changed
};

class Cursor {
 public:
  explicit Cursor(std::string name = {});
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  const std::string& Name() const { return name_; }

  // ---- attachment --------------------------------------------------------------
  void Open(Tree& tree);                               // root cursor
  void SetMaster(Cursor* master, std::string nestedColumn);  // detail cursor (stays set)
  // The column of a new detail row that repeats the key of the master row
  // (e.g. "ID_Roll" <- "ID_RollW"); set when a row is inserted.
  void SetMasterLink(std::string detailKeyColumn, std::string masterKeyColumn);
  void CloneCursor(const Cursor& source);             // same rows, own position
  void CreateDataSet(std::unique_ptr<TableDef> def);  // private tree of one table
  void Close();
  bool Active() const;
  Tree* GetTree() const { return tree_; }
  Cursor* Master() const { return master_; }
  const std::string& MasterColumn() const { return masterColumn_; }
  // The table description of the presented rows (nullptr when inactive).
  const TableDef* Def() const;
  // The presented row list (nullptr when inactive or the master has no row).
  RowList* List() const;

  // ---- order, filter -------------------------------------------------------------
  void SetIndexFieldNames(std::string column);  // "" = stored order
  const std::string& IndexFieldNames() const { return indexColumn_; }
  void SetFilter(std::function<bool(const Row&)> predicate);  // nullptr = no filter

  // ---- navigation -----------------------------------------------------------------
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const;
  int RecordCount() const;
  int RecNo() const;  // 1-based; 0 when empty; -1 while inserting
  void SetRecNo(int recNo);  // clamped to 1..RecordCount
  // Moves to the first row (in this cursor's order) whose column equals `value`
  // exactly (texts case-sensitive, numbers numerically, a null never matches).
  // Returns false and stays where it was when no row matches.
  bool Locate(std::string_view column, const Value& value);
  // The current row (nullptr when empty); during Insert the pending new row.
  Row* CurrentRow() const;
  // Moves to a given row of the presented rows; false when it is not among them.
  bool GotoRow(const Row* row);
  // The i-th presented row (0-based), for models that show all rows.
  Row* RowAt(int index) const;
  int IndexOfRow(const Row* row) const;  // 0-based, -1 when not presented

  // ---- fields ---------------------------------------------------------------------
  int FieldCount() const;
  Field Fields(int index);
  Field FieldByName(std::string_view name);  // throws DatabaseError when absent
  int FindFieldIndex(std::string_view name) const;  // -1 when absent
  const std::string& FieldName(int index) const;
  // The value of a field in any presented row (virtual fields computed for it).
  Value ValueOf(const Row& row, int fieldIndex) const;

  // Field configuration (kept across attachments).
  FieldSetup& Setup(const std::string& columnName);
  void AddVirtualField(VirtualField field);
  void SetDisplayFormatter(DisplayFormatter formatter) { formatter_ = std::move(formatter); }
  const DisplayFormatter& GetDisplayFormatter() const { return formatter_; }

  // ---- editing --------------------------------------------------------------------
  DataSetState State() const;
  void Insert();
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts when in Edit or Insert state (what leaving a record does).
  void CheckBrowseMode();

  // ---- events ---------------------------------------------------------------------
  std::function<void(Cursor&)> OnNewRecord;
  std::function<void(Cursor&)> BeforeInsert;
  std::function<void(Cursor&)> AfterInsert;
  std::function<void(Cursor&)> BeforeEdit;
  std::function<void(Cursor&)> AfterEdit;
  std::function<void(Cursor&)> BeforePost;
  std::function<void(Cursor&)> AfterPost;
  std::function<void(Cursor&)> BeforeDelete;
  std::function<void(Cursor&)> AfterDelete;
  std::function<void(Cursor&)> AfterCancel;
  std::function<void(Cursor&)> AfterScroll;

  // Observers (a Qt model over the cursor). Returns an id for RemoveObserver.
  int AddObserver(std::function<void(CursorEvent)> observer);
  void RemoveObserver(int id);
  void DisableControls() { ++disableCount_; }
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

 private:
  friend class Field;
  friend class Tree;

  friend class RecordRef;
  struct FieldInfo {
    std::string name;
    int column = -1;   // stored column index, -1 for virtual fields
    int virtualIndex = -1;
    int setupIndex = -1;
  };

  void Sync() const;              // follow the master; refresh the ordered view
  void RebuildOrder() const;
  void PresentAppendedRow(Row* row);
  void RebuildFields() const;
  int CurrentIndex() const;       // index of current_ in order_, -1 when none
  void MoveTo(int index);         // posts pending edits first, fires the scroll events
  void Notify(CursorEvent e) const;
  void AfterMove();
  void DetachFromTree();
  void AttachTo(Tree* tree);
  void RequireActive() const;
  void ResetEditing();
  // The common end of Post and Cancel: the view follows, then `after` and
  // the observers run.
  void EditingEnded(const std::function<void(Cursor&)>& after);
  void PostDetails();
  // Tree callback before a row (with its subtree) is deleted.
  void OnRowDeleting(Row& row);
  const FieldInfo& Info(int fieldIndex) const;
  const FieldSetup* SetupOf(int fieldIndex) const;
  const ColumnDef* ColumnOf(int fieldIndex) const;
  void SetCell(int fieldIndex, Value value);
  Value ReadField(int fieldIndex) const;
  Value ComputeVirtual(int virtualIndex, const Row* row, bool current) const;
  std::string DisplayText(int fieldIndex) const;
  std::string FormatNumber(double value, const std::string& format) const;

  std::string name_;
  Tree* tree_ = nullptr;
  std::unique_ptr<Tree> ownedTree_;  // stand-alone datasets
  Cursor* master_ = nullptr;
  std::string masterColumn_;
  std::vector<Cursor*> details_;
  bool isRoot_ = false;
  bool isClone_ = false;

  // Presented rows.
  mutable RowList* list_ = nullptr;
  mutable Row* masterRow_ = nullptr;   // the master row list_ belongs to (detail cursors)
  mutable std::uint64_t syncEpoch_ = 0;  // ChangeEpoch() at the last complete Sync
  mutable const TableDef* masterDef_ = nullptr;  // cache of the nested column's index
  mutable int masterColumnIndex_ = -1;
  mutable std::vector<Row*> order_;
  mutable std::uint64_t orderVersion_ = ~0ull;
  mutable const RowList* orderList_ = nullptr;
  mutable Row* current_ = nullptr;
  mutable int curIndex_ = -1;
  mutable bool eof_ = true;
  mutable bool bof_ = true;
  std::string indexColumn_;
  std::string detailKeyColumn_, masterKeyColumn_;
  std::function<bool(const Row&)> filter_;

  // Fields.
  mutable std::vector<FieldInfo> fields_;
  mutable const TableDef* fieldsDef_ = nullptr;
  std::vector<std::pair<std::string, FieldSetup>> setups_;
  std::vector<VirtualField> virtuals_;
  DisplayFormatter formatter_;

  // Editing.
  DataSetState state_ = DataSetState::Inactive;
  std::vector<Value> buffer_;  // plain cells of the record being edited or inserted
  RowPtr pending_;             // the new row while inserting
  Row* editRow_ = nullptr;     // the row being edited
  Row* beforeInsert_ = nullptr;  // current row when Insert began (Cancel returns to it)

  std::vector<std::pair<int, std::function<void(CursorEvent)>>> observers_;
  int nextObserverId_ = 1;
  int disableCount_ = 0;
  bool pendingDataChanged_ = false;
};

// A handle to one field of a cursor's current record. Cheap to copy; valid as
// long as the cursor's table does not change.
class Field {
 public:
  Field(Cursor* cursor, int index) : cursor_(cursor), index_(index) {}

  const std::string& FieldName() const;
  int Index() const { return index_; }
  FieldType DataType() const;
  bool IsVirtual() const;
  bool IsLookup() const;
  const VirtualField* Virtual() const;
  const ColumnDef* Column() const;  // nullptr for virtual fields
  int Size() const;                  // text fields: characters accepted
  bool Required() const;
  bool ReadOnly() const;
  const std::string& DisplayFormat() const;

  bool IsNull() const;
  Value AsValue() const;
  std::int32_t AsInteger() const;  // loose; a float is rounded half to even
  double AsFloat() const;
  std::string AsString() const;    // texts as stored; numbers in the file form
  std::string DisplayText() const; // with the display format

  void SetValue(Value value);
  void SetInteger(std::int64_t value);
  void SetFloat(double value);
  void SetString(std::string_view value);  // numeric columns parse "C"-locale text
  void Clear();

 private:
  Cursor* cursor_;
  int index_;
};

}  // namespace vel::data
