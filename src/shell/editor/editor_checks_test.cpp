/*
 * Tests the plausibility checks as pure functions on hand-built row vectors, and through the
 * editor's view with a fixture that records dialog boxes. Each test installs German format
 * settings, so the decimal commas in expected messages, such as "100,5" and "4,00", stay stable.
 * Table-driven cases run under SCOPED_TRACE so that a failure names its case. The view tests store
 * retarder sections out of order, then check the message texts, the box count and kind, and that
 * the cursor's current row and record number are unchanged.
 */
#include "shell/editor/editor_checks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shell/editor/editor_test_fixture.h"

namespace vel::editor {
namespace {

using namespace vel::editor::testing;

// Every row gets the same type name, which is enough to build double-retarder pairs of one type.
std::vector<SectionRow> Rows(std::initializer_list<std::pair<double, double>> bounds, const char* name = "") {
  std::vector<SectionRow> out;
  for (auto [xu, xo] : bounds) out.push_back({xu, xo, name});
  return out;
}

// One input checked against two expectations, where an empty string means the rows pass that
// check.
struct SectionCase {
  const char* what;
  std::vector<SectionRow> rows;
  std::string general;   // CheckAbschData with the error words
  std::string gradient;  // CheckNeigAbsch
};

TEST(EditorChecks, SectionBoundsGiveTheExactMessages) {
  // Makes bounds print with a decimal comma, e.g. 5.25 as "5,25".
  ScopedFormatSettings german(kGerman);
  // Shared by the "overlap" and "only the first problem" cases, because the general check stops at
  // row 2 in both.
  const std::string overlap2 =
      "Fehler an der Zeile 2.: Untere Grenze 8\n\rDiese Grenze muss grösser als die obere Grenze der "
      "vorherigen "
      "Zeile sein.";
  // Traces: (10, 10) passes because Xo is not below Xu. A start of 8 after an end of 10 fails both
  // checks. A start of 100.5 after an end of 100 passes the general check, which only needs >=,
  // but fails the gradient check's exact join. In the last case the row 3 inversion is never
  // reached.
  const SectionCase cases[] = {
      {"empty table", {}, "", ""},
      {"rows meeting exactly", Rows({{0, 10}, {10, 20}}), "", ""},
      {"zero-length row", Rows({{0, 10}, {10, 10}, {10, 12}}), "", ""},
      {"overlap", Rows({{0, 10}, {8, 20}}), overlap2,
       "Fehler an der Zeile 2.: Untere Grenze 8\n\rDiese Grenze muss der oberen Grenze 10\n\ran der "
       "vorherigen Zeile "
       "gleich sein."},
      {"gap passes only the general check", Rows({{0, 100}, {100.5, 200}}), "",
       "Fehler an der Zeile 2.: Untere Grenze 100,5\n\rDiese Grenze muss der oberen Grenze 100\n\ran der "
       "vorherigen "
       "Zeile gleich sein."},
      {"first row inverted", Rows({{10, 5.25}}),
       "Fehler an der Zeile 1.: Untere Grenze 10 Obere Grenze 5,25\n\rDie untere Grenze muss kleiner als die "
       "obere "
       "sein.",
       "Fehler an der Zeile 1.: Untere Grenze 10 Obere Grenze 5,25\n\rDie untere Grenze muss kleiner als die "
       "obere "
       "sein"},
      {"third row inverted, reported before its start", Rows({{0, 10}, {10, 20}, {15, 12}}),
       "Fehler an der Zeile 3.: Untere Grenze 15 Obere Grenze 12\n\rDie untere Grenze muss kleiner als die "
       "obere "
       "sein.",
       "Fehler an der Zeile 3.: Untere Grenze 15 Obere Grenze 12\n\rDie untere Grenze muss kleiner als die "
       "obere "
       "sein"},
      {"only the first problem", Rows({{0, 10}, {8, 20}, {30, 25}}), overlap2,
       "Fehler an der Zeile 2.: Untere Grenze 8\n\rDiese Grenze muss der oberen Grenze 10\n\ran der "
       "vorherigen Zeile "
       "gleich sein."},
  };
  // Both checks run on every case, so the same rows show how their rules differ.
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckAbschData(c.rows, true), c.general);
    EXPECT_EQ(CheckNeigAbsch(c.rows), c.gradient);
  }
  // The effect zones report the same overlap with the warning words.
  EXPECT_EQ(CheckAbschData(Rows({{0, 10}, {8, 20}}), false),
            "Warnung an der Zeile 2.: Untere Grenze 8\n\rDiese Grenze muss grösser als die obere Grenze der "
            "vorherigen Zeile sein.");
  // An undecided comparison counts as a problem.
  EXPECT_NE(CheckAbschData(Rows({{0, 10}, {std::nan(""), 20}}), true), "");
}

// The joining message is the same for both tables; only the inverted-step tail depends on the
// table and on whether the row is the first.
TEST(EditorChecks, MassStepsUseTheirOwnWordingPerTable) {
  ScopedFormatSettings german(kGerman);
  auto steps = [](std::initializer_list<std::pair<double, double>> b) {
    std::vector<MassStepRow> out;
    for (auto [gu, go] : b) out.push_back({gu, go});
    return out;
  };
  // Joined steps pass, and a start of 25 after an end of 20 fails with identical text for either
  // table.
  for (MassStepTable t : {MassStepTable::BremsKrafte, MassStepTable::LeerLaufKraft}) {
    EXPECT_EQ(CheckMassSteps(steps({{0, 20}, {20, 40}, {40, 90}}), t), "");
    EXPECT_EQ(
        CheckMassSteps(steps({{0, 20}, {25, 40}}), t),
        "Fehler an der Zeile 2.: Untere Gewichtsstufe 25\n\rDiese Grenze muss der oberen Grenze 20\n\ran der "
        "vorherigen Zeile gleich sein.");
  }
  // Row 1 inverted in the braking-force table uses the weight-step tail ending in a period.
  EXPECT_EQ(
      CheckMassSteps(steps({{20, 12.5}}), MassStepTable::BremsKrafte),
      "Fehler an der Zeile 1.: Untere Gewichtsstufe 20 Obere Gewichtsstufe 12,5\n\rUntere Gewichtsstufe muss "
      "kleiner als die obere sein.");
  // The same row in the idle-force table falls back to the section tail.
  EXPECT_EQ(
      CheckMassSteps(steps({{20, 12.5}}), MassStepTable::LeerLaufKraft),
      "Fehler an der Zeile 1.: Untere Gewichtsstufe 20 Obere Gewichtsstufe 12,5\n\rDie untere Grenze muss "
      "kleiner als die obere sein.");
  // A later inverted row ends in a trailing space without a period for braking forces.
  EXPECT_EQ(
      CheckMassSteps(steps({{0, 20}, {20, 10}}), MassStepTable::BremsKrafte),
      "Fehler an der Zeile 2.: Untere Gewichtsstufe 20 Obere Gewichtsstufe 10\n\rUntere Gewichtsstufe muss "
      "kleiner als die obere sein ");
  // For idle forces a later inverted row ends in a period and a trailing space.
  EXPECT_EQ(CheckMassSteps(steps({{0, 20}, {20, 10}}), MassStepTable::LeerLaufKraft),
            "Fehler an der Zeile 2.: Untere Gewichtsstufe 20 Obere Gewichtsstufe 10\n\rDie untere Grenze "
            "muss kleiner "
            "als die obere sein. ");
}

// Traces the gap thresholds: 4 m is above 3 and below 5, so the user is asked to check. 5 m
// reaches 5 and is treated as simple. 3 m is not above 3 and passes.
TEST(EditorChecks, DoubleRetarderLooksAtTheGapBetweenItsParts) {
  ScopedFormatSettings german(kGerman);
  // Both parts carry the type "61D", so every failing case reports row 2.
  const std::string head =
      "Warnung an der Zeile 2.\n\rDer Anfang des zweiten Teils der Doppelbremse \"61D\" ist ";
  struct Case {
    const char* what;
    std::vector<SectionRow> rows;
    std::string message;
  } cases[] = {
      {"4 m: check the input", Rows({{100, 110}, {114, 124}}, "61D"),
       head + "4,00 m vom Ende des ersten Teil entfernt.\n\r\n\rBitte überprüfen Sie die Eingabe."},
      {"5 m: treated as simple", Rows({{100, 110}, {115, 125}}, "61D"),
       head + "5,00 m vom Ende des ersten Teil entfernt.\n\r\n\rDie Bremse wird als eine einfache Bremse "
              "behandelt!"},
      {"3 m: fine", Rows({{100, 110}, {113, 123}}, "61D"), ""},
      {"third character is not D", Rows({{100, 110}, {114, 124}}, "6D1"), ""},
      {"short name", Rows({{100, 110}, {114, 124}}, "6D"), ""},
      {"small d", Rows({{100, 110}, {114, 124}}, "61d"), ""},
  };
  // The names "6D1", "6D" and "61d" fail the name rule, so their 4 m gaps produce no message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckDoubleRetarder(c.rows), c.message);
  }
  // Different type names are no pair, whatever their distance.
  std::vector<SectionRow> mixed{{100, 110, "61D"}, {120, 130, "62D"}};
  // A 10 m gap between "61D" and "62D" is ignored because the names differ.
  EXPECT_EQ(CheckDoubleRetarder(mixed), "");
  // The row number counts from the top of the table.
  std::vector<SectionRow> third{{0, 10, "1AB"}, {100, 110, "61D"}, {111, 121.5, "61D"}, {130, 140, "61D"}};
  EXPECT_EQ(
      CheckDoubleRetarder(third),
      "Warnung an der Zeile 4.\n\rDer Anfang des zweiten Teils der Doppelbremse \"61D\" ist 8,50 m vom Ende "
      "des ersten Teil entfernt.\n\r\n\rDie Bremse wird als eine einfache Bremse behandelt!");
}

// The checks run on the edit view's current variant, show error boxes and
// leave the user's row where it was.
TEST(EditorChecks, ViewChecksReportInErrorBoxesAndKeepTheCurrentRow) {
  ScopedFormatSettings german(kGerman);
  // Presented by Xu, the sections are (0,10), (8,20), (100,110), (114,124).
  EditorFixture fx;
  fx.Open([](ProjectBuilder& b, Row& root) {
    Row& plain = AddRetarderType(b, root, "1TW");
    Row& twin = AddRetarderType(b, root, "61D");
    Row& p = AddProject(b, root);
    Row& v = b.Add(p, "Bremsen", {{"Name", T("B1")}});
    // Stored out of order: the view presents them by Xu.
    AddRetarderSection(b, v, twin, 114, 124);
    AddRetarderSection(b, v, twin, 100, 110);
    AddRetarderSection(b, v, plain, 8, 20);
    AddRetarderSection(b, v, plain, 0, 10);
  });
  data::Cursor& absch = fx.view.BremsAbschCDS;
  // All four sections of the single braking variant are presented.
  ASSERT_EQ(absch.RecordCount(), 4);
  // A row other than the first, so the test would notice if a check moved the cursor.
  absch.SetRecNo(3);
  const data::Row* before = absch.CurrentRow();

  // Row 2 starts at 8 below the previous end of 10, and row 4 is 4 m after row 3 with the same
  // type, so both checks report.
  EXPECT_TRUE(BremsenKontrolle(fx.view, fx.dialogs));
  ASSERT_EQ(fx.dialogs.Boxes().size(), 2u);
  EXPECT_EQ(fx.dialogs.Boxes()[0].kind, DialogKind::Error);
  EXPECT_EQ(fx.dialogs.Boxes()[0].buttons, kButtonOk);
  EXPECT_EQ(fx.dialogs.Boxes()[0].text,
            "Fehler an der Zeile 2.: Untere Grenze 8\n\rDiese Grenze muss grösser als die obere Grenze der "
            "vorherigen "
            "Zeile sein.");
  EXPECT_EQ(fx.dialogs.Boxes()[1].text,
            "Warnung an der Zeile 4.\n\rDer Anfang des zweiten Teils der Doppelbremse \"61D\" ist 4,00 m vom "
            "Ende des "
            "ersten Teil entfernt.\n\r\n\rBitte überprüfen Sie die Eingabe.");
  // Both the row object and the record number must survive the checks.
  EXPECT_EQ(absch.CurrentRow(), before);
  EXPECT_EQ(absch.RecNo(), 3);

  // A table that passes shows nothing; so does a project without that kind.
  fx.dialogs.Clear();
  // The project has no gradient sections, and the retarder types have no force rows, so both
  // snapshots are empty and pass.
  EXPECT_FALSE(NeigungKontrolle(fx.view, fx.dialogs));
  EXPECT_FALSE(BremsKrafteKontrolle(fx.view, fx.dialogs));
  EXPECT_TRUE(fx.dialogs.Boxes().empty());
  EXPECT_EQ(CheckForTable("WirkAbsch"), &WirkZonenKontrolle);
  // "Neigung" names a variant table, which has no check.
  EXPECT_EQ(CheckForTable("Neigung"), nullptr);
}

// The retarder check tells whether either of its two checks found a problem.
TEST(EditorChecks, RetarderCheckReportsAProblemOfEitherCheck) {
  ScopedFormatSettings german(kGerman);
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> plain, twin;  // sections of the types "1TW" and "61D"
    bool found;
    std::size_t boxes;
  } cases[] = {
      {"no problem", {{0, 10}, {10, 20}}, {{100, 110}, {112, 122}}, false, 0},
      {"overlap only", {{0, 10}, {8, 20}}, {}, true, 1},
      {"double retarder only", {}, {{100, 110}, {114, 124}}, true, 1},
      {"both", {{0, 10}, {8, 20}}, {{100, 110}, {114, 124}}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorFixture fx;
    fx.Open([&c](ProjectBuilder& b, Row& root) {
      Row& plain = AddRetarderType(b, root, "1TW");
      Row& twin = AddRetarderType(b, root, "61D");
      Row& v = b.Add(AddProject(b, root), "Bremsen", {{"Name", T("B1")}});
      for (auto [xu, xo] : c.plain) AddRetarderSection(b, v, plain, xu, xo);
      for (auto [xu, xo] : c.twin) AddRetarderSection(b, v, twin, xu, xo);
    });
    EXPECT_EQ(BremsenKontrolle(fx.view, fx.dialogs), c.found);
    // The box count shows which of the two checks fired.
    EXPECT_EQ(fx.dialogs.Boxes().size(), c.boxes);
  }
}

}  // namespace
}  // namespace vel::editor
