/*
 * Checks that Refresh runs the painter once with a plain font and mirrors the result into a back
 * bitmap that grows side by side. Also checks that restoring takes a box drawn over the picture
 * back out, whatever the corner order or overhang of the rectangle.
 */
#include "graphics/screen_image.h"

#include <gtest/gtest.h>

#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

using testing::DifferentPixels;

class ScreenImageTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  ScreenImage screen{metrics};
};

TEST_F(ScreenImageTest, ARefreshKeepsACopyOfThePictureInTheGrowingBackBitmap) {
  screen.Resize(40, 30);
  int paints = 0;
  screen.Refresh([&] {
    ++paints;
    EXPECT_FALSE(screen.Canvas().font.Bold);
    screen.Canvas().brush = {colours::kBlue, BrushStyle::Solid};
    screen.Canvas().FillRect({5, 5, 15, 15});
  });
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(screen.BackBitmap().size(), QSize(40, 30));
  EXPECT_EQ(DifferentPixels(screen.BackBitmap(), screen.Image()), 0);

  screen.Resize(60, 20);  // wider, lower: the back bitmap grows to 60 x 30
  screen.Canvas().font.Bold = true;
  // An empty painter still clears the image and refreshes the copy.
  screen.Refresh({});
  EXPECT_EQ(screen.BackBitmap().size(), QSize(60, 30));
  // Only the image's 60 x 20 area is compared; rows 20 to 29 of the bitmap keep the white fill of
  // the grown bitmap.
  EXPECT_EQ(DifferentPixels(screen.BackBitmap().copy(0, 0, 60, 20), screen.Image()), 0);
}

TEST_F(ScreenImageTest, WhatIsDrawnOverThePictureComesOutAgainFromTheBackBitmap) {
  screen.Resize(40, 30);
  screen.Refresh([&] {
    screen.Canvas().pen = {colours::kRed, 1};
    screen.Canvas().MoveTo(0, 10);
    screen.Canvas().LineTo(40, 10);
  });
  // copy() is needed because Image() returns a reference to the canvas, which the box then
  // changes.
  const QImage picture = screen.Image().copy();
  screen.Canvas().brush = {colours::kGreen, BrushStyle::Solid};
  screen.Canvas().Rectangle({8, 4, 30, 20});  // a box over the picture
  EXPECT_GT(DifferentPixels(picture, screen.Image()), 0);
  screen.RestoreFromBackBitmap({30, 20, 8, 4});  // corners in any order
  EXPECT_EQ(DifferentPixels(picture, screen.Image()), 0);
  screen.RestoreFromBackBitmap({-10, -10, 100, 100});  // clipped, no failure
}

}  // namespace
}  // namespace vel::graphics
