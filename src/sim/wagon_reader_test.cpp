/*
 * Checks how a run is read from the project store. AblaufLesen turns a run row, its nested wagon
 * rows and their catalogue types into a value. WagenGruppeEinlesen turns the same run into a wagon
 * group, or refuses it with a message box. SetUp builds the whole tree before it opens the load
 * module on it, so the module sees every row. The run holds three wagons stored as Ord 2, 1 and 3,
 * and the third points at a type id that no catalogue row has.
 */
#include "sim/wagon_reader.h"

#include <gtest/gtest.h>

#include "data/project_builder.h"
#include "data/project_schema.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using data::ProjectBuilder;
using data::Row;
using data::Value;

using namespace data::cells;

class WagonReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Row& root = b_.Root();
    // Eaos stores Mdw as an explicit 0, which the reader keeps as a present value (HatMdw) rather
    // than a missing one.
    Row& eaos = b_.Add(root, "WagenKatalog",
                       {{"Name", T("Eaos")},
                        {"Naw", I(4)},
                        {"Vu", F(2)},
                        {"Dx1", F(1.8)},
                        {"Dx2", F(8)},
                        {"Dx3", F(1.8)},
                        {"Hu", F(2.1)},
                        {"Achs", F(9.8)},
                        {"Rho", F(5)},
                        {"Mdw", I(0)}});
    // Tal leaves Dx2, Dx3, Achs and Rho unset and carries its own wheel diameter of 840.
    Row& tal = b_.Add(
        root, "WagenKatalog",
        {{"Name", T("Tal")}, {"Naw", I(2)}, {"Vu", F(1.5)}, {"Dx1", F(6)}, {"Hu", F(1.5)}, {"Mdw", I(840)}});
    run_ = &b_.Add(root, "Ablaeufe", {{"Name", T("Lauf")}, {"Cct", F(1.2)}, {"Fl", F(9)}});
    // Sets ct1 to ct10 to 0.1, 0.2, ..., 1.0, so ct[0] reads 0.1 and ct[9] reads 1.0 in the
    // zero-based array of the result.
    for (int i = 1; i <= 10; ++i) b_.Set(*run_, {{("ct" + std::to_string(i)).c_str(), F(i / 10.0)}});
    // Stored out of order: the reader follows Ord.
    b_.Add(*run_, "Wagen",
           {{"ID_WagenTyp", I(ProjectBuilder::Id(tal, "ID_WagenTyp"))},
            {"Ord", I(2)},
            {"G", F(10)},
            {"W0grund", F(2)}});
    b_.Add(*run_, "Wagen",
           {{"ID_WagenTyp", I(ProjectBuilder::Id(eaos, "ID_WagenTyp"))},
            {"Ord", I(1)},
            {"G", F(20)},
            {"W0grund", F(1.5)}});
    // No catalogue row has this id, and the row has no W0grund.
    b_.Add(*run_, "Wagen", {{"ID_WagenTyp", I(555555)}, {"Ord", I(3)}, {"G", F(5)}});
    modules_.DataLoadDM.OpenOn(*tree_);
  }

  // Members are initialised in declaration order: b_ is built on *tree_ and modules_ on dialogs_,
  // so each must follow what it is built on.
  std::unique_ptr<data::Tree> tree_ = data::MakeEmptyProjectTree();
  ProjectBuilder b_{*tree_};
  Row* run_ = nullptr;
  testing::RecordingDialogs dialogs_;
  data::DataModules modules_{dialogs_};
};

TEST_F(WagonReaderTest, ReadsTheRunItsWagonsInOrderAndTheirCatalogueRows) {
  const auto run = AblaufLesen(modules_.DataLoadDM, ProjectBuilder::Id(*run_, "ID_Zirivo"));
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->Name, "Lauf");
  EXPECT_DOUBLE_EQ(run->Cct, 1.2);
  EXPECT_DOUBLE_EQ(run->Fl, 9);
  EXPECT_DOUBLE_EQ(run->ct[0], 0.1);
  EXPECT_DOUBLE_EQ(run->ct[9], 1.0);
  // Wagen[0] is the Eaos row (Ord 1), although it was stored second.
  ASSERT_EQ(run->Wagen.size(), 3u);
  const WagenZeile& first = run->Wagen[0];
  EXPECT_DOUBLE_EQ(first.G, 20);
  EXPECT_DOUBLE_EQ(first.W0grund, 1.5);
  ASSERT_TRUE(first.Typ.has_value());
  EXPECT_EQ(first.Typ->Naw, 4);
  EXPECT_DOUBLE_EQ(first.Typ->Vu, 2);
  EXPECT_DOUBLE_EQ(first.Typ->Dx[1], 8);
  EXPECT_DOUBLE_EQ(first.Typ->Hu, 2.1);
  EXPECT_DOUBLE_EQ(first.Typ->Achs, 9.8);
  EXPECT_DOUBLE_EQ(first.Typ->Rho, 5);
  EXPECT_TRUE(first.Typ->HatMdw);
  EXPECT_DOUBLE_EQ(first.Typ->Mdw, 0);
  ASSERT_TRUE(run->Wagen[1].Typ.has_value());
  EXPECT_DOUBLE_EQ(run->Wagen[1].Typ->Mdw, 840);
  // A type the catalogue does not hold is handed on as such.
  EXPECT_FALSE(run->Wagen[2].Typ.has_value());
  EXPECT_EQ(run->Wagen[2].IDWagenTyp, 555555);

  // An id that matches no run yields no value.
  EXPECT_FALSE(AblaufLesen(modules_.DataLoadDM, 424242).has_value());
}

TEST_F(WagonReaderTest, AMissingRunOrWagonTypeRefusesTheGroup) {
  SimulationStore store;
  store.SetDialogs(&dialogs_);
  TWagenGruppeN group;
  EXPECT_FALSE(WagenGruppeEinlesen(store, modules_.DataLoadDM, group, 424242, true, 0, 0));
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Daten der Wagengruppe sind nicht vorhanden !"});
  dialogs_.Clear();
  // The run now exists, but its third wagon has no catalogue type, so the whole group is refused
  // with one box and keeps no wagon.
  EXPECT_FALSE(WagenGruppeEinlesen(store, modules_.DataLoadDM, group, ProjectBuilder::Id(*run_, "ID_Zirivo"),
                                   true, 0, 0));
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(group.WagenAnzahl(), 0);

  // Without the unknown wagon the run forms a group of six axles.
  data::RowList& wagons = run_->NestedRows(run_->Def().IndexOf("Wagen"));
  // At(2) is the third stored row, the wagon of type 555555, which leaves Eaos and Tal.
  tree_->DeleteRow(*wagons.At(2));
  dialogs_.Clear();
  ASSERT_TRUE(WagenGruppeEinlesen(store, modules_.DataLoadDM, group, ProjectBuilder::Id(*run_, "ID_Zirivo"),
                                  true, 0, 0x0000FF));
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(group.WagenAnzahl(), 2);
  // 4 axles of Eaos plus 2 of Tal.
  EXPECT_EQ(group.NAchs, 6);
  EXPECT_EQ(group.NameWG, "Lauf");
  EXPECT_DOUBLE_EQ(group.ReadWagen(1).Mdw, 920);  // 0 in the catalogue means the nominal wheel
  // Eaos: 2 + 1.8 + 8 + 1.8 + 2.1 = 15.7 m; Tal: 1.5 + 6 + 1.5 = 9 m.
  EXPECT_DOUBLE_EQ(group.Sx, 24.7);
}

}  // namespace
}  // namespace vel::sim
