// Speed of the program's main road on the demo database: the compute command
// of the run window from the click to the summary (the run, its stored rows,
// the summary; the file write follows after the result is shown), the same
// with the file write, and the cells of one screen of a 30000-step grid.
// Target: a normal run well under 100 ms from click to summary.
#include <benchmark/benchmark.h>

#include "platform/number_text.h"
#include "runs/results_grid.h"
#include "runs/runs_test_fixture.h"

namespace {

using vel::runs::ComputeOutcome;
using vel::runs::SimLaufController;

struct Demo {
  explicit Demo(const char* simFall, int experiment) {
    c = db.MakeController();
    for (const vel::runs::ListItem& sf : std::vector<vel::runs::ListItem>(c->SimFaelle()))
      if (sf.text == simFall) c->ChooseSimFall(sf.id);
    c->FillExperimentCombo();
    c->PickExperiment(experiment);
  }
  vel::runs::testing::OpenDatabase db{vel::runs::testing::DemoDatabase()};
  std::unique_ptr<SimLaufController> c;
};

void Compute(benchmark::State& state, const char* simFall, int experiment, bool deferSave) {
  Demo demo(simFall, experiment);
  demo.c->SetDeferFileSave(deferSave);
  for (auto _ : state) {
    if (demo.c->Compute() != ComputeOutcome::Computed) state.SkipWithError("the run was refused");
    state.PauseTiming();
    demo.c->SavePendingFile();
    state.ResumeTiming();
  }
  state.counters["steps"] = vel::sim::SimulationStore::Current().ResultatAnzeige.NumVyst();
}

void BM_NormalRunClickToSummary(benchmark::State& s) { Compute(s, "Leichtl.", 0, true); }
void BM_NormalRunWithFileSave(benchmark::State& s) { Compute(s, "Leichtl.", 0, false); }
void BM_NormalRunTwoGroupsClickToSummary(benchmark::State& s) { Compute(s, "Gruppe", 0, true); }
void BM_TargetBrakingClickToSummary(benchmark::State& s) { Compute(s, "Leichtl.", 1, true); }
void BM_RunInClickToSummary(benchmark::State& s) { Compute(s, "Gruppe", 2, true); }

// One screen of the detail view (30 rows of 14 columns) far down a grid of
// 30000 steps: what a scroll step costs the table model.
void BM_GridScreenOfCells(benchmark::State& state) {
  vel::ScopedFormatSettings fmt(vel::FormatSettings{",", "."});
  vel::sim::ScopedSimulationStore store;
  vel::sim::VelData& d = store->data;
  d.Ddx = 0.05;
  for (int i = 1; i <= vel::sim::kMaxSteps; ++i) {
    d.Trace->Dist[i] = 0.05 * i;
    d.Trace->Gesch[i] = 2.0 + 1e-4 * i;
    d.Trace->TeilSchr[i] = i % 7 == 0 ? 1 : 0;
    d.Trace->Vluft[i] = i % 7 == 0 ? 2.03 : 1.5;
  }
  d.NVyst = vel::sim::kMaxSteps;
  d.TraceFilled = vel::sim::kMaxStepIndex + 1;
  store->ResultatAnzeige.Berechnet = true;
  vel::runs::ResultsGrid grid(*store);
  grid.VorbereitAusgabe();
  grid.NastavRadek(vel::runs::TAusgabe::Result_Detail, false);
  int top = 20000;
  for (auto _ : state) {
    for (int r = top; r < top + 30; ++r)
      for (int c = 0; c < grid.ColumnCount(); ++c) benchmark::DoNotOptimize(grid.CellText(r, c));
    top = top >= 29000 ? 20000 : top + 30;
  }
}

void BM_IndexListsOf30000Steps(benchmark::State& state) {
  vel::sim::ScopedSimulationStore store;
  vel::sim::VelData& d = store->data;
  d.Ddx = 0.05;
  for (int i = 1; i <= vel::sim::kMaxSteps; ++i) {
    d.Trace->Dist[i] = 0.05 * i;
    d.Trace->TeilSchr[i] = i % 7 == 0 ? 1 : 0;
  }
  d.NVyst = vel::sim::kMaxSteps;
  vel::runs::ResultsGrid grid(*store);
  for (auto _ : state) grid.VorbereitAusgabe();
}

}  // namespace

BENCHMARK(BM_NormalRunClickToSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalRunWithFileSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalRunTwoGroupsClickToSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TargetBrakingClickToSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunInClickToSummary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScreenOfCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexListsOf30000Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
