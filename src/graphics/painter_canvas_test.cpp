#include "graphics/painter_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

using testing::DifferenceBox;
using testing::DifferentPixels;
using testing::NoiseImage;

class PainterCanvasTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;

  // A canvas over a noisy picture.
  std::unique_ptr<ImageCanvas> NoisyCanvas(int w, int h) {
    auto c = std::make_unique<ImageCanvas>(metrics, w, h);
    const QImage noise = NoiseImage(w, h);
    c->CopyRect({0, 0}, noise, {0, 0, w, h});
    c->TakeChangedArea();
    return c;
  }
};

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

TEST_F(PainterCanvasTest, ExclusiveOrShapesDrawnTwiceRestoreThePictureBitForBit) {
  const std::vector<std::pair<std::string, std::function<void(Canvas&)>>> shapes = {
      // A group's marker line: colour red xor yellow, from the diagram's bottom to its top.
      {"marker",
       [](Canvas& c) {
         c.pen.Color = colours::kRed ^ 0x00FFFF;
         c.MoveTo(20, 31);
         c.LineTo(20, 0);
       }},
      {"line",
       [](Canvas& c) {
         c.MoveTo(3, 5);
         c.LineTo(40, 27);
       }},
      {"polyline",
       [](Canvas& c) {
         const PixelPoint p[] = {{1, 1}, {30, 4}, {12, 28}, {45, 30}};
         c.Polyline(p);
       }},
      {"rectangle",
       [](Canvas& c) {
         c.Rectangle({5, 6, 41, 29});
       }},
      {"ellipse",
       [](Canvas& c) {
         c.Ellipse({8, 4, 38, 26});
       }},
      {"polygon",
       [](Canvas& c) {
         const PixelPoint p[] = {{4, 4}, {40, 10}, {20, 30}};
         c.Polygon(p);
       }},
      {"wide line",
       [](Canvas& c) {
         c.pen.Width = 3;
         c.MoveTo(2, 20);
         c.LineTo(44, 8);
       }},
  };
  for (PenMode mode : {PenMode::Xor, PenMode::NotXor}) {
    for (const auto& [name, draw] : shapes) {
      auto c = NoisyCanvas(48, 32);
      const QImage before = c->Image().copy();
      c->pen = Pen{0x00FFFF, 1, PenStyle::Solid, mode};
      c->brush = Brush{0x123456, BrushStyle::Solid};
      draw(*c);
      EXPECT_GT(DifferentPixels(before, c->Image()), 0) << name;
      c->pen = Pen{0x00FFFF, 1, PenStyle::Solid, mode};
      draw(*c);
      EXPECT_EQ(DifferentPixels(before, c->Image()), 0)
          << name << (mode == PenMode::Xor ? " xor" : " not-xor");
    }
  }
}

TEST_F(PainterCanvasTest, TheChangedAreaHoldsEverythingDrawn) {
  auto c = NoisyCanvas(100, 60);
  const QImage before = c->Image().copy();
  c->pen = Pen{colours::kRed, 2};
  c->MoveTo(10, 10);
  c->LineTo(50, 30);
  c->Ellipse({60, 5, 90, 25});
  c->brush.Style = BrushStyle::Clear;
  c->TextOut(20, 40, "Weichen");
  const PixelRect changed = c->TakeChangedArea();
  const PixelRect ink = DifferenceBox(before, c->Image());
  EXPECT_EQ(changed.United(ink), changed);
  EXPECT_TRUE(c->TakeChangedArea().IsEmpty());

  // A fill with its corners in any order, and turned text.
  c->FillRect({15, 12, 5, 2});
  EXPECT_EQ(c->TakeChangedArea(), (PixelRect{5, 2, 15, 12}));
  const QImage unturned = c->Image().copy();
  c->font.Escapement = 900;
  c->TextOut(20, 58, "Bremsen");
  const PixelRect turned = c->TakeChangedArea();
  EXPECT_EQ(turned.United(DifferenceBox(unturned, c->Image())), turned);
}

// A canvas leaves out a line that repeats the last one drawn with the same
// copy pen; the pixels must be those of every line drawn. The reference
// canvas draws an empty polyline before each line, so it never leaves one
// out. Walks of short steps as curves make the lines: most steps stay on
// their pixel or move by one, some jump; moves, pen changes (exclusive-or
// among them), rectangles, texts and fills over the last line followed by
// that line again come in between, and lines leave the picture.
TEST_F(PainterCanvasTest, RepeatedLinesLeftOutKeepThePixelsOfEveryLine) {
  constexpr int kWidth = 160, kHeight = 120;
  ImageCanvas screen(metrics, kWidth, kHeight);
  QImage everyLine(kWidth, kHeight, QImage::Format_RGB32);
  everyLine.fill(Qt::white);
  QPainter painter(&everyLine);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PainterCanvas reference(painter, metrics, true);
  Canvas* const canvases[] = {&screen, &reference};

  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  const Pen pens[] = {{colours::kRed, 1},
                      {colours::kBlue, 0},
                      {colours::kGreen, 1, PenStyle::Dot},
                      {colours::kNavy, 3},
                      {colours::kOlive, 1, PenStyle::Solid, PenMode::Xor}};
  int x = 80, y = 60, fromX = x, fromY = y;
  auto lineTo = [&](int toX, int toY) {
    reference.Polyline({});
    for (Canvas* c : canvases) c->LineTo(toX, toY);
  };
  for (int step = 0; step < 6000; ++step) {
    const int what = next(1000);
    if (what < 8) {
      const Pen& pen = pens[next(5)];
      for (Canvas* c : canvases) c->pen = pen;
    } else if (what < 14) {
      x = next(kWidth + 20) - 10;
      y = next(kHeight + 20) - 10;
      for (Canvas* c : canvases) c->MoveTo(x, y);
    } else if (what < 16) {
      const PixelRect r{next(kWidth), next(kHeight), next(kWidth), next(kHeight)};
      for (Canvas* c : canvases) c->Rectangle(r);
    } else if (what < 17) {
      for (Canvas* c : canvases) c->TextOut(x, y, "Vaus");
    } else if (what < 19) {
      const PixelRect over{std::min(fromX, x) - 1, std::min(fromY, y) - 1, std::max(fromX, x) + 2,
                           std::max(fromY, y) + 2};
      for (Canvas* c : canvases) {
        c->FillRect(over);
        c->MoveTo(fromX, fromY);
      }
      lineTo(x, y);
    } else {
      if (what < 30) {
        x = next(kWidth + 40) - 20;
        y = next(kHeight + 40) - 20;
      } else if (what < 500) {
        x += next(3) - 1;
        y += next(3) - 1;
      }
      fromX = screen.PenPos().X;
      fromY = screen.PenPos().Y;
      lineTo(x, y);
    }
  }
  painter.end();
  EXPECT_EQ(DifferentPixels(everyLine, screen.Image()), 0);
  EXPECT_GT(DifferentPixels(everyLine, ImageCanvas(metrics, kWidth, kHeight).Image()), 1000);  // it drew
}

TEST_F(PainterCanvasTest, OutputDevicesDrawExclusiveOrPensLikeCopy) {
  QImage page(20, 10, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    PainterCanvas c(painter, metrics, /*rasterDevice=*/false);
    c.pen = Pen{colours::kBlue, 1, PenStyle::Solid, PenMode::NotXor};
    c.MoveTo(1, 5);
    c.LineTo(15, 5);
  }
  EXPECT_EQ(page.pixel(5, 5), Rgb(colours::kBlue));
}

TEST_F(PainterCanvasTest, ACanvasOfNoSizeDrawsNothingAndDoesNotFail) {
  ImageCanvas c(metrics, 0, 0);
  c.MoveTo(0, 0);
  c.LineTo(10, 10);
  c.Rectangle({0, 0, 5, 5});
  c.TextOut(0, 0, "x");
  EXPECT_TRUE(c.TakeChangedArea().IsEmpty());
  c.Resize(10, 10);
  c.FillRect({0, 0, 10, 10});
  EXPECT_EQ(c.TakeChangedArea(), (PixelRect{0, 0, 10, 10}));
}

}  // namespace
}  // namespace vel::graphics
