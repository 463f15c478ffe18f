#include "runs/optim/diagram/optim_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "graphics/picture_host.h"
#include "graphics/recording_canvas.h"
#include "graphics/run_animation.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "runs/optim/optim_test_fixture.h"
#include "runs/optim/optim_texts.h"
#include "runs/optim/reserves.h"

namespace vel::optim {
namespace {

using graphics::RecordingCanvas;
namespace display = graphics::display;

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
  EXPECT_TRUE(context->OptimAktiv);
  EXPECT_EQ(host->Refreshes, 1);
  EXPECT_FALSE(host->ValuePanelVisible);
  ASSERT_TRUE(static_cast<bool>(context->Draw.PaintProc));
  // The time range reaches the last group's passage of OptimXMax plus its
  // length, or its last step (99 s) before that.
  EXPECT_NEAR(store->data.ZeitBis, (99.0 + 20.0) * 1.05, 1e-9);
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

}  // namespace
}  // namespace vel::optim
