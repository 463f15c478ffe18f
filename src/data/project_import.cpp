#include "data/project_import.h"

#include <functional>

#include "data/project_schema.h"
#include "data/project_transfer.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::data {

namespace {

// The tables an import copies, each with everything nested in it.
constexpr const char* kCopiedTables[] = {"BremsKatalog", "WagenKatalog", "Ablaeufe", "Bremsen",
                                         "Neigung",      "Bogen",        "Weichen",  "RollWider",
                                         "LuftWid",      "WirkZonen",    "Gleis",    "SimulationsFall"};

// The cell of a row by column name; null when the row's table has no such column.
const Value& CellByName(const Row& row, std::string_view column) {
  static const Value kNull;
  int c = row.Def().IndexOf(column);
  return c < 0 ? kNull : row.Cell(c);
}

// Whether two rows of `table` hold equal values at the column positions
// first..last of the table's structure: two nulls are equal, a null and a
// value (0 or the empty text included) are not.
bool SameColumns(const Row& a, const Row& b, const TableSpec& table, int first, int last) {
  for (int p = first; p <= last; ++p) {
    const ColumnSpec& col = table.columns.at(static_cast<std::size_t>(p));
    if (!SameValue(CellByName(a, col.name), CellByName(b, col.name))) return false;
  }
  return true;
}

// Every row of the subtree under `list` with an id above `baseline` goes,
// with everything nested in it.
void RemoveRowsAbove(Tree& tree, RowList& list, std::int64_t baseline) {
  const TableDef& def = list.Def();
  std::vector<int> ids, nested;
  for (int c = 0; c < def.ColumnCount(); ++c) {
    if (def.Column(c).autoinc) ids.push_back(c);
    if (def.Column(c).type == FieldType::Nested) nested.push_back(c);
  }
  for (int r = list.Count() - 1; r >= 0; --r) {
    Row* row = list.At(r);
    bool added = false;
    for (int c : ids) {
      const Value& id = row->Cell(c);
      added = added || (id.kind() == Value::Kind::Int && id.RawInt() > baseline);
    }
    if (added) {
      tree.DeleteRow(*row);
      continue;
    }
    for (int c : nested) RemoveRowsAbove(tree, row->NestedRows(c), baseline);
  }
}

// A filter on a cursor for the lifetime of the object (or until Remove).
class FilterGuard {
 public:
  FilterGuard(Cursor& cursor, std::function<bool(const Row&)> predicate) : cursor_(cursor) {
    cursor_.SetFilter(std::move(predicate));
  }
  ~FilterGuard() { Remove(); }
  void Remove() {
    if (active_) cursor_.SetFilter(nullptr);
    active_ = false;
  }

 private:
  Cursor& cursor_;
  bool active_ = true;
};

}  // namespace

// Puts everything back when the import ends: the views on the open database,
// the rules on, the other file closed, the lists empty; after a failure also
// the rows, the counter and the project table as they were.
class TProjektImport::Undo {
 public:
  explicit Undo(TProjektImport& import) : import_(import), main_(import.modules_.VelmarotDataModule) {
    baseline_ = import.baselineSet_ ? import.baseline_ : main_.AutoIncValue();
    if (Tree* tree = main_.GetTree()) {
      Row* root = tree->Root().At(0);
      counterColumn_ = root->Def().IndexOf("MaxAutoInc");
      if (counterColumn_ >= 0) storedCounter_ = root->Cell(counterColumn_);
    }
  }
  ~Undo() {
    if (done_) return;
    try {
      Rollback();
    } catch (...) {
      // Only reached when an exception other than std::exception escaped the import.
    }
  }

  // After a failure: removes what the import added.
  void Rollback() {
    done_ = true;
    DataModules& m = import_.modules_;
    for (DataView* view : {static_cast<DataView*>(&m.EditDataModule), static_cast<DataView*>(&m.SimDM),
                           static_cast<DataView*>(&m.DataLoadDM), static_cast<DataView*>(&main_)})
      CancelPendingEdits(*view);
    if (Tree* tree = main_.GetTree()) {
      Row* root = tree->Root().At(0);
      const TableDef& def = root->Def();
      for (int c = 0; c < def.ColumnCount(); ++c)
        if (def.Column(c).type == FieldType::Nested) RemoveRowsAbove(*tree, root->NestedRows(c), baseline_);
      if (counterColumn_ >= 0) root->MutableCell(counterColumn_) = storedCounter_;
      main_.RestoreAutoIncValue(static_cast<std::int32_t>(baseline_));
      if (import_.previousProjectId_ != -1 && main_.ProjektCDS.Active())
        main_.ProjektCDS.Locate("ID_Projekt", Value::Int(import_.previousProjectId_));
    }
    Restore();
    import_.progress_.CloseProgress();
  }
  // After success.
  void Commit() {
    done_ = true;
    Restore();
  }

 private:
  void Restore() {
    DataModules& m = import_.modules_;
    m.EditDataModule.SetBresenKatNewRecordForImport(false);
    m.EditDataModule.SuspendWagenTypRule(false);
    for (const char* table : {"BremsKatalog", "WagenKatalog", "Ablaeufe"})
      if (Cursor* c = m.EditDataModule.FindComponent(table)) c->SetFilter(nullptr);
    m.DataLoadDM.CloneFromMainCDS();
    m.EditDataModule.CloneFromMainCDS();
    m.SimDM.CloneFromMainCDS();
    import_.source_.reset();
    for (TIDList& list : import_.lists_) list.Done();
    import_.baselineSet_ = false;
    import_.previousProjectId_ = -1;
  }

  TProjektImport& import_;
  TVelmarotDataModule& main_;
  std::int64_t baseline_ = 0;
  int counterColumn_ = -1;
  Value storedCounter_;
  bool done_ = false;
};

TProjektImport::TProjektImport(DataModules& modules, UserDialogs& dialogs, Progress& progress)
    : modules_(modules), dialogs_(dialogs), progress_(progress) {}

TProjektImport::~TProjektImport() = default;

ProjectImportOutcome TProjektImport::Import(const ProjectImportChoice& choice) {
  ProjectImportOutcome outcome;
  if (choice.fileName.empty()) {
    dialogs_.Error(Translate("ProjectTransfer", "Nichts zu importieren!"));
    return outcome;
  }
  TVelmarotDataModule& main = modules_.VelmarotDataModule;
  Cursor& projects = main.ProjektCDS;
  previousProjectId_ = projects.CurrentRow() ? projects.FieldByName("ID_Projekt").AsInteger() : -1;
  baseline_ = main.AutoIncValue();
  baselineSet_ = true;
  std::int32_t id = -1;
  bool created = false;
  if (choice.newProject && !choice.newProjectName.empty()) {
    id = main.GetNextAutoIncValue();
    try {
      projects.Append();
      projects.FieldByName("ProjektName").SetString(choice.newProjectName);
      projects.FieldByName("ID_Projekt").SetInteger(id);
      projects.Post();
    } catch (...) {
      if (projects.State() == DataSetState::Insert) projects.Cancel();
      main.RestoreAutoIncValue(baseline_);
      baselineSet_ = false;
      throw;
    }
    created = true;
  } else if (!choice.newProject && choice.existingProjectId != -1 &&
             projects.Locate("ID_Projekt", Value::Int(choice.existingProjectId))) {
    id = choice.existingProjectId;
  }
  if (id == -1) {
    baselineSet_ = false;
    dialogs_.Error(Translate("ProjectTransfer", "Kein Projekt ausgewählt!"));
    return outcome;
  }
  if (!created) previousProjectId_ = -1;  // the chosen project stays current
  std::string name = projects.FieldByName("ProjektName").AsString();
  progress_.ShowProgress(3, Translate("ProjectTransfer", "Projekt Import"),
                         Translate("ProjectTransfer", "Importieren"));
  outcome.imported = ImportProjekt(id, choice.fileName);
  progress_.CloseProgress();
  if (outcome.imported || !created) {
    outcome.projektId = id;
    outcome.projektName = name;
  }
  if (outcome.imported) dialogs_.Information(Translate("ProjectTransfer", "Import beendet."));
  return outcome;
}

bool TProjektImport::ImportProjekt(std::int32_t projektId, const std::string& fileName) {
  Undo undo(*this);
  TEditDataModule& edit = modules_.EditDataModule;
  try {
    progress_.StepProgress(Translate("ProjectTransfer", "Opening Velmarot XML Datenbank"), 1);
    edit.CloneFromMainCDS();
    Row* target = edit.ProjektCDS.CurrentRow();
    if (!target || edit.ProjektCDS.FieldByName("ID_Projekt").AsInteger() != projektId)
      throw DatabaseError(
          FormatText(Translate("ProjectTransfer", "Das Projekt %1 ist nicht das aktuelle Projekt"),
                     {std::to_string(projektId)}));
    try {
      source_ = ReadProjectFile(fileName);
    } catch (const std::exception&) {
      undo.Rollback();
      dialogs_.Error(Translate("ProjectTransfer",
                               "Import Datenbank konnte nicht geöffnet werden.\n\rImport unterbrochen."));
      return false;
    }
    // Nothing is copied unless every column of the file has its place here.
    for (const char* table : kCopiedTables)
      RequireColumnsOf(table, source_->RootDef(), modules_.VelmarotDataModule.GetTree()->RootDef());
    modules_.DataLoadDM.OpenOn(*source_);
    progress_.StepProgress(Translate("ProjectTransfer", "Daten Import"), 2);
    edit.SuspendWagenTypRule(true);
    CopyTables();
    modules_.DataLoadDM.CloneFromMainCDS();
    source_.reset();
    progress_.StepProgress(Translate("ProjectTransfer", "Datenbank speichern"), 3);
    modules_.VelmarotDataModule.SaveInfoCDS();
    undo.Commit();
    return true;
  } catch (const AbortError&) {
    undo.Rollback();
    return false;
  } catch (const std::exception& e) {
    Fail(undo, e.what());
    return false;
  }
}

void TProjektImport::Fail(Undo& undo, const std::string& message) {
  undo.Rollback();
  dialogs_.Error(FormatText(Translate("ProjectTransfer", "Fehler beim import.\n\r%1\n\r"), {message}));
}

void TProjektImport::CopyTables() {
  using M = TOperationMode;
  TEditDataModule& edit = modules_.EditDataModule;
  // The catalogue's defaults of a new retarder type would stay in the columns
  // the copy does not overwrite.
  edit.SetBresenKatNewRecordForImport(true);
  CopyStep("BremsKatalog", {{"ID_BauartKod", M::oStore, kBremsTypen}});
  edit.SetBresenKatNewRecordForImport(false);
  MergeBremsKatalog();
  CopyStep("WagenKatalog", {{"ID_WagenTyp", M::oStore, kWagenTypen}});
  MergeWagenKatalog();
  CopyStep("Ablaeufe", {{"ID_Zirivo", M::oStore, kAblaeufe}, {"ID_WagenTyp", M::oReplace, kWagenTypen}});
  MergeAblaeufe();
  CopyStep("Bremsen", {{"ID_Brems", M::oStore, kBremsen}, {"ID_BauartKod", M::oReplace, kBremsTypen}});
  CopyStep("Neigung", {{"ID_Neig", M::oStore, kNeigungen}});
  CopyStep("Bogen", {{"ID_Bogen", M::oStore, kBoegen}});
  CopyStep("Weichen", {{"ID_Weich", M::oStore, kWeichen}});
  CopyStep("RollWider", {{"ID_RollW", M::oStore, kRollWiderstaende}});
  CopyStep("LuftWid", {{"ID_Luft", M::oStore, kLuftWiderstaende}});
  CopyStep("WirkZonen", {{"ID_WirkZon", M::oStore, kWirkZonen}});
  CopyStep("Gleis", {{"ID_Gleis", M::oStore, kGleise},
                     {"ID_Neig", M::oReplace, kNeigungen},
                     {"ID_Bogen", M::oReplace, kBoegen},
                     {"ID_Brems", M::oReplace, kBremsen},
                     {"ID_Weich", M::oReplace, kWeichen},
                     {"ID_RollW", M::oReplace, kRollWiderstaende},
                     {"ID_Luft", M::oReplace, kLuftWiderstaende},
                     {"ID_WirkZon", M::oReplace, kWirkZonen}});
  std::vector<Rule> cases = {{"ID_Simulationsfall", M::oStore, kSimulationsFaelle},
                             {"ID_Gleis", M::oReplace, kGleise},
                             {"ID_Zirivo", M::oReplace, kAblaeufe}};
  for (const char* column : kExperimentRunColumns) cases.push_back({column, M::oReplace, kAblaeufe});
  CopyStep("SimulationsFall", cases);
}

void TProjektImport::CopyStep(const char* table, const std::vector<Rule>& rules) {
  TFieldsArray fields;
  for (const Rule& r : rules) fields.Add(r.column, r.mode, lists_[r.list]);
  CopyDataSet(modules_.EditDataModule.Component(table), modules_.DataLoadDM.Component(table), true, fields);
}

void TProjektImport::CopyDataSet(Cursor& target, Cursor& source, bool deep, const TFieldsArray& rules) {
  if (source.IsEmpty()) return;
  const std::vector<CopyColumn> plan = PlanCopy(source, target, rules);
  for (source.First(); !source.Eof(); source.Next()) {
    const Row& row = *source.CurrentRow();
    target.Append();
    for (const CopyColumn& c : plan) {
      if (c.nested) continue;
      const ColumnDef& tcol = *c.targetColumn;
      Field field = target.Fields(c.target);
      const Value& value = row.Cell(c.source);
      if (c.rule && c.rule->OperationMode == TOperationMode::oStore) {
        // The target keeps its new id; the list learns which id it replaces.
        std::optional<std::int32_t> oldId = IdValue(value), newId = IdValue(field.AsValue());
        if (oldId && newId) c.rule->IDList->AddRecord(*oldId, *newId);
        continue;
      }
      // Ids, parent keys and what the new-row rules set stay.
      if (tcol.type == FieldType::Nested || tcol.autoinc) continue;
      if (tcol.type != FieldType::Memo && !field.IsNull()) continue;
      if (c.rule && c.rule->OperationMode == TOperationMode::oReplace)
        field.SetValue(Value::Int(c.rule->IDList->GetID(IdValue(value).value_or(-1))));
      else
        field.SetValue(value);
    }
    target.Post();
    if (!deep) continue;
    for (const CopyColumn& c : plan) {
      if (!c.nested) continue;
      const std::string& name = c.targetColumn->name;
      CopyDataSet(DetailCursor(modules_.EditDataModule, target, name),
                  DetailCursor(modules_.DataLoadDM, source, name), deep, rules);
    }
  }
}

// ---- merges -----------------------------------------------------------------------

void TProjektImport::MergeBremsKatalog() {
  Merge(kBremsTypen, "BremsKatalog", "ID_BauartKod", &TProjektImport::SameBremsTyp, modules_.DataLoadDM);
}

void TProjektImport::MergeWagenKatalog() {
  Merge(kWagenTypen, "WagenKatalog", "ID_WagenTyp", &TProjektImport::SameWagenTyp, modules_.DataLoadDM);
}

void TProjektImport::MergeAblaeufe() {
  Merge(kAblaeufe, "Ablaeufe", "ID_Zirivo", &TProjektImport::SameZirivo, modules_.SimDM);
}

// A catalogue row is compared as the file holds it (the read view's source
// row, by its old id): posting its copy here turned its nulls into 0, and a
// null must not pass for the 0 of an existing row. A run is compared as it
// was copied (the simulation view's row, by its new id), whose wagons
// already name the wagon types here. The rows of the same name are tried in
// the edit view's order; the first equal row replaces the copy.
void TProjektImport::Merge(IdKind kind, const char* table, const char* idName, SameRows same,
                           DataView& comparedView) {
  TIDList& list = lists_[kind];
  Cursor& existing = modules_.EditDataModule.Component(table);
  const TableDef* def = existing.Def();
  if (!def) return;
  const int idColumn = def->IndexOf(idName), nameColumn = def->IndexOf("Name");
  const bool bySource = &comparedView == &modules_.DataLoadDM;
  for (std::size_t i = 0; i < list.List().size(); ++i) {
    const TIDRec rec = list.List()[i];
    if (!bySource) modules_.SimDM.CloneFromMainCDS();
    Cursor& compared = comparedView.Component(table);
    const Value copyId = Value::Int(rec.NewID);
    if (!compared.Locate(idName, bySource ? Value::Int(rec.OldID) : copyId)) continue;
    const Row& comparedRow = *compared.CurrentRow();
    const Value name = comparedRow.Cell(comparedRow.Def().IndexOf("Name"));
    FilterGuard filter(existing, [&](const Row& r) {
      return SameValue(r.Cell(nameColumn), name) && !r.Cell(idColumn).Matches(copyId);
    });
    for (existing.First(); !existing.Eof(); existing.Next()) {
      if (!(this->*same)(existing, compared, comparedView)) continue;
      std::optional<std::int32_t> found = IdValue(existing.CurrentRow()->Cell(idColumn));
      if (!found) continue;
      list.ReplaceID(rec.OldID, *found);
      filter.Remove();
      if (existing.Locate(idName, copyId)) existing.Delete();
      break;
    }
  }
}

bool TProjektImport::SameBremsTyp(Cursor& existing, Cursor& other, DataView& otherView) {
  return SameCurrentRows(existing, other, 2, 13) &&                           // A0 to C1
         SameNestedRows(existing, other, otherView, "BremsKrafte", 2, 12) &&  // Gu to Bb9
         SameNestedRows(existing, other, otherView, "LeerLaufKraft", 2, 12);  // Gu to Cc9
}

bool TProjektImport::SameWagenTyp(Cursor& existing, Cursor& other, DataView&) {
  return SameCurrentRows(existing, other, 2, 14);  // Naw to Mdw
}

bool TProjektImport::SameZirivo(Cursor& existing, Cursor& other, DataView& otherView) {
  return SameCurrentRows(existing, other, 2, 13) &&                  // Cct to ct10
         SameNestedRows(existing, other, otherView, "Wagen", 2, 5);  // ID_WagenTyp, Ord, G, W0grund
}

bool TProjektImport::SameCurrentRows(const Cursor& existing, const Cursor& other, int firstCol, int lastCol) {
  const TableSpec* spec = FindTableSpec(existing.MasterColumn());
  if (!spec)
    throw DatabaseError(
        FormatText(Translate("DataView", "Unbekannte Tabelle %1"), {existing.MasterColumn()}));
  return SameColumns(*existing.CurrentRow(), *other.CurrentRow(), *spec, firstCol, lastCol);
}

bool TProjektImport::SameNestedRows(Cursor& existing, Cursor& other, DataView& otherView, const char* table,
                                    int firstCol, int lastCol) {
  return CompareDataSetColumns(DetailCursor(modules_.EditDataModule, existing, table),
                               DetailCursor(otherView, other, table), firstCol, lastCol);
}

bool TProjektImport::CompareDataSetColumns(const Cursor& a, const Cursor& b, int firstCol, int lastCol) {
  const TableSpec* spec = FindTableSpec(a.MasterColumn());
  if (!spec)
    throw DatabaseError(FormatText(Translate("DataView", "Unbekannte Tabelle %1"), {a.MasterColumn()}));
  if (a.RecordCount() != b.RecordCount()) return false;
  for (int i = 0; i < a.RecordCount(); ++i)
    if (!SameColumns(*a.RowAt(i), *b.RowAt(i), *spec, firstCol, lastCol)) return false;
  return true;
}

}  // namespace vel::data
