/*
 * Builds the position orders of the optimisation set-ups and derives each position's time offset
 * and start time in a SequenceState from the slots' lengths, start distances and first-step
 * speeds. The two reserve formulas read the Einfaedeln start times of positions 3 and 5 and turn
 * them into room ahead of and behind the test group, in metres or in seconds. They therefore need
 * ComputeOffsets or ComputeOffsetsOwnSpeed to have filled ZFolgeStart first. The remaining
 * functions keep the evaluated range (ZugfolgeVon/Bis), the Von Bis boxes and the tolerance boxes
 * consistent after a click.
 */
#include "runs/optim/sequences.h"

#include <algorithm>

#include "platform/errors.h"

namespace vel::optim {

namespace {

// Entries name defined slots and zeros end the order. 1,2,1 holds the pairs 1-2 and 2-1, and
// kPerm3 and kPerm4 hold 6 and 12 ordered pairs in 7 and 13 positions.
const Order kPerm2 = {1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Order kPerm3 = {1, 2, 3, 1, 3, 2, 1, 0, 0, 0, 0, 0, 0};
const Order kPerm4 = {1, 2, 3, 4, 1, 3, 2, 1, 4, 2, 4, 3, 1};

// The push-off speed of a position: the first step of its nominal run; 0
// (a group that starts at rest) counts as 1 m/s.
double PushSpeed(double v) { return v == 0.0 ? 1.0 : v; }

}  // namespace

// ComputeOffsets reads position 3 (kEinfaedelnTestPosition) for the speed of gap groups after
// position 1, so a gap group takes the test group's speed only once that slot is filled in.
const Order kEinfaedelnFolge = {1, kGapSlot, 0, kGapSlot, 1, 0, 0, 0, 0, 0, 0, 0, 0};

const Order& PermFolge(int s) {
  switch (s) {
    case 2:
      return kPerm2;
    case 3:
      return kPerm3;
    case 4:
      return kPerm4;
    default:
      throw RangeError("Range check error: no permutation order for " + std::to_string(s) + " slots");
  }
}

void ComputeOffsets(const OptimSlots& slots, sim::SequenceState& f, int n) {
  double sum = 0.0;
  // All kPositions entries are rewritten, including those beyond n. ZFolgeStart[i] is the sum of
  // the offsets before i, so an empty position adds 0 and the next one starts at the same time.
  for (int i = 1; i <= kPositions; ++i) {
    f.ZFolgeStart[i] = sum;
    f.ZFolgeVersatz[i] = 0.0;
    const int a = f.Zugfolge[i];
    if (a > 0) {
      const sim::TSimFallOpt& s = slots.Slot(a);
      const int test = f.Zugfolge[kEinfaedelnTestPosition];
      // A gap group at position 1, or one met while position 3 is still empty, keeps its own
      // speed.
      const bool gapAfterFirst = a == kGapSlot && i > 1 && test > 0;
      const double v = PushSpeed(gapAfterFirst ? slots.Slot(test).GeschF[1] : s.GeschF[1]);
      // The push length is own length minus own start distance plus the next group's start
      // distance. For example, 20 m, start -10 m and next start -14 m give 16 m, which takes 12.8
      // s at 1.25 m/s. The next term is dropped at position n and before an empty position.
      double length = s.SxF - s.DistF[1];
      if (i < n && f.Zugfolge[i + 1] > 0) length += slots.Slot(f.Zugfolge[i + 1]).DistF[1];
      f.ZFolgeVersatz[i] = length / v;
    }
    sum += f.ZFolgeVersatz[i];
  }
}

// Only positions 1..5 are rewritten, so later entries keep what they held. A speed of 0 or below
// divides by 1 m/s, which makes a gap group at rest take its length in seconds.
void ComputeOffsetsOwnSpeed(const OptimSlots& slots, sim::SequenceState& f) {
  double sum = 0.0;
  for (int i = 1; i <= kEinfaedelnPositions; ++i) {
    f.ZFolgeStart[i] = sum;
    const int a = f.Zugfolge[i];
    if (a > 0) {
      const sim::TSimFallOpt& s = slots.Slot(a);
      f.ZFolgeVersatz[i] = s.GeschF[1] > 0.0 ? s.SxF / s.GeschF[1] : s.SxF / 1.0;
    } else {
      f.ZFolgeVersatz[i] = 0.0;
    }
    sum += f.ZFolgeVersatz[i];
  }
}

Trial DistanceReserves(const OptimSlots& slots, OptimState& st, int testSlot) {
  const double z3 = st.Folge.ZFolgeStart[3];
  const double z5 = st.Folge.ZFolgeStart[5];
  // DWeg1 is the run-out distance at VAuslauf over the time from the reference's TRef to the test
  // group's TTest shifted by the start of position 3; DWeg2 is the same from there to the start of
  // position 5. For example, TTest 45, z3 20, TRef 60 and VAuslauf 2 give DWeg1 = 10 m.
  st.DWeg1 = (st.TTest + z3 - st.TRef) * st.VAuslauf;
  st.DWeg2 = (st.TRef + z5 - st.TTest - z3) * st.VAuslauf;
  Trial t;
  // R1 subtracts slot 1's length and R2 testSlot's, not the slots standing in the order. D > 0
  // means more room ahead of the test group than behind it.
  t.R1 = st.XRef + st.DWeg1 - slots.Slot(1).SxF - st.XTest;
  t.R2 = st.XTest + st.DWeg2 - slots.Slot(testSlot).SxF - st.XRef;
  t.D = t.R1 - t.R2;
  return t;
}

std::array<double, 2> TimeReserves(const OptimSlots& slots, const OptimState& st, double t1, double t2) {
  const sim::SequenceState& f = st.Folge;
  const double z3 = f.ZFolgeStart[3];
  const double z5 = f.ZFolgeStart[5];
  // The time gap minus the time the group at position 1 needs to cover its own length at VAuslauf.
  // For example, t1 30, t2 25, z3 20 and 20 m at 2 m/s give 15 - 10 = 5 s.
  const double r1 = (t2 + z3 - t1) - slots.Slot(f.Zugfolge[1]).SxF / st.VAuslauf;
  const double r2 = (t1 + z5) - (t2 + z3) - slots.Slot(f.Zugfolge[3]).SxF / st.VAuslauf;
  return {r1, r2};
}

void SetToleranceRange(OptimState& st) {
  const sim::SequenceState& f = st.Folge;
  // Rows beyond ZugfolgeLaenge keep their boxes. With Von 3 and Bis 4, only row 4 gets "+" and
  // only row 3 gets "-".
  for (int i = 1; i <= std::min(f.ZugfolgeLaenge, kPositions); ++i) {
    st.Folge.TolPlus[i] = f.ZugfolgeVon < i && i <= f.ZugfolgeBis && st.AlleToleranzen;
    st.Folge.TolMinus[i] = f.ZugfolgeVon <= i && i < f.ZugfolgeBis && st.AlleToleranzen;
  }
}

void SetToleranceAll(OptimState& st) {
  const int n = std::min(st.Folge.ZugfolgeLaenge, kPositions);
  for (int i = 1; i <= n; ++i) {
    st.Folge.TolPlus[i] = i >= 2 && st.AlleToleranzen;
    st.Folge.TolMinus[i] = i < n && st.AlleToleranzen;
  }
}

void VonBisClick(OptimState& st, int row, bool nowChecked) {
  sim::SequenceState& f = st.Folge;
  const int n = std::min(f.ZugfolgeLaenge, kPositions);
  if (row >= 1 && row <= n) {
    st.VonBis[row] = nowChecked;
    // first and last are the outermost checked rows other than row itself, or 0 when there is
    // none.
    int first = 0, last = 0;
    for (int i = 1; i <= n; ++i) {
      if (i == row || !st.VonBis[i]) continue;
      if (first == 0) first = i;
      last = i;
    }
    if (nowChecked) {
      // Checking a row above the range fills in the rows down to the first checked one and moves
      // Von to row. Checking a row below it fills in the rows from the last checked one and moves
      // Bis to row. Checking a row inside the range changes only that box.
      if (first > row) {
        for (int i = row + 1; i <= first; ++i) st.VonBis[i] = true;
        f.ZugfolgeVon = row;
      } else if (last < row) {
        for (int i = std::max(last, 1); i <= row - 1; ++i) st.VonBis[i] = true;
        f.ZugfolgeBis = row;
      }
    } else {
      // Unchecking any row narrows the range to that row and the next one, or to the last row
      // alone.
      for (int i = 1; i <= n; ++i) st.VonBis[i] = false;
      st.VonBis[row] = true;
      f.ZugfolgeVon = row;
      if (row < n) {
        st.VonBis[row + 1] = true;
        f.ZugfolgeBis = row + 1;
      } else {
        f.ZugfolgeBis = row;
      }
    }
  }
  // This runs on every call, including a row outside 1..n, so the tolerance boxes follow the
  // current range.
  SetToleranceRange(st);
}

}  // namespace vel::optim
