// The run driver SimLauf: one wagon group from a start position and speed to
// a target position, grid step by grid step, with the release from the
// pushing engine, the exit speed of the last retarder, standstill, skid
// restarts and the target; the per-step arrays end up in the working result
// buffer Resultat.
//
// xStart is a track position (m from the track origin), xZiel a table
// position (m from the summit), speeds in m/s; vZiel -1 means no target speed.
// The store must hold a taken-over track and a prepared grid for the group
// (SimulationVorbereiten).
#pragma once

#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// False only when the group stands (vStart 0) at a start beyond the summit
// plus its centre of gravity on a grid point whose acceleration is not
// positive; then nothing is changed. Raises EVelmarot
// " Zu viele Integrationsschritte!" at 30000 rows (Resultat keeps its previous
// content), lets " Zu viele Teilintervalle !" pass, and raises EVelmarot when
// the group or the grid was not prepared or a step value becomes infinite or
// NaN. Ddx, the retarder bounds and the exit speeds that the run changes for
// its own use are restored on every exit.
bool SimLauf(SimulationStore& store, TWagenGruppeN& group, double xStart, double vStart, double xZiel,
             double vZiel);

}  // namespace vel::sim
