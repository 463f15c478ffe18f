// Values read off the curves of an optimisation slot: a run as its distance
// and time arrays (steps 1..N, distances as table positions in m, times in s)
// and the lookups of the sequences, the reserves and the optimisation
// diagram.
//
// The three lookups of a time or distance differ on purpose and are kept
// apart: the diagram's curve value holds the first point before the run and
// averages two equal distances; the passage time used by the reserves
// extrapolates before the first point and takes the earlier of two equal
// distances; the distance at a time is the inverse lookup. None of them
// reads beyond step N; N < 2 gives the value at step 1.
#pragma once

#include "sim/model_arrays.h"
#include "sim/run_modes.h"

namespace vel::optim {

struct CurveRef {
  const sim::TPole3000* Dist = nullptr;
  const sim::TPole3000* Zeit = nullptr;
  int N = 0;
};

// The nominal run and the runs with exit speeds raised / lowered by the tolerance.
CurveRef NominalRun(const sim::TSimFallOpt& s);
CurveRef RaisedRun(const sim::TSimFallOpt& s);
CurveRef LoweredRun(const sim::TSimFallOpt& s);

// The diagram's time at distance x: Zeit[1] at or before the first point;
// otherwise linear on the first step idx with Dist[idx+1] >= x (at most
// N-1), the mean of both times when the two distances are equal.
double CurveValueAtDistance(const CurveRef& c, double x);

// The time at which the run passes x: linear on the step idx from 1 on
// that is the last with Dist[idx+1] < x (at most N-1), extrapolated before
// the first and after the last point; Zeit[idx] when the distances are equal.
double TimeOfPassage(const CurveRef& c, double x);

// The distance at time t: linear on the step idx from 1 on that is the last
// with Zeit[idx+1] < t (at most N-1), extrapolated outside; Dist[idx] when
// the two times are equal.
double DistanceAtTime(const CurveRef& c, double t);

// Where and when a slot's nominal run has slowed to v (m/s): the crossing is
// searched at v + 0.1 m/s after the run first exceeds that speed, then
// interpolated (or extrapolated) linearly at v itself. A run that never
// falls to v + 0.1 gives its last step; Reached is then false.
struct TargetSpeedPoint {
  double X = 0.0;  // table position (m)
  double T = 0.0;  // s
  bool Reached = false;
};
TargetSpeedPoint FindTargetSpeedPoint(const sim::TSimFallOpt& s, double v);

// The time (s) of a slot's nominal run at table position x, the search
// starting near step x / ddx (ddx the integration step in m; a step of 0
// or less starts at step 1). The start step is kept within 1..NVystF.
double TimeAtDist(const sim::TSimFallOpt& s, double x, double ddx);

}  // namespace vel::optim
