// The Qt table model of the numeric results window's grid: the cells of the
// headless results grid (runs/results_grid.h) for the view it is switched
// to, formatted only when the view asks for them, so tens of thousands of
// steps need no object per row. Model row r is grid row r + 1 (grid row 0 is
// the header, which headerData gives line by line).
//
// Not a cursor adapter: the grid reads the per-step arrays of the simulation
// store, not the project database (for database tables see
// cursor_table_model.h).
#pragma once

#include <QAbstractTableModel>

#include "runs/results_grid.h"

namespace vel::models {

class ResultsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ResultsTableModel(runs::ResultsGrid& grid, QObject* parent = nullptr)
      : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The three header lines of a column joined by line feeds.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // After the grid changed its view or rows.
  void Reset();

 private:
  runs::ResultsGrid& grid_;
};

}  // namespace vel::models
