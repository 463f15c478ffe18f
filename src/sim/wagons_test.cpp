// Wagon groups: a new group, wagons counted from 1, ResetValues.
#include "sim/wagons.h"

#include <gtest/gtest.h>

#include <memory>

namespace vel::sim {
namespace {

TEST(WagonsTest, NewGroupIsEmpty) {
  auto group = std::make_unique<TWagenGruppeN>();
  EXPECT_EQ(group->WagenAnzahl(), 0);
  EXPECT_FALSE(group->Resultate.Berechnet);
  EXPECT_EQ(group->Resultate.NumVyst(), 0);
  // With no wagons the range 1..0 is empty, so even wagon 1 throws.
  EXPECT_THROW(group->ReadWagen(1), RangeError);
}

TEST(WagonsTest, WagonsAreCountedFromOne) {
  auto group = std::make_unique<TWagenGruppeN>();
  group->AddWagen().NAchs = 2;
  group->AddWagen().NAchs = 4;
  EXPECT_EQ(group->ReadWagen(1).NAchs, 2);
  EXPECT_EQ(group->ReadWagen(group->WagenAnzahl()).NAchs, 4);
  EXPECT_THROW(group->ReadWagen(0), RangeError);
  // 0 lies below the first wagon and 3 above the second.
  EXPECT_THROW(group->ReadWagen(3), RangeError);
}

TEST(WagonsTest, ResetValuesLeavesNothingOfThePreviousGroup) {
  auto group = std::make_unique<TWagenGruppeN>();
  group->AddWagen();
  group->NAchs = 4;
  // Grows Abszisse to six entries, so the reset must shrink it back to two, where Ok9 reads
  // Abszisse[NAchs] = Abszisse[1].
  group->Abszisse.Reset(6);
  group->Abszisse[1] = 2.0;
  group->Abszisse[4] = 11.6;
  group->Sx = 13.6;
  group->Sg = group->WGMasse = 80.0;
  group->Oq = 6.8;
  group->Fmq = 107.0;
  group->Fl = 9.0;
  // Sets several fields first so the test can show that each one is reset.
  group->ResetValues();
  EXPECT_EQ(group->Ok1(), 0.0);
  EXPECT_EQ(group->Ok9(), 0.0);
  EXPECT_EQ(group->NAchs, 1);
  EXPECT_EQ(group->Sx, 0.0);
  EXPECT_EQ(group->WagenAnzahl(), 0);
  EXPECT_EQ(group->Sg, 0.0);
  EXPECT_EQ(group->WGMasse, 0.0);
  EXPECT_EQ(group->Oq, 0.0);
  EXPECT_EQ(group->Fmq, 0.0);
  EXPECT_EQ(group->Fl, 9.0);  // other fields stay
  EXPECT_EQ(group->Abszisse.size(), 2u);
}

}  // namespace
}  // namespace vel::sim
