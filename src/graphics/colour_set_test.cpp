/*
 * Checks that axle loads at and just below each four-tonne step pick the expected body colour.
 * Also checks that a colour set reset from a palette takes the palette's base and button colours
 * and drops a colour set earlier.
 */
#include "graphics/colour_set.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <vector>

#include "graphics/testing/gui_test_support.h"

namespace vel::graphics {
namespace {

TEST(AchsLastFarbe, ClassesStartEveryFourTonnesFromEight) {
  struct Case {
    double axleLoad;
    TColor colour;
  };
  const std::vector<Case> cases = {
      {0.0, 0xB5D5F4},  {7.9, 0xB5D5F4},  {8.0, 0x86BAEE},  {11.99, 0x86BAEE}, {12.0, 0x589FE7},
      {16.0, 0x2985E0}, {20.0, 0x1B6ABA}, {24.0, 0x14508B}, {27.9, 0x14508B},  {28.0, colours::kBlack},
  };
  // The streamed axle load names the failing case.
  for (const Case& c : cases) EXPECT_EQ(AchsLastFarbe(AchsLastKlasse(c.axleLoad)), c.colour) << c.axleLoad;
}

class ColourSetTest : public testing::GuiTest {};

TEST_F(ColourSetTest, TheBackgroundIsTheWindowColourAndBandLinesTheButtonFace) {
  QPalette palette;
  palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
  palette.setColor(QPalette::Button, QColor(0xAA, 0xBB, 0xCC));
  const SystemColours system = SystemColoursFrom(palette);
  // The palette's red 0x10 lands in the lowest byte and its blue 0x30 in the highest.
  EXPECT_EQ(system.Window, 0x302010u);  // $BBGGRR
  EXPECT_EQ(system.ButtonFace, 0xCCBBAAu);
  ColourSet set;
  set.Speed = 0x123456;  // a pen colour taken over earlier
  set.SetDefaultFarben(system);
  EXPECT_EQ(set.Background, 0x302010u);
  EXPECT_EQ(set.ButtonFace, 0xCCBBAAu);
  // Speed is back at its default, so the earlier pen colour was dropped.
  EXPECT_EQ(set.Speed, colours::kRed);
  EXPECT_EQ(set.BarvaWGZug, colours::kBlue);
  EXPECT_EQ(set.Profile, 0x0000C0u);
  EXPECT_EQ(set.Frame, colours::kNavy);
}

}  // namespace
}  // namespace vel::graphics
