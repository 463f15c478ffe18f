// Time and distance reserves between successive groups of the optimisation
// sequence at the effect zones of the track, the minimal reserves of the
// positions, and the colour a reserve is drawn in.
//
// A position's group is followed by the group at the next position, or, when
// that holds the gap group "DUMMY", by the group after it. Its passage out
// of an effect zone (its last axle at the zone's exit) is compared with the
// follower's arrival (its first axle at the zone's entry) in the follower's
// time frame. While the optimisation window exists (OptimAktiv) a position
// checked for the lowered tolerance is read on that run, a follower checked
// for the raised tolerance on that one.
//
// Zones and positions count from 1. Zone bounds are track positions in the
// simulation data (XwiE entry, XwiA exit); curves and results are table
// positions (track position + Xnull). Reserves: R[0] in m, R[1] in s.
#pragma once

#include <array>

#include "runs/optim/curves.h"
#include "runs/optim/optim_slots.h"
#include "runs/optim/optim_state.h"
#include "sim/sim_data.h"
#include "sim/wagons.h"

namespace vel::optim {

// A world point of the optimisation diagram: X distance (m), Y time (s).
struct PointR {
  double X = 0.0;
  double Y = 0.0;
};

// R[0]: distance reserve, R[1]: time reserve of position pos against its
// follower at effect zone `zone`; (0, 0) when pos is the last position or
// pos or pos + 1 holds no group.
std::array<double, 2> GetReserveAnBremse(const OptimSlots& optSlots, const OptimState& state,
                                         const sim::VelData& d, int pos, int zone);

// For a point p (distance, time) on position pos's curves, relative to its
// follower: D.Y the follower's time at p's distance minus p's time, D.X p's
// distance minus the follower's distance at p's time, t1 like D.Y at p's
// distance plus the follower's Ok1 (all in the follower's time frame).
// Without a follower D is (0, 0) and t1 is left as it was.
void GetWirkzoneWertAtPunkt(const OptimSlots& optSlots, const OptimState& state, int pos, PointR p, PointR& D,
                            double& t1);

// The diagram point of a position's passage out of an effect zone: the
// zone's entry (table position) and the time at which the position's last
// axle leaves the zone, shifted by the position's start time.
PointR GetWirkzoneWert(const OptimSlots& optSlots, const OptimState& state, const sim::VelData& d, int pos,
                       int zone);

// The diagram draws the minimal reserve of position i as a bar: the
// position has a minimum at an effect zone (positions without one, the gap
// group's and empty ones, carry 0 at zone 0 and get no bar) and
// 0 <= MinReserve[i] < T * Vab. T (s) comes from the sequence's own
// positions: the start of position 5 (in the Einfaedeln order the second
// reference group) when the sequence has one; for a shorter sequence the
// end of its push, the start of its last position plus that position's
// offset (what ZFolgeStart[5] holds only while the positions after the
// last are empty). A bound stays: a reserve read off a run extrapolated
// beyond its end can be far longer than the picture.
bool ReserveBarShown(const OptimState& state, const sim::VelData& d, int i);

// Red below 1 s, maroon from 1 s to below 2 s, green from 2 s.
sim::TColor ReserveFarbe(double r);

// The reserve R[1] of the effect zone that gives the minimum, for the
// positions p = 1..n-1 inside the evaluated range that hold a group other
// than the gap group; every effect zone whose end lies within OptimXMax
// (or cannot be compared with it) is taken, zone 1 always as the start.
// Fills MinReserve / MinReserveZone [1..n-1] and [0] (overall minimum and
// its position); other positions get 0 / 0. Nothing happens while the
// optimisation window does not exist.
void CalcMinReserves(const OptimSlots& optSlots, OptimState& state, const sim::VelData& d, int n);

}  // namespace vel::optim
