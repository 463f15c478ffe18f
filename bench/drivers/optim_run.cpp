// optim-run FILE --case ID [--setup normal|zielbremsung|permutationen|einfaedeln]
//           [--search vaus|w0] [--retarder N] [--max-trials K] [--test SLOT]
//           [--png OUT] [--pdf OUT] [--emf OUT] [--page SPEC]
//
// Opens a project database file, chooses simulation case ID in the
// optimisation, fills the slots by the name rule ("Implizite aussuchen"),
// sets a sequence up (default: einfaedeln with a search, else normal) and
// prints the slots, the sequence with its offsets and minimal reserves, and
// the evaluation of the test group. With --search it runs the exit-speed or
// the W0 search and prints every trial, the time of the search and its
// result; --retarder N makes retarder N the one varied (default: the one the
// evaluation chooses), --max-trials K ends the search after K trials,
// --test SLOT (2..4) checks that slot as the test group instead of the one
// loaded last. --png OUT draws the optimisation diagram of the sequence
// (after the search) on a screen image of 1200 x 800 pixels and writes it;
// with --page SPEC (see graphics/page_output.h) --png, --pdf and --emf
// write the diagram as graph output renders it for a page instead, each
// printing its page size and time (--pdf and --emf alone take the default
// page).
// Boxes are printed to stderr and answered with OK (Yes).
// Exit code 0 on success, 1 on failure, 2 on wrong usage.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "../graphics/page_output.h"
#include "console_dialogs.h"
#include "data/views.h"
#include "graphics/colour_set.h"
#include "graphics/graph_context.h"
#include "graphics/painter_canvas.h"
#include "graphics/picture_host.h"
#include "graphics/run_animation.h"
#include "graphics/text_metrics.h"
#include "platform/file_ops.h"
#include "platform/number_text.h"
#include "runs/optim/diagram/optim_diagram.h"
#include "runs/optim/optimisation.h"
#include "runs/optim/sequences.h"
#include "sim/sim_store.h"

namespace {

using namespace vel;
using namespace vel::optim;
using Clock = std::chrono::steady_clock;

using drivers::ConsoleDialogs;

class PrintingHost : public OptimHost {
 public:
  void TrialFinished(const TrialReport& r) override {
    std::printf("  trial %2d  value %9.4f  ahead %9.3f  behind %9.3f  D %9.4f\n", r.number, r.value,
                r.result.R1, r.result.R2, r.result.D);
  }
};

struct Options {
  std::string file;
  std::int32_t caseId = -1;
  std::string setup;
  std::string search;
  int retarder = 0;
  int maxTrials = 0;
  int test = 0;
  std::string png;  // the screen picture
  graphics::driver::PageRequest page;
};

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) {
      if (!o.file.empty()) return std::nullopt;
      o.file = a;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string v = argv[++i];
    std::int32_t n = 0;
    const graphics::driver::PageOptionTaken page = graphics::driver::TakePageOption(a, v, false, o.page);
    if (page == graphics::driver::PageOptionTaken::Wrong) return std::nullopt;
    if (page == graphics::driver::PageOptionTaken::Yes) continue;
    if (a == "--setup") {
      o.setup = v;
    } else if (a == "--png") {
      o.png = v;
    } else if (a == "--search") {
      o.search = v;
    } else if ((a == "--case" || a == "--retarder" || a == "--max-trials" || a == "--test") &&
               TryStrToIntSafe(v, n)) {
      (a == "--case" ? o.caseId : a == "--retarder" ? o.retarder : a == "--test" ? o.test : o.maxTrials) = n;
    } else {
      return std::nullopt;
    }
  }
  // With a page set-up --png names the page's PNG.
  if (o.page.pageGiven) std::swap(o.png, o.page.png);
  if (o.setup.empty()) o.setup = o.search.empty() ? "normal" : "einfaedeln";
  const bool setupOk = o.setup == "normal" || o.setup == "zielbremsung" || o.setup == "permutationen" ||
                       o.setup == "einfaedeln";
  const bool searchOk =
      o.search.empty() || ((o.search == "vaus" || o.search == "w0") && o.setup == "einfaedeln");
  if (o.file.empty() || o.caseId < 1 || !setupOk || !searchOk || o.retarder < 0 || o.maxTrials < 0)
    return std::nullopt;
  return o;
}

// Puts the main module on the project that holds the simulation case.
bool LocateCase(data::TVelmarotDataModule& main, std::int32_t id) {
  for (main.ProjektCDS.First(); !main.ProjektCDS.Eof(); main.ProjektCDS.Next())
    if (main.SimulationsFallCDS.Locate("ID_Simulationsfall", data::Value::Int(id))) return true;
  return false;
}

double Ms(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void PrintSequence(const Optimisation& opt) {
  const OptimState& st = const_cast<Optimisation&>(opt).State();
  const sim::SequenceState& f = st.Folge;
  std::printf("sequence: %d positions\n", f.ZugfolgeLaenge);
  for (int i = 1; i <= f.ZugfolgeLaenge; ++i) {
    const SequenceRow& row = opt.Display().Rows[i];
    std::printf("  %2d  slot %d  %-24s start %8.2f s  offset %8.2f s  %s%s  reserve %s (zone %d)\n", i,
                f.Zugfolge[i], row.Name.c_str(), f.ZFolgeStart[i], f.ZFolgeVersatz[i],
                f.TolPlus[i] ? "+" : " ", f.TolMinus[i] ? "-" : " ",
                row.Reserve.empty() ? "-" : row.Reserve.c_str(), st.MinReserveZone[i]);
  }
  std::printf("minimal reserve: %s (position %d)\n", opt.Display().MinimalesWert.c_str(),
              st.MinReserveZone[0]);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: optim-run FILE --case ID [--setup normal|zielbremsung|permutationen|einfaedeln] "
                 "[--search vaus|w0] [--retarder N] [--max-trials K] [--test SLOT] %s\n"
                 "  without --page, --png writes the screen picture; with it, the page's PNG\n",
                 graphics::driver::kPageUsage);
    return 2;
  }
  const Options& o = *options;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    ConsoleDialogs dialogs;
    data::DataModules modules(dialogs);
    data::TVelmarotDataModule& main = modules.VelmarotDataModule;
    if (main.OpenCDS(main.InfoDBCDS, o.file, true) != 0) throw std::runtime_error("cannot open " + o.file);
    if (!LocateCase(main, o.caseId))
      throw std::runtime_error("no simulation case " + std::to_string(o.caseId));

    sim::SimulationStore& store = sim::SimulationStore::Current();
    store.SetDialogs(&dialogs);
    PrintingHost host;
    OptimSlots optSlots;
    OptimState state;
    Optimisation opt(store, modules.DataLoadDM, dialogs, host, optSlots, state);
    opt.SetMaxTrials(o.maxTrials);
    opt.SetRetarderChoice(o.retarder);
    opt.Open();
    opt.SimFallComboBoxChange(o.caseId);

    Clock::time_point t0 = Clock::now();
    opt.BtnImplizitClick();
    std::printf("Implizite aussuchen: %.1f ms\n", Ms(t0));
    for (int k = 1; k <= kExperimentSlots; ++k) {
      const sim::TSimFallOpt& s = optSlots.Slot(k);
      if (optSlots.Defined(k))
        std::printf("  slot %d  %-24s %-12s %-10s length %6.2f m  steps %d  end %.2f m at %.2f m/s\n", k,
                    s.SimExpName.c_str(), opt.Display().ZirivoLabel[k].c_str(),
                    opt.Display().GleisLabel[k].c_str(), s.SxF, s.NVystF, s.DistF[s.NVystF],
                    s.GeschF[s.NVystF]);
    }

    if (o.test > 0) opt.ChooseTestSlot(o.test);
    t0 = Clock::now();
    if (o.setup == "normal") opt.ButtonNachfolgeClick();
    if (o.setup == "zielbremsung") opt.btnZielbremsNachfolgeClick();
    if (o.setup == "permutationen") opt.btnPermutationenClick();
    if (o.setup == "einfaedeln") opt.btnEinfadelnClick();
    std::printf("set-up %s: %.1f ms\n", o.setup.c_str(), Ms(t0));
    if (!opt.Display().PanelOptimVisible) throw std::runtime_error("the sequence was not set up");
    PrintSequence(opt);
    if (o.setup == "einfaedeln") {
      std::printf("varied retarder %d (pair %d), direction retarder %d, exit speed of comparison %.2f m/s\n",
                  state.IbrOpt, state.IbrOptPaar, state.IbrRicht, state.VAuslauf);
      std::printf("reference slows at %.2f m, %.2f s; test at %.2f m, %.2f s\n", state.XRef, state.TRef,
                  state.XTest, state.TTest);
      std::printf("Differenz 1 %s  Differenz 2 %s\n", opt.Display().Einf.Differenz1.c_str(),
                  opt.Display().Einf.Differenz2.c_str());
    }
    if (!o.search.empty()) {
      opt.RadioButton4Click(o.search == "vaus", false);
      t0 = Clock::now();
      opt.OptimierungBtnClick();
      std::printf("search %s: %d trials, %.1f ms\n", o.search.c_str(), opt.TrialCount(), Ms(t0));
      if (o.search == "vaus") {
        std::printf("exit speed of retarder %d: %.4f m/s\n", state.IbrOpt, state.VausOpt);
      } else {
        std::printf("W0: %.4f kg/t (entered %.4f)\n", state.W0Optimiert, state.W0Eingegeben);
      }
      std::printf("Differenz 1 %s  Differenz 2 %s%s\n", opt.Display().Einf.Differenz1.c_str(),
                  opt.Display().Einf.Differenz2.c_str(), state.OptimStop ? "  (stopped)" : "");
    }
    if (!o.png.empty() || o.page.Any()) {
      if (!opt.PrepareDiagram()) throw std::runtime_error("the sequence is not complete");
      graphics::GraphContext context(store);
      context.InitZeich(graphics::SystemColoursFrom(QGuiApplication::palette()));
      const graphics::TextMetrics metrics;
      graphics::ImageCanvas canvas(metrics, 1200, 800);
      graphics::PictureHost picture(canvas, 1200, 800, context.Draw);
      OptimDiagram diagram(context, store, optSlots, state);
      diagram.SetHost(&picture);
      t0 = Clock::now();
      const std::string caption = diagram.ZeichneOptim(o.setup == "einfaedeln");
      std::printf("diagram \"%s\": %.1f ms\n", caption.c_str(), Ms(t0));
      if (!o.png.empty()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!canvas.Image().save(&buffer, "PNG"))
          throw std::runtime_error("the picture cannot be encoded as PNG");
        WriteFileAtomically(o.png, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      }
      if (o.page.Any()) graphics::driver::WritePageOutputs(context, metrics, o.page);
    }
    store.SetDialogs(nullptr);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "optim-run: %s\n", e.what());
    return 1;
  }
}
