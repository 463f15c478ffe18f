/*
 * Checks the page set-up against printers whose sheets are known: conversions, the default sheet
 * without a printer, limits from the printable area, presets and orientation, typed and stepped
 * edit values, and the preview with its drags. Each case builds a fresh PageSetup over a NoPrinter
 * (A4 at 360 dpi, wholly printable) or a FakePrinter. It drives the set-up only through public
 * calls, in the order the form makes them, such as EditChanged before LeaveEdit or MouseMove
 * before MouseDown. Expected numbers are worked out by hand from each sheet's dots and resolution,
 * so a change in rounding, or in which axis's resolution a value uses, shows as an exact mismatch.
 */
#include "graphics/output/page_setup.h"

#include <gtest/gtest.h>

#include "graphics/output/fake_printer.h"
#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

// Margins in whole millimetres, compared as one value so that a failure prints all four through
// the operator<< below.
struct MarginsMm {
  std::int32_t left, top, right, bottom;
  bool operator==(const MarginsMm&) const = default;
};

// Reads the four margin fields in the order left, top, right, bottom that every expected MarginsMm
// uses.
MarginsMm MarginsOf(const PageSetup& s) { return {s.PrintLeft, s.PrintTop, s.PrintRight, s.PrintBottom}; }

std::ostream& operator<<(std::ostream& out, const MarginsMm& m) {
  return out << m.left << ',' << m.top << ',' << m.right << ',' << m.bottom;
}

TEST(PageSetupTest, ConversionsRoundToTheNearestWithHalvesToEven) {
  EXPECT_EQ(PageSetup::MmToDots(25, 600), 591);  // 590.55
  EXPECT_EQ(PageSetup::MmToDots(10, 600), 236);  // 236.22
  // 2976 dots at 360 dpi are 209.97 mm and 4209 dots are 296.97 mm, so the default sheet rounds
  // back to 210 x 297.
  EXPECT_EQ(PageSetup::DotsToMm(2976, 360), 210);
  EXPECT_EQ(PageSetup::DotsToMm(4209, 360), 297);
  // At 254 dots per inch a dot is a tenth of a millimetre: 5, 15 and 25
  // dots lie halfway.
  EXPECT_EQ(PageSetup::DotsToMm(5, 254), 0);
  // Halves go to the even neighbour: 1.5 mm and 2.5 mm both give 2, and -1.5 mm gives -2, not -1.
  EXPECT_EQ(PageSetup::DotsToMm(15, 254), 2);
  EXPECT_EQ(PageSetup::DotsToMm(25, 254), 2);
  EXPECT_EQ(PageSetup::DotsToMm(-15, 254), -2);
}

TEST(PageSetupTest, WithoutAPrinterTheDefaultSheetIsWhollyPrintable) {
  NoPrinter none;
  const PageSetup s(none);
  EXPECT_EQ(s.LogX, 360);
  EXPECT_EQ(s.LogY, 360);
  EXPECT_EQ(s.RectPapir, (PixelRect{0, 0, 2976, 4209}));
  EXPECT_EQ(s.RectPrintable, s.RectPapir);
  EXPECT_EQ(s.PapirWidth, 210);
  EXPECT_EQ(s.PapirHeight, 297);
  EXPECT_EQ(s.Zesileni, 5);
  EXPECT_EQ(s.VyskaPisma, 3);
  EXPECT_FALSE(s.FrameOn);
  EXPECT_EQ(s.CheckedPreset(), PagePreset::Standard);
  EXPECT_EQ(MarginsOf(s), (MarginsMm{25, 10, 10, 15}));
  // The frame from the standard margins: 25 mm = 354.3, 10 mm = 141.7 and
  // 15 mm = 212.6 dots.
  EXPECT_EQ(s.RectPrinter, (PixelRect{354, 142, 2976 - 142, 4209 - 213}));
  EXPECT_EQ(s.EditText(PageEdit::Links), "25");
  // Width and height are the sheet less both margins: 210 - 25 - 10 = 175 and 297 - 10 - 15 = 272.
  EXPECT_EQ(s.EditText(PageEdit::Breite), "175");
  EXPECT_EQ(s.EditText(PageEdit::Hoehe), "272");
  EXPECT_EQ(s.EditText(PageEdit::Buchstaben), "3");
  // With the whole sheet printable, a margin's minimum is 1 mm and its maximum is the sheet width
  // less 1, here 209.
  EXPECT_EQ(s.UpDown(PageEdit::Links).Min, 1);
  EXPECT_EQ(s.UpDown(PageEdit::Links).Max, 209);
  EXPECT_EQ(s.UpDown(PageEdit::Rechts).Min, 1);
  // The width can grow at most to the sheet less the left margin and 1 mm: 210 - 25 - 1 = 184.
  EXPECT_EQ(s.UpDown(PageEdit::Breite).Max, 210 - 25 - 1);
}

// A wholly printable A4 sheet at 600 dpi: the frame's left and top edges are the standard 25 and
// 10 mm converted at 600 dpi.
TEST(PageSetupTest, TheStandardFrameOnA600DpiPrinter) {
  FakePrinter printer(FakePrinter::Sheet(600, 4960, 7016, 0, 0, 4960, 7016));
  const PageSetup s(printer);
  EXPECT_EQ(s.RectPrinter.Left, 591);
  EXPECT_EQ(s.RectPrinter.Top, 236);
}

// A4At600 leaves 100 / 120 dots unprintable on the left / top and ends at 4720 / 6736, leaving
// 4960 - 4720 = 240 and 7016 - 6736 = 280 dots on the right / bottom; each minimum is the rounded
// millimetres plus 1.
TEST(PageSetupTest, LimitsComeFromThePrintableArea) {
  FakePrinter printer(FakePrinter::A4At600());
  const PageSetup s(printer);
  EXPECT_EQ(s.RectPrintable, (PixelRect{100, 120, 4720, 6736}));
  EXPECT_EQ(s.UpDown(PageEdit::Links).Min, 5);    // 100 dots = 4.2 mm, + 1
  EXPECT_EQ(s.UpDown(PageEdit::Oben).Min, 6);     // 120 dots = 5.1 mm, + 1
  EXPECT_EQ(s.UpDown(PageEdit::Rechts).Min, 11);  // 240 dots = 10.2 mm, + 1
  EXPECT_EQ(s.UpDown(PageEdit::Unten).Min, 13);   // 280 dots = 11.9 mm, + 1
  EXPECT_EQ(s.UpDown(PageEdit::Links).Max, 195);  // 4620 dots = 195.6 mm, - 1
}

// The standard right margin of 10 mm lies under its 11 mm minimum and is raised; Voll's bottom of
// 10 rises to 13; Max ends on all four minimums.
TEST(PageSetupTest, RightAndBottomMarginsAreRaisedToTheirMinimums) {
  FakePrinter printer(FakePrinter::A4At600());
  PageSetup s(printer);
  EXPECT_EQ(MarginsOf(s), (MarginsMm{25, 10, 11, 15}));
  s.ChoosePreset(PagePreset::Voll);
  EXPECT_EQ(MarginsOf(s), (MarginsMm{10, 10, 11, 13}));
  s.ChoosePreset(PagePreset::Max);
  EXPECT_EQ(MarginsOf(s), (MarginsMm{5, 6, 11, 13}));
}

// On the default sheet every minimum is 1 mm, so nothing is raised and the presets show their own
// values: the half pages split the 297 mm height into 148 (Obere's bottom, Untere's top) and 74
// (Mittlere's top and bottom).
TEST(PageSetupTest, PresetsOnA297MmSheet) {
  struct Case {
    PagePreset preset;
    bool picture;
    MarginsMm margins;
  };
  const Case cases[] = {
      {PagePreset::Standard, false, {25, 10, 10, 15}},
      {PagePreset::Voll, false, {10, 10, 10, 10}},
      {PagePreset::Max, false, {1, 1, 1, 1}},
      {PagePreset::Obere, false, {25, 10, 10, 148}},
      {PagePreset::Mittlere, false, {25, 74, 10, 74}},
      {PagePreset::Untere, false, {25, 148, 10, 15}},
      // For a picture file the left margin is 10 mm whatever the preset.
      {PagePreset::Standard, true, {10, 10, 10, 15}},
      {PagePreset::Obere, true, {10, 10, 10, 148}},
  };
  for (const Case& c : cases) {
    NoPrinter none;
    PageSetup s(none);
    s.ExportDoWMF = c.picture;
    // ExportDoWMF is set before the choice because ChoosePreset reads it for the left margin.
    s.ChoosePreset(c.preset);
    EXPECT_EQ(MarginsOf(s), c.margins) << static_cast<int>(c.preset) << " picture " << c.picture;
    // The frame's left and bottom edges follow the chosen margins at 360 dpi, and the bottom
    // edit's text follows as well.
    EXPECT_EQ(s.RectPrinter.Left, PageSetup::MmToDots(c.margins.left, 360));
    EXPECT_EQ(s.RectPrinter.Bottom, 4209 - PageSetup::MmToDots(c.margins.bottom, 360));
    EXPECT_EQ(s.EditText(PageEdit::Unten), std::to_string(c.margins.bottom));
  }
}

// With ExportDoWMF set before NastavDefaultRozm, the left margin becomes 10 mm and, of the half
// pages, only Obere stays enabled in portrait; in landscape none of them is.
TEST(PageSetupTest, APictureFileKeepsTheLowerHalfPresetsDisabled) {
  NoPrinter none;
  PageSetup s(none);
  s.ExportDoWMF = true;
  s.NastavDefaultRozm();
  // Applying the margins recomputes the frame: the lower halves stay off.
  EXPECT_TRUE(s.PresetEnabled(PagePreset::Obere));
  EXPECT_FALSE(s.PresetEnabled(PagePreset::Mittlere));
  EXPECT_FALSE(s.PresetEnabled(PagePreset::Untere));
  EXPECT_EQ(s.PrintLeft, 10);
  s.ChoosePreset(PagePreset::Obere);
  EXPECT_FALSE(s.PresetEnabled(PagePreset::Mittlere));
  EXPECT_FALSE(s.PresetEnabled(PagePreset::Untere));
  s.ChooseOrientation(PageOrientation::Landscape);
  for (PagePreset p : {PagePreset::Obere, PagePreset::Mittlere, PagePreset::Untere})
    EXPECT_FALSE(s.PresetEnabled(p));
  const MarginsMm before = MarginsOf(s);
  s.ChoosePreset(PagePreset::Obere);  // disabled: nothing happens
  EXPECT_EQ(MarginsOf(s), before);
}

TEST(PageSetupTest, LandscapeTurnsTheSheetThePreviewAndTheMargins) {
  FakePrinter printer(FakePrinter::A4At600());
  PageSetup s(printer);
  // Checking Voll first shows that choosing an orientation goes back to the standard preset.
  s.CheckPreset(PagePreset::Voll);
  s.ChooseOrientation(PageOrientation::Landscape);
  // The orientation reaches the printer, whose sheet then reads as 7016 x 4960 dots, and the
  // sheet's width becomes 297 mm.
  EXPECT_EQ(printer.Orientation(), PageOrientation::Landscape);
  EXPECT_EQ(s.CheckedPreset(), PagePreset::Standard);
  EXPECT_EQ(s.RectPapir, (PixelRect{0, 0, 7016, 4960}));
  EXPECT_EQ(s.PapirWidth, 297);
  // The right and bottom values equal the portrait bottom and right minimums, swapped with the
  // turned sheet.
  EXPECT_EQ(MarginsOf(s), (MarginsMm{15, 25, 13, 11}));
  EXPECT_EQ(s.PreviewWidth(), 450);
  EXPECT_EQ(s.PreviewHeight(), 315);

  NoPrinter none;
  PageSetup d(none);
  d.ChooseOrientation(PageOrientation::Landscape);
  // Without a printer the default A4 sheet is turned in place to 4209 x 2976 dots.
  EXPECT_EQ(d.RectPapir, (PixelRect{0, 0, 4209, 2976}));
}

TEST(PageSetupTest, APrinterThatCannotBeAskedLeavesTheDefaultSheet) {
  FakePrinter printer(FakePrinter::A4At600());
  // When the queries fail, the set-up keeps the 360 dpi default sheet as wholly printable, not the
  // 600 dpi sheet that the printer holds.
  printer.failQueries = true;
  const PageSetup s(printer);
  EXPECT_EQ(s.LogX, 360);
  EXPECT_EQ(s.RectPrintable, (PixelRect{0, 0, 2976, 4209}));
}

TEST(PageSetupTest, EnteringWidthOrHeightShowsTheFrameAndKeepsTheMargins) {
  NoPrinter none;
  PageSetup s(none);
  // Entering only writes the computed width and height; as the texts already match, nothing is
  // applied and the margins stay.
  s.EnterEdit(PageEdit::Breite);
  EXPECT_EQ(s.EditText(PageEdit::Breite), "175");
  s.EnterEdit(PageEdit::Hoehe);
  EXPECT_EQ(s.EditText(PageEdit::Hoehe), "272");
  EXPECT_EQ(MarginsOf(s), (MarginsMm{25, 10, 10, 15}));
}

TEST(PageSetupTest, TypingTheWidthMovesTheRightMargin) {
  NoPrinter none;
  PageSetup s(none);
  // A typed width keeps the left margin and moves the right one, 210 - 150 - 25 = 35 mm, which
  // also reaches the Rechts edit and the frame's right edge; a typed height likewise moves the
  // bottom margin to 297 - 200 - 10 = 87.
  s.EditChanged(PageEdit::Breite, "150");
  EXPECT_EQ(s.PrintRight, 210 - 150 - 25);
  EXPECT_EQ(s.EditText(PageEdit::Rechts), "35");
  EXPECT_EQ(s.RectPrinter.Right, 2976 - PageSetup::MmToDots(35, 360));
  s.EditChanged(PageEdit::Hoehe, "200");
  EXPECT_EQ(s.PrintBottom, 297 - 200 - 10);
  EXPECT_EQ(s.EditText(PageEdit::Unten), "87");
}

TEST(PageSetupTest, TypedValuesAreLimitedToTheUpDownRanges) {
  struct Case {
    PageEdit edit;
    const char* typed;
    std::int32_t applied;  // the edit's value afterwards
  };
  // The limits on the default sheet with standard margins: Links at most 210 - 10 - 10 = 190,
  // Breite between 10 and 210 - 25 - 1 = 184, Hoehe at most 297 - 10 - 1 = 286, Buchstaben at most
  // 20.
  const Case cases[] = {
      {PageEdit::Links, "99999999", 210 - 10 - 10},  // the frame keeps 10 mm
      {PageEdit::Links, "-40", 1},                   // pasted: the key filter passes no sign
      {PageEdit::Breite, "500", 184},                // a negative right margin
      {PageEdit::Breite, "2", 10},
      {PageEdit::Hoehe, "2147483647", 297 - 10 - 1},  // bottom margin at its minimum
      {PageEdit::Buchstaben, "90", 20},
  };
  for (const Case& c : cases) {
    NoPrinter none;
    PageSetup s(none);
    s.EditChanged(c.edit, c.typed);
    // While typing the edit keeps the typed text, the value is limited.
    EXPECT_EQ(s.EditText(c.edit), c.typed);
    s.LeaveEdit(c.edit);
    EXPECT_EQ(s.EditText(c.edit), std::to_string(c.applied)) << c.typed;
    // Whatever was typed, the right margin stays at or above its minimum and the frame keeps a
    // positive width and height.
    EXPECT_GE(s.PrintRight, s.UpDown(PageEdit::Rechts).Min);
    EXPECT_LT(s.RectPrinter.Left, s.RectPrinter.Right) << c.typed;
    EXPECT_LT(s.RectPrinter.Top, s.RectPrinter.Bottom) << c.typed;
  }
}

TEST(PageSetupTest, InvalidTypingIsUndoneAndAnEmptyEditShowsItsValueOnLeaving) {
  NoPrinter none;
  PageSetup s(none);
  s.EditChanged(PageEdit::Links, "30");
  EXPECT_EQ(s.PrintLeft, 30);
  // "30/" is not a number, so the text goes back to the remembered "30" and nothing is applied.
  s.EditChanged(PageEdit::Links, "30/");
  EXPECT_EQ(s.EditText(PageEdit::Links), "30");
  // An empty text applies nothing; leaving the edit then writes the value 30 again.
  s.EditChanged(PageEdit::Links, "");
  EXPECT_EQ(s.PrintLeft, 30);
  s.LeaveEdit(PageEdit::Links);
  EXPECT_EQ(s.EditText(PageEdit::Links), "30");
  // A number that is not whole passes the check but is not applied.
  s.EditChanged(PageEdit::Links, "12.5");
  EXPECT_EQ(s.EditText(PageEdit::Links), "30");
  EXPECT_EQ(s.PrintLeft, 30);
}

TEST(PageSetupTest, UpDownsStepWithinTheirRanges) {
  NoPrinter none;
  PageSetup s(none);
  // Three steps up from 10 give 13, and the height follows as 297 - 13 - 15 = 269; a hundred steps
  // either way stop at the range's end, 1 mm for the top margin and 20 mm for the letter height.
  s.StepUpDown(PageEdit::Oben, 3);
  EXPECT_EQ(s.PrintTop, 13);
  EXPECT_EQ(s.EditText(PageEdit::Oben), "13");
  EXPECT_EQ(s.EditText(PageEdit::Hoehe), "269");
  s.StepUpDown(PageEdit::Oben, -100);
  EXPECT_EQ(s.PrintTop, 1);
  s.StepUpDown(PageEdit::Buchstaben, 100);
  EXPECT_EQ(s.VyskaPisma, 20);
  EXPECT_EQ(s.EditText(PageEdit::Buchstaben), "20");
}

// Sheets whose two axes have different resolutions: each margin, limit and
// frame edge is converted with its own axis's dots per inch. The expected
// dots and millimetres are worked out by hand from the sheet.
struct UnequalSheet {
  const char* name;
  // The page as given to FakePrinter: dpi across and down, the sheet's width and height in dots,
  // then the printable area's left, top, right and bottom.
  PrinterPage page;
  MarginsMm minimums;  // unprintable border in mm, rounded, + 1
  std::int32_t paperWidthMm, paperHeightMm;
  // The standard margins each converted on their own axis: left and right with the dpi across, top
  // and bottom with the dpi down.
  PixelRect standardFrame;     // margins 25, 10, 10, 15 mm
  std::int32_t rightAtWidth150;  // the frame's right edge after typing a width of 150 mm
};

// In the first entry 11 mm at 600 dpi is 259.8 dots, so 260, 15 mm is 354.3, so 354, and 35 mm is
// 826.8, so 827.
const UnequalSheet kUnequalSheets[] = {
    // 600 x 600 dpi: the printable area ends 240 dots (10.2 mm) before the
    // right edge, so the standard right margin is raised to 11 mm (259.8 dots).
    {"A4 600x600", FakePrinter::A4At600(), {5, 6, 11, 13}, 210, 297, {591, 236, 4960 - 260, 7016 - 354}, 4960 - 827},
    // 600 dpi across, 300 down: A4 is 4960 x 3508 dots; unprintable 100 /
    // 60 dots left / top (4.2 / 5.1 mm) and 240 / 140 dots right / bottom
    // (10.2 / 11.9 mm); 10 mm down = 118.1 dots, 15 mm = 177.2 dots; 35 mm
    // across = 826.8 dots.
    {"A4 600x300", {600, 300, 4960, 3508, 100, 60, 4720, 3368}, {5, 6, 11, 13}, 210, 297,
     {591, 118, 4960 - 260, 3508 - 177}, 4960 - 827},
    // The same sheet turned: 300 dpi across (3508 dots = 297 mm), 600 down;
    // unprintable 60 / 100 / 140 / 240 dots = 5.1 / 4.2 / 11.9 / 10.2 mm;
    // 25 mm across = 295.3 dots, the right margin raised to 13 mm = 153.5
    // dots, after typing a width of 150 mm 297 - 150 - 25 = 122 mm = 1440.9
    // dots.
    {"A4 turned 300x600", {300, 600, 3508, 4960, 60, 100, 3368, 4720}, {6, 5, 13, 11}, 297, 210,
     {295, 236, 3508 - 154, 4960 - 354}, 3508 - 1441},
};

TEST(PageSetupTest, OnSheetsWithUnequalResolutionsEachAxisUsesItsOwn) {
  for (const UnequalSheet& c : kUnequalSheets) {
    SCOPED_TRACE(c.name);
    FakePrinter printer(c.page);
    PageSetup s(printer);
    EXPECT_EQ(s.PapirWidth, c.paperWidthMm);
    EXPECT_EQ(s.PapirHeight, c.paperHeightMm);
    EXPECT_EQ(s.UpDown(PageEdit::Links).Min, c.minimums.left);
    EXPECT_EQ(s.UpDown(PageEdit::Oben).Min, c.minimums.top);
    EXPECT_EQ(s.UpDown(PageEdit::Rechts).Min, c.minimums.right);
    EXPECT_EQ(s.UpDown(PageEdit::Unten).Min, c.minimums.bottom);
    EXPECT_EQ(s.RectPrinter, c.standardFrame);
    // On every sheet Max lands exactly on the minimums; after going back to Standard, a typed
    // width of 150 mm leaves the right margin at the paper width less 175 mm, turned into dots
    // with the dpi across.
    s.ChoosePreset(PagePreset::Max);
    EXPECT_EQ(MarginsOf(s), c.minimums);
    s.ChoosePreset(PagePreset::Standard);
    s.EditChanged(PageEdit::Breite, "150");
    EXPECT_EQ(s.PrintRight, c.paperWidthMm - 150 - 25);
    EXPECT_EQ(s.RectPrinter.Right, c.rightAtWidth150);
  }
}

class PageSetupPreviewTest : public testing::GuiTest {};

// The portrait preview is 315 x 450 pixels for 4960 x 7016 dots, so the printable area maps to 6,
// 8, 300, 432: 100 * 315 / 4960 = 6.35, 4720 * 315 / 4960 = 299.75, 6736 * 450 / 7016 = 432.0.
TEST_F(PageSetupPreviewTest, ThePreviewShowsSheetPrintableAreaAndFrame) {
  FakePrinter printer(FakePrinter::A4At600());
  const PageSetup s(printer);
  const TextMetrics metrics;
  RecordingCanvas canvas(metrics, s.PreviewWidth(), s.PreviewHeight());
  s.PaintPreview(canvas);
  // The frame's rectangle is computed through PapirZuVorschau, so the test does not fix how the
  // frame edges round.
  const PixelPoint frameLeftTop = s.PapirZuVorschau({s.RectPrinter.Left, s.RectPrinter.Top});
  const PixelPoint frameRightBottom = s.PapirZuVorschau({s.RectPrinter.Right, s.RectPrinter.Bottom});
  EXPECT_EQ(DisplayListText(canvas.List()),
            "page 315 450\n"
            "pen $000000 1 solid copy\n"
            "brush $008080 solid\n"
            "rect 0 0 315 450\n"
            "brush $00FFFF solid\n"
            "rect 6 8 300 432\n"
            "brush $FFFFFF solid\n"
            "rect " +
                std::to_string(frameLeftTop.X) + ' ' + std::to_string(frameLeftTop.Y) + ' ' +
                std::to_string(frameRightBottom.X) + ' ' + std::to_string(frameRightBottom.Y) + '\n');
  // The preview's far corner maps back to the sheet's far corner in dots.
  EXPECT_EQ(s.VorschauZuPapir({315, 450}), (PixelPoint{4960, 7016}));
}

// A drag in preview pixels from a to b, in single-pixel steps as a mouse reports it.
void Drag(PageSetup& s, PixelPoint a, PixelPoint b) {
  // The first move comes before the button is pressed, so it chooses what the drag grabs.
  s.MouseMove(a);
  s.MouseDown(true);
  // Steps go along the longer axis in whole pixels with integer division, so the last move lands
  // exactly on b.
  const int steps = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
  for (int i = 1; i <= steps; ++i)
    s.MouseMove({a.X + (b.X - a.X) * i / steps, a.Y + (b.Y - a.Y) * i / steps});
  s.MouseUp();
}

TEST_F(PageSetupPreviewTest, GrabCodesAndCursors) {
  NoPrinter none;
  PageSetup s(none);
  const PixelRect f = s.RectPrinter;
  // Probes are given in dots and converted, so each one lies on a frame edge as the preview sees
  // it.
  auto at = [&](std::int32_t x, std::int32_t y) {
    const GrabCursor c = s.MouseMove(s.PapirZuVorschau({x, y}));
    return std::pair{s.GrabCode(), c};
  };
  const int mid = (f.Left + f.Right) / 2, midY = (f.Top + f.Bottom) / 2;
  EXPECT_EQ(at(mid, midY), std::pair(-1, GrabCursor::Move));
  EXPECT_EQ(at(f.Left, midY), std::pair(1, GrabCursor::SizeHorizontal));
  EXPECT_EQ(at(f.Right, midY), std::pair(4, GrabCursor::SizeHorizontal));
  EXPECT_EQ(at(mid, f.Top), std::pair(2, GrabCursor::SizeVertical));
  EXPECT_EQ(at(mid, f.Bottom), std::pair(8, GrabCursor::SizeVertical));
  EXPECT_EQ(at(f.Right, f.Top), std::pair(6, GrabCursor::SizeNeSw));
  EXPECT_EQ(at(f.Right, f.Bottom), std::pair(12, GrabCursor::SizeNwSe));
  // The two left corners sum to 3 and 9 but get the default cursor; at(mid, 5) lies far above the
  // frame's top and grabs nothing.
  EXPECT_EQ(at(f.Left, f.Top), std::pair(3, GrabCursor::Default));
  EXPECT_EQ(at(f.Left, f.Bottom), std::pair(9, GrabCursor::Default));
  EXPECT_EQ(at(mid, 5), std::pair(0, GrabCursor::Default));
}

TEST_F(PageSetupPreviewTest, TheRightBottomCornerDragsBothEdgesAndTheFrameSnaps) {
  NoPrinter none;
  PageSetup s(none);
  const PixelPoint corner = s.PapirZuVorschau({s.RectPrinter.Right, s.RectPrinter.Bottom});
  // The drag starts one pixel inside the corner to grab both right and bottom; 30 pixels are about
  // 283 dots (20 mm at 360 dpi) and 20 pixels about 187 dots (13 mm), so both margins grow while
  // left and top stay.
  Drag(s, {corner.X - 1, corner.Y - 1}, {corner.X - 31, corner.Y - 21});
  EXPECT_EQ(s.PrintLeft, 25);
  EXPECT_EQ(s.PrintTop, 10);
  EXPECT_GT(s.PrintRight, 10 + 20);
  EXPECT_GT(s.PrintBottom, 15 + 10);
  // The frame lies on the whole-millimetre margins.
  EXPECT_EQ(s.RectPrinter.Right, 2976 - PageSetup::MmToDots(s.PrintRight, 360));
  EXPECT_EQ(s.RectPrinter.Bottom, 4209 - PageSetup::MmToDots(s.PrintBottom, 360));
  EXPECT_EQ(s.EditText(PageEdit::Rechts), std::to_string(s.PrintRight));
}

TEST_F(PageSetupPreviewTest, TheLeftEdgeStops100DotsBeforeTheRightEdge) {
  NoPrinter none;
  PageSetup s(none);
  const PixelPoint left =
      s.PapirZuVorschau({s.RectPrinter.Left, (s.RectPrinter.Top + s.RectPrinter.Bottom) / 2});
  const std::int32_t right = s.RectPrinter.Right;
  // Dragging the left edge to the preview's right side stops it 100 dots before the right edge;
  // the margin takes that position's millimetres and the right margin stays.
  Drag(s, left, {314, left.Y});
  EXPECT_EQ(s.PrintLeft, PageSetup::DotsToMm(right - 100, 360));
  EXPECT_EQ(s.PrintRight, 10);
}

TEST_F(PageSetupPreviewTest, TheWholeFrameStopsAtThePrintableAreaOnOneAxisOnly) {
  FakePrinter printer(FakePrinter::A4At600());
  PageSetup s(printer);
  // Grabbing 300 dots inside the frame moves it whole; its left edge starts at 591 dots, so 945
  // dots would pass the printable 100, and the frame stops there and keeps its width rather than
  // shrinking.
  const PixelPoint inside = s.PapirZuVorschau({s.RectPrinter.Left + 300, s.RectPrinter.Top + 300});
  const std::int32_t width = s.PapirWidth - s.PrintLeft - s.PrintRight;
  // 60 preview pixels are 945 dots to the left, 5 are 79 dots upwards.
  Drag(s, inside, {inside.X - 60, inside.Y - 5});
  // The left edge cannot pass the printable area (100 dots = 4 mm) ...
  EXPECT_GE(s.RectPrinter.Left, 100 - PageSetup::MmToDots(1, 600));
  EXPECT_LE(s.PrintLeft, 6);
  EXPECT_NEAR(s.PapirWidth - s.PrintLeft - s.PrintRight, width, 1);
  // ... while upwards the frame went on.
  EXPECT_LT(s.PrintTop, 10);
  EXPECT_GE(s.RectPrinter.Top, 120 - PageSetup::MmToDots(1, 600));
}

TEST_F(PageSetupPreviewTest, CornersOnTheLeftGrabNothing) {
  NoPrinter none;
  PageSetup s(none);
  const MarginsMm before = MarginsOf(s);
  // The left corners grab nothing, so a 20-pixel drag from either one leaves all four margins.
  for (PixelPoint corner : {PixelPoint{s.RectPrinter.Left, s.RectPrinter.Top},
                            PixelPoint{s.RectPrinter.Left, s.RectPrinter.Bottom}}) {
    const PixelPoint p = s.PapirZuVorschau(corner);
    Drag(s, p, {p.X + 20, p.Y + 20});
    EXPECT_EQ(MarginsOf(s), before);
  }
}

TEST_F(PageSetupPreviewTest, OnSheetsWithUnequalResolutionsDragsConvertEachAxisWithItsOwn) {
  for (const UnequalSheet& c : kUnequalSheets) {
    SCOPED_TRACE(c.name);
    const double dpiX = c.page.DotsPerInchX, dpiY = c.page.DotsPerInchY;
    FakePrinter printer(c.page);
    {
      // The right-bottom corner, from its own pixel 30 to the left and 20 up.
      PageSetup s(printer);
      const PixelPoint corner = s.PapirZuVorschau({s.RectPrinter.Right, s.RectPrinter.Bottom});
      const PixelPoint end{corner.X - 30, corner.Y - 20};
      Drag(s, corner, end);
      // The drop point in dots: each margin must match its distance from the sheet's edge,
      // converted with its own axis's dpi, within 1 mm, and the frame must lie on those
      // whole-millimetre margins.
      const PixelPoint endDots = s.VorschauZuPapir(end);
      EXPECT_NEAR(s.PrintRight, (s.RectPapir.Right - endDots.X) * 25.4 / dpiX, 1.0);
      EXPECT_NEAR(s.PrintBottom, (s.RectPapir.Bottom - endDots.Y) * 25.4 / dpiY, 1.0);
      EXPECT_EQ(s.RectPrinter.Right, s.RectPapir.Right - PageSetup::MmToDots(s.PrintRight, c.page.DotsPerInchX));
      EXPECT_EQ(s.RectPrinter.Bottom, s.RectPapir.Bottom - PageSetup::MmToDots(s.PrintBottom, c.page.DotsPerInchY));
    }
    {
      // The whole frame 20 pixels to the left keeps its width in mm.
      PageSetup s(printer);
      const std::int32_t width = s.PapirWidth - s.PrintLeft - s.PrintRight;
      const PixelPoint inside = s.PapirZuVorschau({s.RectPrinter.Left + 300, s.RectPrinter.Top + 300});
      // Moving the whole frame 20 pixels to the left lowers the left margin while the frame's
      // width in mm stays within 1 of the start.
      Drag(s, inside, {inside.X - 20, inside.Y});
      EXPECT_LT(s.PrintLeft, 25);
      EXPECT_NEAR(s.PapirWidth - s.PrintLeft - s.PrintRight, width, 1);
    }
  }
}

}  // namespace
}  // namespace vel::graphics
