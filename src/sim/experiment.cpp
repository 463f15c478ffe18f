/*
 * Sets a new experiment's fields to their defaults; the constructor binds the owned track to this
 * experiment before calling CleanUp.
 */
#include "sim/experiment.h"

namespace vel::sim {

TSimExperiment::TSimExperiment() : _Gleis(this) { CleanUp(); }

void TSimExperiment::CleanUp() {
  _IDSimFall = -1;
  _NSimFall.clear();
  f_IDGleis = -1;
  _Gleis.SetDatenBereit(false);
  _IDWG1 = _IDWG2 = _IDWGZug = -1;
  _IDWGo1 = _IDWGo2 = _IDWGo3 = _IDWGo4 = -1;
  _VZielbrems = 1.4;
  _Xtot = 0.0;
  _Vab = 1.0;
  _Ddx0 = 2.0;
  _Q = 0.001;
  _TxtDatum.clear();
  _TxtTime.clear();
  _Xstart = 0.0;
  _XZulaufStart = 0.0;
  _VZulaufStart = 0.0;
  // Set after _Vab and _Xstart, so the run-in ends at push-off speed 1.0 and position 0.0.
  _VZulaufEnde = _Vab;
  _XZulaufEnde = _Xstart;
  _Zeitversatz2WG = 0.0;
  _ZulaufVmaxStart = 0.0;
  _VausGleisRespect = true;
  _Flags = 0;
}

}  // namespace vel::sim
