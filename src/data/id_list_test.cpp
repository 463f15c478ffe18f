/*
 * Tests that TIDList translates only listed ids, keeps the first translation of each id, and that
 * TFieldsArray finds rules without regard to case and holds exactly twenty.
 */
#include "data/id_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vel::data {
namespace {

TEST(IdListTest, GetIdTranslatesListedIdsOnlyAndMinusOneStaysMinusOne) {
  TIDList list;
  list.AddRecord(7, 101);
  list.AddRecord(9, 102);
  EXPECT_EQ(list.GetID(7), 101);
  EXPECT_EQ(list.GetID(9), 102);
  EXPECT_EQ(list.GetID(8), -1);
  // -1 translates to -1 without any record for it.
  EXPECT_EQ(list.GetID(-1), -1);
}

TEST(IdListTest, AddRecordKeepsTheFirstTranslationOfAnId) {
  TIDList list;
  list.AddRecord(7, 101);
  // The second AddRecord for id 7 is dropped, because GetID already gives 101.
  list.AddRecord(7, 205);  // a parent key meeting the rule of its owner's id
  EXPECT_EQ(list.GetID(7), 101);
  EXPECT_EQ(list.List().size(), 1u);
}

TEST(IdListTest, ReplaceIdPointsTheFirstRecordAtAnExistingRow) {
  TIDList list;
  list.AddRecord(7, 101);
  // AddRec appends even though 7 is already listed, and stores Imported as true despite the false
  // passed.
  list.AddRec({7, 300, false});  // a second record of the same id is never consulted
  // Only the first record of id 7 changes; the second keeps 300 and stays marked as imported.
  list.ReplaceID(7, 42);
  EXPECT_EQ(list.GetID(7), 42);
  EXPECT_FALSE(list.List()[0].Imported);
  EXPECT_EQ(list.List()[1].NewID, 300);
  EXPECT_TRUE(list.List()[1].Imported);
  list.ReplaceID(8, 1);  // not listed: nothing changes
  EXPECT_EQ(list.GetID(8), -1);
  list.Done();
  EXPECT_TRUE(list.List().empty());
  EXPECT_EQ(list.GetID(7), -1);
}

TEST(IdListTest, FieldsArrayFindsRulesByNameAndHoldsTwenty) {
  TIDList runs;
  TFieldsArray rules;
  rules.Add("ID_Zirivo", TOperationMode::oStore, runs);
  // The lowercase name finds the rule added in mixed case.
  ASSERT_NE(rules.Find("id_zirivo"), nullptr);
  EXPECT_EQ(rules.Find("ID_Zirivo")->OperationMode, TOperationMode::oStore);
  EXPECT_EQ(rules.Find("ID_Zirivo")->IDList, &runs);
  EXPECT_EQ(rules.Find("ID_Gleis"), nullptr);
  for (int i = 1; i < TFieldsArray::kCapacity; ++i)
    rules.Add("C" + std::to_string(i), TOperationMode::oCopy, runs);
  EXPECT_EQ(rules.Count(), 20);
  EXPECT_NE(rules.Find("C19"), nullptr);
  // After twenty rules, a twenty-first is refused with std::length_error.
  EXPECT_THROW(rules.Add("C20", TOperationMode::oCopy, runs), std::length_error);
}

}  // namespace
}  // namespace vel::data
