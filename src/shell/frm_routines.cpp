/*
 * Shared helpers that wire cursor lists to views and that size, scale and place windows. Lengths
 * are scaled through ScaledLength, and DialogScaleFactor derives the dialogs' factor from the
 * application state's screen scale. ScaleClientSizeShrinkingContents calls ShrinkContents
 * repeatedly until the layout's minimum fits the wanted size. CentreOn keeps its result inside the
 * primary screen.
 */
#include "shell/frm_routines.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "models/cursor_column_model.h"
#include "shell/app_state.h"
#include "shell/exception_handler.h"
#include "shell/shell_state.h"

namespace vel::shell {

void ShowCursorList(QTableView* view, models::CursorColumnModel* model) {
  // Errors raised by the model go to HandleException, that is, to the process-wide handler, or to
  // stderr when none is set.
  model->setErrorHandler(&HandleException);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view creates its selection model in setModel, so binding has to come after it.
  model->BindSelection(view->selectionModel());
}

void ScaleGridColumns(QTableView* grid, double factor) {
  QHeaderView* header = grid->horizontalHeader();
  // The current width is scaled, so calling it twice compounds the factors: 250 becomes 375 and
  // then 462.
  for (int c = 0; c < header->count(); ++c)
    grid->setColumnWidth(c, ScaledLength(grid->columnWidth(c), factor));
}

void ScaleClientSize(QWidget* window, int designWidth, int designHeight, double factor) {
  const QSize wanted(ScaledLength(designWidth, factor), ScaledLength(designHeight, factor));
  // expandedTo takes the larger value in each dimension, so the layout's minimum wins wherever it
  // exceeds the scaled design size.
  window->resize(wanted.expandedTo(window->minimumSizeHint()));
}

namespace {

// Scales the fonts a window sets (its own and every one a descendant sets for
// itself; the others follow them) and the margins and spacings of its layouts.
void ShrinkContents(QWidget* window, double k) {
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    // Only the window and widgets with a font of their own are changed; the rest inherit from
    // their parent and would otherwise shrink twice.
    if (w != window && !w->testAttribute(Qt::WA_SetFont)) continue;
    QFont f = w->font();
    // A font is sized either in points or in pixels, and the unused measure reports -1; points
    // stop at 2.0, pixels at 3.
    if (f.pointSizeF() > 0)
      f.setPointSizeF(std::max(2.0, f.pointSizeF() * k));
    else if (f.pixelSize() > 0)
      f.setPixelSize(std::max(3, ScaledLength(f.pixelSize(), k)));
    w->setFont(f);
  }
  QList<QLayout*> layouts = window->findChildren<QLayout*>();
  for (QLayout* l : layouts) {
    const QMargins m = l->contentsMargins();
    l->setContentsMargins(ScaledLength(m.left(), k), ScaledLength(m.top(), k), ScaledLength(m.right(), k),
                          ScaledLength(m.bottom(), k));
    // A negative spacing means the style's default and is left alone.
    if (l->spacing() > 0) l->setSpacing(ScaledLength(l->spacing(), k));
    // Without invalidate, minimumSizeHint could still report the old size at the next check.
    l->invalidate();
  }
}

bool Fits(const QSize& needed, const QSize& size) {
  return needed.width() <= size.width() && needed.height() <= size.height();
}

}  // namespace

void ScaleClientSizeShrinkingContents(QWidget* window, int designWidth, int designHeight, double factor) {
  const QSize wanted(ScaledLength(designWidth, factor), ScaledLength(designHeight, factor));
  // A tenth at a time, as far as the smallest font allows.
  for (int step = 0; step < 16 && !Fits(window->minimumSizeHint(), wanted); ++step) {
    const double before = window->font().pointSizeF();
    ShrinkContents(window, 0.9);
    // Stops when the window's point size no longer changes: it has reached the 2-point floor, or
    // the font is pixel-sized, where -1 stays -1.
    if (window->font().pointSizeF() == before) break;
  }
  // If shrinking was not enough, the layout's minimum still wins over the wanted size.
  window->resize(wanted.expandedTo(window->minimumSizeHint()));
}

void CentreOn(QWidget* window, const QWidget* over) {
  QRect area;
  if (over && over->isVisible()) {
    area = over->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  // The area is null when there is no visible `over` and no primary screen; the window then stays
  // where it is.
  if (area.isNull()) return;
  const QSize size = window->frameGeometry().size();
  QPoint topLeft(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    // QRect::right() is left + width - 1, hence the +1. When the window is larger than the screen,
    // max wins and its top-left corner stays visible.
    topLeft.setX(std::max(avail.left(), std::min(topLeft.x(), avail.right() + 1 - size.width())));
    topLeft.setY(std::max(avail.top(), std::min(topLeft.y(), avail.bottom() + 1 - size.height())));
  }
  window->move(topLeft);
}

double DialogScaleFactor() {
  // Falls back to a screen scale of 1.0 when there is no application state.
  return ScaleFactor(13, HasCurrentAppState() ? CurrentAppState().ScreenScale : 1.0);
}

// Translated in the "FrmRoutines" context, where kProjectListHeading is marked.
QString TranslatedHeading(const char* heading) { return QCoreApplication::translate("FrmRoutines", heading); }

}  // namespace vel::shell
