// The graph window's tools on a demo run drawn on a screen picture: the
// measuring mode and its boxes, the context menu's entry, the output with
// the boxes and the animation values on the page, the screen coming back
// after an output (also one that fails), the file kinds, and the settings'
// OK in the optimisation mode.
#include "graphics/output/graph_tools.h"

#include <gtest/gtest.h>

#include <QImage>
#include <stdexcept>

#include "graphics/case_render.h"
#include "graphics/output/fake_printer.h"
#include "graphics/run_diagram_view.h"
#include "graphics/run_picture.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "sim/codes.h"
#include "sim/sim_store.h"
#include "testing/test_support.h"

namespace vel::graphics {
namespace {

// GraphFileName keeps a name whose last extension is png, emf or pdf in any letter case, exactly
// as typed. Any other name gets ".png" appended: "bild.wmf" becomes "bild.wmf.png". Only the
// file's own extension counts, so a directory called "v1.emf" does not make the file a metafile.
// KindOfGraphFile is checked on the saved name, so its kind always agrees with what is written.
TEST(GraphFileKinds, TheExtensionChoosesTheKindAndAnUnknownOneBecomesPng) {
  struct Case {
    const char* chosen;
    GraphFileKind kind;
    const char* saved;
  };
  const Case cases[] = {
      {"/tmp/bild.png", GraphFileKind::Png, "/tmp/bild.png"},
      {"/tmp/bild.PNG", GraphFileKind::Png, "/tmp/bild.PNG"},
      {"/tmp/bild.emf", GraphFileKind::Metafile, "/tmp/bild.emf"},
      {"/tmp/bild.Emf", GraphFileKind::Metafile, "/tmp/bild.Emf"},
      {"/tmp/bild.pdf", GraphFileKind::Pdf, "/tmp/bild.pdf"},
      {"/tmp/bild", GraphFileKind::Png, "/tmp/bild.png"},
      {"/tmp/bild.wmf", GraphFileKind::Png, "/tmp/bild.wmf.png"},
      {"/tmp/v1.emf/bild", GraphFileKind::Png, "/tmp/v1.emf/bild.png"},
  };
  for (const Case& c : cases) {
    const std::string saved = GraphFileName(c.chosen);
    EXPECT_EQ(saved, c.saved) << c.chosen;
    EXPECT_EQ(KindOfGraphFile(saved), c.kind) << c.chosen;
  }
}

// Answers the page set-up with OK (the full page of a file, or the standard
// area for the printer, as the output chose).
class OkPrompt : public PageSetupPrompt {
 public:
  // Counts every call in shown and returns answer, so a test cancels the page set-up by setting
  // answer to false.
  bool Confirm(PageSetup&) override {
    ++shown;
    return answer;
  }
  bool answer = true;
  int shown = 0;
};

// The window: a screen picture, a rubber band and the run diagram's view.
class Surface : public GraphSurface {
 public:
  // The surface keeps references to the context and the screen, so both must outlive it; the
  // fixture owns them in members declared earlier.
  Surface(GraphContext& context, ScreenImage& screen) : ctx(context), screen(screen), view(context) {}
  ScreenImage& Screen() override { return screen; }
  RubberBand& Band() override { return band; }
  ShownDiagram* Shown() override { return shown; }
  // True only while shown points at the surface's own view; pointing shown at another diagram
  // makes it false without changing the view.
  bool RunDiagramShown() const override { return shown == &view; }
  // tools is dereferenced without a check, so it must be set before the first refresh; SetUp
  // assigns it before calling this. BeforeRefresh and AfterRefresh bracket the repaint, so
  // anything the tools draw over the picture is handled on both sides of each repaint.
  void RefreshObraz() override {
    ++refreshes;
    tools->BeforeRefresh(*this);
    screen.Refresh(ctx.Draw.PaintProc);
    tools->AfterRefresh(*this);
  }
  void ShowChanges() override {}

  GraphContext& ctx;
  ScreenImage& screen;
  RunDiagramView view;
  ShownDiagram* shown = &view;
  RubberBand band;
  GraphTools* tools = nullptr;
  int refreshes = 0;
};


// rfind with position 0 only matches at the start, so this is a prefix test over the text items;
// other item kinds are skipped.
bool HasText(const DisplayList& list, const std::string& start) {
  for (const DisplayItem& item : list.Items)
    if (const auto* t = std::get_if<display::Text>(&item); t && t->text.rfind(start, 0) == 0) return true;
  return false;
}

class GraphToolsTest : public testing::GuiTest {
 protected:
  static constexpr int kW = 1000, kH = 700;

  // The order matters: the run must be computed before the picture is built from the store, and
  // the tools must be wired into the surface before the first refresh. before is a deep copy of
  // the first painted screen; later tests compare against it to show the screen came back
  // unchanged.
  void SetUp() override {
    testing::GuiTest::SetUp();
    run = std::make_unique<CaseRun>(*store, VEL_DEMO_DATABASE, 90, sim::kModeNormalerLauf, silent);
    ASSERT_TRUE(run->Computed());
    metrics = std::make_unique<TextMetrics>();
    screen = std::make_unique<ScreenImage>(*metrics);
    screen->Resize(kW, kH);
    ViewFlags flags;
    flags.SetDefaultFlags();
    // Time, speed and length panes are on and the animation is off, so the page has no value panel
    // unless a test turns it on.
    flags.ShowTime = flags.ShowSpeed = flags.ShowLength = true;
    flags.ShowAnim = false;
    picture = std::make_unique<RunPicture>(*store, screen->Canvas(), kW, kH, flags);
    picture->Show();
    surface = std::make_unique<Surface>(picture->Context(), *screen);
    setup = std::make_unique<PageSetup>(printer);
    tools = std::make_unique<GraphTools>(picture->Context(), *setup, prompt, printer, silent);
    surface->tools = tools.get();
    surface->RefreshObraz();
    before = screen->Image().copy();
  }

  GraphContext& Ctx() { return picture->Context(); }
  // The pixel of the first group's head at step k of its run.
  PixelPoint Head(int k) const {
    // Group 1 on its nominal run; the x pixel comes from the distance scale and the y pixel from
    // the time scale, both rounded half to even.
    const CurveSet c = surface->view.Curves().Curves(1, TolRun::Nominal);
    const PaneTransforms t = TransformsOf(surface->view.Scales());
    return {RoundHalfEven(t.Distance.Pixel((*c.Dist)[k])), RoundHalfEven(t.Time.Pixel((*c.Zeit)[k]))};
  }
  int Steps() const { return surface->view.Curves().Curves(1, TolRun::Nominal).N; }
  // Mouse moves reach the tools only through the rubber band, which is also where the cursor
  // position KursorPt is kept.
  void MoveTo(PixelPoint p) { surface->band.MouseMove(p.X, p.Y); }

  SilentDialogs silent;
  sim::ScopedSimulationStore store;
  std::unique_ptr<CaseRun> run;
  std::unique_ptr<TextMetrics> metrics;
  std::unique_ptr<ScreenImage> screen;
  std::unique_ptr<RunPicture> picture;
  std::unique_ptr<Surface> surface;
  FakePrinter printer{FakePrinter::A4At600()};
  OkPrompt prompt;
  std::unique_ptr<PageSetup> setup;
  std::unique_ptr<GraphTools> tools;
  QImage before;
  vel::testing::TempDir dir;
};

// Takes a point halfway along the run. Before measuring, a move draws no box and the menu has no
// entry. With measuring on, a point 2 px right and 1 px down of the head still hits group 1 as an
// HodnZ measurement and draws more than 100 box pixels. Switching off removes both the moving and
// the fixed box and restores the first picture pixel for pixel.
TEST_F(GraphToolsTest, MeasuringFollowsTheMouseOnlyWhileItIsOn) {
  const PixelPoint p = Head(Steps() / 2);
  MoveTo(p);
  EXPECT_EQ(testing::PixelsOfColour(screen->Image(), kMessBoxFill), 0) << "not measuring yet";
  EXPECT_EQ(tools->MenuCaption(), "");

  tools->SetMeasuring(*surface, true);
  MoveTo({p.X + 2, p.Y + 1});
  EXPECT_EQ(tools->Boxes().MessBox.IFall, 1);
  EXPECT_EQ(tools->Boxes().MessBox.TypFall, TTypMess::HodnZ);
  EXPECT_GT(testing::PixelsOfColour(screen->Image(), kMessBoxFill), 100);
  EXPECT_EQ(tools->MenuCaption(), kMessFixieren);

  tools->MenuFix(*surface);
  EXPECT_TRUE(tools->Boxes().MessFixedShown());
  EXPECT_GT(testing::PixelsOfColour(screen->Image(), kMessFixFill), 100);

  // Off: both boxes go and the picture is what it was.
  tools->SetMeasuring(*surface, false);
  EXPECT_FALSE(tools->Boxes().MessFixedShown());
  EXPECT_EQ(tools->MenuCaption(), "");
  EXPECT_EQ(testing::DifferentPixels(screen->Image(), before), 0);
  MoveTo(p);
  EXPECT_EQ(testing::PixelsOfColour(screen->Image(), kMessBoxFill), 0);
}

// The fixed box must be in the back bitmap as well as on screen; otherwise a repaint from that
// bitmap would lose it. The point 5 px from the bottom-left corner hits no curve, so the entry
// shows kMessLoeschen and only removes the fixed box.
TEST_F(GraphToolsTest, TheFixedBoxSurvivesARepaintAndTheMenuThenRemovesIt) {
  tools->SetMeasuring(*surface, true);
  MoveTo(Head(Steps() / 3));
  tools->MenuFix(*surface);
  surface->RefreshObraz();
  EXPECT_TRUE(tools->Boxes().MessFixedShown());
  EXPECT_GT(testing::PixelsOfColour(screen->Image(), kMessFixFill), 100);
  EXPECT_GT(testing::PixelsOfColour(screen->BackBitmap(), kMessFixFill), 100);
  // Far from every curve the entry only removes the fixed box.
  MoveTo({5, kH - 5});
  EXPECT_EQ(tools->MenuCaption(), kMessLoeschen);
  tools->MenuFix(*surface);
  EXPECT_FALSE(tools->Boxes().MessFixedShown());
  EXPECT_EQ(testing::PixelsOfColour(screen->BackBitmap(), kMessFixFill), 0);
}

// A fixed box at one third of the run and a moving box at two thirds; their state, the cursor and
// the screen are taken before printing. The page must have the "Distanz = " text and at least two
// brushes in a box colour. Afterwards Printing is off and the cursor, the box pixel, the screen
// value of R10 and the fixed rectangle are back, with the screen identical to before.
TEST_F(GraphToolsTest, APrintedPageCarriesTheBoxesAndTheScreenComesBack) {
  tools->SetMeasuring(*surface, true);
  const PixelPoint fixed = Head(Steps() / 3);
  MoveTo(fixed);
  tools->MenuFix(*surface);
  MoveTo(Head(2 * Steps() / 3));
  const MeasureBox screenBox = tools->Boxes().MessBox;
  const PixelRect screenFix = tools->Boxes().MessBoxFix.Rectang;
  const PixelPoint cursor = surface->band.KursorPt;
  const QImage shown = screen->Image().copy();

  // The printer is an A4 sheet at 600 dpi, so the boxes are laid out again at page resolution
  // during printing.
  ASSERT_TRUE(tools->Print(*surface));
  ASSERT_EQ(printer.printed.size(), 1u);
  const DisplayList& page = printer.printed[0].picture;
  EXPECT_TRUE(HasText(page, "Distanz = "));
  int boxes = 0;
  for (const DisplayItem& item : page.Items)
    if (const auto* b = std::get_if<display::SetBrush>(&item))
      boxes += b->brush.Color == kMessBoxFill || b->brush.Color == kMessFixFill;
  EXPECT_GE(boxes, 2);

  EXPECT_FALSE(Ctx().Printing);
  EXPECT_EQ(surface->band.KursorPt, cursor);
  EXPECT_EQ(tools->Boxes().MessBox.Pix, screenBox.Pix);
  EXPECT_EQ(tools->Boxes().MessBox.R10, kMessR10Screen);
  EXPECT_EQ(tools->Boxes().MessBoxFix.Rectang, screenFix);
  // The screen shows its picture with both boxes again.
  EXPECT_EQ(testing::DifferentPixels(screen->Image(), shown), 0);
}

// Without measuring, the page carries neither box text nor value panel. Turning ShowAnim on needs
// Show and a refresh before the next print, so the panel heading and a blue pen appear on the
// page.
TEST_F(GraphToolsTest, WithoutMeasuringThePageHasNoBoxesAndWithTheAnimationItHasTheValues) {
  ASSERT_TRUE(tools->Print(*surface));
  EXPECT_FALSE(HasText(printer.printed.back().picture, "Distanz = "));
  EXPECT_FALSE(HasText(printer.printed.back().picture, kValuePanelHeading));

  Ctx().Flags.ShowAnim = true;
  picture->Show();
  surface->RefreshObraz();
  ASSERT_TRUE(tools->Print(*surface));
  const DisplayList& page = printer.printed.back().picture;
  EXPECT_TRUE(HasText(page, kValuePanelHeading));
  bool blue = false;
  for (const DisplayItem& item : page.Items)
    if (const auto* pen = std::get_if<display::SetPen>(&item)) blue |= pen->pen.Color == colours::kBlue;
  EXPECT_TRUE(blue) << "the line at the first group";
}

// Each file is checked by its leading bytes. A PNG has "PNG" after its first byte, an EMF has "
// EMF" at byte 40 of its header and a PDF starts with "%PDF-". The PNG is as large as PageFor
// reports for the current page set-up.
TEST_F(GraphToolsTest, SavedFilesAreOfTheirExtensionsKind) {
  ASSERT_TRUE(tools->Save(*surface, dir.File("a.png")));
  ASSERT_TRUE(tools->Save(*surface, dir.File("a.emf")));
  ASSERT_TRUE(tools->Save(*surface, dir.File("a.pdf")));
  EXPECT_EQ(ReadWholeFile(dir.File("a.png")).substr(1, 3), "PNG");
  EXPECT_EQ(ReadWholeFile(dir.File("a.emf")).substr(40, 4), std::string(" EMF"));
  EXPECT_EQ(ReadWholeFile(dir.File("a.pdf")).substr(0, 5), "%PDF-");
  const QImage png(QString::fromStdString(dir.File("a.png")));
  const OutputPage page = PageFor(*setup);
  EXPECT_EQ(png.width(), page.Width);
  EXPECT_EQ(png.height(), page.Height);
  // The page's layout widened the axis ranges to its own steps; the screen
  // keeps its own.
  EXPECT_EQ(testing::DifferentPixels(screen->Image(), before), 0);
}

// With the prompt answering false, both Save and Print return false before anything is written or
// sent to the printer.
TEST_F(GraphToolsTest, ACancelledPageSetUpWritesNothing) {
  prompt.answer = false;
  EXPECT_FALSE(tools->Save(*surface, dir.File("a.png")));
  EXPECT_FALSE(FileExists(dir.File("a.png")));
  EXPECT_FALSE(tools->Print(*surface));
  EXPECT_TRUE(printer.printed.empty());
}

// The paint is wrapped so that it throws only while Printing is set. The page paint therefore
// fails while screen repaints still work. The exception must pass out of Save, no file is left
// behind, and the screen's canvas, cursor, fixed box, R10 and Printing flag must all be back as
// before, with the fixed box drawn.
TEST_F(GraphToolsTest, APaintThatFailsOnThePageLeavesTheWholeScreenLayout) {
  tools->SetMeasuring(*surface, true);
  MoveTo(Head(Steps() / 2));
  tools->MenuFix(*surface);
  const MeasureBox screenFix = tools->Boxes().MessBoxFix;
  const PixelPoint cursor = surface->band.KursorPt;
  Canvas* screenCanvas = Ctx().Draw.CurrentCanvas;
  // The old paint is copied into the lambda by value; calling Ctx().Draw.PaintProc inside instead
  // would call the wrapper itself.
  const std::function<void()> paint = Ctx().Draw.PaintProc;
  Ctx().Draw.PaintProc = [this, paint] {
    if (Ctx().Printing) throw std::runtime_error("canvas failed");
    paint();
  };
  EXPECT_THROW(tools->Save(*surface, dir.File("a.png")), std::runtime_error);
  EXPECT_FALSE(FileExists(dir.File("a.png")));
  EXPECT_FALSE(Ctx().Printing);
  EXPECT_EQ(Ctx().Draw.CurrentCanvas, screenCanvas);
  EXPECT_EQ(surface->band.KursorPt, cursor);
  EXPECT_EQ(tools->Boxes().MessBoxFix.Rectang, screenFix.Rectang);
  EXPECT_EQ(tools->Boxes().MessBoxFix.R10, kMessR10Screen);
  EXPECT_TRUE(tools->Boxes().MessFixedShown());
  EXPECT_GT(testing::PixelsOfColour(screen->Image(), kMessFixFill), 100);
}

// An optimisation diagram stand-in: no run diagram installed.
class OtherDiagram : public ShownDiagram {
 public:
  // Holds the view's curves and scales by reference, so it must not outlive the surface; layouts
  // counts LayoutAfterSettings calls.
  explicit OtherDiagram(const CurveSource& c, const PaneScales& s) : curves(c), scales(s) {}
  bool Installed() const override { return true; }
  const CurveSource& Curves() const override { return curves; }
  const PaneScales& Scales() const override { return scales; }
  std::int32_t DiagramTop() const override { return 0; }
  bool TolerancesCount() const override { return true; }
  void LayoutAfterSettings() override { ++layouts; }
  void StepForward() override {}
  void StepBack() override {}
  void GotoStart() override {}
  void GotoEnd() override {}
  void ZoomIn() override {}
  void ZoomOut() override {}
  void SetXBereich(double, double) override {}
  const CurveSource& curves;
  const PaneScales& scales;
  int layouts = 0;
};

// With the settings window set and the run view shown, the run diagram counts as installed.
// Showing another diagram makes it false, and LayoutOptimDiagram lays that diagram out once. With
// no settings window, no layout happens and layouts stays at 1.
TEST_F(GraphToolsTest, SettingsOkLaysOutTheDiagramShownAndDerivesRunRangesOnlyForTheRunDiagram) {
  GraphSettingsHost& host = tools->SettingsHost();
  tools->SetSettingsWindow(surface.get());
  EXPECT_TRUE(host.RunDiagramInstalled());

  OtherDiagram other(surface->view.Curves(), surface->view.Scales());
  surface->shown = &other;
  EXPECT_FALSE(host.RunDiagramInstalled());
  host.LayoutOptimDiagram();
  EXPECT_EQ(other.layouts, 1);
  tools->SetSettingsWindow(nullptr);
  EXPECT_FALSE(host.RunDiagramInstalled());
  host.LayoutOptimDiagram();
  EXPECT_EQ(other.layouts, 1);
}

}  // namespace
}  // namespace vel::graphics
