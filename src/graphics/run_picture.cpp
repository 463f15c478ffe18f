/*
 * Gives the run diagram a context whose clock moves only when PlayTo advances it, and a
 * PictureHost built on that context's drawing state. Show and PlayTo reach the diagram and its
 * animation through the context.
 */
#include "graphics/run_picture.h"

#include <chrono>

#include "graphics/run_diagram.h"
#include "graphics/run_show.h"

namespace vel::graphics {

namespace {

// The raw clock pointer is taken before ownership moves into the context, so it is set by the time
// the context exists.
std::unique_ptr<GraphContext> MakeContext(sim::SimulationStore& store, ManualClock*& clock) {
  auto manual = std::make_unique<ManualClock>();
  clock = manual.get();
  return std::make_unique<GraphContext>(store, std::move(manual));
}

}  // namespace

RunPicture::RunPicture(sim::SimulationStore& store, Canvas& canvas, std::int32_t width, std::int32_t height,
                       const ViewFlags& flags, const SystemColours& system)
    : context_(MakeContext(store, clock_)), host_(canvas, width, height, context_->Draw) {
  canvas.font = Font{};
  canvas.font.Face = "Arial";
  canvas.font.Height = 11;
  context_->InitZeich(system);
  context_->Flags = flags;
  context_->Diagram().SetHost(&host_);
  context_->Draw.SetDrawTarget(&canvas, width, height, {});
  context_->Draw.InitCharMetrics();
}

void RunPicture::Show() {
  sim::SimulationStore& store = context_->Store();
  ShowRun(*context_, ShowRunArgumentsFor(store, *store.SimExperimente[sim::kRunWindowExperiment]));
}

int RunPicture::PlayTo(double t, const std::function<void(double)>& frame) {
  RunAnimation& animation = context_->Animation();
  AnimationState& state = context_->Diagram().Anim;
  animation.PlayAnimation();
  // When PlayAnimation does not start playing, no tick runs and no frame is counted.
  if (!animation.Playing()) return 0;
  const double period = host_.TimerPeriod;
  int frames = 0;
  // Ticks until the time is reached or the animation ends by itself; the
  // bound only guards against a clock that would never get there.
  for (long tick = 0; animation.Playing() && state.AnimT < t && tick < 100000000; ++tick) {
    clock_->Advance(period);
    const double before = state.AnimT;
    const auto start = std::chrono::steady_clock::now();
    animation.Tick();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Only ticks that moved AnimT count as frames, and the callback gets the time of Tick alone,
    // not of the clock step.
    if (state.AnimT != before) {
      ++frames;
      if (frame) frame(ms);
    }
  }
  if (animation.Playing()) animation.StopAnimation();
  return frames;
}

}  // namespace vel::graphics
