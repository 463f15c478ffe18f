// A simulation case of a project file, computed and drawn without a window:
// the ground of the graph-render driver, the drawing benchmark and the tests
// that compare recorded pictures of the demo project.
//
// CaseRun reads the file, sets the run window's experiment up for the case
// as a fresh experiment (track, wagon group 1, the case's values) and runs
// the run mode, leaving the track tables and the displayed result in the
// store. RenderHumpPicture then draws what the graph window shows of the run
// above its diagrams: the cleared area with its frames and the hump profile
// with its bands, through the same painters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/canvas.h"
#include "graphics/colour_set.h"
#include "graphics/diagram_layout.h"
#include "platform/user_dialogs.h"
#include "sim/sim_store.h"

namespace vel::data {
class Tree;
class DataModules;
}  // namespace vel::data

namespace vel::graphics {

class CaseRun {
 public:
  // Throws std::runtime_error naming what failed: a file that cannot be read
  // or has an older structure, a case the file does not hold, a stored
  // experiment the case does not hold. A run the core refuses leaves the
  // result not computed (Computed() false).
  //
  // experiment: the name of a stored experiment of the case whose values
  // (second group, time offset, targets) the run takes over the case's, as
  // the run window loads it; empty for a fresh experiment.
  CaseRun(sim::SimulationStore& store, const std::string& file, std::int32_t caseId, std::uint8_t mode,
          UserDialogs& dialogs, const std::string& experiment = {});
  ~CaseRun();

  bool Computed() const;
  const sim::SimulationStore& Store() const { return store_; }
  sim::SimulationStore& Store() { return store_; }

 private:
  sim::SimulationStore& store_;
  std::unique_ptr<data::Tree> tree_;
  std::unique_ptr<data::DataModules> modules_;
  std::uint8_t mode_;
};

struct HumpPictureOptions {
  ViewFlags Flags;
  // An output page (frames only with FrameOn, retarder bars twice as thick)
  // instead of the screen.
  bool Printing = false;
  bool FrameOn = true;
  SystemColours System;
};

// Draws the picture of the store's track and displayed result on canvas, as
// the graph window's paint box of clientWidth x clientHeight pixels shows it
// (Arial 8 points), over a distance window of its own: the whole result
// (the track's ends when it has no steps). Changes nothing in the store.
void RenderHumpPicture(Canvas& canvas, std::int32_t clientWidth, std::int32_t clientHeight,
                       sim::SimulationStore& store, const HumpPictureOptions& options);

}  // namespace vel::graphics
