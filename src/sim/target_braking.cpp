#include "sim/target_braking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "sim/codes.h"
#include "sim/sim_run.h"

namespace vel::sim {

namespace {

constexpr double kSuchMax = 10.0;  // highest exit speed the search tries (m/s)
// Tolerances of the exit-speed bisection (m/s): it stops below kExitTol1,
// so the speed it finds lies on a grid of kSuchMax / 1024 below the true one.
constexpr double kExitTol1 = 0.01;
constexpr double kExitTol2 = 0.002;
// Final runs the correction of the last exit speed may add.
constexpr int kCorrectionRuns = 12;
// The run modes accept an arrival from 0.01 below to 0.02 above the target
// speed (m/s); the search aims within its own tolerances of it.
constexpr double kBandBelow = 0.01;
constexpr double kBandAbove = 0.02;

// The shared values of one target-braking computation.
struct Search {
  SimulationStore& store;
  TWagenGruppeN& group;
  double startSpeed;  // the start record's speed (kept here, not in any retarder's slot)
};

double Speed(SimulationStore& store, double x) { return GeschwBeiDist(store.data, store.Resultat, x); }

// One trial run. A run takes plain retarders and skids out of service for
// itself by writing 1000 into their exit speeds (and 0 into a last skid's);
// the search's exit speeds are put back afterwards, so that no trial takes a
// retarder out of service for the trials after it and the final run.
void Run(Search& s, double xStartTable, double v, double xZiel, double vZiel,
         RunCheckpoint* checkpoint = nullptr) {
  VelData& d = s.store.data;
  const PoleBrems vaus = d.Vaus;
  // SimLauf restores Vaus itself when it raises.
  SimLauf(s.store, s.group, xStartTable - d.Xnull, v, xZiel, vZiel, checkpoint);
  d.Vaus = vaus;
}

// The start speed at xStart (table position) that brings the group to xZiel
// with vZiel, read off at xMess: bisection below d.
double VausHalbierung(Search& s, double tol1, double tol2, double xMess, double xStart, double d,
                      double xZiel, double vZiel) {
  SimulationStore& store = s.store;
  double result = -1.0;
  double upper = d;
  double h = d;
  double bestError = d;
  double bestSpeed = d;  // no trial reached the target: the maximum
  do {
    h /= 2.0;
    const double trial = upper - h;
    Run(s, xStart, trial, xZiel, vZiel);
    const double v = Speed(store, xZiel);
    const double error = std::fabs(v - vZiel);
    if (error < bestError && !(xZiel > store.Resultat.DistEnd())) {
      bestError = error;
      bestSpeed = Speed(store, xMess);
    }
    if (v > vZiel + tol2) {
      upper = trial;
    } else if (error < tol1) {
      result = Speed(store, xMess);
    }
  } while (!(h < tol1));
  if (result == -1.0) result = bestSpeed;
  return std::min(result, kSuchMax);
}

void VausIteration(Search& s) {
  SimulationStore& store = s.store;
  VelData& d = store.data;
  auto& plan = d.ZielPlan;
  const int first = d.IbrStart - 1;
  const int last = std::max(d.Inxbr, first);
  double startVaus = s.startSpeed;
  for (int k = last; k >= first; --k) {
    d.ZielStatus = 0;
    int second = 0;
    if (k > first && plan[k].Paar == kPairSecond && k - 1 > first) {
      // A pair is searched as one retarder from the first's entry to the
      // second's exit; the second keeps its entered exit speed as its entry.
      plan[k].VEin = d.VausGleis[k];
      second = k;
      --k;
      plan[k].XSchlussAus = plan[second].XSchlussAus;
      plan[k].VAus = plan[second].VAus;
      plan[k].XNaechste = plan[second].XNaechste;
      plan[k].VNaechste = plan[second].VNaechste;
    }
    const bool start = k == first;
    double& vaus = start ? startVaus : d.Vaus[k];
    auto follow = [&] {
      if (second != 0) d.Vaus[second] = vaus;
    };
    vaus = start ? s.startSpeed : d.VausGleis[k];
    follow();
    plan[k].VEin = vaus;

    // Reachability of the next retarder (or the target).
    Run(s, plan[k].XKopfEin, vaus, plan[k].XNaechste, plan[k].VNaechste);
    while (store.Resultat.DistEnd() < plan[k].XNaechste - d.Q && d.ZielStatus == 0) {
      Run(s, plan[k].XKopfEin, vaus, plan[k].XNaechste, plan[k].VNaechste);
      if (vaus > kSuchMax - 0.1) {
        d.ZielStatus = 1;
      } else if (vaus < kSuchMax - 0.5) {
        vaus = (vaus + kSuchMax) / 2.0;
      } else {
        vaus = kSuchMax;
      }
      follow();
    }

    // The speed the group must have when its last axle leaves the retarder.
    double r = VausHalbierung(s, kExitTol1, kExitTol2, plan[k].XSchlussAus, plan[k].XSchlussAus, kSuchMax,
                              plan[k].XNaechste, plan[k].VNaechste);
    if (start) {
      d.VmaxStart = r;
      continue;
    }
    if (d.VausGleisRespect) r = std::min(r, d.VausGleis[k]);
    vaus = r;
    follow();
    plan[k].VAus = r;

    // The entered exit speed holds where the search came within its
    // tolerance of it (4.9902 for 5.0): the group leaves with the entered
    // one, and the next point is reached with what that run gives.
    if (d.VausGleisRespect && plan[k].VAus >= d.VausGleis[k] - kExitTol1) {
      Run(s, plan[k].XKopfEin, plan[k].VAus, plan[k].XNaechste, plan[k].VNaechste);
      plan[k].VNaechste = Speed(store, plan[k].XNaechste);
      if (second != 0) plan[second].VNaechste = plan[k].VNaechste;
    }
    // The highest entry speed the retarder can still brake down.
    const double entry = VausHalbierung(s, 0.01, 0.05, plan[k].XKopfEin, plan[k].XKopfEin, kSuchMax,
                                        plan[k].XNaechste, plan[k].VNaechste);
    plan[k].VEin = entry;
    plan[k - 1].VNaechste = entry;
    if (k - 2 >= 0 && plan[k - 1].Paar == kPairSecond) plan[k - 2].VNaechste = entry;
  }
}

// The search takes the group to leave the last retarder at its exit speed.
// Not every retarder lets it go exactly there: a code-8 retarder releases each
// axle below its own load-dependent threshold (the group leaves 8ZB at 1.452
// for 1.4746 and arrives at 1.479 instead of 1.5), a code-6 one follows its
// control curve. Codes 1 to 4 release the group at their exit speed, but
// where the track does not carry the group, it slows down further under the
// axles still on the retarder after the release (a retarder cannot push), so
// it leaves slower than the exit speed and arrives too slow. The final run
// shows by how much the arrival misses the target speed; where the arrival
// lies outside the band the run modes accept, the last retarder's exit speed
// is moved by the miss (within the search's range and the entered exit speed
// when that is to be respected) until the arrival lies within the search's
// tolerances, and the best run is kept. Where this correction does not apply
// or misses, ReachTarget searches the exit speeds' whole ranges.
void CorrectLastExitSpeed(Search& s, int last, double xStartTable, double vStart, double xZiel,
                          double vZiel) {
  SimulationStore& store = s.store;
  VelData& d = store.data;
  const int k = d.ZielPlan[last].Paar == kPairSecond && last - 1 >= d.IbrStart ? last - 1 : last;
  auto arrival = [&] { return store.Resultat.DistEnd() < xZiel - d.Q ? -1.0 : Speed(store, xZiel); };
  auto within = [&](double v) { return v >= vZiel - kExitTol1 && v <= vZiel + kExitTol2; };
  auto miss = [&](double v) { return v < 0.0 ? 1.0e9 : std::fabs(v - vZiel); };
  auto setVaus = [&](double v) {
    d.Vaus[k] = v;
    if (k != last) d.Vaus[last] = v;
  };
  double v = arrival();
  // Only an arrival outside the band the run modes accept (0.01 below, 0.02
  // above the target speed) is corrected.
  // Codes 1 to 4 release the group at their exit speed itself, so only an
  // arrival too slow is this correction's, by a higher exit speed: a lower
  // one need not make the group arrive slower where the track after the
  // retarder speeds it up, and where it does not, a lower one may hold a
  // plain retarder's group to a stop (the search over the whole range
  // brackets such arrivals).
  const int code = d.Kod[k];
  const bool releasesAtExitSpeed = code >= kKodPlain1 && code <= kKodAxlePolynomial4;
  if (!releasesAtExitSpeed && code != kKodSpeedControlled6 && code != kKodIdleForce7 && code != kKodPerAxle8)
    return;
  if (v < 0.0 || (v >= vZiel - kBandBelow && v <= vZiel + kBandAbove)) return;
  if (releasesAtExitSpeed && v > vZiel) return;
  const double upper = d.VausGleisRespect ? std::min(kSuchMax, d.VausGleis[k]) : kSuchMax;
  double best = d.Vaus[k], bestMiss = miss(v);
  // The arrival grows with the exit speed, but by less or more than the
  // exit speed itself and in steps (code 8 releases axle by axle). The next
  // exit speed is the last one moved by the miss; while the arrival stays on
  // one side of the target speed that step doubles from the third run on,
  // and once runs on both sides are known a step that leaves the bracket
  // between the closest of them is replaced by their secant (or the
  // bracket's middle).
  struct Trial {
    double x = 0.0, v = 0.0;
    bool known = false;
  } slow, fast;
  auto note = [&](double x, double arrived) {
    Trial& t = arrived < vZiel ? slow : fast;
    t = {x, arrived, true};
  };
  note(d.Vaus[k], v);
  double gain = 1.0;
  for (int i = 0; i < kCorrectionRuns && !within(v) && v >= 0.0; ++i) {
    const bool bracketed = slow.known && fast.known;
    if (bracketed) gain = 1.0;
    double next = d.Vaus[k] + gain * (vZiel - v);
    if (!bracketed && i >= 1) gain *= 2.0;
    if (bracketed) {
      const double lo = std::min(slow.x, fast.x), hi = std::max(slow.x, fast.x);
      if (!(next > lo && next < hi)) {
        next = slow.x + (vZiel - slow.v) * (fast.x - slow.x) / (fast.v - slow.v);
        const double margin = 0.05 * (hi - lo);
        if (!(next > lo + margin && next < hi - margin)) next = 0.5 * (lo + hi);
      }
    }
    next = std::clamp(next, 0.0, upper);
    if (next == d.Vaus[k]) break;
    setVaus(next);
    Run(s, xStartTable, vStart, xZiel, vZiel);
    v = arrival();
    if (miss(v) < bestMiss) {
      bestMiss = miss(v);
      best = next;
    }
    if (v < 0.0) {
      // It no longer gets there: too slow, and no speed to interpolate with.
      v = 0.0;
    }
    note(next, v);
  }
  if (d.Vaus[k] != best) {
    setVaus(best);
    Run(s, xStartTable, vStart, xZiel, vZiel);
  }
  d.ZielPlan[last].VAus = best;
  if (k != last) d.ZielPlan[k].VAus = best;
}

// What the search over the exit speeds may spend after the plan's run:
// full runs, and the rows they write all together (0.25 to 1 us a row,
// more with code-6 retarders and wind; a 400 m hump at a step of 0.1 m
// writes about 4900 rows a run). Counted, not timed, so that the result
// does not depend on the machine.
constexpr int kSearchRuns = 360;
constexpr long kSearchRows = 100000;
// Points of the scans over an exit-speed range (the range is cut into that
// many parts), and the bisection's end (m/s).
constexpr int kScanLast = 20;
constexpr int kScanEarlier = 12;
constexpr int kScanInner = 8;
constexpr double kBisectionEnd = 5.0e-4;
// The closest-run phase, where nothing reached the target, has an allowance
// of its own: the runs, and the rows they compute (most go on from the last
// retarder's checkpoint). Its grid: the retarder before the last at
// kClosestBefore parts of its range, the last at kClosestLast parts (every
// kClosestStride-th point first, the points between only where needed);
// then up to kGoldenSteps steps of a golden-section refinement of each slot
// in turn, ending once the bracket is below kGoldenEnd.
constexpr int kClosestRuns = 260;
constexpr long kClosestRows = 40000;
constexpr int kClosestBefore = 4;
constexpr int kClosestLast = 30;
constexpr int kGoldenSteps = 14;
constexpr int kClosestStride = 3;
static_assert(kClosestLast % kClosestStride == 0);
constexpr double kGoldenEnd = 1.0e-3;  // m/s of exit speed

// The retarders that share one exit speed: a single retarder, or the two of
// a pair.
struct Slot {
  int first = 0;
  int second = 0;  // 0: no second
};

// Exit speeds the search may move: the retarders that release the group at
// an exit speed of their own (codes 1 to 8), from IbrStart to
// last, a pair as one slot.
std::vector<Slot> SearchSlots(const VelData& d, int last) {
  std::vector<Slot> slots;
  for (int i = d.IbrStart; i <= last; ++i) {
    Slot slot{i, 0};
    if (i < last && d.ZielPlan[i].Paar == kPairFirst && d.ZielPlan[i + 1].Paar == kPairSecond)
      slot.second = ++i;
    const int code = d.Kod[slot.first];
    const bool releases = code >= kKodPlain1 && code <= kKodPerAxle8;
    if (releases) slots.push_back(slot);
  }
  return slots;
}

// The search over the exit speeds for the full run from the start to the
// target. Every run it makes is a candidate; the one closest to the target
// is kept, so that where no exit speeds reach the target the run shown is
// the closest one the retarders allow.
class ExitSpeedSearch {
 public:
  ExitSpeedSearch(Search& s, double xStartTable, double vStart, double xZiel, double vZiel)
      : s_(s), xStart_(xStartTable), vStart_(vStart), xZiel_(xZiel), vZiel_(vZiel) {}

  // The speed at the target of the run with these exit speeds; -1 when the
  // group stops before it.
  // Exit speeds tried before are not run again. With `varied` (a slot
  // whose exit speed the caller varies, the earlier ones kept) the run goes
  // on from that slot's checkpoint where it can, and only the rows it
  // computes itself count against the budget.
  double Arrival(const PoleBrems& vaus, const Slot* varied = nullptr) {
    for (const Tried& t : tried_) {
      if (t.vaus == vaus) return t.arrival;
    }
    VelData& d = s_.store.data;
    d.Vaus = vaus;
    RunCheckpoint* checkpoint = varied != nullptr ? &CheckpointOf(*varied) : nullptr;
    Run(s_, xStart_, vStart_, xZiel_, vZiel_, checkpoint);
    --runsLeft_;
    rowsLeft_ -= checkpoint != nullptr ? checkpoint->RowsComputed() : s_.store.Resultat.NumVyst();
    const double v = Note(vaus);
    tried_.push_back({vaus, v});
    return v;
  }
  // Takes the run in Resultat (made with d.Vaus) as a candidate.
  double Note(const PoleBrems& vaus) {
    const TVysledky& r = s_.store.Resultat;
    const double distEnd = r.DistEnd();
    const bool stopped = distEnd < xZiel_ - s_.store.data.Q;
    const double v = stopped ? -1.0 : Speed(s_.store, xZiel_);
    // An arrival ranks by its distance from the target speed; a stop before
    // the target ranks behind every arrival, the farther the better.
    const double miss = stopped ? 1.0e6 + (xZiel_ - distEnd) : std::fabs(v - vZiel_);
    if (!haveBest_ || miss < bestMiss_) {
      haveBest_ = true;
      bestMiss_ = miss;
      best_ = vaus;
      bestArrival_ = v;
    }
    return v;
  }
  bool InBand(double v) const { return v >= vZiel_ - kBandBelow && v <= vZiel_ + kBandAbove; }
  // Within the search's own tolerance: the search stops there.
  bool Done() const {
    return haveBest_ && bestArrival_ >= vZiel_ - kExitTol1 && bestArrival_ <= vZiel_ + kExitTol2;
  }
  bool Reached() const { return haveBest_ && InBand(bestArrival_); }
  bool Exhausted() const { return runsLeft_ <= 0 || rowsLeft_ <= 0; }
  // A fresh allowance of runs and rows for a further phase.
  void Allow(int runs, long rows) {
    runsLeft_ = runs;
    rowsLeft_ = rows;
  }
  // How far an arrival misses the target speed; a stop (-1) misses by more
  // than any arrival.
  double Miss(double v) const { return v < 0.0 ? 1.0e6 : std::fabs(v - vZiel_); }
  const PoleBrems& Best() const { return best_; }
  double BestArrival() const { return bestArrival_; }

  // Scans the slot's exit speed over 0..upper in `parts` parts (the other
  // exit speeds as in base) and refines by bisection every part in which
  // the arrival passes the target speed, nearest to the base's value first.
  // A stop before the target counts as too slow. True when the search is done.
  bool SearchSlot(PoleBrems base, Slot slot, double upper, int parts) {
    auto at = [&](double x) {
      base[slot.first] = x;
      if (slot.second != 0) base[slot.second] = x;
      return Arrival(base, &slot);
    };
    const double from = base[slot.first];
    // The ends first: where the group arrives with the same speed at both,
    // the slot does not act on it here. (Stopping at both ends says
    // nothing: between them the pushing engine may carry the group.)
    const double atZero = at(0.0);
    if (Done()) return true;
    const double atUpper = at(upper);
    if (Done() || (atZero >= 0.0 && atZero == atUpper)) return Done();
    std::vector<double> xs, vs;
    for (int i = 0; i <= parts && !Exhausted(); ++i) {
      const double x = upper * i / parts;
      xs.push_back(x);
      vs.push_back(i == 0 ? atZero : i == parts ? atUpper : at(x));
      if (Done()) return true;
    }
    std::vector<int> crossings;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      if ((vs[i] < vZiel_) != (vs[i + 1] < vZiel_)) crossings.push_back(static_cast<int>(i));
    }
    std::sort(crossings.begin(), crossings.end(), [&](int a, int b) {
      return std::fabs(0.5 * (xs[a] + xs[a + 1]) - from) < std::fabs(0.5 * (xs[b] + xs[b + 1]) - from);
    });
    for (const int i : crossings) {
      double slow = vs[i] < vZiel_ ? xs[i] : xs[i + 1];
      double fast = vs[i] < vZiel_ ? xs[i + 1] : xs[i];
      while (std::fabs(fast - slow) > kBisectionEnd && !Exhausted()) {
        const double m = 0.5 * (slow + fast);
        (at(m) < vZiel_ ? slow : fast) = m;
        if (Done()) return true;
      }
    }
    return Done();
  }

 private:
  RunCheckpoint& CheckpointOf(const Slot& slot) {
    std::unique_ptr<RunCheckpoint>& c = checkpoints_[static_cast<std::size_t>(slot.first)];
    if (!c) c = std::make_unique<RunCheckpoint>(slot.first);
    return *c;
  }

  Search& s_;
  double xStart_, vStart_, xZiel_, vZiel_;
  std::array<std::unique_ptr<RunCheckpoint>, kMaxRetarders + 2> checkpoints_{};
  struct Tried {
    PoleBrems vaus;
    double arrival;
  };
  std::vector<Tried> tried_;
  int runsLeft_ = kSearchRuns;
  long rowsLeft_ = kSearchRows;
  bool haveBest_ = false;
  double bestMiss_ = 0.0, bestArrival_ = -1.0;
  PoleBrems best_{};
};

// Where the search chose other exit speeds than the plan's, the plan's
// entry speeds of the first retarder and of the start (VmaxStart) belong to
// exit speeds no longer used. They are found again for the run in Resultat:
// the highest entry speed with which the first retarder, at its exit speed
// of that run, still brings the group to the next retarder (or the target)
// with the speed the run has there, and the highest start speed that brings
// the group to the first retarder with that entry speed. A run that stops
// before the next retarder counts as arriving there at 0.
void EntrySpeedsOfTheRun(Search& s) {
  SimulationStore& store = s.store;
  VelData& d = store.data;
  auto& plan = d.ZielPlan;
  const int first = d.IbrStart - 1;
  const int k = d.IbrStart;
  const double there = std::max(0.0, Speed(store, plan[k].XNaechste));
  plan[k].VNaechste = there;
  if (plan[k].Paar == kPairFirst) plan[k + 1].VNaechste = there;
  const double entry =
      VausHalbierung(s, 0.01, 0.05, plan[k].XKopfEin, plan[k].XKopfEin, kSuchMax, plan[k].XNaechste, there);
  plan[k].VEin = entry;
  plan[first].VNaechste = entry;
  d.VmaxStart = VausHalbierung(s, kExitTol1, kExitTol2, plan[first].XSchlussAus, plan[first].XSchlussAus,
                               kSuchMax, plan[first].XNaechste, entry);
}

PoleBrems WithSlot(PoleBrems v, const Slot& slot, double x) {
  v[slot.first] = x;
  if (slot.second != 0) v[slot.second] = x;
  return v;
}

// Where no exit speeds reached the target: the run closest to it over the
// last slot and the one before it, the earlier ones braking least. A
// grid (the slot before the last at kClosestBefore parts of its range, the
// last at kClosestLast parts, the last one's runs going on from its
// checkpoint): the coarse points of every row first, then the points
// between in the rows closest to the target first; then golden-section
// steps over the best cell's neighbours,
// the last slot, the one before, and the last again. Every run is a
// candidate; the closest stays the search's best.
void ClosestRun(ExitSpeedSearch& search, const std::vector<Slot>& slots, const std::vector<double>& uppers) {
  search.Allow(kClosestRuns, kClosestRows);
  const std::size_t n = slots.size();
  const Slot& lastSlot = slots[n - 1];
  const Slot* before = n >= 2 ? &slots[n - 2] : nullptr;
  const double upperLast = uppers[n - 1];
  const double upperBefore = n >= 2 ? uppers[n - 2] : 0.0;
  // The earlier slots braking least, as the bounds do.
  PoleBrems at = search.Best();
  for (std::size_t j = 0; j + 2 < n; ++j) at = WithSlot(at, slots[j], uppers[j]);
  // The arrival of the run with these exit speeds of the two slots; it goes on from the
  // checkpoint of `varied`.
  auto run = [&](double b, double l, const Slot& varied) {
    PoleBrems v = before != nullptr ? WithSlot(at, *before, b) : at;
    return search.Arrival(WithSlot(v, lastSlot, l), &varied);
  };
  auto arrivalAt = [&](double b, double l) { return run(b, l, lastSlot); };
  auto miss = [&](double b, double l) { return search.Miss(arrivalAt(b, l)); };
  double bestB = before != nullptr ? at[before->first] : 0.0;
  double bestL = at[lastSlot.first];
  double bestMiss = search.Miss(search.BestArrival());
  double stepB = before != nullptr ? upperBefore / kClosestBefore : 0.0;
  const double stepL = upperLast / kClosestLast;
  // The last slot's grid, coarse first (every kClosestStride-th point); the
  // points between two coarse ones are run only where those two arrive
  // differently (where they give the very same arrival, the slot's exit
  // speed does not act on the group between them; two stops say nothing:
  // between them the pushing engine may carry the group).
  auto note = [&](double b, double l, double m) {
    if (m < bestMiss) {
      bestMiss = m;
      bestB = b;
      bestL = l;
    }
  };
  const int rows = before != nullptr ? kClosestBefore : 0;
  auto bAt = [&](int j) { return before != nullptr ? upperBefore * j / kClosestBefore : 0.0; };
  // arrivals[j][i]: slot before at point j, last slot at point i (coarse
  // points only); rowMiss[j]: the best miss of row j's coarse points.
  std::array<std::array<double, kClosestLast + 1>, kClosestBefore + 1> arrivals{};
  std::array<double, kClosestBefore + 1> rowMiss{};
  std::array<bool, kClosestBefore + 1> scanned{};
  for (int j = rows; j >= 0 && !search.Exhausted(); --j) {
    const double b = bAt(j);
    rowMiss[static_cast<std::size_t>(j)] = 2.0e6;
    for (int i = kClosestLast; i >= 0 && !search.Exhausted(); i -= kClosestStride) {
      const double l = upperLast * i / kClosestLast;
      const double v = arrivalAt(b, l);
      arrivals[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = v;
      rowMiss[static_cast<std::size_t>(j)] = std::min(rowMiss[static_cast<std::size_t>(j)], search.Miss(v));
      note(b, l, search.Miss(v));
      if (search.Done()) return;
    }
    scanned[static_cast<std::size_t>(j)] = !search.Exhausted();
  }
  // The points between, the rows closest to the target first.
  std::vector<int> order;
  for (int j = 0; j <= rows; ++j) {
    if (scanned[static_cast<std::size_t>(j)]) order.push_back(j);
  }
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    return rowMiss[static_cast<std::size_t>(x)] < rowMiss[static_cast<std::size_t>(y)];
  });
  for (const int j : order) {
    const double b = bAt(j);
    const auto& row = arrivals[static_cast<std::size_t>(j)];
    for (int i = kClosestLast; i >= kClosestStride && !search.Exhausted(); i -= kClosestStride) {
      const double upperEnd = row[static_cast<std::size_t>(i)];
      if (upperEnd >= 0.0 && upperEnd == row[static_cast<std::size_t>(i - kClosestStride)]) continue;
      for (int k = i - 1; k > i - kClosestStride && !search.Exhausted(); --k) {
        const double l = upperLast * k / kClosestLast;
        note(b, l, miss(b, l));
        if (search.Done()) return;
      }
    }
  }
  // Golden-section steps on one slot over [x - step, x + step] within its
  // range, the other slot kept; the best point found stays.
  auto refine = [&](double& x, double step, double upper, auto&& f) {
    const double r = 0.5 * (std::sqrt(5.0) - 1.0);
    if (search.Exhausted()) return;
    double lo = std::max(0.0, x - step), hi = std::min(upper, x + step);
    double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
    double f1 = f(x1), f2 = f(x2);
    for (int k = 0; k < kGoldenSteps && hi - lo > kGoldenEnd && !search.Exhausted() && !search.Done(); ++k) {
      if (f1 < bestMiss) bestMiss = f1, x = x1;
      if (f2 < bestMiss) bestMiss = f2, x = x2;
      if (f1 <= f2) {
        hi = x2, x2 = x1, f2 = f1;
        x1 = hi - r * (hi - lo), f1 = f(x1);
      } else {
        lo = x1, x1 = x2, f1 = f2;
        x2 = lo + r * (hi - lo), f2 = f(x2);
      }
    }
    if (f1 < bestMiss) bestMiss = f1, x = x1;
    if (f2 < bestMiss) bestMiss = f2, x = x2;
  };
  auto alongLast = [&](double l) { return miss(bestB, l); };
  auto alongBefore = [&](double b) { return search.Miss(run(b, bestL, *before)); };
  refine(bestL, stepL, upperLast, alongLast);
  if (before == nullptr || search.Done()) return;
  refine(bestB, stepB, upperBefore, alongBefore);
  if (search.Done()) return;
  refine(bestL, stepL, upperLast, alongLast);
}

// Where the plan's run, corrected, misses the band the run modes accept:
// a search over the exit speeds of the full run. First the last retarder's
// over its whole range with the plan's earlier ones; then the same with the
// earlier retarders at their highest exit speeds (the least braking); then,
// going backwards, each earlier retarder's over its range, the last one's
// searched wherever its range brackets the target at that value. The run
// closest to the target stays in Resultat and its exit speeds in Vaus.
void ReachTarget(Search& s, int last, double xStartTable, double vStart, double xZiel, double vZiel) {
  VelData& d = s.store.data;
  ExitSpeedSearch search(s, xStartTable, vStart, xZiel, vZiel);
  const PoleBrems plan = d.Vaus;
  search.Note(plan);  // the plan's run, as corrected, is in Resultat
  const std::vector<Slot> slots = SearchSlots(d, last);
  if (search.Reached() || slots.empty()) return;
  auto upper = [&](const Slot& slot) {
    return d.VausGleisRespect ? std::clamp(d.VausGleis[slot.first], 0.0, kSuchMax) : kSuchMax;
  };
  const Slot lastSlot = slots.back();
  auto finish = [&] {
    const PoleBrems best = search.Best();
    d.Vaus = best;
    Run(s, xStartTable, vStart, xZiel, vZiel);
    for (const Slot& slot : slots) {
      d.ZielPlan[slot.first].VAus = best[slot.first];
      if (slot.second != 0) d.ZielPlan[slot.second].VAus = best[slot.second];
    }
    if (best != plan) {
      EntrySpeedsOfTheRun(s);
      Run(s, xStartTable, vStart, xZiel, vZiel);
    }
  };
  auto with = WithSlot;
  PoleBrems open = plan, closed = plan;  // the earlier retarders braking least, and most
  for (std::size_t j = 0; j + 1 < slots.size(); ++j) {
    open = with(open, slots[j], upper(slots[j]));
    closed = with(closed, slots[j], 0.0);
  }
  // The bounds of what the retarders allow, first: all braking least (the
  // highest exit speeds) and all braking most.
  const PoleBrems least = with(open, lastSlot, upper(lastSlot)), most = with(closed, lastSlot, 0.0);
  const double vLeast = search.Arrival(least);
  if (search.Done()) return finish();
  const double vMost = search.Arrival(most);
  if (search.Done()) return finish();
  // The target beyond both bounds on one side, and the closest run one of
  // them: the closest-run phase would only confirm it.
  const bool beyondBoth = vLeast >= 0.0 && vMost >= 0.0 && (vLeast < vZiel) == (vMost < vZiel);

  if (search.SearchSlot(plan, lastSlot, upper(lastSlot), kScanLast)) return finish();
  // The retarder before the last one sets the speed the group brings to it.
  if (slots.size() >= 2 &&
      search.SearchSlot(plan, slots[slots.size() - 2], upper(slots[slots.size() - 2]), kScanEarlier))
    return finish();
  if (search.SearchSlot(open, lastSlot, upper(lastSlot), kScanInner)) return finish();
  // Where the earlier retarders hold the group, the pushing engine may keep
  // it at the push speed longer.
  if (search.SearchSlot(closed, lastSlot, upper(lastSlot), kScanInner)) return finish();

  // An earlier retarder's exit speed sets the speed the group brings to the
  // last one. Each earlier retarder, from the one before the last back:
  // its exit speed searched with the last one as the plan has it and
  // braking least, then the last one searched for a few of its values.
  for (std::size_t j = slots.size() - 1; j-- > 0 && !search.Exhausted();) {
    const Slot slot = slots[j];
    if (search.SearchSlot(open, slot, upper(slot), kScanEarlier)) return finish();
    const PoleBrems least = with(open, lastSlot, upper(lastSlot));
    if (least != open && search.SearchSlot(least, slot, upper(slot), kScanEarlier)) return finish();
    for (int i = kScanInner; i >= 0 && !search.Exhausted(); --i) {
      const PoleBrems base = with(open, slot, upper(slot) * i / kScanInner);
      // The last retarder can bring the arrival between what it gives
      // braking least and braking most.
      const double fastest = search.Arrival(with(base, lastSlot, upper(lastSlot)), &lastSlot);
      if (search.Done()) return finish();
      if (fastest < vZiel - kBandBelow) continue;
      const double slowest = search.Arrival(with(base, lastSlot, 0.0), &lastSlot);
      if (search.Done()) return finish();
      if (slowest > vZiel + kBandAbove) continue;
      if (search.SearchSlot(base, lastSlot, upper(lastSlot), kScanInner)) return finish();
    }
  }
  std::vector<double> uppers;
  for (const Slot& slot : slots) uppers.push_back(upper(slot));
  const bool aBound = search.Best() == least || search.Best() == most;
  if (!search.Reached() && !(beyondBoth && aBound)) ClosestRun(search, slots, uppers);
  finish();
}

}  // namespace

double GeschwBeiDist(const VelData& d, const TVysledky& r, double x) {
  const int n = r.NumVyst();
  if (n < 1) return r.ReadGesch(1);
  const double ddx = d.Ddx > 0.0 ? d.Ddx : (d.DdxRaster > 0.0 ? d.DdxRaster : 1.0);
  auto dist = [&](int i) { return r.ReadDist(i); };
  auto speed = [&](int i) { return r.ReadGesch(i); };
  if (x > dist(n) + d.Q) {
    // Beyond the end: mirrored at the end point, with a negative sign.
    const double xm = 2.0 * dist(n) - x;
    if (xm <= dist(1)) return -speed(1);
    int k = n;
    while (k > 1 && dist(k) > xm) --k;
    if (k >= n || dist(k + 1) == dist(k)) return -speed(k);
    return -(speed(k) + (speed(k + 1) - speed(k)) * (xm - dist(k)) / (dist(k + 1) - dist(k)));
  }
  if (x <= dist(1)) return speed(1);
  int k = std::clamp(static_cast<int>(std::clamp((x - dist(1)) / ddx, 0.0, 1.0e9)), 1, n);
  while (k > 1 && dist(k) > x) --k;
  while (k < n && dist(k + 1) < x) ++k;
  if (k == n || std::fabs(dist(k + 1) - dist(k)) < 1e-12) return speed(k);
  return speed(k) + (speed(k + 1) - speed(k)) * (x - dist(k)) / (dist(k + 1) - dist(k));
}

void VausUebernehmen(SimulationStore& store, int von, int bis) {
  VelData& d = store.data;
  for (int i = std::max(von, 0); i <= std::min(bis, 50); ++i) d.VausResultat[i] = d.Vaus[i];
}

void BremsPlan(SimulationStore& store, const TWagenGruppeN& group, double xStart, double vStart, double xZiel,
               double vZiel) {
  VelData& d = store.data;
  auto& plan = d.ZielPlan;
  if (d.IbrStart == 0) d.IbrStart = 1;
  const int first = d.IbrStart - 1;
  const int last = std::max(d.Inxbr, first);
  for (int i = d.IbrStart; i <= d.Inxbr - 1; ++i) {
    // Retarders less than 5 m apart are one pair; a retarder belongs to one pair only.
    if (plan[i].Paar != kPairSecond && d.Xbo[i] + 5.0 > d.Xbu[i + 1]) {
      plan[i].Paar = kPairFirst;
      plan[i + 1].Paar = kPairSecond;
    }
  }
  for (int i = first; i <= last; ++i) {
    TZielPlan& p = plan[i];
    if (i == first) {
      p.XKopfEin = p.XSchlussAus = xStart;
      p.VEin = p.VAus = vStart;
    } else {
      p.XKopfEin = std::min(group.Ok1() + d.Xbu[i] + d.Xnull, xZiel);
      p.VEin = p.VAus = d.VausGleis[i];
      if (p.Paar == kPairSecond) p.VEin = plan[i - 1].VEin;
      p.XSchlussAus = group.Ok9() + d.Xbo[i] + d.Xnull;
      if (p.XSchlussAus >= xZiel) {
        p.XSchlussAus = xZiel;
        p.VAus = vZiel;
      }
    }
    if (i < last) {
      p.XNaechste = group.Ok1() + d.Xbu[i + 1] + d.Xnull;
      p.VNaechste = d.VausGleis[i + 1];
    } else {
      p.XNaechste = xZiel;
      p.VNaechste = vZiel;
    }
  }
}

double ZielbremsungRechnen(SimulationStore& store, TWagenGruppeN& group, bool flag, double xStart,
                           double vStart, double xZiel, double vZiel) {
  VelData& d = store.data;
  if (flag) xStart += d.Xnull;
  if (d.IbrStart == 0) d.IbrStart = 1;
  const int first = d.IbrStart - 1;
  const int last = std::max(d.Inxbr, first);
  for (int i = first; i <= last; ++i) d.ZielPlan[i] = TZielPlan{};
  Search search{store, group, vStart};
  BremsPlan(store, group, xStart, vStart, xZiel, vZiel);
  VausIteration(search);
  const TZielPlan& start = d.ZielPlan[first];
  // The final run too leaves the exit speeds as the search found them: the
  // checks after it read them.
  Run(search, start.XKopfEin, start.VEin, xZiel, vZiel);
  if (last > first) {
    CorrectLastExitSpeed(search, last, start.XKopfEin, start.VEin, xZiel, vZiel);
    ReachTarget(search, last, start.XKopfEin, start.VEin, xZiel, vZiel);
  }
  for (int i = 0; i <= 50; ++i) d.VausResultat[i] = d.Vaus[i];
  return GeschwBeiDist(d, store.Resultat, xZiel);
}

}  // namespace vel::sim
