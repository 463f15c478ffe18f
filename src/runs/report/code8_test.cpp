#include "runs/report/code8.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/views.h"
#include "platform/number_text.h"
#include "sim/experiment_setup.h"
#include "sim/fake_measurer.h"
#include "sim/result_protocol.h"
#include "sim/run_modes.h"
#include "sim/sim_store.h"
#include "sim/wagon_reader.h"
#include "testing/test_support.h"
#include "tools/demo_project.h"

namespace vel::report {
namespace {

// A wagon row as the wagon-group protocol writes it: number, axle count,
// six axle gaps, the closing column, the axle distance, wheel diameter,
// axle load, mass factor, basic resistance.
std::string WagonRow(int k, int naw, std::vector<std::string> gaps, const char* hu, const char* mdw,
                     const char* g) {
  gaps.resize(6, " 0.00");
  std::string row = " \t" + FloatToStrRight(3, 0, k) + "\t" + FloatToStrRight(3, 0, naw) + "\t";
  for (const std::string& gap : gaps) row += "\t" + gap;
  return row + "\t" + hu + "\t\t 6.00\t" + mdw + "\t" + g + "\t4.00\t 1.20";
}

std::vector<std::string> WagonProtocol(std::vector<std::string> rows) {
  std::vector<std::string> lines(kFirstWagonLine, "\tNr\tNaw\tDx [\t1\t2");
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.push_back("  ");
  lines.push_back("\tCt [\t1\t2\t3");
  lines.push_back(" \t\t1.00\t1.10");  // a line whose number is 0: ends the rows
  return lines;
}

TEST(Code8Reader, AxlesFollowOnFromWagonToWagon) {
  const std::vector<std::string> lines =
      WagonProtocol({WagonRow(1, 4, {" 1.50", " 1.80", " 5.00", " 1.80"}, " 1.50", "  840", "22.50"),
                     WagonRow(2, 2, {" 2.00", " 6.00"}, " 2.00", "    0", " 5.25")});
  const std::vector<VyslAchse> a = ReadVyslAchsen(lines);
  ASSERT_EQ(a.size(), 6u);
  // Wagon 1: 1.5, 3.3, 8.3, 10.1; its closing 1.5 m; wagon 2: 11.6 + 2, + 6.
  const double abstand[] = {1.5, 3.3, 8.3, 10.1, 13.6, 19.6};
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i].Abstand, abstand[i], 1e-9) << i;
  EXPECT_EQ(a[0].Mdw, 840.0);
  EXPECT_EQ(a[3].G, 22.5);
  EXPECT_EQ(a[4].Mdw, 0.0);
  EXPECT_EQ(a[5].G, 5.25);
  // Nothing before line index 22 is read.
  EXPECT_TRUE(ReadVyslAchsen(std::vector<std::string>(lines.begin() + 1, lines.end())).size() < 6);
}

TEST(Code8Reader, AxlesAreBoundedBySixHundred) {
  std::vector<std::string> rows;
  for (int k = 1; k <= 200; ++k)
    rows.push_back(WagonRow(k, 4, {" 1.00", " 1.00", " 1.00", " 1.00"}, " 1.00", "  900", "20.00"));
  EXPECT_EQ(ReadVyslAchsen(WagonProtocol(rows)).size(), static_cast<std::size_t>(kMaxVyslAchsen));
}

// Retarder rows as the retarder protocol writes them, with the coefficient
// line of a type-8 retarder below its row.
std::vector<std::string> RetarderProtocol(const std::string& c1) {
  return {"\tNr\tName\tKod\tLbr\tXu\tXo\tVaus[i]",
          " ",
          "\t  1\t3ZB\t 3\t   2\t-45.00\t-33.00\t 1.50\t   0.00\t 1.00",
          "\t  2\t8ZB\t 8\t   1\t210.00\t245.50\t 2.00\t   0.00\t 1.00",
          " \tB0 = 4.2500   B1 = 0.10000   B2 = 0.0100000   B3 = 0.0   C0 = 0.00200   C1 = " + c1,
          "\t  3\t1HB\t 1\t   2\t70.00\t90.00\t 3.20\t   0.00\t 1.00"};
}

TEST(Code8Reader, RetardersWithTheirCoefficientsReadWhole) {
  for (const char* c1 : {"-0.00003621", "-0,00003621"}) {
    const std::vector<VyslBremse> b = ReadVyslBremsen(RetarderProtocol(c1));
    ASSERT_EQ(b.size(), 3u) << c1;
    EXPECT_EQ(b[0].Name, "3ZB");
    EXPECT_EQ(b[0].Kod, 3);
    EXPECT_EQ(b[0].Xu, -45.0);
    EXPECT_EQ(b[1].Name, "8ZB");
    EXPECT_EQ(b[1].Kod, 8);
    EXPECT_EQ(b[1].Xu, 210.0);
    EXPECT_EQ(b[1].Xo, 245.5);
    EXPECT_EQ(b[1].Vaus, 2.0);
    EXPECT_EQ(b[1].B0, 4.25);
    EXPECT_EQ(b[1].B1, 0.1);
    EXPECT_EQ(b[1].B2, 0.01);
    EXPECT_EQ(b[1].C0, 0.002);
    // The whole token: a fixed width of 11 characters would give -0.0000362.
    EXPECT_EQ(b[1].C1, -0.00003621) << c1;
    EXPECT_EQ(b[2].Name, "1HB");
    EXPECT_EQ(b[2].Vaus, 3.2);
    EXPECT_EQ(b[2].B0, 0.0);
  }
}

TEST(Code8Reader, TheRetarderCountIsBoundedByTheLinesAndFifty) {
  EXPECT_EQ(ReadVyslBremsen({"x", "\t9999\t8ZB\t 8\t   1\t1.00\t2.00\t 3.00"}).size(), 2u);
  std::vector<std::string> many(80, "\t  1\t1HB\t 1\t   2\t70.00\t90.00\t 3.20");
  many.back() = "\t 80\t1HB\t 1\t   2\t70.00\t90.00\t 3.20";
  EXPECT_EQ(ReadVyslBremsen(many).size(), static_cast<std::size_t>(kMaxVyslBremsen));
  EXPECT_TRUE(ReadVyslBremsen({}).empty());
  EXPECT_TRUE(ReadVyslBremsen({"  ", "Keine"}).empty());
  EXPECT_EQ(ProtocolLineNumber("-9e300 x"), 0);
  EXPECT_EQ(ProtocolLineNumber("\t 12\t8"), 12);
}

TEST(Code8Reader, SwitchingSpeedOfTypeEightAndOthers) {
  VyslBremse b;
  b.Name = "8ZB";
  b.Vaus = 2.0;
  b.B0 = 4.25, b.B1 = 0.1, b.B2 = 0.01, b.C0 = 0.002, b.C1 = -0.00003621;
  // Mdw 0: D = 0, K = 1; P = (4.25 + 0.1*20 + 0.01*400) / 4.25.
  EXPECT_NEAR(Vschalt(b, {0, 0.0, 20.0, 0}), 2.0 * 10.25 / 4.25, 1e-12);
  // Mdw 840: D = 80, K = (80 (0.002 - 0.00003621*80) + 100) / 100.
  EXPECT_NEAR(Vschalt(b, {0, 840.0, 20.0, 0}), 2.0 * 10.25 / 4.25 * 0.99928256, 1e-12);
  b.Name = "1HB";
  EXPECT_EQ(Vschalt(b, {0, 840.0, 20.0, 0}), 2.0);
}

// A state with three axles 0, 2 and 10 m behind the front, one type-8
// retarder from 100 to 110 m (Vaus 1.0) and a plain one.
Code8State HandMadeState(std::vector<TVyslDat> steps) {
  Code8State s;
  VyslBremse plain;
  plain.Name = "1HB";
  plain.Kod = 1;
  plain.Xu = 20, plain.Xo = 30, plain.Vaus = 3.0;
  VyslBremse eight;
  eight.Name = "8ZB";
  eight.Kod = 8;
  eight.Xu = 100, eight.Xo = 110, eight.Vaus = 1.0, eight.B0 = 4.25;
  s.VyslBremsen = {plain, eight};
  s.VyslAchsen = {{0, 0, 0, 0}, {2, 0, 0, 0}, {10, 0, 0, 0}};
  s.Code8Liste = {2};
  s.VyslDatListe = std::move(steps);
  return s;
}

TEST(Code8View, StepsOnTheRetarderWithAxlesInsideAndBraked) {
  ScopedFormatSettings format(FormatSettings{".", ","});
  Code8State s = HandMadeState({{1, 90, 2.0},
                                {2, 101, 1.5},
                                {3, 103, 1.2},
                                {4, 103, 1.2},
                                {5, 108, 0.9},
                                {6, 115, 1.05},
                                {7, 121, 1.0},
                                {8, 130, 1.0}});
  const Code8Display d = s.Show(true, true, 0.001);
  ASSERT_TRUE(d.shown);
  EXPECT_EQ(d.upDownMax, 1);
  EXPECT_EQ(d.bremse, 2);
  EXPECT_EQ(d.edit, "2");
  EXPECT_EQ(d.name, "8ZB");
  // From the step where the first axle reaches 100 m (step 2) to the one
  // where the last axle (10 m behind) leaves 110 m (step 7, x = 121); step 4
  // shows as step 3 and is not listed again.
  ASSERT_EQ(d.steps.size(), 5u);
  const char* expected[][5] = {{"  2", "  101.00", "      1.50000", "          1", "        1"},
                               {"  3", "  103.00", "      1.20000", "          2", "        2"},
                               {"  5", "  108.00", "      0.90000", "          2", "        0"},
                               {"  6", "  115.00", "      1.05000", "          1", "        1"},
                               {"  7", "  121.00", "      1.00000", "          0", "        0"}};
  for (std::size_t r = 0; r < 5; ++r)
    for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(d.steps[r].cells[c], expected[r][c]) << r << "," << c;
  // Row 0 (101 m): axle 1 only, at the type-8 speed Vaus x 1 x 1.
  ASSERT_EQ(d.axles.size(), 1u);
  EXPECT_EQ(d.axles[0].cells[0], "  1");
  EXPECT_EQ(d.axles[0].cells[1], "1.00000");
  EXPECT_EQ(s.AxlesAt(d.steps, 1).size(), 2u);
  // The last axle has passed the upper end: no axle inside.
  EXPECT_TRUE(s.AxlesAt(d.steps, 4).empty());
}

TEST(Code8View, AClickBeyondTheStepsStaysOnTheLastStep) {
  Code8State s = HandMadeState({{1, 99, 2.0}, {2, 101, 1.5}, {3, 104, 1.4}});
  std::vector<Code8StepRow> rows(1);
  rows[0].cells[1] = "  500.00";  // above the last step's distance
  s.Code8Bremse = 2;
  s.Code8ErsteZeile = 2;
  const std::vector<Code8AxleRow> axles = s.AxlesAt(rows, 0);  // the last step, 104 m: axles 1 and 2
  EXPECT_EQ(axles.size(), 2u);
  EXPECT_TRUE(s.AxlesAt(rows, 1).empty());
  EXPECT_TRUE(s.AxlesAt(rows, -1).empty());
}

TEST(Code8View, SelectionIsClampedAndFollowsTheCheckBox) {
  Code8State s = HandMadeState({{1, 101, 1.5}});
  s.Code8Auswahl = 7;
  Code8Display d = s.Show(true, true, 0.001);
  EXPECT_EQ(s.Code8Auswahl, 1);
  EXPECT_EQ(d.bremse, 2);
  // All retarders by their own numbers.
  d = s.Show(true, false, 0.001);
  EXPECT_EQ(d.upDownMax, 2);
  EXPECT_EQ(d.bremse, 1);
  EXPECT_EQ(d.name, "1HB");
  EXPECT_EQ(s.EditText(true, 1), "2");
  EXPECT_EQ(s.EditText(false, 1), "1");
  // A plain retarder switches every axle at its exit speed.
  for (const VyslAchse& a : s.VyslAchsen) EXPECT_EQ(a.Vschalt, 3.0);
  EXPECT_TRUE(d.axles.empty());  // the group stands beyond it
  // Nothing offered: no retarder, no rows, no name.
  s.Code8Liste.clear();
  d = s.Show(true, true, 0.001);
  EXPECT_EQ(d.upDownMax, 0);
  EXPECT_EQ(s.Code8Auswahl, 0);
  EXPECT_EQ(d.bremse, 0);
  EXPECT_TRUE(d.steps.empty());
  EXPECT_TRUE(d.name.empty());
  // Not computed or without protocol: the view stays empty.
  EXPECT_FALSE(s.Show(false, true, 0.001).shown);
  // An empty step list: no rows and no name.
  Code8State empty = HandMadeState({});
  d = empty.Show(true, true, 0.001);
  EXPECT_TRUE(d.steps.empty());
  EXPECT_TRUE(d.name.empty());
  EXPECT_TRUE(d.axles.empty());
}

// The demo's case "Gruppe" run in mode 0 and stored with its protocols by
// the simulation core, as the run window stores it.
class Code8DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store->SetDialogs(&dialogs);
    data::TDataLoadDM& view = modules.DataLoadDM;
    view.OpenOn(*tree);
    ASSERT_TRUE(view.SimulationsFallCDS.Locate("Name", data::Value::Text("Gruppe")));
    sim::StoreEngine engine(*store, view);
    sim::ResultViews views;
    sim::RunModes modes(*store, engine, dialogs, views);
    sim::TSimExperiment& exp = *store->SimExperimente[sim::kRunWindowExperiment];
    exp.CleanUp();
    sim::InitExperiment(
        exp, &view.SimulationsFallCDS, "Gruppe", view, dialogs, clock,
        [&](std::int32_t id) {
          exp._IDWG1 = id;
          sim::WagenGruppeEinlesen(*store, view, store->Wagengruppe1, id, true, 0.0, modes.BarvaWG1);
        },
        store->Wagengruppe1);
    modes.LaufStart(exp);
    ASSERT_TRUE(store->ResultatLauf.Berechnet);
    data::TSimDM& simDM = modules.SimDM;
    simDM.OpenOn(*tree);
    ASSERT_TRUE(simDM.SimulationsFallCDS.Locate("Name", data::Value::Text("Gruppe")));
    ASSERT_TRUE(
        simDM.SimFallResultCDS.Locate("SimExpName", data::Value::Text("Gruppe/Normaler Lauf mit Habbins")));
    sim::ResultateSpeichern(*store, simDM, store->Wagengruppe1, measurer, clock, dialogs);
    experiment = CopyStoredExperiment(*simDM.SimFallResultCDS.CurrentRow());
  }

  class Clock : public sim::ProtocolClock {
   public:
    std::string DateText() const override { return "16.12.2026"; }
    std::string TimeText() const override { return "05:42"; }
  };

  ScopedFormatSettings format{FormatSettings{".", ","}};
  std::unique_ptr<data::Tree> tree = demo::MakeDemoTree();
  vel::testing::RecordingDialogs dialogs;
  data::DataModules modules{dialogs};
  sim::ScopedSimulationStore store;
  sim::FakeMeasurer measurer;
  Clock clock;
  StoredExperiment experiment;
};

TEST_F(Code8DemoTest, ReadsTheStoredProtocolsOfTheCoreBack) {
  ASSERT_TRUE(experiment.HasProtocol());
  Code8State s;
  s.CtiVysl(experiment, true);
  const sim::VelData& d = store->data;
  ASSERT_EQ(static_cast<int>(s.VyslBremsen.size()), d.Nxbr);
  int eight = 0;
  for (int i = 1; i <= d.Nxbr; ++i) {
    const VyslBremse& b = s.VyslBremsen[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(b.Kod, d.Kod[i]) << i;
    EXPECT_NEAR(b.Xu, d.Xbu[i] + d.Xnull, 0.005) << i;
    EXPECT_NEAR(b.Xo, d.Xbo[i] + d.Xnull, 0.005) << i;
    EXPECT_NEAR(b.Vaus, d.VausKopie[i], 0.005) << i;
    if (b.Name == "8ZB") {
      eight = i;
      EXPECT_EQ(b.B0, d.FaB0[i]);
      EXPECT_EQ(b.B0, 4.25);
    }
  }
  ASSERT_GT(eight, 0);
  EXPECT_EQ(s.Code8Liste, std::vector<int>{eight});
  // The axles of the group, behind its front (the protocol's two decimals
  // add up over the wagons).
  const sim::TWagenGruppeN& group = store->Wagengruppe1;
  ASSERT_EQ(static_cast<int>(s.VyslAchsen.size()), group.NAchs);
  ASSERT_GT(group.NAchs, 4);
  for (int k = 1; k <= group.NAchs; ++k)
    EXPECT_NEAR(s.VyslAchsen[static_cast<std::size_t>(k - 1)].Abstand,
                group.Abszisse[k] - group.Abszisse[1] + s.VyslAchsen[0].Abstand, 0.02 * k)
        << k;
  ASSERT_TRUE(s.VyslDatListe);
  EXPECT_EQ(s.VyslDatListe->size(), experiment.tracing.size());

  const Code8Display view = s.Show(true, true, d.Q);
  EXPECT_EQ(view.name, "8ZB");
  ASSERT_GE(view.steps.size(), 2u);
  int most = 0;
  for (const Code8StepRow& r : view.steps) {
    const int inside = std::stoi(r.cells[3]);
    const int active = std::stoi(r.cells[4]);
    EXPECT_LE(active, inside);
    most = std::max(most, inside);
  }
  EXPECT_GT(most, 0);
  EXPECT_LE(most, group.NAchs);
  // The rows run from the step at which the first axle reaches the lower
  // end to the first one at which the last axle reaches the upper end.
  const VyslBremse& b = s.VyslBremsen[static_cast<std::size_t>(eight - 1)];
  const double xStart = b.Xu + s.VyslAchsen.front().Abstand, xEnd = b.Xo + s.VyslAchsen.back().Abstand;
  EXPECT_GE(StrToFloatComma(view.steps.front().cells[1]), xStart - 0.005);
  EXPECT_GE(StrToFloatComma(view.steps.back().cells[1]), xEnd - 0.005);
  EXPECT_LT(StrToFloatComma(view.steps[view.steps.size() - 2].cells[1]), xEnd);
  EXPECT_EQ(std::stoi(view.steps.front().cells[3]), 1);
  // With B0 4.25 and no other coefficient every axle switches at Vaus.
  for (const VyslAchse& a : s.VyslAchsen)
    EXPECT_NEAR(a.Vschalt, s.VyslBremsen[static_cast<std::size_t>(eight - 1)].Vaus, 1e-12);
}

}  // namespace
}  // namespace vel::report
