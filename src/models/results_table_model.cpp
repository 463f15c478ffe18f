/*
 * Answers each Qt query by reading the grid at the moment it is asked, so the model keeps no copy
 * of the cells. Reset is the only call in the model that tells attached views anything, and it
 * must follow every change of the grid's view or rows.
 */
#include "models/results_table_model.h"

#include <algorithm>

#include "platform/qt/qt_string.h"

namespace vel::models {

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
  // The grid's header row is not a model row; std::max keeps an empty grid (RowCount 0) from
  // giving -1 rows, and a valid parent gets none because the table is flat.
  return parent.isValid() ? 0 : std::max(grid_.RowCount() - 1, 0);
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColumnCount();
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Q(grid_.CellText(index.row() + 1, index.column()));
  if (role == Qt::TextAlignmentRole) {
    const bool left = grid_.LeftAligned(index.row() + 1, index.column());
    // Every cell is centred vertically; cells the grid marks as left-aligned go left, all others
    // are centred horizontally.
    return QVariant::fromValue(Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignHCenter));
  }
  return {};
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and roles other than display get an empty variant.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const runs::HeaderText h = grid_.Header(section);
  return Q(h.lines[0] + "\n" + h.lines[1] + "\n" + h.lines[2]);
}

void ResultsTableModel::Reset() {
  // An empty begin/end pair is enough, since nothing is cached: views then ask again for the
  // counts and every cell they show.
  beginResetModel();
  endResetModel();
}

}  // namespace vel::models
