// The simulation case of the demo database for the optimisation: four
// stored experiments whose names follow the name rule of "Implizite
// aussuchen" (GS, NS, NG, GG): a hard-rolling reference (the run "Habb
// GSL", an empty wagon of 7 kg/t), two groups in between and an easy-rolling
// test group. Their track "Gleis 23" is "Gleis 21" (with the double group
// retarder "61D" and the direction retarder "8ZB") with effect zones behind
// the summit only. Every sequence set-up and both searches of the
// optimisation run on it.
#pragma once

#include "data/project_builder.h"
#include "data/tree.h"

namespace vel::demo {

// Adds the case "Optimierung", the track "Gleis 23", its effect zones
// "WZ-Tal" and the run "Habb GSL" to `project` and the root; the runs
// "Habbins 1", "Gemischt 3", "Eanos 3", "Eanos 1", the wagon type "Habb leer"
// and the track "Gleis 21" must exist.
void AddOptimisationCase(data::ProjectBuilder& b, data::Row& project);

}  // namespace vel::demo
