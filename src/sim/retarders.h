// Retarder deceleration and retarder records of the rolling engine.
//
// BremsBeschl computes, for one trial speed of a sub-interval, the total
// deceleration (m/s^2, negative brakes) of the retarders under the wagon
// group by type code 0..9 and keeps the force of the speed-controlled
// code-6 retarders apart for their own control. BKINAZeile appends one record
// of the code-6 retarders' state to the retarder records of the run (at most
// 4288; later ones are dropped). Forces are in kg per axle and are divided by
// the group's weight Sg (t) and mass factor Fmq once, at the end.
#pragma once

#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// v: the mean trial speed of the sub-interval (selects the candidates and is
// the speed of the characteristics); VAkt of the engine state decides braking
// or idling of the speed-controlled codes 5, 7, 8 and 9. Results in BBrems,
// BTyp6, Typ6Aktiv, BremseAktiv, VausMaxAktiv, IBremsVausMax and KennStufe.
void BremsBeschl(SimulationStore& store, const TWagenGruppeN& group, double v);

void BKINAZeile(SimulationStore& store);

}  // namespace vel::sim
