/*
 * Tests ReadFromDBData and SetIDGleis on a project tree built in memory. SetUp builds one gradient
 * variant, two tracks over it, one row of each variant table and a simulation case holding two
 * stored experiment rows: "voll", with nearly every column set, and "leer", with only its name.
 * The read view is then opened on that tree. The tests read through the view's SimFallResultCDS
 * cursor and count the recording dialogs' message boxes to tell whether a track was read.
 */
#include "sim/experiment_reader.h"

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

// Two tracks over the same gradients; track "G2" lacks its curve variant, so
// every reading of it shows one box: that is how the tests see a re-read.
class ExperimentReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Row& root = b_.Root();
    Row& project = b_.Add(root, "Projekten", {{"ProjektName", T("P")}});
    Row& neig = b_.Add(project, "Neigung", {{"Name", T("N")}, {"Xtot", F(200)}});
    b_.Add(neig, "NeigAbsch", {{"Xu", F(-20)}, {"Xo", F(180)}});
    // Both tracks refer to this one gradient variant by the id the builder gave its row.
    std::int32_t idNeig = ProjectBuilder::Id(neig, "ID_Neig");
    Row& g1 = b_.Add(project, "Gleis", {{"Name", T("G1")}, {"ID_Neig", I(idNeig)}});
    Row& g2 = b_.Add(project, "Gleis", {{"Name", T("G2")}, {"ID_Neig", I(idNeig)}});
    // Each pass adds one variant row; the inner loop finds the key column of that table and links
    // the row to G1, and to G2 for every table except Bogen.
    for (const char* kind : {"Bogen", "Weichen", "RollWider", "LuftWid", "Bremsen", "WirkZonen"}) {
      Row& v = b_.Add(project, kind, {{"Name", T(kind)}});
      static const std::pair<const char*, const char*> kIds[] = {
          {"Bogen", "ID_Bogen"},  {"Weichen", "ID_Weich"}, {"RollWider", "ID_RollW"},
          {"LuftWid", "ID_Luft"}, {"Bremsen", "ID_Brems"}, {"WirkZonen", "ID_WirkZon"}};
      for (auto [t, c] : kIds) {
        if (std::string(t) != kind) continue;
        b_.Set(g1, {{c, I(ProjectBuilder::Id(v, c))}});
        if (std::string(t) != "Bogen") b_.Set(g2, {{c, I(ProjectBuilder::Id(v, c))}});
      }
    }
    g1_ = ProjectBuilder::Id(g1, "ID_Gleis");
    g2_ = ProjectBuilder::Id(g2, "ID_Gleis");
    // The case names G1, while "voll" names G2, so reading "voll" into a fresh experiment must
    // change the track id and re-read the track.
    Row& fall = b_.Add(project, "SimulationsFall", {{"Name", T("Fall")}, {"ID_Gleis", I(g1_)}});
    // full_ keeps the row so the tests can compare the ID_Result and ID_Simfall values the builder
    // set; ID_WGo2 and ID_WGo3 are left out, so both columns are null.
    full_ = &b_.Add(fall, "SimFallResult",
                    {{"SimExpName", T("voll")},
                     {"ID_Gleis", I(g2_)},
                     {"Xtot", F(150)},
                     {"Vab", F(1.7)},
                     {"Ddx", F(0.5)},
                     {"Q", F(0.002)},
                     {"XStart", F(12)},
                     {"ID_Zirivo", I(7)},
                     {"ID_Wg2", I(8)},
                     {"ID_WgZug", I(9)},
                     {"ID_WGo1", I(10)},
                     {"ID_WGo4", I(13)},
                     {"Zeitversatz2WG", F(4.5)},
                     {"XZielbrems", F(120)},
                     {"VZielbrems", F(1.1)},
                     {"XZulaufStart", F(-15)},
                     {"VZulaufStart", F(0.3)},
                     {"XZulaufEnde", F(-2)},
                     {"VZulaufEnde", F(1.3)},
                     {"XEinschalt", F(33)},
                     {"Flags", I(2)},
                     {"Datum", T("01.03.2026")},
                     {"Zeit", T("10:15:00")}});
    // Every column but the name is null here, ID_Gleis included, so reading this row must keep the
    // experiment's values and its track.
    b_.Add(fall, "SimFallResult", {{"SimExpName", T("leer")}});
    modules_.DataLoadDM.OpenOn(*tree_);
  }

  data::Cursor& Results() { return modules_.DataLoadDM.SimFallResultCDS; }

  // Members are built in declaration order, so tree_ must come before b_, which refers to *tree_,
  // and dialogs_ before modules_, which is built with it.
  std::unique_ptr<data::Tree> tree_ = data::MakeEmptyProjectTree();
  ProjectBuilder b_{*tree_};
  Row* full_ = nullptr;
  std::int32_t g1_ = 0, g2_ = 0;
  testing::RecordingDialogs dialogs_;
  data::DataModules modules_{dialogs_};
  TSimExperiment exp_;
};

// The fresh experiment's track id is -1 and the row's is g2_, so exactly one re-read happens, seen
// as one box.
TEST_F(ExperimentReaderTest, AStoredRowFillsTheExperimentAndReReadsItsTrack) {
  ReadFromDBData(exp_, Results(), "voll", modules_.DataLoadDM, dialogs_);
  EXPECT_EQ(exp_._IDSimExp, ProjectBuilder::Id(*full_, "ID_Result"));
  EXPECT_EQ(exp_._IDSimFall, ProjectBuilder::Id(*full_, "ID_Simfall"));
  EXPECT_EQ(exp_._NSimExperiment, "voll");
  EXPECT_EQ(exp_.IDGleis(), g2_);
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);  // track G2 was read
  EXPECT_EQ(exp_.Gleis().NNeig, "N");
  EXPECT_DOUBLE_EQ(exp_._Xtot, 150);
  EXPECT_DOUBLE_EQ(exp_._Vab, 1.7);
  EXPECT_DOUBLE_EQ(exp_._Ddx0, 0.5);
  EXPECT_DOUBLE_EQ(exp_._Q, 0.002);
  EXPECT_DOUBLE_EQ(exp_._Xstart, 12);
  EXPECT_EQ(exp_._IDWG1, 7);
  EXPECT_EQ(exp_._IDWG2, 8);
  EXPECT_EQ(exp_._IDWGZug, 9);
  EXPECT_EQ(exp_._IDWGo1, 10);
  EXPECT_EQ(exp_._IDWGo2, -1);  // null: kept
  EXPECT_EQ(exp_._IDWGo4, 13);
  EXPECT_DOUBLE_EQ(exp_._Zeitversatz2WG, 4.5);
  EXPECT_DOUBLE_EQ(exp_._XZielbrems, 120);
  EXPECT_DOUBLE_EQ(exp_._VZielbrems, 1.1);
  EXPECT_DOUBLE_EQ(exp_._XZulaufStart, -15);
  EXPECT_DOUBLE_EQ(exp_._VZulaufStart, 0.3);
  EXPECT_DOUBLE_EQ(exp_._XZulaufEnde, -2);
  EXPECT_DOUBLE_EQ(exp_._VZulaufEnde, 1.3);
  EXPECT_DOUBLE_EQ(exp_._XEinschalt, 33);
  EXPECT_EQ(exp_._Flags, 2);
  EXPECT_EQ(exp_._TxtDatum, "01.03.2026");
  EXPECT_EQ(exp_._TxtTime, "10:15:00");

  // The same track id again: no re-read.
  dialogs_.Clear();
  // The experiment now already holds g2_, so ReadFromDBData leaves the track alone and no box
  // appears.
  ReadFromDBData(exp_, Results(), "voll", modules_.DataLoadDM, dialogs_);
  EXPECT_TRUE(dialogs_.Boxes().empty());

  // CleanUp keeps id and name but no track is ready any more.
  exp_.CleanUp();
  EXPECT_EQ(exp_._NSimExperiment, "voll");
  EXPECT_EQ(exp_._IDSimExp, ProjectBuilder::Id(*full_, "ID_Result"));
  EXPECT_FALSE(exp_.Gleis().DatenBereit());
}

TEST_F(ExperimentReaderTest, NullColumnsKeepTheExperimentsValues) {
  exp_._Vab = 0.9;
  exp_._Xtot = 77;
  exp_._TxtDatum = "16.12.2026";
  // A ready track is set up first, so that keeping it across a null ID_Gleis can be checked.
  SetIDGleis(exp_, g1_, modules_.DataLoadDM, dialogs_);
  ASSERT_TRUE(exp_.Gleis().DatenBereit());
  ReadFromDBData(exp_, Results(), "leer", modules_.DataLoadDM, dialogs_);
  EXPECT_EQ(exp_._NSimExperiment, "leer");
  EXPECT_DOUBLE_EQ(exp_._Vab, 0.9);
  EXPECT_DOUBLE_EQ(exp_._Xtot, 77);
  EXPECT_EQ(exp_._TxtDatum, "16.12.2026");
  EXPECT_EQ(exp_.IDGleis(), g1_);
  EXPECT_TRUE(exp_.Gleis().DatenBereit());
}

TEST_F(ExperimentReaderTest, ANameThatIsNotStoredChangesNothing) {
  exp_._NSimExperiment = "x";
  // Only "voll" and "leer" are stored, so a name differing in case finds no row and every value
  // stays at its default of -1.
  ReadFromDBData(exp_, Results(), "Voll", modules_.DataLoadDM, dialogs_);  // names compare exactly
  EXPECT_EQ(exp_._NSimExperiment, "x");
  EXPECT_EQ(exp_._IDSimExp, -1);
  EXPECT_EQ(exp_.IDGleis(), -1);
}

TEST_F(ExperimentReaderTest, WritingTheTrackIdReReadsEvenTheSameIdAndMinusOneReadsNothing) {
  // The same id written twice still reads the track twice, one box each; the -1 after it adds no
  // box.
  SetIDGleis(exp_, g2_, modules_.DataLoadDM, dialogs_);
  SetIDGleis(exp_, g2_, modules_.DataLoadDM, dialogs_);
  EXPECT_EQ(dialogs_.Boxes().size(), 2u);
  EXPECT_TRUE(exp_.Gleis().DatenBereit());
  SetIDGleis(exp_, -1, modules_.DataLoadDM, dialogs_);
  EXPECT_EQ(dialogs_.Boxes().size(), 2u);
  EXPECT_EQ(exp_.IDGleis(), -1);
  EXPECT_FALSE(exp_.Gleis().DatenBereit());
}

}  // namespace
}  // namespace vel::sim
