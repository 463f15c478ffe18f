/*
 * Checks that ProbeProjectList, which reads a packet file directly, yields the same projects and
 * cases, in the same order, as the main module's cursors show after a full open. A mixed tree from
 * ProjectBuilder is written in both text modes. ListedByTheMainModule opens it through a fresh
 * DataModules and walks the project cursor, reading the case cursor at each project row, and
 * ExpectSameList compares the two lists field by field. Further tests cover an empty database,
 * files the probe must refuse, and a file cut right after the project table, which is still
 * listed.
 */
#include "data/project_list_probe.h"

#include <gtest/gtest.h>

#include "data/main_module.h"
#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "data/views.h"
#include "platform/file_ops.h"
#include "testing/test_support.h"

namespace vel::data {
namespace {

using testing::RecordingDialogs;
using testing::TempDir;

// The projects and cases as the main module's cursors present them after the
// open: what the start dialog lists.
std::vector<ProbedProject> ListedByTheMainModule(const std::string& file) {
  RecordingDialogs dialogs;
  // Each call builds its own modules, so no cursor position or open file carries over from one
  // text mode to the next.
  DataModules modules(dialogs);
  TVelmarotDataModule& main = modules.VelmarotDataModule;
  // The open is expected to report 0; the lists below are read only after it.
  EXPECT_EQ(main.OpenCDS(main.InfoDBCDS, file, false), 0);
  Cursor& projects = main.ProjektCDS;
  Cursor& cases = main.SimulationsFallCDS;
  std::vector<ProbedProject> listed;
  for (int i = 0; i < projects.RecordCount(); ++i) {
    // The cases are read after GotoRow because the loop relies on the case cursor listing the
    // cases of the current project row.
    projects.GotoRow(projects.RowAt(i));
    ProbedProject p;
    p.id = static_cast<std::int32_t>(projects.FieldByName("ID_Projekt").AsInteger());
    p.name = projects.FieldByName("ProjektName").AsString();
    for (int c = 0; c < cases.RecordCount(); ++c) {
      // Cases are read through row pointers and ValueOf rather than by moving the case cursor, so
      // its position is left alone.
      const Row& row = *cases.RowAt(c);
      p.cases.push_back(
          {static_cast<std::int32_t>(cases.ValueOf(row, cases.FindFieldIndex("ID_Simulationsfall")).AsInt()),
           cases.ValueOf(row, cases.FindFieldIndex("Name")).AsText()});
    }
    listed.push_back(std::move(p));
  }
  return listed;
}

void ExpectSameList(const std::vector<ProbedProject>& probed, const std::vector<ProbedProject>& listed) {
  // The ASSERTs on sizes stop this comparison before an index runs past the shorter list.
  ASSERT_EQ(probed.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // Labels every failure below with the index of the project it came from.
    SCOPED_TRACE("project " + std::to_string(i));
    EXPECT_EQ(probed[i].id, listed[i].id);
    EXPECT_EQ(probed[i].name, listed[i].name);
    ASSERT_EQ(probed[i].cases.size(), listed[i].cases.size());
    for (std::size_t c = 0; c < listed[i].cases.size(); ++c) {
      EXPECT_EQ(probed[i].cases[c].id, listed[i].cases[c].id);
      EXPECT_EQ(probed[i].cases[c].name, listed[i].cases[c].name);
    }
  }
}

// Projects out of name order, names that sort by folded letters ("ä" with
// "a"), a null name, a tie (kept in stored order), texts that need references
// (markup characters, a character beyond the BMP), a project without cases,
// and stored results after each case that the probe must pass over — also
// before the case that follows, and in the catalogues before the projects.
std::unique_ptr<Tree> MixedProject() {
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  // A catalogue row with a nested BremsKrafte row, and a run with one wagen, stand before the
  // projects, so the probe has data to pass over before it reaches the project table.
  Row& brake = b.Add(b.Root(), "BremsKatalog", {{"Kommentar", Value::Text("</Projekten>")}});
  b.Add(brake, "BremsKrafte", {{"Gu", Value::Float(1.5)}});
  Row& zug = b.Add(b.Root(), "Ablaeufe", {{"Name", Value::Text("Zug")}});
  b.Add(zug, "Wagen", {{"Ord", Value::Int(1)}});
  struct P {
    Value name;
    std::vector<Value> cases;
  };
  // Five projects: two named "Zeta", one with no cases, one with a null name, and one whose texts
  // need references; the third case list also holds a tie.
  const std::vector<P> projects = {
      {Value::Text("Zeta"), {Value::Text("b"), Value::Text("Ä"), Value::Text("a"), Value()}},
      {Value::Text("ärger"), {}},
      {Value(), {Value::Text("x")}},
      {Value::Text("Arm <&> \"'"),
       {Value::Text("\xF0\x9F\x98\x80 fall"), Value::Text("tie"), Value::Text("tie")}},
      {Value::Text("Zeta"), {Value::Text("zweites Zeta")}},
  };
  for (const P& p : projects) {
    // Each project gets a Gleis row before its cases and a Bogen row after them, so nested tables
    // stand on both sides of SimulationsFall.
    Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", p.name}});
    b.Add(project, "Gleis", {{"Name", Value::Text("G1")}});
    for (const Value& name : p.cases) {
      Row& c = b.Add(project, "SimulationsFall", {{"Name", name}});
      // Every case carries one result with three tracing rows whose Udalost text spells the case
      // table's closing tag.
      Row& result = b.Add(c, "SimFallResult", {{"SimExpName", Value::Text("Lauf")}});
      for (int s = 1; s <= 3; ++s)
        b.Add(result, "ResTracing",
              {{"Schritt", Value::Int(s)}, {"Udalost", Value::Text("</SimulationsFall>")}});
    }
    b.Add(project, "Bogen", {{"Name", Value::Text("B")}});
  }
  return tree;
}

TEST(ProjectListProbe, ListsWhatTheMainModuleListsInBothTextModes) {
  TempDir dir;
  // The same tree is written once per text mode, to a file name of its own, and both results must
  // match the full open.
  for (PacketMode mode : {PacketMode::Utf8, PacketMode::Plain}) {
    SCOPED_TRACE(mode == PacketMode::Utf8 ? "utf8" : "plain");
    const std::string file = dir.File(mode == PacketMode::Utf8 ? "u.vlr" : "p.vlr");
    WritePacketFile(*MixedProject(), file, mode);
    std::optional<std::vector<ProbedProject>> probed = ProbeProjectList(file);
    ASSERT_TRUE(probed.has_value());
    const std::vector<ProbedProject> listed = ListedByTheMainModule(file);
    // All five projects are expected, including the one without cases.
    ASSERT_EQ(listed.size(), 5u);
    ExpectSameList(*probed, listed);
  }
}

TEST(ProjectListProbe, ADatabaseWithoutProjectsListsNone) {
  TempDir dir;
  const std::string file = dir.File("empty.vlr");
  // The empty tree holds only the root info row, so the probe must succeed with an empty list
  // rather than refuse the file.
  WritePacketFile(*MakeEmptyProjectTree(), file, PacketMode::Utf8);
  std::optional<std::vector<ProbedProject>> probed = ProbeProjectList(file);
  ASSERT_TRUE(probed.has_value());
  EXPECT_TRUE(probed->empty());
}

TEST(ProjectListProbe, RefusesWhatItCannotReadAndStopsAfterTheProjects) {
  TempDir dir;
  const std::string whole = WritePacketToString(*MixedProject(), PacketMode::Utf8);
  // The offset just past the first closing tag of the project table in the UTF-8 text; the cuts
  // below are measured from it.
  const std::size_t projectsEnd = whole.find("</Projekten>") + std::string("</Projekten>").size();
  struct Case {
    const char* label;
    std::string bytes;
    bool listed;
  };
  // Bytes that are no packet, a cut 10 characters into the first tracing row, a cut 20 bytes short
  // of the table's end, and the first "Zeta" replaced by an unknown reference must all be refused.
  const Case cases[] = {
      {"no packet", "Standard Jet DB", false},
      {"cut inside a case's results", whole.substr(0, whole.find("<ROWResTracing") + 10), false},
      {"cut inside the last project", whole.substr(0, projectsEnd - 20), false},
      {"an unknown reference in a name", std::string(whole).replace(whole.find("Zeta"), 4, "&zeta;"), false},
      // What follows the project table is the load's to judge.
      {"cut after the projects", whole.substr(0, projectsEnd), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = dir.File("f.vlr");
    // Every case rewrites the same path, so each probe sees only that case's bytes.
    WriteFileAtomically(file, c.bytes);
    std::optional<std::vector<ProbedProject>> probed = ProbeProjectList(file);
    EXPECT_EQ(probed.has_value(), c.listed);
    if (probed) {
      // A listed file must give all five projects, even when cut right after the table.
      EXPECT_EQ(probed->size(), 5u);
    }
  }
  // A path with no file and a directory path are both refused.
  EXPECT_FALSE(ProbeProjectList(dir.File("missing.vlr")).has_value());
  EXPECT_FALSE(ProbeProjectList(dir.Path()).has_value());
}

}  // namespace
}  // namespace vel::data
