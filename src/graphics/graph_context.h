// The drawing state of the program's graphs in one object: the drawing layer
// (canvas, world window, paint procedure), the rotating font, the colour set,
// the four graph pens, the automatic axis divisions, the axis ranges, the
// view flags of the run diagram, the output switches, and the run diagram with its animation.
//
// One context serves the program (Current(), over the process's simulation
// store); the graph window, the run window, the optimisation, the measuring
// code and graph output all draw through it. Tests make their own, with a
// store and a clock of their choosing.
#pragma once

#include <memory>

#include "graphics/colour_set.h"
#include "graphics/diagram_layout.h"
#include "graphics/drawing_state.h"
#include "graphics/graph_ranges.h"
#include "graphics/plotters.h"
#include "graphics/rotated_text.h"
#include "sim/sim_store.h"

namespace vel::graphics {

class AnimationClock;
class RunAnimation;
class RunDiagram;
class TextMetrics;

class GraphContext {
 public:
  // clock: the animation's clock; null for the monotonic clock of the process.
  explicit GraphContext(sim::SimulationStore& store, std::unique_ptr<AnimationClock> clock = nullptr);
  ~GraphContext();
  GraphContext(const GraphContext&) = delete;
  GraphContext& operator=(const GraphContext&) = delete;

  // The context of the process, created on first use over
  // SimulationStore::Current().
  static GraphContext& Current();
  // Replaces the context of the process; returns the previous one.
  static std::unique_ptr<GraphContext> Replace(std::unique_ptr<GraphContext> context);

  DrawingState Draw;
  RotatedText Rot{Draw};
  ColourSet Colours;
  GraphPens Pens;
  AutoTeilung Auto;
  ViewFlags Flags;
  // The axis ranges, divisions and animation values of every diagram drawn
  // through this context (see graph_ranges.h).
  GraphRanges Ranges;

  // Graph output: while Printing, the diagrams lay themselves out on
  // PageFrame (with their frames only when PageFrameOn) and draw the
  // retarder bars twice as thick.
  bool Printing = false;
  graphics::PageFrame PageFrame;
  bool PageFrameOn = true;

  // The text metrics of every canvas of the program's graphs, made on first
  // use (they need the GUI application).
  const TextMetrics& Metrics();

  RunDiagram& Diagram() { return *diagram_; }
  RunAnimation& Animation() { return *animation_; }
  sim::SimulationStore& Store() { return store_; }

  // The defaults of the view flags (ShowSecond and ShowUp keep their values).
  void SetDefaultFlags() { Flags.SetDefaultFlags(); }
  // Start-up: the colour set from the desktop, the animation values of the
  // ranges (frames every 0.1 s of animation time, steps of 1 s, 10
  // simulated seconds per second), event rows recorded.
  void InitZeich(const SystemColours& system);

 private:
  sim::SimulationStore& store_;
  std::unique_ptr<AnimationClock> clock_;
  std::unique_ptr<RunDiagram> diagram_;
  std::unique_ptr<RunAnimation> animation_;
  std::unique_ptr<TextMetrics> metrics_;
};

// Installs a fresh context (over the given store) as the process's context
// for the lifetime of the object and puts the previous one back afterwards.
class ScopedGraphContext {
 public:
  explicit ScopedGraphContext(sim::SimulationStore& store, std::unique_ptr<AnimationClock> clock = nullptr);
  ~ScopedGraphContext();
  ScopedGraphContext(const ScopedGraphContext&) = delete;
  ScopedGraphContext& operator=(const ScopedGraphContext&) = delete;
  GraphContext& operator*() { return *context_; }
  GraphContext* operator->() { return context_; }

 private:
  GraphContext* context_;
  std::unique_ptr<GraphContext> previous_;
};

}  // namespace vel::graphics
