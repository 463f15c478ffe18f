/*
 * Checks that texts up to the width their column accepts pass, and that longer ones are refused
 * with a message naming table, column, row, length and limit. Lengths are counted in UTF-16 units.
 * Also checks the widths AcceptedTextWidth gives for the long-name columns.
 */
#include "data/stored_width_check.h"

#include <gtest/gtest.h>

#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/errors.h"

namespace vel::data {
namespace {

// The message of the check for a tree, empty when it passes.
std::string Refusal(const Tree& tree) {
  try {
    CheckStoredTextWidths(tree);
    return {};
  } catch (const DatabaseError& e) {
    return e.what();
  }
}

TEST(StoredWidthCheck, TextsUpToTheWidthTheirColumnAcceptsPassAndLongerOnesAreRefused) {
  const std::string a12(12, 'a');
  // The umlaut case is 24 bytes but 12 UTF-16 units, so it gets past the byte shortcut and passes
  // only by the UTF-16 count. Ten ASCII letters plus an emoji make 12 units; eleven make 13.
  const struct {
    const char* table;
    const char* column;
    std::string text;
    const char* refusal;  // nullptr: passes
  } cases[] = {
      {"Projekten", "ProjektName", a12, nullptr},
      {"Projekten", "ProjektName", a12 + "a",
       "Der Text in Tabelle \"Projekten\", Spalte \"ProjektName\", Zeile 2 hat 13 Zeichen; die Spalte "
       "erlaubt höchstens 12."},
      // Characters are UTF-16 units: an umlaut is one, a character beyond the basic plane two.
      {"Projekten", "ProjektName", "\u00e4\u00f6\u00fc\u00df\u00e4\u00f6\u00fc\u00df\u00e4\u00f6\u00fc\u00df",
       nullptr},
      {"Projekten", "ProjektName", std::string(10, 'a') + "\U0001F600", nullptr},
      {"Projekten", "ProjektName", std::string(11, 'a') + "\U0001F600", "hat 13 Zeichen"},
      // The names that the views accept longer than the structure declares.
      {"SimulationsFall", "Name", std::string(50, 'n'), nullptr},
      {"SimulationsFall", "Name", std::string(51, 'n'),
       "Spalte \"Name\", Zeile 2 hat 51 Zeichen; die Spalte erlaubt höchstens 50."},
      {"SimFallResult", "SimExpName", std::string(50, 'e'), nullptr},
      {"SimFallResult", "SimExpName", std::string(51, 'e'), "erlaubt höchstens 50"},
      {"Gleis", "Name", std::string(11, 'g'), "Tabelle \"Gleis\", Spalte \"Name\""},
      // Memos have no width.
      {"ResVstup", "resAlg", std::string(1 << 20, 'p'), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column + " " + std::to_string(c.text.size()));
    auto tree = MakeEmptyProjectTree();
    ProjectBuilder b(*tree);
    // The first project already holds one SimulationsFall and one SimFallResult, visited before
    // the second project. So a row added for either table is its second, which is why those
    // messages say Zeile 2.
    Row& first = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Erstes")}});
    Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Zweites")}});
    Row& fall = b.Add(first, "SimulationsFall", {{"Name", Value::Text("F")}});
    Row& result = b.Add(fall, "SimFallResult", {{"SimExpName", Value::Text("E")}});
    // Projekten cases write into the second project, giving Zeile 2 as well.
    Row* holder = &project;
    const std::string table = c.table;
    if (table == "SimulationsFall")
      holder = &b.Add(project, "SimulationsFall", {{"Name", Value::Text("F2")}});
    if (table == "SimFallResult") holder = &b.Add(fall, "SimFallResult", {{"SimExpName", Value::Text("E2")}});
    if (table == "Gleis") holder = &b.Add(project, "Gleis", {{"Name", Value::Text("G")}});
    // The ResVstup row sits three levels down under the result, so the check must recurse that
    // far; its megabyte memo must still pass.
    if (table == "ResVstup") holder = &b.Add(result, "ResVstup", {{"resAlg", Value::Text("")}});
    holder->MutableCell(holder->Def().IndexOf(c.column)) = Value::Text(c.text);
    const std::string refusal = Refusal(*tree);
    // Cases give only a fragment of the message, so it is searched for; a passing case needs no
    // throw, which is an empty string.
    if (c.refusal)
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    else
      EXPECT_EQ(refusal, "");
  }
}

TEST(StoredWidthCheck, AnOldFilesExperimentNameTakesTheLongNamesToo) {
  // The old SimFallName column and the old spelling Simulationsfall get the long width. A width of
  // 0 stays 0, which PlanOf never limits.
  EXPECT_EQ(AcceptedTextWidth("SimFallResult", "SimFallName", 25), kLongNameWidth);
  EXPECT_EQ(AcceptedTextWidth("Simulationsfall", "Name", 10), kLongNameWidth);  // the old table's spelling
  EXPECT_EQ(AcceptedTextWidth("Gleis", "Name", 10), 10);
  EXPECT_EQ(AcceptedTextWidth("SimulationsFall", "Name", 60), 60);  // a wider declaration holds
  EXPECT_EQ(AcceptedTextWidth("SimulationsFall", "Name", 0), 0);    // no width: no limit
}

}  // namespace
}  // namespace vel::data
