#include "shell/editor/data_grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

#include "platform/scope_exit.h"
#include "shell/editor/cell_input.h"
#include "shell/shell_state.h"

namespace vel::editor {

namespace {

bool IsLeaveKey(const QKeyEvent* k) {
  return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier);
}

DataGrid* GridOf(QObject* object) {
  for (QObject* o = object; o; o = o->parent())
    if (auto* grid = qobject_cast<DataGrid*>(o)) return grid;
  return nullptr;
}

}  // namespace

// The client area of the main window takes Ctrl+Tab for itself (switching
// child windows) through an application-wide filter, and every child window
// binds it to its next window. In a grid the key keeps its meaning of the
// platform's grids, leaving the grid: the grid claims it before a shortcut
// can take it (Ctrl+F6 still switches the windows). The filter installed
// last sees an event first: every new grid puts this one in front again, so
// it comes before the filter of a client area made before the grid.
class GridKeyRouter : public QObject {
 public:
  static void Install() {
    static QPointer<GridKeyRouter> router;
    if (!qApp) return;
    if (!router) router = new GridKeyRouter(qApp);
    qApp->installEventFilter(router);
  }

 protected:
  explicit GridKeyRouter(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (!IsLeaveKey(k) || !watched->isWidgetType()) return false;
    DataGrid* grid = GridOf(watched);
    if (!grid) return false;
    if (type == QEvent::ShortcutOverride) {
      event->accept();  // the key press comes to the grid, not to a shortcut
      return true;
    }
    if (event->type() == QEvent::KeyPress)
      grid->leaveGrid(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
    return true;
  }
};

DataGrid::DataGrid(data::Cursor& cursor, std::vector<CursorTableModel::Column> columns, double scale,
                   QWidget* parent)
    : QTableView(parent) {
  std::vector<int> widths;
  for (CursorTableModel::Column& c : columns) {
    widths.push_back(shell::ScaledLength(c.width, scale));
    c.width = widths.back();
  }
  model_ = new CursorTableModel(cursor, std::move(columns), this);
  setModel(model_);
  delegate_ = new CursorItemDelegate(this);
  setItemDelegate(delegate_);
  // A typed value names its row (from 1, as the table checks count) and its
  // column when it is refused.
  model_->setCellWriter([this](data::Field field, const std::string& text, int row, int column) {
    SetCellFromInput(field, text, row + 1,
                     model_->columns()[static_cast<std::size_t>(column)].heading.toStdString());
  });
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
  GridKeyRouter::Install();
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

bool DataGrid::closeCellEditor() {
  if (state() != QAbstractItemView::EditingState) return true;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused_;
  }
  return true;
}

bool DataGrid::postPending() {
  // An open cell editor hands its text over first.
  if (!closeCellEditor()) return false;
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
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool editing = state() == QAbstractItemView::EditingState;
  const QModelIndex cur = currentIndex();
  if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
    // Tab and Shift+Tab reach the grid itself only without an open cell
    // editor (the editor's own Tab arrives through closeEditor).
    if (event->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
      moveToNextCell(false);
      return;
    }
    if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && mods == Qt::ShiftModifier)) {
      moveToPreviousCell(false);
      return;
    }
  }
  if (mods == Qt::NoModifier && model_->editable()) {
    if (event->key() == Qt::Key_Down && cur.isValid() && cur.row() == model_->rowCount() - 1) {
      appendAfterLastRow();
      return;
    }
    if (event->key() == Qt::Key_Insert) {
      insertBeforeCurrent();
      return;
    }
    if (event->key() == Qt::Key_Escape && !editing &&
        model_->cursor().State() != data::DataSetState::Browse) {
      model_->cancelPending();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The cell editor goes; the focus it held stays with the grid. (After a
  // message box the editor is not focused at this moment: the frame would
  // otherwise hand the focus to whatever comes next in its chain, another
  // child window.)
  const QWidget* held = window()->focusWidget();
  const bool keepFocus = held == nullptr || held == editor || contains(held);
  const ScopeExit refocus([this, keepFocus, editor] {
    const QWidget* now = window()->focusWidget();
    if (keepFocus && isVisible() && (now == nullptr || now == editor || !now->isVisible()))
      setFocus(Qt::OtherFocusReason);
  });
  // A refused text comes back for correction, in place of any move.
  refused_ = false;
  if (std::optional<CursorItemDelegate::Refusal> refusal = delegate_->takeRefusal()) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (refusal->index == currentIndex()) {
      refused_ = true;
      reopenRefused(*refusal);
    }
    return;
  }
  if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
    QTableView::closeEditor(editor, hint);
    return;
  }
  // The view's own move would wrap from the last row to the first one.
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (hint == QAbstractItemDelegate::EditNextItem)
    moveToNextCell(true);
  else
    moveToPreviousCell(true);
}

void DataGrid::reopenRefused(const CursorItemDelegate::Refusal& refusal) {
  const QModelIndex index = refusal.index;
  if (!edit(index, QAbstractItemView::EditKeyPressed, nullptr)) return;
  if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
    line->setText(refusal.text);
    line->setModified(true);  // what the refresh of the rows keeps
    line->setFocus(Qt::OtherFocusReason);
  }
}

bool DataGrid::goToCell(int row, int column, bool openEditor) {
  if (row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount()) return false;
  const QModelIndex target = model_->index(row, column);
  setCurrentIndex(target);
  // The cursor refused to move (the error has been shown): the grid stays.
  if (model_->currentRow() != row) return false;
  scrollTo(currentIndex());
  if (openEditor && (model_->flags(currentIndex()) & Qt::ItemIsEditable))
    edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
  return true;
}

void DataGrid::moveToNextCell(bool openEditor) {
  const QModelIndex cur = currentIndex();
  if (!cur.isValid()) return;
  if (cur.column() < model_->columnCount() - 1) {
    goToCell(cur.row(), cur.column() + 1, openEditor);
    return;
  }
  // Past the last column: the row is posted and takes its place in the
  // table's order; the next row after it follows, or a new row.
  if (!model_->postPending()) {
    syncFromCursor();
    return;
  }
  int row = model_->currentRow();
  if (row < 0) row = cur.row();
  if (row >= model_->rowCount() - 1) {
    if (!model_->appendRow()) return;
    row = model_->rowCount() - 1;
  } else {
    ++row;
  }
  goToCell(row, 0, openEditor);
}

void DataGrid::moveToPreviousCell(bool openEditor) {
  const QModelIndex cur = currentIndex();
  if (!cur.isValid()) return;
  if (cur.column() > 0) {
    goToCell(cur.row(), cur.column() - 1, openEditor);
    return;
  }
  if (!model_->postPending()) {
    syncFromCursor();
    return;
  }
  const int row = model_->currentRow() >= 0 ? model_->currentRow() : cur.row();
  if (row > 0) goToCell(row - 1, model_->columnCount() - 1, openEditor);
}

void DataGrid::appendAfterLastRow() {
  const int column = std::max(currentIndex().column(), 0);
  if (!closeCellEditor()) return;
  // A new row nobody typed into stays the new row.
  if (model_->cursor().State() == data::DataSetState::Insert && !model_->pendingTouched()) return;
  if (!model_->postPending()) {
    syncFromCursor();
    return;
  }
  if (model_->appendRow()) goToCell(model_->rowCount() - 1, column, false);
}

void DataGrid::insertBeforeCurrent() {
  const QModelIndex cur = currentIndex();
  const int row = cur.isValid() ? cur.row() : 0;
  const int column = cur.isValid() ? cur.column() : 0;
  if (!closeCellEditor()) return;
  if (!model_->insertRowBefore(std::min(row, std::max(model_->rowCount() - 1, 0)))) {
    syncFromCursor();
    return;
  }
  goToCell(model_->currentRow(), column, false);
}

void DataGrid::leaveGrid(bool forward) {
  // An open cell editor hands its text to the record; leaving posts it. The
  // next control is the one after the grid, not after its cell editor.
  if (!closeCellEditor()) return;
  setFocus(Qt::OtherFocusReason);
  QAbstractScrollArea::focusNextPrevChild(forward);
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

namespace {

// The window a widget belongs to as the user sees it: its child window of
// the main frame, else its top-level window.
const QWidget* OwnWindow(const QWidget* w) {
  for (; w != nullptr; w = w->parentWidget())
    if (qobject_cast<const QMdiSubWindow*>(w) != nullptr || w->isWindow()) return w;
  return nullptr;
}

}  // namespace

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
        if (!focus || contains(focus) || QApplication::activePopupWidget() || OwnWindow(focus) != OwnWindow(this))
          return;
        if (postPending()) emit exited();
      },
      Qt::QueuedConnection);
}

// ---- delegate ---------------------------------------------------------------------

QWidget* CursorItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  const auto* model = qobject_cast<const CursorTableModel*>(index.model());
  if (!model) return QStyledItemDelegate::createEditor(parent, option, index);
  if (model->isLookupColumn(index.column())) {
    auto* combo = new QComboBox(parent);
    for (const CursorTableModel::LookupChoice& c : model->lookupChoices(index.column()))
      combo->addItem(c.text, QVariant(c.key));
    // A choice is taken at once, as a lookup list in a grid does.
    connect(combo, &QComboBox::activated, this, [this, combo] {
      auto* self = const_cast<CursorItemDelegate*>(this);
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(false);
  if (int max = model->maxLength(index.column()); max > 0) edit->setMaxLength(max);
  edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
  return edit;
}

void CursorItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    QVariant key = index.data(CursorTableModel::KeyRole);
    combo->setCurrentIndex(key.isValid() ? combo->findData(key) : -1);
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // A refresh of the rows while the user types keeps what was typed.
    if (edit->isModified()) return;
    edit->setText(index.data(Qt::EditRole).toString());
    edit->setProperty("velOriginalText", edit->text());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void CursorItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
  refusal_.reset();  // only the text handed over now can come back
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    if (combo->currentIndex() < 0) return;
    QVariant key = combo->currentData();
    if (key == index.data(CursorTableModel::KeyRole)) return;
    model->setData(index, key, CursorTableModel::KeyRole);
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // Opening a cell and leaving it unchanged changes nothing.
    if (edit->text() == edit->property("velOriginalText").toString()) return;
    if (!model->setData(index, edit->text(), Qt::EditRole)) refusal_ = Refusal{index, edit->text()};
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace vel::editor
