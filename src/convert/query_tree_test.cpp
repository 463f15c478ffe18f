/*
 * Checks BuildNestedTree against a staging tree made by MakeConvertTemplate and filled through
 * ProjectBuilder. Each test adds rows to staging tables under the root row, builds the output tree
 * and inspects its nested table definitions, link properties and row lists through the two helpers
 * below.
 */
#include "convert/query_tree.h"

#include <gtest/gtest.h>

#include "convert/old_structure.h"
#include "data/project_builder.h"
#include "platform/errors.h"

namespace vel::convert {
namespace {

using namespace data::cells;
using data::ProjectBuilder;
using data::Row;
using data::RowList;
using data::Value;

// Looks the nested column up by name in the row's own definition and returns that column's row
// list.
RowList& Nested(const Row& row, const char* column) { return row.NestedRows(row.Def().IndexOf(column)); }

// One column of every row of a list, as text ("" for a null).
std::vector<std::string> Column(const RowList& rows, const char* column) {
  std::vector<std::string> out;
  // The column index comes from the list's definition, so the name must be a column of that list.
  // A null and an empty text both come out as "", so a test that must tell them apart checks
  // IsNull directly.
  for (int i = 0; i < rows.Count(); ++i) {
    const Value& v = rows.At(i)->Cell(rows.Def().IndexOf(column));
    out.push_back(v.IsNull() ? "" : v.AsText());
  }
  return out;
}

// Members are built in declaration order, so staging_ already holds the template tree when b_
// binds to it; each test gets a fresh pair.
class QueryTreeTest : public ::testing::Test {
 protected:
  std::unique_ptr<data::Tree> staging_ = MakeConvertTemplate();
  ProjectBuilder b_{*staging_};
};

TEST_F(QueryTreeTest, OutputTablesTakeTheComponentNamesAndTheStagingColumns) {
  b_.Add(b_.Root(), "Zirivo", {{"ID_Zirivo", I(7)}, {"Name", T("Ablauf")}});
  b_.Add(b_.Root(), "SimFallResult", {{"ID_Simfall", I(3)}, {"ID_Result", I(9)}, {"SimFallName", T("Exp")}});
  auto out = BuildNestedTree(*staging_);
  const data::TableDef& root = out->RootDef();
  std::vector<std::string> names;
  for (const auto& c : root.columns) names.push_back(c.name);
  // The root's columns are the template's scalar columns followed by one nested column per root
  // query, in the order of ConvertQueries; Zirivo rows appear under their component name Ablaeufe.
  EXPECT_EQ(names, (std::vector<std::string>{"Info_Code", "Version", "Info", "MaxAutoInc", "WagenKatalog",
                                             "BremsKatalog", "Projekten", "Ablaeufe"}));
  const data::TableDef* simFall = root.NestedTable("Projekten")->NestedTable("SimulationsFall");
  ASSERT_NE(simFall, nullptr);
  const data::TableDef* result = simFall->NestedTable("SimFallResult");
  ASSERT_NE(result, nullptr);
  EXPECT_GE(result->IndexOf("SimFallName"), 0);
  // The output table takes its columns from the staging table, so this expects the result
  // definition to lack XStartEdited.
  EXPECT_LT(result->IndexOf("XStartEdited"), 0);
  EXPECT_NE(result->NestedTable("ResTracing"), nullptr);
  // The run and its link declaration: nested column 16 (Wagen) links the
  // run's column 1 (ID_Zirivo) to the wagon's column 1 (ID_Zirivo).
  const data::TableDef* runs = root.NestedTable("Ablaeufe");
  ASSERT_NE(runs, nullptr);
  ASSERT_NE(runs->FindProperty("MD_FIELDLINKS"), nullptr);
  EXPECT_EQ(runs->FindProperty("MD_FIELDLINKS")->value, "16 1 1");
  EXPECT_EQ(root.FindProperty("MD_FIELDLINKS"), nullptr);  // the root's queries take no parameter
  const Row& info = *out->Root().At(0);
  // The output's one root row is the staging Info row, and the fixture never sets Version, so this
  // value comes from the template tree.
  EXPECT_EQ(info.Cell(root.IndexOf("Version")).AsText(), "10");
  EXPECT_EQ(Column(Nested(info, "Ablaeufe"), "Name"), std::vector<std::string>{"Ablauf"});
}

TEST_F(QueryTreeTest, OrderedQueriesSortStablyWithTheStoresCollationAndOthersKeepTheOldOrder) {
  // The names are added out of order and include a duplicate, an empty text, mixed case and a
  // non-ASCII entry.
  for (const char* name : {"b", "A", "x", "\xC3\xA4", "a", "x", ""})
    b_.Add(b_.Root(), "BremsKatalog", {{"Name", T(name)}});
  b_.Add(b_.Root(), "BremsKatalog", {});  // a null name sorts first
  for (int id : {30, 10, 20}) b_.Add(b_.Root(), "Projekt", {{"ID_Projekt", I(id)}});
  auto out = BuildNestedTree(*staging_);
  const Row& info = *out->Root().At(0);
  const RowList& types = Nested(info, "BremsKatalog");
  // The first "" is the null name, which sorts first, and the second is the empty text; the
  // expected order puts upper case "A" before "a".
  EXPECT_EQ(Column(types, "Name"), (std::vector<std::string>{"", "", "A", "a", "\xC3\xA4", "b", "x", "x"}));
  // Equal names keep their old order: the first "x" has the lower id.
  EXPECT_LT(types.At(6)->Cell(0).AsInt(), types.At(7)->Cell(0).AsInt());
  EXPECT_TRUE(types.At(0)->Cell(1).IsNull());
  // The project query has no orderBy, so the ids keep their insertion order 30, 10, 20.
  EXPECT_EQ(Column(Nested(info, "Projekten"), "ID_Projekt"), (std::vector<std::string>{"30", "10", "20"}));
}

TEST_F(QueryTreeTest, DetailRowsFollowTheMastersColumnOfTheParametersNameIgnoringCase) {
  b_.Add(b_.Root(), "Projekt", {{"ID_Projekt", I(1)}});
  b_.Add(b_.Root(), "Projekt", {{"ID_Projekt", I(2)}});
  b_.Set(b_.Add(b_.Root(), "Projekt", {}), {{"ID_Projekt", Value()}});  // no id: receives nothing
  b_.Add(b_.Root(), "RollWider", {{"ID_RollW", I(11)}, {"ID_Projekt", I(2)}});
  b_.Add(b_.Root(), "RollWider", {{"ID_RollW", I(12)}, {"ID_Projekt", I(1)}});
  b_.Add(b_.Root(), "RollWider", {{"ID_RollW", I(13)}, {"ID_Projekt", I(99)}});  // no such project
  // RollAbsch names its link ID_Roll; the parameter :id_RollW binds to ID_RollW.
  b_.Add(b_.Root(), "RollAbsch", {{"ID_Roll", I(11)}, {"Xu", F(50)}});
  b_.Add(b_.Root(), "RollAbsch", {{"ID_Roll", I(12)}, {"Xu", F(0)}});
  b_.Add(b_.Root(), "RollAbsch", {{"ID_Roll", I(11)}, {"Xu", F(-10)}});
  b_.Add(b_.Root(), "RollAbsch", {{"Xu", F(1)}});  // a null link matches nothing
  auto out = BuildNestedTree(*staging_);
  const RowList& projects = Nested(*out->Root().At(0), "Projekten");
  ASSERT_EQ(projects.Count(), 3);
  // Project 1 receives only RollW 12 and project 2 only RollW 11; RollW 13 names project 99 and
  // appears under no project.
  EXPECT_EQ(Column(Nested(*projects.At(0), "RollWider"), "ID_RollW"), std::vector<std::string>{"12"});
  const RowList& second = Nested(*projects.At(1), "RollWider");
  EXPECT_EQ(Column(second, "ID_RollW"), std::vector<std::string>{"11"});
  // The expected order puts -10 before 50 though it was added later, so the RollAbsch query sorts
  // these rows. The row linked to 12 goes to the other project's roller, and the unlinked row
  // appears nowhere.
  EXPECT_EQ(Column(Nested(*second.At(0), "RollAbsch"), "Xu"), (std::vector<std::string>{"-10", "50"}));
  // The third project's ID_Projekt is null, which equals no RollWider link, so its list is empty.
  EXPECT_TRUE(Nested(*projects.At(2), "RollWider").Empty());
}

TEST_F(QueryTreeTest, AMasterKeyThatRepeatsGivesEachMasterRowItsOwnCopies) {
  b_.Add(b_.Root(), "Zirivo", {{"ID_Zirivo", I(5)}, {"Name", T("B")}});
  b_.Add(b_.Root(), "Zirivo", {{"ID_Zirivo", I(5)}, {"Name", T("A")}});
  b_.Add(b_.Root(), "Wagen", {{"ID_Zirivo", I(5)}, {"Ord", I(2)}, {"G", F(20)}});
  b_.Add(b_.Root(), "Wagen", {{"ID_Zirivo", I(5)}, {"Ord", I(1)}, {"G", F(10)}});
  auto out = BuildNestedTree(*staging_);
  const RowList& runs = Nested(*out->Root().At(0), "Ablaeufe");
  ASSERT_EQ(runs.Count(), 2);
  // Both runs share ID_Zirivo 5, so each gets both wagons; the expected G order 10, 20 matches
  // ascending Ord rather than insertion order.
  for (int r = 0; r < 2; ++r)
    EXPECT_EQ(Column(Nested(*runs.At(r), "Wagen"), "G"), (std::vector<std::string>{"10", "20"})) << r;
}

TEST_F(QueryTreeTest, AStagingDatabaseWithoutAQueriedTableIsRefused) {
  // Cloning the template's root definition and erasing the Gleis column gives a staging tree
  // without that queried table; AppendNew gives it the one root row a staging database has.
  std::unique_ptr<data::TableDef> def = MakeConvertTemplate()->RootDef().Clone();
  std::erase_if(def->columns, [](const data::ColumnDef& c) { return c.name == "Gleis"; });
  auto tree = std::make_unique<data::Tree>(std::move(def));
  tree->Root().AppendNew();
  EXPECT_THROW(BuildNestedTree(*tree), DatabaseError);
}

}  // namespace
}  // namespace vel::convert
