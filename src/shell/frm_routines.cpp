#include "shell/frm_routines.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "shell/app_state.h"
#include "shell/shell_state.h"

namespace vel::shell {

void ScaleGridColumns(QTableView* grid, double factor) {
  QHeaderView* header = grid->horizontalHeader();
  for (int c = 0; c < header->count(); ++c)
    grid->setColumnWidth(c, ScaledLength(grid->columnWidth(c), factor));
}

void ScaleClientSize(QWidget* window, int designWidth, int designHeight, double factor) {
  const QSize wanted(ScaledLength(designWidth, factor), ScaledLength(designHeight, factor));
  window->resize(wanted.expandedTo(window->minimumSizeHint()));
}

void CentreOn(QWidget* window, const QWidget* over) {
  QRect area;
  if (over && over->isVisible()) {
    area = over->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isNull()) return;
  const QSize size = window->frameGeometry().size();
  QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    topLeft.setX(std::max(avail.left(), std::min(topLeft.x(), avail.right() + 1 - size.width())));
    topLeft.setY(std::max(avail.top(), std::min(topLeft.y(), avail.bottom() + 1 - size.height())));
  }
  window->move(topLeft);
}

double DialogScaleFactor() {
  return ScaleFactor(13, HasCurrentAppState() ? CurrentAppState().ScreenScale : 1.0);
}

}  // namespace vel::shell
