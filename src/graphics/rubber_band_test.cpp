/*
 * Checks on a noise-filled image canvas that the band leaves exactly its rectangle outline while
 * shown, and restores every pixel once erased, in each drag direction. Changed lists the pixels
 * that differ from the snapshot taken in SetUp. Outline lists the one-pixel border of a rectangle
 * with exclusive right and bottom. Both walk rows then columns, so the two vectors compare
 * directly.
 */
#include "graphics/rubber_band.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/painter_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

using testing::DifferentPixels;
using testing::NoiseImage;

class RubberBandTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  std::unique_ptr<ImageCanvas> canvas;
  RubberBand band;
  QImage before;

  void SetUp() override {
    GuiTest::SetUp();
    canvas = std::make_unique<ImageCanvas>(metrics, 64, 48);
    // With a noise background, any pixel the band leaves changed shows up in the comparison.
    canvas->CopyRect({0, 0}, NoiseImage(64, 48), {0, 0, 64, 48});
    // The band has to put this red three-pixel pen back after each toggle.
    canvas->pen = Pen{colours::kRed, 3};
    // copy() takes a deep snapshot, so later drawing on the canvas does not alter it.
    before = canvas->Image().copy();
    band.Init();
    band.SetCanvas(canvas.get());
    band.SetTyp(RubberBand::kRectangle);
  }

  // The pixels that differ from the picture before the drag.
  std::vector<PixelPoint> Changed() const {
    std::vector<PixelPoint> out;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        if (canvas->Image().pixel(x, y) != before.pixel(x, y)) out.push_back({x, y});
    return out;
  }
};

// The outline of a normalised rectangle with exclusive right and bottom.
std::vector<PixelPoint> Outline(PixelRect r) {
  std::vector<PixelPoint> out;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1) out.push_back({x, y});
  return out;
}

TEST_F(RubberBandTest, DrawingAndErasingHitTheSamePixelsInAllFourDirections) {
  const PixelPoint anchor{30, 20};
  // The four ends put the drag in each quadrant around the anchor, so Normalized has to swap
  // corners for three of them.
  const std::vector<PixelPoint> ends = {{50, 40}, {5, 40}, {50, 3}, {5, 3}};
  for (const PixelPoint end : ends) {
    band.MouseDown(anchor.X, anchor.Y);
    EXPECT_TRUE(band.Visible);
    // The first move draws the band, so the second move has to erase a drawn band before drawing
    // the next one.
    band.MouseMove(40, 30);
    band.MouseMove(end.X, end.Y);
    const PixelRect r = PixelRect{anchor.X, anchor.Y, end.X, end.Y}.Normalized();
    EXPECT_EQ(Changed(), Outline(r)) << end.X << "," << end.Y;
    band.MouseUp();
    EXPECT_FALSE(band.Visible);
    EXPECT_FALSE(band.Dragging);
    EXPECT_EQ(DifferentPixels(before, canvas->Image()), 0) << end.X << "," << end.Y;
  }
  EXPECT_EQ(canvas->pen, (Pen{colours::kRed, 3}));  // the canvas pen is put back
  // After the band the pen is back but the brush style stays clear.
  EXPECT_EQ(canvas->brush.Style, BrushStyle::Clear);
}

TEST_F(RubberBandTest, AClickWithoutAMoveDrawsNothing) {
  band.MouseDown(10, 10);
  EXPECT_TRUE(band.Visible);
  band.MouseUp();
  EXPECT_FALSE(band.Visible);
  EXPECT_EQ(DifferentPixels(before, canvas->Image()), 0);
}

TEST_F(RubberBandTest, ChangingTheShapeRedrawsAVisibleBandAndClearsTheHooks) {
  band.SetTyp(RubberBand::kNone);
  band.MouseDown(10, 10);
  band.MouseMove(30, 20);
  EXPECT_EQ(DifferentPixels(before, canvas->Image()), 0);  // shape 0 draws nothing
  EXPECT_TRUE(band.Visible);
  int moves = 0;
  band.MouseMoveHook = [&] { ++moves; };
  // Switching to the rectangle while the band is visible draws it at once with the current
  // corners, and drops the hook set just before.
  band.SetTyp(RubberBand::kRectangle);
  EXPECT_FALSE(band.MouseMoveHook);
  // The corners (10, 10) and (30, 20) are already in order, so the outline is 20 by 10 pixels.
  EXPECT_EQ(Changed(), Outline({10, 10, 30, 20}));
  band.MouseMoveHook = [&] { ++moves; };
  int ups = 0;
  band.MouseUpHook = [&] {
    ++ups;
    EXPECT_FALSE(band.Visible);  // the band is erased before the tool runs
  };
  // Only the hook installed after SetTyp sees this move, so moves ends at 1.
  band.MouseMove(31, 21);
  band.MouseUp();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(DifferentPixels(before, canvas->Image()), 0);
}

TEST_F(RubberBandTest, WithoutADragTheCurrentPointOnlyFollowsTheMouse) {
  // Without MouseDown the band is hidden, so MoveTo only stores the point and draws nothing.
  band.MouseMove(12, 13);
  EXPECT_EQ(band.KursorPt, (PixelPoint{12, 13}));
  EXPECT_FALSE(band.Visible);
  EXPECT_EQ(DifferentPixels(before, canvas->Image()), 0);
}

}  // namespace
}  // namespace vel::graphics
