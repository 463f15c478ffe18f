#include "sim/integration_step.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/translation.h"
#include "sim/brake_air.h"
#include "sim/codes.h"
#include "sim/retarders.h"

namespace vel::sim {

namespace {

constexpr int kMaxIterations = 100;

// The rules of the time on 1/v are used while the speeds they combine lie
// within this factor of each other. Beyond it (just after a start at a very
// low speed, just before a standstill) 1/v is far from a polynomial over
// them and the rules miss the time by far (from 0.02 m/s by several
// seconds, even backwards); the time then follows the step's own model, v^2
// linear in distance: 2 dx / (V1 + V2).
constexpr double kQuadratureSpeedRatio = 2.0;

bool WithinQuadratureRatio(double a, double b) {
  return std::max(a, b) <= kQuadratureSpeedRatio * std::min(a, b);
}
bool WithinQuadratureRatio(double a, double b, double c) {
  return std::max(a, std::max(b, c)) <= kQuadratureSpeedRatio * std::min(a, std::min(b, c));
}

using SavedStep = StepSnapshot;

void SaveRetarders(const SimulationStore& store, SavedStep& saved, int upTo) {
  upTo = std::min(upTo, kSentinelRetarder);
  for (int r = saved.hi + 1; r <= upTo; ++r) {
    saved.achsenAufBremse[r] = store.engine.AchsenAufBremse[r];
    saved.naechsteAchse[r] = store.engine.NaechsteAchse[r];
    saved.bremseEin[r] = store.engine.BremseEin[r];
    saved.einschaltErreicht[r] = store.engine.EinschaltErreicht[r];
    saved.bremseAusVaus[r] = store.engine.BremseAusVaus[r];
    saved.abgeschaltet[r] = store.engine.Abgeschaltet[r];
    saved.vaus[r] = store.data.Vaus[r];
  }
  saved.hi = std::max(saved.hi, upTo);
}

// The axle states of the step start, once per step, before the first of
// them changes.
void SaveAxles(const SimulationStore& store, SavedStep& saved) {
  if (saved.axlesSaved) return;
  saved.achsZustand.CopyRange(store.engine.AchsZustand, 1, saved.axles);
  saved.axlesSaved = true;
  saved.changed = true;
}

void Save(const SimulationStore& store, const TWagenGruppeN& group, SavedStep& saved) {
  const EngineState& e = store.engine;
  saved.axles = group.NAchs;
  saved.axlesSaved = false;
  saved.changed = false;
  saved.lo = e.IBremsVon;
  saved.hi = saved.lo - 1;
  SaveRetarders(store, saved, e.IBremsBis + 1);
  saved.nZeilen = e.NZeilen;
  saved.ivBKINA = store.data.IvBKINA;
}

void Restore(SimulationStore& store, const SavedStep& saved) {
  EngineState& e = store.engine;
  if (saved.axlesSaved) e.AchsZustand.CopyRange(saved.achsZustand, 1, saved.axles);
  for (int r = saved.lo; r <= saved.hi; ++r) {
    // AbschaltGemeldet and Abgeschaltet stay as the iterations left them;
    // the rows of this iteration are written anew.
    e.AbschaltZeile[r] = false;
    if (!saved.changed) continue;
    e.AchsenAufBremse[r] = saved.achsenAufBremse[r];
    e.NaechsteAchse[r] = saved.naechsteAchse[r];
    e.BremseEin[r] = saved.bremseEin[r];
    e.EinschaltErreicht[r] = saved.einschaltErreicht[r];
    e.BremseAusVaus[r] = saved.bremseAusVaus[r];
    store.data.Vaus[r] = saved.vaus[r];
  }
  e.NZeilen = saved.nZeilen;
  store.data.IvBKINA = saved.ivBKINA;
}

// An event row: distance from the summit, acceleration BOhneBrems + BBrems.
void EventRow(SimulationStore& store, std::uint8_t code, double xTrack, double speed, double time, double w) {
  if (!store.data.EreignisseProtokollieren) return;
  const EngineState& e = store.engine;
  TracingZeile(store, code, xTrack - store.data.Xgipf, e.BOhneBrems + e.BBrems, speed, time, w);
}

int LastInRange(const SimulationStore& store) {
  return std::min(store.engine.IBremsBis, std::min(store.data.Nxbr, kMaxRetarders));
}

// Remaining control length of code-6 retarder r (axle metres).
double Rest6(const EngineState& e, int r) { return e.Laenge6[r] - e.Belegt6[r]; }

// The second of a pair takes its control length from the first while the
// first is in the range; once the group has left the first, the second
// counts and uses up the rest of the pair's length on its own.
bool FollowsItsFirst(const EngineState& e, const VelData& d, int r) {
  return d.Kodd[r] == kPairSecond && r - 1 >= e.IBremsVon;
}

// Target curve and braking share of the code-6 retarders for the current
// sub-interval (BMittel holds the mean acceleration without them on entry).
void Typ6Regelung(SimulationStore& store, const TWagenGruppeN& group) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  e.NAchsBremsend = 0;
  e.BSumme6 = 0.0;
  e.Typ6Bremst = false;
  // Sentinels above any real target speed (m/s): 100 nothing evaluated yet, 99 control not begun.
  e.VSoll = 100.0;
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (!e.Typ6Ein[r]) continue;
    e.BIst[r] = 0.0;
    const double rest = Rest6(e, r);
    if (rest > 0.0) {
      e.VSollBremse[r] = std::sqrt(std::max(0.0, d.Vaus[r] * d.Vaus[r] - 2.0 * rest * e.BSoll0[r]));
    } else {
      e.VSollBremse[r] = e.VAkt + 1.0;  // nothing left to control
    }
    e.AchsenBremsend[r] = e.VAkt >= e.VSollBremse[r] - d.Q ? e.AchsenAufBremse[r] : 0;
    e.NAchsBremsend += e.AchsenBremsend[r];
  }
  if (e.Typ6Aktiv && e.NAchsBremsend >= 1) {
    double lowest = 100.0;
    for (int r = e.IBremsVon; r <= last; ++r) {
      if (e.Typ6Ein[r]) lowest = std::min(lowest, e.VSollBremse[r]);
    }
    e.VSoll = e.RegelungBegonnen ? lowest : 99.0;
    const double c = e.BMittel / e.NAchsBremsend;
    for (int r = e.IBremsVon; r <= last; ++r) {
      if (!e.Typ6Ein[r] || e.AchsenBremsend[r] <= 0) continue;
      const double rest = Rest6(e, r);
      if (!(rest > 0.0)) continue;
      e.BSoll[r] = -(e.VAkt * e.VAkt - d.Vaus[r] * d.Vaus[r]) / (2.0 * rest);
      if (c >= e.BSoll[r]) {
        const double capacity = e.BTyp6[r] / group.Sg / group.Fmq * d.Wbr[r] / 100.0;
        e.BIst[r] = std::max(e.AchsenBremsend[r] * (e.BSoll[r] - c), capacity);
      } else {
        e.BIst[r] = 0.0;
      }
      e.BSumme6 += e.BIst[r];
    }
    e.BMittel += e.BSumme6;
    e.Typ6Bremst = e.BSumme6 != 0.0;
  }
  e.BMittel6 = e.BMittel;
}

// End speed of the current sub-interval of length h from VAkt.
double EndSpeed(const SimulationStore& store, double h) {
  const EngineState& e = store.engine;
  const double w = e.Typ6Aktiv ? e.VAkt * std::fabs(e.VAkt) + 2.0 * h * e.BMittel
                               : (e.BAlt + e.BOhneBrems + 2.0 * e.BBrems) * h + e.VAkt * std::fabs(e.VAkt);
  return w > store.data.Q ? std::sqrt(w) : 0.0;
}

// Applies boundary j (reached at the end of a sub-interval) to the axle states.
void ApplyBoundary(SimulationStore& store, const TWagenGruppeN& group, int j) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int k = e.TIArt[j];
  const double at = e.TIPos[j];
  const int last = LastInRange(store);
  if (k > 0) {
    const int state = e.AchsZustand[k];
    if (state < 0) {
      const int r = -state;
      if (r <= kMaxRetarders && std::fabs(at - group.Abszisse[k] - d.Xbu[r]) <= d.Q) {
        e.AchsZustand[k] = r;
        ++e.AchsenAufBremse[r];
        ++e.NaechsteAchse[r];
      }
    } else if (state > 0) {
      const int r = state;
      e.AchsZustand[k] = -(r + 1);
      --e.AchsenAufBremse[r];
      if (k == 1 && e.IBremsBis < d.Inxbr) e.IBremsBis = std::min(std::max(e.IBremsBis, r + 1), d.Inxbr);
    }
  }
  // Every retarder whose switch-on point the group's front has reached.
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (!e.EinschaltErreicht[r] && d.Xein[r] <= at + d.Q) e.EinschaltErreicht[r] = true;
  }
}

// The switch-on rows of a plain boundary: every retarder of the range whose
// switch-on point the group's front reaches there (the rule with which the
// boundary is applied) is reported once, also when the point lies on a grid
// point, where the boundary is the step end.
void SwitchOnRows(SimulationStore& store, double at) {
  EngineState& e = store.engine;
  if (!e.SchaltpunkteVoraus) return;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (e.EinschaltErreicht[r] || !(d.Xein[r] <= at + d.Q)) continue;
    EventRow(store, kEventSwitchOn, at, e.VE, e.T2, r);
    e.EinschaltErreicht[r] = true;
  }
}

// Event rows of the boundaries reached at the end of the current
// sub-interval, before they are applied. Several boundaries of one axle in
// the same batch follow each other: off a retarder and onto the next, or onto
// a short retarder and off it again.
void BoundaryEvents(SimulationStore& store, const TWagenGruppeN& group, double xStart, double length) {
  EngineState& e = store.engine;
  VelData& d = store.data;
  // A step without boundaries writes no axle and step-end rows (lengths
  // compared with a margin: XE - XA of a full step may differ from Ddx in
  // the last bit); a switch-on point at its end is still reported.
  const bool split = e.NTI > 1 || length < d.Ddx - 1e-9;
  if (!split) {
    SwitchOnRows(store, e.TIPos[1]);  // the step end, its only boundary
    return;
  }
  int batchAxle[kMaxBoundaries + 1];
  int batchState[kMaxBoundaries + 1];
  int batch = 0;
  for (int j = e.NaechsteGrenze; j <= e.NTI && e.TIPos[j] <= e.XE + d.Q; ++j) {
    const int k = e.TIArt[j];
    const double at = e.TIPos[j];
    if (k > 0) {
      int* state = nullptr;
      for (int b = 0; b < batch; ++b) {
        if (batchAxle[b] == k) state = &batchState[b];
      }
      if (state == nullptr) {
        batchAxle[batch] = k;
        batchState[batch] = e.AchsZustand[k];
        state = &batchState[batch++];
      }
      if (*state < 0) {
        const int r = -*state;
        if (r <= kMaxRetarders && d.Kod[r] == kKodSkid && k == 1) {
          // Packed like the value below as axle 1 on retarder 1, whatever the skid's own number.
          EventRow(store, kEventSkidOn, at, e.VE, e.T2, 1.01);
        } else {
          // One double holds both: the axle in the whole part, the retarder (at most 50) in the hundredths.
          EventRow(store, kEventAxleOn, at, e.VE, e.T2, k + r / 100.0);
        }
        *state = r;
      } else if (*state > 0) {
        const int r = *state;
        const int c = d.Kod[r];
        if (k == group.NAchs && (c == kKodPlain3 || c == kKodAxlePolynomial4) && e.Abgeschaltet[r] &&
            std::fabs(e.VE - d.Vaus[r]) < 0.01 && d.ZielPlan[std::min(r, 50)].Paar != kPairFirst) {
          // The last axle leaves a retarder that released the group: exactly its exit speed.
          e.VE = d.Vaus[r];
          e.VPred = d.Vaus[r];
        }
        EventRow(store, kEventAxleOff, at, e.VE, e.T2, k + r / 100.0);
        *state = -(r + 1);
      }
    } else {
      SwitchOnRows(store, at);
      if (j == e.NTI && e.NZeilen > e.ZeilenBeiSchrittBeginn && d.Trace->TeilSchr[e.NZeilen] != kEventNone &&
          xStart + d.Ddx <= d.XRaster0) {
        EventRow(store, kEventStepEnd, at, e.VE, e.T2, 0.0);
      }
    }
  }
}

// The repeated scan for the boundaries of this step (axles onto and off the
// retarders, switch-on points), on the saved state; it only builds the list.
// A bound reached within Q beyond the step end counts in this step, at the
// step end: the sub-intervals and their rows never run past it.
void EventScan(SimulationStore& store, const TWagenGruppeN& group, SavedStep& saved) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const double q = d.Q;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = e.IBremsVon; r <= LastInRange(store); ++r) {
      const int k = e.NaechsteAchse[r];
      if (k <= group.NAchs && e.AchsZustand[k] == -r && e.XE - group.Abszisse[k] + q >= d.Xbu[r]) {
        SaveAxles(store, saved);
        e.AchsZustand[k] = r;
        TeilIntervallEinfuegen(store, k, std::clamp(d.Xbu[r] + group.Abszisse[k], e.XA, e.XE));
        ++e.NaechsteAchse[r];
        ++e.AchsenAufBremse[r];
        changed = true;
        if (k == 1 && r == e.IBremsBis && e.IBremsBis < d.Inxbr) {
          SaveRetarders(store, saved, e.IBremsBis + 2);
          ++e.IBremsBis;
        }
      }
      if (e.AchsenAufBremse[r] > 0) {
        const int front = e.NaechsteAchse[r] - e.AchsenAufBremse[r];
        if (e.AchsZustand[front] == r && e.XE - group.Abszisse[front] + q >= d.Xbo[r]) {
          SaveAxles(store, saved);
          e.AchsZustand[front] = -(r + 1);
          TeilIntervallEinfuegen(store, front, std::clamp(d.Xbo[r] + group.Abszisse[front], e.XA, e.XE));
          --e.AchsenAufBremse[r];
          changed = true;
        }
      }
      if (!e.EinschaltErreicht[r] && d.Xein[r] < e.XE && d.Xein[r] > e.XA) {
        TeilIntervallEinfuegen(store, 0, d.Xein[r]);
      }
    }
  }
}

// One pass over the sub-intervals of the step with the current end-speed
// guess V2; leaves the new end speed in VPred.
void SubIntervalPass(SimulationStore& store, const TWagenGruppeN& group, double xStart, double xZiel) {
  EngineState& e = store.engine;
  VelData& d = store.data;
  e.XA = d.XRaster0 - d.Ddx;
  e.VA = e.V1;
  e.TA = e.T1;
  for (int r = e.IBremsVon; r <= std::min(e.IBremsBis + 1, kSentinelRetarder); ++r) {
    e.Belegt6[r] = 0.0;
    e.BSoll[r] = 0.0;
  }
  double stepSum = 0.0;
  e.NaechsteGrenze = 1;
  for (int k = 1; k <= e.NTI; ++k) {
    if (k < e.NaechsteGrenze) continue;  // reached together with an earlier boundary
    const double subStart = e.XA;
    e.XE = e.TIPos[k];
    if (e.VA <= d.Q && e.BOhneBrems + e.BBrems <= d.Q) {
      // Standing and not driven: nothing moves; the piece keeps the
      // deceleration it had, weighted with its length like any other.
      e.BTeil = e.BBrems * (e.XE - e.XA);
    } else {
      TeilIntervallRechnen(store, group, k, xStart, xZiel);
      e.VA = e.VPred;
    }
    const double moved = e.XE - subStart;
    const int last = LastInRange(store);
    for (int r = e.IBremsVon; r <= last; ++r) {
      if (d.Kod[r] != kKodSpeedControlled6 || FollowsItsFirst(e, d, r)) continue;
      const bool pair = d.Kodd[r] == kPairFirst;
      const int axles = e.AchsenAufBremse[r] + (pair ? e.AchsenAufBremse[r + 1] : 0);
      e.Belegt6[r] += axles * moved;
      if (pair) e.Belegt6[r + 1] = e.Belegt6[r];
    }
    stepSum += e.BTeil;
    e.XA = e.XE;
    int j = e.NaechsteGrenze;
    while (j <= e.NTI && e.TIPos[j] <= e.XE + d.Q) ApplyBoundary(store, group, j++);
    e.NaechsteGrenze = j;
    const int m = e.IBremsVausMax;
    if (m >= 1 && m <= kMaxRetarders && d.Kod[m] <= kKodAxlePolynomial2 && e.BremseEin[m] &&
        d.Vaus[m] < 1000.0 && d.Vaus[m] > e.VPred) {
      e.BremseEin[m] = false;  // the group is slower than this retarder's exit speed: out of service
    }
    if (e.XE >= d.XRaster0 - d.Q) break;
  }
  e.BBrems = stepSum / d.Ddx;
}

}  // namespace

void TeilIntervallEinfuegen(SimulationStore& store, std::int32_t art, double x) {
  EngineState& e = store.engine;
  int i = 1;
  while (i <= e.NTI && !(e.TIPos[i] > x)) ++i;
  if (i > e.NTI) i = e.NTI;  // before the step end
  if (art == 0 && i > 1 && e.TIPos[i - 1] == x && e.TIArt[i - 1] == 0) return;
  if (e.NTI >= kMaxBoundaries) throw EVelmarot(Translate("IntegrationStep", " Zu viele Teilintervalle !"));
  ++e.NTI;
  for (int j = e.NTI; j > i; --j) {
    e.TIPos[j] = e.TIPos[j - 1];
    e.TIArt[j] = e.TIArt[j - 1];
  }
  e.TIPos[i] = x;
  e.TIArt[i] = art;
}

void TracingZeile(SimulationStore& store, std::uint8_t code, double dist, double besch, double gesch,
                  double zeit, double w) {
  EngineState& e = store.engine;
  VelData& d = store.data;
  if (e.NZeilen >= kMaxSteps) return;
  const int row = ++e.NZeilen;
  StepArrays& t = *d.Trace;
  t.Dist[row] = dist;
  t.Besch[row] = besch;
  t.Gesch[row] = gesch;
  t.Zeit[row] = zeit;
  t.Bbrems[row] = e.BBrems;
  t.Bluft[row] = e.BLuft;
  t.Vluft[row] = w;
  t.Vrelat[row] = e.VRel;
  t.TeilSchr[row] = code;
  d.TraceFilled = std::max(d.TraceFilled, row + 1);
}

void ZeitZuwachs(SimulationStore& store, double dx) {
  EngineState& e = store.engine;
  const int n = e.IRaster;
  const double integrated = e.T2;  // the step end's time from its sub-intervals
  auto meanSpeed = [&] { return e.T1 + 2.0 * dx / (e.V1 + e.V2); };
  auto threePoint = [&] {
    if (!WithinQuadratureRatio(e.V0, e.V1, e.V2)) return meanSpeed();
    return e.T1 + dx * (-1.0 / e.V0 + 8.0 / e.V1 + 5.0 / e.V2) / 12.0;
  };
  auto trapezoid = [&] {
    if (!WithinQuadratureRatio(e.V1, e.V2)) return meanSpeed();
    return e.T1 + dx * (1.0 / e.V1 + 1.0 / e.V2) / 2.0;
  };
  double t;
  if (e.FlagNeustart) {
    const int d = n - e.NeustartRaster;
    if (d >= 3 && e.V0 > 0.0 && e.V1 > 0.0) {
      t = threePoint();
    } else if (d == 1 || !(e.V1 > 0.0)) {
      t = e.T1 + 2.0 * dx / e.V2;
    } else {
      t = trapezoid();
    }
  } else {
    const int d = n - store.data.IStartRaster;
    if (d < 2) return;
    if (d >= 3 && e.V0 > 0.0 && e.V1 > 0.0) {
      t = threePoint();
    } else if (e.V1 > 0.0) {
      t = trapezoid();
    } else {
      t = e.T1 + 2.0 * dx / e.V2;  // from rest: the mean speed is V2 / 2
    }
  }
  // Time never runs backwards: where the rule would put the step end before
  // the last row written, the mean-speed rule, and where that does too, the
  // step's own integration over its sub-intervals, whose rows are in order.
  const double last = e.NZeilen >= 1 ? store.data.Trace->Zeit[e.NZeilen] : e.T1;
  if (t < last) t = meanSpeed();
  if (t < last && integrated >= last) t = integrated;
  e.T2 = t;
}

namespace {

// Iteration on the end speed of a step: the last error, and once it stops
// shrinking a bracket [lower, upper] whose ends keep residuals of opposite
// sign.
struct EndSpeedIteration {
  double lastError = 10.0;
  bool bisecting = false;
  double lower = 0.0, upper = 1.0;
  double lowerSign = 0.0;

  // The next guess into VPred from the guess V2 and its image VPred; true
  // when the iteration has converged.
  bool Next(EngineState& e, double q) {
    const double diff = e.VPred - e.V2;
    if (std::fabs(diff) > q) {
      if (bisecting || std::fabs(diff) >= std::fabs(lastError)) {
        const double sign = diff > 0.0 ? 1.0 : -1.0;
        if (!bisecting) {
          // The guess V2 and its image VPred bracket the end speed when the
          // step's image function falls (the case where the plain iteration
          // stops shrinking).
          bisecting = true;
          lower = e.V2;
          lowerSign = sign;
          upper = e.VPred;
        } else if (sign == lowerSign) {
          lower = e.V2;
        } else {
          upper = e.V2;
        }
        e.VPred = (upper + lower) / 2.0;
      } else {
        lastError = diff;
      }
    }
    return std::fabs(diff) <= q || (bisecting && std::fabs(upper - lower) < q / 10.0);
  }
};

// First guess of the step's end speed: from the accelerations at both grid
// points once the history holds them, else the previous speed.
void PredictEndSpeed(SimulationStore& store, int step) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  e.VQuadrat = std::fabs(e.V1 * e.V1 + (e.BAlt + e.BOhneBrems) * d.Ddx);
  if (step > 2) {
    e.VPred = e.VQuadrat >= d.Q ? std::sqrt(e.VQuadrat) : 0.0;
  } else {
    e.VPred = e.V2;
  }
}

// The sub-interval list holds the step end only; the state at the start of
// the step is saved for every iteration.
void BeginStep(SimulationStore& store, const TWagenGruppeN& group) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  e.NTI = 1;
  e.TIPos[1] = d.XRaster0;
  e.TIArt[1] = 0;
  e.XA = d.XRaster0 - d.Ddx;
  e.XE = d.XRaster0;
  Save(store, group, e.Gesichert);
  e.ZeilenBeiSchrittBeginn = e.NZeilen;
}

// One iteration of the end speed: the saved state back, then the step
// integrated from V1 with the guess V2 = VPred; leaves the image in VPred.
void IterateStep(SimulationStore& store, const TWagenGruppeN& group, int step, double xStart, double xZiel) {
  EngineState& e = store.engine;
  VelData& d = store.data;
  const double q = d.Q;
  Restore(store, e.Gesichert);
  for (int r = e.IBremsVon; r <= LastInRange(store); ++r) {
    const int c = d.Kod[r];
    if ((c == kKodPlain3 || c == kKodAxlePolynomial4) && e.AbschaltGemeldet[r] && d.Vaus[r] + q < e.VPred &&
        e.EinschaltErreicht[r]) {
      e.AbschaltGemeldet[r] = false;
    }
  }
  e.V2 = e.VPred;
  LuftWiderstand(store, group, e.V2);
  e.T2 = e.T1;
  e.AuslaufImTeilintervall = false;

  if (step >= 2 && d.Nxbr >= 1) {
    e.Gesichert.changed = true;
    SubIntervalPass(store, group, xStart, xZiel);
  } else if (step >= 2) {
    const double s = e.V1 * e.V1 + (e.BAlt + e.BOhneBrems) * d.Ddx;
    e.VPred = s >= q ? MitVorzeichen(std::sqrt(std::fabs(s)), s) : 0.0;
  }
}

// Code-6 bookkeeping of the converged step: the axle metres used come off
// the control lengths.
void UseControlLengths(SimulationStore& store) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (d.Kod[r] != kKodSpeedControlled6 || FollowsItsFirst(e, d, r)) continue;
    e.Laenge6[r] -= e.Belegt6[r];
    e.Belegt6[r] = 0.0;
    if (d.Kodd[r] == kPairFirst && r + 1 <= kSentinelRetarder) {
      e.Laenge6[r + 1] = e.Laenge6[r];
      e.Belegt6[r + 1] = 0.0;
    }
  }
}

// The end of the step: codes 0..2 released in its last sub-interval stay off
// until the speed rises above their exit speed; the air at the end speed; the
// first retarder of the range drops out once the last axle has left it.
// The air is computed again only when the end speed differs in any bit from
// the guess V2 of the last iteration: otherwise that iteration computed it
// already at the same speed, and nothing in between changes its inputs.
void EndStep(SimulationStore& store, const TWagenGruppeN& group) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  if (e.AuslaufImTeilintervall) {
    for (int r = e.IBremsVon; r <= last; ++r) {
      if (d.Kod[r] <= kKodAxlePolynomial2 && d.Vaus[r] + d.Q > e.VPred) e.BremseAusVaus[r] = true;
    }
  }
  if (std::bit_cast<std::uint64_t>(e.VPred) != std::bit_cast<std::uint64_t>(e.V2)) {
    LuftWiderstand(store, group, e.VPred);
  }
  if (e.IBremsVon < e.IBremsBis && e.IBremsBis <= d.Nxbr && d.XRaster0 > d.Xbo[e.IBremsVon] + group.Ok9()) {
    ++e.IBremsVon;
  }
}

// ---- the steps of one sub-interval ---------------------------------------------------

// The sub-interval k from XA to TIPos[k] and a first guess of its end speed;
// returns its length.
double BeginSubInterval(SimulationStore& store, std::int32_t k) {
  EngineState& e = store.engine;
  e.XE = e.TIPos[k];
  e.VAkt = e.VA;
  e.VE = e.V2;
  const double h = e.XE - e.XA;
  e.BTeil = 0.0;
  e.AuslaufImTeilintervall = false;
  if (k == e.NTI) {
    e.VPred = e.V2;
  } else {
    const double sq = e.V1 * e.V1 + h * (e.BAlt + e.BOhneBrems);
    e.VPred = sq >= store.data.Q ? std::sqrt(sq) : 0.0;
  }
  return h;
}

// Retarders switched off at their exit speed come on again above it.
void SwitchOnAgain(SimulationStore& store) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (e.BremseAusVaus[r] && d.Vaus[r] + d.Q < e.VE) {
      e.BremseAusVaus[r] = false;
      EventRow(store, kEventSwitchOn, e.XA, e.VAkt, e.TA, r);
    }
  }
}

// The retarder forces at speed v and the mean acceleration of the piece.
void ForcesAt(SimulationStore& store, const TWagenGruppeN& group, double v) {
  EngineState& e = store.engine;
  BremsBeschl(store, group, v);
  e.BMittel = (e.BAlt + e.BOhneBrems) / 2.0 + e.BBrems;
  e.BMittelOhne6 = e.BMittel;
}

// Switch-on points at the start of the piece and the start of the code-6
// control; a group accelerating through a code-6 exit speed inside the piece
// starts the control where it reaches it (the piece is shortened to h).
void SwitchOnPointsAndControlStart(SimulationStore& store, const TWagenGruppeN& group, double& h) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  const double q = d.Q;
  if (e.IBremsVon > last) return;
  const double head = e.XE - group.Ok1() + q;  // the first axle at the end of the piece, with the margin
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (!(head >= d.Xbu[r])) continue;
    if (d.Xein[r] > d.Xgipf && std::fabs(d.Xein[r] - e.XA) < q) e.EinschaltErreicht[r] = true;
    if (d.Kod[r] != kKodSpeedControlled6) continue;
    const double vaus = d.Vaus[r];
    const double rest = Rest6(e, r);
    if (e.VAkt > vaus && e.BSoll0[r] == -1.0 && rest != 0.0) {
      e.BSoll0[r] = -(e.VAkt * e.VAkt - vaus * vaus) / 2.0 / rest;
      if (r == e.IBremsVon) e.RegelungBegonnen = true;
    }
    if (e.BSoll0[r] == -1.0 && e.VAkt < vaus && vaus <= e.VE && e.BMittel > 0.0) {
      const double dist = std::min((vaus * vaus - e.VAkt * e.VAkt) / 2.0 / e.BMittel, h);
      e.TA += e.VAkt + vaus > 0.0 ? 2.0 * dist / (e.VAkt + vaus) : 0.0;
      e.BTeil += dist * e.BBrems;
      h -= dist;
      e.XA += dist;
      e.VAkt = vaus;
      e.BSoll0[r] = 0.0;
      if (d.Kodd[r] == kPairFirst) e.BSoll0[r + 1] = 0.0;
      if (d.Kodd[r] == kPairSecond) e.BSoll0[r - 1] = 0.0;
      e.RegelungBegonnen = true;
    }
  }
}

// A conveyor pushes at most up to its exit speed over the piece of length h.
void ConveyorLimit(SimulationStore& store, double h) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const int last = LastInRange(store);
  for (int r = e.IBremsVon; r <= last; ++r) {
    if (d.Kod[r] != kKodConveyor9 || e.AchsenAufBremse[r] <= 0) continue;
    const double vaus = d.Vaus[r];
    if (e.BBrems > 0.0 && h > 0.0 &&
        e.VAkt * e.VAkt + (e.BAlt + e.BOhneBrems + 2.0 * e.BBrems) * h > vaus * vaus) {
      const double before = e.BBrems;
      e.BBrems = ((vaus * vaus - e.VAkt * e.VAkt) / h - e.BAlt - e.BOhneBrems) / 2.0;
      e.BMittel += e.BBrems - before;
    }
  }
}

// The highest acting exit speed reached inside the piece: the retarders that
// release there are switched off and the rest of the piece (h shortened to
// it) is integrated with the forces of those still acting.
void ReleaseInsideSubInterval(SimulationStore& store, const TWagenGruppeN& group, double& h, double xZiel) {
  EngineState& e = store.engine;
  VelData& d = store.data;
  const int last = LastInRange(store);
  const double q = d.Q;
  if (!(e.BremseAktiv && e.VausMaxAktiv > 0.0 && e.VPred < e.VausMaxAktiv + q)) return;
  const double vmax = e.VausMaxAktiv;
  double aSum = e.BAlt + e.BOhneBrems + 2.0 * e.BBrems;
  double b = 0.0;  // distance from XA to where vmax is reached
  if (e.Typ6Aktiv) {
    if (e.BMittel == 0.0) return;
    b = -(e.VAkt * e.VAkt - vmax * vmax) / 2.0 / e.BMittel;
  } else if (e.XE + d.Xnull >= xZiel) {
    b = xZiel - e.XA - d.Xnull;
    if (d.Inxbr >= 1 && d.Kod[d.Inxbr] == kKodPlain3 && b > 0.0) {
      // Brake so that exactly the exit speed is reached at the target.
      e.BBrems = (e.VAkt * e.VAkt - vmax * vmax) * (-0.5) / b - (e.BAlt + e.BOhneBrems) / 2.0;
      aSum = e.BAlt + e.BOhneBrems + 2.0 * e.BBrems;
    }
  } else if (aSum != 0.0) {
    b = -(e.VAkt * e.VAkt - vmax * vmax) / aSum;
  } else {
    return;
  }
  b = std::max(b, 0.0);
  const double sq = b * aSum + e.VAkt * e.VAkt;
  const double vb = sq <= q ? vmax : std::sqrt(sq);
  if (!(e.XA + b <= e.XE)) return;
  const double tCross = e.TA + (e.VAkt + vb > 0.0 ? 2.0 * b / (e.VAkt + vb) : 0.0);
  for (int r = e.IBremsVon; r <= last; ++r) {
    const bool firstInRun = !e.Gesichert.abgeschaltet[r] && !e.AbschaltZeile[r];
    if (e.VA > d.Vaus[r] && (!e.AbschaltGemeldet[r] || firstInRun) && d.Vaus[r] + q > vb &&
        d.Kod[r] < kKodRegulator5 && e.AchsenAufBremse[r] > 0) {
      EventRow(store, kEventSwitchOff, e.XA + b, vb, tCross, r);
      e.AbschaltZeile[r] = true;
      e.AbschaltGemeldet[r] = true;
      e.Abgeschaltet[r] = true;
      if (d.Kod[r] <= kKodAxlePolynomial2) e.BremseAusVaus[r] = true;
    }
  }
  const int m = e.IBremsVausMax;
  if (m >= 1 && m <= kMaxRetarders && d.Kod[m] == kKodSkid) d.Vaus[m] = 1000.0;  // a skid never releases
  e.BTeil += b * e.BBrems;
  e.TA = tCross;
  e.XA += b;
  h -= b;
  e.VAkt = vb;
  ForcesAt(store, group, e.VAkt);
  Typ6Regelung(store, group);
  e.VPred = EndSpeed(store, h);
  e.VE = e.VPred;
  e.AuslaufImTeilintervall = true;
}

}  // namespace

void IntegrationsSchritt(SimulationStore& store, const TWagenGruppeN& group, double xStart, double xZiel) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  WindAmOrt(store);
  const int step = e.IRaster - d.IStartRaster;
  PredictEndSpeed(store, step);
  BeginStep(store, group);
  if (step >= 1) EventScan(store, group, e.Gesichert);
  EndSpeedIteration iteration;
  for (int n = 1;; ++n) {
    IterateStep(store, group, step, xStart, xZiel);
    if (iteration.Next(e, d.Q) || n >= kMaxIterations) break;
  }
  UseControlLengths(store);
  EndStep(store, group);
}

void TeilIntervallRechnen(SimulationStore& store, const TWagenGruppeN& group, std::int32_t k, double xStart,
                          double xZiel) {
  EngineState& e = store.engine;
  double h = BeginSubInterval(store, k);
  const double fullLength = h;
  SwitchOnAgain(store);
  e.VE = e.VPred;
  ForcesAt(store, group, (e.VAkt + e.VE) / 2.0);
  SwitchOnPointsAndControlStart(store, group, h);
  Typ6Regelung(store, group);
  ConveyorLimit(store, h);
  e.VPred = EndSpeed(store, h);
  e.VE = e.VPred;
  ReleaseInsideSubInterval(store, group, h, xZiel);
  // The retarder deceleration of the piece; the time by the mean speed.
  if (e.Typ6Bremst) e.BBrems = e.BMittel6 - e.BOhneBrems;
  e.BTeil += h * e.BBrems;
  e.T2 = e.VAkt + e.VPred > 0.0 ? e.TA + 2.0 * h / (e.VAkt + e.VPred) : e.TA;
  BoundaryEvents(store, group, xStart, fullLength);
  e.VAkt = e.VE = e.VPred;
  e.TA = e.T2;
}

}  // namespace vel::sim
