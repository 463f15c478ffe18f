// The rules of the simulation-run window ("Simulationslauf") without its
// widgets: the experiment being edited and run (element 6 of the process-wide
// experiments), its mapping to the edits in each run mode, the simulation
// case, track and wagon groups chosen, the stale state of the result, the
// compute command and the result state and summary shown.
//
// The controller keeps the state of every control as plain values (texts,
// selections, enabled and visible flags); the window shows them after each
// command and hands every user action to the matching method. Everything the
// window needs from the program around it (the application-wide selection,
// the results and graph windows, the message queue) comes through SimLaufHost;
// what other windows change (the input data, the cases before an
// optimisation) is told to it through InputDataChanged and
// SimulationCaseReloadRequested, and it reloads on its next activation.
//
// Positions in metres: edits show table positions, the experiment keeps the
// normal-run start as a track position. Speeds m/s, times s.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/views.h"
#include "graphics/run_show.h"
#include "platform/user_dialogs.h"
#include "runs/experiment_store.h"
#include "runs/result_summary.h"
#include "runs/run_window_rules.h"
#include "sim/input_protocol.h"
#include "sim/result_protocol.h"
#include "sim/run_modes.h"
#include "sim/sim_store.h"

namespace vel::runs {

// What the graph window is asked to draw for the run on display: the group
// of the run mode with its nominal start and end, and the window's caption.
struct GraphRequest {
  graphics::ShowRunArguments run;
  std::string caption;
};

class SimLaufHost {
 public:
  virtual ~SimLaufHost() = default;
  // The application-wide selection (ids -1 when none).
  virtual std::int32_t AktualProjektID() const = 0;
  virtual std::int32_t AktualSimFallID() const = 0;
  virtual void SetAktualSimFallID(std::int32_t id) = 0;
  // The numeric results window (nothing happens while it is closed).
  virtual bool NumResultsOpen() const = 0;
  virtual void OpenNumResults() = 0;
  virtual void CloseNumResults() = 0;
  virtual void ResetNumResults() = 0;
  virtual void PresentNumResults(sim::TSimExperiment& exp) = 0;
  // The graph window (nothing happens while it is closed): ShowGraph sets
  // its caption and shows the displayed result in the run diagram, rewinding
  // the animation.
  virtual bool GraphOpen() const = 0;
  virtual void CloseGraph() = 0;
  virtual void ShowGraph(const GraphRequest& request) = 0;
  // Whether the run diagram shows the second wagon group.
  virtual void SetShowSecond(bool on) = 0;
  // The views the simulation core notifies when the displayed mode changes.
  virtual sim::ResultViews& Views() = 0;
  // Lets pending paint events through before a run.
  virtual void ProcessMessages() {}
};

struct ListItem {
  std::string text;
  std::int32_t id = -1;
  bool operator==(const ListItem&) const = default;
};

struct EditState {
  std::string text;
  bool enabled = true;
  bool visible = true;
};

// The result state line and the message box below it.
struct ResultState {
  std::string text;
  LabelColour colour = LabelColour::WindowText;
  bool bold = false;
  std::string messages;  // the run's message; shown when not empty
  bool messagesVisible = false;
  bool summaryVisible = false;
};

// What the compute command did. Kept: the name is that of a stored
// experiment of another run mode and the user chose not to replace it.
enum class ComputeOutcome { NoName, Computed, Refused, Kept };

// The question before a stored experiment of run mode `storedMode` is
// replaced by a run of `mode`.
std::string ReplaceQuestion(const std::string& name, int storedMode, int mode);

class SimLaufController {
 public:
  SimLaufController(sim::SimulationStore& store, data::DataModules& modules, UserDialogs& dialogs,
                    SimLaufHost& host, const sim::TextMeasurer& measurer, const sim::ProtocolClock& clock);
  ~SimLaufController();
  SimLaufController(const SimLaufController&) = delete;
  SimLaufController& operator=(const SimLaufController&) = delete;

  // ---- lifecycle -------------------------------------------------------------
  // (Re)loads the window for the current project; at once when the project is
  // the loaded one and the input data did not change.
  void LoadProjekt();
  // On every activation: reloads the project when it is another one or the
  // input data changed, or rebuilds the experiment list when a reload of the
  // cases was asked for or another case is current.
  void FormActivate();
  // The input editor changed the input data (SimLaufDatenGeaendert).
  void InputDataChanged() { simLaufDatenGeaendert_ = true; }
  // The cases are to be read again before an optimisation (SimFallNeuLaden).
  void SimulationCaseReloadRequested() { simFallNeuLaden_ = true; }

  // ---- simulation case, experiment -------------------------------------------
  const std::vector<ListItem>& SimFaelle() const { return simFaelle_; }
  std::int32_t SelectedSimFall() const { return selectedSimFall_; }
  void ChooseSimFall(std::int32_t id);

  const std::vector<std::string>& ExperimentNames() const { return experimentNames_; }
  int ExperimentIndex() const { return experimentIndex_; }
  const std::string& ExperimentText() const { return experimentText_; }
  void SetExperimentText(const std::string& text) { experimentText_ = text; }
  // The list drops down: rebuilt from the stored experiments.
  void FillExperimentCombo();
  // The list closed with item `index` selected.
  void PickExperiment(int index);
  void DeleteExperimentCommand();  // "Experiment löschen"
  void ResetCommand();             // "Daten rücksetzen"
  bool AutoSuggestName() const { return autoSuggestName_; }
  void SetAutoSuggestName(bool on);
  bool AlleResSpeichern() const { return alleResSpeichern_; }
  void SetAlleResSpeichern(bool on) { alleResSpeichern_ = on; }

  // ---- run mode ----------------------------------------------------------------
  int Mode() const { return store_.SimModus; }
  // The user chose a mode tab.
  void ChooseMode(int mode);

  // ---- track and groups ----------------------------------------------------------
  const std::vector<ListItem>& Tracks() const { return tracks_; }
  std::int32_t SelectedTrack() const { return exp_->IDGleis(); }
  void ChooseTrack(std::int32_t id);
  // Bahnhof, Berggleis, Richtungsgleis, Variante, Bemerkung of the track.
  const std::array<std::string, 5>& TrackInfo() const { return trackInfo_; }
  // Names of the track's gradient, curve, retarder, switch, rolling-resistance,
  // air-resistance and effect-zone variants ("---" when missing).
  const std::array<std::string, 7>& VariantNames() const { return variantNames_; }

  const std::vector<ListItem>& Groups() const { return groups_; }
  std::int32_t Group1() const { return exp_->_IDWG1; }
  std::int32_t Group2() const { return exp_->_IDWG2; }
  std::int32_t TrainGroup() const { return exp_->_IDWGZug; }
  void ChooseGroup1(std::int32_t id);
  void ChooseGroup2(std::int32_t id);
  void ChooseTrainGroup(std::int32_t id);
  bool SecondGroupChecked() const { return secondChecked_; }
  bool TrainGroupChecked() const { return trainChecked_; }
  void SetSecondGroupChecked(bool on);
  void SetTrainGroupChecked(bool on);
  bool SecondGroupPanelVisible() const { return Mode() != sim::kModeZulauf; }
  bool TrainGroupPanelVisible() const { return Mode() == sim::kModeZulauf; }
  const std::string& AxleLoadText() const { return axleLoadText_; }
  const std::string& TrainWeightText() const { return trainWeightText_; }

  // ---- numeric edits ---------------------------------------------------------------
  const EditState& Edit(NumEdit e) const { return edits_[static_cast<std::size_t>(e)]; }
  // The captions over the end/target edit, the target-speed edit and the
  // start-speed edit in the current mode.
  std::string XZielCaption() const;
  std::string VZielCaption() const;
  std::string VStartCaption() const;
  void EnterEdit(NumEdit e, const std::string& text);
  void EditChanged(NumEdit e, const std::string& text);
  // False when the text was rejected (the box has been shown, the edit shows
  // its previous value again and should get the focus back).
  bool LeaveEdit(NumEdit e, const std::string& text);

  bool GeschwGueltig() const { return exp_->_VausGleisRespect; }
  bool GeschwGueltigVisible() const { return Mode() != sim::kModeNormalerLauf; }
  void SetGeschwGueltig(bool on);
  std::string MaxSpeedCaption() const;
  std::string MaxSpeedText() const;

  // ---- compute and results ------------------------------------------------------------
  // A name stored under another run mode asks the user first: a run of the
  // mode on display replaces the stored experiment only after "Ja".
  ComputeOutcome Compute();
  // With deferred saving the compute command stores the rows but leaves the
  // write of the database file to SavePendingFile, which the window calls as
  // soon as the result is on the screen (the file write is the slowest part
  // of a run). Without it the file is written inside Compute.
  void SetDeferFileSave(bool on) { deferFileSave_ = on; }
  bool FileSavePending() const { return fileSavePending_; }
  void SavePendingFile();
  bool Stale() const { return sbHigh_; }  // "Berechnen" red and bold
  const ResultState& State() const { return state_; }
  const ResultSummary& Summary() const { return summary_; }
  // "Numerische Ausgaben": the displayed run into the global arrays, then the
  // results window filled when it is open.
  void PresentNumResults();
  void ShowGraphResults();

  // ---- window frame --------------------------------------------------------------------
  std::string Caption() const { return caption_; }
  // The experiment panel, the mode tabs and the results group: shown and
  // enabled only while a simulation case is chosen.
  bool CasePanelsVisible() const { return casePanelsVisible_; }

  sim::TSimExperiment& Experiment() { return *exp_; }
  sim::RunModes& RunModes() { return *modes_; }
  bool Loading() const { return fLoading_; }

 private:
  // Data access.
  data::TSimDM& Sim() { return modules_.SimDM; }
  data::TDataLoadDM& Read() { return modules_.DataLoadDM; }
  void CloneViews();
  bool LocateCase(std::int32_t id);
  // True unless `name` is stored under another run mode and the user keeps it.
  bool ReplaceConfirmed(const std::string& name, int mode);
  void FillSimFaelle();
  void FillTracks();
  void FillGroupLists();
  std::string GroupName(std::int32_t id) const;
  void ShowGleisVariants();

  // Loading the case and its experiment, the groups, the controls and the
  // result state (the steps of the window's commands).
  void ReloadExperiment();
  void UpdateSimFall();
  void InitExperimentSelection();
  void LoadExperiment();
  void InitExperiment();
  void ApplyExperimentMode(int mode);
  void TabChanged(int mode);
  void SetWagGrp1(std::int32_t id);
  void SetWagGrp2(std::int32_t id);
  void SetWagGrpZug(std::int32_t id);
  void GroupChangeTail();
  void UpdateStartPosition(bool recompute);
  void FillControls();
  void ApplySuggestedName();
  std::string SuggestedName() const;
  void SetBerechnenState(bool stale);
  void ShowResultState();
  void CloseResultWindows();
  void ClearResults();
  void ShowResults();
  void RunSummary();
  void EmptyDisplayed();
  bool ReadGroup(sim::TWagenGruppeN& group, std::int32_t id, bool neu, sim::TColor colour);
  std::string EditShownText(NumEdit e) const;

  sim::SimulationStore& store_;
  data::DataModules& modules_;
  UserDialogs& dialogs_;
  SimLaufHost& host_;
  const sim::TextMeasurer& measurer_;
  const sim::ProtocolClock& clock_;
  std::unique_ptr<sim::StoreEngine> engine_;
  std::unique_ptr<sim::RunModes> modes_;
  sim::TSimExperiment* exp_;

  Separators separators_;
  bool autoSuggestName_ = true;
  bool alleResSpeichern_ = true;
  std::string fAktiveEditText_;
  std::int32_t loadedProjekt_ = -1;
  std::int32_t loadedSimfall_ = -1;
  bool simLaufDatenGeaendert_ = false;  // the input data changed since the last load
  bool simFallNeuLaden_ = false;        // the experiment list is to be rebuilt
  std::string fNSimFall_;
  bool sbHigh_ = true;
  bool fLoading_ = false;
  // The refusal of the last compute command, kept for the result state.
  bool refused_ = false;
  bool deferFileSave_ = false;
  bool fileSavePending_ = false;
  std::string refusalMessage_;

  std::vector<ListItem> simFaelle_;
  std::int32_t selectedSimFall_ = -1;
  std::vector<std::string> experimentNames_;
  int experimentIndex_ = -1;
  std::string experimentText_;
  std::vector<ListItem> tracks_;
  std::array<std::string, 5> trackInfo_;
  std::array<std::string, 7> variantNames_;
  std::vector<ListItem> groups_;
  bool secondChecked_ = false;
  bool trainChecked_ = false;
  std::string axleLoadText_, trainWeightText_;
  std::array<EditState, kNumEditCount> edits_;
  ResultState state_;
  ResultSummary summary_ = ResultSummary::Initial();
  std::string caption_ = "Simulationslauf";
  bool casePanelsVisible_ = false;
};

}  // namespace vel::runs
