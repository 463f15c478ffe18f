#include "sim/brake_air.h"

#include <algorithm>
#include <array>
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
  // s * p with s = +-1 is p or -p exactly: the sign is set without the
  // multiplication, one operation less on the air's chain.
  const double p = parabel(i, a);
  return s < 0.0 ? -p : p;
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

// The parabola of curve y over node interval m through the memo k: computed
// again when m or one of the three forces differs in any bit from those it
// was computed from.
Parabel KurvenParabelGemerkt(KennlinienMemo::Parabel& k, const TBremsKennlinie& y, int m) {
  const auto y0 = std::bit_cast<std::uint64_t>(y[m - 1]);
  const auto y1 = std::bit_cast<std::uint64_t>(y[m]);
  const auto y2 = std::bit_cast<std::uint64_t>(y[m + 1]);
  if (!k.valid || k.m != m || k.y0 != y0 || k.y1 != y1 || k.y2 != y2) {
    const auto& n = kSpeedNodes;
    const Parabel p = ParabelDurch(n[m - 1], n[m], n[m + 1], y[m - 1], y[m], y[m + 1]);
    k = {true, m, y0, y1, y2, p.a0, p.a1, p.a2};
  }
  return {k.a0, k.a1, k.a2};
}

// Force of one set of mass-step curves (count steps) at node interval m.
double CurveForce(const CheckedArray<TBremsKennlinie, 1, 10>& curves, int count, int m, double masse,
                  double v, KennlinienMemo::Parabel& memo) {
  if (count < 1) return 0.0;
  count = std::min(count, 10);
  int j = 1;
  while (j < count && !(curves[j][0] > masse)) ++j;
  return KurvenParabelGemerkt(memo, curves[j], m).At(v);
}

// atan(k / 256) for k = 0..256, correctly rounded.
constexpr std::array<double, 257> kArcTanStuetzen = {
    0.0, 0.0039062301319669718, 0.007812341060101111, 0.01171821360239413,
    0.015623728620476831, 0.019528767041413708, 0.023433209879467586, 0.027336938257824413,
    0.031239833430268277, 0.03514177680279678, 0.03904264995516699, 0.04294233466236217,
    0.046840712915969654, 0.05073766694546022, 0.05463307923935948, 0.05852683256630177,
    0.06241880999595735, 0.06630889491982349, 0.07019697107187052, 0.07408292254903373,
    0.0779666338315423, 0.08184798980307655, 0.08572687577074481, 0.08960317748487175,
    0.09347678115858947, 0.09734757348722367, 0.10121544166746667, 0.10508027341632953,
    0.10894195698986579, 0.11280038120165939, 0.11665543544106935, 0.12050700969122456,
    0.12435499454676144, 0.12819928123129815, 0.13203976161463876, 0.1358763282297013,
    0.13970887428916365, 0.14353729370182122, 0.14736148108865163, 0.15118133179858007,
    0.15499674192394097, 0.15880760831563107, 0.16261382859794857, 0.16641530118311493,
    0.1702119252854744, 0.1740036009353677, 0.17779022899267607, 0.18157171116003218,
    0.18534794999569476, 0.189118848926084, 0.19288431225797467, 0.196644245190345,
    0.2003985538258785, 0.20414714518211702, 0.207889927202263, 0.21162680876562978,
    0.21535769969773805, 0.21908251078005778, 0.22280115375939452, 0.22651354135691962,
    0.23021958727684372, 0.23391920621473344, 0.23761231386547124, 0.24129882693085883,
    0.24497866312686414, 0.24865174119051325, 0.2523179808864272, 0.25597730301300553,
    0.2596296294082575, 0.2632748829552824, 0.26691298758740045, 0.2705438682929366,
    0.2741674511196588, 0.27778366317887326, 0.28139243264917846, 0.2849936887798813,
    0.2885873618940774, 0.29217338339139876, 0.29575168575043154, 0.29932220253080744,
    0.3028848683749714, 0.3064396190096301, 0.30998639124688343, 0.3135251229850439,
    0.31705575320914703, 0.320578221991157, 0.3240924704898717, 0.32759844095053087,
    0.3310960767041321, 0.334585322166459, 0.33806612283682547, 0.3415384252965417,
    0.34500217720710513, 0.34845732730812207, 0.3519038254149648, 0.35534162241616835,
    0.35877067027057225, 0.3621909220042122, 0.3656023317069669, 0.3690048545289644,
    0.3723984466767542, 0.37578306540924894, 0.3791586690334418, 0.38252521689990515,
    0.38588266939807375, 0.3892309879513207, 0.3925701350118286, 0.3959000740552629,
    0.39922076957525254, 0.4025321870776825, 0.4058342930748041, 0.4091270550791683,
    0.4124104415973873, 0.4156844221237294, 0.41894896713355284, 0.4222040480765836,
    0.42544963737004227, 0.4286857083916258, 0.4319122354723482, 0.43512919388924687,
    0.43833655985795783, 0.44153431052516673, 0.44472242396093936, 0.4479008791509373,
    0.4510696559885235, 0.4542287352667625, 0.4573780986703208, 0.4605177287672711,
    0.4636476090008061, 0.4667677236808665, 0.46987805797568694, 0.4729785979032656,
    0.4760693303227612, 0.47915024292582253, 0.48222132422785374, 0.4852825635592213,
    0.48833395105640554, 0.4913754776531019, 0.49440713507127537, 0.49742891581217225,
    0.5004408131472942, 0.5034428211093364, 0.5064349344830967, 0.5094171487963564,
    0.5123894603107377, 0.5153518660125433, 0.518304363603578, 0.5212469514919582,
    0.5241796287829132, 0.5271023952695796, 0.5300152514237931, 0.5329181983868821,
    0.5358112379604637, 0.5386943725972466, 0.541567605391845, 0.5444309400716031,
    0.5472843809874369, 0.5501279331046931, 0.5529616019940283, 0.5557853938223135,
    0.5585993153435624, 0.5614033738898894, 0.5641975773624976, 0.5669819342227005,
    0.5697564534829784, 0.5725211446980724, 0.5752760179561178, 0.5780210838698195,
    0.5807563535676704, 0.5834818386852149, 0.5861975513563606, 0.5889035042047381,
    0.5915997103351114, 0.5942861833248413, 0.5969629372154015, 0.5996299865039514,
    0.6022873461349642, 0.604935031491914, 0.6075730583890224, 0.6102014430630652,
    0.6128202021652414, 0.6154293527531051, 0.6180289122825618, 0.6206188985999295,
    0.6231993299340659, 0.6257702248885632, 0.6283316024340097, 0.630883481900322,
    0.6334258829691446, 0.6359588256663214, 0.6384823303544376, 0.6409964177254321,
    0.6435011087932844, 0.6459964248867716, 0.6484823876423006, 0.6509590189968124,
    0.6534263411807619, 0.6558843767111708, 0.658333148384756, 0.6607726792711327,
    0.6632029927060933, 0.665624112284961, 0.6680360618560202, 0.6704388655140214,
    0.6728325475937632, 0.6752171326637499, 0.6775926455199252, 0.6799591111794819,
    0.6823165548747481, 0.684665002047149, 0.687004478341245, 0.6893350095988459,
    0.6916566218531999, 0.6939693413232598, 0.6962731944080236, 0.69856820768095,
    0.7008544078844502, 0.7031318219244538, 0.705400476865049, 0.7076603999231981,
    0.7099116184635249, 0.7121541599931787, 0.714388052156769, 0.7166133227313746,
    0.7188299996216245, 0.7210381108548516, 0.7232376845763179, 0.7254287490445107,
    0.7276113326265107, 0.7297854637934291, 0.7319511711159166, 0.7341084832597397,
    0.7362574289814281, 0.7383980371239895, 0.7405303366126927, 0.7426543564509179,
    0.7447701257160751, 0.7468776735555875, 0.7489770291829414, 0.7510682218738024,
    0.7531512809621944, 0.7552262358367449, 0.7572931159369924, 0.759351950749758,
    0.7614027698055784, 0.7634456026752018, 0.7654804789661445, 0.7675074283193083,
    0.7695264804056583, 0.7715376649229596, 0.7735410115925735, 0.7755365501563117,
    0.7775243103733478, 0.7795043220171863, 0.7814766148726883, 0.7834412187331518,
    0.7853981633974483,
};

// A table node: c = k / 256 and atan(c).
struct ArcTanStuetze {
  double c, atanC;
};

// The node nearest to r (0 <= r <= 1): k = 0..256.
int StuetzeZu(double r) { return static_cast<int>(r * 256.0 + 0.5); }
ArcTanStuetze StuetzeBei(int k) { return {k / 256.0, kArcTanStuetzen[static_cast<std::size_t>(k)]}; }

// atan(r) for 0 <= r <= 1 from the nearest node c = k / 256 by the addition
// theorem: atan(r) = atan(c) + atan(t) with t = (r - c) / (1 + r c), |t| at
// most 1/512, where t - t^3/3 + t^5/5 leaves out less than 1e-17 relative.
// stuetze(r) gives the node of r.
template <class Stuetze>
double ArcTanBis1Mit(double r, Stuetze stuetze) {
  const ArcTanStuetze s = stuetze(r);
  const double t = (r - s.c) / (1.0 + r * s.c);
  const double t2 = t * t;
  return s.atanC + (t + t * (t2 * (-1.0 / 3.0 + t2 * 0.2)));
}

// atan(y / x) as ArcTanQuotient states it, with the node through stuetze.
template <class Stuetze>
double ArcTanQuotientMit(double y, double x, Stuetze stuetze) {
  if (y >= 0.0 && x >= 0.0) {
    if (y <= x) {
      const double r = y / x;
      if (r <= 1.0) return ArcTanBis1Mit(r, stuetze);
    } else {
      const double r = x / y;
      if (r <= 1.0) return kPi / 2.0 - ArcTanBis1Mit(r, stuetze);
    }
  }
  return std::atan(y / x);  // a negative part, 0 / 0, infinity / infinity or NaN
}

// The node of r through the memo: taken anew when r's node is another one.
// On the usual path (the same node as the last call) the node's values come
// from the memo, not from r, and wait for nothing but the comparison.
ArcTanStuetze StuetzeGemerkt(AirMemo& m, double r) {
  const int k = StuetzeZu(r);
  if (k != m.atanNode) {
    const ArcTanStuetze s = StuetzeBei(k);
    m.atanNode = k;
    m.atanNodeArg = s.c;
    m.atanNodeValue = s.atanC;
  }
  return {m.atanNodeArg, m.atanNodeValue};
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
double ArcSinAusKomponenten(AirMemo& m, double a, double x, double y) {
  if (a > 0.0 && a < 1.0) return ArcTanQuotient(y, std::fabs(x), m);
  return ArcSinVoll(a);
}

}  // namespace

double ArcTanQuotient(double y, double x) {
  return ArcTanQuotientMit(y, x, [](double r) { return StuetzeBei(StuetzeZu(r)); });
}

double ArcTanQuotient(double y, double x, AirMemo& memo) {
  return ArcTanQuotientMit(y, x, [&memo](double r) { return StuetzeGemerkt(memo, r); });
}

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
  KennlinienMemo fresh;
  BremsKennlinie(d, kennStufe, kraft, leer, typ, masse, v, fresh);
}

void BremsKennlinie(const VelData& d, int kennStufe, double& kraft, double& leer, int typ, double masse,
                    double v, KennlinienMemo& memo) {
  kraft = BremsKraft(d, kennStufe, typ, masse, v, memo);
  leer = 0.0;
  if (!d.BremsArten.Contains(typ) || !d.BremsArten[typ]) return;
  const TBremsArt& art = *d.BremsArten[typ];
  leer = CurveForce(art.Leer, art.NLeer, std::clamp(kennStufe, 2, 8), masse, v, memo.leer);
}

double BremsKraft(const VelData& d, int kennStufe, int typ, double masse, double v, KennlinienMemo& memo) {
  if (!d.BremsArten.Contains(typ) || !d.BremsArten[typ]) return 0.0;
  const TBremsArt& art = *d.BremsArten[typ];
  return CurveForce(art.Kraft, art.NKraft, std::clamp(kennStufe, 2, 8), masse, v, memo.kraft);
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
    // A zone of one value adds (XWind - Xl) * 0 / length = 0: its value.
    p = length == 0.0 || d.Vlo[j] == d.Vlu[j]
            ? d.Vlu[j]
            : d.Vlu[j] + (e.XWind - d.Xl[j]) * (d.Vlo[j] - d.Vlu[j]) / length;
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
        // Relative wind along the track v + |w| cos, across it |w| sin. For
        // v >= 0 the arcsine's argument lies inside (0, 1) (the relative
        // wind is at least |w|, its cross part |w| sin with sin < 1 - 5e-14
        // below it), so the arctangent of the parts applies at once.
        if (e.VRel != 0.0) {
          e.AnstroemWinkel = v >= 0.0 ? ArcTanQuotient(t.sin * wa, v + wa * t.cos, e.Luft)
                                      : ArcSinAusKomponenten(e.Luft, t.sin * w / e.VRel, v + wa * t.cos, t.sin * wa);
        }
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
          e.AnstroemWinkel = ArcSinAusKomponenten(e.Luft, s, dd, across);
        } else if (dd > 0.0) {
          // The tail wind is faster than the group.
          e.AnstroemWinkel = kPi - ArcSinAusKomponenten(e.Luft, s, dd, across);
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
