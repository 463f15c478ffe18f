/*
 * Rebuilds a nested output tree from the flat staging tree that a conversion fills. ConvertQueries
 * gives each output table its master, the staging table it reads, its link columns and an optional
 * sort column. BuildNestedTree walks this list, giving each master's table definition a nested
 * column built from the staging table's stored columns, and records MD_FIELDLINKS link properties.
 * Only once every definition is complete does it copy the single info row and run Fill per Node in
 * list order, so each master's rows exist before its details are distributed to them. Fill moves
 * staging cells out where it can, leaving them moved-from.
 */
#include "convert/query_tree.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::convert {

using data::Row;
using data::RowList;
using data::TableDef;
using data::Value;

// Order matters: every master, with Info as the root, must be listed before its details, since
// BuildNestedTree finds masters with map::at while walking this list. An empty where means every
// master row receives all of that staging table's rows.
const std::vector<QuerySpec>& ConvertQueries() {
  static const std::vector<QuerySpec> queries = {
      {"WagenKatalog", "Info", "WagenKatalog", "", "", "Name"},
      {"BremsKatalog", "Info", "BremsKatalog", "", "", "Name"},
      {"LeerLaufKraft", "BremsKatalog", "LeerLaufKraft", "ID_BauartKod", "id_BauartKod", "Gu"},
      {"BremsKrafte", "BremsKatalog", "BremsKrafte", "ID_BauartKod", "id_BauartKod", "Gu"},
      {"Projekten", "Info", "projekt", "", "", ""},
      {"WirkZonen", "Projekten", "WirkZonen", "ID_Projekt", "ID_Projekt", ""},
      {"WirkAbsch", "WirkZonen", "WirkAbsch", "ID_WirkZon", "id_WirkZon", "Xu"},
      {"Bremsen", "Projekten", "Bremsen", "ID_Projekt", "ID_Projekt", ""},
      {"BremsAbsch", "Bremsen", "BremsAbsch", "ID_Brems", "ID_Brems", "Xu"},
      {"RollWider", "Projekten", "RollWider", "ID_Projekt", "ID_Projekt", ""},
      {"RollAbsch", "RollWider", "RollAbsch", "ID_Roll", "id_RollW", "Xu"},
      {"LuftWid", "Projekten", "LuftWid", "ID_Projekt", "ID_Projekt", ""},
      {"LuftAbsch", "LuftWid", "LuftAbsch", "ID_Luft", "id_Luft", "Xu"},
      {"Weichen", "Projekten", "Weichen", "ID_Projekt", "ID_Projekt", ""},
      {"WeichAbsch", "Weichen", "WeichAbsch", "ID_Weich", "id_Weich", "Xu"},
      {"Neigung", "Projekten", "Neigung", "ID_Projekt", "ID_Projekt", ""},
      {"NeigAbsch", "Neigung", "NeigAbsch", "ID_Neig", "id_Neig", "Xu"},
      {"Gleis", "Projekten", "Gleis", "ID_Projekt", "ID_Projekt", ""},
      {"SimulationsFall", "Projekten", "Simulationsfall", "ID_Projekt", "ID_Projekt", "Name"},
      {"SimFallResult", "SimulationsFall", "SimFallResult", "ID_SimFall", "ID_Simulationsfall", ""},
      {"ResVstup", "SimFallResult", "ResultVstup", "ID_Result", "ID_Result", ""},
      {"ResBremsTyp", "SimFallResult", "ResultBremsTyp", "ID_Result", "ID_Result", ""},
      {"ResBKINA", "SimFallResult", "ResultBKINA", "ID_Result", "ID_Result", ""},
      {"ResTracing", "SimFallResult", "ResultTracing", "ID_Result", "ID_Result", ""},
      {"Bogen", "Projekten", "Bogen", "ID_Projekt", "ID_Projekt", ""},
      {"BogenAbsch", "Bogen", "BogenAbsch", "ID_Bogen", "ID_bogen", "Xu"},
      {"Ablaeufe", "Info", "zirivo", "", "", "Name"},
      {"Wagen", "Ablaeufe", "Wagen", "ID_Zirivo", "id_zirivo", "Ord"},
  };
  return queries;
}

namespace {

constexpr const char* kRoot = "Info";

// One table of the output while it is built.
struct Node {
  const QuerySpec* spec = nullptr;  // nullptr for the root
  TableDef* def = nullptr;          // the output table
  const RowList* source = nullptr;  // the staging rows it reads
  std::vector<int> sourceColumns;   // the staging column of each stored output column
  // where and orderBy index the staging table, while parameter indexes the master's output table.
  // -1 means none.
  int where = -1;                   // in the staging table
  int parameter = -1;               // in the master's output table
  int orderBy = -1;                 // in the staging table
  int nestedColumn = -1;            // in the master's output table
  Node* master = nullptr;
  // Filled by Fill, or by BuildNestedTree for the root. This node's details read it as their
  // master rows, so it must be complete before they are filled.
  std::vector<Row*> rows;  // every output row of this table, in tree order
};

[[noreturn]] void Missing(const std::string& what) {
  throw DatabaseError(
      FormatText(Translate("QueryTree", "Die Konvertierungsdatenbank enthält %1 nicht"), {what}));
}

int ColumnOf(const TableDef& def, const std::string& column, const std::string& table) {
  int i = def.IndexOf(column);
  // Nested columns are refused, because only stored cells can hold a key or a sort value.
  if (i < 0 || def.Column(i).type == data::FieldType::Nested)
    Missing(FormatText(Translate("QueryTree", "das Feld \"%1.%2\""), {table, column}));
  return i;
}

// A copy of a table's stored (not nested) columns; `sourceColumns` receives
// the index in `source` of each.
std::unique_ptr<TableDef> PlainColumnsOf(const TableDef& source, const std::string& name,
                                         std::vector<int>& sourceColumns) {
  // The clone keeps the column order, so sourceColumns maps output positions to source positions.
  // Source columns stored, nested, stored give sourceColumns {0, 2}.
  std::unique_ptr<TableDef> def = source.Clone();
  sourceColumns.clear();
  for (int c = 0; c < source.ColumnCount(); ++c)
    if (source.Column(c).type != data::FieldType::Nested) sourceColumns.push_back(c);
  std::erase_if(def->columns, [](const data::ColumnDef& c) { return c.type == data::FieldType::Nested; });
  def->name = name;
  // Properties are cleared here; BuildNestedTree later adds the link properties afresh.
  def->properties.clear();
  return def;
}

int OutputIndex(const Node& node, int sourceColumn) {
  auto it = std::find(node.sourceColumns.begin(), node.sourceColumns.end(), sourceColumn);
  // Maps a staging column to its output position. The where column always comes from ColumnOf,
  // which refuses nested columns, so it is found.
  return static_cast<int>(it - node.sourceColumns.begin());
}

// The rows of `source` one master row receives, in their output order.
using Group = std::vector<int>;

void SortGroup(Group& group, const RowList& source, int orderBy) {
  if (orderBy < 0) return;
  // stable_sort keeps the staging order among rows with equal sort values.
  std::stable_sort(group.begin(), group.end(), [&](int a, int b) {
    return Value::Compare(source.At(a)->Cell(orderBy), source.At(b)->Cell(orderBy)) < 0;
  });
}

// Fills the nested rows of every master row of `node`. A staging row is
// copied into all but the last master row that receives it, and moved into
// that last one (old keys are unique, so nearly every row is moved).
void Fill(Node& node) {
  const RowList& source = *node.source;
  struct Less {
    bool operator()(const Value& a, const Value& b) const { return Value::Compare(a, b) < 0; }
  };
  // Groups row indices by key value, ordered with Value::Compare. A row with a null key joins no
  // group and never reaches the output.
  std::map<Value, Group, Less> byKey;
  Group all;
  // Without a where column there is a single group of all rows, sorted once and given to every
  // master row.
  if (node.where < 0) {
    all.resize(static_cast<std::size_t>(source.Count()));
    for (int i = 0; i < source.Count(); ++i) all[static_cast<std::size_t>(i)] = i;
    SortGroup(all, source, node.orderBy);
  } else {
    for (int i = 0; i < source.Count(); ++i) {
      const Value& key = source.At(i)->Cell(node.where);
      if (!key.IsNull()) byKey[key].push_back(i);
    }
    for (auto& [key, group] : byKey) SortGroup(group, source, node.orderBy);
  }
  auto groupOf = [&](const Row& master) -> Group* {
    if (node.where < 0) return &all;
    const Value& key = master.Cell(node.parameter);
    if (key.IsNull()) return nullptr;
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : &it->second;
  };
  // Counts how many master rows take each group, so the last taker can move cells instead of
  // copying them. With no where and two master rows, the first gets copies and the second gets the
  // moved cells.
  std::unordered_map<const Group*, int> usesLeft;
  for (const Row* master : node.master->rows)
    if (const Group* g = groupOf(*master)) ++usesLeft[g];

  for (Row* master : node.master->rows) {
    Group* group = groupOf(*master);
    if (!group) continue;
    // This decrement relies on groupOf returning the same group on both passes; master cells are
    // not changed in between.
    const bool last = --usesLeft[group] == 0;
    RowList& target = master->NestedRows(node.nestedColumn);
    target.Reserve(static_cast<int>(group->size()));
    for (int index : *group) {
      Row* from = source.At(index);
      Row* to = target.AppendNew();
      for (std::size_t c = 0; c < node.sourceColumns.size(); ++c) {
        Value& cell = from->MutableCell(node.sourceColumns[c]);
        // Earlier takers get copies and the last taker gets the moved cell, which leaves the
        // staging cell moved-from.
        to->MutableCell(static_cast<int>(c)) = last ? std::move(cell) : Value(cell);
      }
      // Appended in master order, so this node's own details later see its rows in tree order.
      node.rows.push_back(to);
    }
  }
}

}  // namespace

std::unique_ptr<data::Tree> BuildNestedTree(data::Tree& staging) {
  const TableDef& stagingRoot = staging.RootDef();
  // The staging root must hold exactly one row, the info row, whose nested rows are the staging
  // tables.
  if (staging.Root().Count() != 1) Missing(Translate("QueryTree", "genau eine Zeile in \"Info\""));
  Row* info = staging.Root().At(0);

  std::vector<std::unique_ptr<Node>> nodes;
  auto root = std::make_unique<Node>();
  // The output root takes the staging root's stored columns under the empty name. Its nested
  // columns are added per query below.
  std::unique_ptr<TableDef> rootDef = PlainColumnsOf(stagingRoot, "", root->sourceColumns);
  root->def = rootDef.get();
  // Registered as "Info", so queries can name the root as their master.
  std::map<std::string, Node*> byName{{kRoot, root.get()}};
  nodes.push_back(std::move(root));

  for (const QuerySpec& q : ConvertQueries()) {
    auto node = std::make_unique<Node>();
    node->spec = &q;
    // Throws std::out_of_range if the master was not listed earlier in ConvertQueries.
    node->master = byName.at(q.master);
    int stagingColumn = stagingRoot.IndexOf(q.table);
    // The query's table must be a nested column of the staging root; otherwise this throws
    // DatabaseError.
    if (stagingColumn < 0 || !stagingRoot.Column(stagingColumn).nested)
      Missing(FormatText(Translate("QueryTree", "die Tabelle \"%1\""), {q.table}));
    const TableDef& table = *stagingRoot.Column(stagingColumn).nested;
    node->source = &info->NestedRows(stagingColumn);
    if (!q.where.empty()) {
      node->where = ColumnOf(table, q.where, q.table);
      // The master's output def holds its stored columns first, with nested columns only appended
      // after them, so this index is also the parameter's output position.
      node->parameter = ColumnOf(*node->master->def, q.parameter, node->master->def->name);
    }
    if (!q.orderBy.empty()) node->orderBy = ColumnOf(table, q.orderBy, q.table);

    // The nested column in the master's output table, holding a copy of the
    // staging table's columns.
    TableDef& masterDef = *node->master->def;
    data::ColumnDef column;
    column.name = column.attrName = q.component;
    column.type = data::FieldType::Nested;
    column.fieldTypeName = "nested";
    column.nested = PlainColumnsOf(table, q.component, node->sourceColumns);
    column.nested->parent = &masterDef;
    // Both parentColumn and nestedColumn are read before the push_back, so they give the position
    // the new column gets. A master with 5 stored columns and one earlier detail yields 6.
    column.nested->parentColumn = masterDef.ColumnCount();
    node->def = column.nested.get();
    node->nestedColumn = masterDef.ColumnCount();
    masterDef.columns.push_back(std::move(column));
    byName[q.component] = node.get();
    nodes.push_back(std::move(node));
  }
  // The link declarations of the masters, in the numbering of the finished tables.
  std::map<TableDef*, std::string> links;
  for (const auto& node : nodes) {
    if (!node->spec || node->where < 0) continue;
    std::string& list = links[node->master->def];
    if (!list.empty()) list += ' ';
    // Each link is three 1-based numbers in output numbering: the nested column, the master's
    // parameter column and the detail's where column. Nested column 6, parameter 0 and where 1
    // give "7 1 2".
    list += std::to_string(node->nestedColumn + 1) + ' ' + std::to_string(node->parameter + 1) + ' ' +
            std::to_string(OutputIndex(*node, node->where) + 1);
  }
  for (auto& [def, list] : links) def->properties.push_back({"MD_FIELDLINKS", list, "i4", false, true});

  auto tree = std::make_unique<data::Tree>(std::move(rootDef));
  Row* outRoot = tree->Root().AppendNew();
  const std::vector<int>& rootColumns = nodes.front()->sourceColumns;
  for (std::size_t c = 0; c < rootColumns.size(); ++c)
    outRoot->MutableCell(static_cast<int>(c)) = info->Cell(rootColumns[c]);
  nodes.front()->rows.push_back(outRoot);
  // Node 0 is the root and is already filled; the others run in list order, which puts every
  // master before its details.
  for (std::size_t i = 1; i < nodes.size(); ++i) Fill(*nodes[i]);
  return tree;
}

}  // namespace vel::convert
