// The structure of a project database: the root info row and its 28 nested
// tables, their columns in stored order with types and widths, the parent-key
// columns, the orders of the main view, the display formats and the lookup and
// calculated columns. Every reader and writer of project data names its
// tables and columns from here.
#pragma once

#include "data/tree.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel::data {

// The structure version written by this program into new databases.
inline constexpr int kProjectStructureVersion = 17;

struct ColumnSpec {
  std::string name;
  FieldType type;
  bool id = false;            // an id column: value from the file's id counter
  int width = 0;              // text columns: characters
  std::string displayFormat;  // main view's display format ("" = general)
};

struct TableSpec {
  std::string name;          // nested column name ("" for the root)
  std::string parent;        // owning table ("" for the root, "root" for tables nested in it)
  std::string parentKey;     // column repeating the owner's key ("Info_Code", "ID_Roll", ...)
  std::string ownerKey;      // the owner's key column ("Info_Code", "ID_RollW", ...)
  std::string order;         // the main view's index column ("" = stored order)
  std::vector<ColumnSpec> columns;  // in stored order, nested columns included
};

// The views accept longer names than the stored structure declares for
// SimulationsFall.Name and SimFallResult.SimExpName (SimFallName in older
// files): this many characters, whatever width a file declares for them.
inline constexpr int kLongNameWidth = 50;
// The characters a text column of `table` accepts: `declared` (0: no limit),
// or kLongNameWidth for the two name columns above when that is wider.
// Table names compare without regard to case, as the old structure spells
// them differently.
int AcceptedTextWidth(std::string_view table, std::string_view column, int declared);

// The stored description of a column (FIELD type, WIDTH = 2 x characters,
// SUBTYPE="Autoinc" on id columns, SUBTYPE="WideText" on memos); a nested
// column gets no table description here.
ColumnDef MakeColumnDef(const ColumnSpec& spec);

// All tables, root first, each owner before the tables nested in it.
const std::vector<TableSpec>& ProjectTables();
// The table of that name ("" = root); nullptr when unknown.
const TableSpec* FindTableSpec(std::string_view name);

// The schema as the template of the current structure holds it (FIELD types,
// WIDTH = 2 x characters, SUBTYPE="Autoinc" on id columns, SUBTYPE="WideText"
// on memos, AUTOINCVALUE on tables with an id column).
std::unique_ptr<TableDef> MakeProjectSchema();

// An empty database of the current structure: one root row with Info_Code 1,
// Version "17", an empty Info and MaxAutoInc 1.
std::unique_ptr<Tree> MakeEmptyProjectTree();

// The first column of the structure above that a loaded tree lacks (searched
// by name in every table, nested tables through their owners), as
// "Table.Column"; empty when every column is there.
std::string FindMissingColumn(const TableDef& loadedRoot);

}  // namespace vel::data
