/*
 * Builds the process's graph context and lets it be swapped. The constructor supplies a monotonic
 * clock when none is given, then builds the run diagram over this context and the store, and the
 * animation over that diagram and clock. Current creates the context on first use;
 * ScopedGraphContext installs a fresh one and restores the previous on destruction.
 */
#include "graphics/graph_context.h"

#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {

namespace {

std::unique_ptr<GraphContext>& ProcessContext() {
  // A function-local static, so Current and Replace share one slot.
  static std::unique_ptr<GraphContext> context;
  return context;
}

}  // namespace

GraphContext::GraphContext(sim::SimulationStore& store, std::unique_ptr<AnimationClock> clock)
    : store_(store), clock_(clock ? std::move(clock) : std::make_unique<MonotonicClock>()) {
  diagram_ = std::make_unique<RunDiagram>(*this, store_);
  // Must follow diagram_ and clock_, which the animation takes by reference.
  animation_ = std::make_unique<RunAnimation>(*diagram_, *clock_);
}

GraphContext::~GraphContext() = default;

GraphContext& GraphContext::Current() {
  auto& context = ProcessContext();
  if (!context) context = std::make_unique<GraphContext>(sim::SimulationStore::Current());
  return *context;
}

std::unique_ptr<GraphContext> GraphContext::Replace(std::unique_ptr<GraphContext> context) {
  auto previous = std::move(ProcessContext());
  ProcessContext() = std::move(context);
  return previous;
}

const TextMetrics& GraphContext::Metrics() {
  if (!metrics_) metrics_ = std::make_unique<TextMetrics>();
  return *metrics_;
}

void GraphContext::InitZeich(const SystemColours& system) {
  Colours.SetDefaultFarben(system);
  Draw.BackColor = Colours.Background;
  Ranges.AnimIntervall = 0.1;
  Ranges.AnimZeitSchritt = 1.0;
  Ranges.AnimZeitMasstab = 10.0;
  store_.data.EreignisseProtokollieren = true;
}

ScopedGraphContext::ScopedGraphContext(sim::SimulationStore& store, std::unique_ptr<AnimationClock> clock) {
  auto fresh = std::make_unique<GraphContext>(store, std::move(clock));
  // Taken before ownership moves into the process slot.
  context_ = fresh.get();
  previous_ = GraphContext::Replace(std::move(fresh));
}

// The context then in the slot is returned and dropped, so it is destroyed.
ScopedGraphContext::~ScopedGraphContext() { GraphContext::Replace(std::move(previous_)); }

}  // namespace vel::graphics
