/*
 * Adapts a data::Cursor to a one-column, read-only Qt table model and keeps a bound view's current
 * row and the cursor's current row in step. The constructor registers an observer on the cursor
 * and the destructor removes it, so the cursor must outlive the model. Cursor events reset or
 * repaint the model and then move the view's selection. A row the user picks in the view moves the
 * cursor instead. The syncing_ flag is held during either direction, so the signal that each
 * direction causes in the other returns at once rather than looping, and cursorMoved follows every
 * finished sync.
 */
#include "shell/cursor_list_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include "shell/exception_handler.h"

namespace vel::shell {

CursorColumnModel::CursorColumnModel(data::Cursor& cursor, QString column, QString title, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor), column_(std::move(column)), title_(std::move(title)) {
  // The lambda captures this; the id kept in observer_ is what the destructor hands back to
  // RemoveObserver.
  observer_ = cursor_.AddObserver([this](data::CursorEvent e) { OnCursorEvent(e); });
}

CursorColumnModel::~CursorColumnModel() { cursor_.RemoveObserver(observer_); }

int CursorColumnModel::rowCount(const QModelIndex& parent) const {
  // An inactive cursor presents no rows, and data() answers empty for it too.
  if (parent.isValid() || !cursor_.Active()) return 0;
  return cursor_.RecordCount();
}

int CursorColumnModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant CursorColumnModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || !cursor_.Active()) return {};
  data::Row* row = cursor_.RowAt(index.row());
  // The column is looked up by name on each call, so a name the cursor lacks gives empty cells
  // instead of an error.
  const int field = cursor_.FindFieldIndex(column_.toStdString());
  if (!row || field < 0) return {};
  return QString::fromStdString(cursor_.ValueOf(*row, field).AsText());
}

QVariant CursorColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0) return title_;
  return QAbstractTableModel::headerData(section, orientation, role);
}

int CursorColumnModel::CurrentRow() const {
  if (!cursor_.Active()) return -1;
  data::Row* row = cursor_.CurrentRow();
  return row ? cursor_.IndexOfRow(row) : -1;
}

void CursorColumnModel::OnCursorEvent(data::CursorEvent event) {
  // Set when the event comes from GotoRow in the view's currentChanged handler; that handler emits
  // cursorMoved itself.
  if (syncing_) return;
  syncing_ = true;
  if (event == data::CursorEvent::DataChanged) {
    beginResetModel();
    endResetModel();
  }
  // With no rows, index(rowCount() - 1, 0) would be invalid, so only a non-empty model repaints
  // all its rows.
  if (event == data::CursorEvent::RecordChanged && rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
  SelectCurrent();
  syncing_ = false;
  emit cursorMoved();
}

// The caller holds syncing_, so the view's signals do not move the cursor back.
void CursorColumnModel::SelectCurrent() {
  if (!view_) return;
  const int row = CurrentRow();
  if (row >= 0)
    view_->selectionModel()->setCurrentIndex(index(row, 0), QItemSelectionModel::ClearAndSelect);
  else
    view_->selectionModel()->clear();
}

void CursorColumnModel::Bind(QTableView* view) {
  view_ = view;
  view->setModel(this);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // An invalid current index (the selection cleared by SelectCurrent) never moves the cursor.
  connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (syncing_ || !current.isValid()) return;
            syncing_ = true;
            Guarded([&] {
              if (data::Row* row = cursor_.RowAt(current.row())) cursor_.GotoRow(row);
            });
            syncing_ = false;
            emit cursorMoved();
          });
  // Held so the currentChanged raised by the first selection does not call GotoRow on the cursor's
  // own row.
  syncing_ = true;
  SelectCurrent();
  syncing_ = false;
}

}  // namespace vel::shell
