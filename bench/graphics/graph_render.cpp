// graph-render FILE --case ID [--mode M] --size WxH [--flags LIST] [--repeat K] OUT.png | --record OUT.txt
// graph-render FILE --case ID [--mode M] [--flags LIST] [--page SPEC] [--png OUT] [--pdf OUT] [--emf OUT]
//
// Computes simulation case ID of a project database file in run mode M (0
// "Normaler Lauf", the default; 1 "Zielbremsung"; 2 "Zulauf") as a fresh
// experiment of the run window, and draws what the graph window shows of it
// on a paint box of W x H pixels: the hump profile with its bands, through
// the same painters as the window. Writes the picture as PNG, or with
// --record the recorded primitives as text (one item a line, see
// graphics/recording_canvas.h). Prints the time of one picture (the mean of K
// repeats).
//
// --flags: comma-separated view flags, each switched on, or off with a
// leading '-': time, speed, accel, anim, track, length, second, up. They
// start as the graph window starts a run: the defaults (speed, anim, length)
// with up on.
// --png, --pdf, --emf write the picture as graph output does, on the page of
// the page set-up (SPEC: page_output.h; --size is not needed then).
// Exit code 0 on success, 1 when the case cannot be computed or drawn, 2 on
// wrong usage.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QPalette>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <sstream>
#include <string>

#include "graphics/case_render.h"
#include "graphics/painter_canvas.h"
#include "graphics/recording_canvas.h"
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
  std::string pagePng, pagePdf, pageEmf;
  driver::PageOptions page;
  bool PageOutput() const { return !pagePng.empty() || !pagePdf.empty() || !pageEmf.empty(); }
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
    if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return std::nullopt;
      const std::string value = argv[++i];
      int n = 0;
      if (a == "--case" && ParseInt(value.c_str(), n)) {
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
      } else if (a == "--png") {
        o.pagePng = value;
      } else if (a == "--pdf") {
        o.pagePdf = value;
      } else if (a == "--emf") {
        o.pageEmf = value;
      } else if (a == "--page") {
        if (!driver::ParsePageOptions(value, o.page)) return std::nullopt;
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
  if (o.file.empty() || o.caseId < 0) return std::nullopt;
  if (o.PageOutput()) return o.png.empty() && o.record.empty() ? std::optional(o) : std::nullopt;
  if (o.width < 1 || o.height < 1 || o.png.empty() == o.record.empty()) return std::nullopt;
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

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(
        stderr,
        "usage: graph-render FILE --case ID [--mode 0|1|2] --size WxH [--flags LIST] [--repeat K] "
        "OUT.png | --record OUT.txt\n"
        "       graph-render FILE --case ID [--mode 0|1|2] [--flags LIST] [--page SPEC] [--png OUT] "
        "[--pdf OUT] [--emf OUT]\n"
        "  SPEC: comma-separated dpi=N,landscape,gain=N,letter=N,frame,preset=standard|voll|max|obere|"
        "mittlere|untere\n"
        "  LIST: comma-separated time,speed,accel,anim,track,length,second,up; '-' before a name "
        "switches it off\n");
    return 2;
  }
  const Options& o = *options;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    ConsoleDialogs dialogs;
    sim::SimulationStore& store = sim::SimulationStore::Current();
    CaseRun run(store, o.file, o.caseId, static_cast<std::uint8_t>(o.mode), dialogs);
    if (!run.Computed()) std::fprintf(stderr, "graph-render: the run was not computed; drawing the track\n");

    HumpPictureOptions picture;
    picture.Flags = o.flags;
    picture.System = SystemColoursFrom(QGuiApplication::palette());
    const TextMetrics metrics;
    if (o.PageOutput()) {
      // The hump picture drawn on the page as the graph window's output draws it.
      struct HumpPage : OutputPicture {
        explicit HumpPage(HumpPictureOptions& p) : picture(p) {}
        void BeginPage(const OutputPage& page) override {
          picture.Printing = true;
          picture.FrameOn = page.FrameOn;
        }
        void EndPage() noexcept override { picture.Printing = false; }
        HumpPictureOptions& picture;
      } page(picture);
      DrawingState draw;
      ImageCanvas screen(metrics, 1, 1);
      draw.SetDrawTarget(&screen, 1, 1, {});
      const auto paint = [&] {
        RenderHumpPicture(draw.Target(), draw.ClientWidth, draw.ClientHeight, store, picture);
      };
      driver::WritePageOutputs(draw, metrics, paint, page, o.page, o.pagePng, o.pagePdf, o.pageEmf);
      return 0;
    }
    using Clock = std::chrono::steady_clock;
    double total = 0.0;
    if (!o.png.empty()) {
      ImageCanvas canvas(metrics, o.width, o.height);
      for (int k = 0; k < o.repeat; ++k) {
        const auto t0 = Clock::now();
        RenderHumpPicture(canvas, o.width, o.height, store, picture);
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      }
      WriteFileAtomically(o.png, PngBytes(canvas.Image()));
    } else {
      DisplayList list;
      for (int k = 0; k < o.repeat; ++k) {
        RecordingCanvas canvas(metrics, o.width, o.height);
        const auto t0 = Clock::now();
        RenderHumpPicture(canvas, o.width, o.height, store, picture);
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        list = canvas.TakeList();
      }
      WriteFileAtomically(o.record, DisplayListText(list));
    }
    std::printf("case %d mode %d %dx%d: %.3f ms per picture (%d)\n", o.caseId, o.mode, o.width, o.height,
                total / o.repeat, o.repeat);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "graph-render: %s\n", e.what());
    return 1;
  }
}
