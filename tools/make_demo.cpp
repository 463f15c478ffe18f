// Writes the demo database of the installation data (tools/demo_project.h)
// with the full results of its stored experiments:
//   make-demo OUTPUT_DIR
//
// The content is built through the data layer, then every stored experiment
// of every simulation case is computed by the run window's rules
// (runs::SimLaufController) and stored with its protocol, step rows and
// retarder records, as a user who presses "Berechnen" on each of them would.
// Numbers in the protocols use the German separators of the program's
// interface, the date and time are those of the demo's experiments, so every
// build writes the same file. A run that asks anything or is refused fails
// the build.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/packet.h"
#include "data/views.h"
#include "platform/number_text.h"
#include "runs/sim_lauf_controller.h"
#include "sim/sim_store.h"
#include "tools/demo_project.h"

#ifdef VEL_DEMO_WITH_QT
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>

#include "runs/qt_text_measurer.h"
#else
#include "sim/fake_measurer.h"
#endif

namespace {

using namespace vel;

// Every box is an error of the demo: its runs must compute without a question.
class FailingDialogs : public UserDialogs {
 public:
  DialogButton Show(DialogKind, const std::string& caption, const std::string& text, unsigned) override {
    throw std::runtime_error("a run of the demo asked: " + caption + " " + text);
  }
};

// The date and time of the demo's stored experiments.
class DemoClock : public sim::ProtocolClock {
 public:
  std::string DateText() const override { return "01.03.2026"; }
  std::string TimeText() const override { return "08:00"; }
};

// The selection of the demo's project; no results window, no graph.
class DemoHost : public runs::SimLaufHost {
 public:
  std::int32_t projekt = -1;
  std::int32_t simFall = -1;
  std::int32_t AktualProjektID() const override { return projekt; }
  std::int32_t AktualSimFallID() const override { return simFall; }
  void SetAktualSimFallID(std::int32_t id) override { simFall = id; }
  bool NumResultsOpen() const override { return false; }
  void OpenNumResults() override {}
  void CloseNumResults() override {}
  void ResetNumResults() override {}
  void PresentNumResults(sim::TSimExperiment&) override {}
  // No graph window: nothing to show or close.
  bool GraphOpen() const override { return false; }
  void CloseGraph() override {}
  void ShowGraph(const runs::GraphRequest&) override {}
  void SetShowSecond(bool) override {}
  sim::ResultViews& Views() override { return views_; }

 private:
  sim::ResultViews views_;
};

// Computes and stores every stored experiment of the database open in
// `modules`; returns how many. Each is computed as the first run of a
// freshly opened run window (a simulation store and a controller of its
// own), so its results do not depend on the experiments computed before it
// (a target braking leaves its exit speeds in the track it ran on).
int ComputeStoredExperiments(data::DataModules& modules, UserDialogs& dialogs,
                             const sim::TextMeasurer& measurer) {
  data::Cursor& projects = modules.VelmarotDataModule.ProjektCDS;
  projects.First();
  DemoHost host;
  host.projekt = projects.FieldByName("ID_Projekt").AsInteger();
  const DemoClock clock;
  auto open = [&](sim::SimulationStore& store) {
    store.SetDialogs(&dialogs);
    auto c = std::make_unique<runs::SimLaufController>(store, modules, dialogs, host, measurer, clock);
    // The rows are stored; the file is written once, at the end.
    c->SetDeferFileSave(true);
    c->SetAlleResSpeichern(true);
    c->LoadProjekt();
    return c;
  };
  struct Stored {
    std::int32_t simFall;
    int index;
    std::string name;
  };
  std::vector<Stored> experiments;
  {
    sim::ScopedSimulationStore store;
    auto c = open(*store);
    for (const runs::ListItem& sf : std::vector<runs::ListItem>(c->SimFaelle())) {
      c->ChooseSimFall(sf.id);
      c->FillExperimentCombo();
      const std::vector<std::string> names = c->ExperimentNames();
      for (std::size_t i = 0; i < names.size(); ++i)
        experiments.push_back({sf.id, static_cast<int>(i), names[i]});
    }
    store->SetDialogs(nullptr);
  }
  for (const Stored& e : experiments) {
    sim::ScopedSimulationStore store;
    auto c = open(*store);
    c->ChooseSimFall(e.simFall);
    c->FillExperimentCombo();
    c->PickExperiment(e.index);
    if (c->Experiment()._NSimExperiment != e.name || c->Compute() != runs::ComputeOutcome::Computed)
      throw std::runtime_error("the demo experiment \"" + e.name + "\" did not compute");
    store->SetDialogs(nullptr);
  }
  return static_cast<int>(experiments.size());
}

// Opens `file`, computes its stored experiments and writes the database to
// `out`; returns how many were computed.
int ComputeInto(const std::string& file, const std::string& out, const sim::TextMeasurer& measurer) {
  FailingDialogs dialogs;
  data::DataModules modules(dialogs);
  data::TVelmarotDataModule& main = modules.VelmarotDataModule;
  if (main.OpenCDS(main.InfoDBCDS, file, false) != 0) throw std::runtime_error("cannot open " + file);
  const int computed = ComputeStoredExperiments(modules, dialogs, measurer);
  data::WritePacketFile(*main.InfoDBCDS.GetTree(), out, data::PacketMode::Utf8);
  main.InfoDBCDS.Close();
  return computed;
}

void WriteDemoWithResults(const std::string& dir, const sim::TextMeasurer& measurer) {
  const std::string file = dir + "Demo.vlr";
  // The runs save the database they work on (with its backup): in a folder of
  // its own, removed afterwards.
  const std::string work = dir + "demo-build/";
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  ScopedFormatSettings german(FormatSettings{",", "."});
  // The first pass completes the experiments' header rows from their cases;
  // the second computes them as stored, read back from the file (whose
  // numbers keep 16 digits), so the results are those a user gets who
  // computes a stored experiment of the demo.
  vel::demo::WriteDemoDatabase(work + "Content.vlr");
  ComputeInto(work + "Content.vlr", work + "Headers.vlr", measurer);
  const int computed = ComputeInto(work + "Headers.vlr", file, measurer);
  std::filesystem::remove_all(work);
  std::printf("make-demo: %s with the results of %d stored experiments\n", file.c_str(), computed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo OUTPUT_DIR\n");
    return 2;
  }
  try {
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/') dir += '/';
#ifdef VEL_DEMO_WITH_QT
    // The protocol font is measured as the program measures it; the build
    // has no screen.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    // Measured in a font file the build depends on, not in whatever the
    // build machine offers for Tahoma, so that every build writes the same
    // tab stops.
    const int font = QFontDatabase::addApplicationFont(QStringLiteral(VEL_DEMO_FONT_FILE));
    if (font < 0 || QFontDatabase::applicationFontFamilies(font).isEmpty())
      throw std::runtime_error("cannot load the protocol font " VEL_DEMO_FONT_FILE);
    const vel::runs::QtTextMeasurer measurer(QFontDatabase::applicationFontFamilies(font).front());
#else
    // Without Qt (the build of the headless libraries only) the protocol
    // tables are laid out with a fixed width a character.
    const vel::sim::FakeMeasurer measurer;
#endif
    WriteDemoWithResults(dir, measurer);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-demo: %s\n", e.what());
    return 1;
  }
}
