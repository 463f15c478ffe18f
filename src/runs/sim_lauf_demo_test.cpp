// The demo database as a newcomer meets it: every stored experiment of every
// simulation case computes without a message, and its header row, protocol
// and trace rows are stored.
#include <gtest/gtest.h>

#include <functional>

#include "data/packet.h"
#include "runs/runs_test_fixture.h"

namespace vel::runs {
namespace {

int NestedCount(data::Cursor& c) { return c.Active() ? c.RecordCount() : 0; }

TEST(DemoDatabaseTest, EveryStoredExperimentComputesCleanlyAndIsStored) {
  testing::OpenDatabase db(testing::DemoDatabase());
  auto c = db.MakeController();
  ASSERT_EQ(c->SimFaelle().size(), 4u);
  int computed = 0;
  bool modes[3] = {};
  for (const ListItem& sf : std::vector<ListItem>(c->SimFaelle())) {
    c->ChooseSimFall(sf.id);
    c->FillExperimentCombo();
    const std::vector<std::string> names = c->ExperimentNames();
    // The optimisation's case holds four experiments of mode 0.
    ASSERT_EQ(names.size(), sf.text == "Optimierung" ? 4u : 3u) << sf.text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      c->FillExperimentCombo();
      c->PickExperiment(static_cast<int>(i));
      db.dialogs.Clear();
      ASSERT_EQ(c->Compute(), ComputeOutcome::Computed);
      EXPECT_TRUE(db.dialogs.Boxes().empty()) << db.dialogs.Boxes().front().text;
      EXPECT_EQ(c->State().text, "Resultate OK");
      EXPECT_FALSE(c->State().messagesVisible) << c->State().messages;
      EXPECT_TRUE(c->State().summaryVisible);
      const sim::TVysledky& shown = db.store->ResultatAnzeige;
      ASSERT_TRUE(shown.Berechnet);
      EXPECT_EQ(shown.ResultsMeldung, sim::TResMeldung::rmOK);
      modes[c->Mode()] = true;

      // The stored rows of this experiment.
      data::TSimDM& sim = db.modules.SimDM;
      ASSERT_TRUE(LocateExperiment(sim, names[i]));
      EXPECT_EQ(sim.SimFallResultCDS.FieldByName("Flags").AsInteger(), c->Mode());
      EXPECT_FALSE(sim.SimFallResultCDS.FieldByName("ID_Gleis").IsNull());
      EXPECT_EQ(NestedCount(sim.ResVstupCDS), 1);
      EXPECT_EQ(NestedCount(sim.ResBremsTypCDS), 1);
      EXPECT_EQ(NestedCount(sim.ResTracingCDS), shown.NumVyst());
      ++computed;
    }
  }
  EXPECT_EQ(computed, 13);
  EXPECT_TRUE(modes[0] && modes[1] && modes[2]);

  // Everything reached the file: it reads back with every result.
  std::unique_ptr<data::Tree> saved = data::ReadPacketFile(db.File());
  std::function<int(const data::RowList&, const char*)> count = [&](const data::RowList& list,
                                                                    const char* table) {
    int n = list.Def().name == table ? list.Count() : 0;
    for (int r = 0; r < list.Count(); ++r)
      for (int col = 0; col < list.At(r)->Def().ColumnCount(); ++col)
        if (list.At(r)->Def().Column(col).type == data::FieldType::Nested)
          n += count(list.At(r)->NestedRows(col), table);
    return n;
  };
  EXPECT_EQ(count(saved->Root(), "SimFallResult"), 13);
  EXPECT_EQ(count(saved->Root(), "ResVstup"), 13);
}

}  // namespace
}  // namespace vel::runs
