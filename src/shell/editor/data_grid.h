// The data-aware grid of the input editor: a table view over one cursor of
// the edit view through a CursorTableModel (models/cursor_table_model.h).
//
// The grid follows the cursor's current row both ways, edits through the
// cursor, allows column resizing, and shows the whole text of a data cell as
// a hint when it is wider than its column. The keyboard works as in the
// data-aware grids the editor's users know:
//  - Tab moves to the next cell of the row; in the last column it posts the
//    row and moves to the first cell of the next row, and on the last row it
//    starts a new row there. Shift+Tab goes back the same way.
//  - Down on the last row posts it and starts a new row; Insert starts a new
//    row before the current one (a typed new row is posted first); Escape
//    drops the new row (a new row left untouched is dropped when the row or
//    the grid is left).
//  - Ctrl+Tab and Ctrl+Shift+Tab leave the grid for the next or previous
//    control.
// A value the field refuses (no number, a control character in a text) is
// reported with its row and field, and the cell editor opens again on that
// cell with the text as typed, for correction; the move or the leaving that
// the key asked for does not happen.
// Leaving the grid for another control of the same window posts the pending
// edit and then emits exited() (once the focus change has settled: from the
// event loop). The shortcuts of the grid's actions work in an open cell
// editor as well.
#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/cursor_table_model.h"

namespace vel::editor {

using models::CursorTableModel;

// The delegate of the grid: a combo box listing the lookup table's rows for
// lookup columns (writes the key), a line edit with the full-precision edit
// text (and the field's length limit) otherwise.
class CursorItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // The text of a cell that the model refused since the last call.
  struct Refusal {
    QPersistentModelIndex index;
    QString text;
  };
  std::optional<Refusal> takeRefusal() { return std::exchange(refusal_, std::nullopt); }

 private:
  mutable std::optional<Refusal> refusal_;
};

class DataGrid : public QTableView {
  Q_OBJECT

 public:
  // Column widths are design pixels, multiplied by `scale`.
  DataGrid(data::Cursor& cursor, std::vector<CursorTableModel::Column> columns, double scale,
           QWidget* parent = nullptr);
  ~DataGrid() override;

  using QTableView::edit;  // the public slot beside the override below

  CursorTableModel* cursorModel() const { return model_; }
  data::Cursor& cursor() const { return model_->cursor(); }
  // The grid's table (e.g. "BremsAbsch").
  std::string tableName() const { return model_->cursor().MasterColumn(); }
  // The field of the selected column: the cursor's field index (-1 when no
  // column is selected) and its name ("" then).
  int selectedField() const;
  std::string selectedFieldName() const;
  // Selects a column by field name (the first row when no row is current).
  void selectField(const std::string& fieldName);

  // Posts the pending edit as leaving the grid does; false when refused.
  bool postPending();
  // Closes an open cell editor; its text goes into the pending record, which
  // stays unposted. False when the field refused the text: the editor is
  // open again with it.
  bool closeCellEditor();
  bool cellEditorOpen() const { return state() == QAbstractItemView::EditingState; }
  // The width the grid needs to show all its columns without scrolling.
  int naturalWidth() const;

  // The hint text for a point of the viewport: the cell's whole text when it
  // does not fit its column; empty otherwise (or over the current row while its
  // editor is open, or outside the data cells).
  QString hintAt(const QPoint& viewportPos) const;

 signals:
  void exited();                   // after the pending edit was posted
  void columnEntered(int column);  // the selected column changed
  void clickedOrKeyReleased();     // a click or a released key in the grid
  void contextMenuWanted(const QPoint& globalPos);

 protected:
  bool viewportEvent(QEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  // Keeps the grid's own shortcuts (the popup menu's commands) from being
  // taken by an open cell editor.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // Tab or Shift+Tab in an open cell editor: the grid's own moves.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class GridKeyRouter;
  // Tab, Shift+Tab: the next or previous cell (see the header); the cell
  // editor opens there when the move came from one.
  void moveToNextCell(bool openEditor);
  void moveToPreviousCell(bool openEditor);
  // Down on the last row.
  void appendAfterLastRow();
  // Insert: a new row before the current one.
  void insertBeforeCurrent();
  // Ctrl+Tab, Ctrl+Shift+Tab.
  void leaveGrid(bool forward);
  // Selects a cell, the cursor following; false when the cursor refused.
  bool goToCell(int row, int column, bool openEditor);
  void syncFromCursor();
  void onFocusChanged(QWidget* old, QWidget* now);
  bool contains(const QWidget* w) const;
  // Opens the cell editor on a refused cell again, with the text as typed.
  void reopenRefused(const CursorItemDelegate::Refusal& refusal);

  CursorTableModel* model_;
  CursorItemDelegate* delegate_;
  bool refused_ = false;  // the last cell editor closed on a refused text
  bool syncing_ = false;
  bool exitQueued_ = false;
  int lastColumn_ = 0;
};

}  // namespace vel::editor
