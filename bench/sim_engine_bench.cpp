// Speed of the rolling engine on a realistic hump built in code: a normal
// run, a target braking (one the plan meets, one out of reach, where the
// search over the exit speeds uses its whole budget), the longest run the
// engine allows, and the demo's target braking as the run window computes
// it ("Gruppe/Zielbremsung 300 m", take-over and preparation included). The reported
// "steps" counter is the number of integration steps of one run; the time per
// step is the run time divided by it.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/experiment_setup.h"
#include "sim/run_modes.h"
#include "sim/run_preparation.h"
#include "sim/sim_fixtures.h"
#include "sim/sim_run.h"
#include "sim/target_braking.h"
#include "tools/demo_project.h"

namespace {

using namespace vel::sim;

// A 450 m hump: pushed up +40 per mille to the summit at table position 0,
// down a steep ramp into the first retarder, then flatter through three more
// retarders (codes 3, 6, 8, 3) to the end at 400 m; curves, switches,
// rolling resistance and a 5 m/s wind at 30 degrees.
struct Hump {
  std::unique_ptr<SimulationStore> store = std::make_unique<SimulationStore>();
  TGleis track;
  TWagenGruppeN& group() { return store->Wagengruppe1; }

  explicit Hump(double length = 400.0, bool retarders = true) {
    using namespace fixtures;
    SetGradients(track, {{-50.0, 0.0, 40.0, 40.0},
                         {0.0, 40.0, -45.0, -45.0},
                         {40.0, 120.0, -20.0, -15.0},
                         {120.0, 220.0, -10.0, -8.0},
                         {220.0, length, -4.0, -4.0}});
    SetRolling(track, {{-50.0, 100.0, 100.0}, {150.0, 110.0, 110.0}});
    SetCurves(track, {{60.0, 90.0, 250.0}, {180.0, 200.0, -300.0}}, 0.5, 650.0);
    SetSwitches(track, {{50.0, 70.0, 1.0}, {110.0, 130.0, 0.8}, {190.0, 210.0, 0.8}});
    SetAir(track, 5.0, 30.0, {{-50.0, 100.0, 100.0}, {150.0, 80.0, 60.0}});
    if (retarders) {
      const int t3 =
          AddRetarderType(track, "3BR", 30.0, {900, 950, 1000, 1050, 1100, 1150, 1200, 1250, 1300}, 40.0);
      const int t6 =
          AddRetarderType(track, "6BK", 30.0, {1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600});
      const int t8 =
          AddRetarderType(track, "8AX", 30.0, {700, 750, 800, 850, 900, 950, 1000, 1050, 1100}, 30.0);
      // Further apart than the group is long, as target braking assumes.
      SetRetarders(
          track,
          {{20.0, 35.0, 5.0, t3}, {105.0, 125.0, 3.5, t6}, {200.0, 215.0, 3.0, t8}, {295.0, 310.0, 2.2, t3}});
    }
    GleisDatenUebernehmen(*store, track);
    store->data.Ddx = 0.1;
    store->data.Xtot = length;
    WagonSpec spec;
    spec.w0 = 1.5;
    const AblaufDaten run = Run("Bench", 5, spec, 9.0, 1.1);
    WagenGruppeEinlesen(*store, group(), &run, true, 0.0, 0);
    SimulationVorbereiten(*store, track, group());
  }
};

using fixtures::WagonSpec;

void NormalRun(benchmark::State& state) {
  Hump hump;
  const double xStart = -30.0 - hump.store->data.Xnull;  // table -30, pushed over the summit
  for (auto _ : state) {
    hump.store->data.Vaus = hump.store->data.VausGleis;
    SimLauf(*hump.store, hump.group(), xStart, 1.2, 400.0, -1.0);
    benchmark::DoNotOptimize(hump.store->Resultat.DistEnd());
  }
  state.counters["steps"] = hump.store->engine.IRaster - hump.store->data.IStartRaster;
  state.counters["rows"] = hump.store->Resultat.NumVyst();
  state.counters["us_per_step"] =
      benchmark::Counter(static_cast<double>(hump.store->engine.IRaster - hump.store->data.IStartRaster),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(NormalRun)->Unit(benchmark::kMillisecond);

void TargetBraking(benchmark::State& state) {
  Hump hump;
  const double xStart = -30.0;  // table position
  double speed = 0.0;
  for (auto _ : state) {
    hump.store->data.Vaus = hump.store->data.VausGleis;
    speed = ZielbremsungRechnen(*hump.store, hump.group(), false, xStart, 1.2, 390.0, 1.5);
  }
  state.counters["v_target"] = speed;
}
BENCHMARK(TargetBraking)->Unit(benchmark::kMillisecond);

// 9.0 m/s at 390 m: faster than the group can arrive; the search tries
// every exit speed range it knows before it shows the closest run.
void TargetBrakingOutOfReach(benchmark::State& state) {
  Hump hump;
  double speed = 0.0;
  for (auto _ : state) {
    hump.store->data.Vaus = hump.store->data.VausGleis;
    speed = ZielbremsungRechnen(*hump.store, hump.group(), false, -30.0, 1.2, 390.0, 9.0);
  }
  state.counters["v_target"] = speed;
}
BENCHMARK(TargetBrakingOutOfReach)->Unit(benchmark::kMillisecond);

void TargetBrakingDemo(benchmark::State& state) {
  vel::SilentDialogs dialogs;
  const std::unique_ptr<vel::data::Tree> tree = vel::demo::MakeDemoTree();
  fixtures::ProjectRuns runs(dialogs, *tree);
  SimulationStore& store = runs.store;
  RunModes& modes = runs.modes;
  vel::data::TDataLoadDM& view = runs.modules.DataLoadDM;
  std::int32_t caseId = -1;
  for (view.ProjektCDS.First(); !view.ProjektCDS.Eof() && caseId < 0; view.ProjektCDS.Next()) {
    if (view.SimulationsFallCDS.Locate("Name", vel::data::Value::Text("Gruppe")))
      caseId = view.SimulationsFallCDS.FieldByName("ID_Simulationsfall").AsInteger();
  }
  if (caseId < 0) throw std::runtime_error("the demo has no case Gruppe");
  TSimExperiment& exp =
      SetUpCaseExperiment(store, view, caseId, "Gruppe/Zielbremsung 300 m", dialogs, modes.BarvaWG1);
  for (auto _ : state) {
    store.ResultatZiel.Berechnet = store.ResultatZiel.Bereit = false;
    modes.ZielbremsungStart(exp);
  }
  const TVysledky& r = store.ResultatZiel;
  state.counters["v_target"] = r.NumVyst() > 0 ? r.ReadGesch(r.NumVyst()) : -1.0;
}
BENCHMARK(TargetBrakingDemo)->Unit(benchmark::kMillisecond);

void LongestRun(benchmark::State& state) {
  Hump hump(2945.0, false);
  const double xStart = 10.0 - hump.store->data.Xnull;
  for (auto _ : state) {
    SimLauf(*hump.store, hump.group(), xStart, 3.0, 2940.0, -1.0);
    benchmark::DoNotOptimize(hump.store->Resultat.DistEnd());
  }
  state.counters["steps"] = hump.store->engine.IRaster - hump.store->data.IStartRaster;
  state.counters["us_per_step"] =
      benchmark::Counter(static_cast<double>(hump.store->engine.IRaster - hump.store->data.IStartRaster),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LongestRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
