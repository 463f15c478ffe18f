// TSimLaufForm, the simulation-run window ("Simulationslauf", help 7000): a
// child window of the main frame in which the user runs one experiment of
// the current simulation case. The rules live in SimLaufController; the
// window shows its state after every command and hands every user action to
// it. At most one instance exists (SimLaufForm points to it while open). It
// works on the simulation store it is given, reaches the results window
// through the main window's child windows and hears of changed input data
// through the main window's signals.
#pragma once

#include <QPointer>
#include <array>
#include <memory>

#include "runs/sim_lauf_controller.h"
#include "shell/child_window.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;
class QToolButton;
class QWidget;

namespace vel::shell {
class TMainForm;
}

namespace vel::runs {

class TSimLaufForm;
class MainWindowHost;

// The open run window; nullptr while none is open.
inline TSimLaufForm* SimLaufForm = nullptr;

class TSimLaufForm : public shell::TChildAncestorForm {
  Q_OBJECT
 public:
  TSimLaufForm(shell::TMainForm& main, sim::SimulationStore& store, QWidget* parent = nullptr);
  ~TSimLaufForm() override;

  SimLaufController& Controller() { return *controller_; }
  // Reloads the window for the current project (the main window calls it
  // after every change of the selection).
  void ReloadProject() override;
  void LoadProjekt();

  // Shows the controller's state in the controls.
  void Refresh();

  // The controls, for the tests.
  QComboBox* SimFallLookupCB = nullptr;
  QPushButton* EingabeBtn = nullptr;
  QComboBox* CBSimExpAuswahlN = nullptr;
  QPushButton* BtnDelAusgabeDB = nullptr;
  QCheckBox* AutoExpNameCB = nullptr;
  QCheckBox* AlleResSpeichernCB = nullptr;
  QPushButton* BtnClearSimExp = nullptr;
  QTabBar* ExperimentModeTC = nullptr;
  QComboBox* GleisDBLCB = nullptr;
  QComboBox* WagGrp1NCB = nullptr;
  QComboBox* WagGrp2NCB = nullptr;
  QComboBox* WagGrpZugNCB = nullptr;
  QCheckBox* WagGrp2CheckBox = nullptr;
  QCheckBox* WagGrpZugCheckbox = nullptr;
  QCheckBox* GeschwGultigCB = nullptr;
  std::array<QLineEdit*, kNumEditCount> Edits{};
  QPushButton* BerechnenBtn = nullptr;
  QLabel* ResultLabel = nullptr;
  QTextEdit* MessagesRE = nullptr;
  QWidget* ResultsPanel = nullptr;
  QToolButton* GraphResBtn = nullptr;
  QToolButton* NumResBtn = nullptr;
  // The summary labels (LabelRp0.., LabelR0.., LabelB.., see result_summary.h).
  std::array<QLabel*, 5> LabelRp{};
  std::array<QLabel*, 10> LabelR{};
  std::array<QLabel*, 10> LabelB{};
  QLabel* LabelBt7 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildHeader();
  QWidget* BuildExperimentPanel();
  QWidget* BuildInputs();
  QGroupBox* BuildTrackGroup(QWidget* parent);
  QGroupBox* BuildWagonGroups(QWidget* parent);
  QWidget* BuildSecondGroupPanel(QWidget* parent);
  QWidget* BuildTrainGroupPanel(QWidget* parent);
  QGroupBox* BuildRunParameters(QWidget* parent);
  QWidget* BuildResults();
  QWidget* BuildSummary();
  // The parts of Refresh, one per area of the window.
  void ShowHeader(const SimLaufController& c);
  void ShowCasePanels(const SimLaufController& c);
  void ShowExperiment(const SimLaufController& c);
  void ShowTrack(const SimLaufController& c);
  void ShowWagonGroups(const SimLaufController& c);
  void ShowRunParameters(const SimLaufController& c);
  void ShowMaxSpeed(const SimLaufController& c);
  void ShowComputeButton(const SimLaufController& c);
  void ShowResultState(const SimLaufController& c);
  void ShowSummary(const SimLaufController& c);
  void ApplyLabel(QLabel* label, const LabelState& state);
  void FillCombo(QComboBox* box, const std::vector<ListItem>& items, std::int32_t selected, bool withNone);
  void Guarded(const std::function<void()>& action);
  void OnCompute();
  void OnNumResToggled(bool on);
  void OnGraphResToggled(bool on);
  // The two result buttons checked exactly while their window exists.
  void ShowResultWindowButtons();
  NumEdit EditOf(QObject* object, bool* found) const;

  shell::TMainForm& main_;
  std::unique_ptr<MainWindowHost> host_;
  std::unique_ptr<sim::TextMeasurer> measurer_;
  std::unique_ptr<sim::ProtocolClock> clock_;
  std::unique_ptr<SimLaufController> controller_;
  QWidget* experimentPanel_ = nullptr;
  QWidget* inputs_ = nullptr;
  QGroupBox* resultsGroup_ = nullptr;
  QWidget* secondPanel_ = nullptr;
  QWidget* trainPanel_ = nullptr;
  QWidget* maxSpeedPanel_ = nullptr;
  QLabel* maxSpeedCaption_ = nullptr;
  QLabel* maxSpeedValue_ = nullptr;
  QLabel* axleLoad_ = nullptr;
  QLabel* axleLoadCaption_ = nullptr;
  QLabel* trainWeight_ = nullptr;
  QLabel* trainWeightCaption_ = nullptr;
  std::array<QLabel*, kNumEditCount> editCaptions_{};
  std::array<QLabel*, 5> trackInfo_{};
  std::array<QLabel*, 7> variantLabels_{};
  bool refreshing_ = false;
  bool leaving_ = false;
};

// The bridge between the run window's rules and the main window: the
// selection from the application state, the results window through the main
// window's child windows.
class MainWindowHost : public SimLaufHost {
 public:
  explicit MainWindowHost(shell::TMainForm& main);
  ~MainWindowHost() override;
  std::int32_t AktualProjektID() const override;
  std::int32_t AktualSimFallID() const override;
  void SetAktualSimFallID(std::int32_t id) override;
  bool NumResultsOpen() const override;
  void OpenNumResults() override;
  void CloseNumResults() override;
  void ResetNumResults() override;
  void PresentNumResults(sim::TSimExperiment& exp) override;
  void ProcessMessages() override;
  sim::ResultViews& Views() override;
  bool GraphOpen() const override;
  void CloseGraph() override;
  void ShowGraph(const GraphRequest& request) override;
  void SetShowSecond(bool on) override;

 private:
  shell::TMainForm& main_;
  std::unique_ptr<sim::ResultViews> views_;
};

}  // namespace vel::runs
