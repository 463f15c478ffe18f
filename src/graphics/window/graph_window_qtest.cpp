// The graph window: the view flags kept per user, the picture of a demo run
// as the driver draws it, the buttons' rules, the rectangle zoom, the step
// buttons held down, and closing while the animation plays.
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "data/views.h"
#include "graphics/case_render.h"
#include "graphics/dialogs/graph_dialog.h"
#include "graphics/dialogs/page_setup_form.h"
#include "graphics/graph_context.h"
#include "graphics/output/fake_printer.h"
#include "graphics/painter_canvas.h"
#include "graphics/panel/paint_panel.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/run_picture.h"
#include "graphics/run_show.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/window/graph_window.h"
#include "graphics/window/graph_window_toolkit.h"
#include "platform/paths.h"
#include "shell/app_settings.h"
#include "shell/file_dialogs.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"
#include "testing/test_support.h"

using namespace vel;
using namespace vel::graphics;

namespace {

const QString kKey = QString(shell::kFormsRegistryKey) + "TGrPlocha";

constexpr std::int32_t kLeichtl = 82, kGruppe = 90;

// Answers the page set-up with OK.
struct OkPrompt : PageSetupPrompt {
  bool Confirm(PageSetup&) override { return true; }
};

// The program's tools with a printer of the test's, the page set-up
// answered, the save dialog scripted and the settings dialog run by a
// script of the test's.
struct Tools {
  explicit Tools(GraphContext& context, UserDialogs& dialogs, int printers = 1)
      : printer(FakePrinter::A4At600(), printers) {
    GraphWindowToolkit::Options o;
    o.Printer = &printer;
    o.Prompt = &prompt;
    o.PrinterSetupDialog = [this](QWidget*) { ++setups; };
    o.RunSettings = [this](GraphDialog& d) {
      if (settings) settings(d);
    };
    kit = std::make_unique<GraphWindowToolkit>(context, dialogs, files, nullptr, std::move(o));
  }
  FakePrinter printer;
  OkPrompt prompt;
  shell::ScriptedFileDialogs files;
  std::function<void(GraphDialog&)> settings;
  int setups = 0;
  std::unique_ptr<GraphWindowToolkit> kit;
};

// A window over its own store and graph context; the demo case computed in
// the store when asked. With tools, the program's tools (Tools above).
struct Window {
  explicit Window(GraphWindowTools tools = {}) : context(*store) {
    context->InitZeich({});
    window = new TGrPlocha(*context, dialogs, std::move(tools));
  }
  struct WithTools {
    int printers = 1;
  };
  explicit Window(WithTools with) : context(*store) {
    context->InitZeich({});
    tools = std::make_unique<Tools>(*context, dialogs, with.printers);
    window = new TGrPlocha(*context, dialogs, tools->kit->Tools());
  }
  ~Window() { delete window.data(); }
  void Compute(std::int32_t id, std::uint8_t mode, const std::string& experiment = {}) {
    run = std::make_unique<CaseRun>(*store, VEL_DEMO_DATABASE, id, mode, dialogs, experiment);
  }
  void ShowRun() {
    graphics::ShowRun(*context,
                      ShowRunArgumentsFor(*store, *store->SimExperimente[sim::kRunWindowExperiment]));
  }
  RunDiagram& Diagram() { return context->Diagram(); }

  SilentDialogs dialogs;
  std::unique_ptr<sim::SimulationStore> store = std::make_unique<sim::SimulationStore>();
  ScopedGraphContext context;
  std::unique_ptr<CaseRun> run;
  std::unique_ptr<Tools> tools;
  QPointer<TGrPlocha> window;
};

}  // namespace

class GraphWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { shell::UserKey::Delete(kKey); }
  void LoadingSetsTheDefaultsThenReadsTheStoredFlags();
  void SavingKeepsTheFlagsOnlyWhileTheRunDiagramIsShown();
  void ThePictureOfADemoRunIsTheDriversPicture();
  void TheFirstPaintShowsTheFullPictureWithoutTheRewindsMarkers();
  void ReleasingTrackPutsTheLabelsBackAtTheRetarders();
  void TheSecondGroupButtonDoesNothingInTheRunIn();
  void ARectangleZoomIsTheSameInBothDirectionsAndAStrokeOnlyEndsIt();
  void AStepButtonHeldDownStepsOnEveryMove();
  void ClosingDuringPlaybackEndsTheAnimation();
  void ToolsThatAreMissingLeaveTheirButtonsDisabled();
  void MeasuringFollowsTheMouseAndTheMenuFixesThePoint();
  void AResizeKeepsTheFixedBox();
  void SaveWritesTheChosenKindAndPrintPrints();
  void TheSettingsButtonRunsTheDialogAndRepaints();
  void TheOptimisationDiagramsButtonsMoveItsWindow();
  void TheToolkitsFormsGoWithItWithOrWithoutAParent();
  void EveryButtonShowsItsCaptionOrItsOwnPictureAndATip();

 private:
  shell::testing::ShellTestEnvironment env_;
};

void GraphWindowTest::LoadingSetsTheDefaultsThenReadsTheStoredFlags() {
  {
    shell::UserKey key(kKey);
    key.Settings().setValue("ShowTime", true);
    key.Settings().setValue("ShowSpeed", false);
    key.Settings().setValue("ShowUp", false);
    key.Settings().sync();
  }
  Window w;
  ViewFlags& f = w.context->Flags;
  f.ShowAccel = true;   // not stored: back to its default
  f.ShowSecond = true;  // not stored and not a default: kept
  f.ShowUp = true;
  w.window->show();
  QVERIFY(f.ShowTime);
  QVERIFY(!f.ShowSpeed);
  QVERIFY(!f.ShowAccel);
  QVERIFY(f.ShowAnim);
  QVERIFY(f.ShowLength);
  QVERIFY(f.ShowSecond);
  QVERIFY(!f.ShowUp);
}

void GraphWindowTest::SavingKeepsTheFlagsOnlyWhileTheRunDiagramIsShown() {
  {
    Window w;
    w.window->show();
    w.context->Flags.ShowAccel = true;
    w.context->Flags.ShowSecond = true;
  }
  {
    shell::UserKey key(kKey);
    QCOMPARE(key.Settings().value("ShowAccel").toBool(), true);
    QCOMPARE(key.Settings().value("ShowSecond").toBool(), true);
    QCOMPARE(key.Settings().value("ShowTime").toBool(), false);
    QVERIFY(key.Settings().contains("ShowUp"));
  }
  {
    Window w;
    w.window->show();
    w.window->SetGrMode(tGraphicMode::gmOptim);
    w.context->Flags.ShowAccel = false;
  }
  shell::UserKey key(kKey);
  QCOMPARE(key.Settings().value("ShowAccel").toBool(), true);  // untouched by the optimisation
}

void GraphWindowTest::ThePictureOfADemoRunIsTheDriversPicture() {
  Window w;
  w.Compute(kLeichtl, sim::kModeNormalerLauf);
  w.window->show();
  w.window->resize(900, 700);
  QTest::qWait(1);
  w.ShowRun();
  PaintPanel& panel = w.window->Panel();
  const QImage screen = panel.Screen().Image().copy();
  QVERIFY(panel.width() > 300);
  // The driver's picture of the same case, flags and size.
  sim::SimulationStore store;
  SilentDialogs dialogs;
  CaseRun run(store, VEL_DEMO_DATABASE, kLeichtl, sim::kModeNormalerLauf, dialogs);
  ImageCanvas canvas(w.context->Metrics(), panel.width(), panel.height());
  RunPicture picture(store, canvas, panel.width(), panel.height(), w.context->Flags);
  picture.Show();
  QCOMPARE(vel::graphics::testing::DifferentPixels(screen, canvas.Image()), 0);
  QVERIFY(w.window->BitBtn4->isEnabled());
  QVERIFY(w.window->PanelAlfanum->isVisible());
  // The whole value panel lies on the picture, right of its middle.
  const QRect values = w.window->PanelAlfanum->geometry();
  QVERIFY2(values.right() < panel.width() && values.left() > panel.width() / 2,
           qPrintable(QString("%1..%2 of %3").arg(values.left()).arg(values.right()).arg(panel.width())));
  QVERIFY(!w.window->LabWeg1->text().isEmpty());
}

// The run window opens the graph window and shows a run before the window
// is first painted; the rewind after the new picture draws the groups'
// markers over it (exclusive-or lines, magenta and black on white), which no
// later refresh draws. The window's first paint shows the full picture, as
// the driver and every refresh draw it, without them.
void GraphWindowTest::TheFirstPaintShowsTheFullPictureWithoutTheRewindsMarkers() {
  const std::string experiment = "Gruppe/Normaler Lauf mit Habbins";
  Window w;
  w.Compute(kGruppe, sim::kModeNormalerLauf, experiment);
  w.window->resize(900, 700);
  w.window->show();
  w.context->Flags.ShowSecond = true;
  w.ShowRun();
  PaintPanel& panel = w.window->Panel();
  // The driver's full picture of the same run, flags and size.
  sim::SimulationStore store;
  SilentDialogs dialogs;
  CaseRun run(store, VEL_DEMO_DATABASE, kGruppe, sim::kModeNormalerLauf, dialogs, experiment);
  ImageCanvas canvas(w.context->Metrics(), panel.width(), panel.height());
  RunPicture picture(store, canvas, panel.width(), panel.height(), w.context->Flags);
  picture.Show();
  picture.Refresh();
  // The columns where an image differs from the full picture over most of
  // the diagram area's height: vertical lines that the picture does not have.
  const std::int32_t top = w.Diagram().Layout.DiagramTop, bottom = w.Diagram().Layout.DiagramBottom;
  QVERIFY(bottom - top > 100);
  auto strayColumns = [&](const QImage& image) {
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
      int differing = 0;
      for (int y = top + 1; y < bottom; ++y) differing += image.pixel(x, y) != canvas.Image().pixel(x, y);
      if (differing > (bottom - top) * 3 / 4) columns.append(x);
    }
    return columns;
  };
  // Before the first paint the image holds both groups' markers.
  QCOMPARE(strayColumns(panel.Screen().Image()).size(), 2);
  const QImage shown = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(shown.size(), canvas.Image().size());
  QCOMPARE(strayColumns(shown), QList<int>());
  QCOMPARE(vel::graphics::testing::DifferentPixels(panel.Screen().Image(), canvas.Image()), 0);
}

void GraphWindowTest::ReleasingTrackPutsTheLabelsBackAtTheRetarders() {
  Window w;
  w.Compute(kLeichtl, sim::kModeNormalerLauf);
  w.window->show();
  w.ShowRun();
  ViewFlags& f = w.context->Flags;
  QVERIFY(!f.ShowTrack);
  QVERIFY(!w.window->SpeedButton13->isVisible());
  QTest::mouseClick(w.window->SpeedButton12, Qt::LeftButton);
  QVERIFY(f.ShowTrack);
  QVERIFY(w.window->SpeedButton13->isVisible());
  QCOMPARE(w.window->SpeedButton13->text(), QString("↓"));
  QTest::mouseClick(w.window->SpeedButton13, Qt::LeftButton);
  QVERIFY(!f.ShowUp);
  QCOMPARE(w.window->SpeedButton13->text(), QString("↑"));
  QTest::mouseClick(w.window->SpeedButton12, Qt::LeftButton);
  QVERIFY(!f.ShowTrack);
  QVERIFY(f.ShowUp);
  // The time button inverts its flag and shows it.
  QTest::mouseClick(w.window->SpeedButton2, Qt::LeftButton);
  QVERIFY(f.ShowTime);
  QVERIFY(w.window->SpeedButton2->isChecked());
}

void GraphWindowTest::TheSecondGroupButtonDoesNothingInTheRunIn() {
  Window w;
  w.Compute(kGruppe, sim::kModeZulauf, "Gruppe/Normaler Lauf mit Habbins");
  w.store->data.ZweiteWG = true;
  w.window->show();
  w.ShowRun();
  QVERIFY(!w.context->Flags.ShowSecond);
  QTest::mouseClick(w.window->ZweiteWGBtn, Qt::LeftButton);
  QVERIFY(!w.context->Flags.ShowSecond);
  QVERIFY(!w.window->ZweiteWGBtn->isChecked());

  Window normal;
  normal.Compute(kGruppe, sim::kModeNormalerLauf, "Gruppe/Normaler Lauf mit Habbins");
  normal.window->show();
  normal.ShowRun();
  QVERIFY(normal.store->data.ZweiteWG);
  const bool shown = normal.context->Flags.ShowSecond;
  QTest::mouseClick(normal.window->ZweiteWGBtn, Qt::LeftButton);
  QCOMPARE(normal.context->Flags.ShowSecond, !shown);
  QCOMPARE(normal.window->ZweiteWGBtn->isChecked(), !shown);
}

void GraphWindowTest::ARectangleZoomIsTheSameInBothDirectionsAndAStrokeOnlyEndsIt() {
  Window w;
  w.Compute(kLeichtl, sim::kModeNormalerLauf);
  w.window->show();
  w.window->resize(900, 700);
  QTest::qWait(1);
  w.ShowRun();
  w.context->Auto.AutoDistSchritt = false;
  PaintPanel& panel = w.window->Panel();
  const AxisMapping x = w.Diagram().Scales.Distance;
  auto drag = [&](int from, int to, int y1, int y2) {
    QTest::mouseClick(w.window->ZoomRectBtn, Qt::LeftButton);
    QVERIFY(w.window->ZoomRectBtn->isChecked());
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(from, y1));
    QTest::mouseMove(&panel, QPoint((from + to) / 2, (y1 + y2) / 2));
    QTest::mouseMove(&panel, QPoint(to, y2));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(to, y2));
    QTest::qWait(1);
    QVERIFY(!w.window->ZoomRectBtn->isChecked());
  };
  const int a = 250, b = 500;
  drag(a, b, 300, 400);
  const double von = w.context->Ranges.DistVon, bis = w.context->Ranges.DistBis;
  QVERIFY(std::abs(von - x.ValueAt(a)) < 1e-9);
  QVERIFY(std::abs(bis - x.ValueAt(b)) < 1e-9);
  w.ShowRun();  // the whole run again, same mapping
  w.context->Auto.AutoDistSchritt = false;
  drag(b, a, 400, 300);
  QVERIFY(std::abs(w.context->Ranges.DistVon - von) < 1e-9);
  QVERIFY(std::abs(w.context->Ranges.DistBis - bis) < 1e-9);
  // A vertical stroke changes nothing but ends the zoom mode.
  drag(300, 300, 250, 450);
  QVERIFY(std::abs(w.context->Ranges.DistVon - von) < 1e-9);
  QCOMPARE(panel.Band().Typ, RubberBand::kNone);
}

void GraphWindowTest::AStepButtonHeldDownStepsOnEveryMove() {
  Window w;
  w.Compute(kLeichtl, sim::kModeNormalerLauf);
  w.window->show();
  w.ShowRun();
  const sim::TVysledky& r = w.store->ResultatAnzeige;
  QCOMPARE(r.IkAkt, 1);
  QToolButton* forward = w.window->BitBtn6;
  const QPoint centre = forward->rect().center();
  QTest::mousePress(forward, Qt::LeftButton, {}, centre);
  for (int k = 1; k <= 3; ++k) {
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(k % 2, 0)),
                     forward->mapToGlobal(QPointF(centre)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(forward, &move);
  }
  QTest::mouseRelease(forward, Qt::LeftButton, {}, centre);
  QVERIFY(r.IkAkt >= 5);  // three moves and the click, rows 8 passed over
  QVERIFY(w.window->BitBtn2->isEnabled());
}

void GraphWindowTest::ClosingDuringPlaybackEndsTheAnimation() {
  Window w;
  w.Compute(kLeichtl, sim::kModeNormalerLauf);
  w.window->show();
  w.ShowRun();
  QTest::mouseClick(w.window->BitBtn4, Qt::LeftButton);
  QVERIFY(w.window->FrameTimerActive());
  QTRY_VERIFY_WITH_TIMEOUT(w.Diagram().Anim.AnimT > 0.5, 5000);
  w.window->close();
  QTRY_VERIFY(w.window.isNull());
  QVERIFY(w.Diagram().Host() == nullptr);
  QVERIFY(!w.context->Draw.PaintProc);
  QVERIFY(w.context->Draw.CurrentCanvas == nullptr);
  QVERIFY(w.Diagram().Anim.AnimStop);
  // The frame timer went with the window; a frame that still came would move
  // nothing.
  const double at = w.Diagram().Anim.AnimT;
  w.context->Animation().Tick();
  QCoreApplication::processEvents();
  QCOMPARE(w.Diagram().Anim.AnimT, at);
}

void GraphWindowTest::ToolsThatAreMissingLeaveTheirButtonsDisabled() {
  Window bare;
  QVERIFY(!bare.window->BitBtn1->isEnabled());
  QVERIFY(!bare.window->SaveBtn->isEnabled());
  QVERIFY(!bare.window->SpeedButton8->isEnabled());
  QVERIFY(!bare.window->SpeedButton11->isEnabled());

  // A print tool without a printer shows the message, with "!" on the button.
  int printed = 0;
  GraphWindowTools tools;
  tools.Print = [&](TGrPlocha&) { ++printed; };
  tools.PrinterCount = [] { return 0; };
  struct Boxes : UserDialogs {
    DialogButton Show(DialogKind, const std::string&, const std::string& text, unsigned) override {
      texts.push_back(text);
      return kButtonOk;
    }
    std::vector<std::string> texts;
  } boxes;
  sim::SimulationStore store;
  ScopedGraphContext context(store);
  auto* window = new TGrPlocha(*context, boxes, tools);
  QVERIFY(window->BitBtn1->isEnabled());
  QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
  window->Drucken1->trigger();
  QCOMPARE(printed, 0);
  QCOMPARE(boxes.texts.size(), std::size_t{2});
  QCOMPARE(boxes.texts[0], std::string(kNoPrinterMessage) + "!");
  QCOMPARE(boxes.texts[1], std::string(kNoPrinterMessage));
  delete window;
}

// On a desktop without an icon theme every button of the bar still shows
// either its caption or a picture of the program's own (drawn, and no two
// alike) and names itself in its tool tip; opened in a frame of the first
// start's size, the window lies inside the frame's client area and no button
// is cut.
void GraphWindowTest::EveryButtonShowsItsCaptionOrItsOwnPictureAndATip() {
  QIcon::setThemeName(QStringLiteral("no-such-theme"));
  QIcon::setThemeSearchPaths({});
  // The window goes with the frame, before the context it draws in.
  SilentDialogs dialogs;
  sim::SimulationStore store;
  ScopedGraphContext context(store);
  context->InitZeich({});
  shell::ScriptedFileDialogs files;
  data::DataModules modules(dialogs);
  shell::TMainForm main(modules, dialogs, files, shell::testing::TestPaths(env_));
  main.RegisterChildWindow(shell::ChildWindowKind::GrPlocha, [&](shell::TMainForm&) {
    return new TGrPlocha(*context, dialogs, GraphWindowTools{});
  });
  main.RegisterChildWindow(shell::ChildWindowKind::SimLauf, [](shell::TMainForm&) {
    return new shell::testing::FakeChild(shell::ChildWindowKind::SimLauf);
  });
  main.resize(868, 741);
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));
  // The run window is open already, as when a run is shown.
  main.OpenChild(shell::ChildWindowKind::SimLauf);
  auto* window = static_cast<TGrPlocha*>(main.OpenChild(shell::ChildWindowKind::GrPlocha));
  QVERIFY(window);
  // "↑" shows with the track, after the window has opened.
  window->SpeedButton13->setVisible(true);
  QApplication::processEvents();

  const QList<QToolButton*> buttons = window->Panel1->findChildren<QToolButton*>();
  QCOMPARE(buttons.size(), 22);
  QList<QImage> pictures;
  for (QToolButton* b : buttons) {
    const QString name = b->text() + " " + b->toolTip();
    QVERIFY2(!b->toolTip().isEmpty(), qPrintable(name));
    QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(name));
    if (!b->text().isEmpty()) {
      QVERIFY2(b->icon().isNull(), qPrintable(name));
      continue;
    }
    QVERIFY2(!b->icon().isNull(), qPrintable(name));
    const QImage image = b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), b->iconSize());
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) >= 128;
    QVERIFY2(drawn > image.width() * image.height() / 8, qPrintable(name));
    QVERIFY2(!pictures.contains(image), qPrintable(name));
    pictures.append(image);
  }
  QCOMPARE(pictures.size(), 13);
  const QRect area(QPoint(0, 0), main.MdiArea()->viewport()->size());
  QVERIFY2(area.contains(window->geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 in %5x%6")
                                                             .arg(window->width())
                                                             .arg(window->height())
                                                             .arg(window->x())
                                                             .arg(window->y())
                                                             .arg(area.width())
                                                             .arg(area.height())));
}

namespace {

// Shows a demo run in a window with the program's tools, 900 x 700.
void ShowDemoRun(Window& w) {
  w.Compute(kGruppe, sim::kModeNormalerLauf, "Gruppe/Normaler Lauf mit Habbins");
  w.window->show();
  w.window->resize(900, 700);
  QTest::qWait(1);
  w.context->Flags.ShowTime = true;
  w.ShowRun();
}

// The pixel of the first group's head at step k of its run.
QPoint Head(Window& w, int k) {
  const CurveSet c = w.Diagram().Curves().Curves(1, TolRun::Nominal);
  const PaneScales& s = w.Diagram().Scales;
  const auto pixel = [](const AxisMapping& m, double v) {
    return static_cast<int>(std::lround(m.PixelOffset + (v - m.WorldOffset) * m.Scale));
  };
  return {pixel(s.Distance, (*c.Dist)[k]), pixel(s.Time, (*c.Zeit)[k])};
}

int Steps(Window& w) { return w.Diagram().Curves().Curves(1, TolRun::Nominal).N; }

}  // namespace

void GraphWindowTest::MeasuringFollowsTheMouseAndTheMenuFixesThePoint() {
  Window w(Window::WithTools{});
  ShowDemoRun(w);
  for (QToolButton* b : {w.window->SpeedButton11, w.window->SaveBtn, w.window->BitBtn1, w.window->BitBtn10,
                         w.window->SpeedButton8})
    QVERIFY(b->isEnabled());
  PaintPanel& panel = w.window->Panel();
  GraphTools& core = w.tools->kit->Core();
  const QPoint p = Head(w, Steps(w) / 2);
  QTest::mouseMove(&panel, p);
  QCOMPARE(graphics::testing::PixelsOfColour(panel.Screen().Image(), kMessBoxFill), 0);

  QTest::mouseClick(w.window->SpeedButton11, Qt::LeftButton);
  QVERIFY(core.Measuring());
  QTest::mouseMove(&panel, p + QPoint(2, 1));
  QCOMPARE(core.Boxes().MessBox.IFall, 1);
  QVERIFY(graphics::testing::PixelsOfColour(panel.Screen().Image(), kMessBoxFill) > 100);

  emit panel.customContextMenuRequested(p);
  QVERIFY(w.window->Messen1->isEnabled());
  QCOMPARE(w.window->Messen1->text(), QString::fromUtf8(kMessFixieren));
  w.window->PopupMenu1->close();
  w.window->Messen1->trigger();
  QVERIFY(core.Boxes().MessFixedShown());
  QVERIFY(graphics::testing::PixelsOfColour(panel.Screen().Image(), kMessFixFill) > 100);

  // "Messen" up: the boxes go, the menu entry is disabled.
  QTest::mouseClick(w.window->SpeedButton11, Qt::LeftButton);
  QVERIFY(!core.Measuring());
  QVERIFY(!core.Boxes().MessFixedShown());
  QCOMPARE(graphics::testing::PixelsOfColour(panel.Screen().Image(), kMessFixFill), 0);
  emit panel.customContextMenuRequested(p);
  QVERIFY(!w.window->Messen1->isEnabled());
  w.window->PopupMenu1->close();

  // A new window starts without measuring.
  w.window->close();
  QTRY_VERIFY(w.window.isNull());
  QVERIFY(!core.Measuring());
}

void GraphWindowTest::AResizeKeepsTheFixedBox() {
  Window w(Window::WithTools{});
  ShowDemoRun(w);
  PaintPanel& panel = w.window->Panel();
  QTest::mouseClick(w.window->SpeedButton11, Qt::LeftButton);
  QTest::mouseMove(&panel, Head(w, Steps(w) / 3));
  w.window->Messen1->trigger();
  QVERIFY(w.tools->kit->Core().Boxes().MessFixedShown());
  w.window->resize(800, 650);
  QTRY_VERIFY(panel.Screen().Image().width() == panel.width());
  QVERIFY(w.tools->kit->Core().Boxes().MessFixedShown());
  QVERIFY(graphics::testing::PixelsOfColour(panel.Screen().Image(), kMessFixFill) > 100);
  QVERIFY(graphics::testing::PixelsOfColour(panel.Screen().BackBitmap(), kMessFixFill) > 100);
}

void GraphWindowTest::SaveWritesTheChosenKindAndPrintPrints() {
  Window w(Window::WithTools{});
  ShowDemoRun(w);
  vel::testing::TempDir dir;
  w.tools->files.Script(dir.File("bild"));
  QTest::mouseClick(w.window->SaveBtn, Qt::LeftButton);
  QVERIFY(!w.window->SaveBtn->isChecked());
  QVERIFY(FileExists(dir.File("bild.png")));
  QCOMPARE(ReadWholeFile(dir.File("bild.png")).substr(1, 3), std::string("PNG"));
  const shell::FileDialogOptions& asked = w.tools->files.Calls().back();
  QCOMPARE(asked.filter, std::string(kGraphFileFilter));
  QVERIFY(asked.confirmOverwrite);
  // The menu's entry saves as well; a metafile by its extension.
  w.tools->files.Script(dir.File("bild.emf"));
  w.window->Zeichnen1->trigger();
  QCOMPARE(ReadWholeFile(dir.File("bild.emf")).substr(40, 4), std::string(" EMF"));
  // Cancelled: nothing.
  QTest::mouseClick(w.window->SaveBtn, Qt::LeftButton);
  QCOMPARE(w.tools->files.Calls().size(), std::size_t{3});

  QTest::mouseClick(w.window->BitBtn1, Qt::LeftButton);
  QCOMPARE(w.tools->printer.printed.size(), std::size_t{1});
  QTest::mouseClick(w.window->BitBtn10, Qt::LeftButton);
  QCOMPARE(w.tools->setups, 1);

  // Without a printer: the message, nothing printed, no set-up.
  Window none(Window::WithTools{0});
  ShowDemoRun(none);
  QTest::mouseClick(none.window->BitBtn1, Qt::LeftButton);
  QTest::mouseClick(none.window->BitBtn10, Qt::LeftButton);
  QVERIFY(none.tools->printer.printed.empty());
  QCOMPARE(none.tools->setups, 0);
}

void GraphWindowTest::TheSettingsButtonRunsTheDialogAndRepaints() {
  Window w(Window::WithTools{});
  ShowDemoRun(w);
  PaintPanel& panel = w.window->Panel();
  // The view boxes show the flags as they were when the dialog was made.
  const bool speedBox = w.tools->kit->SettingsDialog().ViewBoxOf(ViewBox::Geschw)->isChecked();
  w.context->Flags.ShowSpeed = speedBox;
  w.window->RefreshObraz();
  const QImage before = panel.Screen().Image().copy();
  int runs = 0;
  // The dialog shown modally as the program shows it; the user clicks the
  // speed diagram's box and presses OK.
  // The dialog names its help topic (F1 shows it beside the dialog).
  int helpContext = 0;
  w.tools->settings = [&](GraphDialog& d) {
    ++runs;
    helpContext = vel::shell::HelpContextOf(&d);
    QTimer::singleShot(0, &d, [&d] {
      QTest::mouseClick(d.ViewBoxOf(ViewBox::Geschw), Qt::LeftButton);
      QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    });
    d.Exec();
  };
  QTest::mouseClick(w.window->SpeedButton8, Qt::LeftButton);
  QCOMPARE(runs, 1);
  QCOMPARE(helpContext, vel::shell::kHelpGraphSettings);
  QCOMPARE(w.context->Flags.ShowSpeed, !speedBox);
  QVERIFY(graphics::testing::DifferentPixels(panel.Screen().Image(), before) > 1000);
}

void GraphWindowTest::TheToolkitsFormsGoWithItWithOrWithoutAParent() {
  SilentDialogs dialogs;
  sim::SimulationStore store;
  ScopedGraphContext context(store);
  context->InitZeich({});
  FakePrinter printer(FakePrinter::A4At600(), 1);
  shell::ScriptedFileDialogs files;
  for (const bool withParent : {false, true}) {
    auto frame = std::make_unique<QWidget>();
    GraphWindowToolkit::Options o;
    o.Printer = &printer;  // the page set-up form is the toolkit's own
    auto kit = std::make_unique<GraphWindowToolkit>(*context, dialogs, files,
                                                    withParent ? frame.get() : nullptr, std::move(o));
    QPointer<GraphDialog> settings = &kit->SettingsDialog();
    QPointer<PageSetupForm> form = kit->SetupForm();
    QVERIFY(form);
    QCOMPARE(settings->parentWidget(), withParent ? frame.get() : nullptr);
    QCOMPARE(form->parentWidget(), withParent ? frame.get() : nullptr);
    if (withParent) {
      // The parent takes the toolkit and its forms along, each once.
      (void)kit.release();
      frame.reset();
    } else {
      kit.reset();
    }
    QVERIFY(settings.isNull());
    QVERIFY(form.isNull());
  }
}

namespace {

// A diagram of the optimisation's kind: counts the moves of its window.
class CountingDiagram : public ShownDiagram {
 public:
  CountingDiagram(const CurveSource& c, const PaneScales& s) : curves(c), scales(s) {}
  bool Installed() const override { return true; }
  const CurveSource& Curves() const override { return curves; }
  const PaneScales& Scales() const override { return scales; }
  std::int32_t DiagramTop() const override { return 0; }
  bool TolerancesCount() const override { return true; }
  void StepForward() override { moves += "F"; }
  void StepBack() override { moves += "B"; }
  void GotoStart() override { moves += "S"; }
  void GotoEnd() override { moves += "E"; }
  void ZoomIn() override { moves += "+"; }
  void ZoomOut() override { moves += "-"; }
  void SetXBereich(double von, double bis) override { moves += von < bis ? "R" : "?"; }
  const CurveSource& curves;
  const PaneScales& scales;
  std::string moves;
};

}  // namespace

void GraphWindowTest::TheOptimisationDiagramsButtonsMoveItsWindow() {
  Window w(Window::WithTools{});
  ShowDemoRun(w);
  CountingDiagram optim(w.Diagram().Curves(), w.Diagram().Scales);
  w.window->ShowOptimDiagram(optim);
  QCOMPARE(w.window->GrMode(), tGraphicMode::gmOptim);
  w.window->ShowOptimButtons({false, true});
  QVERIFY(!w.window->BitBtn2->isEnabled());
  QVERIFY(!w.window->BitBtn3->isEnabled());
  QVERIFY(w.window->BitBtn6->isEnabled());
  for (QToolButton* b :
       {w.window->BitBtn4, w.window->BitBtn5, w.window->SpeedButton3, w.window->SpeedButton4,
        w.window->SpeedButton6, w.window->ZweiteWGBtn, w.window->SpeedButton1, w.window->SpeedButton12})
    QVERIFY(!b->isEnabled());
  QVERIFY(w.window->SpeedButton2->isChecked());
  QVERIFY(w.window->SpeedButton13->isHidden());
  for (QToolButton* b : {w.window->BitBtn6, w.window->BitBtn7, w.window->ZoomInBtn, w.window->ZoomOutBtn})
    QTest::mouseClick(b, Qt::LeftButton);
  PaintPanel& panel = w.window->Panel();
  QTest::mouseClick(w.window->ZoomRectBtn, Qt::LeftButton);
  QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(400, 300));
  QTest::mouseMove(&panel, QPoint(300, 320));
  QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(300, 320));
  QTRY_VERIFY(!w.window->ZoomRectBtn->isChecked());
  QCOMPARE(optim.moves, std::string("FE+-R"));
  // The diagram gone, the buttons do nothing.
  w.window->ForgetDiagram(&optim);
  QTest::mouseClick(w.window->BitBtn6, Qt::LeftButton);
  QCOMPARE(optim.moves, std::string("FE+-R"));
}

QTEST_MAIN(GraphWindowTest)
#include "graph_window_qtest.moc"
