#include "runs/optim/diagram/optim_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "graphics/picture_host.h"
#include "graphics/recording_canvas.h"
#include "graphics/run_animation.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/testing/picture_layout.h"
#include "graphics/text_metrics.h"
#include "runs/optim/optim_test_fixture.h"
#include "runs/optim/optim_texts.h"
#include "runs/optim/reserves.h"

namespace vel::optim {
namespace {

using graphics::RecordingCanvas;
namespace display = graphics::display;
namespace colours = graphics::colours;

class OptimDiagramTest : public graphics::testing::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    context = std::make_unique<graphics::GraphContext>(*store);
    canvas = std::make_unique<RecordingCanvas>(metrics, 1000, 700);
    host = std::make_unique<graphics::PictureHost>(*canvas, 1000, 700, context->Draw);
    diagram = std::make_unique<OptimDiagram>(*context, *store, optSlots, state);
    diagram->SetHost(host.get());
    sim::VelData& d = store->data;
    d.Xnull = 0.0;
    d.Vab = 1.2;
    d.Nxwi = 2;
    d.XwiE[1] = 40.0, d.XwiA[1] = 60.0;
    d.XwiE[2] = 120.0, d.XwiA[2] = 150.0;
    d.IbrStart = 1, d.Inxbr = 2;
    d.Xbu[1] = 40.0, d.Xbo[1] = 60.0, d.Vaus[1] = 4.0;
    d.Xbu[2] = 120.0, d.Xbo[2] = 150.0, d.Vaus[2] = 2.5;
    testing::LinearSlot(optSlots.Slot(1), 0.0, 3.0, 3.2, 2.8);
    testing::LinearSlot(optSlots.Slot(2), 0.0, 2.5, 2.7, 2.3);
    testing::LinearSlot(optSlots.Slot(3), 0.0, 2.0, 2.2, 1.8);
    for (int a = 1; a <= 3; ++a) optSlots.Slot(a).WGAkt->NameWG = "Gruppe " + std::to_string(a);
    state.OptimAktiv = true;
    state.OptimXMax = 200.0;
  }

  std::string Draw(bool einfaedeln) {
    canvas->TakeList();
    return diagram->ZeichneOptim(einfaedeln);
  }
  // The texts drawn in the last picture.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const graphics::DisplayItem& item : canvas->List().Items)
      if (const auto* t = std::get_if<display::Text>(&item)) out.push_back(t->text);
    return out;
  }
  int CountTexts(const std::string& part) const {
    const std::vector<std::string> t = Texts();
    return static_cast<int>(std::count_if(
        t.begin(), t.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; }));
  }
  std::size_t Lines() const {
    return static_cast<std::size_t>(std::count_if(
        canvas->List().Items.begin(), canvas->List().Items.end(),
        [](const graphics::DisplayItem& item) { return std::holds_alternative<display::LineTo>(item); }));
  }

  sim::ScopedSimulationStore store;
  graphics::TextMetrics metrics;
  std::unique_ptr<graphics::GraphContext> context;
  std::unique_ptr<RecordingCanvas> canvas;
  std::unique_ptr<graphics::PictureHost> host;
  OptimSlots optSlots;
  OptimState state;
  std::unique_ptr<OptimDiagram> diagram;
};

TEST_F(OptimDiagramTest, ThePictureIsInstalledAsThePaintProcedureWithTheCaptionOfTheSequence) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  EXPECT_EQ(Draw(false), texts::kCaptionNachfolge);
  EXPECT_EQ(host->Refreshes, 1);
  EXPECT_FALSE(host->ValuePanelVisible);
  ASSERT_TRUE(static_cast<bool>(context->Draw.PaintProc));
  // The time range reaches the last group's passage of OptimXMax plus its
  // length, or its last step (99 s) before that.
  EXPECT_NEAR(context->Ranges.ZeitBis, (99.0 + 20.0) * 1.05, 1e-9);
  EXPECT_EQ(CountTexts("Distanz [m]"), 1);
  EXPECT_EQ(CountTexts("Zeit [s]"), 1);
  EXPECT_EQ(CountTexts("Gruppe 3"), 1);
  EXPECT_EQ(CountTexts("Brems 1"), 1);
  EXPECT_EQ(CountTexts("Brems 2"), 1);

  testing::Sequence(state, {1, 2, 3, 1, 2}, {0.0, 10.0, 20.0, 30.0, 40.0});
  EXPECT_EQ(Draw(false), texts::kCaptionPermutationen);
  EXPECT_EQ(Draw(true), texts::kCaptionEinfaedeln);
}

TEST_F(OptimDiagramTest, APositionWithoutASlotIsNotDrawn) {
  testing::Sequence(state, {1, 0, 3}, {0.0, 10.0, 20.0});
  EXPECT_THROW(Draw(false), std::logic_error);
  EXPECT_EQ(host->Refreshes, 0);
}

TEST_F(OptimDiagramTest, OnlyPositionsWithAZoneGetAReserveBarAndTheMinimumIsMarked) {
  // Reference, gap group, test group: the gap group carries 0 at zone 0.
  testing::Sequence(state, {1, kGapSlot, 2}, {0.0, 10.0, 20.0});
  optSlots.ResetGapGroup();
  state.MinReserve[1] = 1.5, state.MinReserveZone[1] = 1;
  state.MinReserve[2] = 0.0, state.MinReserveZone[2] = 0;
  state.MinReserve[0] = 1.5, state.MinReserveZone[0] = 1;
  // Bars are drawn for reserves below the way of the fifth start at Vab.
  state.Folge.ZFolgeStart[5] = 100.0;
  Draw(false);
  EXPECT_EQ(CountTexts(" MIN ! "), 1);
  EXPECT_EQ(CountTexts("Fall # = 1, Wirkzone # = 1 "), 1);
  EXPECT_EQ(CountTexts("0,00") + CountTexts("0.00"), 0);  // no bar for the gap group
  EXPECT_EQ(CountTexts("1,50") + CountTexts("1.50"), 2);  // the bar and the summary

  // A reserve of exactly 0 at a zone is drawn; switched off, none is.
  state.MinReserve[1] = 0.0, state.MinReserve[0] = 0.0;
  Draw(false);
  EXPECT_EQ(CountTexts("0,00") + CountTexts("0.00"), 2);
  state.MinWerteZeigen = false;
  Draw(false);
  EXPECT_EQ(CountTexts(" MIN ! "), 0);
  EXPECT_EQ(CountTexts(texts::kMinimaleReserve), 0);
}

TEST_F(OptimDiagramTest, TheTrialExitSpeedIsWrittenAtTheVariedRetarder) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  state.IbrOpt = 2;
  state.VausOpt = 1.75;
  Draw(false);
  EXPECT_EQ(CountTexts("Vaus 4"), 1);  // Vaus[1] in its own value
  EXPECT_EQ(CountTexts("Vaus 1"), 1);  // 1.75 for the varied one
  EXPECT_EQ(CountTexts("Vaus 2"), 0);
}

// The run-out of the Einfaedeln picture at a tiny exit speed of comparison
// reaches millions of rows below the pane; only the pane's rows are drawn.
TEST_F(OptimDiagramTest, TheRunOutIsDrawnOnlyOverThePaneAndNotWithoutAnExitSpeed) {
  testing::Sequence(state, {1, kGapSlot, 2, kGapSlot, 1}, {0.0, 10.0, 20.0, 30.0, 40.0});
  optSlots.ResetGapGroup();
  state.XRef = 150.0, state.TRef = 50.0;
  state.XTest = 150.0, state.TTest = 60.0;
  state.VAuslauf = 1.5;
  Draw(true);
  const std::size_t normal = Lines();
  EXPECT_GT(normal, 100u);
  state.VAuslauf = 1e-5;
  Draw(true);
  EXPECT_LT(Lines(), normal + 3 * 700u);
  state.VAuslauf = 0.0;
  Draw(true);
  EXPECT_LT(Lines(), normal);
}

TEST_F(OptimDiagramTest, TheCurveSourceGivesTheSlotsOfThePositions) {
  testing::Sequence(state, {2, 0, 1}, {0.0, 10.0, 20.0});
  const graphics::CurveSource& c = diagram->Curves();
  EXPECT_EQ(c.Curves(1, graphics::TolRun::Nominal).Dist, &optSlots.Slot(2).DistF);
  EXPECT_EQ(c.Curves(1, graphics::TolRun::Raised).Zeit, &optSlots.Slot(2).ZeitP);
  EXPECT_EQ(c.Curves(3, graphics::TolRun::Lowered).Dist, &optSlots.Slot(1).DistM);
  EXPECT_TRUE(c.Curves(2, graphics::TolRun::Nominal).Empty());
  EXPECT_TRUE(c.Curves(14, graphics::TolRun::Nominal).Empty());
  EXPECT_DOUBLE_EQ(c.StartTime(3), 20.0);
  EXPECT_DOUBLE_EQ(c.StartTime(2), 0.0);
  EXPECT_DOUBLE_EQ(c.Ok9(1), 9.0);
  EXPECT_EQ(c.Name(2), "");
}

// The whole range of the fixture: slot 1 runs from 0 m at 3 m/s for 99 s
// and ends at 297 m, beyond the last retarder (120 m); XSchritt is 297 / 8.
constexpr double kFullRange = 297.0;
constexpr double kFullStep = kFullRange / 8.0;

enum class Move { In, Out, Forward, Back, Start, End, Range };
struct Step {
  Move move;
  double von = 0.0, bis = 0.0;  // for Range (m)
};

void Apply(graphics::ShownDiagram& d, const Step& s) {
  switch (s.move) {
    case Move::In:
      return d.ZoomIn();
    case Move::Out:
      return d.ZoomOut();
    case Move::Forward:
      return d.StepForward();
    case Move::Back:
      return d.StepBack();
    case Move::Start:
      return d.GotoStart();
    case Move::End:
      return d.GotoEnd();
    case Move::Range:
      return d.SetXBereich(s.von, s.bis);
  }
}

TEST_F(OptimDiagramTest, TheDistanceWindowMovesWithinTheWholeRangeAndEveryMoveRepaints) {
  const Step in{Move::In}, out{Move::Out}, forward{Move::Forward}, back{Move::Back}, start{Move::Start},
      end{Move::End};
  const double half = kFullStep / 2.0;
  struct Case {
    std::vector<Step> steps;
    double von, bis, schritt;
    graphics::OptimButtonStates buttons;
    int repaints;
  } cases[] = {
      {{}, 0.0, kFullRange, kFullStep, {false, false}, 0},
      // Zooming keeps the left edge; a step is two eighths of the window.
      {{in}, 0.0, 8 * half, half, {false, true}, 1},
      {{in, forward}, 2 * half, 10 * half, half, {true, true}, 2},
      {{in, forward, back}, 0.0, 8 * half, half, {false, true}, 3},
      {{in, back}, 0.0, 8 * half, half, {false, true}, 2},
      {{in, end}, 8 * half, kFullRange, half, {true, false}, 2},
      {{in, end, forward}, 8 * half, kFullRange, half, {true, false}, 3},
      {{in, end, start}, 0.0, 8 * half, half, {false, true}, 3},
      {{in, end, in}, 8 * half, 12 * half, half / 2, {true, true}, 3},
      // Zooming out from the end keeps the window within the range.
      {{in, end, out}, 0.0, kFullRange, kFullStep, {false, false}, 3},
      // Nothing to zoom out of, nor below a window of 10 m (the fifth
      // halving stops at 1.25 m, the sixth does nothing).
      {{out}, 0.0, kFullRange, kFullStep, {false, false}, 0},
      {{in, in, in, in, in, in}, 0.0, 10.0, 1.25, {false, true}, 5},
      {{{Move::Range, 50.0, 55.0}}, 50.0, 60.0, 1.25, {true, true}, 1},
      {{{Move::Range, 40.0, 200.0}, start}, 0.0, 160.0, 20.0, {false, true}, 2},
      {{{Move::Range, 40.0, 200.0}, end}, kFullRange - 160.0, kFullRange, 20.0, {true, false}, 2},
  };
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  const graphics::GraphRanges& g = context->Ranges;
  for (const Case& c : cases) {
    Draw(false);
    ASSERT_DOUBLE_EQ(diagram->XVollBis, kFullRange);
    const int before = host->Refreshes;
    for (const Step& s : c.steps) Apply(*diagram, s);
    const std::string what = "case with " + std::to_string(c.steps.size()) + " moves ending at " +
                             std::to_string(c.von) + ".." + std::to_string(c.bis);
    EXPECT_NEAR(g.DistVon, c.von, 1e-9) << what;
    EXPECT_NEAR(g.DistBis, c.bis, 1e-9) << what;
    EXPECT_NEAR(diagram->XSchritt, c.schritt, 1e-9) << what;
    EXPECT_EQ(host->Refreshes - before, c.repaints) << what;
    EXPECT_EQ(host->OptimButtons, c.buttons) << what;
    // The last picture was drawn over the window, with a distance step
    // that divides it.
    EXPECT_NEAR(context->Draw.Xmin, c.von, 1e-9) << what;
    EXPECT_NEAR(context->Draw.Xmax, c.bis, 1e-9) << what;
    EXPECT_GT(g.DistSchritt, 0.0) << what;
    EXPECT_LE(2.0 * g.DistSchritt, c.bis - c.von) << what;
    EXPECT_GE(40.0 * g.DistSchritt, c.bis - c.von) << what;
  }
}

TEST_F(OptimDiagramTest, BeforeThePictureIsShownTheWindowDoesNotMove) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  context->Ranges.DistVon = 5.0, context->Ranges.DistBis = 50.0;
  graphics::ShownDiagram& shown = *diagram;
  EXPECT_FALSE(shown.Installed());
  for (Move m : {Move::In, Move::Out, Move::Forward, Move::Back, Move::Start, Move::End, Move::Range})
    Apply(shown, {m, 100.0, 200.0});
  shown.LayoutAfterSettings();
  EXPECT_EQ(host->Refreshes, 0);
  EXPECT_EQ(context->Ranges.DistVon, 5.0);
  EXPECT_EQ(context->Ranges.DistBis, 50.0);
}

TEST_F(OptimDiagramTest, AsTheShownDiagramItMeasuresEverywhereAndCountsTolerancesWhileTheWindowExists) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  Draw(false);
  const graphics::ShownDiagram& shown = *diagram;
  EXPECT_TRUE(shown.Installed());
  EXPECT_EQ(shown.DiagramTop(), 0);
  EXPECT_EQ(&shown.Curves(), &diagram->Curves());
  EXPECT_EQ(shown.Scales().Distance, diagram->Scales().Distance);
  EXPECT_TRUE(shown.TolerancesCount());
  state.OptimAktiv = false;
  EXPECT_FALSE(shown.TolerancesCount());
}

TEST_F(OptimDiagramTest, AfterTheSettingsTheRangesSetByHandAreLaidOutWithTheAutomaticStep) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  Draw(false);
  graphics::GraphRanges& g = context->Ranges;
  const double fullStep = g.DistSchritt;
  // The settings dialog set the distance range 100..150 m by hand.
  g.DistVon = 100.0, g.DistBis = 150.0;
  g.DistSchritt = 1000.0;
  diagram->LayoutAfterSettings();
  EXPECT_DOUBLE_EQ(context->Draw.Xmin, 100.0);
  EXPECT_DOUBLE_EQ(context->Draw.Xmax, 150.0);
  EXPECT_LT(g.DistSchritt, fullStep);
  EXPECT_GT(g.DistSchritt, 0.0);
  // A step set by hand stays.
  context->Auto.AutoDistSchritt = false;
  g.DistSchritt = 7.0;
  diagram->LayoutAfterSettings();
  EXPECT_EQ(g.DistSchritt, 7.0);
}

TEST_F(OptimDiagramTest, ThePageOutputLeavesTheWindowsButtonsAlone) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  Draw(false);
  diagram->ZoomIn();
  diagram->StepForward();
  ASSERT_EQ(host->OptimButtons, (graphics::OptimButtonStates{true, true}));
  host->OptimButtons = {};
  context->Printing = true;
  context->PageFrame = {900, 600, 20, 20};
  context->Draw.PaintProc();
  EXPECT_EQ(host->OptimButtons, graphics::OptimButtonStates{});
  context->Printing = false;
  host->RefreshObraz();
  EXPECT_EQ(host->OptimButtons, (graphics::OptimButtonStates{true, true}));
}

// The captions, the axis labels, the retarders' labels and the groups'
// names lie inside the drawing and cover no other text: with the window
// zoomed in the time axis has a label at the pane's top row, a group whose
// run ends at the window's end has its name there, groups start above the
// pane, and the window cuts retarders (retarder 3, 2 m behind retarder 2,
// is labelled at its right end); a time range set by hand puts a label
// just below the pane's top row, or at it; groups that start a second apart
// have their names nearly in one row.
TEST_F(OptimDiagramTest, NoTextOfThePictureCoversAnotherOrLeavesTheDrawing) {
  optSlots.Slot(1).WGAkt->NameWG = "Gruppe 1 mit einem langen Namen";
  state.ExperimentNameZeigen = true;
  state.MinWerteZeigen = false;
  sim::VelData& d = store->data;
  d.Inxbr = 3;
  d.Xbu[3] = 152.0, d.Xbo[3] = 170.0, d.Vaus[3] = 3.0;
  struct Case {
    bool einfaedeln;
    std::vector<Step> moves;
    double timeFrom = 0.0;  // > 0: the time range set by hand, from there to 120 s in steps of 10 s
    bool close = false;     // the three groups start 1 s apart
  } cases[] = {
      {false, {}},
      {false, {{Move::In}, {Move::Forward}}},
      {false, {{Move::In}, {Move::End}}},
      {false, {{Move::Range, 100.0, 160.0}}},
      {false, {}, 8.0},
      {false, {{Move::Range, 100.0, 160.0}}, 10.0},
      {false, {}, 0.0, true},
      {true, {}},
      {true, {{Move::In}, {Move::In}, {Move::Forward}}},
  };
  for (const Case& c : cases) {
    if (c.einfaedeln) {
      testing::Sequence(state, {1, kGapSlot, 2, kGapSlot, 1}, {0.0, 10.0, 20.0, 30.0, 40.0});
      optSlots.ResetGapGroup();
    } else {
      testing::Sequence(state, {1, 2, 3}, {0.0, c.close ? 1.0 : 10.0, c.close ? 2.0 : 20.0});
    }
    Draw(c.einfaedeln);
    for (const Step& m : c.moves) {
      canvas->TakeList();
      Apply(*diagram, m);
    }
    graphics::AutoTeilung& automatic = context->Auto;
    automatic.AutoZeitBereich = automatic.AutoZeitSchritt = c.timeFrom == 0.0;
    if (c.timeFrom > 0.0) {
      context->Ranges.ZeitVon = c.timeFrom, context->Ranges.ZeitBis = 120.0, context->Ranges.ZeitSchritt = 10.0;
      diagram->LayoutAfterSettings();
      canvas->TakeList();
      host->RefreshObraz();
      ASSERT_EQ(context->Draw.Ymin, c.timeFrom);
    }
    ASSERT_GT(graphics::testing::TextCells(canvas->List()).size(), 10u);
    ASSERT_EQ(CountTexts("Zeit [s]"), 1);
    const graphics::DrawingState& draw = context->Draw;
    const std::string what = std::string(c.einfaedeln ? "Einfaedeln" : "Nachfolge") + " after " +
                             std::to_string(c.moves.size()) + " moves: ";
    for (const std::string& fault :
         graphics::testing::TextLayoutFaults(canvas->List(), {0, 0, draw.DrawWidth, draw.ClientHeight}))
      ADD_FAILURE() << what << fault;
  }
}

// A page's frame lies inside the page: DrawHeight is its bottom edge, with
// the top margin above the drawing.
TEST_F(OptimDiagramTest, OnAPageThePictureStaysInsideThePagesFrame) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  Draw(false);
  const graphics::PageFrame frame{900, 600, 40, 50};
  context->Printing = true;
  context->PageFrame = frame;
  canvas->TakeList();
  context->Draw.PaintProc();
  ASSERT_GT(graphics::testing::TextCells(canvas->List()).size(), 10u);
  for (const std::string& fault : graphics::testing::TextLayoutFaults(
           canvas->List(), {0, frame.TopMargin, frame.DrawWidth, frame.DrawHeight}))
    ADD_FAILURE() << fault;
  EXPECT_LE(context->Draw.Y1, frame.DrawHeight);
  context->Printing = false;
}

// The marks of the effect zones as the lines drawn in their colour.
std::vector<std::pair<graphics::PixelPoint, graphics::PixelPoint>> ZoneMarks(
    const graphics::DisplayList& list, graphics::TColor colour) {
  std::vector<std::pair<graphics::PixelPoint, graphics::PixelPoint>> out;
  graphics::TColor pen = colours::kBlack;
  graphics::PixelPoint at;
  for (const graphics::DisplayItem& item : list.Items) {
    if (const auto* p = std::get_if<display::SetPen>(&item)) pen = p->pen.Color;
    if (const auto* m = std::get_if<display::MoveTo>(&item)) at = m->p;
    if (const auto* l = std::get_if<display::LineTo>(&item)) {
      if (pen == colour) out.push_back({at, l->p});
      at = l->p;
    }
  }
  return out;
}

// Zones 1 (40..60 m) and 2 (120..150 m): with the window zoomed in to the
// end only zone 2 lies in it; a zone left of the window has no mark
// beside the pane.
TEST_F(OptimDiagramTest, AZoomedInWindowMarksOnlyTheEffectZonesInsideIt) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  struct Case {
    std::vector<Move> moves;
    std::size_t zonesMarked;  // per position before the last: one vertical and one horizontal line each
  } cases[] = {{{}, 2}, {{Move::In, Move::End}, 0}, {{Move::In, Move::In, Move::Forward}, 1}};
  for (const Case& c : cases) {
    Draw(false);
    for (Move m : c.moves) {
      canvas->TakeList();
      Apply(*diagram, {m});
    }
    const auto marks = ZoneMarks(canvas->List(), context->Colours.EffectZones);
    const graphics::DrawingState& draw = context->Draw;
    EXPECT_EQ(marks.size(), 2 * 2 * c.zonesMarked) << c.moves.size() << " moves";
    for (const auto& [a, b] : marks) {
      EXPECT_GE(std::min(a.X, b.X), draw.X0) << c.moves.size() << " moves";
      EXPECT_LE(std::max(a.X, b.X), draw.X1) << c.moves.size() << " moves";
    }
  }
}

// The groups of a sequence stand one behind the other at the start: their
// bands and tail curves begin at the pane's left edge, nothing of them lies
// in the margin left of it (only the axes and their ticks may).
TEST_F(OptimDiagramTest, NothingOfABandOrACurveLiesLeftOfThePane) {
  testing::Sequence(state, {1, 2, 3}, {0.0, 10.0, 20.0});
  Draw(false);
  const graphics::DrawingState& draw = context->Draw;
  const std::vector<graphics::testing::DrawnLine> lines = graphics::testing::DrawnLines(canvas->List());
  int checked = 0;
  for (const graphics::testing::DrawnLine& l : lines) {
    if (l.from.X == l.to.X || (l.from.Y == l.to.Y && std::abs(l.to.X - l.from.X) <= 8)) continue;
    ++checked;
    EXPECT_GE(std::min(l.from.X, l.to.X), draw.X0) << l.from.X << "," << l.from.Y << ".." << l.to.X << ","
                                                   << l.to.Y << " colour " << std::hex << l.colour;
  }
  EXPECT_GT(checked, 100);
}

TEST_F(OptimDiagramTest, AShortSequenceDrawsItsReserveBarsWhateverZFolgeStartFiveHolds) {
  // Two groups 15 s apart, the second pushed for 15 s; ZFolgeStart[5] as a
  // sequence of two leaves it (0), then as a longer one left it (1000 s).
  testing::Sequence(state, {1, 2}, {0.0, 15.0});
  state.Folge.ZFolgeVersatz[1] = state.Folge.ZFolgeVersatz[2] = 15.0;
  state.MinReserve[1] = 3.25, state.MinReserveZone[1] = 2;
  state.MinReserve[0] = 3.25, state.MinReserveZone[0] = 1;
  for (double fifth : {0.0, 1000.0}) {
    state.Folge.ZFolgeStart[5] = fifth;
    Draw(false);
    EXPECT_EQ(CountTexts("3,25") + CountTexts("3.25"), 2) << fifth;  // the bar and the summary
  }
  // A reserve beyond the end of the push (30 s * 1.2) is not drawn.
  state.MinReserve[1] = state.MinReserve[0] = 36.5;
  Draw(false);
  EXPECT_EQ(CountTexts("36,50") + CountTexts("36.50"), 1);  // the summary only
}

}  // namespace
}  // namespace vel::optim
