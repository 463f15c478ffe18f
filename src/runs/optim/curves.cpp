/*
 * Reads values off the three runs of an optimisation case, each given as 1-based distance and time
 * arrays with a step count. CurveValueAtDistance, TimeOfPassage and DistanceAtTime interpolate
 * linearly between neighbouring steps. FindTargetSpeedPoint and TimeAtDist scan the nominal run
 * only.
 */
#include "runs/optim/curves.h"

#include <algorithm>
#include <cmath>

#include "platform/checked.h"

namespace vel::optim {

CurveRef NominalRun(const sim::TSimFallOpt& s) { return {&s.DistF, &s.ZeitF, s.NVystF}; }
CurveRef RaisedRun(const sim::TSimFallOpt& s) { return {&s.DistP, &s.ZeitP, s.NVystP}; }
CurveRef LoweredRun(const sim::TSimFallOpt& s) { return {&s.DistM, &s.ZeitM, s.NVystM}; }

double CurveValueAtDistance(const CurveRef& c, double x) {
  const sim::TPole3000& d = *c.Dist;
  const sim::TPole3000& z = *c.Zeit;
  // A distance at or before the first step, or a run of fewer than two steps, gives the first
  // time. Example: distances 0, 10, 20, times 0, 2, 6 and x 15 stop the scan at idx 2, giving 2 +
  // 5 * 4 / 10 = 4.
  if (x <= d[1] || c.N < 2) return z[1];
  int idx = 1;
  while (idx + 1 < c.N && !(d[idx + 1] >= x)) ++idx;
  // When two steps share a distance, the mean of their times is returned instead of dividing by
  // zero.
  if (d[idx + 1] == d[idx]) return (z[idx] + z[idx + 1]) / 2.0;
  return z[idx] + (x - d[idx]) * (z[idx + 1] - z[idx]) / (d[idx + 1] - d[idx]);
}

namespace {

// The value at key k of a run read as values over ascending keys: linear on
// the step idx from 1 on that is the last with keys[idx+1] < k (at most
// N-1), extrapolated outside, values[idx] when the two keys are equal.
double Lookup(const sim::TPole3000& keys, const sim::TPole3000& values, int n, double k) {
  if (n < 2) return values[1];
  int idx = 1;
  while (idx < n - 1 && k > keys[idx + 1]) ++idx;
  if (keys[idx + 1] == keys[idx]) return values[idx];
  return values[idx] + (k - keys[idx]) * (values[idx + 1] - values[idx]) / (keys[idx + 1] - keys[idx]);
}

}  // namespace

double TimeOfPassage(const CurveRef& c, double x) { return Lookup(*c.Dist, *c.Zeit, c.N, x); }

// The roles are swapped here: times are the keys and distances the values.
double DistanceAtTime(const CurveRef& c, double t) { return Lookup(*c.Zeit, *c.Dist, c.N, t); }

TargetSpeedPoint FindTargetSpeedPoint(const sim::TSimFallOpt& s, double v) {
  const int n = s.NVystF;
  const double limit = v + 0.1;
  int i = 1;
  while (i < n && s.GeschF[i] <= limit) ++i;
  while (i < n && !(s.GeschF[i + 1] <= limit)) ++i;
  TargetSpeedPoint p;
  p.Reached = i < n;
  if (i < n && s.GeschF[i + 1] != s.GeschF[i]) {
    // The point is interpolated to v itself, not to the limit, between steps i and i + 1.
    const double m = (v - s.GeschF[i]) / (s.GeschF[i + 1] - s.GeschF[i]);
    p.X = s.DistF[i] + (s.DistF[i + 1] - s.DistF[i]) * m;
    p.T = s.ZeitF[i] + (s.ZeitF[i + 1] - s.ZeitF[i]) * m;
  } else {
    p.X = s.DistF[i];
    p.T = s.ZeitF[i];
  }
  return p;
}

double TimeAtDist(const sim::TSimFallOpt& s, double x, double ddx) {
  const int n = s.NVystF;
  // The search starts at step x / ddx, for example x 10 and ddx 0.5 give step 20. The value is
  // clamped before Trunc so that the integer conversion stays in range, and a start that is not
  // finite uses step 1.
  const double start = ddx > 0.0 ? x / ddx : 1.0;
  int i = std::isfinite(start) ? Trunc(std::clamp(start, -1.0e9, 1.0e9)) : 1;
  i = std::max(std::min(i, n), 1);
  while (x < s.DistF[i] && i > 1) --i;
  while (i < n && !(x < s.DistF[i + 1])) ++i;
  // At the last step, or where two steps share a distance, the time of step i is returned as it
  // is.
  if (i < n && s.DistF[i + 1] != s.DistF[i])
    return s.ZeitF[i] + (x - s.DistF[i]) / (s.DistF[i + 1] - s.DistF[i]) * (s.ZeitF[i + 1] - s.ZeitF[i]);
  return s.ZeitF[i];
}

}  // namespace vel::optim
