/*
 * Hosts the diagrams in a child window: a button bar above a paint panel, with value, action and
 * legend panels laid over the picture. The shared DrawingState's paint procedure is routed through
 * the panel. Clicks run through Guard, which reports exceptions and then shows the changes, and
 * act on Shown(): the run view in gmZirivo mode, otherwise the optimisation diagram, which may be
 * absent. Every optional tool callback is tested before it is called. ShutDown detaches the window
 * from the diagram and the drawing state once, and RefreshObraz does nothing afterwards.
 */
#include "graphics/window/graph_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/program_icon.h"
#include "graphics/painter_canvas.h"
#include "graphics/panel/paint_panel.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/text_metrics.h"
#include "platform/qt/qt_string.h"
#include "shell/exception_handler.h"
#include "shell/help.h"
#include "shell/main_window.h"

namespace vel::graphics {

namespace {

// These are the default client size in pixels. The window grows wider when the button bar needs
// more room.
constexpr int kClientWidth = 767;
constexpr int kClientHeight = 632;
constexpr int kButtonBarHeight = 33;
constexpr int kIconSize = 16;  // pixels of a button's picture

// The view flags in the order they are stored.
struct StoredFlag {
  // The key under which the flag is stored in the settings.
  const char* name;
  // A member pointer, so loading and saving read and write ctx_.Flags through the same table.
  bool ViewFlags::*flag;
};
// Both WindowSaver1Load and WindowSaver1Save walk this table, so the two always use the same keys.
constexpr StoredFlag kStoredFlags[] = {
    {"ShowTime", &ViewFlags::ShowTime},     {"ShowAnim", &ViewFlags::ShowAnim},
    {"ShowSpeed", &ViewFlags::ShowSpeed},   {"ShowAccel", &ViewFlags::ShowAccel},
    {"ShowLength", &ViewFlags::ShowLength}, {"ShowSecond", &ViewFlags::ShowSecond},
    {"ShowTrack", &ViewFlags::ShowTrack},   {"ShowUp", &ViewFlags::ShowUp},
};

}  // namespace

// ---- creation -------------------------------------------------------------------------------

TGrPlocha::TGrPlocha(GraphContext& context, UserDialogs& dialogs, GraphWindowTools tools, QWidget* parent)
    : shell::TChildAncestorForm(shell::ChildWindowKind::GrPlocha, parent),
      ctx_(context),
      dialogs_(dialogs),
      tools_(std::move(tools)),
      runView_(context) {
  setWindowTitle(tr("Graphische Ausgabe"));
  shell::SetHelpContext(this, shell::kHelpGrPlocha);

  // No margins or spacing, so the paint panel starts right under the bar.
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildButtonBar();
  layout->addWidget(Panel1);
  PaintBox = new PaintPanel(ctx_.Metrics(), content);
  // The font is sized in pixels, not points, so the panel's text does not depend on the screen's
  // resolution.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  PaintBox->setFont(font);
  // Right clicks emit customContextMenuRequested, which ContextMenu answers.
  PaintBox->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(PaintBox, 1);
  // This must follow the creation of PaintBox, because the overlay panels are its children.
  BuildPanels();
  setWidget(content);
  content->setMinimumSize(200, 200);

  // The minimum keeps a 200 x 200 client area inside the frame and title bar.
  const int fw = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int th = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  setMinimumSize(200 + 2 * fw, 200 + th + fw);
  // As wide as the button bar needs at the desktop's font, so that no
  // button's caption is cut.
  const int clientWidth = std::max(kClientWidth, Panel1->sizeHint().width());
  resize(clientWidth + 2 * fw, kClientHeight + th + fw);

  // Nothing is drawn until a diagram installs its paint procedure.
  DrawingState& draw = ctx_.Draw;
  draw.PaintProc = {};
  draw.SetDrawTarget(&PaintBox->Canvas(), PaintBox->width(), PaintBox->height(), {});
  // The client size is taken from the panel only while the drawing state targets the panel's
  // canvas. Any other target keeps its own size. An empty PaintProc draws nothing.
  PaintBox->SetPaintProc([this] {
    DrawingState& d = ctx_.Draw;
    if (d.CurrentCanvas == &PaintBox->Canvas()) {
      d.ClientWidth = PaintBox->width();
      d.ClientHeight = PaintBox->height();
    }
    if (d.PaintProc) d.PaintProc();
  });
  // Exceptions thrown while painting go to the shell's handler instead of leaving the paint event.
  PaintBox->SetErrorSink([](std::exception_ptr e) { shell::HandleException(e); });
  // A resize draws the full picture as every refresh does, boxes and all.
  PaintBox->SetFullRefresh([this] { RefreshObraz(); });
  draw.InitCharMetrics();
  RubberBand& band = PaintBox->Band();
  band.Init();
  // The size is at least one pixel, so a panel that is not yet laid out still gives a non-empty
  // mapping.
  const int w = std::max(1, PaintBox->width()), h = std::max(1, PaintBox->height());
  draw.X0 = 0;
  draw.Y0 = 0;
  draw.X1 = w;
  draw.Y1 = h;
  // The world window is three times the pane's width in x and its height in y.
  draw.SetWorldWindow(0.0, 0.0, 3.0 * w, h);
  ctx_.Diagram().SetHost(this);

  // Animation frames use a precise timer.
  frameTimer_.setTimerType(Qt::PreciseTimer);
  // Connect comes last, because it reaches every button, action and panel built above.
  Connect();
}

TGrPlocha::~TGrPlocha() {
  // Incoming connections are cut first, so no signal reaches the window while it is being taken
  // apart.
  DisconnectIncoming();
  // The view flags go with the placement while this part of the window still exists.
  WindowSaver1().OwnerDestroying();
  ShutDown();
}

// The flag makes this run only once, whether the window closes or is destroyed. It also turns
// RefreshObraz into a no-op.
void TGrPlocha::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  frameTimer_.stop();
  RunDiagram& diagram = ctx_.Diagram();
  diagram.NewEpoch();
  // The host is cleared only if it is still this window, so a host set by another window is kept.
  if (diagram.Host() == this) diagram.SetHost(nullptr);
  DrawingState& draw = ctx_.Draw;
  draw.PaintProc = {};
  // The current canvas is cleared only if it is this panel's, so a canvas set elsewhere, such as a
  // printer's, is kept.
  if (draw.CurrentCanvas == &PaintBox->Canvas()) draw.CurrentCanvas = nullptr;
  PaintBox->Band().SetCanvas(nullptr);
  // WindowGone is told last, after the window no longer holds the diagram, the paint procedure or
  // the canvas.
  if (tools_.WindowGone) tools_.WindowGone();
}

void TGrPlocha::closeEvent(QCloseEvent* event) {
  shell::TChildAncestorForm::closeEvent(event);
  // If the base class rejects the close, the animation goes on playing.
  if (event->isAccepted()) {
    // A playing animation ends here, before the window goes.
    frameTimer_.stop();
    ctx_.Diagram().NewEpoch();
  }
}

// The parent is Panel1, and the height is 33 - 6 = 27 pixels. With strong focus, the play and stop
// handlers can pass focus between the two buttons.
QToolButton* TGrPlocha::Button(const QString& text, const QString& hint, bool checkable) {
  auto* b = new QToolButton(Panel1);
  b->setText(text);
  b->setToolTip(hint);
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::StrongFocus);
  b->setMinimumHeight(kButtonBarHeight - 6);
  return b;
}

void TGrPlocha::BuildButtonBar() {
  Panel1 = new QFrame;
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setFixedHeight(kButtonBarHeight);
  // The bar's Enter events reach eventFilter, which erases the measuring boxes.
  Panel1->installEventFilter(this);
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(2, 2, 2, 2);
  bar->setSpacing(1);
  // The buttons without a caption show the program's own pictures, so the bar
  // looks the same whatever icon theme the desktop has; each says in its tool
  // tip what it does.
  auto pictured = [&](const char* icon, const QString& hint, bool checkable) {
    QToolButton* b = Button(QString(), hint, checkable);
    b->setIcon(desktop::ToolIcon(QLatin1String(icon)));
    b->setIconSize(QSize(kIconSize, kIconSize));
    return b;
  };

  SpeedButton2 = Button(tr("Zeit"), tr("Zeitdiagramm"), true);
  SpeedButton3 = Button(tr("Geschw"), tr("Geschwindigkeitsdiagramm"), true);
  SpeedButton4 = Button(tr("Beschl"), tr("Beschleunigungsdiagramm"), true);
  SpeedButton6 = Button(tr("Länge"), tr("Länge der Wagengruppe"), true);
  ZweiteWGBtn = Button(tr("2.Wagn"), tr("Zweite Wagengruppe"), true);
  SpeedButton11 = Button(tr("Messen"), tr("Messen"), true);
  SpeedButton12 = Button(tr("Gleis"), tr("Bremsen, Weichen und Bögen"), true);
  SpeedButton13 = Button(QStringLiteral("↑"), tr("Beschriftung der Marken"), false);
  // It shows only with the track: its room is kept, so that the window's
  // width holds the bar then too and no button is squeezed.
  QSizePolicy keep = SpeedButton13->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  SpeedButton13->setSizePolicy(keep);
  SpeedButton1 = Button(tr("Animation"), tr("Animation"), true);
  BitBtn2 = pictured("media-skip-backward", tr("Zum Anfang"), false);
  BitBtn3 = pictured("media-step-backward", tr("Schritt zurück"), false);
  BitBtn4 = pictured("media-playback-start", tr("Abspielen"), false);
  BitBtn5 = pictured("media-playback-stop", tr("Anhalten"), false);
  BitBtn6 = pictured("media-step-forward", tr("Schritt vor"), false);
  BitBtn7 = pictured("media-skip-forward", tr("Zum Ende"), false);
  ZoomInBtn = pictured("zoom-in", tr("Vergrößern"), false);
  ZoomOutBtn = pictured("zoom-out", tr("Verkleinern"), false);
  ZoomRectBtn = pictured("zoom-select", tr("Ausschnitt vergrößern"), true);
  SpeedButton8 = pictured("preferences-system", tr("Einstellungen"), false);
  SaveBtn = pictured("image-export", tr("Bild exportieren"), true);
  BitBtn10 = pictured("document-page-setup", tr("Druckereinrichtung"), false);
  BitBtn1 = pictured("document-print", tr("Drucken"), false);

  // There are four sections: view, animation, zoom, and, pushed to the right by the stretch, the
  // output buttons.
  for (QToolButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, ZweiteWGBtn, SpeedButton11,
                         SpeedButton12, SpeedButton13})
    bar->addWidget(b);
  bar->addSpacing(8);
  for (QToolButton* b : {SpeedButton1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7})
    bar->addWidget(b);
  bar->addSpacing(8);
  for (QToolButton* b : {ZoomInBtn, ZoomOutBtn, ZoomRectBtn}) bar->addWidget(b);
  bar->addStretch(1);
  for (QToolButton* b : {SpeedButton8, SaveBtn, BitBtn10, BitBtn1}) bar->addWidget(b);

  // Until a run is shown there is nothing to animate or zoom.
  NastavAnimationButtons(false);
  for (QToolButton* b : {ZoomInBtn, ZoomOutBtn, ZoomRectBtn}) b->setEnabled(false);
  SpeedButton13->setVisible(false);
  // A button whose tool callback is absent stays disabled.
  SpeedButton11->setEnabled(static_cast<bool>(tools_.Measure));
  SpeedButton8->setEnabled(static_cast<bool>(tools_.Settings));
  SaveBtn->setEnabled(static_cast<bool>(tools_.SaveImage));
  BitBtn10->setEnabled(static_cast<bool>(tools_.PrinterSetup));
  BitBtn1->setEnabled(static_cast<bool>(tools_.Print));
  // The step buttons' mouse moves reach eventFilter, which steps while the button is held down.
  BitBtn3->installEventFilter(this);
  BitBtn6->installEventFilter(this);
}

void TGrPlocha::BuildPanels() {
  QFont bold(QStringLiteral("Arial"));
  bold.setPixelSize(11);
  bold.setBold(true);
  QFont plain(QStringLiteral("Arial"));
  plain.setPixelSize(11);

  PanelAlfanum = new QFrame(PaintBox);
  PanelAlfanum->setFrameShape(QFrame::Box);
  PanelAlfanum->setAutoFillBackground(true);
  PanelAlfanum->resize(kValuePanelWidth, kValuePanelHeight);
  // The labels are laid out on a grid: cw is the width of one 'A' column and lh is one text line.
  const int cw = QFontMetrics(plain).horizontalAdvance(QLatin1Char('A'));
  const int lh = QFontMetrics(plain).height();
  auto* heading = new QLabel(tr(kValuePanelHeading), PanelAlfanum);
  heading->setFont(plain);
  heading->move(2, 2);
  auto label = [&](int column, int row) {
    auto* l = new QLabel(PanelAlfanum);
    l->setFont(plain);
    // Row 0 is the heading. Rows 1 and 2 are the first and second group, each row 2 pixels apart
    // from the next.
    l->move(2 + column * cw, 2 + row * (lh + 2));
    l->resize(11 * cw, lh);
    return l;
  };
  LabWeg1 = label(0, 1);
  LabBeschl1 = label(12, 1);
  LabGeschw1 = label(23, 1);
  LabZeit = label(33, 1);
  LabWeg2 = label(0, 2);
  LabBeschl2 = label(12, 2);
  LabGeschw2 = label(23, 2);
  // The last column starts at 33 and is 11 wide, so it ends at column 44. The panel is therefore
  // at least 2 + 44 * cw wide.
  PanelAlfanum->resize(std::max(kValuePanelWidth, 2 + 44 * cw), kValuePanelHeight);
  PanelAlfanum->hide();

  // The action text is bold red and centred. PlaceValuePanels and SetActionText place it to the
  // left of the value panel.
  PanelAkce = new QFrame(PaintBox);
  PanelAkce->setAutoFillBackground(true);
  auto* akce = new QHBoxLayout(PanelAkce);
  akce->setContentsMargins(2, 2, 2, 2);
  LabAkce = new QLabel(PanelAkce);
  LabAkce->setFont(bold);
  LabAkce->setAlignment(Qt::AlignCenter);
  QPalette red = LabAkce->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  LabAkce->setPalette(red);
  akce->addWidget(LabAkce);
  PanelAkce->hide();

  VAusLegendPanel = new QFrame(PaintBox);
  VAusLegendPanel->setAutoFillBackground(true);
  QPalette cream = VAusLegendPanel->palette();
  cream.setColor(QPalette::Window, QColor(255, 251, 240));
  VAusLegendPanel->setPalette(cream);
  auto* legend = new QVBoxLayout(VAusLegendPanel);
  legend->setContentsMargins(4, 2, 4, 2);
  legend->setSpacing(0);
  auto legendLine = [&](const char* text, QColor colour) {
    auto* l = new QLabel(tr(text), VAusLegendPanel);
    l->setFont(bold);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    legend->addWidget(l);
  };
  legendLine(QT_TR_NOOP("____ eingebene Vaus"), ToQColor(colours::kGray));
  legendLine(QT_TR_NOOP("____ optimierte Vaus"), ToQColor(colours::kRed));
  VAusLegendPanel->adjustSize();
  VAusLegendPanel->hide();

  // ContextMenu enables and names the three actions each time the menu is opened.
  PopupMenu1 = new QMenu(this);
  Messen1 = PopupMenu1->addAction(tr("Messpunkt fixieren"));
  Zeichnen1 = PopupMenu1->addAction(tr("Bild exportieren"));
  Drucken1 = PopupMenu1->addAction(tr("Zeichnen drucken"));
}

// ShowChanges runs inside the guard after the work. If the work throws, ShowChanges is skipped,
// and shell::Guarded handles the exception.
void TGrPlocha::Guard(const std::function<void()>& work) {
  shell::Guarded([&] {
    work();
    PaintBox->ShowChanges();
  });
}

// The run diagram counts as shown only in gmZirivo mode and only once it is installed.
bool TGrPlocha::RunDiagramShown() const {
  return fGrMode == tGraphicMode::gmZirivo && ctx_.Diagram().Installed();
}

ScreenImage& TGrPlocha::Screen() { return PaintBox->Screen(); }
RubberBand& TGrPlocha::Band() { return PaintBox->Band(); }

ShownDiagram* TGrPlocha::Shown() {
  if (fGrMode == tGraphicMode::gmZirivo) return &runView_;
  // This may be null if no optimisation diagram was shown, or if it was forgotten.
  return optim_;
}

void TGrPlocha::ShowOptimDiagram(ShownDiagram& diagram) {
  fGrMode = tGraphicMode::gmOptim;
  optim_ = &diagram;
}

// The pointer is dropped only if it points to the diagram going away, so it never outlives that
// diagram.
void TGrPlocha::ForgetDiagram(const ShownDiagram* diagram) {
  if (optim_ == diagram) optim_ = nullptr;
}

void TGrPlocha::Connect() {
  ConnectViewButtons();
  ConnectAnimationButtons();
  ConnectZoomButtons();
  ConnectOutputButtons();
  ConnectMenuAndPicture();
}

void TGrPlocha::OnClick(QToolButton* button, std::function<void()> work) {
  // The work is copied into the handler, and each click runs it under Guard.
  connect(button, &QToolButton::clicked, this, [this, work] { Guard(work); });
}

// The bar's first section: which diagrams and which parts of the picture are
// shown, the second group and the measuring.
void TGrPlocha::ConnectViewButtons() {
  OnClick(SpeedButton2, [this] { ToggleFlag(&ViewFlags::ShowTime, SpeedButton2); });
  OnClick(SpeedButton3, [this] { ToggleFlag(&ViewFlags::ShowSpeed, SpeedButton3); });
  OnClick(SpeedButton4, [this] { ToggleFlag(&ViewFlags::ShowAccel, SpeedButton4); });
  OnClick(SpeedButton6, [this] { ToggleFlag(&ViewFlags::ShowLength, SpeedButton6); });
  OnClick(SpeedButton12, [this] {
    ctx_.Flags.ShowTrack = SpeedButton12->isChecked();
    // Hiding the track also sets ShowUp.
    if (!ctx_.Flags.ShowTrack) ctx_.Flags.ShowUp = true;
    RefreshObraz();
  });
  OnClick(SpeedButton13, [this] {
    ctx_.Flags.ShowUp = !ctx_.Flags.ShowUp;
    RefreshObraz();
  });
  OnClick(ZweiteWGBtn, [this] { ZweiteWGClick(); });
  OnClick(SpeedButton11, [this] {
    if (tools_.Measure) tools_.Measure(*this, SpeedButton11->isChecked());
  });
}

// The animation and the moving through the run: play, stop, step, start, end;
// the frame timer of a playing animation.
void TGrPlocha::ConnectAnimationButtons() {
  RunAnimation& anim = ctx_.Animation();
  OnClick(SpeedButton1, [this] { AnimationClick(); });
  // Playing needs the animation to be switched on. Focus moves to the stop button, and stopping
  // moves it back to play.
  OnClick(BitBtn4, [this, &anim] {
    if (!ctx_.Flags.ShowAnim) return;
    BitBtn5->setFocus();
    anim.PlayAnimation();
  });
  OnClick(BitBtn5, [this, &anim] {
    BitBtn4->setFocus();
    anim.StopAnimation();
  });
  OnClick(BitBtn6, [this] { Move(&ShownDiagram::StepForward); });
  OnClick(BitBtn3, [this] { Move(&ShownDiagram::StepBack); });
  OnClick(BitBtn2, [this] { Move(&ShownDiagram::GotoStart); });
  OnClick(BitBtn7, [this] { Move(&ShownDiagram::GotoEnd); });
  // A frame that throws stops the timer and halts the animation before the exception is rethrown.
  // The guard therefore reports it once, and no later tick repeats the error. Changes are shown
  // only after a successful tick.
  connect(&frameTimer_, &QTimer::timeout, this, [this, &anim] {
    shell::Guarded([&] {
      try {
        anim.Tick();
      } catch (...) {
        // A frame that fails ends the playing; the error is reported once.
        frameTimer_.stop();
        ctx_.Diagram().HaltAnimation();
        throw;
      }
      PaintBox->ShowChanges();
    });
  });
}

void TGrPlocha::ConnectZoomButtons() {
  OnClick(ZoomInBtn, [this] { Move(&ShownDiagram::ZoomIn); });
  OnClick(ZoomOutBtn, [this] { Move(&ShownDiagram::ZoomOut); });
  OnClick(ZoomRectBtn, [this] { ZoomRectClick(); });
}

// The settings, the picture's export and the printing.
void TGrPlocha::ConnectOutputButtons() {
  OnClick(SpeedButton8, [this] {
    if (!tools_.Settings) return;
    tools_.Settings(*this);
    RefreshObraz();
  });
  // The button is checkable but unchecked at once, so it behaves like a push button.
  OnClick(SaveBtn, [this] {
    SaveBtn->setChecked(false);
    if (tools_.SaveImage) tools_.SaveImage(*this);
  });
  // Printing from the bar adds "!" to the no-printer warning. The menu item does not.
  OnClick(BitBtn1, [this] { PrintClick(true); });
  OnClick(BitBtn10, [this] {
    if (!tools_.PrinterSetup) return;
    // A missing printer count is treated like having no printers, and the warning is shown.
    if (tools_.PrinterCount && tools_.PrinterCount() > 0)
      tools_.PrinterSetup(*this);
    else
      dialogs_.Warning(tr(kNoPrinterMessage).toStdString());
  });
}

// The context menu's items, the clicks into the picture and the window's
// activation.
void TGrPlocha::ConnectMenuAndPicture() {
  connect(Zeichnen1, &QAction::triggered, this, [this] {
    Guard([this] {
      if (tools_.SaveImage) tools_.SaveImage(*this);
    });
  });
  connect(Drucken1, &QAction::triggered, this, [this] { Guard([this] { PrintClick(false); }); });
  connect(Messen1, &QAction::triggered, this, [this] {
    Guard([this] {
      // Fixing a measuring point works only while measuring is switched on. MeasureClick below has
      // the same rule.
      if (SpeedButton11->isChecked() && tools_.MeasurePoint) tools_.MeasurePoint(*this);
    });
  });
  connect(PaintBox, &QWidget::customContextMenuRequested, this, [this](QPoint at) { ContextMenu(at); });
  connect(PaintBox, &PaintPanel::mouseClicked, this, [this] {
    Guard([this] {
      if (SpeedButton11->isChecked() && tools_.MeasureClick) tools_.MeasureClick(*this);
    });
  });
  // A window that becomes active shows its diagram afresh.
  connect(this, &shell::TChildAncestorForm::childActivated, this,
          [this] { Guard([this] { RefreshObraz(); }); });
}

// Nothing happens when no diagram is shown or the shown one is not installed.
void TGrPlocha::Move(void (ShownDiagram::*move)()) {
  ShownDiagram* d = Shown();
  if (d != nullptr && d->Installed()) (d->*move)();
}

// ---- refreshing --------------------------------------------------------------------------------

const QImage& TGrPlocha::Image() const { return PaintBox->Screen().BackBitmap(); }

void TGrPlocha::RefreshObraz() {
  if (shutDown_) return;
  // The full picture covers the cursor line.
  ctx_.Diagram().Anim.CursorLineX = 0;
  if (tools_.BeforeRefresh) tools_.BeforeRefresh(*this);
  // If the drawing state lost its target, the panel's canvas is used again before the picture is
  // drawn.
  if (ctx_.Draw.CurrentCanvas == nullptr) ctx_.Draw.CurrentCanvas = &PaintBox->Canvas();
  PaintBox->RefreshObraz();
  if (tools_.AfterRefresh) tools_.AfterRefresh(*this);
  PaintBox->ShowChanges();
}

void TGrPlocha::RepaintZirivo() {
  if (RunDiagramShown()) RefreshObraz();
}

Canvas& TGrPlocha::ScreenCanvas() { return PaintBox->Canvas(); }
std::int32_t TGrPlocha::ClientWidth() const { return PaintBox->width(); }
std::int32_t TGrPlocha::ClientHeight() const { return PaintBox->height(); }
void TGrPlocha::ShowChanges() { PaintBox->ShowChanges(); }

// ---- buttons and panels -----------------------------------------------------------------------------

void TGrPlocha::NastavAnimationButtons(bool allowed) {
  for (QToolButton* b : {SpeedButton1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7})
    b->setEnabled(allowed);
}

void TGrPlocha::SetBackButtonsEnabled(bool enabled) {
  BitBtn2->setEnabled(enabled);
  BitBtn3->setEnabled(enabled);
}

void TGrPlocha::ShowRunButtons(const RunButtonStates& s) {
  ZoomInBtn->setEnabled(s.ZoomEnabled);
  ZoomOutBtn->setEnabled(s.ZoomEnabled);
  ZoomRectBtn->setEnabled(s.ZoomEnabled);
  // A zoom rectangle that was being picked is unchecked whenever the run buttons are set.
  ZoomRectBtn->setChecked(false);
  const std::pair<QToolButton*, bool> toggles[] = {{SpeedButton2, s.Zeit},    {SpeedButton3, s.Geschw},
                                                   {SpeedButton4, s.Beschl},  {SpeedButton6, s.Laenge},
                                                   {ZweiteWGBtn, s.ZweiteWG}, {SpeedButton1, s.Animation},
                                                   {SpeedButton12, s.Gleis}};
  // Each toggle is enabled, and its check shows the given state.
  for (const auto& [button, down] : toggles) {
    button->setChecked(down);
    button->setEnabled(true);
  }
  SpeedButton13->setText(Q(s.ArrowText));
  SpeedButton13->setVisible(s.ArrowVisible);
}

void TGrPlocha::ShowOptimButtons(const OptimButtonStates& s) {
  BitBtn2->setEnabled(s.Back);
  BitBtn3->setEnabled(s.Back);
  BitBtn6->setEnabled(s.Forward);
  BitBtn7->setEnabled(s.Forward);
  // Optimisation diagrams have neither playing nor the run's view toggles. Only stepping, zoom and
  // the time diagram stay available.
  for (QToolButton* b :
       {BitBtn4, BitBtn5, SpeedButton3, SpeedButton4, SpeedButton6, ZweiteWGBtn, SpeedButton1, SpeedButton12})
    b->setEnabled(false);
  for (QToolButton* b : {ZoomInBtn, ZoomOutBtn, ZoomRectBtn}) b->setEnabled(true);
  SpeedButton2->setEnabled(true);
  SpeedButton2->setChecked(true);
  SpeedButton13->setVisible(false);
}

void TGrPlocha::SetPosToPanelAlfanum() {
  // The panel is aligned to the right edge, but never less than 2 pixels from the left, and 8
  // pixels from the top.
  const int x = std::max(2, PaintBox->width() - PanelAlfanum->width());
  PanelAlfanum->move(x, 8);
}

void TGrPlocha::PlaceValuePanels(std::int32_t x, std::int32_t valueHeight, bool visible) {
  // The layout places a panel of the design width; this one is as wide as
  // its texts in the window's font: its right edge stays where it was meant.
  x = std::max(2, x + kValuePanelWidth - PanelAlfanum->width());
  PanelAlfanum->setGeometry(x, 8, PanelAlfanum->width(), valueHeight);
  PanelAkce->adjustSize();
  // The action panel sits 16 pixels left of the value panel, at the same top.
  PanelAkce->move(std::max(2, x - 16 - PanelAkce->width()), 8);
  // With visible true nothing is shown here. ShowValuePanel and ShowActionPanel do that.
  if (!visible) {
    PanelAlfanum->hide();
    PanelAkce->hide();
  }
}

void TGrPlocha::ShowValuePanel(bool visible) {
  PanelAlfanum->setVisible(visible);
  // The panel is raised above the other panels laid over the picture.
  if (visible) PanelAlfanum->raise();
}

void TGrPlocha::ShowActionPanel(bool visible) {
  PanelAkce->setVisible(visible);
  if (visible) PanelAkce->raise();
}

void TGrPlocha::SetValueTexts(const ValueTexts& v) {
  // The colour goes into each label's palette, so each row keeps its group's colour.
  auto set = [](QLabel* l, const std::string& text, TColor c) {
    l->setText(Q(text));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ToQColor(c));
    l->setPalette(p);
  };
  set(LabWeg1, v.Weg1, v.Colour1);
  set(LabBeschl1, v.Beschl1, v.Colour1);
  set(LabGeschw1, v.Geschw1, v.Colour1);
  set(LabZeit, v.Zeit, v.Colour1);
  set(LabWeg2, v.Second ? v.Weg2 : std::string(), v.Colour2);
  set(LabBeschl2, v.Second ? v.Beschl2 : std::string(), v.Colour2);
  set(LabGeschw2, v.Second ? v.Geschw2 : std::string(), v.Colour2);
}

void TGrPlocha::SetActionText(const std::string& text) {
  LabAkce->setText(Q(text));
  // The panel is resized to the new text, then moved so that its right edge stays 16 pixels left
  // of the value panel.
  PanelAkce->adjustSize();
  const QRect value = PanelAlfanum->geometry();
  PanelAkce->move(std::max(2, value.x() - 16 - PanelAkce->width()), value.y());
}

void TGrPlocha::PlaceLegend(std::int32_t right, std::int32_t top) {
  // The legend's right edge is placed at right, never past the left edge.
  VAusLegendPanel->move(std::max(0, right - VAusLegendPanel->width()), top);
  VAusLegendPanel->show();
  VAusLegendPanel->raise();
}

void TGrPlocha::StartFrameTimer(double periodSeconds) {
  // The period is rounded to milliseconds with a minimum of 1: 0.04 s gives 40 ms, and 0.0004 s
  // gives 1 ms.
  frameTimer_.start(std::max(1, static_cast<int>(std::lround(periodSeconds * 1000.0))));
}

void TGrPlocha::StopFrameTimer() { frameTimer_.stop(); }

void TGrPlocha::ToggleFlag(bool ViewFlags::*flag, QToolButton* button) {
  // The shared flag is flipped, and the button follows it, so both always agree.
  bool& value = ctx_.Flags.*flag;
  value = !value;
  button->setChecked(value);
  RefreshObraz();
}

void TGrPlocha::AnimationClick() {
  ViewFlags& f = ctx_.Flags;
  f.ShowAnim = !f.ShowAnim;
  SpeedButton1->setChecked(f.ShowAnim);
  RefreshObraz();
  // The action panel shows with the animation and starts empty.
  PanelAkce->setVisible(f.ShowAnim);
  LabAkce->clear();
  if (f.ShowAnim && BitBtn4->isEnabled()) BitBtn4->setFocus();
}

void TGrPlocha::ZweiteWGClick() {
  RunDiagram& d = ctx_.Diagram();
  sim::SimulationStore& store = d.Store();
  // The flag changes only while the run diagram is shown, the run has a second group and the mode
  // is not kZulauf. The diagram is then initialised, laid out and its axes divided again.
  if (RunDiagramShown() && store.data.ZweiteWG && store.SimModus != sim::kModeZulauf) {
    ctx_.Flags.ShowSecond = !ctx_.Flags.ShowSecond;
    d.InitZirivoDiagramm(false);
    d.LayoutZirivoDiagramm();
    d.SetAchsenTeilungen();
  }
  // This is always set from the flag, so a click in any other case undoes the button's own toggle.
  ZweiteWGBtn->setChecked(ctx_.Flags.ShowSecond);
  RepaintZirivo();
}

void TGrPlocha::ZoomRectClick() {
  ZoomRectBtn->setChecked(true);
  RubberBand& band = PaintBox->Band();
  band.SetTyp(RubberBand::kRectangle);
  // When the mouse is released, the hook keeps the rectangle's two x pixels.
  band.MouseUpHook = [this] {
    const RubberBand& b = PaintBox->Band();
    zoomFrom_ = b.KursorAnchor.X;
    zoomTo_ = b.KursorPt.X;
    // The hooks change at the end; not while the band is running this one.
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { ZoomRectFinish(); }); }, Qt::QueuedConnection);
  };
}

void TGrPlocha::ZoomRectFinish() {
  ShownDiagram* d = Shown();
  // A zero-width rectangle does not change the view. The pixels are turned into distances and put
  // in order, so dragging to the left also works.
  if (d != nullptr && d->Installed() && zoomFrom_ != zoomTo_) {
    const AxisMapping& x = d->Scales().Distance;
    const double a = x.ValueAt(zoomFrom_), b = x.ValueAt(zoomTo_);
    d->SetXBereich(std::min(a, b), std::max(a, b));
  }
  ZoomRectBtn->setChecked(false);
  PaintBox->Band().SetTyp(RubberBand::kNone);
  // Measuring, if it is switched on, gets its mouse hooks back once the band is off.
  RestoreHooks();
}

void TGrPlocha::RestoreHooks() {
  if (SpeedButton11->isChecked() && tools_.ResumeMeasuring) tools_.ResumeMeasuring(*this);
}

void TGrPlocha::PrintClick(bool withExclamation) {
  if (!tools_.Print) return;
  if (tools_.PrinterCount && tools_.PrinterCount() > 0) {
    tools_.Print(*this);
    return;
  }
  dialogs_.Warning(tr(kNoPrinterMessage).toStdString() + (withExclamation ? "!" : ""));
}

void TGrPlocha::ContextMenu(QPoint at) {
  Guard([&] {
    // Messen1 is enabled only when MeasurePointCaption gives a non-empty caption, which also
    // becomes its text.
    const QString caption = tools_.MeasurePointCaption ? tools_.MeasurePointCaption(*this) : QString();
    Messen1->setEnabled(!caption.isEmpty());
    if (!caption.isEmpty()) Messen1->setText(caption);
    Zeichnen1->setEnabled(static_cast<bool>(tools_.SaveImage));
    Drucken1->setEnabled(static_cast<bool>(tools_.Print));
  });
  // The menu pops up after the guarded update, at the click turned into screen coordinates.
  PopupMenu1->popup(PaintBox->mapToGlobal(at));
}

bool TGrPlocha::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel1 && event->type() == QEvent::Enter) {
    Guard([this] {
      if (tools_.EraseMeasuringBoxes) tools_.EraseMeasuringBoxes(*this);
    });
  }
  // While the left button is held and the pointer moves inside an enabled step button, each move
  // event is one step.
  if ((watched == BitBtn3 || watched == BitBtn6) && event->type() == QEvent::MouseMove) {
    auto* move = static_cast<QMouseEvent*>(event);
    auto* button = static_cast<QToolButton*>(watched);
    // Held down and moved over the button: one step per move.
    if ((move->buttons() & Qt::LeftButton) && button->isEnabled() &&
        button->rect().contains(move->position().toPoint()))
      Guard([&] { Move(watched == BitBtn6 ? &ShownDiagram::StepForward : &ShownDiagram::StepBack); });
  }
  // The event is always passed on, so the buttons still get their own events.
  return shell::TChildAncestorForm::eventFilter(watched, event);
}

// ---- view flags in the registry ----------------------------------------------------------------------

void TGrPlocha::WindowSaver1Load(QSettings& registry) {
  // The defaults come first, so a key missing from the settings keeps its default value.
  ctx_.SetDefaultFlags();
  for (const StoredFlag& f : kStoredFlags)
    if (registry.contains(QLatin1String(f.name)))
      ctx_.Flags.*f.flag = registry.value(QLatin1String(f.name)).toBool();
}

void TGrPlocha::WindowSaver1Save(QSettings& registry) {
  // Flags are saved only in run diagram mode.
  if (fGrMode != tGraphicMode::gmZirivo) return;
  for (const StoredFlag& f : kStoredFlags) registry.setValue(QLatin1String(f.name), ctx_.Flags.*f.flag);
}

// ---- registration ---------------------------------------------------------------------------------

TGrPlocha* GrPlocha(const shell::TMainForm& main) {
  // The result is null when there is no such child window.
  return qobject_cast<TGrPlocha*>(main.Child(shell::ChildWindowKind::GrPlocha));
}

}  // namespace vel::graphics
