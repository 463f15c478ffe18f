/*
 * Binds Qt widgets to one field of a data cursor's current record. A CursorWatch observes a
 * cursor, its chain of masters and any cursors added later, and turns each of their events into
 * one changed() signal. Each DataEdit and DataLookupBox owns a watch and refreshes from the cursor
 * on that signal. A write runs Edit, sets the field and then Post, with a scope guard that calls
 * CancelUnposted on every exit from that block. A failure goes to the control's ErrorReporter, and
 * the control then refreshes from the field.
 */
#include "shell/editor/data_controls.h"

#include "data/field_text.h"
#include "platform/scope_exit.h"
#include "shell/editor/cell_input.h"

namespace vel::editor {

// ---- CursorWatch ----------------------------------------------------------------

CursorWatch::CursorWatch(data::Cursor& cursor, QObject* parent) : QObject(parent) {
  // Follows Master() until it returns null. alsoWatch skips a cursor it already holds, so each
  // cursor in the chain is observed once.
  for (data::Cursor* c = &cursor; c; c = c->Master()) alsoWatch(*c);
}

CursorWatch::~CursorWatch() {
  // Each observer is removed by the id that AddObserver returned, so every watched cursor must
  // still exist when the watch is destroyed.
  for (auto& [c, id] : observers_) c->RemoveObserver(id);
}

void CursorWatch::alsoWatch(data::Cursor& other) {
  // A linear search by address keeps duplicates out, so one cursor event never emits changed()
  // twice.
  for (auto& [c, id] : observers_)
    if (c == &other) return;
  // The lambda captures this, which is why the destructor must remove it before the watch is gone.
  observers_.emplace_back(&other, other.AddObserver([this](data::CursorEvent) { emit changed(); }));
}

// ---- DataEdit -------------------------------------------------------------------

DataEdit::DataEdit(data::Cursor& cursor, std::string field, ErrorReporter report, QWidget* parent)
    : QLineEdit(parent), cursor_(cursor), field_(std::move(field)), report_(std::move(report)) {
  auto* watch = new CursorWatch(cursor_, this);
  connect(watch, &CursorWatch::changed, this, [this] {
    // No refresh while this control's own commit is writing, or while the user has the focus and
    // has typed, so cursor events never overwrite unsaved input.
    if (!writing_ && !(hasFocus() && isModified())) refresh();
  });
  // Return posts the text without leaving the control.
  connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
  refresh();
}

void DataEdit::refresh() {
  const data::Row* row = cursor_.Active() ? cursor_.CurrentRow() : nullptr;
  // f stays -1 when the cursor is inactive, has no current row or lacks the field; the control is
  // then disabled and empty.
  int f = row ? cursor_.FindFieldIndex(field_) : -1;
  setEnabled(f >= 0);
  if (f >= 0) {
    data::Field field = cursor_.Fields(f);
    // The length limit applies only to text fields with a positive size.
    if (field.DataType() == data::FieldType::Text && field.Size() > 0) setMaxLength(field.Size());
    setAlignment(field.Column() && field.Column()->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft);
  }
  // shown_ keeps the exact text put in the control, so commit can tell whether the user changed
  // it.
  shown_ = f < 0 ? QString()
                 : QString::fromStdString(hasFocus() ? FieldEditText(cursor_, *row, f)
                                                     : FieldDisplayText(cursor_, *row, f));
  setText(shown_);
}

bool DataEdit::commit() {
  // Unchanged text, or no record to write to, counts as success with nothing posted.
  if (text() == shown_ || !cursor_.Active() || !cursor_.CurrentRow()) return true;
  writing_ = true;
  bool ok = true;
  // started tells CancelUnposted whether the cursor was in Browse before this commit; the guard
  // runs on every exit from the try block, including after a successful Post.
  const bool started = cursor_.State() == data::DataSetState::Browse;
  try {
    const ScopeExit undo([&] { CancelUnposted(cursor_, started); });
    cursor_.Edit();
    SetFieldFromInput(cursor_.FieldByName(field_), text().toStdString());
    cursor_.Post();
  } catch (...) {
    ok = false;
    // Cleared before the error is reported, so cursor events that arrive while the report runs can
    // refresh the control.
    writing_ = false;
    if (report_) report_(std::current_exception());
  }
  writing_ = false;
  // Runs on both outcomes; after a failure the typed text is replaced by what the field now holds.
  refresh();
  return ok;
}

void DataEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  refresh();  // the full-precision text for editing
}

void DataEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The base handler runs first, so hasFocus() is already false. Any refresh then shows the
  // display text rather than the edit text.
  commit();
  // commit returns early without refreshing when the text is unchanged; this call still switches
  // the control from edit text to display text.
  refresh();
}

// ---- DataLookupBox --------------------------------------------------------------

DataLookupBox::DataLookupBox(data::Cursor& cursor, std::string keyField, data::Cursor& list,
                             std::string listKey, std::string listName, ErrorReporter report, QWidget* parent)
    : QComboBox(parent),
      cursor_(cursor),
      keyField_(std::move(keyField)),
      list_(list),
      listKey_(std::move(listKey)),
      listName_(std::move(listName)),
      report_(std::move(report)) {
  auto* watch = new CursorWatch(cursor_, this);
  // The list cursor is watched as well, so the items are rebuilt when the list changes.
  watch->alsoWatch(list_);
  connect(watch, &CursorWatch::changed, this, [this] { refresh(); });
  // activated fires only for a user's choice, not for setCurrentIndex in refresh, so refilling
  // never writes.
  connect(this, &QComboBox::activated, this, [this](int index) { choose(index); });
  refresh();
}

void DataLookupBox::refresh() {
  // filling_ blocks re-entry and choose() while clear, addItem and setCurrentIndex run.
  if (filling_) return;
  filling_ = true;
  clear();
  const data::Row* row = cursor_.Active() ? cursor_.CurrentRow() : nullptr;
  setEnabled(row != nullptr);
  data::Value key = row ? cursor_.FieldByName(keyField_).AsValue() : data::Value();
  int selected = -1;
  if (list_.Active()) {
    int kf = list_.FindFieldIndex(listKey_), nf = list_.FindFieldIndex(listName_);
    // If either list field is missing, the loop runs zero times and the box stays empty.
    for (int i = 0; kf >= 0 && nf >= 0 && i < list_.RecordCount(); ++i) {
      const data::Row* r = list_.RowAt(i);
      data::Value k = list_.ValueOf(*r, kf);
      // Rows with a null key get no item, so a choice never writes null.
      if (k.IsNull()) continue;
      addItem(QString::fromStdString(list_.ValueOf(*r, nf).AsText()),
              QVariant(static_cast<qlonglong>(k.AsInt())));
      // The last matching row wins. Without a match, selected stays -1 and no item is current.
      if (k.Matches(key)) selected = count() - 1;
    }
  }
  setCurrentIndex(selected);
  filling_ = false;
}

bool DataLookupBox::choose(int index) {
  // Rejects a choice made during a refill or an index out of range, and writes nothing without a
  // current record.
  if (filling_ || index < 0 || index >= count() || !cursor_.Active() || !cursor_.CurrentRow()) return false;
  const bool started = cursor_.State() == data::DataSetState::Browse;
  try {
    const ScopeExit undo([&] { CancelUnposted(cursor_, started); });
    cursor_.Edit();
    // The item data holds the key as the qlonglong stored by refresh.
    cursor_.FieldByName(keyField_).SetInteger(itemData(index).toLongLong());
    cursor_.Post();
  } catch (...) {
    if (report_) report_(std::current_exception());
    // Reselects the key the record holds after the failed write.
    refresh();
    return false;
  }
  refresh();
  return true;
}

}  // namespace vel::editor
