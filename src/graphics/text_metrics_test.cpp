#include "graphics/text_metrics.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <vector>

#include "graphics/testing/gui_test_support.h"

namespace vel::graphics {
namespace {

class TextMetricsTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
};

TEST_F(TextMetricsTest, ArialIsDrawnWithLiberationSans) {
  EXPECT_EQ(FamilyForFace("Arial"), "Liberation Sans");
  EXPECT_EQ(FamilyForFace("ARIAL"), "Liberation Sans");
  EXPECT_EQ(FamilyForFace("Tahoma"), "Tahoma");
  Font arial;
  arial.Face = "Arial";
  const QFont q = metrics.MakeQFont(arial);
  // The installed family itself, not a fallback the font database chose.
  EXPECT_EQ(QFontInfo(q).family().toStdString(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(q).pixelSize(), 11);
}

TEST_F(TextMetricsTest, FontsAreMadeByTheirEmHeightInPixels) {
  Font small, large;
  small.Height = 11;
  large.Height = 22;
  const TextSize a = metrics.Extent(small, "Neig [‰]");
  const TextSize b = metrics.Extent(large, "Neig [‰]");
  EXPECT_GT(a.Width, 0);
  // Liberation Sans: ascent + descent is about 1.15 em.
  EXPECT_NEAR(a.Height, 11 * 1.15, 1.5);
  EXPECT_NEAR(b.Width, 2 * a.Width, 2);
  EXPECT_NEAR(b.Height, 2 * a.Height, 2);
  Font bold = small;
  bold.Bold = true;
  EXPECT_GT(metrics.Extent(bold, "Hemmschuheweg").Width, metrics.Extent(small, "Hemmschuheweg").Width);
  // The escapement does not change the measure.
  Font turned = small;
  turned.Escapement = 900;
  EXPECT_EQ(metrics.Extent(turned, "Neig [‰]"), a);
  EXPECT_EQ(metrics.Ascent(small) + QFontMetrics(metrics.MakeQFont(small)).descent(), a.Height);
}

TEST_F(TextMetricsTest, TheFontHasTheDeltaAndThePerMilleSign) {
  Font arial;
  const QFontMetrics m(metrics.MakeQFont(arial));
  EXPECT_TRUE(m.inFont(QChar(0x0394)));  // Δ
  EXPECT_TRUE(m.inFont(QChar(0x2030)));  // ‰
  EXPECT_EQ(metrics.Extent(arial, "").Width, 0);
}

// Texts measured again and again, in fonts of several heights and weights
// asked for in turn, measure as a font made afresh measures them: widths are
// kept per font, and for the whole text.
TEST_F(TextMetricsTest, TextsMeasuredAgainMeasureAsTheFontDoes) {
  const char* texts[] = {"0", "10", "100", "1.5", "-2,25", "Zeit [s]", "v [m/s]", "Neig [‰]", "Δt", "W", "WW"};
  std::vector<Font> fonts;
  for (const std::int32_t height : {8, 11, 13, 22})
    for (const bool bold : {false, true}) {
      Font f;
      f.Height = height;
      f.Bold = bold;
      fonts.push_back(f);
    }
  int differ = 0;
  for (int round = 0; round < 3; ++round)
    for (const Font& f : fonts)
      for (const char* t : texts) {
        const QFontMetrics fresh(metrics.MakeQFont(f));
        const TextSize size = metrics.Extent(f, t);
        ASSERT_EQ(size.Width, fresh.horizontalAdvance(QString::fromUtf8(t))) << f.Height << f.Bold << t;
        ASSERT_EQ(size.Height, fresh.height());
        differ += size.Width != metrics.Extent(fonts[0], t).Width;
      }
  // The fonts do measure differently (a width kept for the text alone fails).
  EXPECT_GT(differ, 100);
}

}  // namespace
}  // namespace vel::graphics
