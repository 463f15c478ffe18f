#include "graphics/painter_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/case_render.h"
#include "graphics/graph_context.h"
#include "graphics/run_diagram.h"
#include "graphics/run_picture.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/testing/run_fixture.h"
#include "graphics/text_metrics.h"
#include "sim/codes.h"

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

// The screen image beside a canvas on a painter over an image of the same
// kind, which holds nothing back and draws every line it is given except a
// repeat of the last one.
struct ScreenBesideEveryLine {
  ScreenBesideEveryLine(const TextMetrics& metrics, int w, int h)
      : screen(metrics, w, h), everyLine(w, h, QImage::Format_RGB32), reference(painter, metrics, true) {
    everyLine.fill(Qt::white);
    painter.begin(&everyLine);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
  }
  // The pixels in which the two pictures differ, once the drawing is over.
  int Differences() {
    if (painter.isActive()) painter.end();
    return DifferentPixels(everyLine, screen.Image());
  }

  ImageCanvas screen;
  QImage everyLine;
  QPainter painter;
  PainterCanvas reference;
};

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

  // The single pixels of a line of no length and of steps, drawn together
  // later: in the area when it is taken.
  const QImage beforeSteps = c->Image().copy();
  c->pen = Pen{colours::kBlue, 1};
  c->MoveTo(70, 50);
  c->LineTo(70, 50);
  c->LineTo(71, 51);
  c->LineTo(70, 51);
  const PixelRect steps = c->TakeChangedArea();
  const PixelRect stepInk = DifferenceBox(beforeSteps, c->Image());
  EXPECT_FALSE(stepInk.IsEmpty());
  EXPECT_EQ(steps.United(stepInk), steps);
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
  ScreenBesideEveryLine pair(metrics, kWidth, kHeight);
  PainterCanvas& reference = pair.reference;
  Canvas* const canvases[] = {&pair.screen, &reference};

  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
  };
  const Pen pens[] = {{colours::kRed, 1},
                      {colours::kBlue, 0},
                      {colours::kGreen, 1, PenStyle::Dot},
                      {colours::kNavy, 3},
                      {colours::kOlive, 1, PenStyle::Solid, PenMode::Xor},
                      {colours::kPurple, 1, PenStyle::Dash},
                      {colours::kMaroon, 2, PenStyle::DashDot},
                      {colours::kGray, 1, PenStyle::Clear}};
  int x = 80, y = 60, fromX = x, fromY = y;
  auto lineTo = [&](int toX, int toY) {
    reference.Polyline({});
    for (Canvas* c : canvases) c->LineTo(toX, toY);
  };
  for (int step = 0; step < 6000; ++step) {
    const int what = next(1000);
    if (what < 8) {
      const Pen& pen = pens[next(8)];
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
      fromX = pair.screen.PenPos().X;
      fromY = pair.screen.PenPos().Y;
      lineTo(x, y);
    }
  }
  EXPECT_EQ(pair.Differences(), 0);
  EXPECT_GT(DifferentPixels(pair.everyLine, ImageCanvas(metrics, kWidth, kHeight).Image()), 1000);  // it drew
}

// Lines along one row, of every short length and some long ones, in both
// directions, across and beyond the image's edges, with pens of every kind:
// the screen image (which sets the pixels of a one-pixel solid row itself)
// has the pixels of a painter drawing each line.
TEST_F(PainterCanvasTest, LinesAlongARowHaveThePixelsOfThePainter) {
  constexpr int kWidth = 60, kHeight = 40;
  ScreenBesideEveryLine pair(metrics, kWidth, kHeight);
  Canvas* const canvases[] = {&pair.screen, &pair.reference};
  const Pen pens[] = {{colours::kRed, 1},
                      {colours::kBlue, 0},
                      {colours::kGreen, 1, PenStyle::Dot},
                      {colours::kNavy, 2},
                      {colours::kOlive, 1, PenStyle::Solid, PenMode::Xor}};
  const int starts[] = {-70, -3, -1, 0, 1, 7, 30, 57, 58, 59, 60, 61, 130};
  const int lengths[] = {-100, -61, -7, -3, -2, 2, 3, 4, 9, 59, 60, 61, 100};
  std::vector<std::pair<int, int>> lines;  // from, to
  for (const int x : starts)
    for (const int length : lengths) lines.emplace_back(x, x + length);
  // Ends far outside the image.
  for (const auto& [a, b] : {std::pair{-1'000'000'000, 30}, {2'000'000'000, 10}, {-2'000'000'000, 2'000'000'000},
                             {-40'000, 40'000}, {100'000, -5}})
    lines.insert(lines.end(), {{a, b}, {b, a}});
  int y = -1, drawn = 0;
  for (const Pen& pen : pens)
    for (const auto& [from, to] : lines) {
      y = y >= kHeight ? -1 : y + 1;
      for (Canvas* c : canvases) {
        c->pen = pen;
        c->MoveTo(from, y);
        c->LineTo(to, y);
      }
      // Each line on its own, before another one on its row hides it.
      if (y < 0 || y >= kHeight) continue;
      const QImage& screen = pair.screen.Image();
      for (int k = 0; k < kWidth; ++k) {
        ASSERT_EQ(screen.pixel(k, y), pair.everyLine.pixel(k, y))
            << "pen " << &pen - pens << " from " << from << " to " << to << " at " << k;
        drawn += screen.pixel(k, y) == Rgb(pen.Color);
      }
    }
  EXPECT_GT(drawn, 1000);
  EXPECT_EQ(pair.Differences(), 0);
  EXPECT_GT(DifferentPixels(pair.everyLine, ImageCanvas(metrics, kWidth, kHeight).Image()), 1000);  // it drew
}

// A rectangle drawn over a fill of its brush's colour, with whatever came in
// between, has the pixels of one filled again: on the screen image (which
// leaves out a fill that changes nothing) as on a painter over an image.
TEST_F(PainterCanvasTest, ARectangleOverAFillHasThePixelsOfOneFilledAgain) {
  constexpr int kWidth = 90, kHeight = 70;
  const Pen copy{colours::kBlack, 1}, xorPen{colours::kBlack, 1, PenStyle::Solid, PenMode::Xor},
      wide{colours::kBlack, 3};
  struct Case {
    const char* what;
    PixelRect fill;
    std::function<void(Canvas&)> between;
    TColor brush;
    Pen pen;
    BrushStyle style = BrushStyle::Solid;
  };
  const PixelRect all{0, 0, kWidth, kHeight}, box{10, 8, 80, 60};
  auto nothing = [](Canvas&) {};
  const Case cases[] = {
      {"right after the fill", all, nothing, colours::kWhite, copy},
      {"after a move", all, [](Canvas& c) { c.MoveTo(40, 30); }, colours::kWhite, copy},
      {"over a line", all, [](Canvas& c) { c.MoveTo(5, 5); c.LineTo(85, 60); }, colours::kWhite, copy},
      {"over single pixels",
       all,
       [](Canvas& c) {
         c.MoveTo(30, 30);
         for (int k = 0; k < 20; ++k) c.LineTo(31 + k, 30 + k % 2);
       },
       colours::kWhite, copy},
      {"over a text", all, [](Canvas& c) { c.TextOut(20, 20, "Vaus"); }, colours::kWhite, copy},
      {"over a filled rectangle", all, [](Canvas& c) { c.Rectangle({20, 20, 40, 40}); }, colours::kWhite, copy},
      {"over a copied picture",
       all,
       [&](Canvas& c) { c.CopyRect({0, 0}, NoiseImage(kWidth, kHeight), {0, 0, kWidth, kHeight}); },
       colours::kWhite, copy},
      {"larger than the fill", {20, 20, 60, 50}, nothing, colours::kWhite, copy},
      {"of another colour", all, nothing, colours::kGray, copy},
      {"with an exclusive-or pen", all, nothing, colours::kWhite, xorPen},
      {"with a wide pen", all, nothing, colours::kWhite, wide},
      {"without a brush", all, nothing, colours::kWhite, copy, BrushStyle::Clear},
  };
  for (const Case& k : cases) {
    ScreenBesideEveryLine pair(metrics, kWidth, kHeight);
    Canvas* const canvases[] = {&pair.screen, &pair.reference};
    const QImage noise = NoiseImage(kWidth, kHeight);
    for (Canvas* c : canvases) {
      c->CopyRect({0, 0}, noise, {0, 0, kWidth, kHeight});
      c->brush = {colours::kWhite, BrushStyle::Solid};
      c->FillRect(k.fill);
      c->pen = copy;
      c->brush = {colours::kOlive, BrushStyle::Solid};
      k.between(*c);
      c->pen = k.pen;
      c->brush = {k.brush, k.style};
      c->Rectangle(box);
    }
    EXPECT_EQ(pair.Differences(), 0) << k.what;
    EXPECT_GT(DifferentPixels(pair.everyLine, noise), 1000) << k.what;  // it drew
  }
}

// The screen image leaves out the lines of no length that change nothing and
// draws the pixels of the others together; the pictures of the run diagram
// (whose curves of many steps are mostly such lines) must be those of a
// canvas on the same kind of image that draws every line it is given.
TEST_F(PainterCanvasTest, DiagramsOnTheScreenImageHaveThePixelsOfEveryLine) {
  constexpr int kWidth = 1280, kHeight = 1024;
  ViewFlags every;
  every.SetDefaultFlags();
  every.ShowTime = every.ShowSpeed = every.ShowAccel = every.ShowAnim = every.ShowTrack = every.ShowLength =
      true;
  ViewFlags start;
  start.SetDefaultFlags();

  // 30,000 steps of 1.5 cm over 450 m: the whole run and a window of 50 m.
  auto longRun = testing::MakeRunStore({.n = 30000, .x0 = 0.0, .dx = 0.015, .v = 1.5, .dv = 0.0001});
  auto drawLong = [&](bool window) {
    return [&longRun, window](RunPicture& picture) {
      picture.Context().Diagram().ZeichneZirivo(longRun->Wagengruppe1, longRun->ResultatAnzeige, 0.0, 1.2,
                                                450.0, -1.0);
      if (window) picture.Context().Animation().SetXBereich(200.0, 250.0);
    };
  };
  struct Picture {
    std::string name;
    sim::SimulationStore* store;
    ViewFlags flags;
    std::function<void(RunPicture&)> draw;
  };
  std::vector<Picture> pictures = {{"long run", longRun.get(), every, drawLong(false)},
                                   {"long run, 50 m", longRun.get(), every, drawLong(true)}};
  SilentDialogs dialogs;
  std::vector<std::unique_ptr<sim::SimulationStore>> demo;
  for (std::int32_t id : {82, 86, 90})
    for (std::uint8_t mode : {sim::kModeNormalerLauf, sim::kModeZielbremsung, sim::kModeZulauf}) {
      demo.push_back(std::make_unique<sim::SimulationStore>());
      CaseRun run(*demo.back(), VEL_DEMO_DATABASE, id, mode, dialogs);
      ASSERT_TRUE(run.Computed()) << id << " " << int(mode);
      for (const ViewFlags& flags : {start, every})
        pictures.push_back({"demo case " + std::to_string(id) + " mode " + std::to_string(mode),
                            demo.back().get(), flags, [](RunPicture& picture) { picture.Show(); }});
    }

  for (const Picture& p : pictures) {
    ScreenBesideEveryLine pair(metrics, kWidth, kHeight);
    for (Canvas* c : {static_cast<Canvas*>(&pair.screen), static_cast<Canvas*>(&pair.reference)}) {
      RunPicture picture(*p.store, *c, kWidth, kHeight, p.flags);
      p.draw(picture);
      picture.Refresh();
    }
    EXPECT_EQ(pair.Differences(), 0) << p.name;
    EXPECT_GT(DifferentPixels(pair.everyLine, ImageCanvas(metrics, kWidth, kHeight).Image()), 5000) << p.name;
  }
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
