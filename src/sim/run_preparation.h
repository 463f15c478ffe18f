// Run preparation: checks the retarder types against the group's axle loads,
// lays the integration grid over the track and computes, for every grid
// point, the acceleration (m/s^2) that gradient, curves, switches and rolling
// resistance give the whole group when its head stands there.
//
// Grid point r (0-based) lies at the track position
// Xgipf + Ddx * (RasterVersatz + r), RasterVersatz = Trunc(-Xgipf / Ddx), so
// the grid passes exactly through the summit. All inputs and outputs live in
// the global simulation data of the store.
#pragma once

#include <cstdint>

#include "sim/sim_store.h"
#include "sim/track.h"
#include "sim/wagons.h"

namespace vel::sim {

// Prepares a run of group on the taken-over track. False refuses the run:
// the track is not ready (no message), the group is empty or has more than
// 250 axles, the integration step is negative, or the grid leaves no point.
bool SimulationVorbereiten(SimulationStore& store, const TGleis& gleis, const TWagenGruppeN& group);

// The grid (Nschritte, NschritteNeig, DdxRaster, RasterVersatz, XRaster0) and
// the gradient profile in ProfilArbeit.
bool SchrittRasterVorbereiten(SimulationStore& store, const TGleis& gleis, const TWagenGruppeN& group);

// Profile of variant 2 (curves), 3 (switches) or 4 (rolling resistance) into
// ProfilArbeit; other values do nothing.
void WiderstandsProfilBerechnen(SimulationStore& store, const TGleis& gleis, const TWagenGruppeN& group,
                                std::uint8_t variante);
void WiderstandsProfil2(SimulationStore& store, const TWagenGruppeN& group);
void WiderstandsProfil3(SimulationStore& store, const TWagenGruppeN& group);
void WiderstandsProfil4(SimulationStore& store, const TWagenGruppeN& group);

// ProfilSumme[i] += ProfilArbeit[i] for i = 0..30000.
void ProfilAddieren(SimulationStore& store);

// Value of ProfilSumme at grid step g counted from the summit (the grid point
// at track position Xgipf + g * DdxRaster); the point one step before the
// first prepared one (at or just before the track origin) takes the first
// one's value. Raises EVelmarot when g lies further outside the prepared grid.
double ProfilAmRaster(const VelData& d, std::int32_t g);

// Table position (m) of the last prepared grid point: a run can end there at
// the latest. -infinity when no grid is prepared.
double LetzterRasterpunkt(const VelData& d);

}  // namespace vel::sim
