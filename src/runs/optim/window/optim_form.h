// TFOptim, the optimisation window "Optimierung": a child window of the main
// window in which the user picks a simulation case and up to four of its
// stored experiments (the slots), sets up one of the four sequences, reads
// and edits the time offsets, tolerance choices and minimal reserves, draws
// the optimisation diagram in the graph window and, in the Einfaedeln
// sequence, runs the exit-speed or basic-resistance search.
//
// The window only presents: every rule is in Optimisation (the state of its
// controls in Display()), the picture in OptimDiagram. After each handler the
// controls are refreshed from Display().
//
// While a search runs, the message queue is pumped after every trial with
// all events, so that STOP can be clicked; a SearchGate then lets input reach
// STOP only, the main window's menus are disabled, and closing this window
// or the main window is deferred until the search has returned. The gate
// closes only around the trial runs: the search's questions (before) and
// messages (after) are answered as usual.
//
// OptimAktiv of the optimisation state (set by Optimisation, read by the
// diagram) is on exactly while the window exists, also while the graph
// window shows a run.
// Closing frees the graph window and enables the run window's action again
// (the main window recomputes it when a child closes).
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "graphics/graph_context.h"
#include "runs/optim/diagram/optim_diagram.h"
#include "runs/optim/optimisation.h"
#include "shell/child_window.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace vel::shell {
class TMainForm;
}
namespace vel::graphics {
class TGrPlocha;
}

namespace vel::optim {

class SearchGate;

// The slots and the optimisation state of the process: they outlive the
// window (a reopened window keeps the sequence until the next set-up).
struct OptimProcess {
  OptimSlots Slots;
  OptimState State;
  static OptimProcess& Current();
};

class TFOptim : public shell::TChildAncestorForm {
  Q_OBJECT

 public:
  TFOptim(shell::TMainForm& main, sim::SimulationStore& store, OptimSlots& optSlots, OptimState& state,
          graphics::GraphContext& context, QWidget* parent = nullptr);
  ~TFOptim() override;

  Optimisation& Core() { return *core_; }
  OptimDiagram& Diagram() { return *diagram_; }
  SearchGate& Gate() { return *gate_; }
  bool Searching() const { return core_->Searching(); }
  // A close was asked for while a search ran; the window closes when it returns.
  bool ClosePending() const { return closePending_; }

  // Refreshes every control from the core's display state.
  void ShowDisplay();
  void GrowToContents();
  // Frees the graph window (before every new picture and set-up).
  void ZrusGrafVystup();

  // ---- controls (tests drive them)
  QComboBox* SimFallComboBox;
  std::array<QComboBox*, 5> ExpComboBox{};   // [1..4]: GS, NS, NG, GG
  std::array<QToolButton*, 5> TestBtn{};     // [1..4]
  std::array<QRadioButton*, 5> TestRadio{};  // [2..4]: RadioButton1..3
  QPushButton* BtnImplizit;
  std::array<QLabel*, 5> ZirivoLabel{}, GleisLabel{};  // [0]: the column headings
  QToolButton *btnNormalNachfolge, *btnZielbremsNachfolge, *btnEinfadeln, *btnPermutationen, *btnEnde;
  QWidget* PanelOptim;
  struct Row {
    QLabel *Name = nullptr, *Laenge = nullptr, *VersatzBerechnet = nullptr, *Reserve = nullptr;
    QLineEdit* Versatz = nullptr;  // rows 1..12
    QCheckBox *TolPlus = nullptr, *TolMinus = nullptr, *VonBis = nullptr;
  };
  std::array<Row, kPositions + 1> Rows{};  // [1..13]
  QLineEdit* Edit25;
  QSpinBox* UpDown1;
  QCheckBox* CheckBox40;
  QLabel* Label86;
  QPushButton *ZeichnenBtn, *Button4;
  QCheckBox *SimFallNameZeigen, *CheckBoxZeigeReserv;
  QPushButton* btn2WgGruppe;
  QComboBox* ComboBox1;
  QWidget* PanelEinfadeln;
  std::array<QLineEdit*, 5> VausEdit{};  // [1..4]: Edit1..Edit4
  QPushButton* Button6a;
  QRadioButton *RadioButton4, *RadioButton5;
  QLineEdit *Edit10, *Edit11, *Edit5, *Edit6;
  QLabel *Label67, *Label68;
  QPushButton *OptimierungBtn, *Button1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Host;
  QWidget* BuildSlotPanel();
  QWidget* BuildModePanel();
  QWidget* BuildOptimPanel();
  // The panel's table of the groups' sequence and the counts, switches and buttons below it.
  QWidget* BuildSequenceTable();
  QGridLayout* BuildSequenceFooter();
  QWidget* BuildEinfadelnPanel();
  void SetTabOrder();
  void Connect();
  // The parts of ShowDisplay, one per area of the window.
  void ShowSlots(const OptimDisplay& d);
  bool ShowMode(const OptimDisplay& d);
  void ShowSequenceRow(int i, const SequenceRow& s);
  void ShowSequenceOptions(const OptimDisplay& d);
  void ShowSlotChooser(const OptimDisplay& d);
  void ShowEinfaedelnPanel(const EinfaedelnPanel& e);
  void ShowEditText(QLineEdit* edit, const std::string& text);
  // Runs a handler of the core and shows the result; a failure is shown as a message.
  void Guarded(const std::function<void()>& work);
  void Search();
  // The gate around the trial runs of a search (menus disabled meanwhile).
  void CloseGate();
  void OpenGate();
  void TestBtnClick(int a);
  void DrawDiagram();
  // Shows a run of the optimisation in the run diagram, with its second group.
  void ShowRunDiagram(const Optimisation::RunToShow& run, bool second);
  void ShowTargetBraking();
  graphics::TGrPlocha* OpenGraph();
  void FocusIn(QObject* watched);
  void FocusOut(QObject* watched);
  bool IsNumberEdit(QObject* watched) const;
  // Leaving a number edit with a text that is no number: the core's message,
  // and the focus back in the edit (true); false when it may be left.
  bool RefuseLeaving(QLineEdit* edit);

  shell::TMainForm& main_;
  sim::SimulationStore& store_;
  OptimState& state_;
  graphics::GraphContext& context_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<Optimisation> core_;
  std::unique_ptr<OptimDiagram> diagram_;
  std::unique_ptr<SearchGate> gate_;
  QPointer<graphics::TGrPlocha> graph_;
  bool refreshing_ = false;
  QObject* entering_ = nullptr;  // the edit whose focus-in is being handled
  QPointer<QLineEdit> refused_;  // a number edit refused on leaving, until its focus is back
  bool closePending_ = false;
  bool menusEnabled_ = true;
  // Windows whose close the gate refused during the trials.
  std::vector<QPointer<QWidget>> refusedCloses_;
};

// Registers the optimisation window (and the graph window, when no one has)
// with the main window; the window works on the process's simulation store,
// optimisation and graph context.
void RegisterOptimWindow(shell::TMainForm& main, sim::SimulationStore& store);

}  // namespace vel::optim
