// Target braking: the speed lookup of a result, the search of the exit
// speeds on tracks built in code, and the run mode on generated humps whose
// targets the plan alone misses.
#include "sim/target_braking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "data/packet.h"
#include "data/views.h"
#include "sim/experiment_setup.h"
#include "sim/run_modes.h"
#include "sim/run_preparation.h"
#include "sim/sim_fixtures.h"
#include "sim/sim_run.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using fixtures::WagonSpec;

TEST(GeschwBeiDistTest, InterpolatesEverywhereAndMirrorsBeyondTheEnd) {
  auto data = std::make_unique<VelData>();
  data->Ddx = 2.0;
  auto r = std::make_unique<TVysledky>();
  StepArrays& s = r->MutableSteps();
  for (int i = 1; i <= 5; ++i) {
    s.Dist[i] = 2.0 * (i - 1);
    s.Gesch[i] = i;
  }
  r->SetNumVyst(5);
  const struct {
    double x, v;
  } cases[] = {
      {-1.0, 1.0},                              // before the run: its first speed
      {1.0, 1.5},                               // inside the first step
      {5.0, 3.5},   {8.0, 5.0}, {8.0005, 5.0},  // within Q of the end
      {9.0, -4.5},                              // beyond: mirrored at the end, negative
      {20.0, -1.0},                             // mirrored before the start
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GeschwBeiDist(*data, *r, c.x), c.v) << c.x;
  // Two rows at one distance (an event row): no division by their distance.
  s.Dist[3] = 2.0;
  EXPECT_DOUBLE_EQ(GeschwBeiDist(*data, *r, 2.0), 2.0);
}

class TargetBrakingTest : public ::testing::Test {
 protected:
  // A gently falling track (-4 per mille against a basic resistance of
  // 3 kg/t) with code-3 retarders further apart than the group is long.
  // xnull: the table position of the track origin.
  void Prepare(std::vector<fixtures::Retarder> retarders, bool respect, double xnull = 0.0,
               const std::string& typeName = "3BR", std::vector<fixtures::Gradient> gradients = {}) {
    store_.SetDialogs(&dialogs_);
    if (gradients.empty()) gradients = {{xnull, 300.0, -4.0, -4.0}};
    fixtures::SetGradients(track_, gradients);
    fixtures::SetRolling(track_, {{0.0, 100.0, 100.0}});
    slot_ = fixtures::AddRetarderType(track_, typeName, 30.0, fixtures::ConstantForce(900.0));
    for (auto& r : retarders) r.slot = slot_;
    fixtures::SetRetarders(track_, retarders);
    GleisDatenUebernehmen(store_, track_);
    store_.data.Ddx = 0.1;
    store_.data.VausGleisRespect = respect;
    WagonSpec spec;
    spec.w0 = 3.0;
    const AblaufDaten run = fixtures::Run("R", 1, spec);
    ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0));
    ASSERT_TRUE(SimulationVorbereiten(store_, track_, group()));
  }
  TWagenGruppeN& group() { return store_.Wagengruppe1; }
  SimulationStore store_;
  testing::RecordingDialogs dialogs_;
  TGleis track_;
  int slot_ = 0;
};

TEST_F(TargetBrakingTest, MeetsTheTargetSpeed) {
  Prepare({{40.0, 55.0, 4.0, 0}, {110.0, 125.0, 3.0, 0}}, false);
  const double v = ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 200.0, 1.5);
  // The run modes accept up to 0.02 m/s above and 0.01 m/s below the target.
  EXPECT_NEAR(v, 1.5, 0.01);
  EXPECT_NEAR(store_.Resultat.DistEnd(), 200.0, 1e-9);
  EXPECT_NEAR(GeschwBeiDist(store_.data, store_.Resultat, 200.0), v, 1e-12);
  EXPECT_EQ(store_.data.ZielStatus, 0);
  // The exit speeds found are the result, and the start speed went into no
  // retarder's entered exit speed.
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(store_.data.VausResultat[i], store_.data.Vaus[i]) << i;
  EXPECT_EQ(store_.data.VausGleis[0], 0.0);
  EXPECT_EQ(store_.data.VausGleis[1], 4.0);
  EXPECT_NEAR(store_.data.ZielPlan[2].VAus, store_.data.Vaus[2], 1e-12);
  EXPECT_GT(store_.data.VmaxStart, 0.0);
  EXPECT_LE(store_.data.VmaxStart, 10.0);
}

TEST_F(TargetBrakingTest, PlainRetardersStayInServiceAcrossTheTrialRuns) {
  // Code-1 retarders; a steep fall between them makes the first one's exit
  // speed lower than the second one's. A trial run in which the first brakes
  // the group below the second's exit speed takes the second out of service
  // (exit speed 1000) for that run only, not for the later trials and the
  // final run.
  Prepare({{40.0, 55.0, 4.0, 0}, {110.0, 125.0, 3.0, 0}}, false, 0.0, "1BR",
          {{0.0, 60.0, -4.0, -4.0}, {60.0, 130.0, -25.0, -25.0}, {130.0, 300.0, -4.0, -4.0}});
  ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 200.0, 1.5);
  ASSERT_LT(store_.data.ZielPlan[1].VAus, store_.data.ZielPlan[2].VAus);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_LT(store_.data.VausResultat[i], 1000.0) << i;
    EXPECT_NEAR(store_.data.VausResultat[i], store_.data.ZielPlan[i].VAus, 1e-12) << i;
  }
}

TEST_F(TargetBrakingTest, RunInStartAtTheTrackOriginIsShifted) {
  // The track begins 20 m before the summit (Xnull -20).
  Prepare({{40.0, 55.0, 4.0, 0}, {110.0, 125.0, 3.0, 0}}, false, -20.0);
  // With the flag the start is a track position: the origin 0 is table
  // position -20, not the summit.
  ZielbremsungRechnen(store_, group(), true, 0.0, 2.0, 200.0, 1.5);
  EXPECT_DOUBLE_EQ(store_.data.ZielPlan[0].XKopfEin, -20.0);
  EXPECT_NEAR(store_.Resultat.Dist1(), -20.0, 1e-9);
  // Any other start is shifted alike: track position 5 is table position -15.
  ZielbremsungRechnen(store_, group(), true, 5.0, 2.0, 200.0, 1.5);
  EXPECT_DOUBLE_EQ(store_.data.ZielPlan[0].XKopfEin, -15.0);
}

TEST_F(TargetBrakingTest, EnteredExitSpeedsAreUpperLimitsWhenRespected) {
  Prepare({{40.0, 55.0, 2.0, 0}, {110.0, 125.0, 1.0, 0}}, false);
  ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 200.0, 1.5);
  ASSERT_GT(store_.data.Vaus[2], 1.0);  // the search alone would go higher
  store_.data.VausGleisRespect = true;
  store_.data.Vaus = store_.data.VausGleis;
  ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 200.0, 1.5);
  EXPECT_LE(store_.data.Vaus[1], 2.0);
  EXPECT_LE(store_.data.Vaus[2], 1.0);
}

TEST_F(TargetBrakingTest, CloseRetardersAreSearchedAsOnePair) {
  Prepare({{40.0, 55.0, 4.0, 0}, {58.0, 70.0, 3.5, 0}, {140.0, 150.0, 3.0, 0}}, false);
  ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 220.0, 1.5);
  EXPECT_EQ(store_.data.ZielPlan[1].Paar, 1.0);
  EXPECT_EQ(store_.data.ZielPlan[2].Paar, 2.0);
  EXPECT_EQ(store_.data.ZielPlan[3].Paar, 0.0);
  EXPECT_EQ(store_.data.Vaus[1], store_.data.Vaus[2]);
  // The second keeps its entered exit speed as its entry; the first's entry is searched.
  EXPECT_DOUBLE_EQ(store_.data.ZielPlan[2].VEin, 3.5);
  EXPECT_NE(store_.data.ZielPlan[1].VEin, 4.0);
}

TEST_F(TargetBrakingTest, ARetarderBelongsToOnePairOnly) {
  // Three retarders less than 5 m apart: the first two are a pair, the third stands alone.
  Prepare({{40.0, 55.0, 4.0, 0}, {58.0, 70.0, 3.5, 0}, {73.0, 85.0, 3.0, 0}}, false);
  ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 220.0, 1.5);
  EXPECT_EQ(store_.data.ZielPlan[1].Paar, 1.0);
  EXPECT_EQ(store_.data.ZielPlan[2].Paar, 2.0);
  EXPECT_EQ(store_.data.ZielPlan[3].Paar, 0.0);
}

TEST_F(TargetBrakingTest, AnArrivalTooSlowEvenBrakingLeastShowsThatRun) {
  // 3.0 m/s at 200 m: with the entered exit speeds (the highest allowed)
  // the group arrives slower, and every lower one brakes it more.
  Prepare({{40.0, 55.0, 2.0, 0}, {110.0, 125.0, 1.5, 0}}, true);
  store_.data.Vaus = store_.data.VausGleis;
  ASSERT_TRUE(SimLauf(store_, group(), 10.0, 2.0, 200.0, 3.0));
  const double braking_least = GeschwBeiDist(store_.data, store_.Resultat, 200.0);
  ASSERT_LT(braking_least, 3.0 - 0.01);
  const double v = ZielbremsungRechnen(store_, group(), false, 10.0, 2.0, 200.0, 3.0);
  EXPECT_NEAR(v, braking_least, 1e-12);
  EXPECT_EQ(store_.data.Vaus[1], 2.0);
  EXPECT_EQ(store_.data.Vaus[2], 1.5);
  EXPECT_EQ(store_.data.VausResultat[2], 1.5);
}

// The run mode "Zielbremsung" on the generated humps of testdata/engine, as
// the run window computes it.
struct HumpCase {
  const char* file;
  std::int32_t caseId;
  bool met;
  double target;  // m/s
};

void PrintTo(const HumpCase& c, std::ostream* os) { *os << c.file << " case " << c.caseId; }

class GeneratedHumpFileTest : public ::testing::TestWithParam<HumpCase> {};

TEST_P(GeneratedHumpFileTest, MeetsEveryReachableTargetAndShowsTheClosestRunOtherwise) {
  const HumpCase& c = GetParam();
  testing::RecordingDialogs dialogs;
  const std::unique_ptr<data::Tree> tree = data::ReadPacketFile(testing::TestDataDir() + "engine/" + c.file);
  fixtures::ProjectRuns runs(dialogs, *tree);
  SimulationStore& store = runs.store;
  RunModes& modes = runs.modes;
  TSimExperiment& exp =
      SetUpCaseExperiment(store, runs.modules.DataLoadDM, c.caseId, "", dialogs, modes.BarvaWG1);
  store.SimModus = kModeZielbremsung;
  modes.ZielbremsungStart(exp);
  const TVysledky& r = store.ResultatZiel;
  ASSERT_GT(r.NumVyst(), 1);
  const double xZiel = r.ResXZiel;
  EXPECT_NEAR(r.DistEnd(), xZiel, 0.01) << r.WarnungMessage;
  const double v = r.ReadGesch(r.NumVyst());
  EXPECT_NEAR(r.ResVZiel, c.target, 1e-9);
  // The highest entry speed shown belongs to the run shown: it starts with
  // the push-off speed, which its first retarder brings to the speed the run
  // has at the next one, so that speed is admissible (within the search's
  // tolerances of about 0.01 m/s per bisection).
  EXPECT_GE(store.MaxEinGeschw, store.data.Vab - 0.05);
  EXPECT_LE(store.MaxEinGeschw, 10.0);
  if (c.met) {
    EXPECT_NE(r.ResultsMeldung, TResMeldung::rmError) << r.WarnungMessage;
    EXPECT_GE(v, c.target - 0.01);
    EXPECT_LE(v, c.target + 0.02);
    return;
  }
  // Out of reach from below: the run shown is at least as fast as the one
  // with the entered exit speeds, and the message says it is too slow.
  EXPECT_EQ(r.ResultsMeldung, TResMeldung::rmError);
  EXPECT_NE(r.WarnungMessage.find("zu niedrige Geschwindigkeit"), std::string::npos) << r.WarnungMessage;
  VelData& d = store.data;
  d.Vaus = d.VausGleis;
  ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, d.Xstart, d.Vab, xZiel, c.target));
  EXPECT_GE(v, GeschwBeiDist(d, store.Resultat, xZiel) - 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Humps, GeneratedHumpFileTest,
    ::testing::Values(HumpCase{"h2012.vlr", 120, true, 1.91}, HumpCase{"h2082.vlr", 127, true, 1.12},
                      HumpCase{"h2095.vlr", 132, true, 1.39}, HumpCase{"h1061.vlr", 131, false, 2.0}),
    [](const ::testing::TestParamInfo<HumpCase>& info) { return std::string(info.param.file).substr(0, 5); });

}  // namespace
}  // namespace vel::sim
