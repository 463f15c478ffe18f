/*
 * Computes the distance and time reserves between consecutive groups of a train sequence at each
 * braking zone, from the slots' runs and the sequence's start times. The leader's run gives the
 * time it reaches a zone's entry. Shifted by the difference of start times, that time is read on
 * the follower's run against the zone's end. CalcMinReserves keeps, per position, the smallest
 * time reserve over the zones in range, with the overall minimum in index 0. ReserveBarShown and
 * ReserveFarbe turn these into the bars drawn.
 */
#include "runs/optim/reserves.h"

#include <algorithm>

namespace vel::optim {

namespace {

constexpr sim::TColor kRed = 0x0000FF;
constexpr sim::TColor kMaroon = 0x000080;
constexpr sim::TColor kGreen = 0x008000;

// The position that follows pos in the comparison (pos + 1, or pos + 2 when
// pos + 1 holds the gap group); 0 when pos has no follower with a group.
int Follower(const OptimSlots& slots, const OptimState& state, int pos) {
  const sim::SequenceState& f = state.Folge;
  // No follower when pos is out of range, is the last position, or it or pos + 1 holds no slot.
  if (pos < 1 || pos >= f.ZugfolgeLaenge || f.Zugfolge[pos] == 0 || f.Zugfolge[pos + 1] == 0) return 0;
  // Example: a sequence 1, gap, 4 gives position 3 as the follower of position 1.
  const int next = slots.IsGapGroup(f.Zugfolge[pos + 1]) ? pos + 2 : pos + 1;
  if (next > f.ZugfolgeLaenge || f.Zugfolge[next] == 0) return 0;
  return next;
}

// The run a leading position is read on, and the one of its follower.
CurveRef LeaderRun(const OptimSlots& slots, const OptimState& state, int pos) {
  const sim::TSimFallOpt& s = slots.Slot(state.Folge.Zugfolge[pos]);
  // The lowered tolerance run is used only while OptimAktiv and the position is marked TolMinus.
  return state.OptimAktiv && state.Folge.TolMinus[pos] ? LoweredRun(s) : NominalRun(s);
}

CurveRef FollowerRun(const OptimSlots& slots, const OptimState& state, int pos, int next) {
  const sim::TSimFallOpt& s = slots.Slot(state.Folge.Zugfolge[next]);
  // The TolPlus flag is read at pos + 1 even when the follower sits at pos + 2.
  return state.OptimAktiv && state.Folge.TolPlus[pos + 1] ? RaisedRun(s) : NominalRun(s);
}

// The time that bounds the reserves drawn (see ReserveBarShown); 0
// without a sequence.
double ReserveBarLimit(const OptimState& state) {
  const sim::SequenceState& f = state.Folge;
  constexpr int kLimitPosition = 5;
  const int last = std::min(f.ZugfolgeLaenge, kPositions);
  // Example: with three positions the limit is ZFolgeStart[3] + ZFolgeVersatz[3].
  if (last >= kLimitPosition) return f.ZFolgeStart[kLimitPosition];
  if (last < 1) return 0.0;
  return f.ZFolgeStart[last] + f.ZFolgeVersatz[last];
}

}  // namespace

std::array<double, 2> GetReserveAnBremse(const OptimSlots& slots, const OptimState& state,
                                         const sim::VelData& d, int pos, int zone) {
  const int next = Follower(slots, state, pos);
  if (next == 0) return {0.0, 0.0};
  const sim::SequenceState& f = state.Folge;
  const sim::TSimFallOpt& a = slots.Slot(f.Zugfolge[pos]);
  // Zone entry in track coordinates, shifted by the leader's Ok9.
  const double xA = d.XwiA[zone] + d.Xnull + a.Ok9;
  const double tA = CurveValueAtDistance(LeaderRun(slots, state, pos), xA);
  // The leader's passage time expressed on the follower's own clock.
  const double t0 = tA + f.ZFolgeStart[pos] - f.ZFolgeStart[next];

  const sim::TSimFallOpt& b = slots.Slot(f.Zugfolge[next]);
  const CurveRef runB = FollowerRun(slots, state, pos, next);
  const double xB = d.XwiE[zone] + d.Xnull + b.Ok1;
  // First: how far the follower is still short of the zone end at t0. Second: how much later it
  // passes that end.
  return {xB - DistanceAtTime(runB, t0), TimeOfPassage(runB, xB) - t0};
}

void GetWirkzoneWertAtPunkt(const OptimSlots& slots, const OptimState& state, int pos, PointR p, PointR& D,
                            double& t1) {
  const int next = Follower(slots, state, pos);
  if (next == 0) {
    // t1 is left unchanged here.
    D = {};
    return;
  }
  const sim::TSimFallOpt& b = slots.Slot(state.Folge.Zugfolge[next]);
  const CurveRef runB = FollowerRun(slots, state, pos, next);
  // o is the point's time on the follower's clock. D.Y is then the time until it passes p, and D.X
  // the distance still before p.
  const double o = p.Y - state.Folge.ZFolgeStart[next];
  D.Y = TimeOfPassage(runB, p.X) - o;
  D.X = p.X - DistanceAtTime(runB, o);
  t1 = TimeOfPassage(runB, p.X + b.Ok1) - o;
}

PointR GetWirkzoneWert(const OptimSlots& slots, const OptimState& state, const sim::VelData& d, int pos,
                       int zone) {
  const sim::TSimFallOpt& s = slots.Slot(state.Folge.Zugfolge[pos]);
  const double t = CurveValueAtDistance(LeaderRun(slots, state, pos), d.XwiA[zone] + d.Xnull + s.Ok9);
  // Zone end paired with the leader's entry time on the sequence clock.
  return {d.XwiE[zone] + d.Xnull, t + state.Folge.ZFolgeStart[pos]};
}

bool ReserveBarShown(const OptimState& state, const sim::VelData& d, int i) {
  const double r = state.MinReserve[i];
  // The limit is a time; multiplying by Vab makes it comparable with the reserve.
  return state.MinReserveZone[i] > 0 && r >= 0.0 && r < ReserveBarLimit(state) * d.Vab;
}

sim::TColor ReserveFarbe(double r) {
  if (r < 1.0) return kRed;
  if (r < 2.0) return kMaroon;
  return kGreen;
}

void CalcMinReserves(const OptimSlots& slots, OptimState& state, const sim::VelData& d, int n) {
  if (!state.OptimAktiv) return;
  const sim::SequenceState& f = state.Folge;
  double overall = kNoReserve;
  int overallPos = 0;
  // The last position has no follower, hence n - 1.
  for (int p = 1; p <= n - 1; ++p) {
    const int slot = f.Zugfolge[p];
    // Positions outside ZugfolgeVon to ZugfolgeBis - 1, empty ones and the gap group get reserve 0
    // and zone 0.
    const bool evaluated = f.ZugfolgeVon <= p && p < f.ZugfolgeBis && slot > 0 && !slots.IsGapGroup(slot);
    if (!evaluated) {
      state.MinReserve[p] = 0.0;
      state.MinReserveZone[p] = 0;
      continue;
    }
    double minimum = kNoReserve;
    int zone = 0;
    for (int j = 1; j <= d.Nxwi; ++j) {
      // An undecided comparison (NaN) counts as inside the range.
      if (state.OptimXMax < d.XwiE[j] + d.Xnull) continue;
      const double r = GetReserveAnBremse(slots, state, d, p, j)[1];
      // Zone 1, when in range, is taken whatever its value; later zones only when smaller.
      if (j == 1 || r < minimum) {
        minimum = r;
        zone = j;
        if (minimum < overall) {
          overall = minimum;
          overallPos = p;
        }
      }
    }
    state.MinReserve[p] = minimum;
    state.MinReserveZone[p] = zone;
  }
  // overallPos stays 0 when no position had a zone in range.
  state.MinReserveZone[0] = overallPos;
  state.MinReserve[0] = overall;
}

}  // namespace vel::optim
