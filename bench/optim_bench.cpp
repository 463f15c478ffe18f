// Speed of the optimisation on the demo case "Optimierung":
//  - LoadSlot: one stored experiment into a slot (nominal, tolerance and
//    target-braking runs; target: 50 ms);
//  - Implizit: "Implizite aussuchen" filling all four slots (target: 0.2 s);
//  - OptimizeVaus, OptimizeW0: the two searches after the Einfaedeln set-up
//    (target: 0.5 s and at most 60 trials each; the counter "trials");
//  - DrawDiagram: the diagram of the 13-position permutation sequence of the
//    four slots on a screen image of 1200 x 800 pixels (target: 20 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPalette>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/views.h"
#include "graphics/colour_set.h"
#include "graphics/graph_context.h"
#include "graphics/painter_canvas.h"
#include "graphics/picture_host.h"
#include "graphics/run_animation.h"
#include "graphics/text_metrics.h"
#include "runs/optim/diagram/optim_diagram.h"
#include "runs/optim/optimisation.h"
#include "sim/sim_store.h"
#include "tools/demo_project.h"
#include "gui_benchmark_main.h"

namespace {

using namespace vel;
using namespace vel::optim;

// The demo database opened once per benchmark, the case chosen.
struct Demo {
  SilentDialogs dialogs;
  std::string file;
  std::unique_ptr<data::DataModules> modules;
  sim::SimulationStore& store = sim::SimulationStore::Current();
  OptimHost host;
  std::unique_ptr<OptimSlots> optSlots = std::make_unique<OptimSlots>();
  OptimState state;
  std::unique_ptr<Optimisation> opt;

  Demo() {
    file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/optim_bench_demo.vlr";
    demo::WriteDemoDatabase(file);
    modules = std::make_unique<data::DataModules>(dialogs);
    data::TVelmarotDataModule& main = modules->VelmarotDataModule;
    if (main.OpenCDS(main.InfoDBCDS, file, true) != 0) throw std::runtime_error("cannot open " + file);
    main.ProjektCDS.First();
    store.SetDialogs(&dialogs);
    opt = std::make_unique<Optimisation>(store, modules->DataLoadDM, dialogs, host, *optSlots, state);
    opt->Open();
    // Choosing a case refills the list: the id is taken first.
    std::int32_t id = -1;
    for (const ListItem& c : opt->Display().SimFaelle)
      if (c.text == "Optimierung") id = c.id;
    opt->SimFallComboBoxChange(id);
  }
  ~Demo() {
    opt.reset();
    store.SetDialogs(nullptr);
    std::remove(file.c_str());
  }
  int Item(const std::string& name) const {
    const auto& items = opt->Display().Experimente;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].text == name) return static_cast<int>(i);
    return -1;
  }
};

void BM_LoadSlot(benchmark::State& s) {
  Demo demo;
  const int item = demo.Item("GS Habb GSL (Referenz)");
  for (auto _ : s) demo.opt->ExpComboBoxChange(1, item);
  s.SetLabel(demo.optSlots->Defined(1) ? "loaded" : "NOT LOADED");
}
BENCHMARK(BM_LoadSlot)->Unit(benchmark::kMillisecond);

void BM_Implizit(benchmark::State& s) {
  Demo demo;
  for (auto _ : s) demo.opt->BtnImplizitClick();
  int defined = 0;
  for (int k = 1; k <= kExperimentSlots; ++k) defined += demo.optSlots->Defined(k) ? 1 : 0;
  s.counters["slots"] = defined;
}
BENCHMARK(BM_Implizit)->Unit(benchmark::kMillisecond);

void Search(benchmark::State& s, bool vaus) {
  Demo demo;
  demo.opt->BtnImplizitClick();
  int trials = 0;
  for (auto _ : s) {
    s.PauseTiming();
    demo.opt->btnEinfadelnClick();
    demo.opt->RadioButton4Click(vaus, false);
    s.ResumeTiming();
    if (vaus) {
      demo.opt->OptimizeVaus(4);
    } else {
      demo.opt->OptimizeW0(4);
    }
    trials = demo.opt->TrialCount();
  }
  s.counters["trials"] = trials;
}

void BM_OptimizeVaus(benchmark::State& s) { Search(s, true); }
void BM_OptimizeW0(benchmark::State& s) { Search(s, false); }
BENCHMARK(BM_OptimizeVaus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimizeW0)->Unit(benchmark::kMillisecond);

void BM_DrawDiagram(benchmark::State& s) {
  Demo demo;
  demo.opt->BtnImplizitClick();
  demo.opt->btnPermutationenClick();
  if (!demo.opt->PrepareDiagram()) throw std::runtime_error("the sequence is not complete");
  graphics::GraphContext context(demo.store);
  context.InitZeich(graphics::SystemColoursFrom(QGuiApplication::palette()));
  const graphics::TextMetrics metrics;
  graphics::ImageCanvas canvas(metrics, 1200, 800);
  graphics::PictureHost host(canvas, 1200, 800, context.Draw);
  OptimDiagram diagram(context, demo.store, *demo.optSlots, demo.state);
  diagram.SetHost(&host);
  diagram.ZeichneOptim(false);
  for (auto _ : s) host.RefreshObraz();
  s.counters["positions"] = demo.state.Folge.ZugfolgeLaenge;
}
BENCHMARK(BM_DrawDiagram)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vel::RunGuiBenchmarks(argc, argv); }

