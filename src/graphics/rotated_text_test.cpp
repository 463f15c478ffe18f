#include "graphics/rotated_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"

namespace vel::graphics {
namespace {

class RotatedTextTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  RecordingCanvas canvas{metrics, 400, 300};
  DrawingState d;
  RotatedText rot{d};

  void SetUp() override {
    GuiTest::SetUp();
    d.SetDrawTarget(&canvas, 400, 300, {});
    canvas.font.Face = "Arial";
    canvas.font.SetSize(8);
    canvas.font.Color = colours::kGreen;
  }

  // The last text item and the font it was drawn in.
  std::pair<display::Text, Font> LastText() const {
    display::Text text;
    Font font;
    for (const DisplayItem& item : canvas.List().Items) {
      if (const auto* f = std::get_if<display::SetFont>(&item)) font = f->font;
      if (const auto* t = std::get_if<display::Text>(&item)) text = *t;
    }
    return {text, font};
  }
};

TEST_F(RotatedTextTest, EscapementIsTenthsOfADegreeRoundedHalvesToEven) {
  EXPECT_EQ(RotatedText::EscapementOf(std::numbers::pi / 2), 900);
  EXPECT_EQ(RotatedText::EscapementOf(-std::numbers::pi / 2), -900);
  EXPECT_EQ(RotatedText::EscapementOf(0.0), 0);
  // Angles whose product with 572.957... is exactly a half: halves go to the
  // even neighbour.
  const struct {
    double tenths;
    int expected;
  } ties[] = {{0.5, 0}, {2.5, 2}, {-3.5, -4}, {5.5, 6}, {900.5, 900}};
  for (const auto& tie : ties) {
    double angle = tie.tenths / 572.9577951308232;
    for (int k = 0; k < 64 && angle * 572.9577951308232 != tie.tenths; ++k)
      angle = std::nextafter(angle, angle * 572.9577951308232 < tie.tenths ? 1e9 : -1e9);
    ASSERT_EQ(angle * 572.9577951308232, tie.tenths);
    EXPECT_EQ(RotatedText::EscapementOf(angle), tie.expected) << tie.tenths;
  }
  EXPECT_DOUBLE_EQ(RotatedText::RadiansToDegrees(std::numbers::pi), 180.0);
}

TEST_F(RotatedTextTest, UpwardTextCentredAcrossItsHeightStandsHalfAHeightLeft) {
  const Font before = canvas.font;
  const PixelRect cell =
      rot.RotTextOutAligned(100, 200, "62.00", std::numbers::pi / 2, HAlign::Left, VAlign::Middle);
  const auto [text, font] = LastText();
  // The cell it covers is the recorded text's turned cell (by which the
  // label tests judge a picture): upwards from the anchor's row.
  EXPECT_EQ(cell, TurnedTextCell(text.p, text.extent, 900));
  EXPECT_LE(cell.Top, 200 - text.extent.Width);
  EXPECT_GE(cell.Bottom, 200);
  EXPECT_EQ(font.Escapement, 900);
  EXPECT_TRUE(font.Bold);
  EXPECT_EQ(font.Color, colours::kGreen);  // the canvas font's colour
  EXPECT_EQ(text.p, (PixelPoint{100 - RoundHalfEven(text.extent.Height / 2.0), 200}));
  EXPECT_EQ(canvas.font, before);  // the canvas font is back
}

TEST_F(RotatedTextTest, UnrotatedTextStandsAtItsTopLeftCorner) {
  rot.RotTextOut(30, 40, "Hemmschuheweg = 25.50", 0.0);
  const auto [text, font] = LastText();
  EXPECT_EQ(text.p, (PixelPoint{30, 40}));
  EXPECT_EQ(font.Escapement, 0);
  const PixelRect cell = rot.RotTextOutAligned(30, 40, "W1", 0.0, HAlign::Centre, VAlign::Bottom);
  const auto [t2, f2] = LastText();
  EXPECT_EQ(t2.p, (PixelPoint{30 - RoundHalfEven(t2.extent.Width / 2.0), 40 - t2.extent.Height}));
  EXPECT_EQ(cell, (PixelRect{t2.p.X, t2.p.Y, t2.p.X + t2.extent.Width, 40}));
}

// A text centred along its baseline at 90 degrees has its middle at the
// anchor: it starts half its width below the anchor and reads upwards.
TEST_F(RotatedTextTest, CentredUpwardTextHasItsMiddleAtTheAnchor) {
  rot.RotTextOutAligned(100, 200, "Hemmschuheweg", std::numbers::pi / 2, HAlign::Centre, VAlign::Top);
  const auto [text, font] = LastText();
  EXPECT_EQ(text.p.X, 100);
  EXPECT_EQ(text.p.Y, 200 + RoundHalfEven(text.extent.Width / 2.0));
}

TEST_F(RotatedTextTest, TheRotatingFontHasItsOwnHeightAndTheCanvasFontSurvives) {
  const Font before = canvas.font;
  rot.SetRotFontHeight(12);
  Font twelve;
  twelve.Height = 12;
  twelve.Bold = true;
  EXPECT_EQ(rot.RotTextExtent("  0.00"), metrics.Extent(twelve, "  0.00"));
  EXPECT_EQ(canvas.font, before);
  EXPECT_EQ(rot.SavedFont, before);
  EXPECT_TRUE(canvas.List().Items.empty());  // measuring draws nothing
}

}  // namespace
}  // namespace vel::graphics
