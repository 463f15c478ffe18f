// The general Qt table model over one cursor of the project database. Used
// by the grids of the input editor (editor::DataGrid shows every section,
// variant and catalogue table through it) and, as CursorColumnModel, by the
// project lists of the project dialogs and the project export.
//
// Rows are the cursor's presented rows in its order (read through RowAt and
// ValueOf; the model keeps no object per row). While the cursor inserts a
// record, its pending new row is shown where the insert began: as the last
// row after appendRow, before the row it was started on after insertRowBefore; an
// editable model over an empty table shows one blank row in which typing
// starts a new record. Columns are fields of the cursor chosen by name, in
// the given order, with their headings; a lookup field (WagenTypName,
// BauartName, ...) is edited by choosing a row of its lookup table, which
// writes the key.
//
// Display text uses the field's display format with the user's separators;
// the edit text is the value at full precision (data/field_text.h). Every
// change goes through the cursor — Edit, the field's text conversion, Post —
// so the rules of the data view run. The record stays in edit state until
// the current row changes or postPending() is called (what leaving the row
// or the grid does); a new record the user never typed into is cancelled
// instead of posted.
//
// The model follows the cursor's notifications and those of its masters (a
// detail table changes its rows when its owner row moves) and reports moves
// of the current row with currentRowChanged. It must not outlive its cursor.
// Qt Core only: the widgets that show it (grid, delegate) live above it.
#pragma once

#include <QAbstractTableModel>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/cursor.h"

namespace vel::models {

class CursorTableModelTreeListener;

class CursorTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Column {
    std::string field;  // field name of the cursor (stored column or lookup field)
    QString heading;    // heading shown above the column ("\n" breaks it into lines)
    int width = 80;     // design width in pixels (before scaling)
  };

  // Item roles besides the standard ones.
  enum Roles {
    KeyRole = Qt::UserRole + 1,  // lookup columns: the key (qlonglong; invalid = null); settable
    FieldNameRole,               // the column's field name (QString)
  };

  // One row of a lookup column's lookup table: the text shown and the key written.
  struct LookupChoice {
    QString text;
    qlonglong key = 0;
  };

  // Receives an error raised by the cursor while the model edits or moves it
  // (std::rethrow_exception gives the error). The windows install the
  // application-wide handler; without a handler the message goes to the log
  // (an AbortError silently ends the change either way).
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  // Writes the text the user typed into a cell into its field of the record
  // being edited (`row`, `column`: the model's cell); throws when the text
  // is refused, which leaves the field unchanged. Without one,
  // data::SetFieldText writes it.
  using CellWriter = std::function<void(data::Field field, const std::string& text, int row, int column)>;

  CursorTableModel(data::Cursor& cursor, std::vector<Column> columns, QObject* parent = nullptr);
  ~CursorTableModel() override;

  data::Cursor& cursor() const { return cursor_; }
  const std::vector<Column>& columns() const { return columns_; }
  // The cursor's field index of a column; -1 when the cursor has no such field
  // (inactive, or the field is unknown).
  int fieldIndex(int column) const;
  // The model column showing a field (by name, ignoring ASCII case); -1 when none.
  int columnOfField(const std::string& fieldName) const;
  bool isLookupColumn(int column) const;
  // The rows of a lookup column's lookup table, in that table's order.
  std::vector<LookupChoice> lookupChoices(int column) const;
  // Text fields: the characters accepted (0 = no limit).
  int maxLength(int column) const;

  // Whether the user may edit and add rows (default true).
  void setEditable(bool editable);
  bool editable() const { return editable_; }
  void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
  void setCellWriter(CellWriter writer) { cellWriter_ = std::move(writer); }

  // The model row of the cursor's current record; the last row while a new
  // record is pending; -1 when there is none.
  int currentRow() const;
  // Moves the cursor to a model row; a pending edit is posted first (an
  // untouched new record is cancelled). False when the cursor refused (the
  // error has been reported) or the row does not exist.
  bool setCurrentRow(int row);
  // Starts a new record shown as the last row (editable models only); false
  // on refusal. A new record already pending stays as it is.
  bool appendRow();
  // Starts a new record shown before model row `row` (the current row when
  // the user presses Insert); a pending edit is posted first. False on
  // refusal. Once posted, the record takes its place in the cursor's order.
  bool insertRowBefore(int row);
  // Posts the record being edited or inserted (an untouched new record is
  // cancelled); true when nothing is pending afterwards.
  bool postPending();
  void cancelPending();
  // Whether the user has typed into the pending record since it was started.
  bool pendingTouched() const { return touched_; }

  // The full-precision edit text of a cell.
  QString editText(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // The cursor's current record moved to another model row (-1: none).
  void currentRowChanged(int row);

 private:
  struct Layout {
    const data::RowList* list = nullptr;
    std::uint64_t version = 0;
    int count = 0;
    bool extraRow = false;  // the pending new row or the blank row of an empty table
    int extraAt = 0;        // its model row
    bool active = false;
    bool operator==(const Layout&) const = default;
  };

  Layout currentLayout() const;
  const data::Row* rowAt(int row) const;  // nullptr for the blank row
  bool isExtraRow(int row) const;
  void onCursorEvent(data::CursorEvent event);
  void refresh(bool recordOnly);
  void report(std::exception_ptr error) const;
  // Runs a change of the cursor with the model's own notifications held back,
  // reports an error instead of letting it escape, then refreshes; returns
  // the action's result (false after an error).
  bool changeCursor(const std::function<bool()>& action);
  bool startEditing(int row);
  // Starts a new record shown at model row `at` (-1: the end).
  bool startInsert(int at);

  data::Cursor& cursor_;
  std::vector<Column> columns_;
  std::vector<std::pair<data::Cursor*, int>> observers_;
  Layout layout_;
  int lastCurrentRow_ = -1;
  bool editable_ = true;
  bool touched_ = false;
  int insertAt_ = -1;  // model row of a new record started by the model (-1: the end)
  int guard_ = 0;      // > 0 while the model itself drives the cursor
  bool treeRefreshQueued_ = false;
  std::unique_ptr<CursorTableModelTreeListener> treeListener_;
  ErrorHandler errorHandler_;
  CellWriter cellWriter_;
};

}  // namespace vel::models
