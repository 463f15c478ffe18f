// The reference results of the nine stored experiments of the demo database
// (three simulation cases, one experiment per run mode): end position, end
// time, end speed, severity and the exit speed of each retarder the group
// leaves (the speed of the row where its last axle leaves it) and, for target
// braking and the run-in, the highest admissible start speed. Every change
// of the engine is checked against this table; a change that moves a value
// on purpose updates the table after the new values have been reviewed.
//
// Reviewed by hand: the main retarder "1HB" (code 1, exit speed 5) releases
// at 5.0 plus at most one step's gain on the 15 per mille slope, below it
// only where the group's head is already braked by "61D" (Gruppe: 4.98);
// the double retarder "61D" (code 6, exit speed 4, sections 3 and 4)
// releases when the last axle leaves its second section, at 4.000 (4.012
// for the three-wagon group); the target retarder "8ZB" (code 8, exit speed
// 3) lets each axle go below its load-dependent threshold (2.69 for the
// hard roller); in target braking the exit speeds are those the search
// found; a run-in ends on the run-in retarder, so it leaves none. The
// highest start speeds are values of the search's bisection (multiples of
// 10/1024 m/s); the smallest, 0.0098, is what the search gave while a
// trial starting on a retarder's entry was not braked by that retarder.
// "Gruppe/Zielbremsung 300 m" asks for 1.5 m/s at 300 m, which the
// three-wagon group reaches (with "8ZB" at 1.5 a normal run arrives with
// 1.516): "8ZB" lets each axle go below its own threshold, so the group
// leaves it below the exit speed the search found (1.452 for 1.4746, arriving
// with 1.479); the final correction of the last exit speed brings the arrival
// to 1.4977, within the search's tolerance, and the group leaves "8ZB" at
// 1.471.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "data/views.h"
#include "sim/codes.h"
#include "sim/experiment_reader.h"
#include "sim/experiment_setup.h"
#include "sim/run_modes.h"
#include "sim/sim_fixtures.h"
#include "sim/wagon_reader.h"
#include "testing/test_support.h"
#include "tools/demo_project.h"

namespace vel::sim {
namespace {

using enum TResMeldung;

struct Reference {
  const char* simulationCase;
  const char* experiment;
  std::uint8_t mode;
  double distEnd, zeitEnd, geschEnd;  // m (table position), s, m/s
  TResMeldung severity;
  std::map<int, double> exits;  // retarder -> exit speed (m/s)
  double vmaxStart;             // highest admissible start speed (modes 1 and 2; m/s)
};

// Computed once by the engine and reviewed (see above).
// clang-format off
const Reference kReferences[] = {
  {"Leichtl.", "Leichtl./Normaler Lauf", kModeNormalerLauf, 350.0, 100.073857, 3.130981, rmOK, {{2, 5.006441}, {3, 4.578778}, {4, 4.0}, {5, 2.953992}}, 0.0},
  {"Leichtl.", "Leichtl./Zielbremsung 300 m", kModeZielbremsung, 300.0, 91.361283, 2.014318, rmOK, {{2, 5.006441}, {3, 4.542505}, {4, 3.935547}, {5, 1.885301}}, 3.945312},
  {"Leichtl.", "Leichtl./Zulauf", kModeZulauf, -20.780000, 51.967385, 1.201172, rmOK, {}, 3.105469},
  {"Schwerl.", "Schwerl./Normaler Lauf", kModeNormalerLauf, 350.0, 116.177783, 1.624003, rmOK, {{2, 5.001744}, {3, 4.318951}, {4, 4.0}, {5, 2.688712}}, 0.0},
  {"Schwerl.", "Schwerl./Zielbremsung 225 m", kModeZielbremsung, 225.0, 77.100518, 2.997224, rmOK, {{2, 5.001744}, {3, 3.125444}, {4, 2.021484}}, 6.445312},
  {"Schwerl.", "Schwerl./Zulauf", kModeZulauf, -13.540000, 74.226945, 1.298828, rmOK, {}, 4.667969},
  {"Gruppe", "Gruppe/Normaler Lauf mit Habbins", kModeNormalerLauf, 350.0, 97.000045, 3.147960, rmOK, {{2, 4.982648}, {3, 4.138869}, {4, 4.011808}, {5, 2.998446}}, 0.0},
  {"Gruppe", "Gruppe/Zielbremsung 300 m", kModeZielbremsung, 300.0, 85.992123, 1.497663, rmOK, {{2, 4.982648}, {3, 4.138869}, {4, 4.011808}, {5, 1.471178}}, 3.134766},
  {"Gruppe", "Gruppe/Zulauf mit Zug", kModeZulauf, -5.040000, 55.056879, 1.093750, rmOK, {}, 1.328125},
};
// clang-format on

class DemoExperimentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_ = demo::MakeDemoTree();
    modules_.DataLoadDM.OpenOn(*tree_);
    store_.SetDialogs(&dialogs_);
    store_.SetClock(&clock_);
  }

  // The stored experiment as the run window loads it.
  TSimExperiment& Load(const char* simulationCase, const char* experiment) {
    data::TDataLoadDM& view = modules_.DataLoadDM;
    auto locate = [&] {
      for (view.ProjektCDS.First(); !view.ProjektCDS.Eof(); view.ProjektCDS.Next()) {
        if (view.SimulationsFallCDS.Locate("Name", data::Value::Text(simulationCase))) return true;
      }
      return false;
    };
    EXPECT_TRUE(locate());
    TSimExperiment& exp = *store_.SimExperimente[kRunWindowExperiment];
    exp.CleanUp();
    InitExperiment(
        exp, &view.SimulationsFallCDS, simulationCase, view, dialogs_, clock_,
        [&](std::int32_t id) {
          exp._IDWG1 = id;
          WagenGruppeEinlesen(store_, view, store_.Wagengruppe1, id, true, 0.0, modes_.BarvaWG1);
        },
        store_.Wagengruppe1);
    locate();
    ReadFromDBData(exp, view.SimFallResultCDS, experiment, view, dialogs_);
    EXPECT_EQ(exp._NSimExperiment, experiment);
    return exp;
  }

  // The stored experiment as the run window loads and computes it.
  const TVysledky& Run(const Reference& ref) {
    TSimExperiment& exp = Load(ref.simulationCase, ref.experiment);
    EXPECT_EQ(exp._Flags, ref.mode);
    store_.SimModus = ref.mode;
    TVysledky& own = store_.ResultOfMode(ref.mode);
    own.Berechnet = own.Bereit = false;
    if (ref.mode == kModeNormalerLauf) modes_.LaufStart(exp);
    if (ref.mode == kModeZielbremsung) modes_.ZielbremsungStart(exp);
    if (ref.mode == kModeZulauf) modes_.ZulaufStart(exp);
    return own;
  }

  // The speed of the row where the group's last axle leaves each retarder.
  static std::map<int, double> ExitSpeeds(const TVysledky& r, int axles) {
    std::map<int, double> exits;
    for (int i = 1; i <= r.NumVyst(); ++i) {
      const double w = r.ReadVluft(i);
      if (r.ReadTeilSchr(i) == kEventAxleOff && static_cast<int>(w) == axles)
        exits[static_cast<int>(std::lround((w - axles) * 100.0))] = r.ReadGesch(i);
    }
    return exits;
  }

  std::unique_ptr<data::Tree> tree_;
  testing::RecordingDialogs dialogs_;
  data::DataModules modules_{dialogs_};
  SimulationStore store_;
  fixtures::FixedClock clock_{"01.03.2026", "08:00"};  // the stamp of the stored experiments
  StoreEngine engine_{store_, modules_.DataLoadDM};
  ResultViews views_;
  RunModes modes_{store_, engine_, dialogs_, views_};
};

TEST_F(DemoExperimentsTest, TheNineStoredExperimentsGiveTheirReferenceResults) {
  ASSERT_EQ(std::size(kReferences), 9u);
  for (const Reference& ref : kReferences) {
    SCOPED_TRACE(ref.experiment);
    const TVysledky& r = Run(ref);
    ASSERT_TRUE(r.Berechnet);
    const double vmaxStart = ref.mode == kModeZielbremsung ? store_.MaxEinGeschw
                             : ref.mode == kModeZulauf
                                 ? store_.SimExperimente[kRunWindowExperiment]->_ZulaufVmaxStart
                                 : 0.0;
    EXPECT_NEAR(vmaxStart, ref.vmaxStart, 1e-6);
    const int axles = (ref.mode == kModeZulauf ? store_.WagengruppeZulauf : store_.Wagengruppe1).NAchs;
    const std::map<int, double> exits = ExitSpeeds(r, axles);
    EXPECT_NEAR(r.DistEnd(), ref.distEnd, 1e-6);
    EXPECT_NEAR(r.ZeitEnd(), ref.zeitEnd, 1e-6);
    EXPECT_NEAR(r.ReadGesch(r.NumVyst()), ref.geschEnd, 1e-6);
    EXPECT_EQ(r.ResultsMeldung, ref.severity) << r.WarnungMessage;
    for (int i = 2; i <= r.NumVyst(); ++i) {
      EXPECT_GE(r.ReadDist(i), r.ReadDist(i - 1)) << "distance of row " << i;
      EXPECT_GE(r.ReadZeit(i), r.ReadZeit(i - 1)) << "time of row " << i;
    }
    EXPECT_EQ(exits.size(), ref.exits.size());
    for (const auto& [retarder, speed] : ref.exits) {
      const auto found = exits.find(retarder);
      if (found == exits.end()) {
        ADD_FAILURE() << "the group does not leave retarder " << retarder;
      } else {
        EXPECT_NEAR(found->second, speed, 1e-6) << "retarder " << retarder;
      }
    }
    if (::testing::Test::HasFailure()) {
      // The row of the table as the engine computes it now, for the review.
      const char* modes[] = {"kModeNormalerLauf", "kModeZielbremsung", "kModeZulauf"};
      const char* severities[] = {"rmOK", "rmBemerk", "rmWarn", "rmError"};
      std::string row =
          "  {\"" + std::string(ref.simulationCase) + "\", \"" + ref.experiment + "\", " + modes[ref.mode];
      char buf[160];
      std::snprintf(buf, sizeof buf, ", %.6f, %.6f, %.6f, %s, {", r.DistEnd(), r.ZeitEnd(),
                    r.ReadGesch(r.NumVyst()), severities[static_cast<int>(r.ResultsMeldung)]);
      row += buf;
      const char* separator = "";
      for (const auto& [retarder, speed] : exits) {
        std::snprintf(buf, sizeof buf, "%s{%d, %.6f}", separator, retarder, speed);
        row += buf;
        separator = ", ";
      }
      std::snprintf(buf, sizeof buf, "}, %.6f},\n", vmaxStart);
      std::printf("%s%s", row.c_str(), buf);
    }
  }
}

TEST_F(DemoExperimentsTest, TargetBrakingOfTheOptimisationCaseFindsAnEntrySpeed) {
  // "NS Gemischt 3" in target braking, as the optimisation runs it: the
  // exit-speed search of "1HB" comes to 4.9902 for its entered 5.0, within
  // the search's tolerance; the group then leaves it with the entered speed.
  // Taken for a lower speed, the next retarder was searched against a speed
  // the group never has, and the highest start speed fell to the
  // bisection's floor 0.0098 m/s. 3.4277 (351 * 10/1024) is of the order of
  // the other experiments' (3.1 to 6.4 m/s).
  TSimExperiment& exp = Load("Optimierung", "NS Gemischt 3");
  store_.SimModus = kModeZielbremsung;
  store_.ResultatZiel.Berechnet = store_.ResultatZiel.Bereit = false;
  modes_.ZielbremsungStart(exp);
  EXPECT_NEAR(store_.MaxEinGeschw, 3.427734, 1e-6);
}

}  // namespace
}  // namespace vel::sim
