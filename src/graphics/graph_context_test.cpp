/*
 * Tests for GraphContext covering three things: what InitZeich sets (animation values, event
 * recording, colours), what SetDefaultFlags resets, and how ScopedGraphContext swaps the
 * process-wide context.
 */
#include "graphics/graph_context.h"

#include <gtest/gtest.h>

#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"

namespace vel::graphics {
namespace {

TEST(GraphContext, StartUpSetsTheAnimationSettingsTheEventRecordingAndTheColours) {
  sim::SimulationStore store;
  store.data.EreignisseProtokollieren = false;
  GraphContext ctx(store);
  // Before the start-up the animation could never advance; the DXF scales
  // are there from the beginning.
  EXPECT_EQ(ctx.Ranges.AnimZeitMasstab, 0.0);
  EXPECT_EQ(ctx.Ranges.DxfMasstabX, 0.5);
  EXPECT_EQ(ctx.Ranges.DxfMasstabY, 1.0);
  ctx.InitZeich(SystemColours{0xEEEEEE, 0xD0D0D0});
  EXPECT_EQ(ctx.Ranges.AnimIntervall, 0.1);
  EXPECT_EQ(ctx.Ranges.AnimZeitSchritt, 1.0);
  EXPECT_EQ(ctx.Ranges.AnimZeitMasstab, 10.0);
  EXPECT_TRUE(store.data.EreignisseProtokollieren);
  EXPECT_EQ(ctx.Colours.Background, 0xEEEEEEu);
  EXPECT_EQ(ctx.Draw.BackColor, 0xEEEEEEu);
  // The train group is blue, as the second group.
  EXPECT_EQ(ctx.Colours.BarvaWGZug, colours::kBlue);
  // The frame period comes out of the interval, the time scale and a factor of two: 0.1 / 10 / 2 =
  // 0.005 s.
  EXPECT_EQ(ctx.Animation().TickPeriod(), 0.1 / 10.0 / 2.0);
}

TEST(GraphContext, TheDefaultFlagsLeaveTheSecondGroupAndTheLabelPlacementAlone) {
  sim::SimulationStore store;
  GraphContext ctx(store);
  // Start from mixed flags so the test shows which flags SetDefaultFlags resets and which keep
  // their earlier value.
  ctx.Flags = ViewFlags{true, false, true, false, true, false, true, true, false};
  ctx.SetDefaultFlags();
  const ViewFlags& f = ctx.Flags;
  EXPECT_FALSE(f.ShowTime);
  EXPECT_TRUE(f.ShowSpeed);
  EXPECT_FALSE(f.ShowAccel);
  EXPECT_TRUE(f.ShowAnim);
  EXPECT_FALSE(f.ShowTrack);
  EXPECT_TRUE(f.ShowLength);
  EXPECT_TRUE(f.ShowWirkzonen);
  EXPECT_TRUE(f.ShowSecond);
  EXPECT_TRUE(f.ShowUp);
}

TEST(GraphContext, AScopedContextIsTheProcessContextForItsLifetime) {
  sim::SimulationStore store;
  GraphContext* outer = &GraphContext::Current();
  {
    ScopedGraphContext scoped(store);
    EXPECT_EQ(&GraphContext::Current(), &*scoped);
    EXPECT_EQ(&scoped->Store(), &store);
  }
  // Leaving the scope restores the context that was current before it.
  EXPECT_EQ(&GraphContext::Current(), outer);
}

}  // namespace
}  // namespace vel::graphics
