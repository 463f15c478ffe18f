/*
 * Derives the old database structure from the current project schema and builds the empty staging
 * tree that a conversion fills. BuildOldTables walks kTableNames in copy order and looks up each
 * current table spec. It keeps that spec's columns except nested ones and those AddedSince
 * reports, renaming one SimFallResult column. OldTables computes this list once on first use and
 * keeps it in a function-local static. MakeConvertTemplate turns the root spec's stored columns,
 * plus one nested column per old table, into a tree and appends the single info row.
 */
#include "convert/old_structure.h"

#include <stdexcept>

namespace vel::convert {

using data::ColumnSpec;
using data::FieldType;

namespace {

// Old table name -> table of the project database, in the order of copying.
const std::pair<const char*, const char*> kTableNames[] = {
    {"WagenKatalog", "WagenKatalog"},
    {"BremsKatalog", "BremsKatalog"},
    {"BremsKrafte", "BremsKrafte"},
    {"LeerLaufKraft", "LeerLaufKraft"},
    {"Zirivo", "Ablaeufe"},
    {"Wagen", "Wagen"},
    {"Projekt", "Projekten"},
    {"Bremsen", "Bremsen"},
    {"BremsAbsch", "BremsAbsch"},
    {"Bogen", "Bogen"},
    {"BogenAbsch", "BogenAbsch"},
    {"Weichen", "Weichen"},
    {"WeichAbsch", "WeichAbsch"},
    {"RollWider", "RollWider"},
    {"RollAbsch", "RollAbsch"},
    {"LuftWid", "LuftWid"},
    {"LuftAbsch", "LuftAbsch"},
    {"WirkZonen", "WirkZonen"},
    {"WirkAbsch", "WirkAbsch"},
    {"Neigung", "Neigung"},
    {"NeigAbsch", "NeigAbsch"},
    {"Gleis", "Gleis"},
    {"Simulationsfall", "SimulationsFall"},
    {"SimFallResult", "SimFallResult"},
    {"ResultBKINA", "ResBKINA"},
    {"ResultBremsTyp", "ResBremsTyp"},
    {"ResultTracing", "ResTracing"},
    {"ResultVstup", "ResVstup"},
};

// The columns the current structure added since the old one.
bool AddedSince(const std::string& table, const std::string& column) {
  // Exactly three columns are excluded. Each one dropped or added here shifts every later column
  // of its table by one position.
  return (table == "SimFallResult" && (column == "XStartEdited" || column == "Flags")) ||
         (table == "WagenKatalog" && column == "Mdw");
}

std::vector<OldTableSpec> BuildOldTables() {
  std::vector<OldTableSpec> tables;
  for (const auto& [oldName, currentName] : kTableNames) {
    const data::TableSpec* current = data::FindTableSpec(currentName);
    // A name missing from the current schema is a programming error, so this throws
    // std::logic_error on the first OldTables call instead of returning a shorter list.
    if (!current) throw std::logic_error(std::string("no table ") + currentName);
    OldTableSpec t{oldName, currentName, {}};
    // c is taken by value, so the rename and the cleared display format below change only the
    // copy, never the current schema's spec.
    for (ColumnSpec c : current->columns) {
      if (c.type == FieldType::Nested || AddedSince(currentName, c.name)) continue;
      if (t.currentName == "SimFallResult" && c.name == "SimExpName") c.name = "SimFallName";
      c.displayFormat.clear();
      t.columns.push_back(std::move(c));
    }
    tables.push_back(std::move(t));
  }
  return tables;
}

}  // namespace

const std::vector<OldTableSpec>& OldTables() {
  // Built on the first call and shared by all later ones. If BuildOldTables throws, the static
  // stays uninitialized and the next call tries again.
  static const std::vector<OldTableSpec> tables = BuildOldTables();
  return tables;
}

std::unique_ptr<data::Tree> MakeConvertTemplate() {
  auto root = std::make_unique<data::TableDef>();
  // FindTableSpec("") is used as the root spec. Only its stored columns enter the root; its nested
  // columns are replaced by the old tables added below.
  for (const ColumnSpec& c : data::FindTableSpec("")->columns)
    if (c.type != FieldType::Nested) root->columns.push_back(data::MakeColumnDef(c));
  for (const OldTableSpec& t : OldTables()) {
    data::ColumnDef nested = data::MakeColumnDef({t.name, FieldType::Nested, false, 0, ""});
    nested.nested = std::make_unique<data::TableDef>();
    nested.nested->name = t.name;
    nested.nested->parent = root.get();
    // Read before the push_back below, so it is the index the nested column will get. With the
    // root's four stored columns, the first old table sits at index 4.
    nested.nested->parentColumn = root->ColumnCount();
    for (const ColumnSpec& c : t.columns) nested.nested->columns.push_back(data::MakeColumnDef(c));
    root->columns.push_back(std::move(nested));
  }
  auto tree = std::make_unique<data::Tree>(std::move(root));
  data::Row* info = tree->Root().AppendNew();
  const data::TableDef& def = tree->RootDef();
  // The IndexOf lookups rely on the root spec containing Info_Code, Version, Info and MaxAutoInc.
  info->MutableCell(def.IndexOf("Info_Code")) = data::Value::Int(1);
  info->MutableCell(def.IndexOf("Version")) = data::Value::Text(kConvertedVersion);
  info->MutableCell(def.IndexOf("Info")) = data::Value::Text("");
  info->MutableCell(def.IndexOf("MaxAutoInc")) = data::Value::Int(1);
  return tree;
}

}  // namespace vel::convert
