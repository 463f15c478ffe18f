// The grid of the numeric results window without its widget: the index lists
// of the displayed run (result rows, event rows, retarder records), the
// detail arrays, the view of the grid with its row count, top row and
// current row, the step shown in each row, the text of every cell as drawn
// and as copied, the column widths, and the distance lookups with which the
// simulation core keeps the grid on the same distance when the displayed run
// changes.
//
// Everything is read from the per-step arrays of the global simulation data
// (steps 1..NVyst), into which the run window copies the displayed run before
// it fills the window. Rows are counted as in the grid: row 0 is the header,
// rows 1..RowCount-1 show one step or one retarder record each. Index reads
// are clamped to the lists and arrays, so no row can read beyond them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_store.h"

namespace vel::runs {

// The view of the grid.
enum class TAusgabe : std::uint8_t { Nichts = 0, Ereignisse = 1, Result = 2, Result_Detail = 3, BKINA = 4 };

inline constexpr int kGridColumns = 14;
using TDGWidths = std::array<int, kGridColumns>;

// Design widths (pixels at 96 dpi) of the columns of each view.
extern const TDGWidths kEventsWidths;  // Ereignisse, Result
extern const TDGWidths kDetailWidths;  // Result_Detail
extern const TDGWidths kBKINAWidths;   // BKINA

// The three lines of a column header; `red` marks line 3 drawn in red.
struct HeaderText {
  std::array<std::string, 3> lines;
  bool red = false;
};

// The text of a number in fixed notation with precision p and d decimals,
// preceded by two blanks for every character by which it is shorter than p
// (at most 33 blanks) and by one more blank when the value is negative.
std::string FormatFloatPadded(double value, int precision, int decimals);

class ResultsGrid {
 public:
  explicit ResultsGrid(sim::SimulationStore& store) : store_(store) {}

  // ---- index lists -----------------------------------------------------------
  // Rebuilds the lists and the detail arrays from the global data. A step is
  // a result row when it is a plain step, or an event on a grid point (its
  // distance within 1e-8 steps of a whole multiple of the step length) other
  // than the last step; every other step is an event row unless its event is
  // the end of a part step (code 8).
  void VorbereitAusgabe();
  int ResultCount() const { return resultate_[0]; }
  int EventCount() const { return ereignisse_[0]; }
  int BKINACount() const { return bkina_[0]; }
  // Entry i (1..count) of a list; clamped to the list's last entry.
  int ResultStep(int i) const { return Entry(resultate_, i); }
  int EventStep(int i) const { return Entry(ereignisse_, i); }
  int BKINAStep(int i) const { return Entry(bkina_, i); }

  // ---- grid state ---------------------------------------------------------------
  TAusgabe AusgabeArt() const { return view_; }
  // Only the buttons of the protocol views set Nichts directly.
  void SetAusgabeArtNichts() { view_ = TAusgabe::Nichts; }
  // "Detailierte Resultate": one row per step (checked) or only result rows.
  bool DetailChecked() const { return detail_; }
  void SetDetailChecked(bool on) { detail_ = on; }
  int RowCount() const { return rowCount_; }  // header included
  int TopRow() const { return topRow_; }
  int CurrentRow() const { return currentRow_; }
  // The widget reports its scroll position and current row before a change.
  void SetTopRow(int row) { topRow_ = row; }
  void SetCurrentRow(int row) { currentRow_ = row; }

  // Switches the grid to a view keeping the step under the current row and
  // its offset below the top row; oldListed tells whether the rows shown so
  // far were the result list (true) or every step (false). Nothing happens
  // while the displayed run is not computed.
  void NastavRadek(TAusgabe newView, bool oldListed);

  // Columns of the current view (NCol + 1) and their widths at a screen scale.
  int ColumnCount() const { return columnCount_; }
  std::vector<int> ColumnWidths(double scale) const { return ColumnWidthsOf(view_, scale); }
  // The same for any view, whatever the grid shows now (the window opens
  // wide enough for its widest view).
  std::vector<int> ColumnWidthsOf(TAusgabe view, double scale) const;
  // Left margin that centres columns of the given widths in a client of that
  // width (0 when they do not fit or no grid view is active).
  int CentringWidth(int clientWidth, const std::vector<int>& widths) const;
  // The widest text a column of the current view (of `view`) can show, its
  // header lines aside: the window widens a column that its font would clip.
  std::string WidestText(int column) const { return WidestTextOf(view_, column); }
  std::string WidestTextOf(TAusgabe view, int column) const;

  // The step shown in a row of the views Ereignisse, Result, Result_Detail
  // (in BKINA the record number); clamped to 1..NVyst.
  int StepOfRow(int row) const;

  HeaderText Header(int column) const { return HeaderOf(view_, column); }
  HeaderText HeaderOf(TAusgabe view, int column) const;
  // The text a cell shows; "" for a cell without a value.
  std::string CellText(int row, int column) const;
  // Whether a cell's text is drawn left-aligned (event texts) or centred.
  bool LeftAligned(int row, int column) const;
  // The text a cell gives when copied.
  std::string CopyCellText(int row, int column) const;
  // The rectangle rows top..bottom, columns left..right as copied: cells
  // joined by a tab, every row ended by line feed and carriage return.
  std::string CopyText(int top, int left, int bottom, int right) const;

  // ---- notifications of the simulation core ------------------------------------
  // The distance of the row eight rows below the top row (the last row when
  // the grid is shorter); 1.0 without steps.
  double GetGridDistance() const;
  // Rebuilds the lists for the run now displayed and scrolls so that the row
  // at distance x stands eight rows below the top row. In the view BKINA only
  // the row count follows the new run's records.
  void ScrollGridToDistance(double x);
  // The first row (1..RowCount-1) whose step lies at or beyond x.
  int FindRowByDistance(double x) const;

 private:
  using IndexList = std::vector<std::int32_t>;
  static int Entry(const IndexList& list, int i);
  const sim::StepArrays& Steps() const { return *store_.data.Trace; }
  int NVyst() const;
  double Dist(int step) const;
  double WindSpeed(int step) const;
  struct ViewColumns {
    TDGWidths widths;
    int count = 9;
    bool eventColumnWide = false;  // column 8 shows events: 230 px
  };
  ViewColumns ColumnsOf(TAusgabe view) const;
  void ApplyWidths(TAusgabe view);
  std::string Cell(int row, int column, bool copy) const;
  std::string StepCell(int step, int column, bool copy) const;
  std::string RecordCell(int record, int column, bool copy) const;
  void ClampRows();

  sim::SimulationStore& store_;
  IndexList resultate_ = IndexList(sim::kMaxSteps + 1, 0);
  IndexList ereignisse_ = IndexList(sim::kMaxSteps + 1, 0);
  IndexList bkina_ = IndexList(sim::kMaxSteps + 1, 0);
  TAusgabe view_ = TAusgabe::Nichts;
  bool detail_ = true;
  int rowCount_ = 1;
  int topRow_ = 1;
  int currentRow_ = 1;
  int columnCount_ = 9;
  TDGWidths widths_ = kEventsWidths;
  bool eventColumnWide_ = false;
};

}  // namespace vel::runs
