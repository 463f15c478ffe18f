// The project import: copies the first project of another project database
// file into the open database (as a new project or into an existing one),
// together with every catalogue row and run of that file.
//
// Every copied row gets new ids from the open database's one counter; the id
// lists translate each reference between the copied rows (a reference to a
// row the file lacks becomes -1). A catalogue row or run whose copy equals an
// existing row of the same name is dropped again and its references point to
// the existing row.
//
// The other file is only read. A failed import leaves the open database as it
// was: every row it added is removed again (each has an id above the counter
// at the start, which is restored), the views stand on the open database
// again, the rules it switched off are on, the progress box is closed, and an
// error box says why. A successful import saves the database.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/id_list.h"
#include "data/progress.h"
#include "data/views.h"
#include "platform/user_dialogs.h"

namespace vel::data {

// What the import dialog asks for.
struct ProjectImportChoice {
  std::string fileName;
  bool newProject = true;               // "Neues Projekt"; false: "Existierendes Projekt"
  std::string newProjectName;           // with newProject: at most 12 characters, "" = none
  std::int32_t existingProjectId = -1;  // without newProject: the chosen project, -1 = none
};

// What the import leaves for the program's selection.
struct ProjectImportOutcome {
  bool imported = false;        // the import succeeded and the database was saved
  std::int32_t projektId = -1;  // the project to make current; -1: the selection stays
  std::string projektName;
};

class TProjektImport {
 public:
  // The kinds of ids, one list each.
  enum IdKind {
    kBremsTypen,         // BremsKatalog.ID_BauartKod
    kWagenTypen,         // WagenKatalog.ID_WagenTyp
    kAblaeufe,           // Ablaeufe.ID_Zirivo
    kBremsen,            // retarder variants, ID_Brems
    kNeigungen,          // gradient variants, ID_Neig
    kBoegen,             // curve variants, ID_Bogen
    kWeichen,            // switch variants, ID_Weich
    kRollWiderstaende,   // rolling-resistance variants, ID_RollW
    kLuftWiderstaende,   // air-resistance variants, ID_Luft
    kWirkZonen,          // effect-zone variants, ID_WirkZon
    kGleise,             // tracks, ID_Gleis
    kSimulationsFaelle,  // simulation cases, ID_Simulationsfall
    kIdKindCount
  };

  TProjektImport(DataModules& modules, UserDialogs& dialogs, Progress& progress);
  ~TProjektImport();
  TProjektImport(const TProjektImport&) = delete;
  TProjektImport& operator=(const TProjektImport&) = delete;

  // The import button: refuses an empty file name ("Nichts zu importieren!")
  // and a missing project ("Kein Projekt ausgewählt!"); otherwise creates the
  // new project or places the main module's project table on the chosen one,
  // shows the progress box, imports, and ends with "Import beendet." on
  // success. A new project of a failed import is removed again.
  ProjectImportOutcome Import(const ProjectImportChoice& choice);

  // The import proper into `projektId`, the main module's current project.
  // True on success (the database is then saved); false after a failure,
  // which has been undone and reported.
  bool ImportProjekt(std::int32_t projektId, const std::string& fileName);

  // Whether two tables hold the same number of rows and every pair of rows in
  // their presented order has equal values at the column positions first to
  // last of their table's structure (compared by the names at those
  // positions, since a loaded file's column order may differ). Values compare
  // exactly; two nulls are equal, a null and a value (0, the empty text) are not.
  static bool CompareDataSetColumns(const Cursor& a, const Cursor& b, int firstCol, int lastCol);

  // The translations recorded by the running import (emptied at its end).
  const TIDList& IdList(IdKind kind) const { return lists_[kind]; }

 private:
  struct Rule {
    const char* column;
    TOperationMode mode;
    IdKind list;
  };
  class Undo;

  void CopyTables();
  void CopyStep(const char* table, const std::vector<Rule>& rules);
  // Copies the rows of `source` (read view) into `target` (edit view).
  void CopyDataSet(Cursor& target, Cursor& source, bool deep, const TFieldsArray& rules);
  void MergeBremsKatalog();
  void MergeWagenKatalog();
  void MergeAblaeufe();
  // Whether an existing row (edit view) equals the imported one (`other`, a
  // component of `otherView`: the read view's source row or the simulation
  // view's copy), both current: compared at the positions of their structure.
  using SameRows = bool (TProjektImport::*)(Cursor& existing, Cursor& other, DataView& otherView);
  void Merge(IdKind kind, const char* table, const char* idColumn, SameRows same, DataView& comparedView);
  bool SameBremsTyp(Cursor& existing, Cursor& other, DataView& otherView);
  bool SameWagenTyp(Cursor& existing, Cursor& other, DataView& otherView);
  bool SameZirivo(Cursor& existing, Cursor& other, DataView& otherView);
  static bool SameCurrentRows(const Cursor& existing, const Cursor& other, int firstCol, int lastCol);
  bool SameNestedRows(Cursor& existing, Cursor& other, DataView& otherView, const char* table, int firstCol,
                      int lastCol);
  void Fail(Undo& undo, const std::string& message);

  DataModules& modules_;
  UserDialogs& dialogs_;
  Progress& progress_;
  std::array<TIDList, kIdKindCount> lists_;
  std::unique_ptr<Tree> source_;  // the other file while it is read
  // Counter before the import began: every row above it is the import's. Set
  // by Import() before it creates the new project.
  std::int32_t baseline_ = -1;
  bool baselineSet_ = false;
  // The project current before Import() created a new one; the project table
  // returns to it when the new project goes again.
  std::int32_t previousProjectId_ = -1;
};

}  // namespace vel::data
