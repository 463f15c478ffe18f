#include "sim/sim_run.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/checked.h"
#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/brake_air.h"
#include "sim/codes.h"
#include "sim/integration_step.h"
#include "sim/retarders.h"
#include "sim/run_preparation.h"

namespace vel::sim {

namespace {

// Positions are compared with a grid point within this margin, so that a
// start computed as a sum of steps still lies on its grid point.
constexpr double kGridSlack = 1e-9;

std::int32_t FloorClamped(double x) { return Trunc(std::floor(std::clamp(x, -1.0e9, 1.0e9))); }

// An axle at track position p has reached a retarder bound when it lies at
// most q before it. The range of retarders and the axle placement at the
// start use this one rule, so that a retarder with an axle counted on it is
// always in the range.
bool AxleReached(double p, double bound, double q) { return p + q >= bound; }

// ProfilSumme at a track position, linear between the grid points.
double ProfilBei(const VelData& d, double xTrack) {
  const double gf = (xTrack - d.Xgipf) / d.DdxRaster;
  const std::int32_t g = FloorClamped(gf + kGridSlack);
  const double f = gf - g;
  if (f <= kGridSlack) return ProfilAmRaster(d, g);
  return ProfilAmRaster(d, g) * (1.0 - f) + ProfilAmRaster(d, g + 1) * f;
}

// What a run changes in the global data for its own use, put back on every
// exit: on an exception all of it; on a normal end the values that the end
// of the run does not set itself.
class RunGuard {
 public:
  explicit RunGuard(VelData& d)
      : d_(d),
        ddx_(d.Ddx),
        xbo_(d.Xbo),
        xbu_(d.Xbu),
        vaus_(d.Vaus),
        nxbr_(std::clamp(d.Nxbr, 0, kMaxRetarders)) {}
  ~RunGuard() {
    if (committed_) return;
    d_.Ddx = ddx_;
    d_.Xbo = xbo_;
    d_.Xbu = xbu_;
    d_.Vaus = vaus_;
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  // Normal end: the sentinel's bounds and the skids other than the last
  // retarder get their entered bounds back.
  void Commit() {
    d_.Xbu[nxbr_ + 1] = xbu_[nxbr_ + 1];
    d_.Xbo[nxbr_ + 1] = xbo_[nxbr_ + 1];
    for (int i = 1; i < nxbr_; ++i) {
      if (d_.Kod[i] == kKodSkid) d_.Xbo[i] = xbo_[i];
    }
    committed_ = true;
  }

 private:
  VelData& d_;
  double ddx_;
  PoleBrems xbo_, xbu_, vaus_;
  int nxbr_;
  bool committed_ = false;
};

void ClearTrace(VelData& d) {
  StepArrays& t = *d.Trace;
  const int n = std::min(d.TraceFilled, static_cast<int>(TPole3000::size()));
  for (auto member : {&StepArrays::Dist, &StepArrays::Besch, &StepArrays::Gesch, &StepArrays::Zeit,
                      &StepArrays::Bluft, &StepArrays::Bbrems, &StepArrays::Vluft, &StepArrays::Vrelat}) {
    std::fill((t.*member).data(), (t.*member).data() + n, 0.0);
  }
  std::fill(t.TeilSchr.data(), t.TeilSchr.data() + n, std::uint8_t{0});
  d.TraceFilled = 0;
  std::fill(d.BKINARes->data(), d.BKINARes->data() + d.BKINAFilled, TBKINA{});
  d.BKINAFilled = 0;
}

void EventRow(SimulationStore& store, std::uint8_t code, double xTable, double besch, double speed,
              double time, double w) {
  if (store.data.EreignisseProtokollieren) TracingZeile(store, code, xTable, besch, speed, time, w);
}

// Removes the rows beyond a position (table position); at least one row stays.
void RemoveRowsBeyond(SimulationStore& store, double xTable) {
  EngineState& e = store.engine;
  const StepArrays& t = *store.data.Trace;
  while (e.NZeilen > 1 && t.Dist[e.NZeilen] > xTable) --e.NZeilen;
}

void CheckFinite(const EngineState& e) {
  if (std::isfinite(e.V2) && std::isfinite(e.VPred) && std::isfinite(e.BBrems) &&
      std::isfinite(e.BOhneBrems) && std::isfinite(e.T2)) {
    return;
  }
  throw EVelmarot(FormatText(Translate("SimRun",
                                       "Der Simulationslauf wurde abgebrochen: die Werte des "
                                       "Integrationsschritts %1 an der Position %2 m sind nicht endlich."),
                             {std::to_string(e.IRaster), FloatToStrF(e.XKopf, 6, 2)}));
}

// Code-6 control lengths (axle metres), limited to what the group covers
// until its head stands at the target; a pair shares the sum of both.
void ControlLengths(SimulationStore& store, const TWagenGruppeN& group, double xZiel, int nxbr) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const double head = xZiel + d.Xgipf;  // track position of the head at the target
  for (int i = 1; i <= nxbr; ++i) {
    if (d.Kodd[i] == kPairSecond && i > 1) continue;  // set with its first
    const int j = d.Kodd[i] == kPairFirst && i < nxbr ? i + 1 : i;
    double full = 0.0;
    for (int r = i; r <= j; ++r) full += group.NAchs * (d.Xbo[r] - d.Xbu[r]);
    if (i <= d.Inxbr && head - group.Ok9() < d.Xbo[j]) {
      double covered = 0.0;
      for (int r = i; r <= j; ++r) {
        for (int a = 1; a <= group.NAchs; ++a) {
          covered += std::clamp(head - group.Abszisse[a] - d.Xbu[r], 0.0, d.Xbo[r] - d.Xbu[r]);
        }
      }
      full = std::min(full, covered);
    }
    for (int r = i; r <= j; ++r) e.Laenge6[r] = full;
  }
}

// The group's axles at its start: counts on and past the retarders of the
// range, the used control length and every axle's state.
void PlaceAxles(SimulationStore& store, const TWagenGruppeN& group, double xStart, int nxbr) {
  EngineState& e = store.engine;
  const VelData& d = store.data;
  const double q = d.Q;
  for (int r = e.IBremsVon; r <= e.IBremsBis; ++r) {
    int arrived = 0, on = 0;
    double used = 0.0;
    for (int a = 1; a <= group.NAchs; ++a) {
      const double p = xStart - group.Abszisse[a];
      if (!AxleReached(p, d.Xbu[r], q)) break;
      ++arrived;
      if (AxleReached(p, d.Xbo[r], q)) {
        used += d.Xbo[r] - d.Xbu[r];
      } else {
        ++on;
        used += std::max(0.0, p - d.Xbu[r]);
      }
    }
    e.NaechsteAchse[r] = arrived + 1;
    e.AchsenAufBremse[r] = on;
    e.Belegt6[r] += used;
  }
  for (int r = e.IBremsVon; r <= e.IBremsBis; ++r) {
    if (d.Kodd[r] == kPairFirst && r + 1 <= kSentinelRetarder) {
      e.Belegt6[r] += e.Belegt6[r + 1];
      e.Belegt6[r + 1] = e.Belegt6[r];
    }
  }
  for (int a = 1; a <= group.NAchs; ++a) {
    const double p = xStart - group.Abszisse[a];
    int r = e.IBremsVon;
    while (r <= nxbr && AxleReached(p, d.Xbo[r], q)) ++r;
    e.AchsZustand[a] = r <= nxbr && AxleReached(p, d.Xbu[r], q) ? r : -r;
  }
}

// One run's arguments and the values derived from them that every step of
// the driver reads. Positions: xStart track position, xZiel table position.
struct Run {
  SimulationStore& store;
  VelData& d;
  EngineState& e;
  TWagenGruppeN& group;
  double xStart, vStart, xZiel, vZiel;
  double ddx;              // the grid step DdxRaster
  int nxbr;                // retarders of the track, 0..50
  double gridStart = 0.0;  // the grid point at or before the start
  bool offGrid = false;    // the start lies off the grid: the first step is shortened
};

// A group standing beyond the summit where the track does not accelerate it.
bool StandsStill(const Run& run) {
  const VelData& d = run.d;
  return (run.xStart - d.Xgipf - run.group.Oq) / run.ddx > 0.0 && run.vStart == 0.0 &&
         !(ProfilAmRaster(d, FloorClamped((run.xStart - d.Xgipf) / run.ddx + kGridSlack)) > 0.0);
}

// A fresh engine state, an empty trace, events on, the number of steps.
void ResetRun(Run& run) {
  VelData& d = run.d;
  run.store.engine = EngineState{};
  d.Ddx = run.ddx;
  ClearTrace(d);
  d.EreignisseProtokollieren = true;
  const std::int32_t n = Trunc(std::clamp((run.xZiel - (run.xStart + d.Xnull)) / run.ddx, -1.0e9, 1.0e9)) + 1;
  if (n != d.Nschritte) d.Nschritte = std::min(n, kMaxSteps);
}

// Per retarder: in service, switch-on point, code-6 control not begun; the
// last skid holds to the target, the sentinel lies beyond it.
void InitRetarders(Run& run) {
  VelData& d = run.d;
  EngineState& e = run.e;
  const double q0 = d.Q > 0.0 ? d.Q : 0.0001;
  for (int i = 0; i <= kSentinelRetarder; ++i) e.NaechsteAchse[i] = 1;
  for (int i = 1; i <= run.nxbr + 1; ++i) {
    if (d.Vaus[i] < 0.0) d.Vaus[i] = 0.0;
    e.BremseEin[i] = d.Wbr[i] > q0 && d.Vaus[i] < 1000.0;
    e.Typ6Ein[i] = e.BremseEin[i] && d.Kod[i] == kKodSpeedControlled6;
    e.EinschaltErreicht[i] = d.Xein[i] <= d.Xbu[i];
    e.VSollBremse[i] = 100.0;
    e.BSoll0[i] = -1.0;
  }
  if (run.nxbr > 0 && d.Kod[run.nxbr] == kKodSkid) d.Xbo[run.nxbr] = run.xZiel + d.Xgipf;
  d.Xbu[run.nxbr + 1] = run.xZiel + d.Xgipf + 1.0;
  d.Xbo[run.nxbr + 1] = d.Xbu[run.nxbr + 1];
}

// The retarders the group can touch from its start: from the first one its
// last axle has not yet left to the last one its head axle has reached. An
// axle within Q of a retarder's entry stands on it, as PlaceAxles counts it.
void RetarderRange(Run& run) {
  VelData& d = run.d;
  EngineState& e = run.e;
  if (d.Q <= 0.0) d.Q = 0.0001;
  if (d.IbrStart == 0) d.IbrStart = 1;
  int r = d.IbrStart;
  while (r <= d.Inxbr && run.xStart - run.group.Ok9() > d.Xbo[r]) ++r;
  if (r > d.Inxbr && d.Inxbr >= d.IbrStart && d.Inxbr < run.nxbr)
    r = d.Inxbr;  // never a conveyor beyond Inxbr
  r = std::min(r, run.nxbr + 1);
  e.IBremsVon = e.IBremsBis = r;
  d.BKINABasis = r - 1;
  for (int i = d.IbrStart; i < r; ++i) e.Laenge6[i] = 0.0;  // passed: fully used
  while (e.IBremsBis < d.Inxbr && AxleReached(run.xStart - run.group.Ok1(), d.Xbu[e.IBremsBis + 1], d.Q)) {
    ++e.IBremsBis;
  }
}

// The history of speeds and times, the phases and counters of a new run.
void InitHistory(Run& run) {
  VelData& d = run.d;
  EngineState& e = run.e;
  e.V0 = e.V1 = e.V2 = e.VPred = run.vStart;
  e.PhaseSchub = run.xStart > d.Xgipf + run.group.Oq ? kPhaseReleased : kPhasePushed;
  e.LaufZustand = kRunRolling;
  e.BogenIdx = e.LuftIdx = 1;
  d.IvBKINA = 0;
  e.NZeilen = 0;
  e.BetaAkt = d.Beta10;
  e.BBrems = 0.0;
}

// The first grid point, the one at or before the start; a start off the grid
// gets a row of its own and a shortened first step to the next grid point.
void FirstGridPoint(Run& run) {
  VelData& d = run.d;
  EngineState& e = run.e;
  d.IStartRaster = FloorClamped((run.xStart - d.Xgipf) / run.ddx + kGridSlack);
  run.gridStart = d.Xgipf + d.IStartRaster * run.ddx;
  run.offGrid = run.xStart - run.gridStart > 0.01;
  d.XRaster0 = run.gridStart;
  if (run.offGrid) {
    d.Ddx = run.gridStart + run.ddx - run.xStart;
    d.XRaster0 = run.xStart;
    e.BOhneLuft = ProfilBei(d, run.xStart);
    e.XWind = d.XRaster0 - run.group.Oq;
    e.XWindAlt = e.XWind - d.Ddx;
    WindAmOrt(run.store);
    LuftWiderstand(run.store, run.group, run.vStart);
    TracingZeile(run.store, kEventNone, d.XRaster0 - d.Xgipf, e.BOhneBrems + e.BBrems, run.vStart, 0.0,
                 e.VWind);
  } else {
    e.BOhneLuft = ProfilAmRaster(d, d.IStartRaster);
  }
  e.BAlt = e.BOhneLuft;
  e.XWind = d.XRaster0 - run.group.Oq;
  e.XWindAlt = e.XWind - d.Ddx;
  LuftWiderstand(run.store, run.group, run.vStart);
  e.IRaster = d.IStartRaster;
}

// The switch-on points the group's front has reached at its start (with the
// tolerance Q the integration step applies); one that lies at the start
// itself gets its row there. Notes whether any lies still ahead.
void SwitchOnAtStart(Run& run) {
  VelData& d = run.d;
  EngineState& e = run.e;
  for (int r = e.IBremsVon; r <= std::min(d.Inxbr, run.nxbr); ++r) {
    if (e.EinschaltErreicht[r]) continue;
    if (!(d.Xein[r] <= run.xStart + d.Q)) {
      e.SchaltpunkteVoraus = true;
      continue;
    }
    e.EinschaltErreicht[r] = true;
    if (d.Xein[r] >= run.xStart - d.Q) {
      EventRow(run.store, kEventSwitchOn, run.xStart - d.Xgipf, e.BOhneBrems + e.BBrems, run.vStart, 0.0, r);
    }
  }
}

// The planned steps are done and the group is at the target or stands, or
// the run has ended and no restart is pending.
bool RunEnded(const Run& run) {
  const VelData& d = run.d;
  const EngineState& e = run.e;
  if (e.IRaster >= d.Nschritte + d.IStartRaster && (d.XRaster0 + d.Xnull >= run.xZiel - d.Q || e.V2 <= 0.0)) {
    return true;
  }
  return e.LaufZustand == kRunEnded && !e.FlagNeustart;  // nothing moves any more
}

// Geometry of the step: the start row, the shortened step from an off-grid
// start, the cut at the target; the profile value and the wind positions.
void StepGeometry(Run& run, int step) {
  VelData& d = run.d;
  EngineState& e = run.e;
  const double gridEnd = d.Xgipf + (e.IRaster - 1) * run.ddx;
  if (run.offGrid && step == 1) {
    d.XRaster0 = run.xStart;
    d.Ddx = run.gridStart + run.ddx - run.xStart;
    e.BOhneLuft = ProfilBei(d, run.xStart);
  } else if (run.offGrid && step == 2) {
    d.XRaster0 = gridEnd;
    d.Ddx = gridEnd - run.xStart;
    e.BOhneLuft = ProfilAmRaster(d, e.IRaster - 1);
  } else {
    d.XRaster0 = gridEnd;
    d.Ddx = run.ddx;
    e.BOhneLuft = ProfilAmRaster(d, e.IRaster - 1);
  }
  if (d.XRaster0 + d.Xnull > run.xZiel + d.Q) {
    d.Ddx -= d.XRaster0 + d.Xnull - run.xZiel;
    d.XRaster0 = run.xZiel - d.Xnull;
    e.BOhneLuft = ProfilBei(d, d.XRaster0);
  }
  e.XKopf = d.XRaster0 - d.Xgipf;
  e.XWind = d.XRaster0 - run.group.Oq;
  e.XWindAlt = e.XWind - d.Ddx;
}

// The integration step and its end speed V2; a group that stood on a skid
// rolls again once the skid has let it go.
void Integrate(Run& run) {
  EngineState& e = run.e;
  e.AbschaltGemeldet.Fill(false);
  const bool restarting = e.LaufZustand == kRunEnded && e.FlagNeustart;
  IntegrationsSchritt(run.store, run.group, run.xStart, run.xZiel);
  e.V2 = e.VPred;
  CheckFinite(e);
  if (restarting && e.V2 > 0.0) e.LaufZustand = kRunRolling;  // rolling again after the skid was removed
  if (e.FlagNeustart && e.V2 > 0.0 && e.IRaster - e.NeustartRaster >= 3) e.FlagNeustart = false;
}

// Codes 0..2 below (or at) their exit speed go out of service; a skid that
// stops the group where the track would move it on asks for a restart.
// Only a retarder with axles on it: the range also holds the next retarder
// as soon as the head has reached the one before it, and a group slower
// than that next one's exit speed there speeds up before it arrives.
// True when this step set the restart.
bool SkidsAndRestarts(Run& run, int step) {
  VelData& d = run.d;
  EngineState& e = run.e;
  bool restartSet = false;
  if (!((step >= 2 && e.BremseAktiv) || (e.FlagNeustart && e.V2 < d.Q))) return restartSet;
  for (int i = e.IBremsVon; i <= std::min(e.IBremsBis, run.nxbr); ++i) {
    if (d.Kod[i] > kKodAxlePolynomial2 || e.AchsenAufBremse[i] <= 0) continue;
    if (!(e.V2 + d.Q < d.Vaus[i] || d.Vaus[i] + e.V2 < d.Q)) continue;
    // A skid that holds the group stays until the group stands.
    if (d.Kod[i] == kKodSkid && d.Vaus[i] >= 1000.0 && !(e.V2 < d.Q)) continue;
    e.BremseEin[i] = false;
    d.Vaus[i] = 1000.0;
    if (d.Kod[i] == kKodSkid) {
      if (e.V2 < d.Q && e.BOhneBrems > 0.0 && !e.FlagNeustart) {
        e.FlagNeustart = true;
        e.NeustartRaster = e.IRaster;
        e.NeustartBremse = i;
        restartSet = true;
      } else {
        e.FlagNeustart = false;
      }
    }
  }
  return restartSet;
}

// A time computed over the whole step for a point inside it, never before the
// rows the step's sub-intervals left before that point: at a crawl their
// speeds fall well below the step's mean.
double NotBeforeLastRow(const Run& run, double t) {
  const int n = run.e.NZeilen;
  return n >= 1 ? std::max(t, run.d.Trace->Zeit[n]) : t;
}

// The group came to rest inside a retarder that releases it at its exit
// speed: it leaves at that speed from where it reached it.
void ReleaseAtExitSpeed(Run& run, double stepStart, double aSum) {
  VelData& d = run.d;
  EngineState& e = run.e;
  const int m = e.IBremsVausMax;
  if (!(e.XKopf < run.xZiel - 1e-8 && m >= 1 && m <= run.nxbr && e.V1 > e.V2 && d.Kod[m] >= kKodPlain3))
    return;
  e.V2 = d.Vaus[m];
  double s = aSum < 0.0 ? -(e.V1 * e.V1 - e.V2 * e.V2) / aSum : d.Ddx;
  s = std::clamp(s, 0.0, d.Ddx);
  RemoveRowsBeyond(run.store, stepStart + s);
  const double t = NotBeforeLastRow(run, e.V1 + e.V2 > 0.0 ? e.T1 + 2.0 * s / (e.V1 + e.V2) : e.T1);
  EventRow(run.store, kEventSwitchOff, stepStart + s, (e.BAlt + e.BOhneBrems) / 2.0 + e.BBrems, e.V2, t, m);
}

// Standstill: the stopping point, the rows beyond it removed, the row of the
// standstill (on a skid that lets the group go again, or not).
void Standstill(Run& run, double stepStart, double aSum, bool restartSet) {
  VelData& d = run.d;
  EngineState& e = run.e;
  e.LaufZustand = kRunEnded;
  double s = aSum < 0.0 ? -e.V1 * e.V1 / aSum : d.Ddx;
  s = std::clamp(s, 0.0, d.Ddx);
  const double stop = stepStart + s;
  RemoveRowsBeyond(run.store, stop);
  const double t = NotBeforeLastRow(run, e.V1 > 0.0 ? e.T1 + 2.0 * s / e.V1 : e.T1);
  if (restartSet) {
    EventRow(run.store, kEventSkidStandstill, stop, e.BOhneBrems + e.BBrems, 0.0, t, 0.0);
    d.Xbo[e.NeustartBremse] = stop + d.Xgipf;
  } else {
    e.FlagNeustart = false;
    EventRow(run.store, kEventStandstill, stop, e.BOhneBrems + e.BBrems, 0.0, t, 0.0);
    if (run.nxbr > 0 && d.Kod[run.nxbr] == kKodSkid && stop + d.Xgipf > d.Xbu[run.nxbr]) {
      d.Xbo[run.nxbr] = stop + d.Xgipf;
    }
  }
  e.StillZeile[e.ZyklusNr] = e.NZeilen;
  e.StillX[e.ZyklusNr] = stop;
  e.StillT[e.ZyklusNr] = t;
  e.T2 = t;
  e.V2 = 0.0;
}

// The head has reached the target: its time, the speed of a code-3 last
// retarder's step-end row, the row of the target.
void TargetReached(Run& run, double stepStart) {
  VelData& d = run.d;
  EngineState& e = run.e;
  e.LaufZustand = kRunEnded;
  // The last step ends at the target. Where it was integrated over
  // sub-intervals its time is that of the integration, which the rows of
  // its events carry too; a step of one piece takes the mean speed.
  double t = e.T2;
  if (!(e.NTI > 1 && e.T2 > e.T1)) {
    const double s = run.xZiel - stepStart;
    const double vAtTarget = e.V1 + (e.V2 - e.V1) * s / d.Ddx;
    t = e.V1 + vAtTarget > 0.0 ? e.T1 + 2.0 * s / (e.V1 + vAtTarget) : e.T1;
  }
  const int last = d.Inxbr;
  StepArrays& tr = *d.Trace;
  if (last >= 1 && d.Kod[last] == kKodPlain3 &&
      (std::fabs(e.VPred - run.vZiel) < 0.1 || e.Abgeschaltet[last])) {
    if (e.NZeilen >= 1 && tr.TeilSchr[e.NZeilen] == kEventStepEnd) {
      tr.Gesch[e.NZeilen] = e.VPred;
    } else if (e.NZeilen >= 2 && tr.TeilSchr[e.NZeilen - 1] == kEventStepEnd &&
               tr.Dist[e.NZeilen - 1] >= run.xZiel) {
      tr.Gesch[e.NZeilen - 1] = e.VPred;
    }
  }
  e.V2 = e.VPred;
  e.T2 = t;
  EventRow(run.store, kEventTargetReached, run.xZiel, e.BOhneBrems + e.BBrems, e.VPred, t, 0.0);
}

// After the release: the exit speed of the retarder that slowed the group,
// standstill and target. True when the group came to a standstill here.
bool EndOfRoll(Run& run, int step, bool restartSet) {
  EngineState& e = run.e;
  // The start row itself is never a standstill: a group starting from rest
  // moves off in the next step when its acceleration is positive.
  if (!(step >= 2 && e.PhaseSchub != kPhasePushed && (e.V2 <= 0.0 || e.XKopf >= run.xZiel - 1e-8)))
    return false;
  const double stepStart = e.XKopf - run.d.Ddx;  // table position
  const double aSum = e.BAlt + e.BOhneBrems + 2.0 * e.BBrems;
  ReleaseAtExitSpeed(run, stepStart, aSum);
  if (e.V2 <= 0.0) {
    Standstill(run, stepStart, aSum, restartSet);
    return true;
  }
  if (e.XKopf >= run.xZiel - 1e-8) TargetReached(run, stepStart);
  return false;
}

// The time at which the pushing engine, at the push speed from the start,
// brings the head to a table position (0 when it does not move).
double PushTime(const Run& run, double xTable) {
  if (!(run.vStart > 0.0)) return 0.0;
  return std::max(0.0, (xTable + run.d.Xgipf - run.xStart) / run.vStart);
}

// Moves the last row of the trace to position `at`, the rows from there on
// one further.
void MoveLastRowTo(SimulationStore& store, int at) {
  StepArrays& t = *store.data.Trace;
  const int last = store.engine.NZeilen;
  if (at >= last) return;
  auto rotate = [&](auto& column) {
    auto* p = column.data();
    std::rotate(p + at, p + last, p + last + 1);
  };
  rotate(t.Dist);
  rotate(t.Besch);
  rotate(t.Gesch);
  rotate(t.Zeit);
  rotate(t.Bbrems);
  rotate(t.Bluft);
  rotate(t.Vluft);
  rotate(t.Vrelat);
  rotate(t.TeilSchr);
}

// The row of this step where the last axle left a retarder while the group
// still rolled (the integration rolled it freely from the previous grid
// point), or 0 when no axle left one in this step.
int LastAxleOffInStep(const Run& run) {
  const StepArrays& tr = *run.d.Trace;
  for (int row = run.e.NZeilen; row > run.e.ZeilenBeiSchrittBeginn; --row) {
    if (tr.TeilSchr[row] == kEventAxleOff && tr.Gesch[row] > 0.0) return row;
  }
  return 0;
}

// While pushed the group keeps the push speed; it is released in the first
// step in which its whole acceleration, retarders included, is positive (at
// the start itself when it is positive from the first step), with the row of
// the release point. Inside the step the acceleration is taken linear from
// the previous grid point (with this step's retarder deceleration) to the
// grid point. From a release inside the step, where a is 0,
// v^2 = vStart^2 + (BBrems/2 + BOhneBrems) * s. Where the acceleration with
// the step's mean retarder deceleration is positive at the previous grid
// point already, a retarder let the group go inside the step: the release
// lies where the last axle left a retarder in this step, and from there the
// group gains in v^2 what the step's free roll gained from there to the grid
// point (exact where the acceleration does not depend on the speed). Without
// such an axle (a retarder switched off) the release is the previous grid
// point and the acceleration is taken linear from `before` to `now`:
// v^2 = vStart^2 + (before + now) * Ddx.
//
// The integration let the group roll freely from the previous grid point;
// the rows it wrote in this step up to the release carry the push speed and
// the push time instead, the release row stands among them by its distance,
// and the rows behind it roll from the release point with v^2 linear up to
// the grid point and the time of the mean speed, as the step does. True when
// the time of the step end has been set here.
bool ReleaseFromPush(Run& run, int step) {
  VelData& d = run.d;
  EngineState& e = run.e;
  if (e.PhaseSchub != kPhasePushed) return false;
  StepArrays& tr = *d.Trace;
  const int firstOfStep = e.ZeilenBeiSchrittBeginn + 1;
  auto pushed = [&](int row) {
    tr.Gesch[row] = run.vStart;
    tr.Zeit[row] = PushTime(run, tr.Dist[row]);
  };
  const double now = e.BOhneBrems + e.BBrems;
  if (!(now > 0.0)) {
    e.V2 = run.vStart;  // still pushed
    if (step == 1) return false;
    for (int row = firstOfStep; row <= e.NZeilen; ++row) pushed(row);
    e.T2 = PushTime(run, e.XKopf);
    return true;
  }
  e.PhaseSchub = kPhaseReleased;
  double releaseAt, releaseAccel = 0.0;
  double s = 0.0;  // from the release point to the grid point
  if (step == 1) {
    releaseAt = run.xStart - d.Xgipf;
    releaseAccel = e.BOhneLuft - e.BLuft;
    e.V2 = run.vStart;
  } else {
    const double before = e.BAlt + e.BBrems;
    s = d.Ddx;
    double gain = 0.0;
    const int letGo = before > 0.0 ? LastAxleOffInStep(run) : 0;
    if (before <= 0.0) {
      s = std::clamp(now * d.Ddx / (now - before), 0.0, d.Ddx);
      gain = (e.BBrems / 2.0 + e.BOhneBrems) * s;
    } else if (letGo > 0) {
      // The group is pushed up to where the last axle left a retarder and
      // rolls from there: the free roll from the previous grid point gained
      // v^2(grid point) - v^2(there) over that stretch, and so does the
      // group released there.
      s = std::clamp(e.XKopf - tr.Dist[letGo], 0.0, d.Ddx);
      gain = e.V2 * e.V2 - tr.Gesch[letGo] * tr.Gesch[letGo];
    } else {
      releaseAccel = before;
      gain = (before + now) * s;
    }
    releaseAt = e.XKopf - s;
    e.V2 = std::sqrt(std::max(0.0, run.vStart * run.vStart + gain));
  }
  const double releaseTime = run.vStart > 0.0 ? (releaseAt + d.Xgipf - run.xStart) / run.vStart : 0.0;
  int at = e.NZeilen + 1;  // where the release row goes
  bool timeSet = false;
  if (step >= 2) {
    at = firstOfStep;
    while (at <= e.NZeilen && tr.Dist[at] <= releaseAt + kGridSlack) pushed(at++);
    const double v0 = run.vStart;
    auto rolled = [&](double x, double& v, double& t) {
      const double f = s > 0.0 ? std::clamp((x - releaseAt) / s, 0.0, 1.0) : 1.0;
      v = std::sqrt(std::max(0.0, v0 * v0 + (e.V2 * e.V2 - v0 * v0) * f));
      t = releaseTime + (v0 + v > 0.0 ? 2.0 * f * s / (v0 + v) : 0.0);
    };
    for (int row = at; row <= e.NZeilen; ++row) rolled(tr.Dist[row], tr.Gesch[row], tr.Zeit[row]);
    double vEnd = 0.0;
    rolled(e.XKopf, vEnd, e.T2);
    timeSet = true;
  }
  const bool written = releaseAt >= run.xStart - d.Xgipf - kGridSlack && d.EreignisseProtokollieren;
  if (written) {
    EventRow(run.store, kEventRelease, releaseAt, releaseAccel, run.vStart, releaseTime, 0.0);
    MoveLastRowTo(run.store, at);
    if (d.NaeherungGestartet >= 1) {
      // The approach run measures time from the release.
      for (int row = at + 1; row <= e.NZeilen; ++row) tr.Zeit[row] -= releaseTime;
      e.T2 = timeSet ? e.T2 - releaseTime : 0.0;
      e.T1 = 0.0;
      tr.Zeit[at] = 0.0;
      for (int row = at - 1; row >= 1; --row) tr.Zeit[row] = tr.Zeit[row + 1] - d.Ddx / run.vStart / 2.0;
      d.NaeherungGestartet = 0;
    }
  }
  e.AbloeseZeile[e.ZyklusNr] = written ? at : e.NZeilen;
  e.AbloeseX[e.ZyklusNr] = releaseAt;
  e.AbloeseT[e.ZyklusNr] = releaseTime;
  return timeSet;
}

// The time at the step end, the step's row (once the head has moved beyond
// the last row) with its retarder record, and the history for the next step.
void StepRow(Run& run, bool stopped, bool timeSet) {
  VelData& d = run.d;
  EngineState& e = run.e;
  if (e.V2 > 0.0 && e.XKopf < run.xZiel - 1e-8 && !stopped && !timeSet) ZeitZuwachs(run.store, d.Ddx);
  e.BAlt = e.BOhneBrems;
  e.BRow = e.BOhneBrems + e.BBrems;
  if (!stopped && (e.NZeilen == 0 || e.XKopf > d.Trace->Dist[e.NZeilen] + kGridSlack)) {
    TracingZeile(run.store, kEventNone, e.XKopf, e.BRow, e.V2, e.T2, e.VWind);
  }
  if (d.EreignisseProtokollieren && e.Typ6Aktiv) BKINAZeile(run.store);
  d.NVyst = e.NZeilen;
  e.V0 = e.V1;
  e.V1 = e.V2;
  e.T1 = e.T2;
}

// The end of the run: the grid step and the last skid's bound back, the time
// stamp, the per-step arrays into Resultat.
void FinishRun(Run& run, RunGuard& guard) {
  VelData& d = run.d;
  EngineState& e = run.e;
  d.NVyst = e.NZeilen;
  d.Ddx = run.ddx;
  if (e.PhaseSchub == kPhasePushed && e.NZeilen > 1 && d.Trace->Dist[e.NZeilen] - run.group.Ok9() > 0.0) {
    // The whole group is past the summit and still pushed: it never rolls.
    e.Warnungen += FormatText(Translate("SimRun",
                                        "Die Wagengruppe wird bis zur Position %1 m abgedrückt und löst "
                                        "sich nicht vom Abdrücklok, weil ihre Beschleunigung nirgends "
                                        "positiv ist.\r\r"),
                              {FloatToStrF(d.Trace->Dist[e.NZeilen], 4, 2)});
  }
  if (run.nxbr > 0 && d.Kod[run.nxbr] == kKodSkid) {
    d.Xbo[run.nxbr] = (e.StillZeile[1] > 0 ? e.StillX[1] : run.xZiel) + d.Xgipf;
    d.Vaus[run.nxbr] = 0.0;
  }
  guard.Commit();
  d.TxtDatum = run.store.Clock().DateText();
  d.TxtTime = run.store.Clock().LongTimeText();
  TVysledky& r = run.store.Resultat;
  r.DataSpeichern(d, run.group);
  r.Berechnet = true;
  r.ResXZiel = run.xZiel;
  r.ResVZiel = run.vZiel;
  r.ZielEingegeben = run.vZiel >= 0.0;
}

void CheckRunInput(const VelData& d, const TWagenGruppeN& group, double xStart, double vStart, double xZiel,
                   double vZiel) {
  if (group.WagenAnzahl() == 0 || group.NAchs < 1 || group.NAchs > kMaxGroupAxles || !(group.Sg > 0.0) ||
      !(group.Fmq > 0.0) || static_cast<long>(group.Abszisse.size()) < group.NAchs + 1) {
    throw EVelmarot(FormatText(
        Translate("SimRun", "Die Wagengruppe %1 kann nicht simuliert werden: sie hat keine Wagen."),
        {group.NameWG}));
  }
  if (!(d.DdxRaster > 0.0) || d.ProfilLetzter < 0) {
    throw EVelmarot(Translate("SimRun", "Der Simulationslauf ist nicht vorbereitet (kein Schrittraster)."));
  }
  if (!std::isfinite(xStart) || !std::isfinite(vStart) || !std::isfinite(xZiel) || !std::isfinite(vZiel)) {
    throw EVelmarot(Translate("SimRun", "Der Simulationslauf hat ungültige Start- oder Zielwerte."));
  }
}

}  // namespace

// The state of a run at the end of a grid step: the engine state, the rows
// written so far and the values of the global data the run changes.
struct RunCheckpoint::State {
  // The runs that share it.
  const TWagenGruppeN* group = nullptr;
  double xStart = 0.0, vStart = 0.0, xZiel = 0.0, vZiel = 0.0, ddxRaster = 0.0;
  std::int32_t ibrStart = 0, nxbr = 0;
  PoleBrems vausBefore{};  // the exit speeds the saving run started with
  // The saved step end.
  bool saved = false;
  EngineState e;
  double gridStart = 0.0;
  bool offGrid = false;
  int traceFilled = 0, bkinaFilled = 0;
  std::vector<double> rows[8];
  std::vector<std::uint8_t> events;
  std::vector<TBKINA> bkina;
  double ddx = 0.0, xRaster0 = 0.0, q = 0.0;
  std::int32_t bkinaBasis = 0, iStartRaster = 0, ibrStartNow = 0, ivBKINA = 0, nVyst = 0;
  std::int32_t naeherungGestartet = 0, nSchritte = 0;
  bool ereignisse = false;
  PoleBrems xbo{}, xbu{}, vaus{};
};

namespace {
constexpr TPole3000 StepArrays::*kRowArrays[8] = {&StepArrays::Dist,  &StepArrays::Besch,  &StepArrays::Gesch,
                                                  &StepArrays::Zeit,  &StepArrays::Bluft,  &StepArrays::Bbrems,
                                                  &StepArrays::Vluft, &StepArrays::Vrelat};

// Exit speeds that switch no retarder on or off at the start of a run: the
// ones at and after the checkpoint's retarder may differ among its runs.
bool PlainExitSpeed(double v) { return v >= 0.0 && v < 1000.0; }
}  // namespace

struct CheckpointAccess {
  // True when this run may go on from the saved state.
  static bool Matches(const RunCheckpoint& cp, const Run& run) {
    const RunCheckpoint::State* st = cp.state_.get();
    return st != nullptr && st->saved && SameRuns(cp, *st, run);
  }
  // The same group, start, target and grid (the exit speeds aside).
  static bool SameValues(const RunCheckpoint::State& st, const Run& run) {
    const VelData& d = run.d;
    return st.group == &run.group && st.xStart == run.xStart && st.vStart == run.vStart && st.xZiel == run.xZiel &&
           st.vZiel == run.vZiel && st.ddxRaster == d.DdxRaster && st.ibrStart == d.IbrStart && st.nxbr == run.nxbr;
  }
  static bool SameRuns(const RunCheckpoint& cp, const RunCheckpoint::State& st, const Run& run) {
    const VelData& d = run.d;
    if (!SameValues(st, run)) return false;
    for (int i = 0; i <= kSentinelRetarder; ++i) {
      const bool same = i >= cp.from_ ? PlainExitSpeed(d.Vaus[i]) && PlainExitSpeed(st.vausBefore[i])
                                      : d.Vaus[i] == st.vausBefore[i];
      if (!same) return false;
    }
    return true;
  }
  // A run from the start: it keeps what it learns for the runs after it,
  // unless it belongs to other runs than the checkpoint's so far.
  static void Start(RunCheckpoint& cp, const Run& run) {
    cp.resumed_ = false;
    if (cp.state_ && SameRuns(cp, *cp.state_, run)) return;
    // Runs that differ from the checkpoint's only in exit speeds keep the
    // step noted: saved at its end, where the group's range has not reached
    // `from` (checked again at the save), the state holds for the new runs too.
    const bool sameValues = cp.state_ && SameValues(*cp.state_, run);
    if (!cp.state_) cp.state_ = std::make_unique<RunCheckpoint::State>();
    RunCheckpoint::State& st = *cp.state_;
    st.saved = false;
    if (!sameValues) cp.reachStep_ = -1;
    st.group = &run.group;
    st.xStart = run.xStart;
    st.vStart = run.vStart;
    st.xZiel = run.xZiel;
    st.vZiel = run.vZiel;
    st.ddxRaster = run.d.DdxRaster;
    st.ibrStart = run.d.IbrStart;
    st.nxbr = run.nxbr;
    st.vausBefore = run.d.Vaus;
  }
  // At the end of a step that the loop goes on from.
  static void StepDone(RunCheckpoint& cp, const Run& run) {
    if (cp.resumed_ || !cp.state_) return;
    const EngineState& e = run.e;
    if (e.IBremsBis >= cp.from_) {
      if (cp.reachStep_ < 0) cp.reachStep_ = e.IRaster;
      return;
    }
    if (!cp.state_->saved && e.IRaster == cp.reachStep_ - 1) Save(*cp.state_, run);
  }
  static void Save(RunCheckpoint::State& st, const Run& run) {
    const VelData& d = run.d;
    const StepArrays& t = *d.Trace;
    st.e = run.e;
    st.gridStart = run.gridStart;
    st.offGrid = run.offGrid;
    st.traceFilled = std::min(d.TraceFilled, static_cast<int>(TPole3000::size()));
    for (int m = 0; m < 8; ++m) {
      const double* from = (t.*kRowArrays[m]).data();
      st.rows[m].assign(from, from + st.traceFilled);
    }
    st.events.assign(t.TeilSchr.data(), t.TeilSchr.data() + st.traceFilled);
    st.bkinaFilled = d.BKINAFilled;
    st.bkina.assign(d.BKINARes->data(), d.BKINARes->data() + d.BKINAFilled);
    st.ddx = d.Ddx;
    st.xRaster0 = d.XRaster0;
    st.q = d.Q;
    st.bkinaBasis = d.BKINABasis;
    st.iStartRaster = d.IStartRaster;
    st.ibrStartNow = d.IbrStart;
    st.ivBKINA = d.IvBKINA;
    st.nVyst = d.NVyst;
    st.naeherungGestartet = d.NaeherungGestartet;
    st.nSchritte = d.Nschritte;
    st.ereignisse = d.EreignisseProtokollieren;
    st.xbo = d.Xbo;
    st.xbu = d.Xbu;
    st.vaus = d.Vaus;
    st.saved = true;
  }
  // Puts the saved step end in place; the exit speeds from the checkpoint's
  // retarder on stay this run's.
  static void Restore(RunCheckpoint& cp, Run& run) {
    const RunCheckpoint::State& st = *cp.state_;
    VelData& d = run.d;
    ClearTrace(d);
    StepArrays& t = *d.Trace;
    for (int m = 0; m < 8; ++m) std::copy(st.rows[m].begin(), st.rows[m].end(), (t.*kRowArrays[m]).data());
    std::copy(st.events.begin(), st.events.end(), t.TeilSchr.data());
    d.TraceFilled = st.traceFilled;
    std::copy(st.bkina.begin(), st.bkina.end(), d.BKINARes->data());
    d.BKINAFilled = st.bkinaFilled;
    run.store.engine = st.e;
    run.gridStart = st.gridStart;
    run.offGrid = st.offGrid;
    d.Ddx = st.ddx;
    d.XRaster0 = st.xRaster0;
    d.Q = st.q;
    d.BKINABasis = st.bkinaBasis;
    d.IStartRaster = st.iStartRaster;
    d.IbrStart = st.ibrStartNow;
    d.IvBKINA = st.ivBKINA;
    d.NVyst = st.nVyst;
    d.NaeherungGestartet = st.naeherungGestartet;
    d.Nschritte = st.nSchritte;
    d.EreignisseProtokollieren = st.ereignisse;
    d.Xbo = st.xbo;
    d.Xbu = st.xbu;
    for (int i = 0; i < cp.from_ && i <= kSentinelRetarder; ++i) d.Vaus[i] = st.vaus[i];
    cp.resumed_ = true;
  }
  static void Finish(RunCheckpoint& cp, const Run& run) {
    const long saved = cp.resumed_ ? cp.state_->e.NZeilen : 0;
    cp.rowsComputed_ = std::max(0L, static_cast<long>(run.e.NZeilen) - saved);
  }
};

RunCheckpoint::RunCheckpoint(int from) : from_(from) {}
RunCheckpoint::~RunCheckpoint() = default;

bool SimLauf(SimulationStore& store, TWagenGruppeN& group, double xStart, double vStart, double xZiel,
             double vZiel) {
  return SimLauf(store, group, xStart, vStart, xZiel, vZiel, nullptr);
}

bool SimLauf(SimulationStore& store, TWagenGruppeN& group, double xStart, double vStart, double xZiel,
             double vZiel, RunCheckpoint* checkpoint) {
  VelData& d = store.data;
  CheckRunInput(d, group, xStart, vStart, xZiel, vZiel);
  Run run{store,  d,     store.engine, group,       xStart,
          vStart, xZiel, vZiel,        d.DdxRaster, std::clamp(d.Nxbr, 0, kMaxRetarders)};
  if (StandsStill(run)) return false;

  RunGuard guard(d);
  EngineState& e = run.e;
  const bool resume = checkpoint != nullptr && CheckpointAccess::Matches(*checkpoint, run);
  bool startAtTarget = false;
  if (resume) {
    CheckpointAccess::Restore(*checkpoint, run);
  } else {
    if (checkpoint != nullptr) CheckpointAccess::Start(*checkpoint, run);
    ResetRun(run);
    InitRetarders(run);
    ControlLengths(store, group, xZiel, run.nxbr);
    RetarderRange(run);
    PlaceAxles(store, group, xStart, run.nxbr);
    InitHistory(run);
    FirstGridPoint(run);
    SwitchOnAtStart(run);
    startAtTarget = xStart + d.Xnull >= xZiel - d.Q;
    if (startAtTarget && e.NZeilen == 0) {
      TracingZeile(store, kEventNone, xStart - d.Xgipf, e.BOhneBrems, vStart, 0.0, e.VWind);
    }
  }
  while (!startAtTarget && !RunEnded(run)) {
    ++e.IRaster;
    if (e.NZeilen >= kMaxSteps) throw EVelmarot(Translate("SimRun", " Zu viele Integrationsschritte!"));
    const int step = e.IRaster - d.IStartRaster;
    StepGeometry(run, step);
    Integrate(run);
    const bool restartSet = SkidsAndRestarts(run, step);
    const bool stopped = EndOfRoll(run, step, restartSet);
    const bool timeSet = ReleaseFromPush(run, step);
    StepRow(run, stopped, timeSet);
    if (e.V2 == 0.0 && e.BRow <= 0.0 && !e.FlagNeustart) break;  // standing for good
    if (checkpoint != nullptr) CheckpointAccess::StepDone(*checkpoint, run);
  }
  if (checkpoint != nullptr) CheckpointAccess::Finish(*checkpoint, run);
  FinishRun(run, guard);
  return true;
}

}  // namespace vel::sim
