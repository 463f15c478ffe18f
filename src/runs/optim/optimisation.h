// The optimisation without its window: the slots filled from the stored
// experiments of a simulation case, the four sequence set-ups with their
// time offsets and minimal reserves, the evaluation of a test group in the
// Einfaedeln sequence, the exit-speed and basic-resistance searches, and the
// handlers of the window's tables and edits.
//
// The object keeps the state of every control of the optimisation window
// that the rules decide (texts, choices, visible and enabled flags) in
// Display(); the window shows them after each call and hands every user
// action to the matching method. Messages and questions go through
// UserDialogs; the message pump, the repaint of the reserves during a
// search and the graph window come through OptimHost.
//
// Runs: slot a works with the store's experiment SimExperimente[a]; the
// slot runs go through the run modes of the simulation core (OptimVarianten,
// LaufStart, OptimLauf) and the trials through the engine's SimLauf. The
// global simulation data then hold the experiment run last: the searches
// expect the test experiment's track and group prepared, as the Einfaedeln
// set-up leaves them.
//
// A search pumps the message queue after every trial. While it runs, the
// handlers that would change the slots or the sequence or run trials of
// their own return at once, so that only STOP (and "Ende") act; the window
// still has to keep everything else from freeing data under the search.
//
// Positions are table positions (m), times s, speeds m/s, W0 kg/t.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/views.h"
#include "platform/user_dialogs.h"
#include "runs/optim/optim_search.h"
#include "runs/optim/optim_slots.h"
#include "runs/optim/optim_state.h"
#include "sim/run_modes.h"
#include "sim/sim_store.h"

namespace vel::optim {

// A trial run of a search as the driver and the benchmarks see it.
struct TrialReport {
  int number = 0;      // 1.. within the search
  double value = 0.0;  // exit speed (m/s) or W0 (kg/t) tried
  Trial result;
};

// What the optimisation needs from the window and the program around it.
class OptimHost {
 public:
  virtual ~OptimHost() = default;
  // The trial runs of a search begin and end (also by an exception). Every
  // question and message of a search comes before TrialsBegin or after
  // TrialsEnd; in between only STOP is meant to take input.
  virtual void TrialsBegin() {}
  virtual void TrialsEnd() {}
  // One pass over the message queue after every trial run, so that a click
  // on STOP reaches Button1Click.
  virtual void ProcessMessages() {}
  // The reserves and the exit-speed or W0 edit changed: repaint them.
  virtual void DisplayChanged() {}
  // Frees the graph window (it is opened again for the next diagram).
  virtual void FreeGraph() {}
  // Every trial run of a search, after it ended.
  virtual void TrialFinished(const TrialReport& report) { (void)report; }
  // The views the simulation core notifies when the displayed run changes.
  virtual sim::ResultViews& Views() { return views_; }

 private:
  sim::ResultViews views_;
};

struct ListItem {
  std::string text;
  std::int32_t id = -1;
  bool operator==(const ListItem&) const = default;
};

// One row of the sequence table.
struct SequenceRow {
  std::string Name;              // "SimExperiment"
  std::string Laenge;            // "Länge"
  std::string VersatzBerechnet;  // "Zeitversatz berechnet"
  std::string VersatzEdit;       // "Zeitversatz verwendet"
  std::string Reserve;           // "Minimale Zeitreserve"
  bool NameVisible = false;
  bool VersatzVisible = false;  // length, both offsets
  bool ReserveVisible = false;
  bool ReserveMinimum = false;  // the overall minimum: red
  bool BoxesVisible = false;    // tolerance and "Von Bis" boxes
};

// The Einfaedeln panel.
struct EinfaedelnPanel {
  sim::CheckedArray<std::string, 1, 4> Vaus{};  // "Vaus [1] " .. "Vaus [4] "
  sim::CheckedArray<bool, 1, 4> VausVisible{};
  bool VausEditsEnabled = true;
  std::string W0Eingegeben, W0Optimiert;  // "Wr0 eingegeben ", "  Wr0    optimiert"
  bool W0EditsEnabled = false;
  std::string Differenz1, Differenz2;
  std::string DummyLaenge;  // "DUMMY Lange : "
  std::string Auslauf;      // "Auslaufgeschwindigkeit : "
  bool AuslaufEnabled = false;
  bool VausChoiceEnabled = false;  // "OPTIMIEREN nach Auslaufgeschwindigkeit Vaus"
  bool VausChoice = false;         // checked; otherwise the W0 choice
  std::string VausChoiceCaption = "OPTIMIEREN nach Auslaufgeschwindigkeit Vaus";
  bool AusgabenAktualisieren = false;  // "Ausgaben aktualisieren" shown (red)
  bool StopVisible = false;
};

struct OptimDisplay {
  std::vector<ListItem> SimFaelle;  // "Simulationsfall"
  int SimFallIndex = -1;
  std::vector<ListItem> Experimente;                       // items of the four experiment lists
  sim::CheckedArray<int, 1, kExperimentSlots> ExpIndex{};  // selection per list, -1 none
  sim::CheckedArray<std::string, 1, kExperimentSlots> ZirivoLabel{}, GleisLabel{};
  // Test radio buttons of slots 2..4 and the one checked (0 none).
  sim::CheckedArray<bool, 2, kExperimentSlots> TestEnabled{};
  int TestSlot = 0;
  std::vector<std::string> SlotNames;  // the row chooser's items

  bool PanelOptimVisible = false;
  bool PanelEinfaedelnVisible = false;
  bool ZeichnenEnabled = false;
  bool Btn2WgGruppeVisible = false;
  sim::CheckedArray<SequenceRow, 1, kPositions> Rows{};
  std::string Anzahl = "1";   // "Anzahl der Wagegruppen : "
  std::string MinimalesWert;  // "Minimales Wert"
  // The case chooser of a row (omNormal): the row last clicked (0 none),
  // the chooser's text and whether it is shown.
  int ChooserRow = 0;
  std::string ChooserText;
  bool ChooserVisible = false;
  EinfaedelnPanel Einf;
};

class Optimisation {
 public:
  // engine null: the simulation core's engine on store and read.
  Optimisation(sim::SimulationStore& store, data::TDataLoadDM& read, UserDialogs& dialogs, OptimHost& host,
               OptimSlots& optSlots, OptimState& state, sim::RunEngine* engine = nullptr);
  ~Optimisation();
  Optimisation(const Optimisation&) = delete;
  Optimisation& operator=(const Optimisation&) = delete;

  const OptimDisplay& Display() const { return display_; }
  OptimState& State() { return state_; }
  OptimSlots& Slots() { return slots_; }

  // ---- window lifecycle -----------------------------------------------------------
  // The window was created: the read view on the current project, the
  // simulation cases listed, none chosen, the slots emptied, the gap group
  // reset, the exit speed of comparison 1.5 m/s, OptimAktiv on.
  void Open();
  // On activation: a chosen simulation case that no longer exists is dropped.
  void Activate();
  // The window closes: OptimAktiv off, the graph window freed. Only Open,
  // Close and the destructor write OptimAktiv.
  void Close();

  // ---- slots -------------------------------------------------------------------------
  std::int32_t CurrentSimFall() const { return fCurrSimFallID_; }
  // Positions the read view on the chosen simulation case; false when not found.
  bool LocateSimFall();
  void FillSimFallCombo();
  void FillExperimentCombo();
  // Slots 1..4 empty, the experiment lists refilled without a selection.
  void ClearSlots();
  // Loads the stored experiment `name` of the chosen case into slot a
  // (1..4). An empty name, or a name the case does not hold, empties the
  // slot silently; a slot whose runs the core refuses ends up empty.
  void LoadSlot(int a, const std::string& name);
  void ShowSlotInfo();
  void FillSlotCombo();
  // LaufStart of the slot's experiment; its group's buffer takes the result.
  void SimulateSlot(int a);
  // The user chose item `index` (-1: none) of experiment list k (1..4).
  // Refilling the lists never calls this.
  void ExpComboBoxChange(int k, int index);
  // "Implizite aussuchen": the case's stored experiments by the name rule.
  void BtnImplizitClick();
  // The user chose a simulation case (-1 none).
  void SimFallComboBoxChange(std::int32_t id);
  // The test radio button of slot a (2..4) was clicked.
  void ChooseTestSlot(int a);

  // ---- sequences ------------------------------------------------------------------
  void ButtonNachfolgeClick();        // "NACHFOLGE für Normallauf"
  void btnZielbremsNachfolgeClick();  // "NACHFOLGE für Zielbremsung"
  void btnPermutationenClick();       // "PERMUTATIONEN"
  void btnEinfadelnClick();           // "EINFÄDELN"
  // Offsets, start times and the table for n positions; reset forgets the
  // filled "Zeitversatz verwendet" edits.
  void ShowZugfolge(int n, bool reset);
  // The checked test slot (2..4), or 0 after "Kein Testfall definiert!".
  int GetTestSlot();

  // ---- runs shown in the run diagram -------------------------------------------------
  // A run for the graph window's run diagram, with the values it is drawn
  // from (table positions in m, speeds m/s; a negative vEnd draws no target).
  struct RunToShow {
    sim::TWagenGruppeN* group = nullptr;  // its Resultate are drawn
    std::string experiment;               // named in the caption
    double xStart = 0.0, vStart = 0.0, xEnd = 0.0, vEnd = 0.0;
  };
  // "Test" of slot a: the slot's run read back into the simulation data, in
  // mode "Normaler Lauf", up to the run length; nothing for an empty slot.
  std::optional<RunToShow> SlotRun(int a);
  // "2 WG Gruppe": the reference's target braking with the test group's as
  // the second group, the simulation data's Zeitversatz (and the start of
  // position 2) the head start of the test group over the reference at the
  // push speed (kFallbackZeitversatz without one); nothing without a test
  // slot or without the reference's target braking.
  std::optional<RunToShow> TargetBrakingRun();
  // "Experiment Name zeigen".
  void ExperimentNameZeigenClick(bool on) { state_.ExperimentNameZeigen = on; }
  // Simulates test slot a and evaluates it against the reference.
  void EvalNachfolge(int a);
  // For the drivers: the retarder (1..) the evaluation varies instead of
  // the last code-6 retarder before the end of the switches; 0 restores that.
  void SetRetarderChoice(int n) { retarderChoice_ = n; }
  // The minimal reserves of positions 1..n-1 and their table display.
  void CalcMinReserves(int n);
  // The four sequence buttons released, the sequence panel hidden.
  void ResetModeButtons();

  // ---- handlers of the sequence table -----------------------------------------------
  void EditZFolgeEnter();
  // texts[i-1]: the "Zeitversatz verwendet" edit of row i = 1..12.
  void EditZFolgeExit(const std::vector<std::string>& texts);
  void SetVersatzEdit(int row, const std::string& text) { display_.Rows[row].VersatzEdit = text; }
  void Edit5Enter();
  void Edit5Exit(const std::string& text);
  void CheckBox1MouseUp(int row, bool nowChecked);  // "Von Bis"
  void CheckBox40Click(bool checked);               // "Alle Toleranzen "
  void TolPlusClick(int row, bool checked);
  void TolMinusClick(int row, bool checked);
  void CheckBoxZeigeReservClick(bool checked);
  void Edit25Enter();
  void Edit25Click(const std::string& text);  // also UpDown1 and Enter in the edit
  void Edit25Exit(const std::string& text);
  // Whether a click on a row's name opens the chooser of its case: only in
  // omNormal, on a row of the sequence that holds a case.
  bool RowChoosable(int row) const;
  // Shows the case chooser over such a row.
  void LabelClick(int row);
  void ComboBox1Change(const std::string& text);
  void ComboBox1Exit(const std::string& text);

  // ---- searches ---------------------------------------------------------------------
  Trial EvalTrialVaus(int a, double v);
  Trial EvalTrialW0(int a, double w);
  // Refused without a varied retarder, resp. for a group whose wagons have
  // different W0 values, before any trial.
  SearchEnd OptimizeVaus(int a);
  SearchEnd OptimizeW0(int a);
  void ShowDiffVaus(int a);
  void ShowDiffW0(int a);
  void OptimierungBtnClick();  // "OPTIMIEREN"
  void Button1Click();         // "STOP"
  void Button4Click();         // "Ende"
  // An optional limit of the trial runs of one search (0: none); reaching it
  // ends the search like STOP.
  void SetMaxTrials(int k) { maxTrials_ = k; }
  int TrialCount() const { return trials_; }
  bool Searching() const { return searching_; }

  // ---- edits of the Einfaedeln panel --------------------------------------------------
  // A number edit (offsets, exit speeds, W0, gap length, exit speed of
  // comparison) is left with `text`: true when it is empty or a number of
  // the current format. Otherwise "Unkorrekte Eingabe: <text>" is shown and
  // false returned: nothing is taken, and the window keeps the text and the
  // focus in the edit. While typing, a text that is no number is left as it
  // is (no value taken, no trial, no refill).
  bool NumberAccepted(const std::string& text);
  void RadioButton4Click(bool vausChoice, bool byUser);
  void Edit6Enter();
  void Edit6Exit(const std::string& text);
  // A change while the edit has the focus: one trial for 0 < VAuslauf < 8.
  void Edit6Change(const std::string& text);
  void VausEditEnter(int edit);                            // edit 1..4
  void VausEditChange(int edit, const std::string& text);  // while it has the focus
  void VausEditExit(int edit);
  void Button6Click();  // "Ausgaben aktualisieren"
  void Edit10Enter();
  void Edit10Exit(const std::string& text);
  void Edit10KeyUp(const std::string& text);  // every key released in the edit
  void Edit11Enter();
  void Edit11Exit(const std::string& text);
  void Edit11Change(const std::string& text);  // while it has the focus

  // "Zeichnen": false after "Permutationen sind nicht korrekt definiert.";
  // otherwise the reserves are computed and the range prepared for the diagram.
  bool PrepareDiagram();

 private:
  data::TDataLoadDM& Read() { return read_; }
  sim::TSimExperiment& Experiment(int a);
  void CopyWorkingCurves(int a);
  void EmptySlot(int a);
  void CommonSetUp(OptimMode mode);
  void FinishSetUp();
  // The common end of the three Nachfolge set-ups for n positions.
  void ShowSequence(int n, bool alleToleranzen, bool zielbremsung);
  void ShowTableRows(int n);
  void ShowReserves(int n);
  void ShowDifferences();
  void ShowVausEdit(int edit, double value, int precision);
  int RetarderOfEdit(int edit) const;
  void Button6Set(bool on);
  void BrakingCheckOfReference();
  SearchCallbacks Callbacks(std::function<Trial(double)> trial, std::function<void()> display);
  // Runs the trial loop of a search between the host's TrialsBegin and TrialsEnd.
  SearchEnd RunTrials(const std::function<SearchEnd()>& trials);
  bool EqualW0(int a);
  void RunTrial(int a);
  Trial FinishTrial(int a, double value);

  sim::SimulationStore& store_;
  data::TDataLoadDM& read_;
  UserDialogs& dialogs_;
  OptimHost& host_;
  OptimSlots& slots_;
  OptimState& state_;
  std::unique_ptr<sim::RunEngine> ownEngine_;
  sim::RunEngine& engine_;
  std::unique_ptr<sim::RunModes> modes_;
  OptimDisplay display_;
  std::int32_t fCurrSimFallID_ = -1;
  int retarderChoice_ = 0;
  int maxTrials_ = 0;
  int trials_ = 0;
  bool searching_ = false;
};

// Key filters of the number edits: + , - . / and the digits pass, every
// other character (control characters included) is discarded.
bool NumKeyPasses(char32_t c);
// The integer edit: a digit passes, except 0 while the edit is empty.
bool IntegerKeyPasses(char32_t c, bool editEmpty);

}  // namespace vel::optim
