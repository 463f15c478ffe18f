/*
 * Keeps a page's frame in three forms and holds them in step: margins in whole millimetres, a
 * frame rectangle in printer dots, and the texts and up-down positions of the page edits.
 * NastavDefaultRozm reads the sheet from the printer, or uses a built-in sheet, and sets the edit
 * limits and the checked preset's margins. It then pushes the margins into the edits. Each edit
 * change goes through Change or EditChanged into Apply, which stores the margin and recomputes the
 * dot frame in NastavRozmery. Presets, typed or stepped values and frame drags in the preview all
 * end in the same margin fields.
 */
#include "graphics/output/page_setup.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/checked.h"

namespace vel::graphics {

namespace {

// An A4 sheet at 360 dots per inch: the sheet without a printer.
constexpr std::int32_t kDefaultDpi = 360;
// 2976 dots × 254 / 3600 = 209.97, rounded to 210 mm; 4209 dots give 296.97, rounded to 297 mm.
// Landscape swaps the two.
constexpr std::int32_t kDefaultWidth = 2976;
constexpr std::int32_t kDefaultHeight = 4209;
// Opposite edges of the frame stay this many dots apart while one is dragged.
constexpr std::int32_t kMinFrameDots = 100;
// A typed or stepped margin leaves a frame at least this wide and high (mm):
// the least frame width and height of the up-downs.
constexpr std::int32_t kMinFrameMm = 10;

// Margins in millimetres, in the order SetMargins takes them.
struct Margins {
  std::int32_t Left, Top, Right, Bottom;
};

// Portrait leaves 25 mm at the left and landscape 25 mm at the top; the right margin is 10 mm in
// both.
Margins StandardMargins(PageOrientation o) {
  return o == PageOrientation::Portrait ? Margins{25, 10, 10, 15} : Margins{15, 25, 10, 10};
}

// grab is a sum of edge bits set in MouseMove (1 left, 2 top, 4 right, 8 bottom), or -1 for inside
// the frame. 6 is the top-right corner and 12 the bottom-right. Other sums, such as 3 or 9, and 0
// get the default cursor.
GrabCursor CursorFor(std::int32_t grab) {
  switch (grab) {
    case -1:
      return GrabCursor::Move;
    case 1:
    case 4:
      return GrabCursor::SizeHorizontal;
    case 2:
    case 8:
      return GrabCursor::SizeVertical;
    case 6:
      return GrabCursor::SizeNeSw;
    case 12:
      return GrabCursor::SizeNwSe;
    default:
      return GrabCursor::Default;
  }
}

}  // namespace

// With no printer, printing throws rather than returning, so a caller cannot mistake it for a
// printed page.
void NoPrinter::PrintPage(const DisplayList&, const TextMetrics&, const PixelRect&) {
  throw std::runtime_error("no printer is installed");
}

// The Buchstaben edit gets its up-down range and the text "3" before the sheet is laid out.
PageSetup::PageSetup(PrinterAccess& printer) : printer_(printer) {
  upDowns_[Index(PageEdit::Buchstaben)] = {2, 20, 3};
  texts_[Index(PageEdit::Buchstaben)] = "3";
  NastavDefaultRozm();
}

// Both conversions divide whole numbers (25.4 mm = 254 tenths), so that a
// quotient halfway between two whole numbers is exact and rounds to even.
std::int32_t PageSetup::MmToDots(std::int32_t mm, std::int32_t dotsPerInch) {
  // The product is formed in 64 bits, so mm × dpi × 10 cannot overflow. For example, 10 mm at 360
  // dpi gives 36000 / 254 = 141.73, which rounds to 142 dots.
  return RoundHalfEven(static_cast<double>(static_cast<std::int64_t>(mm) * dotsPerInch * 10) / 254.0);
}

std::int32_t PageSetup::DotsToMm(std::int32_t dots, std::int32_t dotsPerInch) {
  // Only this direction checks the resolution, because it divides by it. 142 dots at 360 dpi give
  // 36068 / 3600 = 10.02, which rounds to 10 mm.
  if (dotsPerInch <= 0) throw RangeError("dots per inch must be positive");
  return RoundHalfEven(static_cast<double>(static_cast<std::int64_t>(dots) * 254) /
                       (static_cast<double>(dotsPerInch) * 10.0));
}

// ---- Sheet, frame and presets -------------------------------------------------

void PageSetup::NastavDefaultRozm() {
  // The orientation goes to the printer before its page is read.
  printer_.SetOrientation(PrintOrient);
  const bool landscape = PrintOrient == PageOrientation::Landscape;
  LogX = LogY = kDefaultDpi;
  RectPapir = {0, 0, landscape ? kDefaultHeight : kDefaultWidth, landscape ? kDefaultWidth : kDefaultHeight};
  RectPrintable = RectPapir;
  // The printer's page replaces the built-in sheet only when both resolutions and both physical
  // sizes are positive. Otherwise the built-in sheet stays, even with a printer present.
  if (printer_.PrinterCount() > 0) {
    if (const std::optional<PrinterPage> page = printer_.Page();
        page && page->DotsPerInchX > 0 && page->DotsPerInchY > 0 && page->PhysicalWidth > 0 &&
        page->PhysicalHeight > 0) {
      LogX = page->DotsPerInchX;
      LogY = page->DotsPerInchY;
      RectPapir = {0, 0, page->PhysicalWidth, page->PhysicalHeight};
      RectPrintable = {page->OffsetX, page->OffsetY, page->PrintableWidth, page->PrintableHeight};
    }
  }
  PapirWidth = DotsToMm(RectPapir.Right, LogX);
  PapirHeight = DotsToMm(RectPapir.Bottom, LogY);
  // This frame is provisional; NastavEdit below applies the margins, which recomputes it.
  RectPrinter = {MmToDots(10, LogX), MmToDots(10, LogY), RectPrintable.Right, RectPrintable.Bottom};
  // Limits are set before the margins, because RaiseRightBottom reads the right and bottom
  // minimums.
  SetUpDownLimits();

  // Only the Standard preset depends on orientation; any other checked preset restarts at 10 mm on
  // every side.
  const Margins m = checked_ == PagePreset::Standard ? StandardMargins(PrintOrient) : Margins{10, 10, 10, 10};
  SetMargins(m.Left, m.Top, m.Right, m.Bottom);
  if (ExportDoWMF) PrintLeft = 10;
  RaiseRightBottom();

  EnableHalfPages();
  // Each SetPosition inside NastavEdit runs Apply, so RectPrinter ends up derived from the margins
  // in millimetres.
  NastavEdit();
}

void PageSetup::EnableHalfPages() {
  // A half sheet of a portrait page; a picture file has no lower halves.
  const bool portrait = PrintOrient == PageOrientation::Portrait;
  enabled_[static_cast<std::size_t>(PagePreset::Obere)] = portrait;
  enabled_[static_cast<std::size_t>(PagePreset::Mittlere)] = portrait && !ExportDoWMF;
  enabled_[static_cast<std::size_t>(PagePreset::Untere)] = portrait && !ExportDoWMF;
}

// Each margin's minimum is its unprintable strip plus 1 mm. With no printer the printable area is
// the whole sheet: every minimum is 1 mm, the left and right maximum is 209 mm on a 210 mm sheet,
// and the width maximum is 210 − 2 = 208 mm.
void PageSetup::SetUpDownLimits() {
  UpDownRange& left = upDowns_[Index(PageEdit::Links)];
  UpDownRange& top = upDowns_[Index(PageEdit::Oben)];
  UpDownRange& right = upDowns_[Index(PageEdit::Rechts)];
  UpDownRange& bottom = upDowns_[Index(PageEdit::Unten)];
  UpDownRange& width = upDowns_[Index(PageEdit::Breite)];
  UpDownRange& height = upDowns_[Index(PageEdit::Hoehe)];
  left.Min = DotsToMm(RectPrintable.Left, LogX) + 1;
  left.Max = DotsToMm(RectPrintable.Right - RectPrintable.Left, LogX) - 1;
  top.Min = DotsToMm(RectPrintable.Top, LogY) + 1;
  top.Max = DotsToMm(RectPrintable.Bottom - RectPrintable.Top, LogY) - 1;
  right.Min = DotsToMm(RectPapir.Right - RectPrintable.Right, LogX) + 1;
  right.Max = left.Max;
  bottom.Min = DotsToMm(RectPapir.Bottom - RectPrintable.Bottom, LogY) + 1;
  bottom.Max = top.Max;
  width.Min = 10;
  width.Max = PapirWidth - 2 * left.Min;
  height.Min = 10;
  height.Max = PapirHeight - 2 * top.Min;
}

// Only the fields are written; the edits and the dot frame change when the caller follows with
// NastavEdit or NastavRozmery.
void PageSetup::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  PrintLeft = left;
  PrintTop = top;
  PrintRight = right;
  PrintBottom = bottom;
}

// Only the right and bottom margins are raised to their minimums; the left and top margins are not
// checked here.
void PageSetup::RaiseRightBottom() {
  PrintRight = std::max(PrintRight, upDowns_[Index(PageEdit::Rechts)].Min);
  PrintBottom = std::max(PrintBottom, upDowns_[Index(PageEdit::Unten)].Min);
}

void PageSetup::NastavRozmery() {
  printer_.SetOrientation(PrintOrient);
  // Margins are measured from the sheet's edges. A 25 mm left margin at 360 dpi gives 25 × 3600 /
  // 254 = 354.33, so 354 dots.
  RectPrinter.Left = CheckedAdd(MmToDots(PrintLeft, LogX), RectPapir.Left);
  RectPrinter.Top = CheckedAdd(MmToDots(PrintTop, LogY), RectPapir.Top);
  RectPrinter.Right = CheckedSub(RectPapir.Right, MmToDots(PrintRight, LogX));
  RectPrinter.Bottom = CheckedSub(RectPapir.Bottom, MmToDots(PrintBottom, LogY));
  EnableHalfPages();
}

// The text takes the value as given while the up-down position is clamped. Each call applies at
// once, so the width and height are derived from the margins already written.
void PageSetup::NastavEdit() {
  SetPosition(PageEdit::Links, PrintLeft);
  SetPosition(PageEdit::Oben, PrintTop);
  SetPosition(PageEdit::Rechts, PrintRight);
  SetPosition(PageEdit::Unten, PrintBottom);
  SetPosition(PageEdit::Breite, PapirWidth - PrintLeft - PrintRight);
  SetPosition(PageEdit::Hoehe, PapirHeight - PrintTop - PrintBottom);
}

void PageSetup::ChooseOrientation(PageOrientation orientation) {
  // Standard is checked before the orientation changes, and its margins are set only when it was
  // not checked already.
  CheckPreset(PagePreset::Standard);
  PrintOrient = orientation;
  const Margins m = StandardMargins(orientation);
  SetMargins(m.Left, m.Top, m.Right, m.Bottom);
  RaiseRightBottom();
  NastavEdit();
  // Last, so that the sheet is rebuilt for the new orientation and the checked preset's margins
  // are applied to it.
  NastavDefaultRozm();
}

bool PageSetup::PresetEnabled(PagePreset preset) const { return enabled_[static_cast<std::size_t>(preset)]; }

void PageSetup::CheckPreset(PagePreset preset) {
  // A preset already checked is not applied again, so checking it a second time keeps margins
  // edited by hand; ChoosePreset always applies.
  if (checked_ == preset || !PresetEnabled(preset)) return;
  checked_ = preset;
  ChoosePreset(preset);
}

void PageSetup::ChoosePreset(PagePreset preset) {
  if (!PresetEnabled(preset)) return;
  checked_ = preset;
  const bool portrait = PrintOrient == PageOrientation::Portrait;
  // Whole millimetres with integer halving: a 297 mm sheet gives h / 2 = 148 and h / 4 = 74, so
  // Obere leaves a 148 mm bottom margin and Mittlere leaves 74 mm above and below.
  const std::int32_t h = PapirHeight;
  switch (preset) {
    case PagePreset::Standard: {
      const Margins m = StandardMargins(PrintOrient);
      SetMargins(m.Left, m.Top, m.Right, m.Bottom);
      break;
    }
    case PagePreset::Voll:
      SetMargins(10, 10, 10, 10);
      break;
    case PagePreset::Max:
      SetMargins(upDowns_[Index(PageEdit::Links)].Min, upDowns_[Index(PageEdit::Oben)].Min,
                 upDowns_[Index(PageEdit::Rechts)].Min, upDowns_[Index(PageEdit::Unten)].Min);
      break;
    case PagePreset::Obere:
      // In landscape the half presets return before any margin changes, leaving checked_ set to
      // them.
      if (!portrait) return;
      SetMargins(25, 10, 10, h / 2);
      break;
    case PagePreset::Mittlere:
      if (!portrait) return;
      SetMargins(25, h / 4, 10, h / 4);
      break;
    case PagePreset::Untere:
      if (!portrait) return;
      SetMargins(25, h / 2, 10, 15);
      break;
  }
  // An export forces the left margin to 10 mm after any preset, as NastavDefaultRozm does.
  if (ExportDoWMF) PrintLeft = 10;
  RaiseRightBottom();
  NastavEdit();
  // Edits first, so the margins they apply are the ones NastavRozmery turns into dots.
  NastavRozmery();
}

// ---- Edits -------------------------------------------------------------------

std::int32_t PageSetup::ValueOf(PageEdit edit) const {
  switch (edit) {
    case PageEdit::Links:
      return PrintLeft;
    case PageEdit::Oben:
      return PrintTop;
    case PageEdit::Rechts:
      return PrintRight;
    case PageEdit::Unten:
      return PrintBottom;
    case PageEdit::Breite:
      return PapirWidth - PrintLeft - PrintRight;
    case PageEdit::Hoehe:
      return PapirHeight - PrintTop - PrintBottom;
    case PageEdit::Buchstaben:
      return VyskaPisma;
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

std::int32_t PageSetup::Clamp(PageEdit edit, std::int32_t value) const {
  const UpDownRange& r = upDowns_[Index(edit)];
  // When Min exceeds Max, the result is Min.
  return std::max(r.Min, std::min(value, r.Max));
}

// Keeps at least 10 mm of frame between opposite margins. On a 210 mm sheet with a 10 mm right
// margin, the left margin is held to 190 mm before the up-down range applies. Width, height and
// Buchstaben get only the range.
std::int32_t PageSetup::Limit(PageEdit edit, std::int32_t value) const {
  std::int32_t most = INT32_MAX;
  const std::int32_t frame = kMinFrameMm;
  switch (edit) {
    case PageEdit::Links:
      most = PapirWidth - PrintRight - frame;
      break;
    case PageEdit::Rechts:
      most = PapirWidth - PrintLeft - frame;
      break;
    case PageEdit::Oben:
      most = PapirHeight - PrintBottom - frame;
      break;
    case PageEdit::Unten:
      most = PapirHeight - PrintTop - frame;
      break;
    default:
      break;
  }
  return Clamp(edit, std::min(value, most));
}

// The position moves only when the text converts; nothing is applied to the margins.
void PageSetup::WriteText(PageEdit edit, const std::string& text) {
  texts_[Index(edit)] = text;
  std::int32_t n = 0;
  if (IsIntegerText(text, n)) upDowns_[Index(edit)].Position = Clamp(edit, n);
}

void PageSetup::SetPosition(PageEdit edit, std::int32_t value) {
  upDowns_[Index(edit)].Position = Clamp(edit, value);
  // The text keeps the unclamped value, so Apply stores that value, not the clamped position.
  texts_[Index(edit)] = std::to_string(value);
  Change(edit);
}

void PageSetup::Change(PageEdit edit) {
  // Program changes skip Limit, so preset and drag values are stored as given. A text that does
  // not convert is replaced with the remembered text and is not applied.
  if (remembered_.Check(texts_[Index(edit)]) == EditCheck::Valid) Apply(edit, Source::Program);
}

// The edit's text is rewritten only when it differs from the stored value, so an unchanged edit
// runs no Apply.
void PageSetup::EnterEdit(PageEdit edit) {
  const std::string text = std::to_string(ValueOf(edit));
  if (texts_[Index(edit)] != text) {
    texts_[Index(edit)] = text;
    Change(edit);
  }
  if (edit == PageEdit::Unten) WriteValue(PageEdit::Hoehe, ValueOf(PageEdit::Hoehe));
}

// A typed text that converts is applied with Limit but not written back, so the text stays as
// typed until the edit is left.
void PageSetup::EditChanged(PageEdit edit, const std::string& text) {
  texts_[Index(edit)] = text;
  if (remembered_.Check(texts_[Index(edit)]) == EditCheck::Valid) Apply(edit, Source::Typing);
}

// Runs even for text that does not convert; Apply then writes the current value back into the
// edit.
void PageSetup::LeaveEdit(PageEdit edit) { Apply(edit, Source::Leaving); }

// Steps from the typed text when it converts, so an unapplied value is the base. Otherwise it
// steps from the up-down position.
void PageSetup::StepUpDown(PageEdit edit, std::int32_t steps) {
  std::int32_t base = upDowns_[Index(edit)].Position;
  std::int32_t typed = 0;
  if (IsIntegerText(texts_[Index(edit)], typed)) base = Clamp(edit, typed);
  const auto stepped = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(base) + steps, INT32_MIN, INT32_MAX));
  SetPosition(edit, Limit(edit, stepped));
}

void PageSetup::Apply(PageEdit edit, Source source) {
  std::int32_t typed = 0;
  if (!IsIntegerText(texts_[Index(edit)], typed)) {
    WriteValue(edit, ValueOf(edit));
    return;
  }
  // Only Program changes skip Limit. On leaving, a limited value is written back so the edit shows
  // what was stored.
  const std::int32_t n = source == Source::Program ? typed : Limit(edit, typed);
  if (source == Source::Leaving && n != typed) WriteValue(edit, n);
  upDowns_[Index(edit)].Position = Clamp(edit, n);
  switch (edit) {
    case PageEdit::Links:
      PrintLeft = n;
      WriteValue(PageEdit::Breite, PapirWidth - PrintRight - PrintLeft);
      // The width can grow only until the right margin reaches its minimum.
      upDowns_[Index(PageEdit::Breite)].Max = PapirWidth - PrintLeft - upDowns_[Index(PageEdit::Rechts)].Min;
      NastavRozmery();
      break;
    case PageEdit::Oben:
      PrintTop = n;
      WriteValue(PageEdit::Hoehe, PapirHeight - PrintBottom - PrintTop);
      upDowns_[Index(PageEdit::Hoehe)].Max = PapirHeight - PrintTop - upDowns_[Index(PageEdit::Unten)].Min;
      NastavRozmery();
      break;
    case PageEdit::Rechts:
      PrintRight = n;
      WriteValue(PageEdit::Breite, PapirWidth - PrintRight - PrintLeft);
      NastavRozmery();
      break;
    case PageEdit::Unten:
      PrintBottom = n;
      WriteValue(PageEdit::Hoehe, PapirHeight - PrintBottom - PrintTop);
      NastavRozmery();
      break;
    case PageEdit::Breite:
      // A typed width moves the right margin: a 210 mm sheet with a 25 mm left margin and a 150 mm
      // width gives 35 mm.
      PrintRight = PapirWidth - n - PrintLeft;
      WriteValue(PageEdit::Rechts, PrintRight);
      NastavRozmery();
      break;
    case PageEdit::Hoehe:
      PrintBottom = PapirHeight - n - PrintTop;
      WriteValue(PageEdit::Unten, PrintBottom);
      NastavRozmery();
      break;
    case PageEdit::Buchstaben:
      // The font height is stored without touching the frame.
      VyskaPisma = n;
      break;
  }
}

// ---- Preview -----------------------------------------------------------------

std::int32_t PageSetup::PreviewWidth() const { return PrintOrient == PageOrientation::Portrait ? 315 : 450; }
// Portrait 315 × 450 preview pixels, landscape 450 × 315.
std::int32_t PageSetup::PreviewHeight() const { return PrintOrient == PageOrientation::Portrait ? 450 : 315; }

double PageSetup::FactorX() const {
  // Zero for a sheet with no width; PapirZuVorschau then maps every point to 0 and VorschauZuPapir
  // returns the sheet's corner.
  return RectPapir.Right > 0 ? static_cast<double>(PreviewWidth()) / RectPapir.Right : 0.0;
}
double PageSetup::FactorY() const {
  return RectPapir.Bottom > 0 ? static_cast<double>(PreviewHeight()) / RectPapir.Bottom : 0.0;
}

// On the portrait built-in sheet, FactorX = 315 / 2976; a dot at x = 1488 maps to 157.5, which
// rounds half to even to 158.
PixelPoint PageSetup::PapirZuVorschau(PixelPoint dots) const {
  return {RoundHalfEven(static_cast<double>(dots.X - RectPapir.Left) * FactorX()),
          RoundHalfEven(static_cast<double>(dots.Y - RectPapir.Top) * FactorY())};
}

PixelPoint PageSetup::VorschauZuPapir(PixelPoint preview) const {
  const double fx = FactorX(), fy = FactorY();
  if (fx <= 0.0 || fy <= 0.0) return {RectPapir.Left, RectPapir.Top};
  return {RectPapir.Left + RoundHalfEven(preview.X / fx), RectPapir.Top + RoundHalfEven(preview.Y / fy)};
}

// Painted in this order so that the printable area covers the sheet and the frame covers both.
void PageSetup::PaintPreview(Canvas& canvas) const {
  auto area = [&](PixelPoint a, PixelPoint b) {
    const PixelPoint p = PapirZuVorschau(a), q = PapirZuVorschau(b);
    return PixelRect{p.X, p.Y, q.X, q.Y};
  };
  canvas.brush = {0x008080, BrushStyle::Solid};
  canvas.Rectangle(area({RectPapir.Left, RectPapir.Top}, {RectPapir.Right, RectPapir.Bottom}));
  canvas.brush = {0x00FFFF, BrushStyle::Solid};
  canvas.Rectangle(
      area({RectPrintable.Left, RectPrintable.Top}, {RectPrintable.Right, RectPrintable.Bottom}));
  canvas.brush = {0xFFFFFF, BrushStyle::Solid};
  canvas.Rectangle(area({RectPrinter.Left, RectPrinter.Top}, {RectPrinter.Right, RectPrinter.Bottom}));
}

void PageSetup::MouseDown(bool leftButton) {
  // Only the left button starts a drag; any button's release ends it.
  if (leftButton) pressed_ = true;
}

void PageSetup::MouseUp() { pressed_ = false; }

GrabCursor PageSetup::MouseMove(PixelPoint preview) {
  const PixelPoint p = VorschauZuPapir(preview);
  PixelRect& f = RectPrinter;
  if (!pressed_) {
    const double fx = FactorX();
    // Two preview pixels in dots: 2 / (315 / 2976) = 18.9, so 19 dots on the portrait built-in
    // sheet.
    tolerance_ = fx > 0.0 ? RoundHalfEven(2.0 / fx) : 0;
    last_ = p;
    // Strictly inside by more than the tolerance means moving the whole frame. Near an edge the
    // bits add up, and otherwise grab is 0.
    if (p.X - f.Left > tolerance_ && p.Y - f.Top > tolerance_ && f.Right - p.X > tolerance_ &&
        f.Bottom - p.Y > tolerance_) {
      grab_ = -1;
      return CursorFor(grab_);
    }
    grab_ = 0;
    // Left is tested before right, and top before bottom, so on a frame narrower than the
    // tolerance the left or top edge wins.
    if (std::abs(p.X - f.Left) < tolerance_)
      grab_ += 1;
    else if (std::abs(p.X - f.Right) < tolerance_)
      grab_ += 4;
    if (std::abs(p.Y - f.Top) < tolerance_)
      grab_ += 2;
    else if (std::abs(p.Y - f.Bottom) < tolerance_)
      grab_ += 8;
    return CursorFor(grab_);
  }

  const std::int32_t dx = p.X - last_.X, dy = p.Y - last_.Y;
  last_ = p;
  if (grab_ == -1) {
    // Each axis moves only if the whole frame stays inside the printable area; a step that would
    // cross is dropped, not shortened.
    if ((dx < 0 && f.Left + dx >= RectPrintable.Left) || (dx > 0 && f.Right + dx <= RectPrintable.Right)) {
      f.Left += dx;
      f.Right += dx;
      PrintLeft = DotsToMm(f.Left - RectPapir.Left, LogX);
      PrintRight = DotsToMm(RectPapir.Right - f.Right, LogX);
    }
    if ((dy < 0 && f.Top + dy >= RectPrintable.Top) || (dy > 0 && f.Bottom + dy <= RectPrintable.Bottom)) {
      f.Top += dy;
      f.Bottom += dy;
      PrintTop = DotsToMm(f.Top - RectPapir.Top, LogY);
      PrintBottom = DotsToMm(RectPapir.Bottom - f.Bottom, LogY);
    }
  }
  if (grab_ == 1) {
    f.Left = std::max(f.Left + dx, RectPrintable.Left);
    if (f.Left + kMinFrameDots > f.Right) f.Left = f.Right - kMinFrameDots;
    // last_ follows the edge, not the pointer, so after a clamp the next delta is measured from
    // where the edge stopped.
    last_.X = f.Left;
    PrintLeft = DotsToMm(f.Left - RectPapir.Left, LogX);
  }
  // The right edge also moves for the top-right (6) and bottom-right (12) corners.
  if (grab_ == 4 || grab_ == 6 || grab_ == 12) {
    f.Right = std::min(f.Right + dx, RectPrintable.Right);
    if (f.Left + kMinFrameDots > f.Right) f.Right = f.Left + kMinFrameDots;
    last_.X = f.Right;
    PrintRight = DotsToMm(RectPapir.Right - f.Right, LogX);
  }
  if (grab_ == 2 || grab_ == 6) {
    f.Top = std::max(f.Top + dy, RectPrintable.Top);
    if (f.Top + kMinFrameDots > f.Bottom) f.Top = f.Bottom - kMinFrameDots;
    last_.Y = f.Top;
    PrintTop = DotsToMm(f.Top - RectPapir.Top, LogY);
  }
  if (grab_ == 8 || grab_ == 12) {
    f.Bottom = std::min(f.Bottom + dy, RectPrintable.Bottom);
    if (f.Top + kMinFrameDots > f.Bottom) f.Bottom = f.Top + kMinFrameDots;
    last_.Y = f.Bottom;
    PrintBottom = DotsToMm(RectPapir.Bottom - f.Bottom, LogY);
  }
  // NastavEdit applies each margin again through Apply, so the frame snaps to whole millimetres
  // before NastavRozmery recomputes it in dots.
  NastavEdit();
  NastavRozmery();
  return CursorFor(grab_);
}

}  // namespace vel::graphics
