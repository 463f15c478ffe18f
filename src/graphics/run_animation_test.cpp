/*
 * Tests of RunAnimation run on a RunPicture drawn into an 800 by 600 image canvas, with a manual
 * clock standing in for wall time so that playing is deterministic. Show builds a fresh store,
 * canvas and picture, draws the run and goes to the start. TickUntil then drives the frame timer
 * by setting the clock to successive multiples of the host's timer period. The cases cover playing
 * in real time and its end, what stops it, row stepping, moving and zooming the window, the second
 * group's position, the exclusive-or markers, and the agreement of frame pictures with full
 * pictures.
 */
#include "graphics/run_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "graphics/painter_canvas.h"
#include "graphics/picture_host.h"
#include "graphics/run_picture.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/testing/run_fixture.h"
#include "graphics/text_metrics.h"
#include "platform/number_text.h"
#include "sim/codes.h"

namespace vel::graphics {
namespace {

using testing::AddSecondGroup;
using testing::AddWagon;
using testing::DifferentPixels;
using testing::MakeRunStore;
using testing::RunSpec;

// The expected texts show the parameter's whole part as the axle and its two decimals as the
// retarder: 3.05 gives axle 3 on retarder 5, and 12.1 gives axle 12 and retarder 10.
TEST(EventActionText, NamesTheEventInSingleBlanksFramedByBlanks) {
  struct Case {
    int code;
    double parameter;
    const char* text;
  };
  const Case cases[] = {
      {1, 3.05, " Einlauf Achse 3 auf Bremse 5 "},
      {2, 12.1, " Auslauf Achse 12 aus Bremse 10 "},
      {3, 4.0, " Ausschalten der Bremse 4 "},
      {4, 2.0, " Einschalten der Bremse 2 "},
      {5, 0.0, " Ablösepunkt "},
      {6, 1.0, " Stillstand "},
      {7, 0.0, ""},
      {11, 1.0, " Einlauf auf Hemmschuh "},
      {12, 1.0, " Stillstand - Hemmschuh "},
      {0, 0.0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EventActionText(c.code, c.parameter), c.text) << c.code;
}

class RunAnimationTest : public testing::GuiTest {
 protected:
  // Each call discards the previous store, canvas and picture, so a test that calls Show in a loop
  // starts every case from scratch. GotoStart puts the animation at the start before any assertion
  // runs.
  void Show(std::unique_ptr<sim::SimulationStore> s, const ViewFlags& flags) {
    store = std::move(s);
    canvas = std::make_unique<ImageCanvas>(metrics, 800, 600);
    picture = std::make_unique<RunPicture>(*store, *canvas, 800, 600, flags);
    D().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, 0.0, 1.2, 450.0, -1.0);
    A().GotoStart();
  }
  RunDiagram& D() { return picture->Context().Diagram(); }
  RunAnimation& A() { return picture->Context().Animation(); }
  PictureHost& Host() { return picture->Host(); }
  sim::VelData& G() { return store->data; }
  GraphRanges& R() { return picture->Context().Ranges; }
  // Ticks at k * period of the clock for k = 1.. until the clock reads
  // `until` or the animation ends; the animation time of every frame.
  std::vector<double> TickUntil(double until) {
    std::vector<double> frames;
    const double period = Host().TimerPeriod;
    // Starting one period past the clock's current reading lets a second call carry on where the
    // first stopped. The 1e-12 tolerance keeps the tick at exactly `until` from being lost to
    // rounding in k * period.
    for (long k = std::lround(picture->Clock().Seconds() / period) + 1;
         A().Playing() && k * period <= until + 1e-12; ++k) {
      picture->Clock().Set(k * period);
      const double before = D().Anim.AnimT;
      A().Tick();
      // Only ticks that moved the animation time count as frames. With a period of 0.005 s and a
      // frame every 0.01 s of clock, only every second tick adds one.
      if (D().Anim.AnimT != before) frames.push_back(D().Anim.AnimT);
    }
    return frames;
  }
  // ShowAnim is always on; `diagrams` switches the speed diagram, which decides whether the
  // diagram area with its group markers exists.
  static ViewFlags AnimationFlags(bool diagrams = true) {
    ViewFlags f;
    f.ShowSpeed = diagrams;
    f.ShowAnim = true;
    return f;
  }

  TextMetrics metrics;
  std::unique_ptr<sim::SimulationStore> store;
  std::unique_ptr<ImageCanvas> canvas;
  std::unique_ptr<RunPicture> picture;
};

TEST_F(RunAnimationTest, OneSecondOfWallTimeAdvancesTenSecondsInFramesOfATenthToTheEnd) {
  Show(MakeRunStore({.n = 200}), AnimationFlags());
  const double end = store->ResultatAnzeige.SimZeitEnd;
  ASSERT_GT(end, 20.0);
  A().PlayAnimation();
  ASSERT_TRUE(A().Playing());
  EXPECT_TRUE(Host().TimerRunning);
  EXPECT_DOUBLE_EQ(Host().TimerPeriod, 0.005);
  EXPECT_FALSE(D().Anim.AnimStop);

  // One second of clock gives animation time 10. With frames 0.1 apart, that is exactly 100
  // frames.
  const std::vector<double> first = TickUntil(1.0);
  EXPECT_NEAR(D().Anim.AnimT, 10.0, 1e-9);
  EXPECT_EQ(first.size(), 100u);  // every requested frame
  // Each frame time must be a whole multiple of 0.1, to within 1e-6 tenths.
  for (double t : first) EXPECT_NEAR(t / 0.1, std::round(t / 0.1), 1e-6) << t;

  const std::vector<double> rest = TickUntil(1000.0);
  ASSERT_FALSE(rest.empty());
  // Exact equality is intended here: the last frame is SimZeitEnd itself, not the nearest multiple
  // of the interval.
  EXPECT_EQ(rest.back(), end);  // the last frame shows exactly the end
  EXPECT_FALSE(A().Playing());
  EXPECT_TRUE(D().Anim.AnimStop);
  EXPECT_FALSE(Host().TimerRunning);
  // The stopped animation shows the values at the end.
  EXPECT_EQ(Host().Values.Zeit, FloatToStrRight(6, 2, end));
}

TEST_F(RunAnimationTest, WithoutPositiveSettingsTheAnimationDoesNotPlay) {
  struct Case {
    double intervall, masstab;
  };
  // Zero or negative in either setting must refuse to play. The timer stays off and AnimStop is
  // set.
  for (const Case c : {Case{0.1, 0.0}, Case{0.0, 10.0}, Case{-0.1, 10.0}, Case{0.1, -2.0}}) {
    Show(MakeRunStore(), AnimationFlags());
    R().AnimIntervall = c.intervall;
    R().AnimZeitMasstab = c.masstab;
    A().PlayAnimation();
    EXPECT_FALSE(A().Playing()) << c.intervall << " " << c.masstab;
    EXPECT_FALSE(Host().TimerRunning);
    EXPECT_TRUE(D().Anim.AnimStop);
  }
}

TEST_F(RunAnimationTest, ANewPictureDuringPlaybackEndsItAtTheNextTick) {
  Show(MakeRunStore({.n = 200}), AnimationFlags());
  A().PlayAnimation();
  TickUntil(0.5);
  EXPECT_GT(D().Anim.AnimT, 4.0);
  // Drawing the run again resets AnimT to 0. The next tick, a whole second later, must neither
  // move it nor keep playing.
  D().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, 0.0, 1.2, 450.0, -1.0);
  EXPECT_EQ(D().Anim.AnimT, 0.0);
  picture->Clock().Advance(1.0);
  A().Tick();
  EXPECT_EQ(D().Anim.AnimT, 0.0);
  EXPECT_FALSE(A().Playing());
  EXPECT_FALSE(Host().TimerRunning);
}

// What the graph window does when it closes during playback; the tick that
// the timer may still deliver touches nothing of the window (the sanitizer
// build checks that).
TEST_F(RunAnimationTest, ClosingTheWindowDuringPlaybackLeavesTheTickNothingToTouch) {
  // The context is built by hand instead of through Show, so the window and its screen can be
  // destroyed while the animation lives on.
  auto s = MakeRunStore({.n = 200});
  auto clock = std::make_unique<ManualClock>();
  ManualClock& time = *clock;
  GraphContext ctx(*s, std::move(clock));
  ctx.InitZeich({});
  auto screen = std::make_unique<ImageCanvas>(metrics, 640, 480);
  auto window = std::make_unique<PictureHost>(*screen, 640, 480, ctx.Draw);
  ctx.Diagram().SetHost(window.get());
  ctx.Diagram().ZeichneZirivo(s->Wagengruppe1, s->ResultatAnzeige, 0.0, 1.2, 450.0, -1.0);
  ctx.Animation().GotoStart();
  ctx.Animation().PlayAnimation();
  time.Set(0.05);
  ctx.Animation().Tick();
  // One tick at 0.05 s moves AnimT above 0, so the unchanged value checked at the end shows that
  // the later calls did nothing.
  ASSERT_GT(ctx.Diagram().Anim.AnimT, 0.0);

  // The same order as a closing window: the epoch ends the playing, then the host, paint procedure
  // and canvas are unhooked before window and screen are freed.
  ctx.Diagram().NewEpoch();
  ctx.Diagram().SetHost(nullptr);
  ctx.Draw.PaintProc = {};
  ctx.Draw.CurrentCanvas = nullptr;
  window.reset();
  screen.reset();
  const double at = ctx.Diagram().Anim.AnimT;
  time.Set(1.0);
  ctx.Animation().Tick();
  // Without a host, stepping and going to the end must leave AnimT where it was.
  ctx.Animation().StepVorwaerts();
  ctx.Animation().GotoEnde();
  EXPECT_FALSE(ctx.Animation().Playing());
  EXPECT_EQ(ctx.Diagram().Anim.AnimT, at);
}

TEST_F(RunAnimationTest, SteppingMovesOneRowTwoOntoAStepEndAndMarksEventRows) {
  // Every fifth row carries the axle-on event with parameter 1.02, which the expected text reads
  // as axle 1 on retarder 2. Row 3 is marked as a bare step end.
  auto s = MakeRunStore({.n = 40, .eventEvery = 5, .event = sim::kEventAxleOn, .eventParameter = 1.02});
  s->ResultatAnzeige.MutableSteps().TeilSchr[3] = sim::kEventStepEnd;
  Show(std::move(s), AnimationFlags());
  sim::TVysledky& r = store->ResultatAnzeige;
  A().StepVorwaerts();
  EXPECT_EQ(r.IkAkt, 2);
  EXPECT_EQ(D().Anim.AktZeile, 0);
  // A row that only ends a step is passed over in both directions: forward from 2 lands on 4, and
  // back from 4 lands on 2.
  A().StepVorwaerts();  // row 3 only ends a step: on to row 4
  EXPECT_EQ(r.IkAkt, 4);
  EXPECT_EQ(D().Anim.AnimT, r.ReadZeit(4));
  EXPECT_TRUE(Host().BackButtons);
  A().StepVorwaerts();  // row 5: the group's axle 1 runs onto retarder 2
  EXPECT_EQ(r.IkAkt, 5);
  // AktZeile names the row whose event is marked; it is 0 on rows without an event.
  EXPECT_EQ(D().Anim.AktZeile, 5);
  EXPECT_EQ(store->Wagengruppe1.IndZeit.Dz, 0.0);
  EXPECT_EQ(Host().ActionText, " Einlauf Achse 1 auf Bremse 2 ");
  EXPECT_TRUE(Host().ActionPanelVisible);
  EXPECT_NE(D().Anim.EventMarker.X, 0);
  // Leaving the event row erases the marker (X back to 0) and empties the action text.
  A().StepRueckwaerts();  // row 4; the marker goes
  EXPECT_EQ(r.IkAkt, 4);
  EXPECT_EQ(D().Anim.AktZeile, 0);
  EXPECT_EQ(D().Anim.EventMarker.X, 0);
  EXPECT_EQ(Host().ActionText, "");
  A().StepRueckwaerts();  // back over row 3 to row 2
  EXPECT_EQ(r.IkAkt, 2);
}

TEST_F(RunAnimationTest, SteppingForwardPassesTheReleasePointThatSharesTheStartTime) {
  // As every run begins: row 2 is the release point at time 0.
  auto s = MakeRunStore({.n = 20});
  sim::StepArrays& steps = s->ResultatAnzeige.MutableSteps();
  // The release point shares time 0 with the start. A forward step must still stop on row 2 and
  // show its text, rather than skip it because no time passed.
  steps.Zeit[2] = 0.0;
  steps.TeilSchr[2] = sim::kEventRelease;
  Show(std::move(s), AnimationFlags());
  sim::TVysledky& r = store->ResultatAnzeige;
  A().StepVorwaerts();
  EXPECT_EQ(r.IkAkt, 2);
  EXPECT_EQ(D().Anim.AktZeile, 2);
  EXPECT_EQ(Host().ActionText, " Ablösepunkt ");
  A().StepVorwaerts();
  EXPECT_EQ(r.IkAkt, 3);
  EXPECT_EQ(D().Anim.AnimT, r.ReadZeit(3));
  A().StepRueckwaerts();
  EXPECT_EQ(r.IkAkt, 2);
  // With less than a step left before the start, the step back ends at time 0. The row is only
  // bounded, since several rows share that time.
  A().StepRueckwaerts();  // less than a step left: time 0
  EXPECT_EQ(D().Anim.AnimT, 0.0);
  EXPECT_LE(r.IkAkt, 2);
}

TEST_F(RunAnimationTest, SteppingOntoAStepEndAtEitherEndStaysInsideTheRun) {
  auto s = MakeRunStore({.n = 10});
  // Step ends on the first and last rows must not push a step outside the run: the last forward
  // step ends on row 10 and the last back step on row 1.
  s->ResultatAnzeige.MutableSteps().TeilSchr[10] = sim::kEventStepEnd;
  s->ResultatAnzeige.MutableSteps().TeilSchr[1] = sim::kEventStepEnd;
  Show(std::move(s), AnimationFlags());
  R().AnimZeitSchritt = 0.01;
  sim::TVysledky& r = store->ResultatAnzeige;
  for (int k = 0; k < 8; ++k) A().StepVorwaerts();
  EXPECT_EQ(r.IkAkt, 9);
  A().StepVorwaerts();
  EXPECT_EQ(r.IkAkt, 10);
  EXPECT_EQ(D().Anim.AnimT, r.ReadZeit(10));
  for (int k = 0; k < 8; ++k) A().StepRueckwaerts();
  EXPECT_EQ(r.IkAkt, 2);
  A().StepRueckwaerts();
  EXPECT_EQ(r.IkAkt, 1);
}

TEST_F(RunAnimationTest, WithoutTheAnimationTheStepsMoveTheWindowTwoEighthsForwardAndOneBack) {
  ViewFlags f = AnimationFlags();
  f.ShowAnim = false;
  Show(MakeRunStore({.n = 400}), f);
  // The window 80..160 gives XSchritt 80 / 8 = 10. A forward step moves it two eighths (20 m) to
  // 100..180, and a back step one eighth (10 m) to 90.
  picture->Context().Auto.AutoDistSchritt = false;  // the window as moved, not widened to whole steps
  A().SetXBereich(80.0, 160.0);
  ASSERT_DOUBLE_EQ(D().XSchritt, 10.0);
  A().StepVorwaerts();
  EXPECT_DOUBLE_EQ(R().DistVon, 100.0);
  EXPECT_DOUBLE_EQ(R().DistBis, 180.0);
  A().StepRueckwaerts();
  EXPECT_DOUBLE_EQ(R().DistVon, 90.0);
  // Repeated steps are clipped to XVollVon..XVollBis, and GotoStart keeps the 80 m width.
  for (int k = 0; k < 30; ++k) A().StepVorwaerts();
  EXPECT_DOUBLE_EQ(R().DistBis, D().XVollBis);  // ends at the end of the run
  for (int k = 0; k < 60; ++k) A().StepRueckwaerts();
  EXPECT_DOUBLE_EQ(R().DistVon, D().XVollVon);
  A().GotoEnde();
  EXPECT_DOUBLE_EQ(R().DistBis, D().XVollBis);
  A().GotoStart();
  EXPECT_DOUBLE_EQ(R().DistVon, D().XVollVon);
  EXPECT_DOUBLE_EQ(R().DistBis, D().XVollVon + 80.0);
}

TEST_F(RunAnimationTest, ZoomingInHalvesTheStepOnlyWhileTheGroupIsShorterThanTwoSteps) {
  auto s = MakeRunStore({.n = 400});
  sim::TWagenGruppeN& g1 = s->Wagengruppe1;
  g1.ClearWagen();
  g1.Sx = 0.0;
  g1.NAchs = 0;
  g1.Abszisse.Reset(2);
  AddWagon(g1, 10.0, 2.0, 2.0, 20.0, colours::kRed);
  Show(std::move(s), AnimationFlags());
  // One wagon of 10 m gives GroupSpan 10. From XSchritt 6, zooming in halves it to 3 because 10 <
  // 2 · 6. It then stays at 3 because 10 is not below 2 · 3.
  EXPECT_DOUBLE_EQ(D().GroupSpan, 10.0);
  D().XSchritt = 6.0;
  A().ZoomIn();
  EXPECT_DOUBLE_EQ(D().XSchritt, 3.0);
  A().ZoomIn();
  EXPECT_DOUBLE_EQ(D().XSchritt, 3.0);
  A().ZoomOut();
  EXPECT_DOUBLE_EQ(D().XSchritt, 6.0);

  picture->Context().Auto.AutoDistSchritt = false;
  // A 5 m request is widened to the 10 m minimum width.
  A().SetXBereich(100.0, 105.0);
  EXPECT_DOUBLE_EQ(R().DistBis - R().DistVon, 10.0);  // at least ten metres
}

TEST_F(RunAnimationTest, AGroupOfNoLengthZoomsInOnlyDownToATenMetreWindow) {
  auto s = MakeRunStore({.n = 400});
  s->Wagengruppe1.ClearWagen();
  s->Wagengruppe1.Sx = 0.0;
  Show(std::move(s), AnimationFlags());
  // An empty group never blocks zooming in, so XSchritt stops only at kMinXSchritt, a 10 m window.
  for (int k = 0; k < 40; ++k) A().ZoomIn();
  EXPECT_DOUBLE_EQ(D().XSchritt, kMinXSchritt);
  EXPECT_NO_THROW(A().StepVorwaerts());
}

// The cases imply a 40 s offset. Pushing the 30 m first group at 1.2 m/s takes 25 s, so the second
// group waits at -30 until 15 s. At 20 s it stands at -30 + 5 · 1.2 = -24, and at 50 s it is where
// its own run is at 50 - 40 = 10 s.
TEST_F(RunAnimationTest, TheSecondGroupWaitsThenIsPushedOffThenFollowsItsRun) {
  auto s = MakeRunStore({.n = 200});
  AddSecondGroup(*s, 40.0, {.n = 200});
  ViewFlags f = AnimationFlags();
  f.ShowSecond = true;
  Show(std::move(s), f);
  const sim::TVysledky& r2 = store->Wagengruppe2.Resultate;
  // Group 1 is 30 m long: at 1.2 m/s the last 25 s before the offset.
  struct Case {
    double vab, t, x;
  };
  const Case cases[] = {
      {1.2, 10.0, -30.0},
      {1.2, 15.0, -30.0},
      {1.2, 20.0, -24.0},
      {1.2, 50.0, r2.GetDistAtZeit(10.0)},
      {0.0, 39.9, -30.0},  // at rest: waiting until the offset, no division
      {0.0, 45.0, r2.GetDistAtZeit(5.0)},
  };
  for (const Case& c : cases) {
    G().Vab = c.vab;
    EXPECT_DOUBLE_EQ(A().GetDist2WGAtZeit(c.t), c.x) << c.vab << " " << c.t;
  }
}

TEST_F(RunAnimationTest, AMarkerLineDrawnAndTakenAwayLeavesThePictureAsItWas) {
  Show(MakeRunStore(), AnimationFlags());
  sim::TWagenGruppeN& g1 = store->Wagengruppe1;
  const QImage before = canvas->Image().copy();
  g1.WegA = 60.0;
  A().DrawGruppenMarke(g1);
  // The marker is a vertical line, so it changes at least the diagram height less 2 pixels.
  // Drawing with WegA 0 removes it again by exclusive-or.
  EXPECT_GT(DifferentPixels(canvas->Image(), before), D().Layout.DiagramBottom - D().Layout.DiagramTop - 2);
  g1.WegA = 0.0;
  A().DrawGruppenMarke(g1);
  EXPECT_EQ(DifferentPixels(canvas->Image(), before), 0);
  A().DrawCursorLinie(300);
  A().DrawCursorLinie(0);
  EXPECT_EQ(DifferentPixels(canvas->Image(), before), 0);
}

// Frames draw only the groups, the profile under them and the markers; what
// they leave is the full picture of the same moment.
TEST_F(RunAnimationTest, AFramePictureEqualsTheFullPictureOfItsMoment) {
  // The refresh draws the full picture of the frame's moment. With diagrams, the group markers
  // that frames leave are drawn again before the comparison.
  for (bool diagrams : {false, true}) {
    Show(MakeRunStore({.n = 300}), AnimationFlags(diagrams));
    picture->PlayTo(25.0);
    const QImage frames = canvas->Image().copy();
    const double at = D().Anim.AnimT;
    // Frames fall on interval multiples, so playing to 25 may end on or after it.
    EXPECT_GE(at, 25.0);
    picture->Refresh();
    if (diagrams) A().DrawGruppenMarken();
    EXPECT_EQ(DifferentPixels(canvas->Image(), frames), 0) << "diagrams " << diagrams;
  }
}

TEST_F(RunAnimationTest, AGroupLeavingTheWindowScrollsItWithAFullPicture) {
  // Playing from the window 0..80 to 60 s carries the head past the window. It must then scroll
  // with at least one full refresh and end up holding the head.
  Show(MakeRunStore({.n = 400}), AnimationFlags());
  picture->Context().Auto.AutoDistSchritt = false;
  A().SetXBereich(0.0, 80.0);
  A().GotoStart();
  const int refreshes = Host().Refreshes;
  picture->PlayTo(60.0);
  EXPECT_GT(R().DistVon, 0.0);
  EXPECT_GT(Host().Refreshes, refreshes);
  const double head = store->Wagengruppe1.WegA;
  EXPECT_LE(R().DistVon, head);
  EXPECT_GE(R().DistBis, head);
}

}  // namespace
}  // namespace vel::graphics
