// The run diagram of the store's displayed run on a canvas, without a window:
// a graph context of its own (with a clock that moves only when told) and a
// PictureHost in place of the graph window. The command-line driver, the
// benchmarks and the picture tests draw runs through it, with the same
// painters and the same steps as the graph window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/canvas.h"
#include "graphics/colour_set.h"
#include "graphics/diagram_layout.h"
#include "graphics/graph_context.h"
#include "graphics/picture_host.h"
#include "graphics/run_animation.h"
#include "sim/sim_store.h"

namespace vel::graphics {

class RunPicture {
 public:
  // The canvas's font becomes the graph window's (Arial, 11 pixels); the
  // colour set comes from system. The flags start as given; showing a run
  // turns ShowUp on, as the window does.
  RunPicture(sim::SimulationStore& store, Canvas& canvas, std::int32_t width, std::int32_t height,
             const ViewFlags& flags, const SystemColours& system = {});

  GraphContext& Context() { return *context_; }
  PictureHost& Host() { return host_; }
  ManualClock& Clock() { return *clock_; }

  // Shows the displayed run of the run window's experiment (element 6) as
  // the run window does (the animation rewound).
  void Show();
  // A full picture of what is shown.
  void Refresh() { host_.RefreshObraz(); }
  // Plays the animation from where it stands up to animation time t (at
  // most the end of the run) on the frame timer, the clock advancing one
  // timer period per tick, then stops it there (the values shown). frame,
  // when set, is called around every tick that drew a frame with the
  // tick's duration in milliseconds. Returns the number of frames drawn.
  int PlayTo(double t, const std::function<void(double milliseconds)>& frame = {});

 private:
  ManualClock* clock_;
  std::unique_ptr<GraphContext> context_;
  PictureHost host_;
};

}  // namespace vel::graphics
