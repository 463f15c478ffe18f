#include "graphics/curve_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "graphics/recording_canvas.h"
#include "graphics/testing/plotter_fixture.h"
#include "graphics/text_metrics.h"
#include "sim/sim_data.h"

namespace vel::graphics {
namespace {

struct Window {
  double von, bis, ymin, ymax;
};

// The head's line as a walk of its own: every point not before the window,
// up to the first beyond it.
std::vector<std::int32_t> HeadAlone(const sim::TPole3000& d, std::int32_t n, const Window& w) {
  std::vector<std::int32_t> taken;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (d[i] < w.von && i < n && d[i + 1] < w.von) continue;
    taken.push_back(i);
    if (d[i] > w.bis) break;
  }
  return taken;
}

// The band's points as a walk of their own.
std::vector<std::int32_t> BandAlone(const sim::TPole3000& d, const sim::TPole3000& t, std::int32_t n,
                                    double offset, double length, const Window& w) {
  std::vector<std::int32_t> taken;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (d[i] < w.von && i < n && d[i + 1] < w.von) continue;
    const double time = t[i] + offset;
    if (time < w.ymin || time > w.ymax) continue;
    taken.push_back(i);
    if (d[i] - length > w.bis) break;
  }
  return taken;
}

// One walk as the label walk runs it: Use for a run of points ahead, then
// ForHead and ForBand for each point of the run, runs of at most `chunk`.
void WalkBoth(HeadAndBandPoints& walk, std::int32_t n, std::int32_t chunk, std::vector<std::int32_t>& head,
              std::vector<std::int32_t>& band) {
  bool stopped = false;
  for (std::int32_t i = 1; i <= n && !stopped;) {
    PointUse u = walk.Use(i);
    if (u == PointUse::Skip) {
      ++i;
      continue;
    }
    stopped = u == PointUse::TakeAndStop;
    std::int32_t end = i + 1;
    for (; !stopped && end <= n && end - i < chunk; ++end) {
      u = walk.Use(end);
      if (u == PointUse::Skip) break;
      stopped = u == PointUse::TakeAndStop;
    }
    for (std::int32_t k = i; k < end; ++k) {
      if (walk.ForHead(k)) head.push_back(k);
      if (walk.ForBand(k)) band.push_back(k);
    }
    i = end;
  }
}

TEST(HeadAndBandPoints, OneWalkTakesThePointsOfTheHeadsLineAndOfTheBandAsTwoWalksWould) {
  std::mt19937 random(20261218);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  auto dist = std::make_unique<sim::TPole3000>();
  auto time = std::make_unique<sim::TPole3000>();
  sim::TPole3000& d = *dist;
  sim::TPole3000& t = *time;
  int withBothEnds = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, 300)(random);
    // Distances mostly rising, with standstills and some steps back; times
    // rising and falling, so that points leave the time window and return.
    double x = uniform(-20.0, 10.0), y = uniform(0.0, 5.0);
    for (std::int32_t i = 1; i <= n; ++i) {
      const double kind = uniform(0.0, 1.0);
      x += kind < 0.15 ? 0.0 : kind < 0.2 ? -uniform(0.0, 2.0) : uniform(0.0, 3.0);
      y += uniform(-1.0, 1.5);
      d[i] = x;
      t[i] = y;
    }
    const double von = uniform(-10.0, 100.0);
    Window window{von, von + uniform(0.0, 200.0), uniform(-5.0, 20.0), 0.0};
    window.ymax = window.ymin + uniform(0.0, 60.0);
    const double offset = uniform(-3.0, 3.0);
    const double length = round % 7 == 0 ? 0.0 : uniform(0.0, 60.0);
    const std::int32_t chunk = round % 3 == 0 ? 1 : round % 3 == 1 ? 4 : 512;

    HeadAndBandPoints walk(d, t, n, offset, length, window.von, window.bis, window.ymin, window.ymax);
    std::vector<std::int32_t> head, band;
    WalkBoth(walk, n, chunk, head, band);
    const std::vector<std::int32_t> headAlone = HeadAlone(d, n, window);
    const std::vector<std::int32_t> bandAlone = BandAlone(d, t, n, offset, length, window);
    ASSERT_EQ(head, headAlone) << "round " << round;
    ASSERT_EQ(band, bandAlone) << "round " << round;
    if (!headAlone.empty() && d[headAlone.back()] > window.bis && !bandAlone.empty() &&
        d[bandAlone.back()] - length > window.bis && headAlone.back() != bandAlone.back())
      ++withBothEnds;
  }
  // Many rounds have the head's line and the band stop at different points.
  EXPECT_GT(withBothEnds, 300);
}

// The rows of the band laid for every point, however many stand on one
// pixel: each from the row after the previous point's to its own.
void BandOfEveryPoint(LabelRoom& room, const std::vector<PixelPoint>& p, std::int32_t length) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PixelPoint a = i > 0 ? p[i - 1] : p[i];
    const std::int32_t rows = std::abs(p[i].Y - a.Y);
    if (rows == 0) {
      if (i == 0) room.TakeLine({p[i].X - length, p[i].Y}, p[i]);
      continue;
    }
    for (std::int32_t k = 1; k <= rows; ++k) {
      const std::int32_t y = a.Y + (p[i].Y - a.Y) * k / rows, x = a.X + (p[i].X - a.X) * k / rows;
      room.TakeLine({x - length, y}, {x, y});
    }
  }
}

TEST(LengthBand, LeavingOutPointsOnThePixelBeforeThemLaysTheSameRows) {
  std::mt19937 random(99);
  auto whole = [&](std::int32_t a, std::int32_t b) {
    return std::uniform_int_distribution<std::int32_t>(a, b)(random);
  };
  const PixelRect frame{0, 0, 120, 70};
  for (int round = 0; round < 300; ++round) {
    // Points a few to a pixel, moving by a pixel or two along rows and
    // columns, some back; now and then beyond the frame.
    std::vector<PixelPoint> points;
    PixelPoint p{whole(-10, 120), whole(-5, 70)};
    for (int k = whole(1, 60); k > 0; --k) {
      if (whole(0, 2) != 0) p = {p.X + whole(-1, 3), p.Y + whole(-2, 2)};
      points.push_back(p);
    }
    const std::int32_t length = whole(0, 40);
    LabelRoom once, every;
    once.Reset(frame);
    every.Reset(frame);
    LengthBand band;
    for (const PixelPoint q : points) band.Add(q);
    band.LayInto(once, length);
    BandOfEveryPoint(every, points, length);
    for (std::int32_t y = 0; y < frame.Bottom; ++y)
      for (std::int32_t x = 0; x < frame.Right; ++x) {
        const PixelRect pixel{x - 1, y - 1, x + 2, y + 2};
        ASSERT_EQ(once.ClearOfLines(pixel), every.ClearOfLines(pixel)) << round << ": " << x << ", " << y;
      }
  }
}

// A drawing of 1000 x 500 pixels; the window over the distances and values
// is set by each case.
using Taken = std::vector<std::pair<std::int32_t, PixelPoint>>;

class SharedPointWalkTest : public testing::PlotterFixture {
 protected:
  // The head's and the band's points of `points`, by a walk over every point
  // of the curve.
  void TakePointByPoint(HeadAndBandPoints& points, std::int32_t n, double yOff, Taken& head, Taken& band) {
    ForEachPointPixel(
        d, 1, n, *x, *y, 0.0, yOff, [&](std::int32_t i) { return points.Use(i); },
        [&](std::int32_t i, PixelPoint p) {
          if (points.ForHead(i)) head.emplace_back(i, p);
          if (points.ForBand(i)) band.emplace_back(i, p);
        });
  }

  CurvePixelStore store;
};

TEST_F(SharedPointWalkTest, AWalkAlongTheDrawingTakesThePointsAndPixelsOfAWalkOfItsOwn) {
  std::mt19937 random(4711);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  int throughTheWindow = 0;
  for (int round = 0; round < 1500; ++round) {
    // Up to three chunks of the drawing; distances mostly rising, with
    // standstills, steps back and, now and then, a first point far off.
    const std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, 1300)(random);
    double u = uniform(-40.0, 20.0), v = uniform(0.0, 10.0);
    for (std::int32_t i = 1; i <= n; ++i) {
      const double kind = uniform(0.0, 1.0);
      u += kind < 0.2 ? 0.0 : kind < 0.25 ? -uniform(0.0, 1.0) : uniform(0.0, 0.4);
      v += uniform(-0.5, 0.6);
      (*x)[i] = u;
      (*y)[i] = v;
    }
    if (round % 50 == 0) (*x)[1] = uniform(-100.0, 500.0);
    const double von = uniform(-20.0, 60.0);
    Window(round % 11 == 0 ? 0.0 : von, von + uniform(1.0, 150.0), uniform(-5.0, 20.0), 0.0);
    d.Ymax = d.Ymin + uniform(5.0, 80.0);
    d.UpdateScale();
    const double xOff = round % 2 == 0 ? 0.0 : -uniform(0.0, 30.0), yOff = uniform(-2.0, 2.0);
    const double length = uniform(0.0, 30.0);
    SCOPED_TRACE(round);

    // The line of the curve, and the head's line with the band.
    const double* xs = EntriesUpTo(*x, n);
    Taken alone, along;
    ForEachPointPixel(d, 1, n, *x, *y, xOff, yOff, LineUse(xs, xOff, n, ranges.DistVon, ranges.DistBis),
                      [&](std::int32_t i, PixelPoint p) { alone.emplace_back(i, p); });
    // Along a drawing that keeps the pixels, as a picture does.
    store.Forget();
    d.Curves = &store;
    SharedPointWalk walk(d, n, *x, *y, xOff, yOff, LineUse(xs, xOff, n, ranges.DistVon, ranges.DistBis),
                         [&](std::int32_t i, PixelPoint p) { along.emplace_back(i, p); });
    canvas.TakeList();
    plotter.DrawKurve(n, *x, *y, xOff, yOff, &walk);
    d.Curves = nullptr;
    ASSERT_EQ(along, alone);

    Taken headAlone, bandAlone, headAlong, bandAlong;
    HeadAndBandPoints own(*x, *y, n, yOff, length, ranges.DistVon, ranges.DistBis, d.Ymin, d.Ymax);
    TakePointByPoint(own, n, yOff, headAlone, bandAlone);
    HeadAndBandPoints shared(*x, *y, n, yOff, length, ranges.DistVon, ranges.DistBis, d.Ymin, d.Ymax);
    shared.SeePixelsOf(d);
    SharedPointWalk both(
        d, n, *x, *y, 0.0, yOff, [&](std::int32_t i) { return shared.Use(i); },
        [&](std::int32_t i, PixelPoint p) {
          if (shared.ForHead(i)) headAlong.emplace_back(i, p);
          if (shared.ForBand(i)) bandAlong.emplace_back(i, p);
        });
    plotter.DrawKurve(n, *x, *y, 0.0, yOff, &both);
    ASSERT_EQ(headAlong, headAlone);
    ASSERT_EQ(bandAlong, bandAlone);
    // Lines that run into the window from before it and leave it behind it.
    if (alone.size() > 2 && (*x)[alone.front().first] + xOff < ranges.DistVon &&
        (*x)[alone.back().first] + xOff > ranges.DistBis)
      ++throughTheWindow;
  }
  EXPECT_GT(throughTheWindow, 200);
}

// The pixels in the order taken, each pixel taken again right after itself
// counted once: what a take to which the same pixel again changes nothing
// makes of them.
std::vector<PixelPoint> Collapsed(const Taken& taken) {
  std::vector<PixelPoint> out;
  for (const auto& [i, p] : taken)
    if (out.empty() || out.back() != p) out.push_back(p);
  return out;
}

// Curves of many points to a pixel, up and down across the window's top and
// bottom rows (so that the points of one pixel lie partly inside and partly
// outside), now and then a point standing still or stepping back, and curves
// of one point: the walks that pass over the runs of a curve store take, run
// for run, what the walks of every point take, and stop where they stop.
TEST_F(SharedPointWalkTest, WalksThatPassOverRunsOfOnePixelTakeWhatTheWalksOfEveryPointTake) {
  std::mt19937 random(1812);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  int straddling = 0, bandsStopped = 0;
  std::size_t repeatsAlone = 0, repeatsAlong = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::int32_t n = round % 25 == 0 ? 1 : std::uniform_int_distribution<std::int32_t>(2, 1300)(random);
    const double width = uniform(5.0, 60.0), ymin = uniform(-5.0, 5.0), ymax = ymin + uniform(2.0, 10.0);
    // Steps of a few hundredths of a pixel to a few pixels (of a window of
    // this width).
    const double step = width / 1000.0 * uniform(0.02, 3.0), rise = (ymax - ymin) / 500.0;
    const double start = uniform(-5.0, 5.0);
    // A third of the curves lie above the time window: their bands stay empty.
    double u = start, v = uniform(ymin - 1.0, ymax + 1.0) + (round % 3 == 0 ? 20.0 : 0.0);
    d.Ymin = ymin;
    d.Ymax = ymax;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double kind = uniform(0.0, 1.0);
      u += kind < 0.1 ? 0.0 : kind < 0.13 ? -uniform(0.0, 5.0 * step) : uniform(0.0, step);
      v += rise * uniform(-0.3, 0.3);
      // Now and then back to the window's top or bottom.
      if (kind > 0.995) v = (kind > 0.9975 ? d.Ymax : d.Ymin) + rise * uniform(-2.0, 2.0);
      (*x)[i] = u;
      (*y)[i] = v;
    }
    // A window over part of the curve, so that the head and the band reach
    // its end and stop there.
    const double extent = std::max(u - start, step), von = start + uniform(0.0, 0.4) * extent;
    Window(round % 9 == 0 ? 0.0 : von, von + uniform(0.1, 0.5) * extent, ymin, ymax);
    // 100 pixels wide: the points stand several to a pixel column.
    d.X1 = 100;
    d.UpdateScale();
    const double xOff = round % 2 == 0 ? 0.0 : -uniform(0.0, 0.1) * extent, yOff = uniform(-0.5, 0.5) * rise;
    const double length = round % 5 == 0 ? 0.0 : uniform(0.0, 0.3) * extent;
    SCOPED_TRACE(round);
    const double* xs = EntriesUpTo(*x, n);
    for (std::int32_t i = 2; i <= n; ++i) {
      const auto in = [&](std::int32_t k) { return !((*y)[k] + yOff < d.Ymin || (*y)[k] + yOff > d.Ymax); };
      if (d.WorldToPixel({(*x)[i], (*y)[i] + yOff}) == d.WorldToPixel({(*x)[i - 1], (*y)[i - 1] + yOff}) &&
          in(i) != in(i - 1))
        ++straddling;
    }

    // The line of the curve on its own, as the labels of a pane lay it.
    Taken alone, own;
    const bool stopsAlone =
        ForEachPointPixel(d, 1, n, *x, *y, xOff, yOff, LineUse(xs, xOff, n, ranges.DistVon, ranges.DistBis),
                          [&](std::int32_t i, PixelPoint p) { alone.emplace_back(i, p); });
    store.Forget();
    d.Curves = &store;
    const bool stopsOwn = ForEachPointPixel(
        d, 1, n, *x, *y, xOff, yOff, LineUse(xs, xOff, n, ranges.DistVon, ranges.DistBis),
        [&](std::int32_t i, PixelPoint p) { own.emplace_back(i, p); },
        LineUseAlike(d, ranges.DistVon, ranges.DistBis));
    ASSERT_EQ(Collapsed(own), Collapsed(alone));
    ASSERT_EQ(stopsOwn, stopsAlone);

    // The same line along the drawing of the curve.
    Taken along;
    store.Forget();
    SharedPointWalk walk(d, n, *x, *y, xOff, yOff, LineUse(xs, xOff, n, ranges.DistVon, ranges.DistBis),
                         [&](std::int32_t i, PixelPoint p) { along.emplace_back(i, p); },
                         LineUseAlike(d, ranges.DistVon, ranges.DistBis));
    plotter.DrawKurve(n, *x, *y, xOff, yOff, &walk);
    ASSERT_EQ(Collapsed(along), Collapsed(alone));

    // The head's line and the band, along the drawing, after the band's own
    // drawing has converted the curve (as a picture draws them).
    d.Curves = nullptr;
    Taken headAlone, bandAlone, headAlong, bandAlong;
    HeadAndBandPoints every(*x, *y, n, yOff, length, ranges.DistVon, ranges.DistBis, d.Ymin, d.Ymax);
    TakePointByPoint(every, n, yOff, headAlone, bandAlone);
    store.Forget();
    d.Curves = &store;
    plotter.DrawKurveSkaliert(n, *x, *y, length, 0.0, yOff, -1000.0);
    HeadAndBandPoints shared(*x, *y, n, yOff, length, ranges.DistVon, ranges.DistBis, d.Ymin, d.Ymax);
    SharedPointWalk both(
        d, n, *x, *y, 0.0, yOff, [&](std::int32_t i) { return shared.Use(i); },
        [&](std::int32_t i, PixelPoint p) {
          if (shared.ForHead(i)) headAlong.emplace_back(i, p);
          if (shared.ForBand(i)) bandAlong.emplace_back(i, p);
        },
        [&](const PixelRun& r) { return shared.AllAlike(r); });
    plotter.DrawKurve(n, *x, *y, 0.0, yOff, &both);
    // And on their own, where the head and the band stop inside runs.
    Taken headOwn, bandOwn;
    HeadAndBandPoints ownWalk(*x, *y, n, yOff, length, ranges.DistVon, ranges.DistBis, d.Ymin, d.Ymax);
    ownWalk.SeePixelsOf(d);
    ForEachPointPixel(
        d, 1, n, *x, *y, 0.0, yOff, [&](std::int32_t i) { return ownWalk.Use(i); },
        [&](std::int32_t i, PixelPoint p) {
          if (ownWalk.ForHead(i)) headOwn.emplace_back(i, p);
          if (ownWalk.ForBand(i)) bandOwn.emplace_back(i, p);
        },
        [&](const PixelRun& r) { return ownWalk.AllAlike(r); });
    d.Curves = nullptr;
    ASSERT_EQ(Collapsed(headAlong), Collapsed(headAlone));
    ASSERT_EQ(Collapsed(bandAlong), Collapsed(bandAlone));
    ASSERT_EQ(Collapsed(headOwn), Collapsed(headAlone));
    ASSERT_EQ(Collapsed(bandOwn), Collapsed(bandAlone));
    // Where the walks have stopped, each stopped at the same point.
    for (std::int32_t i = 1; i <= n; ++i) {
      ASSERT_EQ(shared.ForHead(i), every.ForHead(i)) << i;
      ASSERT_EQ(shared.ForBand(i), every.ForBand(i)) << i;
      ASSERT_EQ(ownWalk.ForHead(i), every.ForHead(i)) << i;
      ASSERT_EQ(ownWalk.ForBand(i), every.ForBand(i)) << i;
    }
    if (!bandAlone.empty() && (*x)[bandAlone.back().first] - length > ranges.DistBis) ++bandsStopped;
    // Pixels taken again right after themselves.
    auto repeats = [](const Taken& t) { return t.size() - Collapsed(t).size(); };
    repeatsAlone += repeats(alone) + repeats(headAlone) + repeats(bandAlone);
    repeatsAlong += repeats(along) + repeats(headAlong) + repeats(bandAlong);
  }
  // Many pixels hold points inside and outside the window, many bands stop
  // before the curve's end, and many repeats were passed over in runs.
  EXPECT_GT(straddling, 1000);
  EXPECT_GT(bandsStopped, 500);
  EXPECT_LT(repeatsAlong, repeatsAlone * 3 / 4);
}

// Of a curve whose point behind the one that stops the line has no pixel,
// the walk that converts ahead takes what the walk of every point takes and
// raises nothing; a point without a pixel that the line takes raises.
TEST_F(SharedPointWalkTest, AWalkThatConvertsAheadRaisesOnlyForAPointItTakes) {
  Window(0.0, 10.0, 0.0, 10.0);
  const std::int32_t n = 40;
  for (std::int32_t i = 1; i <= n; ++i) {
    (*x)[i] = 0.5 * i;
    (*y)[i] = 5.0;
  }
  (*y)[30] = 1e300;  // beyond 32 bits; point 21 (x 10.5) stops the line
  const double* xs = EntriesUpTo(*x, n);
  auto walk = [&](double bis) {
    store.Forget();
    d.Curves = &store;
    Taken taken;
    ForEachPointPixel(
        d, 1, n, *x, *y, 0.0, 0.0, LineUse(xs, 0.0, n, 0.0, bis),
        [&](std::int32_t i, PixelPoint p) { taken.emplace_back(i, p); }, LineUseAlike(d, 0.0, bis));
    d.Curves = nullptr;
    return taken;
  };
  const Taken taken = walk(10.0);
  ASSERT_EQ(taken.size(), 21u);
  EXPECT_EQ(taken.back().first, 21);
  EXPECT_EQ(taken.back().second, d.WorldToPixel({10.5, 5.0}));
  EXPECT_THROW(walk(15.0), RangeError);
}

}  // namespace
}  // namespace vel::graphics
