/*
 * Builds and fills the "Bremse Code 8" panel: a header line with the retarder's name, a
 * code-8-only check box, a read-only retarder number and an up/down pair, above a step grid and an
 * axle grid. Each fill asks the shared Code8State for a Code8Display through Show and copies its
 * steps, number text, name and axles into the widgets. Clicking a step asks the state for the
 * axles of that step. The up/down and the check box write Code8Auswahl into the state and then
 * refill, with position_, max_, shown_ and q_ keeping the panel's choices between fills.
 */
#include "runs/report/widgets/code8_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vel::report {

namespace {

// Pixel height of a grid row. It is the grids' default section size and also the unit of the step
// grid's height in Fill.
constexpr int kRowHeight = 18;
// Design widths of the grids' columns (column 0 stays empty).
const std::vector<int> kStepWidths = {12, 40, 50, 87, 68, 76};
// The axle grid's design widths, for its three columns.
const std::vector<int> kAxleWidths = {12, 40, 84};
// The height cap of both grids at scale 1, scaled into gridHeight_ by the constructor.
constexpr int kGridMaxHeight = 288;

// Returns a read-only table that selects single whole rows and has no row header. Its vertical
// scroll bar is always on, and FitColumns counts that bar into the grid's width, so horizontal
// scrolling is never needed.
QTableWidget* Grid(QWidget* parent, int columns, const QStringList& captions) {
  auto* g = new QTableWidget(0, columns, parent);
  g->setHorizontalHeaderLabels(captions);
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(kRowHeight);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setWordWrap(false);
  return g;
}

// Each column at least as wide as its design width (scaled), its caption
// and its texts; the grid as wide as its columns.
void FitColumns(QTableWidget* g, const std::vector<int>& design, double scale) {
  int total = 0;
  for (int c = 0; c < g->columnCount(); ++c) {
    g->resizeColumnToContents(c);  // the widest of its texts and its caption
    // Example: at scale 1.25, column 3's design width of 87 becomes 109 px. If its texts need 120
    // px, the column gets 128 px, which is the content width plus 8 px of padding.
    const int w = std::max(static_cast<int>(std::lround(design[static_cast<std::size_t>(c)] * scale)),
                           g->columnWidth(c) + 8);
    g->setColumnWidth(c, w);
    total += w;
  }
  // The fixed width is the sum of the columns plus the scroll bar and both frame edges.
  g->setFixedWidth(total + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
}

// Cells are written from column 1 on, which keeps column 0 empty. The table owns the new items.
void SetRow(QTableWidget* g, int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) g->setItem(row, c + 1, new QTableWidgetItem(cells[c]));
}

QLabel* RedLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPixelSize(15);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  return l;
}

}  // namespace

// A function-local static is created on the first call and lives until the program ends, so the
// code-8 choice survives the closing and reopening of the results window.
Code8State& ProcessCode8State() {
  static Code8State state;
  return state;
}

TCode8Panel::TCode8Panel(Code8State& state, double scale, QWidget* parent) : QWidget(parent), state_(state) {
  auto* header = new QWidget(this);  // Panel10
  header->setAutoFillBackground(true);
  header->setBackgroundRole(QPalette::Base);
  header->setFixedHeight(static_cast<int>(std::lround(97 * scale)));
  auto* lines = new QVBoxLayout(header);
  auto* first = new QHBoxLayout;
  first->addWidget(RedLabel(tr("Resultate des Bremsverfahrens"), header));
  first->addSpacing(24);
  first->addWidget(RedLabel(tr("Bremse: "), header));
  Label97 = RedLabel(QString(), header);
  Label97->setMinimumWidth(80);
  first->addWidget(Label97);
  first->addStretch(1);
  auto* second = new QHBoxLayout;
  CheckBox1 = new QCheckBox(tr("nur für Bremse Code 8"), header);
  CheckBox1->setChecked(true);
  second->addWidget(CheckBox1);
  second->addSpacing(24);
  second->addWidget(new QLabel(tr("Resultate für Bremsabschnitt Nr.:"), header));
  // Only the up/down and the fills change this text; it starts at "1".
  Edit1 = new QLineEdit(QStringLiteral("1"), header);
  Edit1->setReadOnly(true);
  Edit1->setFixedWidth(40);
  second->addWidget(Edit1);
  auto* updown = new QVBoxLayout;
  updown->setSpacing(0);
  UpButton = new QToolButton(header);
  UpButton->setArrowType(Qt::UpArrow);
  DownButton = new QToolButton(header);
  DownButton->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {UpButton, DownButton}) b->setFixedSize(22, 13);
  updown->addWidget(UpButton);
  updown->addWidget(DownButton);
  second->addLayout(updown);
  second->addStretch(1);
  lines->addLayout(first);
  lines->addLayout(second);

  StringGrid2 =
      Grid(this, 6,
           {QString(), tr("Schritt\n[ Nr. ]"), tr("Distanz\nSpitze\n[ m ]"), tr("Geschwindigkeit\n[ m/sec ]"),
            tr("Anzahl Achsen\nin der Bremse\n[ - ]"), tr("davon aktiv\n[ m/sec^2 ]")});
  StringGrid1 = Grid(this, 3, {QString(), tr("Achse\n[ Nr. ]"), tr("Schalt-\ngeschwindigkeit\n[ m/sec ]")});
  scale_ = scale;
  FitColumns(StringGrid2, kStepWidths, scale_);
  FitColumns(StringGrid1, kAxleWidths, scale_);
  gridHeight_ = static_cast<int>(std::lround(kGridMaxHeight * scale));
  auto* grids = new QHBoxLayout;
  grids->addWidget(StringGrid2, 0, Qt::AlignTop);
  grids->addWidget(StringGrid1, 0, Qt::AlignTop);
  grids->addStretch(1);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(header);
  v->addLayout(grids, 1);

  // Row -1 comes when the current cell is cleared, and it is ignored. Inside Fill this signal is
  // blocked.
  connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row >= 0) StringGrid2Click(row);
  });
  // Up adds 1 and Down subtracts 1. UpDown1ChangingEx drops any position outside 1..max_, so a
  // click at either end changes nothing.
  connect(UpButton, &QToolButton::clicked, this, [this] { UpDown1ChangingEx(position_ + 1); });
  connect(DownButton, &QToolButton::clicked, this, [this] { UpDown1ChangingEx(position_ - 1); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
}

bool TCode8Panel::Code8Only() const { return CheckBox1->isChecked(); }

void TCode8Panel::Fill(bool shown, double q) {
  shown_ = shown;
  q_ = q;
  const Code8Display d = state_.Show(shown, Code8Only(), q);
  max_ = d.upDownMax;
  // Keeps the position within 1..max_, and at 1 even when max_ is 0. Example: the position is 3 of
  // 3 with the box unchecked; after checking it, max_ becomes 2 and the position becomes 2.
  position_ = std::clamp(position_, 1, std::max(1, max_));
  rows_ = d.steps;
  // The blocker lasts until Fill returns. The rebuild and the setCurrentCell below therefore never
  // run StringGrid2Click, and the axle grid is filled from d.axles instead.
  QSignalBlocker block(StringGrid2);
  StringGrid2->clearContents();
  StringGrid2->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const auto& c = rows_[static_cast<std::size_t>(r)].cells;
    SetRow(StringGrid2, r,
           {QString::fromStdString(c[0]), QString::fromStdString(c[1]), QString::fromStdString(c[2]),
            QString::fromStdString(c[3]), QString::fromStdString(c[4])});
  }
  FitColumns(StringGrid2, kStepWidths, scale_);
  // Without a retarder (bremse 0) the number shown before is kept.
  Edit1->setText(d.bremse > 0 ? QString::fromStdString(d.edit) : Edit1->text());
  Label97->setText(QString::fromStdString(d.name));
  FillAxles(d.axles);
  const bool any = d.bremse > 0 && !rows_.empty();
  // Without a retarder both grids collapse; with steps the step grid takes
  // the panel's height up to its limit.
  const int header = StringGrid2->horizontalHeader()->height() + 4;
  // The grid is the header height plus 18 px per row, at least one row, capped at gridHeight_. At
  // scale 1, 21 rows need the header plus 378 px, which the cap of 288 cuts.
  StringGrid2->setFixedHeight(
      d.bremse > 0 ? std::min(gridHeight_, header + kRowHeight * std::max<int>(1, rows_.size())) : header);
  // The axle grid is 234/288 of the cap, whatever its row count: 234 px at scale 1.
  StringGrid1->setFixedHeight(
      d.bremse > 0 ? std::min(gridHeight_, static_cast<int>(std::lround(234 * gridHeight_ / 288.0)))
                   : header);
  // The first step is selected only when there are steps; with no rows, row 0 would not exist.
  if (any) StringGrid2->setCurrentCell(0, 1);
  StringGrid2->setFocus();
}

void TCode8Panel::FillAxles(const std::vector<Code8AxleRow>& axles) {
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(axles.size()));
  for (int r = 0; r < static_cast<int>(axles.size()); ++r) {
    const auto& c = axles[static_cast<std::size_t>(r)].cells;
    SetRow(StringGrid1, r, {QString::fromStdString(c[0]), QString::fromStdString(c[1])});
  }
  FitColumns(StringGrid1, kAxleWidths, scale_);
}

// Uses rows_ from the last fill, so the row index matches what the grid shows.
void TCode8Panel::StringGrid2Click(int row) { FillAxles(state_.AxlesAt(rows_, row)); }

// Positions outside 1..max_ are ignored. Otherwise the number text is updated and Code8Auswahl is
// stored before the refill, so that Show uses the new choice.
void TCode8Panel::UpDown1ChangingEx(int newPosition) {
  if (newPosition < 1 || newPosition > max_) return;
  position_ = newPosition;
  Edit1->setText(QString::fromStdString(state_.EditText(Code8Only(), newPosition)));
  state_.Code8Auswahl = newPosition;
  Fill(shown_, q_);
}

// The position is kept and written to the state. The refill then clamps it to the new list's
// maximum.
void TCode8Panel::CheckBox1Click() {
  state_.Code8Auswahl = position_;
  Edit1->setText(QString::fromStdString(state_.EditText(Code8Only(), position_)));
  // Unchecked, the box reads in the colour of inactive text.
  CheckBox1->setStyleSheet(CheckBox1->isChecked()
                               ? QString()
                               : QStringLiteral("color: %1;")
                                     .arg(palette().color(QPalette::Disabled, QPalette::WindowText).name()));
  Fill(shown_, q_);
}

}  // namespace vel::report
