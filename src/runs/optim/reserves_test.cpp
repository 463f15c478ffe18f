#include "runs/optim/reserves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runs/optim/optim_test_fixture.h"

namespace vel::optim {
namespace {

using testing::LinearSlot;
using testing::Sequence;

// Effect zones (table positions = track positions - 100): zone 1 from 0 to
// 20 m, zone 2 from 50 to 60 m, zone 3 from 150 to 160 m.
class ReservesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d->Xnull = -100.0;
    d->Nxwi = 3;
    const double zones[3][2] = {{0, 20}, {50, 60}, {150, 160}};
    for (int j = 1; j <= 3; ++j) {
      d->XwiE[j] = zones[j - 1][0] + 100.0;
      d->XwiA[j] = zones[j - 1][1] + 100.0;
    }
    // Slot 1 at 2 m/s (raised 4, lowered 1), slot 2 at 2 m/s (raised 4, lowered 1).
    LinearSlot(slots->Slot(1), 0.0, 2.0, 4.0, 1.0, 1.0, 8.0, 10.0);
    LinearSlot(slots->Slot(2), 0.0, 2.0, 4.0, 1.0, 1.0, 8.0, 10.0);
    st.OptimAktiv = true;
    st.OptimXMax = 1000.0;
  }
  std::unique_ptr<OptimSlots> slots = std::make_unique<OptimSlots>();
  std::unique_ptr<sim::VelData> d = std::make_unique<sim::VelData>();
  OptimState st;
};

TEST_F(ReservesTest, TimeReserveComparesTheLeadersTailAtTheExitWithTheFollowersHeadAtTheEntry) {
  Sequence(st, {1, 2}, {0, 20});
  // Zone 1: the leader's last axle (8 m behind the head) leaves at 20 m:
  // head at 28 m, t = 14 s, i.e. -6 s in the follower's frame; the
  // follower's first axle reaches 0 m with its head at 1 m, t = 0.5 s; the
  // follower stands at -12 m at -6 s (extrapolated at 2 m/s).
  const auto r = GetReserveAnBremse(*slots, st, *d, 1, 1);
  EXPECT_DOUBLE_EQ(r[1], 0.5 - (14.0 - 20.0));
  EXPECT_DOUBLE_EQ(r[0], 1.0 - (-12.0));
  // Zone 2: leader's head at 68 m (34 s), follower's at 51 m (25.5 s).
  EXPECT_DOUBLE_EQ(GetReserveAnBremse(*slots, st, *d, 1, 2)[1], 25.5 - (34.0 - 20.0));
}

TEST_F(ReservesTest, TheLastPositionAndEmptyPositionsHaveNoReserve) {
  Sequence(st, {1, 2, 0}, {0, 20, 40});
  for (int pos : {2, 3, 4}) {
    const auto r = GetReserveAnBremse(*slots, st, *d, pos, 1);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 0.0);
  }
}

TEST_F(ReservesTest, AGapGroupIsSkippedAndTheGroupAfterItsStartTimeTaken) {
  Sequence(st, {1, kGapSlot, 2}, {0, 20, 30});
  // Leader at -16 s against the group at position 3 (start 30 s).
  EXPECT_DOUBLE_EQ(GetReserveAnBremse(*slots, st, *d, 1, 1)[1], 0.5 - (14.0 - 30.0));
  // A gap group at the end has no follower.
  Sequence(st, {1, kGapSlot}, {0, 20});
  EXPECT_EQ(GetReserveAnBremse(*slots, st, *d, 1, 1)[1], 0.0);
}

TEST_F(ReservesTest, ToleranceRunsAreReadOnlyWhileTheWindowExists) {
  Sequence(st, {1, 2}, {0, 20});
  st.Folge.TolMinus[1] = true;  // leader slower: 28 m at 28 s
  st.Folge.TolPlus[2] = true;   // follower faster: 1 m at 0.25 s
  EXPECT_DOUBLE_EQ(GetReserveAnBremse(*slots, st, *d, 1, 1)[1], 0.25 - (28.0 - 20.0));
  st.OptimAktiv = false;
  EXPECT_DOUBLE_EQ(GetReserveAnBremse(*slots, st, *d, 1, 1)[1], 0.5 - (14.0 - 20.0));
}

TEST_F(ReservesTest, ThePointOnACurveIsMeasuredAgainstTheFollower) {
  Sequence(st, {1, 2}, {0, 20});
  PointR D{1.0, 1.0};
  double t1 = -1.0;
  // p = (40 m, 30 s): the follower passes 40 m at 20 s of its own (40 s
  // overall, 10 s after p) and stands at 20 m at p's time.
  GetWirkzoneWertAtPunkt(*slots, st, 1, {40.0, 30.0}, D, t1);
  EXPECT_DOUBLE_EQ(D.Y, 20.0 - 10.0);
  EXPECT_DOUBLE_EQ(D.X, 40.0 - 20.0);
  EXPECT_DOUBLE_EQ(t1, 20.5 - 10.0);
  // Without a follower D is cleared and t1 kept.
  GetWirkzoneWertAtPunkt(*slots, st, 2, {40.0, 30.0}, D, t1);
  EXPECT_EQ(D.X, 0.0);
  EXPECT_EQ(D.Y, 0.0);
  EXPECT_DOUBLE_EQ(t1, 10.5);
  // The diagram point of the leader's passage out of zone 2.
  const PointR p = GetWirkzoneWert(*slots, st, *d, 1, 2);
  EXPECT_DOUBLE_EQ(p.X, 50.0);
  EXPECT_DOUBLE_EQ(p.Y, 34.0);
}

TEST_F(ReservesTest, MinimalReservesTakeTheSmallestZoneWithinTheRange) {
  // A follower faster than its leader: the reserve shrinks along the track.
  LinearSlot(slots->Slot(2), 0.0, 4.0, 4.0, 4.0, 1.0, 8.0, 10.0);
  Sequence(st, {1, 2, 1}, {0, 20, 40});
  CalcMinReserves(*slots, st, *d, 3);
  const double r2 = GetReserveAnBremse(*slots, st, *d, 1, 2)[1];
  const double r3 = GetReserveAnBremse(*slots, st, *d, 1, 3)[1];
  ASSERT_LT(r3, r2);
  EXPECT_DOUBLE_EQ(st.MinReserve[1], r3);
  EXPECT_EQ(st.MinReserveZone[1], 3);
  // Zone 3 begins beyond the range: zone 2 is the minimum.
  st.OptimXMax = 149.0;
  CalcMinReserves(*slots, st, *d, 3);
  EXPECT_DOUBLE_EQ(st.MinReserve[1], r2);
  EXPECT_EQ(st.MinReserveZone[1], 2);
  // The overall minimum and its position.
  const double m = std::min(st.MinReserve[1], st.MinReserve[2]);
  EXPECT_DOUBLE_EQ(st.MinReserve[0], m);
  EXPECT_EQ(st.MinReserveZone[0], st.MinReserve[1] <= st.MinReserve[2] ? 1 : 2);
  // A range that compares with nothing takes every zone.
  st.OptimXMax = std::nan("");
  CalcMinReserves(*slots, st, *d, 3);
  EXPECT_EQ(st.MinReserveZone[1], 3);
}

TEST_F(ReservesTest, WithoutAZoneInRangeNoReserveIsTakenAndGapGroupsCarryNothing) {
  Sequence(st, {1, kGapSlot, 2, 1}, {0, 20, 30, 50});
  st.OptimXMax = -50.0;
  CalcMinReserves(*slots, st, *d, 4);
  EXPECT_EQ(st.MinReserve[1], kNoReserve);
  EXPECT_EQ(st.MinReserveZone[1], 0);
  EXPECT_EQ(st.MinReserve[0], kNoReserve);
  EXPECT_EQ(st.MinReserveZone[0], 0);
  // The gap group's position and those outside the range: 0 at zone 0.
  st.OptimXMax = 1000.0;
  st.Folge.ZugfolgeVon = 3;
  CalcMinReserves(*slots, st, *d, 4);
  for (int p : {1, 2}) {
    EXPECT_EQ(st.MinReserve[p], 0.0);
    EXPECT_EQ(st.MinReserveZone[p], 0);
    EXPECT_FALSE(ReserveBarShown(st, *d, p));
  }
  EXPECT_GT(st.MinReserveZone[3], 0);
  EXPECT_EQ(st.MinReserveZone[0], 3);
}

TEST_F(ReservesTest, ANarrowedRangeDoesNotCompareItsLastRowWithTheOneAfterIt) {
  // The group at position 4 follows position 3 after only 5 s: the smallest
  // reserve of the whole sequence, but "Von Bis" ends at position 3, whose
  // reserve against the group after the range is not taken.
  Sequence(st, {1, 2, 1, 2}, {0, 20, 40, 45});
  const double inside = GetReserveAnBremse(*slots, st, *d, 1, 1)[1];
  ASSERT_LT(GetReserveAnBremse(*slots, st, *d, 3, 1)[1], inside);
  st.Folge.ZugfolgeBis = 3;
  CalcMinReserves(*slots, st, *d, 4);
  EXPECT_GT(st.MinReserveZone[1], 0);
  EXPECT_GT(st.MinReserveZone[2], 0);
  EXPECT_EQ(st.MinReserve[3], 0.0);
  EXPECT_EQ(st.MinReserveZone[3], 0);
  EXPECT_EQ(st.MinReserveZone[0], 1);
  EXPECT_DOUBLE_EQ(st.MinReserve[0], std::min(st.MinReserve[1], st.MinReserve[2]));
}

TEST_F(ReservesTest, NothingIsComputedWhileTheWindowIsClosed) {
  Sequence(st, {1, 2}, {0, 20});
  st.OptimAktiv = false;
  st.MinReserve[1] = 42.0;
  CalcMinReserves(*slots, st, *d, 2);
  EXPECT_EQ(st.MinReserve[1], 42.0);
}

TEST_F(ReservesTest, OnlyAReserveAtAZoneBetweenZeroAndTheLimitIsDrawnAsABar) {
  d->Vab = 1.0;
  // The Einfaedeln order: the second reference group starts at 100 s, the
  // limit 100 * 1.0.
  Sequence(st, {1, kGapSlot, 2, kGapSlot, 1}, {0, 20, 40, 60, 100});
  struct Case {
    double reserve;
    int zone;
    bool shown;
  } cases[] = {{0.0, 1, true},  {5.0, 2, true},   {-0.01, 1, false},
               {0.0, 0, false}, {99.99, 1, true}, {100.0, 1, false}};
  for (const Case& c : cases) {
    st.MinReserve[1] = c.reserve;
    st.MinReserveZone[1] = c.zone;
    EXPECT_EQ(ReserveBarShown(st, *d, 1), c.shown) << c.reserve << " " << c.zone;
  }
}

// A sequence without a position 5 bounds its bars by the end of its own
// push (start of its last position plus that position's offset), not by
// ZFolgeStart[5], which is 0 or left from a longer sequence.
TEST_F(ReservesTest, AShorterSequenceBoundsItsBarsByTheEndOfItsOwnPush) {
  d->Vab = 1.2;
  struct Case {
    int positions;
    double fifthStart;  // ZFolgeStart[5] left as it is
    double reserve;
    bool shown;
  } cases[] = {
      // Three positions starting at 0, 20, 40 s, the last pushed for 20 s:
      // the limit is 60 s * 1.2 = 72.
      {3, 0.0, 30.0, true},
      {3, 0.0, 71.99, true},
      {3, 0.0, 72.0, false},
      {3, 0.0, 0.0, true},
      {3, 0.0, -0.01, false},
      {3, 500.0, 100.0, false},
      // Two positions (0, 20 s; the second pushed for 20 s): 40 s * 1.2 = 48.
      {2, 0.0, 47.9, true},
      {2, 500.0, 48.0, false},
      // Four positions (0, 20, 40, 60 s): 80 s * 1.2 = 96.
      {4, 0.0, 95.9, true},
      {4, 500.0, 96.0, false},
  };
  for (const Case& c : cases) {
    Sequence(st, {1, 2, 1, 2}, {0, 20, 40, 60});
    st.Folge.ZugfolgeLaenge = st.Folge.ZugfolgeBis = c.positions;
    for (int i = 1; i <= 4; ++i) st.Folge.ZFolgeVersatz[i] = 20.0;
    st.Folge.ZFolgeStart[5] = c.fifthStart;
    st.MinReserve[1] = c.reserve;
    st.MinReserveZone[1] = 2;
    EXPECT_EQ(ReserveBarShown(st, *d, 1), c.shown)
        << c.positions << " positions, reserve " << c.reserve << ", fifth start " << c.fifthStart;
  }
}

TEST(ReserveFarbeTest, RedBelowOneSecondMaroonBelowTwoGreenFromTwo) {
  struct Case {
    double r;
    sim::TColor c;
  } cases[] = {{-5, 0x0000FF},   {0.99, 0x0000FF}, {1.0, 0x000080},
               {1.99, 0x000080}, {2.0, 0x008000},  {60, 0x008000}};
  for (const Case& c : cases) EXPECT_EQ(ReserveFarbe(c.r), c.c) << c.r;
}

}  // namespace
}  // namespace vel::optim
