/*
 * Implements the data editor's cell and row clipboard for grids. A cell copy keeps the field's
 * full-precision edit text and type, and a cell paste writes that text into a field of the same
 * type as if typed. A row copy stores only where the row came from: source cursor, id column, id
 * value and current project id. A row paste finds that row again through TempCDS, inserts a new
 * row with its non-key values and, where the table's rule allows, copies its nested rows through
 * TempCDS2 into the matching detail cursor. PopupMenu1Popup derives the menu state from the
 * clipboard kind and the active grid, and drops a row copy once another grid is active.
 */
#include "shell/editor/editor_clipboard.h"

#include <vector>

#include "data/field_text.h"
#include "platform/scope_exit.h"
#include "platform/translation.h"
#include "shell/editor/cell_input.h"

namespace vel::editor {

namespace {

// Folds only ASCII letters; every other byte must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Each entry gives the table name, the id column that is never copied and is used to find the row
// again, and whether nested rows are copied; "SimulationsFall" copies no nested rows.
const RowCopyRule kRowCopyRules[] = {
    {"SimulationsFall", "ID_Simulationsfall", false},
    {"Gleis", "ID_Gleis", true},
    {"Ablaeufe", "ID_Zirivo", true},
    {"Wagen", "ID_Wagen", true},
    {"WagenKatalog", "ID_WagenTyp", true},
    {"BremsKatalog", "ID_BauartKod", true},
    {"BremsKrafte", "ID", true},
    {"LeerLaufKraft", "ID", true},
    {"Bremsen", "ID_Brems", true},
    {"Neigung", "ID_Neig", true},
    {"Bogen", "ID_Bogen", true},
    {"Weichen", "ID_Weich", true},
    {"RollWider", "ID_RollW", true},
    {"LuftWid", "ID_Luft", true},
    {"WirkZonen", "ID_WirkZon", true},
    {"BremsAbsch", "ID", true},
    {"NeigAbsch", "ID", true},
    {"BogenAbsch", "ID", true},
    {"WeichAbsch", "ID", true},
    {"RollAbsch", "ID", true},
    {"LuftAbsch", "ID", true},
    {"WirkAbsch", "ID", true},
};

// Whether a grid's table has a current row and at least one row.
bool HasRows(const GridTarget* g) {
  // The short-circuit order keeps a null grid or table from being dereferenced.
  return g && g->table && g->table->Active() && g->table->CurrentRow() && g->table->RecordCount() >= 1;
}

}  // namespace

// Exact, case-sensitive match; nullptr disables row copy and row paste for that table.
const RowCopyRule* FindRowCopyRule(const std::string& tableName) {
  for (const RowCopyRule& r : kRowCopyRules)
    if (tableName == r.table) return &r;
  return nullptr;
}

EditorClipboard::EditorClipboard(data::TEditDataModule& view, std::function<std::int32_t()> currentProjectId)
    : view_(view), currentProjectId_(std::move(currentProjectId)) {}

void EditorClipboard::Reset() {
  edClipText_.clear();
  edClipType_ = data::FieldType::Other;
  clipbdCont_ = TClipbdContents::Nothing;
  lastControl_ = nullptr;
  fCopyIndex_ = -1;
  fCopySourceCDS_ = nullptr;
  fCopyIndexFieldName_.clear();
}

PopupMenuState EditorClipboard::PopupMenu1Popup(const GridTarget* active) {
  // A row copy belongs to the grid control it came from, so opening the menu on any other grid
  // forgets it.
  if (clipbdCont_ == TClipbdContents::Row && (!active || active->control != lastControl_))
    clipbdCont_ = TClipbdContents::Nothing;
  bool v = HasRows(active);
  PopupMenuState s;
  s.copyRowEnabled = v;
  s.deleteRowEnabled = v;
  s.pasteEnabled = false;
  switch (clipbdCont_) {
    case TClipbdContents::Cell:
      pasteCaption_ = VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Paste Cell");
      s.pasteEnabled = v;
      break;
    case TClipbdContents::Row:
      pasteCaption_ = VEL_TRANSLATE_NOOP("vel::editor::TDataEditForm", "Paste Row");
      // The lookup also repositions TempCDS on the copied row.
      s.pasteEnabled = active && FindCopiedRow(active->table);
      break;
    case TClipbdContents::Nothing:
      break;  // the caption stays as it was
  }
  s.pasteCaption = pasteCaption_;
  // Always enabled; with no current row, CopyZelle1Click copies an empty text.
  s.copyCellEnabled = true;
  return s;
}

void EditorClipboard::CopyZelle1Click(const GridTarget* active) {
  if (!active || !active->table || !active->table->Active() || active->selectedField < 0) return;
  data::Cursor& t = *active->table;
  if (active->selectedField >= t.FieldCount()) return;
  // The value at full precision: the display format may have rounded it.
  const data::Row* row = t.CurrentRow();
  edClipText_ = row ? FieldEditText(t, *row, active->selectedField) : std::string();
  // The type is kept so that a paste goes only into a field of the same type.
  edClipType_ = t.Fields(active->selectedField).DataType();
  clipbdCont_ = TClipbdContents::Cell;
}

void EditorClipboard::Copy1Click(const GridTarget* active) {
  if (!active || !active->table || !active->table->Active() || !active->table->CurrentRow()) return;
  data::Cursor& t = *active->table;
  // The rule is looked up by the cursor's MasterColumn; without a rule the clipboard keeps its
  // previous contents.
  const RowCopyRule* rule = FindRowCopyRule(t.MasterColumn());
  if (!rule) return;
  // Recorded so that a paste after switching projects fails in FindCopiedRow.
  copyProjectId_ = currentProjectId_ ? currentProjectId_() : -1;
  fCopySourceCDS_ = &t;
  fCopyIndexFieldName_ = rule->idColumn;
  fCopyIndex_ = t.FieldByName(rule->idColumn).AsInteger();
  lastControl_ = active->control;
  clipbdCont_ = TClipbdContents::Row;
}

bool EditorClipboard::Paste1Click(const GridTarget* active) {
  // A cell copy pastes as a cell whatever table is active.
  if (clipbdCont_ == TClipbdContents::Cell) return PasteZelle1Click(active);
  if (clipbdCont_ != TClipbdContents::Row || !active || !active->table) return false;
  return PasteRow(*active->table);
}

bool EditorClipboard::PasteZelle1Click(const GridTarget* active) {
  if (clipbdCont_ != TClipbdContents::Cell || !active || !active->table || !active->table->Active() ||
      active->selectedField < 0 || active->selectedField >= active->table->FieldCount())
    return false;
  data::Cursor& t = *active->table;
  data::Field field = t.Fields(active->selectedField);
  // On a type mismatch or a read-only field nothing changes, and the caller gets false.
  if (field.DataType() != edClipType_ || field.ReadOnly()) return false;
  // True only when this call moved the cursor from browse into edit.
  const bool started = t.State() == data::DataSetState::Browse;
  t.Edit();
  // The guard runs on every exit, including when SetFieldFromInput or Post throws.
  const ScopeExit undo([&] { CancelUnposted(t, started); });
  SetFieldFromInput(field, edClipText_);  // as if typed
  t.Post();
  return true;
}

bool EditorClipboard::FindCopiedRow(data::Cursor* table) {
  if (!table || table != fCopySourceCDS_ || fCopyIndex_ < 0) return false;
  // E.g. a row copied in project 7 is not found after a switch to project 8; both sides are -1
  // when no project callback was given.
  if ((currentProjectId_ ? currentProjectId_() : -1) != copyProjectId_) return false;
  if (!table->Active() || !table->CurrentRow()) return false;
  try {
    data::Cursor& temp = view_.TempCDS;
    // The search runs on a clone, so the grid's own cursor keeps its position.
    temp.CloneCursor(*table);
    int f = temp.FindFieldIndex(fCopyIndexFieldName_);
    if (f < 0) return false;
    // Ids are compared as text: id 42 matches the cell whose text is "42".
    const std::string wanted = std::to_string(fCopyIndex_);
    for (int i = 0; i < temp.RecordCount(); ++i) {
      const data::Row* r = temp.RowAt(i);
      // TempCDS stays on the found row, and PasteRow reads that row as the source, so nothing may
      // move TempCDS between the two calls.
      if (temp.ValueOf(*r, f).AsText() == wanted) return temp.GotoRow(r);
    }
  } catch (...) {
    return false;  // any failure counts as not found
  }
  return false;
}

bool EditorClipboard::PasteRow(data::Cursor& table) {
  if (!FindCopiedRow(&table)) return false;
  const RowCopyRule* rule = FindRowCopyRule(table.MasterColumn());
  if (!rule) return false;
  data::Cursor& source = view_.TempCDS;
  // The current row of TempCDS is the row FindCopiedRow positioned on.
  const data::Row* sourceRow = source.CurrentRow();
  if (!sourceRow) return false;

  // The new row takes its id from the counter before any nested row does.
  table.Insert();
  try {
    std::vector<std::string> nestedColumns;
    for (int i = 0; i < table.FieldCount(); ++i) {
      data::Field f = table.Fields(i);
      if (f.IsVirtual()) continue;  // lookup values follow their keys
      const data::ColumnDef* col = f.Column();
      if (col->type == data::FieldType::Nested) {
        // Nested columns are only collected here and are copied after all plain fields.
        if (rule->nested) nestedColumns.push_back(col->name);
        continue;
      }
      // Autoincrement and id columns are skipped, with a case-insensitive name match, so the new
      // row keeps its own key.
      if (col->autoinc || EqualsIgnoreCase(col->name, rule->idColumn)) continue;
      int sf = source.FindFieldIndex(col->name);
      // Columns the source lacks keep the new row's defaults.
      if (sf >= 0) f.SetValue(source.ValueOf(*sourceRow, sf));
    }
    // Nested rows are copied while the new row is still being inserted, before its Post.
    for (const std::string& column : nestedColumns) CopyNestedRows(table, column);
    table.Post();
  } catch (...) {
    // The insert is cancelled only while still pending, and the exception is rethrown so the
    // caller sees the failure.
    if (table.State() == data::DataSetState::Insert) table.Cancel();
    throw;
  }
  return true;
}

void EditorClipboard::CopyNestedRows(data::Cursor& table, const std::string& nestedColumn) {
  data::Cursor* detail = nullptr;
  for (data::Cursor* c : view_.Components())
    if (c->Master() == &table && EqualsIgnoreCase(c->MasterColumn(), nestedColumn)) detail = c;
  // Without a matching detail cursor the nested rows are silently not copied.
  if (!detail) return;

  // TempCDS2 presents the copied row's nested rows in the order the editor shows them.
  data::Cursor& source = view_.TempCDS2;
  // Detaches and closes TempCDS2 on every exit, including a throwing insert, so it never stays
  // bound to TempCDS.
  struct Release {
    data::Cursor& c;
    ~Release() {
      c.SetMaster(nullptr, "");
      c.Close();
    }
  } release{source};
  // TempCDS is still on the copied row, so binding to it presents that row's nested rows.
  source.SetMaster(&view_.TempCDS, nestedColumn);
  source.SetIndexFieldNames(detail->IndexFieldNames());
  std::vector<const data::Row*> rows;
  // The source rows are collected before any insert starts.
  for (int i = 0; i < source.RecordCount(); ++i) rows.push_back(source.RowAt(i));

  for (const data::Row* r : rows) {
    detail->Insert();  // posts the new owner row first
    // The columns still null after the defaults of a new row, decided before
    // any is copied: a copied value whose change rule fills other columns
    // (a wagon's type fills its weight from the catalogue) must not keep
    // those columns from taking the copied row's values.
    std::vector<int> toCopy;
    for (int i = 0; i < detail->FieldCount(); ++i) {
      data::Field f = detail->Fields(i);
      if (f.IsVirtual()) continue;
      const data::ColumnDef* col = f.Column();
      if (col->type == data::FieldType::Nested || col->autoinc || !f.IsNull()) continue;
      toCopy.push_back(i);
    }
    for (int i : toCopy) {
      data::Field f = detail->Fields(i);
      int sf = source.FindFieldIndex(f.FieldName());
      if (sf >= 0) f.SetValue(source.ValueOf(*r, sf));
    }
    // Each nested row is posted before the next Insert.
    detail->Post();
  }
}

}  // namespace vel::editor
