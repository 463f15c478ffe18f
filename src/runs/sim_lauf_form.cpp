/*
 * Builds the simulation-run child window and keeps it in step with a SimLaufController. The
 * constructor creates the widget groups, wires each widget's signal to a controller call,
 * registers the form in SimLaufForm and loads the project last. Most handlers run inside Guarded,
 * which reports errors and then calls Refresh. Refresh copies the controller's state back into
 * every widget while refreshing_ is set, so signals raised by that update are ignored instead of
 * feeding back into the controller. MainWindowHost lets the controller open, close and feed the
 * numeric results window and the graph window through the main window, and the form flushes any
 * deferred database save when it is destroyed.
 */
#include "runs/sim_lauf_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "graphics/graph_context.h"
#include "graphics/run_show.h"
#include "graphics/window/graph_window.h"
#include "platform/errors.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_string.h"
#include "platform/shown_text.h"
#include "runs/qt_text_measurer.h"
#include "runs/vysledky_form.h"
#include "shell/exception_handler.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::runs {

namespace {

// Client size in unscaled pixels; the constructor scales it with the screen scale and never goes
// below what the controls need.
constexpr int kDesignWidth = 750;
constexpr int kDesignHeight = 650;

// WindowText, and any value that leaves the switch, takes the window-text colour of the palette
// passed in, so labels follow the user's colour scheme.
QColor ColourOf(LabelColour c, const QPalette& palette) {
  switch (c) {
    case LabelColour::Red:
      return QColor(255, 0, 0);
    case LabelColour::Green:
      return QColor(0, 128, 0);
    case LabelColour::WindowText:
      break;
  }
  return palette.color(QPalette::WindowText);
}

// The parent owns the label and deletes it with itself.
QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// The results window that the core notifies when the displayed mode changes,
// when it is open.
class RunWindowViews : public sim::ResultViews {
 public:
  // Only a reference to the main window is kept, so that window must outlive these views; they are
  // owned by a MainWindowHost built on the same window.
  explicit RunWindowViews(const shell::TMainForm& main) : main_(main) {}
  // With no results window open this answers 1.0, so the core still gets a usable grid distance.
  double GetGridDistance() override {
    TfrmVysledky* results = ResultsWindowOf(main_);
    return results ? results->GetGridDistance() : 1.0;
  }
  // Does nothing while no results window is open.
  void ScrollGridToDistance(double x) override {
    if (TfrmVysledky* results = ResultsWindowOf(main_)) results->ScrollGridToDistance(x);
  }
  // Repaints only when a graph window exists; otherwise the call has no effect.
  void RepaintZirivo() override {
    if (graphics::TGrPlocha* graph = graphics::GrPlocha(main_)) graph->RepaintZirivo();
  }

 private:
  const shell::TMainForm& main_;
};

}  // namespace

// ---- host --------------------------------------------------------------------------

MainWindowHost::MainWindowHost(shell::TMainForm& main)
    : main_(main), views_(std::make_unique<RunWindowViews>(main)) {}
// Defined here, where RunWindowViews is a complete type, so the owning unique_ptr can destroy it.
MainWindowHost::~MainWindowHost() = default;
// The project and case IDs live in the main window's shared state, so every window sees the same
// current case.
std::int32_t MainWindowHost::AktualProjektID() const { return main_.State().AktualProjektID; }
std::int32_t MainWindowHost::AktualSimFallID() const { return main_.State().AktualSimFallID; }
void MainWindowHost::SetAktualSimFallID(std::int32_t id) { main_.State().AktualSimFallID = id; }
// Open means that a results window currently exists; the controller keeps no flag of its own for
// this.
bool MainWindowHost::NumResultsOpen() const { return ResultsWindowOf(main_) != nullptr; }
void MainWindowHost::OpenNumResults() {
  // The results window comes to the front, as a newly opened child does.
  main_.OpenfrmVysledky();
}
void MainWindowHost::CloseNumResults() {
  if (TfrmVysledky* results = ResultsWindowOf(main_)) results->close();
}
void MainWindowHost::ResetNumResults() {
  if (TfrmVysledky* results = ResultsWindowOf(main_)) results->ResetView();
}
// With no results window open, the experiment is not presented anywhere.
void MainWindowHost::PresentNumResults(sim::TSimExperiment& exp) {
  if (TfrmVysledky* results = ResultsWindowOf(main_)) results->PresentResultate(exp);
}
// Lets paint and timer events run during a long computation, while clicks and key presses stay
// queued until control returns to the event loop.
void MainWindowHost::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
// The views object is owned by this host and lives exactly as long as it.
sim::ResultViews& MainWindowHost::Views() { return *views_; }
bool MainWindowHost::GraphOpen() const { return main_.GrPlochaAktiv(); }
void MainWindowHost::CloseGraph() {
  if (graphics::TGrPlocha* graph = graphics::GrPlocha(main_)) graph->close();
}
// Without a graph window the request is dropped; otherwise the caption is set first and the run is
// then drawn into that window's own context.
void MainWindowHost::ShowGraph(const GraphRequest& request) {
  graphics::TGrPlocha* graph = graphics::GrPlocha(main_);
  if (graph == nullptr) return;
  graph->setWindowTitle(QString::fromStdString(request.caption));
  graphics::ShowRun(graph->Context(), request.run);
}
// Sets the flag on the current graph context, whether or not a graph window is open.
void MainWindowHost::SetShowSecond(bool on) { graphics::GraphContext::Current().Flags.ShowSecond = on; }

// ---- creation -------------------------------------------------------------------------

TSimLaufForm::TSimLaufForm(shell::TMainForm& main, sim::SimulationStore& store, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::SimLauf, parent), main_(main) {
  setWindowTitle(tr("Simulationslauf"));
  shell::SetHelpContext(this, shell::kHelpSimLauf);
  // Host, measurer and clock are created before the controller because the controller is handed
  // references to all three.
  host_ = std::make_unique<MainWindowHost>(main_);
  measurer_ = std::make_unique<QtTextMeasurer>();
  clock_ = std::make_unique<sim::SystemProtocolClock>();
  controller_ = std::make_unique<SimLaufController>(store, main_.State().Modules(), main_.State().Dialogs(),
                                                    *host_, *measurer_, *clock_);
  // With deferred saving, Compute leaves the file write pending; OnCompute schedules it and the
  // destructor flushes whatever is still pending.
  controller_->SetDeferFileSave(true);

  // Built without a parent; SetScrollingWidget places it in the form so that it can scroll.
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(BuildHeader());
  experimentPanel_ = BuildExperimentPanel();
  layout->addWidget(experimentPanel_);
  // The tab index is the run mode itself (0, 1 or 2), passed unchanged to ChooseMode and read back
  // from Mode().
  ExperimentModeTC = new QTabBar(content);
  ExperimentModeTC->addTab(tr("Normaler Lauf"));
  ExperimentModeTC->addTab(tr("Zielbremsung"));
  ExperimentModeTC->addTab(tr("Zulauf"));
  ExperimentModeTC->setExpanding(false);
  layout->addWidget(ExperimentModeTC);
  inputs_ = BuildInputs();
  layout->addWidget(inputs_);
  // Stretch 1 gives any extra height to the results group, not to the input groups above it.
  layout->addWidget(BuildResults(), 1);
  SetScrollingWidget(content);

  const double scale = shell::ScaleFactor(13, main_.State().ScreenScale);
  // Frame width and title-bar height turn the wanted client size into the outer size of the
  // subwindow.
  const int fw = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int th = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  QSize client(shell::ScaledLength(kDesignWidth, scale), shell::ScaledLength(kDesignHeight, scale));
  // Never smaller than the controls need with the user's font, the run's
  // messages and the summary shown: the layout must not squeeze the groups
  // above when a result with messages arrives.
  MessagesRE->show();
  // The messages box is shown just long enough for the size hint to include it, then hidden again
  // as it starts out.
  const QSize needed = content->minimumSizeHint();
  MessagesRE->hide();
  content->setMinimumSize(needed);
  client = client.expandedTo(needed);
  // A frame too small for that lets the controls scroll (the window opens
  // no larger than the frame's client area).
  resize(client.width() + 2 * fw, client.height() + th + fw);
  // Opens at the top-left corner of its parent.
  move(0, 0);

  // Changes made while refreshing are ignored, so only a tab the user picks changes the mode.
  connect(ExperimentModeTC, &QTabBar::currentChanged, this, [this](int index) {
    if (refreshing_) return;
    Guarded([&] { controller_->ChooseMode(index); });
  });
  // On each activation the controller takes in whatever other windows have changed since it was
  // last active.
  connect(this, &TChildAncestorForm::childActivated, this,
          [this] { Guarded([&] { controller_->FormActivate(); }); });
  // What the other windows change is taken on the next activation.
  Listen(&main_, &shell::TMainForm::inputDataChanged, [this] { controller_->InputDataChanged(); });
  Listen(&main_, &shell::TMainForm::simulationCaseReloadRequested,
         [this] { controller_->SimulationCaseReloadRequested(); });
  // "Numerische Ausgaben" and "Graphische Ausgaben" stay checked exactly
  // while their window is open.
  Listen(&main_, &shell::TMainForm::childWindowsChanged, [this] { ShowResultWindowButtons(); });
  // Registered globally only once every widget exists; the destructor and an accepted close clear
  // the pointer only if it still points to this form.
  SimLaufForm = this;
  // Loading comes last because Guarded ends in Refresh, which touches every widget built above.
  Guarded([&] { controller_->LoadProjekt(); });
}

TSimLaufForm::~TSimLaufForm() {
  // Incoming signals are cut first, so the main window cannot call into a form that is half
  // destroyed.
  DisconnectIncoming();
  if (controller_) {
    // No exception may leave the destructor, so a failing save is swallowed here.
    try {
      controller_->SavePendingFile();
    } catch (...) {
      // The final save at program end writes the file once more.
    }
  }
  if (SimLaufForm == this) SimLaufForm = nullptr;
}

void TSimLaufForm::closeEvent(QCloseEvent* event) {
  shell::TChildAncestorForm::closeEvent(event);
  // The global pointer is cleared only when the base class accepted the close, so a refused close
  // leaves the form registered.
  if (event->isAccepted() && SimLaufForm == this) SimLaufForm = nullptr;
}

QWidget* TSimLaufForm::BuildHeader() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(Caption(tr("Simulationsfall:"), w));
  SimFallLookupCB = new QComboBox(w);
  SimFallLookupCB->setMinimumContentsLength(24);
  SimFallLookupCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  h->addWidget(SimFallLookupCB, 1);
  EingabeBtn = new QPushButton(tr("Eingabedaten"), w);
  h->addWidget(EingabeBtn);
  // activated fires only on the user's choice, never on the programmatic changes made by
  // FillCombo, and the item data holds the case ID.
  connect(SimFallLookupCB, &QComboBox::activated, this, [this](int index) {
    const std::int32_t id = SimFallLookupCB->itemData(index).toInt();
    Guarded([&] { controller_->ChooseSimFall(id); });
  });
  // ShowHeader enables this button only while a data-edit window kind is registered.
  connect(EingabeBtn, &QPushButton::clicked, this,
          [this] { main_.OpenChild(shell::ChildWindowKind::DataEdit); });
  return w;
}

QWidget* TSimLaufForm::BuildExperimentPanel() {
  auto* box = new QGroupBox(tr("Simulationsexperiment"));
  auto* g = new QGridLayout(box);
  g->setContentsMargins(6, 4, 6, 4);
  g->addWidget(Caption(tr("Experiment:"), box), 0, 0);
  CBSimExpAuswahlN = new QComboBox(box);
  // The box is editable so a new experiment name can be typed, but NoInsert keeps typed text out
  // of the list, which only ever lists ExperimentNames.
  CBSimExpAuswahlN->setEditable(true);
  CBSimExpAuswahlN->setInsertPolicy(QComboBox::NoInsert);
  CBSimExpAuswahlN->setMinimumContentsLength(40);
  CBSimExpAuswahlN->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CBSimExpAuswahlN->lineEdit()->setMaxLength(50);
  // The filter refills the list from the stored experiments on every mouse press (see
  // eventFilter).
  CBSimExpAuswahlN->installEventFilter(this);
  g->addWidget(CBSimExpAuswahlN, 0, 1, 1, 2);
  BtnDelAusgabeDB = new QPushButton(tr("Experiment löschen"), box);
  g->addWidget(BtnDelAusgabeDB, 0, 3);
  AutoExpNameCB = new QCheckBox(tr("Experimentname automatisch vorschlagen"), box);
  AlleResSpeichernCB = new QCheckBox(tr("Vollständige Resultate speichern"), box);
  AutoExpNameCB->setChecked(true);
  AlleResSpeichernCB->setChecked(true);
  g->addWidget(AutoExpNameCB, 1, 1);
  g->addWidget(AlleResSpeichernCB, 1, 2);
  BtnClearSimExp = new QPushButton(tr("Daten rücksetzen"), box);
  g->addWidget(BtnClearSimExp, 1, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);

  // textEdited fires only for the user's typing, not for setEditText in ShowExperiment, so the
  // refresh cannot echo back into the controller.
  connect(CBSimExpAuswahlN->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& t) { controller_->SetExperimentText(t.toStdString()); });
  connect(CBSimExpAuswahlN, &QComboBox::activated, this, [this](int index) {
    if (refreshing_) return;
    Guarded([&] { controller_->PickExperiment(index); });
  });
  connect(BtnDelAusgabeDB, &QPushButton::clicked, this,
          [this] { Guarded([&] { controller_->DeleteExperimentCommand(); }); });
  connect(BtnClearSimExp, &QPushButton::clicked, this,
          [this] { Guarded([&] { controller_->ResetCommand(); }); });
  connect(AutoExpNameCB, &QCheckBox::clicked, this,
          [this](bool on) { Guarded([&] { controller_->SetAutoSuggestName(on); }); });
  // Not wrapped in Guarded, so this click triggers no Refresh of its own.
  connect(AlleResSpeichernCB, &QCheckBox::clicked, this,
          [this](bool on) { controller_->SetAlleResSpeichern(on); });
  return box;
}

QWidget* TSimLaufForm::BuildInputs() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);

  v->addWidget(BuildTrackGroup(w));
  v->addWidget(BuildWagonGroups(w));
  v->addWidget(BuildRunParameters(w));
  // Edits must already be filled by the group builders above: Zeitversatz2WG comes from the
  // second-group panel, the rest from the run parameters.
  for (QLineEdit* e : Edits) {
    // The filter handles focus entry, focus loss and Enter, where the controller validates the
    // value (see eventFilter).
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
      bool found = false;
      NumEdit n = EditOf(e, &found);
      if (found) controller_->EditChanged(n, t.toStdString());
      // Refreshing after every keystroke lets labels that depend on the edits follow at once;
      // ShowRunParameters leaves the edit's own text alone while it is unchanged.
      Refresh();
    });
  }
  return w;
}

// The track and its variants: the variant chosen, the track's data and the
// variants of its parts.
QGroupBox* TSimLaufForm::BuildTrackGroup(QWidget* parent) {
  auto* track = new QGroupBox(tr("Gleis"), parent);
  auto* tg = new QGridLayout(track);
  tg->setContentsMargins(6, 4, 6, 4);
  tg->setVerticalSpacing(2);
  tg->addWidget(Caption(tr("Gleisvariante:"), track), 0, 0);
  GleisDBLCB = new QComboBox(track);
  GleisDBLCB->setMinimumContentsLength(12);
  tg->addWidget(GleisDBLCB, 0, 1);
  const char* infoCaptions[5] = {QT_TR_NOOP("Bahnhof:"), QT_TR_NOOP("Berggleis:"),
                                 QT_TR_NOOP("Richtungsgleis:"), QT_TR_NOOP("Variante:"),
                                 QT_TR_NOOP("Bemerkung:")};
  for (int i = 0; i < 5; ++i) {
    // Three info cells per row, captions in even columns and values in odd ones: items 0 to 2 go
    // to row 1, columns 0, 2 and 4; items 3 and 4 go to row 2, columns 0 and 2.
    tg->addWidget(Caption(tr(infoCaptions[i]), track), 1 + i / 3, (i % 3) * 2);
    trackInfo_[static_cast<std::size_t>(i)] = new QLabel(track);
    tg->addWidget(trackInfo_[static_cast<std::size_t>(i)], 1 + i / 3, (i % 3) * 2 + 1);
  }
  const char* variantCaptions[7] = {QT_TR_NOOP("Neigung:"),        QT_TR_NOOP("Bogen:"),
                                    QT_TR_NOOP("Bremsen:"),        QT_TR_NOOP("Weichen:"),
                                    QT_TR_NOOP("Rollwiderstand:"), QT_TR_NOOP("Luftwiderstand:"),
                                    QT_TR_NOOP("Wirkzonen:")};
  auto* variants = new QWidget(track);
  auto* vg = new QGridLayout(variants);
  vg->setContentsMargins(0, 2, 0, 0);
  vg->setVerticalSpacing(1);
  for (int i = 0; i < 7; ++i) {
    // Four variants per row: item 5, for instance, lands in row 1 with its caption in column 2 and
    // its label in column 3.
    vg->addWidget(Caption(tr(variantCaptions[i]), variants), i / 4, (i % 4) * 2);
    variantLabels_[static_cast<std::size_t>(i)] = new QLabel(QStringLiteral("---"), variants);
    QFont f = variantLabels_[static_cast<std::size_t>(i)]->font();
    f.setBold(true);
    variantLabels_[static_cast<std::size_t>(i)]->setFont(f);
    vg->addWidget(variantLabels_[static_cast<std::size_t>(i)], i / 4, (i % 4) * 2 + 1);
  }
  // The variants block spans all six columns of the track grid, under the info rows.
  tg->addWidget(variants, 3, 0, 1, 6);
  // Only the value columns stretch, so captions keep their natural width.
  tg->setColumnStretch(1, 1);
  tg->setColumnStretch(3, 1);
  tg->setColumnStretch(5, 1);
  connect(GleisDBLCB, &QComboBox::activated, this, [this](int index) {
    const std::int32_t id = GleisDBLCB->itemData(index).toInt();
    Guarded([&] { controller_->ChooseTrack(id); });
  });
  return track;
}

// The wagon groups: the first group, the second group and the train group.
QGroupBox* TSimLaufForm::BuildWagonGroups(QWidget* parent) {
  auto* groups = new QGroupBox(tr("Wagengruppen"), parent);
  auto* gg = new QGridLayout(groups);
  gg->setContentsMargins(6, 4, 6, 4);
  gg->setVerticalSpacing(2);
  gg->addWidget(Caption(tr("Wagengruppe:"), groups), 0, 0);
  WagGrp1NCB = new QComboBox(groups);
  WagGrp1NCB->setMinimumContentsLength(12);
  gg->addWidget(WagGrp1NCB, 0, 1);
  axleLoad_ = new QLabel(groups);
  axleLoadCaption_ = new QLabel(tr("t/Achse"), groups);
  gg->addWidget(axleLoad_, 0, 2, Qt::AlignRight);
  gg->addWidget(axleLoadCaption_, 0, 3);

  // The panel builders create WagGrp2NCB, WagGrpZugNCB and both check boxes, so they must run
  // before the connections below use those pointers.
  gg->addWidget(BuildSecondGroupPanel(groups), 1, 0, 1, 4);
  gg->addWidget(BuildTrainGroupPanel(groups), 2, 0, 1, 4);
  gg->setColumnStretch(1, 1);

  connect(WagGrp1NCB, &QComboBox::activated, this, [this](int index) {
    const std::int32_t id = WagGrp1NCB->itemData(index).toInt();
    Guarded([&] { controller_->ChooseGroup1(id); });
  });
  connect(WagGrp2NCB, &QComboBox::activated, this, [this](int index) {
    const std::int32_t id = WagGrp2NCB->itemData(index).toInt();
    Guarded([&] { controller_->ChooseGroup2(id); });
  });
  connect(WagGrpZugNCB, &QComboBox::activated, this, [this](int index) {
    const std::int32_t id = WagGrpZugNCB->itemData(index).toInt();
    Guarded([&] { controller_->ChooseTrainGroup(id); });
  });
  connect(WagGrp2CheckBox, &QCheckBox::clicked, this,
          [this](bool on) { Guarded([&] { controller_->SetSecondGroupChecked(on); }); });
  connect(WagGrpZugCheckbox, &QCheckBox::clicked, this,
          [this](bool on) { Guarded([&] { controller_->SetTrainGroupChecked(on); }); });

  return groups;
}

// The second group ("2. Wagengruppe") and its time offset behind the first.
QWidget* TSimLaufForm::BuildSecondGroupPanel(QWidget* parent) {
  secondPanel_ = new QWidget(parent);
  auto* sp = new QHBoxLayout(secondPanel_);
  sp->setContentsMargins(0, 0, 0, 0);
  WagGrp2CheckBox = new QCheckBox(tr("2. Wagengruppe"), secondPanel_);
  WagGrp2NCB = new QComboBox(secondPanel_);
  WagGrp2NCB->setMinimumContentsLength(12);
  sp->addWidget(WagGrp2CheckBox);
  sp->addWidget(WagGrp2NCB, 1);
  sp->addWidget(Caption(tr("Zeitversatz"), secondPanel_));
  // This is the only edit outside the run-parameter grid; BuildInputs wires it together with the
  // others.
  Edits[static_cast<std::size_t>(NumEdit::Zeitversatz2WG)] = new QLineEdit(secondPanel_);
  sp->addWidget(Edits[static_cast<std::size_t>(NumEdit::Zeitversatz2WG)]);
  sp->addWidget(Caption(QStringLiteral("s"), secondPanel_));
  return secondPanel_;
}

// The train group ("Zuggruppe") and its weight.
QWidget* TSimLaufForm::BuildTrainGroupPanel(QWidget* parent) {
  trainPanel_ = new QWidget(parent);
  auto* zp = new QHBoxLayout(trainPanel_);
  zp->setContentsMargins(0, 0, 0, 0);
  WagGrpZugCheckbox = new QCheckBox(tr("Zuggruppe"), trainPanel_);
  WagGrpZugNCB = new QComboBox(trainPanel_);
  WagGrpZugNCB->setMinimumContentsLength(12);
  trainWeight_ = new QLabel(trainPanel_);
  trainWeightCaption_ = new QLabel(QStringLiteral("t"), trainPanel_);
  zp->addWidget(WagGrpZugCheckbox);
  zp->addWidget(WagGrpZugNCB, 1);
  zp->addWidget(trainWeight_);
  zp->addWidget(trainWeightCaption_);
  return trainPanel_;
}

// The run parameters ("Simulationsparameter").
QGroupBox* TSimLaufForm::BuildRunParameters(QWidget* parent) {
  auto* params = new QGroupBox(tr("Simulationsparameter"), parent);
  auto* pg = new QGridLayout(params);
  pg->setContentsMargins(6, 4, 6, 4);
  pg->setVerticalSpacing(1);
  struct Cell {
    NumEdit edit;
    const char* caption;
    int row, column;
  };
  // Captions go in columns 0 and 2, each edit in the column to the right of its caption, three
  // rows deep.
  const Cell cells[] = {{NumEdit::XStart, QT_TR_NOOP("Startposition [m]"), 0, 0},
                        {NumEdit::VStart, QT_TR_NOOP("Abdrückgeschw. [m/s]"), 0, 2},
                        {NumEdit::XZiel, QT_TR_NOOP("Laufweg [m]"), 1, 0},
                        {NumEdit::VZiel, QT_TR_NOOP("Zielgeschwindigkeit [m/s]"), 1, 2},
                        {NumEdit::IterationSchritt, QT_TR_NOOP("Iterationsschritt [m]"), 2, 0},
                        {NumEdit::IterationGenau, QT_TR_NOOP("Iterationsgenauigkeit [m/s]"), 2, 2}};
  for (const Cell& c : cells) {
    auto* cap = new QLabel(tr(c.caption), params);
    // The captions are kept so that ShowRunParameters can retitle the XZiel, VZiel and VStart
    // edits for each mode.
    editCaptions_[static_cast<std::size_t>(c.edit)] = cap;
    pg->addWidget(cap, c.row, c.column);
    auto* e = new QLineEdit(params);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    Edits[static_cast<std::size_t>(c.edit)] = e;
    pg->addWidget(e, c.row, c.column + 1);
  }
  // The speed at the end or at the target, beside the target-speed edit.
  LabelB.at(6) = new QLabel(params);
  // Slot 6 of the summary's B labels sits in row 1, column 4 of this grid, beside the target-speed
  // edit, not in the summary table.
  LabelB[6]->setMinimumWidth(60);
  // Hidden in some modes; the edits keep their places all the same.
  QSizePolicy keep = LabelB[6]->sizePolicy();
  // Keeping its size when hidden means the grid does not reflow when the label disappears.
  keep.setRetainSizeWhenHidden(true);
  LabelB[6]->setSizePolicy(keep);
  pg->addWidget(LabelB[6], 1, 4, Qt::AlignLeft);
  pg->setColumnStretch(1, 1);
  pg->setColumnStretch(3, 1);
  // The minimum width keeps the second caption column wide enough for its longest text.
  pg->setColumnMinimumWidth(2, 170);
  return params;
}

QWidget* TSimLaufForm::BuildResults() {
  resultsGroup_ = new QGroupBox(tr("Resultate"));
  auto* v = new QVBoxLayout(resultsGroup_);
  v->setContentsMargins(6, 4, 6, 4);
  auto* top = new QHBoxLayout;
  BerechnenBtn = new QPushButton(tr("Berechnen"), resultsGroup_);
  BerechnenBtn->setMinimumWidth(110);
  top->addWidget(BerechnenBtn);
  ResultLabel = new QLabel(resultsGroup_);
  top->addWidget(ResultLabel, 1);
  GraphResBtn = new QToolButton(resultsGroup_);
  GraphResBtn->setText(tr("Graphische Ausgaben"));
  GraphResBtn->setCheckable(true);
  // Without a registered graph window (a build without it) nothing opens.
  GraphResBtn->setEnabled(main_.HasChildWindow(shell::ChildWindowKind::GrPlocha));
  NumResBtn = new QToolButton(resultsGroup_);
  NumResBtn->setText(tr("Numerische Ausgaben"));
  NumResBtn->setCheckable(true);
  top->addWidget(GraphResBtn);
  top->addWidget(NumResBtn);
  v->addLayout(top);

  maxSpeedPanel_ = new QWidget(resultsGroup_);
  auto* mp = new QHBoxLayout(maxSpeedPanel_);
  mp->setContentsMargins(0, 0, 0, 0);
  GeschwGultigCB = new QCheckBox(tr("Auslaufgeschwindigkeit gültig"), maxSpeedPanel_);
  maxSpeedCaption_ = new QLabel(maxSpeedPanel_);
  maxSpeedValue_ = new QLabel(maxSpeedPanel_);
  mp->addWidget(GeschwGultigCB);
  mp->addStretch(1);
  mp->addWidget(maxSpeedCaption_);
  mp->addWidget(maxSpeedValue_);
  mp->addWidget(Caption(tr("[m/s]"), maxSpeedPanel_));
  v->addWidget(maxSpeedPanel_);

  MessagesRE = new QTextEdit(resultsGroup_);
  MessagesRE->setReadOnly(true);
  MessagesRE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Capped at 70 pixels with a permanent scroll bar, so long messages scroll instead of pushing
  // the summary down.
  MessagesRE->setMaximumHeight(70);
  MessagesRE->hide();
  v->addWidget(MessagesRE);
  ResultsPanel = BuildSummary();
  v->addWidget(ResultsPanel);
  v->addStretch(1);

  connect(BerechnenBtn, &QPushButton::clicked, this, [this] { OnCompute(); });
  // toggled also fires on setChecked; the refreshing_ check and the signal blockers in
  // ShowResultWindowButtons keep state syncs from opening or closing windows.
  connect(NumResBtn, &QToolButton::toggled, this, [this](bool on) {
    if (!refreshing_) OnNumResToggled(on);
  });
  connect(GraphResBtn, &QToolButton::toggled, this, [this](bool on) {
    if (!refreshing_) OnGraphResToggled(on);
  });
  connect(GeschwGultigCB, &QCheckBox::clicked, this,
          [this](bool on) { Guarded([&] { controller_->SetGeschwGueltig(on); }); });
  return resultsGroup_;
}

QWidget* TSimLaufForm::BuildSummary() {
  auto* w = new QWidget;
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 2, 0, 0);
  g->setHorizontalSpacing(14);
  g->setVerticalSpacing(2);
  auto head = [&](const QString& text, int column) {
    auto* l = new QLabel(text, w);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // Room for the longest caption wrapped to four lines, whatever the width.
    l->setMinimumHeight(4 * QFontMetrics(f).lineSpacing());
    g->addWidget(l, 0, column);
    return l;
  };
  head(tr("Distanz   [m]"), 1);
  head(tr("Geschwindigkeit [m/s]"), 2);
  head(tr("Eingegebene Auslauf- geschwindigkeit [m/s]"), 3);
  // The fourth header has no fixed text; ShowSummary fills it from the summary's Bt7 state.
  LabelBt7 = head(QString(), 4);
  // Rows 1 to 5: the row caption in column 0, the distance LabelR[k] in column 1 and the speed
  // LabelR[k + 5] in column 2; for k = 0, for instance, that is LabelR[0] and LabelR[5] in row 1.
  for (int k = 0; k < 5; ++k) {
    LabelRp[static_cast<std::size_t>(k)] = new QLabel(w);
    g->addWidget(LabelRp[static_cast<std::size_t>(k)], 1 + k, 0);
    LabelR[static_cast<std::size_t>(k)] = new QLabel(w);
    LabelR[static_cast<std::size_t>(k + 5)] = new QLabel(w);
    g->addWidget(LabelR[static_cast<std::size_t>(k)], 1 + k, 1, Qt::AlignRight);
    g->addWidget(LabelR[static_cast<std::size_t>(k + 5)], 1 + k, 2, Qt::AlignRight);
  }
  // Only rows 3 to 5 have entered exit speeds: LabelB[2..4] in column 3 and LabelB[7..9] in column
  // 4.
  for (int k = 2; k <= 4; ++k) {
    LabelB[static_cast<std::size_t>(k)] = new QLabel(w);
    LabelB[static_cast<std::size_t>(k + 5)] = new QLabel(w);
    g->addWidget(LabelB[static_cast<std::size_t>(k)], 1 + k, 3, Qt::AlignRight);
    g->addWidget(LabelB[static_cast<std::size_t>(k + 5)], 1 + k, 4, Qt::AlignRight);
  }
  // A seventh row holds one caption and one value, in columns 0 and 1.
  Label10 = new QLabel(w);
  Label11 = new QLabel(w);
  g->addWidget(Label10, 6, 0);
  g->addWidget(Label11, 6, 1, Qt::AlignRight);
  g->setColumnStretch(0, 2);
  for (int c = 1; c <= 4; ++c) g->setColumnStretch(c, 1);
  return w;
}

// ---- behaviour ------------------------------------------------------------------------------

void TSimLaufForm::Guarded(const std::function<void()>& action) {
  // An AbortError ends the action silently and any other std::exception becomes an error dialog;
  // in both cases, and on success, the form is refreshed afterwards.
  try {
    action();
  } catch (const AbortError&) {
  } catch (const std::exception& e) {
    main_.State().Dialogs().Show(DialogKind::Error, Translate("TMainForm", shell::kProgramErrorCaption),
                                 e.what(), kButtonOk);
  }
  Refresh();
}

void TSimLaufForm::ReloadProject() { LoadProjekt(); }

void TSimLaufForm::LoadProjekt() {
  Guarded([&] { controller_->LoadProjekt(); });
}

void TSimLaufForm::OnCompute() {
  // Leaving the edit that still has the focus stores its value first.
  if (QWidget* f = QApplication::focusWidget()) {
    bool found = false;
    NumEdit n = EditOf(f, &found);
    if (found && !controller_->LeaveEdit(n, static_cast<QLineEdit*>(f)->text().toStdString())) {
      Refresh();
      f->setFocus();
      return;
    }
  }
  // If Compute throws, Guarded catches it and outcome keeps this initial Computed value.
  ComputeOutcome outcome = ComputeOutcome::Computed;
  Guarded([&] { outcome = controller_->Compute(); });
  // A missing experiment name sends the focus to the name box so the user can type one.
  if (outcome == ComputeOutcome::NoName) CBSimExpAuswahlN->setFocus();
  // The result is shown first; the database file follows right after.
  if (controller_->FileSavePending())
    QTimer::singleShot(0, this, [this] { Guarded([&] { controller_->SavePendingFile(); }); });
}

void TSimLaufForm::ShowResultWindowButtons() {
  // Blocking the signals keeps these setChecked calls from opening or closing windows through the
  // toggled handlers.
  QSignalBlocker blockNum(NumResBtn);
  NumResBtn->setChecked(ResultsWindowOf(main_) != nullptr);
  QSignalBlocker blockGraph(GraphResBtn);
  GraphResBtn->setChecked(main_.GrPlochaAktiv());
}

void TSimLaufForm::OnGraphResToggled(bool on) {
  Guarded([&] {
    if (on) {
      main_.OpenGrPlocha();
      controller_->ShowGraphResults();
    } else {
      host_->CloseGraph();
    }
  });
  // The button is set from the real window state afterwards, so a window that failed to open
  // leaves it unchecked.
  ShowResultWindowButtons();
}

void TSimLaufForm::OnNumResToggled(bool on) {
  Guarded([&] {
    if (on) {
      host_->OpenNumResults();
      controller_->PresentNumResults();
    } else {
      host_->CloseNumResults();
    }
  });
}

// A linear search over the edits; when the object is not one of them, found is false and the
// returned XStart means nothing, so callers must test found.
NumEdit TSimLaufForm::EditOf(QObject* object, bool* found) const {
  for (int i = 0; i < kNumEditCount; ++i) {
    if (Edits[static_cast<std::size_t>(i)] == object) {
      *found = true;
      return static_cast<NumEdit>(i);
    }
  }
  *found = false;
  return NumEdit::XStart;
}

bool TSimLaufForm::eventFilter(QObject* watched, QEvent* event) {
  // Fills the list before the popup drops, so it shows the experiments stored right now.
  if (watched == CBSimExpAuswahlN && event->type() == QEvent::MouseButtonPress) {
    // The list is rebuilt from the stored experiments when it drops down.
    Guarded([&] { controller_->FillExperimentCombo(); });
  }
  bool found = false;
  const NumEdit n = EditOf(watched, &found);
  if (found) {
    auto* e = static_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::FocusIn) {
      // Entering an edit tells the controller the value as it stood on entry.
      controller_->EnterEdit(n, e->text().toStdString());
    } else if ((event->type() == QEvent::FocusOut && !leaving_) ||
               (event->type() == QEvent::KeyPress &&
                (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter))) {
      // A hidden edit that loses focus is not validated.
      if (event->type() == QEvent::FocusOut && e->isHidden()) return false;
      leaving_ = true;
      bool accepted = true;
      Guarded([&] { accepted = controller_->LeaveEdit(n, e->text().toStdString()); });
      leaving_ = false;
      if (!accepted) {
        // Refocusing is deferred to the event loop because a focus change is still in progress;
        // the QPointer skips it if the edit is gone by then.
        QPointer<QLineEdit> edit(e);
        QTimer::singleShot(0, this, [edit] {
          if (edit) {
            edit->setFocus();
            edit->selectAll();
          }
        });
      } else if (event->type() == QEvent::KeyPress) {
        // After an accepted Enter the focus stays in the edit, so its current text becomes the new
        // entry value.
        controller_->EnterEdit(n, e->text().toStdString());
      }
    }
  }
  // Events are never consumed here: every one continues to the base class.
  return shell::TChildAncestorForm::eventFilter(watched, event);
}

// ---- showing the state ------------------------------------------------------------------------

void TSimLaufForm::FillCombo(QComboBox* box, const std::vector<ListItem>& items, std::int32_t selected,
                             bool withNone) {
  // The list is rebuilt only when a text or an ID differs, so an unchanged list keeps its popup
  // state; the blocker keeps activated and index signals quiet meanwhile.
  QSignalBlocker block(box);
  bool same = box->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < box->count(); ++i)
    same = box->itemText(i) == Q(ShownText(items[static_cast<std::size_t>(i)].text)) &&
           box->itemData(i).toInt() == items[static_cast<std::size_t>(i)].id;
  if (!same) {
    box->clear();
    for (const ListItem& it : items) box->addItem(Q(ShownText(it.text)), it.id);
  }
  (void)withNone;
  // An ID not in the list makes findData answer -1, which leaves the box with no current item.
  box->setCurrentIndex(box->findData(selected));
}

void TSimLaufForm::ApplyLabel(QLabel* label, const LabelState& s) {
  label->setText(Q(NormalizeLineBreaks(s.text)));
  QPalette p = label->palette();
  // The colour is resolved against the form's palette, not the label's own, whose window-text
  // colour this line overrides.
  p.setColor(QPalette::WindowText, ColourOf(s.colour, palette()));
  label->setPalette(p);
  label->setVisible(s.visible);
  label->setEnabled(s.enabled);
}

void TSimLaufForm::Refresh() {
  // refreshing_ stops nested refreshes caused by signals from the widgets being updated, and the
  // controller check covers calls made when no controller exists.
  if (refreshing_ || !controller_) return;
  refreshing_ = true;
  SimLaufController& c = *controller_;
  ShowHeader(c);
  ShowCasePanels(c);
  ShowExperiment(c);
  ShowTrack(c);
  ShowWagonGroups(c);
  ShowRunParameters(c);
  ShowMaxSpeed(c);
  ShowComputeButton(c);
  ShowResultState(c);
  ShowSummary(c);
  ShowResultWindowButtons();
  refreshing_ = false;
}

// The simulation case chosen and the button to its input data.
void TSimLaufForm::ShowHeader(const SimLaufController& c) {
  setWindowTitle(Q(c.Caption()));
  FillCombo(SimFallLookupCB, c.SimFaelle(), c.SelectedSimFall(), false);
  // Checked on every refresh, since the registered child windows are read from the main window
  // each time.
  EingabeBtn->setEnabled(main_.HasChildWindow(shell::ChildWindowKind::DataEdit));
}

// The experiment, its inputs and its results only while a case is chosen.
void TSimLaufForm::ShowCasePanels(const SimLaufController& c) {
  // Inputs are only disabled, so the track and group data stay readable without a case, while the
  // experiment, mode and results parts are hidden.
  const bool casePanels = c.CasePanelsVisible();
  experimentPanel_->setVisible(casePanels);
  experimentPanel_->setEnabled(casePanels);
  ExperimentModeTC->setVisible(casePanels);
  ExperimentModeTC->setEnabled(casePanels);
  inputs_->setEnabled(casePanels);
  resultsGroup_->setVisible(casePanels);
  resultsGroup_->setEnabled(casePanels);
}

// The experiment's name among the stored ones, its switches and its run mode.
void TSimLaufForm::ShowExperiment(const SimLaufController& c) {
  {
    QSignalBlocker block(CBSimExpAuswahlN);
    QStringList names;
    for (const std::string& n : c.ExperimentNames()) names << Q(n);
    // The list is replaced only when the names differ, and the edit text is reset only when it
    // differs, so typing in progress keeps its cursor.
    bool same = CBSimExpAuswahlN->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i) same = CBSimExpAuswahlN->itemText(i) == names[i];
    if (!same) {
      CBSimExpAuswahlN->clear();
      CBSimExpAuswahlN->addItems(names);
    }
    if (CBSimExpAuswahlN->currentText() != Q(c.ExperimentText()))
      CBSimExpAuswahlN->setEditText(Q(c.ExperimentText()));
  }
  AutoExpNameCB->setChecked(c.AutoSuggestName());
  AlleResSpeichernCB->setChecked(c.AlleResSpeichern());
  {
    QSignalBlocker block(ExperimentModeTC);
    // Blocked, so setting the mode's tab does not call ChooseMode again.
    ExperimentModeTC->setCurrentIndex(c.Mode());
  }
}

// The track variant chosen, the track's data and its variants.
void TSimLaufForm::ShowTrack(const SimLaufController& c) {
  FillCombo(GleisDBLCB, c.Tracks(), c.SelectedTrack(), false);
  for (int i = 0; i < 5; ++i)
    trackInfo_[static_cast<std::size_t>(i)]->setText(Q(c.TrackInfo()[static_cast<std::size_t>(i)]));
  for (int i = 0; i < 7; ++i)
    variantLabels_[static_cast<std::size_t>(i)]->setText(Q(c.VariantNames()[static_cast<std::size_t>(i)]));
}

// The three groups, which of them take part and, in a run-in, the weights.
void TSimLaufForm::ShowWagonGroups(const SimLaufController& c) {
  FillCombo(WagGrp1NCB, c.Groups(), c.Group1(), false);
  FillCombo(WagGrp2NCB, c.Groups(), c.Group2(), false);
  FillCombo(WagGrpZugNCB, c.Groups(), c.TrainGroup(), false);
  WagGrp2CheckBox->setChecked(c.SecondGroupChecked());
  WagGrpZugCheckbox->setChecked(c.TrainGroupChecked());
  WagGrp2NCB->setEnabled(c.SecondGroupChecked());
  WagGrpZugNCB->setEnabled(c.TrainGroupChecked());
  secondPanel_->setVisible(c.SecondGroupPanelVisible());
  trainPanel_->setVisible(c.TrainGroupPanelVisible());
  // Axle load and train weight appear only in the run-in mode.
  const bool runIn = c.Mode() == sim::kModeZulauf;
  axleLoad_->setText(Q(c.AxleLoadText()));
  axleLoad_->setVisible(runIn);
  axleLoadCaption_->setVisible(runIn);
  trainWeight_->setText(Q(c.TrainWeightText()));
  trainWeight_->setVisible(runIn);
  trainWeightCaption_->setVisible(runIn);
}

// The run parameters' values and their captions, which follow the mode.
void TSimLaufForm::ShowRunParameters(const SimLaufController& c) {
  for (int i = 0; i < kNumEditCount; ++i) {
    QLineEdit* e = Edits[static_cast<std::size_t>(i)];
    const EditState& s = c.Edit(static_cast<NumEdit>(i));
    // Text is set only when it differs, because every keystroke triggers Refresh and resetting an
    // unchanged text would move the user's cursor.
    if (e->text() != Q(s.text)) e->setText(Q(s.text));
    e->setEnabled(s.enabled);
  }
  editCaptions_[static_cast<std::size_t>(NumEdit::XZiel)]->setText(Q(c.XZielCaption()) + tr(" [m]"));
  editCaptions_[static_cast<std::size_t>(NumEdit::VZiel)]->setText(Q(c.VZielCaption()) + tr(" [m/s]"));
  // In the normal run the target-speed caption is greyed out.
  editCaptions_[static_cast<std::size_t>(NumEdit::VZiel)]->setEnabled(c.Mode() != sim::kModeNormalerLauf);
  editCaptions_[static_cast<std::size_t>(NumEdit::VStart)]->setText(Q(c.VStartCaption()) + tr(" [m/s]"));
}

// In target braking and the run-in: the highest admissible speed the
// search found and whether the exit speeds are taken as valid.
void TSimLaufForm::ShowMaxSpeed(const SimLaufController& c) {
  GeschwGultigCB->setChecked(c.GeschwGueltig());
  maxSpeedPanel_->setVisible(c.GeschwGueltigVisible());
  maxSpeedCaption_->setText(Q(c.MaxSpeedCaption()));
  maxSpeedValue_->setText(Q(c.MaxSpeedText()));
}

// "Berechnen": red and bold while the shown result is stale.
void TSimLaufForm::ShowComputeButton(const SimLaufController& c) {
  QFont bf = BerechnenBtn->font();
  bf.setBold(c.Stale());
  // The point size is fixed at 9 whatever the form's font.
  bf.setPointSize(9);
  BerechnenBtn->setFont(bf);
  QPalette bp = BerechnenBtn->palette();
  // While the result is not stale, the button uses the form's own button-text colour.
  bp.setColor(QPalette::ButtonText, c.Stale() ? QColor(255, 0, 0) : palette().color(QPalette::ButtonText));
  BerechnenBtn->setPalette(bp);
}

// The result's line, its messages and whether the summary is shown.
void TSimLaufForm::ShowResultState(const SimLaufController& c) {
  const ResultState& st = c.State();
  ResultLabel->setText(Q(st.text));
  QFont rf = ResultLabel->font();
  rf.setBold(st.bold);
  ResultLabel->setFont(rf);
  QPalette rp = ResultLabel->palette();
  rp.setColor(QPalette::WindowText, ColourOf(st.colour, palette()));
  ResultLabel->setPalette(rp);
  // Line breaks are normalized and surrounding blank space is trimmed before the messages are
  // shown.
  MessagesRE->setPlainText(Q(NormalizeLineBreaks(st.messages)).trimmed());
  MessagesRE->setVisible(st.messagesVisible);
  ResultsPanel->setVisible(st.summaryVisible);
}

// The summary table of the run (the labels of result_summary.h).
void TSimLaufForm::ShowSummary(const SimLaufController& c) {
  const ResultSummary& s = c.Summary();
  for (int k = 0; k < 5; ++k)
    ApplyLabel(LabelRp[static_cast<std::size_t>(k)], s.Rp[static_cast<std::size_t>(k)]);
  for (int i = 0; i < 10; ++i)
    ApplyLabel(LabelR[static_cast<std::size_t>(i)], s.R[static_cast<std::size_t>(i)]);
  // Slot 5 has no label; slot 6 is the label beside the target-speed edit, the others sit in the
  // summary table.
  for (int i : {2, 3, 4, 6, 7, 8, 9})
    ApplyLabel(LabelB[static_cast<std::size_t>(i)], s.B[static_cast<std::size_t>(i)]);
  ApplyLabel(LabelBt7, s.Bt7);
  QFont hf = LabelBt7->font();
  // The header is kept bold like the other summary headers after its state is applied.
  hf.setBold(true);
  LabelBt7->setFont(hf);
  ApplyLabel(Label10, s.Label10);
  ApplyLabel(Label11, s.Label11);
}

}  // namespace vel::runs
