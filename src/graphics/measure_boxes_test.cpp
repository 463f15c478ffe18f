#include "graphics/measure_boxes.h"

#include <gtest/gtest.h>

#include "graphics/recording_canvas.h"
#include "graphics/testing/fake_curves.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::graphics {
namespace {

using testing::FakeCurves;

constexpr int kW = 400, kH = 300;

// A noisy picture of 400 x 300 pixels (every pixel left behind shows) with
// position 1 running a metre per second from (1, 1) to (100, 100), drawn at
// pixel (3 x, 2 t); its group is 5 m long, its speed 1 + x / 100 m/s on a
// speed pane with pixel y = 290 - 100 v.
class MeasureBoxesTest : public testing::GuiTest {
 protected:
  void SetUp() override {
    testing::GuiTest::SetUp();
    metrics = std::make_unique<TextMetrics>();
    screen = std::make_unique<ScreenImage>(*metrics);
    screen->Resize(kW, kH);
    noise = testing::NoiseImage(kW, kH);
    screen->Refresh([this] { screen->Canvas().CopyRect({0, 0}, noise, {0, 0, kW, kH}); });
    draw.SetDrawTarget(&screen->Canvas(), kW, kH, {});
    draw.DrawWidth = kW;
    draw.DrawHeight = kH;
    curves.Set(
        1, 1, 100, [](int k) { return double(k); }, [](int k) { return double(k); },
        [](int k) { return 1.0 + k / 100.0; });
    curves.positions[1].Length = 5.0;
    v.Draw = &draw;
    v.Screen = screen.get();
    v.Scene.Curves = &curves;
    v.Scene.Track = &track;
    v.Scene.Transforms.Distance = {3.0, 0.0};
    v.Scene.Transforms.Time = {2.0, 0.0};
    v.Scene.Transforms.Speed = {-100.0, 290.0};
    v.ShowLength = true;
  }

  // The pixel of step k of the head curve.
  static PixelPoint Head(int k) { return {3 * k, 2 * k}; }
  bool ScreenIsThePicture() const { return testing::DifferentPixels(screen->Image(), noise) == 0; }
  bool BackIsThePicture() const {
    return testing::DifferentPixels(screen->BackBitmap().copy(0, 0, kW, kH), noise) == 0;
  }

  std::unique_ptr<TextMetrics> metrics;
  std::unique_ptr<ScreenImage> screen;
  QImage noise;
  DrawingState draw;
  FakeCurves curves;
  sim::VelData track;
  MeasureView v;
  Measuring m;
  ScopedFormatSettings dot{{".", ","}};
};

TEST_F(MeasureBoxesTest, TextsByKind) {
  struct Case {
    std::int32_t ifall;
    TTypMess kind;
    double dist, hodn;
    std::array<std::string, 3> texts;
  };
  const Case cases[] = {
      {1, TTypMess::HodnZ, 50, 12.5, {"Exp 1 vorne", "Distanz =   50.00 m", "Zeit =   12.50 s"}},
      {1, TTypMess::HodnL, 1234.567, 0, {"Exp 1 hinten", "Distanz = 1234.57 m", "Zeit =    0.00 s"}},
      {1, TTypMess::HodnM, 1, 1, {"Exp 1 hint/tol-", "Distanz =    1.00 m", "Zeit =    1.00 s"}},
      {1, TTypMess::HodnP, 1, 1, {"Exp 1 vorn/tol+", "Distanz =    1.00 m", "Zeit =    1.00 s"}},
      {1, TTypMess::HodnW, 1, 1, {"Exp 1 Wirkzone", "Distanz =    1.00 m", "Zeit =    1.00 s"}},
      {1, TTypMess::HodnG, 7, 4.25, {"Exp 1", "Distanz =    7.00 m", "Geschw =  4.2500 m/s"}},
      {1, TTypMess::HodnB, 7, -0.125, {"Exp 1", "Distanz =    7.00 m", "Beschl = -0.1250 m/s2"}},
      // A free pointer position: no name, and no time above the time axis.
      {0, TTypMess::HodnM, -3, -0.5, {"", "Distanz =   -3.00 m", "Zeit = ---"}},
  };
  for (const Case& c : cases) {
    MeasureBox box(kMessBoxFill, kMessBoxFrame);
    box.Nastav(v, c.ifall, c.kind, c.dist, c.hodn, {c.dist, c.hodn}, {200, 150}, 1);
    EXPECT_EQ(box.Popis, c.texts);
    const std::int32_t lines = c.ifall > 0 ? 3 : 2;
    EXPECT_EQ(box.Rectang.Height(), lines * draw.Target().TextHeight("Ay") + 2 * kMessR10Screen);
  }
}

TEST_F(MeasureBoxesTest, LayoutByQuadrantTurnedAwayFromTheCorners) {
  struct Case {
    PixelPoint pix;
    std::uint8_t asked;
    std::uint8_t laidOut;
  };
  const Case cases[] = {
      {{200, 150}, 1, 1},
      {{200, 150}, 2, 2},
      {{200, 150}, 3, 3},
      {{200, 150}, 4, 4},
      // Near the bottom-right corner 1 becomes 2 and 4 becomes 3 ...
      {{395, 295}, 1, 2},
      {{395, 295}, 4, 3},
      // ... near the top-left corner 2 becomes 1 and 3 becomes 4.
      {{5, 5}, 2, 1},
      {{5, 5}, 3, 4},
  };
  const std::int32_t r = kMessR10Screen;
  for (const Case& c : cases) {
    MeasureBox box(kMessBoxFill, kMessBoxFrame);
    box.Nastav(v, 1, TTypMess::HodnZ, 10, 10, {10, 10}, c.pix, c.asked);
    EXPECT_EQ(box.Kvadr, c.asked);
    const PixelRect& b = box.Rectang;
    const std::string at =
        std::to_string(c.pix.X) + "," + std::to_string(c.pix.Y) + " q" + std::to_string(c.asked);
    const bool right = c.laidOut == 1 || c.laidOut == 4, above = c.laidOut == 1 || c.laidOut == 2;
    // Beside the point where the drawing has room, else against its edge.
    if (right)
      EXPECT_EQ(b.Left, std::min(c.pix.X + r, kW - b.Width() - r)) << at;
    else
      EXPECT_EQ(b.Right, b.Width() + r < c.pix.X ? c.pix.X - r : b.Width() + r) << at;
    // Above the point the box ends on its row (the frame's R10 lies below the
    // text block); below, it starts R10 under it.
    if (above)
      EXPECT_EQ(b.Bottom, b.Height() < c.pix.Y ? c.pix.Y : b.Height() + r) << at;
    else
      EXPECT_EQ(b.Top, c.pix.Y + b.Height() < kH ? c.pix.Y + r : kH - b.Height()) << at;
    EXPECT_EQ(b.Width(), box.R0.Width()) << at;
    EXPECT_EQ(b.Height(), box.R0.Height()) << at;
  }
}

// A translation of the picture texts with a long line, as another language
// may have.
std::string LongerTexts(const char* context, const char* source) {
  if (std::string(context) != "Diagram") return {};
  const std::string s = source;
  if (s == " vorne") return " front";
  if (s == "Distanz = %1 m") return "Distance along the track = %1 m";
  if (s == "Zeit = %1 s") return "Time = %1 s";
  return {};
}

// The box shows the translated lines and is as wide as the longest of them.
TEST_F(MeasureBoxesTest, TheLinesAreTranslatedAndTheBoxFitsThem) {
  MeasureBox german(kMessBoxFill, kMessBoxFrame);
  german.Nastav(v, 1, TTypMess::HodnZ, 50, 12.5, {50, 12.5}, {200, 150}, 1);
  struct Translated {
    Translated() { SetTextTranslator(&LongerTexts); }
    ~Translated() { SetTextTranslator(nullptr); }
  };
  MeasureBox box(kMessBoxFill, kMessBoxFrame);
  {
    const Translated translated;
    box.Nastav(v, 1, TTypMess::HodnZ, 50, 12.5, {50, 12.5}, {200, 150}, 1);
  }
  EXPECT_EQ(box.Popis, (std::array<std::string, 3>{"Exp 1 front", "Distance along the track =   50.00 m",
                                                   "Time =   12.50 s"}));
  const Canvas& c = draw.Target();
  EXPECT_EQ(box.Rectang.Width(), c.TextWidth(box.Popis[1]) + 2 * kMessR10Screen);
  EXPECT_GT(box.Rectang.Width(), german.Rectang.Width());
}

TEST_F(MeasureBoxesTest, ThePointerShowsTheNearestPointOrTheFreeBox) {
  m.MessMouseMove(v, {Head(50).X + 1, Head(50).Y});
  EXPECT_TRUE(m.MessShown());
  EXPECT_EQ(m.MessBox.Pix, Head(50));
  EXPECT_EQ(m.MessBox.Popis[0], "Exp 1 vorne");
  EXPECT_FALSE(ScreenIsThePicture());
  m.MessMouseMove(v, {360, 30});
  EXPECT_FALSE(m.MessShown());
  EXPECT_EQ(m.MessBox.IFall, 0);
  EXPECT_EQ(m.MessBox.Popis[1], "Distanz =  120.00 m");
  EXPECT_EQ(m.MessBox.Popis[2], "Zeit =   15.00 s");
  // Above the diagrams nothing happens.
  v.DiagramTop = 100;
  m.MessMouseMove(v, {Head(20).X, Head(20).Y});
  EXPECT_EQ(m.MessBox.IFall, 0);
}

TEST_F(MeasureBoxesTest, ErasingLeavesNoPixelBehind) {
  for (PixelPoint p : {Head(50), PixelPoint{360, 30}, Head(2), PixelPoint{5, 295}}) {
    m.MessMouseMove(v, p);
    m.MessErase(v);
    EXPECT_TRUE(ScreenIsThePicture()) << p.X << "," << p.Y;
  }
  // The fixed box, the difference display with its thick line, and the
  // moving box: erased and taken out, the picture is whole again.
  screen->Canvas().font.SetSize(16);  // the line is font size / 4 wide
  m.MessFix(v, Head(30), false);
  ASSERT_TRUE(m.MessFixedShown());
  EXPECT_FALSE(BackIsThePicture());
  m.MessMouseMove(v, Head(70));
  EXPECT_EQ(m.MessDiff.IFall, 1);
  m.MessMouseMove(v, Head(10));
  m.MessErase(v);
  m.MessReset(v);
  EXPECT_FALSE(m.MessFixedShown());
  EXPECT_TRUE(ScreenIsThePicture());
  EXPECT_TRUE(BackIsThePicture());
}

TEST_F(MeasureBoxesTest, FixingNearACornerKeepsNoTraceOfTheMovingBox) {
  // Near the bottom-right corner the moving box turns; the fixed box at the
  // same point does not, so the two cover different areas.
  curves.Set(
      1, 1, 140, [](int k) { return double(k); }, [](int k) { return double(k); });
  const PixelPoint corner = Head(130);  // (390, 260)
  m.MessMouseMove(v, corner);
  ASSERT_TRUE(m.MessShown());
  m.MessFix(v, corner, false);
  ASSERT_TRUE(m.MessFixedShown());
  EXPECT_NE(m.MessBoxFix.Rectang, m.MessBox.Rectang);
  m.MessReset(v);
  EXPECT_TRUE(BackIsThePicture());
  EXPECT_TRUE(ScreenIsThePicture());
}

TEST_F(MeasureBoxesTest, TheFixedBoxStaysWhenTheMovingBoxesAreErased) {
  m.MessFix(v, Head(30), false);
  m.MessMouseMove(v, Head(31));  // the fixed box turns away from the moving point
  m.MessMouseMove(v, {360, 30});
  m.MessErase(v);
  EXPECT_EQ(testing::DifferentPixels(screen->Image(), screen->BackBitmap().copy(0, 0, kW, kH)), 0);
  EXPECT_NE(testing::DifferentPixels(screen->Image(), noise), 0);
}

TEST_F(MeasureBoxesTest, TheFixedBoxGoesOppositeTheMovingPoint) {
  m.MessFix(v, Head(50), false);
  EXPECT_EQ(m.MessBoxFix.Kvadr, 1);
  m.MessMouseMove(v, Head(70));  // right and below the fixed point
  EXPECT_EQ(m.MessDiff.Kvadr, 4);
  EXPECT_EQ(m.MessBoxFix.Kvadr, 2);
  EXPECT_EQ(m.MessBox.Kvadr, 4);
  EXPECT_EQ(m.MessDiff.Popis[1], "20.00 m");
  EXPECT_EQ(m.MessDiff.Popis[2], "20.00 s");
  m.MessMouseMove(v, Head(20));  // left and above
  EXPECT_EQ(m.MessDiff.Kvadr, 2);
  EXPECT_EQ(m.MessBoxFix.Kvadr, 4);
  // With no curve point near, the fixed box keeps its quadrant.
  m.MessMouseMove(v, {360, 30});
  EXPECT_EQ(m.MessBoxFix.Kvadr, 4);
  EXPECT_EQ(m.MessDiff.IFall, -1);
}

TEST_F(MeasureBoxesTest, DifferencesOnlyBetweenCompatibleKinds) {
  v.Scene.ShowSpeed = true;
  const PixelPoint speed40{120, 290 - 140};  // 1.4 m/s at 40 m
  m.MessFix(v, speed40, false);
  ASSERT_EQ(m.MessBoxFix.TypFall, TTypMess::HodnG);
  m.MessMouseMove(v, Head(20));
  EXPECT_EQ(m.MessBox.TypFall, TTypMess::HodnZ);
  EXPECT_EQ(m.MessDiff.IFall, -1);
  m.MessMouseMove(v, {240, 290 - 180});  // 1.8 m/s at 80 m
  EXPECT_EQ(m.MessDiff.IFall, 1);
  EXPECT_EQ(m.MessDiff.Popis[0], "     Geschw");
  EXPECT_EQ(m.MessDiff.Popis[2], "0.4000 m/s");
}

TEST_F(MeasureBoxesTest, OverTheFixedZonePointTheGapsToTheNextGroup) {
  // The next group follows 10 s later on the same curve, its first axle 2 m
  // behind its front; the zone's exit passage at 40 m, 40 s.
  curves.Set(
      2, 2, 100, [](int k) { return double(k); }, [](int k) { return double(k); });
  curves.sequence.ZFolgeStart[2] = 10.0;
  curves.positions[2].Ok1 = 2.0;
  track.Nxwi = 1;
  track.XwiE[1] = 40.0;
  track.XwiA[1] = 40.0;
  const PixelPoint zone = Head(40);
  m.MessFix(v, zone, false);
  ASSERT_EQ(m.MessBoxFix.TypFall, TTypMess::HodnW);
  m.MessMouseMove(v, zone);
  EXPECT_FALSE(m.MessShown());  // the moving box is left out over the fixed point
  EXPECT_EQ(m.MessDiff.IFall, 1);
  EXPECT_DOUBLE_EQ(m.MessDiff.Dist, 10.0);
  EXPECT_DOUBLE_EQ(m.MessDiff.Hodn, 10.0);
  EXPECT_DOUBLE_EQ(m.MessDiff.Dif1Z, 12.0);
  EXPECT_EQ(m.MessDiff.Rectang.Height(), 3 * draw.Target().TextHeight("Ay") + kMessR10Screen);
  m.MessErase(v);
  m.MessReset(v);
  EXPECT_TRUE(ScreenIsThePicture());
}

TEST_F(MeasureBoxesTest, ARepaintDropsAFixedTailBoxWithoutTheLengthBand) {
  struct Case {
    PixelPoint at;
    TTypMess kind;
    bool showLength, kept;
  };
  const Case cases[] = {
      {{3 * 25, 2 * 30}, TTypMess::HodnL, false, false},
      {{3 * 25, 2 * 30}, TTypMess::HodnL, true, true},
      {Head(30), TTypMess::HodnZ, false, true},
  };
  for (const Case& c : cases) {
    Measuring mm;
    v.ShowLength = true;
    mm.MessFix(v, c.at, false);
    ASSERT_EQ(mm.MessBoxFix.TypFall, c.kind);
    v.ShowLength = c.showLength;
    screen->Refresh([this] { screen->Canvas().CopyRect({0, 0}, noise, {0, 0, kW, kH}); });
    mm.MessRedraw(v);
    EXPECT_EQ(mm.MessFixedShown(), c.kept);
    EXPECT_EQ(BackIsThePicture(), !c.kept);
  }
}

TEST_F(MeasureBoxesTest, APageShowsTheBoxesAtItsOwnScaleAndTheScreenComesBack) {
  m.MessFix(v, Head(30), false);
  m.MessMouseMove(v, Head(60));
  const PixelPoint screenPix = m.MessBox.Pix;
  const PixelRect screenFix = m.MessBoxFix.Rectang;
  // A page at five times the screen's scale, a millimetre 12 pixels.
  RecordingCanvas page(*metrics, 5 * kW, 5 * kH);
  DrawingState pageDraw;
  pageDraw.SetDrawTarget(&page, 5 * kW, 5 * kH, {});
  pageDraw.DrawWidth = 5 * kW;
  pageDraw.DrawHeight = 5 * kH;
  MeasureView out = v;
  out.Draw = &pageDraw;
  out.Screen = nullptr;
  out.R10 = 12;
  out.Scene.Transforms.Distance = {15.0, 0.0};
  out.Scene.Transforms.Time = {10.0, 0.0};
  m.SaveScreenState();
  m.MessAtPoint(out);
  EXPECT_EQ(m.MessBox.Pix, (PixelPoint{900, 600}));
  EXPECT_EQ(m.MessBoxFix.Pix, (PixelPoint{450, 300}));
  // The difference display stands beside the fixed point on the page.
  EXPECT_EQ(m.MessDiff.Kvadr, 4);
  EXPECT_EQ(m.MessDiff.Rectang.Left, 450 + 12);
  EXPECT_EQ(m.MessDiff.RectPict.Right, 450 - 12);
  int circles = 0;
  for (const DisplayItem& item : page.List().Items)
    if (const auto* e = std::get_if<display::Ellipse>(&item)) {
      EXPECT_EQ(e->r.Width(), 24);
      ++circles;
    }
  // The moving point lies at twice the fixed point's coordinates: the
  // difference display joins the two points.
  EXPECT_EQ(circles, 3) << DisplayListText(page.List());  // both boxes' points and the difference display's
  m.RestoreScreenState();
  EXPECT_EQ(m.MessBox.Pix, screenPix);
  EXPECT_EQ(m.MessBoxFix.Rectang, screenFix);
  EXPECT_EQ(m.MessBoxFix.R10, kMessR10Screen);
}

TEST_F(MeasureBoxesTest, AClickOnlyRemembersThePreferredPoint) {
  m.MessFix(v, Head(40), true);
  EXPECT_EQ(m.MessPickFall, 1);
  EXPECT_EQ(m.MessPickTyp, TTypMess::HodnZ);
  EXPECT_FALSE(m.MessFixedShown());
  EXPECT_TRUE(ScreenIsThePicture());
  // The fix takes the preference away; the menu far from a curve removes the box.
  m.MessFix(v, Head(40), false);
  EXPECT_EQ(m.MessPickFall, 0);
  m.MessFix(v, {360, 30}, false);
  EXPECT_FALSE(m.MessFixedShown());
  EXPECT_TRUE(ScreenIsThePicture());
  EXPECT_TRUE(BackIsThePicture());
}

}  // namespace
}  // namespace vel::graphics
