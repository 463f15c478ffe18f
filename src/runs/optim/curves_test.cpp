#include "runs/optim/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vel::optim {
namespace {

// A curve of the given steps (index 1 on); entry N+1 holds a stale value
// that no lookup may read.
struct Curve {
  std::unique_ptr<sim::TPole3000> dist = std::make_unique<sim::TPole3000>();
  std::unique_ptr<sim::TPole3000> zeit = std::make_unique<sim::TPole3000>();
  int n = 0;
  Curve(const std::vector<double>& d, const std::vector<double>& z) : n(static_cast<int>(d.size())) {
    for (int i = 0; i < n; ++i) {
      (*dist)[i + 1] = d[static_cast<std::size_t>(i)];
      (*zeit)[i + 1] = z[static_cast<std::size_t>(i)];
    }
    (*dist)[n + 1] = 1e6;
    (*zeit)[n + 1] = -1e6;
  }
  CurveRef Ref() const { return {dist.get(), zeit.get(), n}; }
};

TEST(CurvesTest, CurveValueHoldsTheFirstPointAndAveragesEqualDistances) {
  const Curve c({0, 10, 10, 20}, {0, 5, 7, 12});
  const Curve flatEnd({0, 10, 10}, {0, 5, 7});
  struct Case {
    const Curve* curve;
    double x, t;
  } cases[] = {
      {&c, -5, 0},       {&c, 0, 0},    {&c, 5, 2.5},
      {&c, 10, 5},       {&c, 15, 9.5}, {&c, 30, 17},  // after the end: the last step, extrapolated
      {&flatEnd, 15, 6},                               // equal distances at the end: the mean
  };
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(CurveValueAtDistance(k.curve->Ref(), k.x), k.t) << k.x;
}

TEST(CurvesTest, PassageTimeExtrapolatesBeforeTheStartAndTakesTheEarlierOfEqualDistances) {
  const Curve c({0, 10, 20}, {0, 5, 10});
  const Curve flatEnd({0, 10, 10}, {0, 5, 7});
  EXPECT_DOUBLE_EQ(TimeOfPassage(c.Ref(), -10), -5);
  EXPECT_DOUBLE_EQ(TimeOfPassage(c.Ref(), 15), 7.5);
  // Beyond the last step the last step is extended; entry N+1 is stale.
  EXPECT_DOUBLE_EQ(TimeOfPassage(c.Ref(), 30), 15);
  EXPECT_DOUBLE_EQ(TimeOfPassage(flatEnd.Ref(), 15), 5);
}

TEST(CurvesTest, DistanceAtTimeIsTheInverseLookupWithinTheSteps) {
  const Curve c({0, 10, 20}, {0, 5, 10});
  const Curve stop({0, 10, 10}, {0, 5, 5});
  EXPECT_DOUBLE_EQ(DistanceAtTime(c.Ref(), 2.5), 5);
  EXPECT_DOUBLE_EQ(DistanceAtTime(c.Ref(), -5), -10);
  EXPECT_DOUBLE_EQ(DistanceAtTime(c.Ref(), 20), 40);
  EXPECT_DOUBLE_EQ(DistanceAtTime(stop.Ref(), 8), 10);
  // A run of one step or none gives its first point.
  const Curve one({3}, {4});
  EXPECT_DOUBLE_EQ(DistanceAtTime(one.Ref(), 9), 3);
  EXPECT_DOUBLE_EQ(TimeOfPassage(one.Ref(), 9), 4);
  EXPECT_DOUBLE_EQ(CurveValueAtDistance(one.Ref(), 9), 4);
}

// A slot whose nominal run has the given speeds at distances 10*i and times i.
std::unique_ptr<sim::TSimFallOpt> SpeedRun(const std::vector<double>& v) {
  auto s = std::make_unique<sim::TSimFallOpt>();
  s->NVystF = static_cast<int>(v.size());
  for (int i = 1; i <= s->NVystF; ++i) {
    s->GeschF[i] = v[static_cast<std::size_t>(i - 1)];
    s->DistF[i] = 10.0 * i;
    s->ZeitF[i] = i;
  }
  s->GeschF[s->NVystF + 1] = 99.0;  // stale
  return s;
}

TEST(CurvesTest, TargetSpeedPointIsSearchedAtVPlusATenthAndInterpolatedAtV) {
  struct Case {
    std::vector<double> speeds;
    double v, x, t;
    bool reached;
  } cases[] = {
      // Up, down through 1.6 between steps 6 and 7; at v = 1.5 exactly step 7.
      {{1.2, 2, 3, 4, 3.5, 2.5, 1.5, 1.4}, 1.5, 70, 7, true},
      // The crossing of 1.6 lies between steps 2 and 3; the point at 1.5 lies beyond step 3.
      {{1, 3, 1.55, 1.0}, 1.5, 20 + 10 * (1.5 - 3) / (1.55 - 3), 2 + (1.5 - 3) / (1.55 - 3), true},
      // Never faster than v + 0.1: the last step.
      {{1.2, 1.3, 1.4}, 1.5, 30, 3, false},
      // Never slows again: the last step.
      {{1.2, 2, 3}, 1.5, 30, 3, false},
      // A speed of exactly v + 0.1 counts as not yet faster.
      {{1.0, 1.6, 2.0, 1.55}, 1.5, 30 + 10 * (1.5 - 2) / (1.55 - 2), 3 + (1.5 - 2) / (1.55 - 2), true},
  };
  for (const Case& c : cases) {
    const auto s = SpeedRun(c.speeds);
    const TargetSpeedPoint p = FindTargetSpeedPoint(*s, c.v);
    EXPECT_NEAR(p.X, c.x, 1e-12) << c.speeds.size();
    EXPECT_NEAR(p.T, c.t, 1e-12);
    EXPECT_EQ(p.Reached, c.reached);
  }
}

TEST(CurvesTest, TimeAtDistStartsNearXOverDdxWithinTheStepsOfTheRun) {
  // Steps every 2 m from table position 10, one second apart.
  auto s = std::make_unique<sim::TSimFallOpt>();
  s->NVystF = 20;
  for (int i = 1; i <= 20; ++i) {
    s->DistF[i] = 10.0 + 2.0 * (i - 1);
    s->ZeitF[i] = i;
  }
  struct Case {
    double x, ddx, t;
  } cases[] = {
      {15, 2, 3.5},  {15, 0.5, 3.5}, {15, 100, 3.5}, {15, 0, 3.5},  // no step: the search starts at step 1
      {-5, 2, -6.5},  // a start step below 1 (x / ddx negative) starts at step 1
      {48, 2, 20},    // the last step
      {1e15, 2, 20},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TimeAtDist(*s, c.x, c.ddx), c.t) << c.x << " " << c.ddx;
  // A distance that compares with nothing runs to the last step.
  EXPECT_DOUBLE_EQ(TimeAtDist(*s, std::nan(""), 2), 20);
}

}  // namespace
}  // namespace vel::optim
