/*
 * Allocates the simulation data's large trace, retarder-record and profile arrays once, when it is
 * constructed.
 */
#include "sim/sim_data.h"

namespace vel::sim {

VelData::VelData()
    : Trace(MakeZeroed<StepArrays>()), BKINARes(MakeZeroed<TBKINARes>()), Profil(MakeZeroed<Profiles>()) {}

}  // namespace vel::sim
