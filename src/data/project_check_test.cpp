/*
 * Tests CheckProjectTree on a small tree built with ProjectBuilder. The unchanged fixture must
 * give no problem. Each case in EachBreachIsReported applies one change to a fresh fixture and
 * expects exactly one reported line that contains a given fragment, so breaches never add up
 * across cases.
 */
#include "data/project_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/project_builder.h"
#include "data/project_schema.h"

namespace vel::data {
namespace {

using namespace cells;

// A small consistent database: a wagon type, a run with a wagon of it, a
// project with a gradient variant, a track using it and a case with a stored
// experiment that names the run as its second group.
struct Fixture {
  std::unique_ptr<Tree> tree = MakeEmptyProjectTree();
  // Declared after tree, so it is constructed after tree; its constructor needs the tree's root
  // row.
  ProjectBuilder b{*tree};
  Row* type = nullptr;
  Row* run = nullptr;
  Row* wagon = nullptr;
  Row* project = nullptr;
  Row* gleis = nullptr;
  Row* result = nullptr;

  Fixture() {
    Row& root = b.Root();
    type = &b.Add(root, "WagenKatalog", {{"Name", T("Eaos")}});
    run = &b.Add(root, "Ablaeufe", {{"Name", T("L1")}});
    // Add fills the wagon's parent key from the run.
    wagon = &b.Add(*run, "Wagen", {{"ID_WagenTyp", I(ProjectBuilder::Id(*type, "ID_WagenTyp"))}});
    project = &b.Add(root, "Projekten", {{"ProjektName", T("P")}});
    Row& neig = b.Add(*project, "Neigung", {{"Name", T("N")}});
    gleis =
        &b.Add(*project, "Gleis",
               {{"Name", T("G")}, {"ID_Neig", I(ProjectBuilder::Id(neig, "ID_Neig"))}, {"ID_Bogen", I(0)}});
    Row& fall = b.Add(*project, "SimulationsFall",
                      {{"Name", T("F")},
                       {"ID_Gleis", I(ProjectBuilder::Id(*gleis, "ID_Gleis"))},
                       {"ID_Zirivo", I(ProjectBuilder::Id(*run, "ID_Zirivo"))}});
    result = &b.Add(fall, "SimFallResult",
                    {{"ID_Wg2", I(ProjectBuilder::Id(*run, "ID_Zirivo"))}, {"ID_WgZug", I(-1)}});
  }
};

TEST(ProjectCheckTest, AConsistentDatabaseHasNoProblems) {
  Fixture f;
  EXPECT_TRUE(CheckProjectTree(*f.tree).empty());
}

TEST(ProjectCheckTest, EachBreachIsReported) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> breach;
    const char* expected;  // a part of the one reported line
  };
  const Case cases[] = {
      {"duplicate id",
       [](Fixture& f) {
         // The wagon's id column takes the wagon type's id, so one id occurs twice.
         f.b.Set(*f.wagon, {{"ID_Wagen", I(ProjectBuilder::Id(*f.type, "ID_WagenTyp"))}});
       },
       "twice"},
      {"counter below an id",
       [](Fixture& f) {
         // The case expects exactly one id above the lowered counter.
         f.b.Set(f.b.Root(), {{"MaxAutoInc", I(f.tree->MaxIdValue() - 1)}});
       },
       "above MaxAutoInc"},
      {"dangling wagon type",
       [](Fixture& f) {
         f.b.Set(*f.wagon, {{"ID_WagenTyp", I(999)}});
       },
       "Wagen.ID_WagenTyp = 999 names no row of WagenKatalog"},
      {"dangling second group",
       [](Fixture& f) {
         f.b.Set(*f.result, {{"ID_Wg2", I(998)}});
       },
       "SimFallResult.ID_Wg2 = 998"},
      {"variant of another project",
       [](Fixture& f) {
         // The new project and its Bogen draw fresh ids from the counter, so the only breach left
         // is the reference across projects.
         Row& other = f.b.Add(f.b.Root(), "Projekten", {{"ProjektName", T("Q")}});
         Row& foreign = f.b.Add(other, "Bogen", {{"Name", T("B")}});
         // The lookup uses the group for Bogen in project P, which does not hold Q's row.
         f.b.Set(*f.gleis, {{"ID_Bogen", I(ProjectBuilder::Id(foreign, "ID_Bogen"))}});
       },
       "names no row of Bogen in its project"},
      {"wrong parent key",
       [](Fixture& f) {
         // The wagon's parent key now differs from its run's ID_Zirivo.
         f.b.Set(*f.wagon, {{"ID_Zirivo", I(5000)}});
       },
       "is not its owner's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.breach(f);
    std::vector<std::string> problems = CheckProjectTree(*f.tree);
    // ASSERT ends this case on a wrong count and prints the first line to show what was reported
    // instead.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace vel::data
