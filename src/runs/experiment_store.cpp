/*
 * Stores a run's experiment as a header row among the simulation view's stored results, finds and
 * deletes such rows by name, and builds the box text for a failed save. Every lookup first cuts
 * the name to the SimExpName column width, so storing and finding agree. Saving writes and posts
 * the header, moves the main module onto the view's case, drops the row's nested results and then
 * optionally writes full results and saves the file. A thrown error cancels only a row not yet
 * posted. Deleting follows the same order, aligning the case and removing nested rows before the
 * header.
 */
#include "runs/experiment_store.h"

#include <exception>

#include "platform/errors.h"
#include "platform/translation.h"
#include "runs/run_window_rules.h"

namespace vel::runs {

namespace {

// This width is used when the view is closed, lacks its definition or has no SimExpName column, or
// when the column reports a size of 0 or less.
constexpr int kDefaultNameWidth = 50;

// The simulation view's case and its nested stored results follow the main
// module's case: DeleteNestedRecords works on the main module's tree through
// the view's cursor, so both must stand on the same case.
void AlignMainCase(data::DataModules& modules) {
  data::Cursor& mainCases = modules.VelmarotDataModule.SimulationsFallCDS;
  data::Cursor& simCases = modules.SimDM.SimulationsFallCDS;
  // Nothing is moved when either cursor is closed or the main case list is empty. The case is
  // sought by the view's current row first; if that fails, the view's record number is used
  // instead.
  if (!mainCases.Active() || mainCases.IsEmpty() || !simCases.Active()) return;
  if (!mainCases.GotoRow(simCases.CurrentRow())) mainCases.SetRecNo(simCases.RecNo());
}

// A failed store leaves no half-written row: a pending edit or insert is
// cancelled, a row already posted stays.
void CancelPendingRow(data::Cursor& header) {
  // After Post the cursor is no longer in Edit or Insert, so a failure in a later step cancels
  // nothing.
  if (header.State() == data::DataSetState::Edit || header.State() == data::DataSetState::Insert)
    header.Cancel();
}

// The cursor must already be in Edit or Append. Text columns are cut to each column's own size,
// while numbers are written unchanged.
void WriteHeader(data::Cursor& c, const sim::TSimExperiment& e, const std::string& name) {
  auto i = [&c](const char* column, std::int32_t v) { c.FieldByName(column).SetInteger(v); };
  auto f = [&c](const char* column, double v) { c.FieldByName(column).SetFloat(v); };
  auto t = [&c](const char* column, const std::string& v) {
    data::Field field = c.FieldByName(column);
    field.SetString(CutToWidth(v, field.Size()));
  };
  t("SimExpName", name);
  t("Datum", e._TxtDatum);
  t("Zeit", e._TxtTime);
  i("ID_Gleis", e.IDGleis());
  f("Xtot", e._Xtot);
  f("Vab", e._Vab);
  f("Ddx", e._Ddx0);
  f("Q", e._Q);
  f("XStart", e._Xstart);
  i("ID_Zirivo", e._IDWG1);
  i("ID_Wg2", e._IDWG2);
  i("ID_WgZug", e._IDWGZug);
  i("ID_WGo1", e._IDWGo1);
  i("ID_WGo2", e._IDWGo2);
  i("ID_WGo3", e._IDWGo3);
  i("ID_WGo4", e._IDWGo4);
  f("Zeitversatz2WG", e._Zeitversatz2WG);
  f("XZielbrems", e._XZielbrems);
  f("VZielbrems", e._VZielbrems);
  f("XZulaufStart", e._XZulaufStart);
  f("VZulaufStart", e._VZulaufStart);
  f("XZulaufEnde", e._XZulaufEnde);
  f("VZulaufEnde", e._VZulaufEnde);
  f("XEinschalt", e._XEinschalt);
  i("Flags", e._Flags);
}

}  // namespace

int ExperimentNameWidth(data::TSimDM& sim) {
  data::Cursor& c = sim.SimFallResultCDS;
  // The checks run in this order so that FieldByName is only called on an open view that has the
  // column.
  if (!c.Active() || c.Def() == nullptr || c.FindFieldIndex("SimExpName") < 0) return kDefaultNameWidth;
  const int width = c.FieldByName("SimExpName").Size();
  return width > 0 ? width : kDefaultNameWidth;
}

bool LocateExperiment(data::TSimDM& sim, const std::string& name) {
  data::Cursor& c = sim.SimFallResultCDS;
  if (!c.Active() || c.IsEmpty()) return false;
  // A 60-character name is looked up by its first 50 characters when the column holds 50, so it
  // finds the row stored under that cut name.
  return c.Locate("SimExpName", data::Value::Text(CutToWidth(name, ExperimentNameWidth(sim))));
}

std::string SaveFailedMessage(const std::string& experimentName, const std::string& reason) {
  // %1 receives the experiment name and %2 the reason text.
  return FormatText(Translate("SimLaufController",
                              "Das Simulationsexperiment \"%1\" konnte nicht gespeichert werden.\n\r%2"),
                    {experimentName, reason});
}

bool SaveExperiment(ExperimentStoreContext& ctx, sim::TSimExperiment* exp, const sim::TWagenGruppeN* group,
                    bool fullResults, bool saveFile) {
  // A missing experiment returns false without a box.
  if (exp == nullptr) return false;
  data::TSimDM& sim = ctx.modules.SimDM;
  data::Cursor& header = sim.SimFallResultCDS;
  // The name is cut once, and the same text is used both to find the row and to write it.
  const std::string name = CutToWidth(exp->_NSimExperiment, ExperimentNameWidth(sim));
  try {
    if (!header.Active())
      throw DatabaseError(
          Translate("SimLaufController", "Kein Simulationsfall für das Simulationsexperiment gewählt"));
    // An existing row of that name is edited in place, which keeps it and its id; otherwise a new
    // row is appended.
    if (LocateExperiment(sim, name))
      header.Edit();
    else
      header.Append();
    WriteHeader(header, *exp, name);
    header.Post();

    AlignMainCase(ctx.modules);
    // Nested rows are removed on every store, even without full results, so a header never keeps
    // result rows from an earlier run.
    ctx.modules.VelmarotDataModule.DeleteNestedRecords(header);

    if (fullResults && group != nullptr)
      sim::ResultateSpeichern(ctx.store, sim, *group, ctx.measurer, ctx.clock, ctx.dialogs);

    // When saveFile is false, the caller is left to save with SaveDatabaseFile.
    if (saveFile) sim.SaveInfoCDS();
    return true;
  } catch (const AbortError&) {
    CancelPendingRow(header);
    return false;
  } catch (const std::exception& e) {
    CancelPendingRow(header);
    ctx.dialogs.Show(DialogKind::Error, "", SaveFailedMessage(name, e.what()), kButtonOk);
    return false;
  }
}

bool SaveDatabaseFile(ExperimentStoreContext& ctx, const std::string& experimentName) {
  try {
    ctx.modules.SimDM.SaveInfoCDS();
    return true;
  } catch (const AbortError&) {
    return false;
  } catch (const std::exception& e) {
    ctx.dialogs.Show(DialogKind::Error, "", SaveFailedMessage(experimentName, e.what()), kButtonOk);
    return false;
  }
}

bool DeleteExperiment(data::DataModules& modules, const std::string& name) {
  data::TSimDM& sim = modules.SimDM;
  data::Cursor& header = sim.SimFallResultCDS;
  // An unknown name returns false and changes nothing.
  if (!LocateExperiment(sim, name)) return false;
  data::Cursor& mainCases = modules.VelmarotDataModule.SimulationsFallCDS;
  // Past this point the view stands on the found row. If the main case list is closed or empty,
  // false is returned and nothing is deleted.
  if (!mainCases.Active() || mainCases.IsEmpty()) return false;
  AlignMainCase(modules);
  // The nested rows are removed before the header row they hang under.
  modules.VelmarotDataModule.DeleteNestedRecords(header);
  header.Delete();
  return true;
}

}  // namespace vel::runs
