#include "sim/experiment_setup.h"

#include <gtest/gtest.h>

#include "data/project_builder.h"
#include "data/project_schema.h"
#include "sim/sim_fixtures.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using data::ProjectBuilder;
using data::Row;
using data::Value;

// A track from table position -60 to 300 (Xnull -60, summit at track
// position 60) with retarders at the given table positions.
void MakeTrack(TGleis& g, const std::vector<std::pair<double, double>>& retarders) {
  namespace f = fixtures;
  f::SetGradients(g, {{-60, 0, 10, 10}, {0, 300, -20, -20}});
  const int slot = f::AddRetarderType(g, "1AB", 30, f::ConstantForce(1000));
  std::vector<f::Retarder> r;
  for (auto [xu, xo] : retarders) r.push_back({xu, xo, 3.0, slot});
  f::SetRetarders(g, r);
}

// A group of axles at the given abscissae with its centre of gravity.
void MakeGroup(TWagenGruppeN& w, const std::vector<double>& abscissae, double oq) {
  w.NAchs = static_cast<int>(abscissae.size());
  w.Abszisse.Reset(abscissae.size() + 2);
  for (std::size_t i = 0; i < abscissae.size(); ++i) w.Abszisse[static_cast<long>(i + 1)] = abscissae[i];
  w.Abszisse[static_cast<long>(abscissae.size() + 1)] = 1000000.0;
  w.Oq = oq;
}

TEST(CalcStartPositionTest, SummitOrBehindTheRetarderBeforeIt) {
  TWagenGruppeN four, two;
  MakeGroup(four, {1.7, 3.5, 12.2, 14.0}, 7.9);
  MakeGroup(two, {2.7, 10.7}, 6.7);
  {
    // The first retarder already lies after the summit: start on the summit.
    TGleis g;
    MakeTrack(g, {{20, 30}, {80, 95}});
    ASSERT_EQ(g.IbrStart, 1);
    EXPECT_DOUBLE_EQ(CalcStartPosition(g, &four), g.Xgipf);
  }
  {
    TGleis g;
    MakeTrack(g, {{-45, -33}, {20, 30}});
    ASSERT_EQ(g.IbrStart, 2);
    // Exit of retarder 1 (track position -33 + 60 = 27) plus the first axle
    // not in front of the centre of gravity (12.2 m).
    EXPECT_DOUBLE_EQ(CalcStartPosition(g, &four), 27.0 + 12.2);
    // Two axles: the last axle.
    EXPECT_DOUBLE_EQ(CalcStartPosition(g, &two), 27.0 + 10.7);
    // No group: the exit end alone.
    EXPECT_DOUBLE_EQ(CalcStartPosition(g, nullptr), 27.0);
  }
  {
    // No retarders at all.
    TGleis g;
    MakeTrack(g, {});
    EXPECT_DOUBLE_EQ(CalcStartPosition(g, &four), g.Xgipf);
  }
}

// A project with one track over a gradient variant from -20 to 180 (Xnull
// -20, no retarders) and two cases on it, one without a target speed.
class InitExperimentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Row& project = b_.Add(b_.Root(), "Projekten", {{"ProjektName", Value::Text("P")}});
    Row& neig = b_.Add(project, "Neigung", {{"Name", Value::Text("N")}, {"Xtot", Value::Float(200)}});
    b_.Add(neig, "NeigAbsch", {{"Xu", Value::Float(-20)}, {"Xo", Value::Float(180)}});
    Row& gleis =
        b_.Add(project, "Gleis",
               {{"Name", Value::Text("G")}, {"ID_Neig", Value::Int(ProjectBuilder::Id(neig, "ID_Neig"))}});
    static const std::pair<const char*, const char*> kVariants[] = {
        {"Bogen", "ID_Bogen"},  {"Weichen", "ID_Weich"}, {"RollWider", "ID_RollW"},
        {"LuftWid", "ID_Luft"}, {"Bremsen", "ID_Brems"}, {"WirkZonen", "ID_WirkZon"}};
    for (auto [table, key] : kVariants) {
      Row& v = b_.Add(project, table, {{"Name", Value::Text(table)}});
      b_.Set(gleis, {{key, Value::Int(ProjectBuilder::Id(v, key))}});
    }
    gleisId_ = ProjectBuilder::Id(gleis, "ID_Gleis");
    const std::pair<const char*, Value> cases[] = {{"Ohne", Value()}, {"Mit", Value::Float(2.25)}};
    for (const auto& [name, ziel] : cases)
      b_.Add(project, "SimulationsFall",
             {{"Name", Value::Text(name)},
              {"ID_Gleis", Value::Int(gleisId_)},
              {"ID_Zirivo", Value::Int(77)},
              {"Lfwg", Value::Float(150)},
              {"Vab", Value::Float(1.3)},
              {"Ddx", Value::Float(0.5)},
              {"Q", Value::Float(0.002)},
              {"ZielGeschw0", ziel}});
    modules_.DataLoadDM.OpenOn(*tree_);
  }

  data::Cursor& Cases() { return modules_.DataLoadDM.SimulationsFallCDS; }

  std::unique_ptr<data::Tree> tree_ = data::MakeEmptyProjectTree();
  ProjectBuilder b_{*tree_};
  std::int32_t gleisId_ = 0;
  testing::RecordingDialogs dialogs_;
  data::DataModules modules_{dialogs_};
  fixtures::FixedClock clock_;
  TWagenGruppeN group_;
};

TEST_F(InitExperimentTest, TakesTheCasesValuesAndStartsTheRunInAtTheTrackOrigin) {
  TSimExperiment e;
  e._IDWG2 = e._IDWGZug = e._IDWGo3 = 5;
  e._Zeitversatz2WG = 12.0;
  ASSERT_TRUE(Cases().Locate("Name", Value::Text("Ohne")));
  std::int32_t trackWhenGroupRead = -1;
  InitExperiment(
      e, &Cases(), "Ohne", modules_.DataLoadDM, dialogs_, clock_,
      [&](std::int32_t id) {
        trackWhenGroupRead = e.IDGleis();
        e._IDWG1 = id;
      },
      group_);
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(trackWhenGroupRead, gleisId_);  // the group is read on the case's track
  EXPECT_EQ(e._IDWG1, 77);
  EXPECT_EQ(e._IDSimFall, Cases().FieldByName("ID_Simulationsfall").AsInteger());
  EXPECT_EQ(e._NSimFall, "Ohne");
  EXPECT_DOUBLE_EQ(e._VZielbrems, 1.4);  // no target speed with the case
  EXPECT_DOUBLE_EQ(e._Xtot, 150);
  EXPECT_DOUBLE_EQ(e._Vab, 1.3);
  EXPECT_DOUBLE_EQ(e._Ddx0, 0.5);
  EXPECT_DOUBLE_EQ(e._Q, 0.002);
  EXPECT_EQ(e._TxtDatum, "16.12.2026");
  EXPECT_EQ(e._TxtTime, "05:42");
  for (std::int32_t id : {e._IDWG2, e._IDWGZug, e._IDWGo1, e._IDWGo2, e._IDWGo3, e._IDWGo4})
    EXPECT_EQ(id, -1);
  // No retarder before the summit: the start is the summit (track position 20).
  EXPECT_DOUBLE_EQ(e.Gleis().Xnull, -20);
  EXPECT_DOUBLE_EQ(e._Xstart, 20);
  EXPECT_DOUBLE_EQ(e._XZulaufStart, -20);
  EXPECT_DOUBLE_EQ(e._VZulaufStart, 0);
  EXPECT_DOUBLE_EQ(e._XZulaufEnde, 0);  // the start as a table position
  EXPECT_DOUBLE_EQ(e._VZulaufEnde, 1.3);
  EXPECT_DOUBLE_EQ(e._Zeitversatz2WG, 0);
  EXPECT_DOUBLE_EQ(e._XZielbrems, 150);

  ASSERT_TRUE(Cases().Locate("Name", Value::Text("Mit")));
  InitExperiment(
      e, &Cases(), "Mit", modules_.DataLoadDM, dialogs_, clock_, [&](std::int32_t id) { e._IDWG1 = id; },
      group_);
  EXPECT_DOUBLE_EQ(e._VZielbrems, 2.25);
}

TEST_F(InitExperimentTest, WithoutACaseOnlyTheCaseIndependentValuesChange) {
  TSimExperiment e;
  e._Xtot = 99;
  e._Vab = 1.1;
  e._IDWG1 = -1;
  e._IDWG2 = 3;
  bool groupRead = false;
  InitExperiment(
      e, nullptr, "", modules_.DataLoadDM, dialogs_, clock_, [&](std::int32_t) { groupRead = true; }, group_);
  EXPECT_FALSE(groupRead);
  EXPECT_DOUBLE_EQ(e._Xtot, 99);
  EXPECT_DOUBLE_EQ(e._XZielbrems, 99);
  EXPECT_DOUBLE_EQ(e._VZulaufEnde, 1.1);
  EXPECT_EQ(e._IDWG2, -1);
  EXPECT_EQ(e._TxtDatum, "16.12.2026");
}

}  // namespace
}  // namespace vel::sim
