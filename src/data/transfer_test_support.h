// Test helpers of the project import and export: an open database in a
// temporary folder with the template beside it, trees built row by row,
// short ways to find rows and read cells of a tree, and the progress box's
// calls as text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/packet.h"
#include "data/progress.h"
#include "data/project_builder.h"
#include "data/project_check.h"
#include "data/project_schema.h"
#include "data/views.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel::data::testing_support {

inline RowList& Table(const Row& owner, const char* name) {
  return owner.NestedRows(owner.Def().IndexOf(name));
}

inline const Value& Cell(const Row& row, const char* column) {
  static const Value kNull;
  int c = row.Def().IndexOf(column);
  return c < 0 ? kNull : row.Cell(c);
}

inline std::int64_t Id(const Row& row, const char* column) { return Cell(row, column).AsInt(); }

// The rows of `list` whose `column` holds the text `name`.
inline std::vector<Row*> Named(const RowList& list, const std::string& name, const char* column = "Name") {
  std::vector<Row*> rows;
  for (int i = 0; i < list.Count(); ++i)
    if (Cell(*list.At(i), column).AsText() == name && !Cell(*list.At(i), column).IsNull())
      rows.push_back(list.At(i));
  return rows;
}

// The one row of that name; fails the test (and returns the first row) otherwise.
inline Row& Only(const RowList& list, const std::string& name, const char* column = "Name") {
  std::vector<Row*> rows = Named(list, name, column);
  EXPECT_EQ(rows.size(), 1u) << "rows named " << name;
  if (rows.empty()) throw std::runtime_error("no row named " + name);
  return *rows.front();
}

// Every number column that is null becomes 0, in the row and everything
// nested in it: a row as posting it through the edit view stores it.
inline void AsPostedByEditor(Row& row) {
  const TableDef& def = row.Def();
  for (int c = 0; c < def.ColumnCount(); ++c) {
    const ColumnDef& col = def.Column(c);
    if (col.type == FieldType::Nested) {
      RowList& nested = row.NestedRows(c);
      for (int i = 0; i < nested.Count(); ++i) AsPostedByEditor(*nested.At(i));
    } else if (col.IsNumeric() && row.Cell(c).IsNull()) {
      row.MutableCell(c) = col.IsInteger() ? Value::Int(0) : Value::Float(0);
    }
  }
}

inline void CollectIds(const RowList& list, std::multiset<std::int64_t>& ids) {
  const TableDef& def = list.Def();
  for (int r = 0; r < list.Count(); ++r)
    for (int c = 0; c < def.ColumnCount(); ++c) {
      if (def.Column(c).autoinc && !list.At(r)->Cell(c).IsNull()) ids.insert(list.At(r)->Cell(c).AsInt());
      if (def.Column(c).type == FieldType::Nested) CollectIds(list.At(r)->NestedRows(c), ids);
    }
}

// Every id of a tree, as often as it occurs.
inline std::multiset<std::int64_t> IdsOf(const Tree& tree) {
  std::multiset<std::int64_t> ids;
  CollectIds(tree.Root(), ids);
  return ids;
}

// A tree of the current structure holding the rows `fill` adds through a
// builder (`root` is the tree's one root row); `alter`, when given, changes
// the structure before any row is made.
inline std::unique_ptr<Tree> BuildTree(const std::function<void(ProjectBuilder& b, Row& root)>& fill,
                                       const std::function<void(TableDef&)>& alter = {}) {
  std::unique_ptr<Tree> tree = MakeEmptyProjectTree();
  if (alter) alter(tree->MutableRootDef());
  ProjectBuilder b(*tree);
  fill(b, b.Root());
  return tree;
}

// Adds the project `name` with one track `track` and one simulation case
// `fall` on that track with the run `run`; returns the project's row.
inline Row& AddProjectWithCase(ProjectBuilder& b, const char* name, const char* track, const char* fall,
                               const Row& run) {
  Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", cells::T(name)}});
  Row& gleis = b.Add(project, "Gleis", {{"Name", cells::T(track)}});
  b.Add(project, "SimulationsFall",
        {{"Name", cells::T(fall)},
         {"ID_Gleis", cells::I(ProjectBuilder::Id(gleis, "ID_Gleis"))},
         {"ID_Zirivo", cells::I(ProjectBuilder::Id(run, "ID_Zirivo"))}});
  return project;
}

// The calls the progress box received, one text each: "Show <maximum>
// <text>", "Step <position> <text>", "Close".
inline std::vector<std::string> ProgressCalls(const RecordingProgress& progress) {
  std::vector<std::string> calls;
  for (const RecordingProgress::Call& call : progress.Calls()) {
    switch (call.kind) {
      case RecordingProgress::Call::Show:
        calls.push_back("Show " + std::to_string(call.value) + " " + call.text);
        break;
      case RecordingProgress::Call::Step:
        calls.push_back("Step " + std::to_string(call.value) + " " + call.text);
        break;
      case RecordingProgress::Call::Close:
        calls.push_back("Close");
        break;
    }
  }
  return calls;
}

inline std::string Problems(const Tree& tree) {
  std::string text;
  for (const std::string& p : CheckProjectTree(tree)) text += p + "\n";
  return text;
}

// An open database "db/open.vlr" in a temporary folder, with the template of
// the current structure in "dat/".
class TransferTest : public ::testing::Test {
 protected:
  TransferTest() {
    EnsureDirectory(dir_.File("db"));
    EnsureDirectory(dir_.File("dat"));
    WritePacketFile(*MakeEmptyProjectTree(), TemplateFile(), PacketMode::Utf8);
    main().SetTemplateSource(dir_.File("dat/"), "17");
  }

  std::string DatabaseFile() const { return dir_.File("db/open.vlr"); }
  std::string TemplateFile() const { return dir_.File("dat/ZirivoNew17.dat"); }

  // Writes `tree` as the open database and opens it; the main module's
  // project table stands on the project named `project` when given.
  void Open(const Tree& tree, const std::string& project = "") {
    WritePacketFile(tree, DatabaseFile(), PacketMode::Utf8);
    ASSERT_EQ(main().OpenCDS(main().InfoDBCDS, DatabaseFile(), true), 0);
    if (!project.empty()) {
      ASSERT_TRUE(main().ProjektCDS.Locate("ProjektName", Value::Text(project)));
    }
  }

  TVelmarotDataModule& main() { return modules_.VelmarotDataModule; }
  Tree& tree() { return *main().GetTree(); }
  Row& root() { return *tree().Root().At(0); }
  std::string Serialized() { return WritePacketToString(tree(), PacketMode::Utf8); }
  std::string LastBox() const { return dialogs_.Boxes().empty() ? "" : dialogs_.Boxes().back().text; }

  vel::testing::TempDir dir_;
  vel::testing::RecordingDialogs dialogs_;
  RecordingProgress progress_;
  DataModules modules_{dialogs_};
};

}  // namespace vel::data::testing_support
