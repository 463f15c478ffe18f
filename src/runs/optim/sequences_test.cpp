/*
 * Tests the sequence helpers with small hand-worked numbers. It checks that each permutation order
 * links every ordered pair of distinct slots once, starting and ending with slot 1. It checks the
 * offsets and start times of both offset rules, including empty and gap positions, and both forms
 * of the room around the Einfaedeln test group. It also checks how Von Bis clicks move the
 * evaluated range and the tolerance boxes. OffsetsTest writes only the slot fields the offsets
 * read, and Table and Checked build and print a Von Bis column.
 */
#include "runs/optim/sequences.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "runs/optim/optim_test_fixture.h"

namespace vel::optim {
namespace {

using testing::Sequence;

TEST(PermFolgeTest, EveryOrderedPairOfDistinctSlotsFollowsOnceStartingAndEndingWithTheFirst) {
  for (int s = 2; s <= 4; ++s) {
    const Order& o = PermFolge(s);
    // The order's length is the run of non-zero entries from its start.
    int n = 0;
    while (n < kPositions && o[static_cast<std::size_t>(n)] > 0) ++n;
    EXPECT_EQ(n, s * (s - 1) + 1) << s;
    for (int i = n; i < kPositions; ++i) EXPECT_EQ(o[static_cast<std::size_t>(i)], 0);
    std::map<std::pair<int, int>, int> pairs;
    for (int i = 0; i + 1 < n; ++i)
      ++pairs[{o[static_cast<std::size_t>(i)], o[static_cast<std::size_t>(i + 1)]}];
    // n - 1 transitions give s(s-1) distinct pairs, each counted once, so no pair repeats and none
    // is missing.
    EXPECT_EQ(static_cast<int>(pairs.size()), s * (s - 1));
    for (const auto& [pair, count] : pairs) {
      EXPECT_NE(pair.first, pair.second);
      EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[static_cast<std::size_t>(n - 1)], 1);
  }
  // One slot has no order and raises the range error.
  EXPECT_THROW(PermFolge(1), RangeError);
}

class OffsetsTest : public ::testing::Test {
 protected:
  // Slot a: push-off speed v, start distance x, length sx.
  void Slot(int a, double v, double x, double sx) {
    sim::TSimFallOpt& s = slots->Slot(a);
    s.GeschF[1] = v;
    s.DistF[1] = x;
    s.SxF = sx;
    s.NVystF = 1;
  }
  std::unique_ptr<OptimSlots> slots = std::make_unique<OptimSlots>();
  OptimState st;
};

TEST_F(OffsetsTest, AnOffsetPushesTheOwnLengthPlusTheDifferenceOfTheStartDistances) {
  Slot(1, 1.25, -10.0, 20.0);
  Slot(2, 2.0, -14.0, 30.0);
  Slot(3, 0.0, -12.0, 15.0);  // starts at rest: counted at 1 m/s
  // No start times are given here, because ComputeOffsets writes them.
  Sequence(st, {1, 2, 3, 1}, {});
  ComputeOffsets(*slots, st.Folge, 4);
  const sim::SequenceState& f = st.Folge;
  // (20 + 10 - 14) / 1.25 = 12.8 s. The following rows give 16 s, 17 s (slot 3 at rest, counted at
  // 1 m/s) and, for position 4 = n, 30 / 1.25 = 24 s.
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[1], (20.0 + 10.0 - 14.0) / 1.25);
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[2], (30.0 + 14.0 - 12.0) / 2.0);
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[3], (15.0 + 12.0 - 10.0) / 1.0);
  EXPECT_DOUBLE_EQ(f.ZFolgeVersatz[4], (20.0 + 10.0) / 1.25);  // the last: its own length only
  EXPECT_EQ(f.ZFolgeStart[1], 0.0);
  EXPECT_DOUBLE_EQ(f.ZFolgeStart[3], f.ZFolgeVersatz[1] + f.ZFolgeVersatz[2]);
  // Position 5 is empty and still gets a start: 12.8 + 16 + 17 + 24 = 69.8 s.
  EXPECT_DOUBLE_EQ(f.ZFolgeStart[5], f.ZFolgeStart[4] + f.ZFolgeVersatz[4]);
  EXPECT_EQ(f.ZFolgeVersatz[5], 0.0);
}

TEST_F(OffsetsTest, AnEmptyNextPositionDropsItsTermAndAnEmptyPositionHasNoOffset) {
  Slot(1, 2.0, -10.0, 20.0);
  Slot(2, 2.0, -14.0, 30.0);
  Sequence(st, {1, 0, 2}, {});
  ComputeOffsets(*slots, st.Folge, 3);
  // The next position is empty, so 30 m at 2 m/s gives 15 s, which is also the start of position
  // 3.
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeVersatz[1], (20.0 + 10.0) / 2.0);
  EXPECT_EQ(st.Folge.ZFolgeVersatz[2], 0.0);
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeStart[3], st.Folge.ZFolgeVersatz[1]);
}

TEST_F(OffsetsTest, TheGapGroupTakesTheTestGroupsSpeedButItsOwnAfterALengthChange) {
  Slot(1, 1.25, -10.0, 20.0);
  Slot(3, 2.5, -10.0, 15.0);
  slots->Slot(kGapSlot).DistF[1] = -10.0;
  Sequence(st, {1, kGapSlot, 3, kGapSlot, 1}, {});
  ComputeOffsets(*slots, st.Folge, 5);
  // Both gap groups run at the test slot's 2.5 m/s, so 10 m of push take 4 s.
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeVersatz[2], 10.0 / 2.5);
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeVersatz[4], 10.0 / 2.5);
  ComputeOffsetsOwnSpeed(*slots, st.Folge);
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeVersatz[1], 20.0 / 1.25);
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeVersatz[2], 10.0);  // the gap group stands: its length in seconds
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeVersatz[3], 15.0 / 2.5);
  // 16 + 10 + 6 + 10 = 42 s: the gap groups at 1 m/s and the test group's 15 m at 2.5 m/s.
  EXPECT_DOUBLE_EQ(st.Folge.ZFolgeStart[5], 16.0 + 10.0 + 6.0 + 10.0);
}

TEST_F(OffsetsTest, TheRoomAroundTheTestGroupInBothForms) {
  slots->Slot(1).SxF = 20.0;
  slots->Slot(3).SxF = 15.0;
  // These starts give z3 = 20 s and z5 = 50 s.
  Sequence(st, {1, kGapSlot, 3, kGapSlot, 1}, {0, 10, 20, 40, 50});
  st.VAuslauf = 2.0;
  st.XRef = 200.0;
  st.TRef = 60.0;
  st.XTest = 190.0;
  st.TTest = 45.0;
  const Trial t = DistanceReserves(*slots, st, 3);
  EXPECT_DOUBLE_EQ(st.DWeg1, (45.0 + 20.0 - 60.0) * 2.0);
  EXPECT_DOUBLE_EQ(st.DWeg2, (60.0 + 50.0 - 45.0 - 20.0) * 2.0);
  // DWeg1 = 10 m and DWeg2 = 90 m, so R1 = 0 m, R2 = 65 m and D = -65 m.
  EXPECT_DOUBLE_EQ(t.R1, 200.0 + 10.0 - 20.0 - 190.0);
  EXPECT_DOUBLE_EQ(t.R2, 190.0 + 90.0 - 15.0 - 200.0);
  EXPECT_DOUBLE_EQ(t.D, t.R1 - t.R2);
  // Time form at the direction retarder: reference there at 30 s, test at 25 s.
  const auto r = TimeReserves(*slots, st, 30.0, 25.0);
  // A 15 s gap minus 10 s for slot 1's 20 m at 2 m/s gives 5 s; 35 s minus 7.5 s gives 27.5 s.
  EXPECT_DOUBLE_EQ(r[0], (25.0 + 20.0 - 30.0) - 20.0 / 2.0);
  EXPECT_DOUBLE_EQ(r[1], (30.0 + 50.0) - (25.0 + 20.0) - 15.0 / 2.0);
}

// The "Von Bis" boxes of a table of n rows, all checked as after a refresh.
OptimState Table(int n) {
  // A table of n rows with the range 1..n and Alle Toleranzen on.
  OptimState st;
  st.Folge.ZugfolgeLaenge = n;
  st.Folge.ZugfolgeVon = 1;
  st.Folge.ZugfolgeBis = n;
  for (int i = 1; i <= n; ++i) st.VonBis[i] = true;
  st.AlleToleranzen = true;
  return st;
}

std::string Checked(const OptimState& st) {
  std::string s;
  // 'x' marks a checked row and '.' an unchecked one, row 1 first.
  for (int i = 1; i <= st.Folge.ZugfolgeLaenge; ++i) s += st.VonBis[i] ? 'x' : '.';
  return s;
}

TEST(VonBisTest, UncheckingABoxLeavesItsRowAndTheNextAndCheckingOneWidensTheRange) {
  OptimState st = Table(7);
  VonBisClick(st, 3, false);
  EXPECT_EQ(Checked(st), "..xx...");
  EXPECT_EQ(st.Folge.ZugfolgeVon, 3);
  EXPECT_EQ(st.Folge.ZugfolgeBis, 4);
  EXPECT_EQ(st.Folge.TolPlus[4], true);
  EXPECT_EQ(st.Folge.TolPlus[3], false);
  EXPECT_EQ(st.Folge.TolMinus[3], true);
  EXPECT_EQ(st.Folge.TolMinus[4], false);

  // With the range 3..4, checking row 6 checks rows 4 to 6 and sets Bis to 6, while row 7 stays
  // off.
  VonBisClick(st, 6, true);  // below the range: rows up to it join
  EXPECT_EQ(Checked(st), "..xxxx.");
  EXPECT_EQ(st.Folge.ZugfolgeBis, 6);
  // The first checked row, 3, lies below row 1, so rows 2 and 3 join and Von becomes 1.
  VonBisClick(st, 1, true);  // above the range
  EXPECT_EQ(Checked(st), "xxxxxx.");
  EXPECT_EQ(st.Folge.ZugfolgeVon, 1);
  VonBisClick(st, 4, true);  // inside: nothing changes
  EXPECT_EQ(st.Folge.ZugfolgeVon, 1);
  EXPECT_EQ(st.Folge.ZugfolgeBis, 6);

  st = Table(7);
  // The last row has no next row, so the range is row 7 alone and neither tolerance condition
  // holds for any row.
  VonBisClick(st, 7, false);
  EXPECT_EQ(Checked(st), "......x");
  EXPECT_EQ(st.Folge.ZugfolgeVon, 7);
  EXPECT_EQ(st.Folge.ZugfolgeBis, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(st.Folge.TolPlus[i] || st.Folge.TolMinus[i]) << i;
}

TEST(VonBisTest, ToleranceBoxesFollowOnlyWithAllTolerances) {
  OptimState st = Table(5);
  st.AlleToleranzen = false;
  // Without Alle Toleranzen the range still changes, but no tolerance box is set.
  VonBisClick(st, 2, false);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(st.Folge.TolPlus[i] || st.Folge.TolMinus[i]) << i;
  st = Table(5);
  // With n = 5, rows 2..5 get "+" and rows 1..4 get "-".
  SetToleranceAll(st);
  EXPECT_FALSE(st.Folge.TolPlus[1]);
  EXPECT_TRUE(st.Folge.TolPlus[5]);
  EXPECT_TRUE(st.Folge.TolMinus[4]);
  EXPECT_FALSE(st.Folge.TolMinus[5]);
}

}  // namespace
}  // namespace vel::optim
