// The input editor's own clipboard: every grid's popup menu copies one cell
// or a whole row and pastes it again. The system clipboard is not used.
//
// A copied cell keeps its value at full precision and its field type; it is
// pasted into a cell of the same field type as if typed there. A copied row
// is remembered by its table, id column and id (and the project of the
// moment); pasting inserts a duplicate into the same table of the same
// project through the edit view, so the new row and its nested rows get new
// ids from the file's counter, the row first. Lookup and id columns are never
// copied; nested tables are copied one level deep where the table says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/views.h"

namespace vel::editor {

enum class TClipbdContents { Row, Cell, Nothing };

// A grid as the clipboard sees it: its identity, its table (a component of
// the edit view) and the field of its selected column.
struct GridTarget {
  const void* control = nullptr;
  data::Cursor* table = nullptr;
  int selectedField = -1;  // field index in `table`; -1 when no column is selected
};

// The entries of the popup menu as they are to be shown.
struct PopupMenuState {
  bool copyCellEnabled = true;
  bool pasteEnabled = false;
  std::string pasteCaption;  // "Paste", "Paste Cell" or "Paste Row"
  bool copyRowEnabled = false;
  bool deleteRowEnabled = false;
};

// How a table's rows are copied: its id column and whether its nested
// tables go along. nullptr for a table that is not copied by rows.
struct RowCopyRule {
  const char* table;
  const char* idColumn;
  bool nested;
};
const RowCopyRule* FindRowCopyRule(const std::string& tableName);

class EditorClipboard {
 public:
  // `currentProjectId` gives the main window's current project id.
  EditorClipboard(data::TEditDataModule& view, std::function<std::int32_t()> currentProjectId);

  // Opening the menu over `active` (nullptr: the active control is no grid).
  // A row copied from another grid is dropped first.
  PopupMenuState PopupMenu1Popup(const GridTarget* active);
  // "Copy Cell": the selected cell's value at full precision and its field type.
  void CopyZelle1Click(const GridTarget* active);
  // "Copy Row": remembers the current row of the active grid's table.
  void Copy1Click(const GridTarget* active);
  // "Paste": the cell or the row, whichever the clipboard holds. Returns
  // true when something was pasted.
  bool Paste1Click(const GridTarget* active);
  // Pastes the copied cell into the selected cell when the field types match.
  bool PasteZelle1Click(const GridTarget* active);
  // Pastes a duplicate of the copied row into `table`; false when the copied
  // row cannot be found there.
  bool PasteRow(data::Cursor& table);

  // Whether the copied row can be found in `table`: the table of the last row
  // copy, a row was copied, the same project is current, the table has a
  // current row, and the edit view's TempCDS can be placed on the row.
  bool FindCopiedRow(data::Cursor* table);

  TClipbdContents ClipbdCont() const { return clipbdCont_; }
  const std::string& EdClipText() const { return edClipText_; }
  data::FieldType EdClipType() const { return edClipType_; }
  std::int32_t CopyIndex() const { return fCopyIndex_; }
  const void* LastControl() const { return lastControl_; }
  // Empties the clipboard (the state at creation).
  void Reset();

 private:
  void CopyNestedRows(data::Cursor& table, const std::string& nestedColumn);

  data::TEditDataModule& view_;
  std::function<std::int32_t()> currentProjectId_;

  std::string edClipText_;
  data::FieldType edClipType_ = data::FieldType::Other;
  TClipbdContents clipbdCont_ = TClipbdContents::Nothing;
  const void* lastControl_ = nullptr;
  std::int32_t fCopyIndex_ = -1;
  data::Cursor* fCopySourceCDS_ = nullptr;
  std::string fCopyIndexFieldName_;
  std::int32_t copyProjectId_ = -1;
  std::string pasteCaption_ = "Paste";
};

}  // namespace vel::editor
