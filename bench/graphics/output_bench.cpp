// The speed of graph output and of the mouse measuring:
// - PNG of an A4 page at 600 dots per inch (4960 x 7016 pixels) from the
//   recording of the demo project's picture: target at most 3 s;
// - the Enhanced Metafile of a picture with the curves of a 30,000-step run
//   (time, speed and acceleration, each 30,000 points, over the demo's hump
//   picture): target at most 0.3 s;
// - one mouse move in measuring mode over two positions of 30,000 steps
//   (picking, erasing and drawing the boxes): target at most 1 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <vector>

#include "demo_run_fixture.h"
#include "graphics/case_render.h"
#include "graphics/measure_boxes.h"
#include "graphics/output/emf_writer.h"
#include "graphics/output/graph_output.h"
#include "graphics/recording_canvas.h"
#include "graphics/testing/fake_curves.h"
#include "graphics/text_metrics.h"
#include "../gui_benchmark_main.h"

namespace {

using namespace vel;
using namespace vel::graphics;
using bench::Demo;
using bench::TheDemo;

constexpr int kSteps = 30000;

DisplayList HumpPicture(Demo& demo, int w, int h) {
  HumpPictureOptions o;
  o.Flags.SetDefaultFlags();
  o.Flags.ShowTrack = true;
  o.Printing = true;
  RecordingCanvas canvas(demo.metrics, w, h);
  RenderHumpPicture(canvas, w, h, *demo.store, o);
  return canvas.TakeList();
}

void BM_PngOfAnA4PageAt600Dpi(benchmark::State& state) {
  Demo& demo = TheDemo();
  const DisplayList picture = HumpPicture(demo, 4960, 7016);
  for (auto _ : state) benchmark::DoNotOptimize(PngBytes(picture, demo.metrics).size());
}
BENCHMARK(BM_PngOfAnA4PageAt600Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MetafileOfA30000StepRun(benchmark::State& state) {
  Demo& demo = TheDemo();
  const int w = 944, h = 1356;  // the printable A4 area at 600 dpi, divided by 5
  RecordingCanvas canvas(demo.metrics, w, h);
  Replay(HumpPicture(demo, w, h), canvas);
  for (int curve = 0; curve < 3; ++curve) {
    std::vector<PixelPoint> points(kSteps);
    for (int k = 0; k < kSteps; ++k)
      points[static_cast<std::size_t>(k)] = {40 + k * (w - 80) / kSteps, 700 + curve * 200 + (k * 7919 % 97)};
    canvas.pen = {curve == 0 ? colours::kNavy : curve == 1 ? colours::kRed : colours::kOlive, 1};
    canvas.Polyline(points);
  }
  const DisplayList picture = canvas.TakeList();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteEnhancedMetafile(picture, demo.metrics, {600, 600, 5}).size());
}
BENCHMARK(BM_MetafileOfA30000StepRun)->Unit(benchmark::kMillisecond);

void BM_MessMouseMoveOn30000Steps(benchmark::State& state) {
  Demo& demo = TheDemo();
  const int w = 1280, h = 1024;
  testing::FakeCurves curves;
  // Two groups 20 s apart, 0.02 m a step over 600 m in 120 s.
  for (int pos = 1; pos <= 2; ++pos)
    curves.Set(
        pos, pos, kSteps, [](int k) { return k * 0.02; }, [](int k) { return k * 0.004; },
        [](int k) { return 5.0 - k * 0.0001; }, [](int) { return -0.05; });
  curves.sequence.ZFolgeStart[2] = 20.0;
  curves.positions[1].Length = curves.positions[2].Length = 30.0;
  sim::VelData track;
  ScreenImage screen(demo.metrics);
  screen.Resize(w, h);
  screen.Refresh({});
  DrawingState draw;
  draw.SetDrawTarget(&screen.Canvas(), w, h, {});
  draw.DrawWidth = w;
  draw.DrawHeight = h;
  MeasureView v;
  v.Draw = &draw;
  v.Screen = &screen;
  v.Scene.Curves = &curves;
  v.Scene.Track = &track;
  v.Scene.Transforms.Distance = {2.0, 20.0};
  v.Scene.Transforms.Time = {6.0, 100.0};
  v.Scene.Transforms.Speed = {-50.0, 600.0};
  v.Scene.Transforms.Acceleration = {-200.0, 900.0};
  v.Scene.ShowSpeed = v.Scene.ShowAccel = true;
  Measuring m;
  m.MessFix(v, {420, 580}, false);
  int x = 30;
  for (auto _ : state) {
    x = x >= w - 30 ? 30 : x + 7;
    const double dist = (x - 20) / 2.0;
    m.MessMouseMove(v, {x, 100 + static_cast<int>(dist / 0.02 * 0.004 * 6.0) + 2});
  }
}
BENCHMARK(BM_MessMouseMoveOn30000Steps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return vel::RunGuiBenchmarks(argc, argv); }

