/*
 * Tests the diagram layout on a recording canvas of 804 by 637 at font size 8. The tests check the
 * row unit, the swap of the gaps for the time diagram, the centring of the profile block, the band
 * rows with and without the track bands, and the room the distance axis leaves for a group.
 */
#include "graphics/diagram_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

class DiagramLayoutTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  RecordingCanvas canvas{metrics, 804, 637};
  DrawingState draw;
  RotatedText rot{draw};
  std::unique_ptr<sim::VelData> g = std::make_unique<sim::VelData>();
  GraphRanges ranges;
  ViewFlags flags;

  void SetUp() override {
    GuiTest::SetUp();
    canvas.font.SetSize(8);
    // The font is set bold so that the first test can see the layout reset it.
    canvas.font.Bold = true;
    draw.SetDrawTarget(&canvas, 804, 637, {});
    ranges.DistVon = -40;
    ranges.DistBis = 350;
    ranges.ProfilMin = -45;
    // A gradient range that ends at 0 places the gradient zero row exactly u below the band top.
    ranges.ProfilMax = 0;
  }
  ZirivoLayout Layout(bool printing = false) {
    return LayoutZirivoDiagramm(draw, rot, flags, ScreenFrame(804, 637), printing, ranges);
  }
};

TEST_F(DiagramLayoutTest, TheRowUnitIsTwoThirdsOfABandLabelInTheRotatingFont) {
  const ZirivoLayout l = Layout();
  Font label;
  label.Height = 8;  // the canvas font's size in points as pixels
  label.Bold = true;
  const TextSize size = metrics.Extent(label, "  0.00");
  EXPECT_EQ(l.W, size.Width);
  EXPECT_EQ(l.H, size.Height);
  EXPECT_EQ(l.u, 2 * size.Height / 3);
  EXPECT_FALSE(canvas.font.Bold);  // the layout resets the style
  EXPECT_EQ(l.DrawWidth, 800);
  EXPECT_EQ(l.DrawHeight, 600);
  EXPECT_EQ(draw.Xmin, -40);
  EXPECT_EQ(draw.X1, 800 - l.RightLabelWidth);
}

TEST_F(DiagramLayoutTest, TheTimeDiagramSwapsTheGapsAboveAndBelowThePanes) {
  const ZirivoLayout without = Layout();
  flags.ShowTime = true;
  const ZirivoLayout with = Layout();
  EXPECT_EQ(with.UpperGap, without.LowerGap);
  EXPECT_EQ(with.LowerGap, without.UpperGap);
  EXPECT_EQ(with.UpperGap, 2 * canvas.TextHeight("Ay") + 8);
  EXPECT_EQ(with.LowerGap, 12);  // 1.5 * 8
  EXPECT_GT(with.RightLabelWidth, without.RightLabelWidth);
}

TEST_F(DiagramLayoutTest, WithoutDiagramsTheProfileBlockIsCentredExceptOnAPage) {
  flags.ShowSpeed = false;
  const ZirivoLayout screen = Layout();
  // The 3 is the screen frame's top margin.
  EXPECT_EQ(screen.ProfileTop, (screen.Hq - screen.ProfileBlock) / 2 + 3);
  // With speed off no diagram is left, so the animation's 24u gets the extra 4u.
  EXPECT_EQ(screen.ProfileBlock, 24 * screen.u + 4 * screen.u);
  const ZirivoLayout page = Layout(true);
  EXPECT_EQ(page.ProfileTop, 3);
}

TEST_F(DiagramLayoutTest, TheTrackBandsGoBelowTheProfileView) {
  flags.ShowTrack = true;
  flags.ShowUp = true;
  const ZirivoLayout up = Layout();
  EXPECT_EQ(up.RetarderRow, up.ViewBottom + 5 * up.u);
  EXPECT_GT(up.MarkLabelRow, up.RetarderRow + up.W);  // room for the retarder marks' labels
  EXPECT_EQ(up.GradientLabelRow, up.GradientBottom + up.u);
  flags.ShowUp = false;
  const ZirivoLayout down = Layout();
  EXPECT_LT(down.MarkLabelRow, up.MarkLabelRow);
  EXPECT_EQ(down.GradientLabelRow, down.GradientBottom + 3 * down.u + down.W);
  EXPECT_EQ(down.CurveRow, down.GradientLabelRow + 4 * down.u);
  // The zero row of the gradient band lies where 0 per mille falls in the range.
  EXPECT_EQ(down.GradientZeroRow, down.GradientTop + down.u);
  // Equal bounds make the range zero, so the zero row falls back to the band top.
  ranges.ProfilMin = ranges.ProfilMax = 12;
  EXPECT_EQ(Layout().GradientZeroRow, Layout().GradientTop);
}

TEST_F(DiagramLayoutTest, TheDistanceAxisLeavesRoomForTheGroupAtItsStart) {
  ZirivoLayout l = Layout();
  // With start and origin at 0, the room equals the group length.
  g->Xstart = 0;
  g->Xnull = 0;
  PlaceDistanceAxis(draw, l, *g, ranges, 10.0);
  EXPECT_EQ(draw.X0, l.LeftMargin + l.LeftLabelWidth);
  // 4 is half of the font size 8.
  EXPECT_EQ(draw.X1, l.DrawWidth - 4 - l.RightLabelWidth);
  // LeftMarginWorld converts back through the final scale to the unshifted label room.
  EXPECT_NEAR(l.LeftMarginWorld * draw.ScaleX, l.LeftLabelWidth, 1e-9);
  ZirivoLayout wide = Layout();
  // With DistVon = -40 a room is kept only above 80: a room of 10 became 0 and left X0 alone,
  // while 200 is wider in pixels than the labels.
  PlaceDistanceAxis(draw, wide, *g, ranges, 200.0);  // a long group needs more room than the labels
  EXPECT_GT(draw.X0, wide.LeftMargin + wide.LeftLabelWidth);
}

}  // namespace
}  // namespace vel::graphics
