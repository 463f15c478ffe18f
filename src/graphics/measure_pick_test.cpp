#include "graphics/measure_pick.h"

#include <gtest/gtest.h>

#include "graphics/testing/fake_curves.h"

namespace vel::graphics {
namespace {

using testing::FakeCurves;

// Every axis at ten pixels per unit: a world point (x, t) lies at pixel
// (10 x, 10 t). Position 1 runs one metre per second from (1, 1) to (100,
// 100), its group 5 m long; its speed is 2 m/s and its acceleration 0.5.
class PickTest : public ::testing::Test {
 protected:
  PickTest() {
    curves.Set(
        1, 1, 100, [](int k) { return double(k); }, [](int k) { return double(k); }, [](int) { return 2.0; },
        [](int) { return 0.5; });
    curves.positions[1].Length = 5.0;
    scene.Curves = &curves;
    scene.Track = &track;
    scene.Transforms.Distance = {10.0, 0.0};
    scene.Transforms.Time = {10.0, 0.0};
    scene.Transforms.Speed = {-10.0, 600.0};         // 2 m/s at pixel 580
    scene.Transforms.Acceleration = {-10.0, 900.0};  // 0.5 at pixel 895
  }

  FakeCurves curves;
  sim::VelData track;
  PickScene scene;
};

TEST_F(PickTest, TheNearestPointWithinFivePixels) {
  struct Case {
    PixelPoint pix;
    std::int32_t ifall;
    TTypMess kind;
    TPointR p;
    const char* why;
  };
  const Case cases[] = {
      {{304, 300}, 1, TTypMess::HodnZ, {30, 30}, "4 pixels right of the head at step 30"},
      {{302, 302}, 1, TTypMess::HodnZ, {30, 30}, "2 + 2 pixels"},
      {{305, 300}, 0, TTypMess::HodnM, {30.5, 30}, "5 pixels: too far"},
      {{253, 300}, 1, TTypMess::HodnL, {25, 30}, "the tail: step 30 less the length"},
      {{1200, 300}, 0, TTypMess::HodnM, {120, 30}, "beyond the run"},
  };
  for (const Case& c : cases) {
    const PickResult r = SnapToKurve(scene, c.pix);
    EXPECT_EQ(r.IFall, c.ifall) << c.why;
    EXPECT_EQ(r.TypFall, c.kind) << c.why;
    EXPECT_EQ(r.P, c.p) << c.why;
    if (c.ifall > 0) {
      EXPECT_EQ(r.Pix,
                (PixelPoint{static_cast<std::int32_t>(c.p.X * 10), static_cast<std::int32_t>(c.p.Y * 10)}))
          << c.why;
      EXPECT_EQ(r.Name, "Exp 1");
    } else {
      EXPECT_EQ(r.Pix, c.pix) << c.why;
      EXPECT_EQ(r.Name, "");
    }
  }
}

TEST_F(PickTest, TheClickedPointStaysPickedUpToTwentyFivePixels) {
  scene.PickFall = 1;
  scene.PickTyp = TTypMess::HodnZ;
  EXPECT_EQ(SnapToKurve(scene, {324, 300}).IFall, 1);  // 24 / 5 < 5
  EXPECT_EQ(SnapToKurve(scene, {326, 300}).IFall, 0);  // 26 / 5
  // Another kind of the same position is not preferred.
  scene.PickTyp = TTypMess::HodnL;
  EXPECT_EQ(SnapToKurve(scene, {324, 300}).IFall, 0);
}

TEST_F(PickTest, SpeedAndAccelerationOfTheFirstPositionOnly) {
  EXPECT_EQ(SnapToKurve(scene, {400, 582}).IFall, 0);  // the speed pane is off
  scene.ShowSpeed = true;
  scene.ShowAccel = true;
  PickResult r = SnapToKurve(scene, {400, 582});
  EXPECT_EQ(r.TypFall, TTypMess::HodnG);
  EXPECT_EQ(r.P, (TPointR{40, 2.0}));
  EXPECT_EQ(r.Pix, (PixelPoint{400, 580}));
  r = SnapToKurve(scene, {400, 897});
  EXPECT_EQ(r.TypFall, TTypMess::HodnB);
  // The acceleration comes with the distances of the same run.
  EXPECT_EQ(r.P, (TPointR{40, 0.5}));
  // A second position's speeds are not offered.
  curves.Set(
      2, 2, 100, [](int k) { return double(k); }, [](int k) { return k + 500.0; }, [](int) { return 3.0; });
  EXPECT_NE(SnapToKurve(scene, {400, 571}).TypFall, TTypMess::HodnG);
}

TEST_F(PickTest, OnATieTheEarlierCurveWinsAndANearerOneReplacesIt) {
  // The raised-tolerance head lies on the nominal head: the nominal one wins.
  FakeCurves::Fill(
      curves.positions[1].Runs[1], 100, [](int k) { return double(k); }, [](int k) { return double(k); });
  curves.sequence.TolPlus[1] = true;
  scene.OptimAktiv = true;
  EXPECT_EQ(SnapToKurve(scene, {302, 300}).TypFall, TTypMess::HodnZ);
  // Moved 0.2 s up, it is nearer to a pointer above the nominal curve.
  FakeCurves::Fill(
      curves.positions[1].Runs[1], 100, [](int k) { return double(k); }, [](int k) { return k - 0.2; });
  EXPECT_EQ(SnapToKurve(scene, {300, 297}).TypFall, TTypMess::HodnP);
  // Without the optimisation the tolerance runs do not count.
  scene.OptimAktiv = false;
  EXPECT_EQ(SnapToKurve(scene, {300, 297}).TypFall, TTypMess::HodnZ);
}

TEST_F(PickTest, EffectZonePointsWinOnlyByBeingNearer) {
  // A zone from table position 40.3 to 60 (track positions: Xnull -50).
  track.Xnull = -50.0;
  track.Nxwi = 1;
  track.XwiE[1] = 90.3;
  track.XwiA[1] = 110.0;
  // The exit passage: at 60 m, 60 s; the zone point (40.3, 60) lies at pixel
  // (403, 600), 3 pixels from the curve at (400, 400) ... far from it.
  PickResult r = SnapToKurve(scene, {404, 601});
  EXPECT_EQ(r.TypFall, TTypMess::HodnW);
  EXPECT_EQ(r.P, (TPointR{40.3, 60.0}));
  EXPECT_EQ(r.Pix, (PixelPoint{403, 600}));
  // The entry passage (40.3 m at 40.3 s) lies on the head curve: the head
  // point (40, 40) at 3 + 3 pixels loses to the zone point (40.3, 40.3)
  // right there, and a pointer on the curve takes the curve.
  EXPECT_EQ(SnapToKurve(scene, {403, 403}).TypFall, TTypMess::HodnW);
  EXPECT_EQ(SnapToKurve(scene, {400, 400}).TypFall, TTypMess::HodnZ);
}

TEST_F(PickTest, OnlyTheCurvesTheDiagramDrawsArePicked) {
  track.Xnull = -50.0;
  track.Nxwi = 1;
  track.XwiE[1] = 90.3;
  track.XwiA[1] = 110.0;
  scene.ShowSpeed = true;
  struct Case {
    DrawnTimeCurves drawn;
    PixelPoint pix;
    std::int32_t ifall;
    TTypMess kind;
    const char* why;
  };
  const Case cases[] = {
      {{true, true, true}, {253, 300}, 1, TTypMess::HodnL, "a tail with the group length"},
      {{true, false, false}, {253, 300}, 0, TTypMess::HodnM, "no tails without it"},
      {{true, false, false}, {302, 300}, 1, TTypMess::HodnZ, "the head still"},
      {{true, true, false}, {404, 601}, 0, TTypMess::HodnM, "no zone marks without the zones"},
      {{true, true, true}, {404, 601}, 1, TTypMess::HodnW, "a zone mark"},
      {{false, false, false}, {302, 300}, 0, TTypMess::HodnM, "no time pane: no head"},
      {{false, false, false}, {400, 582}, 1, TTypMess::HodnG, "the speed curve without the time pane"},
  };
  for (const Case& c : cases) {
    scene.Drawn = c.drawn;
    const PickResult r = SnapToKurve(scene, c.pix);
    EXPECT_EQ(r.IFall, c.ifall) << c.why;
    EXPECT_EQ(r.TypFall, c.kind) << c.why;
  }
}

TEST_F(PickTest, TheZoneSearchStaysWithinTheZones) {
  // A stale entry beyond the last zone is never read ...
  track.Nxwi = 1;
  track.XwiE[1] = 10.0;
  track.XwiA[1] = 12.0;
  track.XwiE[2] = 70.0;
  TPointR p;
  std::int32_t ifall = 0, zone = 0;
  ASSERT_TRUE(FindNaechstenPunkt(scene, {70, 70}, p, ifall, zone));
  EXPECT_EQ(zone, 1);
  EXPECT_EQ(p.X, 10.0);
  // ... and without zones there is no candidate at all.
  track.Nxwi = 0;
  EXPECT_FALSE(FindNaechstenPunkt(scene, {10, 12}, p, ifall, zone));
  EXPECT_NE(SnapToKurve(scene, {100, 120}).TypFall, TTypMess::HodnW);
}

TEST_F(PickTest, AGapGroupOffersNoZonePointsButItsCurves) {
  curves.sequence.Zugfolge[1] = kGapGroupSlot;
  track.Nxwi = 1;
  track.XwiE[1] = 40.3;
  track.XwiA[1] = 60.0;
  EXPECT_EQ(SnapToKurve(scene, {404, 601}).IFall, 0);
  EXPECT_EQ(SnapToKurve(scene, {302, 300}).TypFall, TTypMess::HodnZ);
}

TEST_F(PickTest, OnlyTheEvaluatedPositionsAreSearched) {
  curves.Set(
      2, 2, 100, [](int k) { return double(k); }, [](int k) { return k + 20.0; });
  curves.sequence.ZFolgeStart[2] = 0.0;
  EXPECT_EQ(SnapToKurve(scene, {302, 502}).IFall, 2);
  curves.sequence.ZugfolgeBis = 1;
  EXPECT_EQ(SnapToKurve(scene, {302, 502}).IFall, 0);
}

TEST_F(PickTest, CurveTimeAtTakesTheFirstTimeBeforeTheRunAndMeansEqualDistances) {
  FakeCurves::Fill(
      curves.positions[3].Runs[0], 4, [](int k) { return k < 3 ? double(k) : 4.0; },
      [](int k) { return 10.0 * k; });
  curves.sequence.Zugfolge[3] = 1;
  const CurveSet run = curves.Curves(3, TolRun::Nominal);  // distances 1, 2, 4, 4
  EXPECT_EQ(CurveTimeAt(run, 0.0), 10.0);
  EXPECT_EQ(CurveTimeAt(run, 1.5), 15.0);
  EXPECT_EQ(CurveTimeAt(run, 3.0), 25.0);
  EXPECT_EQ(CurveTimeAt(run, 5.0), 35.0);  // beyond the end: steps 3 and 4 stand at 4 m
  EXPECT_EQ(CurveTimeAt(CurveSet{}, 3.0), 0.0);
}

TEST_F(PickTest, GapsToTheNextGroup) {
  // The next group starts 10 s later on the same curve.
  curves.Set(
      2, 2, 100, [](int k) { return double(k); }, [](int k) { return double(k); });
  curves.sequence.ZFolgeStart[2] = 10.0;
  curves.positions[2].Ok1 = 2.0;
  TPointR d;
  double t1 = -1.0, ok1 = 0.0;
  ASSERT_TRUE(WirkzoneWertAtPunkt(scene, 1, {30, 30}, d, t1, ok1));
  EXPECT_DOUBLE_EQ(d.Y, 10.0);  // it passes 30 m at 40 s
  EXPECT_DOUBLE_EQ(d.X, 10.0);  // at 30 s it is at 20 m
  EXPECT_DOUBLE_EQ(t1, 12.0);
  EXPECT_EQ(ok1, 2.0);
  // The last position has no next group; t1 keeps its value.
  t1 = -1.0;
  EXPECT_FALSE(WirkzoneWertAtPunkt(scene, 2, {30, 40}, d, t1, ok1));
  EXPECT_EQ(d, (TPointR{0, 0}));
  EXPECT_EQ(t1, -1.0);
}

}  // namespace
}  // namespace vel::graphics
