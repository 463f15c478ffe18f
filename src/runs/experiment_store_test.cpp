/*
 * Tests storing, replacing and deleting experiments on the demo database, with the case "Leichtl."
 * chosen before each test. Experiments are stored either through the controller's Compute or
 * through SaveExperiment directly. Each test then reads back header rows by name, their ID_Result
 * and the counts of their nested rows. Nested counts go through LocateExperiment, which moves the
 * view onto the row so that the nested cursors show that row's children. File checks read the
 * saved packet back as UTF-8 text and search it.
 */
#include "runs/experiment_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/packet.h"
#include "runs/runs_test_fixture.h"

namespace vel::runs {
namespace {

class ExperimentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // If no case has the text "Leichtl.", none is chosen and the test runs on whatever case the
    // view stands on.
    controller = db.MakeController();
    // The case "Leichtl." with its stored experiments.
    for (const ListItem& c : controller->SimFaelle())
      if (c.text == "Leichtl.") controller->ChooseSimFall(c.id);
  }

  data::Cursor& Header() { return db.modules.SimDM.SimFallResultCDS; }
  ExperimentStoreContext Context() { return {*db.store, db.modules, db.measurer, db.clock, db.dialogs}; }
  // Every header row is scanned with an exact, case-sensitive comparison. This counts duplicates
  // that a single Locate would not reveal.
  int RowsNamed(const std::string& name) {
    int n = 0;
    data::Cursor& h = Header();
    for (int i = 0; i < h.RecordCount(); ++i)
      if (h.ValueOf(*h.RowAt(i), h.FindFieldIndex("SimExpName")).AsText() == name) ++n;
    return n;
  }
  // Rows of a nested table of the named experiment.
  int Nested(const std::string& name, data::Cursor& table) {
    if (!LocateExperiment(db.modules.SimDM, name)) return -1;
    return table.Active() ? table.RecordCount() : 0;
  }
  std::int32_t IdOf(const std::string& name) {
    return LocateExperiment(db.modules.SimDM, name) ? Header().FieldByName("ID_Result").AsInteger() : -1;
  }
  // An ASSERT in this helper returns only from the helper, so a failed compute does not by itself
  // stop the calling test.
  void Compute(const std::string& name) {
    controller->SetExperimentText(name);
    ASSERT_EQ(controller->Compute(), ComputeOutcome::Computed);
  }

  // db is declared before controller, so it is built first and destroyed last.
  testing::OpenDatabase db{testing::DemoDatabase()};
  std::unique_ptr<SimLaufController> controller;
};

TEST_F(ExperimentStoreTest, EveryColumnOfTheHeaderRowComesFromTheExperiment) {
  sim::TSimExperiment e;
  e._NSimExperiment = "Spalten";
  e._TxtDatum = "01.02.2026";
  e._TxtTime = "10:11";
  e.StoreIDGleis(77);
  e._Xtot = 1.5, e._Vab = 2.5, e._Ddx0 = 3.5, e._Q = 4.5, e._Xstart = 5.5;
  e._IDWG1 = 11, e._IDWG2 = 12, e._IDWGZug = 13, e._IDWGo1 = 14, e._IDWGo2 = 15, e._IDWGo3 = 16,
  e._IDWGo4 = 17;
  e._Zeitversatz2WG = 6.5, e._XZielbrems = 7.5, e._VZielbrems = 8.5, e._XZulaufStart = 9.5;
  e._VZulaufStart = 10.5, e._XZulaufEnde = 11.5, e._VZulaufEnde = 12.5, e._XEinschalt = 13.5, e._Flags = 2;
  ExperimentStoreContext ctx = Context();
  // fullResults is set but no group is given, so only the header is written. saveFile keeps its
  // default, so the file is saved.
  ASSERT_TRUE(SaveExperiment(ctx, &e, nullptr, true));
  ASSERT_TRUE(LocateExperiment(db.modules.SimDM, "Spalten"));
  data::Cursor& h = Header();
  EXPECT_EQ(h.FieldByName("Datum").AsString(), "01.02.2026");
  EXPECT_EQ(h.FieldByName("Zeit").AsString(), "10:11");
  const std::pair<const char*, double> floats[] = {{"Xtot", 1.5},         {"Vab", 2.5},
                                                   {"Ddx", 3.5},          {"Q", 4.5},
                                                   {"XStart", 5.5},       {"Zeitversatz2WG", 6.5},
                                                   {"XZielbrems", 7.5},   {"VZielbrems", 8.5},
                                                   {"XZulaufStart", 9.5}, {"VZulaufStart", 10.5},
                                                   {"XZulaufEnde", 11.5}, {"VZulaufEnde", 12.5},
                                                   {"XEinschalt", 13.5}};
  for (auto [column, value] : floats) EXPECT_DOUBLE_EQ(h.FieldByName(column).AsFloat(), value) << column;
  const std::pair<const char*, int> ints[] = {{"ID_Gleis", 77}, {"ID_Zirivo", 11}, {"ID_Wg2", 12},
                                              {"ID_WgZug", 13}, {"ID_WGo1", 14},   {"ID_WGo2", 15},
                                              {"ID_WGo3", 16},  {"ID_WGo4", 17},   {"Flags", 2}};
  for (auto [column, value] : ints) EXPECT_EQ(h.FieldByName(column).AsInteger(), value) << column;
  // WriteHeader does not write XStartEdited, so on a new row it stays null.
  EXPECT_TRUE(h.FieldByName("XStartEdited").IsNull());
  // The row hangs under the current case and got an id of its own.
  EXPECT_EQ(h.FieldByName("ID_Simfall").AsInteger(), db.host.simFall);
  EXPECT_GT(h.FieldByName("ID_Result").AsInteger(), 0);
  // And the file was saved: it holds the row.
  auto saved = data::ReadPacketFile(db.File());
  // The name's presence in the file's packet text shows the save reached disk.
  EXPECT_NE(data::WritePacketToString(*saved, data::PacketMode::Utf8).find("Spalten"), std::string::npos);
}

TEST_F(ExperimentStoreTest, StoringTwiceUnderOneNameUpdatesInPlaceAndReplacesTheResultRows) {
  Compute("Zweimal");
  const std::int32_t id = IdOf("Zweimal");
  const int firstRows = Nested("Zweimal", db.modules.SimDM.ResTracingCDS);
  ASSERT_GT(firstRows, 100);
  // A finer step: more trace rows, all of them replacing the first run's.
  controller->EnterEdit(NumEdit::IterationSchritt, "0,5");
  controller->LeaveEdit(NumEdit::IterationSchritt, "0.25");
  Compute("Zweimal");
  EXPECT_EQ(RowsNamed("Zweimal"), 1);
  EXPECT_EQ(IdOf("Zweimal"), id);
  // The trace row count equals the new run's step count, so none of the first run's rows are left.
  EXPECT_EQ(Nested("Zweimal", db.modules.SimDM.ResTracingCDS), db.store->ResultatAnzeige.NumVyst());
  EXPECT_GT(Nested("Zweimal", db.modules.SimDM.ResTracingCDS), firstRows);
  // After the second store there is exactly one input row and one brake type row.
  EXPECT_EQ(Nested("Zweimal", db.modules.SimDM.ResVstupCDS), 1);
  EXPECT_EQ(Nested("Zweimal", db.modules.SimDM.ResBremsTypCDS), 1);
}

TEST_F(ExperimentStoreTest, ANewNameAppendsARowAndLetterCaseMakesANewName) {
  const int before = Header().RecordCount();
  Compute("Neu");
  // The names differ only in letter case, so two rows with different ids result.
  Compute("neu");
  EXPECT_EQ(Header().RecordCount(), before + 2);
  EXPECT_NE(IdOf("Neu"), IdOf("neu"));
  EXPECT_EQ(RowsNamed("Neu"), 1);
}

TEST_F(ExperimentStoreTest, WithoutFullResultsOnlyTheHeaderRowStaysAndOldRowsGo) {
  Compute("Kurz");
  ASSERT_GT(Nested("Kurz", db.modules.SimDM.ResTracingCDS), 0);
  // Switching off full results makes the second store write the header only, and the nested rows
  // of the first store go with it.
  controller->SetAlleResSpeichern(false);
  Compute("Kurz");
  EXPECT_EQ(RowsNamed("Kurz"), 1);
  EXPECT_EQ(Nested("Kurz", db.modules.SimDM.ResTracingCDS), 0);
  EXPECT_EQ(Nested("Kurz", db.modules.SimDM.ResVstupCDS), 0);
  EXPECT_EQ(Nested("Kurz", db.modules.SimDM.ResBremsTypCDS), 0);
}

TEST_F(ExperimentStoreTest, DeletingRemovesTheRowWithItsNestedRowsAndAnUnknownNameNothing) {
  Compute("Weg");
  const int before = Header().RecordCount();
  const std::string file = db.File();
  // Lookups are case-sensitive, so the lowercase name is unknown and nothing is deleted.
  EXPECT_FALSE(DeleteExperiment(db.modules, "weg"));
  EXPECT_EQ(Header().RecordCount(), before);
  EXPECT_TRUE(DeleteExperiment(db.modules, "Weg"));
  EXPECT_EQ(Header().RecordCount(), before - 1);
  EXPECT_EQ(IdOf("Weg"), -1);
  // The nested rows are gone from the tree as well.
  db.modules.SimDM.SaveInfoCDS();
  auto saved = data::ReadPacketFile(file);
  const std::string text = data::WritePacketToString(*saved, data::PacketMode::Utf8);
  EXPECT_EQ(text.find("SimExpName=\"Weg\""), std::string::npos);
}

TEST_F(ExperimentStoreTest, ALongNameIsCutToTheColumnAndFoundAgain) {
  // The column holds 50 characters, so the 60-character name is stored as 50 Ls. The second
  // compute finds and updates that same row.
  const std::string longName(60, 'L');
  Compute(longName);
  Compute(longName);
  const std::string stored(50, 'L');
  EXPECT_EQ(RowsNamed(stored), 1);
  EXPECT_EQ(controller->ExperimentText(), stored);
  EXPECT_EQ(controller->Experiment()._NSimExperiment, stored);
}

TEST_F(ExperimentStoreTest, AFailedSaveIsToldAndTheRunStillShown) {
  // The database file cannot be replaced: a folder stands in its place.
  std::filesystem::remove(db.File());
  // A directory now stands where the file is written, so saving the file fails.
  std::filesystem::create_directory(db.File());
  db.dialogs.Clear();
  Compute("Fehlschlag");
  ASSERT_EQ(db.dialogs.Boxes().size(), 1u);
  EXPECT_EQ(db.dialogs.Boxes()[0].kind, DialogKind::Error);
  // rfind(prefix, 0) == 0 tests that the box text starts with the message built with an empty
  // reason.
  EXPECT_EQ(db.dialogs.Boxes()[0].text.rfind(SaveFailedMessage("Fehlschlag", ""), 0), 0u)
      << db.dialogs.Boxes()[0].text;
  // The run stays computed and shown even though the save failed.
  EXPECT_EQ(controller->State().text, "Resultate OK");
  // The posted header row stays in the data for the next save.
  EXPECT_EQ(RowsNamed("Fehlschlag"), 1);
  // Browse state shows that no edit is left pending after the failure.
  EXPECT_EQ(Header().State(), data::DataSetState::Browse);

  // A file save deferred until the result is shown is told all the same.
  controller->SetDeferFileSave(true);
  db.dialogs.Clear();
  Compute("Spaeter");
  // A deferred save shows no box after compute; the box appears only when the pending save runs.
  EXPECT_TRUE(db.dialogs.Boxes().empty());
  controller->SavePendingFile();
  ASSERT_EQ(db.dialogs.Boxes().size(), 1u);
  EXPECT_EQ(db.dialogs.Boxes()[0].text.rfind(SaveFailedMessage("Spaeter", ""), 0), 0u);
  // The pending flag is cleared even though the save failed.
  EXPECT_FALSE(controller->FileSavePending());
}

}  // namespace
}  // namespace vel::runs
