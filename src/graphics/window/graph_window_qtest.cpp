// The graph window: the view flags kept per user, the picture of a demo run
// as the driver draws it, the buttons' rules, the rectangle zoom, the step
// buttons held down, and closing while the animation plays.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "graphics/case_render.h"
#include "graphics/graph_context.h"
#include "graphics/painter_canvas.h"
#include "graphics/panel/paint_panel.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/run_picture.h"
#include "graphics/run_show.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/window/graph_window.h"
#include "shell/app_settings.h"
#include "shell/shell_test_fixture.h"

using namespace vel;
using namespace vel::graphics;

namespace {

const QString kKey = QString(shell::kFormsRegistryKey) + "TGrPlocha";

constexpr std::int32_t kLeichtl = 82, kGruppe = 90;

// A window over its own store and graph context; the demo case computed in
// the store when asked.
struct Window {
  explicit Window(GraphWindowTools tools = {}) : context(*store) {
    context->InitZeich({});
    window = new TGrPlocha(*context, dialogs, std::move(tools));
  }
  ~Window() { delete window.data(); }
  void Compute(std::int32_t id, std::uint8_t mode, const std::string& experiment = {}) {
    run = std::make_unique<CaseRun>(*store, VEL_DEMO_DATABASE, id, mode, dialogs, experiment);
  }
  void ShowRun() { graphics::ShowRun(*context, ShowRunArgumentsFor(*store, *store->SimExperimente[6])); }
  RunDiagram& Diagram() { return context->Diagram(); }

  SilentDialogs dialogs;
  std::unique_ptr<sim::SimulationStore> store = std::make_unique<sim::SimulationStore>();
  ScopedGraphContext context;
  std::unique_ptr<CaseRun> run;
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
  void ReleasingTrackPutsTheLabelsBackAtTheRetarders();
  void TheSecondGroupButtonDoesNothingInTheRunIn();
  void ARectangleZoomIsTheSameInBothDirectionsAndAStrokeOnlyEndsIt();
  void AStepButtonHeldDownStepsOnEveryMove();
  void ClosingDuringPlaybackEndsTheAnimation();
  void ToolsThatAreMissingLeaveTheirButtonsDisabled();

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
  QVERIFY(!w.window->LabWeg1->text().isEmpty());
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
  const double von = w.store->data.DistVon, bis = w.store->data.DistBis;
  QVERIFY(std::abs(von - x.ValueAt(a)) < 1e-9);
  QVERIFY(std::abs(bis - x.ValueAt(b)) < 1e-9);
  w.ShowRun();  // the whole run again, same mapping
  w.context->Auto.AutoDistSchritt = false;
  drag(b, a, 400, 300);
  QVERIFY(std::abs(w.store->data.DistVon - von) < 1e-9);
  QVERIFY(std::abs(w.store->data.DistBis - bis) < 1e-9);
  // A vertical stroke changes nothing but ends the zoom mode.
  drag(300, 300, 250, 450);
  QVERIFY(std::abs(w.store->data.DistVon - von) < 1e-9);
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
  const double at = w.Diagram().Anim.AnimT;
  QTest::qWait(50);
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

QTEST_MAIN(GraphWindowTest)
#include "graph_window_qtest.moc"
