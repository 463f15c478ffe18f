// The sequences of the optimisation: the orders of the set-ups, the time
// offsets and start times of the positions, the evaluated range and the
// tolerance choices of the sequence table, and the room the test group
// leaves ahead of and behind itself in the Einfaedeln order.
//
// A position's offset is the time the group needs, at its push-off speed
// (the speed of the first step of its nominal run; 0 counts as 1 m/s), to be
// pushed its own length plus the difference of its own start distance and
// the next position's. Times s, distances m (table positions).
#pragma once

#include <array>

#include "runs/optim/optim_search.h"
#include "runs/optim/optim_slots.h"
#include "runs/optim/optim_state.h"

namespace vel::optim {

using Order = std::array<std::int32_t, kPositions>;

// The permutation order for s = 2..4 defined slots: the k-th entry names
// the k-th defined slot; s*(s-1)+1 positions in which every ordered pair of
// distinct slots follows each other once. Raises a range error for other s.
const Order& PermFolge(int s);
// Reference, gap group, test slot (filled in by the set-up), gap group,
// reference.
extern const Order kEinfaedelnFolge;
constexpr int kEinfaedelnTestPosition = 3;
constexpr int kEinfaedelnPositions = 5;

// Offsets and start times of positions 1..13 for a sequence of n positions.
// The gap group after the first position takes the push-off speed of the
// slot at position 3 (the test group of Einfaedeln); a position whose next
// position is empty is offset by its own length only; empty positions get 0.
void ComputeOffsets(const OptimSlots& slots, sim::SequenceState& f, int n);

// The simpler rule after the gap group's length was changed: positions
// 1..5 with every group's own push-off speed and their own length only (the
// gap group's offset is then its length in seconds).
void ComputeOffsetsOwnSpeed(const OptimSlots& slots, sim::SequenceState& f);

// DWeg1, DWeg2 and the room ahead of (R1) and behind (R2) the test group in
// the Einfaedeln order from the state's XRef, TRef, XTest, TTest (distance
// form, m); stores DWeg1 and DWeg2.
Trial DistanceReserves(const OptimSlots& slots, OptimState& st, int testSlot);

// The same room in time form (s) at the lower bound xR of the direction
// retarder (table position): t1 of the reference, t2 of the test group at xR.
std::array<double, 2> TimeReserves(const OptimSlots& slots, const OptimState& st, double t1, double t2);

// A "Von Bis" box of row (1..ZugfolgeLaenge; 0 for a click outside) after
// the click has set it to nowChecked: widens the checked range up to the
// row, or, for an unchecked box, leaves the row and the next one checked;
// then ZugfolgeVon/Bis and the tolerance boxes follow (SetToleranceRange).
void VonBisClick(OptimState& st, int row, bool nowChecked);

// Tolerance boxes of rows 1..ZugfolgeLaenge from the evaluated range: "+"
// for Von < i <= Bis, "-" for Von <= i < Bis, both only with "Alle
// Toleranzen".
void SetToleranceRange(OptimState& st);

// Tolerance boxes after a change of the number of positions: "+" from row 2,
// "-" up to the row before the last, both only with "Alle Toleranzen".
void SetToleranceAll(OptimState& st);

}  // namespace vel::optim
