/*
 * Builds the display model of the numeric results grid from the per-step arrays and retarder
 * records in the simulation store. VorbereitAusgabe must run first: it fills three index lists,
 * each holding its count in slot 0, and interpolates the curve, switch and rolling-resistance
 * detail arrays. NastavRadek and ScrollGridToDistance then set the view, the row count, the top
 * row and the current row. StepOfRow maps a grid row to a step through those lists, and the cell,
 * header and width functions read that mapping to produce drawn or copied text.
 */
#include "runs/results_grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/checked.h"
#include "platform/number_text.h"
#include "platform/translation.h"
#include "sim/codes.h"
#include "sim/result_protocol.h"
#include "sim/track.h"

namespace vel::runs {

// Column 8 is 230 px here because the event text sits in it; the detail view puts a 72 px number
// in the same column.
const TDGWidths kEventsWidths = {40, 54, 54, 72, 72, 72, 64, 64, 230, 64, 64, 72, 72, 72};
const TDGWidths kDetailWidths = {40, 54, 54, 72, 72, 72, 64, 64, 72, 64, 64, 72, 72, 72};
// Columns 6..9 of the retarder view hold two-digit retarder numbers, hence 20 px.
const TDGWidths kBKINAWidths = {40, 54, 72, 72, 72, 72, 20, 20, 20, 20, 72, 72, 72, 72};

namespace {

constexpr double kNone = 99.0;  // a retarder record's "no value"

std::string Fixed(double v, int p, int d) { return FloatToStrF(v, p, d); }

// A number as drawn (fixed notation) or as copied (padded to its precision).
std::string Number(double v, int p, int d, bool copy) {
  // Drawn cells use plain fixed notation; copied cells get leading blanks so that copied columns
  // line up.
  return copy ? FormatFloatPadded(v, p, d) : Fixed(v, p, d);
}

}  // namespace

// Example: a 3-character text at precision 10 gives 7 missing characters and 14 blanks, or 15 if
// the value is negative. The negative blank is added after the 33-blank cap, so the pad can reach
// 34.
std::string FormatFloatPadded(double value, int precision, int decimals) {
  std::string text = FloatToStrF(value, precision, decimals);
  const int shorter = std::max(0, precision - static_cast<int>(text.size()));
  std::string pad(static_cast<std::size_t>(std::min(33, 2 * shorter)), ' ');
  if (value < 0.0) pad += ' ';
  return pad + text;
}

// ---- index lists -------------------------------------------------------------

int ResultsGrid::Entry(const IndexList& list, int i) {
  // Slot 0 holds the count. An empty list yields step 0, and an index past the end reads the last
  // entry, e.g. count 3 with i 5 reads list[3].
  const int count = list[0];
  if (count < 1) return 0;
  return list[static_cast<std::size_t>(std::clamp(i, 1, count))];
}

// Clamped so that a negative or oversized step count in the store can never drive a loop past the
// arrays.
int ResultsGrid::NVyst() const { return std::clamp(store_.data.NVyst, 0, sim::kMaxSteps); }

double ResultsGrid::Dist(int step) const { return Steps().Dist[std::clamp(step, 0, sim::kMaxStepIndex)]; }

void ResultsGrid::VorbereitAusgabe() {
  const sim::StepArrays& a = Steps();
  const int n = NVyst();
  const double ddx = store_.data.Ddx;
  // Both lists are filled from slot 1 upward; their counts go into slot 0 after the loop.
  int res = 0, ev = 0;
  for (int i = 1; i <= n; ++i) {
    const int code = a.TeilSchr[i];
    bool onGrid = false;
    if (ddx > 0.0) {
      // q is the distance measured in step lengths; with no positive step length, no step counts
      // as on the grid.
      const double q = a.Dist[i] / ddx;
      // Within 1e-8 of a whole number (the remainder is exact, whatever the
      // rounding mode).
      onGrid = std::fabs(std::remainder(q, 1.0)) < 1e-8;
    }
    // A plain step is always a result row. An event on the grid is a result row unless it is the
    // last step, which then goes to the events. Steps with the part-step-end code go into neither
    // list.
    if (code == sim::kEventNone || (onGrid && i < n))
      resultate_[static_cast<std::size_t>(++res)] = i;
    else if (code != sim::kEventStepEnd)
      ereignisse_[static_cast<std::size_t>(++ev)] = i;
  }
  resultate_[0] = res;
  ereignisse_[0] = ev;

  // Curve, switch and rolling resistance per step, interpolated between the
  // grid values of the neighbouring result rows.
  if (store_.data.Profil && res >= 1) {
    sim::VelData::Profiles& p = *store_.data.Profil;
    // j is the result row whose interval [xa, xb) holds step k; the last row's interval ends at
    // the last step's distance.
    int j = 1;
    double xa = Dist(ResultStep(1));
    double xb = res >= 2 ? Dist(ResultStep(2)) : Dist(n);
    for (int k = 1; k <= n; ++k) {
      // Moves on by at most one result row per step, and never past the last one.
      if (a.Dist[k] >= xb && j < res) {
        ++j;
        xa = Dist(ResultStep(j));
        xb = j < res ? Dist(ResultStep(j + 1)) : Dist(n);
      }
      // The profile index is the result row shifted by RasterVersatz and clamped one short of the
      // end, so that g + 1 stays inside the profile.
      const int g = std::clamp(j - store_.data.RasterVersatz, 0, sim::kMaxStepIndex - 1);
      // Example: xa 10, xb 12 and a step at 11 give f 0.5, the midpoint of profile[g] and
      // profile[g+1]; an empty interval gives f 0.
      const double f = xb == xa ? 0.0 : (a.Dist[k] - xa) / (xb - xa);
      auto detail = [&](const sim::TPole3000& profile) {
        // A step exactly at the row's own distance takes the grid value unchanged.
        return a.Dist[k] == xa ? profile[g] : profile[g] + f * (profile[g + 1] - profile[g]);
      };
      p.DetailFeld1[k] = detail(p.Bogen);
      p.DetailFeld2[k] = detail(p.Weichen);
      p.DetailFeld3[k] = detail(p.Roll);
    }
  }

  const int records = std::clamp(store_.data.IvBKINA, 0, sim::kMaxBKINA);
  // Each record's Kv step is stored, so a retarder row maps to a step when the view changes.
  for (int i = 1; i <= records; ++i) bkina_[static_cast<std::size_t>(i)] = (*store_.data.BKINARes)[i].Kv;
  bkina_[0] = records;
}

// ---- views -------------------------------------------------------------------

void ResultsGrid::ClampRows() {
  // Keeps at least the header row; the last data row is never below 1, so the clamps below stay
  // valid on an empty grid.
  rowCount_ = std::max(rowCount_, 1);
  const int last = std::max(rowCount_ - 1, 1);
  currentRow_ = std::clamp(currentRow_, 1, last);
  topRow_ = std::clamp(topRow_, 1, last);
}

int ResultsGrid::StepOfRow(int row) const {
  switch (view_) {
    case TAusgabe::Ereignisse:
      return std::clamp(EventStep(row), 0, NVyst());
    case TAusgabe::BKINA:
      return std::clamp(row, 1, std::max(BKINACount(), 1));
    default:
      break;
  }
  // Without detail, rows follow the result list; with detail, row and step are the same number.
  if (!detail_) return std::clamp(ResultStep(row), 0, NVyst());
  return std::clamp(row, 1, std::max(NVyst(), 1));
}

void ResultsGrid::NastavRadek(TAusgabe newView, bool oldListed) {
  if (!store_.ResultatAnzeige.Berechnet) return;
  // A current row outside the 17 visible rows is moved to the middle of the page, eight below the
  // top.
  if (currentRow_ < topRow_ || currentRow_ > topRow_ + 16) currentRow_ = topRow_ + 8;
  // The offset is reused below so that the same step stays at the same height under the top row.
  const int offset = currentRow_ - topRow_;
  int step = 0;
  switch (view_) {
    case TAusgabe::Ereignisse:
      step = EventStep(currentRow_);
      break;
    case TAusgabe::BKINA:
      step = BKINAStep(currentRow_);
      break;
    default:
      // oldListed decides whether the old row indexed the result list or was itself a step number.
      step = oldListed ? ResultStep(currentRow_) : currentRow_;
      break;
  }
  const IndexList& list = newView == TAusgabe::Ereignisse ? ereignisse_
                          : newView == TAusgabe::BKINA    ? bkina_
                                                          : resultate_;
  const int count = list[0];
  int r = 1;
  // In the detail result view the row is the step itself, so no search is needed.
  if ((newView == TAusgabe::Result || newView == TAusgabe::Result_Detail) && detail_) {
    rowCount_ = NVyst() + 1;
    r = step;
  } else {
    rowCount_ = count + 1;
    // Example: entries 2, 5, 9 and step 6: r starts at 3; entry 9 exceeds 6, so r drops to 2;
    // entry 5 is below 6, so r climbs back to 3. The row lands on the first entry at or beyond the
    // step, or on the last entry.
    r = std::min(step, count);
    r = std::max(r, 1);
    if (count >= 1) {
      while (r > 1 && list[static_cast<std::size_t>(r)] > step) --r;
      while (r < count && list[static_cast<std::size_t>(r)] < step) ++r;
    }
  }
  currentRow_ = r;
  // The top row keeps the old offset but never rises above row 1.
  topRow_ = r - offset >= 1 ? r - offset : 1;
  view_ = newView;
  ApplyWidths(newView);
  // Clamping comes after the new row count is set, so the rows are checked against the new view's
  // size.
  ClampRows();
}

ResultsGrid::ViewColumns ResultsGrid::ColumnsOf(TAusgabe view) const {
  switch (view) {
    case TAusgabe::Ereignisse:
      return {kEventsWidths, 9, true};
    case TAusgabe::BKINA:
      return {kBKINAWidths, 14, false};
    case TAusgabe::Result_Detail:
      return {kDetailWidths, 14, false};
    case TAusgabe::Result:
    case TAusgabe::Nichts:
      break;
  }
  // Result and Nichts share the event widths: nine columns with the wide column 8 in detail mode,
  // otherwise eight columns ending at the time column.
  return {kEventsWidths, detail_ ? 9 : 8, detail_};
}

void ResultsGrid::ApplyWidths(TAusgabe view) {
  const ViewColumns c = ColumnsOf(view);
  widths_ = c.widths;
  columnCount_ = c.count;
  eventColumnWide_ = c.eventColumnWide;
}

std::vector<int> ResultsGrid::ColumnWidthsOf(TAusgabe view, double scale) const {
  // The current view's columns as applied, any other view's as it would be.
  const ViewColumns c =
      view == view_ ? ViewColumns{widths_, columnCount_, eventColumnWide_} : ColumnsOf(view);
  std::vector<int> w;
  for (int i = 0; i < c.count; ++i) {
    // Column 8 takes 230 px when it shows events, whatever the width table holds.
    const int design = i == 8 && c.eventColumnWide ? 230 : c.widths[static_cast<std::size_t>(i)];
    // Example at scale 1.25: 72 becomes 90, and 54 becomes 67.5, which rounds half-even to 68.
    w.push_back(vel::RoundHalfEven(design * scale));
  }
  return w;
}

int ResultsGrid::CentringWidth(int clientWidth, const std::vector<int>& widths) const {
  if (view_ == TAusgabe::Nichts) return 0;
  int total = 0;
  for (int w : widths) total += w;
  // Reserves 36 px beside the columns. Example: client 800 and columns totalling 600 give a margin
  // of (800 - 636) / 2 = 82.
  if (total + 36 < clientWidth) return (clientWidth - total - 36) / 2;
  return 0;
}

std::string ResultsGrid::WidestTextOf(TAusgabe view, int column) const {
  // Sample texts use the current decimal separator, so the measured width matches the drawn cells.
  const std::string d = CurrentFormatSettings().decimal_separator;
  if (view == TAusgabe::BKINA) {
    if (column == 0) return "30000";
    if (column == 1) return "-9999" + d + "99";
    if (column >= 6 && column <= 9) return "99";
    return "-0" + d + "0000000";
  }
  switch (column) {
    case 0:
      return "30000";
    case 1:
    case 2:
      return "-9999" + d + "99";
    case 6:
      return "99" + d + "9999";
    case 7:
      return "9999" + d + "9999";
    case 8:
      return view == TAusgabe::Result_Detail ? "-0" + d + "0000000"
                                             : " " + Translate("EreignisText", "Stillstand - Hemmschuh");
    case 9:
    case 10:
      return "-99" + d + "9999";
    default:
      return "-0" + d + "0000000";
  }
}

// ---- cells -------------------------------------------------------------------

HeaderText ResultsGrid::HeaderOf(TAusgabe view, int column) const {
  HeaderText h;
  if (view == TAusgabe::BKINA) {
    static const char* kLines[14][3] = {
        {VEL_TRANSLATE_NOOP("ResultsGrid", "Schritt"), "", VEL_TRANSLATE_NOOP("ResultsGrid", "[Nr]")},
        {VEL_TRANSLATE_NOOP("ResultsGrid", "Distanz"), VEL_TRANSLATE_NOOP("ResultsGrid", "Spitze"),
         VEL_TRANSLATE_NOOP("ResultsGrid", "[m]")},
        {"", "", ""},
        {"", "", ""},
        {"", "", ""},
        {"", "", ""},
        {"", "", ""},
        {"", "", ""},
        {"", "", ""},
        {"", "", ""},
        {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun."), VEL_TRANSLATE_NOOP("ResultsGrid", "ohne BKINA"),
         VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
        {VEL_TRANSLATE_NOOP("ResultsGrid", "Zulässige /"), VEL_TRANSLATE_NOOP("ResultsGrid", "VerlngtBschl"),
         VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
        {VEL_TRANSLATE_NOOP("ResultsGrid", "Verwendete"), VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleunig"),
         VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
        {VEL_TRANSLATE_NOOP("ResultsGrid", "BKINA-VSOLL"), VEL_TRANSLATE_NOOP("ResultsGrid", "Geschwindig"),
         VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec]")}};
    // A column outside 0..13 gets an empty, black header.
    if (column < 0 || column >= 14) return h;
    for (int i = 0; i < 3; ++i)
      h.lines[static_cast<std::size_t>(i)] = Translate("ResultsGrid", kLines[column][i]);
    const int basis = store_.data.BKINABasis;
    if (column >= 2 && column <= 5) {
      const int k = column - 1;
      const int r = basis + k;
      h.red = true;
      if (r >= 1 && r <= sim::kSentinelRetarder) {
        const int slot = store_.data.BremsArtNo[r];
        if (slot >= 1 && slot <= 50 && store_.data.BremsArten[slot] &&
            sim::TypCodeAusName(store_.data.BremsArten[slot]->Name) == sim::kKodSpeedControlled6)
          h.lines[2] = "#" + std::to_string(r) + " - " + store_.data.BremsArten[slot]->Name;
      }
    } else if (column >= 6 && column <= 9) {
      h.red = true;
      h.lines[2] = "#" + std::to_string(basis + column - 5);
    }
    return h;
  }
  static const char* kLines[14][3] = {
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Schritt"), "", VEL_TRANSLATE_NOOP("ResultsGrid", "[Nr]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Distanz"), VEL_TRANSLATE_NOOP("ResultsGrid", "Spitze"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Distanz"), VEL_TRANSLATE_NOOP("ResultsGrid", "Ende"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun"), VEL_TRANSLATE_NOOP("ResultsGrid", "gesamt"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun."), VEL_TRANSLATE_NOOP("ResultsGrid", "B0"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun."), VEL_TRANSLATE_NOOP("ResultsGrid", "von Bremse"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Geschwin."), "", VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Zeit"), "", VEL_TRANSLATE_NOOP("ResultsGrid", "[sec]")},
      {"", VEL_TRANSLATE_NOOP("ResultsGrid", "Ereignisse"), ""},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Geschwind."), VEL_TRANSLATE_NOOP("ResultsGrid", "der Luft"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Geschwind."), VEL_TRANSLATE_NOOP("ResultsGrid", "rel.der Luft"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun."), VEL_TRANSLATE_NOOP("ResultsGrid", "von Bogen"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun."), VEL_TRANSLATE_NOOP("ResultsGrid", "von Weichen"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")},
      {VEL_TRANSLATE_NOOP("ResultsGrid", "Beschleun."), VEL_TRANSLATE_NOOP("ResultsGrid", "Rollwiderst"),
       VEL_TRANSLATE_NOOP("ResultsGrid", "[m/sec^2]")}};
  if (column < 0 || column >= 14) return h;
  for (int i = 0; i < 3; ++i)
    h.lines[static_cast<std::size_t>(i)] = Translate("ResultsGrid", kLines[column][i]);
  // The detail view shows the air acceleration in column 8 instead of events.
  if (column == 8 && view == TAusgabe::Result_Detail)
    h.lines = {Translate("ResultsGrid", "Beschleun."), Translate("ResultsGrid", "von Luft"),
               Translate("ResultsGrid", "[m/sec^2]")};
  return h;
}

double ResultsGrid::WindSpeed(int s) const {
  const sim::StepArrays& a = Steps();
  // On a plain step the wind column is used as stored.
  if (a.TeilSchr[s] == sim::kEventNone) return a.Vluft[s];
  // On an event step the wind column holds the event's parameter: the wind
  // is interpolated by distance between the nearest plain steps of the run.
  const int n = NVyst();
  int lo = s - 1;
  while (lo >= 1 && a.TeilSchr[lo] != sim::kEventNone) --lo;
  int hi = s + 1;
  while (hi <= n && a.TeilSchr[hi] != sim::kEventNone) ++hi;
  const bool below = lo >= 1, above = hi <= n;
  if (below && above) {
    if (a.Dist[hi] != a.Dist[lo])
      return a.Vluft[lo] + (a.Vluft[hi] - a.Vluft[lo]) / (a.Dist[hi] - a.Dist[lo]) * (a.Dist[s] - a.Dist[lo]);
    return a.Vluft[lo];
  }
  // With plain steps on only one side, that side's wind is used; with none, the step's own value
  // is used.
  if (below) return a.Vluft[lo];
  if (above) return a.Vluft[hi];
  return a.Vluft[s];
}

std::string ResultsGrid::StepCell(int s, int column, bool copy) const {
  const sim::StepArrays& a = Steps();
  auto num = [copy](double v, int p, int d) { return Number(v, p, d, copy); };
  const int code = a.TeilSchr[s];
  switch (column) {
    // Step numbers reach 30000: five digits, never the exponential form.
    case 0:
      return num(s, 5, 0);
    case 1:
      return num(a.Dist[s], 7, 2);
    case 2:
      // The end distance is the head distance minus the wagon group's length.
      return num(a.Dist[s] - store_.data.LaengeWG, 7, 2);
    case 3:
      return num(a.Besch[s], 10, 7);
    case 4:
      // Adds back what the brake and the air take off the total acceleration.
      return num(a.Besch[s] - a.Bbrems[s] + a.Bluft[s], 10, 7);
    case 5:
      return num(a.Bbrems[s], 10, 7);
    case 6:
      return num(a.Gesch[s], 8, 4);
    case 7:
      return num(a.Zeit[s], 9, 4);
    case 8: {
      // The event text is built with the value of the wind column as its parameter.
      const std::string event = " " + sim::EreignisText(code, a.Vluft[s], sim::EventTextUse::Shown);
      if (view_ == TAusgabe::Result_Detail) {
        // A drawn detail cell shows the air acceleration; a copied one gives the event text on an
        // event step.
        if (copy && code != sim::kEventNone) return event;
        return num(a.Bluft[s], 10, 7);
      }
      if (view_ == TAusgabe::Ereignisse && !copy) return event;
      // The event view always draws the text; elsewhere, and in copies, plain steps give an empty
      // cell.
      return code != sim::kEventNone ? event : std::string();
    }
    case 9:
      return num(WindSpeed(s), 9, 4);
    case 10:
      return num(a.Vrelat[s], 9, 4);
    case 11:
    case 12:
    case 13: {
      // Without profile arrays, columns 11..13 show zero.
      if (!store_.data.Profil) return num(0.0, 10, 7);
      const sim::VelData::Profiles& p = *store_.data.Profil;
      const sim::TPole3000& f = column == 11 ? p.DetailFeld1 : column == 12 ? p.DetailFeld2 : p.DetailFeld3;
      return num(f[s], 10, 7);
    }
    default:
      return "";
  }
}

std::string ResultsGrid::RecordCell(int record, int column, bool copy) const {
  if (record < 1 || record > BKINACount()) return "";
  const sim::TBKINA& b = (*store_.data.BKINARes)[record];
  auto num = [copy](double v, int p, int d) { return Number(v, p, d, copy); };
  switch (column) {
    case 0:
      // The drawn cell shows the record's step Kv; the copied cell gives the record number.
      return copy ? FormatFloatPadded(record, 5, 0) : num(b.Kv, 5, 0);
    case 1:
      return num(b.X, 7, 2);
    case 10:
      return num(b.Bki0, 10, 7);
    case 11:
      return num(b.Sbkb, 10, 7);
    case 12:
      return num(b.Sbkm, 10, 7);
    case 13:
      return b.VSoll != kNone ? num(b.VSoll, 10, 4) : std::string("-");
    default:
      break;
  }
  if (column >= 2 && column <= 5) {
    const int k = column - 1;
    // Nb[k] of 0 means no retarder in slot k; in that case, or with the no-value marker, the cell
    // shows "-".
    return b.Nb[k] != 0 && b.Bki[k] != kNone ? num(b.Bki[k], 10, 7) : std::string("-");
  }
  if (column >= 6 && column <= 9) {
    const int k = column - 5;
    return b.Nb[k] != 0 ? num(b.Nb[k], 2, 0) : std::string("-");
  }
  return "";
}

std::string ResultsGrid::Cell(int row, int column, bool copy) const {
  // The header row, rows past the end and columns outside the view give empty text.
  if (row < 1 || row >= rowCount_ || column < 0 || column >= columnCount_) return "";
  if (view_ == TAusgabe::BKINA) return RecordCell(row, column, copy);
  // With no steps, every non-retarder view is empty.
  if (NVyst() < 1) return "";
  return StepCell(StepOfRow(row), column, copy);
}

std::string ResultsGrid::CellText(int row, int column) const { return Cell(row, column, false); }

bool ResultsGrid::LeftAligned(int row, int column) const {
  (void)row;
  return column == 8 && view_ != TAusgabe::Result_Detail && view_ != TAusgabe::BKINA;
}

std::string ResultsGrid::CopyCellText(int row, int column) const { return Cell(row, column, true); }

std::string ResultsGrid::CopyText(int top, int left, int bottom, int right) const {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      if (c > left) out += '\t';
      out += CopyCellText(r, c);
    }
    // Every row, the last one included, ends with line feed and carriage return.
    out += "\n\r";
  }
  return out;
}

// ---- notifications -------------------------------------------------------------

double ResultsGrid::GetGridDistance() const {
  if (NVyst() < 1 || rowCount_ < 2) return 1.0;
  // Eight below the top matches the row that NastavRadek and ScrollGridToDistance place at the
  // current position.
  const int row = std::min(topRow_ + 8, rowCount_ - 1);
  if (view_ == TAusgabe::BKINA) {
    // In the retarder view the distance comes from the record's X rather than from a step.
    const int record = std::clamp(row, 1, std::max(BKINACount(), 1));
    return BKINACount() >= 1 ? (*store_.data.BKINARes)[record].X : 1.0;
  }
  return Dist(StepOfRow(row));
}

int ResultsGrid::FindRowByDistance(double x) const {
  const int last = std::max(rowCount_ - 1, 1);
  auto dist = [this](int row) { return Dist(StepOfRow(row)); };
  const double ddx = store_.data.Ddx;
  int i = 1;
  if (ddx > 0.0 && std::isfinite(x)) {
    // The step length gives a first guess; the two walks below correct it, so uneven step spacing
    // costs time, not accuracy. Example: Dist(1) -20, step length 1 and x 5 guess row 25.
    const double guess = std::trunc((x - Dist(1)) / ddx);
    i = static_cast<int>(std::clamp(guess, 1.0, static_cast<double>(last)));
  }
  while (i < last && x > dist(i)) ++i;
  while (i > 1 && dist(i - 1) >= x) --i;
  return i;
}

void ResultsGrid::ScrollGridToDistance(double x) {
  if (NVyst() < 1) return;
  if (view_ == TAusgabe::BKINA) {
    // Only the row count follows the new run; the top and current rows are just clamped to it.
    VorbereitAusgabe();
    rowCount_ = BKINACount() + 1;
    ClampRows();
    return;
  }
  VorbereitAusgabe();
  // Detail is switched on, so every step gets a row in the result views.
  detail_ = true;
  rowCount_ = view_ == TAusgabe::Ereignisse ? EventCount() + 1 : NVyst() + 1;
  // With no active view, the detail widths are applied while the view stays Nichts.
  ApplyWidths(view_ == TAusgabe::Nichts ? TAusgabe::Result_Detail : view_);
  const int found = FindRowByDistance(x);
  // Example: found row 50 with 300 rows gives top row 42 and current row 50; near the end, the top
  // row stops at RowCount - 8.
  int r = std::clamp(found - 8, 1, std::max(rowCount_ - 8, 1));
  topRow_ = r;
  currentRow_ = r < rowCount_ - 8 ? r + 8 : r;
  ClampRows();
}

}  // namespace vel::runs
