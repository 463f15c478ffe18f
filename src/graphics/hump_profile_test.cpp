#include "graphics/hump_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"
#include "sim/codes.h"

namespace vel::graphics {
namespace {

// Gradient sections as (from, to, S1, S2) in track positions.
struct Section {
  double from, to, s1, s2;
};

void SetGradients(sim::VelData& g, const std::vector<Section>& sections) {
  g.Nxs = static_cast<std::int32_t>(sections.size());
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const long i = static_cast<long>(k) + 1;
    g.Xs[i] = sections[k].from;
    g.S1[i] = sections[k].s1;
    g.S2[i] = sections[k].s2;
    g.Xs[i + 1] = sections[k].to;
  }
}

TEST(ProfileHeights, IntegrateTheGradientsAndExtendTheOuterSections) {
  auto g = std::make_unique<sim::VelData>();
  GraphRanges ranges;
  ProfileHeights h;
  // 20 per mille over 100 m: 2 m, 2000 mm.
  SetGradients(*g, {{0, 100, 20, 20}});
  h.Berechnen(*g, ranges);
  EXPECT_DOUBLE_EQ(h.ProfilHoehe[1], 0);
  EXPECT_DOUBLE_EQ(h.ProfilHoehe[2], 2000);
  // 0 rising to 10 per mille over 100 m: h(x) = x^2 / 20 -> 125 at 50, 500 at 100.
  SetGradients(*g, {{0, 100, 0, 10}});
  h.Berechnen(*g, ranges);
  EXPECT_DOUBLE_EQ(h.GetProfilHoeheAtDist(*g, 50), 125);
  EXPECT_DOUBLE_EQ(h.GetProfilHoeheAtDist(*g, 100), 500);
  EXPECT_DOUBLE_EQ(h.ProfilHoehe[2], 500);
  // Before the first and after the last section their formulas go on.
  SetGradients(*g, {{0, 100, 10, 10}, {100, 200, 20, 20}});
  h.Berechnen(*g, ranges);
  EXPECT_DOUBLE_EQ(h.GetProfilHoeheAtDist(*g, -10), -100);
  EXPECT_DOUBLE_EQ(h.GetProfilHoeheAtDist(*g, 250), 4000);
  EXPECT_DOUBLE_EQ(h.HMin, 0);
  EXPECT_DOUBLE_EQ(h.HMax, 3000);
  EXPECT_DOUBLE_EQ(ranges.ProfilMin, 10);
  EXPECT_DOUBLE_EQ(ranges.ProfilMax, 20);
}

TEST(ProfileHeights, ASectionOfNoLengthKeepsTheHeight) {
  auto g = std::make_unique<sim::VelData>();
  GraphRanges ranges;
  ProfileHeights h;
  SetGradients(*g, {{0, 50, 10, 10}, {50, 50, 10, 30}});
  h.Berechnen(*g, ranges);
  EXPECT_DOUBLE_EQ(h.ProfilHoehe[3], 500);
  const double beyond = h.GetProfilHoeheAtDist(*g, 60);  // in the empty last section's formula
  EXPECT_TRUE(std::isfinite(beyond));
  EXPECT_DOUBLE_EQ(beyond, 600);
}

// A picture of 1000 x 600 pixels over a small track: Xnull -100 (table
// positions -100 .. 300), retarders, switches and curves set per test.
class ProfilePainterTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  RecordingCanvas canvas{metrics, 1000, 600};
  DrawingState draw;
  RotatedText rot{draw};
  ColourSet colours;
  std::unique_ptr<sim::VelData> g = std::make_unique<sim::VelData>();
  GraphRanges ranges;
  ProfileHeights heights;
  ViewFlags flags;
  ZirivoLayout layout;

  void SetUp() override {
    GuiTest::SetUp();
    canvas.font.SetSize(8);
    draw.SetDrawTarget(&canvas, 1000, 600, {});
    g->Xnull = -100;
    // Table positions: -100..-10 at -10, -10..0 to 0, then 0..100 at -45
    // (a boundary at the summit, table position 0), 100..300 at -15.
    SetGradients(*g, {{0, 90, -10, -10}, {90, 100, -10, 0}, {100, 200, -45, -45}, {200, 400, -15, -15}});
    ranges.DistVon = -100;
    ranges.DistBis = 300;
    flags.SetDefaultFlags();
    flags.ShowUp = true;
    flags.ShowTrack = true;
  }

  // Lays the picture out and draws with `body`.
  void Paint(bool printing, const std::function<void(ProfilePainter&)>& body) {
    heights.Berechnen(*g, ranges);
    layout = LayoutZirivoDiagramm(draw, rot, flags, ScreenFrame(1000, 600), printing, ranges);
    ProfilePainter painter(draw, rot, colours, *g, ranges, heights, layout, flags, printing);
    PlaceDistanceAxis(draw, layout, *g, ranges, 10.0);
    body(painter);
  }
  void PaintView(bool printing = false) {
    Paint(printing, [](ProfilePainter& p) { p.DrawProfilAnsicht(); });
  }

  std::vector<display::Text> Texts() const {
    std::vector<display::Text> out;
    for (const DisplayItem& item : canvas.List().Items)
      if (const auto* t = std::get_if<display::Text>(&item)) out.push_back(*t);
    return out;
  }
  const display::Text* FindText(const std::string& s) const {
    for (const DisplayItem& item : canvas.List().Items)
      if (const auto* t = std::get_if<display::Text>(&item); t != nullptr && t->text == s) return t;
    return nullptr;
  }
  std::int32_t PixelX(double tablePosition) const { return draw.WorldToPixel({tablePosition, 0}).X; }
};

TEST_F(ProfilePainterTest, TheGradientBoundaryAtTheSummitHasItsMarkAndEndsTheLabelBeforeIt) {
  flags.ShowUp = false;  // gradient marks and labels at the gradient band
  PaintView();
  EXPECT_NE(FindText("  0.00"), nullptr);  // the mark at table position 0 is labelled
  // The label of the section -10 per mille from -100 stands between its mark
  // (at the drawing's left edge) and the next mark, not across to X1.
  const display::Text* minus45 = FindText("-45.00‰");
  ASSERT_NE(minus45, nullptr);
  const std::int32_t centre = minus45->p.X + RoundHalfEven(minus45->extent.Width / 2.0);
  EXPECT_NEAR(centre, (PixelX(0) + PixelX(100)) / 2, 1);
}

TEST_F(ProfilePainterTest, ShowUpPlacesTheMarkLabelsAtTheRetarderBandOrAtTheGradientBand) {
  g->Nxbr = 1;
  g->Xbu[1] = 150;  // table 50 .. 70
  g->Xbo[1] = 170;
  g->Kod[1] = sim::kKodPlain1;
  g->Bauart[1] = "1HB";
  for (bool up : {true, false}) {
    canvas.TakeList();
    flags.ShowUp = up;
    PaintView();
    EXPECT_EQ(FindText(" 50.00") != nullptr, up) << up;   // retarder mark
    EXPECT_EQ(FindText("  0.00") != nullptr, !up) << up;  // gradient mark
    EXPECT_NE(FindText("1HB"), nullptr);
  }
  // Without diagrams both bands show their labels.
  canvas.TakeList();
  flags.ShowSpeed = false;
  PaintView();
  EXPECT_NE(FindText(" 50.00"), nullptr);
  EXPECT_NE(FindText("  0.00"), nullptr);
}

TEST_F(ProfilePainterTest, ANameThatWouldRunIntoTheNamesBeforeItIsLeftOut) {
  g->Nxbr = 3;
  const double bounds[][2] = {{120, 136}, {138, 154}, {230, 260}};  // track positions
  for (int k = 1; k <= 3; ++k) {
    g->Xbu[k] = bounds[k - 1][0];
    g->Xbo[k] = bounds[k - 1][1];
    g->Kod[k] = sim::kKodSpeedControlled6;
    g->Bauart[k] = "61D";
  }
  auto names = [&] {
    int n = 0;
    for (const display::Text& t : Texts())
      if (t.text == "61D") ++n;
    return n;
  };
  PaintView();
  EXPECT_EQ(names(), 3);  // 1000 px: 2.5 px per metre, room for all
  canvas.TakeList();
  ranges.DistBis = 2000;  // 0.45 px per metre: the second name would touch the first
  PaintView();
  EXPECT_EQ(names(), 2);
}

TEST_F(ProfilePainterTest, CurveLabelsShowTheRadiusWithDecimalsOnlyWhenNeeded) {
  g->Nbog = 6;
  const double xr[] = {0, 120, 150, 220, 260, 400};
  const double rb[] = {0, 0.004, 0, -0.003, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    g->Xr[i] = xr[i - 1];
    g->Rb[i] = rb[i - 1];
  }
  PaintView();
  EXPECT_NE(FindText(" 250"), nullptr);
  EXPECT_NE(FindText("-333.33"), nullptr);
}

TEST_F(ProfilePainterTest, ACurveChainOfFiftyPointsReadsNoEntryBeyondTheTable) {
  g->Nbog = 50;
  for (int i = 1; i <= 50; ++i) {
    g->Xr[i] = 8.0 * (i - 1);
    g->Rb[i] = 0.004;
  }
  EXPECT_NO_THROW(PaintView());
  // Point 49 would end at entry 150 (the chain's last point, not taken), point
  // 50 at entry 151: neither gets a label; the inner curves do.
  int labels = 0;
  for (const display::Text& t : Texts())
    if (t.text == " 250") ++labels;
  EXPECT_EQ(labels, 47);  // points 2..48
}

TEST_F(ProfilePainterTest, RetarderBarsAreTwiceAsThickWhenPrintingAndNavyForConveyors) {
  g->Nxbr = 2;
  g->Xbu[1] = 150;
  g->Xbo[1] = 170;
  g->Kod[1] = sim::kKodPlain1;
  g->Xbu[2] = 250;
  g->Xbo[2] = 280;
  g->Kod[2] = sim::kKodConveyor9;
  for (bool printing : {false, true}) {
    canvas.TakeList();
    PaintView(printing);
    std::vector<std::pair<TColor, std::int32_t>> bars;
    TColor brush = 0;
    for (const DisplayItem& item : canvas.List().Items) {
      if (const auto* b = std::get_if<display::SetBrush>(&item)) brush = b->brush.Color;
      if (const auto* p = std::get_if<display::Polygon>(&item))
        bars.push_back({brush, p->points[3].Y - p->points[0].Y});
    }
    const std::int32_t q = canvas.font.Size() / 4;
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], std::make_pair(colours::kMaroon, printing ? 2 * q : q));
    EXPECT_EQ(bars[1], std::make_pair(colours::kNavy, printing ? 2 * q : q));
  }
}

TEST_F(ProfilePainterTest, ASkidAsLastRetarderShowsTheDragShoeLength) {
  g->Nxbr = 1;
  g->Xbu[1] = 220;  // table 120.0 .. 145.5
  g->Xbo[1] = 245.5;
  g->Kod[1] = sim::kKodSkid;
  PaintView();
  const display::Text* text = FindText("Hemmschuheweg = 25.50");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->p.X, PixelX(120));
  // Without a visible bar there is nothing to stand beside.
  g->Xbu[1] = 1000;
  g->Xbo[1] = 1010;
  canvas.TakeList();
  PaintView();
  EXPECT_EQ(FindText("Hemmschuheweg = 10.00"), nullptr);
}

TEST_F(ProfilePainterTest, ProfileSectionsWithoutLengthOrStepAreDrawnAndEnd) {
  SetGradients(*g, {{0, 90, -10, -10}, {90, 90, -10, 0}, {90, 100, -10, 0}, {100, 400, 0, 0}});
  for (double ddx : {2.0, 0.0, -1.0}) {
    canvas.TakeList();
    g->Ddx = ddx;
    Paint(false, [](ProfilePainter& p) { p.DrawProfil(0, -1000, 1000); });
    // The varying section ends exactly at the height of the next one.
    const PixelPoint end = draw.WorldToPixel({0 + g->Xnull + 100, heights.ProfilHoehe[4]});
    bool reached = false;
    for (const DisplayItem& item : canvas.List().Items)
      if (const auto* l = std::get_if<display::LineTo>(&item); l != nullptr && l->p == end) reached = true;
    EXPECT_TRUE(reached) << ddx;
  }
}

TEST_F(ProfilePainterTest, APrintedPageWithoutFrameGetsNoFrames) {
  for (auto [printing, frame, rects] :
       std::vector<std::tuple<bool, bool, int>>{{false, false, 2}, {true, true, 2}, {true, false, 0}}) {
    canvas.TakeList();
    Paint(printing, [&](ProfilePainter& p) { p.ClearZeichenflaeche(frame); });
    int n = 0;
    for (const DisplayItem& item : canvas.List().Items)
      if (std::holds_alternative<display::Rectangle>(item)) ++n;
    EXPECT_EQ(n, rects) << printing << frame;
  }
}

}  // namespace
}  // namespace vel::graphics
