#include "sim/brake_air.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vel::sim {

namespace {

constexpr double kPi = std::numbers::pi;

// The parabola through (x0, y0), (x1, y1), (x2, y2) in Newton form.
struct Parabel {
  double a0, a1, a2;
  double At(double x) const { return a0 + x * (a1 + a2 * x); }
};
Parabel ParabelDurch(double x0, double x1, double x2, double y0, double y1, double y2) {
  const double t = (y1 - y0) / (x1 - x0);
  const double a2 = ((y2 - y0) / (x2 - x0) - t) / (x2 - x1);
  const double a1 = t - (x1 + x0) * a2;
  const double a0 = y0 - t * x0 + a2 * x0 * x1;
  return {a0, a1, a2};
}

// The parabola of the air coefficient over the attack-angle interval i
// (nodes i-1, i, i+1; Ct(i) of the nodes 1..11 is entry i-1 of the array).
Parabel CtParabel(const Pole11& ct, int i) {
  const auto& n = kAngleNodes;
  const auto u = static_cast<std::size_t>(i);
  return ParabelDurch(n[u - 1], n[u], n[u + 1], ct[i - 2], ct[i - 1], ct[i]);
}

// The air coefficient at an angle; parabel(i, a) evaluates the parabola of
// interval i at a.
template <class ParabelBei>
double CtBeiWinkelMit(const Pole11& ct, double winkel, ParabelBei parabel) {
  // Ct(i) of the nodes 1..11 is entry i-1 of the array.
  auto c = [&](int i) { return ct[i - 1]; };
  double s = winkel < 0.0 ? -1.0 : 1.0;
  double a = std::fabs(winkel);
  if (a > kPi) a = 2.0 * kPi - a;
  if (a == kPi) return -s * c(1);
  if (a > kPi / 2.0) {
    a = kPi - a;
    s = -s;
  }
  if (a == kPi / 2.0) return 0.0;
  if (a == 0.0) return s * c(1);
  int i = 2;
  while (i < 10 && !(kAngleNodes[static_cast<std::size_t>(i)] >= a)) ++i;
  if (kAngleNodes[static_cast<std::size_t>(i)] == a) return s * c(i);
  return s * parabel(i, a);
}

// The air coefficient of the group through the parabolas kept in the memo;
// an interval's parabola is computed again when one of its three
// coefficients differs in any bit from those it was computed from.
double CtBeiWinkelGemerkt(AirMemo& m, const Pole11& ct, double winkel) {
  return CtBeiWinkelMit(ct, winkel, [&](int i, double a) {
    AirMemo::CtParabel& k = m.ct[i];
    const auto y0 = std::bit_cast<std::uint64_t>(ct[i - 2]);
    const auto y1 = std::bit_cast<std::uint64_t>(ct[i - 1]);
    const auto y2 = std::bit_cast<std::uint64_t>(ct[i]);
    if (!k.valid || k.y0 != y0 || k.y1 != y1 || k.y2 != y2) {
      const Parabel p = CtParabel(ct, i);
      k = {true, y0, y1, y2, p.a0, p.a1, p.a2};
    }
    return Parabel{k.a0, k.a1, k.a2}.At(a);
  });
}

// Force of one set of mass-step curves (count steps) at node interval m.
double CurveForce(const CheckedArray<TBremsKennlinie, 1, 10>& curves, int count, int m, double masse,
                  double v) {
  if (count < 1) return 0.0;
  count = std::min(count, 10);
  int j = 1;
  while (j < count && !(curves[j][0] > masse)) ++j;
  const TBremsKennlinie& y = curves[j];
  const auto& n = kSpeedNodes;
  return ParabelDurch(n[m - 1], n[m], n[m + 1], y[m - 1], y[m], y[m + 1]).At(v);
}

// Sine and cosine of the wind angle through the memo (keyed by the angle's
// bits, not by ==, so that +0/-0 or a NaN never picks up a wrong pair).
void SinCosGemerkt(AirMemo& m, double angle) {
  const auto bits = std::bit_cast<std::uint64_t>(angle);
  if (!m.angleValid || m.angleBits != bits) {
    m.sin = std::sin(angle);
    m.cos = std::cos(angle);
    m.angleBits = bits;
    m.angleValid = true;
  }
}

// ArcSinVoll(a) for the attack angle a = y / r of a relative wind with the
// components x along the track and y across it (r = sqrt(x^2 + y^2), y > 0).
// Inside (0, 1) the arcsine is the arctangent of a / sqrt(1 - a^2), which is
// y / |x|: the value follows from the components without the square root and
// the cancellation in 1 - a^2. The branches stay those of a itself.
double ArcSinAusKomponenten(double a, double x, double y) {
  if (a > 0.0 && a < 1.0) return std::atan(y / std::fabs(x));
  return ArcSinVoll(a);
}

}  // namespace

double ArcSinVoll(double a) {
  if (a == 0.0) return 0.0;
  if (a >= 1.0) return 1.570796;
  if (a > 0.0) return std::atan(a / std::sqrt(1.0 - a * a));
  if (a <= -1.0) return 4.712389;
  return 6.283185 - std::atan(std::fabs(a) / std::sqrt(1.0 - a * a));
}

int KennlinieStufe(double v) {
  if (v <= 0.0) return 2;
  int i = 7;
  while (i > 1 && kSpeedNodes[static_cast<std::size_t>(i)] > v) --i;
  return i + 1;
}

void BremsKennlinie(const VelData& d, int kennStufe, double& kraft, double& leer, int typ, double masse,
                    double v) {
  kraft = 0.0;
  leer = 0.0;
  if (!d.BremsArten.Contains(typ) || !d.BremsArten[typ]) return;
  const TBremsArt& art = *d.BremsArten[typ];
  const int m = std::clamp(kennStufe, 2, 8);
  kraft = CurveForce(art.Kraft, art.NKraft, m, masse, v);
  leer = CurveForce(art.Leer, art.NLeer, m, masse, v);
}

double CtBeiWinkel(const Pole11& ct, double winkel) {
  return CtBeiWinkelMit(ct, winkel, [&](int i, double a) { return CtParabel(ct, i).At(a); });
}

double MitVorzeichen(double a, double b) {
  if (b > 0.0) return std::fabs(a);
  if (b < 0.0) return -std::fabs(a);
  return a;
}

void WindAmOrt(SimulationStore& store) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  e.VWind = 0.0;
  if (d.Nxl <= 0) return;

  if (d.Nxr > 0) {
    int k = e.BogenIdx;
    // The first call of a run follows the track from the origin (Xr[1]) to
    // XWind; later calls only the last step.
    const bool first = !e.WindBegonnen;
    const double xAlt = first ? d.Xr[k] : e.XWindAlt;
    if (e.XWind <= d.Xr[k + 1]) {
      e.BetaAkt -= (first ? e.XWind - d.Xr[k] : d.Ddx) * d.Rb[k];
    } else {
      if (xAlt > d.Xr[k + 1]) {
        e.BetaAkt -= (d.Xr[k + 1] - d.Xr[k]) * d.Rb[k];
      } else {
        e.BetaAkt -= (d.Xr[k + 1] - xAlt) * d.Rb[k];
      }
      while (e.XWind > d.Xr[k + 1] && k + 1 < d.Nbog) {
        ++k;
        if (e.XWind > d.Xr[k + 1]) e.BetaAkt -= (d.Xr[k + 1] - d.Xr[k]) * d.Rb[k];
      }
      if (e.XWind > d.Xr[k]) e.BetaAkt -= (e.XWind - d.Xr[k]) * d.Rb[k];
      e.BogenIdx = k;
    }
  }
  e.WindBegonnen = true;
  e.WindWinkel = std::fabs(e.BetaAkt);

  const int nxl = std::min(d.Nxl, 20);
  int j = e.LuftIdx;
  while (j <= nxl && e.XWind >= d.Xl[j + 1]) ++j;
  e.LuftIdx = j;
  if (j > nxl) return;  // no wind beyond the last zone
  double p;
  if (e.XWind == d.Xl[j]) {
    p = (d.Vlu[j] + d.Vlo[j - 1]) / 2.0;
  } else {
    const double length = d.Xl[j + 1] - d.Xl[j];
    p = length == 0.0 ? d.Vlu[j] : d.Vlu[j] + (e.XWind - d.Xl[j]) * (d.Vlo[j] - d.Vlu[j]) / length;
  }
  e.VWind = d.Vlg * p / 100.0;
  if (e.VWind < 0.0) e.WindWinkel = std::fabs(kPi - e.WindWinkel);
}

void LuftWiderstand(SimulationStore& store, const TWagenGruppeN& group, double v) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  if (d.Nxl <= 0) {
    e.AnstroemWinkel = 0.0;
    e.VRel = v;
    e.VWind = 0.0;
  } else {
    if (e.WindWinkel > kPi) e.WindWinkel = 6.283185 - e.WindWinkel;
    e.AnstroemWinkel = 0.0;
    const double w = e.VWind;
    const double alpha = e.WindWinkel;
    if (alpha < 1.570796) {
      if (alpha == 0.0) {
        e.VRel = MitVorzeichen(v + std::fabs(w), w);  // head wind: speeds add
      } else {
        SinCosGemerkt(e.Luft, alpha);
        const AirMemo& t = e.Luft;
        const double wa = std::fabs(w);
        e.VRel = MitVorzeichen(std::sqrt(std::max(0.0, v * v + w * w + 2.0 * v * wa * t.cos)), w);
        // Relative wind along the track v + |w| cos, across it |w| sin.
        if (e.VRel != 0.0) e.AnstroemWinkel = ArcSinAusKomponenten(t.sin * w / e.VRel, v + wa * t.cos, t.sin * wa);
      }
    } else if (alpha == 1.570796) {
      e.VRel = MitVorzeichen(std::sqrt(v * v + w * w), w);
      if (e.VRel != 0.0) e.AnstroemWinkel = ArcSinVoll(w / e.VRel);
    } else {
      const double beta = kPi - alpha;
      SinCosGemerkt(e.Luft, beta);
      const AirMemo& t = e.Luft;
      e.VRel = MitVorzeichen(std::sqrt(std::max(0.0, v * v + w * w - 2.0 * v * std::fabs(w) * t.cos)), w);
      if (e.VRel == 0.0) {
        // A tail wind as fast as the group: no air deceleration at all.
        e.AnstroemWinkel = 1.570796;
        e.BLuft = 0.0;
        e.BOhneBrems = e.BOhneLuft;
        return;
      }
      const double s = t.sin * w / e.VRel;
      if (s >= 1.0) {
        e.AnstroemWinkel = 1.570796;
      } else {
        // Relative wind along the track |w| cos - v, across it |w| sin.
        const double dd = std::fabs(t.cos * w) - v;
        const double across = t.sin * std::fabs(w);
        if (dd < 0.0) {
          e.AnstroemWinkel = ArcSinAusKomponenten(s, dd, across);
        } else if (dd > 0.0) {
          e.AnstroemWinkel = kPi - ArcSinAusKomponenten(s, dd, across);  // the tail wind is faster than the group
        } else {
          e.AnstroemWinkel = 1.570796;
        }
      }
    }
  }
  e.BLuft = CtBeiWinkelGemerkt(e.Luft, group.Ct, e.AnstroemWinkel) * group.Fl * (e.VRel * e.VRel) /
            (16.0 * group.Fmq * group.Sg);
  e.BOhneBrems = e.BOhneLuft - e.BLuft;
}

}  // namespace vel::sim
