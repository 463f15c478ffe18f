// TCode8Panel (PanelCode8), the view "Bremse Code 8" of the numeric results
// window: for the retarder chosen with the up-down, the steps during which
// the group stands on it (step grid) and, for the selected step, the axles
// inside with their switching speeds (axle grid). The rules are those of
// Code8State; the panel presents them.
#pragma once

#include <QWidget>
#include <vector>

#include "runs/report/code8.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace vel::report {

// The code-8 state of the program: it outlives the results window.
Code8State& ProcessCode8State();

class TCode8Panel : public QWidget {
  Q_OBJECT
 public:
  // scale: the results window's screen factor for the grids' column widths.
  TCode8Panel(Code8State& state, double scale, QWidget* parent = nullptr);

  // What a fill of the results window does: the up-down back to position 1.
  void ResetPosition() { position_ = 1; }
  // btnCode8Click: fills the panel for a result that is computed and has a
  // protocol row (shown), else leaves it empty; q: the speed tolerance.
  void Fill(bool shown, double q);
  // The check box state at this moment (CtiVysl builds its list with it).
  bool Code8Only() const;

  void StringGrid2Click(int row);
  void UpDown1ChangingEx(int newPosition);
  void CheckBox1Click();
  int Position() const { return position_; }
  int Maximum() const { return max_; }

  QLabel* Label97 = nullptr;       // the retarder's type name
  QCheckBox* CheckBox1 = nullptr;  // "nur für Bremse Code 8"
  QLineEdit* Edit1 = nullptr;      // the retarder number
  QToolButton* UpButton = nullptr;
  QToolButton* DownButton = nullptr;
  QTableWidget* StringGrid2 = nullptr;  // steps
  QTableWidget* StringGrid1 = nullptr;  // axles

 private:
  void FillAxles(const std::vector<Code8AxleRow>& axles);

  Code8State& state_;
  std::vector<Code8StepRow> rows_;
  int position_ = 1;
  int max_ = kMaxVyslBremsen;
  bool shown_ = false;
  double q_ = 0.001;
  int gridHeight_ = 288;
  double scale_ = 1.0;
};

}  // namespace vel::report
