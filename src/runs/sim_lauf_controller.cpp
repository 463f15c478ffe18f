/*
 * Drives the simulation run window: it keeps the case and experiment lists, the numeric edit texts
 * and the result label, and moves the shared simulation store to match them. Selection starts from
 * the host's project and case ids and passes through LoadProjekt or FormActivate and UpdateSimFall
 * into the experiment list. There, PickExperiment or LoadExperiment reads a stored experiment into
 * the store's wagon groups, or InitExperiment fills defaults. A user's change of group, track,
 * mode or edit sets sbHigh_, which ShowResultState turns into the label. Compute runs the mode's
 * simulation, copies its buffer to the shown result and the group that ran, and stores the
 * experiment. While fLoading_ is set, a load neither clears results nor runs the checkbox
 * handling.
 */
#include "runs/sim_lauf_controller.h"

#include <algorithm>

#include "platform/busy_cursor.h"
#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/experiment_reader.h"
#include "sim/experiment_setup.h"
#include "sim/wagon_reader.h"

namespace vel::runs {

namespace {

// Marked for translation only; Compute translates it when the name is empty.
const char kNoNameMessage[] =
    VEL_TRANSLATE_NOOP("SimLaufController", "Der Name von Simulationsexperiment muß eingegeben werden.");
// The run modes as the mode tabs name them.
const char* const kModeNames[] = {VEL_TRANSLATE_NOOP("SimLaufController", "Normaler Lauf"),
                                  VEL_TRANSLATE_NOOP("SimLaufController", "Zielbremsung"),
                                  VEL_TRANSLATE_NOOP("SimLaufController", "Zulauf")};

// Positions and speeds in the edits all use this one format with the arguments 9 and 2.
std::string ParamText(double v) { return FloatToStrF(v, 9, 2); }

// The items of a cursor's presented rows: a text column and an id column.
std::vector<ListItem> ItemsOf(data::Cursor& c, const char* textColumn, const char* idColumn) {
  std::vector<ListItem> items;
  // An inactive cursor, or one without a row list, gives an empty list rather than failing.
  if (!c.Active() || c.List() == nullptr) return items;
  const int t = c.FindFieldIndex(textColumn), k = c.FindFieldIndex(idColumn);
  // A missing text or id column also gives no items.
  if (t < 0 || k < 0) return items;
  for (int i = 0; i < c.RecordCount(); ++i) {
    const data::Row* row = c.RowAt(i);
    // Rows that cannot be fetched are skipped, so an item's index can differ from its row index.
    if (row == nullptr) continue;
    items.push_back({c.ValueOf(*row, t).AsText(), static_cast<std::int32_t>(c.ValueOf(*row, k).AsInt())});
  }
  return items;
}

}  // namespace

// Every collaborator is held by reference, so the store, data modules, dialogs, host, measurer and
// clock must outlive the controller.
SimLaufController::SimLaufController(sim::SimulationStore& store, data::DataModules& modules,
                                     UserDialogs& dialogs, SimLaufHost& host,
                                     const sim::TextMeasurer& measurer, const sim::ProtocolClock& clock)
    : store_(store), modules_(modules), dialogs_(dialogs), host_(host), measurer_(measurer), clock_(clock) {
  // The run window's experiment lives in a fixed slot of the store. It is created only when the
  // slot is empty, so a later controller on the same store reuses it.
  if (!store_.SimExperimente[sim::kRunWindowExperiment]) {
    store_.SimExperimente[sim::kRunWindowExperiment] = std::make_unique<sim::TSimExperiment>();
  }
  // exp_ points into the store's slot and stays valid only while the store keeps that object.
  exp_ = store_.SimExperimente[sim::kRunWindowExperiment].get();
  engine_ = std::make_unique<sim::StoreEngine>(store_, modules_.DataLoadDM);
  modes_ = std::make_unique<sim::RunModes>(store_, *engine_, dialogs_, host_.Views());
  separators_ = FindSeparators();
  CloneViews();
  // The second group's time offset starts disabled; SetSecondGroupChecked enables it when the box
  // is checked.
  edits_[static_cast<std::size_t>(NumEdit::Zeitversatz2WG)].enabled = false;
}

SimLaufController::~SimLaufController() = default;

// ---- data access -----------------------------------------------------------------

void SimLaufController::CloneViews() {
  // Both secondary views are cloned from the main data module, so they see the current project's
  // data.
  for (data::SecondaryView* v : {static_cast<data::SecondaryView*>(&modules_.SimDM),
                                 static_cast<data::SecondaryView*>(&modules_.DataLoadDM)}) {
    v->CloneFromMainCDS();
    const std::int32_t projekt = host_.AktualProjektID();
    // After cloning, each view is moved to the host's project if it stands on another one. A
    // project id of 0 or below leaves the cloned position as it is.
    if (projekt > 0 && v->ProjektCDS.Active() && !v->ProjektCDS.IsEmpty() &&
        v->ProjektCDS.FieldByName("ID_Projekt").AsInteger() != projekt)
      v->ProjektCDS.Locate("ID_Projekt", data::Value::Int(projekt));
  }
}

bool SimLaufController::LocateCase(std::int32_t id) {
  data::Cursor& cases = Sim().SimulationsFallCDS;
  // False for an inactive or empty case cursor or an id below 1, so callers can pass the host's -1
  // without a check.
  if (!cases.Active() || cases.IsEmpty() || id < 1) return false;
  // If the current row already has the id, no search is made and the cursor stays where it is.
  if (cases.CurrentRow() && cases.FieldByName("ID_Simulationsfall").AsInteger() == id) return true;
  return cases.Locate("ID_Simulationsfall", data::Value::Int(id));
}

void SimLaufController::FillSimFaelle() {
  simFaelle_ = ItemsOf(Sim().SimulationsFallCDS, "Name", "ID_Simulationsfall");
}

void SimLaufController::FillTracks() { tracks_ = ItemsOf(Sim().GleisCDS, "Name", "ID_Gleis"); }

// Wagon group names come from AblaeufeCDS, keyed by ID_Zirivo.
void SimLaufController::FillGroupLists() { groups_ = ItemsOf(Sim().AblaeufeCDS, "Name", "ID_Zirivo"); }

// Linear search over the filled list. An id that is not listed gives an empty name.
std::string SimLaufController::GroupName(std::int32_t id) const {
  for (const ListItem& g : groups_)
    if (g.id == id) return g.text;
  return "";
}

void SimLaufController::ShowGleisVariants() {
  // Both arrays are reset first, so a track that cannot be found shows empty info and "---"
  // variants.
  trackInfo_ = {};
  variantNames_.fill("---");
  data::Cursor& tracks = Sim().GleisCDS;
  if (!tracks.Active() || tracks.IsEmpty() || !tracks.Locate("ID_Gleis", data::Value::Int(exp_->IDGleis())))
    return;
  // The five info columns fill trackInfo_ in this order, index 0 to 4.
  const char* infos[5] = {"Bahnhof", "Berggleis", "Richtungsgleis", "Variante", "Bemerkung"};
  for (int i = 0; i < 5; ++i)
    trackInfo_[static_cast<std::size_t>(i)] = tracks.FieldByName(infos[i]).AsString();
  struct Variant {
    const char* key;
    data::Cursor* table;
  };
  // Each variant key column of the track row names a row, under the same column name, in its
  // variant table. The index of a table here is its index in variantNames_.
  const Variant variants[7] = {{"ID_Neig", &Sim().NeigungCDS},     {"ID_Bogen", &Sim().BogenCDS},
                               {"ID_Brems", &Sim().BremsenCDS},    {"ID_Weich", &Sim().WeichenCDS},
                               {"ID_RollW", &Sim().RollWiderCDS},  {"ID_Luft", &Sim().LuftWidCDS},
                               {"ID_WirkZon", &Sim().WirkZonenCDS}};
  for (int i = 0; i < 7; ++i) {
    const data::Value key = tracks.FieldByName(variants[i].key).AsValue();
    const data::Value name = data::LookupValue(*variants[i].table, variants[i].key, key, "Name");
    // A key without a matching row leaves "---" in place.
    if (!name.IsNull()) variantNames_[static_cast<std::size_t>(i)] = name.AsText();
  }
}

// TabChanged reads two groups into the same target, the first with neu true and the second with
// false.
bool SimLaufController::ReadGroup(sim::TWagenGruppeN& group, std::int32_t id, bool neu, sim::TColor colour) {
  return sim::WagenGruppeEinlesen(store_, Read(), group, id, neu, 0.0, colour);
}

// ---- lifecycle ---------------------------------------------------------------------

void SimLaufController::LoadProjekt() {
  // Returns early when the same project is already loaded and nothing has marked the run data as
  // changed.
  if (loadedProjekt_ == host_.AktualProjektID() && !simLaufDatenGeaendert_) return;
  BusyCursorGuard busy;
  // Clearing the loaded case forces UpdateSimFall to reload the case, even when its id has not
  // changed.
  loadedSimfall_ = -1;
  CloneViews();
  FillSimFaelle();
  FillTracks();
  data::Cursor& cases = Sim().SimulationsFallCDS;
  if (!cases.Active() || cases.IsEmpty()) {
    selectedSimFall_ = -1;
    host_.SetAktualSimFallID(-1);
  } else {
    const std::int32_t id = host_.AktualSimFallID();
    // If the host's case is invalid or not in this project, the first case becomes the selection
    // and the host is told.
    if (id < 1 || !LocateCase(id)) {
      cases.First();
      host_.SetAktualSimFallID(cases.FieldByName("ID_Simulationsfall").AsInteger());
    }
    selectedSimFall_ = host_.AktualSimFallID();
  }
  // The group lists are filled here, before UpdateSimFall builds names from them.
  ReloadExperiment();
  UpdateSimFall();
  loadedProjekt_ = host_.AktualProjektID();
  simLaufDatenGeaendert_ = false;
}

// On reactivation the whole project is reloaded if it changed. Otherwise simFallNeuLaden_ forces
// only the case to reload.
void SimLaufController::FormActivate() {
  if (loadedProjekt_ != host_.AktualProjektID() || simLaufDatenGeaendert_) {
    LoadProjekt();
  } else if (simFallNeuLaden_) {
    loadedSimfall_ = -1;
    simFallNeuLaden_ = false;
  }
  // The host's case wins if it is found. Otherwise the cursor's current row is taken as the
  // selection.
  if (loadedSimfall_ != host_.AktualSimFallID()) {
    const std::int32_t id = host_.AktualSimFallID();
    if (id >= 1 && LocateCase(id)) {
      selectedSimFall_ = id;
    } else if (Sim().SimulationsFallCDS.Active() && Sim().SimulationsFallCDS.CurrentRow()) {
      selectedSimFall_ = Sim().SimulationsFallCDS.FieldByName("ID_Simulationsfall").AsInteger();
    }
  }
  UpdateSimFall();
}

void SimLaufController::ReloadExperiment() {
  FillGroupLists();
  LoadExperiment();
}

void SimLaufController::UpdateSimFall() {
  const std::int32_t id = host_.AktualSimFallID();
  // With no valid case the case panels are hidden, and nothing is loaded.
  if (id < 1) {
    casePanelsVisible_ = false;
    return;
  }
  casePanelsVisible_ = true;
  // A case that is already loaded is not reloaded, so the experiment and edits stay as the user
  // left them.
  if (loadedSimfall_ == id) return;
  LocateCase(id);
  selectedSimFall_ = id;
  fNSimFall_.clear();
  // The caption name comes from the case list. An id that is not listed leaves it empty.
  for (const ListItem& c : simFaelle_)
    if (c.id == id) fNSimFall_ = c.text;
  loadedSimfall_ = id;
  // The old experiment is cleaned up before the new case's experiment list is built.
  exp_->CleanUp();
  InitExperimentSelection();
  caption_ = FormatText(Translate("SimLaufController", "Simulationslauf - %1"), {fNSimFall_});
}

// ---- experiment list -------------------------------------------------------------------

void SimLaufController::FillExperimentCombo() {
  LocateCase(host_.AktualSimFallID());
  // The current text is kept, so the same experiment stays selected if the case still has one of
  // that name.
  const std::string remembered = experimentText_;
  data::Cursor& results = Sim().SimFallResultCDS;
  // The matching row is then recognised by its pointer while the rows are listed.
  const data::Row* noted = LocateExperiment(Sim(), remembered) ? results.CurrentRow() : nullptr;
  experimentNames_.clear();
  int notedIndex = -1;
  if (results.Active() && results.List() != nullptr) {
    const int name = results.FindFieldIndex("SimExpName");
    for (int i = 0; i < results.RecordCount(); ++i) {
      const data::Row* row = results.RowAt(i);
      if (row == noted) notedIndex = i;
      // A missing name column still adds one empty entry per row, so indexes keep matching the
      // rows.
      experimentNames_.push_back(name >= 0 ? results.ValueOf(*row, name).AsText() : std::string());
    }
  }
  // With no stored experiments the typed name survives and nothing is selected.
  if (experimentNames_.empty()) {
    experimentIndex_ = -1;
    experimentText_ = remembered;
  } else {
    // A name that is not found falls back to the first experiment.
    experimentIndex_ = notedIndex >= 0 ? notedIndex : 0;
    experimentText_ = experimentNames_[static_cast<std::size_t>(experimentIndex_)];
  }
}

void SimLaufController::InitExperimentSelection() {
  FillExperimentCombo();
  if (!experimentNames_.empty()) {
    // Clearing the name makes PickExperiment(0) see a different name and load the experiment, not
    // just select it.
    exp_->_NSimExperiment.clear();
    PickExperiment(0);
  } else {
    // The first suggestion is made before any group is loaded; it is recomputed below once
    // LoadExperiment has set the groups.
    exp_->_NSimExperiment = CutToWidth(SuggestedName(), ExperimentNameWidth(Sim()));
    experimentText_ = exp_->_NSimExperiment;
    LoadExperiment();
    // The case's group is known only now: the name names it.
    exp_->_NSimExperiment = CutToWidth(SuggestedName(), ExperimentNameWidth(Sim()));
    experimentText_ = exp_->_NSimExperiment;
  }
}

void SimLaufController::PickExperiment(int index) {
  // An index out of range, such as -1 from an empty list, is ignored.
  if (index < 0 || index >= static_cast<int>(experimentNames_.size())) return;
  experimentIndex_ = index;
  const std::string& text = experimentNames_[static_cast<std::size_t>(index)];
  experimentText_ = text;
  // Picking the experiment that is already loaded changes only the selection.
  if (text == exp_->_NSimExperiment) return;
  exp_->CleanUp();
  exp_->_NSimExperiment = text;
  LoadExperiment();
}

void SimLaufController::LoadExperiment() {
  // Cleared at the end by ApplyExperimentMode. Until then the group setters and FillControls treat
  // every change as part of the load.
  fLoading_ = true;
  LocateCase(host_.AktualSimFallID());
  data::Cursor& results = Sim().SimFallResultCDS;
  // An empty name, or a name with no stored row, falls through to the defaults.
  if (!exp_->_NSimExperiment.empty() && LocateExperiment(Sim(), exp_->_NSimExperiment)) {
    // A stored row without a track is first given defaults, so the read that follows has a track
    // to work on.
    if (results.FieldByName("ID_Gleis").IsNull()) InitExperiment();
    // InitExperiment moved the views; the row is found again by its name.
    LocateCase(host_.AktualSimFallID());
    sim::ReadFromDBData(*exp_, results, CutToWidth(exp_->_NSimExperiment, ExperimentNameWidth(Sim())), Read(),
                        dialogs_);
    // The ids read from the row are loaded into the store's wagon groups. Because fLoading_ is
    // set, results are not cleared and the boxes are not unchecked.
    SetWagGrp1(exp_->_IDWG1);
    SetWagGrp2(exp_->_IDWG2);
    SetWagGrpZug(exp_->_IDWGZug);
    FillControls();
  } else {
    InitExperiment();
  }
  // The stored flags choose the mode tab for both branches.
  ApplyExperimentMode(exp_->_Flags);
}

void SimLaufController::InitExperiment() {
  sim::TSimExperiment& e = *exp_;
  // The case cursor is passed only when the window's case is found; otherwise InitExperiment gets
  // null.
  data::Cursor* cases = LocateCase(host_.AktualSimFallID()) ? &Sim().SimulationsFallCDS : nullptr;
  sim::InitExperiment(
      e, cases, fNSimFall_, Read(), dialogs_, clock_, [this](std::int32_t id) { SetWagGrp1(id); },
      store_.Wagengruppe1);
  // The boxes are cleared directly, without their handlers, which would clear group ids.
  secondChecked_ = trainChecked_ = false;
}

void SimLaufController::ApplyExperimentMode(int mode) {
  // Flags outside the mode range are clamped: a value below kModeNormalerLauf opens the normal
  // run, and one above kModeZulauf opens the Zulauf tab.
  TabChanged(std::clamp(mode, int{sim::kModeNormalerLauf}, int{sim::kModeZulauf}));
  // Clearing after TabChanged drops any buffered result that it showed, so a loaded experiment
  // always starts as not yet computed.
  ClearResults();
  sbHigh_ = true;
  SetBerechnenState(true);
  ShowResultState();
  ShowResults();
  fLoading_ = false;
}

// ---- run mode ----------------------------------------------------------------------------

void SimLaufController::EmptyDisplayed() {
  sim::TVysledky& a = store_.ResultatAnzeige;
  a.SetNumVyst(0);
  a.Berechnet = false;
  a.Bereit = false;
  a.WarnungMessage.clear();
}

void SimLaufController::TabChanged(int mode) {
  sim::TSimExperiment& e = *exp_;
  // Switching the tab forgets an earlier refusal, so its message no longer shows.
  refused_ = false;
  if (mode == sim::kModeNormalerLauf || mode == sim::kModeZielbremsung) {
    store_.SimModus = static_cast<std::uint8_t>(mode);
    FillControls();
    host_.SetShowSecond(e._IDWG1 != -1 && e._IDWG2 != -1);
    // Normal run and target braking each keep their own buffer. A computed buffer is shown again
    // without running anything.
    sim::TVysledky& buffer = store_.ResultOfMode(static_cast<std::uint8_t>(mode));
    if (buffer.Berechnet) {
      store_.ResultatAnzeige.Assign(buffer);
      store_.Wagengruppe1.Resultate.Assign(store_.ResultatAnzeige);
      store_.Wagengruppe1.WegA = e._Xstart;
      sbHigh_ = false;
    } else {
      sbHigh_ = true;
      EmptyDisplayed();
    }
  } else {
    store_.SimModus = sim::kModeZulauf;
    sim::TWagenGruppeN& zulauf = store_.WagengruppeZulauf;
    // The Zulauf group is built from group 1 and then the train group. Without group 1 it is left
    // as it was.
    if (e._IDWG1 >= 0) {
      ReadGroup(zulauf, e._IDWG1, true, modes_->BarvaWG1);
      if (e._IDWGZug >= 0) ReadGroup(zulauf, e._IDWGZug, false, modes_->BarvaWGZug);
    }
    FillControls();
    host_.SetShowSecond(false);
    if (store_.ResultatZulauf.Berechnet) {
      store_.ResultatAnzeige.Assign(store_.ResultatZulauf);
      zulauf.Resultate.Assign(store_.ResultatAnzeige);
      zulauf.WegA = e._XZulaufStart;
      sbHigh_ = false;
    } else {
      sbHigh_ = true;
      // Without a computed result the general and Zulauf buffers are emptied along with the shown
      // one.
      store_.Resultat.SetNumVyst(0);
      zulauf.Resultate.SetNumVyst(0);
      EmptyDisplayed();
    }
  }
  // The group that shows the mode's result is synced again, whichever branch ran.
  if (store_.SimModus == sim::kModeZulauf)
    store_.WagengruppeZulauf.Resultate.Assign(store_.ResultatZulauf);
  else
    store_.Wagengruppe1.Resultate.Assign(store_.ResultatAnzeige);
  RunSummary();
  ShowResults();
  // A cleared "speeds valid" flag is set back and marks the results stale.
  if (!e._VausGleisRespect) {
    e._VausGleisRespect = true;
    sbHigh_ = true;
  }
  SetBerechnenState(sbHigh_);
}

void SimLaufController::ChooseMode(int mode) {
  // Values outside the mode range are ignored.
  if (mode < sim::kModeNormalerLauf || mode > sim::kModeZulauf) return;
  TabChanged(mode);
}

// ---- wagon groups ------------------------------------------------------------------------

void SimLaufController::SetWagGrp1(std::int32_t id) {
  sim::TSimExperiment& e = *exp_;
  // Only a user's change of group 1 unchecks the second and train groups. Unchecking them clears
  // their ids through ChooseGroup2(-1) and ChooseTrainGroup(-1).
  if (!fLoading_ && id != e._IDWG1) {
    SetSecondGroupChecked(false);
    SetTrainGroupChecked(false);
  }
  e._IDWG1 = id;
  // -1 only stores the id: no group is read and no result is cleared.
  if (id == -1) return;
  if (!fLoading_) ClearResults();
  ReadGroup(store_.Wagengruppe1, id, true, modes_->BarvaWG1);
}

void SimLaufController::SetWagGrp2(std::int32_t id) {
  // Any change of group 2 makes the normal run's result uncomputed. The host's second group
  // display follows whether a group is set.
  exp_->_IDWG2 = id;
  if (id == -1) {
    host_.SetShowSecond(false);
    return;
  }
  store_.ResultatLauf.Berechnet = false;
  ReadGroup(store_.Wagengruppe2, id, true, modes_->BarvaWG2);
  host_.SetShowSecond(true);
}

void SimLaufController::SetWagGrpZug(std::int32_t id) {
  // A change of the train group makes the Zulauf result uncomputed.
  exp_->_IDWGZug = id;
  if (id == -1) return;
  store_.ResultatZulauf.Berechnet = false;
  ReadGroup(store_.WagengruppeZug, id, true, modes_->BarvaWGZug);
}

void SimLaufController::GroupChangeTail() {
  // Every group change recomputes the start position from group 1, renames if names are suggested,
  // and marks the results stale.
  UpdateStartPosition(true);
  ApplySuggestedName();
  sbHigh_ = true;
  SetBerechnenState(true);
}

void SimLaufController::ChooseGroup1(std::int32_t id) {
  // Unlike group 2 and the train group, group 1 cannot be cleared with -1.
  if (id < 0) return;  // only a selected item counts
  SetWagGrp1(id);
  GroupChangeTail();
}

void SimLaufController::ChooseGroup2(std::int32_t id) {
  SetWagGrp2(id);
  GroupChangeTail();
}

void SimLaufController::ChooseTrainGroup(std::int32_t id) {
  SetWagGrpZug(id);
  GroupChangeTail();
}

void SimLaufController::SetSecondGroupChecked(bool on) {
  // The flag is set before ChooseGroup2(-1). That call reaches FillControls, which calls this
  // method again; the early return then stops the recursion.
  if (on == secondChecked_) return;
  secondChecked_ = on;
  edits_[static_cast<std::size_t>(NumEdit::Zeitversatz2WG)].enabled = on;
  if (!on) ChooseGroup2(-1);
}

void SimLaufController::SetTrainGroupChecked(bool on) {
  if (on == trainChecked_) return;
  trainChecked_ = on;
  if (!on) ChooseTrainGroup(-1);
}

void SimLaufController::UpdateStartPosition(bool recompute) {
  sim::TSimExperiment& e = *exp_;
  // Without group 1 nothing is recomputed; the edits are only refreshed.
  if (recompute && e._IDWG1 != -1) {
    e._Xstart = sim::CalcStartPosition(e.Gleis(), &store_.Wagengruppe1);
    // Example: a start position of 12.5 on a track with Xnull 100 gives a Zulauf end of 112.5.
    e._XZulaufEnde = e._Xstart + e.Gleis().Xnull;
    // Example: group 1 with Sx 30 and a push-off speed of 2 gives an offset of 15. A speed of 0
    // keeps the old offset.
    if (e._IDWG1 == -1 || e._IDWG2 == -1)
      e._Zeitversatz2WG = 0.0;
    else if (e._Vab > 0.0)
      e._Zeitversatz2WG = store_.Wagengruppe1.Sx / e._Vab;
  }
  FillControls();
}

// ---- track -----------------------------------------------------------------------------------

void SimLaufController::ChooseTrack(std::int32_t id) {
  sim::TSimExperiment& e = *exp_;
  // The start position must be recomputed before the end position below uses _Xstart. Without
  // group 1 the old start is used.
  sim::SetIDGleis(e, id, Read(), dialogs_);
  UpdateStartPosition(true);
  // A new track resets the run length, the target and the Zulauf start to the track's values,
  // overwriting the user's edits.
  e._Xtot = e.Gleis().XtotNeig;
  e._XZielbrems = e._Xtot;
  e._XZulaufStart = e.Gleis().Xnull;
  e._XZulaufEnde = e._Xstart + e.Gleis().Xnull;
  FillControls();
  ApplySuggestedName();
  sbHigh_ = true;
  // While loading, the stored results are kept; a user's track change clears them.
  if (!fLoading_) ClearResults();
  SetBerechnenState(true);
}

// ---- controls ------------------------------------------------------------------------------------

void SimLaufController::FillControls() {
  sim::TSimExperiment& e = *exp_;
  const int mode = store_.SimModus;
  const double xnull = e.Gleis().Xnull;
  auto& ed = edits_;
  auto at = [&ed](NumEdit n) -> EditState& { return ed[static_cast<std::size_t>(n)]; };
  at(NumEdit::XStart).text = ParamText(ExperimentValue(e, NumEdit::XStart, mode, xnull));
  at(NumEdit::VStart).text = ParamText(ExperimentValue(e, NumEdit::VStart, mode, xnull));
  at(NumEdit::XZiel).text = ParamText(ExperimentValue(e, NumEdit::XZiel, mode, xnull));
  // A normal run has no target speed, so that edit shows "-" and is disabled.
  if (mode == sim::kModeNormalerLauf) {
    at(NumEdit::VZiel).text = "-";
    at(NumEdit::VZiel).enabled = false;
  } else {
    at(NumEdit::VZiel).text = ParamText(ExperimentValue(e, NumEdit::VZiel, mode, xnull));
    at(NumEdit::VZiel).enabled = true;
  }
  // Step and accuracy use the general format, as in EditShownText.
  at(NumEdit::IterationSchritt).text = FloatToStr(e._Ddx0);
  at(NumEdit::IterationGenau).text = FloatToStr(e._Q);

  if (fLoading_) {
    // A stored experiment brings its own groups and start position: the
    // boxes follow its ids without the change handling of a user's click.
    secondChecked_ = e._IDWG2 >= 0;
    trainChecked_ = e._IDWGZug >= 0;
  } else {
    // Outside a load the handlers run and can clear groups and results.
    SetSecondGroupChecked(e._IDWG2 >= 0);
    SetTrainGroupChecked(e._IDWGZug >= 0);
  }

  // The axle load and train weight stay empty while their group is not set.
  axleLoadText_ = e._IDWG1 == -1 ? std::string() : FloatToStrF(store_.Wagengruppe1.G, 6, 2);
  trainWeightText_ = e._IDWGZug == -1 ? std::string() : FloatToStrF(store_.WagengruppeZug.Sg, 4, 1);

  EditState& offset = at(NumEdit::Zeitversatz2WG);
  offset.text = e._IDWG2 == -1 ? std::string() : FloatToStrF(e._Zeitversatz2WG, 6, 2);
  // The time offset is hidden in Zulauf mode and editable only while the second group is checked.
  offset.visible = mode != sim::kModeZulauf;
  offset.enabled = secondChecked_ && mode != sim::kModeZulauf;
  ShowGleisVariants();
}

std::string SimLaufController::XZielCaption() const {
  return Mode() == sim::kModeNormalerLauf ? Translate("SimLaufController", "Laufweg")
                                          : Translate("SimLaufController", "Zielposition");
}
std::string SimLaufController::VZielCaption() const {
  return Mode() == sim::kModeZulauf ? Translate("SimLaufController", "Zulaufgeschw.")
                                    : Translate("SimLaufController", "Zielgeschwindigkeit");
}
std::string SimLaufController::VStartCaption() const {
  return Mode() == sim::kModeZulauf ? Translate("SimLaufController", "Startgeschwindigkeit")
                                    : Translate("SimLaufController", "Abdrückgeschw.");
}

std::string SimLaufController::MaxSpeedCaption() const {
  if (Mode() == sim::kModeZielbremsung)
    return Translate("SimLaufController", "Maximale Einlaufgeschwindigkeit");
  if (Mode() == sim::kModeZulauf)
    return Translate("SimLaufController", "Max. Auslaufgschw. der Einlaufbremse");
  // The normal run has no maximum speed, so caption and text are empty.
  return "";
}

std::string SimLaufController::MaxSpeedText() const {
  if (Mode() == sim::kModeZielbremsung) return FloatToStrF(modes_->MaxEinGeschw, 6, 2);
  if (Mode() == sim::kModeZulauf)
    return exp_->_ZulaufVmaxStart == 0.0 ? std::string("-") : FloatToStrF(exp_->_ZulaufVmaxStart, 6, 2);
  return "";
}

std::string SimLaufController::SuggestedName() const {
  const std::string g1 = GroupName(exp_->_IDWG1);
  const std::string zug = GroupName(exp_->_IDWGZug);
  // Groups that are not set are passed as null, not as empty names.
  return SuggestedExperimentName(fNSimFall_, exp_->_IDWG1 != -1 ? &g1 : nullptr,
                                 exp_->_IDWGZug != -1 ? &zug : nullptr);
}

void SimLaufController::ApplySuggestedName() {
  // Suggested names are cut to the stored column width, like the names Compute stores.
  if (autoSuggestName_) experimentText_ = CutToWidth(SuggestedName(), ExperimentNameWidth(Sim()));
}

void SimLaufController::SetAutoSuggestName(bool on) {
  autoSuggestName_ = on;
  ApplySuggestedName();
}

// ---- numeric edits ---------------------------------------------------------------------------------

std::string SimLaufController::EditShownText(NumEdit e) const {
  // The text comes from the experiment, not the edit, so a rejected input can be replaced by the
  // value last accepted.
  const double v = ExperimentValue(*exp_, e, Mode(), exp_->Gleis().Xnull);
  // Step and accuracy are shown in the general format: 0.001 must not
  // come back as "0.00".
  if (e == NumEdit::IterationSchritt || e == NumEdit::IterationGenau) return FloatToStr(v);
  return ParamText(v);
}

void SimLaufController::EnterEdit(NumEdit e, const std::string& text) {
  (void)e;
  // The text on entry is remembered; EditChanged and LeaveEdit compare with it, so typing the same
  // text back does not mark the results stale.
  fAktiveEditText_ = text;
}

void SimLaufController::EditChanged(NumEdit e, const std::string& text) {
  edits_[static_cast<std::size_t>(e)].text = text;
  if (text != fAktiveEditText_) {
    sbHigh_ = true;
    SetBerechnenState(true);
  }
}

bool SimLaufController::LeaveEdit(NumEdit e, const std::string& text) {
  EditState& state = edits_[static_cast<std::size_t>(e)];
  state.text = text;
  if (text != fAktiveEditText_) {
    sbHigh_ = true;
    SetBerechnenState(true);
  }
  bool accepted = true;
  // An edit without a range keeps its text and is not parsed into the experiment.
  if (std::optional<ValueRange> range = EditRange(e, Mode(), TrackRange(exp_->Gleis()))) {
    const EditReading r = ReadEditValue(text, *range, separators_);
    if (r.accepted) {
      SetExperimentValue(*exp_, e, Mode(), r.value, exp_->Gleis().Xnull);
      // A step below 0.05 is raised to 0.05; for example, 0.01 is stored and shown as 0.05.
      if (e == NumEdit::IterationSchritt && exp_->_Ddx0 < 0.05) {
        exp_->_Ddx0 = 0.05;
        state.text = FloatToStr(exp_->_Ddx0);
      }
    } else {
      // A rejected value brings an error dialog, the edit gets the stored value back, and the
      // method returns false.
      dialogs_.Show(DialogKind::Error, "", RejectedInputMessage(r), kButtonOk);
      state.text = EditShownText(e);
      accepted = false;
    }
  }
  // The current mode's buffer is marked uncomputed on every leave, even an unchanged or rejected
  // one.
  store_.ResultOfMode(store_.SimModus).Berechnet = false;
  return accepted;
}

void SimLaufController::SetGeschwGueltig(bool on) {
  exp_->_VausGleisRespect = on;
  sbHigh_ = true;
  SetBerechnenState(true);
}

// ---- state -------------------------------------------------------------------------------------------

void SimLaufController::SetBerechnenState(bool stale) {
  (void)stale;  // the window reads Stale() for the button's font
  ShowResultState();
}

void SimLaufController::ShowResultState() {
  const sim::TVysledky& a = store_.ResultatAnzeige;
  // The old bold state is kept only for the plain "OK" case below.
  const bool wasBold = state_.bold;
  state_ = ResultState{};
  // Stale results take precedence over a refusal, and a refusal over a computed result.
  if (sbHigh_) {
    state_.text = Translate("SimLaufController", "Resultate noch nicht ermittelt");
    state_.colour = LabelColour::Red;
    state_.bold = false;
    state_.summaryVisible = false;
  } else if (refused_) {
    // A refused or failed run: its own message explains why.
    state_.text = Translate("SimLaufController", "Resultate nicht ermittelt");
    state_.colour = LabelColour::Red;
    state_.bold = true;
    state_.summaryVisible = false;
  } else {
    state_.summaryVisible = true;
    if (!a.WarnungMessage.empty()) {
      state_.bold = true;
      // Only warnings and errors count as incorrect. Other remarks show as results with comments
      // in green.
      const bool bad =
          a.ResultsMeldung == sim::TResMeldung::rmWarn || a.ResultsMeldung == sim::TResMeldung::rmError;
      state_.text = bad ? Translate("SimLaufController", "Resultate sind unkorrekt")
                        : Translate("SimLaufController", "Resultate erzielt mit Bemerkungen");
      state_.colour = bad ? LabelColour::Red : LabelColour::Green;
    } else {
      // The style stays as the last state left it.
      state_.text = Translate("SimLaufController", "Resultate OK");
      state_.colour = LabelColour::WindowText;
      state_.bold = wasBold;
    }
  }
  // The refusal's own message is shown only for a refusal that is not stale; in every other case
  // the shown result's warning is used.
  const std::string& message = refused_ && !sbHigh_ ? refusalMessage_ : a.WarnungMessage;
  state_.messages = message;
  state_.messagesVisible = !message.empty();
}

void SimLaufController::CloseResultWindows() {
  if (host_.GraphOpen()) host_.CloseGraph();
  if (host_.NumResultsOpen()) host_.CloseNumResults();
}

void SimLaufController::ClearResults() {
  // The windows are closed before the results they show are cleared.
  CloseResultWindows();
  store_.Wagengruppe1.Resultate.Clear();
  store_.Wagengruppe2.Resultate.Clear();
  store_.WagengruppeZulauf.Resultate.Clear();
  store_.ResultatLauf.Clear();
  store_.ResultatZiel.Clear();
  store_.ResultatZulauf.Clear();
  store_.ResultatAnzeige.Clear();
}

void SimLaufController::RunSummary() {
  SummaryInputs in{store_.SimModus, store_.ResultatAnzeige, store_.ResultatZiel, store_.ResultatZulauf,
                   *exp_,           exp_->Gleis(),          store_.data};
  // The previous summary is passed in, so ShowResultSummary can build on it.
  summary_ = ShowResultSummary(summary_, in);
}

void SimLaufController::ShowResults() {
  if (store_.ResultatAnzeige.Berechnet) {
    PresentNumResults();
    ShowGraphResults();
  } else {
    CloseResultWindows();
  }
}

void SimLaufController::PresentNumResults() {
  // The shown result is read into store_.data even when its window is closed, so the summary and
  // graph use current data.
  store_.ResultatAnzeige.DataLesen(store_.data);
  if (host_.NumResultsOpen()) host_.PresentNumResults(*exp_);
}

void SimLaufController::ShowGraphResults() {
  store_.ResultatAnzeige.DataLesen(store_.data);
  if (!host_.GraphOpen()) return;
  GraphRequest r;
  r.caption = FormatText(Translate("SimLaufController", "Graphische Ausgabe - %1"), {exp_->_NSimExperiment}) +
              sim::GetResultModeText(store_);
  r.run = graphics::ShowRunArgumentsFor(store_, *exp_);
  host_.ShowGraph(r);
}

// ---- commands ------------------------------------------------------------------------------------------

void SimLaufController::ChooseSimFall(std::int32_t id) {
  // Forcing a reload makes choosing the same case again also reload its experiment.
  loadedSimfall_ = -1;
  host_.SetAktualSimFallID(id);
  UpdateSimFall();
  // The experiment loaded for the case has chosen its own mode tab, so the
  // tab and the controls agree.
  SetBerechnenState(sbHigh_);
  ShowResultState();
  ShowResults();
}

void SimLaufController::ResetCommand() {
  // Reset goes back to the defaults but keeps the current mode tab.
  InitExperiment();
  ApplyExperimentMode(store_.SimModus);
}

void SimLaufController::DeleteExperimentCommand() {
  LocateCase(host_.AktualSimFallID());
  // Only a case with stored experiments deletes one; the list is then built again.
  if (!experimentNames_.empty()) DeleteExperiment(modules_, experimentText_);
  InitExperimentSelection();
}

void SimLaufController::SavePendingFile() {
  // The flag is cleared before saving, so a failed save is not retried on the next call.
  if (!fileSavePending_) return;
  fileSavePending_ = false;
  ExperimentStoreContext ctx{store_, modules_, measurer_, clock_, dialogs_};
  SaveDatabaseFile(ctx, exp_->_NSimExperiment);
}

std::string ReplaceQuestion(const std::string& name, int storedMode, int mode) {
  // Both modes index kModeNames; ReplaceConfirmed passes a stored mode only when it lies in the
  // mode range.
  return FormatText(
      Translate("SimLaufController",
                "Das Experiment \"%1\" ist als \"%2\" gespeichert.\n\rSoll es durch \"%3\" ersetzt werden?"),
      {name, Translate("SimLaufController", kModeNames[storedMode]),
       Translate("SimLaufController", kModeNames[mode])});
}

bool SimLaufController::ReplaceConfirmed(const std::string& name, int mode) {
  LocateCase(host_.AktualSimFallID());
  // A name with no stored experiment is saved without asking.
  if (!LocateExperiment(Sim(), name)) return true;
  const std::int32_t stored = Sim().SimFallResultCDS.FieldByName("Flags").AsInteger();
  // The same mode, or a stored flag outside the mode range, is replaced without asking.
  if (stored == mode || stored < sim::kModeNormalerLauf || stored > sim::kModeZulauf) return true;
  return dialogs_.Show(DialogKind::Confirmation, "", ReplaceQuestion(name, stored, mode), kButtonYes | kButtonNo) ==
         kButtonYes;
}

ComputeOutcome SimLaufController::Compute() {
  // Without a name nothing runs and nothing is stored.
  if (experimentText_.empty()) {
    dialogs_.Show(DialogKind::Warning, "", Translate("SimLaufController", kNoNameMessage), kButtonOk);
    return ComputeOutcome::NoName;
  }
  sim::TSimExperiment& e = *exp_;
  // The name as it will be stored: a longer one would be cut by the column
  // and never found again.
  experimentText_ = CutToWidth(experimentText_, ExperimentNameWidth(Sim()));
  const int mode = store_.SimModus;
  // Declining the question keeps the stored experiment, and nothing runs.
  if (!ReplaceConfirmed(experimentText_, mode)) return ComputeOutcome::Kept;
  e._NSimExperiment = experimentText_;
  e._Flags = mode;
  if (host_.NumResultsOpen()) host_.ResetNumResults();
  host_.ProcessMessages();

  sim::TVysledky& buffer = store_.ResultOfMode(static_cast<std::uint8_t>(mode));
  // Both flags are cleared, so afterwards Berechnet reports only this run.
  buffer.Berechnet = buffer.Bereit = false;
  switch (mode) {
    case sim::kModeZielbremsung:
      modes_->ZielbremsungStart(e);
      break;
    case sim::kModeZulauf:
      modes_->ZulaufStart(e);
      break;
    default:
      modes_->LaufStart(e);
      break;
  }
  // The group that ran shows the result; a target braking that failed
  // leaves group 1 with the result shown before.
  sim::TWagenGruppeN* group = nullptr;
  // A computed buffer becomes the shown result, and the group that ran gets it: the Zulauf group
  // in Zulauf mode, otherwise group 1.
  if (buffer.Berechnet) {
    store_.ResultatAnzeige.Assign(buffer);
    group = mode == sim::kModeZulauf ? &store_.WagengruppeZulauf : &store_.Wagengruppe1;
    group->Resultate.Assign(buffer);
  } else if (mode == sim::kModeZielbremsung) {
    store_.Wagengruppe1.Resultate.Assign(store_.ResultatAnzeige);
  }
  // A run length beyond the track was shortened to it (the run has said so):
  // the edit shows, and the experiment keeps, the length that ran.
  if (mode == sim::kModeNormalerLauf && buffer.Berechnet && store_.data.Xtot < e._Xtot)
    e._Xtot = store_.data.Xtot;
  // The experiment is stored with the date and time of this computation (in
  // the short formats of a new experiment), also after a refused run.
  e._TxtDatum = clock_.DateText();
  e._TxtTime = clock_.TimeText();
  // The refusal state is derived only from the mode's buffer after the run.
  refused_ = !buffer.Berechnet;
  refusalMessage_.clear();
  if (refused_) {
    // Keep the refusal's message: clearing the buffers empties it.
    refusalMessage_ = store_.ResultatAnzeige.WarnungMessage;
    // A refused run leaves no result in any buffer; only the error and its message stay on the
    // shown result.
    ClearResults();
    store_.ResultatAnzeige.ResultsMeldung = sim::TResMeldung::rmError;
    store_.ResultatAnzeige.WarnungMessage = refusalMessage_;
    group = nullptr;
  }

  // A save deferred by the previous computation is written before this one is stored.
  SavePendingFile();
  // The header row goes under the case of the window, wherever another
  // window left the simulation view.
  LocateCase(host_.AktualSimFallID());
  ExperimentStoreContext ctx{store_, modules_, measurer_, clock_, dialogs_};
  // The file is written now unless saving is deferred; fileSavePending_ stays set only when saving
  // is deferred and the store call succeeded.
  fileSavePending_ = SaveExperiment(ctx, &e, group, alleResSpeichern_, !deferFileSave_) && deferFileSave_;

  // Group 1's start distance is taken from its results, which are empty after a refusal.
  store_.Wagengruppe1.WegA = store_.Wagengruppe1.Resultate.Dist1();
  store_.SimModus = static_cast<std::uint8_t>(mode);
  modes_->ResultateAnzeigen(e, static_cast<std::uint8_t>(mode));
  // The refusal state is set again after ResultateAnzeigen, so it stands whatever that call left
  // in the shown result.
  if (refused_) {
    store_.ResultatAnzeige.ResultsMeldung = sim::TResMeldung::rmError;
    store_.ResultatAnzeige.WarnungMessage = refusalMessage_;
  }
  RunSummary();
  ShowResults();
  FillControls();
  // After any run, including a refused one, the results are no longer stale; the label then shows
  // OK, remarks or the refusal.
  sbHigh_ = false;
  SetBerechnenState(false);
  return refused_ ? ComputeOutcome::Refused : ComputeOutcome::Computed;
}

}  // namespace vel::runs
