/*
 * Drives the optimisation window by filling experiment slots from a chosen simulation case,
 * arranging them into sequences and computing the reserves between successive groups into the
 * display model. Slot 1 holds the reference and slots from 2 up hold test cases. OptimSlots keeps
 * the curves, OptimState keeps the sequence, reserves and retarder indices, and store_.data keeps
 * exit speeds and W0; all three are shared with the free functions of sequences, reserves and
 * curves. The usual order is Open, then loading slots, then a mode button (CommonSetUp followed by
 * ShowSequence, or the Einfaedeln set-up). In the Einfaedeln set-up, OptimierungBtnClick searches
 * the exit speed or the basic resistance through RunTrials, and each trial reruns the test slot
 * and reports its distance reserves. While a search runs, searching_ turns most handlers away.
 */
#include "runs/optim/optimisation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/data_view.h"
#include "platform/busy_cursor.h"
#include "platform/number_text.h"
#include "platform/scope_exit.h"
#include "platform/translation.h"
#include "runs/optim/curves.h"
#include "runs/optim/optim_texts.h"
#include "runs/optim/reserves.h"
#include "runs/optim/sequences.h"
#include "sim/experiment_reader.h"
#include "sim/run_preparation.h"
#include "sim/sim_run.h"

namespace vel::optim {

namespace {

// The exit speed (m/s) that takes a retarder out of service for a run: the
// engine brakes only while a group runs faster than its exit speed.
constexpr double kRetarderOff = 1000.0;
// The exit speed of the reference's retarders switched off in the Einfaedeln set-up.
constexpr double kReferenceUnbraked = 10.0;
// Edit6 and Edit11 run a trial only for values strictly inside these ranges.
constexpr double kAuslaufTrialMax = 8.0;
constexpr double kW0TrialMax = 20.0;

std::string Fixed(double v, int precision, int decimals) { return FloatToStrF(v, precision, decimals); }

// Reads every record of the cursor into list items, text and id taken from the named columns. A
// column that is not found leaves that member at its default, and an inactive cursor or one
// without a list gives an empty vector.
std::vector<ListItem> ItemsOf(const data::Cursor& c, const char* textColumn, const char* idColumn) {
  std::vector<ListItem> items;
  if (!c.Active() || c.List() == nullptr) return items;
  const int text = c.FindFieldIndex(textColumn);
  const int id = c.FindFieldIndex(idColumn);
  for (int i = 0; i < c.RecordCount(); ++i) {
    const data::Row* row = c.RowAt(i);
    ListItem item;
    if (text >= 0) item.text = c.ValueOf(*row, text).AsText();
    if (id >= 0) item.id = static_cast<std::int32_t>(c.ValueOf(*row, id).AsInt());
    items.push_back(std::move(item));
  }
  return items;
}

// Used for the case-blind match of experiment names; the lambda takes unsigned char so that no
// negative char value reaches std::toupper.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The type name of retarder i of the current track; empty when it has none.
std::string RetarderTypeName(const sim::VelData& d, int i) {
  // Indices outside 1..kSentinelRetarder give the empty name, as does a type number missing from
  // BremsArten or mapped to null, so callers test for empty rather than failing.
  if (i < 1 || i > sim::kSentinelRetarder) return "";
  const std::int32_t t = d.BremsArtNo[i];
  if (!d.BremsArten.Contains(t) || !d.BremsArten[t]) return "";
  return d.BremsArten[t]->Name;
}

// A retarder type's code is the first character of its name, so a name
// beginning with '6' is a speed-controlled (code-6) retarder.
bool IsCode6(const sim::VelData& d, int i) {
  const std::string name = RetarderTypeName(d, i);
  return !name.empty() && name[0] == '6';
}

// A half of a double retarder as the exit-speed edits see it: the first "D"
// of its type name is the third character.
bool FirstDThird(const sim::VelData& d, int i) { return RetarderTypeName(d, i).find('D') == 2; }

}  // namespace

// The range '+' to '9' in character order takes in '+', ',', '-', '.', '/' and the ten digits.
bool NumKeyPasses(char32_t c) { return c >= U'+' && c <= U'9'; }

// Only digits pass, and a '0' is refused while the edit is still empty, so a typed count cannot
// begin with zero: '0' into "" fails, while '0' after "1" passes.
bool IntegerKeyPasses(char32_t c, bool editEmpty) {
  if (c < U'0' || c > U'9') return false;
  return !(c == U'0' && editEmpty);
}

// Without an engine passed in, a StoreEngine over store and read view is built and owned here.
// engine_ then refers to that owned engine, so it relies on ownEngine_ being constructed first,
// and modes_ is built on engine_ in turn.
Optimisation::Optimisation(sim::SimulationStore& store, data::TDataLoadDM& read, UserDialogs& dialogs,
                           OptimHost& host, OptimSlots& slots, OptimState& state, sim::RunEngine* engine)
    : store_(store),
      read_(read),
      dialogs_(dialogs),
      host_(host),
      slots_(slots),
      state_(state),
      ownEngine_(engine != nullptr ? nullptr : std::make_unique<sim::StoreEngine>(store, read)),
      engine_(engine != nullptr ? *engine : *ownEngine_),
      modes_(std::make_unique<sim::RunModes>(store, engine_, dialogs, host.Views())) {
  // Every slot's experiment combo starts with no choice (-1).
  display_.ExpIndex.Fill(-1);
}

// The window is gone: the picture and the reserves no longer follow it.
Optimisation::~Optimisation() { state_.OptimAktiv = false; }

// Creates the experiment of slot a on first use, so callers always get an object; the store keeps
// ownership of it.
sim::TSimExperiment& Optimisation::Experiment(int a) {
  auto& e = store_.SimExperimente[a];
  if (!e) e = std::make_unique<sim::TSimExperiment>();
  return *e;
}

// ---- window lifecycle ----------------------------------------------------------------

void Optimisation::Open() {
  state_.fOptimMode = OptimMode::omNone;
  // The read view is cloned from the main data first, because the combos and lookups below read
  // its cursors.
  read_.CloneFromMainCDS();
  // -1 matches no case, so no case is selected and LocateSimFall fails until the user picks one.
  fCurrSimFallID_ = -1;
  FillSimFallCombo();
  state_.OptimAktiv = true;
  state_.VAuslauf = kVAuslaufDefault;
  slots_.ResetGapGroup();
  ClearSlots();
  // The offset edits show the stored offsets for positions within the current sequence length and
  // 0.00 beyond it; each minimal reserve zone is cleared.
  for (int i = 1; i <= kPositions - 1; ++i) {
    const double v = i <= state_.Folge.ZugfolgeLaenge ? state_.Folge.ZFolgeVersatz[i] : 0.0;
    display_.Rows[i].VersatzEdit = Fixed(v, 10, 2);
    state_.MinReserveZone[i] = 0;
  }
  ResetModeButtons();
  display_.PanelEinfaedelnVisible = false;
  display_.ZeichnenEnabled = false;
  Button6Set(false);
  ShowSlotInfo();
}

// On return to the window the current case is kept if it can still be located; otherwise the
// choice is dropped and everything is cleared through the combo path with id -1.
void Optimisation::Activate() {
  if (LocateSimFall()) return;
  fCurrSimFallID_ = -1;
  FillSimFallCombo();
  SimFallComboBoxChange(-1);
}

void Optimisation::Close() {
  state_.OptimAktiv = false;
  host_.FreeGraph();
}

// ---- slots ---------------------------------------------------------------------------

bool Optimisation::LocateSimFall() {
  // Moves SimulationsFallCDS onto the current case. It returns false without moving the cursor for
  // an inactive or empty cursor or an id below 1. FillExperimentCombo and LoadSlot call it before
  // reading SimFallResultCDS.
  data::Cursor& cases = read_.SimulationsFallCDS;
  if (!cases.Active() || cases.IsEmpty() || fCurrSimFallID_ < 1) return false;
  return cases.Locate("ID_Simulationsfall", data::Value::Int(fCurrSimFallID_));
}

void Optimisation::FillSimFallCombo() {
  display_.SimFaelle = ItemsOf(read_.SimulationsFallCDS, "Name", "ID_Simulationsfall");
  // The selection is the list position whose id matches the current case; with duplicate ids the
  // last one wins, and no match leaves -1.
  display_.SimFallIndex = -1;
  for (std::size_t i = 0; i < display_.SimFaelle.size(); ++i)
    if (display_.SimFaelle[i].id == fCurrSimFallID_) display_.SimFallIndex = static_cast<int>(i);
}

void Optimisation::FillExperimentCombo() {
  display_.Experimente.clear();
  // Only the located case's results are listed; if the case cannot be located the list stays
  // empty.
  if (LocateSimFall()) display_.Experimente = ItemsOf(read_.SimFallResultCDS, "SimExpName", "ID_Result");
}

void Optimisation::ClearSlots() {
  slots_.ClearSlots();
  FillExperimentCombo();
  display_.ExpIndex.Fill(-1);
}

void Optimisation::EmptySlot(int a) {
  slots_.EmptySlot(a);
  display_.ExpIndex[a] = -1;
}

// Reads the named experiment from the located result row, lets RunModes compute curve variants for
// both the slot and its copy, and tags both with the experiment's ids. An empty name or a name not
// found leaves the slot empty.
void Optimisation::LoadSlot(int a, const std::string& name) {
  sim::TSimExperiment& exp = Experiment(a);
  exp.CleanUp();
  // A non-empty name needs the case located; when it cannot be located, the method returns before
  // the slot is emptied or the display is redrawn.
  if (!name.empty() && !LocateSimFall()) return;
  data::Cursor& results = read_.SimFallResultCDS;
  const bool found =
      !name.empty() && results.Active() && results.Locate("SimExpName", data::Value::Text(name));
  // The slot is empty while it loads: a refused or failing run leaves no
  // defined slot behind with the curves of another experiment.
  EmptySlot(a);
  if (found) {
    sim::ReadFromDBData(exp, results, name, read_, dialogs_);
    sim::TSimFallOpt& slot = slots_.Slot(a);
    sim::TSimFallOpt& kopie = slots_.Kopie(a);
    store_.SimModus = sim::kModeNormalerLauf;
    modes_->OptimVarianten(exp, slot, kopie);
    // NVystF > 0 means the nominal run produced steps; a run without steps empties the slot again.
    if (slot.NVystF > 0) {
      for (sim::TSimFallOpt* s : {&slot, &kopie}) {
        s->IDSimExp = exp._IDSimExp;
        s->IDWagn = exp._IDWG1;
        s->IDGleis = exp.IDGleis();
        s->SimExpName = exp._NSimExperiment;
      }
      sim::TWagenGruppeN& group = *slot.WGAkt;
      // The reference slot takes RunModes' first group colour and any test slot the second; each
      // wagon gets the group's colour.
      group.Barva = a == 1 ? modes_->BarvaWG1 : modes_->BarvaWG2;
      for (int w = 1; w <= group.WagenAnzahl(); ++w) group.ReadWagen(w).Barva = group.Barva;
      const sim::VelData& d = store_.data;
      if (a == 1) {
        const int last = 2 * d.Nxw + 1;  // the end of the last switch (switch n is piece 2n of the chain)
        if (state_.OptimXMaxRef < d.Xw[last] + d.Xnull) state_.OptimXMaxRef = d.Xgrenz[last] + d.Xnull;
      } else {
        // A test slot that has just loaded becomes the chosen test slot.
        display_.TestEnabled[a] = true;
        display_.TestSlot = a;
      }
    } else {
      EmptySlot(a);
    }
  }
  ShowSlotInfo();
  // The panel is hidden and the table redrawn with the current length, keeping any fixed offsets.
  display_.PanelOptimVisible = false;
  ShowZugfolge(state_.Folge.ZugfolgeLaenge, false);
}

// Labels each defined slot with the names of its Zirivo run and track, looked up by id in the read
// view; a missing row leaves that label empty.
void Optimisation::ShowSlotInfo() {
  for (int k = 1; k <= kExperimentSlots; ++k) {
    const bool defined = slots_.Defined(k);
    display_.ZirivoLabel[k].clear();
    display_.GleisLabel[k].clear();
    if (defined) {
      const sim::TSimFallOpt& s = slots_.Slot(k);
      const data::Value run =
          data::LookupValue(read_.AblaeufeCDS, "ID_Zirivo", data::Value::Int(s.IDWagn), "Name");
      const data::Value track =
          data::LookupValue(read_.GleisCDS, "ID_Gleis", data::Value::Int(s.IDGleis), "Name");
      if (!run.IsNull()) display_.ZirivoLabel[k] = run.AsText();
      if (!track.IsNull()) display_.GleisLabel[k] = track.AsText();
    }
    // The test switch follows definedness only for slots 2 and up, since slot 1 is always the
    // reference.
    if (k >= 2) display_.TestEnabled[k] = defined;
  }
}

// Names of the defined slots in slot order; ComboBox1Exit maps a name picked from this list back
// to its slot.
void Optimisation::FillSlotCombo() {
  display_.SlotNames.clear();
  for (int k = 1; k <= kExperimentSlots; ++k)
    if (slots_.Defined(k)) display_.SlotNames.push_back(slots_.Slot(k).SimExpName);
}

// Runs slot a's experiment with event logging off and copies the store's result into the slot's
// group. CopyWorkingCurves can then take the nominal curves from the same store result.
void Optimisation::SimulateSlot(int a) {
  store_.data.EreignisseProtokollieren = false;
  modes_->LaufStart(Experiment(a));
  slots_.Slot(a).WGAkt->Resultate.Assign(store_.Resultat);
}

// Overwrites the slot's nominal (F) curves with the last run in store_.Resultat, so it must
// directly follow a run of that same slot.
void Optimisation::CopyWorkingCurves(int a) {
  sim::TSimFallOpt& s = slots_.Slot(a);
  const sim::StepArrays& r = store_.Resultat.Steps();
  s.DistF = r.Dist;
  s.ZeitF = r.Zeit;
  s.GeschF = r.Gesch;
  s.NVystF = store_.Resultat.NumVyst();
}

void Optimisation::ExpComboBoxChange(int k, int index) {
  if (searching_) return;
  display_.PanelOptimVisible = false;
  // An index outside the list gives an empty name, which empties the slot; the combo index is kept
  // only when the slot ends up defined.
  const bool chosen = index >= 0 && index < static_cast<int>(display_.Experimente.size());
  const std::string name =
      chosen ? display_.Experimente[static_cast<std::size_t>(index)].text : std::string();
  LoadSlot(k, name);
  if (slots_.Defined(k)) display_.ExpIndex[k] = index;
  FillSlotCombo();
}

// Fills the slots automatically from the case's experiments. Each name goes to the slot that
// SlotForName picks among the slots still free, where 0 means none, and is then loaded exactly
// like a combo choice.
void Optimisation::BtnImplizitClick() {
  if (searching_) return;
  BusyCursorGuard busy;
  display_.PanelOptimVisible = false;
  ClearSlots();
  for (int k = 2; k <= kExperimentSlots; ++k) display_.TestEnabled[k] = false;
  if (LocateSimFall()) {
    // The names first: loading a slot moves the read view's cursors.
    std::vector<std::string> names;
    for (const ListItem& item : ItemsOf(read_.SimFallResultCDS, "SimExpName", "ID_Result"))
      names.push_back(item.text);
    for (const std::string& name : names) {
      // The free flags are rebuilt for each name, since every load can define another slot.
      bool free[kExperimentSlots + 1] = {};
      for (int k = 1; k <= kExperimentSlots; ++k) free[k] = !slots_.Defined(k);
      const int k = SlotForName(name, free);
      if (k == 0) continue;
      // The list's own search compares without regard to case.
      int index = -1;
      for (std::size_t i = 0; i < display_.Experimente.size() && index < 0; ++i)
        if (Upper(display_.Experimente[i].text) == Upper(name)) index = static_cast<int>(i);
      ExpComboBoxChange(k, index);
    }
    ShowSlotInfo();
  }
  FillSlotCombo();
}

// A new case empties all slots, because their experiments belong to the previous case.
void Optimisation::SimFallComboBoxChange(std::int32_t id) {
  if (searching_) return;
  display_.PanelOptimVisible = false;
  fCurrSimFallID_ = id;
  FillSimFallCombo();
  LocateSimFall();
  ClearSlots();
  ShowSlotInfo();
  FillSlotCombo();
}

void Optimisation::ChooseTestSlot(int a) {
  display_.TestSlot = a;
  ResetModeButtons();
}

// ---- sequences -----------------------------------------------------------------------

void Optimisation::ResetModeButtons() { display_.PanelOptimVisible = false; }

// Shared start of every mode: hides the panel, frees the graph and lists the slots with an
// experiment id above 0 in DefinierteSlots[1..SlotAnzahl], in slot order. XTest survives only into
// the Einfaedeln set-up.
void Optimisation::CommonSetUp(OptimMode mode) {
  state_.fOptimMode = mode;
  display_.PanelOptimVisible = false;
  host_.FreeGraph();
  if (mode != OptimMode::omEinfaedeln) state_.XTest = 0.0;
  state_.SlotAnzahl = 0;
  for (int k = 1; k <= kExperimentSlots; ++k)
    if (slots_.Slot(k).IDSimExp > 0) state_.DefinierteSlots[++state_.SlotAnzahl] = k;
}

void Optimisation::FinishSetUp() {
  display_.PanelOptimVisible = true;
  display_.ZeichnenEnabled = true;
}

void Optimisation::ShowSequence(int n, bool alleToleranzen, bool zielbremsung) {
  state_.AlleToleranzen = alleToleranzen;
  // The drawn range restarts at the reference's range before the table is rebuilt with its fixed
  // offsets reset.
  state_.OptimXMax = state_.OptimXMaxRef;
  ShowZugfolge(n, true);
  // With "Alle Toleranzen" every position but the first is drawn raised,
  // every one but the last lowered; otherwise none.
  SetToleranceAll(state_);
  // Computed again because the tolerances set after ShowZugfolge change the reserves.
  CalcMinReserves(n);
  display_.Btn2WgGruppeVisible = zielbremsung;
  FinishSetUp();
}

// Plain succession puts the defined slots in slot order and leaves the remaining positions empty.
// For example, slots 1, 3 and 4 defined give Zugfolge 1,3,4,0,… with length 3; with no slot
// defined, the length is 0 and nothing is shown.
void Optimisation::ButtonNachfolgeClick() {
  if (searching_) return;
  BusyCursorGuard busy;
  CommonSetUp(OptimMode::omNormal);
  sim::SequenceState& f = state_.Folge;
  const int n = state_.SlotAnzahl;
  f.ZugfolgeLaenge = n;
  if (n == 0) return;
  for (int i = 1; i <= kPositions; ++i) f.Zugfolge[i] = i <= n ? state_.DefinierteSlots[i] : 0;
  ShowSequence(n, false, false);
}

// Target braking pairs the reference with the chosen test slot at length 2. Fewer than two defined
// slots, or no valid test slot, ends the handler after the set-up.
void Optimisation::btnZielbremsNachfolgeClick() {
  if (searching_) return;
  BusyCursorGuard busy;
  CommonSetUp(OptimMode::omZielbremsung);
  sim::SequenceState& f = state_.Folge;
  f.ZugfolgeLaenge = state_.SlotAnzahl;
  if (state_.SlotAnzahl < 2) return;
  f.ZugfolgeLaenge = 2;
  const int a = GetTestSlot();
  if (a == 0) return;
  for (int i = 1; i <= kPositions; ++i) f.Zugfolge[i] = 0;
  f.Zugfolge[1] = 1;
  f.Zugfolge[2] = a;
  ShowSequence(2, false, true);
}

void Optimisation::btnPermutationenClick() {
  if (searching_) return;
  BusyCursorGuard busy;
  CommonSetUp(OptimMode::omPermutationen);
  sim::SequenceState& f = state_.Folge;
  const int s = state_.SlotAnzahl;
  // The length grows as s(s-1)+1, e.g. three defined slots give 3·2+1 = 7 positions; it is stored
  // even when the warning below stops the handler.
  const int n = s * (s - 1) + 1;
  f.ZugfolgeLaenge = n;
  if (s < 2) {
    dialogs_.Warning(Translate("Optimisation", texts::kZuWenigeFaelle));
    return;
  }
  dialogs_.Warning(Translate("Optimisation", texts::kAchtung));
  const Order& order = PermFolge(s);
  // PermFolge's entries are 1-based indices into DefinierteSlots, with 0 for an empty position,
  // and all kPositions entries are read.
  for (int i = 1; i <= kPositions; ++i) {
    const int k = order[static_cast<std::size_t>(i - 1)];
    f.Zugfolge[i] = k > 0 ? state_.DefinierteSlots[k] : 0;
  }
  ShowSequence(n, true, false);
}

// Looks for a step of the reference's nominal run with negative braking inside a retarder from
// IbrStart to Inxbr-1, strictly between its Xbu and Xbo shifted by Xnull. If such a step exists
// and the user confirms, the reference is run again with those retarders switched off.
void Optimisation::BrakingCheckOfReference() {
  // The reference's nominal run: the slot's group holds its target braking
  // since the slot was loaded.
  SimulateSlot(1);
  sim::VelData& d = store_.data;
  const sim::TWagenGruppeN& group = *slots_.Slot(1).WGAkt;
  const sim::TVysledky& r = group.Resultate;
  const int n = r.NumVyst();
  bool found = false;
  int i = 1;
  for (int k = d.IbrStart; k < d.Inxbr && !found; ++k) {
    // i is not reset per retarder, so steps already passed are not checked again for the next
    // retarder; both the steps and the retarders advance along the track.
    for (; i <= n && r.ReadDist(i) < d.Xbo[k] + d.Xnull; ++i) {
      if (r.ReadDist(i) > d.Xbu[k] + d.Xnull && r.ReadBbrems(i) < 0.0) {
        found = true;
        break;
      }
    }
  }
  if (!found) return;
  if (dialogs_.Show(DialogKind::Warning, "", texts::Grenzschlechtlaeufer(group.NameWG),
                    kButtonNo | kButtonOk) != kButtonOk)
    return;
  // The reference runs once more with these retarders open; its curves
  // replace the slot's, and the track's exit speeds return.
  d.Vaus = d.VausGleis;
  // An exit speed of 10 m/s on each retarder from IbrStart to Inxbr-1; the engine brakes only
  // above the exit speed, so a group slower than that passes unbraked.
  for (int k = d.IbrStart; k <= d.Inxbr - 1; ++k) d.Vaus[k] = kReferenceUnbraked;
  modes_->OptimLauf(Experiment(1), slots_.Slot(1));
  // The track's exit speeds are restored for every later run and trial.
  d.Vaus = d.VausGleis;
}

void Optimisation::btnEinfadelnClick() {
  if (searching_) return;
  BusyCursorGuard busy;
  CommonSetUp(OptimMode::omEinfaedeln);
  const int a = GetTestSlot();
  if (a == 0) return;
  dialogs_.Warning(Translate("Optimisation", texts::kAchtung));
  sim::SequenceState& f = state_.Folge;
  f.ZugfolgeLaenge = kEinfaedelnPositions;
  // The fixed Einfaedeln pattern of kEinfaedelnFolge, with the test slot put at
  // kEinfaedelnTestPosition.
  for (int i = 1; i <= kPositions; ++i) f.Zugfolge[i] = kEinfaedelnFolge[static_cast<std::size_t>(i - 1)];
  f.Zugfolge[kEinfaedelnTestPosition] = a;
  ShowZugfolge(kEinfaedelnPositions, true);

  // The reference check comes before EvalNachfolge, which reads the reference slot's curves for
  // XRef and the test's fresh run for XTest.
  BrakingCheckOfReference();
  EvalNachfolge(a);
  const sim::VelData& d = store_.data;
  state_.W0Eingegeben = d.W0Wagen[1];
  state_.AlleToleranzen = false;
  state_.OptimXMax = state_.XRef;

  // A test group that never slows to the exit speed of comparison.
  const sim::TSimFallOpt& test = slots_.Slot(a);
  // The warning appears only when the test run neither reaches the exit speed of comparison nor
  // ends exactly at it.
  if (!FindTargetSpeedPoint(test, state_.VAuslauf).Reached && test.GeschF[test.NVystF] != state_.VAuslauf)
    dialogs_.Warning(texts::NichtGebremst(state_.VAuslauf));

  // The gap slot starts where the first position's run starts.
  slots_.Slot(kGapSlot).DistF[1] = slots_.Slot(f.Zugfolge[1]).DistF[1];
  ShowZugfolge(kEinfaedelnPositions, true);

  EinfaedelnPanel& e = display_.Einf;
  e.VausChoiceEnabled = false;
  e.VausChoice = false;
  // The exit-speed choice needs an active retarder (IbrAktiv) and a direction retarder (IbrRicht);
  // without either, the caption says which one is missing and only the W0 choice remains.
  if (state_.IbrAktiv == 0) {
    e.VausChoiceCaption = texts::kKeineAktivenBkina;
  } else if (state_.IbrRicht == 0) {
    e.VausChoiceCaption = texts::kKeineRichtungsbremsen;
  } else {
    e.VausChoiceEnabled = true;
    e.VausChoice = true;
    e.VausChoiceCaption = texts::kNachVaus;
    e.AuslaufEnabled = true;
  }
  // byUser is false, so only the enabling of the edits follows; the differences come from
  // ShowDiffVaus or ShowDiffW0 below.
  RadioButton4Click(e.VausChoice, false);

  state_.W0Optimiert = d.W0Wagen[1];
  state_.VausOpt = d.Vaus[state_.IbrOpt];
  if (e.VausChoice) {
    ShowDiffVaus(f.Zugfolge[kEinfaedelnTestPosition]);
  } else {
    ShowDiffW0(f.Zugfolge[kEinfaedelnTestPosition]);
  }

  e.W0Eingegeben = Fixed(state_.W0Eingegeben, 8, 4);
  e.W0Optimiert = Fixed(state_.W0Optimiert, 8, 4);
  ShowDifferences();
  e.DummyLaenge = Fixed(slots_.Slot(kGapSlot).SxF, 6, 2);
  e.Auslauf = Fixed(state_.VAuslauf, 6, 2);
  // Edits 1 to 4 show the exit speed of retarders Io1 to Io4, and only where that retarder exists
  // on the track (at most Nxbr) and is of code 6.
  for (int m = 1; m <= 4; ++m) {
    const int r = RetarderOfEdit(m);
    e.VausVisible[m] = r >= 1 && d.Nxbr >= r && IsCode6(d, r);
    if (e.VausVisible[m]) e.Vaus[m] = Fixed(d.Vaus[r], 6, 4);
  }

  Button6Set(false);
  // No tolerance is set and no row shows its boxes in the Einfaedeln table.
  for (int i = 1; i <= kPositions; ++i) f.TolPlus[i] = f.TolMinus[i] = false;
  for (int i = 1; i <= kEinfaedelnPositions; ++i) display_.Rows[i].BoxesVisible = false;
  display_.Btn2WgGruppeVisible = false;
  display_.PanelEinfaedelnVisible = true;
  FinishSetUp();
}

// Sets the range 1..n, recomputes the offsets from the slots, then redraws the rows and the
// reserves. reset true unfixes every offset, so ShowTableRows copies the computed offsets into the
// edits again.
void Optimisation::ShowZugfolge(int n, bool reset) {
  display_.PanelEinfaedelnVisible = false;
  if (reset) state_.ZFolgeVersatzFix.Fill(false);
  sim::SequenceState& f = state_.Folge;
  f.ZugfolgeVon = 1;
  f.ZugfolgeBis = n;
  ComputeOffsets(slots_, f, n);
  ShowTableRows(n);
  display_.ChooserVisible = false;
  display_.Anzahl = std::to_string(n);
  CalcMinReserves(n);
  display_.ZeichnenEnabled = true;
}

// A row shows its length and computed offset only when it and the next position both hold cases.
// The offset is copied into the edit once and then marked fixed, so later redraws keep whatever
// the user typed.
void Optimisation::ShowTableRows(int n) {
  const sim::SequenceState& f = state_.Folge;
  auto holdsCase = [&](int i) { return i >= 1 && i <= kPositions && f.Zugfolge[i] > 0; };
  for (int i = 1; i <= kPositions - 1; ++i) {
    SequenceRow& row = display_.Rows[i];
    row.Name.clear();
    if (i <= n && holdsCase(i)) {
      const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
      // Shows the group's name, or the experiment's name when the group is missing or unnamed.
      row.Name = s.WGAkt != nullptr && !s.WGAkt->NameWG.empty() ? s.WGAkt->NameWG : s.SimExpName;
    }
    if (i < n && holdsCase(i + 1) && holdsCase(i)) {
      row.Laenge = Fixed(slots_.Slot(f.Zugfolge[i]).SxF, 7, 2);
      row.VersatzBerechnet = Fixed(f.ZFolgeVersatz[i], 7, 2);
      if (!state_.ZFolgeVersatzFix[i]) {
        row.VersatzEdit = row.VersatzBerechnet;
        state_.ZFolgeVersatzFix[i] = true;
      }
    } else if (!state_.ZFolgeVersatzFix[i]) {
      // Unfixed rows within the length lose their length and computed offset; rows beyond it keep
      // both and lose only the edit.
      if (i <= n) {
        row.Laenge.clear();
        row.VersatzBerechnet.clear();
      }
      row.VersatzEdit.clear();
    }
    row.NameVisible = i <= n;
    row.VersatzVisible = i < n;
    row.ReserveVisible = i < n && holdsCase(i + 1);
    row.BoxesVisible = i <= n;
    state_.VonBis[i] = i <= n;
  }
  // The last position has no offset of its own and only a name, shown when the sequence fills all
  // positions.
  SequenceRow& last = display_.Rows[kPositions];
  last.Name =
      n > kPositions - 1 && holdsCase(kPositions) ? slots_.Slot(f.Zugfolge[kPositions]).SimExpName : "";
  last.NameVisible = n == kPositions;
  last.BoxesVisible = n >= kPositions;
  state_.VonBis[kPositions] = n >= kPositions;
}

// Only a defined slot from 2 to kExperimentSlots counts as test slot; otherwise the user is warned
// and 0 is returned, which every caller takes as a stop.
int Optimisation::GetTestSlot() {
  const int a = display_.TestSlot;
  if (a >= 2 && a <= kExperimentSlots && slots_.Defined(a)) return a;
  dialogs_.Warning(Translate("Optimisation", texts::kKeinTestfall));
  return 0;
}

// Feeds the run diagram: the slot group's results are reread from the store data, and the start is
// given in table positions by adding the track's Xnull. The trailing -1.0 takes the place of the
// target braking speed that TargetBrakingRun passes.
std::optional<Optimisation::RunToShow> Optimisation::SlotRun(int a) {
  if (!slots_.Defined(a)) return std::nullopt;
  sim::TSimFallOpt& s = slots_.Slot(a);
  const sim::TSimExperiment& exp = *store_.SimExperimente[a];
  s.WGAkt->Resultate.DataLesen(store_.data);
  store_.SimModus = sim::kModeNormalerLauf;
  return RunToShow{s.WGAkt, exp._NSimExperiment, exp._Xstart + exp.Gleis().Xnull, exp._Vab, exp._Xtot, -1.0};
}

std::optional<Optimisation::RunToShow> Optimisation::TargetBrakingRun() {
  const int a = GetTestSlot();
  if (a == 0) return std::nullopt;
  if (!(slots_.Kopie(1).IDSimExp > 0)) return std::nullopt;
  sim::TSimFallOpt& ref = slots_.Kopie(1);
  const sim::TSimExperiment& e1 = *store_.SimExperimente[1];
  const sim::TSimExperiment& ea = *store_.SimExperimente[a];
  ref.WGAkt->Resultate.DataLesen(store_.data);
  // The second group of the run diagram shows the test group's run.
  const sim::TWagenGruppeN& test = *slots_.Kopie(a).WGAkt;
  store_.Wagengruppe2.Resultate.Assign(test.Resultate);
  store_.Wagengruppe2.NameWG = test.NameWG;
  store_.Wagengruppe2.Sx = test.Sx;
  store_.SimModus = sim::kModeNormalerLauf;
  sim::VelData& g = store_.data;
  if (g.Vab > 0.0) {
    // The test's start time is the reference's length plus the difference of the two start
    // positions, divided by the push-off speed. For example, SxF 20 m, start positions 0 and 10
    // and Vab 1.5 m/s give (20-0+10)/1.5 = 20 s. A Vab of 0 takes the fallback instead.
    state_.Folge.ZFolgeStart[2] = (slots_.Slot(1).SxF - e1._Xstart + ea._Xstart) / g.Vab;
    g.Zeitversatz = state_.Folge.ZFolgeStart[2];
  } else {
    g.Zeitversatz = sim::kFallbackZeitversatz;
  }
  return RunToShow{ref.WGAkt, e1._NSimExperiment, e1._Xstart + e1.Gleis().Xnull,
                   e1._Vab,   e1._XZielbrems,     e1._VZielbrems};
}

void Optimisation::EvalNachfolge(int a) {
  // Fresh nominal curves of the test slot come first, since every reserve below reads them.
  SimulateSlot(a);
  CopyWorkingCurves(a);
  sim::VelData& d = store_.data;
  OptimState& st = state_;

  // The last code-6 retarder not beyond the end of the last switch: switch n
  // is piece 2n of the switch chain, so point 2 Nxw + 1 is where the last ends.
  const double lastSwitch = d.Xw[2 * d.Nxw + 1];
  int opt = d.Inxbr;
  while (opt > 0 && d.Xbu[opt] > lastSwitch) --opt;
  while (opt > 0 && !IsCode6(d, opt)) --opt;
  // A retarder chosen through retarderChoice_ overrides the search, capped at the track's count
  // Nxbr.
  if (retarderChoice_ > 0) opt = std::min(retarderChoice_, d.Nxbr);
  st.IbrOpt = opt;
  st.VausOptEdit = 0;
  // VausOptEdit is the edit among 1 to 3 that shows retarder opt; it is 0 when none does, and a
  // later match wins.
  for (int m = 1; m <= 3; ++m)
    if (RetarderOfEdit(m) == opt) st.VausOptEdit = m;

  // IbrAktiv is the nearest retarder at or below opt with nonzero Wbr and exit speed. For example,
  // opt 5 with Vaus[5] = 0 and retarder 4 having Wbr and Vaus 1.2 gives 4; none gives 0.
  int aktiv = opt;
  while (aktiv > 0 && (d.Wbr[aktiv] == 0.0 || d.Vaus[aktiv] == 0.0)) --aktiv;
  st.IbrAktiv = aktiv;

  // The direction retarder is the one right after opt, or 0 when opt is the track's last.
  st.IbrRicht = opt + 1 > d.Nxbr ? 0 : opt + 1;
  // The evaluation range (a table position) against the direction
  // retarder's lower bound (a track position).
  if (st.IbrRicht > 0 && st.OptimXMaxRef > d.Xbu[st.IbrRicht] + d.Xnull &&
      dialogs_.Show(DialogKind::Warning, "", Translate("Optimisation", texts::kGrenzzeichen),
                    kButtonYes | kButtonNo) != kButtonYes)
    st.IbrRicht = 0;

  // The two halves of a double retarder; its edit is the one of the
  // partner's number among Io1..Io4.
  st.IbrOptPaar = 0;
  st.VausPaarEdit = 0;
  if (opt > 1 && sim::IsDoubleRetarderName(RetarderTypeName(d, opt)) &&
      sim::IsDoubleRetarderName(RetarderTypeName(d, opt - 1))) {
    st.IbrOptPaar = opt - 1;
    for (int m = 1; m <= 4; ++m)
      if (RetarderOfEdit(m) == st.IbrOptPaar) st.VausPaarEdit = m;
  }

  // The exit speed of comparison is the direction retarder's own when positive, else
  // kVAuslaufDefault.
  st.VAuslauf = st.IbrRicht > 0 && d.Vaus[st.IbrRicht] > 0.0 ? d.Vaus[st.IbrRicht] : kVAuslaufDefault;
  // Where and when the reference reaches that speed, and then the test likewise; the reserves
  // compare these points.
  const TargetSpeedPoint ref = FindTargetSpeedPoint(slots_.Slot(1), st.VAuslauf);
  st.XRef = ref.X;
  st.TRef = ref.T;
  st.ReserveVorne = st.ReserveHinten = 0.0;
  const TargetSpeedPoint test = FindTargetSpeedPoint(slots_.Slot(a), st.VAuslauf);
  st.XTest = test.X;
  st.TTest = test.T;
  // Distance reserves need both retarders. Otherwise XTest becomes the test run's last distance
  // and both reserves stay 0.
  if (st.IbrRicht > 0 && opt > 0) {
    const Trial t = DistanceReserves(slots_, st, a);
    st.ReserveVorne = t.R1;
    st.ReserveHinten = t.R2;
    if (st.VausOptEdit > 0) ShowVausEdit(st.VausOptEdit, d.Vaus[opt], 7);
  } else {
    st.XTest = slots_.Slot(a).DistF[slots_.Slot(a).NVystF];
  }
}

void Optimisation::CalcMinReserves(int n) {
  // Does nothing while the window is closed, so handlers that fire after Close compute nothing.
  if (!state_.OptimAktiv) return;
  optim::CalcMinReserves(slots_, state_, store_.data, n);
  ShowReserves(n);
}

// Reserve text for each row followed by a case while minimal values are shown. kNoReserve or more
// reads as no effect zone, and the row named by MinReserveZone[0] is marked minimal; MinReserve[0]
// holds the overall minimum.
void Optimisation::ShowReserves(int n) {
  const sim::SequenceState& f = state_.Folge;
  for (int p = 1; p <= std::min(n, kPositions - 1); ++p) {
    SequenceRow& row = display_.Rows[p];
    row.ReserveMinimum = false;
    if (p < n && f.Zugfolge[p + 1] > 0 && state_.MinWerteZeigen) {
      if (state_.MinReserve[p] >= kNoReserve) {
        row.Reserve = Translate("Optimisation", texts::kKeineWirkZ);
      } else {
        row.Reserve = Fixed(state_.MinReserve[p], 7, 2);
        row.ReserveMinimum = state_.MinReserveZone[0] == p;
      }
      row.ReserveVisible = true;
    } else {
      row.Reserve.clear();
      row.ReserveVisible = p < n;
    }
  }
  if (!state_.MinWerteZeigen) {
    display_.MinimalesWert.clear();
  } else {
    display_.MinimalesWert = state_.MinReserve[0] >= kNoReserve
                                 ? Translate("Optimisation", texts::kKeineWirkZ)
                                 : Fixed(state_.MinReserve[0], 7, 2);
  }
}

// ---- handlers of the sequence table ----------------------------------------------------

void Optimisation::EditZFolgeEnter() {
  // Unfixed offsets of rows followed by a named row show the stored offset again.
  for (int i = 1; i <= kPositions - 1; ++i) {
    if (i < state_.Folge.ZugfolgeLaenge && !display_.Rows[i + 1].Name.empty() && !state_.ZFolgeVersatzFix[i])
      display_.Rows[i].VersatzEdit = Fixed(state_.Folge.ZFolgeVersatz[i], 10, 2);
  }
}

// Reads every offset edit, where a number sets that offset and anything else keeps the stored one.
// Start times are running sums: position 1 starts at 0 and each next position at the previous
// start plus its offset, so offsets 5 and 7 give starts 0, 5 and 12.
void Optimisation::EditZFolgeExit(const std::vector<std::string>& edits) {
  if (searching_) return;
  sim::SequenceState& f = state_.Folge;
  double sum = 0.0;
  for (int i = 1; i <= kPositions - 1; ++i) {
    // Missing edits count as empty.
    const std::string text =
        static_cast<std::size_t>(i) <= edits.size() ? edits[static_cast<std::size_t>(i - 1)] : "";
    display_.Rows[i].VersatzEdit = text;
    double v = 0.0;
    if (!text.empty() && TryStrToFloatSafe(text, v)) {
      f.ZFolgeVersatz[i] = v;
    } else if (i < f.ZugfolgeLaenge && !display_.Rows[i + 1].Name.empty() && !state_.ZFolgeVersatzFix[i]) {
      display_.Rows[i].VersatzEdit = Fixed(f.ZFolgeVersatz[i], 10, 2);
    }
    f.ZFolgeStart[i] = sum;
    sum += f.ZFolgeVersatz[i];
  }
  f.ZFolgeStart[kPositions] = sum;
  CalcMinReserves(f.ZugfolgeLaenge);
}

void Optimisation::Edit5Enter() {
  display_.Einf.DummyLaenge = Fixed(slots_.Slot(kGapSlot).SxF, 6, 2);
  display_.Einf.Differenz1 = display_.Einf.Differenz2 = "-";
}

// A typed gap length sets SxF, or the old length is shown again. The offsets are recomputed from
// each group's own speed and the Einfaedeln rows refreshed; the test's reserves are recomputed
// even for empty text.
void Optimisation::Edit5Exit(const std::string& text) {
  if (searching_) return;
  sim::SequenceState& f = state_.Folge;
  if (!text.empty()) {
    display_.Einf.DummyLaenge = text;
    if (!TryStrToFloatSafe(text, slots_.Slot(kGapSlot).SxF)) Edit5Enter();
    ComputeOffsetsOwnSpeed(slots_, f);
    for (int i = 1; i <= kEinfaedelnPositions; ++i) {
      if (f.Zugfolge[i] == 0) continue;
      SequenceRow& row = display_.Rows[i];
      row.Laenge = Fixed(slots_.Slot(f.Zugfolge[i]).SxF, 7, 2);
      row.VersatzBerechnet = row.VersatzEdit = Fixed(f.ZFolgeVersatz[i], 7, 2);
    }
  }
  const int test = f.Zugfolge[kEinfaedelnTestPosition];
  if (test > 0) {
    const Trial t = DistanceReserves(slots_, state_, test);
    state_.ReserveVorne = t.R1;
    state_.ReserveHinten = t.R2;
  }
  ShowDifferences();
}

void Optimisation::CheckBox1MouseUp(int row, bool nowChecked) {
  VonBisClick(state_, row, nowChecked);
  // Reserves are recomputed only when the range spans at least two positions.
  if (state_.Folge.ZugfolgeVon < state_.Folge.ZugfolgeBis) CalcMinReserves(state_.Folge.ZugfolgeLaenge);
}

void Optimisation::CheckBox40Click(bool checked) {
  state_.AlleToleranzen = checked;
  SetToleranceRange(state_);
  CalcMinReserves(state_.Folge.ZugfolgeLaenge);
}

void Optimisation::TolPlusClick(int row, bool checked) {
  state_.Folge.TolPlus[row] = checked;
  CalcMinReserves(state_.Folge.ZugfolgeLaenge);
}

void Optimisation::TolMinusClick(int row, bool checked) {
  state_.Folge.TolMinus[row] = checked;
  CalcMinReserves(state_.Folge.ZugfolgeLaenge);
}

void Optimisation::CheckBoxZeigeReservClick(bool checked) {
  state_.MinWerteZeigen = checked;
  CalcMinReserves(state_.Folge.ZugfolgeLaenge);
}

void Optimisation::Edit25Enter() { display_.Anzahl = std::to_string(state_.Folge.ZugfolgeLaenge); }

// The length is capped at kPositions, and a non-number shows the stored length again. The table
// and tolerances are rebuilt in either case.
void Optimisation::Edit25Click(const std::string& text) {
  if (searching_) return;
  if (!text.empty()) {
    std::int32_t n = 0;
    if (TryStrToIntSafe(text, n)) {
      state_.Folge.ZugfolgeLaenge = std::min(n, kPositions);
    } else {
      Edit25Enter();
    }
  }
  ShowZugfolge(state_.Folge.ZugfolgeLaenge, false);
  SetToleranceAll(state_);
}

void Optimisation::Edit25Exit(const std::string& text) {
  if (text.empty()) Edit25Enter();
  Edit25Click(text);
}

// A row is choosable only in plain succession and only at a filled position within the length.
bool Optimisation::RowChoosable(int row) const {
  return state_.fOptimMode == OptimMode::omNormal && row >= 1 &&
         row <= std::min(state_.Folge.ZugfolgeLaenge, kPositions) && state_.Folge.Zugfolge[row] != 0;
}

void Optimisation::LabelClick(int row) {
  if (!RowChoosable(row)) return;
  display_.ChooserRow = row;
  display_.ChooserText = display_.Rows[row].Name;
  display_.ChooserVisible = true;
}

void Optimisation::ComboBox1Change(const std::string& text) {
  if (display_.ChooserRow > 0) display_.Rows[display_.ChooserRow].Name = text;
  display_.ChooserVisible = false;
}

void Optimisation::ComboBox1Exit(const std::string& text) {
  if (searching_) return;
  const int row = display_.ChooserRow;
  if (row < 1 || row > std::min(state_.Folge.ZugfolgeLaenge, kPositions)) {
    dialogs_.Warning(Translate("Optimisation", texts::kPermutationNichtGefunden));
    display_.ChooserVisible = false;
    return;
  }
  display_.Rows[row].Name = text;
  // The loop runs downward, so the lowest slot whose experiment name matches wins, and no match
  // stores 0, an empty position. The row's offset is unfixed so the redraw computes it anew.
  int j = kGapSlot;
  for (int k = kExperimentSlots; k >= 1; --k)
    if (slots_.Slot(k).SimExpName == text) j = k;
  state_.Folge.Zugfolge[row] = j == kGapSlot ? 0 : j;
  state_.ZFolgeVersatzFix[row] = false;
  display_.ChooserVisible = false;
  ShowZugfolge(state_.Folge.ZugfolgeLaenge, false);
}

// ---- searches --------------------------------------------------------------------------

void Optimisation::RunTrial(int a) {
  // One trial run of slot a from the data's start point and push-off speed; the result goes into
  // the group's results and the slot's nominal curves.
  sim::VelData& d = store_.data;
  sim::TSimFallOpt& s = slots_.Slot(a);
  // A start the engine refuses (a group standing where it cannot roll)
  // leaves no run behind, never the previous one.
  if (!engine_.SimLauf(*s.WGAkt, d.Xstart, d.Vab, d.Xtot, 0.0)) store_.Resultat.SetNumVyst(0);
  s.WGAkt->Resultate.Assign(store_.Resultat);
  CopyWorkingCurves(a);
}

// Updates the test point at the exit speed of comparison, computes the distance reserves, counts
// the trial and reports it to the host. ProcessMessages lets the window react between trials, e.g.
// to the stop button.
Trial Optimisation::FinishTrial(int a, double value) {
  const TargetSpeedPoint p = FindTargetSpeedPoint(slots_.Slot(a), state_.VAuslauf);
  state_.XTest = p.X;
  state_.TTest = p.T;
  const Trial t = DistanceReserves(slots_, state_, a);
  ++trials_;
  host_.TrialFinished({trials_, value, t});
  host_.ProcessMessages();
  return t;
}

Trial Optimisation::EvalTrialVaus(int a, double v) {
  sim::VelData& d = store_.data;
  // Each trial starts from the exit speeds saved in VausKopie and changes only retarder IbrOpt, so
  // changes of earlier trials do not add up.
  for (int i = 0; i <= 50; ++i) d.Vaus[i] = d.VausKopie[i];
  d.Vaus[state_.IbrOpt] = v;
  RunTrial(a);
  return FinishTrial(a, v);
}

// Sets every wagon's Wr0 to w and switches off retarders 1 to IbrOpt with kRetarderOff, so the
// group runs without those retarders' braking. Everything is put back after the run, also when it
// throws.
Trial Optimisation::EvalTrialW0(int a, double w) {
  sim::VelData& d = store_.data;
  sim::TWagenGruppeN& group = *slots_.Slot(a).WGAkt;
  const int wagons = group.WagenAnzahl();
  std::vector<double> wr0(static_cast<std::size_t>(wagons));
  for (int i = 1; i <= wagons; ++i) {
    wr0[static_cast<std::size_t>(i - 1)] = group.ReadWagen(i).Wr0;
    group.ReadWagen(i).Wr0 = w;
  }
  // Only the first ten W0Wagen entries are set, however long the group is.
  for (int i = 1; i <= std::min(wagons, 10); ++i) d.W0Wagen[i] = w;
  const sim::PoleBrems vaus = d.Vaus;
  for (int i = 1; i <= state_.IbrOpt; ++i) d.Vaus[i] = kRetarderOff;

  // The basic resistance enters the run only through the rolling-resistance
  // profile: rebuilt for the trial value, the sum summed in the order of
  // the run preparation, both put back afterwards.
  sim::VelData::Profiles& p = *d.Profil;
  const sim::TPole3000 roll = p.Roll;
  const sim::TPole3000 summe = p.Summe;
  sim::WiderstandsProfil4(store_, group);
  p.Roll = p.Arbeit;
  for (int i = 0; i <= sim::kMaxSteps; ++i) p.Summe[i] = p.Neigung[i] + p.Bogen[i] + p.Weichen[i] + p.Roll[i];
  auto restore = [&] {
    p.Roll = roll;
    p.Summe = summe;
    d.Vaus = vaus;
    for (int i = 1; i <= wagons; ++i) group.ReadWagen(i).Wr0 = wr0[static_cast<std::size_t>(i - 1)];
    // W0Wagen returns to the W0 as entered rather than to the values before the trial.
    for (int i = 1; i <= std::min(wagons, 10); ++i) d.W0Wagen[i] = state_.W0Eingegeben;
  };
  try {
    RunTrial(a);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return FinishTrial(a, w);
}

SearchCallbacks Optimisation::Callbacks(std::function<Trial(double)> trial, std::function<void()> display) {
  SearchCallbacks cb;
  cb.trial = std::move(trial);
  // Stops after the stop button, or once trials_ reaches maxTrials_ when that limit is positive; 0
  // means no limit.
  cb.stop = [this] { return state_.OptimStop || (maxTrials_ > 0 && trials_ >= maxTrials_); };
  cb.display = std::move(display);
  return cb;
}

SearchEnd Optimisation::OptimizeVaus(int a) {
  state_.OptimStop = false;
  trials_ = 0;
  sim::VelData& d = store_.data;
  // The test experiment is taken into the engine before its exit speeds are saved as the base of
  // every trial.
  engine_.SimExperimentUebernehmen(Experiment(a));
  for (int i = 0; i <= 50; ++i) d.VausKopie[i] = d.Vaus[i];
  // Refused when no optimisable retarder exists; the copy above is already made.
  if (state_.IbrOpt <= 0) {
    dialogs_.Warning(Translate("Optimisation", texts::kKeineBkina));
    return SearchEnd::Refused;
  }
  d.EreignisseProtokollieren = false;
  const sim::SequenceState& f = state_.Folge;
  const int ref = f.Zugfolge[1];
  const int test = f.Zugfolge[kEinfaedelnTestPosition];
  VausSearchSetup setup;
  setup.ibrOpt = state_.IbrOpt;
  setup.ibrOptPaar = state_.IbrOptPaar;
  setup.ibrRicht = state_.IbrRicht;
  setup.q = d.Q;
  // Without a direction retarder the time form has no place to be taken.
  double xR = 0.0, t1 = 0.0;
  if (state_.IbrRicht > 0) {
    // gap runs from the optimised retarder's upper end to the direction retarder's lower end, both
    // track positions. xR is that lower end in table positions, and t1 is the reference's time
    // there.
    setup.gap = d.Xbu[state_.IbrRicht] - d.Xbo[state_.IbrOpt];
    xR = d.Xbu[state_.IbrRicht] + d.Xnull;
    t1 = TimeAtDist(slots_.Slot(ref), xR, d.Ddx);
  }
  // Time reserves at xR, comparing the reference's fixed t1 with the test's time at xR after the
  // last trial.
  auto timeForm = [this, xR, t1, test, &d] {
    return TimeReserves(slots_, state_, t1, TimeAtDist(slots_.Slot(test), xR, d.Ddx));
  };
  const SearchCallbacks cb = Callbacks([this, a](double v) { return EvalTrialVaus(a, v); },
                                       [this] {
                                         ShowDifferences();
                                         const double v = store_.data.VausKopie[state_.IbrOpt];
                                         if (state_.VausOptEdit > 0) ShowVausEdit(state_.VausOptEdit, v, 7);
                                         if (state_.IbrOptPaar > 0 && state_.VausPaarEdit > 0)
                                           ShowVausEdit(state_.VausPaarEdit, v, 7);
                                         host_.DisplayChanged();
                                       });
  const SearchEnd end = RunTrials([&] { return OptimizeVausSteps(state_, d.VausKopie, setup, cb, timeForm); });
  // With no admissible result the user is warned and the display is refreshed with the values the
  // search left.
  if (end == SearchEnd::NotAdmissible) {
    dialogs_.Warning(Translate("Optimisation", texts::kKeineLoesung));
    cb.display();
  }
  return end;
}

bool Optimisation::EqualW0(int a) {
  // The wagons of the test group itself, which every trial sets: W0Wagen
  // holds the group read last (at most ten wagons), and its first entry is
  // the W0 typed as entered, where the search starts.
  const sim::TWagenGruppeN& group = *slots_.Slot(a).WGAkt;
  // Every wagon needs the first wagon's Wr0; a group of one wagon passes.
  for (int i = 2; i <= group.WagenAnzahl(); ++i) {
    if (group.ReadWagen(i).Wr0 != group.ReadWagen(1).Wr0) {
      dialogs_.Warning(Translate("Optimisation", texts::kVerschiedeneW0));
      return false;
    }
  }
  return true;
}

SearchEnd Optimisation::OptimizeW0(int a) {
  state_.OptimStop = false;
  trials_ = 0;
  sim::VelData& d = store_.data;
  display_.Einf.W0Eingegeben = Fixed(d.W0Wagen[1], 8, 4);
  display_.Einf.W0Optimiert = Fixed(state_.W0Optimiert, 8, 4);
  d.EreignisseProtokollieren = false;
  state_.ReserveVorne = 1e6;
  state_.ReserveHinten = 0.0;
  // The search starts from W0Wagen[1], the W0 as entered; a group with mixed Wr0 is refused before
  // any trial.
  const double w = d.W0Wagen[1];
  if (!EqualW0(a)) return SearchEnd::Refused;
  const SearchCallbacks cb = Callbacks([this, a](double v) { return EvalTrialW0(a, v); },
                                       [this] {
                                         ShowDifferences();
                                         display_.Einf.W0Optimiert = Fixed(state_.W0Optimiert, 8, 4);
                                         host_.DisplayChanged();
                                       });
  return RunTrials([&] { return OptimizeW0Steps(state_, w, d.Q, cb); });
}

// searching_ turns away every handler that checks it while the search runs. ScopeExit clears it
// and ends the host's trial display also when the search throws.
SearchEnd Optimisation::RunTrials(const std::function<SearchEnd()>& trials) {
  searching_ = true;
  host_.TrialsBegin();
  ScopeExit end([this] {
    searching_ = false;
    host_.TrialsEnd();
  });
  return trials();
}

// One trial at the current exit speed of IbrOpt, which becomes VausOpt; its reserves become the
// shown differences.
void Optimisation::ShowDiffVaus(int a) {
  sim::VelData& d = store_.data;
  for (int i = 0; i <= 50; ++i) d.VausKopie[i] = d.Vaus[i];
  state_.VausOpt = d.Vaus[state_.IbrOpt];
  const Trial t = EvalTrialVaus(a, state_.VausOpt);
  state_.ReserveVorne = t.R1;
  state_.ReserveHinten = t.R2;
  ShowDifferences();
}

void Optimisation::ShowDiffW0(int a) {
  if (!EqualW0(a)) return;
  const Trial t = EvalTrialW0(a, state_.W0Optimiert);
  state_.ReserveVorne = t.R1;
  state_.ReserveHinten = t.R2;
  ShowDifferences();
}

void Optimisation::ShowDifferences() {
  // Differenz1 shows the rear reserve and Differenz2 the front one.
  display_.Einf.Differenz1 = Fixed(state_.ReserveHinten, 7, 2);
  display_.Einf.Differenz2 = Fixed(state_.ReserveVorne, 7, 2);
}

void Optimisation::OptimierungBtnClick() {
  if (searching_) return;
  display_.Einf.StopVisible = true;
  host_.DisplayChanged();
  const int a = state_.Folge.Zugfolge[kEinfaedelnTestPosition];
  if (display_.Einf.VausChoice) {
    OptimizeVaus(a);
  } else {
    const sim::VelData& d = store_.data;
    // The W0 search looks for a retarder at or below IbrOpt with a nonzero exit speed; if there is
    // one, the user must confirm before the search.
    int k = state_.IbrOpt;
    while (k > 0 && d.Vaus[k] == 0.0) --k;
    if (k == 0 || dialogs_.Show(DialogKind::Warning, "", Translate("Optimisation", texts::kAktiveBremsen),
                                kButtonNo | kButtonOk) == kButtonOk)
      OptimizeW0(a);
  }
  // After either search, or a refusal, the reserves are recomputed and the stop button, recompute
  // flag and graph are reset.
  CalcMinReserves(state_.Folge.ZugfolgeLaenge);
  display_.Einf.StopVisible = false;
  Button6Set(false);
  host_.FreeGraph();
}

void Optimisation::Button1Click() {
  display_.Einf.StopVisible = false;
  // Only sets the flag that the search's stop callback reads.
  state_.OptimStop = true;
}

void Optimisation::Button4Click() {
  state_.OptimStop = true;
  ResetModeButtons();
}

// ---- edits of the Einfaedeln panel -------------------------------------------------------

int Optimisation::RetarderOfEdit(int edit) const {
  // Edits 1 to 4 belong to retarders Io1 to Io4 of the data; any other edit number gives 0.
  const sim::VelData& d = store_.data;
  switch (edit) {
    case 1:
      return d.Io1;
    case 2:
      return d.Io2;
    case 3:
      return d.Io3;
    case 4:
      return d.Io4;
    default:
      return 0;
  }
}

void Optimisation::ShowVausEdit(int edit, double value, int precision) {
  display_.Einf.Vaus[edit] = Fixed(value, precision, 4);
}

void Optimisation::Button6Set(bool on) { display_.Einf.AusgabenAktualisieren = on; }

void Optimisation::RadioButton4Click(bool vausChoice, bool byUser) {
  EinfaedelnPanel& e = display_.Einf;
  e.VausChoice = vausChoice;
  e.VausEditsEnabled = vausChoice;
  e.W0EditsEnabled = !vausChoice;
  // A programmatic switch only sets the panel, and so does a click during a search; a user's click
  // outside a search also recomputes the differences.
  if (!byUser || searching_) return;
  const int a = state_.Folge.Zugfolge[kEinfaedelnTestPosition];
  if (vausChoice) {
    ShowDiffVaus(a);
  } else {
    ShowDiffW0(a);
  }
}

void Optimisation::Edit6Enter() { display_.Einf.Auslauf = Fixed(state_.VAuslauf, 6, 2); }

void Optimisation::Edit6Exit(const std::string& text) {
  if (text.empty()) return;
  display_.Einf.Auslauf = text;
  if (!TryStrToFloatSafe(text, state_.VAuslauf)) Edit6Enter();
}

namespace {

// Whether a typed text is a number of the current format.
bool IsNumber(const std::string& text) {
  double v = 0.0;
  return !text.empty() && TryStrToFloatSafe(text, v);
}

}  // namespace

bool Optimisation::NumberAccepted(const std::string& text) {
  if (text.empty() || IsNumber(text)) return true;
  dialogs_.Error(FormatText(Translate(texts::kEingabeContext, texts::kUnkorrekteEingabe), {text}));
  return false;
}

// A trial runs only for a numeric exit speed strictly between 0 and kAuslaufTrialMax, so 8.0 is
// stored but starts no trial.
void Optimisation::Edit6Change(const std::string& text) {
  if (searching_ || !IsNumber(text)) return;
  Edit6Exit(text);
  if (!(state_.VAuslauf > 0.0 && state_.VAuslauf < kAuslaufTrialMax)) return;
  const int a = state_.Folge.Zugfolge[kEinfaedelnTestPosition];
  if (display_.Einf.VausChoice) {
    ShowDiffVaus(a);
  } else {
    ShowDiffW0(a);
  }
}

void Optimisation::VausEditEnter(int edit) {
  const int r = RetarderOfEdit(edit);
  // The optimised retarder's edit shows VausOpt, the others the retarder's current exit speed.
  const double v = edit == state_.VausOptEdit ? state_.VausOpt : store_.data.Vaus[r];
  ShowVausEdit(edit, v, 6);
}

void Optimisation::VausEditChange(int edit, const std::string& text) {
  display_.Einf.Vaus[edit] = text;
  double v = 0.0;
  // Every valid change writes the exit speed at once, and Button6Set(true) flags that a recompute
  // is due.
  if (!text.empty() && TryStrToFloatSafe(text, v)) store_.data.Vaus[RetarderOfEdit(edit)] = v;
  Button6Set(true);
}

void Optimisation::VausEditExit(int edit) {
  sim::VelData& d = store_.data;
  const int r = RetarderOfEdit(edit);
  if (edit == state_.VausOptEdit) state_.VausOpt = d.Vaus[r];
  if (!FirstDThird(d, r)) return;
  // The other half of a double retarder gets the same exit speed.
  const int candidates[5][2] = {{0, 0}, {2, 0}, {1, 3}, {2, 4}, {3, 0}};
  for (int other : candidates[edit]) {
    if (other == 0) continue;
    const int o = RetarderOfEdit(other);
    if (!FirstDThird(d, o)) continue;
    d.Vaus[o] = d.Vaus[r];
    ShowVausEdit(other, d.Vaus[o], 6);
    return;
  }
}

// Commits the optimised edit, reruns the test slot with the current exit speeds, then runs one
// trial for the differences and recomputes the reserves.
void Optimisation::Button6Click() {
  if (searching_) return;
  Button6Set(false);
  if (state_.VausOptEdit > 0) VausEditExit(state_.VausOptEdit);
  const int a = state_.Folge.Zugfolge[kEinfaedelnTestPosition];
  modes_->OptimLauf(Experiment(a), slots_.Slot(a));
  ShowDiffVaus(a);
  CalcMinReserves(state_.Folge.ZugfolgeLaenge);
  host_.FreeGraph();
}

void Optimisation::Edit10Enter() { display_.Einf.W0Eingegeben = Fixed(store_.data.W0Wagen[1], 8, 4); }

void Optimisation::Edit10Exit(const std::string& text) {
  if (text.empty() || !TryStrToFloatSafe(text, store_.data.W0Wagen[1])) Edit10Enter();
}

void Optimisation::Edit11Enter() { display_.Einf.W0Optimiert = Fixed(state_.W0Optimiert, 8, 4); }

void Optimisation::Edit11Exit(const std::string& text) {
  if (text.empty() || !TryStrToFloatSafe(text, state_.W0Optimiert)) Edit11Enter();
}

void Optimisation::Edit10KeyUp(const std::string& text) {
  if (IsNumber(text)) Edit10Exit(text);
}

void Optimisation::Edit11Change(const std::string& text) {
  if (searching_ || !IsNumber(text)) return;
  Edit11Exit(text);
  // A trial runs only for a W0 strictly between 0 and kW0TrialMax, so 20.0 is stored but starts no
  // trial.
  if (state_.W0Optimiert > 0.0 && state_.W0Optimiert < kW0TrialMax)
    ShowDiffW0(state_.Folge.Zugfolge[kEinfaedelnTestPosition]);
}

// Refuses a sequence of length 0 or one with an empty position. OptimXMax is widened to reach
// XTest + ReserveVorne unless the two reserves have opposite signs; for example, XTest 150,
// ReserveVorne 12 and OptimXMax 155 give 162.
bool Optimisation::PrepareDiagram() {
  const sim::SequenceState& f = state_.Folge;
  bool complete = f.ZugfolgeLaenge > 0;
  for (int i = 1; i <= std::min(f.ZugfolgeLaenge, kPositions); ++i)
    if (f.Zugfolge[i] == 0) complete = false;
  if (!complete) {
    dialogs_.Warning(Translate("Optimisation", texts::kPermutationenFalsch));
    return false;
  }
  BusyCursorGuard busy;
  CalcMinReserves(f.ZugfolgeLaenge);
  if (state_.OptimXMax < state_.XTest + state_.ReserveVorne &&
      !(state_.ReserveVorne * state_.ReserveHinten < 0.0))
    state_.OptimXMax = state_.XTest + state_.ReserveVorne;
  host_.FreeGraph();
  return true;
}

}  // namespace vel::optim
