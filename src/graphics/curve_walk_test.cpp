#include "graphics/curve_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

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

}  // namespace
}  // namespace vel::graphics
