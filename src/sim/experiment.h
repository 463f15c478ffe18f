// One simulation experiment of a simulation case (TSimExperiment): which
// track and wagon groups, the run parameters, the values of target braking
// and of the run-in, the ready flags of the three run modes and the exit
// speeds of the result. It owns the TGleis of its track.
//
// Positions and lengths in metres (table positions where the user enters
// them), speeds in m/s, times in s. Ids of -1 mean none.
#pragma once

#include <cstdint>
#include <string>

#include "sim/model_arrays.h"
#include "sim/track.h"

namespace vel::sim {

class TSimExperiment {
 public:
  // Creates the owned track, then CleanUp.
  TSimExperiment();
  TSimExperiment(const TSimExperiment&) = delete;
  TSimExperiment& operator=(const TSimExperiment&) = delete;

  // Resets the experiment to the defaults of a new one: every id -1, push-off
  // speed 1.0, integration step 2.0, accuracy 0.001, target speed 1.4, ...
  // It keeps _IDSimExp, the names, _XZielbrems, _XEinschalt, the ready flags
  // and _VausResult, and marks the owned track not ready, so that no run uses
  // the track of the previous experiment until a track id is set again.
  void CleanUp();

  // The track id. Writing the track id of an experiment re-reads its track:
  // that is vel::sim::SetIDGleis (experiment_reader.h), which stores the id
  // through StoreIDGleis and reads the track from the database. StoreIDGleis
  // alone only records the id and leaves the owned track as it is.
  std::int32_t IDGleis() const { return f_IDGleis; }
  void StoreIDGleis(std::int32_t id) { f_IDGleis = id; }

  TGleis& Gleis() { return _Gleis; }
  const TGleis& Gleis() const { return _Gleis; }

  std::int32_t _IDSimExp = -1;
  std::int32_t _IDSimFall = -1;
  double _Xtot = 0.0;
  double _Vab = 1.0;
  double _Ddx0 = 2.0;
  double _Q = 0.001;
  double _Xstart = 0.0;
  std::int32_t _IDWG1 = -1, _IDWG2 = -1, _IDWGZug = -1;
  std::int32_t _IDWGo1 = -1, _IDWGo2 = -1, _IDWGo3 = -1, _IDWGo4 = -1;
  double _Zeitversatz2WG = 0.0;
  double _XZielbrems = 0.0, _VZielbrems = 1.4;
  double _XZulaufStart = 0.0, _VZulaufStart = 0.0;
  double _XZulaufEnde = 0.0, _VZulaufEnde = 1.0;
  double _XEinschalt = 0.0;
  std::string _NSimFall, _NSimExperiment, _NGleis;
  std::string _TxtTime, _TxtDatum;
  std::int32_t _Flags = 0;
  bool _LaufBereit = false, _ZielBereit = false, _ZulaufBereit = false;
  Pole50 _VausResult{};
  double _ZulaufVmaxStart = 0.0;
  bool _VausGleisRespect = true;

 private:
  std::int32_t f_IDGleis = -1;
  TGleis _Gleis;
};

}  // namespace vel::sim
