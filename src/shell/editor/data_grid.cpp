#include "shell/editor/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

namespace vel::editor {

DataGrid::DataGrid(data::Cursor& cursor, std::vector<CursorTableModel::Column> columns, double scale,
                   QWidget* parent)
    : QTableView(parent) {
  std::vector<int> widths;
  for (CursorTableModel::Column& c : columns) {
    widths.push_back(static_cast<int>(std::lround(c.width * scale)));
    c.width = widths.back();
  }
  model_ = new CursorTableModel(cursor, std::move(columns), this);
  setModel(model_);
  setItemDelegate(new CursorItemDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")));
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A column is never narrower than its heading.
  const QFontMetrics headerMetrics(horizontalHeader()->font());
  for (std::size_t i = 0; i < widths.size(); ++i) {
    int needed = 0;
    for (const QString& line : model_->columns()[i].heading.split('\n'))
      needed = std::max(needed, headerMetrics.horizontalAdvance(line) + 10);
    setColumnWidth(static_cast<int>(i), std::max(widths[i], needed));
  }
  setContextMenuPolicy(Qt::DefaultContextMenu);

  connect(model_, &CursorTableModel::currentRowChanged, this, [this] { syncFromCursor(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { syncFromCursor(); });
  connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { syncFromCursor(); });
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { syncFromCursor(); });
  connect(qApp, &QApplication::focusChanged, this, &DataGrid::onFocusChanged);
  syncFromCursor();
}

DataGrid::~DataGrid() { disconnect(qApp, nullptr, this, nullptr); }

int DataGrid::selectedField() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? model_->fieldIndex(i.column()) : -1;
}

std::string DataGrid::selectedFieldName() const {
  QModelIndex i = currentIndex();
  return i.isValid() ? model_->columns()[static_cast<std::size_t>(i.column())].field : std::string();
}

void DataGrid::selectField(const std::string& fieldName) {
  int column = model_->columnOfField(fieldName);
  if (column < 0) return;
  int row = std::max(0, model_->currentRow());
  if (row >= model_->rowCount()) return;
  setCurrentIndex(model_->index(row, column));
}

void DataGrid::closeCellEditor() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

bool DataGrid::postPending() {
  // An open cell editor hands its text over first.
  closeCellEditor();
  return model_->postPending();
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) return false;
  if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
  return true;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  // A line edit claims Ctrl+C, Ctrl+V and Ctrl+Del for the system clipboard
  // and its own text; in the grid they are the editor's cell and row commands.
  if (event->type() == QEvent::ShortcutOverride && watched != viewport()) {
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* a : actions())
      if (a->isEnabled() && a->shortcut() == pressed) return true;
  }
  return QTableView::eventFilter(watched, event);
}

int DataGrid::naturalWidth() const {
  int w = verticalHeader()->width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < model_->columnCount(); ++c) w += columnWidth(c);
  return w;
}

QString DataGrid::hintAt(const QPoint& viewportPos) const {
  QModelIndex index = indexAt(viewportPos);
  if (!index.isValid()) return {};
  if (state() == QAbstractItemView::EditingState && index.row() == currentIndex().row()) return {};
  QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return {};
  // The text's width in the grid's font plus the cell's margins.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  if (fontMetrics().horizontalAdvance(text) + 2 * margin <= columnWidth(index.column())) return {};
  return text;
}

bool DataGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QString text = hintAt(help->pos());
    if (text.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    // At the top-left corner of the cell above the hovered one.
    QRect cell = visualRect(indexAt(help->pos()));
    QPoint at = cell.topLeft() - QPoint(0, cell.height());
    QToolTip::showText(viewport()->mapToGlobal(at), text, viewport(), cell);
    return true;
  }
  return QTableView::viewportEvent(event);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier;
  if (plain && state() != QAbstractItemView::EditingState && model_->editable()) {
    QModelIndex cur = currentIndex();
    if (event->key() == Qt::Key_Down && cur.isValid() && cur.row() == model_->rowCount() - 1 &&
        model_->cursor().State() != data::DataSetState::Insert && model_->cursor().RecordCount() > 0) {
      // Down on the last row starts a new row, unless the last row is new itself.
      if (model_->appendRow()) setCurrentIndex(model_->index(model_->rowCount() - 1, cur.column()));
      return;
    }
    if (event->key() == Qt::Key_Insert) {
      int column = cur.isValid() ? cur.column() : 0;
      if (model_->appendRow()) setCurrentIndex(model_->index(model_->rowCount() - 1, column));
      return;
    }
    if (event->key() == Qt::Key_Escape && model_->cursor().State() != data::DataSetState::Browse) {
      model_->cancelPending();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  emit clickedOrKeyReleased();
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  emit clickedOrKeyReleased();
}

void DataGrid::contextMenuEvent(QContextMenuEvent* event) {
  QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
  if (index.isValid() && index != currentIndex()) setCurrentIndex(index);
  setFocus(Qt::PopupFocusReason);
  emit contextMenuWanted(event->globalPos());
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid()) lastColumn_ = current.column();
  if (syncing_ || !current.isValid()) return;
  if (!previous.isValid() || current.row() != previous.row()) {
    if (!model_->setCurrentRow(current.row())) {
      // The cursor refused to leave its row (the error has been shown).
      syncFromCursor();
      return;
    }
  }
  if (!previous.isValid() || current.column() != previous.column()) emit columnEntered(current.column());
}

void DataGrid::syncFromCursor() {
  if (syncing_) return;
  syncing_ = true;
  int row = model_->currentRow();
  QModelIndex cur = currentIndex();
  // A reset of the model loses the current index: the user stays in the column.
  int column = cur.isValid() ? cur.column() : std::min(lastColumn_, std::max(0, model_->columnCount() - 1));
  if (row >= 0 && row < model_->rowCount() && model_->columnCount() > 0) {
    if (!cur.isValid() || cur.row() != row) {
      selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::ClearAndSelect);
      scrollTo(model_->index(row, column));
    }
  } else if (model_->rowCount() > 0 && !cur.isValid()) {
    selectionModel()->setCurrentIndex(model_->index(0, column), QItemSelectionModel::ClearAndSelect);
  }
  syncing_ = false;
}

bool DataGrid::contains(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

void DataGrid::onFocusChanged(QWidget* old, QWidget* now) {
  if (!contains(old) || contains(now) || exitQueued_) return;
  // Closing a cell editor passes the focus on for a moment before the grid
  // takes it back: whether the grid was left is decided once events settle.
  exitQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        exitQueued_ = false;
        // Leaving counts only when the focus went to another control of the
        // same window: not to a popup menu, a message box or another window.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || contains(focus) || QApplication::activePopupWidget() || focus->window() != window())
          return;
        if (postPending()) emit exited();
      },
      Qt::QueuedConnection);
}

}  // namespace vel::editor
