/*
 * Tests field text conversion under the German format settings, whose decimal separator is a
 * comma. The first test checks that FullPrecisionText picks the shortest text that reads back
 * exactly. The second opens a small project through ProjectFixture and checks display, edit and
 * typed text on its wagon and catalog cursors, including lookups, nulls and refused input.
 */
#include "data/field_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/errors.h"
#include "testing/project_fixture.h"

namespace vel::data {
namespace {

using vel::testing::AddProject;
using vel::testing::F;
using vel::testing::I;
using vel::testing::kGerman;
using vel::testing::ProjectFixture;
using vel::testing::T;

TEST(FieldText, FullPrecisionTextReadsBackExactly) {
  ScopedFormatSettings german(kGerman);
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {123.456, "123,456"}, {0.1 + 0.2, "0,30000000000000004"}, {-3.6208e-5, "-0,000036208"},
      {1e20, "1E20"},       {2.0 / 3.0, "0,6666666666666666"},  {0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = FullPrecisionText(c.value);
    EXPECT_EQ(text, c.text);
    double back = 0;
    ASSERT_TRUE(TryStrToFloatSafe(text, back));
    EXPECT_EQ(back, c.value);
  }
}

TEST(FieldText, DisplayEditAndTypedTextOfFields) {
  ScopedFormatSettings german(kGerman);
  ProjectFixture fx;
  fx.Open([](ProjectBuilder& b, Row& root) {
    b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}, {"Naw", I(4)}, {"Vu", F(1.925)}});
    b.Add(root, "WagenKatalog", {{"Name", T("Tads")}});
    Row& run = b.Add(root, "Ablaeufe", {{"Name", T("Z1")}});
    b.Add(run, "Wagen", {{"Ord", I(1)}, {"W0grund", F(1.23456)}});
    AddProject(b, root);
  });
  Cursor& wagen = fx.view.WagenCDS;
  const Row& row = *wagen.CurrentRow();
  int w0 = wagen.FindFieldIndex("W0grund"), ord = wagen.FindFieldIndex("Ord"), g = wagen.FindFieldIndex("G");
  // The column's display format cuts the value to four decimals, while the edit text keeps every
  // digit.
  EXPECT_EQ(FieldDisplayText(wagen, row, w0), "1,2346");  // "0.0000"
  EXPECT_EQ(FieldEditText(wagen, row, w0), "1,23456");
  EXPECT_EQ(FieldDisplayText(wagen, row, ord), "1");
  // G was never set in the fixture, so its null shows as an empty text.
  EXPECT_EQ(FieldDisplayText(wagen, row, g), "");  // null
  Cursor& kat = fx.view.WagKatCDS;
  EXPECT_EQ(FieldDisplayText(kat, *kat.CurrentRow(), kat.FindFieldIndex("Vu")), "1,925");  // general format

  wagen.Edit();
  // The lookup field takes the catalog name and stores the key of the row with that name, here the
  // second catalog row.
  SetFieldText(wagen.FieldByName("WagenTypName"), "Tads");
  EXPECT_EQ(wagen.FieldByName("ID_WagenTyp").AsInteger(), kat.ValueOf(*kat.RowAt(1), 0).AsInt());
  // Blanks around a number are accepted, and the comma is read as the decimal separator.
  SetFieldText(wagen.FieldByName("W0grund"), " 2,5 ");
  EXPECT_EQ(wagen.FieldByName("W0grund").AsFloat(), 2.5);
  SetFieldText(wagen.FieldByName("G"), "");
  EXPECT_TRUE(wagen.FieldByName("G").IsNull());

  // Refused texts name themselves and change nothing.
  try {
    // A point is no decimal separator under German settings, so this text is refused as a float.
    SetFieldText(wagen.FieldByName("W0grund"), "2.5");  // the other locale's separator
    FAIL();
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "'2.5' ist kein gültiger Gleitkommawert");
  }
  try {
    SetFieldText(wagen.FieldByName("Ord"), "1,5");
    FAIL();
  } catch (const DatabaseError& e) {
    EXPECT_STREQ(e.what(), "'1,5' ist kein gültiger Integerwert");
  }
  // 3e9 is a whole number beyond 32 bits and is refused with RangeError rather than DatabaseError.
  EXPECT_THROW(SetFieldText(wagen.FieldByName("Ord"), "3000000000"), RangeError);
  // Each refused text leaves the earlier values of both fields as they were.
  EXPECT_EQ(wagen.FieldByName("W0grund").AsFloat(), 2.5);
  EXPECT_EQ(wagen.FieldByName("Ord").AsInteger(), 1);
}

}  // namespace
}  // namespace vel::data
