// The check of a loaded tree against the widths its text columns declare.
//
// A text column of width n holds at most n characters (UTF-16 code units);
// only SimulationsFall.Name and SimFallResult.SimExpName may hold the longer
// names that the views accept (AcceptedTextWidth). A file with a longer text
// was not written by this system: it is refused as a whole, so that no window
// ever shows, and no save ever writes back, a name of megabytes. Memos and
// columns without a declared width have no limit.
#pragma once

#include "data/tree.h"

namespace vel::data {

// Throws DatabaseError naming the table, the column and the row (counted in
// file order over every instance of that table, from 1) of the first text
// that is longer than its column accepts.
void CheckStoredTextWidths(const Tree& tree);

}  // namespace vel::data
