#include "sim/sim_data.h"

namespace vel::sim {

VelData::VelData()
    : Trace(std::make_unique<StepArrays>()),
      BKINARes(std::make_unique<TBKINARes>()),
      Profil(std::make_unique<Profiles>()) {}

}  // namespace vel::sim
