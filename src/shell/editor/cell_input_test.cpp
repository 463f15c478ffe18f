#include "shell/editor/cell_input.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "shell/editor/editor_test_fixture.h"

namespace vel::editor {
namespace {

using namespace vel::editor::testing;

TEST(CellInput, ATextWithAControlCharacterIsRefused) {
  const struct {
    std::string text;
    bool refused;
  } cases[] = {
      {"Zweiachs 2", false},
      {"Zweiachs\t2", true},   // a cell of a pasted spreadsheet line
      {"Zweiachs\r\n", true},  // its line break
      {std::string("a\0b", 3), true},
      {"a\x1f", true},
      {"a\x7f", true},
      {"\xc2\x85", true},      // U+0085, the C1 line break
      {"\xc2\x9f", true},      // U+009F, the last C1 control
      {"\xc2\xa0", false},     // U+00A0, a no-break space, is a character
      {"Südkopf ½ ǅ", false},  // letters beyond ASCII
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!ControlCharacterRefusal(c.text).empty(), c.refused) << c.text;
}

struct InputFixture : EditorFixture {
  InputFixture() {
    Open([](ProjectBuilder& b, Row& root) {
      b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}, {"Naw", I(4)}, {"G", F(20)}});
      AddProject(b, root, "Nordkopf");
    });
    catalogue.First();
    catalogue.Edit();
  }
  data::Cursor& catalogue = view.WagKatCDS;
};

std::string RefusalOf(data::Field field, const std::string& text) {
  try {
    SetCellFromInput(field, text, 3, "Achs-\nzahl");
  } catch (const DatabaseError& e) {
    return e.what();
  }
  return "(taken)";
}

// Every refusal names the row and the field's heading on its first line and
// says why on the next; the field keeps its value.
TEST(CellInput, ARefusedCellNamesItsRowAndFieldAndChangesNothing) {
  ScopedFormatSettings german(kGerman);
  InputFixture fx;
  data::Field name = fx.catalogue.FieldByName("Name");
  data::Field axles = fx.catalogue.FieldByName("Naw");
  data::Field load = fx.catalogue.FieldByName("G");
  EXPECT_EQ(RefusalOf(axles, "abc"),
            "Fehler an der Zeile 3.: Achs- zahl\n\r'abc' ist kein gültiger Integerwert");
  EXPECT_EQ(RefusalOf(load, "2.5"),
            "Fehler an der Zeile 3.: Achs- zahl\n\r'2.5' ist kein gültiger Gleitkommawert");
  // A whole number beyond the field's range is a refused value like the others.
  EXPECT_EQ(RefusalOf(axles, "99999999999"),
            "Fehler an der Zeile 3.: Achs- zahl\n\rWert 99999999999 außerhalb des gültigen Bereichs für Feld "
            "'Naw'");
  EXPECT_EQ(RefusalOf(name, "Zweiachs\t2"),
            "Fehler an der Zeile 3.: Achs- zahl\n\r" + ControlCharacterRefusal("\t"));
  EXPECT_EQ(name.AsString(), "Eaos");
  EXPECT_EQ(axles.AsInteger(), 4);
  EXPECT_DOUBLE_EQ(load.AsFloat(), 20.0);

  // What the field takes is set as typed.
  EXPECT_EQ(RefusalOf(name, "Zweiachs 2"), "(taken)");
  EXPECT_EQ(RefusalOf(load, "2,5"), "(taken)");
  EXPECT_EQ(name.AsString(), "Zweiachs 2");
  EXPECT_DOUBLE_EQ(load.AsFloat(), 2.5);
}

// An edit of a page refuses the same text, with the reason alone.
TEST(CellInput, AnEditRefusesAControlCharacterInATextField) {
  InputFixture fx;
  data::Field name = fx.catalogue.FieldByName("Name");
  try {
    SetFieldFromInput(name, "a\nb");
    ADD_FAILURE() << "taken";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.what(), ControlCharacterRefusal("\n"));
  }
  EXPECT_EQ(name.AsString(), "Eaos");
  // A number field reads its text as ever ("\t" is a blank around a number).
  SetFieldFromInput(fx.catalogue.FieldByName("Naw"), "\t6");
  EXPECT_EQ(fx.catalogue.FieldByName("Naw").AsInteger(), 6);
}

}  // namespace
}  // namespace vel::editor
