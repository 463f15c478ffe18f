// The speed of drawing the demo project's picture at 1280 x 1024: the hump
// profile with every band (retarders and switches, gradients, curves), on
// the screen image, as a recording, and the recording replayed into an
// image. Target: a full picture with every band in at most 10 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "demo_run_fixture.h"
#include "graphics/case_render.h"
#include "graphics/painter_canvas.h"
#include "graphics/recording_canvas.h"
#include "graphics/text_metrics.h"
#include "../gui_benchmark_main.h"

namespace {

using namespace vel;
using namespace vel::graphics;
using bench::Demo;
using bench::TheDemo;

constexpr int kWidth = 1280, kHeight = 1024;

HumpPictureOptions EveryBand(bool up, bool diagrams) {
  HumpPictureOptions o;
  o.Flags.SetDefaultFlags();
  o.Flags.ShowTrack = true;
  o.Flags.ShowUp = up;
  o.Flags.ShowSpeed = diagrams;
  return o;
}

void BM_ScreenPicture(benchmark::State& state) {
  Demo& demo = TheDemo();
  ImageCanvas canvas(demo.metrics, kWidth, kHeight);
  const HumpPictureOptions options = EveryBand(state.range(0) != 0, state.range(1) != 0);
  for (auto _ : state) {
    RenderHumpPicture(canvas, kWidth, kHeight, *demo.store, options);
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
// (labels at the retarders or at the gradients) x (with or without diagrams)
BENCHMARK(BM_ScreenPicture)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

void BM_RecordedPicture(benchmark::State& state) {
  Demo& demo = TheDemo();
  const HumpPictureOptions options = EveryBand(true, false);
  for (auto _ : state) {
    RecordingCanvas canvas(demo.metrics, kWidth, kHeight);
    RenderHumpPicture(canvas, kWidth, kHeight, *demo.store, options);
    benchmark::DoNotOptimize(canvas.List().Items.size());
  }
}
BENCHMARK(BM_RecordedPicture)->Unit(benchmark::kMillisecond);

void BM_ReplayIntoImage(benchmark::State& state) {
  Demo& demo = TheDemo();
  RecordingCanvas recording(demo.metrics, kWidth, kHeight);
  RenderHumpPicture(recording, kWidth, kHeight, *demo.store, EveryBand(true, false));
  ImageCanvas image(demo.metrics, kWidth, kHeight);
  for (auto _ : state) {
    Replay(recording.List(), image);
    benchmark::DoNotOptimize(image.Image().constBits());
  }
}
BENCHMARK(BM_ReplayIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vel::RunGuiBenchmarks(argc, argv); }

