#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace vel::graphics {
namespace {

TEST(FontHeightForSize, PointsArePixelsAt96PerInch) {
  struct Case {
    int points, pixels;
  };
  // Round(points * 4 / 3): 8 -> 10.67 -> 11, 10 -> 13.33 -> 13, 71 -> 94.67 -> 95.
  const std::vector<Case> cases = {{8, 11}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {71, 95}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FontHeightForSize(c.points), c.pixels) << c.points;
    EXPECT_EQ(FontSizeForHeight(c.pixels), c.points) << c.pixels;
  }
  Font f;
  f.SetSize(8);
  EXPECT_EQ(f.Height, 11);
  EXPECT_EQ(f.Size(), 8);
}

TEST(PixelRect, NormalisesAndUnitesWithExclusiveEdges) {
  EXPECT_EQ((PixelRect{10, 8, 2, 3}.Normalized()), (PixelRect{2, 3, 10, 8}));
  EXPECT_EQ((PixelRect{0, 0, 2, 2}.United({5, 5, 6, 7})), (PixelRect{0, 0, 6, 7}));
  EXPECT_EQ((PixelRect{0, 0, 2, 2}.United({})), (PixelRect{0, 0, 2, 2}));
  EXPECT_EQ((PixelRect{0, 0, 4, 4}.Intersected({4, 0, 8, 4})), PixelRect{});  // touching: empty
  EXPECT_EQ((PixelRect{0, 0, 4, 4}.Intersected({2, 1, 8, 3})), (PixelRect{2, 1, 4, 3}));
}

TEST(ColorText, WritesBlueGreenRed) {
  EXPECT_EQ(ColorText(0x0000C0), "$0000C0");
  EXPECT_EQ(ColorText(colours::kNavy), "$800000");
  EXPECT_EQ(RedOf(0x0000C0), 0xC0);
  EXPECT_EQ(BlueOf(colours::kNavy), 0x80);
}

}  // namespace
}  // namespace vel::graphics
