// Data-aware single-field controls of the input editor: an edit bound to one
// field of a cursor's current record, and a lookup box that chooses a row of
// another table by its name and writes that row's key into a field. Both
// follow the cursor (and its masters) and write through it: the change is
// posted when the user leaves the control or makes a choice, so the edit
// view's rules run. Without a current record the controls are disabled.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/cursor.h"

namespace vel::editor {

// Reports changes of a cursor, of its masters and of further cursors as one
// signal; removes its observers when destroyed (it must not outlive them).
class CursorWatch : public QObject {
  Q_OBJECT

 public:
  CursorWatch(data::Cursor& cursor, QObject* parent);
  ~CursorWatch() override;
  void alsoWatch(data::Cursor& other);

 signals:
  void changed();

 private:
  std::vector<std::pair<data::Cursor*, int>> observers_;
};

using ErrorReporter = std::function<void(std::exception_ptr)>;

class DataEdit : public QLineEdit {
  Q_OBJECT

 public:
  DataEdit(data::Cursor& cursor, std::string field, ErrorReporter report, QWidget* parent = nullptr);
  const std::string& fieldName() const { return field_; }
  // Shows the field of the current record: the display text, or the full
  // precision text while the control has the focus.
  void refresh();
  // Writes a changed text into the field and posts; false when refused.
  bool commit();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  data::Cursor& cursor_;
  std::string field_;
  ErrorReporter report_;
  QString shown_;  // the text last shown from the field
  bool writing_ = false;
};

class DataLookupBox : public QComboBox {
  Q_OBJECT

 public:
  // Writes `listKey` of the chosen row of `list` (shown by `listName`) into
  // `keyField` of `cursor`'s current record.
  DataLookupBox(data::Cursor& cursor, std::string keyField, data::Cursor& list, std::string listKey,
                std::string listName, ErrorReporter report, QWidget* parent = nullptr);
  void refresh();
  // Chooses the row at `index` of the list (as a click does).
  bool choose(int index);

 private:
  data::Cursor& cursor_;
  std::string keyField_;
  data::Cursor& list_;
  std::string listKey_, listName_;
  ErrorReporter report_;
  bool filling_ = false;
};

}  // namespace vel::editor
