// The graph settings dialog without widgets: what the run diagram shows
// (the view flags) and how its axes are divided (ranges and steps of the
// graph settings, the automatic-division switches, the widths and colours
// of the speed, acceleration and time pens). Everything is edited in place
// in the shared variables named by GraphSettingsTarget; the dialog itself
// keeps only its edit texts, its boxes and one remembered text.
//
// The rules:
// - A view box changes its flag when it is clicked, whatever happens later.
// - The "Manuell eingestellt" boxes are shown as the negation of their
//   switches each time the dialog is shown; the switches take the boxes'
//   states only on OK.
// - Values are shown with two decimals and stored when their edit or page
//   is left (so every value of a page passes through its two-decimal text,
//   also on the animation page, which cannot be edited). A distance "Von" not
//   below "Bis" is refused; a valid distance range sets XSchritt to an
//   eighth of it.
// - Typing into a range or step edit ticks its box (the time axis' "Bis"
//   edit excepts), also when the typing is undone; filling an edit never
//   ticks one.
// - A pen width typed or stepped to 0 becomes 1 and applies at once.
// - OK stores the page in view and re-derives the run diagram's ranges and
//   layout when the run diagram is installed, else lays the optimisation
//   diagram out. Closing without OK only stores the page in view.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/diagram_layout.h"
#include "graphics/graph_ranges.h"
#include "graphics/output/number_edits.h"
#include "graphics/plotters.h"
#include "sim/sim_data.h"

namespace vel::graphics {

// The shared variables the dialog edits.
struct GraphSettingsTarget {
  GraphRanges* Ranges = nullptr;  // ranges, steps, animation values
  ViewFlags* Flags = nullptr;
  AutoTeilung* Automatic = nullptr;
  GraphPens* Pens = nullptr;   // Pens[1] speed, [2] acceleration, [3] time
  double* XVollBis = nullptr;  // the run diagram's full distance range (shown)
  double* XSchritt = nullptr;  // the run diagram's zoom step (written)
  TColor AxisColour = colours::kBlack;
  TColor BackColour = colours::kWhite;
};

// What OK asks of the graph window.
class GraphSettingsHost {
 public:
  virtual ~GraphSettingsHost() = default;
  // The installed paint procedure is the run diagram's.
  virtual bool RunDiagramInstalled() const = 0;
  // The run diagram's ranges from the displayed result, keeping those set by hand.
  virtual void DeriveRunRanges() = 0;
  virtual void LayoutRunDiagram() = 0;
  virtual void LayoutOptimDiagram() = 0;
};

enum class GraphPage : std::uint8_t { Animation, Distanz, Geschw, Beschleunigung, Zeit };

// The view boxes.
enum class ViewBox : std::uint8_t { Animat, Beschl, Geschw, Zeit, Lange, Wirkzon, Zweite };

// The seven "Manuell eingestellt" boxes: CheckBox1 .. CheckBox7.
inline constexpr int kManualBoxes = 7;
// The edits: 1 .. 15 numbers, 16 .. 18 the widths of Pens[1] .. Pens[3].
inline constexpr int kGraphEdits = 18;

class GraphSettings {
 public:
  // The dialog as created: the view boxes from the flags, the manual boxes
  // clear, the animation page in view.
  GraphSettings(GraphSettingsTarget target, GraphSettingsHost& host);

  // Shown again: the page in view filled, the manual boxes from the switches.
  void Activate();
  void ClickViewBox(ViewBox box, bool checked);
  // A view box shows its view flag as it is now, also after the graph
  // window's buttons changed it.
  bool ViewBoxChecked(ViewBox box) const { return FlagOf(box); }
  // A manual box ticked or cleared by the user (number 1..7).
  void SetManual(int box, bool checked);
  bool Manual(int box) const { return manual_.at(static_cast<std::size_t>(box - 1)); }

  // ---- Pages
  GraphPage Page() const { return page_; }
  // The page control changes pages: the page in view is left, the new one entered.
  void SelectPage(GraphPage page);
  // Enter and leave actions of a page (the page control runs them too).
  void EnterPage(GraphPage page);
  void LeavePage(GraphPage page);
  // The edits of a page in the order they are filled and left.
  static std::vector<int> EditsOf(GraphPage page);
  static GraphPage PageOf(int edit);

  // ---- Edits (numbers 1..18)
  const std::string& EditText(int edit) const { return text_.at(Slot(edit)); }
  // The key filter of an edit: the integer filter for Edit14 and the widths.
  static bool KeyPasses(int edit, char32_t ch, bool editEmpty);
  void EnterEdit(int edit);
  // The user changed the text (typing, pasting, the up-down of a width).
  void EditChanged(int edit, const std::string& text);
  void LeaveEdit(int edit);
  // The up-down of a width edit (16..18), range 0..100.
  void StepWidth(int edit, std::int32_t steps);
  const std::string& Remembered() const { return remembered_.Text(); }

  // ---- Colours of Pens[1] and Pens[2]
  // The colour the colour dialog starts at.
  TColor PenColour(int pen) const;
  // The colour dialog closed: with a colour the pen takes it; cancelled, the
  // pen keeps the colour the dialog was preset with.
  void ColourChosen(int pen, std::optional<TColor> colour);

  // ---- Sample boxes
  // The pen the page's sample box shows.
  const Pen& SamplePen(GraphPage page) const { return sample_[static_cast<std::size_t>(page)]; }
  // The sample box of a page on its own canvas of w x h pixels.
  void PaintSample(Canvas& canvas, GraphPage page, std::int32_t w, std::int32_t h) const;

  // ---- Closing
  // OK: the switches from the manual boxes, the page in view stored, the
  // diagram laid out again.
  void Ok();
  // The close box (and OK): the page in view stored.
  void Close();

 private:
  bool& FlagOf(ViewBox box) const;
  static std::size_t Slot(int edit);
  double* Variable(int edit) const;
  // The manual box a change of the edit ticks (0: none).
  static int TickedBy(int edit);
  Pen& PenOfWidthEdit(int edit) const;
  void Fill(int edit);
  void LeaveWidth(int edit);
  void LeaveNumber(int edit);

  GraphSettingsTarget t_;
  GraphSettingsHost& host_;
  GraphPage page_ = GraphPage::Animation;
  std::array<bool, kManualBoxes> manual_{};
  std::array<std::string, kGraphEdits> text_{};
  std::array<bool, kGraphEdits> modified_{};
  std::array<Pen, 5> sample_{};
  RememberedText remembered_;
};

}  // namespace vel::graphics
