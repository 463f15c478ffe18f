// The nested tree of a converted database, built in memory from the filled
// staging database the way the old nested queries built it.
//
// Each query reads all columns of one staging table (found by name without
// regard to case); the output's nested table takes the query's component name
// ("Ablaeufe" from the staging table "Zirivo"). A query with a master is run
// for every row of its master: it keeps the rows whose `where` column equals
// the master row's column named like its parameter (":id_RollW" binds to the
// master's ID_RollW; a null equals nothing). `orderBy` sorts the rows stably
// with the store's collation (nulls first); without it the old row order
// stays. Queries under the root have no parameter: the one root row holds all
// their rows. The root row is the staging database's "Info" row.
//
// Every master table carries the table property MD_FIELDLINKS: for each of
// its linked nested queries the nested column's number, the master's link
// column's number and the nested table's link column's number (1-based).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/tree.h"

namespace vel::convert {

struct QuerySpec {
  std::string component;  // the nested table of the output
  std::string master;     // "Info" for the queries under the root row
  std::string table;      // the staging table read
  std::string where;      // its column compared with the parameter ("" = all rows)
  std::string parameter;  // the master's column of the same name (without regard to case)
  std::string orderBy;    // "" = old row order
};

// Masters before their details; a master's nested columns follow the order of
// its queries here (the order of the project database's structure).
const std::vector<QuerySpec>& ConvertQueries();

// Builds the output tree from `staging` (root "Info" with its one row and the
// old tables nested in it). The staging rows' values are moved into the
// output, so `staging` is left with emptied rows. Throws vel::DatabaseError
// when a staging table or a link column is missing.
std::unique_ptr<data::Tree> BuildNestedTree(data::Tree& staging);

}  // namespace vel::convert
