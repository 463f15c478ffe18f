// A read-only CursorTableModel of one column (the project lists of the
// project dialogs and of the project export) that keeps a view's current row
// and the cursor's current row together in both directions: a move of the
// cursor selects its row, a row the user picks moves the cursor.
#pragma once

#include <QItemSelectionModel>
#include <QPointer>
#include <QString>
#include <string>

#include "models/cursor_table_model.h"

namespace vel::models {

class CursorColumnModel : public CursorTableModel {
  Q_OBJECT
 public:
  // Shows `field` of the cursor's rows under `heading`. The cursor must
  // outlive the model.
  CursorColumnModel(data::Cursor& cursor, std::string field, QString heading, QObject* parent = nullptr);

  // Follows and drives the current row of `selection` (a view's selection
  // model over this model).
  void BindSelection(QItemSelectionModel* selection);

 signals:
  // The cursor's current row or its rows changed (after the selection follows).
  void cursorMoved();

 private:
  void SelectCurrent();

  QPointer<QItemSelectionModel> selection_;
  bool syncing_ = false;
};

}  // namespace vel::models
