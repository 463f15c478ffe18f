/*
 * Tests the wagon painter on a flat or sloping profile drawn into an image canvas. The
 * point-turning helpers are checked against hand-worked cases. The fixture fixes the mapping at
 * one pixel per metre, so expected pixel values can be computed from metres. Placement results are
 * checked field by field, and drawing is checked by comparing pixels with a blank image or with a
 * group drawn afresh.
 */
#include "graphics/wagon_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "graphics/painter_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/testing/run_fixture.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

using testing::AddWagon;
using testing::DifferentPixels;

TEST(DrehPunkt, TurnsTruncatingAndTheBufferStartRoundsAlong) {
  sim::TWagenN w;
  w.Px = {100, 50};
  struct Case {
    double cos, sin, a, b;
    PixelPoint truncated, rounded;
  };
  // For rounded x, 2.5 goes to the even 2 and 3.5 goes to 4. Truncated y of b = 1 is -1, which is
  // row 49.
  const Case cases[] = {
      {1.0, 0.0, 2.5, 0.0, {102, 50}, {102, 50}},  // 2.5 rounds to even
      {1.0, 0.0, 3.5, 0.0, {103, 50}, {104, 50}},
      {1.0, 0.0, -2.7, 1.0, {98, 49}, {97, 49}},   // toward zero / to the nearest
      {0.8, 0.6, 2.0, 1.0, {102, 50}, {102, 50}},  // x 2.2, y 1.2 - 0.8 = 0.4
      {0.8, -0.6, 0.0, 3.0, {99, 48}, {98, 48}},   // x -1.8, y -2.4: up and back
  };
  for (const Case& c : cases) {
    w.CosW = c.cos;
    w.SinW = c.sin;
    EXPECT_EQ(DrehPunkt(w, c.a, c.b), c.truncated) << c.a << " " << c.b;
    EXPECT_EQ(DrehPunktGerundet(w, c.a, c.b), c.rounded) << c.a << " " << c.b;
  }
}

// A flat track (table positions -50 .. 450) drawn over 500 x 200 pixels:
// 1 pixel per metre, heights 0..100 mm over rows 150..50.
class WagonPainterTest : public testing::GuiTest {
 protected:
  // Nxs 1 with no gradient set keeps every height at 0. The X range 0..500 over -50..450 gives 1
  // pixel per metre, and the Y range 150..50 over 0..100 gives 1 pixel per 1 mm of height.
  void SetUp() override {
    GuiTest::SetUp();
    g->Xnull = -50.0;
    g->Nxs = 1;
    g->Xs[1] = 0.0;
    g->Xs[2] = 500.0;
    GraphRanges ranges;
    heights.Berechnen(*g, ranges);
    draw.SetDrawTarget(&canvas, 500, 200, {});
    draw.X0 = 0;
    draw.X1 = 500;
    draw.Y0 = 150;
    draw.Y1 = 50;
    draw.Xmin = -50.0;
    draw.Xmax = 450.0;
    draw.Ymin = 0.0;
    draw.Ymax = 100.0;
    draw.UpdateScale();
  }

  // The reference length is the first wagon's Sx, or 0 for an empty group.
  WagonPainter Painter(double xSchritt) {
    return WagonPainter(draw, *g, heights, colours::kWhite, xSchritt,
                        group.WagenAnzahl() ? group.ReadWagen(1).Sx : 0);
  }

  TextMetrics metrics;
  ImageCanvas canvas{metrics, 500, 200};
  DrawingState draw;
  std::unique_ptr<sim::VelData> g = std::make_unique<sim::VelData>();
  ProfileHeights heights;
  sim::TWagenGruppeN group;
};

TEST_F(WagonPainterTest, TheWheelRadiusFollowsTheWindowBetweenAQuarterAndAThirdOfAFiftieth) {
  AddWagon(group, 15.0, 2.0, 2.0, 20.0, colours::kRed);
  // w = 500 / 50 = 10 pixels: Rad = Round(15 * 10 / XSchritt), within 2.5 .. 3.33.
  struct Case {
    double xSchritt;
    std::int32_t rad;
  };
  // Worked cases: xSchritt 100 gives raw 1.5, which rounds half to even to 2 and stays 2 after the
  // raise to Round(2.5). xSchritt 1000 gives raw 0.15, rounded to 0 and raised to 2. xSchritt 1
  // gives raw 150, clamped to 4.33 and lowered to 3.
  for (const Case c : {Case{50.0, 3}, Case{100.0, 2}, Case{1000.0, 2}, Case{1.0, 3}, Case{0.0, 2}}) {
    WagonPainter p = Painter(c.xSchritt);
    p.SetWagenGruppeAtDist(group, 100.0);
    EXPECT_EQ(group.Rad, c.rad) << c.xSchritt;
  }
}

TEST_F(WagonPainterTest, APlacedWagonStandsOnTheProfileWithItsAxlesAndHeights) {
  AddWagon(group, 15.0, 2.0, 2.0, 20.0, colours::kRed);
  AddWagon(group, 15.0, 2.0, 2.0, 40.0, colours::kRed);
  WagonPainter p = Painter(50.0);
  p.SetWagenGruppeAtDist(group, 100.0);
  EXPECT_EQ(group.WegA, 100.0);
  const sim::TWagenN& first = group.ReadWagen(1);
  // Front axle 2 m behind the head at 100: table 98, pixel 148; flat: cos 1.
  EXPECT_EQ(first.Px.X, 148);
  EXPECT_EQ(first.Px.Y, 150);
  EXPECT_DOUBLE_EQ(first.CosW, 1.0);
  EXPECT_DOUBLE_EQ(first.SinW, 0.0);
  EXPECT_DOUBLE_EQ(first.LangW, 1.0);  // 11 pixels between axles 11 m apart
  EXPECT_EQ(first.VorW, 2);
  // (Sx - Hu) * LangW = (15 - 2) * 1.
  EXPECT_EQ(first.HinterW, 13);
  EXPECT_EQ(first.HoheW, 13);  // (20 / 8 + 2) * 3 = 13.5, truncated
  EXPECT_EQ(first.RadX, 3);
  // 40 t: (5 + 2) * 3 = 21 = 7 Rad stays; the second wagon starts 15 m back.
  EXPECT_EQ(group.ReadWagen(2).HoheW, 21);
  // The second wagon's offset is 15, so xa = 100 - 2 + 50 - 15 = 133, which is table position 83
  // and pixel 133.
  EXPECT_EQ(group.ReadWagen(2).Px.X, 133);
}

TEST_F(WagonPainterTest, CloseAxlesGetNarrowWheelsAndATallBodyIsDrawnFiveWheelsHigh) {
  // Axles 4 m apart: 4 pixels < 3 * Rad (9): RadX = 4 div 3.
  // Rad = Round(8 * 10 / 25) = 3.
  AddWagon(group, 8.0, 2.0, 2.0, 60.0, colours::kRed);
  // The reference length here is this wagon's 8 m. A window of 500 pixels gives w = 10.
  WagonPainter p = Painter(25.0);
  p.SetWagenGruppeAtDist(group, 100.0);
  const sim::TWagenN& w = group.ReadWagen(1);
  EXPECT_EQ(group.Rad, 3);
  EXPECT_EQ(w.RadX, 1);
  // (60 / 8 + 2) * 3 = 28.5 -> 28 > 21: 5 * 3.
  EXPECT_EQ(w.HoheW, 15);
}

TEST_F(WagonPainterTest, AWagonOnAGradientTurnsWithTheProfile) {
  // The heights are computed again because the profile changed.
  g->S1[1] = g->S2[1] = 50.0;  // rising 50 per mille: 0.05 m per m, 50 mm per m
  GraphRanges ranges;
    heights.Berechnen(*g, ranges);
  draw.Ymax = 10000.0;
  draw.UpdateScale();  // 100 pixels for 10000 mm: 0.5 pixel rise per metre
  AddWagon(group, 15.0, 2.0, 2.0, 20.0, colours::kRed);
  WagonPainter p = Painter(50.0);
  p.SetWagenGruppeAtDist(group, 100.0);
  const sim::TWagenN& w = group.ReadWagen(1);
  // Rear axle 11 m back and 5.5 pixels lower (rounded to 6): the wagon points up.
  const double d = std::hypot(11.0, 6.0);
  EXPECT_NEAR(w.SinW, -6.0 / d, 1e-12);
  EXPECT_NEAR(w.CosW, 11.0 / d, 1e-12);
  EXPECT_NEAR(w.LangW, std::hypot(11.0, 6.0) / 11.0, 1e-12);
}

TEST_F(WagonPainterTest, MovingAGroupLeavesNoPixelOfItsOldPlace) {
  AddWagon(group, 15.0, 2.0, 2.0, 20.0, colours::kRed);
  AddWagon(group, 15.0, 2.0, 2.0, 30.0, colours::kRed);
  WagonPainter p = Painter(50.0);
  const QImage blank = canvas.Image().copy();
  p.MoveWagenGruppe(group, 100.0);
  EXPECT_TRUE(group.Gezeichnet);
  EXPECT_GT(DifferentPixels(canvas.Image(), blank), 100);
  // The second move erases the first picture before drawing the group 17.5 m further on.
  p.MoveWagenGruppe(group, 117.5);
  const QImage moved = canvas.Image().copy();

  ImageCanvas fresh(metrics, 500, 200);
  // The same group is drawn at the same place on a fresh canvas. A match shows the erase left
  // nothing behind and added nothing.
  draw.SetDrawTarget(&fresh, 500, 200, {});
  sim::TWagenGruppeN other;
  AddWagon(other, 15.0, 2.0, 2.0, 20.0, colours::kRed);
  AddWagon(other, 15.0, 2.0, 2.0, 30.0, colours::kRed);
  WagonPainter(draw, *g, heights, colours::kWhite, 50.0, 15.0).MoveWagenGruppe(other, 117.5);
  EXPECT_EQ(DifferentPixels(moved, fresh.Image()), 0);

  // The drawing goes back to the first canvas so that the erase reaches the picture the group was
  // drawn into.
  draw.SetDrawTarget(&canvas, 500, 200, {});
  p.EraseWagenGruppe(group);
  EXPECT_FALSE(group.Gezeichnet);
  EXPECT_EQ(DifferentPixels(canvas.Image(), blank), 0);
}

TEST_F(WagonPainterTest, BodiesTakeTheAxleLoadColourAndWheelsAreGrey) {
  AddWagon(group, 15.0, 2.0, 2.0, 27.9, colours::kRed);
  WagonPainter p = Painter(50.0);
  p.MoveWagenGruppe(group, 100.0);
  const sim::TWagenN& w = group.ReadWagen(1);
  // Inside the body, above the underframe: class 6.
  const PixelPoint body = DrehPunkt(w, (w.VorW - w.HinterW) / 2.0, w.HoheW - 2.0);
  EXPECT_EQ(FromQColor(canvas.Image().pixelColor(body.X, body.Y)), AchsLastFarbe(6));
  // The centre of the front axle's wheel.
  const PixelPoint wheel = DrehPunkt(w, 0.0, group.Rad);
  EXPECT_EQ(FromQColor(canvas.Image().pixelColor(wheel.X, wheel.Y)), kWheelColour);
}

}  // namespace
}  // namespace vel::graphics
