// Sub-interval boundaries, the time increment, the trace rows and the
// end-speed iteration of one integration step.
#include "sim/integration_step.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/brake_air.h"

namespace vel::sim {
namespace {

class IntegrationStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineState& e = store_.engine;
    e.NTI = 1;
    e.TIPos[1] = 10.0;
    e.TIArt[1] = 0;
  }
  std::vector<std::pair<double, int>> Boundaries() const {
    std::vector<std::pair<double, int>> out;
    for (int i = 1; i <= store_.engine.NTI; ++i)
      out.emplace_back(store_.engine.TIPos[i], store_.engine.TIArt[i]);
    return out;
  }
  // `group` one axle with air resistance only (air coefficient `fl`), and a
  // step of Ddx 2 from V1 = 2 whose acceleration before the air is 5.
  void PrepareAirOnlyStep(TWagenGruppeN& group, double fl) {
    VelData& d = store_.data;
    d.Ddx = 2.0;
    d.XRaster0 = 20.0;
    d.IStartRaster = 0;
    group.NAchs = 1;
    group.Ct.Fill(1.0);
    group.Fl = fl;
    group.Fmq = 1.0;
    group.Sg = 1.0;
    EngineState& e = store_.engine;
    e.IRaster = 5;
    e.V1 = e.V2 = 2.0;
    e.BOhneLuft = 5.0;
    e.BAlt = e.BOhneBrems = 2.0;
  }
  SimulationStore store_;
};

TEST_F(IntegrationStepTest, BoundariesAreInsertedInOrderBeforeTheStepEnd) {
  using List = std::vector<std::pair<double, int>>;
  TeilIntervallEinfuegen(store_, 2, 5.0);
  TeilIntervallEinfuegen(store_, 0, 7.0);
  EXPECT_EQ(Boundaries(), (List{{5.0, 2}, {7.0, 0}, {10.0, 0}}));
  TeilIntervallEinfuegen(store_, 0, 7.0);  // a plain boundary is not doubled
  EXPECT_EQ(store_.engine.NTI, 3);
  TeilIntervallEinfuegen(store_, 3, 7.0);  // an axle boundary there is kept
  TeilIntervallEinfuegen(store_, 4, 5.0);  // and one at another axle's
  EXPECT_EQ(Boundaries(), (List{{5.0, 2}, {5.0, 4}, {7.0, 0}, {7.0, 3}, {10.0, 0}}));
  TeilIntervallEinfuegen(store_, 1, 12.0);  // beyond the end: still before it
  EXPECT_EQ(Boundaries().back(), (std::pair<double, int>{10.0, 0}));
  EXPECT_EQ(Boundaries()[4], (std::pair<double, int>{12.0, 1}));
}

TEST_F(IntegrationStepTest, TooManyBoundariesRaise) {
  for (int i = 1; i < kMaxBoundaries; ++i) TeilIntervallEinfuegen(store_, 1, 0.01 * i);
  EXPECT_EQ(store_.engine.NTI, kMaxBoundaries);
  try {
    TeilIntervallEinfuegen(store_, 1, 9.5);
    FAIL() << "no exception";
  } catch (const EVelmarot& error) {
    EXPECT_STREQ(error.what(), " Zu viele Teilintervalle !");
  }
}

TEST_F(IntegrationStepTest, ZeitZuwachs) {
  EngineState& e = store_.engine;
  store_.data.IStartRaster = 10;
  struct Case {
    const char* what;
    int raster;
    bool restart;
    double v0, v1, v2, t2;
    double lastRow = -1.0;  // time of the last trace row (T1 = 3 when none)
  };
  const double dx = 0.5;
  const Case cases[] = {
      {"start row", 11, false, 2.0, 2.0, 2.0, 7.0},  // T2 stays
      {"trapezoid", 12, false, 1.0, 2.0, 4.0, 3.0 + dx * (1.0 / 2.0 + 1.0 / 4.0) / 2.0},
      {"three points", 13, false, 2.0, 3.0, 4.0, 3.0 + dx * (-1.0 / 2.0 + 8.0 / 3.0 + 5.0 / 4.0) / 12.0},
      {"three points without v0", 13, false, 0.0, 2.0, 4.0, 3.0 + dx * (1.0 / 2.0 + 1.0 / 4.0) / 2.0},
      {"from rest", 12, false, 0.0, 0.0, 0.5, 3.0 + 2.0 * dx / 0.5},
      {"restart, first step", 21, true, 0.0, 0.0, 0.5, 3.0 + 2.0 * dx / 0.5},
      {"restart, second step", 22, true, 0.0, 0.5, 1.0, 3.0 + dx * (1.0 / 0.5 + 1.0 / 1.0) / 2.0},
      {"restart, later", 23, true, 1.0, 1.5, 2.0, 3.0 + dx * (-1.0 / 1.0 + 8.0 / 1.5 + 5.0 / 2.0) / 12.0},
      // Speeds more than a factor 2 apart: the mean-speed rule (the three
      // points would give 3 - 0.52 s, the trapezoid 3 + 13.3 s).
      {"three points beyond their range", 13, false, 0.02, 0.31, 0.43, 3.0 + 2.0 * dx / (0.31 + 0.43)},
      {"trapezoid beyond its range", 12, false, 0.0, 0.02, 0.31, 3.0 + 2.0 * dx / (0.02 + 0.31)},
      {"restart beyond the range", 23, true, 0.05, 0.2, 0.3, 3.0 + 2.0 * dx / (0.2 + 0.3)},
      // Rows of the step later than the rule's time: the step's integration (7).
      {"never before the last row", 13, false, 2.0, 3.0, 4.0, 7.0, 3.6},
  };
  for (const Case& c : cases) {
    e.IRaster = c.raster;
    e.FlagNeustart = c.restart;
    e.NeustartRaster = 20;
    e.V0 = c.v0;
    e.V1 = c.v1;
    e.V2 = c.v2;
    e.T1 = 3.0;
    e.T2 = 7.0;
    e.NZeilen = c.lastRow >= 0.0 ? 1 : 0;
    store_.data.Trace->Zeit[1] = c.lastRow;
    ZeitZuwachs(store_, dx);
    EXPECT_DOUBLE_EQ(e.T2, c.t2) << c.what;
  }
}

TEST_F(IntegrationStepTest, TraceRowsStopAtTheirCapacity) {
  EngineState& e = store_.engine;
  e.BBrems = -0.1;
  e.BLuft = 0.02;
  e.VRel = 3.3;
  TracingZeile(store_, 4, 12.5, -0.2, 3.0, 4.5, 7.0);
  const StepArrays& t = *store_.data.Trace;
  EXPECT_EQ(e.NZeilen, 1);
  EXPECT_EQ(t.Dist[1], 12.5);
  EXPECT_EQ(t.Bbrems[1], -0.1);
  EXPECT_EQ(t.Bluft[1], 0.02);
  EXPECT_EQ(t.Vluft[1], 7.0);
  EXPECT_EQ(t.Vrelat[1], 3.3);
  EXPECT_EQ(t.TeilSchr[1], kEventSwitchOn);
  e.NZeilen = kMaxSteps;
  TracingZeile(store_, 0, 1.0, 0.0, 1.0, 1.0, 0.0);
  EXPECT_EQ(e.NZeilen, kMaxSteps);
}

TEST_F(IntegrationStepTest, OscillatingIterationIsBisectedToTheEndSpeed) {
  // No retarders; the acceleration 5 - 0.75 v^2 (air only, Ct Fl / (16 Fmq Sg)
  // = 0.75) over Ddx 2 from V1 = 2: the step's image G(v)^2 = 4 + (2 + 5 -
  // 0.75 v^2) * 2 = 18 - 1.5 v^2 has slope -1.5 at its fixed point, so the
  // plain iteration swings; the end speed is v^2 = 18 / 2.5 = 7.2.
  TWagenGruppeN group;
  PrepareAirOnlyStep(group, 12.0);
  const VelData& d = store_.data;
  EngineState& e = store_.engine;
  IntegrationsSchritt(store_, group, 0.0, 100.0);
  EXPECT_NEAR(e.VPred, std::sqrt(7.2), 2.0 * d.Q);
  EXPECT_NEAR(e.BOhneBrems, 5.0 - 0.75 * e.VPred * e.VPred, 1e-12);
}

// On return the air values are those at the end speed, also where the air is
// not computed again at the end of the step (the last guess is its own image
// to the bit): the bisection ends between two guesses, the feeble air of the
// second case moves the image by less than the last bit.
TEST_F(IntegrationStepTest, AirValuesOnReturnAreThoseAtTheEndSpeed) {
  for (const double fl : {12.0, 16e-17}) {
    SCOPED_TRACE(fl);
    store_.engine = EngineState{};
    TWagenGruppeN group;
    PrepareAirOnlyStep(group, fl);
    EngineState& e = store_.engine;
    IntegrationsSchritt(store_, group, 0.0, 100.0);
    // The case at hand: the end speed differs from the last guess, or not.
    EXPECT_EQ(e.VPred == e.V2, fl < 1.0);
    const double bLuft = e.BLuft, vRel = e.VRel, bOhneBrems = e.BOhneBrems;
    EXPECT_GT(bLuft, 0.0);
    LuftWiderstand(store_, group, e.VPred);
    EXPECT_EQ(bLuft, e.BLuft);
    EXPECT_EQ(vRel, e.VRel);
    EXPECT_EQ(bOhneBrems, e.BOhneBrems);
  }
}

}  // namespace
}  // namespace vel::sim
