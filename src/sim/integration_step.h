// One integration step of the rolling simulation: the group advances by one
// grid step of length Ddx (from XRaster0 - Ddx to XRaster0, track positions
// in m). The end speed is found by an iteration; the step is split into
// sub-intervals at every position where an axle runs onto or off a retarder
// or a switch-on point is reached, and each sub-interval is integrated with
// the retarder forces of that piece (v^2 linear in distance, time by the mean
// speed). Retarders are switched off at their exit speed and on again, the
// code-6 retarders are controlled, event rows go into the trace.
//
// All state lives in the store's engine state and global simulation data.
#pragma once

#include <cstdint>

#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// Inserts a sub-interval boundary at x (track position) of kind art (0 plain,
// k > 0 axle k at a retarder bound) before the first later boundary, or before
// the step end. A plain boundary already at x is not inserted again. Raises
// EVelmarot " Zu viele Teilintervalle !" beyond 119 boundaries.
void TeilIntervallEinfuegen(SimulationStore& store, std::int32_t art, double x);

// Appends one trace row (ignored once 30000 rows exist); BBrems, BLuft and
// VRel come from the engine state.
void TracingZeile(SimulationStore& store, std::uint8_t code, double dist, double besch, double gesch,
                  double zeit, double w);

// T2 at the end of a grid step of length dx from the speeds V0, V1, V2 and
// T1: three-point rule on 1/v, trapezoid, or from rest 2 dx / V2; the
// mean-speed rule 2 dx / (V1 + V2) where the speeds differ by more than a
// factor 2. Never earlier than the last trace row: then the mean-speed rule
// or, where that is earlier too, the time the step's integration left in T2.
void ZeitZuwachs(SimulationStore& store, double dx);

// One grid step; on return VPred holds the speed at XRaster0, BBrems the mean
// retarder deceleration of the step, BOhneBrems, BLuft and VRel those at the
// end speed. xStart is the run's start (track position), xZiel its target
// (table position).
void IntegrationsSchritt(SimulationStore& store, const TWagenGruppeN& group, double xStart, double xZiel);

// Integrates sub-interval k, from XA to TIPos[k].
void TeilIntervallRechnen(SimulationStore& store, const TWagenGruppeN& group, std::int32_t k, double xStart,
                          double xZiel);

}  // namespace vel::sim
