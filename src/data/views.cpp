/*
 * Implements the three secondary views that sit on the main module's tree, and the process-wide
 * set of data modules. Each view is positioned by copying the main module's current rows. The edit
 * view hangs its rules on every cursor's hooks: ids for new rows, nulls set to 0 before post, the
 * skid rule, the wagon-type copy, and reference checks before delete that show an error and throw
 * AbortError. The simulation view assigns ids to new result rows unless suspended. DataModules
 * registers itself as the current instance on construction and restores the previous one on
 * destruction, so instances nest like a stack.
 */
#include "data/views.h"

#include <stdexcept>

#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::data {

// ---- positioning ----------------------------------------------------------------

void SecondaryView::CloneFromMainCDS() {
  // With no tree the view is closed and keeps no stale cursors.
  Tree* tree = main_.GetTree();
  if (!tree) {
    CloseView();
    return;
  }
  OpenOn(*tree);
  // Positions are taken by row pointer, not by index, so each side can sort its rows differently
  // and still stand on the same row.
  if (Row* root = main_.InfoDBCDS.CurrentRow()) InfoDBCDS.GotoRow(root);
  if (Row* project = main_.ProjektCDS.CurrentRow()) ProjektCDS.GotoRow(project);
}

// ---- edit view ------------------------------------------------------------------

namespace {

// Exact, case-sensitive comparison against each listed name; an empty list gives false.
bool InSet(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// Rule of new rows: every id column takes the next id of the one counter.
void AssignIds(Cursor& c, TVelmarotDataModule& main) {
  // A cursor with no table definition is left untouched. Each autoinc column gets its own call to
  // the main module's counter, so a row with two such columns draws two values.
  const TableDef* def = c.Def();
  if (!def) return;
  for (int i = 0; i < def->ColumnCount(); ++i)
    if (def->Column(i).autoinc) c.FieldByName(def->Column(i).name).SetInteger(main.GetNextAutoIncValue());
}

// Before post: every integer and float column that is null becomes 0.
void NullNumbersToZero(Cursor& c) {
  // Integer columns get Int(0) and other numeric columns Float(0); columns that already hold a
  // value, and all non-numeric ones, stay as they are.
  const TableDef* def = c.Def();
  if (!def) return;
  for (int i = 0; i < def->ColumnCount(); ++i) {
    const ColumnDef& col = def->Column(i);
    if (!col.IsNumeric()) continue;
    Field f = c.FieldByName(col.name);
    if (f.IsNull()) f.SetValue(col.IsInteger() ? Value::Int(0) : Value::Float(0));
  }
}

struct ReferenceCheck {
  const char* table;
  const char* message;  // %s = Name of the row being deleted
};

// Keyed by the cursor's MasterColumn name; CheckReferences only checks tables listed here, and
// each message takes the deleted row's Name in place of its %s.
const ReferenceCheck kReferenceChecks[] = {
    {"Gleis",
     VEL_TRANSLATE_NOOP(
         "Views",
         "Gleisvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Simulationsfälle verwenden diese "
         "Gleisvariante.")},
    {"Bogen",
     VEL_TRANSLATE_NOOP(
         "Views",
         "Bogenvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese Bogenvariante.")},
    {"Bremsen", VEL_TRANSLATE_NOOP("Views",
                                   "Bremsenvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise "
                                   "verwenden diese Bremsenvariante.")},
    {"LuftWid",
     VEL_TRANSLATE_NOOP(
         "Views",
         "Luftwiderstandvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
         "Luftwiderstandvariante.")},
    {"Neigung", VEL_TRANSLATE_NOOP("Views",
                                   "Neigungvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise "
                                   "verwenden diese Neigungvariante.")},
    {"RollWider",
     VEL_TRANSLATE_NOOP(
         "Views",
         "Rollwiderstandvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
         "Rollwiderstandvariante.")},
    {"Weichen", VEL_TRANSLATE_NOOP("Views",
                                   "Weichenvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise "
                                   "verwenden diese Weichenvariante.")},
    {"WirkZonen", VEL_TRANSLATE_NOOP(
                      "Views",
                      "Wirkzonenvariante \"%s\" kann nicht gelöscht werden.\n\rAndere Gleise verwenden diese "
                      "WirkZonenvariante")},
    {"Ablaeufe",
     VEL_TRANSLATE_NOOP(
         "Views",
         "Zirivo \"%s\" kann nicht gelöscht werden.\n\rAndere Simulationsfälle verwenden dieser Zirivo.")},
    {"BremsKatalog", VEL_TRANSLATE_NOOP("Views",
                                        "Katalogbremse \"%s\" kann nicht gelöscht werden.\n\rAndere "
                                        "Bremsenabschnitte verwenden diese Bremse.")},
    {"WagenKatalog",
     VEL_TRANSLATE_NOOP(
         "Views",
         "Wagentyp \"%s\" kann nicht gelöscht werden.\n\rAndere Abläufe verwenden diesen Wagentyp.")},
};

// Only the first %s is replaced; a message without one comes back unchanged. For example "X
// \"%s\"" with name "A1" gives "X \"A1\"".
std::string Substitute(const char* message, const std::string& name) {
  std::string out = message;
  std::size_t p = out.find("%s");
  if (p != std::string::npos) out.replace(p, 2, name);
  return out;
}

// Whether any row of `list` holds `key` in `column` (numeric comparison; a
// null never matches).
bool ListReferences(const RowList* list, std::string_view column, const Value& key) {
  // A missing list, a null key or a list without the column all count as no reference.
  if (!list || key.IsNull()) return false;
  int c = list->Def().IndexOf(column);
  if (c < 0) return false;
  for (int i = 0; i < list->Count(); ++i)
    if (list->At(i)->Cell(c).Matches(key)) return true;
  return false;
}

// The nested list `column` of every row of `owners`.
template <typename Fn>
void ForEachNested(const RowList* owners, std::string_view column, Fn fn) {
  if (!owners) return;
  // When the owners' table lacks the column, fn is never called.
  int c = owners->Def().IndexOf(column);
  if (c < 0) return;
  for (int i = 0; i < owners->Count(); ++i) fn(&owners->At(i)->NestedRows(c));
}

}  // namespace

TEditDataModule::TEditDataModule(TVelmarotDataModule& main, UserDialogs& dialogs)
    : SecondaryView(ViewKind::Edit, main), dialogs_(dialogs) {
  // Both columns of SimulationsFall are marked required before the hooks are installed.
  SimulationsFallCDS.Setup("ID_Gleis").required = true;
  SimulationsFallCDS.Setup("ID_Zirivo").required = true;
  InstallRules();
}

int TEditDataModule::SaveInfoCDS() {
  // An inactive root cursor saves nothing and reports 0.
  if (!InfoDBCDS.Active()) return 0;
  return main_.SaveInfoCDS();
}

void TEditDataModule::DeleteNestedRecords(Cursor& cds) {
  // Deleting rows nested under the current row is a change made through this view.
  if (const Row* row = cds.CurrentRow()) {
    // The flag is set before the main module deletes the rows, since afterwards every nested list
    // would be empty and nothing would show a change.
    const TableDef& def = row->Def();
    for (int c = 0; c < def.ColumnCount(); ++c)
      if (def.Column(c).type == FieldType::Nested && !row->NestedRows(c).Empty()) modified_ = true;
  }
  main_.DeleteNestedRecords(cds);
}

void TEditDataModule::InstallRules() {
  // The same hooks are installed on every cursor the view owns; rules 1 to 5 differ only by the
  // cursor's MasterColumn name.
  for (Cursor* c : Components()) {
    // Every table of the view, the root row included, marks the view modified.
    auto markModified = [this](Cursor&) { modified_ = true; };
    c->AfterInsert = markModified;
    c->AfterEdit = markModified;
    c->AfterPost = markModified;
    c->AfterDelete = markModified;
    // InfoDBCDS gets only the four modification hooks; the rules below skip it.
    if (c == &InfoDBCDS) continue;  // the root row has none of the other rules
    const std::string table = c->MasterColumn();

    // Rule 1: ids of new rows (and the catalogue defaults of a new retarder type).
    if (table == "BremsKatalog") {
      // The id is drawn even during an import; only the catalogue defaults are skipped then.
      c->OnNewRecord = [this](Cursor& k) {
        k.FieldByName("ID_BauartKod").SetInteger(main_.GetNextAutoIncValue());
        if (bremsKatForImport_) return;
        for (const char* zero : {"A0", "A1", "A2", "VausPlus", "VausMinus", "B3"})
          k.FieldByName(zero).SetFloat(0);
        k.FieldByName("B0").SetFloat(3.6467);
        k.FieldByName("B1").SetFloat(0.05409);
        k.FieldByName("B2").SetFloat(-0.0008172);
        k.FieldByName("C0").SetFloat(-0.06469);
        k.FieldByName("C1").SetFloat(-3.6208e-5);
      };
    } else {
      c->OnNewRecord = [this](Cursor& k) { AssignIds(k, main_); };
    }

    // Rules 2 and 3: nulls become 0 before post; the skid rule.
    bool exempt = InSet(
        table, {"SimulationsFall", "SimFallResult", "ResVstup", "ResBremsTyp", "ResBKINA", "ResTracing"});
    if (table == "BremsAbsch") {
      c->BeforePost = [](Cursor& k) {
        NullNumbersToZero(k);
        std::string type = k.FieldByName("BauartName").AsString();
        // Runs after NullNumbersToZero, so a null Xo or Xu compares as 0. For a type "Abc" with Xu
        // 12.5 and Xo 10, Xo becomes 12.5; a type starting with any other letter, or an empty
        // type, is left alone.
        if (!type.empty() && (type[0] == 'A' || type[0] == 'a') &&
            k.FieldByName("Xo").AsFloat() < k.FieldByName("Xu").AsFloat())
          k.FieldByName("Xo").SetFloat(k.FieldByName("Xu").AsFloat());
      };
    } else if (!exempt) {
      c->BeforePost = [](Cursor& k) { NullNumbersToZero(k); };
    }

    // Rule 5: reference checks before delete; nested rows go with the row.
    c->BeforeDelete = [this](Cursor& k) { CheckReferences(k); };
  }

  // Rule 4: choosing or re-ordering a wagon copies the type's weight and basic resistance.
  auto copyFromCatalogue = [this](Field f) {
    // The changed field is ignored; the type is always read from WagenCDS's current row.
    if (wagenTypRuleSuspended_) return;
    Cursor& w = WagenCDS;
    Value type = w.FieldByName("ID_WagenTyp").AsValue();
    (void)f;
    RowList* kat = WagKatCDS.List();
    if (!kat || type.IsNull()) return;
    int id = kat->Def().IndexOf("ID_WagenTyp"), g = kat->Def().IndexOf("G"),
        w0 = kat->Def().IndexOf("W0grund");
    // The first catalogue row whose id matches wins; a null G or W0grund there is copied as null.
    // With no match, or no catalogue list, the wagon keeps its values.
    for (int i = 0; i < kat->Count(); ++i) {
      const Row* r = kat->At(i);
      if (!r->Cell(id).Matches(type)) continue;
      w.FieldByName("G").SetValue(r->Cell(g).IsNull() ? Value() : Value::Float(r->Cell(g).AsFloat()));
      w.FieldByName("W0grund").SetValue(r->Cell(w0).IsNull() ? Value() : Value::Float(r->Cell(w0).AsFloat()));
      return;
    }
  };
  // The same lookup runs on a change of either field.
  WagenCDS.Setup("ID_WagenTyp").onChange = copyFromCatalogue;
  WagenCDS.Setup("Ord").onChange = copyFromCatalogue;
}

void TEditDataModule::CheckReferences(Cursor& deleted) {
  const std::string table = deleted.MasterColumn();
  const ReferenceCheck* check = nullptr;
  // The scan keeps the last matching entry; with distinct table names at most one matches.
  for (const ReferenceCheck& rc : kReferenceChecks)
    if (table == rc.table) check = &rc;
  if (!check) return;  // SimulationsFall and the section tables have no check

  const RowList* gleis = GleisCDS.List();
  const RowList* faelle = SimulationsFallCDS.List();
  bool referenced = false;
  // Tracks and sequences are checked against the simulation cases; catalogue entries against the
  // nested section or wagon lists of every owner row; variants against the current project's
  // tracks.
  if (table == "Gleis") {
    referenced = ListReferences(faelle, "ID_Gleis", deleted.FieldByName("ID_Gleis").AsValue());
  } else if (table == "Ablaeufe") {
    referenced = ListReferences(faelle, "ID_Zirivo", deleted.FieldByName("ID_Zirivo").AsValue());
  } else if (table == "BremsKatalog") {
    Value key = deleted.FieldByName("ID_BauartKod").AsValue();
    ForEachNested(BremsenCDS.List(), "BremsAbsch", [&](const RowList* l) {
      // Once a reference is found, the short-circuit skips scanning the remaining nested lists.
      referenced = referenced || ListReferences(l, "ID_BauartKod", key);
    });
  } else if (table == "WagenKatalog") {
    Value key = deleted.FieldByName("ID_WagenTyp").AsValue();
    ForEachNested(AblaeufeCDS.List(), "Wagen", [&](const RowList* l) {
      referenced = referenced || ListReferences(l, "ID_WagenTyp", key);
    });
  } else {
    // A variant table: the tracks of the current project name it by its id column.
    static const std::pair<const char*, const char*> kVariantKeys[] = {
        {"Bogen", "ID_Bogen"},      {"Bremsen", "ID_Brems"},   {"LuftWid", "ID_Luft"},
        {"Neigung", "ID_Neig"},     {"RollWider", "ID_RollW"}, {"Weichen", "ID_Weich"},
        {"WirkZonen", "ID_WirkZon"}};
    // A variant table missing from kVariantKeys leaves referenced false, so its row is deleted
    // unchecked.
    for (auto [t, key] : kVariantKeys)
      if (table == t) referenced = ListReferences(gleis, key, deleted.FieldByName(key).AsValue());
  }
  // On a reference the error dialog is shown first, then AbortError is thrown out of the
  // BeforeDelete hook.
  if (!referenced) return;
  dialogs_.Show(
      DialogKind::Error, "",
      Substitute(Translate("Views", check->message).c_str(), deleted.FieldByName("Name").AsString()),
      kButtonOk);
  throw AbortError();
}

// ---- simulation view ------------------------------------------------------------

TSimDM::TSimDM(TVelmarotDataModule& main) : SecondaryView(ViewKind::Sim, main) {
  // The suspension flag is read on each new row, so toggling it takes effect at once.
  SimFallResultCDS.OnNewRecord = [this](Cursor& c) {
    if (!newRecordRuleSuspended_) SimFallResultCDSNewRecord(c);
  };
}

int TSimDM::SaveInfoCDS() {
  if (!InfoDBCDS.Active()) return 0;
  return main_.SaveInfoCDS();
}

void TSimDM::SimFallResultCDSNewRecord(Cursor& cds) { AssignIds(cds, main_); }

// ---- the process-wide instance ---------------------------------------------------

namespace {
// The most recently constructed live instance, or null when none lives.
DataModules* g_current = nullptr;
}

// The previous current instance is saved before this one replaces it. With A then B constructed, B
// is current; destroying B makes A current again.
DataModules::DataModules(UserDialogs& dialogs)
    : VelmarotDataModule(dialogs),
      DataLoadDM(VelmarotDataModule),
      SimDM(VelmarotDataModule),
      EditDataModule(VelmarotDataModule, dialogs),
      previous_(g_current) {
  g_current = this;
}

DataModules::~DataModules() {
  // The global is restored before the views are closed, so code run during the closing no longer
  // finds this instance through CurrentDataModules.
  g_current = previous_;
  EditDataModule.CloseView();
  SimDM.CloseView();
  DataLoadDM.CloseView();
}

DataModules& CurrentDataModules() {
  // Throws instead of returning a null reference when no instance lives.
  if (!g_current) throw std::logic_error("no data modules exist");
  return *g_current;
}

bool HasCurrentDataModules() { return g_current != nullptr; }

}  // namespace vel::data
