/*
 * Tests GraphOutput with a scripted page set-up prompt, a window double that records BeginPage,
 * DrawOverPage and EndPage, and fake or absent printers. The fixture draws on a 640 x 480 screen
 * ImageCanvas. Its paint procedure sets a 0..1000 world window, draws a red diagonal and a label,
 * and notes the font size and printing flag it saw. Cases cover page and font sizes, the PNG,
 * metafile and PDF files, and printing into the printable area. They also cover the restored
 * screen layout after success and after a throw, cancelling, and printer failures. Tests that need
 * external converters compile only when their macros are defined.
 */
#include "graphics/output/graph_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPalette>
#include <QProcess>

#include "graphics/case_render.h"
#include "graphics/output/emf_reader.h"
#include "graphics/output/fake_printer.h"
#include "graphics/output/output_test_support.h"
#include "graphics/painter_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "sim/codes.h"
#include "sim/sim_store.h"
#include "testing/test_support.h"

#ifdef VEL_EMF2SVG
#include <QSvgRenderer>
#endif

namespace vel::graphics {
namespace {

// Answers the page set-up with OK or Cancel, after an optional change.
class ScriptedPrompt : public PageSetupPrompt {
 public:
  // The change runs before the answer, so a cancelled prompt still leaves its edits in the set-up.
  bool Confirm(PageSetup& setup) override {
    ++shown;
    if (change) change(setup);
    return answer;
  }
  bool answer = true;
  std::function<void(PageSetup&)> change;
  int shown = 0;
};

// The window side: records what the output asks of it.
class RecordedPicture : public OutputPicture {
 public:
  void BeginPage(const OutputPage& page) override {
    began = page;
    printing = true;
  }
  // The band's point is read while on the page, after RenderMetafile has moved it to page pixels.
  void DrawOverPage(const OutputPage&) override { cursorOnPage = band.KursorPt; }
  // ended counts calls, so tests can check that EndPage ran exactly once per output.
  void EndPage() noexcept override {
    printing = false;
    ++ended;
  }
  RubberBand* Cursor() override { return &band; }

  RubberBand band;
  std::optional<OutputPage> began;
  bool printing = false;
  int ended = 0;
  PixelPoint cursorOnPage;
};

class GraphOutputTest : public testing::GuiTest {
 protected:
  // Members are built in declaration order: application_, then metrics, then screen. That lets
  // this initializer use metrics.
  GraphOutputTest() : screen(metrics, 640, 480) {
    // An empty paint procedure; the screen is only the state that RenderMetafile must restore.
    draw.SetDrawTarget(&screen, 640, 480, {});
    draw.InitViewport();
    draw.SetWorldWindow(0, 0, 640, 480);
    draw.InitCharMetrics();
    // A fixed screen cursor point that every test expects back after output.
    picture.band.KursorPt = {320, 120};
  }

  // The world 0..1000 x 0..1000 over the page, a diagonal, a label; it
  // notes the canvas font size it was given.
  GraphOutput::PaintProcedure Paint() {
    // The lambda captures this, so it must not outlive the fixture.
    return [this] {
      Canvas& c = draw.Target();
      // Reading the size here proves RenderMetafile set the page font before painting.
      seenFontSize = c.font.Size();
      seenPrinting = picture.printing;
      draw.InitViewport();
      // With the aspect kept off, the 0..1000 world fills the whole page, so the diagonal runs
      // corner to corner.
      draw.KeepAspectOn = false;
      draw.SetWorldWindow(0, 0, 1000, 1000);
      c.pen = {colours::kRed, 1, PenStyle::Solid, PenMode::Copy};
      draw.MoveToWorld({0, 0});
      draw.LineToWorld({1000, 1000});
      c.brush = {colours::kWhite, BrushStyle::Clear};
      draw.TextOutPx({20, 20}, "Zeit = 12,50 s");
    };
  }

  // The returned object refers to fixture members and to the caller's printer and set-up, which
  // must stay alive while it is used.
  GraphOutput Output(PrinterAccess& printer, PageSetup& setup) {
    return GraphOutput(draw, metrics, setup, prompt, printer, dialogs);
  }

  // Fonts and images need the application before the members below.
  const bool application_ = (testing::EnsureGuiApplication(), true);
  const TextMetrics metrics;
  ImageCanvas screen;
  DrawingState draw;
  ScriptedPrompt prompt;
  RecordedPicture picture;
  vel::testing::RecordingDialogs dialogs;
  vel::testing::TempDir dir;
  std::int32_t seenFontSize = 0;
  bool seenPrinting = false;
};

TEST_F(GraphOutputTest, PageSizeAndFontSizeFromTheInjectedPrinter) {
  struct Case {
    std::int32_t zesileni;
    bool file;
    std::int32_t width, height, fontSize, pixelsPerMm;
  };
  // An A4 sheet at 600 dpi with a printable area of 4720 x 6736 dots from
  // (100, 120). For a file the full page (margins 10, 10, 11, 13 mm) ends 13
  // mm = 307 dots above the sheet's bottom; printed, the printable height
  // counts. A letter height of 3 mm is 70.9 dots.
  const Case cases[] = {
      {1, true, 4720, 6709, 71, 24},
      {5, true, 944, 1341, 14, 5},
      {1, false, 4720, 6736, 71, 24},
      {5, false, 944, 1347, 14, 5},
  };
  // A fresh printer and set-up for each case, so no preset or gain carries over.
  for (const Case& c : cases) {
    FakePrinter printer(FakePrinter::A4At600());
    PageSetup setup(printer);
    setup.Zesileni = c.zesileni;
    // The preset and file flag are set by hand because RenderMetafile, called directly, does not
    // set them.
    setup.CheckPreset(c.file ? PagePreset::Voll : PagePreset::Standard);
    setup.ExportDoWMF = c.file;
    GraphOutput output = Output(printer, setup);
    const std::optional<RenderedPicture> r = output.RenderMetafile(Paint(), picture);
    ASSERT_TRUE(r);
    // Width is 4720 / gain: 4720 at gain 1 and 944 at gain 5.
    EXPECT_EQ(r->List.Width, c.width) << c.zesileni << ' ' << c.file;
    // For files, 6709 / 5 = 1341 after truncation. Printed, 6736 / 5 = 1347.
    EXPECT_EQ(r->List.Height, c.height) << c.zesileni << ' ' << c.file;
    EXPECT_EQ(seenFontSize, c.fontSize);
    EXPECT_EQ(r->Page.PixelsPerMm, c.pixelsPerMm);
    EXPECT_EQ(r->Page.Frame.LeftMargin, setup.RectPrinter.Left / c.zesileni);
    EXPECT_EQ(r->Page.Frame.DrawHeight, setup.RectPrinter.Bottom / c.zesileni);
  }
}

TEST_F(GraphOutputTest, SavedPngHasThePageSizeAndAWhiteBackground) {
  FakePrinter printer(FakePrinter::A4At600());
  PageSetup setup(printer);
  GraphOutput output = Output(printer, setup);
  const std::string file = dir.File("graph.png");
  ASSERT_TRUE(output.SaveGraphPng(file, Paint(), picture));
  EXPECT_EQ(setup.CheckedPreset(), PagePreset::Voll);
  EXPECT_TRUE(setup.ExportDoWMF);
  const QImage png(QString::fromStdString(file));
  ASSERT_FALSE(png.isNull());
  // The default gain 5 on A4 at 600 dpi gives 944 x 1341.
  EXPECT_EQ(png.size(), QSize(944, 1341));
  // The top-right corner holds no ink, which shows the background is white.
  EXPECT_EQ(png.pixel(900, 10), qRgb(255, 255, 255));
  // x 472 is half the width, and y is counted from the bottom because world y goes up. Half the
  // height is about 670.
  EXPECT_EQ(png.pixel(472, 1341 - 1 - 670), qRgb(255, 0, 0));  // on the diagonal
  EXPECT_EQ(seenFontSize, 14);
  EXPECT_TRUE(seenPrinting);
  // A white page with a line and a label is compressed (raw it has 3.8 MB).
  EXPECT_LT(QFileInfo(QString::fromStdString(file)).size(), 944 * 1341 / 20);
}

TEST_F(GraphOutputTest, TheScreenLayoutComesBackAfterTheOutput) {
  NoPrinter none;
  PageSetup setup(none);
  GraphOutput output = Output(none, setup);
  // Copied before output, to compare field by field afterwards.
  const DrawingState before = draw;
  // Set after the copy; the guard must restore this screen font, not the page's letter size.
  screen.font.SetSize(8);
  // The world point under the screen transform, which the page should show at the same world
  // place.
  const TPointR cursorWorld = draw.PixelToWorld(picture.band.KursorPt);
  ASSERT_TRUE(output.RenderMetafile(Paint(), picture));
  EXPECT_EQ(draw.CurrentCanvas, &screen);
  EXPECT_EQ(draw.ClientWidth, 640);
  EXPECT_EQ(draw.X1, before.X1);
  EXPECT_EQ(draw.Y0, before.Y0);
  EXPECT_EQ(draw.ScaleX, before.ScaleX);
  EXPECT_EQ(draw.Xmax, before.Xmax);
  EXPECT_EQ(draw.CharWidth, before.CharWidth);
  EXPECT_EQ(screen.font.Size(), 8);
  EXPECT_FALSE(picture.printing);
  EXPECT_EQ(picture.ended, 1);
  EXPECT_EQ(picture.band.KursorPt, (PixelPoint{320, 120}));
  // On the page the cursor stood at the same world point, in the page's
  // transform (0..1000 over the page, y upwards).
  const OutputPage& page = *picture.began;
  // With 0..1000 over the page width, x = world / 1000 * width. One pixel of tolerance allows for
  // rounding.
  EXPECT_NEAR(picture.cursorOnPage.X, cursorWorld.X / 1000.0 * page.Width, 1.0);
  // y is flipped: world 0 is the page's bottom row.
  EXPECT_NEAR(picture.cursorOnPage.Y, page.Height - cursorWorld.Y / 1000.0 * page.Height, 1.0);
}

TEST_F(GraphOutputTest, AFailureWhilePaintingRestoresTheWholeScreenLayout) {
  NoPrinter none;
  PageSetup setup(none);
  GraphOutput output = Output(none, setup);
  const DrawingState before = draw;
  screen.font.SetSize(8);
  const std::string file = dir.File("graph.emf");
  // An existing file whose content must survive a failed output.
  WriteFileAtomically(file, "old");
  // Half-way through, a point beyond 32-bit pixels: the drawing layer throws.
  const auto failing = [this] {
    draw.InitViewport();
    draw.Target().font.SetSize(30);
    draw.MoveToPixel({5, 5});
    draw.LineToWorld({1e12, 0});
  };
  // The drawing layer's RangeError passes out of SaveGraphMetafile unchanged, after the guard has
  // restored everything.
  EXPECT_THROW(output.SaveGraphMetafile(file, failing, picture), RangeError);
  EXPECT_EQ(draw.CurrentCanvas, &screen);
  EXPECT_EQ(draw.ClientWidth, before.ClientWidth);
  EXPECT_EQ(draw.ClientHeight, before.ClientHeight);
  EXPECT_EQ(draw.X0, before.X0);
  EXPECT_EQ(draw.Y0, before.Y0);
  EXPECT_EQ(draw.ScaleY, before.ScaleY);
  EXPECT_EQ(draw.PenPos, before.PenPos);
  EXPECT_EQ(screen.font.Size(), 8);
  EXPECT_FALSE(picture.printing);
  EXPECT_EQ(picture.ended, 1);
  EXPECT_EQ(picture.band.KursorPt, (PixelPoint{320, 120}));
  // The failure came before any write, so the old file is untouched.
  EXPECT_EQ(ReadWholeFile(file), "old");
}

TEST_F(GraphOutputTest, CancelProducesNothingAndKeepsTheChanges) {
  NoPrinter none;
  PageSetup setup(none);
  GraphOutput output = Output(none, setup);
  prompt.answer = false;
  // The top-margin edit is made inside the prompt, which then cancels.
  prompt.change = [](PageSetup& s) { s.EditChanged(PageEdit::Oben, "40"); };
  bool painted = false;
  const std::string file = dir.File("graph.png");
  EXPECT_FALSE(output.SaveGraphPng(
      file, [&] { painted = true; }, picture));
  EXPECT_FALSE(painted);
  // began stays empty: the prompt was cancelled, so BeginPage never ran.
  EXPECT_FALSE(picture.began);
  EXPECT_EQ(setup.PrintTop, 40);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  // The prompt still answers Cancel, so printing stops before the printer and shows no warning.
  EXPECT_FALSE(output.PrintGraph(Paint(), picture));
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(GraphOutputTest, PrintingStretchesThePictureIntoThePrintableArea) {
  FakePrinter printer(FakePrinter::A4At600());
  PageSetup setup(printer);
  // The landscape orientation and Voll preset check that PrintGraph itself switches back to
  // Standard.
  setup.ChooseOrientation(PageOrientation::Landscape);
  setup.CheckPreset(PagePreset::Voll);
  GraphOutput output = Output(printer, setup);
  ASSERT_TRUE(output.PrintGraph(Paint(), picture));
  EXPECT_EQ(setup.CheckedPreset(), PagePreset::Standard);
  EXPECT_FALSE(setup.ExportDoWMF);
  ASSERT_EQ(printer.printed.size(), 1u);
  const FakePrinter::Printed& p = printer.printed[0];
  EXPECT_EQ(p.orientation, PageOrientation::Landscape);
  // The printable area with its axes swapped for landscape.
  EXPECT_EQ(p.target, (PixelRect{120, 100, 6736, 4720}));
  // The picture is the landscape printable width divided by gain 5: 6736 / 5 = 1347.
  EXPECT_EQ(p.picture.Width, 6736 / 5);
  EXPECT_EQ(p.picture.Height, 4720 / 5);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(GraphOutputTest, APrinterFailureOrNoPrinterShowsThatThePrinterIsNotReady) {
  FakePrinter printer(FakePrinter::A4At600());
  printer.failPrinting = true;
  PageSetup setup(printer);
  // Printing throws inside the fake printer; the call returns false and shows a box.
  EXPECT_FALSE(Output(printer, setup).PrintGraph(Paint(), picture));
  NoPrinter none;
  PageSetup plain(none);
  // With no printer at all, the same single warning appears.
  EXPECT_FALSE(Output(none, plain).PrintGraph(Paint(), picture));
  ASSERT_EQ(dialogs.Boxes().size(), 2u);
  for (const auto& box : dialogs.Boxes()) {
    EXPECT_EQ(box.kind, DialogKind::Warning);
    EXPECT_EQ(box.text, "Drucker ist nicht bereit!");
    EXPECT_EQ(box.buttons, kButtonOk);
  }
  // Both renders finished and restored the layout before printing failed.
  EXPECT_EQ(picture.ended, 2);
}

TEST_F(GraphOutputTest, AFullPageMetafileWithoutAPrinter) {
  NoPrinter none;
  PageSetup setup(none);
  GraphOutput output = Output(none, setup);
  const std::string file = dir.File("graph.emf");
  ASSERT_TRUE(output.SaveGraphMetafile(file, Paint(), picture));
  const std::string bytes = ReadWholeFile(file);
  const EmfFile emf = ReadEnhancedMetafile(bytes);
  // The default sheet (2976 x 4209 dots at 360 dpi) is wholly printable; the
  // full page ends 10 mm (142 dots) above its bottom; a pixel is 5 dots.
  EXPECT_EQ(emf.Header.Bounds, (PixelRect{0, 0, 594, 812}));
  // 595 pixels are 2975 dots = 209.9 mm, 813 pixels 4065 dots = 286.8 mm.
  EXPECT_EQ(emf.Header.Frame, (PixelRect{0, 0, 20989, 28680}));
  // Reading the file back into a display list shows the label text survived as text.
  const DisplayList back = EmfPicture(bytes, emf);
  bool label = false;
  for (const DisplayItem& item : back.Items)
    if (const auto* t = std::get_if<display::Text>(&item)) label = label || t->text == "Zeit = 12,50 s";
  EXPECT_TRUE(label);
}

#ifdef VEL_PDFTOPPM
TEST_F(GraphOutputTest, ThePdfHasTheSheetsSizeAndShowsThePicture) {
  NoPrinter none;
  PageSetup setup(none);
  GraphOutput output = Output(none, setup);
  const std::string file = dir.File("graph.pdf");
  ASSERT_TRUE(output.SaveGraphPdf(file, Paint(), picture));
  // At 72 dpi a pixel of the picture (5 dots at 360 dpi) is one pixel.
  QProcess render;
  render.start(VEL_PDFTOPPM, {"-r", "72", "-png", "-singlefile", QString::fromStdString(file),
                              QString::fromStdString(dir.File("page"))});
  // Allows the converter up to 60 seconds.
  ASSERT_TRUE(render.waitForFinished(60000));
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  const QImage page(QString::fromStdString(dir.File("page.png")));
  ASSERT_FALSE(page.isNull());
  // A4: 595.3 x 841.9 points.
  EXPECT_NEAR(page.width(), 595, 1);
  EXPECT_NEAR(page.height(), 842, 1);
  const QImage png(QString::fromStdString([&] {
    const std::string f = dir.File("graph.png");
    output.SaveGraphPng(f, Paint(), picture);
    return f;
  }()));
  // The rendered PDF page and the PNG of the same picture must agree on at least 95 % of their
  // ink.
  EXPECT_GT(testing::InkAgreement(png, page), 0.95);
}
#endif

// The demo's hump picture, drawn for the page as the graph window's paint
// procedure does until the run diagram draws there.
class DemoOutputTest : public GraphOutputTest {
 protected:
  // The demo picture is drawn over the client size that SetDrawTarget set, which is the page's
  // size.
  GraphOutput::PaintProcedure DemoPaint() {
    return [this] {
      HumpPictureOptions options;
      options.Printing = true;
      options.FrameOn = true;
      RenderHumpPicture(draw.Target(), draw.ClientWidth, draw.ClientHeight, *store, options);
    };
  }
  sim::ScopedSimulationStore store;
  SilentDialogs silent;
};

#if defined(VEL_EMF2SVG) && defined(VEL_DEMO_DATABASE)
TEST_F(DemoOutputTest, TheDemoMetafileConvertedByAnIndependentReaderLooksLikeThePng) {
  // A run of the demo database fills the store before any output.
  CaseRun run(*store, VEL_DEMO_DATABASE, 82, sim::kModeNormalerLauf, silent);
  NoPrinter none;
  PageSetup setup(none);
  GraphOutput output = Output(none, setup);
  // Both files come from the same paint procedure, so their pictures should match.
  ASSERT_TRUE(output.SaveGraphMetafile(dir.File("demo.emf"), DemoPaint(), picture));
  ASSERT_TRUE(output.SaveGraphPng(dir.File("demo.png"), DemoPaint(), picture));
  const std::string bytes = ReadWholeFile(dir.File("demo.emf"));
  const EmfFile emf = ReadEnhancedMetafile(bytes);
  // More than 100 records means the demo picture really was recorded, not just a header.
  EXPECT_GT(emf.Records.size(), 100u);
  QProcess convert;
  convert.start(VEL_EMF2SVG, {"-i", QString::fromStdString(dir.File("demo.emf")), "-o",
                              QString::fromStdString(dir.File("demo.svg"))});
  ASSERT_TRUE(convert.waitForFinished(60000));
  ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  QSvgRenderer svg(QString::fromStdString(dir.File("demo.svg")));
  ASSERT_TRUE(svg.isValid());
  const QImage png(QString::fromStdString(dir.File("demo.png")));
  QImage drawn(png.size(), QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter p(&drawn);
    // The SVG is scaled onto exactly the PNG's pixel size, so the two can be compared pixel by
    // pixel.
    svg.render(&p, QRectF(0, 0, png.width(), png.height()));
  }
  EXPECT_GT(testing::InkAgreement(png, drawn), 0.95);
  // Our own reading of the file draws it pixel for pixel like the PNG.
  ImageCanvas back(metrics, png.width(), png.height());
  Replay(EmfPicture(bytes, emf), back);
  // Replaying our own reading of the metafile must reproduce the PNG with no pixel different.
  EXPECT_EQ(testing::DifferentPixels(back.Image(), png.convertToFormat(QImage::Format_RGB32)), 0);
}
#endif

}  // namespace
}  // namespace vel::graphics
