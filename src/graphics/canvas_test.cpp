#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <memory>
#include <vector>

#include "graphics/painter_canvas.h"
#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

using testing::DifferenceBox;
using testing::DifferentPixels;
using testing::NoiseImage;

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

// ---- The contract of every back end ------------------------------------------

// The three back ends, each drawing on a white picture of w x h pixels and
// giving back what was drawn as an image: the screen image, the canvas on a
// painter over an image of its own (as on a printer's page), and the
// recording replayed onto a fresh screen image (as for a PNG file).
class ScreenBackend {
 public:
  ScreenBackend(const TextMetrics& metrics, int w, int h) : canvas_(metrics, w, h) {}
  Canvas& Target() { return canvas_; }
  QImage Picture() { return canvas_.Image().copy(); }

 private:
  ImageCanvas canvas_;
};

class PainterBackend {
 public:
  PainterBackend(const TextMetrics& metrics, int w, int h) : page_(w, h, QImage::Format_RGB32) {
    page_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&page_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    canvas_ = std::make_unique<PainterCanvas>(*painter_, metrics, /*rasterDevice=*/true);
  }
  Canvas& Target() { return *canvas_; }
  QImage Picture() {
    if (painter_->isActive()) painter_->end();
    return page_.copy();
  }

 private:
  QImage page_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterCanvas> canvas_;
};

class RecordingBackend {
 public:
  RecordingBackend(const TextMetrics& metrics, int w, int h)
      : metrics_(metrics), w_(w), h_(h), canvas_(metrics, w, h) {}
  Canvas& Target() { return canvas_; }
  QImage Picture() {
    ImageCanvas replayed(metrics_, w_, h_);
    Replay(canvas_.List(), replayed);
    return replayed.Image().copy();
  }

 private:
  const TextMetrics& metrics_;
  int w_, h_;
  RecordingCanvas canvas_;
};

template <typename Backend>
class CanvasContractTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  static QImage White(int w, int h) {
    QImage white(w, h, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
  }
};

using Backends = ::testing::Types<ScreenBackend, PainterBackend, RecordingBackend>;
TYPED_TEST_SUITE(CanvasContractTest, Backends);

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

TYPED_TEST(CanvasContractTest, RectanglesAndFillsLeaveOutTheRightAndBottomEdges) {
  TypeParam b(this->metrics, 20, 20);
  Canvas& c = b.Target();
  c.pen = Pen{colours::kRed, 1};
  c.brush = Brush{colours::kBlue, BrushStyle::Solid};
  c.Rectangle({3, 4, 13, 9});
  const QImage r = b.Picture();
  EXPECT_EQ(DifferenceBox(this->White(20, 20), r), (PixelRect{3, 4, 13, 9}));
  EXPECT_EQ(r.pixel(3, 4), Rgb(colours::kRed));   // outline
  EXPECT_EQ(r.pixel(12, 8), Rgb(colours::kRed));  // last column and row are the outline
  EXPECT_EQ(r.pixel(4, 5), Rgb(colours::kBlue));  // inside
  EXPECT_EQ(r.pixel(11, 7), Rgb(colours::kBlue));

  TypeParam f(this->metrics, 20, 20);
  f.Target().brush =
      Brush{colours::kGreen, BrushStyle::Clear};  // FillRect takes the colour whatever the style
  f.Target().FillRect({15, 12, 5, 2});            // corners in any order
  const QImage filled = f.Picture();
  EXPECT_EQ(DifferenceBox(this->White(20, 20), filled), (PixelRect{5, 2, 15, 12}));
  EXPECT_EQ(filled.pixel(5, 2), Rgb(colours::kGreen));
}

TYPED_TEST(CanvasContractTest, LinesLeaveOutTheirEndPixelSoPolylinesDrawEachJointOnce) {
  TypeParam b(this->metrics, 20, 10);
  Canvas& c = b.Target();
  c.pen = Pen{colours::kBlack, 1};
  c.MoveTo(2, 3);
  c.LineTo(9, 3);
  EXPECT_EQ(c.PenPos().X, 9);
  EXPECT_EQ(DifferenceBox(this->White(20, 10), b.Picture()), (PixelRect{2, 3, 9, 4}));

  // Xor: a joint drawn twice would come out unchanged.
  TypeParam x(this->metrics, 20, 10);
  x.Target().pen = Pen{colours::kWhite, 1, PenStyle::Solid, PenMode::Xor};
  const PixelPoint path[] = {{2, 2}, {10, 2}, {10, 8}};
  x.Target().Polyline(path);
  const QImage drawn = x.Picture();
  EXPECT_EQ(DifferentPixels(this->White(20, 10), drawn), 8 + 6);
  EXPECT_EQ(drawn.pixel(10, 2), Rgb(colours::kBlack));
}

// A curve of many steps at one pixel repeats its points: a line of no length
// draws the pixel at the pen position with a one-pixel pen (of any dash
// style) and nothing with a wider one, and a point repeated more often
// changes nothing with a copy pen.
TYPED_TEST(CanvasContractTest, LinesOfNoLengthDrawThePixelAtThePenWithAOnePixelPenOnly) {
  struct Case {
    Pen pen;
    int pixels;  // drawn by one line of no length
  };
  const std::vector<Case> cases = {{{colours::kRed, 1}, 1},
                                   {{colours::kRed, 0, PenStyle::Dash}, 1},
                                   {{colours::kRed, 1, PenStyle::Dot}, 1},
                                   {{colours::kRed, 3}, 0},
                                   {{colours::kRed, 2, PenStyle::Dash}, 0}};
  for (const Case& k : cases) {
    TypeParam b(this->metrics, 20, 10);
    Canvas& c = b.Target();
    c.pen = k.pen;
    c.MoveTo(6, 4);
    c.LineTo(6, 4);
    const QImage one = b.Picture();
    EXPECT_EQ(DifferentPixels(this->White(20, 10), one), k.pixels) << k.pen.Width;
    if (k.pixels == 1) {
      EXPECT_EQ(one.pixel(6, 4), Rgb(colours::kRed));
    }
  }

  // A walk whose points come two and three times over: the same pixels.
  const PixelPoint walk[] = {{3, 3}, {4, 3}, {4, 4}, {9, 9}, {9, 8}, {2, 12}, {2, 12}, {16, 5}, {15, 5}};
  for (const Case& k : cases) {
    QImage pictures[2];
    for (int times : {2, 3}) {
      TypeParam b(this->metrics, 20, 16);
      Canvas& c = b.Target();
      c.pen = k.pen;
      c.MoveTo(walk[0].X, walk[0].Y);
      for (const PixelPoint& p : walk)
        for (int i = 0; i < times; ++i) c.LineTo(p.X, p.Y);
      pictures[times - 2] = b.Picture();
    }
    EXPECT_EQ(DifferentPixels(pictures[0], pictures[1]), 0) << k.pen.Width;
    EXPECT_GT(DifferentPixels(this->White(20, 16), pictures[0]), 10) << k.pen.Width;
    // The walk ends on a repeated point: with a one-pixel pen its pixel is drawn.
    if (k.pixels == 1) {
      EXPECT_EQ(pictures[0].pixel(15, 5), Rgb(colours::kRed)) << k.pen.Width;
    }
  }
}

// A back end may leave out a line that would change nothing, but a fill in
// between changes the pixels: the same line drawn again after a fill over
// it (a curve's last step after a band was filled) is drawn again.
TYPED_TEST(CanvasContractTest, TheSameLineDrawnAgainAfterAFillOverItIsDrawnAgain) {
  struct Case {
    PixelPoint from, to;
  };
  const std::vector<Case> lines = {{{6, 4}, {6, 4}},    // no length
                                   {{7, 4}, {6, 4}},    // a step left
                                   {{6, 4}, {7, 5}},    // a step right and down
                                   {{2, 2}, {15, 7}}};  // a long line
  for (const Pen& pen : {Pen{colours::kRed, 1}, Pen{colours::kRed, 0, PenStyle::Dash}, Pen{colours::kRed, 3}})
    for (const Case& k : lines) {
      const bool draws = pen.Width <= 1 || k.from != k.to;
      auto draw = [&](bool fillBetween) {
        TypeParam b(this->metrics, 20, 10);
        Canvas& c = b.Target();
        c.pen = pen;
        c.brush = Brush{colours::kWhite, BrushStyle::Solid};
        c.MoveTo(k.from.X, k.from.Y);
        c.LineTo(k.to.X, k.to.Y);
        if (fillBetween) {
          c.FillRect({0, 0, 20, 10});
          c.MoveTo(k.from.X, k.from.Y);
          c.LineTo(k.to.X, k.to.Y);
        }
        return b.Picture();
      };
      const QImage once = draw(false);
      EXPECT_EQ(DifferentPixels(this->White(20, 10), once) > 0, draws) << pen.Width << " " << k.to.X;
      EXPECT_EQ(DifferentPixels(once, draw(true)), 0) << pen.Width << " " << k.to.X;
    }
}

// The colour order $00BBGGRR: red in the low byte, blue in the high one.
TYPED_TEST(CanvasContractTest, ColoursAreBlueGreenRedWithRedInTheLowByte) {
  TypeParam b(this->metrics, 10, 4);
  b.Target().brush = Brush{0x00204080, BrushStyle::Solid};
  b.Target().FillRect({0, 0, 10, 4});
  EXPECT_EQ(b.Picture().pixel(5, 2), qRgb(0x80, 0x40, 0x20));
}

TYPED_TEST(CanvasContractTest, TextHasAnOpaqueBackgroundOnlyWithASolidBrush) {
  for (BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
    TypeParam b(this->metrics, 80, 30);
    Canvas& c = b.Target();
    const QImage before = NoiseImage(80, 30);
    c.CopyRect({0, 0}, before, {0, 0, 80, 30});
    c.brush = Brush{colours::kYellow, style};
    c.font.Color = colours::kBlack;
    c.TextOut(5, 6, "Ay");
    const TextSize size = c.TextExtent("Ay");
    const QImage after = b.Picture();
    int yellow = 0, changed = 0;
    for (int y = 6; y < 6 + size.Height; ++y)
      for (int x = 5; x < 5 + size.Width; ++x) {
        if (after.pixel(x, y) == Rgb(colours::kYellow)) ++yellow;
        if (after.pixel(x, y) != before.pixel(x, y)) ++changed;
      }
    if (style == BrushStyle::Solid) {
      EXPECT_GT(yellow, size.Width * size.Height / 2);
      // Nothing outside the text's cell.
      EXPECT_EQ(DifferenceBox(before, after).United({5, 6, 5 + size.Width, 6 + size.Height}),
                (PixelRect{5, 6, 5 + size.Width, 6 + size.Height}));
    } else {
      EXPECT_EQ(yellow, 0);
      EXPECT_GT(changed, 0);
      EXPECT_LT(changed, size.Width * size.Height / 2);
    }
  }
}

TYPED_TEST(CanvasContractTest, EscapementTurnsTextCounterClockwiseAboutItsTopLeftCorner) {
  TypeParam b(this->metrics, 60, 120);
  Canvas& c = b.Target();
  c.brush.Style = BrushStyle::Clear;
  c.font.Escapement = 900;
  c.TextOut(20, 100, "Bremsen");
  const TextSize size = c.TextExtent("Bremsen");
  const PixelRect ink = DifferenceBox(this->White(60, 120), b.Picture());
  // Reading upwards: the text runs up from y = 100 and lies right of x = 20
  // (the top of the letters faces left).
  EXPECT_LE(ink.Bottom, 101);
  EXPECT_GE(ink.Top, 100 - size.Width - 1);
  EXPECT_LT(ink.Top, 100 - size.Width / 2);
  EXPECT_GE(ink.Left, 19);
  EXPECT_LE(ink.Right, 20 + size.Height + 1);
}

// One set of text metrics: every back end measures a text alike, so that
// what is laid out on the screen is laid out the same on a page.
TYPED_TEST(CanvasContractTest, TextIsMeasuredByTheSharedMetrics) {
  TypeParam b(this->metrics, 10, 10);
  ScreenBackend reference(this->metrics, 10, 10);
  for (Canvas* c : {&b.Target(), &reference.Target()}) {
    c->font.Face = "Arial";
    c->font.SetSize(8);
  }
  EXPECT_EQ(b.Target().TextExtent("Geschw [m/s]"), reference.Target().TextExtent("Geschw [m/s]"));
  EXPECT_GT(b.Target().TextWidth("Geschw [m/s]"), b.Target().TextWidth("Geschw"));
}

}  // namespace
}  // namespace vel::graphics
