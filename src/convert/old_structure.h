// The project database of the previous generation: its 28 tables under their
// old names with their columns in stored order, and the staging template
// "ZirivoConvert10.dat" that a conversion fills.
//
// The old structure is the current one without nested columns, with three
// differences: SimFallResult names SimExpName "SimFallName" and lacks
// XStartEdited and Flags; WagenKatalog lacks Mdw. A conversion copies the old
// rows by column position, so these column orders are binding.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/project_schema.h"
#include "data/tree.h"

namespace vel::convert {

inline constexpr const char* kConvertTemplateFile = "ZirivoConvert10.dat";
// The structure version of the converter's output (the main program upgrades
// it when it opens the file).
inline constexpr const char* kConvertedVersion = "10";

struct OldTableSpec {
  std::string name;                       // in the old file ("Zirivo")
  std::string currentName;                // in the project database ("Ablaeufe")
  std::vector<data::ColumnSpec> columns;  // stored order
};

// The 28 tables in the order in which a conversion copies them.
const std::vector<OldTableSpec>& OldTables();

// The staging template: a root table "Info" with exactly the columns
// Info_Code, Version, Info and MaxAutoInc and one row (1, "10", "", 1),
// followed by one nested column per old table, named and ordered like the
// list above; every old table is empty.
std::unique_ptr<data::Tree> MakeConvertTemplate();

}  // namespace vel::convert
