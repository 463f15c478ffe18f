// Helpers of the tests of the run window and the results: a host that
// records what the controller asks of the windows around it, a text measurer
// of fixed width, a fixed clock, and a copy of a project database opened in
// fresh data modules with a fresh simulation store.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/views.h"
#include "runs/sim_lauf_controller.h"
#include "sim/input_protocol.h"
#include "sim/result_protocol.h"
#include "sim/sim_store.h"
#include "testing/test_support.h"

namespace vel::runs::testing {

class FixedMeasurer : public sim::TextMeasurer {
 public:
  int TextBreitePt(std::string_view s) const override { return static_cast<int>(s.size()) * 5; }
};

// A clock that stands still until a test moves it.
class FixedClock : public sim::ProtocolClock {
 public:
  std::string DateText() const override { return date; }
  std::string TimeText() const override { return time; }
  std::string date = "16.12.2026", time = "05:42";
};

// The selection of the main window and a results window that only counts
// what it is asked.
class RecordingHost : public SimLaufHost {
 public:
  std::int32_t projekt = -1;
  std::int32_t simFall = -1;
  bool resultsOpen = false;
  int resets = 0, presents = 0, closes = 0;
  sim::ResultViews views;

  std::int32_t AktualProjektID() const override { return projekt; }
  std::int32_t AktualSimFallID() const override { return simFall; }
  void SetAktualSimFallID(std::int32_t id) override { simFall = id; }
  bool NumResultsOpen() const override { return resultsOpen; }
  void OpenNumResults() override { resultsOpen = true; }
  void CloseNumResults() override {
    resultsOpen = false;
    ++closes;
  }
  void ResetNumResults() override { ++resets; }
  void PresentNumResults(sim::TSimExperiment&) override { ++presents; }
  sim::ResultViews& Views() override { return views; }
  bool GraphOpen() const override { return graphOpen; }
  void CloseGraph() override { graphOpen = false; }
  void ShowGraph(const GraphRequest& request) override { graphRequests.push_back(request); }
  void SetShowSecond(bool on) override { showSecond = on; }

  bool graphOpen = false;
  std::vector<GraphRequest> graphRequests;
  bool showSecond = false;
};

// A project database file copied into a temporary folder and opened, with a
// fresh simulation store; the selection stands on the first project.
class OpenDatabase {
 public:
  explicit OpenDatabase(const std::string& source) {
    file_ = dir_.File("Projekt.vlr");
    std::filesystem::copy_file(source, file_);
    if (modules.VelmarotDataModule.OpenCDS(modules.VelmarotDataModule.InfoDBCDS, file_, true) != 0)
      throw std::runtime_error("cannot open " + source);
    modules.VelmarotDataModule.ProjektCDS.First();
    host.projekt = modules.VelmarotDataModule.ProjektCDS.FieldByName("ID_Projekt").AsInteger();
    store->SetDialogs(&dialogs);
  }
  ~OpenDatabase() { store->SetDialogs(nullptr); }

  std::unique_ptr<SimLaufController> MakeController() {
    auto c = std::make_unique<SimLaufController>(*store, modules, dialogs, host, measurer, clock);
    c->LoadProjekt();
    return c;
  }
  const std::string& File() const { return file_; }

  vel::testing::TempDir dir_;
  vel::testing::RecordingDialogs dialogs;
  data::DataModules modules{dialogs};
  sim::ScopedSimulationStore store;
  RecordingHost host;
  FixedMeasurer measurer;
  FixedClock clock;

 private:
  std::string file_;
};

#ifdef VEL_DEMO_DATABASE
inline std::string DemoDatabase() { return VEL_DEMO_DATABASE; }
#endif

}  // namespace vel::runs::testing
