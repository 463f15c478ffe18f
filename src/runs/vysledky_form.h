// TfrmVysledky, the numeric results window ("Numerische Resultate"): the
// displayed run in numbers. The stored protocol texts of the experiment
// (Gesamtausgabe, Eingabedaten), and a grid with one row per integration
// step, event or retarder record (Resultate, Resultate - Detail, Ereignisse,
// BKINA) drawn from the global per-step arrays through ResultsGrid and its
// table model (models/results_table_model.h).
//
// At most one instance exists, a child window of the main frame
// (ChildWindowKind::Vysledky, found with ResultsWindowOf). It reads the
// simulation store it is given. The run window fills it (PresentResultate)
// and resets it before every run (ResetView); the simulation core keeps its
// grid on the same distance when the displayed run changes (GetGridDistance,
// ScrollGridToDistance).
#pragma once

#include <QHeaderView>
#include <QPointer>
#include <array>
#include <memory>

#include "models/results_table_model.h"
#include "runs/report/report_setting.h"
#include "runs/results_grid.h"
#include "shell/child_window.h"
#include "sim/experiment.h"
#include "sim/sim_store.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;

namespace vel::shell {
class TMainForm;
}
namespace vel::report {
class TCode8Panel;
}

namespace vel::runs {

// The header row: three lines per column, line 3 in red where the view says
// so, and in the view BKINA the two group captions over the retarder columns.
class ResultsHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  ResultsHeaderView(ResultsGrid& grid, QWidget* parent = nullptr);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* event) override;
  QSize sizeHint() const override;

 private:
  ResultsGrid& grid_;
};

class TfrmVysledky : public shell::TChildAncestorForm {
  Q_OBJECT
 public:
  TfrmVysledky(shell::TMainForm& main, sim::SimulationStore& store, QWidget* parent = nullptr);
  ~TfrmVysledky() override;

  // Fills the window for the displayed run of the experiment.
  void PresentResultate(const sim::TSimExperiment& exp);
  // Presses "Gesamtausgabe" and shows it.
  void ResetView();
  double GetGridDistance();
  void ScrollGridToDistance(double x);

  ResultsGrid& Grid() { return grid_; }
  // The text the grid's selection gives when copied (what Ctrl+C puts on
  // the clipboard).
  QString SelectionText() const;
  void CopySelection();

  QLabel* Label37 = nullptr;
  QLabel* Label48 = nullptr;
  QLabel* NoResLabel = nullptr;
  QPushButton* btnReport = nullptr;
  QPushButton* btnExport = nullptr;
  QCheckBox* CheckBoxDetail = nullptr;
  QToolButton* btnSuhrn = nullptr;
  QToolButton* SpeedButton5 = nullptr;
  QToolButton* btnCode8 = nullptr;
  QToolButton* SBResultate = nullptr;
  QToolButton* SBResult_Detail = nullptr;
  QToolButton* SBEreignisse = nullptr;
  QToolButton* SBBKINA = nullptr;
  QTextEdit* DBRichEdit1 = nullptr;
  QTabWidget* PageControl2 = nullptr;
  QTableView* DrawGrid1 = nullptr;
  report::TCode8Panel* PanelCode8 = nullptr;

  // The view of the pressed button, as the report and the export name it.
  report::ResultsView PressedView() const;
  // "Report": the selection dialog, preset from the view; its OK shows the
  // report of the experiment the main module stands on in the preview.
  void ReportClicked();
  // "Export": the export dialog for the view, shown modally.
  void ExportClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The parts of the window, top to bottom, and its first size.
  QHBoxLayout* BuildInfoRow(QWidget* content);
  QHBoxLayout* BuildViewButtons(QWidget* content);
  QStackedWidget* BuildPages(QWidget* content);
  QWidget* BuildGridPage();
  void SizeForTheWidestView(int margin);
  void NastavUnVysl(const sim::TSimExperiment& exp);
  void PripravVystup();
  void RunPressedView();
  void ShowGesamtausgabe();
  void ShowEingabedaten();
  void ShowCode8();
  void ShowGridView(TAusgabe view);
  void DetailClicked();
  void TakeGridPosition();
  // The column widths of a view as the grid shows them.
  std::vector<int> WidthsFor(TAusgabe view) const;
  void ApplyGrid();
  void ApplyCentring();
  void LoadProtocols(const sim::TSimExperiment& exp);
  void ShowPage(QWidget* page);
  void ShowProtocol(int n);

  shell::TMainForm& main_;
  sim::SimulationStore& store_;
  ResultsGrid grid_;
  models::ResultsTableModel* model_ = nullptr;
  ResultsHeaderView* header_ = nullptr;
  QButtonGroup* views_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* gridPage_ = nullptr;
  QWidget* panel9_ = nullptr;
  std::array<QTextEdit*, 9> inputTexts_{};
  std::vector<int> widths_;
  std::array<std::string, 10> protocols_;  // resAlg, then the nine input sections
  std::array<bool, 10> protocolShown_{};
  double scale_ = 1.0;
  bool computed_ = false;
  bool hasProtocol_ = false;
  int unitH_ = 14;    // H: font height + 1 (pixels)
  double q_ = 0.001;  // the speed tolerance of the code-8 view (m/s)
};

// The open results window of the main window; nullptr while none is open.
TfrmVysledky* ResultsWindowOf(const shell::TMainForm& main);

// Registers the run window and the results window with the main window, both
// working on `store` (the process-wide simulation store in the program), and
// lets the simulation core ask the program's message boxes.
void RegisterRunWindows(shell::TMainForm& main, sim::SimulationStore& store);

}  // namespace vel::runs
