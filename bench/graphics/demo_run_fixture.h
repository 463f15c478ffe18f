// The run the graphics benchmarks draw: case 82 of the demo database
// (VEL_DEMO_DATABASE) computed once in the normal run mode, in a simulation
// store of its own, with the text metrics of the drawing. Built on the first
// call of TheDemo(), outside every timed loop, and kept until the program ends.
#pragma once

#include <memory>

#include "graphics/case_render.h"
#include "graphics/text_metrics.h"

namespace vel::graphics::bench {

struct Demo {
  SilentDialogs dialogs;
  sim::ScopedSimulationStore store;
  TextMetrics metrics;
  std::unique_ptr<CaseRun> run;
  Demo() { run = std::make_unique<CaseRun>(*store, VEL_DEMO_DATABASE, 82, sim::kModeNormalerLauf, dialogs); }
};

inline Demo& TheDemo() {
  static Demo demo;
  return demo;
}

}  // namespace vel::graphics::bench
