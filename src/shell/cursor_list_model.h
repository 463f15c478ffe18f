// A one-column, read-only Qt model over the rows a cursor presents (the
// project grids of the project dialogs), and the wiring that keeps a view's
// current row and the cursor's current row together in both directions.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "data/cursor.h"

class QTableView;

namespace vel::shell {

class CursorColumnModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Shows `column` of the cursor's rows under the header `title`. The cursor
  // must outlive the model.
  CursorColumnModel(data::Cursor& cursor, QString column, QString title, QObject* parent = nullptr);
  ~CursorColumnModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  data::Cursor& Cursor() { return cursor_; }
  // The row index of the cursor's current row; -1 when none.
  int CurrentRow() const;

  // Keeps the view's current row on the cursor's current row and moves the
  // cursor when the user picks another row in the view.
  void Bind(QTableView* view);

 signals:
  void cursorMoved();

 private:
  void OnCursorEvent(data::CursorEvent event);
  void SelectCurrent();

  data::Cursor& cursor_;
  QString column_;
  QString title_;
  int observer_ = 0;
  QTableView* view_ = nullptr;
  bool syncing_ = false;
};

}  // namespace vel::shell
