#include "runs/result_summary.h"

#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "sim/sim_fixtures.h"
#include "sim/sim_store.h"

namespace vel::runs {
namespace {

namespace f = sim::fixtures;

// A track from table position -60 to 300 (Xnull -60) with retarders at the
// given table positions, exit speed 3 + i / 10 and efficiency 90 + i.
struct Track {
  sim::TGleis g;
  explicit Track(const std::vector<std::pair<double, double>>& retarders) {
    f::SetGradients(g, {{-60, 0, 10, 10}, {0, 300, -20, -20}});
    const int slot = f::AddRetarderType(g, "1HB", 30, f::ConstantForce(1000));
    std::vector<f::Retarder> r;
    for (std::size_t i = 0; i < retarders.size(); ++i)
      r.push_back({retarders[i].first, retarders[i].second, 3.0 + static_cast<double>(i + 1) / 10.0, slot,
                   90.0 + static_cast<double>(i + 1)});
    f::SetRetarders(g, r);
  }
};

class SummaryTest : public ::testing::Test {
 protected:
  SummaryTest() : fmt_(FormatSettings{".", ","}) {
    store->data.Ddx = 1.0;
    store->data.Q = 0.001;
    group.NAchs = 2;
    group.Abszisse.Reset(4);
    group.Abszisse[1] = 1.0;
    group.Abszisse[2] = 9.0;  // Ok9: the head stands 9 m beyond where the last axle is
  }

  // A run in buffer b: steps 1..n at distances from `from` in 1 m steps, the
  // speed falling from v0 by dv per step.
  void Run(sim::TVysledky& b, double from, int n, double v0, double dv) {
    sim::VelData& d = store->data;
    for (int i = 1; i <= n; ++i) {
      d.Trace->Dist[i] = from + (i - 1);
      d.Trace->Gesch[i] = v0 - dv * (i - 1);
    }
    d.NVyst = n;
    d.TraceFilled = n + 2;
    b.DataSpeichern(d, group);
    b.Berechnet = true;
  }

  ResultSummary Summary(int mode, const Track& t) {
    SummaryInputs in{mode,       store->ResultatAnzeige, store->ResultatZiel, store->ResultatZulauf, exp, t.g,
                     store->data};
    return ShowResultSummary(ResultSummary::Initial(), in);
  }

  ScopedFormatSettings fmt_;
  sim::ScopedSimulationStore store;
  sim::TWagenGruppeN group;
  sim::TSimExperiment exp;
};

TEST_F(SummaryTest, NormalRunWithThreeRetardersAfterTheSummit) {
  Track t({{20, 30}, {80, 95}, {150, 160}});
  Run(store->ResultatAnzeige, -20, 300, 5.0, 0.01);
  exp._Xtot = 200;
  const ResultSummary s = Summary(0, t);
  // The retarder nearest the summit at the bottom.
  EXPECT_EQ(s.Rp[2].text, "Richtungsbremse 1HB");
  EXPECT_EQ(s.Rp[3].text, "Talbremse 1HB");
  EXPECT_EQ(s.Rp[4].text, "Hauptbremse 1HB");
  // Distance = exit end + Ok9; speed of the run there (5 - 0.01 per metre from -20).
  EXPECT_EQ(s.R[2].text, "169.00");
  EXPECT_EQ(s.R[7].text, "3.1100");
  EXPECT_EQ(s.R[4].text, "39.00");
  EXPECT_EQ(s.R[0].text, "-20.00");
  EXPECT_EQ(s.R[5].text, "5.0000");
  EXPECT_EQ(s.R[1].text, "279.00");
  EXPECT_EQ(s.B[6].text, "2.80");
  // Entered exit speed and braking efficiency of each row's retarder.
  EXPECT_EQ(s.B[2].text, "3.30");
  EXPECT_EQ(s.B[7].text, "93.00");
  EXPECT_EQ(s.B[4].text, "3.10");
  EXPECT_EQ(s.Bt7.text, "\n\rWirkungsgrad der Bremse\n\r[%]");
  EXPECT_EQ(s.R[2].colour, LabelColour::WindowText);
  EXPECT_FALSE(s.Label10.visible);
}

TEST_F(SummaryTest, ANormalRunThatStopsBeforeARetarderShowsItsDistanceWithoutSpeed) {
  Track t({{20, 30}, {150, 160}});
  Run(store->ResultatAnzeige, -20, 100, 2.0, 0.02);  // ends at 79 m
  exp._Xtot = 200;
  const ResultSummary s = Summary(0, t);
  EXPECT_EQ(s.Rp[2].text, "2. Bremse  1HB");
  EXPECT_EQ(s.Rp[3].text, "1. Bremse  1HB");
  EXPECT_EQ(s.R[2].text, "169.00");
  EXPECT_EQ(s.R[7].text, "-");
  EXPECT_NE(s.R[8].text, "-");
  EXPECT_FALSE(s.Rp[4].visible);
  // The end position was never reached: no speed there.
  EXPECT_EQ(s.B[6].text, "-");
}

TEST_F(SummaryTest, WhichRetardersAreShown) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> retarders;
    int mode;
    std::vector<int> pairMarks;  // Kodd per retarder (empty: none)
    std::vector<int> shown;      // track numbers, nearest the summit first
  };
  const Case cases[] = {
      {"NoneAfterTheSummit", {{-50, -40}}, 0, {}, {}},
      {"OneAfterOneBefore", {{-50, -40}, {20, 30}}, 0, {}, {2}},
      {"RunInShowsTheOneBefore", {{-50, -40}, {20, 30}}, 2, {}, {1}},
      {"OnlyTheFirstThree", {{10, 20}, {40, 50}, {70, 80}, {100, 110}, {130, 140}}, 1, {}, {1, 2, 3}},
      {"APairAtTheStartStandsForItsSecond", {{10, 20}, {22, 32}, {70, 80}}, 0, {1, 2, 0}, {2, 3}},
      {"APairLaterIsSkippedToItsSecond",
       {{10, 20}, {40, 50}, {52, 62}, {90, 100}},
       0,
       {0, 1, 2, 0},
       {1, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track t(c.retarders);
    for (std::size_t i = 0; i < c.pairMarks.size(); ++i) t.g.Kodd[static_cast<long>(i + 1)] = c.pairMarks[i];
    SummaryInputs in{c.mode,     store->ResultatAnzeige, store->ResultatZiel, store->ResultatZulauf, exp, t.g,
                     store->data};
    const ShownRetarders r = FindShownRetarders(in);
    ASSERT_EQ(r.count, static_cast<int>(c.shown.size()));
    for (int k = 0; k < r.count; ++k)
      EXPECT_EQ(r.number[static_cast<std::size_t>(k)], c.shown[static_cast<std::size_t>(k)]);
    const ResultSummary s = ShowResultSummary(ResultSummary::Initial(), in);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.Rp[static_cast<std::size_t>(2 + k)].visible, k < r.count);
    // The start and end rows are always there.
    EXPECT_TRUE(s.Rp[0].visible && s.Rp[1].visible);
  }
}

TEST_F(SummaryTest, TargetBrakingEndingBeforeTheTargetAndFoundExitSpeeds) {
  Track t({{20, 30}, {80, 95}});
  // Found exit speeds of the target braking: retarder 2 almost released.
  store->data.Vaus[1] = 2.75;
  store->data.Vaus[2] = 0.05;
  Run(store->ResultatZiel, -20, 150, 4.0, 0.02);  // ends at 129 m
  store->ResultatAnzeige.Assign(store->ResultatZiel);
  exp._XZielbrems = 180;
  exp._VZielbrems = 1.25;
  ResultSummary s = Summary(1, t);
  EXPECT_EQ(s.R[1].text, "129.00");  // the run's end, not the target
  EXPECT_EQ(s.R[2].text, "104.00");
  EXPECT_EQ(s.R[2].colour, LabelColour::Red);  // reached
  EXPECT_EQ(s.R[7].colour, LabelColour::Red);
  EXPECT_EQ(s.B[7].text, "0.0000");  // below 0.1: shown as 0
  EXPECT_EQ(s.B[8].text, "2.7500");
  EXPECT_EQ(s.B[6].text, "1.25");
  EXPECT_TRUE(s.B[6].visible);
  EXPECT_EQ(s.Bt7.text, "Ermittelte Auslauf- geschwindigkeit [m/s]");
  EXPECT_TRUE(s.B[7].enabled);  // differs from the entered 3.2

  // Not ready: no target speed and no found exit speeds.
  store->ResultatZiel.Bereit = false;
  s = Summary(1, t);
  EXPECT_FALSE(s.B[6].visible);
  EXPECT_EQ(s.B[6].text, "-");
  EXPECT_EQ(s.B[7].text, "-");
  EXPECT_EQ(s.B[8].text, "-");
  EXPECT_EQ(s.B[2].text, "3.20");  // the entered exit speed stays
}

// A retarder the engine took out of service (its exit speed marked 1000)
// did not brake: no exit speed is shown for it, in both modes that show
// found exit speeds.
TEST_F(SummaryTest, ARetarderOutOfServiceShowsNoFoundExitSpeed) {
  Track t({{-50, -40}, {20, 30}, {80, 95}});
  store->data.Vaus[1] = 1000.0;
  store->data.Vaus[2] = 1000.0;
  store->data.Vaus[3] = 2.5;
  Run(store->ResultatZiel, -20, 150, 4.0, 0.02);
  Run(store->ResultatZulauf, -60, 40, 0.5, -0.02);
  exp._XZielbrems = 100;
  exp._XZulaufEnde = -25;
  store->ResultatAnzeige.Assign(store->ResultatZiel);
  ResultSummary s = Summary(1, t);
  ASSERT_TRUE(s.Rp[3].visible);  // rows: retarder 3, then retarder 2
  EXPECT_EQ(s.B[7].text, "2.5000");
  EXPECT_EQ(s.B[8].text, "-");
  store->ResultatAnzeige.Assign(store->ResultatZulauf);
  s = Summary(2, t);
  ASSERT_TRUE(s.Rp[2].visible);
  EXPECT_EQ(s.B[7].text, "-");
}

TEST_F(SummaryTest, ARunInEndingBeforeTheRetardersExitShowsItsLastSpeedThere) {
  // A run-in from rest, 5 m long; the head stands at -31 m when the last axle
  // leaves the retarder (exit -40 + Ok9 9): beyond the end, and mirrored at
  // the end point (-55) before the start, where the speed is 0.
  Track t({{-50, -40}, {20, 30}});
  Run(store->ResultatZulauf, -60, 6, 0.0, -0.1);
  store->ResultatAnzeige.Assign(store->ResultatZulauf);
  exp._XZulaufEnde = -55;
  const ResultSummary s = Summary(2, t);
  EXPECT_EQ(s.R[2].text, "-31.00");
  EXPECT_EQ(s.R[7].text, "0.5000");  // the last speed of the run
}

TEST_F(SummaryTest, WithoutStepsTheEndSpeedIsNotShownAsZero) {
  Track t({{20, 30}});
  exp._Xtot = 200;
  ResultSummary s = Summary(0, t);
  EXPECT_EQ(s.B[6].text, "-");
  EXPECT_EQ(s.R[6].text, "-");
  EXPECT_EQ(s.R[7].text, "-");
}

TEST_F(SummaryTest, FoundExitSpeedsOfRowsNotShownAreDisabled) {
  // One retarder before and one after the summit: each mode shows one row;
  // rows 2 and 3 are hidden and their found exit speeds disabled, whatever
  // an earlier call left.
  Track t({{-50, -40}, {20, 30}});
  store->data.Vaus[1] = store->data.Vaus[2] = 2.0;
  Run(store->ResultatZiel, -20, 150, 4.0, 0.02);
  Run(store->ResultatZulauf, -60, 40, 0.5, -0.02);
  exp._XZielbrems = 100;
  exp._XZulaufEnde = -25;
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    store->ResultatAnzeige.Assign(mode == 1 ? store->ResultatZiel : store->ResultatZulauf);
    ResultSummary previous = ResultSummary::Initial();
    for (int k = 7; k <= 9; ++k) previous.B[static_cast<std::size_t>(k)].enabled = true;
    SummaryInputs in{mode,       store->ResultatAnzeige, store->ResultatZiel, store->ResultatZulauf, exp, t.g,
                     store->data};
    const ResultSummary s = ShowResultSummary(previous, in);
    ASSERT_TRUE(s.Rp[2].visible);
    ASSERT_FALSE(s.Rp[3].visible);
    EXPECT_TRUE(s.B[7].enabled);  // 2.0 found against the entered 3.1 or 3.2
    EXPECT_FALSE(s.B[8].enabled);
    EXPECT_FALSE(s.B[9].enabled);
  }
}

TEST_F(SummaryTest, RunInShowsTheOverhangBeyondTheRunInRetarder) {
  Track t({{-50, -40}, {20, 30}});
  store->data.Vaus[1] = 1.3;
  Run(store->ResultatZulauf, -60, 40, 0.5, -0.02);  // ends at -21 m
  store->ResultatAnzeige.Assign(store->ResultatZulauf);
  exp._XZulaufEnde = -25;
  exp._VZulaufEnde = 1.2;
  const ResultSummary s = Summary(2, t);
  EXPECT_EQ(s.Rp[2].text, "1. Bremse  1HB");
  EXPECT_EQ(s.R[1].text, "-25.00");
  EXPECT_TRUE(s.Label10.visible && s.Label11.visible);
  EXPECT_EQ(s.Label11.text, "19.00");  // end of the run -21 minus the exit end -40
  EXPECT_EQ(s.B[6].text, "1.20");
  EXPECT_EQ(s.B[7].text, "1.3000");
  EXPECT_EQ(s.R[0].text, "-60.00");
}

}  // namespace
}  // namespace vel::runs
