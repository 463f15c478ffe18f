// Showing the displayed run of the store in the run diagram, as the run
// window does after a run and when the graph window opens: the group and the
// start and end of the run mode's experiment values, then, with the
// animation shown and a result with steps, the animation rewound.
#pragma once

#include "graphics/graph_context.h"
#include "sim/experiment.h"
#include "sim/sim_store.h"

namespace vel::graphics {

// The group of the run mode and its nominal start and end (table positions,
// m/s; VEnd -1 for none): normal run from _Xstart + Xnull at _Vab to _Xtot;
// target braking to _XZielbrems at _VZielbrems; run-in (the run-in group)
// from _XZulaufStart at _VZulaufStart to _XZulaufEnde at _VZulaufEnde.
struct ShowRunArguments {
  sim::TWagenGruppeN* Group = nullptr;
  double XStart = 0.0, VStart = 0.0, XEnd = 0.0, VEnd = -1.0;
};
// By the store's SimModus; marks the displayed result as having a target
// (ZielEingegeben) in target braking and the run-in, not in the normal run.
ShowRunArguments ShowRunArgumentsFor(sim::SimulationStore& store, const sim::TSimExperiment& exp);

// ZeichneZirivo of the displayed result with the arguments, then GotoStart
// when the animation is shown and the result has steps. The run diagram
// needs its host (the graph window open).
void ShowRun(GraphContext& context, const ShowRunArguments& arguments);

}  // namespace vel::graphics
