/*
 * Implements the cursor-backed table model. The constructor subscribes to the cursor, its masters,
 * its lookup cursors and the tree, and every notification ends in refresh. refresh compares a
 * Layout snapshot with the stored one and emits the narrowest Qt change: an insert or remove of
 * the extra row, a reset, or dataChanged. Changes the model makes itself run through changeCursor,
 * which raises guard_ so the cursor's own events are ignored until one refresh follows. rowAt maps
 * model rows to cursor rows around the extra row, and touched_ decides whether a pending insert is
 * posted or cancelled.
 */
#include "models/cursor_table_model.h"

#include <QtGlobal>
#include <algorithm>

#include "data/field_text.h"
#include "platform/errors.h"
#include "platform/shown_text.h"
#include "platform/translation.h"

namespace vel::models {

namespace {

// Compares byte by byte, folding only A to Z (adding 32 maps 'A'..'Z' to 'a'..'z'); every other
// byte must match exactly, and different lengths fail at once.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Without a handler of the window: the message into the log.
void LogError(std::exception_ptr error) {
  // A std::exception logs its what(); any other thrown type logs a fixed message.
  try {
    std::rethrow_exception(error);
  } catch (const AbortError&) {
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
  } catch (...) {
    qWarning("unknown error in a cursor table model");
  }
}

}  // namespace

// Forwards changes made to the tree by other cursors (another window, a
// clone) as a queued refresh: the model's own cursor reports its changes itself.
class CursorTableModelTreeListener : public data::TreeListener {
 public:
  explicit CursorTableModelTreeListener(std::function<void()> changed) : changed_(std::move(changed)) {}
  // Attaching to the tree already held does nothing, so refresh can call this every time; a
  // different tree, or null, first unregisters from the old one.
  void Attach(data::Tree* tree) {
    if (tree == tree_) return;
    Detach();
    tree_ = tree;
    if (tree_) tree_->AddListener(this);
  }
  void Detach() {
    if (tree_) tree_->RemoveListener(this);
    tree_ = nullptr;
  }
  void RowsInserted(data::RowList&, data::Row&) override { changed_(); }
  void RowChanged(data::Row&) override { changed_(); }
  void RowDeleted(data::RowList&) override { changed_(); }
  // Forgetting the dying tree keeps Detach from calling RemoveListener on it later.
  void TreeAboutToBeDestroyed() override { tree_ = nullptr; }

 private:
  std::function<void()> changed_;
  data::Tree* tree_ = nullptr;
};

CursorTableModel::CursorTableModel(data::Cursor& cursor, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor), columns_(std::move(columns)) {
  // Each observer id is kept with its cursor so the destructor removes exactly these
  // registrations.
  auto observe = [this](data::Cursor* c) {
    int id = c->AddObserver([this](data::CursorEvent e) { onCursorEvent(e); });
    observers_.emplace_back(c, id);
  };
  // Walks up Master() until it returns null, so a move of any master's row refreshes this detail
  // table.
  for (data::Cursor* c = &cursor_; c; c = c->Master()) observe(c);
  // Lookup texts follow the rows of their lookup tables.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    int f = fieldIndex(static_cast<int>(i));
    if (f < 0) continue;
    const data::VirtualField* v = cursor_.Fields(f).Virtual();
    if (v && v->lookupCursor) {
      // Skips a lookup cursor already observed, such as one shared by two columns or one that is
      // also a master, so one event refreshes only once.
      bool seen = false;
      for (auto& [c, id] : observers_) seen = seen || c == v->lookupCursor;
      if (!seen) observe(v->lookupCursor);
    }
  }
  // Several tree changes before the event loop runs collapse into one queued refresh: the flag is
  // set by the first change and cleared when the queued call runs.
  treeListener_ = std::make_unique<CursorTableModelTreeListener>([this] {
    if (treeRefreshQueued_) return;
    treeRefreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          treeRefreshQueued_ = false;
          refresh(false);
        },
        Qt::QueuedConnection);
  });
  // The stored layout and current row start from the cursor's present state, so the first refresh
  // signals only real changes.
  treeListener_->Attach(cursor_.GetTree());
  layout_ = currentLayout();
  lastCurrentRow_ = currentRow();
}

CursorTableModel::~CursorTableModel() {
  // Unregisters from the tree and from every observed cursor, lookup cursors included, so all of
  // them must still exist here.
  treeListener_->Detach();
  for (auto& [c, id] : observers_) c->RemoveObserver(id);
}

int CursorTableModel::fieldIndex(int column) const {
  // Looked up on every call rather than cached; an inactive cursor gives -1 for every column.
  if (column < 0 || column >= static_cast<int>(columns_.size()) || !cursor_.Active()) return -1;
  return cursor_.FindFieldIndex(columns_[static_cast<std::size_t>(column)].field);
}

int CursorTableModel::columnOfField(const std::string& fieldName) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (EqualsIgnoreCase(columns_[i].field, fieldName)) return static_cast<int>(i);
  return -1;
}

bool CursorTableModel::isLookupColumn(int column) const {
  int f = fieldIndex(column);
  return f >= 0 && cursor_.Fields(f).IsLookup();
}

std::vector<CursorTableModel::LookupChoice> CursorTableModel::lookupChoices(int column) const {
  std::vector<LookupChoice> out;
  int f = fieldIndex(column);
  if (f < 0) return out;
  const data::VirtualField* v = cursor_.Fields(f).Virtual();
  // No choices unless the field is a lookup with an active lookup cursor whose key and result
  // fields both exist.
  if (!v || !v->IsLookup() || !v->lookupCursor || !v->lookupCursor->Active()) return out;
  data::Cursor& lookup = *v->lookupCursor;
  int kf = lookup.FindFieldIndex(v->lookupKeyField), rf = lookup.FindFieldIndex(v->lookupResultField);
  if (kf < 0 || rf < 0) return out;
  for (int i = 0; i < lookup.RecordCount(); ++i) {
    const data::Row* r = lookup.RowAt(i);
    data::Value key = lookup.ValueOf(*r, kf);
    // A row with a null key has no key to write and is left out of the choices.
    if (key.IsNull()) continue;
    out.push_back(
        {QString::fromStdString(lookup.ValueOf(*r, rf).AsText()), static_cast<qlonglong>(key.AsInt())});
  }
  return out;
}

int CursorTableModel::maxLength(int column) const {
  int f = fieldIndex(column);
  if (f < 0) return 0;
  data::Field field = cursor_.Fields(f);
  // Virtual fields and every non-text type report 0.
  if (field.IsVirtual()) return 0;
  data::FieldType t = field.DataType();
  return t == data::FieldType::Text ? field.Size() : 0;
}

void CursorTableModel::setEditable(bool editable) {
  editable_ = editable;
  // The blank row of an empty table depends on editable_, so the layout is rebuilt.
  refresh(false);
}

CursorTableModel::Layout CursorTableModel::currentLayout() const {
  Layout l;
  l.active = cursor_.Active();
  if (!l.active) return l;
  l.list = cursor_.List();
  l.version = l.list ? l.list->Version() : 0;
  l.count = cursor_.RecordCount();
  bool inserting = cursor_.State() == data::DataSetState::Insert;
  // Example: an editable model over a present, empty list gives extraRow true, extraAt 0 and a row
  // count of 1; a read-only one gives no rows.
  l.extraRow = inserting || (editable_ && l.count == 0 && l.list != nullptr);
  // A start position beyond the rows is clamped to count, so the new row goes last; -1 also means
  // last.
  l.extraAt = inserting && insertAt_ >= 0 ? std::min(insertAt_, l.count) : l.count;
  return l;
}

bool CursorTableModel::isExtraRow(int row) const { return layout_.extraRow && row == layout_.extraAt; }

const data::Row* CursorTableModel::rowAt(int row) const {
  if (row < 0) return nullptr;
  // Only while inserting does the extra row stand for the cursor's pending record; the blank row
  // of an empty table has none.
  if (isExtraRow(row)) return cursor_.State() == data::DataSetState::Insert ? cursor_.CurrentRow() : nullptr;
  // The rows after a new record shown among them move down by one.
  if (layout_.extraRow && row > layout_.extraAt) --row;
  // Example: with extraAt 2 and count 5, model rows 0 and 1 are cursor rows 0 and 1, row 2 is the
  // new record, and rows 3 to 5 are cursor rows 2 to 4.
  return row < layout_.count ? cursor_.RowAt(row) : nullptr;
}

int CursorTableModel::currentRow() const {
  if (!cursor_.Active()) return -1;
  // Without an extra row in the stored layout, the pending record counts as one past the last
  // cursor row.
  if (cursor_.State() == data::DataSetState::Insert)
    return layout_.extraRow ? layout_.extraAt : cursor_.RecordCount();
  return cursor_.CurrentRow() ? cursor_.RecNo() - 1 : -1;  // RecNo is kept, not searched
}

void CursorTableModel::report(std::exception_ptr error) const {
  if (errorHandler_)
    errorHandler_(error);
  else
    LogError(error);
}

bool CursorTableModel::changeCursor(const std::function<bool()>& action) {
  bool ok = true;
  // guard_ makes onCursorEvent and refresh ignore events during the action. It is a counter, so a
  // nested call (postPending inside setCurrentRow's action) keeps it raised until the outer call
  // ends.
  ++guard_;
  try {
    ok = action();
  } catch (...) {
    report(std::current_exception());
    ok = false;
  }
  --guard_;
  // The one refresh runs even after an error, so the view matches whatever the cursor did before
  // it failed.
  refresh(false);
  return ok;
}

bool CursorTableModel::setCurrentRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  if (row == currentRow()) return true;
  // The target is fixed as a row pointer before the action, so it still names the same record
  // after an untouched insert is cancelled.
  const data::Row* target = isExtraRow(row) ? nullptr : rowAt(row);
  return changeCursor([&] {
    if (cursor_.State() == data::DataSetState::Insert && !touched_) cursor_.Cancel();
    if (target) return cursor_.GotoRow(target);
    return postPending();  // the blank row: only the rows before it need leaving
  });
}

bool CursorTableModel::appendRow() {
  if (!editable_ || !cursor_.Active()) return false;
  // The pending row stays where it is, and the call counts as success.
  if (cursor_.State() == data::DataSetState::Insert) return true;
  return changeCursor([&] { return startInsert(-1); });
}

bool CursorTableModel::insertRowBefore(int row) {
  if (!editable_ || !cursor_.Active() || row < 0 || row >= rowCount()) return false;
  // An untouched new record already is the row wanted.
  if (cursor_.State() == data::DataSetState::Insert && !touched_) return true;
  return changeCursor([&] {
    const data::Row* before = isExtraRow(row) ? nullptr : rowAt(row);
    cursor_.CheckBrowseMode();
    // Started on a new record: it has just been posted and is the current row.
    if (!before) before = cursor_.CurrentRow();
    // The index is looked up only after CheckBrowseMode, because posting can move records within
    // the cursor's order; with no record at all the new row goes last.
    return startInsert(before ? cursor_.IndexOfRow(before) : -1);
  });
}

bool CursorTableModel::startInsert(int at) {
  insertAt_ = at;
  cursor_.Insert();
  // The new record counts as untouched until setData writes one of its fields.
  touched_ = false;
  return true;
}

bool CursorTableModel::postPending() {
  if (!cursor_.Active()) return true;
  return changeCursor([&] {
    data::DataSetState s = cursor_.State();
    // Browse and any other state need nothing; the action fails only by throwing, which
    // changeCursor reports.
    if (s == data::DataSetState::Insert && !touched_)
      cursor_.Cancel();
    else if (s == data::DataSetState::Insert || s == data::DataSetState::Edit)
      cursor_.Post();
    return true;
  });
}

void CursorTableModel::cancelPending() {
  // Held up so the cancel's own events do not refresh part-way; one refresh follows.
  ++guard_;
  cursor_.Cancel();
  --guard_;
  refresh(false);
}

bool CursorTableModel::startEditing(int row) {
  // Typing into the extra row starts an insert at the end unless one is already pending.
  if (isExtraRow(row)) {
    if (cursor_.State() != data::DataSetState::Insert) startInsert(-1);
    return true;
  }
  const data::Row* target = rowAt(row);
  if (!target) return false;
  // Moving to another row first drops an untouched insert; a refused GotoRow stops the edit.
  if (cursor_.CurrentRow() != target) {
    if (cursor_.State() == data::DataSetState::Insert && !touched_) cursor_.Cancel();
    if (!cursor_.GotoRow(target)) return false;
  }
  cursor_.Edit();
  return true;
}

QString CursorTableModel::editText(const QModelIndex& index) const {
  int f = fieldIndex(index.column());
  const data::Row* r = rowAt(index.row());
  if (f < 0 || !r) return QString();
  return QString::fromStdString(data::FieldEditText(cursor_, *r, f));
}

int CursorTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no rows.
  if (parent.isValid() || !layout_.active) return 0;
  return layout_.count + (layout_.extraRow ? 1 : 0);
}

int CursorTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CursorTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Answered before the field lookup, so it works even while the cursor is inactive.
  if (role == FieldNameRole)
    return QString::fromStdString(columns_[static_cast<std::size_t>(index.column())].field);
  int f = fieldIndex(index.column());
  if (f < 0) return {};
  const data::Row* r = rowAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
      // The blank row shows empty text.
      return r ? QString::fromStdString(ShownText(data::FieldDisplayText(cursor_, *r, f))) : QString();
    case Qt::EditRole:
      return r ? QString::fromStdString(data::FieldEditText(cursor_, *r, f)) : QString();
    case Qt::TextAlignmentRole: {
      data::Field field = cursor_.Fields(f);
      // Only stored numeric columns are right-aligned; virtual fields, lookups included, stay
      // left.
      bool numeric = !field.IsVirtual() && field.Column() && field.Column()->IsNumeric();
      return QVariant::fromValue(
          Qt::Alignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case KeyRole: {
      const data::VirtualField* v = cursor_.Fields(f).Virtual();
      if (!r || !v || !v->IsLookup()) return {};
      // The key is read from this cursor's own key field in the row, not from the lookup table.
      int kf = cursor_.FindFieldIndex(v->keyField);
      data::Value key = kf >= 0 ? cursor_.ValueOf(*r, kf) : data::Value();
      return key.IsNull() ? QVariant() : QVariant(static_cast<qlonglong>(key.AsInt()));
    }
    default:
      return {};
  }
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
    return columns_[static_cast<std::size_t>(section)].heading;
  }
  // The row indicator: current row, row being edited, new row.
  if (section != currentRow()) return QString();
  switch (cursor_.State()) {
    case data::DataSetState::Insert:
      return QStringLiteral("*");
    case data::DataSetState::Edit:
      return QStringLiteral("I");
    default:
      return QString::fromUtf8("\u25B6");
  }
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  int fi = fieldIndex(index.column());
  // The blank row and the pending row follow the same rule as every other row.
  if (editable_ && fi >= 0 && !cursor_.Fields(fi).ReadOnly()) f |= Qt::ItemIsEditable;
  return f;
}

bool CursorTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only typed text (EditRole) or a lookup key (KeyRole) can be written.
  if (!index.isValid() || !editable_ || (role != Qt::EditRole && role != KeyRole)) return false;
  int f = fieldIndex(index.column());
  if (f < 0) return false;
  return changeCursor([&] {
    // Starting the edit inside changeCursor means a refused move or Edit is reported and the cell
    // keeps its value.
    if (!startEditing(index.row())) return false;
    data::Field field = cursor_.Fields(f);
    if (role == KeyRole) {
      const data::VirtualField* v = field.Virtual();
      if (!v || !v->IsLookup())
        throw DatabaseError(FormatText(Translate("CursorTableModel", "Feld '%1' ist kein Nachschlagefeld"),
                                       {field.FieldName()}));
      data::Field key = cursor_.FieldByName(v->keyField);
      // An invalid or null value clears the key.
      if (value.isValid() && !value.isNull())
        key.SetInteger(value.toLongLong());
      else
        key.Clear();
    } else if (cellWriter_) {
      cellWriter_(field, value.toString().toStdString(), index.row(), index.column());
    } else {
      data::SetFieldText(field, value.toString().toStdString());
    }
    // Reached only after a write that did not throw; from then on, leaving the record posts it
    // instead of cancelling it.
    touched_ = true;
    return true;
  });
}

void CursorTableModel::onCursorEvent(data::CursorEvent event) {
  if (guard_ > 0) return;  // the model refreshes once the cursor is done
  // Back in browse, the next insert starts untouched.
  if (event == data::CursorEvent::StateChanged && cursor_.State() == data::DataSetState::Browse)
    touched_ = false;
  // A RecordChanged event repaints only the current row if the layout is unchanged.
  refresh(event == data::CursorEvent::RecordChanged);
}

void CursorTableModel::refresh(bool recordOnly) {
  if (guard_ > 0) return;
  // Outside insert state a stored insert position no longer applies and is dropped.
  if (cursor_.State() != data::DataSetState::Insert) insertAt_ = -1;
  if (cursor_.State() == data::DataSetState::Browse || !cursor_.Active()) touched_ = false;
  // The cursor may now be on another tree.
  treeListener_->Attach(cursor_.GetTree());
  Layout now = currentLayout();
  if (!(now == layout_)) {
    // sameRows means only the presence of the extra row differs, so a single row insert or remove
    // is signalled instead of a reset. Example: with count 3 and appendRow, the extra row appears
    // at 3, giving beginInsertRows(3, 3).
    bool sameRows = now.active == layout_.active && now.list == layout_.list &&
                    now.version == layout_.version && now.count == layout_.count;
    if (sameRows && now.extraRow && !layout_.extraRow) {
      beginInsertRows(QModelIndex(), now.extraAt, now.extraAt);
      layout_ = now;
      endInsertRows();
    } else if (sameRows && !now.extraRow && layout_.extraRow) {
      beginRemoveRows(QModelIndex(), layout_.extraAt, layout_.extraAt);
      layout_ = now;
      endRemoveRows();
    } else {
      // Any other difference resets the model: a new list, version or count, or an extra row that
      // moved.
      beginResetModel();
      layout_ = now;
      endResetModel();
    }
  } else if (int rows = rowCount(); rows > 0 && !columns_.empty()) {
    int cur = currentRow();
    if (recordOnly && cur >= 0 && cur < rows)
      emit dataChanged(index(cur, 0), index(cur, columnCount() - 1));
    else
      emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
  }
  // The vertical header is repainted every time because its marker follows the cursor state and
  // the current row.
  if (int rows = rowCount(); rows > 0) emit headerDataChanged(Qt::Vertical, 0, rows - 1);
  int cur = currentRow();
  // Emitted after the model's own signals, so listeners already see the new rows.
  if (cur != lastCurrentRow_) {
    lastCurrentRow_ = cur;
    emit currentRowChanged(cur);
  }
}

}  // namespace vel::models
