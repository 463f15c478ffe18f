// The speed of the run diagram and its animation on the screen image:
//  - a full picture of the demo's first case at 1280 x 1024 with every pane
//    and band (target: at most 10 ms);
//  - a full picture of a run of 30,000 steps, the whole run and a window of
//    50 m (targets: 30 ms and 10 ms);
//  - the whole run of 30,000 steps against its anchor: the same lines (the
//    distinct device points of the picture's recording, a point that repeats
//    the one before left out, per pen) replayed by a bare QPainter as one
//    polyline per run of connected lines on a cleared image, timed in
//    interleaved pairs; "ratio" is ours / anchor (target: at most 4 ms for
//    ours); "points" counts the recorded points, "distinct" those replayed;
//  - the frames of the animation of the demo on the frame timer of the
//    program's event loop, for 1 s of wall-clock time at the default
//    settings (100 frames requested): frames per second, mean and 99th
//    percentile of a frame (targets: at least 90 frames, 3 ms and 8 ms).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "../anchor_pairs.h"
#include "../gui_benchmark_main.h"
#include "graphics/case_render.h"
#include "graphics/graph_context.h"
#include "graphics/painter_canvas.h"
#include "graphics/picture_host.h"
#include "graphics/recording_canvas.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/run_picture.h"
#include "graphics/run_show.h"
#include "graphics/testing/run_fixture.h"
#include "graphics/text_metrics.h"

namespace {

using namespace vel;
using namespace vel::graphics;

constexpr int kWidth = 1280, kHeight = 1024;

ViewFlags EveryPane() {
  ViewFlags f;
  f.SetDefaultFlags();
  f.ShowTime = f.ShowSpeed = f.ShowAccel = f.ShowAnim = f.ShowTrack = f.ShowLength = true;
  return f;
}

void BM_DemoFullPicture(benchmark::State& state) {
  SilentDialogs dialogs;
  sim::SimulationStore store;
  CaseRun run(store, VEL_DEMO_DATABASE, 82, sim::kModeNormalerLauf, dialogs);
  TextMetrics metrics;
  ImageCanvas canvas(metrics, kWidth, kHeight);
  RunPicture picture(store, canvas, kWidth, kHeight, EveryPane());
  picture.Show();
  for (auto _ : state) {
    picture.Refresh();
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
BENCHMARK(BM_DemoFullPicture)->Unit(benchmark::kMillisecond);

// 30,000 steps of 1.5 cm over 450 m; range(0): 0 the whole run, 1 a 50 m window.
void BM_LongRunPicture(benchmark::State& state) {
  auto store = testing::MakeRunStore({.n = 30000, .x0 = 0.0, .dx = 0.015, .v = 1.5, .dv = 0.0001});
  TextMetrics metrics;
  ImageCanvas canvas(metrics, kWidth, kHeight);
  RunPicture picture(*store, canvas, kWidth, kHeight, EveryPane());
  GraphContext& ctx = picture.Context();
  ctx.Diagram().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, 0.0, 1.2, 450.0, -1.0);
  if (state.range(0) == 1) ctx.Animation().SetXBereich(200.0, 250.0);
  for (auto _ : state) {
    picture.Refresh();
    benchmark::DoNotOptimize(canvas.Image().constBits());
  }
}
BENCHMARK(BM_LongRunPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The lines of a display list as runs of connected points, each with its
// pen; a point equal to the one before it is left out.
struct LineRun {
  QPen pen;
  QPolygon points;
};

std::vector<LineRun> LineRuns(const DisplayList& list) {
  std::vector<LineRun> runs;
  QPen pen;
  QPoint at;
  bool open = false;
  for (const DisplayItem& item : list.Items) {
    if (const auto* p = std::get_if<display::SetPen>(&item)) {
      pen = QPen(ToQColor(p->pen.Color), std::max(1, p->pen.Width));
      pen.setCosmetic(true);
      open = false;
    } else if (const auto* m = std::get_if<display::MoveTo>(&item)) {
      at = QPoint(m->p.X, m->p.Y);
      open = false;
    } else if (const auto* l = std::get_if<display::LineTo>(&item)) {
      const QPoint to(l->p.X, l->p.Y);
      if (open && to == at) continue;
      if (!open) runs.push_back({pen, QPolygon({at})});
      open = true;
      at = to;
      runs.back().points << at;
    } else {
      open = false;
    }
  }
  return runs;
}

void BM_LongRunAgainstQPainter(benchmark::State& state) {
  auto store = testing::MakeRunStore({.n = 30000, .x0 = 0.0, .dx = 0.015, .v = 1.5, .dv = 0.0001});
  auto draw = [&](Canvas& canvas) {
    auto picture = std::make_unique<RunPicture>(*store, canvas, kWidth, kHeight, EveryPane());
    picture->Context().Diagram().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, 0.0, 1.2, 450.0,
                                               -1.0);
    return picture;
  };
  TextMetrics metrics;
  RecordingCanvas recording(metrics, kWidth, kHeight);
  draw(recording)->Refresh();
  const std::vector<LineRun> runs = LineRuns(recording.List());
  std::size_t points = 0, distinct = 0;
  for (const DisplayItem& item : recording.List().Items)
    points += std::holds_alternative<display::LineTo>(item);
  for (const LineRun& r : runs) distinct += static_cast<std::size_t>(r.points.size());

  ImageCanvas canvas(metrics, kWidth, kHeight);
  auto picture = draw(canvas);
  QImage bare(kWidth, kHeight, QImage::Format_RGB32);
  vel::bench::TimeAgainstAnchor(
      state,
      [&] {
        picture->Refresh();
        benchmark::DoNotOptimize(canvas.Image().constBits());
      },
      [&] {
        bare.fill(Qt::white);
        QPainter painter(&bare);
        for (const LineRun& r : runs) {
          painter.setPen(r.pen);
          painter.drawPolyline(r.points);
        }
        painter.end();
        benchmark::DoNotOptimize(bare.constBits());
      });
  state.counters["points"] = static_cast<double>(points);
  state.counters["distinct"] = static_cast<double>(distinct);
}
BENCHMARK(BM_LongRunAgainstQPainter)->Unit(benchmark::kMillisecond);

// A host whose frame timer is a QTimer of the event loop, as in the window.
class TimerHost : public PictureHost {
 public:
  TimerHost(Canvas& canvas, DrawingState& draw, RunAnimation& animation)
      : PictureHost(canvas, kWidth, kHeight, draw), animation_(animation) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const double before = state_->AnimT;
      QElapsedTimer t;
      t.start();
      animation_.Tick();
      if (state_->AnimT != before) frames.push_back(static_cast<double>(t.nsecsElapsed()) * 1e-6);
    });
  }
  void StartFrameTimer(double periodSeconds) override {
    PictureHost::StartFrameTimer(periodSeconds);
    timer_.start(std::max(1, static_cast<int>(periodSeconds * 1000.0 + 0.5)));
  }
  void StopFrameTimer() override {
    PictureHost::StopFrameTimer();
    timer_.stop();
  }
  void Watch(const AnimationState& state) { state_ = &state; }
  std::vector<double> frames;  // milliseconds of each frame

 private:
  RunAnimation& animation_;
  const AnimationState* state_ = nullptr;
  QTimer timer_;
};

void BM_AnimationOnTheFrameTimer(benchmark::State& state) {
  SilentDialogs dialogs;
  sim::SimulationStore store;
  CaseRun run(store, VEL_DEMO_DATABASE, 82, sim::kModeNormalerLauf, dialogs);
  TextMetrics metrics;
  ImageCanvas canvas(metrics, kWidth, kHeight);
  GraphContext ctx(store);
  ctx.InitZeich({});
  ctx.Flags = EveryPane();
  canvas.font.Height = 11;
  TimerHost host(canvas, ctx.Draw, ctx.Animation());
  host.Watch(ctx.Diagram().Anim);
  ctx.Diagram().SetHost(&host);
  std::vector<double> all;
  double frameCount = 0.0;
  int seconds = 0;
  for (auto _ : state) {
    ShowRun(ctx, ShowRunArgumentsFor(store, *store.SimExperimente[sim::kRunWindowExperiment]));
    host.frames.clear();
    ctx.Animation().PlayAnimation();
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    ctx.Animation().StopAnimation();
    frameCount += static_cast<double>(host.frames.size());
    all.insert(all.end(), host.frames.begin(), host.frames.end());
    ++seconds;
  }
  std::sort(all.begin(), all.end());
  double sum = 0.0;
  for (double ms : all) sum += ms;
  state.counters["frames_per_s"] = frameCount / std::max(1, seconds);
  state.counters["frame_mean_ms"] = all.empty() ? 0.0 : sum / static_cast<double>(all.size());
  state.counters["frame_p99_ms"] = all.empty() ? 0.0 : all[static_cast<std::size_t>(0.99 * (all.size() - 1))];
}
BENCHMARK(BM_AnimationOnTheFrameTimer)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return vel::RunGuiBenchmarks(argc, argv); }
