/*
 * Shows the numeric results of a simulation experiment in an MDI child window, where a row of
 * exclusive view buttons picks one page of a stacked widget: the overall protocol text, the nine
 * input-data protocols in tabs, a results, events or BKINA table, or the type-8 brake panel.
 * NastavUnVysl loads a run by locating the case and experiment rows, caching the protocol texts
 * and preparing grid_, and then redisplays the pressed view through RunPressedView. A stored
 * protocol text is turned into a QTextDocument only the first time its view is shown. The table's
 * rows, headers, widths and copy text all come from grid_, and TakeGridPosition copies the view's
 * scroll and current row into it before each rebuild. Report and Export work on the experiment row
 * that is current in the main data module.
 */
#include "runs/vysledky_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/checked.h"
#include "platform/number_text.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_string.h"
#include "platform/rtf.h"
#include "platform/shown_text.h"
#include "runs/report/stored_experiment.h"
#include "runs/report/widgets/code8_panel.h"
#include "runs/report/widgets/export_form.h"
#include "runs/report/widgets/rep_composite.h"
#include "runs/report/widgets/report_auswahl_form.h"
#include "runs/sim_lauf_form.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "sim/sim_store.h"

namespace vel::runs {

namespace {

// Client size in unscaled pixels; SizeForTheWidestView scales it with scale_ and may widen it.
constexpr int kDesignWidth = 840;
constexpr int kDesignHeight = 632;

// Shown when the run has steps (NVyst > 0) but no view can be filled; kNoSteps is shown otherwise.
// NormalizeLineBreaks is applied to both texts before display.
const char kNoResults[] = QT_TRANSLATE_NOOP(
    "vel::runs::TfrmVysledky",
    "Diese Resultate sind nicht verfügbar.\n\rUm die Resultate zu zeigen, bitte \"Vollständige Resultate "
    "speichern\" auswählen und die Resultate neu berechnen.");
const char kNoSteps[] =
    QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Diese Resultate sind nicht verfügbar.\n\r");

// Pairs a tab caption with the ResVstupCDS column that holds its text. Entry i is tab i and
// protocol slot i + 1, because slot 0 holds "resAlg".
struct InputTab {
  const char* caption;
  const char* column;
};
const InputTab kInputTabs[9] = {
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Wagengruppe"), "resWagGr"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Neigungen"), "resNeig"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Bogen"), "resBogen"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Weichen"), "resWeich"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Rollwiderstandes"), "resRoll"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Luftwiderstandes"), "resLuft"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Bremsen"), "resBrems"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Bremsen Bauarten"), "resBremBau"},
    {QT_TRANSLATE_NOOP("vel::runs::TfrmVysledky", "Wirkzonen"), "resWirk"}};

// A stored protocol text into a document: its paragraphs with their tab
// stops (twips; 15 twips are one pixel at 96 dpi) and formatted runs.
// A decimal stop becomes a right stop behind the position by the width of
// the field's decimal part: the text layout aligns a decimal stop on the
// next separator of the line, even one in a later field.
void FillDocument(QTextDocument* doc, const std::string& rtfText) {
  doc->clear();
  const RtfDocument rtf = RtfReader(rtfText).Document();
  const std::string& decimal = CurrentFormatSettings().decimal_separator;
  // Falls back to a point when the settings give no separator, so indexOf always searches for a
  // real character.
  const QString separator = QString::fromStdString(decimal.empty() ? std::string(".") : decimal);
  QTextCursor cursor(doc);
  bool first = true;
  for (const RtfParagraph& p : rtf.paragraphs) {
    // The paragraph font, taken from its first run, is used only to measure decimal parts for the
    // tab stops.
    QFont font(QStringLiteral("Tahoma"));
    if (!p.runs.empty()) {
      // Sizes are stored in half points, so 20 becomes 10 pt. The max keeps the size at least half
      // a point when a run has none.
      font.setPointSizeF(std::max(1, p.runs.front().font_size_half_points) / 2.0);
      font.setBold(p.runs.front().bold);
    }
    const QFontMetricsF metrics(font);
    const QStringList fields = Q(p.Text()).split(QLatin1Char('\t'));
    QTextBlockFormat block;
    QList<QTextOption::Tab> tabs;
    for (std::size_t i = 0; i < p.tab_stops.size(); ++i) {
      const TabStop& t = p.tab_stops[i];
      // For example, 1440 twips / 15 = 96 px, which is one inch at 96 dpi.
      const qreal position = t.position_twips / 15.0;
      switch (t.alignment) {
        case TabAlignment::kCenter:
          tabs << QTextOption::Tab(position, QTextOption::CenterTab);
          break;
        case TabAlignment::kRight:
          tabs << QTextOption::Tab(position, QTextOption::RightTab);
          break;
        case TabAlignment::kDecimal: {
          // Text before the first tab is field 0, so stop i aligns field i + 1. A stop with no
          // matching field gets no widening.
          const QString field =
              static_cast<int>(i) + 1 < fields.size() ? fields[static_cast<int>(i) + 1] : QString();
          const int at = field.indexOf(separator);
          // For a field "12.345" with separator ".", the width of ".345" is added. The right edge
          // of the number then lands that far past the stop, which puts the separator on the stop.
          const qreal decimals = at >= 0 ? metrics.horizontalAdvance(field.mid(at)) : 0.0;
          tabs << QTextOption::Tab(position + decimals, QTextOption::RightTab);
          break;
        }
        case TabAlignment::kLeft:
          tabs << QTextOption::Tab(position, QTextOption::LeftTab);
          break;
      }
    }
    block.setTabPositions(tabs);
    // The first paragraph reuses the empty block left by clear(); inserting a block there would
    // leave an empty first line.
    if (first)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block);
    first = false;
    for (const RtfRun& r : p.runs) {
      QTextCharFormat f;
      f.setFontFamilies({r.font_name.empty() ? QStringLiteral("Tahoma") : Q(r.font_name)});
      f.setFontPointSize(std::max(1, r.font_size_half_points) / 2.0);
      f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
      f.setFontItalic(r.italic);
      QString text = Q(r.text);
      // A line separator breaks the line but stays in the same block, so the paragraph's tab stops
      // still apply after the break.
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, f);
    }
  }
}

}  // namespace

// ---- header -----------------------------------------------------------------------------

ResultsHeaderView::ResultsHeaderView(ResultsGrid& grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), grid_(grid) {
  setSectionsClickable(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Interactive);
}

QSize ResultsHeaderView::sizeHint() const {
  QSize s = QHeaderView::sizeHint();
  // Four text lines tall: three header lines start half a line below the top, which leaves half a
  // line of margin at the bottom.
  s.setHeight(4 * (fontMetrics().height() + 1));
  return s;
}

void ResultsHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.rect = rect;
  opt.section = logicalIndex;
  // The style draws only the empty section frame; the header lines from grid_ are drawn on top of
  // it below.
  opt.text.clear();
  // The style leaves its own clip on the painter.
  painter->save();
  style()->drawControl(QStyle::CE_Header, &opt, painter, this);
  painter->restore();
  const HeaderText h = grid_.Header(logicalIndex);
  const int lineHeight = fontMetrics().height();
  const int top = rect.top() + (lineHeight + 1) / 2;
  painter->save();
  for (int n = 0; n < 3; ++n) {
    const QString text = Q(h.lines[static_cast<std::size_t>(n)]);
    if (text.isEmpty()) continue;
    // Only the third line can be red, and only when the header says so.
    painter->setPen(n == 2 && h.red ? QColor(255, 0, 0) : palette().color(QPalette::ButtonText));
    QRect line(rect.left(), top + n * lineHeight, rect.width(), lineHeight);
    painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
  }
  painter->restore();
}

void ResultsHeaderView::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  // Group captions are drawn only in the BKINA view and only when columns 2–9 all exist.
  if (grid_.AusgabeArt() != TAusgabe::BKINA || count() < 10) return;
  // Group captions over the retarder columns.
  QPainter p(viewport());
  const int h = fontMetrics().height() + 1;
  // Returns the viewport x range of a run of sections, so the caption boxes follow column resizing
  // and sideways scrolling.
  auto span = [this](int first, int last) {
    const int left = sectionViewportPosition(first);
    const int right = sectionViewportPosition(last) + sectionSize(last);
    return std::pair<int, int>(left, right);
  };
  const QColor fill = palette().color(QPalette::Button);
  p.setPen(palette().color(QPalette::Mid));
  auto [l1, r1] = span(2, 5);
  // Two header lines tall. It covers the top of sections 2–5, whose own lines are painted before
  // this.
  QRect g1(l1, 0, r1 - l1 - 1, 2 * h);
  p.fillRect(g1, fill);
  p.drawRect(g1);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(g1, Qt::AlignCenter | Qt::TextWordWrap, tr("Beschleunigung von der Bremse [m/sec^2]"));
  auto [l2, r2] = span(6, 9);
  // Two and a half lines tall for the two-line caption. For example, h = 16 gives 40.
  QRect g2(l2, 0, r2 - l2 - 1, RoundHalfEven(2.5 * h));
  p.fillRect(g2, fill);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(g2);
  p.setPen(palette().color(QPalette::ButtonText));
  p.drawText(g2, Qt::AlignCenter, tr("Anzahl Achsen\nin Bremse Nr"));
}

// ---- window -------------------------------------------------------------------------------

TfrmVysledky::TfrmVysledky(shell::TMainForm& main, sim::SimulationStore& store, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::Vysledky, parent),
      main_(main),
      store_(store),
      grid_(store) {
  setWindowTitle(tr("Numerische Resultate"));
  shell::SetHelpContext(this, shell::kHelpVysledky);
  // The factor that shell::ScaledLength uses for every design length in this window.
  scale_ = shell::ScaleFactor(13, main_.State().ScreenScale);

  auto* content = new QWidget;
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(3);
  v->addLayout(BuildInfoRow(content));
  v->addLayout(BuildViewButtons(content));
  v->addWidget(BuildPages(content), 1);
  setWidget(content);
  // Has to run after BuildPages, because it measures DrawGrid1 and header_.
  SizeForTheWidestView(v->contentsMargins().left());

  connect(views_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) { RunPressedView(); });
  connect(btnReport, &QPushButton::clicked, this, [this] { ReportClicked(); });
  connect(btnExport, &QPushButton::clicked, this, [this] { ExportClicked(); });
  connect(CheckBoxDetail, &QCheckBox::clicked, this, [this] { DetailClicked(); });
  // Tab index i shows protocol slot i + 1, filled on first view.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) { ShowProtocol(index + 1); });
  // The no-results page is shown until a run is presented.
  ShowPage(NoResLabel);
}

QHBoxLayout* TfrmVysledky::BuildInfoRow(QWidget* content) {
  auto* info = new QHBoxLayout;
  info->addWidget(new QLabel(tr("Simulationsfall:"), content));
  Label37 = new QLabel(content);
  info->addWidget(Label37);
  info->addSpacing(16);
  info->addWidget(new QLabel(tr("Simexperiment Name:"), content));
  Label48 = new QLabel(content);
  QFont bold = Label48->font();
  bold.setBold(true);
  Label37->setFont(bold);
  Label48->setFont(bold);
  info->addWidget(Label48, 1);
  btnReport = new QPushButton(tr("Report"), content);
  btnExport = new QPushButton(tr("Export"), content);
  // Both buttons stay disabled until PripravVystup enables them, which it does only when a
  // protocol was loaded.
  btnReport->setEnabled(false);
  btnExport->setEnabled(false);
  info->addWidget(btnReport);
  info->addWidget(btnExport);
  return info;
}

QHBoxLayout* TfrmVysledky::BuildViewButtons(QWidget* content) {
  auto* bar = new QHBoxLayout;
  views_ = new QButtonGroup(this);
  views_->setExclusive(true);
  // QT_TR_NOOP only marks the texts; tr translates them here at run time.
  auto button = [&](const char* text) {
    auto* b = new QToolButton(content);
    b->setText(tr(text));
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    views_->addButton(b);
    bar->addWidget(b);
    return b;
  };
  btnSuhrn = button(QT_TR_NOOP("Gesamtausgabe"));
  SpeedButton5 = button(QT_TR_NOOP("Eingabedaten"));
  btnCode8 = button(QT_TR_NOOP("Bremse Code 8"));
  SBResultate = button(QT_TR_NOOP("Resultate"));
  SBResult_Detail = button(QT_TR_NOOP("Resultate - Detail"));
  SBEreignisse = button(QT_TR_NOOP("Ereignisse"));
  SBBKINA = button(QT_TR_NOOP("BKINA"));
  // The overall output is the view shown first.
  btnSuhrn->setChecked(true);
  bar->addSpacing(12);
  CheckBoxDetail = new QCheckBox(tr("Detailierte Resultate"), content);
  CheckBoxDetail->setChecked(true);
  // Only ShowGridView shows it, and only for the two result views; PripravVystup hides it again
  // before every view.
  CheckBoxDetail->hide();
  bar->addWidget(CheckBoxDetail);
  bar->addStretch(1);
  return bar;
}

QStackedWidget* TfrmVysledky::BuildPages(QWidget* content) {
  pages_ = new QStackedWidget(content);
  // Page order: message, overall protocol, input tabs, table, type-8 panel. ShowPage selects pages
  // by widget, not by index.
  NoResLabel = new QLabel(Q(NormalizeLineBreaks(tr(kNoResults).toStdString())), pages_);
  NoResLabel->setAlignment(Qt::AlignCenter);
  NoResLabel->setWordWrap(true);
  pages_->addWidget(NoResLabel);
  DBRichEdit1 = new QTextEdit(pages_);
  DBRichEdit1->setReadOnly(true);
  DBRichEdit1->setLineWrapMode(QTextEdit::NoWrap);
  pages_->addWidget(DBRichEdit1);
  PageControl2 = new QTabWidget(pages_);
  // Nine tabs in kInputTabs order, with their editors kept in inputTexts_ for ShowProtocol.
  for (int i = 0; i < 9; ++i) {
    auto* e = new QTextEdit(PageControl2);
    e->setReadOnly(true);
    e->setLineWrapMode(QTextEdit::NoWrap);
    inputTexts_[static_cast<std::size_t>(i)] = e;
    PageControl2->addTab(e, tr(kInputTabs[i].caption));
  }
  pages_->addWidget(PageControl2);
  pages_->addWidget(BuildGridPage());
  PanelCode8 = new report::TCode8Panel(report::ProcessCode8State(), scale_, pages_);
  pages_->addWidget(PanelCode8);
  // The table views and the type-8 view have topics of their own.
  shell::SetHelpContext(gridPage_, shell::kHelpVysledkyGrid);
  shell::SetHelpContext(PanelCode8, shell::kHelpVysledkyCode8);
  return pages_;
}

QWidget* TfrmVysledky::BuildGridPage() {
  gridPage_ = new QWidget(pages_);
  auto* gh = new QHBoxLayout(gridPage_);
  gh->setContentsMargins(0, 0, 0, 0);
  gh->setSpacing(0);
  // A left spacer whose width ApplyCentring sets so the table sits centred in the page.
  panel9_ = new QWidget(gridPage_);
  panel9_->hide();
  gh->addWidget(panel9_);
  DrawGrid1 = new QTableView(gridPage_);
  model_ = new models::ResultsTableModel(grid_, DrawGrid1);
  header_ = new ResultsHeaderView(grid_, DrawGrid1);
  DrawGrid1->setHorizontalHeader(header_);
  DrawGrid1->setModel(model_);
  DrawGrid1->verticalHeader()->hide();
  DrawGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // With per-item scrolling, the vertical scrollbar value counts rows, which ApplyGrid relies on
  // when restoring TopRow.
  DrawGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  DrawGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  DrawGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->setWordWrap(false);
  // Lets eventFilter catch the copy keys on the table.
  DrawGrid1->installEventFilter(this);
  gh->addWidget(DrawGrid1, 1);
  // Row metrics from the grid's font: H = font height + 1.
  unitH_ = QFontMetrics(DrawGrid1->font()).height() + 1;
  // Rows are 1.52 units tall. For example, a font height of 15 gives unit 16 and rows of 24 px.
  DrawGrid1->verticalHeader()->setDefaultSectionSize(RoundHalfEven(1.52 * unitH_));
  return gridPage_;
}

void TfrmVysledky::SizeForTheWidestView(int margin) {
  // Frame width and title bar height are added so the size set here is the content size, not the
  // outer size.
  const int fw = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int th = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  // The design width, or wider where the widest view (BKINA, with the user's
  // font) needs it to show all its columns without scrolling sideways.
  int clientWidth = shell::ScaledLength(kDesignWidth, scale_);
  // Margins and table frame on both sides plus the vertical scrollbar, to which all BKINA column
  // widths are added.
  int needed = 2 * (margin + DrawGrid1->frameWidth()) + DrawGrid1->verticalScrollBar()->sizeHint().width();
  for (int w : WidthsFor(TAusgabe::BKINA)) needed += w;
  // (The main window keeps it within its client area.)
  clientWidth = std::max(clientWidth, needed);
  resize(clientWidth + 2 * fw, shell::ScaledLength(kDesignHeight, scale_) + th + fw);
}

TfrmVysledky::~TfrmVysledky() {
  DisconnectIncoming();
  // Called on the shared code-8 state that LoadProtocols fills with CtiVysl.
  report::ProcessCode8State().ZrusVysl();
}

void TfrmVysledky::ShowPage(QWidget* page) { pages_->setCurrentWidget(page); }

// ---- filling --------------------------------------------------------------------------------

void TfrmVysledky::PresentResultate(const sim::TSimExperiment& exp) { NastavUnVysl(exp); }

// The order matters: computed_, q_, the protocols, hasProtocol_ and the prepared grid must all be
// set before RunPressedView reads them.
void TfrmVysledky::NastavUnVysl(const sim::TSimExperiment& exp) {
  const std::string mode = sim::GetResultModeText(store_);
  setWindowTitle(tr("Numerische Resultate - %1").arg(Q(ShownText(exp._NSimExperiment))) + Q(mode));
  Label48->setText(Q(ShownText(exp._NSimExperiment) + mode));
  computed_ = store_.ResultatAnzeige.Berechnet;
  q_ = store_.data.Q;
  PanelCode8->ResetPosition();
  LoadProtocols(exp);
  grid_.VorbereitAusgabe();
  // The message depends on whether the run has any steps.
  NoResLabel->setText(
      Q(NormalizeLineBreaks(tr(store_.data.NVyst > 0 ? kNoResults : kNoSteps).toStdString())));
  RunPressedView();
}

void TfrmVysledky::LoadProtocols(const sim::TSimExperiment& exp) {
  data::TVelmarotDataModule& m = main_.State().Main();
  // Everything is cleared first, so each early return below leaves empty views and, through
  // PripravVystup, disabled buttons.
  hasProtocol_ = false;
  DBRichEdit1->clear();
  for (QTextEdit* e : inputTexts_) e->clear();
  protocols_ = {};
  protocolShown_ = {};
  Label37->clear();
  data::Cursor& cases = m.SimulationsFallCDS;
  const std::int32_t id = main_.State().AktualSimFallID;
  // Without the current case the window shows no case name and no protocol.
  if (!cases.Active() || cases.IsEmpty() || !cases.Locate("ID_Simulationsfall", data::Value::Int(id))) return;
  Label37->setText(Q(ShownText(cases.FieldByName("Name").AsString())));
  // The experiment's header row becomes current also for a run not computed:
  // the report and the export read the rows nested under it.
  data::Cursor& results = m.SimFallResultCDS;
  if (!results.Active() || results.IsEmpty() ||
      !results.Locate("SimExpName", data::Value::Text(exp._NSimExperiment)) || !computed_)
    return;
  // The code-8 view reads the stored protocols and steps of a computed run.
  if (const data::Row* row = results.CurrentRow())
    report::ProcessCode8State().CtiVysl(report::CopyStoredExperiment(*row), PanelCode8->Code8Only());
  data::Cursor& vstup = m.ResVstupCDS;
  // hasProtocol_ becomes true only once the input row exists, and the report, export and text
  // views all depend on it.
  if (!vstup.Active() || vstup.IsEmpty()) return;
  vstup.First();
  hasProtocol_ = true;
  // The texts are laid out only when their view is shown.
  protocols_[0] = vstup.FieldByName("resAlg").AsString();
  for (int i = 0; i < 9; ++i)
    protocols_[static_cast<std::size_t>(i + 1)] = vstup.FieldByName(kInputTabs[i].column).AsString();
}

void TfrmVysledky::ShowProtocol(int n) {
  // Slot 0 is the overall protocol and 1–9 are the tabs. Each slot is laid out once per load,
  // because LoadProtocols resets protocolShown_.
  if (n < 0 || n > 9 || protocolShown_[static_cast<std::size_t>(n)]) return;
  protocolShown_[static_cast<std::size_t>(n)] = true;
  QTextEdit* edit = n == 0 ? DBRichEdit1 : inputTexts_[static_cast<std::size_t>(n - 1)];
  FillDocument(edit->document(), protocols_[static_cast<std::size_t>(n)]);
}

void TfrmVysledky::ResetView() {
  btnSuhrn->setChecked(true);
  RunPressedView();
}

// Common reset before every view. Each Show method switches away from the message page only when
// it has data, so a view without results keeps the message.
void TfrmVysledky::PripravVystup() {
  CheckBoxDetail->hide();
  panel9_->hide();
  ShowPage(NoResLabel);
  btnReport->setEnabled(hasProtocol_);
  btnExport->setEnabled(hasProtocol_);
}

// The group is exclusive, so at most one branch runs.
void TfrmVysledky::RunPressedView() {
  PripravVystup();
  if (btnSuhrn->isChecked())
    ShowGesamtausgabe();
  else if (SBEreignisse->isChecked())
    ShowGridView(TAusgabe::Ereignisse);
  else if (SBResultate->isChecked())
    ShowGridView(TAusgabe::Result);
  else if (SBResult_Detail->isChecked())
    ShowGridView(TAusgabe::Result_Detail);
  else if (SBBKINA->isChecked())
    ShowGridView(TAusgabe::BKINA);
  else if (btnCode8->isChecked())
    ShowCode8();
  else if (SpeedButton5->isChecked())
    ShowEingabedaten();
}

void TfrmVysledky::ShowGesamtausgabe() {
  if (!computed_ || !hasProtocol_) return;
  ShowProtocol(0);
  ShowPage(DBRichEdit1);
}

void TfrmVysledky::ShowEingabedaten() {
  // Marks that no table view is active, so DetailClicked ignores the box.
  grid_.SetAusgabeArtNichts();
  if (computed_ && hasProtocol_) {
    // setCurrentIndex emits currentChanged only when the index changes, so slot 1 is also filled
    // directly.
    PageControl2->setCurrentIndex(0);
    ShowProtocol(1);
    ShowPage(PageControl2);
  }
}

void TfrmVysledky::ShowCode8() {
  grid_.SetAusgabeArtNichts();
  if (!computed_ || !hasProtocol_) return;
  // These two buttons are disabled for the type-8 view even when a protocol exists.
  btnReport->setEnabled(false);
  btnExport->setEnabled(false);
  PanelCode8->Fill(true, q_);
  ShowPage(PanelCode8);
}

report::ResultsView TfrmVysledky::PressedView() const {
  using V = report::ResultsView;
  if (SpeedButton5->isChecked()) return V::Eingabedaten;
  if (btnCode8->isChecked()) return V::Code8;
  if (SBResultate->isChecked()) return V::Resultate;
  if (SBResult_Detail->isChecked()) return V::ResultateDetail;
  if (SBEreignisse->isChecked()) return V::Ereignisse;
  if (SBBKINA->isChecked()) return V::BKINA;
  // Returned when no other button is checked, which is the overall output view.
  return V::Gesamtausgabe;
}

void TfrmVysledky::ReportClicked() {
  // Non-modal and parented to the main window, so it can outlive this window.
  auto* dialog = new report::TReportAuswahlForm(main_.State().ScreenScale, &main_);
  dialog->Preset(report::ReportPreset(PressedView(), PageControl2->currentIndex()));
  dialog->SetAsReport();
  // The report is of the experiment the main module stands on when OK is
  // pressed; the preview keeps its own copy of it.
  shell::TMainForm& main = main_;
  // Runs in the main window's context and reads the current row when the choice is made, not when
  // Report was clicked.
  connect(dialog, &report::TReportAuswahlForm::reportChosen, &main, [&main](const report::StoredSettings& s) {
    data::Cursor& results = main.State().Main().SimFallResultCDS;
    const data::Row* row = results.Active() ? results.CurrentRow() : nullptr;
    if (row == nullptr) return;
    report::TRepComposite& composite = report::TRepComposite::Install(main);
    composite.ReportSetting = s.report;
    composite.StartPreview(report::CopyStoredExperiment(*row));
  });
  dialog->show();
}

void TfrmVysledky::ExportClicked() {
  data::Cursor& results = main_.State().Main().SimFallResultCDS;
  const data::Row* row = results.Active() ? results.CurrentRow() : nullptr;
  if (row == nullptr) return;
  // Modal; the experiment row is copied at the moment of the click.
  report::TFrmExport dialog(main_, report::CopyStoredExperiment(*row), this);
  dialog.What = report::ExportWhat(PressedView(), PageControl2->currentIndex());
  dialog.SetEnabled2();
  dialog.exec();
}

void TfrmVysledky::TakeGridPosition() {
  // grid_ counts rows from 1 and the view from 0. A top row of 0 becomes 1, and rowAt returns -1
  // on an empty table, which also gives 1.
  const int top = DrawGrid1->rowAt(0);
  grid_.SetTopRow(top >= 0 ? top + 1 : 1);
  const QModelIndex current = DrawGrid1->currentIndex();
  // Without a current cell, the top row is used as the current row.
  grid_.SetCurrentRow(current.isValid() ? current.row() + 1 : grid_.TopRow());
}

void TfrmVysledky::ShowGridView(TAusgabe view) {
  // Capturing the position before NastavRadek lets the rebuilt rows keep the user's place.
  TakeGridPosition();
  if (view == TAusgabe::Result || view == TAusgabe::Result_Detail) CheckBoxDetail->show();
  // The detail box is still shown for a run that was not computed, but the table page is not.
  if (!computed_) return;
  grid_.NastavRadek(view, !CheckBoxDetail->isChecked());
  ApplyGrid();
  ShowPage(gridPage_);
}

void TfrmVysledky::DetailClicked() {
  const TAusgabe view = grid_.AusgabeArt();
  // Ignored when no table view is active or nothing was computed.
  if (!computed_ || view == TAusgabe::Nichts) return;
  TakeGridPosition();
  grid_.SetDetailChecked(CheckBoxDetail->isChecked());
  grid_.NastavRadek(view, CheckBoxDetail->isChecked());
  ApplyGrid();
}

std::vector<int> TfrmVysledky::WidthsFor(TAusgabe view) const {
  // The design widths, widened where the grid's font needs more room for a
  // column's widest value or its header lines.
  std::vector<int> widths = grid_.ColumnWidthsOf(view, scale_);
  const QFontMetrics cell(DrawGrid1->font());
  const QFontMetrics head(header_->font());
  for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
    int& w = widths[static_cast<std::size_t>(c)];
    // Plus 8 px of padding, the same padding used for header lines below.
    w = std::max(w, cell.horizontalAdvance(Q(grid_.WidestTextOf(view, c))) + 8);
    const HeaderText h = grid_.HeaderOf(view, c);
    for (const std::string& line : h.lines) w = std::max(w, head.horizontalAdvance(Q(line)) + 8);
  }
  // The size check guards the indices 6–9 used here.
  if (view == TAusgabe::BKINA && widths.size() > 9) {
    // The axle-count columns are narrow: together they must hold their
    // group caption.
    const int caption =
        std::max(head.horizontalAdvance(tr("Anzahl Achsen")), head.horizontalAdvance(tr("in Bremse Nr"))) + 8;
    const int have = widths[6] + widths[7] + widths[8] + widths[9];
    // The shortfall is spread over four columns and rounded up. For example, caption 120 and have
    // 100 give (20 + 3) / 4 = 5 per column, which adds 20 in total.
    const int more = caption > have ? (caption - have + 3) / 4 : 0;
    for (int c = 6; c <= 9; ++c) widths[static_cast<std::size_t>(c)] += more;
  }
  return widths;
}

void TfrmVysledky::ApplyGrid() {
  // The model is reset first so the new columns exist before their widths are set.
  model_->Reset();
  widths_ = WidthsFor(grid_.AusgabeArt());
  for (int c = 0; c < static_cast<int>(widths_.size()); ++c)
    DrawGrid1->setColumnWidth(c, widths_[static_cast<std::size_t>(c)]);
  header_->setFixedHeight(4 * unitH_);
  // grid_ rows are 1-based. The scrollbar value is in rows because of ScrollPerItem.
  if (grid_.RowCount() > 1) {
    DrawGrid1->setCurrentIndex(model_->index(grid_.CurrentRow() - 1, 0));
    DrawGrid1->verticalScrollBar()->setValue(grid_.TopRow() - 1);
  }
  // Needs widths_ from above, because centring uses the total column width.
  ApplyCentring();
  DrawGrid1->viewport()->update();
  header_->viewport()->update();
}

void TfrmVysledky::ApplyCentring() {
  const int width = grid_.CentringWidth(pages_->width(), widths_);
  panel9_->setFixedWidth(width);
  // The spacer shows only on the table page and only when there is room to centre.
  panel9_->setVisible(width > 0 && pages_->currentWidget() == gridPage_);
}

void TfrmVysledky::resizeEvent(QResizeEvent* event) {
  shell::TChildAncestorForm::resizeEvent(event);
  // Recentres the table when the window size changes while it is shown.
  if (pages_ && pages_->currentWidget() == gridPage_) ApplyCentring();
}

// ---- notifications ------------------------------------------------------------------------------

double TfrmVysledky::GetGridDistance() {
  // With no steps, 1.0 is returned and the grid is not read.
  if (store_.data.NVyst <= 0) return 1.0;
  TakeGridPosition();
  return grid_.GetGridDistance();
}

void TfrmVysledky::ScrollGridToDistance(double x) {
  if (store_.data.NVyst <= 0) return;
  grid_.ScrollGridToDistance(x);
  {
    // The box follows grid_'s detail state, with its signals blocked while it is set.
    QSignalBlocker block(CheckBoxDetail);
    CheckBoxDetail->setChecked(grid_.DetailChecked());
  }
  ApplyGrid();
}

// ---- copying ---------------------------------------------------------------------------------------

QString TfrmVysledky::SelectionText() const {
  const QModelIndexList selected = DrawGrid1->selectionModel()->selectedIndexes();
  // With nothing selected, the current cell alone is copied. Without a current cell the result is
  // empty, and CopySelection then leaves the clipboard alone.
  int top = 0, bottom = -1, left = 0, right = -1;
  if (selected.isEmpty()) {
    const QModelIndex c = DrawGrid1->currentIndex();
    if (!c.isValid()) return {};
    top = bottom = c.row();
    left = right = c.column();
  } else {
    // Start values above any row or column, so the loop finds the bounding rectangle of the
    // selection.
    top = left = 1 << 30;
    for (const QModelIndex& i : selected) {
      top = std::min(top, i.row());
      bottom = std::max(bottom, i.row());
      left = std::min(left, i.column());
      right = std::max(right, i.column());
    }
  }
  // Rows go to grid_ 1-based; columns are passed unchanged.
  return Q(grid_.CopyText(top + 1, left, bottom + 1, right));
}

void TfrmVysledky::CopySelection() {
  const QString text = SelectionText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool TfrmVysledky::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DrawGrid1 && event->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Ctrl+C or Ctrl+Insert on key release. The event is consumed so the table does not handle it
    // as well.
    if ((k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_C || k->key() == Qt::Key_Insert)) {
      CopySelection();
      return true;
    }
  }
  return shell::TChildAncestorForm::eventFilter(watched, event);
}

// ---- registration ---------------------------------------------------------------------------------

TfrmVysledky* ResultsWindowOf(const shell::TMainForm& main) {
  // Null when no such child is open or it is of another type.
  return qobject_cast<TfrmVysledky*>(main.Child(shell::ChildWindowKind::Vysledky));
}

void RegisterRunWindows(shell::TMainForm& main, sim::SimulationStore& store) {
  store.SetDialogs(&main.State().Dialogs());
  report::TRepComposite::Install(main);
  // The factories capture store by reference, so the store must outlive these registrations.
  main.RegisterChildWindow(
      shell::ChildWindowKind::SimLauf,
      [&store](shell::TMainForm& m) -> shell::TChildAncestorForm* { return new TSimLaufForm(m, store); });
  main.RegisterChildWindow(
      shell::ChildWindowKind::Vysledky,
      [&store](shell::TMainForm& m) -> shell::TChildAncestorForm* { return new TfrmVysledky(m, store); });
}

}  // namespace vel::runs
