// Helpers of the optimisation tests: slots filled with runs at constant
// speed, so that times, distances and reserves follow from x = x0 + v t.
#pragma once

#include "runs/optim/optim_slots.h"
#include "runs/optim/optim_state.h"

namespace vel::optim::testing {

// A run of n steps dt seconds apart at speed v (m/s) from table position x0.
inline void LinearRun(sim::TPole3000& dist, sim::TPole3000& zeit, int& count, double x0, double v, double dt,
                      int n) {
  count = n;
  for (int i = 1; i <= n; ++i) {
    zeit[i] = (i - 1) * dt;
    dist[i] = x0 + v * zeit[i];
  }
}

// Slot s with nominal, raised and lowered runs at speeds v, vPlus, vMinus
// (100 steps of 1 s), first and last axle at ok1 and ok9, length sx.
inline void LinearSlot(sim::TSimFallOpt& s, double x0, double v, double vPlus, double vMinus,
                       double ok1 = 1.0, double ok9 = 9.0, double sx = 10.0) {
  LinearRun(s.DistF, s.ZeitF, s.NVystF, x0, v, 1.0, 100);
  for (int i = 1; i <= s.NVystF; ++i) s.GeschF[i] = v;
  LinearRun(s.DistP, s.ZeitP, s.NVystP, x0, vPlus, 1.0, 100);
  LinearRun(s.DistM, s.ZeitM, s.NVystM, x0, vMinus, 1.0, 100);
  s.Ok1 = ok1;
  s.Ok9 = ok9;
  s.SxF = sx;
  s.IDSimExp = 1;
  s.SimExpName = "Slot";
}

// A sequence of the given slots (0 = empty), the start times given.
inline void Sequence(OptimState& st, std::initializer_list<int> slotsAt,
                     std::initializer_list<double> starts) {
  int i = 0;
  for (int a : slotsAt) st.Folge.Zugfolge[++i] = a;
  st.Folge.ZugfolgeLaenge = i;
  st.Folge.ZugfolgeVon = 1;
  st.Folge.ZugfolgeBis = i;
  i = 0;
  for (double t : starts) st.Folge.ZFolgeStart[++i] = t;
}

}  // namespace vel::optim::testing
