/*
 * Keeps a view's selection model and the cursor's current row in step. Model signals push the
 * cursor's row into the selection, and the selection's currentChanged moves the cursor. The
 * syncing_ flag stops either direction from feeding back into the other.
 */
#include "models/cursor_column_model.h"

namespace vel::models {

CursorColumnModel::CursorColumnModel(data::Cursor& cursor, std::string field, QString heading,
                                     QObject* parent)
    : CursorTableModel(cursor, {{std::move(field), std::move(heading)}}, parent) {
  setEditable(false);
  // A reset or a data change can replace the index of the current row, so each of these re-selects
  // as well as a move.
  auto changed = [this] {
    SelectCurrent();
    emit cursorMoved();
  };
  connect(this, &CursorTableModel::currentRowChanged, this, changed);
  connect(this, &QAbstractItemModel::modelReset, this, changed);
  connect(this, &QAbstractItemModel::dataChanged, this, changed);
}

void CursorColumnModel::BindSelection(QItemSelectionModel* selection) {
  selection_ = selection;
  connect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    setCurrentRow(current.row());
    emit cursorMoved();
  });
  SelectCurrent();
}

void CursorColumnModel::SelectCurrent() {
  if (!selection_ || syncing_) return;
  // Set while writing the selection, so the currentChanged this raises is ignored instead of
  // calling setCurrentRow back.
  syncing_ = true;
  const int row = currentRow();
  if (row >= 0 && row < rowCount())
    selection_->setCurrentIndex(index(row, 0), QItemSelectionModel::ClearAndSelect);
  else
    selection_->clear();
  syncing_ = false;
}

}  // namespace vel::models
