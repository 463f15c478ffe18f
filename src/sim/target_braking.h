// Target braking: finds, retarder by retarder from the last one backwards,
// the exit speeds with which the retarders must release the wagon group so
// that it reaches the next retarder, and finally the target position, with
// the required speed; then runs the group once more with them.
//
// Positions of the plan (ZielPlan) and of the arguments are table positions
// (m from the summit), speeds m/s. The search runs SimLauf many times;
// Resultat ends with the final run.
#pragma once

#include "sim/result_buffer.h"
#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// Speed of result r at distance x (table position): linear between the rows,
// G[1] before the first row, and beyond the end of the run the negated speed
// mirrored at the end point.
double GeschwBeiDist(const VelData& d, const TVysledky& r, double x);

// VausResultat[i] := Vaus[i] for i = von..bis.
void VausUebernehmen(SimulationStore& store, int von, int bis);

// Fills ZielPlan for a run from xStart with vStart to xZiel with vZiel.
void BremsPlan(SimulationStore& store, const TWagenGruppeN& group, double xStart, double vStart, double xZiel,
               double vZiel);

// The search and the final run; returns the speed at xZiel of the final run.
// With flag a start position given as a track position is shifted to a
// table position first (the run-in passes it so).
double ZielbremsungRechnen(SimulationStore& store, TWagenGruppeN& group, bool flag, double xStart,
                           double vStart, double xZiel, double vZiel);

}  // namespace vel::sim
