// Pieces shared by the project import and the project export: reading the
// other file, checking that two structures fit, walking the nested
// components of a view, and putting the views back on the open database.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_view.h"
#include "data/id_list.h"
#include "data/tree.h"

namespace vel::data {

// The columns of a stored experiment (SimFallResult) besides ID_Zirivo that
// name runs: its second group, its train and the wagons after the release
// point. Copies treat them as the run references they are.
inline constexpr const char* kExperimentRunColumns[] = {"ID_Wg2",  "ID_WgZug", "ID_WGo1",
                                                        "ID_WGo2", "ID_WGo3",  "ID_WGo4"};

// Reads a project database file for copying: the packet reader, then the
// structure check of an open (every column the program binds must be there)
// and the root row. Throws DatabaseError; nothing is ever written to the file.
std::unique_ptr<Tree> ReadProjectFile(const std::string& path);

// The first column of `source` (its nested tables included) that `target`
// lacks, or that is nested on one side only, as "Table.Column"; empty when
// every column of `source` has its place in `target`.
std::string FindColumnMissingIn(const TableDef& source, const TableDef& target);

// Throws DatabaseError "Feld 'Table.Column' nicht gefunden" unless every
// column of the nested table `table` of `sourceRoot` (deep) exists in the
// same table of `targetRoot`. A table the source lacks has nothing to copy.
void RequireColumnsOf(std::string_view table, const TableDef& sourceRoot, const TableDef& targetRoot);

// How one column of a copy's source meets the target: the target column of
// the same name, the rule of that name, and whether the column is nested.
struct CopyColumn {
  int source, target;
  const ColumnDef* targetColumn;
  const TFieldsRecord* rule;  // nullptr: no rule
  bool nested;
};
// The columns of the table `source` presents, in order, each with its place
// in the table of `target`; throws DatabaseError when `target` presents no
// table, or lacks a column or has it nested on one side only.
std::vector<CopyColumn> PlanCopy(const Cursor& source, const Cursor& target, const TFieldsArray& rules);

// The component of `view` that presents the nested table `column` of the
// rows of `master` (one of the view's components); throws DatabaseError when
// the view has none.
Cursor& DetailCursor(DataView& view, const Cursor& master, std::string_view column);

// The id a cell holds: nullopt for a null or a cell that holds no 32-bit integer.
std::optional<std::int32_t> IdValue(const Value& v);

// Exact equality of two cells of a comparison: two nulls are equal, a null
// and a value are not, numbers compare numerically, texts byte for byte.
bool SameValue(const Value& a, const Value& b);

// Cancels what any component of the view is inserting or editing, nested
// tables first.
void CancelPendingEdits(DataView& view);

// Whether two paths name the same existing file (links followed, hard links
// included), whatever their spelling.
bool SameExistingFile(const std::string& a, const std::string& b);

}  // namespace vel::data
