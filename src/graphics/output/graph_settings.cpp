/*
 * Backs a settings dialog for the graph's axis ranges, view flags, automatic-division switches,
 * and pen widths and colours. Edits are numbered from 1: Variable maps 1..15 onto range fields,
 * edits from 16 up are pen widths, EditsOf groups them into five pages, and TickedBy links a
 * number edit to the manual box that typing in it ticks. Typed text is kept per slot in text_.
 * Numbers reach their variables only when the edit or its page is left; widths apply on every
 * change. manual_ holds the inverted Auto flags from Activate until Ok writes them back and asks
 * the host to lay out the run or optimisation diagram.
 */
#include "graphics/output/graph_settings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/number_text.h"
#include "platform/translation.h"

namespace vel::graphics {

namespace {

constexpr int kTimeBisEdit = 14;  // the time axis' "Bis": whole numbers, ticks nothing
// Leaving this edit after typing in it ticks manual box 7, the time step.
constexpr int kTimeStepEdit = 15;
// Width edits map to pens by edit - 15: 16 is Pens[1], 17 is Pens[2], 18 is Pens[3].
constexpr int kFirstWidthEdit = 16;

bool IsWidthEdit(int edit) { return edit >= kFirstWidthEdit; }

}  // namespace

GraphSettings::GraphSettings(GraphSettingsTarget target, GraphSettingsHost& host) : t_(target), host_(host) {
  // Every target pointer is dereferenced without further checks, so a missing one is rejected
  // here.
  if (!t_.Ranges || !t_.Flags || !t_.Automatic || !t_.Pens || !t_.XVollBis || !t_.XSchritt)
    throw std::invalid_argument("the graph settings need every variable they edit");
  // Each page's sample starts as an axis-colour pen until the page is entered.
  for (Pen& p : sample_) p = Pen{t_.AxisColour};
}

std::size_t GraphSettings::Slot(int edit) {
  // Converts 1-based edits to 0-based slots. Edits outside 1..kGraphEdits throw before text_ or
  // modified_ is indexed.
  if (edit < 1 || edit > kGraphEdits) throw std::out_of_range("no edit " + std::to_string(edit));
  return static_cast<std::size_t>(edit - 1);
}

double* GraphSettings::Variable(int edit) const {
  GraphRanges& g = *t_.Ranges;
  switch (edit) {
    case 1:
      return &g.AnimZeitMasstab;
    case 2:
      return &g.DistVon;
    case 3:
      return &g.DistBis;
    case 4:
      return &g.DistSchritt;
    case 5:
      return t_.XVollBis;
    case 6:
      return &g.AnimZeitSchritt;
    case 7:
      return &g.GeschwVon;
    case 8:
      return &g.GeschwBis;
    case 9:
      return &g.GeschwSchritt;
    case 10:
      return &g.BeschlVon;
    case 11:
      return &g.BeschlBis;
    case 12:
      return &g.BeschlSchritt;
    case 13:
      return &g.ZeitVon;
    case 14:
      return &g.ZeitBis;
    case 15:
      return &g.ZeitSchritt;
    default:
      // Width edits (16 and up) and unknown numbers have no variable.
      throw std::out_of_range("edit " + std::to_string(edit) + " holds no number");
  }
}

// Returns the 1-based manual box, or 0 for none. Example: edit 15 gives box 7, which is manual_[6]
// and is written back to AutoZeitSchritt in Ok. Edits 1, 2, 3, 5, 6 and 14 tick nothing.
int GraphSettings::TickedBy(int edit) {
  switch (edit) {
    case 4:
      return 2;
    case 7:
    case 8:
      return 3;
    case 9:
      return 1;
    case 10:
    case 11:
      return 4;
    case 12:
      return 5;
    case 13:
      return 6;
    case 15:
      return 7;
    default:
      return 0;
  }
}

Pen& GraphSettings::PenOfWidthEdit(int edit) const {
  // at() throws if edit - 15 lies outside the pen list.
  return t_.Pens->Pens.at(static_cast<std::size_t>(edit - 15));
}

// Each page's width edit comes first where it has one. Example: Geschw holds width 16 and number
// edits 9, 8 and 7.
std::vector<int> GraphSettings::EditsOf(GraphPage page) {
  switch (page) {
    case GraphPage::Animation:
      return {6, 5, 1};
    case GraphPage::Distanz:
      return {4, 3, 2};
    case GraphPage::Geschw:
      return {16, 9, 8, 7};
    case GraphPage::Beschleunigung:
      return {17, 12, 11, 10};
    case GraphPage::Zeit:
      return {18, 15, 14, 13};
  }
  return {};
}

GraphPage GraphSettings::PageOf(int edit) {
  for (GraphPage p : {GraphPage::Animation, GraphPage::Distanz, GraphPage::Geschw, GraphPage::Beschleunigung,
                      GraphPage::Zeit}) {
    // A linear search over the five pages; an edit found on none of them throws below.
    const std::vector<int> edits = EditsOf(p);
    if (std::find(edits.begin(), edits.end(), edit) != edits.end()) return p;
  }
  throw std::out_of_range("no edit " + std::to_string(edit));
}

bool GraphSettings::KeyPasses(int edit, char32_t ch, bool editEmpty) {
  // Edit 14 and the widths accept only integer keys, and editEmpty goes to that check; every other
  // edit takes number keys.
  return edit == kTimeBisEdit || IsWidthEdit(edit) ? IntegerKeyPasses(ch, editEmpty) : NumberKeyPasses(ch);
}

// ---- Shown, view boxes, manual boxes -------------------------------------------

void GraphSettings::Activate() {
  // Fills the current page's edits before the manual boxes are read from the Auto flags.
  EnterPage(page_);
  const AutoTeilung& a = *t_.Automatic;
  // Box order: 1 speed step, 2 distance step, 3 speed range, 4 acceleration range, 5 acceleration
  // step, 6 time range, 7 time step. Ok writes them back in the same order.
  manual_ = {!a.AutoGeschwSchritt, !a.AutoDistSchritt, !a.AutoGeschwBereich, !a.AutoBeschlBereich,
             !a.AutoBeschlSchritt, !a.AutoZeitBereich, !a.AutoZeitSchritt};
}

bool& GraphSettings::FlagOf(ViewBox box) const {
  ViewFlags& f = *t_.Flags;
  // ViewBox's value indexes this array, so the array's order follows the enum's.
  bool* flags[] = {&f.ShowAnim,   &f.ShowAccel,     &f.ShowSpeed, &f.ShowTime,
                   &f.ShowLength, &f.ShowWirkzonen, &f.ShowSecond};
  return *flags[static_cast<std::size_t>(box)];
}

void GraphSettings::ClickViewBox(ViewBox box, bool checked) { FlagOf(box) = checked; }

void GraphSettings::SetManual(int box, bool checked) {
  // Boxes are 1-based; at() throws outside 1..7.
  manual_.at(static_cast<std::size_t>(box - 1)) = checked;
}

// ---- Pages -------------------------------------------------------------------

void GraphSettings::SelectPage(GraphPage page) {
  // The old page is left first, so its pending text reaches its own variables before page_
  // changes.
  LeavePage(page_);
  page_ = page;
  EnterPage(page);
}

void GraphSettings::EnterPage(GraphPage page) {
  // Animation and Distanz show the axis colour; the other pages copy their pen's current width and
  // colour.
  Pen& sample = sample_[static_cast<std::size_t>(page)];
  switch (page) {
    case GraphPage::Animation:
    case GraphPage::Distanz:
      sample = Pen{t_.AxisColour};
      break;
    case GraphPage::Geschw:
      sample = t_.Pens->Pens[1];
      break;
    case GraphPage::Beschleunigung:
      sample = t_.Pens->Pens[2];
      break;
    case GraphPage::Zeit:
      sample = t_.Pens->Pens[3];
      break;
  }
  for (int edit : EditsOf(page)) Fill(edit);
}

void GraphSettings::LeavePage(GraphPage page) {
  for (int edit : EditsOf(page)) LeaveEdit(edit);
}

// ---- Edits -------------------------------------------------------------------

void GraphSettings::Fill(int edit) {
  // Widths are shown as integers; numbers go through FloatToStrF with the arguments 10 and 2.
  const std::string text =
      IsWidthEdit(edit) ? std::to_string(PenOfWidthEdit(edit).Width) : FloatToStrF(*Variable(edit), 10, 2);
  remembered_.Set(text);
  text_[Slot(edit)] = text;
  // A fresh fill counts as unmodified, so leaving without typing does not tick box 7.
  modified_[Slot(edit)] = false;
}

void GraphSettings::EnterEdit(int edit) { Fill(edit); }

void GraphSettings::EditChanged(int edit, const std::string& text) {
  std::string& t = text_[Slot(edit)];
  t = text;
  modified_[Slot(edit)] = true;
  remembered_.Check(t);
  if (IsWidthEdit(edit)) {
    // A typed "0" is stored as "1" before it is applied, so a pen never gets width 0 from typing.
    if (t == "0") t = "1";
    // Widths take effect on each change instead of waiting for the edit to be left.
    LeaveWidth(edit);
    return;
  }
  // Typing a number ticks its manual box at once, so that axis value is no longer automatic.
  if (const int box = TickedBy(edit)) manual_[static_cast<std::size_t>(box - 1)] = true;
}

void GraphSettings::LeaveEdit(int edit) {
  if (IsWidthEdit(edit)) {
    LeaveWidth(edit);
    return;
  }
  // Only a modified time step ticks box 7 on leaving.
  if (edit == kTimeStepEdit && modified_[Slot(edit)]) manual_[6] = true;
  LeaveNumber(edit);
}

void GraphSettings::LeaveNumber(int edit) {
  double value = 0.0;
  const std::string& text = text_[Slot(edit)];
  // Empty or unparsable text is discarded, and the edit shows the variable's value again.
  if (text.empty() || !IsFloatText(text, value)) {
    Fill(edit);
    return;
  }
  double& variable = *Variable(edit);
  const double previous = variable;
  variable = value;
  // Edits 2 and 3 are DistVon and DistBis. A range with From at or above To reverts the edited
  // value. Otherwise XSchritt becomes an eighth of the range, for example 0..400 gives 50.
  if (edit == 2 || edit == 3) {
    GraphRanges& g = *t_.Ranges;
    if (g.DistVon >= g.DistBis) {
      variable = previous;
      Fill(edit);
    } else {
      *t_.XSchritt = (g.DistBis - g.DistVon) / 8.0;
    }
  }
}

void GraphSettings::LeaveWidth(int edit) {
  std::int32_t width = 0;
  Pen& pen = PenOfWidthEdit(edit);
  // Invalid text leaves the pen's width alone and refills the edit from the pen.
  if (!text_[Slot(edit)].empty() && IsIntegerText(text_[Slot(edit)], width))
    pen.Width = width;
  else
    Fill(edit);
  // The sample of the edit's page takes the pen in either case.
  sample_[static_cast<std::size_t>(PageOf(edit))] = pen;
}

void GraphSettings::StepWidth(int edit, std::int32_t steps) {
  if (!IsWidthEdit(edit)) throw std::out_of_range("edit " + std::to_string(edit) + " has no up-down");
  std::int32_t value = PenOfWidthEdit(edit).Width;
  // value starts as the pen's width, then IsIntegerText reads the typed text into it.
  IsIntegerText(text_[Slot(edit)], value);
  // The sum is formed in 64 bits, so a large steps cannot overflow, then clamped to 0..100.
  // Example: 98 + 5 gives 100, and 0 becomes "1" through EditChanged.
  value = std::clamp<std::int64_t>(static_cast<std::int64_t>(value) + steps, 0, 100);
  EditChanged(edit, std::to_string(value));
}

// ---- Colours -----------------------------------------------------------------

TColor GraphSettings::PenColour(int pen) const {
  // Only pens 1 and 2 have a colour button; any other pen throws.
  if (pen != 1 && pen != 2)
    throw std::out_of_range("only the speed and acceleration pens have a colour button");
  return t_.Pens->Pens[static_cast<std::size_t>(pen)].Color;
}

void GraphSettings::ColourChosen(int pen, std::optional<TColor> colour) {
  Pen& p = t_.Pens->Pens.at(static_cast<std::size_t>(pen));
  // Only the low 24 bits are kept. Without a chosen colour the pen is unchanged, but the sample is
  // still refreshed.
  if (colour) p.Color = *colour & 0xFFFFFF;
  // Pen 1 refreshes the Geschw sample; any other pen refreshes Beschleunigung.
  sample_[static_cast<std::size_t>(pen == 1 ? GraphPage::Geschw : GraphPage::Beschleunigung)] = p;
}

// ---- Sample boxes ------------------------------------------------------------

void GraphSettings::PaintSample(Canvas& canvas, GraphPage page, std::int32_t w, std::int32_t h) const {
  const Pen& pen = SamplePen(page);
  canvas.pen = pen;
  // The border is always 1 wide; only the sample line uses the pen's width.
  canvas.pen.Width = 1;
  canvas.brush = {t_.BackColour, BrushStyle::Solid};
  canvas.Rectangle({0, 0, w, h});
  canvas.pen.Width = pen.Width;
  // The line sits two thirds down the box: a box 30 high draws it at row 20.
  const std::int32_t row = h * 2 / 3;
  canvas.MoveTo(4, row);
  canvas.LineTo(w - 4, row);
  const Font font = canvas.font;
  canvas.font.Color = pen.Color;
  // The label is drawn 2 points smaller in the pen's colour, and the canvas font is restored
  // afterwards.
  canvas.font.SetSize(font.Size() - 2);
  canvas.TextOut(4, 2, Translate("GraphSettings", "Farbe der Achse"));
  canvas.font = font;
}

// ---- Closing -----------------------------------------------------------------

void GraphSettings::Ok() {
  AutoTeilung& a = *t_.Automatic;
  // The indexes mirror the box order set in Activate.
  a.AutoDistSchritt = !manual_[1];
  a.AutoGeschwSchritt = !manual_[0];
  a.AutoGeschwBereich = !manual_[2];
  a.AutoBeschlBereich = !manual_[3];
  a.AutoBeschlSchritt = !manual_[4];
  a.AutoZeitBereich = !manual_[5];
  a.AutoZeitSchritt = !manual_[6];
  // Close writes the current page's pending edits before the host derives ranges and lays out the
  // diagram.
  Close();
  if (host_.RunDiagramInstalled()) {
    host_.DeriveRunRanges();
    host_.LayoutRunDiagram();
  } else {
    host_.LayoutOptimDiagram();
  }
}

// Leaving the current page writes any pending text to its variables and pens.
void GraphSettings::Close() { LeavePage(page_); }

}  // namespace vel::graphics
