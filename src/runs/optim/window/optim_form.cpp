/*
 * Builds the Qt child window of the optimisation and binds it to the Optimisation core. Every
 * control's signal runs a core method through Guarded, which shows a failure as an error message
 * and then redraws all controls from the core's OptimDisplay. The core calls back through Host to
 * pump events, refresh the window and close the graph window. During the trials of a search, a
 * SearchGate and the disabled menu bar hold back other input, and closes refused meanwhile run
 * when the search returns. An event filter keeps number edits to numbers, turns focus changes into
 * the core's Enter/Exit calls, and refuses to leave an edit whose text the core rejects.
 */
#include "runs/optim/window/optim_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "graphics/window/graph_window.h"
#include "platform/qt/qt_string.h"
#include "runs/optim/optim_texts.h"
#include "runs/optim/window/search_gate.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::optim {

namespace {

// The design client size in pixels, scaled by the screen factor in the constructor, and each
// sequence row's minimum height.
constexpr int kDesignWidth = 848;
constexpr int kDesignHeight = 480;
constexpr int kRowHeight = 24;

// Sets a combo's items and selection without emitting a change.
void FillCombo(QComboBox* box, const std::vector<ListItem>& items, int index) {
  // Items are cleared and re-added only when the count, a text or an id differs, so a refresh that
  // changes nothing leaves the list alone. The index is set in either case and may be -1.
  QSignalBlocker block(box);
  bool same = box->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < box->count(); ++i)
    same = box->itemText(i) == Q(items[i].text) && box->itemData(i).toInt() == items[i].id;
  if (!same) {
    box->clear();
    for (const ListItem& item : items) box->addItem(Q(item.text), item.id);
  }
  box->setCurrentIndex(index);
}

void SetText(QLineEdit* edit, const std::string& text) {
  const QString t = Q(text);
  // setText also resets the cursor and the undo history, so an unchanged text is not set again.
  if (edit->text() != t) edit->setText(t);
}

// All three text roles are set so that the same call colours labels, buttons and line edits.
void SetRed(QWidget* w, bool bold) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  p.setColor(QPalette::ButtonText, Qt::red);
  p.setColor(QPalette::Text, Qt::red);
  w->setPalette(p);
  if (bold) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
  }
}

QToolButton* SpeedButton(const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setCheckable(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Expanding horizontally, the five mode buttons share the panel's width.
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return b;
}

// Delphi captions break with "\n\r"; a button shows one line break.
QString Caption(const char* text) {
  // The context matches the one given to QT_TRANSLATE_NOOP at the call sites, so the marked texts
  // are found when they are translated here.
  return QCoreApplication::translate("vel::optim::TFOptim", text)
      .replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

}  // namespace

OptimProcess& OptimProcess::Current() {
  // A function-local static. Every window made by RegisterOptimWindow shares these slots and this
  // state, and both outlive a closed window.
  static OptimProcess process;
  return process;
}

// What the core asks of the window: the pump, the refresh, the graph window.
class TFOptim::Host : public OptimHost {
 public:
  // Owned by host_, so the reference to the form never outlives it.
  explicit Host(TFOptim& form) : form_(form) {}
  // The gate is closed exactly while the trials run: the questions before
  // and the messages after them take their clicks and keys.
  void TrialsBegin() override { form_.CloseGate(); }
  void TrialsEnd() override { form_.OpenGate(); }
  // All events: the gate lets STOP through.
  void ProcessMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
  // Redraws all controls when the core reports a change outside a control's handler, such as after
  // a trial.
  void DisplayChanged() override { form_.ShowDisplay(); }
  void FreeGraph() override { form_.ZrusGrafVystup(); }

 private:
  TFOptim& form_;
};

TFOptim::TFOptim(shell::TMainForm& main, sim::SimulationStore& store, OptimSlots& optSlots, OptimState& state,
                 graphics::GraphContext& context, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::Optim, parent),
      main_(main),
      store_(store),
      state_(state),
      context_(context) {
  setWindowTitle(tr("Optimierung"));
  shell::SetHelpContext(this, shell::kHelpOptim);
  // host_ must exist before core_, which is constructed with it.
  host_ = std::make_unique<Host>(*this);
  core_ = std::make_unique<Optimisation>(store, main.State().Modules().DataLoadDM, main.State().Dialogs(),
                                         *host_, optSlots, state);
  diagram_ = std::make_unique<OptimDiagram>(context, store, optSlots, state);

  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(4, 4, 4, 4);
  // The slot panel spans both grid rows on the left; the mode buttons and the sequence panel stack
  // on the right.
  QWidget* slotPanel = BuildSlotPanel();
  grid->addWidget(slotPanel, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(BuildModePanel(), 0, 1);
  PanelOptim = BuildOptimPanel();
  grid->addWidget(PanelOptim, 1, 1);
  // The experiments, the sequence table and the Einfaedeln search have
  // topics of their own.
  shell::SetHelpContext(slotPanel, shell::kHelpOptimExperiments);
  shell::SetHelpContext(PanelOptim, shell::kHelpOptimSequence);
  // PanelEinfadeln is assigned inside BuildOptimPanel, so this line must come after that call.
  shell::SetHelpContext(PanelEinfadeln, shell::kHelpOptimEinfadeln);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  SetScrollingWidget(content);
  // The gate is built on Button1 (STOP), which exists only once the Einfaedeln panel is built.
  gate_ = std::make_unique<SearchGate>(Button1);
  gate_->AddCloseButton(btnEnde);  // "ENDE" closes the window, also during a search

  // The design size is scaled by the screen factor but never smaller than the content needs. The
  // window is made 8 and 30 pixels larger than that client size.
  const double f = shell::ScaleFactor(13, main.State().ScreenScale);
  QSize client(shell::ScaledLength(kDesignWidth, f), shell::ScaledLength(kDesignHeight, f));
  client = client.expandedTo(content->minimumSizeHint());
  resize(client.width() + 8, client.height() + 30);
  move(0, 0);

  SetTabOrder();
  Connect();
  // Open runs last because its Guarded refresh fills every control, so all widgets and connections
  // must already exist.
  Guarded([&] { core_->Open(); });
}

// The diagram dies with this form while the graph window may stay open, so the two are detached in
// both directions.
TFOptim::~TFOptim() {
  DisconnectIncoming();
  if (diagram_) diagram_->SetHost(nullptr);
  if (graph_) graph_->ForgetDiagram(diagram_.get());
}

// ---- building ---------------------------------------------------------------------------

QWidget* TFOptim::BuildSlotPanel() {
  // Grid columns: 0 the slot's name, 1-2 the experiment list, 3 Test, 4 the test choice, 5 the
  // wagon group, 6 the track. Row k + 1 holds slot k.
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(panel);
  g->addWidget(new QLabel(tr("Simulationsfall")), 0, 0, 1, 2);
  SimFallComboBox = new QComboBox;
  SimFallComboBox->setObjectName(QStringLiteral("SimFallComboBox"));
  g->addWidget(SimFallComboBox, 0, 2, 1, 3);
  g->addWidget(new QLabel(tr("Simulationsexperiment")), 1, 0, 1, 3);
  ZirivoLabel[0] = new QLabel(tr("Wagengruppe"));
  GleisLabel[0] = new QLabel(tr("Gleis"));
  g->addWidget(ZirivoLabel[0], 1, 5);
  g->addWidget(GleisLabel[0], 1, 6);
  // Index 0 is empty so that names[k] belongs to slot k.
  const char* names[] = {"", QT_TR_NOOP("Referenz (GS)"), QT_TR_NOOP("Exp. 2 (NS)"),
                         QT_TR_NOOP("Exp. 3 (NG)"), QT_TR_NOOP("Exp. 4 (GG)")};
  for (int k = 1; k <= kExperimentSlots; ++k) {
    g->addWidget(new QLabel(tr(names[k])), 1 + k, 0);
    ExpComboBox[k] = new QComboBox;
    // At least as wide as 20 characters (the design's 170 pixels) and as
    // the longest experiment name of the case, and never narrower: a name is
    // never cut (the window's content scrolls instead).
    ExpComboBox[k]->setMinimumContentsLength(20);
    ExpComboBox[k]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ExpComboBox[k]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The filter lets Delete or Backspace empty the slot (see eventFilter).
    ExpComboBox[k]->installEventFilter(this);
    g->addWidget(ExpComboBox[k], 1 + k, 1, 1, 2);
    TestBtn[k] = new QToolButton;
    TestBtn[k]->setText(tr("Test"));
    g->addWidget(TestBtn[k], 1 + k, 3);
    if (k >= 2) {
      // A test choice exists only from slot 2 on. It starts disabled, and ShowSlots enables it
      // from the display.
      TestRadio[k] = new QRadioButton;
      TestRadio[k]->setEnabled(false);
      g->addWidget(TestRadio[k], 1 + k, 4);
    }
    ZirivoLabel[k] = new QLabel;
    GleisLabel[k] = new QLabel;
    g->addWidget(ZirivoLabel[k], 1 + k, 5);
    g->addWidget(GleisLabel[k], 1 + k, 6);
  }
  BtnImplizit = new QPushButton(tr("Implizite aussuchen"));
  g->addWidget(BtnImplizit, 6, 0, 1, 3);
  return panel;
}

QWidget* TFOptim::BuildModePanel() {
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* h = new QHBoxLayout(panel);
  btnNormalNachfolge =
      SpeedButton(Caption(QT_TRANSLATE_NOOP("vel::optim::TFOptim", "NACHFOLGE\n\rfür Normallauf")), panel);
  btnZielbremsNachfolge =
      SpeedButton(Caption(QT_TRANSLATE_NOOP("vel::optim::TFOptim", "NACHFOLGE\n\rfür Zielbremsung")), panel);
  btnEinfadeln = SpeedButton(tr("EINFÄDELN"), panel);
  btnPermutationen = SpeedButton(tr("PERMUTATIONEN"), panel);
  btnEnde = SpeedButton(tr("ENDE"), panel);
  // ENDE is a plain button and stays outside the group below.
  btnEnde->setCheckable(false);
  for (QToolButton* b : {btnNormalNachfolge, btnZielbremsNachfolge, btnEinfadeln, btnPermutationen, btnEnde})
    h->addWidget(b);
  // The four sequence buttons are one group that may all be up: a button
  // going down releases the others at once, so the one just pressed is the
  // only one down while its set-up asks its questions.
  const std::array<QToolButton*, 4> group{btnNormalNachfolge, btnZielbremsNachfolge, btnEinfadeln,
                                          btnPermutationen};
  // Each lambda holds its own copy of the four pointers, so the handlers need no member.
  for (QToolButton* b : group)
    connect(b, &QToolButton::toggled, this, [group, b](bool down) {
      if (!down) return;
      for (QToolButton* other : group)
        if (other != b) other->setChecked(false);
    });
  return panel;
}

QWidget* TFOptim::BuildOptimPanel() {
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(panel);
  v->addWidget(BuildSequenceTable());
  v->addLayout(BuildSequenceFooter());
  PanelEinfadeln = BuildEinfadelnPanel();
  v->addWidget(PanelEinfadeln);
  v->addStretch(1);
  return panel;
}

QWidget* TFOptim::BuildSequenceTable() {
  auto* table = new QWidget;
  auto* g = new QGridLayout(table);
  g->setVerticalSpacing(0);
  const char* heads[] = {QT_TR_NOOP("SimExperiment"),
                         QT_TR_NOOP("Länge"),
                         QT_TR_NOOP("Zeitversatz berechnet"),
                         QT_TR_NOOP("Zeitversatz verwendet"),
                         QT_TR_NOOP("Toleranz \r\nVaus +  Vaus −"),
                         "",
                         QT_TR_NOOP("Von Bis"),
                         QT_TR_NOOP("Minimale Zeitreserve")};
  // "\r\n" in a header becomes a line break. Column 5 has no header of its own: its "-" box sits
  // beside the Toleranz header.
  for (int c = 0; c < 8; ++c) {
    auto* l = new QLabel(tr(heads[c]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    l->setWordWrap(true);
    g->addWidget(l, 0, c);
  }
  for (int i = 1; i <= kPositions; ++i) {
    Row& r = Rows[i];
    r.Name = new QLabel;
    // Filtered for clicks and for Space/Enter, which open the slot chooser. A QLabel draws no
    // focus frame, hence the style sheet.
    r.Name->installEventFilter(this);
    r.Name->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted palette(highlight); }"));
    r.Laenge = new QLabel;
    r.VersatzBerechnet = new QLabel;
    r.Reserve = new QLabel;
    r.TolPlus = new QCheckBox;
    r.TolMinus = new QCheckBox;
    r.VonBis = new QCheckBox;
    g->addWidget(r.Name, i, 0);
    g->addWidget(r.Laenge, i, 1);
    g->addWidget(r.VersatzBerechnet, i, 2);
    // The last row gets no offset edit, so its Versatz stays null. Every loop over the edits stops
    // before kPositions, and ShowSequenceRow checks for null.
    if (i < kPositions) {
      r.Versatz = new QLineEdit;
      r.Versatz->setMaximumWidth(80);
      r.Versatz->installEventFilter(this);
      g->addWidget(r.Versatz, i, 3);
    }
    g->addWidget(r.TolPlus, i, 4);
    g->addWidget(r.TolMinus, i, 5);
    g->addWidget(r.VonBis, i, 6);
    g->addWidget(r.Reserve, i, 7);
    g->setRowMinimumHeight(i, kRowHeight);
  }
  // One chooser serves all rows. It is a child of the table, so ShowSlotChooser can place it using
  // a name label's geometry.
  ComboBox1 = new QComboBox(table);
  ComboBox1->hide();
  return table;
}

QGridLayout* TFOptim::BuildSequenceFooter() {
  auto* bottom = new QGridLayout;
  bottom->addWidget(new QLabel(tr("Anzahl der Wagegruppen : ")), 0, 0);
  Edit25 = new QLineEdit(QStringLiteral("1"));
  // Read-only: the number changes through the spin arrows beside it, whose handler writes it here.
  Edit25->setReadOnly(true);
  Edit25->setMaximumWidth(40);
  Edit25->installEventFilter(this);
  UpDown1 = new QSpinBox;
  UpDown1->setRange(1, kPositions);
  // Only its arrows show: the number stands in Edit25 beside it.
  {
    QStyleOptionSpinBox opt;
    opt.initFrom(UpDown1);
    // Sizes an arrows-only spin box by measuring a 60-pixel box and dropping everything left of
    // its up button. For example, an up button at x = 44 gives 60 - 44 + 2 = 18 pixels.
    opt.rect = QRect(0, 0, 60, UpDown1->sizeHint().height());
    const QRect up = UpDown1->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, UpDown1);
    UpDown1->setFixedWidth(opt.rect.width() - up.left() + 2);
  }
  auto* count = new QHBoxLayout;
  count->addWidget(Edit25);
  count->addWidget(UpDown1);
  bottom->addLayout(count, 0, 1);
  bottom->addWidget(new QLabel(tr("Alle Toleranzen ")), 0, 2);
  CheckBox40 = new QCheckBox;
  bottom->addWidget(CheckBox40, 0, 3);
  bottom->addWidget(new QLabel(tr("Minimales Wert")), 0, 4);
  Label86 = new QLabel;
  bottom->addWidget(Label86, 0, 5);
  ZeichnenBtn = new QPushButton(tr("Zeichnen"));
  Button4 = new QPushButton(tr("Ende"));
  bottom->addWidget(ZeichnenBtn, 1, 0);
  bottom->addWidget(Button4, 1, 1);
  SimFallNameZeigen = new QCheckBox(tr("Experiment Name zeigen"));
  CheckBoxZeigeReserv = new QCheckBox(tr("Min. Werte zeigen"));
  bottom->addWidget(SimFallNameZeigen, 1, 2, 1, 2);
  bottom->addWidget(CheckBoxZeigeReserv, 1, 4, 1, 2);
  btn2WgGruppe = new QPushButton(
      Caption(QT_TRANSLATE_NOOP("vel::optim::TFOptim", "Graphische Ausgabe\n\rdes Simulationslaufs")));
  SetRed(btn2WgGruppe, false);
  bottom->addWidget(btn2WgGruppe, 2, 0, 1, 2);
  return bottom;
}

QWidget* TFOptim::BuildEinfadelnPanel() {
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(panel);
  const char* heads[] = {"", QT_TR_NOOP("Vaus [1] "), QT_TR_NOOP("Vaus [2] "), QT_TR_NOOP("Vaus [3]"),
                         QT_TR_NOOP("Vaus [4] ")};
  for (int k = 1; k <= 4; ++k) {
    g->addWidget(new QLabel(tr(heads[k])), 0, k - 1);
    VausEdit[k] = new QLineEdit;
    VausEdit[k]->installEventFilter(this);
    g->addWidget(VausEdit[k], 1, k - 1);
  }
  Button6a = new QPushButton(tr("Ausgaben aktualisieren"));
  g->addWidget(Button6a, 1, 4, 1, 2);
  RadioButton4 = new QRadioButton(tr("OPTIMIEREN nach Auslaufgeschwindigkeit Vaus"));
  RadioButton5 = new QRadioButton(tr("Nach Grundwiderstand W0 "));
  g->addWidget(RadioButton4, 2, 0, 1, 3);
  g->addWidget(RadioButton5, 2, 3, 1, 3);
  g->addWidget(new QLabel(tr("Wr0 eingegeben ")), 3, 0);
  auto* w0opt = new QLabel(tr("  Wr0    optimiert"));
  SetRed(w0opt, false);
  g->addWidget(w0opt, 3, 1);
  g->addWidget(new QLabel(tr("Differenz 1")), 3, 2);
  g->addWidget(new QLabel(tr("Differenz 2")), 3, 3);
  Edit10 = new QLineEdit;
  Edit11 = new QLineEdit;
  SetRed(Edit11, true);
  Label67 = new QLabel;
  Label68 = new QLabel;
  SetRed(Label67, true);
  SetRed(Label68, true);
  g->addWidget(Edit10, 4, 0);
  g->addWidget(Edit11, 4, 1);
  g->addWidget(Label67, 4, 2);
  g->addWidget(Label68, 4, 3);
  auto* auslauf = new QLabel(tr("Auslaufgeschwindigkeit : "));
  SetRed(auslauf, false);
  g->addWidget(auslauf, 5, 0);
  Edit6 = new QLineEdit;
  SetRed(Edit6, false);
  g->addWidget(Edit6, 5, 1);
  auto* dummy = new QLabel(tr("DUMMY Lange : "));
  SetRed(dummy, false);
  g->addWidget(dummy, 5, 2);
  Edit5 = new QLineEdit;
  SetRed(Edit5, false);
  g->addWidget(Edit5, 5, 3);
  OptimierungBtn = new QPushButton(tr("OPTIMIEREN"));
  Button1 = new QPushButton(tr("STOP"));
  SetRed(Button1, true);
  Button1->hide();
  // OPTIMIEREN and STOP share one cell, and ShowEinfaedelnPanel shows exactly one of them.
  g->addWidget(OptimierungBtn, 4, 4, 2, 2);
  g->addWidget(Button1, 4, 4, 2, 2);
  // The filter limits their keys to numbers and turns their focus changes into Enter/Exit calls.
  for (QLineEdit* e : {Edit10, Edit11, Edit6, Edit5}) e->installEventFilter(this);
  return panel;
}

void TFOptim::SetTabOrder() {
  for (int k = 1; k <= 4; ++k) VausEdit[k]->setObjectName(QStringLiteral("Edit%1").arg(k));
  Edit10->setObjectName(QStringLiteral("Edit10"));
  Edit11->setObjectName(QStringLiteral("Edit11"));
  Edit5->setObjectName(QStringLiteral("Edit5"));
  Edit6->setObjectName(QStringLiteral("Edit6"));
  // Leaving the number of positions hides the Einfaedeln panel (it shows the
  // table anew): Tab goes from the sequence buttons into the panel first and
  // on to the table afterwards, so the keyboard reaches all of it.
  QWidget* previous = btnEnde;
  for (QWidget* w : std::initializer_list<QWidget*>{VausEdit[1], VausEdit[2], VausEdit[3], VausEdit[4],
                                                    Button6a, RadioButton4, RadioButton5, Edit10, Edit11,
                                                    Edit6, Edit5, OptimierungBtn, Button1}) {
    // Each call links the previous widget to the next, so Tab runs from btnEnde through Vaus 1..4
    // and on to STOP.
    setTabOrder(previous, w);
    previous = w;
  }
}

void TFOptim::Connect() {
  connect(SimFallComboBox, &QComboBox::activated, this, [this](int i) {
    // An entry is passed as the id stored in its item data, or -1 when no entry is given.
    const std::int32_t id = i >= 0 ? SimFallComboBox->itemData(i).toInt() : -1;
    Guarded([&] { core_->SimFallComboBoxChange(id); });
  });
  for (int k = 1; k <= kExperimentSlots; ++k) {
    connect(ExpComboBox[k], &QComboBox::activated, this,
            [this, k](int i) { Guarded([&] { core_->ExpComboBoxChange(k, i); }); });
    connect(TestBtn[k], &QToolButton::clicked, this, [this, k] { Guarded([&] { TestBtnClick(k); }); });
    if (k >= 2)
      connect(TestRadio[k], &QRadioButton::clicked, this,
              [this, k] { Guarded([&] { core_->ChooseTestSlot(k); }); });
  }
  connect(BtnImplizit, &QPushButton::clicked, this, [this] { Guarded([&] { core_->BtnImplizitClick(); }); });
  connect(btnNormalNachfolge, &QToolButton::clicked, this,
          [this] { Guarded([&] { core_->ButtonNachfolgeClick(); }); });
  connect(btnZielbremsNachfolge, &QToolButton::clicked, this,
          [this] { Guarded([&] { core_->btnZielbremsNachfolgeClick(); }); });
  connect(btnEinfadeln, &QToolButton::clicked, this,
          [this] { Guarded([&] { core_->btnEinfadelnClick(); }); });
  connect(btnPermutationen, &QToolButton::clicked, this,
          [this] { Guarded([&] { core_->btnPermutationenClick(); }); });
  // Not Guarded: the close goes through closeEvent, which defers it while a search runs.
  connect(btnEnde, &QToolButton::clicked, this, [this] { close(); });
  for (int i = 1; i <= kPositions; ++i) {
    connect(Rows[i].TolPlus, &QCheckBox::clicked, this,
            [this, i](bool b) { Guarded([&] { core_->TolPlusClick(i, b); }); });
    connect(Rows[i].TolMinus, &QCheckBox::clicked, this,
            [this, i](bool b) { Guarded([&] { core_->TolMinusClick(i, b); }); });
    connect(Rows[i].VonBis, &QCheckBox::clicked, this,
            [this, i](bool b) { Guarded([&] { core_->CheckBox1MouseUp(i, b); }); });
  }
  connect(CheckBox40, &QCheckBox::clicked, this,
          [this](bool b) { Guarded([&] { core_->CheckBox40Click(b); }); });
  connect(CheckBoxZeigeReserv, &QCheckBox::clicked, this,
          [this](bool b) { Guarded([&] { core_->CheckBoxZeigeReservClick(b); }); });
  connect(SimFallNameZeigen, &QCheckBox::clicked, this,
          [this](bool b) { Guarded([&] { core_->ExperimentNameZeigenClick(b); }); });
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int n) {
    // Changes made by ShowSequenceOptions are ignored. A user's step is copied into Edit25, and
    // the core receives it as that text.
    if (refreshing_) return;
    Edit25->setText(QString::number(n));
    Guarded([&] { core_->Edit25Click(Edit25->text().toStdString()); });
  });
  connect(ComboBox1, &QComboBox::activated, this, [this](int) {
    const std::string text = ComboBox1->currentText().toStdString();
    Guarded([&] {
      // Change and then Exit run inside one Guarded call, so one refresh follows both.
      core_->ComboBox1Change(text);
      core_->ComboBox1Exit(text);
    });
  });
  connect(ZeichnenBtn, &QPushButton::clicked, this, [this] { Guarded([&] { DrawDiagram(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { Guarded([&] { core_->Button4Click(); }); });
  connect(btn2WgGruppe, &QPushButton::clicked, this, [this] { Guarded([&] { ShowTargetBraking(); }); });
  // Either radio reports whether RadioButton4 is now checked, so the core learns the choice from
  // that one value.
  for (QRadioButton* r : {RadioButton4, RadioButton5})
    connect(r, &QRadioButton::clicked, this,
            [this] { Guarded([&] { core_->RadioButton4Click(RadioButton4->isChecked(), true); }); });
  connect(Button6a, &QPushButton::clicked, this, [this] { Guarded([&] { core_->Button6Click(); }); });
  // Search wraps the core call in its own Guarded call and afterwards carries out the closes
  // deferred during the search.
  connect(OptimierungBtn, &QPushButton::clicked, this, [this] { Search(); });
  connect(Button1, &QPushButton::clicked, this, [this] {
    // Runs while a search sits in the core's event pump, which the gate lets STOP reach. It is not
    // Guarded and refreshes the controls directly.
    core_->Button1Click();
    ShowDisplay();
  });
  for (int k = 1; k <= 4; ++k)
    connect(VausEdit[k], &QLineEdit::textEdited, this,
            [this, k](const QString& t) { Guarded([&] { core_->VausEditChange(k, t.toStdString()); }); });
  connect(Edit6, &QLineEdit::textEdited, this,
          [this](const QString& t) { Guarded([&] { core_->Edit6Change(t.toStdString()); }); });
  connect(Edit11, &QLineEdit::textEdited, this,
          [this](const QString& t) { Guarded([&] { core_->Edit11Change(t.toStdString()); }); });
  connect(this, &TChildAncestorForm::childActivated, this, [this] {
    // While a search runs, activating the window does not reach the core.
    if (!Searching()) Guarded([&] { core_->Activate(); });
  });
}

// ---- refresh ------------------------------------------------------------------------------

void TFOptim::ShowDisplay() {
  const OptimDisplay& d = core_->Display();
  // refreshing_ keeps the focus and spin-box handlers from sending the programmatic changes back
  // to the core.
  refreshing_ = true;
  ShowSlots(d);
  const bool panelAppears = ShowMode(d);
  for (int i = 1; i <= kPositions; ++i) ShowSequenceRow(i, d.Rows[i]);
  ShowSequenceOptions(d);
  ShowSlotChooser(d);
  ShowEinfaedelnPanel(d.Einf);
  refreshing_ = false;
  // Growing comes after every panel has its new visibility and contents, so the size hint measures
  // the final layout.
  if (panelAppears) GrowToContents();
}

// The simulation case, and for each slot its experiment, track and test choice.
void TFOptim::ShowSlots(const OptimDisplay& d) {
  FillCombo(SimFallComboBox, d.SimFaelle, d.SimFallIndex);
  for (int k = 1; k <= kExperimentSlots; ++k) {
    FillCombo(ExpComboBox[k], d.Experimente, d.ExpIndex[k]);
    ZirivoLabel[k]->setText(Q(d.ZirivoLabel[k]));
    GleisLabel[k]->setText(Q(d.GleisLabel[k]));
    if (k >= 2) {
      QSignalBlocker block(TestRadio[k]);
      TestRadio[k]->setEnabled(d.TestEnabled[k]);
      // An auto-exclusive radio button cannot be unchecked with setChecked(false). Exclusivity is
      // dropped around the call so the display can also show no test slot at all.
      TestRadio[k]->setAutoExclusive(false);
      TestRadio[k]->setChecked(d.TestSlot == k);
      TestRadio[k]->setAutoExclusive(true);
    }
  }
}

// The optimisation mode chosen and the panels it shows; whether a panel
// appears that was hidden.
bool TFOptim::ShowMode(const OptimDisplay& d) {
  const OptimMode mode = state_.fOptimMode;
  const bool shown = d.PanelOptimVisible;
  // A mode button shows as down only while the sequence panel is visible. Setting one down also
  // releases the others through the group's toggled handler.
  btnNormalNachfolge->setChecked(shown && mode == OptimMode::omNormal);
  btnZielbremsNachfolge->setChecked(shown && mode == OptimMode::omZielbremsung);
  btnEinfadeln->setChecked(shown && mode == OptimMode::omEinfaedeln);
  btnPermutationen->setChecked(shown && mode == OptimMode::omPermutationen);
  // A panel that appears may need a wider window (checked only then: the
  // display is shown again after every trial of a search).
  const bool appears = (shown && !PanelOptim->isVisibleTo(this)) ||
                       (d.PanelEinfaedelnVisible && !PanelEinfadeln->isVisibleTo(this));
  // appears was computed above from the visibility before this change.
  PanelOptim->setVisible(shown);
  // The columns of the slots' runs and tracks lie under the sequence panel:
  // they are seen while it is hidden and leave their room to it.
  for (int k = 0; k <= kExperimentSlots; ++k) {
    ZirivoLabel[k]->setVisible(!shown);
    GleisLabel[k]->setVisible(!shown);
  }
  PanelEinfadeln->setVisible(d.PanelEinfaedelnVisible);
  ZeichnenBtn->setEnabled(d.ZeichnenEnabled);
  btn2WgGruppe->setVisible(d.Btn2WgGruppeVisible);
  return appears;
}

// Position i of the sequence table.
void TFOptim::ShowSequenceRow(int i, const SequenceRow& s) {
  Row& r = Rows[i];
  r.Name->setText(Q(s.Name));
  r.Name->setVisible(s.NameVisible);
  // A name that a click lets choose anew takes the focus by Tab too (Space
  // or Enter then opens the chooser).
  r.Name->setFocusPolicy(core_->RowChoosable(i) ? Qt::TabFocus : Qt::NoFocus);
  r.Laenge->setText(Q(s.Laenge));
  r.VersatzBerechnet->setText(Q(s.VersatzBerechnet));
  r.Laenge->setVisible(s.VersatzVisible);
  r.VersatzBerechnet->setVisible(s.VersatzVisible);
  if (r.Versatz != nullptr) {
    ShowEditText(r.Versatz, s.VersatzEdit);
    r.Versatz->setVisible(s.VersatzVisible);
  }
  r.Reserve->setText(Q(s.Reserve));
  r.Reserve->setVisible(s.ReserveVisible);
  // The row of the smallest reserve is red and bold; every other row loses the style.
  r.Reserve->setStyleSheet(s.ReserveMinimum ? QStringLiteral("color: red; font-weight: bold") : QString());
  for (QCheckBox* c : {r.TolPlus, r.TolMinus, r.VonBis}) c->setVisible(s.BoxesVisible);
  // The boxes take their checks from state_ and not from the display, and the blockers keep these
  // checks from being reported as changes.
  QSignalBlocker b1(r.TolPlus), b2(r.TolMinus), b3(r.VonBis);
  r.TolPlus->setChecked(state_.Folge.TolPlus[i]);
  r.TolMinus->setChecked(state_.Folge.TolMinus[i]);
  r.VonBis->setChecked(state_.VonBis[i]);
}

// The number of wagon groups, the smallest value found and the switches of
// the sequence table.
void TFOptim::ShowSequenceOptions(const OptimDisplay& d) {
  SetText(Edit25, d.Anzahl);
  {
    QSignalBlocker block(UpDown1);
    bool ok = false;
    const int n = QString::fromStdString(d.Anzahl).toInt(&ok);
    // Only a parsed number sets the spin box. The blocker stops valueChanged from calling
    // Edit25Click.
    if (ok) UpDown1->setValue(n);
  }
  Label86->setText(Q(d.MinimalesWert));
  {
    QSignalBlocker b1(CheckBox40), b2(CheckBoxZeigeReserv), b3(SimFallNameZeigen);
    CheckBox40->setChecked(state_.AlleToleranzen);
    CheckBoxZeigeReserv->setChecked(state_.MinWerteZeigen);
    SimFallNameZeigen->setChecked(state_.ExperimentNameZeigen);
  }
}

// The chooser of a slot for a sequence row, over the row it edits.
void TFOptim::ShowSlotChooser(const OptimDisplay& d) {
  QSignalBlocker block(ComboBox1);
  // The list is rebuilt on every refresh, with signals blocked while it changes.
  ComboBox1->clear();
  for (const std::string& n : d.SlotNames) ComboBox1->addItem(Q(n));
  ComboBox1->setCurrentText(Q(d.ChooserText));
  if (d.ChooserVisible && d.ChooserRow >= 1 && d.ChooserRow <= kPositions) {
    // The name labels and the chooser share the table as parent, so a label's geometry, widened by
    // 40 pixels, places the chooser over that row.
    ComboBox1->setGeometry(Rows[d.ChooserRow].Name->geometry().adjusted(0, 0, 40, 0));
    ComboBox1->raise();
  }
  ComboBox1->setVisible(d.ChooserVisible);
}

// The "Einfädeln" panel: the exit speeds of the code-6 retarders, the
// rolling resistance entered and optimised, the gap's length, the run-out
// speed, what the search optimises and its buttons.
void TFOptim::ShowEinfaedelnPanel(const EinfaedelnPanel& e) {
  for (int k = 1; k <= 4; ++k) {
    ShowEditText(VausEdit[k], e.Vaus[k]);
    VausEdit[k]->setVisible(e.VausVisible[k]);
    VausEdit[k]->setEnabled(e.VausEditsEnabled);
  }
  ShowEditText(Edit10, e.W0Eingegeben);
  ShowEditText(Edit11, e.W0Optimiert);
  Edit10->setEnabled(e.W0EditsEnabled);
  Edit11->setEnabled(e.W0EditsEnabled);
  Label67->setText(Q(e.Differenz1));
  Label68->setText(Q(e.Differenz2));
  ShowEditText(Edit5, e.DummyLaenge);
  ShowEditText(Edit6, e.Auslauf);
  Edit6->setEnabled(e.AuslaufEnabled);
  {
    QSignalBlocker b1(RadioButton4), b2(RadioButton5);
    RadioButton4->setEnabled(e.VausChoiceEnabled);
    // The caption comes from the display and is translated only here.
    RadioButton4->setText(tr(e.VausChoiceCaption.c_str()));
    RadioButton4->setChecked(e.VausChoice);
    RadioButton5->setChecked(!e.VausChoice);
  }
  Button6a->setVisible(e.AusgabenAktualisieren);
  Button6a->setEnabled(e.AusgabenAktualisieren);
  if (e.AusgabenAktualisieren) SetRed(Button6a, false);
  // STOP takes the place of OPTIMIEREN in their shared cell while StopVisible holds.
  Button1->setVisible(e.StopVisible);
  OptimierungBtn->setVisible(!e.StopVisible);
}

void TFOptim::ShowEditText(QLineEdit* edit, const std::string& text) {
  // What the user types stays while the edit has the focus, and a refused
  // text until it is corrected; entering shows the value to edit.
  if (edit == refused_ || (edit->hasFocus() && edit != entering_)) return;
  SetText(edit, text);
}

void TFOptim::GrowToContents() {
  // The window grows (never shrinks) so that no caption is cut. Where the
  // frame's client area is too small the frame grows first, within the
  // screen's available area; only beyond that the content scrolls.
  QWidget* content = Content();
  if (content == nullptr || content->layout() == nullptr) return;
  // activate() updates the layout so the size hint counts the panels just shown.
  content->layout()->activate();
  const QSize have = content->size();
  const QSize need = content->minimumSizeHint().expandedTo(have);
  if (need == have) return;
  // The frame grows by what the content lacks. For example, content of 800 x 400 that needs 850 x
  // 400 makes the frame 50 pixels wider.
  QSize size = this->size() + (need - have);
  QPoint at = pos();
  if (mdiArea() != nullptr) {
    // GrowToHold is asked for room up to the window's far corner, measured from the area's origin,
    // and answers with the room the area gives.
    const QSize room = main_.GrowToHold(size + QSize(at.x(), at.y()));
    // Moved towards the area's corner as far as it would pass its edges.
    at = QPoint(std::max(0, std::min(at.x(), room.width() - size.width())),
                std::max(0, std::min(at.y(), room.height() - size.height())));
    size = size.boundedTo(room);
  }
  move(at);
  // expandedTo keeps the frame from shrinking when the room given is smaller than the window
  // already is.
  resize(size.expandedTo(this->size()));
}

void TFOptim::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& ex) {
    // Only std::exception is caught and shown; anything else thrown passes on.
    main_.State().Dialogs().Error(ex.what());
  }
  // The refresh also runs after a failure, so the controls show whatever the core changed before
  // it threw.
  ShowDisplay();
}

// ---- the search ---------------------------------------------------------------------------

void TFOptim::CloseGate() {
  QMenuBar* menus = main_.menuBar();
  // The menu bar's previous state is saved so OpenGate can restore it rather than simply enable
  // it.
  menusEnabled_ = menus->isEnabled();
  menus->setEnabled(false);
  gate_->Close();
}

void TFOptim::OpenGate() {
  // The gate returns the widgets whose close it refused during the trials, and Search closes them
  // later.
  for (const QPointer<QWidget>& w : gate_->Open()) refusedCloses_.push_back(w);
  main_.menuBar()->setEnabled(menusEnabled_);
}

void TFOptim::Search() {
  // A click that reaches this through the event pump during a search does nothing.
  if (Searching()) return;
  // Collected only for this search; OpenGate fills the list.
  refusedCloses_.clear();
  Guarded([&] { core_->OptimierungBtnClick(); });
  std::vector<QPointer<QWidget>> refused;
  // The list is taken over before the closes run, so refusedCloses_ is empty while they run.
  refused.swap(refusedCloses_);
  // What was asked for during the search happens now: a close of this
  // window (which deletes it) last.
  bool closeSelf = closePending_;
  for (const QPointer<QWidget>& w : refused) {
    // QPointer reports a widget deleted in the meantime, which is skipped.
    if (w.isNull()) continue;
    // A refused close of this window, or of a widget inside it, becomes a close of the window
    // itself, done last because it deletes this.
    if (w.data() == this || isAncestorOf(w.data()))
      closeSelf = true;
    else
      w->close();
  }
  closePending_ = false;
  if (closeSelf) close();
}

// ---- graph window -------------------------------------------------------------------------

void TFOptim::ZrusGrafVystup() {
  graphics::TGrPlocha* graph = graphics::GrPlocha(main_);
  if (graph == nullptr) return;
  // The diagram is detached before the graph window closes so that window no longer refers to it.
  if (diagram_->Host() == graph) diagram_->SetHost(nullptr);
  graph->ForgetDiagram(diagram_.get());
  graph->close();
  // The drawing state no longer draws onto the closed window's picture.
  graphics::DrawingState& draw = context_.Draw;
  draw.CurrentCanvas = nullptr;
  draw.PaintProc = {};
}

graphics::TGrPlocha* TFOptim::OpenGraph() {
  if (graphics::GrPlocha(main_) == nullptr) main_.OpenGrPlocha();
  graphics::TGrPlocha* graph = graphics::GrPlocha(main_);
  // The exception goes to the Guarded call around the click, which shows it as an error message.
  if (graph == nullptr) throw std::runtime_error(tr("Das Grafikfenster ist nicht verfügbar.").toStdString());
  // The picture asked for is shown in front, also when the graph window was
  // already open behind this one.
  main_.MdiArea()->setActiveSubWindow(graph);
  graph->raise();
  // The destroyed listener is added once per graph window and detaches the diagram when that
  // window goes away.
  if (graph != graph_) {
    graph_ = graph;
    Listen(graph, &QObject::destroyed, [this, graph] {
      if (diagram_->Host() == graph) diagram_->SetHost(nullptr);
    });
  }
  return graph;
}

void TFOptim::DrawDiagram() {
  // Nothing opens or draws when the core cannot prepare the diagram.
  if (!core_->PrepareDiagram()) return;
  graphics::TGrPlocha* graph = OpenGraph();
  // The graph window measures, zooms and prints this diagram from now on.
  graph->ShowOptimDiagram(*diagram_);
  diagram_->SetHost(graph);
  // The Einfaedeln panel's visibility is passed to the drawing, which returns the graph window's
  // title.
  const std::string caption = diagram_->ZeichneOptim(PanelEinfadeln->isVisible());
  graph->setWindowTitle(Q(caption));
}

void TFOptim::TestBtnClick(int a) {
  // The run diagram keeps its own sequence: the optimisation's stays as it is.
  if (const std::optional<Optimisation::RunToShow> run = core_->SlotRun(a)) ShowRunDiagram(*run, false);
}

void TFOptim::ShowTargetBraking() {
  if (const std::optional<Optimisation::RunToShow> run = core_->TargetBrakingRun())
    ShowRunDiagram(*run, true);
}

void TFOptim::ShowRunDiagram(const Optimisation::RunToShow& run, bool second) {
  graphics::TGrPlocha* graph = OpenGraph();
  graph->setWindowTitle(tr("Graphische Ausgabe - ") + Q(run.experiment));
  // Only the target-braking run sets ShowSecond, and it is not cleared here.
  if (second) context_.Flags.ShowSecond = true;
  context_.Diagram().ZeichneZirivo(*run.group, run.group->Resultate, run.xStart, run.vStart, run.xEnd,
                                   run.vEnd);
}

// ---- focus, keys, close -------------------------------------------------------------------

void TFOptim::FocusIn(QObject* w) {
  // Only rows 1..kPositions-1 are checked, because the last row has no offset edit. Each branch
  // returns, so at most one Enter method runs.
  for (int i = 1; i < kPositions; ++i)
    if (w == Rows[i].Versatz) return core_->EditZFolgeEnter();
  for (int k = 1; k <= 4; ++k)
    if (w == VausEdit[k]) return core_->VausEditEnter(k);
  if (w == Edit5) return core_->Edit5Enter();
  if (w == Edit6) return core_->Edit6Enter();
  if (w == Edit10) return core_->Edit10Enter();
  if (w == Edit11) return core_->Edit11Enter();
  if (w == Edit25) return core_->Edit25Enter();
}

bool TFOptim::IsNumberEdit(QObject* w) const {
  for (int i = 1; i < kPositions; ++i)
    if (w == Rows[i].Versatz) return true;
  for (int k = 1; k <= 4; ++k)
    if (w == VausEdit[k]) return true;
  // Edit25 is left out, so leaving it is never refused.
  return w == Edit5 || w == Edit6 || w == Edit10 || w == Edit11;
}

bool TFOptim::RefuseLeaving(QLineEdit* edit) {
  // There is no refusal while another one is pending, for a hidden edit, or for a text the core
  // accepts.
  if (refused_ != nullptr || !edit->isVisible() || core_->NumberAccepted(edit->text().toStdString()))
    return false;
  // The focus goes back to the edit, the text as typed.
  refused_ = edit;
  QPointer<QLineEdit> back(edit);
  // The focus is set back from the event loop after the current focus change has finished. If the
  // edit was deleted meanwhile, the pending refusal is dropped.
  QTimer::singleShot(0, this, [this, back] {
    if (back == nullptr) {
      refused_ = nullptr;
      return;
    }
    back->setFocus(Qt::OtherFocusReason);
    back->selectAll();
  });
  // Returning true keeps the caller from running the edit's Exit handler.
  return true;
}

void TFOptim::FocusOut(QObject* w) {
  for (int i = 1; i < kPositions; ++i)
    if (w == Rows[i].Versatz) {
      std::vector<std::string> texts;
      // Every offset edit's text, rows 1..kPositions-1, is passed, whichever edit was left.
      for (int j = 1; j < kPositions; ++j) texts.push_back(Rows[j].Versatz->text().toStdString());
      return core_->EditZFolgeExit(texts);
    }
  for (int k = 1; k <= 4; ++k)
    if (w == VausEdit[k]) return core_->VausEditExit(k);
  auto text = [](QObject* e) { return static_cast<QLineEdit*>(e)->text().toStdString(); };
  if (w == Edit5) return core_->Edit5Exit(text(w));
  if (w == Edit6) return core_->Edit6Exit(text(w));
  if (w == Edit10) return core_->Edit10Exit(text(w));
  if (w == Edit11) return core_->Edit11Exit(text(w));
  if (w == Edit25) return core_->Edit25Exit(text(w));
}

bool TFOptim::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // The filters judge typed characters: Delete, the focus keys and
      // selecting or copying the text are no characters and keep their work.
      const bool typed =
          !(key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy));
      // The excluded keys get an empty text, so they pass the filters below.
      const QString t = typed ? key->text() : QString();
      if (watched == Edit25) {
        // Edit25 takes integers, and whether its text is empty is passed with the character. A
        // refused key is swallowed by returning true.
        if (!t.isEmpty() && !IntegerKeyPasses(t.at(0).unicode(), Edit25->text().isEmpty())) return true;
        break;
      }
      if (qobject_cast<QLineEdit*>(watched) != nullptr) {
        // Every other filtered line edit accepts only characters NumKeyPasses allows.
        if (!t.isEmpty() && !NumKeyPasses(t.at(0).unicode())) return true;
        break;
      }
      // Space or Enter on a row's name opens its chooser, as a click does,
      // and hands it the keyboard.
      for (int i = 1; i <= kPositions; ++i)
        if (watched == Rows[i].Name &&
            (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
          // Takes the same path as a click; if the chooser appears, it gets the keyboard.
          Guarded([&] { core_->LabelClick(i); });
          if (ComboBox1->isVisible()) ComboBox1->setFocus(Qt::TabFocusReason);
          return true;
        }
      // Deleting the choice of an experiment list empties its slot.
      for (int k = 1; k <= kExperimentSlots; ++k)
        if (watched == ExpComboBox[k] && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)) {
          // The list shows no entry, and the core is told index -1.
          ExpComboBox[k]->setCurrentIndex(-1);
          Guarded([&] { core_->ExpComboBoxChange(k, -1); });
          return true;
        }
      break;
    }
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The entered W0 is taken with every key; the gap group's length on Enter.
      if (watched == Edit10 && !key->text().isEmpty())
        Guarded([&] { core_->Edit10KeyUp(Edit10->text().toStdString()); });
      // Edit5 is taken on Enter only, and only with a number the core accepts; otherwise leaving
      // the edit decides.
      if (watched == Edit5 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        Guarded([&] {
          const std::string text = Edit5->text().toStdString();
          if (core_->NumberAccepted(text)) core_->Edit5Exit(text);
        });
      break;
    }
    case QEvent::FocusIn:
      // Returning to a refused edit runs no Enter handler, which would put the stored value over
      // the typed text.
      if (watched == refused_) {
        // Back in the refused edit: its text stays as typed.
        refused_ = nullptr;
        break;
      }
      if (!refreshing_) {
        // entering_ lets ShowEditText update this edit during its own Enter handling even though
        // it already has the focus.
        entering_ = watched;
        Guarded([&] { FocusIn(watched); });
        entering_ = nullptr;
      }
      break;
    case QEvent::FocusOut:
      // Focus moved by a refresh is not treated as the user leaving a field.
      if (refreshing_) break;
      // A number edit is left only with a number: the message's own focus
      // change is not a second leaving.
      if (IsNumberEdit(watched)) {
        bool refused = false;
        Guarded([&] { refused = RefuseLeaving(static_cast<QLineEdit*>(watched)); });
        // A refused edit gets no Exit call.
        if (refused) break;
      }
      Guarded([&] { FocusOut(watched); });
      break;
    case QEvent::MouseButtonPress:
      // A click on a name opens its chooser, and the press still goes on to the base filter.
      for (int i = 1; i <= kPositions; ++i)
        if (watched == Rows[i].Name) Guarded([&] { core_->LabelClick(i); });
      break;
    default:
      break;
  }
  // Events not swallowed above go on to the base class filter.
  return shell::TChildAncestorForm::eventFilter(watched, event);
}

void TFOptim::closeEvent(QCloseEvent* event) {
  // Search closes the window when it returns, because it sees closePending_.
  if (Searching()) {
    // The search works on the slots and the state: the window goes when it returns.
    closePending_ = true;
    event->ignore();
    return;
  }
  // The core is closed before the base class handles the close.
  core_->Close();
  shell::TChildAncestorForm::closeEvent(event);
}

// ---- registration -------------------------------------------------------------------------

void RegisterOptimWindow(shell::TMainForm& main, sim::SimulationStore& store) {
  // The graph window's factory is registered first, because this window opens graph windows
  // through the main form.
  if (!main.HasChildWindow(shell::ChildWindowKind::GrPlocha)) graphics::RegisterGraphWindow(main);
  main.RegisterChildWindow(
      shell::ChildWindowKind::Optim, [&store](shell::TMainForm& m) -> shell::TChildAncestorForm* {
        OptimProcess& p = OptimProcess::Current();
        // Every window gets the shared OptimProcess slots and state and the current graph context.
        // store is captured by reference, so it must outlive the registration.
        return new TFOptim(m, store, p.Slots, p.State, graphics::GraphContext::Current());
      });
}

}  // namespace vel::optim
