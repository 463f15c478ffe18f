// The page set-up that precedes every print and every picture export of a
// graph: the sheet and its printable area from the current printer, the
// orientation, a preset frame, the frame's margins in millimetres (typed,
// stepped, or by dragging the frame in a small preview of the sheet), the
// letter height of the output and whether frames are drawn. The output
// reads the frame in printer dots and the other values from the fields.
//
// This is the form's whole behaviour without widgets: the form shows the
// fields, edit texts, up-down ranges and the preview, and passes every user
// action here.
//
// Units: sheet, printable area and frame in printer dots (RectPapir starts
// at 0, 0; RectPrintable's Left/Top are the printable area's offsets on the
// sheet and its Right/Bottom the printable width and height, used as right
// and bottom bounds); margins, sheet size and letter height in whole
// millimetres. Millimetres to dots = mm * dpi / 25.4, dots to millimetres =
// dots / dpi * 25.4, horizontal values with LogX, vertical ones with LogY;
// both round to the nearest, halves to even.
//
// Without a printer (or when the printer cannot be asked) the sheet is an A4
// sheet at 360 dots per inch, turned for landscape, and all of it counts as
// printable, so that pictures can still be exported.
//
// Typed and stepped values are limited to the ranges of the up-downs when
// they are applied, and margins so that the frame keeps at least 10 mm
// across and down: while typing the edit keeps the typed text, on leaving
// it shows the value applied. Dragging keeps 100 dots between the edges.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/canvas.h"
#include "graphics/output/number_edits.h"
#include "graphics/output/printer_access.h"

namespace vel::graphics {

// The preset frames ("Standardflächen"), in the order of the form.
enum class PagePreset : std::uint8_t { Standard, Voll, Max, Obere, Mittlere, Untere };

// The edits with their up-downs: margins, frame width and height, letter height.
enum class PageEdit : std::uint8_t { Links = 1, Oben, Rechts, Unten, Breite, Hoehe, Buchstaben };

struct UpDownRange {
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  std::int32_t Position = 0;
};

// The cursor over the preview: what a drag would move.
enum class GrabCursor : std::uint8_t { Default, Move, SizeHorizontal, SizeVertical, SizeNeSw, SizeNwSe };

class PageSetup {
 public:
  // The form as created: portrait, gain 5, letter height 3 mm, standard
  // preset, frames off, then NastavDefaultRozm.
  explicit PageSetup(PrinterAccess& printer);

  static std::int32_t MmToDots(std::int32_t mm, std::int32_t dotsPerInch);
  static std::int32_t DotsToMm(std::int32_t dots, std::int32_t dotsPerInch);

  // ---- Fields read by the output
  std::int32_t LogX = 360;  // printer dots per inch
  std::int32_t LogY = 360;
  std::int32_t PrintLeft = 0, PrintTop = 0, PrintRight = 0, PrintBottom = 0;  // mm
  std::int32_t PapirWidth = 0, PapirHeight = 0;                               // mm
  PixelRect RectPapir;
  PixelRect RectPrintable;
  PixelRect RectPrinter;        // the drawing frame
  std::int32_t Zesileni = 5;    // divisor of all page sizes in the output
  std::int32_t VyskaPisma = 3;  // letter height, mm
  PageOrientation PrintOrient = PageOrientation::Portrait;
  bool ExportDoWMF = false;  // set up for a picture file (else for printing)
  bool FrameOn = false;      // "mit Rahmen"

  // ---- Sheet, frame and presets
  // Sheet, resolution and printable area from the printer; margins by the
  // checked preset; up-down limits; edits; frame.
  void NastavDefaultRozm();
  // The frame from the margins; the half-page presets by orientation.
  void NastavRozmery();
  // The up-downs (and so the edits) from the margins, each applied.
  void NastavEdit();
  // The user chose an orientation: standard preset and its margins, then
  // NastavDefaultRozm.
  void ChooseOrientation(PageOrientation orientation);
  // A preset button becomes checked (by the user or by the output): runs its
  // choice when it was not checked. A disabled preset does nothing.
  void CheckPreset(PagePreset preset);
  // The choice of a preset: its margins (left 10 for a picture file, right
  // and bottom at least their minimums), then NastavEdit and NastavRozmery.
  void ChoosePreset(PagePreset preset);
  PagePreset CheckedPreset() const { return checked_; }
  bool PresetEnabled(PagePreset preset) const;

  // ---- Edits
  const std::string& EditText(PageEdit edit) const { return texts_[Index(edit)]; }
  const UpDownRange& UpDown(PageEdit edit) const { return upDowns_[Index(edit)]; }
  // Focus enters the edit: its value is written (a changed text applies it).
  void EnterEdit(PageEdit edit);
  // The user changed the text (typing or pasting): a number applies at once,
  // an invalid text is undone (EditText shows the remembered text).
  void EditChanged(PageEdit edit, const std::string& text);
  // Focus leaves the edit: a whole number is applied and shown within its
  // range; anything else shows the value again.
  void LeaveEdit(PageEdit edit);
  // The up-down's arrow: steps within its range and applies.
  void StepUpDown(PageEdit edit, std::int32_t steps);

  // ---- Preview
  // 315 x 450 pixels in portrait, 450 x 315 in landscape.
  std::int32_t PreviewWidth() const;
  std::int32_t PreviewHeight() const;
  PixelPoint PapirZuVorschau(PixelPoint dots) const;
  PixelPoint VorschauZuPapir(PixelPoint preview) const;
  // The sheet (olive), the printable area (yellow) and the frame (white), in
  // preview pixels, outlined with the canvas's pen.
  void PaintPreview(Canvas& canvas) const;
  // The mouse over the preview (preview pixels). Without the left button
  // held a move chooses what a drag would grab; with it held the frame
  // follows, keeps 100 dots between opposite edges and stays inside the
  // printable area, and snaps to whole-millimetre margins.
  void MouseDown(bool leftButton);
  void MouseUp();
  GrabCursor MouseMove(PixelPoint preview);
  // -1 inside the frame, 0 nowhere, else 1 left, 4 right, 2 top, 8 bottom
  // edge, summed at corners.
  std::int32_t GrabCode() const { return grab_; }

 private:
  static std::size_t Index(PageEdit edit) { return static_cast<std::size_t>(edit); }
  std::int32_t ValueOf(PageEdit edit) const;
  // Writes text without running the change handler (the up-down follows).
  void WriteText(PageEdit edit, const std::string& text);
  void WriteValue(PageEdit edit, std::int32_t value) { WriteText(edit, std::to_string(value)); }
  // Sets the up-down's position: the edit shows the value and it is applied
  // like a typed value (the arrows step from it within the range). The form
  // sets positions from margins it has computed itself, so the value is not
  // limited here: a frame dragged to 100 dots keeps its margins.
  void SetPosition(PageEdit edit, std::int32_t value);
  // Who changed an edit's text: the form itself (an up-down position), the
  // user while typing (the typed text stays), the user leaving the edit.
  enum class Source { Program, Typing, Leaving };
  void Change(PageEdit edit);
  void Apply(PageEdit edit, Source source);
  // value within the up-down's range.
  std::int32_t Clamp(PageEdit edit, std::int32_t value) const;
  // value within the range, and a margin so that the frame keeps 10 mm.
  std::int32_t Limit(PageEdit edit, std::int32_t value) const;
  void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void RaiseRightBottom();
  void EnableHalfPages();
  void SetUpDownLimits();
  double FactorX() const;
  double FactorY() const;

  PrinterAccess& printer_;
  PagePreset checked_ = PagePreset::Standard;
  std::array<bool, 6> enabled_{true, true, true, true, true, true};
  std::array<std::string, 8> texts_{};
  std::array<UpDownRange, 8> upDowns_{};
  RememberedText remembered_;
  bool pressed_ = false;
  std::int32_t grab_ = 0;
  std::int32_t tolerance_ = 0;  // dots
  PixelPoint last_;             // dots
};

}  // namespace vel::graphics
