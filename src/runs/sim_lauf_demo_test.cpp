// The demo database as a newcomer meets it: every stored experiment of every
// simulation case holds its full results already, computes without a
// message to the same rows, and its header row, protocol and trace rows are
// stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/packet.h"
#include "platform/number_text.h"
#include "runs/runs_test_fixture.h"

namespace vel::runs {
namespace {

int NestedCount(data::Cursor& c) { return c.Active() ? c.RecordCount() : 0; }

// The presented rows of a cursor.
using Rows = std::vector<std::vector<data::Value>>;
Rows RowsOf(data::Cursor& c) {
  Rows rows;
  if (!c.Active() || c.List() == nullptr) return rows;
  for (int r = 0; r < c.RecordCount(); ++r) {
    std::vector<data::Value> row;
    for (int f = 0; f < c.FieldCount(); ++f) row.push_back(c.ValueOf(*c.RowAt(r), f));
    rows.push_back(row);
  }
  return rows;
}

// The same rows: texts and whole numbers equal, floats within the precision
// of the file (16 significant digits).
::testing::AssertionResult SameRows(const Rows& a, const Rows& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " rows against " << b.size();
  for (std::size_t r = 0; r < a.size(); ++r) {
    for (std::size_t f = 0; f < a[r].size() && f < b[r].size(); ++f) {
      const data::Value& x = a[r][f];
      const data::Value& y = b[r][f];
      const bool floats = x.kind() == data::Value::Kind::Float && y.kind() == data::Value::Kind::Float;
      const bool same =
          floats ? std::fabs(x.AsFloat() - y.AsFloat()) <= 1e-14 * std::max(1.0, std::fabs(y.AsFloat()))
                 : x.AsText() == y.AsText();
      if (!same)
        return ::testing::AssertionFailure()
               << "row " << r << " field " << f << ": " << x.AsText() << " against " << y.AsText();
    }
  }
  return ::testing::AssertionSuccess();
}

// The result rows stored under the experiment the simulation view stands on
// (the protocol texts aside: their tab stops follow the measured font).
struct StoredResults {
  Rows tracing, bkina, types;
  int protocols = 0;
};
StoredResults Stored(data::TSimDM& sim) {
  return {RowsOf(sim.ResTracingCDS), RowsOf(sim.ResBKINACDS), RowsOf(sim.ResBremsTypCDS),
          NestedCount(sim.ResVstupCDS)};
}

// The installed demo holds the full results of its nine stored experiments,
// as computing each of them first in a freshly opened run window gives them
// (make-demo computes them so, with German separators).
TEST(DemoDatabaseTest, TheStoredExperimentsHoldTheirFullResults) {
  ScopedFormatSettings german(FormatSettings{",", "."});
  testing::OpenDatabase db(testing::DemoDatabase());
  data::TSimDM& sim = db.modules.SimDM;
  std::vector<std::pair<std::int32_t, std::string>> experiments;
  {
    auto c = db.MakeController();
    for (const ListItem& sf : std::vector<ListItem>(c->SimFaelle())) {
      c->ChooseSimFall(sf.id);
      c->FillExperimentCombo();
      for (const std::string& name : c->ExperimentNames()) experiments.emplace_back(sf.id, name);
    }
  }
  ASSERT_EQ(experiments.size(), 9u);
  for (std::size_t i = 0; i < experiments.size(); ++i) {
    const auto& [simFall, name] = experiments[i];
    SCOPED_TRACE(name);
    sim::ScopedSimulationStore fresh;
    fresh->SetDialogs(&db.dialogs);
    SimLaufController c(*fresh, db.modules, db.dialogs, db.host, db.measurer, db.clock);
    c.LoadProjekt();
    c.ChooseSimFall(simFall);
    ASSERT_TRUE(LocateExperiment(sim, name));
    const StoredResults before = Stored(sim);
    EXPECT_EQ(before.protocols, 1);
    EXPECT_FALSE(sim.ResVstupCDS.FieldByName("resAlg").AsString().empty());
    EXPECT_GT(before.tracing.size(), 10u);
    EXPECT_EQ(before.types.size(), 1u);
    c.FillExperimentCombo();
    c.PickExperiment(static_cast<int>(i % 3));
    ASSERT_EQ(c.Experiment()._NSimExperiment, name);
    db.dialogs.Clear();
    ASSERT_EQ(c.Compute(), ComputeOutcome::Computed);
    EXPECT_TRUE(db.dialogs.Boxes().empty());
    ASSERT_TRUE(LocateExperiment(sim, name));
    const StoredResults after = Stored(sim);
    EXPECT_TRUE(SameRows(after.tracing, before.tracing));
    EXPECT_TRUE(SameRows(after.bkina, before.bkina));
    EXPECT_TRUE(SameRows(after.types, before.types));
    fresh->SetDialogs(nullptr);
  }
}

TEST(DemoDatabaseTest, EveryStoredExperimentComputesCleanlyAndIsStored) {
  testing::OpenDatabase db(testing::DemoDatabase());
  auto c = db.MakeController();
  ASSERT_EQ(c->SimFaelle().size(), 3u);
  int computed = 0;
  bool modes[3] = {};
  for (const ListItem& sf : std::vector<ListItem>(c->SimFaelle())) {
    c->ChooseSimFall(sf.id);
    c->FillExperimentCombo();
    const std::vector<std::string> names = c->ExperimentNames();
    ASSERT_EQ(names.size(), 3u) << sf.text;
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
  EXPECT_EQ(computed, 9);
  EXPECT_TRUE(modes[0] && modes[1] && modes[2]);

  // Everything reached the file: it reads back with the nine results.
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
  EXPECT_EQ(count(saved->Root(), "SimFallResult"), 9);
  EXPECT_EQ(count(saved->Root(), "ResVstup"), 9);
}

}  // namespace
}  // namespace vel::runs
