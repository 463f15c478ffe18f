#include "graphics/drawing_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"
#include "platform/errors.h"

namespace vel::graphics {
namespace {

class DrawingStateTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  RecordingCanvas canvas{metrics, 400, 300};
  DrawingState d;

  void SetUp() override {
    GuiTest::SetUp();
    d.SetDrawTarget(&canvas, 400, 300, {});
  }
  // A window, offsets and scales as a diagram has them, with products that
  // land near halves.
  void DiagramWindow() {
    d.X0 = 37;
    d.Y0 = 1000;
    d.X1 = 1250;
    d.Y1 = 20;
    d.Xmin = -12.25;
    d.Ymin = -0.5;
    d.Xmax = 437.75;
    d.Ymax = 6.5;
    d.UpdateScale();
  }
};

TEST_F(DrawingStateTest, InitViewportMapsTheWorldSquareOntoTheClientAreaBottomUp) {
  d.InitViewport();
  EXPECT_DOUBLE_EQ(d.ScaleX, 4.0);
  EXPECT_DOUBLE_EQ(d.ScaleY, -3.0);
  EXPECT_EQ(d.WorldToPixel({0, 0}), (PixelPoint{0, 300}));
  EXPECT_EQ(d.WorldToPixel({100, 100}), (PixelPoint{400, 0}));
  EXPECT_EQ(d.PixelToWorld({200, 150}), (TPointR{50, 50}));
  EXPECT_TRUE(d.KeepAspectOn);
  EXPECT_EQ(d.DrawWidth, 400);
}

TEST_F(DrawingStateTest, UpdateScaleRepairsADegenerateWindow) {
  struct Case {
    double xmin, ymin, xmax, ymax;
    double exmin, eymin, exmax, eymax;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {0, 0, 0.0000005, 10, 0, 0, 100, 10},  // |Xmax| below 1e-6
      {0, 0, 100, -5, 0, 0, 100, 10},        // a negative Ymax is replaced too
      {50, 0, 50, 10, 0, 0, 50, 10},         // empty x span
      {0, 4, 100, 4, 0, 0, 100, 4},          // empty y span
      {1, 0, -3, 10, 0, 0, -3, 10},          // repaired, but not to a positive span
      {0, 0, nan, 10, 0, 0, 100, 10},        // NaN counts as below
  };
  for (const Case& c : cases) {
    d.X0 = 0;
    d.Y0 = 300;
    d.X1 = 400;
    d.Y1 = 0;
    d.Xmin = c.xmin;
    d.Ymin = c.ymin;
    d.Xmax = c.xmax;
    d.Ymax = c.ymax;
    d.UpdateScale();
    EXPECT_EQ(d.Xmin, c.exmin) << c.xmin << " " << c.xmax;
    EXPECT_EQ(d.Ymin, c.eymin) << c.ymin << " " << c.ymax;
    EXPECT_EQ(d.Xmax, c.exmax) << c.xmin << " " << c.xmax;
    EXPECT_EQ(d.Ymax, c.eymax) << c.ymin << " " << c.ymax;
  }
}

TEST_F(DrawingStateTest, WorldToPixelRoundsHalvesToEvenAndRefusesPixelsBeyond32Bits) {
  d.X0 = 10;
  d.Y0 = 0;
  d.X1 = 20;
  d.Y1 = 10;
  d.Xmin = d.Ymin = 0;
  d.Xmax = d.Ymax = 10;
  d.UpdateScale();  // one pixel per unit
  EXPECT_EQ(d.WorldToPixel({2.5, 0}).X, 12);
  EXPECT_EQ(d.WorldToPixel({3.5, 0}).X, 14);
  EXPECT_EQ(d.WorldToPixel({-2.5, 0}).X, 8);
  EXPECT_EQ(d.WorldLenToPixels(2.5), 2);
  EXPECT_EQ(d.WorldToPixel({2147483637.0, 0}).X, 2147483647);
  EXPECT_THROW(d.WorldToPixel({2147483638.0, 0}), RangeError);
  EXPECT_THROW(d.WorldToPixel({0, -3e9}), RangeError);
  EXPECT_THROW(d.WorldToPixel({std::numeric_limits<double>::quiet_NaN(), 0}), RangeError);
}

// The pixel of one scaled coordinate as the checked rounding gives it;
// nothing when it does not fit 32 bits.
std::optional<std::int32_t> ReferencePixel(double scaled, std::int32_t offset) {
  try {
    return CheckedNarrow<std::int32_t>(
        CheckedAdd(RoundHalfEven<std::int64_t>(scaled), static_cast<std::int64_t>(offset)));
  } catch (const RangeError&) {
    return std::nullopt;
  }
}

// Scaled values at the edges of the rounding and of the 32-bit pixels.
std::vector<double> EdgeValues() {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.5,  1.5,  2.5,  -0.5, -1.5, -2.5,       0.49999999999999994,
                                -0.49999999999999994, 4503599627370495.5, 0x1p51 - 0.5, 0x1p51, 0x1p51 + 1,
                                0x1p52 + 1, 0x1p53, -0x1p51 - 0.5, 1e300, -1e300, inf, -inf,
                                std::numeric_limits<double>::quiet_NaN()};
  for (double edge : {0x1p31, -0x1p31, 0x1p32, -0x1p32})
    for (double d : {-1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5}) values.push_back(edge + d);
  for (int k = -6; k <= 6; ++k) {
    values.push_back(k + 0.5);
    values.push_back(std::nextafter(k + 0.5, inf));
    values.push_back(std::nextafter(k + 0.5, -inf));
  }
  return values;
}

TEST_F(DrawingStateTest, PixelsOneByOneAndOfWholeArraysRoundAsTheCheckedRounding) {
  const std::vector<double> values = EdgeValues();
  for (std::int32_t offset : {0, 7, -8, std::numeric_limits<std::int32_t>::max(),
                              std::numeric_limits<std::int32_t>::min()}) {
    // One pixel per unit, so the world value is the scaled one.
    d.X0 = offset;
    d.Y0 = offset;
    d.Xmin = d.Ymin = 0.0;
    d.ScaleX = d.ScaleY = 1.0;
    for (double v : values) {
      SCOPED_TRACE(::testing::Message() << "value " << v << " offset " << offset);
      const std::optional<std::int32_t> want = ReferencePixel(v, offset);
      // The value in both places of a pair and after it alone, beside zeros.
      const double values3[3] = {0.0, v, v}, zeros[3] = {};
      PixelPoint bulk[3];
      if (want) {
        EXPECT_EQ(d.WorldToPixel({v, 0.0}).X, *want);
        EXPECT_EQ(d.WorldToPixel({0.0, v}).Y, *want);
        d.WorldToPixels(values3, zeros, 0.0, 0.0, bulk);
        EXPECT_EQ(bulk[1].X, *want);
        EXPECT_EQ(bulk[2].X, *want);
        d.WorldToPixels(values3 + 1, zeros, 0.0, 0.0, {bulk, 2});
        EXPECT_EQ(bulk[0].X, *want);
        d.WorldToPixels(zeros, values3, 0.0, 0.0, bulk);
        EXPECT_EQ(bulk[1].Y, *want);
        EXPECT_EQ(bulk[2].Y, *want);
        d.WorldToPixels(zeros, values3 + 1, 0.0, 0.0, {bulk, 2});
        EXPECT_EQ(bulk[0].Y, *want);
      } else {
        EXPECT_THROW(d.WorldToPixel({v, 0.0}), RangeError);
        EXPECT_THROW(d.WorldToPixel({0.0, v}), RangeError);
        for (std::size_t from : {0, 1, 2}) {
          EXPECT_THROW(d.WorldToPixels(values3 + from, zeros, 0.0, 0.0, {bulk, 3 - from}), RangeError);
          EXPECT_THROW(d.WorldToPixels(zeros, values3 + from, 0.0, 0.0, {bulk, 3 - from}), RangeError);
        }
      }
    }
  }
}

TEST_F(DrawingStateTest, AnEdgeValueInAnyPlaceOfAnArrayRoundsAndRaisesAsOneByOne) {
  // Arrays are converted several points at a time: each edge value in each
  // place of arrays of 1 to 11 points, in x and in y, beside ordinary ones.
  d.Xmin = d.Ymin = 0.0;
  d.ScaleX = d.ScaleY = 1.0;
  for (const auto& [v, offset] : [] {
         std::vector<std::pair<double, std::int32_t>> cases;
         for (double v : EdgeValues())
           for (std::int32_t offset : {0, -3}) cases.emplace_back(v, offset);
         return cases;
       }()) {
    d.X0 = offset;
    d.Y0 = -offset;
    const std::optional<std::int32_t> wantX = ReferencePixel(v, d.X0), wantY = ReferencePixel(v, d.Y0);
    for (std::size_t size = 1; size <= 11; ++size)
      for (std::size_t at = 0; at < size; ++at)
        for (bool inY : {false, true}) {
          SCOPED_TRACE(::testing::Message() << "value " << v << " offset " << offset << " at " << at << " of "
                                            << size << " in y " << inY);
          std::array<double, 11> xs, ys;
          for (std::size_t k = 0; k < size; ++k) xs[k] = ys[k] = 0.25 * static_cast<double>(k) - 1.0;
          (inY ? ys : xs)[at] = v;
          std::array<PixelPoint, 11> out;
          const std::optional<std::int32_t> want = inY ? wantY : wantX;
          if (!want) {
            EXPECT_THROW(d.WorldToPixels(xs.data(), ys.data(), 0.0, 0.0, std::span(out.data(), size)), RangeError);
            continue;
          }
          d.WorldToPixels(xs.data(), ys.data(), 0.0, 0.0, std::span(out.data(), size));
          for (std::size_t k = 0; k < size; ++k) ASSERT_EQ(out[k], d.WorldToPixel({xs[k], ys[k]})) << k;
          EXPECT_EQ(inY ? out[at].Y : out[at].X, *want);
        }
  }
}

TEST_F(DrawingStateTest, AWholeArrayGetsThePixelsOfItsPointsOneByOne) {
  DiagramWindow();
  std::vector<double> xs, ys;
  for (int k = 0; k < 5000; ++k) {
    xs.push_back(-20.0 + k * 0.0915);
    ys.push_back(-1.0 + (k % 997) * 0.0081);
  }
  for (const auto& [xOff, yOff] : {std::pair{0.0, 0.0}, std::pair{-3.7, 0.25}}) {
    std::vector<PixelPoint> bulk(xs.size());
    d.WorldToPixels(xs.data(), ys.data(), xOff, yOff, bulk);
    for (std::size_t k = 0; k < xs.size(); ++k) {
      const TPointR p{xs[k] + xOff, ys[k] + yOff};
      ASSERT_EQ(bulk[k], d.WorldToPixel(p)) << k;
      ASSERT_EQ(bulk[k].X, *ReferencePixel((p.X - d.Xmin) * d.ScaleX, d.X0)) << k;
      ASSERT_EQ(bulk[k].Y, *ReferencePixel((p.Y - d.Ymin) * d.ScaleY, d.Y0)) << k;
    }
  }
}

// Requests of a painter that draws its curves and lays them into the label
// room: parts of curves asked for again, overlapping, next to and apart from
// what was converted, in two windows, and more curves than the store keeps.
// Every pixel is the one of its point one by one in the window of its request.
TEST_F(DrawingStateTest, TheCurveStoreGivesThePixelsOfThePointsInTheWindowOfEachRequest) {
  DiagramWindow();
  constexpr std::size_t kPoints = 3000;
  std::vector<double> xs, ys, ys2;
  for (std::size_t k = 0; k < kPoints; ++k) {
    xs.push_back(-20.0 + static_cast<double>(k) * 0.0915);
    ys.push_back(-1.0 + static_cast<double>(k % 997) * 0.0081);
    ys2.push_back(6.0 - static_cast<double>(k % 13) * 0.37);
  }
  CurvePixelStore store;
  d.Curves = &store;
  std::array<PixelPoint, 4> scratch;
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  std::size_t from = 0;
  for (int request = 0; request < 3000; ++request) {
    // Mostly near the part asked for before, sometimes anywhere.
    const std::size_t count = 1 + next(400);
    from = next(4) == 0
               ? next(kPoints)
               : std::min<std::size_t>(from + next(300), kPoints) - std::min<std::size_t>(from, next(300));
    from = std::min(from, kPoints - count);
    const bool second = next(3) == 0;
    const double xOff = next(12) * -0.7, yOff = next(2) * 0.25;
    const bool otherWindow = next(4) == 0;
    if (otherWindow) {
      d.Ymin = -2.0;
      d.UpdateScale();
    }
    const double* y = second ? ys2.data() : ys.data();
    const std::span<const PixelPoint> got = d.CurvePixels(xs.data(), y, xOff, yOff, from, count, scratch);
    ASSERT_EQ(got.size(), count);
    for (std::size_t k = 0; k < count; ++k)
      ASSERT_EQ(got[k], d.WorldToPixel({xs[from + k] + xOff, y[from + k] + yOff}))
          << request << " point " << from + k << " of " << from << "+" << count;
    if (otherWindow) {
      d.Ymin = -0.5;
      d.UpdateScale();
    }
  }
  // Without a store the scratch takes the pixels.
  d.Curves = nullptr;
  const std::span<const PixelPoint> plain = d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 10, 4, scratch);
  EXPECT_EQ(plain.data(), scratch.data());
  EXPECT_EQ(plain[3], d.WorldToPixel({xs[13], ys[13]}));
}

// Windows with axes of positive, negative and no scale, coordinates near and
// far from limits (also beyond 32 bits and NaN): whatever side of a limit a
// pixel tells, the coordinate lies on that side, and near a limit the pixel
// mostly tells.
TEST_F(DrawingStateTest, APixelBeyondThatOfALimitTellsTheSideOfItsCoordinate) {
  std::mt19937 random(7);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  int told = 0, asked = 0;
  for (int round = 0; round < 20000; ++round) {
    // The pixels run either way on both axes, or all onto one on the first.
    d.X0 = static_cast<std::int32_t>(uniform(-50.0, 50.0));
    d.X1 = round % 50 == 0 ? d.X0 : d.X0 + static_cast<std::int32_t>(uniform(-1300.0, 1300.0));
    d.Y0 = static_cast<std::int32_t>(uniform(-50.0, 1000.0));
    d.Y1 = d.Y0 + static_cast<std::int32_t>(uniform(-1000.0, 1000.0));
    d.Xmin = uniform(-100.0, 100.0);
    d.Xmax = d.Xmin + uniform(0.01, 500.0);
    d.Ymin = uniform(0.0, 100.0);
    d.Ymax = d.Ymin + uniform(0.01, 50.0);
    d.UpdateScale();
    for (const bool onX : {true, false}) {
      const double lo = onX ? d.Xmin : d.Ymin, span = onX ? d.Xmax - d.Xmin : d.Ymax - d.Ymin;
      const double t = round % 97 == 0 ? std::nan("") : round % 89 == 0 ? 1e300 : lo + uniform(-0.2, 1.2) * span;
      const PixelSide side = onX ? d.XSide(t) : d.YSide(t);
      for (int k = 0; k < 8; ++k) {
        // Within a few pixels of the limit, or anywhere in the window.
        const bool near = k < 6 && std::fabs(t) < 1e6;
        const double v = near ? t + uniform(-3.0, 3.0) * span / 1000.0 : lo + uniform(0.0, 1.0) * span;
        const PixelPoint p = onX ? d.WorldToPixel({v, d.Ymin}) : d.WorldToPixel({d.Xmin, v});
        const std::int32_t pixel = onX ? p.X : p.Y;
        ++asked;
        if (side.Below(pixel)) {
          ASSERT_LT(v, t) << round;
        }
        if (side.Above(pixel)) {
          ASSERT_GT(v, t) << round;
        }
        told += side.Below(pixel) || side.Above(pixel);
      }
    }
  }
  EXPECT_GT(told, asked / 2);
}

// Of dense curves asked for in pieces (forwards, backwards, overlapping and
// apart): every run the store gives holds the points next to each other on
// its pixel, as many as are converted; the points asked for in order, from
// the first on, all have runs.
TEST_F(DrawingStateTest, TheCurveStoreKeepsTheRunsOfPointsOnOnePixel) {
  DiagramWindow();
  std::mt19937 random(31);
  auto whole = [&](std::size_t a, std::size_t b) { return std::uniform_int_distribution<std::size_t>(a, b)(random); };
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  constexpr std::size_t kPoints = 4000;
  std::vector<double> xs(kPoints), ys(kPoints);
  CurvePixelStore store;
  std::array<PixelPoint, 1> scratch;
  std::size_t longRuns = 0;
  for (int round = 0; round < 200; ++round) {
    // A tenth of a pixel or a few pixels a step, up and down.
    double u = uniform(-12.0, 0.0), v = uniform(-0.5, 6.5);
    const double step = uniform(0.01, 1.0);
    for (std::size_t k = 0; k < kPoints; ++k) {
      u += uniform(-0.2, 1.0) * step;
      v += uniform(-0.01, 0.01);
      xs[k] = u;
      ys[k] = v;
    }
    const double xOff = uniform(-1.0, 1.0), yOff = uniform(-0.1, 0.1);
    store.Forget();
    d.Curves = &store;
    const bool inOrder = round % 2 == 0;
    std::size_t from = 0;
    for (int request = 0; request < 30; ++request) {
      const std::size_t count = whole(1, 300);
      from = inOrder ? from : whole(0, kPoints - 1);
      from = std::min(from, kPoints - count);
      d.CurvePixels(xs.data(), ys.data(), xOff, yOff, from, count, scratch);
      const PixelRuns runs = d.CurveRuns(xs.data(), ys.data(), xOff, yOff);
      auto pixel = [&](std::size_t k) { return d.WorldToPixel({xs[k] + xOff, ys[k] + yOff}); };
      for (std::size_t k = from; k < from + count; ++k) {
        const PixelRun* r = runs.At(k);
        if (inOrder) {
          ASSERT_NE(r, nullptr) << round << " point " << k;
        }
        if (r == nullptr) continue;
        ASSERT_GT(r->end, k);
        std::size_t first = k;
        while (first > 0 && runs.At(first - 1) == r) --first;
        for (std::size_t j = first; j < r->end; ++j) {
          ASSERT_EQ(runs.At(j), r) << round << " point " << j;
          ASSERT_EQ(pixel(j), r->pixel) << round << " point " << j;
        }
        // Nothing converted next to it lies on its pixel.
        if (first > 0 && runs.At(first - 1) != nullptr) {
          ASSERT_NE(pixel(first - 1), r->pixel);
        }
        if (runs.At(r->end) != nullptr) {
          ASSERT_NE(pixel(r->end), r->pixel);
        }
        if (r->end - first > 5) ++longRuns;
      }
      if (inOrder) from += count;
    }
    d.Curves = nullptr;
  }
  EXPECT_GT(longRuns, 1000u);
  // Without a store there are none.
  EXPECT_EQ(d.CurveRuns(xs.data(), ys.data(), 0.0, 0.0).At(0), nullptr);
}

// One set of runs asked for its points in any order (in order, run by run,
// repeats, backwards, jumps, the ends of runs, points beyond the converted
// ones) gives for each the run that holds it: the one a set just made gives.
TEST_F(DrawingStateTest, RunsAskedForInAnyOrderGiveTheRunThatHoldsThePoint) {
  DiagramWindow();
  std::mt19937 random(47);
  auto whole = [&](std::size_t a, std::size_t b) { return std::uniform_int_distribution<std::size_t>(a, b)(random); };
  constexpr std::size_t kPoints = 3000, kFrom = 100;
  std::vector<double> xs(kPoints), ys(kPoints);
  double u = -10.0;
  for (std::size_t k = 0; k < kPoints; ++k) {
    // Runs of one to a dozen points on a pixel column.
    u += whole(0, 5) == 0 ? 0.5 : 0.01;
    xs[k] = u;
    ys[k] = 3.0;
  }
  CurvePixelStore store;
  d.Curves = &store;
  std::array<PixelPoint, 1> scratch;
  d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, kFrom, kPoints - kFrom - 50, scratch);
  const PixelRuns asked = d.CurveRuns(xs.data(), ys.data(), 0.0, 0.0);
  std::size_t jumps = 0, nexts = 0;
  for (int q = 0; q < 20000; ++q) {
    std::size_t k = whole(0, kPoints - 1);
    const PixelRun* before = d.CurveRuns(xs.data(), ys.data(), 0.0, 0.0).At(whole(kFrom, kPoints - 51));
    switch (q % 5) {
      case 0: break;
      case 1: k = before->end; ++nexts; break;                  // the point after a run
      case 2: k = before->end - 1; break;                       // a run's last point
      case 3: k = before->end - whole(1, 3); break;             // within a run or the one before
      default: k = std::min(before->end + whole(0, 20), kPoints - 1); ++jumps; break;
    }
    // A fresh set has nothing asked before.
    const PixelRun* expected = d.CurveRuns(xs.data(), ys.data(), 0.0, 0.0).At(k);
    // After asking for the run before (or for any point).
    if (q % 2 == 0) asked.At(before->end - 1);
    ASSERT_EQ(asked.At(k), expected) << q << " point " << k;
    ASSERT_EQ(asked.At(k), expected) << q << " again, point " << k;
    if (expected != nullptr) {
      ASSERT_GT(expected->end, k);
    } else {
      ASSERT_TRUE(k < kFrom || k >= kPoints - 50) << k;
    }
  }
  EXPECT_GT(jumps, 1000u);
  EXPECT_GT(nexts, 1000u);
  d.Curves = nullptr;
}

// Only the points asked for are converted: a point whose pixel does not fit
// 32 bits raises the error when, and only when, a request holds it; the store
// stays usable. After Forget, changed arrays give their new pixels.
TEST_F(DrawingStateTest, TheCurveStoreConvertsOnlyThePointsAskedFor) {
  d.InitViewport();
  std::vector<double> xs(300), ys(300);
  for (std::size_t k = 0; k < xs.size(); ++k) {
    xs[k] = static_cast<double>(k) * 0.3;
    ys[k] = static_cast<double>(k % 7) * 10.0;
  }
  ys[150] = 1e300;
  CurvePixelStore store;
  d.Curves = &store;
  std::array<PixelPoint, 1> scratch;
  EXPECT_EQ(d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 0, 150, scratch)[149],
            d.WorldToPixel({xs[149], ys[149]}));
  EXPECT_EQ(d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 151, 149, scratch)[0],
            d.WorldToPixel({xs[151], ys[151]}));
  EXPECT_THROW(d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 100, 100, scratch), RangeError);
  EXPECT_THROW(d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 150, 1, scratch), RangeError);
  EXPECT_EQ(d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 20, 100, scratch)[99],
            d.WorldToPixel({xs[119], ys[119]}));
  EXPECT_EQ(d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 160, 100, scratch)[0],
            d.WorldToPixel({xs[160], ys[160]}));
  // A new picture of changed arrays.
  store.Forget();
  ys[150] = 20.0;
  ys[20] = 55.0;
  const std::span<const PixelPoint> again = d.CurvePixels(xs.data(), ys.data(), 0.0, 0.0, 0, 300, scratch);
  for (std::size_t k = 0; k < xs.size(); ++k) ASSERT_EQ(again[k], d.WorldToPixel({xs[k], ys[k]})) << k;
}

TEST_F(DrawingStateTest, SetWorldWindowKeepsTheAspectAndGrowsTheExtent) {
  d.InitViewport();
  d.X0 = 0;
  d.Y0 = 200;
  d.X1 = 400;
  d.Y1 = 0;
  d.SetWorldWindow(0, 0, 100, 100);  // r = 0.5: x widened to 200 about its centre
  EXPECT_DOUBLE_EQ(d.Xmin, -50);
  EXPECT_DOUBLE_EQ(d.Xmax, 150);
  EXPECT_DOUBLE_EQ(d.Ymin, 0);
  EXPECT_DOUBLE_EQ(d.Ymax, 100);
  EXPECT_DOUBLE_EQ(d.ScaleX, 2.0);
  EXPECT_DOUBLE_EQ(d.ExtXmax, 100);  // the extent takes the window as set
  d.KeepAspectOn = false;
  d.SetWorldWindow(50, 50, 300, 120);  // overlapping: the extent grows outwards
  EXPECT_DOUBLE_EQ(d.ExtXmin, 0);
  EXPECT_DOUBLE_EQ(d.ExtXmax, 300);
  EXPECT_DOUBLE_EQ(d.ExtYmax, 120);
  d.SetWorldWindow(1000, 1000, 1100, 1100);  // apart: the extent becomes the window
  EXPECT_DOUBLE_EQ(d.ExtXmin, 1000);
  EXPECT_DOUBLE_EQ(d.ExtYmin, 1000);
}

TEST_F(DrawingStateTest, APaintBoxWithoutWidthDividesByNothing) {
  d.SetDrawTarget(&canvas, 0, 0, {});
  d.InitViewport();
  d.SetWorldWindow(0, 0, 100, 50);
  EXPECT_DOUBLE_EQ(d.Xmax, 100);
  EXPECT_DOUBLE_EQ(d.ScaleX, 0.0);
  const TPointR w = d.PixelToWorld({5, 5});
  EXPECT_TRUE(std::isfinite(w.X) && std::isfinite(w.Y));
  EXPECT_EQ(d.PixelsToWorldLen(7), 0.0);
  EXPECT_EQ(d.WorldToPixel({50, 25}), (PixelPoint{0, 0}));
}

TEST_F(DrawingStateTest, AlignedTextShiftsByTruncatedHalvesOfItsSize) {
  d.InitViewport();
  const TextSize size = canvas.TextExtent("Geschw [m/s]");
  struct Case {
    HAlign h;
    VAlign v;
    PixelPoint at;
  };
  const std::vector<Case> cases = {
      {HAlign::Left, VAlign::Top, {100, 50}},
      {HAlign::Centre, VAlign::Top, {100 - size.Width / 2, 50}},
      {HAlign::Right, VAlign::Middle, {100 - size.Width, 50 - size.Height / 2}},
      {HAlign::Left, VAlign::Bottom, {100, 50 - size.Height}},
      {HAlign::Centre, static_cast<VAlign>(3), {100 - size.Width / 2, 50}},  // above Top counts as Top
  };
  for (const Case& c : cases) {
    canvas.TakeList();
    d.TextOutAlignedPx({100, 50}, "Geschw [m/s]", c.h, c.v);
    const auto& items = canvas.List().Items;
    const auto* text = std::get_if<display::Text>(&items.back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->p, c.at) << static_cast<int>(c.h) << " " << static_cast<int>(c.v);
  }
  // A text 31 pixels wide centred moves 15 pixels left: (31 * 1) div 2.
  EXPECT_EQ((31 * 1) / 2, 15);
  EXPECT_EQ(d.PenPos, PixelPoint{});  // text does not move the pen
}

TEST_F(DrawingStateTest, LinesGoFromThePenPositionAndWorldLinesFromTheRememberedPoint) {
  d.InitViewport();
  d.MoveToPixel({10, 10});
  d.LineRel(5, 0);
  d.LinePx({1, 2}, {3, 4});
  d.WeltMoveTo({0, 0});
  d.WeltLineTo({100, 100});
  EXPECT_EQ(d.PenPos, (PixelPoint{400, 0}));
  EXPECT_EQ(DisplayListText(canvas.List()),
            "page 400 300\nmove 10 10\npen $000000 1 solid copy\nline 15 10\nmove 1 2\nline 3 4\n"
            "move 0 300\nline 400 0\n");
  d.SetDrawTarget(nullptr, 0, 0, {});
  EXPECT_THROW(d.LineToPixel({0, 0}), std::logic_error);
}

TEST_F(DrawingStateTest, CharMetricsComeFromTheCurrentCanvas) {
  d.InitCharMetrics();
  EXPECT_EQ(d.CharWidth, canvas.TextWidth("A"));
  EXPECT_EQ(d.LineHeight, canvas.TextHeight("Ay") + 1);
  d.SetDrawColor(colours::kOlive);
  EXPECT_EQ(canvas.pen.Color, colours::kOlive);
  EXPECT_EQ(canvas.font.Color, colours::kOlive);
  d.SetPenColor(colours::kNavy);
  EXPECT_EQ(canvas.font.Color, colours::kOlive);
}

}  // namespace
}  // namespace vel::graphics
