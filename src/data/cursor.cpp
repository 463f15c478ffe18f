/*
 * Presents one row list of a Tree as a navigable, editable data set and converts the values
 * written into its fields. A cursor either opens the tree's root list, follows the nested column
 * of a master cursor's current row, shares another cursor's list as a clone, or owns a tree it
 * created. Sync lazily rebuilds the presented order, a filtered and stably sorted vector of row
 * pointers, whenever the shared change epoch or the list's version has moved. Editing copies a row
 * into buffer_. Post first posts the detail cursors, then writes through the tree's InsertRow or
 * UpdateRow, and the tree reports deletions back through OnRowDeleting.
 */
#include "data/cursor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/checked.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

// Returned by reference from RecordRef::Get when there is no definition, column or row, so the
// reference it hands out outlives the call.
const Value kNull;

// Strips spaces and tabs only, from both ends: " 12\t" gives "12", and an all-blank text gives "",
// which the callers turn into a null.
std::string Trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// A double rounded to a whole number (halves to the even neighbour) when
// that fits 32 bits; nothing for NaN, infinities and larger values.
std::optional<std::int32_t> RoundedToInt32(double d) noexcept {
  // RoundHalfEven reports an unrepresentable value by throwing RangeError; turning that into an
  // empty result lets each caller throw its own message naming the field.
  try {
    return RoundHalfEven<std::int32_t>(d);
  } catch (const RangeError&) {
    return std::nullopt;
  }
}

}  // namespace

// Converts v to the kind the column stores: integers for Int32 and Int16, doubles for Float64,
// text otherwise. A null passes through unchanged, and blank text becomes null for numeric
// columns. acceptedWidth caps text length in UTF-16 units, and zero or less means no cap. Throws
// RangeError for numbers outside the column's range and DatabaseError for unparsable text or a
// nested column.
Value ConvertForColumn(const ColumnDef& col, Value v, int acceptedWidth) {
  if (v.IsNull()) return v;
  switch (col.type) {
    case FieldType::Int32:
    case FieldType::Int16: {
      // Kept in 64 bits so that the range check below sees an Int value that exceeds the column
      // type instead of a wrapped one.
      std::int64_t i = 0;
      if (v.kind() == Value::Kind::Int) {
        i = v.RawInt();
      } else if (v.kind() == Value::Kind::Float) {
        // Floats round half to even: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. A value beyond 32
        // bits, NaN or an infinity is refused here.
        std::optional<std::int32_t> rounded = RoundedToInt32(v.RawFloat());
        if (!rounded)
          throw RangeError(FormatText(
              Translate("Cursor", "Wert außerhalb des gültigen Bereichs für Feld '%1'"), {col.name}));
        i = *rounded;
      } else {
        std::string t = Trimmed(v.AsText());
        if (t.empty()) return Value();
        std::int32_t parsed = 0;
        // Text parses into 32 bits; for an Int16 column "40000" parses and is then refused by the
        // range check below.
        switch (StrToIntChecked(t, parsed)) {
          case IntTextResult::Ok:
            i = parsed;
            break;
          case IntTextResult::OutOfRange:
            throw RangeError(FormatText(
                Translate("Cursor", "Wert %1 außerhalb des gültigen Bereichs für Feld '%2'"), {t, col.name}));
          case IntTextResult::NotANumber:
            throw DatabaseError(FormatText(Translate("Cursor", "'%1' ist kein gültiger Integerwert"), {t}));
        }
      }
      // Int16 accepts -32768..32767 and Int32 the full 32-bit range; values taken from an Int cell
      // can exceed both.
      std::int64_t lo = col.type == FieldType::Int16 ? -32768 : -2147483648LL;
      std::int64_t hi = col.type == FieldType::Int16 ? 32767 : 2147483647LL;
      if (i < lo || i > hi)
        throw RangeError(
            FormatText(Translate("Cursor", "Wert %1 außerhalb des gültigen Bereichs für Feld '%2'"),
                       {std::to_string(i), col.name}));
      return Value::Int(i);
    }
    case FieldType::Float64: {
      if (v.kind() == Value::Kind::Int) return Value::Float(static_cast<double>(v.RawInt()));
      if (v.kind() == Value::Kind::Float) return v;
      std::string t = Trimmed(v.AsText());
      if (t.empty()) return Value();
      double d = 0;
      // The whole trimmed text must parse. "1.5x" is refused because ptr stops early, "inf" and
      // "nan" parse but fail isfinite, and from_chars refuses a leading plus sign.
      auto r = std::from_chars(t.data(), t.data() + t.size(), d);
      if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(d))
        throw DatabaseError(FormatText(Translate("Cursor", "'%1' ist kein gültiger Gleitkommawert"), {t}));
      return Value::Float(d);
    }
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Other: {
      // Values of other kinds are stored as their text form.
      std::string t = v.kind() == Value::Kind::Text ? v.RawText() : v.AsText();
      // The length counts UTF-16 units, so with a width of 5 a text of 6 units is refused; SetCell
      // passes 0 for Memo columns.
      if (acceptedWidth > 0 && Utf16Length(t) > static_cast<std::size_t>(acceptedWidth))
        throw DatabaseError(
            FormatText(Translate("Cursor", "Text zu lang für Feld '%1' (höchstens %2 Zeichen)"),
                       {col.name, std::to_string(acceptedWidth)}));
      return Value::Text(std::move(t));
    }
    case FieldType::Nested:
      throw DatabaseError(
          FormatText(Translate("Cursor", "Feld '%1' ist eine verschachtelte Tabelle"), {col.name}));
  }
  // Reached only for a type value outside the enumerators handled above; the value is then kept as
  // it is.
  return v;
}

// ---- RecordRef -----------------------------------------------------------------

const Value& RecordRef::Get(std::string_view column) const {
  // Resolves the column against the cursor's current definition, preferring the edit buffer when
  // one was given and falling back to the stored row; an unknown column yields the shared null.
  const TableDef* def = cursor_->Def();
  if (!def) return kNull;
  int c = def->IndexOf(column);
  if (c < 0) return kNull;
  if (buffer_) return (*buffer_)[static_cast<std::size_t>(c)];
  if (row_) return row_->Cell(c);
  return kNull;
}

// ---- attachment ----------------------------------------------------------------

Cursor::Cursor(std::string name) : name_(std::move(name)) {}

// Close releases the tree first. Then the cursor leaves its master's detail list and clears the
// master pointer of its own details, so no cursor keeps a pointer to this one.
Cursor::~Cursor() {
  Close();
  if (master_) std::erase(master_->details_, this);
  for (Cursor* d : details_) d->master_ = nullptr;
}

// Makes this a root cursor over the tree's root list, leaving any master it had. AttachTo clears
// list_, so the root list is set afterwards, and First then positions on its first presented row.
void Cursor::Open(Tree& tree) {
  Close();
  isRoot_ = true;
  isClone_ = false;
  if (master_) {
    std::erase(master_->details_, this);
    master_ = nullptr;
  }
  AttachTo(&tree);
  list_ = &tree.Root();
  First();
  Notify(CursorEvent::DataChanged);
}

// Turns the cursor into a detail of master that shows the nested column nestedColumn of the
// master's current row. It attaches only when the master is already attached, and the list itself
// is found lazily in Sync. A null master leaves the cursor closed.
void Cursor::SetMaster(Cursor* master, std::string nestedColumn) {
  Close();
  if (master_) std::erase(master_->details_, this);
  master_ = master;
  masterColumn_ = std::move(nestedColumn);
  isRoot_ = false;
  isClone_ = false;
  if (master_) {
    master_->details_.push_back(this);
    if (master_->tree_) AttachTo(master_->tree_);
  }
}

// Names the key columns Insert uses to prefill a new detail row with the master row's key; an
// empty detail column turns that off.
void Cursor::SetMasterLink(std::string detailKeyColumn, std::string masterKeyColumn) {
  detailKeyColumn_ = std::move(detailKeyColumn);
  masterKeyColumn_ = std::move(masterKeyColumn);
}

// Shares the source's tree and list and copies its index column, filter, virtual fields, setups
// and formatter. The source is synced first so the list taken is its current one; an inactive
// source leaves this cursor closed.
void Cursor::CloneCursor(const Cursor& source) {
  source.Sync();
  Close();
  if (master_) {
    std::erase(master_->details_, this);
    master_ = nullptr;
  }
  isRoot_ = false;
  isClone_ = true;
  if (!source.tree_) return;
  indexColumn_ = source.indexColumn_;
  filter_ = source.filter_;
  virtuals_ = source.virtuals_;
  setups_ = source.setups_;
  formatter_ = source.formatter_;
  AttachTo(source.tree_);
  list_ = source.list_;
  First();
  Notify(CursorEvent::DataChanged);
}

// Open calls Close, which resets ownedTree_, so ownership is taken only after Open has attached
// the cursor to the new tree.
void Cursor::CreateDataSet(std::unique_ptr<TableDef> def) {
  Close();
  auto tree = std::make_unique<Tree>(std::move(def));
  Tree& ref = *tree;
  Open(ref);
  ownedTree_ = std::move(tree);
}

// Bumping the epoch and zeroing syncEpoch_ make every cursor resync. The cursor starts
// unpositioned in Browse state, and attached details restart with it.
void Cursor::AttachTo(Tree* tree) {
  BumpChangeEpoch();
  syncEpoch_ = 0;
  masterDef_ = nullptr;
  tree_ = tree;
  tree_->Register(this);
  state_ = DataSetState::Browse;
  list_ = nullptr;
  masterRow_ = nullptr;
  orderList_ = nullptr;
  order_.clear();
  current_ = nullptr;
  curIndex_ = -1;
  eof_ = bof_ = true;
  for (Cursor* d : details_) d->AttachTo(tree);
}

// Details detach first, and any edit is dropped without posting. DataChanged goes out only when
// the cursor was attached, so closing a closed cursor notifies nobody.
void Cursor::DetachFromTree() {
  BumpChangeEpoch();
  syncEpoch_ = 0;
  masterDef_ = nullptr;
  for (Cursor* d : details_) d->DetachFromTree();
  ResetEditing();
  if (tree_) tree_->Unregister(this);
  bool wasActive = tree_ != nullptr;
  tree_ = nullptr;
  list_ = nullptr;
  masterRow_ = nullptr;
  orderList_ = nullptr;
  order_.clear();
  current_ = nullptr;
  curIndex_ = -1;
  eof_ = bof_ = true;
  state_ = DataSetState::Inactive;
  if (wasActive) Notify(CursorEvent::DataChanged);
}

void Cursor::Close() {
  DetachFromTree();
  // A stand-alone tree goes away with the cursor that made it.
  ownedTree_.reset();
}

bool Cursor::Active() const { return tree_ != nullptr; }

// Without a list yet, a detail still reports the nested table of its master's definition, so
// fields can be listed while the master has no current row.
const TableDef* Cursor::Def() const {
  Sync();
  if (list_) return &list_->Def();
  if (!tree_) return nullptr;
  if (master_) {
    const TableDef* md = master_->Def();
    return md ? md->NestedTable(masterColumn_) : nullptr;
  }
  return nullptr;
}

RowList* Cursor::List() const {
  Sync();
  return list_;
}

void Cursor::RequireActive() const {
  if (!tree_)
    throw DatabaseError(FormatText(
        Translate("Cursor", "Operation für eine geschlossene Datenmenge nicht möglich (%1)"), {name_}));
}

// ---- presented rows ------------------------------------------------------------

void Cursor::Sync() const {
  // Brings list_, order_ and the position up to date. The change epoch is shared by all cursors
  // and bumped on moves and list changes; a cursor that has already seen the current epoch skips
  // the work.
  if (!tree_) return;
  // Nothing moved and no list changed anywhere since the last refresh.
  if (syncEpoch_ == ChangeEpoch()) return;
  // A detail syncs its master first and takes the nested list of the master's current row. The
  // column index is cached per master definition and is -1 when the column is missing or not
  // nested, which leaves the detail without a list.
  if (master_) {
    master_->Sync();
    Row* mrow = master_->CurrentRow();
    RowList* want = nullptr;
    if (mrow) {
      if (&mrow->Def() != masterDef_) {
        masterDef_ = &mrow->Def();
        masterColumnIndex_ = masterDef_->IndexOf(masterColumn_);
        if (masterColumnIndex_ >= 0 && masterDef_->Column(masterColumnIndex_).type != FieldType::Nested)
          masterColumnIndex_ = -1;
      }
      if (masterColumnIndex_ >= 0) want = &mrow->NestedRows(masterColumnIndex_);
    }
    // A new master row or list resets the position to the first presented row, and the extra bump
    // makes this cursor's own details look again.
    if (mrow != masterRow_ || want != list_) {
      masterRow_ = mrow;
      list_ = want;
      orderList_ = nullptr;
      current_ = nullptr;
      curIndex_ = -1;
      RebuildOrder();
      current_ = order_.empty() ? nullptr : order_.front();
      curIndex_ = current_ ? 0 : -1;
      bof_ = true;
      eof_ = order_.empty();
      // The cursors that follow this one must look again.
      BumpChangeEpoch();
      syncEpoch_ = ChangeEpoch();
      return;
    }
  }
  // The same list needs a new order when the order was invalidated (orderList_ cleared) or the
  // list's version changed since the last build.
  if (list_ && (orderList_ != list_ || orderVersion_ != list_->Version())) RebuildOrder();
  syncEpoch_ = ChangeEpoch();
}

void Cursor::RebuildOrder() const {
  Row* before = current_;
  // The guard's destructor runs on every return path and bumps the epoch if the current row
  // changed, so details follow the move.
  struct BumpWhenMoved {
    const Cursor* c;
    Row* before;
    ~BumpWhenMoved() {
      if (c->current_ != before) BumpChangeEpoch();
    }
  } bump{this, before};
  order_.clear();
  orderList_ = list_;
  if (!list_) {
    current_ = nullptr;
    curIndex_ = -1;
    return;
  }
  orderVersion_ = list_->Version();
  order_.reserve(static_cast<std::size_t>(list_->Count()));
  // Only rows that pass the filter are presented.
  for (int i = 0; i < list_->Count(); ++i) {
    Row* r = list_->At(i);
    if (!filter_ || filter_(*r)) order_.push_back(r);
  }
  // Equal keys keep their stored order; an index column the definition lacks leaves the stored
  // order as it is.
  if (!indexColumn_.empty()) {
    int col = list_->Def().IndexOf(indexColumn_);
    if (col >= 0)
      std::stable_sort(order_.begin(), order_.end(),
                       [col](const Row* a, const Row* b) { return Value::Compare(a->Cell(col), b->Cell(col)) < 0; });
  }
  if (current_) {
    auto it = std::find(order_.begin(), order_.end(), current_);
    if (it == order_.end()) {
      // The current row left the presented rows (deleted elsewhere or
      // filtered out): take the first row.
      current_ = order_.empty() ? nullptr : order_.front();
      curIndex_ = current_ ? 0 : -1;
    } else {
      curIndex_ = static_cast<int>(it - order_.begin());
    }
  } else if (state_ != DataSetState::Insert) {
    current_ = order_.empty() ? nullptr : order_.front();
    curIndex_ = current_ ? 0 : -1;
  }
}

void Cursor::PresentAppendedRow(Row* row) {
  // A row appended to an unfiltered list joins the presented order where a
  // rebuild would put it (after the rows with an equal key: they come first in
  // stored order), so posting many rows in a row costs no rebuild each.
  if (filter_ || list_->Count() != static_cast<int>(order_.size()) + 1 || list_->At(list_->Count() - 1) != row)
    return;
  auto at = order_.end();
  if (!indexColumn_.empty()) {
    int col = list_->Def().IndexOf(indexColumn_);
    if (col >= 0)
      at = std::upper_bound(order_.begin(), order_.end(), row, [col](const Row* a, const Row* b) {
        return Value::Compare(a->Cell(col), b->Cell(col)) < 0;
      });
  }
  order_.insert(at, row);
  orderVersion_ = list_->Version();
}

// The cached index is trusted only while it still points at current_; otherwise the row is
// searched and the cache refreshed.
int Cursor::CurrentIndex() const {
  Sync();
  if (!current_) return -1;
  if (curIndex_ >= 0 && curIndex_ < static_cast<int>(order_.size()) && order_[static_cast<std::size_t>(curIndex_)] == current_)
    return curIndex_;
  auto it = std::find(order_.begin(), order_.end(), current_);
  curIndex_ = it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
  return curIndex_;
}

// Clearing orderList_ forces a rebuild, and zeroing syncEpoch_ makes the next Sync do the work
// rather than trust its last epoch.
void Cursor::SetIndexFieldNames(std::string column) {
  indexColumn_ = std::move(column);
  orderList_ = nullptr;
  syncEpoch_ = 0;
  Notify(CursorEvent::DataChanged);
}

// Bumping the shared epoch sends every cursor, including the details, through Sync again.
void Cursor::SetFilter(std::function<bool(const Row&)> predicate) {
  filter_ = std::move(predicate);
  orderList_ = nullptr;
  BumpChangeEpoch();
  Notify(CursorEvent::DataChanged);
}

// ---- navigation ----------------------------------------------------------------

void Cursor::PostDetails() {
  // Each detail posts its own details before itself, so editing is closed from the deepest level
  // up.
  for (Cursor* d : details_) {
    d->PostDetails();
    if (d->state_ == DataSetState::Edit || d->state_ == DataSetState::Insert) d->Post();
  }
}

// Called before each move: pending edits in the details and here are posted, and a Post that
// throws aborts the move.
void Cursor::CheckBrowseMode() {
  if (!tree_) return;
  PostDetails();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
}

// An index outside the order leaves the cursor on no row; AfterScroll and the epoch bump happen
// only when the row actually changed.
void Cursor::MoveTo(int index) {
  Row* target = index >= 0 && index < static_cast<int>(order_.size()) ? order_[static_cast<std::size_t>(index)] : nullptr;
  bool moved = target != current_;
  current_ = target;
  curIndex_ = target ? index : -1;
  if (moved) {
    BumpChangeEpoch();
    AfterMove();
  }
}

void Cursor::AfterMove() {
  if (AfterScroll) AfterScroll(*this);
  Notify(CursorEvent::Scrolled);
}

// Posts pending edits, then moves to the first presented row; an empty order leaves both flags
// set.
void Cursor::First() {
  RequireActive();
  CheckBrowseMode();
  Sync();
  MoveTo(0);
  bof_ = true;
  eof_ = order_.empty();
}

void Cursor::Last() {
  RequireActive();
  CheckBrowseMode();
  Sync();
  MoveTo(static_cast<int>(order_.size()) - 1);
  bof_ = order_.empty();
  eof_ = true;
}

// At the last row eof is set without moving; with no current row the index is -1, so only eof
// changes.
void Cursor::Next() {
  RequireActive();
  CheckBrowseMode();
  int i = CurrentIndex();
  if (i >= 0 && i + 1 < static_cast<int>(order_.size())) {
    MoveTo(i + 1);
    bof_ = eof_ = false;
  } else {
    eof_ = true;
  }
}

void Cursor::Prior() {
  RequireActive();
  CheckBrowseMode();
  int i = CurrentIndex();
  if (i > 0) {
    MoveTo(i - 1);
    bof_ = eof_ = false;
  } else {
    bof_ = true;
  }
}

// An empty order counts as both start and end.
bool Cursor::Eof() const {
  if (!tree_) return true;
  Sync();
  return eof_ || order_.empty();
}

bool Cursor::Bof() const {
  if (!tree_) return true;
  Sync();
  return bof_ || order_.empty();
}

// A cursor inserting into an empty list is not empty, so controls show the new row.
bool Cursor::IsEmpty() const {
  if (!tree_) return true;
  Sync();
  return order_.empty() && state_ != DataSetState::Insert;
}

int Cursor::RecordCount() const {
  if (!tree_) return 0;
  Sync();
  return static_cast<int>(order_.size());
}

// 1-based position: 0 when closed or on no row, -1 while inserting.
int Cursor::RecNo() const {
  if (!tree_) return 0;
  if (state_ == DataSetState::Insert) return -1;
  return CurrentIndex() + 1;
}

void Cursor::SetRecNo(int recNo) {
  RequireActive();
  CheckBrowseMode();
  Sync();
  if (order_.empty()) return;
  int n = static_cast<int>(order_.size());
  // Out-of-range numbers are clamped: with 5 rows, 9 goes to row 5 and 0 to row 1.
  recNo = std::clamp(recNo, 1, n);
  MoveTo(recNo - 1);
  bof_ = eof_ = false;
}

// Searches the presented order linearly through ValueOf, so virtual fields can be located too, and
// the first match becomes current. An unknown field throws, and no match leaves the position
// unchanged.
bool Cursor::Locate(std::string_view column, const Value& value) {
  RequireActive();
  CheckBrowseMode();
  Sync();
  int f = FindFieldIndex(column);
  if (f < 0)
    throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' nicht gefunden"), {std::string(column)}));
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (ValueOf(*order_[i], f).Matches(value)) {
      MoveTo(static_cast<int>(i));
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

Row* Cursor::CurrentRow() const {
  if (!tree_) return nullptr;
  // The pending row of an Insert is returned though the list does not hold it yet.
  if (state_ == DataSetState::Insert) return pending_.get();
  Sync();
  return current_;
}

// Only presented rows can be reached; a row in the list that the filter hides returns false.
bool Cursor::GotoRow(const Row* row) {
  RequireActive();
  CheckBrowseMode();
  Sync();
  auto it = std::find(order_.begin(), order_.end(), row);
  if (it == order_.end()) return false;
  MoveTo(static_cast<int>(it - order_.begin()));
  bof_ = eof_ = false;
  return true;
}

Row* Cursor::RowAt(int index) const {
  Sync();
  if (index < 0 || index >= static_cast<int>(order_.size())) return nullptr;
  return order_[static_cast<std::size_t>(index)];
}

int Cursor::IndexOfRow(const Row* row) const {
  Sync();
  auto it = std::find(order_.begin(), order_.end(), row);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

// ---- fields --------------------------------------------------------------------

void Cursor::RebuildFields() const {
  // The field list is the definition's columns in order, then the virtual fields, each matched to
  // its setup by name without regard to case. It is rebuilt only when the definition changes or
  // the cache was cleared; a clone with no list gets only virtual fields.
  const TableDef* def = nullptr;
  if (list_) def = &list_->Def();
  else if (tree_ && !master_ && !isClone_) def = &tree_->RootDef();
  else if (tree_ && master_) {
    const TableDef* md = master_->Def();
    def = md ? md->NestedTable(masterColumn_) : nullptr;
  }
  if (def == fieldsDef_ && !fields_.empty()) return;
  fieldsDef_ = def;
  fields_.clear();
  auto setupIndex = [this](std::string_view name) {
    for (std::size_t i = 0; i < setups_.size(); ++i)
      if (EqualsIgnoreCase(setups_[i].first, name)) return static_cast<int>(i);
    return -1;
  };
  if (def) {
    for (int i = 0; i < def->ColumnCount(); ++i)
      fields_.push_back({def->Column(i).name, i, -1, setupIndex(def->Column(i).name)});
  }
  for (std::size_t v = 0; v < virtuals_.size(); ++v)
    fields_.push_back({virtuals_[v].name, -1, static_cast<int>(v), setupIndex(virtuals_[v].name)});
}

int Cursor::FieldCount() const {
  Sync();
  RebuildFields();
  return static_cast<int>(fields_.size());
}

const Cursor::FieldInfo& Cursor::Info(int fieldIndex) const {
  Sync();
  RebuildFields();
  if (fieldIndex < 0 || fieldIndex >= static_cast<int>(fields_.size()))
    throw RangeError(FormatText(Translate("Cursor", "Feldindex %1 außerhalb des gültigen Bereichs (%2)"),
                                {std::to_string(fieldIndex), name_}));
  return fields_[static_cast<std::size_t>(fieldIndex)];
}

const FieldSetup* Cursor::SetupOf(int fieldIndex) const {
  const FieldInfo& fi = Info(fieldIndex);
  return fi.setupIndex >= 0 ? &setups_[static_cast<std::size_t>(fi.setupIndex)].second : nullptr;
}

const ColumnDef* Cursor::ColumnOf(int fieldIndex) const {
  const FieldInfo& fi = Info(fieldIndex);
  return fi.column >= 0 && fieldsDef_ ? &fieldsDef_->Column(fi.column) : nullptr;
}

// Info validates the index here, so a bad index throws when the handle is made.
Field Cursor::Fields(int index) {
  Info(index);
  return Field(this, index);
}

int Cursor::FindFieldIndex(std::string_view name) const {
  Sync();
  RebuildFields();
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (EqualsIgnoreCase(fields_[i].name, name)) return static_cast<int>(i);
  return -1;
}

Field Cursor::FieldByName(std::string_view name) {
  int i = FindFieldIndex(name);
  if (i < 0)
    throw DatabaseError(
        FormatText(Translate("Cursor", "%1: Feld '%2' nicht gefunden"), {name_, std::string(name)}));
  return Field(this, i);
}

const std::string& Cursor::FieldName(int index) const { return Info(index).name; }

// Creating a setup clears the field cache so the next rebuild links the new setup to its field.
FieldSetup& Cursor::Setup(const std::string& columnName) {
  for (auto& [name, setup] : setups_)
    if (EqualsIgnoreCase(name, columnName)) return setup;
  setups_.emplace_back(columnName, FieldSetup{});
  fieldsDef_ = nullptr;
  fields_.clear();
  return setups_.back().second;
}

void Cursor::AddVirtualField(VirtualField field) {
  virtuals_.push_back(std::move(field));
  fieldsDef_ = nullptr;
  fields_.clear();
}

// For the current row while editing, the record reads the edit buffer, so computed values follow
// unposted changes.
Value Cursor::ComputeVirtual(int virtualIndex, const Row* row, bool current) const {
  const VirtualField& vf = virtuals_[static_cast<std::size_t>(virtualIndex)];
  if (!vf.compute) return Value();
  bool buffered = current && (state_ == DataSetState::Edit || state_ == DataSetState::Insert);
  RecordRef rec(*this, row, buffered ? &buffer_ : nullptr);
  return vf.compute(rec);
}

// Nested cells read as null. While editing, stored fields come from the buffer and virtual ones
// are computed against CurrentRow, which is the pending row during Insert.
Value Cursor::ReadField(int fieldIndex) const {
  const FieldInfo& fi = Info(fieldIndex);
  if (fi.virtualIndex >= 0) return ComputeVirtual(fi.virtualIndex, CurrentRow(), true);
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
    const Value& v = buffer_[static_cast<std::size_t>(fi.column)];
    return v.kind() == Value::Kind::Nested ? Value() : v;
  }
  const Row* r = current_;
  if (!r) return Value();
  const Value& v = r->Cell(fi.column);
  return v.kind() == Value::Kind::Nested ? Value() : v;
}

Value Cursor::ValueOf(const Row& row, int fieldIndex) const {
  const FieldInfo& fi = Info(fieldIndex);
  // Only the current row while editing reads the buffer; other rows read their stored cells.
  bool isCurrent = &row == CurrentRow();
  if (fi.virtualIndex >= 0) return ComputeVirtual(fi.virtualIndex, &row, isCurrent);
  if (isCurrent && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
    return buffer_[static_cast<std::size_t>(fi.column)];
  const Value& v = row.Cell(fi.column);
  return v.kind() == Value::Kind::Nested ? Value() : v;
}

std::string Cursor::FormatNumber(double value, const std::string& format) const {
  if (formatter_) return formatter_(value, format);
  return Value::Float(value).AsText();
}

// Ints without a display format show their plain text; floats and formatted ints go through
// FormatNumber, so Int 3 with format "0.00" is passed on as 3.0 with that format.
std::string Cursor::DisplayText(int fieldIndex) const {
  Value v = ReadField(fieldIndex);
  if (v.IsNull()) return {};
  const FieldSetup* s = SetupOf(fieldIndex);
  if (v.kind() == Value::Kind::Float || v.kind() == Value::Kind::Int) {
    if (v.kind() == Value::Kind::Int && (!s || s->displayFormat.empty())) return v.AsText();
    return FormatNumber(v.AsFloat(), s ? s->displayFormat : std::string());
  }
  return v.AsText();
}

// Writes one field of the edit buffer. It is refused outside Edit and Insert, for read-only setups
// and for computed fields. The value is converted for the column with a positive setup editWidth
// taking precedence over the column width and Memo columns uncapped; then the setup's onChange
// runs and observers hear RecordChanged.
void Cursor::SetCell(int fieldIndex, Value value) {
  RequireActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw DatabaseError(FormatText(
        Translate("Cursor", "Datenmenge befindet sich nicht im Editier- oder Einfügemodus (%1)"), {name_}));
  const FieldInfo& fi = Info(fieldIndex);
  const FieldSetup* setup = SetupOf(fieldIndex);
  if (setup && setup->readOnly)
    throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' kann nicht verändert werden"), {fi.name}));
  if (fi.virtualIndex >= 0) {
    const VirtualField& vf = virtuals_[static_cast<std::size_t>(fi.virtualIndex)];
    if (!vf.IsLookup())
      throw DatabaseError(
          FormatText(Translate("Cursor", "Feld '%1' kann nicht verändert werden"), {fi.name}));
    // Writing a lookup field writes the key of the lookup row it names.
    Value key;
    // The lookup cursor's presented rows are searched for the first whose result field matches
    // value; a null value, an inactive lookup cursor or no match writes a null key.
    if (!value.IsNull() && vf.lookupCursor && vf.lookupCursor->Active()) {
      Cursor& lc = *vf.lookupCursor;
      int rf = lc.FindFieldIndex(vf.lookupResultField), kf = lc.FindFieldIndex(vf.lookupKeyField);
      for (int i = 0; rf >= 0 && kf >= 0 && i < lc.RecordCount(); ++i) {
        const Row* r = lc.RowAt(i);
        if (lc.ValueOf(*r, rf).Matches(value)) {
          key = lc.ValueOf(*r, kf);
          break;
        }
      }
    }
    // Goes through FieldByName, so the key field's own setup rules and conversion apply.
    FieldByName(vf.keyField).SetValue(std::move(key));
    return;
  }
  const ColumnDef& col = fieldsDef_->Column(fi.column);
  int width = setup && setup->editWidth > 0 ? setup->editWidth : col.width;
  buffer_[static_cast<std::size_t>(fi.column)] = ConvertForColumn(col, std::move(value), col.type == FieldType::Memo ? 0 : width);
  if (setup && setup->onChange) setup->onChange(Field(this, fieldIndex));
  Notify(CursorEvent::RecordChanged);
}

// ---- editing -------------------------------------------------------------------

DataSetState Cursor::State() const { return tree_ ? state_ : DataSetState::Inactive; }

// Drops the buffer and the pending row; leaving Insert restores the row that was current before
// it.
void Cursor::ResetEditing() {
  BumpChangeEpoch();
  buffer_.clear();
  pending_.reset();
  editRow_ = nullptr;
  if (tree_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert)) {
    if (state_ == DataSetState::Insert) current_ = beforeInsert_;
    state_ = DataSetState::Browse;
  }
  beforeInsert_ = nullptr;
}

// Opens a new row in the edit buffer. Pending edits are posted first, and so is a master being
// edited or inserted, so the master row is in its list before Sync looks for the detail list. The
// buffer starts with one null per column and, when SetMasterLink named keys, the master's key; an
// exception from OnNewRecord rolls back to Browse.
void Cursor::Insert() {
  RequireActive();
  CheckBrowseMode();
  if (master_) {
    // A detail row needs its master row stored first.
    if (master_->State() == DataSetState::Insert || master_->State() == DataSetState::Edit) master_->Post();
  }
  Sync();
  const TableDef* def = Def();
  if (!def || (master_ && !list_))
    throw DatabaseError(FormatText(Translate("Cursor", "Kein Hauptdatensatz für %1"), {name_}));
  if (!list_)
    throw DatabaseError(FormatText(Translate("Cursor", "Datenmenge %1 ist nicht geöffnet"), {name_}));
  if (BeforeInsert) BeforeInsert(*this);
  beforeInsert_ = current_;
  pending_ = Row::Create(*def, nullptr);
  buffer_.clear();
  buffer_.resize(static_cast<std::size_t>(def->ColumnCount()));
  state_ = DataSetState::Insert;
  BumpChangeEpoch();  // the details of this cursor now follow the new row
  RebuildFields();
  if (!detailKeyColumn_.empty() && masterRow_) {
    int dc = def->IndexOf(detailKeyColumn_);
    int mc = masterRow_->Def().IndexOf(masterKeyColumn_);
    if (dc >= 0 && mc >= 0) {
      // The master may be the row being edited through the master cursor.
      Value key = master_->ValueOf(*masterRow_, master_->FindFieldIndex(masterKeyColumn_));
      // Width 0 skips the length check for the copied key.
      buffer_[static_cast<std::size_t>(dc)] = ConvertForColumn(def->Column(dc), std::move(key), 0);
    }
  }
  try {
    if (OnNewRecord) OnNewRecord(*this);
  } catch (...) {
    ResetEditing();
    throw;
  }
  if (AfterInsert) AfterInsert(*this);
  Notify(CursorEvent::StateChanged);
  Notify(CursorEvent::RecordChanged);
}

void Cursor::Append() { Insert(); }

// Copies the current row into the buffer with nested cells as null and remembers the row in
// editRow_, since current_ can move before Post. A call while already editing does nothing.
void Cursor::Edit() {
  RequireActive();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  Sync();
  if (!current_) {
    // Editing an empty table starts a new row, as the data-aware controls expect.
    Insert();
    return;
  }
  if (BeforeEdit) BeforeEdit(*this);
  RebuildFields();
  buffer_.clear();
  buffer_.reserve(static_cast<std::size_t>(current_->CellCount()));
  for (int i = 0; i < current_->CellCount(); ++i) {
    const Value& v = current_->Cell(i);
    buffer_.push_back(v.kind() == Value::Kind::Nested ? Value() : v);
  }
  editRow_ = current_;
  state_ = DataSetState::Edit;
  if (AfterEdit) AfterEdit(*this);
  Notify(CursorEvent::StateChanged);
}

// Details post first, and BeforePost may throw to abort. Fields with a required setup must be
// non-null in the buffer.
void Cursor::Post() {
  RequireActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  PostDetails();
  if (BeforePost) BeforePost(*this);
  RebuildFields();
  for (std::size_t f = 0; f < fields_.size(); ++f) {
    const FieldInfo& fi = fields_[f];
    if (fi.column < 0 || fi.setupIndex < 0) continue;
    if (setups_[static_cast<std::size_t>(fi.setupIndex)].second.required &&
        buffer_[static_cast<std::size_t>(fi.column)].IsNull())
      throw DatabaseError(FormatText(Translate("Cursor", "Feld '%1' muss einen Wert haben"), {fi.name}));
  }
  Row* posted = nullptr;
  if (state_ == DataSetState::Insert) {
    Row& fresh = *pending_;
    Value* dst = &fresh.MutableCell(0);
    for (std::size_t i = 0; i < buffer_.size(); ++i)
      if (dst[i].kind() != Value::Kind::Nested) dst[i] = std::move(buffer_[i]);
    RowList* list = list_;
    // Checked before InsertRow, which can change the list's version; only an order that was up to
    // date can take the new row in place without a rebuild.
    const bool orderWasCurrent = orderList_ == list && orderVersion_ == list->Version();
    Row* inserted = tree_->InsertRow(*list, std::move(pending_));
    if (orderWasCurrent) PresentAppendedRow(inserted);
    buffer_.clear();
    beforeInsert_ = nullptr;
    posted = inserted;
  } else {
    Row* row = editRow_;
    std::vector<Value> cells = std::move(buffer_);
    buffer_.clear();
    editRow_ = nullptr;
    // Listeners of the update may read this cursor: it no longer has a buffer.
    state_ = DataSetState::Browse;
    tree_->UpdateRow(*row, std::move(cells));
    posted = row;
  }
  // The cursor stays on the posted row, wherever the order has put it.
  state_ = DataSetState::Browse;
  current_ = posted;
  // The index is looked up again on demand because the order may have moved the posted row.
  curIndex_ = -1;
  BumpChangeEpoch();
  EditingEnded(AfterPost);
}

// Does nothing unless editing; detail cursors cancel first.
void Cursor::Cancel() {
  if (!tree_) return;
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  for (Cursor* d : details_) d->Cancel();
  ResetEditing();
  EditingEnded(AfterCancel);
}

void Cursor::EditingEnded(const std::function<void(Cursor&)>& after) {
  // Syncing first lets the after-handler see the final order and position.
  Sync();
  if (after) after(*this);
  Notify(CursorEvent::StateChanged);
  Notify(CursorEvent::DataChanged);
}

void Cursor::Delete() {
  RequireActive();
  // Deleting an unposted row just discards it.
  if (state_ == DataSetState::Insert) {
    Cancel();
    return;
  }
  if (state_ == DataSetState::Edit) Cancel();
  Sync();
  if (!current_)
    throw DatabaseError(
        FormatText(Translate("Cursor", "Operation für eine leere Datenmenge nicht möglich (%1)"), {name_}));
  if (BeforeDelete) BeforeDelete(*this);
  // BeforeDelete may move or delete rows, so the cursor syncs again and stops when no row is left.
  Sync();
  if (!current_) return;
  tree_->DeleteRow(*current_);
  Sync();
  // After the deletion both flags are set only when nothing is left.
  bof_ = eof_ = order_.empty();
  if (AfterDelete) AfterDelete(*this);
  Notify(CursorEvent::DataChanged);
}

// Called by the tree for a row about to be deleted. An edit of a row inside the deleted subtree,
// or an insert into a list under it, is dropped.
void Cursor::OnRowDeleting(Row& row) {
  bool changed = false;
  if (editRow_ && IsInSubtree(editRow_, &row)) {
    ResetEditing();
    changed = true;
  }
  if (state_ == DataSetState::Insert && list_ && IsListInSubtree(list_, &row)) {
    ResetEditing();
    changed = true;
  }
  if (beforeInsert_ && IsInSubtree(beforeInsert_, &row)) beforeInsert_ = nullptr;
  if (!list_) return;
  // When the row is in this list, the current row moves to the next presented row, or to the
  // previous one at the end: in the order a, b, c, deleting c makes b current.
  if (list_ == row.Owner()) {
    int i = -1;
    auto it = std::find(order_.begin(), order_.end(), &row);
    if (orderList_ == list_ && it != order_.end()) i = static_cast<int>(it - order_.begin());
    if (current_ == &row) {
      Row* next = nullptr;
      if (i >= 0 && i + 1 < static_cast<int>(order_.size())) next = order_[static_cast<std::size_t>(i) + 1];
      else if (i > 0) next = order_[static_cast<std::size_t>(i) - 1];
      current_ = next;
      curIndex_ = -1;
      changed = true;
    }
    if (it != order_.end()) order_.erase(it);
    orderList_ = nullptr;  // rebuilt after the row is gone
  } else if (IsListInSubtree(list_, &row)) {
    list_ = nullptr;
    masterRow_ = nullptr;
    orderList_ = nullptr;
    order_.clear();
    current_ = nullptr;
    curIndex_ = -1;
    changed = true;
  }
  if (changed) Notify(CursorEvent::DataChanged);
}

// ---- observers -----------------------------------------------------------------

int Cursor::AddObserver(std::function<void(CursorEvent)> observer) {
  // Ids count up per cursor; RemoveObserver with an id it does not hold does nothing.
  int id = nextObserverId_++;
  observers_.emplace_back(id, std::move(observer));
  return id;
}

void Cursor::RemoveObserver(int id) {
  std::erase_if(observers_, [id](const auto& p) { return p.first == id; });
}

void Cursor::EnableControls() {
  // Only the call that brings the count to zero delivers a single DataChanged, and only when an
  // event was held back.
  if (disableCount_ > 0 && --disableCount_ == 0 && pendingDataChanged_) {
    pendingDataChanged_ = false;
    Notify(CursorEvent::DataChanged);
  }
}

void Cursor::Notify(CursorEvent e) const {
  if (observers_.empty()) return;
  // While controls are disabled every event, whatever its kind, is collapsed into one pending
  // DataChanged; with no observers nothing is recorded.
  if (disableCount_ > 0) {
    const_cast<Cursor*>(this)->pendingDataChanged_ = true;
    return;
  }
  // Observers run on a copy, so one may add or remove observers while being notified.
  auto copy = observers_;
  for (auto& [id, fn] : copy) fn(e);
}

// ---- Field ---------------------------------------------------------------------

const std::string& Field::FieldName() const { return cursor_->FieldName(index_); }

FieldType Field::DataType() const {
  const Cursor::FieldInfo& fi = cursor_->Info(index_);
  if (fi.virtualIndex >= 0) return cursor_->virtuals_[static_cast<std::size_t>(fi.virtualIndex)].type;
  return cursor_->ColumnOf(index_)->type;
}

bool Field::IsVirtual() const { return cursor_->Info(index_).virtualIndex >= 0; }

const VirtualField* Field::Virtual() const {
  const Cursor::FieldInfo& fi = cursor_->Info(index_);
  return fi.virtualIndex >= 0 ? &cursor_->virtuals_[static_cast<std::size_t>(fi.virtualIndex)] : nullptr;
}

bool Field::IsLookup() const {
  const VirtualField* v = Virtual();
  return v && v->IsLookup();
}

const ColumnDef* Field::Column() const { return cursor_->ColumnOf(index_); }

// A positive editWidth wins, then the column width; a virtual field without a setup width has size
// 0.
int Field::Size() const {
  const FieldSetup* s = cursor_->SetupOf(index_);
  if (s && s->editWidth > 0) return s->editWidth;
  const ColumnDef* c = Column();
  return c ? c->width : 0;
}

bool Field::Required() const {
  const FieldSetup* s = cursor_->SetupOf(index_);
  return s && s->required;
}

// Computed fields other than lookups are read-only because SetCell refuses them.
bool Field::ReadOnly() const {
  const FieldSetup* s = cursor_->SetupOf(index_);
  return (s && s->readOnly) || (IsVirtual() && !IsLookup());
}

const std::string& Field::DisplayFormat() const {
  static const std::string kEmpty;
  const FieldSetup* s = cursor_->SetupOf(index_);
  return s ? s->displayFormat : kEmpty;
}

bool Field::IsNull() const { return cursor_->ReadField(index_).IsNull(); }
Value Field::AsValue() const { return cursor_->ReadField(index_); }

// Floats round half to even as in ConvertForColumn, so 2.5 gives 2; anything outside 32 bits
// throws RangeError.
std::int32_t Field::AsInteger() const {
  Value v = cursor_->ReadField(index_);
  if (v.kind() == Value::Kind::Float) {
    std::optional<std::int32_t> rounded = RoundedToInt32(v.RawFloat());
    if (!rounded)
      throw RangeError(FormatText(Translate("Cursor", "Wert von Feld '%1' außerhalb des Integer-Bereichs"),
                                  {FieldName()}));
    return *rounded;
  }
  std::int64_t i = v.AsInt();
  if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
    throw RangeError(
        FormatText(Translate("Cursor", "Wert von Feld '%1' außerhalb des Integer-Bereichs"), {FieldName()}));
  return static_cast<std::int32_t>(i);
}

double Field::AsFloat() const { return cursor_->ReadField(index_).AsFloat(); }

std::string Field::AsString() const {
  Value v = cursor_->ReadField(index_);
  // Floats go through FormatNumber without a format, so the cursor's formatter decides their text.
  if (v.kind() == Value::Kind::Float) return cursor_->FormatNumber(v.RawFloat(), std::string());
  return v.AsText();
}

std::string Field::DisplayText() const { return cursor_->DisplayText(index_); }

void Field::SetValue(Value value) { cursor_->SetCell(index_, std::move(value)); }
void Field::SetInteger(std::int64_t value) { cursor_->SetCell(index_, Value::Int(value)); }
void Field::SetFloat(double value) { cursor_->SetCell(index_, Value::Float(value)); }
void Field::SetString(std::string_view value) { cursor_->SetCell(index_, Value::Text(value)); }
void Field::Clear() { cursor_->SetCell(index_, Value()); }

}  // namespace vel::data
