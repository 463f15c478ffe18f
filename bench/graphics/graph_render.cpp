// graph-render FILE --case ID [--mode M] [--experiment NAME] --size WxH [--flags LIST]
//              [--anim-time T] [--hump] [--repeat K] [OUT.png | --record OUT.txt]
//              [--png OUT] [--pdf OUT] [--emf OUT] [--page SPEC]
//
// Computes simulation case ID of a project database file in run mode M (0
// "Normaler Lauf", the default; 1 "Zielbremsung"; 2 "Zulauf") as a fresh
// experiment of the run window (or, with --experiment, as the case's stored
// experiment of that name, with its second group and time offset), and draws
// what the graph window shows of it on a paint box of W x H pixels: the run
// diagram (the hump profile with its bands, the wagon groups, the time, speed
// and acceleration diagrams) through the same painters and the same graph
// context as the window, or with --hump only the profile and bands. Writes
// the picture as PNG, or with --record the recorded primitives as text (one
// item a line, see graphics/recording_canvas.h).
//
// --png, --pdf, --emf write the run diagram as graph output renders it for a
// page (page set-up --page SPEC, see page_output.h), beside the screen
// picture or without one (not with --hump); each prints its page size and
// time.
//
// --anim-time T plays the animation from the start to T seconds frame by
// frame, as the window's play button does (frames every AnimIntervall of
// animation time), and draws the picture at T.
//
// Prints the time of one full picture (the mean of K repeats) and, with
// --anim-time, the mean and the slowest frame.
//
// --flags: comma-separated view flags, each switched on, or off with a
// leading '-': time, speed, accel, anim, track, length, second, up. They
// start as the graph window starts a run: the defaults (speed, anim, length)
// with up on.
// Exit code 0 on success, 1 when the case cannot be computed or drawn, 2 on
// wrong usage.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <sstream>
#include <string>

#include "graphics/case_render.h"
#include "graphics/graph_context.h"
#include "graphics/painter_canvas.h"
#include "graphics/picture_host.h"
#include "graphics/recording_canvas.h"
#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "graphics/run_picture.h"
#include "graphics/text_metrics.h"
#include "page_output.h"
#include "platform/file_ops.h"

namespace {

using namespace vel;
using namespace vel::graphics;

// Boxes go to stderr; every box is answered like the silent dialogs.
class ConsoleDialogs : public UserDialogs {
 public:
  DialogButton Show(DialogKind, const std::string& caption, const std::string& text,
                    unsigned buttons) override {
    std::string shown = text;
    for (char& c : shown)
      if (c == '\r') c = '\n';
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), shown.c_str());
    return SilentDialogs().Show(DialogKind::Information, caption, text, buttons);
  }
};

struct Options {
  std::string file;
  std::int32_t caseId = -1;
  int mode = 0;
  int width = 0, height = 0;
  ViewFlags flags;
  int repeat = 1;
  std::string png, record;
  std::string experiment;
  bool hump = false;
  double animTime = -1.0;  // s; < 0: no animation played
  driver::PageRequest page;
};

bool SetFlag(ViewFlags& f, const std::string& name, bool on) {
  bool* flag = name == "time"     ? &f.ShowTime
               : name == "speed"  ? &f.ShowSpeed
               : name == "accel"  ? &f.ShowAccel
               : name == "anim"   ? &f.ShowAnim
               : name == "track"  ? &f.ShowTrack
               : name == "length" ? &f.ShowLength
               : name == "second" ? &f.ShowSecond
               : name == "up"     ? &f.ShowUp
                                  : nullptr;
  if (flag == nullptr) return false;
  *flag = on;
  return true;
}

bool ParseFlags(const std::string& list, ViewFlags& f) {
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.empty()) continue;
    const bool on = item[0] != '-';
    if (!SetFlag(f, on ? item : item.substr(1), on)) return false;
  }
  return true;
}

bool ParseInt(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 100000) return false;
  value = static_cast<int>(v);
  return true;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  o.flags.SetDefaultFlags();
  o.flags.ShowUp = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--hump") {
      o.hump = true;
    } else if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return std::nullopt;
      const std::string value = argv[++i];
      int n = 0;
      const driver::PageOptionTaken page = driver::TakePageOption(a, value, true, o.page);
      if (page == driver::PageOptionTaken::Wrong) return std::nullopt;
      if (page == driver::PageOptionTaken::Yes) {
        continue;
      } else if (a == "--case" && ParseInt(value.c_str(), n)) {
        o.caseId = n;
      } else if (a == "--mode" && ParseInt(value.c_str(), n) && n <= 2) {
        o.mode = n;
      } else if (a == "--repeat" && ParseInt(value.c_str(), n) && n >= 1) {
        o.repeat = n;
      } else if (a == "--size") {
        const std::size_t x = value.find('x');
        if (x == std::string::npos || !ParseInt(value.substr(0, x).c_str(), o.width) ||
            !ParseInt(value.substr(x + 1).c_str(), o.height))
          return std::nullopt;
      } else if (a == "--flags") {
        if (!ParseFlags(value, o.flags)) return std::nullopt;
      } else if (a == "--record") {
        o.record = value;
      } else if (a == "--experiment") {
        o.experiment = value;
      } else if (a == "--anim-time") {
        char* end = nullptr;
        o.animTime = std::strtod(value.c_str(), &end);
        if (end == value.c_str() || *end != '\0' || !(o.animTime >= 0.0) || o.animTime > 1e6)
          return std::nullopt;
      } else {
        return std::nullopt;
      }
    } else if (o.file.empty()) {
      o.file = a;
    } else if (o.png.empty()) {
      o.png = a;
    } else {
      return std::nullopt;
    }
  }
  const bool screen = !o.png.empty() || !o.record.empty();
  if (o.file.empty() || o.caseId < 0 || o.width < 1 || o.height < 1 ||
      (!o.png.empty() && !o.record.empty()) || (!screen && !o.page.Any()) || (o.hump && o.page.Any()))
    return std::nullopt;
  return o;
}

std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the picture cannot be encoded as PNG");
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// Draws the picture of the options on canvas; returns the time of one full
// picture in milliseconds (mean of the repeats). Then the page outputs of
// the run diagram shown there.
// A recording keeps only the last picture (and what a stopped animation adds).
double Draw(Canvas& canvas, sim::SimulationStore& store, const Options& o, const SystemColours& system,
            const TextMetrics& metrics, RecordingCanvas* recording = nullptr) {
  using Clock = std::chrono::steady_clock;
  double total = 0.0;
  if (o.hump) {
    HumpPictureOptions picture;
    picture.Flags = o.flags;
    picture.System = system;
    for (int k = 0; k < o.repeat; ++k) {
      const auto t0 = Clock::now();
      RenderHumpPicture(canvas, o.width, o.height, store, picture);
      total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    return total / o.repeat;
  }
  RunPicture picture(store, canvas, o.width, o.height, o.flags, system);
  picture.Show();
  if (o.animTime >= 0.0) {
    double sum = 0.0, slowest = 0.0;
    const int frames = picture.PlayTo(o.animTime, [&](double ms) {
      sum += ms;
      slowest = std::max(slowest, ms);
    });
    std::printf("animation to %.2f s (%.2f s reached): %d frames, %.3f ms mean, %.3f ms slowest\n",
                o.animTime, picture.Context().Diagram().Anim.AnimT, frames, frames > 0 ? sum / frames : 0.0,
                slowest);
  }
  for (int k = 0; k < o.repeat; ++k) {
    if (recording != nullptr) recording->TakeList();
    const auto t0 = Clock::now();
    picture.Refresh();
    total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  // The refreshes left the groups where the animation put them; the values
  // and marks that a stopped animation shows are drawn once more on top.
  if (o.animTime >= 0.0) picture.Context().Animation().StopAnimation();
  if (o.page.Any()) driver::WritePageOutputs(picture.Context(), metrics, o.page);
  return total / o.repeat;
}

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: graph-render FILE --case ID [--mode 0|1|2] [--experiment NAME] --size WxH "
                 "[--flags LIST] [--anim-time T] [--hump] [--repeat K] [OUT.png | --record OUT.txt] %s\n"
                 "  LIST: comma-separated time,speed,accel,anim,track,length,second,up; '-' before a name "
                 "switches it off\n"
                 "  a screen picture (OUT.png, --record) or a page output (--png, --pdf, --emf; not with "
                 "--hump) at least\n",
                 driver::kPageUsage);
    return 2;
  }
  const Options& o = *options;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    ConsoleDialogs dialogs;
    sim::SimulationStore& store = sim::SimulationStore::Current();
    CaseRun run(store, o.file, o.caseId, static_cast<std::uint8_t>(o.mode), dialogs, o.experiment);
    if (!run.Computed()) std::fprintf(stderr, "graph-render: the run was not computed; drawing the track\n");

    const SystemColours system = SystemColoursFrom(QGuiApplication::palette());
    const TextMetrics metrics;
    double ms = 0.0;
    if (!o.png.empty()) {
      ImageCanvas canvas(metrics, o.width, o.height);
      ms = Draw(canvas, store, o, system, metrics);
      WriteFileAtomically(o.png, PngBytes(canvas.Image()));
    } else {
      RecordingCanvas canvas(metrics, o.width, o.height);
      ms = Draw(canvas, store, o, system, metrics, o.hump ? nullptr : &canvas);
      if (!o.record.empty()) WriteFileAtomically(o.record, DisplayListText(canvas.List()));
    }
    std::printf("case %d mode %d %dx%d: %.3f ms per picture (%d)\n", o.caseId, o.mode, o.width, o.height, ms,
                o.repeat);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "graph-render: %s\n", e.what());
    return 1;
  }
}
