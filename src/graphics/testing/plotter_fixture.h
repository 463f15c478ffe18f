// For the tests of the curve drawing: a plotter on a recorded drawing of
// 1000 x 500 pixels (y upwards, Y0 = 500 is the window's least value), with
// one pair of step arrays for the curve under test.
#pragma once

#include <memory>

#include "graphics/drawing_state.h"
#include "graphics/plotters.h"
#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "sim/sim_data.h"

namespace vel::graphics::testing {

class PlotterFixture : public GuiTest {
 protected:
  TextMetrics metrics;
  RecordingCanvas canvas{metrics, 1000, 500};
  DrawingState d;
  std::unique_ptr<sim::VelData> g = std::make_unique<sim::VelData>();
  GraphRanges ranges;
  std::unique_ptr<sim::TPole3000> x = std::make_unique<sim::TPole3000>();
  std::unique_ptr<sim::TPole3000> y = std::make_unique<sim::TPole3000>();
  Plotter plotter{d, *g, ranges, 1};

  void SetUp() override {
    GuiTest::SetUp();
    d.SetDrawTarget(&canvas, 1000, 500, {});
    d.DrawWidth = 1000;
    d.DrawHeight = 500;
    d.X0 = 0;
    d.X1 = 1000;
    d.Y0 = 500;
    d.Y1 = 0;
  }
  // The window over the distances (also the ranges' distances) and values.
  void Window(double von, double bis, double ymin, double ymax) {
    ranges.DistVon = d.Xmin = von;
    ranges.DistBis = d.Xmax = bis;
    d.Ymin = ymin;
    d.Ymax = ymax;
    d.UpdateScale();
  }
};

}  // namespace vel::graphics::testing
