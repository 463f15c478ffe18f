/*
 * Checks that event codes become their texts and that a stored run of a small synthetic project
 * comes back as rows nested under the experiment's SimFallResult row. The fixture builds a project
 * tree, opens the simulation view on it and fills the global store with track, group, trace and
 * retarder records. Each test then changes that data where needed, calls ResultateSpeichern and
 * reads the nested ResTracing, ResBKINA, ResBremsTyp and ResVstup rows back by column name. Other
 * tests call section 0 on its own, or break posting through BeforePost hooks, to see the reports
 * and the cursor state.
 */
#include "sim/result_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/rtf.h"
#include "sim/fake_measurer.h"
#include "sim/sim_fixtures.h"
#include "sim/takeover.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using data::ProjectBuilder;
using data::Row;
using data::Value;

TEST(EreignisTextTest, TextsOfTheEventCodes) {
  struct Case {
    int code;
    double x;
    const char* text;
  };
  // 2.07 checks that the retarder is rounded rather than truncated: Frac(2.07) * 100 comes out
  // near 7 but not exactly 7. Codes 0 and 14 lie outside 1..13 and give the empty text.
  for (const Case& c : std::vector<Case>{
           {1, 3.12, "Einlauf Achse 3 auf Bremse 12"},
           {1, 2.07, "Einlauf Achse 2 auf Bremse 7"},
           {2, 120.12, "Auslauf Achse 120 aus Bremse 12"},
           {3, 5, "Ausschalten   der Bremse 5"},
           {4, 5, "Einschalten   der Bremse 5"},
           {5, 0, "Ablösepunkt  "},
           {6, 0, "Stillstand   "},
           {7, 0, "Aufpufferung "},
           {8, 1.5, "Ende Teilschritt"},
           {9, 2.01, "Einlauf Achse"},
           {10, 2.01, "Auslauf Achse"},
           {11, 0, "Einlauf auf Hemmschuh"},
           {12, 0, "Stillstand - Hemmschuh"},
           {13, 0, "Zielposition erreicht"},
           {0, 1, ""},
           {14, 1, ""},
       }) {
    EXPECT_EQ(EreignisText(c.code, c.x), c.text) << c.code << " " << c.x;
  }
}

// A project with one simulation case and one stored experiment header row,
// seen through the simulation view; the store holds a small synthetic run.
class ResultProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Row& root = b_.Root();
    Row& project = b_.Add(root, "Projekten", {{"ProjektName", Value::Text("P")}});
    Row& fall = b_.Add(project, "SimulationsFall", {{"Name", Value::Text("Fall")}});
    // The header's SimExpName matches d.NSimExperiment below, and every result row is nested under
    // this row.
    header_ = &b_.Add(fall, "SimFallResult", {{"SimExpName", Value::Text("Exp 1")}});
    modules_.SimDM.OpenOn(*tree_);
    store_.SetDialogs(&dialogs_);

    TGleis g;
    fixtures::SetGradients(g, {{-60, 0, 20, 20}, {0, 300, 5, 5}});
    const int t3 = fixtures::AddRetarderType(g, "3Bal", 50, fixtures::ConstantForce(800));
    const int t6 = fixtures::AddRetarderType(g, "6DBK", 50, fixtures::ConstantForce(800));
    // With BKINABasis 1 the records cover retarders 2..5, whose types are 6DBK, 3Bal, 6DBK and
    // 6DBK. With base 0 they cover retarders 1..4: 3Bal, 6DBK, 3Bal, 6DBK.
    fixtures::SetRetarders(g, {{-40, -30, 1, t3},
                               {20, 30, 2, t6},
                               {40, 50, 2, t3},
                               {60, 70, 2, t6},
                               {80, 90, 2, t6},
                               {100, 110, 2, t6}});
    g.NNeig = "N1";
    GleisDatenUebernehmen(store_, g);
    AblaufDaten run = fixtures::Run("Lauf", 2, fixtures::WagonSpec{});
    ASSERT_TRUE(WagenGruppeEinlesen(store_, group_, &run, true, 0.0, 0));

    // Plain rows at 100 m (wind 2) and 104 m (wind 4) with an event between,
    // then a plain row, and two event rows at the end of the trace.
    VelData& d = store_.data;
    StepArrays& a = *d.Trace;
    struct TraceRow {
      double dist, vluft;
      int code;
    };
    // Events sit at 101 m (code 1), 106 m (code 4) and 106.5 m (code 2). Interpolating at 101 m
    // between 100 m (2.0) and 104 m (4.0) gives 2.0 + 1/4 * 2.0 = 2.5.
    const std::vector<TraceRow> rows = {{100, 2.0, 0}, {101, 3.12, 1}, {104, 4.0, 0},
                                        {105, 4.5, 0}, {106, 5, 4},    {106.5, 120.12, 2}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      a.Dist[r] = rows[i].dist;
      a.Vluft[r] = rows[i].vluft;
      a.TeilSchr[r] = static_cast<std::uint8_t>(rows[i].code);
      // Each column is a simple multiple of the row number, so the stored values can be checked by
      // hand. For example, row 1 has Besch -0.1, Bbrems -0.01, Bluft -0.001 and Gesch 2.9.
      a.Besch[r] = -0.1 * r;
      a.Bbrems[r] = -0.01 * r;
      a.Bluft[r] = -0.001 * r;
      a.Gesch[r] = 3 - 0.1 * r;
      a.Zeit[r] = r;
      a.Vrelat[r] = 1.5;
    }
    // TraceFilled reaches two rows past the run, but NVyst limits the stored trace to 6 rows.
    d.TraceFilled = static_cast<int>(rows.size()) + 2;
    d.NVyst = static_cast<int>(rows.size());
    d.IvBKINA = 2;
    for (int n = 1; n <= 2; ++n) {
      TBKINA& k = (*d.BKINARes)[n];
      k.Kv = 10 * n;
      k.X = 50.0 + n;
      // 99 is the value BKINAZeile writes for a slot with no acting code-6 retarder. It is stored
      // unchanged as Bremse2.
      k.Bki[1] = -0.5;
      k.Bki[2] = 99.0;
      k.Nb[1] = 4;
      k.Bki0 = 0.1;
      k.Sbkb = -0.2;
      k.Sbkm = -0.3;
    }
    // BKINAFilled is one past the last record, the same value BKINAZeile keeps with
    // max(BKINAFilled, IvBKINA + 1).
    d.BKINAFilled = 3;
    d.BKINABasis = 1;  // the records describe retarders 2 to 5
    d.NSimExperiment = "Exp 1";
    // Release point of the run: row 3 at 12.50 m after 4.25 s. Section 0 prints it in its
    // Ablösepunkt line.
    store_.engine.AbloeseZeile[1] = 3;
    store_.engine.AbloeseX[1] = 12.5;
    store_.engine.AbloeseT[1] = 4.25;
  }

  // Reads the rows of a nested table under the header row, looked up by the table's name.
  data::RowList& Nested(const char* table) { return header_->NestedRows(header_->Def().IndexOf(table)); }
  static double Get(const Row& r, const char* column) { return r.Cell(r.Def().IndexOf(column)).AsFloat(); }
  static std::string Text(const Row& r, const char* column) {
    return r.Cell(r.Def().IndexOf(column)).AsText();
  }
  static bool IsNull(const Row& r, const char* column) { return r.Cell(r.Def().IndexOf(column)).IsNull(); }

  std::int32_t Store() {
    return ResultateSpeichern(store_, modules_.SimDM, group_, measurer_, clock_, dialogs_);
  }

  // Uses "." as the decimal separator, so the protocol prints numbers such as 12.50 and 1.2000.
  ScopedFormatSettings format_{FormatSettings{".", ","}};
  std::unique_ptr<data::Tree> tree_ = data::MakeEmptyProjectTree();
  ProjectBuilder b_{*tree_};
  Row* header_ = nullptr;
  testing::RecordingDialogs dialogs_;
  data::DataModules modules_{dialogs_};
  SimulationStore store_;
  TWagenGruppeN group_;
  FakeMeasurer measurer_;
  fixtures::FixedClock clock_;
};

TEST_F(ResultProtocolTest, StoresTraceRowsWithEventTextsAndInterpolatedWind) {
  const std::int32_t id = Store();
  EXPECT_EQ(id, ProjectBuilder::Id(*header_, "ID_Result"));
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.Texts().front();
  data::RowList& trace = Nested("ResTracing");
  ASSERT_EQ(trace.Count(), 6);
  const Row& first = *trace.At(0);
  EXPECT_EQ(Get(first, "ID_Result"), id);
  EXPECT_EQ(Get(first, "Schritt"), 1);
  EXPECT_EQ(Get(first, "DistanzSpitze"), 100);
  EXPECT_DOUBLE_EQ(Get(first, "BeschlGesamt"), -0.1);
  // Without the retarders, with the air: -0.1 - (-0.01) + (-0.001).
  EXPECT_DOUBLE_EQ(Get(first, "BeschlBO"), -0.1 + 0.01 - 0.001);
  EXPECT_DOUBLE_EQ(Get(first, "BeschlBrems"), -0.01);
  EXPECT_DOUBLE_EQ(Get(first, "Geschwind"), 2.9);
  EXPECT_DOUBLE_EQ(Get(first, "Zeit"), 1);
  EXPECT_DOUBLE_EQ(Get(first, "BeschlLuft"), -0.001);
  EXPECT_DOUBLE_EQ(Get(first, "GeschwLuft"), 2.0);
  EXPECT_DOUBLE_EQ(Get(first, "GeschwRelLuft"), 1.5);
  // A plain row (code 0) stores a single blank as its event text.
  EXPECT_EQ(Text(first, "Udalost"), " ");
  // The event at 101 m between plain rows at 100 m (2.0) and 104 m (4.0).
  const Row& event = *trace.At(1);
  EXPECT_EQ(Text(event, "Udalost"), "Einlauf Achse 3 auf Bremse 12");
  EXPECT_DOUBLE_EQ(Get(event, "GeschwLuft"), 2.5);
  EXPECT_DOUBLE_EQ(store_.data.Trace->Vluft[2], 2.5);  // written back
  // Event rows at the end with no plain row after them: the earlier plain row's wind.
  EXPECT_EQ(Text(*trace.At(4), "Udalost"), "Einschalten   der Bremse 5");
  // No plain row follows the code-4 event at 106 m, so it takes the wind 4.5 of the plain row at
  // 105 m.
  EXPECT_DOUBLE_EQ(Get(*trace.At(4), "GeschwLuft"), 4.5);
  // 31 characters cut to the column's 30.
  EXPECT_EQ(Text(*trace.At(5), "Udalost"), "Auslauf Achse 120 aus Bremse 1");
  EXPECT_DOUBLE_EQ(Get(*trace.At(5), "GeschwLuft"), 4.5);
}

TEST_F(ResultProtocolTest, EventWindAtTheStartOfTheTraceAndBetweenRowsAtOneDistance) {
  StepArrays& a = *store_.data.Trace;
  const struct {
    double dist, vluft;
    int code;
  } rows[] = {{99, 7.0, 5}, {100, 2.0, 0}, {100, 0.0, 8}, {100, 6.0, 0}};
  for (int r = 1; r <= 4; ++r) {
    a.Dist[r] = rows[r - 1].dist;
    a.Vluft[r] = rows[r - 1].vluft;
    a.TeilSchr[r] = static_cast<std::uint8_t>(rows[r - 1].code);
  }
  // Clears rows 5 and 6 that SetUp filled, so only the four rows above carry data.
  for (int r = 5; r <= 6; ++r) a.Dist[r] = a.Vluft[r] = a.TeilSchr[r] = 0;
  // The stored trace now covers four rows: an event, a plain row, an event and a plain row, all at
  // 99 m or 100 m.
  store_.data.NVyst = 4;
  Store();
  data::RowList& trace = Nested("ResTracing");
  ASSERT_EQ(trace.Count(), 4);
  // No plain row before the first event: the wind of the first plain row
  // after it, as the results grid shows it (not extrapolated from row 0,
  // which holds distance 0 and wind 0).
  EXPECT_DOUBLE_EQ(Get(*trace.At(0), "GeschwLuft"), 2.0);
  // Two plain rows at one distance: the earlier one's wind.
  EXPECT_DOUBLE_EQ(Get(*trace.At(2), "GeschwLuft"), 2.0);
}

TEST_F(ResultProtocolTest, StoresRetarderRecordsAndTheNamesOfTheRecordedRetarders) {
  Store();
  data::RowList& records = Nested("ResBKINA");
  // Record 2 of the fixture: Kv 20 becomes Schritt and X 52 becomes DistanzSpitze.
  ASSERT_EQ(records.Count(), 2);
  const Row& r = *records.At(1);
  EXPECT_EQ(Get(r, "Schritt"), 20);
  EXPECT_DOUBLE_EQ(Get(r, "DistanzSpitze"), 52);
  EXPECT_DOUBLE_EQ(Get(r, "Bremse1"), -0.5);
  EXPECT_DOUBLE_EQ(Get(r, "Bremse2"), 99);
  EXPECT_DOUBLE_EQ(Get(r, "AnzahlAchs1"), 4);
  // Nb[4] was never set, so AnzahlAchs4 holds 0.
  EXPECT_DOUBLE_EQ(Get(r, "AnzahlAchs4"), 0);
  EXPECT_DOUBLE_EQ(Get(r, "BeschlOhneBKINA"), 0.1);
  EXPECT_DOUBLE_EQ(Get(r, "ZulasVerBschl"), -0.2);
  EXPECT_DOUBLE_EQ(Get(r, "VerwBeschl"), -0.3);
  // Records of retarders 2..5 (base 1): code 6, 3, 6, 6.
  data::RowList& types = Nested("ResBremsTyp");
  ASSERT_EQ(types.Count(), 1);
  EXPECT_EQ(Text(*types.At(0), "BremsName1"), "6DBK");
  // Retarder 3 is of type 3Bal, so its slot leaves BremsName2 null.
  EXPECT_TRUE(IsNull(*types.At(0), "BremsName2"));
  EXPECT_EQ(Text(*types.At(0), "BremsName3"), "6DBK");
  EXPECT_EQ(Text(*types.At(0), "BremsName4"), "6DBK");
}

TEST_F(ResultProtocolTest, ARunWithoutRecordsStillWritesTheTypeRow) {
  // With no records and base 0, the type row still names the retarders 1..4. Only the 6DBK slot 2
  // gets a name.
  store_.data.IvBKINA = 0;
  store_.data.BKINABasis = 0;
  Store();
  EXPECT_EQ(Nested("ResBKINA").Count(), 0);
  ASSERT_EQ(Nested("ResBremsTyp").Count(), 1);
  const Row& t = *Nested("ResBremsTyp").At(0);
  EXPECT_TRUE(IsNull(t, "BremsName1"));
  EXPECT_EQ(Text(t, "BremsName2"), "6DBK");
}

TEST_F(ResultProtocolTest, TheProtocolRowHoldsTenSectionsAsRtf) {
  Store();
  data::RowList& vstup = Nested("ResVstup");
  ASSERT_EQ(vstup.Count(), 1);
  const Row& row = *vstup.At(0);
  const auto general = RtfReader(Text(row, "resAlg")).PlainLines();
  ASSERT_GT(general.size(), 3u);
  EXPECT_EQ(general[1], "SIMEXPERIMENT: Exp 1\t\tDATUM: 16.12.2026\t\tZEIT: 05:42");
  EXPECT_EQ(RtfReader(Text(row, "resWagGr")).PlainLines()[1], "Eingabedaten der Wagengruppen: Lauf");
  EXPECT_EQ(RtfReader(Text(row, "resNeig")).PlainLines()[1], "Eingabedaten der Neigungen: N1");
  // The retarder-type heading ends in an empty name after the colon.
  EXPECT_EQ(RtfReader(Text(row, "resBremBau")).PlainLines()[1],
            "Eingabedaten der BremsenBauarten - Bremskräfte: ");
  for (const char* column : {"resBogen", "resWeich", "resRoll", "resLuft", "resBrems", "resWirk"}) {
    // Sections for elements the project does not have hold only a line of two blanks.
    EXPECT_EQ(RtfReader(Text(row, column)).PlainLines()[0], "  ") << column;
  }
}

TEST_F(ResultProtocolTest, SectionZeroSummarisesExperimentAndRun) {
  SaveForm form;
  ProtokollSimExperiment(form, store_, group_, measurer_, clock_);
  const ProtocolText& t = *form.ProtokollEdit(0);
  const auto lines = t.PlainLines();
  // The protocol's separator lines are 88 underscores; the comment box uses 88 asterisks.
  const std::string bar(88, '_');
  const std::vector<std::string> head = {
      " ",
      "SIMEXPERIMENT: Exp 1\t\tDATUM: 16.12.2026\t\tZEIT: 05:42",
      bar,
      " ",
      "\tWAGEN:\tLauf\tAnzahl der Wagen:\t  2",
      "\tNEIGUNGEN:\tN1\tAnzahl der Neigungen:\t  2",
      "\tBOGEN:\t\tAnzahl der Bogen:\t  0",
      "\tWEICHEN:\t\tAnzahl der Weichen:\t  0",
      "\tROLLWIDERSTAND:\t\tAnzahl der Rolwiderst:\t  0",
      "\tLUFTWIDERSTAND:\t\tAnzahl der Luftwiderst:\t  0",
      "\tBREMSEN:\t\tAnzahl der Bremsen:\t  6",
      "\tWIRKZONEN:\t\tAnzahl der Wirkzonen:\t  0",
      bar,
      " ",
      "\tAbdrückgeschwindigkeit:\t  1.20\t[m/s]",
      "\tLänge des Zirivoes:\t 27.20\t[m]",
      "\tAbszisse des Schwerpunktes:\t 13.60\t[m]",
      "\tGesamtgewicht des Zirivoes:\t160.00\t[t]",
      "\tMassenfaktor Fmq:\t107.034\t[kg/t.s^2/m]",
      bar,
      " ",
      " ",
      " ",
      "RESULTATE:",
      " ",
      "\tEREIGNIS\tim SCHRITT\tWEG\tBESCHLEUN.\tGESCHWIND.\tZEIT",
      "\t\tNr.\tSPITZE\tGESAMT",
      "\t\t\t[m]\t[m/sec^2]\t[m/sec]\t[sec]",
      bar,
      " ",
      "\tAblösepunkt\t      3\t  12.50\t  0.00000\t   1.2000\t  4.2500",
      bar,
      " ",
      " ",
      " Kommentar:",
      " " + std::string(88, '*') + " ",
      " ",
      " ",
      " " + std::string(88, '*') + " ",
      " ",
  };
  EXPECT_EQ(lines, head);
  // Converts each tab stop of a line from twips to points (20 twips per point), so the widths from
  // FakeMeasurer can be compared.
  auto stops = [&t](std::size_t line) {
    std::vector<int> out;
    for (const TabStop& s : t.Lines()[line].stops) out.push_back(s.position_twips / 20);
    return out;
  };
  // 10, 10 + w("ROLLWIDERSTAND: ") + 10 = 100, + w(25 X and a blank) + 10 = 240, + w("Anzahl der Luftwiderst:
  // ") + w("XXX ") = 380.
  EXPECT_EQ(stops(4), (std::vector<int>{10, 100, 240, 380}));
  // The last stop of the count line is right-aligned, so the counts line up on their right edge.
  EXPECT_EQ(t.Lines()[4].stops.back().alignment, TabAlignment::kRight);
  // 10, 10 + w("Abszisse des Schwerpunktes:") + w("XXXXXX ") = 180, + w("XXXXXXX ") = 220.
  EXPECT_EQ(stops(14), (std::vector<int>{10, 180, 220}));
  // P1 = 10 + 70 + 20 = 100, P2 = 175, P3 = 230, P4 = 305, P5 = 380, P6 = 425.
  EXPECT_EQ(stops(25), (std::vector<int>{10, 137, 202, 267, 342, 402}));
  EXPECT_EQ(stops(30), (std::vector<int>{10, 137, 202, 257, 332, 392}));
}

TEST_F(ResultProtocolTest, RowsThatCannotBePostedAreReportedOncePerTable) {
  int attempts = 0;
  // Fails steps 2 and 3 of the trace. The count of attempts shows that each of the 6 rows is still
  // tried after a failure.
  modules_.SimDM.ResTracingCDS.BeforePost = [&attempts](data::Cursor& c) {
    ++attempts;
    const int step = c.FieldByName("Schritt").AsInteger();
    if (step == 2 || step == 3) throw DatabaseError("Schlüssel doppelt");
  };
  modules_.SimDM.ResBKINACDS.BeforePost = [](data::Cursor& c) {
    if (c.FieldByName("Schritt").AsInteger() == 20) throw DatabaseError("Schritt 20 doppelt");
  };
  Store();
  EXPECT_EQ(attempts, 6);
  EXPECT_EQ(Nested("ResTracing").Count(), 4);
  EXPECT_EQ(Nested("ResBKINA").Count(), 1);
  // One message per table, giving the number of failed rows and only the first error. For a single
  // row the text uses "wurde 1 Zeile".
  EXPECT_EQ(
      dialogs_.Texts(),
      (std::vector<std::string>{
          "Beim Speichern der Tabelle ResTracing wurden 2 Zeilen nicht gespeichert:\r\nSchlüssel doppelt",
          "Beim Speichern der Tabelle ResBKINA wurde 1 Zeile nicht gespeichert:\r\nSchritt 20 doppelt"}));
  // After the failed posts the cursor is back in Browse and its controls are enabled again.
  EXPECT_EQ(modules_.SimDM.ResTracingCDS.State(), data::DataSetState::Browse);
  EXPECT_FALSE(modules_.SimDM.ResTracingCDS.ControlsDisabled());
}

TEST_F(ResultProtocolTest, WithoutAStoredExperimentNothingIsWritten) {
  // With the SimFallResult row gone there is no row to nest the results under. ResultateSpeichern
  // throws DatabaseError.
  tree_->DeleteRow(*header_);
  EXPECT_THROW(Store(), DatabaseError);
}

}  // namespace
}  // namespace vel::sim
