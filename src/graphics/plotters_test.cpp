#include "graphics/plotters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/recording_canvas.h"
#include "graphics/testing/plotter_fixture.h"
#include "graphics/text_metrics.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "sim/codes.h"

namespace vel::graphics {
namespace {

using sim::TPole3000;

TEST(CalcAchsenTeilung, PicksANiceStepAndWidensTheRangeToWholeSteps) {
  struct Case {
    double min, max;
    std::int32_t extent;
    bool horizontal;
    double step, newMin, newMax;
  };
  // Drawing 1000 x 800: n = 10 * |extent| / size + 2 intervals.
  const std::vector<Case> cases = {
      {0, 137, 1000, true, 10, 0, 140},     // n 12, raw 11.42
      {-3.005, 7, 1000, true, 1, -3, 7},    // -3.005 lies within 0.01 step of -3
      {-3.2, 7, 1000, true, 1, -4, 7},      // ... -3.2 does not
      {0, 12.3, -400, false, 2, 0, 14},     // n 7, raw 1.76: step 2; extent sign ignored
      {-20, -7.5, 1000, true, 1, -20, -7},  // negative bounds move toward zero by whole steps
      {0, 0.00098, 1000, true, 1, 0, 0},    // raw 8.2e-5 is below 0.0001: taken as 1
      {0, 5000, 1000, true, 500, 0, 5000},  // raw 416.7: m 4.17 -> 5 * 100
      {0, 9.5, 800, false, 0.5, 0, 9.5},    // n 12, raw 0.79: m 7.9 -> 5 * 0.1
  };
  for (const Case& c : cases) {
    double lo = c.min, hi = c.max;
    const double step = CalcAchsenTeilung(lo, hi, c.extent, c.horizontal, 1000, 800);
    EXPECT_NEAR(step, c.step, 1e-12) << c.min << ".." << c.max;
    EXPECT_NEAR(lo, c.newMin, 1e-9) << c.min << ".." << c.max;
    EXPECT_NEAR(hi, c.newMax, 1e-9) << c.min << ".." << c.max;
  }
}

TEST(CalcAchsenTeilung, AnEmptyRangeOrNoExtentGivesNoStep) {
  for (auto [lo, hi, extent, width] : std::vector<std::tuple<double, double, int, int>>{
           {5, 5, 1000, 1000}, {0, 10, 0, 1000}, {0, 10, 500, 0}}) {
    double a = lo, b = hi;
    EXPECT_EQ(CalcAchsenTeilung(a, b, extent, true, width, 800), 0.0);
    EXPECT_EQ(a, lo);
    EXPECT_EQ(b, hi);
  }
}

TEST(AchsenLabelFormat, DecimalsFollowTheStepDifferentlyOnBothAxes) {
  struct Case {
    double step;
    LabelFormat horizontal, vertical;
  };
  // Horizontal d = Trunc(log10 s), vertical Trunc(log10 s + 0.01), one less
  // below 1; d > 0: no decimals in d + 1 characters, else |d| in |d| + 2.
  const std::vector<Case> cases = {
      {0.01, {5, 3}, {4, 2}}, {0.05, {4, 2}, {4, 2}}, {0.1, {4, 2}, {3, 1}}, {0.2, {3, 1}, {3, 1}},
      {0.5, {3, 1}, {3, 1}},  {1, {2, 0}, {2, 0}},    {2, {2, 0}, {2, 0}},   {5, {2, 0}, {2, 0}},
      {10, {2, 0}, {2, 0}},   {20, {2, 0}, {2, 0}},   {50, {2, 0}, {2, 0}},  {100, {3, 0}, {3, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AchsenLabelFormat(c.step, false), c.horizontal) << c.step;
    EXPECT_EQ(AchsenLabelFormat(c.step, true), c.vertical) << c.step;
  }
}

TEST(FormatFixed, PadsOnTheLeftWithTheProgramsDecimalSeparator) {
  const ScopedFormatSettings german({",", "."});
  EXPECT_EQ(FormatFixed(0.5, 4, 2), "0,50");
  EXPECT_EQ(FormatFixed(5, 3, 0), "  5");
  EXPECT_EQ(FormatFixed(250, 2, 0), "250");       // longer numbers are not cut
  EXPECT_EQ(FormatFixed(-0.001, 5, 2), " 0,00");  // never "-0"
  EXPECT_EQ(FormatFixed(3.14159, 7, 2), "   3,14");
}

TEST(MinMax, ScanPointsOneToN) {
  auto a = std::make_unique<TPole3000>();
  (*a)[1] = 3;
  (*a)[2] = -1;
  (*a)[3] = 7;
  (*a)[4] = 100;  // beyond N
  double lo = 0, hi = 0;
  MinMaxErgebnis(3, *a, lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 7);
  MinMaxErgebnis(1, *a, lo, hi);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 3);
  sim::Pole101 p{};
  p[1] = -12;
  p[2] = 45;
  MinMaxProfil(2, p, lo, hi);
  EXPECT_EQ(lo, -12);
  EXPECT_EQ(hi, 45);
}

TEST(SetAchsenTeilungen, RecomputesOnlyTheAutomaticSteps) {
  GraphRanges ranges;
  ranges.DistVon = 0;
  ranges.DistBis = 137;
  ranges.DistSchritt = 33;
  ranges.ProfilMin = -12;
  ranges.ProfilMax = 45;
  ranges.GeschwVon = 0;
  ranges.GeschwBis = 5;
  AutoTeilung automatic;
  automatic.AutoDistSchritt = false;
  SetAchsenTeilungen(ranges, automatic, {1000, -80, -400, -400, 400}, 1000, 800);
  EXPECT_EQ(ranges.DistSchritt, 33);
  EXPECT_EQ(ranges.DistBis, 137);
  EXPECT_GT(ranges.ProfilSchritt, 0);
  EXPECT_GT(ranges.GeschwSchritt, 0);
  EXPECT_EQ(ranges.ZeitSchritt, 0);  // empty time range
}

// A drawing of 1000 x 500 pixels: x 0..100 m at 10 px/m; y 0..50 upwards at
// 10 px per unit (Y0 = 500 is y 0).
class PlotterTest : public testing::PlotterFixture {
 protected:
  void SetUp() override {
    PlotterFixture::SetUp();
    canvas.font.SetSize(8);
    Window(0, 100, 0, 50);
  }

  void Points(const std::vector<std::pair<double, double>>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      (*x)[static_cast<long>(i) + 1] = points[i].first;
      (*y)[static_cast<long>(i) + 1] = points[i].second;
    }
  }

  // The recorded moves and lines and texts, without the state items.
  std::string Drawn() const {
    std::string out;
    std::istringstream in(DisplayListText(canvas.List()));
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("move", 0) == 0 || line.rfind("line", 0) == 0) out += line + "\n";
    return out;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const DisplayItem& item : canvas.List().Items)
      if (const auto* t = std::get_if<display::Text>(&item)) out.push_back(t->text);
    return out;
  }
};

TEST_F(PlotterTest, APointOutsideTheWindowBreaksTheLineIntoItOnly) {
  Points({{0, 10}, {10, 60}, {20, 20}, {30, 30}});
  plotter.DrawKurve(4, *x, *y, 0, 0);
  EXPECT_EQ(Drawn(), "move 0 400\nmove 100 -100\nline 200 300\nline 300 200\n");
}

TEST_F(PlotterTest, CurvesStartAtTheWindowOrAtTheirOwnNegativeStart) {
  Points({{-20, 10}, {-10, 20}, {0, 30}});
  plotter.DrawKurve(3, *x, *y, 0, 0);
  EXPECT_EQ(Drawn(), "move -200 400\nline -100 300\nline 0 200\n");

  canvas.TakeList();
  ranges.DistVon = 15;
  Points({{10, 10}, {20, 20}, {30, 30}});
  plotter.DrawKurve(3, *x, *y, 0, 0);  // starts at 15 interpolated, y 15
  EXPECT_EQ(Drawn(), "move 150 350\nline 200 300\nline 300 200\n");

  canvas.TakeList();
  plotter.DrawKurve(1, *x, *y, 0, 0);  // one point: only the move
  EXPECT_EQ(Drawn(), "move 100 400\n");
}

TEST_F(PlotterTest, ACurveShiftedBackStartsWhereItsShiftedAbscissaeReachTheWindow) {
  ranges.DistVon = d.Xmin = 10;
  d.Xmax = 110;
  d.UpdateScale();  // x 10..110 m at 10 px/m from pixel 0
  Points({{10, 10}, {20, 20}, {30, 30}, {40, 40}});
  plotter.DrawKurve(4, *x, *y, -15, 0);  // the tail 15 m back: own abscissa 25 (y 25) at x 10
  EXPECT_EQ(Drawn(), "move 0 250\nline 50 200\nline 150 100\n");
  canvas.TakeList();
  plotter.DrawKurve(4, *x, *y, 0, 0);  // unshifted: from the window's start
  EXPECT_EQ(Drawn(), "move 0 400\nline 100 300\nline 200 200\nline 300 100\n");
}

TEST_F(PlotterTest, TheLastPointIsClippedAtTheWindowsEndWithTheOffsets) {
  Points({{80, 10}, {90, 20}, {110, 40}});
  plotter.DrawKurve(3, *x, *y, 0, 5);  // y + 5; the last point at 100 (y 30 + 5)
  EXPECT_EQ(Drawn(), "move 800 350\nline 900 250\nline 1000 150\n");
  canvas.TakeList();
  plotter.DrawKurveBis(3, *x, *y, 85, 95);  // from 85 (y 15) to 95 (y 25)
  EXPECT_EQ(Drawn(), "move 850 350\nline 900 300\nline 950 250\n");
}

TEST_F(PlotterTest, TheMarkedCurveDrawsAVerticalLineAtEventRows) {
  Points({{10, 10}, {20, 20}, {20, 25}, {20, 26}, {30, 5}});
  sim::PChr3000 events{};
  events[3] = sim::kEventStepEnd;  // row 3 has an event; row 4 (same x, none) is skipped
  plotter.DrawKurveMarkiert(5, *x, *y, 0, 0, events);
  EXPECT_EQ(Drawn(), "move 100 400\nline 200 300\nline 200 250\nline 200 250\nline 300 450\n");
}

TEST_F(PlotterTest, TheOffsetCurveStopsAtItsOrdinateLimit) {
  Points({{10, 10}, {20, 20}, {30, 40}});
  plotter.DrawKurveVersatz(3, *x, *y, 0, 0, 30);  // the last point at y 30: x 25
  EXPECT_EQ(Drawn(), "move 100 400\nline 200 300\nline 250 200\n");
}

TEST_F(PlotterTest, LongCurvesVisitEveryPointUpToTheirEndAcrossPixelChunks) {
  // Two units a pixel: every odd abscissa lies on a half pixel. Ordinates
  // above Ymax (50) are reached with the pen up. The curves end exactly on a
  // point, at and around the sizes in which pixels are converted.
  d.Xmax = 2000;
  d.UpdateScale();
  ranges.DistBis = 2000;
  const std::int32_t n = 1100;
  for (std::int32_t k = 1; k <= n; ++k) {
    (*x)[k] = k;
    (*y)[k] = 10 + (k * 7) % 45 + 0.25;
  }
  auto expected = [&](std::int32_t last, bool clipRight) {
    std::string out;
    auto add = [&](const char* what, std::int32_t k) {
      const PixelPoint p = d.WorldToPixel({(*x)[k], (*y)[k]});
      out += std::string(what) + " " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
    };
    add("move", 1);
    for (std::int32_t k = 2; k <= last; ++k)
      add((*y)[k] > d.Ymax || (clipRight && (*x)[k] > d.Xmax) ? "move" : "line", k);
    return out;
  };
  for (std::int32_t last : {2, 511, 512, 513, 514, 1024, 1025, 1026, 1100}) {
    SCOPED_TRACE(last);
    canvas.TakeList();
    ranges.DistBis = last;
    plotter.DrawKurve(n, *x, *y, 0, 0);
    EXPECT_EQ(Drawn(), expected(last, false));
    canvas.TakeList();
    plotter.DrawKurveBis(n, *x, *y, 0, last);
    EXPECT_EQ(Drawn(), expected(last, false));
  }
  // The offset curve ends where its ordinate reaches the limit.
  ranges.DistBis = 2000;
  d.Xmax = 1000;  // the right half is reached with the pen up
  d.UpdateScale();
  for (std::int32_t k = 1; k <= n; ++k) (*y)[k] = k * 0.04;
  for (std::int32_t last : {2, 512, 513, 1025, 1100}) {
    SCOPED_TRACE(last);
    canvas.TakeList();
    plotter.DrawKurveVersatz(n, *x, *y, 0, 0, (*y)[last]);
    EXPECT_EQ(Drawn(), expected(last, true));
  }
}

// A canvas that, as the screen image does, shows the point of a line of no
// length it has just drawn until it draws anything else: LineTo leaves out
// the repeats.
class RepeatShowingCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;

 protected:
  void DoMoveTo(PixelPoint p) override {
    ForgetShownRepeat();
    RecordingCanvas::DoMoveTo(p);
  }
  void DoLineTo(PixelPoint from, PixelPoint to) override {
    RecordingCanvas::DoLineTo(from, to);
    if (from == to)
      RepeatIsShown(to);
    else
      ForgetShownRepeat();
  }
};

// The list of a canvas that records every line, without the lines that a
// RepeatShowingCanvas leaves out.
DisplayList WithoutShownRepeats(const DisplayList& list) {
  DisplayList out{list.Width, list.Height, {}};
  PixelPoint at;
  std::optional<PixelPoint> shown;
  for (const DisplayItem& item : list.Items) {
    if (const auto* l = std::get_if<display::LineTo>(&item)) {
      const PixelPoint from = at;
      at = l->p;
      if (shown && from == at && *shown == at) continue;
      shown = from == at ? std::optional(at) : std::nullopt;
    } else {
      shown.reset();
      if (const auto* m = std::get_if<display::MoveTo>(&item)) at = m->p;
    }
    out.Items.push_back(item);
  }
  return out;
}

// Curves of many points on few pixels (five to a pixel column, on rows
// around the window's top, some just above it on the same pixel row, now and
// then a jump away; rows of equal distance, events) drawn on a canvas that
// leaves out repeats: the curve loops pass over runs of repeats themselves,
// and must give what that canvas gives for every point handed to it.
TEST_F(PlotterTest, CurvesOnACanvasThatLeavesOutRepeatsGiveWhatEveryPointWouldGive) {
  const std::int32_t n = 1500;
  sim::PChr3000 events{};
  for (std::int32_t k = 1; k <= n; ++k) {
    (*x)[k] = k % 13 == 0 ? (*x)[k - 1] : 0.02 * k;
    (*y)[k] = k % 11 == 0 ? 30.0 + k % 5 : 49.96 + 0.02 * (k % 5);  // 50.02 and 50.04 lie above Ymax
    events[k] = k % 7 == 0 ? sim::kEventStepEnd : 0;
  }
  const std::vector<std::pair<std::string, std::function<void()>>> curves = {
      {"DrawKurve", [&] { plotter.DrawKurve(n, *x, *y, 0.0, 0.0); }},
      {"DrawKurve with offsets", [&] { plotter.DrawKurve(n, *x, *y, 0.5, -0.1); }},
      {"DrawKurveBis", [&] { plotter.DrawKurveBis(n, *x, *y, 0.0, 25.0); }},
      // Shifted to reach beyond Xmax, where the points are reached with the pen up.
      {"DrawKurveVersatz", [&] { plotter.DrawKurveVersatz(n, *x, *y, 75.0, 0.0, 1000.0); }},
      {"DrawKurveMarkiert", [&] { plotter.DrawKurveMarkiert(n, *x, *y, 0.0, 0.0, events); }},
  };
  for (const auto& [name, draw] : curves) {
    RecordingCanvas every(metrics, 1000, 500);
    RepeatShowingCanvas leavesOut(metrics, 1000, 500);
    for (RecordingCanvas* c : {&every, static_cast<RecordingCanvas*>(&leavesOut)}) {
      d.SetDrawTarget(c, 1000, 500, {});
      draw();
    }
    const DisplayList expected = WithoutShownRepeats(every.List());
    EXPECT_EQ(testing::FirstDifference(DisplayListText(leavesOut.List()), DisplayListText(expected)), "")
        << name;
    // Many points were repeats.
    EXPECT_GT(every.List().Items.size() - expected.Items.size(), every.List().Items.size() / 5) << name;
  }
}

// Random curves of many points to a pixel, up and down across the window's
// top and bottom rows (points of one pixel partly inside, partly outside),
// with standstills, steps back and events, and curves of one point: drawn
// while a curve store keeps their pixels and runs, once and again from the
// kept runs, each curve loop gives the calls it gives without a store.
TEST_F(PlotterTest, CurvesDrawnWithTheRunsOfACurveStoreGiveTheCallsOfEveryPoint) {
  std::mt19937 random(2026);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  sim::PChr3000 events{};
  CurvePixelStore store;
  for (int round = 0; round < 300; ++round) {
    const std::int32_t n = round % 20 == 0 ? 1 : std::uniform_int_distribution<std::int32_t>(2, 1300)(random);
    // Rises of up to a third of a pixel row (of the pane below) a step.
    const double step = uniform(0.002, 0.3), rise = 1.0;
    double u = uniform(-2.0, 5.0), v = uniform(-1.0, 51.0);
    for (std::int32_t k = 1; k <= n; ++k) {
      const double kind = uniform(0.0, 1.0);
      u += kind < 0.1 ? 0.0 : kind < 0.13 ? -uniform(0.0, 5.0 * step) : uniform(0.0, step);
      v += rise * uniform(-0.3, 0.3);
      // Now and then a jump over many rows, or back to the top or bottom row.
      if (kind > 0.96) v += uniform(-10.0, 10.0);
      if (kind > 0.99) v = (kind > 0.995 ? 50.0 : 0.0) + rise * uniform(-2.0, 2.0);
      (*x)[k] = u;
      (*y)[k] = v;
      events[k] = uniform(0.0, 1.0) < 0.05 ? sim::kEventStepEnd : 0;
    }
    // A pane of 100 x 50 pixels over part of the curve: points several to a
    // pixel, and curves that reach beyond the window's end.
    const double end = std::max(u, 1.0);
    Window(round % 3 == 0 ? 0.0 : uniform(0.0, 0.3) * end, end * uniform(0.3, 1.1), 0.0, 50.0);
    d.X1 = 100;
    d.Y0 = 50;
    d.UpdateScale();
    const double xOff = uniform(-0.1, 0.1) * end, yOff = uniform(-2.0, 2.0), yBis = uniform(0.0, 60.0);
    const double length = uniform(0.0, 0.3) * end;
    // Each with the offsets under which its pixels are kept.
    const std::vector<std::tuple<std::string, double, double, std::function<void()>>> curves = {
        {"DrawKurve", xOff, yOff, [&] { plotter.DrawKurve(n, *x, *y, xOff, yOff); }},
        {"DrawKurveBis", 0.0, 0.0, [&] { plotter.DrawKurveBis(n, *x, *y, 0.0, ranges.DistBis * 0.8); }},
        {"DrawKurveVersatz", xOff, yOff, [&] { plotter.DrawKurveVersatz(n, *x, *y, xOff, yOff, yBis); }},
        {"DrawKurveMarkiert", xOff, yOff, [&] { plotter.DrawKurveMarkiert(n, *x, *y, xOff, yOff, events); }},
        {"DrawKurveSkaliert", 0.0, yOff,
         [&] { plotter.DrawKurveSkaliert(n, *x, *y, length, 0.0, yOff, -1000.0); }},
    };
    for (const auto& [name, keptX, keptY, draw] : curves) {
      SCOPED_TRACE(name + " round " + std::to_string(round));
      auto drawn = [&](CurvePixelStore* kept) {
        RepeatShowingCanvas c(metrics, 1000, 500);
        d.SetDrawTarget(&c, 1000, 500, {});
        d.Curves = kept;
        draw();
        d.Curves = nullptr;
        return DisplayListText(c.List());
      };
      const std::string expected = drawn(nullptr);
      store.Forget();
      ASSERT_EQ(testing::FirstDifference(drawn(&store), expected), "");
      ASSERT_EQ(testing::FirstDifference(drawn(&store), expected), "");
      // After another walk has converted every point, as the label walks
      // convert beyond the window.
      store.Forget();
      store.Pixels(d, &(*x)[0], &(*y)[0], keptX, keptY, 1, static_cast<std::size_t>(n));
      ASSERT_EQ(testing::FirstDifference(drawn(&store), expected), "");
    }
  }
}

// The band's last row stands at its last point only when that point lies in
// the window, also when the point before it on the same pixel does.
TEST_F(PlotterTest, TheBandOfACurveStoreEndsWithTheLastPointOfItsPixel) {
  Points({{10.0, 20.0}, {50.0, 0.02}, {50.01, -0.02}});  // the last two on one pixel of the bottom row
  CurvePixelStore store;
  for (const double last : {-0.02, 0.01}) {
    (*y)[3] = last;
    auto drawn = [&](CurvePixelStore* kept) {
      canvas.TakeList();
      d.Curves = kept;
      plotter.DrawKurveSkaliert(3, *x, *y, 5.0, 0.0, 0.0, -1000.0);
      d.Curves = nullptr;
      return Drawn();
    };
    const std::string expected = drawn(nullptr);
    store.Forget();
    EXPECT_EQ(drawn(&store), expected) << last;
  }
}

// A curve loop with a curve store converts ahead of its keep test: a point
// without a pixel behind the window's end raises nothing and changes
// nothing drawn; one inside the window raises, as without a store.
TEST_F(PlotterTest, ACurveLoopWithAStoreRaisesOnlyForAPointItDraws) {
  const std::int32_t n = 300;
  for (std::int32_t k = 1; k <= n; ++k) {
    (*x)[k] = 0.5 * k;
    (*y)[k] = 25.0;
  }
  CurvePixelStore store;
  auto drawn = [&](CurvePixelStore* kept) {
    canvas.TakeList();
    d.Curves = kept;
    store.Forget();
    try {
      plotter.DrawKurve(n, *x, *y, 0.0, 0.0);
    } catch (...) {
      d.Curves = nullptr;
      throw;
    }
    d.Curves = nullptr;
    return Drawn();
  };
  (*y)[250] = 1e300;  // at x 125, behind DistBis 100
  const std::string expected = drawn(nullptr);
  EXPECT_EQ(drawn(&store), expected);
  (*y)[150] = 1e300;  // at x 75
  EXPECT_THROW(drawn(nullptr), RangeError);
  EXPECT_THROW(drawn(&store), RangeError);
}

TEST_F(PlotterTest, TheHorizontalAxisLabelsFromBisDownToVon) {
  plotter.DrawAchseX(colours::kBlack, 0, 100, 20);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"100", "80", "60", "40", "20", " 0"}));
  // Labels stand above the line, centred on their tick.
  const auto* first = std::get_if<display::Text>(&canvas.List().Items[canvas.List().Items.size() - 1]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->p.X, 0 - first->extent.Width / 2);
  EXPECT_EQ(first->p.Y, 500 - 4 - first->extent.Height);

  canvas.TakeList();
  plotter.DrawAchseX(colours::kBlack, 0, 100, -20);  // below the line
  const auto* below = std::get_if<display::Text>(&canvas.List().Items.back());
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->p.Y, 500 + 4);
}

TEST_F(PlotterTest, AxesWithoutAStepOrWithTooSmallAStepDrawOnlyTheirLine) {
  for (double step : {0.0, 0.0001, 1e-25, -1e-25}) {
    canvas.TakeList();
    plotter.DrawAchseX(colours::kBlack, 0, 100, step);
    plotter.DrawAchseY(colours::kBlack, 0, 50, step);
    EXPECT_TRUE(Labels().empty()) << step;
    // The two axis lines: right edge to Von at y 0; Ymax down to Ymin at DistVon or DistBis.
    EXPECT_EQ(Drawn(), step >= 0 ? "move 1000 500\nline 0 500\nmove 0 0\nline 0 500\n"
                                 : "move 1000 500\nline 0 500\nmove 1000 0\nline 1000 500\n")
        << step;
  }
}

TEST_F(PlotterTest, TheVerticalAxisLabelsNothingAboveYmaxAndZeroWithoutSign) {
  d.Ymin = -1;
  d.UpdateScale();
  plotter.DrawAchseY(colours::kBlack, -1, 60, 10);  // 60 lies above Ymax 50
  EXPECT_EQ(Labels(), (std::vector<std::string>{"50", "40", "30", "20", "10", " 0"}));

  canvas.TakeList();
  // 0.9 / 0.3 is 3.0000000000000004: the loop runs 0.9, 0.6, 0.3 and
  // -5.6e-17, which is labelled as zero.
  plotter.DrawAchseY(colours::kBlack, -0.1, 0.9, 0.3);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"0.9", "0.6", "0.3", "0.0"}));
  const auto* zero = std::get_if<display::Text>(&canvas.List().Items.back());
  ASSERT_NE(zero, nullptr);
  // Right-aligned at the axis less 2h = 8, centred on the tick at y 0.
  EXPECT_EQ(zero->p.X, 0 - 8 - zero->extent.Width);
}

// The time pane: time runs down the screen (y 0 at the top, 10 px per s).
class BandTest : public PlotterTest {
 protected:
  void SetUp() override {
    PlotterTest::SetUp();
    d.Y0 = 0;
    d.Y1 = 500;
    d.UpdateScale();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    std::istringstream in(Drawn());
    std::string move, line;
    while (std::getline(in, move) && std::getline(in, line))
      rows.push_back(move.substr(5) + " -> " + line.substr(5));
    return rows;
  }
};

TEST_F(BandTest, RowsFollowTheHeadAndRoundTheirXHalvesToEven) {
  Points({{10, 0}, {10.5, 1}});  // 100,0 -> 105,10: x = 100 + k/2
  canvas.pen.Color = colours::kYellow;
  plotter.DrawKurveSkaliert(2, *x, *y, -5, 0, 0, -1000);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 1u + 10u + 1u);  // first line, ten rows, the last row again
  EXPECT_EQ(rows[0], "100 0 -> 50 0");
  EXPECT_EQ(rows[1], "100 1 -> 50 1");  // 0.5 -> 0
  EXPECT_EQ(rows[3], "102 3 -> 52 3");  // 1.5 -> 2
  EXPECT_EQ(rows[5], "102 5 -> 52 5");  // 2.5 -> 2
  EXPECT_EQ(rows[10], "105 10 -> 55 10");
  EXPECT_EQ(rows[11], rows[10]);
  EXPECT_EQ(DisplayListText(canvas.List()).find("$0000FF"), std::string::npos);  // no lead-in
}

TEST_F(BandTest, RowsStartAtThePanesEdgeAndOnlyWhereTheRowGrows) {
  Points({{98, 0}, {110, 1}, {112, 0.5}});
  ranges.DistBis = 200;  // the head runs beyond X1 while the tail is inside
  plotter.DrawKurveSkaliert(3, *x, *y, -5, 0, 0, -1000);
  for (const std::string& row : Rows()) {
    const int start = std::stoi(row);
    EXPECT_LE(start, 1000) << row;
  }
  // The way back up from 1 s to 0.5 s fills no rows: first line, 10 rows, last row.
  EXPECT_EQ(Rows().size(), 12u);
}

TEST_F(BandTest, RowsAreCutAtTheWindowsStart) {
  ranges.DistVon = d.Xmin = 10;
  d.Xmax = 110;
  d.UpdateScale();                      // x 10..110 m at 10 px/m from pixel 0
  Points({{10, 0}, {13, 1}, {20, 2}});  // the head at pixels 0, 30, 100; the tail 5 m (50 px) behind
  plotter.DrawKurveSkaliert(3, *x, *y, -5, 0, 0, -1000);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 1u + 20u + 1u);  // first line, twenty rows, the last row again
  EXPECT_EQ(rows[0], "0 0 -> 0 0");       // the first line lies wholly left of the window: its start only
  EXPECT_EQ(rows[1], "3 1 -> 0 1");       // cut at the window's start
  EXPECT_EQ(rows[10], "30 10 -> 0 10");
  EXPECT_EQ(rows[15], "65 15 -> 15 15");             // the tail inside: the row as it is
  EXPECT_EQ(Drawn().find(" -"), std::string::npos);  // nothing left of pixel 0
}

TEST_F(BandTest, TheOptimisationBandEndsAtItsTimeLimitAndFramesInTheGroupsColour) {
  Points({{10, 0}, {20, 2}, {30, 4}});
  canvas.pen.Color = colours::kNavy;
  plotter.DrawKurveSkaliert2(3, *x, *y, -5, 0, 0, 3, -1000, colours::kBlue);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(),
            1u + 20u + 10u + 1u);  // first line, rows to 2 s, to the limit 3 s (x 25), last again
  EXPECT_EQ(rows[30], "250 30 -> 200 30");
  EXPECT_EQ(rows[31], rows[30]);
  const std::string text = DisplayListText(canvas.List());
  const std::size_t blue = text.find("pen $FF0000"), navy = text.find("pen $800000");
  EXPECT_LT(blue, navy);                                         // the first line in the group's colour
  EXPECT_NE(text.find("pen $FF0000", navy), std::string::npos);  // and the repeated last row
}

TEST_F(BandTest, TheLeadInIsThePushOffAtVabAndNeedsAPushSpeed) {
  Points({{10, 0}, {20, 1}});
  g->Vab = 1.0;
  plotter.DrawKurveSkaliert(2, *x, *y, -5, 2, 0, 8);
  // E = 8 - 10 + 5 = 3, F = 2 * 1 = 2: G = -2, a line from (8, 2) to (6, 0).
  EXPECT_NE(DisplayListText(canvas.List()).find("move 80 20\npen $0000FF 2 solid copy\nline 60 0\n"),
            std::string::npos);
  // From x 1: E = 1 - 4 + 5 = 2, F = 2: G = -2 would end at x -1, left of
  // the window; the line ends at its start, 0: from (1, 2) to (0, 1).
  canvas.TakeList();
  Points({{4, 0}, {14, 1}});
  plotter.DrawKurveSkaliert(2, *x, *y, -5, 2, 0, 1);
  EXPECT_NE(DisplayListText(canvas.List()).find("move 10 20\npen $0000FF 2 solid copy\nline 0 10\n"),
            std::string::npos);
  canvas.TakeList();
  g->Vab = 0.0;  // no push-off speed: no lead-in (and no division by it)
  plotter.DrawKurveSkaliert(2, *x, *y, -5, 2, 0, 8);
  EXPECT_EQ(DisplayListText(canvas.List()).find("$0000FF"), std::string::npos);
}

}  // namespace
}  // namespace vel::graphics
