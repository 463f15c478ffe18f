// The consistency of a project database that every program part relies on,
// and that every import and export must keep:
//  - each id (the value of an id column of any table) occurs once in the file;
//  - the root row's MaxAutoInc is at least every id, so new rows get new ids;
//  - each nested row repeats its owner's key in its parent-key column (or
//    leaves it null);
//  - each reference by id names a row of its table — tracks and section
//    variants one of the same project — or is null, -1 or 0 ("none": the
//    edit view stores a reference left empty as 0, and no row has id 0).
#pragma once

#include <string>
#include <vector>

#include "data/tree.h"

namespace vel::data {

// Every breach of the rules above, one line each ("ID 57 twice: ..."); empty
// for a consistent tree.
std::vector<std::string> CheckProjectTree(const Tree& tree);

}  // namespace vel::data
