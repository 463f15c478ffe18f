/*
 * Checks a project tree against the rules in its header, in two passes over the rows. The first
 * pass collects each autoinc id with the place it was found and reports any repeat. It also groups
 * ids by table and owning project. Ids above the root's MaxAutoInc are reported next. The second
 * pass compares each row's parent key with its owner and resolves the references in kReferences
 * through those groups, so references are checked only after every id is known.
 */
#include "data/project_check.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "data/project_schema.h"

namespace vel::data {

namespace {

// One id column that names rows of another table. sameProject makes the lookup use the referring
// row's project; otherwise only target rows outside any project are searched.
struct Reference {
  const char* table;   // the referring table
  const char* column;  // its column holding the id
  const char* target;  // the table whose id it names
  const char* key;     // that table's id column
  bool sameProject;    // the target row must belong to the referring row's project
};

// Several SimFallResult columns name runs by ID_Zirivo. The references of a table not listed here
// are not checked.
constexpr Reference kReferences[] = {
    {"Wagen", "ID_WagenTyp", "WagenKatalog", "ID_WagenTyp", false},
    {"BremsAbsch", "ID_BauartKod", "BremsKatalog", "ID_BauartKod", false},
    {"Gleis", "ID_Neig", "Neigung", "ID_Neig", true},
    {"Gleis", "ID_Bogen", "Bogen", "ID_Bogen", true},
    {"Gleis", "ID_Brems", "Bremsen", "ID_Brems", true},
    {"Gleis", "ID_Weich", "Weichen", "ID_Weich", true},
    {"Gleis", "ID_RollW", "RollWider", "ID_RollW", true},
    {"Gleis", "ID_Luft", "LuftWid", "ID_Luft", true},
    {"Gleis", "ID_WirkZon", "WirkZonen", "ID_WirkZon", true},
    {"SimulationsFall", "ID_Gleis", "Gleis", "ID_Gleis", true},
    {"SimulationsFall", "ID_Zirivo", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_Gleis", "Gleis", "ID_Gleis", true},
    {"SimFallResult", "ID_Zirivo", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_Wg2", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_WgZug", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_WGo1", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_WGo2", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_WGo3", "Ablaeufe", "ID_Zirivo", false},
    {"SimFallResult", "ID_WGo4", "Ablaeufe", "ID_Zirivo", false},
};

// Visits every row below the root row with the project it belongs to
// (nullptr outside the projects).
void VisitRows(const RowList& list, const Row* project,
               const std::function<void(const Row&, const Row*)>& visit) {
  const TableDef& def = list.Def();
  // Rows below a Projekten row get that row as their project. The Projekten row itself is visited
  // with the outer project, which is nullptr at the top.
  const bool isProject = def.name == "Projekten";
  for (int r = 0; r < list.Count(); ++r) {
    const Row& row = *list.At(r);
    visit(row, project);
    for (int c = 0; c < def.ColumnCount(); ++c)
      if (def.Column(c).type == FieldType::Nested)
        VisitRows(row.NestedRows(c), isProject ? &row : project, visit);
  }
}

// Builds text such as Gleis.ID_Neig of "G". It falls back to ProjektName and leaves out the name
// if neither column exists or the cell is null.
std::string Where(const Row& row, const std::string& column) {
  std::string text = row.Def().name + "." + column;
  int name = row.Def().IndexOf("Name");
  if (name < 0) name = row.Def().IndexOf("ProjektName");
  if (name >= 0 && !row.Cell(name).IsNull()) text += " of \"" + row.Cell(name).AsText() + "\"";
  return text;
}

}  // namespace

std::vector<std::string> CheckProjectTree(const Tree& tree) {
  std::vector<std::string> problems;
  if (tree.Root().Empty()) return {"the database has no root row"};
  const Row& root = *tree.Root().At(0);
  const TableDef& rootDef = root.Def();

  // Ids: unique, within the counter; the rows each id table holds, by project.
  std::unordered_map<std::int64_t, std::string> seen;
  // Keyed by table name and owning project row; nullptr groups rows outside any project, e.g.
  // WagenKatalog rows directly under the root.
  std::map<std::pair<std::string, const Row*>, std::set<std::int64_t>> keys;
  auto collect = [&](const Row& row, const Row* project) {
    const TableDef& def = row.Def();
    for (int c = 0; c < def.ColumnCount(); ++c) {
      // Only autoinc columns hold ids. Reference columns are not collected here, so they are never
      // compared with the counter.
      if (!def.Column(c).autoinc || row.Cell(c).IsNull()) continue;
      std::int64_t id = row.Cell(c).AsInt();
      std::string here = Where(row, def.Column(c).name);
      // emplace keeps the first place, so a third occurrence is also reported against the first
      // one.
      auto [it, fresh] = seen.emplace(id, here);
      if (!fresh) problems.push_back("ID " + std::to_string(id) + " twice: " + it->second + " and " + here);
      keys[{def.name, project}].insert(id);
    }
  };
  // VisitRows starts below the root, so the root's own id columns are collected separately.
  collect(root, nullptr);
  for (int c = 0; c < rootDef.ColumnCount(); ++c)
    if (rootDef.Column(c).type == FieldType::Nested) VisitRows(root.NestedRows(c), nullptr, collect);

  int counterColumn = rootDef.IndexOf("MaxAutoInc");
  // Without a counter column the counter counts as 0, and then every positive id is reported.
  std::int64_t counter = counterColumn < 0 ? 0 : root.Cell(counterColumn).AsInt();
  // The map is unordered, so the order of these lines is not fixed.
  for (const auto& [id, where] : seen)
    if (id > counter)
      problems.push_back("ID " + std::to_string(id) + " (" + where + ") above MaxAutoInc " +
                         std::to_string(counter));

  // Parent keys and references.
  auto check = [&](const Row& row, const Row* project) {
    const TableDef& def = row.Def();
    if (const TableSpec* spec = FindTableSpec(def.name); spec && !spec->parentKey.empty()) {
      // The owner row is reached through the list that holds the row; rows of the root's own
      // tables have none.
      const Row* owner = row.Owner() ? row.Owner()->OwnerRow() : nullptr;
      int pk = def.IndexOf(spec->parentKey);
      int ok = owner ? owner->Def().IndexOf(spec->ownerKey) : -1;
      // A null parent key is accepted. Only a set key that does not match the owner's key is
      // reported.
      if (pk >= 0 && ok >= 0 && !row.Cell(pk).IsNull() && !row.Cell(pk).Matches(owner->Cell(ok)))
        problems.push_back(Where(row, spec->parentKey) + " = " + row.Cell(pk).AsText() +
                           " is not its owner's " + spec->ownerKey + " " + owner->Cell(ok).AsText());
    }
    for (const Reference& ref : kReferences) {
      if (def.name != ref.table) continue;
      int c = def.IndexOf(ref.column);
      if (c < 0 || row.Cell(c).IsNull()) continue;
      std::int64_t id = row.Cell(c).AsInt();
      // -1 and 0 mean "none" and are never looked up.
      if (id == -1 || id == 0) continue;
      // For references with sameProject false the nullptr group is searched, so a target row
      // inside a project would not be found.
      const auto it = keys.find({ref.target, ref.sameProject ? project : nullptr});
      if (it == keys.end() || !it->second.count(id))
        problems.push_back(Where(row, ref.column) + " = " + std::to_string(id) + " names no row of " +
                           ref.target + (ref.sameProject ? " in its project" : ""));
    }
  };
  // This pass runs only after collect has filled keys. The root row itself is never checked.
  for (int c = 0; c < rootDef.ColumnCount(); ++c)
    if (rootDef.Column(c).type == FieldType::Nested) VisitRows(root.NestedRows(c), nullptr, check);
  return problems;
}

}  // namespace vel::data
