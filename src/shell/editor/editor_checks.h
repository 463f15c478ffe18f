// Plausibility checks of the input editor's section and mass-step tables.
//
// When the user leaves a section grid, the editor checks the whole table of
// the current variant for consistent bounds and reports the first problem in
// one error box; it changes no data. The checks work on a snapshot of the
// rows in the edit view's order (sections by ascending "Xu", mass steps by
// ascending "Gu"), numbered from 1, so the table keeps the user's current row.
//
// Numbers in the messages use the user's separators: bounds in the general
// format (up to 15 significant digits), the distance of a double retarder with
// 2 decimals. Lines are joined by "\n\r".
#pragma once

#include <string>
#include <vector>

#include "data/data_view.h"
#include "platform/user_dialogs.h"

namespace vel::editor {

// One section row as the checks see it (nulls read as 0).
struct SectionRow {
  double Xu = 0;
  double Xo = 0;
  std::string BauartName;  // retarder sections only: the type name
};

// One mass-step row of a retarder type's braking or idle forces [t].
struct MassStepRow {
  double Gu = 0;
  double Go = 0;
};

enum class MassStepTable { BremsKrafte, LeerLaufKraft };

// Each check returns the message of the first problem, or "" when the rows pass.

// General section check: within a row "Xo" not below "Xu"; a row must not
// start below the previous row's upper bound (equal bounds and gaps pass).
// showAsError chooses the first words "Fehler an der Zeile " or
// "Warnung an der Zeile ".
std::string CheckAbschData(const std::vector<SectionRow>& rows, bool showAsError);
// Gradient check: like the general check, but every row must start exactly
// at the previous row's upper bound.
std::string CheckNeigAbsch(const std::vector<SectionRow>& rows);
// Mass-step check: the gradient rules on "Gu"/"Go" with the texts of the
// braking-force or idle-force table.
std::string CheckMassSteps(const std::vector<MassStepRow>& rows, MassStepTable table);
// Double-retarder check: the second part of a double retarder (a row of the
// same type name as the row before, whose name has the capital letter D as
// its third character) should begin at most 3 m after the first part ends;
// from 5 m on it is treated as a simple retarder (the name rule is
// sim::IsDoubleRetarderName, as for a run).
std::string CheckDoubleRetarder(const std::vector<SectionRow>& rows);

// Snapshots of a cursor's presented rows, read without moving the cursor.
// A pending record being edited is read with its edit buffer.
std::vector<SectionRow> SectionSnapshot(data::Cursor& sections);
std::vector<MassStepRow> MassStepSnapshot(data::Cursor& steps);

// The checks that the editor runs when a grid is left, on the current
// variant's table of the edit view. Each shows its message(s) in an error box
// (OK) and returns true when it found a problem.
bool BogenKontrolle(data::DataView& view, UserDialogs& dialogs);
bool WeichenKontrolle(data::DataView& view, UserDialogs& dialogs);
bool RollWiderstandKontrolle(data::DataView& view, UserDialogs& dialogs);
bool LuftWiderstandKontrolle(data::DataView& view, UserDialogs& dialogs);
bool WirkZonenKontrolle(data::DataView& view, UserDialogs& dialogs);  // warning words
// The general check, then the double-retarder check: up to two boxes.
bool BremsenKontrolle(data::DataView& view, UserDialogs& dialogs);
bool NeigungKontrolle(data::DataView& view, UserDialogs& dialogs);
bool BremsKrafteKontrolle(data::DataView& view, UserDialogs& dialogs);
bool LeerLaufKraftKontrolle(data::DataView& view, UserDialogs& dialogs);

// The check to run after posting a grid's table (by table name, e.g.
// "NeigAbsch"); nullptr for tables without a check.
using TableCheck = bool (*)(data::DataView&, UserDialogs&);
TableCheck CheckForTable(const std::string& tableName);

}  // namespace vel::editor
