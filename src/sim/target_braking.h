// Target braking: finds the exit speeds with which the retarders must
// release the wagon group so that it reaches the target position with the
// target speed.
//
// The search has two parts. The plan (ZielPlan) goes retarder by retarder
// from the last one backwards: the exit speed that brings the group to the
// next retarder, and finally to the target, with the speed required there,
// and the highest entry speed the retarder can still brake down; the group
// then runs once from the start with these exit speeds, and the last
// retarder's exit speed is corrected by the miss at the target. Where that
// run arrives within the band the run modes accept (0.01 below to 0.02
// above the target speed) it is the result. Otherwise full runs from the
// start search the exit speeds, each over its whole range (0 to the entered
// exit speed when VausGleisRespect is set, else to the search maximum of
// 10 m/s): first all retarders braking least and all braking most; then the
// last retarder's with the plan's earlier exit speeds, the one before it
// with the plan's others, the last one's with the earlier retarders braking
// least and braking most; then each earlier retarder's, going backwards,
// alone and together with the last one's.
// Ranges are scanned and every part in which the arrival passes the target
// speed is refined by bisection, so that narrow windows are found; a stop
// before the target counts as too slow. The two retarders of a pair (less
// than 5 m apart) always share one exit speed. Only retarders that release
// the group at an exit speed of their own (codes 1 to 8) are searched. The
// search spends at most 360 runs and 100000 trace rows, so that it stays
// within a few tens of milliseconds on long humps at fine steps.
//
// Every run of the search is a candidate: when no exit speeds are found
// that reach the target, the run closest to it is kept (an arrival by its
// distance from the target speed, a stop before the target behind every
// arrival), so that the run shown misses by as little as the retarders
// allow and shows on which side it misses. Before it is kept, a last phase
// (at most 260 runs and 150000 computed rows of its own) looks for a closer
// run over the last retarder and the one before it, the earlier ones
// braking least: a grid of the one before at quarters of its range and the
// last at 30 parts, then golden-section steps around the closest point. It
// is left out where braking least and braking most both arrive on the same
// side of the target and the closest run so far is one of them.
//
// Positions of the plan and of the arguments are table positions (m from
// the summit), speeds m/s. Resultat ends with the chosen run, Vaus and
// VausResultat with its exit speeds, and ZielPlan[i].VAus with the exit
// speed of each retarder searched; ZielStatus is the plan's. VmaxStart is
// the highest start speed with which the first retarder, at the chosen
// run's exit speed, still brings the group to the next retarder with the
// speed the chosen run has there: the plan's where its run is kept, found
// again for the chosen run where the search moved on (so is the first
// retarder's ZielPlan VEin).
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

// The search and its chosen run (see above); returns the speed at xZiel of
// that run (negative, mirrored, when it stops before xZiel). With flag a
// start position given as a track position is shifted to a table position
// first (the run-in passes it so). Exceptions of SimLauf end the search.
double ZielbremsungRechnen(SimulationStore& store, TWagenGruppeN& group, bool flag, double xStart,
                           double vStart, double xZiel, double vZiel);

}  // namespace vel::sim
