#include "runs/optim/optim_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace vel::optim {
namespace {

// A synthetic trial function: D(x) = f(x), the room split around 50 m, and
// every trial recorded. stopAfter > 0 raises the stop request in that trial,
// as a click on STOP during its message pump would.
struct Synthetic {
  OptimState st;
  std::function<double(double)> f;
  std::vector<double> tried;
  int displays = 0;
  int stopAfter = 0;
  std::function<void(double)> onTrial;

  SearchCallbacks Callbacks() {
    SearchCallbacks cb;
    cb.trial = [this](double x) {
      tried.push_back(x);
      if (onTrial) onTrial(x);
      st.DWeg1 = 1.0;
      if (stopAfter > 0 && static_cast<int>(tried.size()) == stopAfter) st.OptimStop = true;
      const double d = f(x);
      return Trial{50.0 + d / 2, 50.0 - d / 2, d};
    };
    cb.stop = [this] { return st.OptimStop; };
    cb.display = [this] { ++displays; };
    return cb;
  }
};

VausSearchSetup VausSetup() {
  VausSearchSetup s;
  s.ibrOpt = 4;
  s.q = 0.001;
  return s;  // no direction retarder: no correction phase
}

const auto kNoTimeForm = []() -> std::array<double, 2> {
  ADD_FAILURE() << "the time form was asked for";
  return {0.0, 0.0};
};

TEST(OptimizeVausTest, StepsAndBisectionBringTheDifferenceWithinTheAccuracy) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 4.37); };
  sim::Pole50 vk{};
  vk[4] = 4.0;
  const SearchEnd end = OptimizeVausSteps(s.st, vk, VausSetup(), s.Callbacks(), kNoTimeForm);
  EXPECT_EQ(end, SearchEnd::Finished);
  EXPECT_NEAR(s.st.VausOpt, 4.37, 2e-4);
  EXPECT_NEAR(vk[4], s.st.VausOpt, 1e-12);
  EXPECT_LE(std::fabs(s.st.ReserveVorne - s.st.ReserveHinten), 0.01);
  // Start, up 4.2, 4.4, 4.6; down from 4.4: 4.2, 4.0; back at 4.2.
  const std::vector<double> steps = {4.0, 4.2, 4.4, 4.6, 4.2, 4.0, 4.2};
  ASSERT_GT(s.tried.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(s.tried[i], steps[i], 1e-9) << i;
  EXPECT_EQ(s.displays, static_cast<int>(s.tried.size() - steps.size()));
  EXPECT_LT(s.tried.size(), 60u);
}

TEST(OptimizeVausTest, ThePairRetarderFollowsOnlyInTheBisection) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 4.37); };
  sim::Pole50 vk{};
  vk[4] = 4.0;
  vk[3] = 5.5;
  std::vector<double> partner;
  s.onTrial = [&](double) { partner.push_back(vk[3]); };
  VausSearchSetup setup = VausSetup();
  setup.ibrOptPaar = 3;
  OptimizeVausSteps(s.st, vk, setup, s.Callbacks(), kNoTimeForm);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(partner[i], 5.5) << i;
  for (std::size_t i = 7; i < partner.size(); ++i) EXPECT_EQ(partner[i], s.tried[i]) << i;
}

TEST(OptimizeVausTest, StopAfterTheThirdTrialEndsWithExactlyThreeTrialsAndNoDisplay) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 4.37); };
  s.stopAfter = 3;
  sim::Pole50 vk{};
  vk[4] = 4.0;
  EXPECT_EQ(OptimizeVausSteps(s.st, vk, VausSetup(), s.Callbacks(), kNoTimeForm), SearchEnd::Stopped);
  EXPECT_EQ(s.tried.size(), 3u);
  EXPECT_EQ(s.displays, 0);
  EXPECT_NEAR(vk[4], 4.4, 1e-12);  // as the last trial left it
}

TEST(OptimizeVausTest, AFlatDifferenceStepsUpOnceDownToTheFloorAndBisectsOnce) {
  Synthetic s;
  s.f = [](double) { return 3.0; };
  sim::Pole50 vk{};
  vk[4] = 1.0;
  EXPECT_EQ(OptimizeVausSteps(s.st, vk, VausSetup(), s.Callbacks(), kNoTimeForm), SearchEnd::Finished);
  // 1.0; up 1.2 (not strictly smaller); down 0.8, 0.6, 0.4, 0.2, 0.0 (equal
  // counts, the floor ends it); back at 0.2; one bisection trial there.
  const std::vector<double> expected = {1.0, 1.2, 0.8, 0.6, 0.4, 0.2, 0.0, 0.2, 0.2};
  ASSERT_EQ(s.tried.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(s.tried[i], expected[i], 1e-9) << i;
  EXPECT_EQ(s.displays, 1);
}

TEST(OptimizeVausTest, ANegativeTimeAheadEndsTheUpwardStepsAtOnce) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 6.0); };  // improving upwards
  sim::Pole50 vk{};
  vk[4] = 4.0;
  SearchCallbacks cb = s.Callbacks();
  const auto trial = cb.trial;
  cb.trial = [&](double v) {
    const Trial t = trial(v);
    if (v > 4.1) s.st.DWeg1 = -1.0;
    return t;
  };
  OptimizeVausSteps(s.st, vk, VausSetup(), cb, kNoTimeForm);
  ASSERT_GE(s.tried.size(), 3u);
  EXPECT_NEAR(s.tried[1], 4.2, 1e-9);
  EXPECT_NEAR(s.tried[2], 3.8, 1e-9);  // the downward steps start right after
}

TEST(OptimizeVausTest, ANegativeReserveAfterTheStepsIsNotAdmissible) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 4.37); };
  sim::Pole50 vk{};
  vk[4] = 4.0;
  SearchCallbacks cb = s.Callbacks();
  const auto trial = cb.trial;
  cb.trial = [&](double v) {
    Trial t = trial(v);
    t.R1 -= 100.0;  // no room ahead whatever the exit speed
    return t;
  };
  EXPECT_EQ(OptimizeVausSteps(s.st, vk, VausSetup(), cb, kNoTimeForm), SearchEnd::NotAdmissible);
  EXPECT_LT(s.st.ReserveVorne, 0.0);
  EXPECT_EQ(s.displays, 0);
  EXPECT_EQ(s.tried.size(), 7u);
}

// The correction from the time form: r1 - r2 proportional to the distance
// from the solution; each pass moves the exit speed by
// (v + vRicht)^2 (r1 - r2) / 8 / gap.
TEST(OptimizeVausTest, TheCorrectionMovesTheStartTowardsTheSolutionUntilItStopsChanging) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 4.37); };
  sim::Pole50 vk{};
  vk[4] = 4.0;
  vk[5] = 3.0;
  VausSearchSetup setup = VausSetup();
  setup.ibrRicht = 5;
  setup.gap = 80.0;
  s.st.ReserveVorne = 1000.0;  // the last evaluation's value (m): the first pass always corrects
  int asked = 0;
  const auto timeForm = [&]() -> std::array<double, 2> {
    ++asked;
    const double v = s.tried.back();
    return {-2.0 * (v - 4.37), 2.0 * (v - 4.37)};
  };
  OptimizeVausSteps(s.st, vk, setup, s.Callbacks(), timeForm);
  ASSERT_GE(asked, 2);
  // The first correction: (4 + 3)^2 * (0.74 + 0.74) / 8 / 80.
  EXPECT_NEAR(s.tried[1], 4.0 + 49.0 * 1.48 / 8.0 / 80.0, 1e-12);
  EXPECT_NEAR(s.st.VausOpt, 4.37, 2e-4);

  // A stop during the correction keeps the last correction and shows nothing.
  Synthetic t;
  t.f = s.f;
  t.stopAfter = 2;
  vk[4] = 4.0;
  t.st.ReserveVorne = 1000.0;
  asked = 0;
  const auto timeFormT = [&]() -> std::array<double, 2> {
    const double v = t.tried.back();
    return {-2.0 * (v - 4.37), 2.0 * (v - 4.37)};
  };
  EXPECT_EQ(OptimizeVausSteps(t.st, vk, setup, t.Callbacks(), timeFormT), SearchEnd::Stopped);
  EXPECT_EQ(t.tried.size(), 2u);
  EXPECT_EQ(t.displays, 0);
  EXPECT_NEAR(vk[4], t.tried[1], 1e-12);
}

TEST(OptimizeVausTest, RetardersWithoutAGapSkipTheCorrection) {
  Synthetic s;
  s.f = [](double v) { return 10.0 * (v - 4.37); };
  sim::Pole50 vk{};
  vk[4] = 4.0;
  VausSearchSetup setup = VausSetup();
  setup.ibrRicht = 5;
  setup.gap = 0.0;  // adjacent retarders: no division by zero
  OptimizeVausSteps(s.st, vk, setup, s.Callbacks(), kNoTimeForm);
  EXPECT_NEAR(s.st.VausOpt, 4.37, 2e-4);
}

TEST(OptimizeW0Test, StepsAndBisectionBringTheDifferenceWithinTheAccuracy) {
  Synthetic s;
  s.f = [](double w) { return -8.0 * (w - 2.63); };
  const SearchEnd end = OptimizeW0Steps(s.st, 2.0, 0.001, s.Callbacks());
  EXPECT_EQ(end, SearchEnd::Finished);
  EXPECT_NEAR(s.st.W0Optimiert, 2.63, 2e-4);
  EXPECT_GT(s.displays, 0);
  EXPECT_LT(s.tried.size(), 60u);
}

TEST(OptimizeW0Test, TheDownwardStepsNeverTryABasicResistanceOfZeroOrBelow) {
  Synthetic s;
  s.f = [](double w) { return w + 1.0; };  // |D| shrinks down to 0 and beyond
  OptimizeW0Steps(s.st, 1.0, 0.001, s.Callbacks());
  for (double w : s.tried) EXPECT_GT(w, 0.0);
  // 1.0; up 1.2; down 0.8, 0.6, 0.4, 0.2 (the next step would reach 0).
  ASSERT_GE(s.tried.size(), 6u);
  EXPECT_NEAR(s.tried[5], 0.2, 1e-9);
  // Starting at the floor: no downward step at all.
  Synthetic t;
  t.f = s.f;
  OptimizeW0Steps(t.st, 0.15, 0.001, t.Callbacks());
  for (double w : t.tried) EXPECT_GT(w, 0.0);
}

TEST(OptimizeW0Test, AFlatDifferenceEndsBothStepPhasesAfterOneStep) {
  Synthetic s;
  s.f = [](double) { return 2.0; };
  OptimizeW0Steps(s.st, 3.0, 0.001, s.Callbacks());
  // 3.0; up 3.2; down 2.8 (strictly smaller only); back at 3.0; the
  // bisection always halves the bracket 3.0 .. 3.2 and stops on the same sign.
  const std::vector<double> expected = {3.0, 3.2, 2.8, 3.0, 3.1};
  ASSERT_EQ(s.tried.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(s.tried[i], expected[i], 1e-9) << i;
}

TEST(OptimizeW0Test, StopAfterTheThirdTrialEndsWithExactlyThreeTrials) {
  Synthetic s;
  s.f = [](double w) { return -8.0 * (w - 2.63); };
  s.stopAfter = 3;
  s.st.W0Optimiert = 7.0;
  EXPECT_EQ(OptimizeW0Steps(s.st, 2.0, 0.001, s.Callbacks()), SearchEnd::Stopped);
  EXPECT_EQ(s.tried.size(), 3u);
  EXPECT_EQ(s.displays, 0);
  EXPECT_EQ(s.st.W0Optimiert, 7.0);
}

}  // namespace
}  // namespace vel::optim
