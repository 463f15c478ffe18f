/*
 * Checks the name-to-slot rule over sequences of names, the state a new OptimSlots starts in, and
 * that EmptySlot clears both sets but keeps the wagon group.
 */
#include "runs/optim/optim_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel::optim {
namespace {

// The name rule over a walk of stored experiments: each name goes to the
// first free slot whose part its upper-case form contains.
std::vector<int> Assign(const std::vector<std::string>& names) {
  // Index 0 is unused and stays false; slots 1..4 start free.
  bool free[kExperimentSlots + 1] = {false, true, true, true, true};
  std::vector<int> slots;
  for (const std::string& n : names) {
    const int k = SlotForName(n, free);
    // Only a hit takes a slot, so a name that yields 0 leaves the free flags unchanged.
    if (k > 0) free[k] = false;
    slots.push_back(k);
  }
  return slots;
}

// In {"NS a", "GG b", "x NS GG"} the third name gets 0 because both of its parts' slots are taken.
// The second "GSNS" falls through to NS, since GS is gone. "G S" finds nothing, because a part
// must appear unbroken.
TEST(SlotForNameTest, FirstMatchOfTheUpperCaseNameWinsAndEachSlotIsTakenOnce) {
  struct Case {
    std::vector<std::string> names;
    std::vector<int> slots;
  } cases[] = {
      {{"Ref GS", "ref gs", "NS 1"}, {1, 0, 2}},
      {{"x NS GG"}, {2}},
      {{"NS a", "x NS GG"}, {2, 4}},
      {{"NS a", "GG b", "x NS GG"}, {2, 4, 0}},
      {{"ng", "gg", "Gs", "nS"}, {3, 4, 1, 2}},
      {{"G S", "N-S", "Nachfolge"}, {0, 0, 0}},
      {{"GSNS", "GSNS"}, {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Assign(c.names), c.slots) << c.names.front();
}

TEST(OptimSlotsTest, StartsWithEmptySlotsAGapGroupAndOneGroupPerSlotSharedWithItsCopy) {
  OptimSlots s;
  for (int a = 1; a <= kExperimentSlots; ++a) {
    EXPECT_FALSE(s.Defined(a));
    ASSERT_NE(s.Slot(a).WGAkt, nullptr);
    EXPECT_EQ(s.Slot(a).WGAkt, s.Kopie(a).WGAkt);
    for (int b = 1; b < a; ++b) EXPECT_NE(s.Slot(a).WGAkt, s.Slot(b).WGAkt);
  }
  EXPECT_EQ(s.Slot(kGapSlot).SimExpName, "DUMMY");
  EXPECT_DOUBLE_EQ(s.Slot(kGapSlot).SxF, 10.0);
  EXPECT_TRUE(s.IsGapGroup(kGapSlot));
  // Slot 6 lies outside the checked range 1..5, so the access throws instead of reading past the
  // records.
  EXPECT_THROW(s.Slot(6), RangeError);
}

TEST(OptimSlotsTest, EmptySlotForgetsIdsNameAndCurvesInBothSets) {
  OptimSlots s;
  for (sim::TSimFallOpt* r : {&s.Slot(2), &s.Kopie(2)}) {
    r->IDSimExp = 7;
    r->SimExpName = "NS";
    r->NVystF = r->NVystP = 3;
    r->DistF[2] = r->ZeitM[3] = 5.0;
  }
  s.EmptySlot(2);
  for (const sim::TSimFallOpt* r : {&s.Slot(2), &s.Kopie(2)}) {
    EXPECT_EQ(r->IDSimExp, -1);
    EXPECT_TRUE(r->SimExpName.empty());
    EXPECT_EQ(r->NVystF + r->NVystP + r->NVystM, 0);
    EXPECT_EQ(r->DistF[2], 0.0);
    EXPECT_EQ(r->ZeitM[3], 0.0);
  }
  // EmptySlot leaves WGAkt alone, so the slot still points at its own group afterwards.
  EXPECT_NE(s.Slot(2).WGAkt, nullptr);
}

}  // namespace
}  // namespace vel::optim
