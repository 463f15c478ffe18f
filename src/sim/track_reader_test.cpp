/*
 * Builds small project databases in memory and checks what GleisDatenEinlesen leaves in a TGleis
 * and which boxes it shows, in order. The fixture creates one project with every variant and a
 * two-row gradient table. Each test then adds section rows through the helpers and reads through
 * Read or ReadId, which reopen the read view on the tree. RecordingDialogs records every box and
 * gives scripted answers, so tests can compare both texts and button sets. Because SetUp can be
 * called again inside a test, several database layouts can be tried in one test body against the
 * same experiment's TGleis.
 */
#include "sim/track_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "data/project_builder.h"
#include "data/project_schema.h"
#include "sim/experiment.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using data::ProjectBuilder;
using data::Row;
using data::Value;
using testing::RecordingDialogs;

using namespace data::cells;

// A project with one track whose every variant exists: gradients from table
// position -50 to 250 (Xnull -50, Xend 300, Xgipf 50), no curves, switches,
// retarders or effect zones, one rolling-resistance and one air section.
class TrackReaderTest : public ::testing::Test {
 public:
  // Closing the view first lets a repeated SetUp replace tree_ without the view still open on the
  // old tree.
  void SetUp() override {
    // Every call starts a fresh database (some tests try several tracks).
    modules_.DataLoadDM.CloseView();
    tree_ = data::MakeEmptyProjectTree();
    b_ = std::make_unique<ProjectBuilder>(*tree_);
    root_ = &b_->Root();
    project_ = &b_->Add(*root_, "Projekten", {{"ProjektName", T("P")}});
    // Xgipf of the variant is read as the start position, so Xstart becomes -20 - Xnull = 30.
    neig_ = &b_->Add(*project_, "Neigung", {{"Name", T("N1")}, {"Xtot", F(1000)}, {"Xgipf", F(-20)}});
    bogen_ = &b_->Add(*project_, "Bogen", {{"Name", T("B1")}, {"Eps0", F(650)}, {"Eps1", F(55)}});
    weich_ = &b_->Add(*project_, "Weichen", {{"Name", T("W1")}, {"Kommentar", T("kw")}});
    roll_ = &b_->Add(*project_, "RollWider", {{"Name", T("R1")}, {"Kommentar", T("kr")}});
    luft_ = &b_->Add(*project_, "LuftWid", {{"Name", T("L1")}, {"Beta0", F(90)}, {"Vl", F(2)}});
    brems_ = &b_->Add(*project_, "Bremsen", {{"Name", T("BR")}, {"Kommentar", T("kb")}});
    wirk_ = &b_->Add(*project_, "WirkZonen", {{"Name", T("Z1")}, {"Kommentar", T("kz")}});
    // The first row's Xu of -50 becomes Xnull. The last Xo gives Xend = 250 + 50 = 300, and the
    // summit Xgipf = -Xnull = 50 in track positions.
    Neig(-50, 0, 25, 25);
    Neig(0, 250, 10, 10);
    gleis_ = &AddTrack("G1");
  }

  // A new gradient variant with these sections (no gradient) for the track.
  void ReplaceGradients(std::vector<std::pair<double, double>> sections) {
    // Replace repoints neig_ to the new variant, so later Neig calls without a variant also fill
    // it. Xnull then becomes the first new row's Xu; with no rows the reader reports missing
    // gradients.
    Replace(neig_, "Neigung", T("N2"));
    for (auto [xu, xo] : sections) Neig(xu, xo, 0, 0, neig_);
    b_->Set(*gleis_, {{"ID_Neig", I(Id(*neig_, "ID_Neig"))}});
  }

  Row& AddTrack(const char* name) {
    return b_->Add(*project_, "Gleis",
                   {{"Name", T(name)},
                    {"ID_Neig", I(Id(*neig_, "ID_Neig"))},
                    {"ID_Bogen", I(Id(*bogen_, "ID_Bogen"))},
                    {"ID_Weich", I(Id(*weich_, "ID_Weich"))},
                    {"ID_RollW", I(Id(*roll_, "ID_RollW"))},
                    {"ID_Luft", I(Id(*luft_, "ID_Luft"))},
                    {"ID_Brems", I(Id(*brems_, "ID_Brems"))},
                    {"ID_WirkZon", I(Id(*wirk_, "ID_WirkZon"))}});
  }

  static std::int32_t Id(const Row& r, const char* c) { return ProjectBuilder::Id(r, c); }

  // With variant null the row goes to neig_, which after ReplaceGradients is the replacement
  // variant.
  void Neig(double xu, double xo, double su, double so, Row* variant = nullptr) {
    b_->Add(variant ? *variant : *neig_, "NeigAbsch",
            {{"Xu", F(xu)}, {"Xo", F(xo)}, {"Su", F(su)}, {"So", F(so)}});
  }
  void Bogen(double xu, double xo, double r) {
    b_->Add(*bogen_, "BogenAbsch", {{"Xu", F(xu)}, {"Xo", F(xo)}, {"R", F(r)}});
  }
  void Weiche(double xu, double xo, double ww, double grenz = 0) {
    b_->Add(*weich_, "WeichAbsch", {{"Xu", F(xu)}, {"Xo", F(xo)}, {"Ww", F(ww)}, {"XGrenz", F(grenz)}});
  }
  void Roll(double xu, double xo, double w1, double w2) {
    b_->Add(*roll_, "RollAbsch", {{"Xu", F(xu)}, {"Xo", F(xo)}, {"Wru", F(w1)}, {"Wro", F(w2)}});
  }
  void Luft(double xu, double xo) {
    b_->Add(*luft_, "LuftAbsch", {{"Xu", F(xu)}, {"Xo", F(xo)}, {"Vlu", F(100)}, {"Vlo", F(100)}});
  }
  void Zone(double xu, double xo, const char* text) {
    b_->Add(*wirk_, "WirkAbsch", {{"Xu", F(xu)}, {"Xo", F(xo)}, {"Kommentar", T(text)}});
  }
  // A catalogue retarder type with one braking and one idle mass step.
  std::int32_t Type(const char* name, double a0 = 1, double force = 100) {
    Row& t = b_->Add(*root_, "BremsKatalog",
                     {{"Name", T(name)},
                      {"A0", F(a0)},
                      {"A1", F(0)},
                      {"A2", F(0)},
                      {"VausPlus", F(0.2)},
                      {"VausMinus", F(0.3)},
                      {"Kommentar", T("kk")}});
    Step(t, "BremsKrafte", "Bb", 0, 200, force);
    Step(t, "LeerLaufKraft", "Cc", 0, 200, 5);
    return Id(t, "ID_BauartKod");
  }
  void Step(Row& type, const char* table, const char* prefix, double gu, double go, double force) {
    Row& s = b_->Add(type, table, {{"Gu", F(gu)}, {"Go", F(go)}});
    // Columns Bb1..Bb9 or Cc1..Cc9 are the names ReadCurves builds from its prefix.
    for (int i = 1; i <= 9; ++i) b_->Set(s, {{(prefix + std::to_string(i)).c_str(), F(force + i)}});
  }
  // An xein of 0 means no entry point: the reader keeps Xein at 0 instead of shifting it by Xnull.
  void Retarder(std::int32_t type, double xu, double xo, double vaus = 2.5, double xein = 0) {
    b_->Add(*brems_, "BremsAbsch",
            {{"ID_BauartKod", I(type)},
             {"Xu", F(xu)},
             {"Xo", F(xo)},
             {"Vaus", F(vaus)},
             {"Xein", F(xein)},
             {"Wbr", F(100)},
             {"Wir", F(100)}});
  }

  // Opening the view on every read picks up rows added after SetUp. The experiment's TGleis is
  // used so that its tolerance _Q applies; the tolerance test relies on this.
  const TGleis& Read(Row* track = nullptr) {
    dialogs_.Clear();
    modules_.DataLoadDM.OpenOn(*tree_);
    GleisDatenEinlesen(exp_.Gleis(), Id(track ? *track : *gleis_, "ID_Gleis"), modules_.DataLoadDM, dialogs_);
    return exp_.Gleis();
  }
  const TGleis& ReadId(std::int32_t id) {
    dialogs_.Clear();
    modules_.DataLoadDM.OpenOn(*tree_);
    GleisDatenEinlesen(exp_.Gleis(), id, modules_.DataLoadDM, dialogs_);
    return exp_.Gleis();
  }
  // 999999 is an id that no variant of the fixture holds, so the locate of that variant fails.
  void Unlink(const char* column) { b_->Set(*gleis_, {{column, I(999999)}}); }
  void Replace(Row*& variant, const char* table, Value name) {
    variant = &b_->Add(*project_, table, {{"Name", std::move(name)}});
  }

  std::unique_ptr<data::Tree> tree_;
  std::unique_ptr<ProjectBuilder> b_;
  Row *root_, *project_, *neig_, *bogen_, *weich_, *roll_, *luft_, *brems_, *wirk_, *gleis_;
  RecordingDialogs dialogs_;
  data::DataModules modules_{dialogs_};
  TSimExperiment exp_;
};

// Only rows the fixture leaves empty are added here, so every kind has exactly one row and no
// bound is corrected.
TEST_F(TrackReaderTest, ReadsTheFrameAndEveryPlainSectionKindInTrackPositions) {
  Bogen(10, 30, 200);
  Weiche(20, 40, 3.5, 45);
  Zone(100, 120, "Talbremse");
  Roll(-50, 250, 100, 100);
  b_->Add(*luft_, "LuftAbsch", {{"Xu", F(-50)}, {"Xo", F(250)}, {"Vlu", F(100)}, {"Vlo", F(50)}});
  const TGleis& g = Read();
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.Texts().front();
  EXPECT_TRUE(g.DatenBereit());
  EXPECT_EQ(g.NNeig, "N1");
  EXPECT_DOUBLE_EQ(g.Xnull, -50);
  EXPECT_DOUBLE_EQ(g.Xend, 300);
  EXPECT_DOUBLE_EQ(g.Xgipf, 50);
  EXPECT_DOUBLE_EQ(g.Xstart, 30);     // -20 - Xnull
  EXPECT_DOUBLE_EQ(g.XtotNeig, 250);  // 1000 cut to Xend - Xgipf
  ASSERT_EQ(g.Nxs, 2);
  EXPECT_DOUBLE_EQ(g.X[0], 2);
  EXPECT_DOUBLE_EQ(g.X[1], 0);
  EXPECT_DOUBLE_EQ(g.X[2], 50);
  EXPECT_DOUBLE_EQ(g.X[3], 300);
  EXPECT_DOUBLE_EQ(g.S1[1], 25);
  EXPECT_EQ(g.Xs, g.X);
  EXPECT_DOUBLE_EQ(g.Epsio, 650);
  EXPECT_DOUBLE_EQ(g.Epsi1, 55);
  // Curve after the summit: points 0, 60, 80, 300.
  EXPECT_EQ(g.Nxr, 1);
  // The curve is track 60..80. Xr[1] = 0 < 60 inserts a straight piece first; the closing straight
  // point at Xend makes four points.
  ASSERT_EQ(g.Nbog, 4);
  EXPECT_EQ((std::vector<double>{g.Xr[1], g.Xr[2], g.Xr[3], g.Xr[4]}), (std::vector<double>{0, 60, 80, 300}));
  EXPECT_EQ((std::vector<double>{g.Rb[1], g.Rb[2], g.Rb[3]}), (std::vector<double>{0, 0.005, 0}));
  // 60 is not below the summit 50, so the summit is marked passed with nothing added.
  EXPECT_DOUBLE_EQ(g.Beta1g, 0);
  // One switch: between-piece 0..70, switch 70..90, clearance point 95, end.
  EXPECT_EQ(g.NWeich, "W1");
  EXPECT_EQ(g.KommWeich, "kw");
  EXPECT_EQ(g.Nxw, 1);
  // Switch 20..40 shifted by 50 is 70..90. Xw[1] = 0 <= 70 puts a between-piece first, and 45 + 50
  // gives the clearance point 95.
  EXPECT_DOUBLE_EQ(g.Xw[2], 70);
  EXPECT_DOUBLE_EQ(g.Xw[3], 90);
  EXPECT_DOUBLE_EQ(g.Xw[4], 300);
  EXPECT_DOUBLE_EQ(g.W[2], 3.5);
  EXPECT_DOUBLE_EQ(g.Xgrenz[3], 95);
  EXPECT_EQ(g.Nxwr, 1);
  EXPECT_DOUBLE_EQ(g.Xrw[2], 300);
  EXPECT_DOUBLE_EQ(g.Vlg, 2);
  EXPECT_DOUBLE_EQ(g.Vlo[1], 50);
  EXPECT_DOUBLE_EQ(g.Xl[2], 300);
  // Beta0 90 degrees in radians, plus Beta1g 0.
  EXPECT_DOUBLE_EQ(g.Beta10, std::numbers::pi / 2);
  ASSERT_EQ(g.Nxwi, 1);
  // The zone 100..120 shifted by 50.
  EXPECT_DOUBLE_EQ(g.XwiE[1], 150);
  EXPECT_DOUBLE_EQ(g.XwiA[1], 170);
  EXPECT_EQ(g.KommWirk[1], "Talbremse");
  EXPECT_EQ(g.Nxbr, 0);
  EXPECT_EQ(g.IbrStart, 0);
}

TEST_F(TrackReaderTest, CurvesBeforeAndAcrossTheSummitTurnTheWind) {
  // Track 10..30 lies wholly before the summit 50, so its whole length 20 times 1/200 adds to
  // Beta1g.
  Bogen(-40, -20, 200);  // track 10..30, wholly before the summit at 50
  // Track 90..110 starts beyond the summit, so the negative radius adds nothing.
  Bogen(40, 60, -100);   // after the summit: adds nothing
  const TGleis& g = Read();
  EXPECT_DOUBLE_EQ(g.Beta1g, 20 * 0.005);
  EXPECT_DOUBLE_EQ(g.Beta10, std::numbers::pi / 2 + 0.1);

  // A curve across the summit counts up to the summit only: (50 - 40) / 200.
  Replace(bogen_, "Bogen", T("B2"));
  b_->Set(*gleis_, {{"ID_Bogen", I(Id(*bogen_, "ID_Bogen"))}});
  // Track 40..70 crosses the summit 50, so only (50 - 40) * 0.005 counts.
  Bogen(-10, 20, 200);
  EXPECT_DOUBLE_EQ(Read().Beta1g, 10 * 0.005);
}

TEST_F(TrackReaderTest, TwoAdjacentSwitchesAlternateWithZeroLengthBetweenPieces) {
  // With one row 0..300, Xnull and the summit are 0 and Xend is 300.
  ReplaceGradients({{0, 300}});  // the summit at the track origin
  Weiche(0, 20, 4);
  Weiche(20, 40, 6);
  const TGleis& g = Read();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  // Switches use <=, so a switch starting exactly at the previous point still gets a zero-length
  // between-piece. Each switch therefore takes two points, where curves would take one.
  EXPECT_EQ((std::vector<double>{g.Xw[1], g.Xw[2], g.Xw[3], g.Xw[4], g.Xw[5], g.Xw[6]}),
            (std::vector<double>{0, 0, 20, 20, 40, 300}));
  EXPECT_EQ((std::vector<double>{g.W[1], g.W[2], g.W[3], g.W[4], g.W[5]}),
            (std::vector<double>{0, 4, 0, 6, 0}));
  // Without a clearance point the upper bound stands in.
  EXPECT_DOUBLE_EQ(g.Xgrenz[3], 20);
  EXPECT_DOUBLE_EQ(g.Xgrenz[5], 40);
  // Between-pieces get clearance point 0.
  EXPECT_DOUBLE_EQ(g.Xgrenz[4], 0);
}

// One table of bound corrections: the rows of one section table, the boxes
// expected in order, and what the reader keeps.
struct BoundCase {
  const char* name;
  std::function<void(TrackReaderTest&)> build;
  std::vector<std::string> boxes;
  std::function<void(const TGleis&)> check;
};

// The parameter indexes BoundCases(), so each case runs against a fresh fixture.
class BoundCorrectionTest : public TrackReaderTest, public ::testing::WithParamInterface<int> {};

const std::string kRN = "\r\n";

std::vector<BoundCase> BoundCases() {
  return {
      {"gradient within the tolerance",
       [](TrackReaderTest& t) {
         // 100.0005 exceeds the previous Xo 100 by less than the default tolerance 0.001, so no
         // warning is shown and the bound stays.
         t.ReplaceGradients({{0, 100}, {100.0005, 200}});
       },
       {},
       [](const TGleis& g) { EXPECT_DOUBLE_EQ(g.X[2], 100.0005); }},
      {"gradient gap",
       [](TrackReaderTest& t) {
         // Gradients close gaps as well (gapCheck), so 120 is pulled back to 100.
         t.ReplaceGradients({{0, 100}, {120, 200}});
       },
       {"Neigungsabschnitt Nr. 2 hat untere Grenze Xu= 120," + kRN +
        "die größer als die obere Grenze des vorherigen Abschnittes Xo= 100 ist." + kRN +
        " Die untere Grenze wird auf Xu= 100 gesetzt."},
       [](const TGleis& g) { EXPECT_DOUBLE_EQ(g.X[2], 100); }},
      {"curve gap is a straight piece",
       [](TrackReaderTest& t) {
         // Curves do not close gaps. Track points go 50 and 150 for the first curve, then a
         // straight piece 150..170 and the second curve up to 250, so k ends at 5 and Nbog is 6.
         t.Bogen(0, 100, 500);
         t.Bogen(120, 200, 500);
       },
       {},
       [](const TGleis& g) {
         // Track positions (Xnull -50): 50..150 curve, 150..170 straight, 170..250 curve.
         EXPECT_EQ((std::vector<double>{g.Xr[2], g.Xr[3], g.Xr[4], g.Xr[5]}),
                   (std::vector<double>{50, 150, 170, 250}));
         EXPECT_DOUBLE_EQ(g.Rb[3], 0);
         EXPECT_EQ(g.Nbog, 6);
       }},
      {"rolling-resistance overlap",
       [](TrackReaderTest& t) {
         // No rolling rows exist in the fixture, so these are rows 1 and 2. The overlap moves the
         // second Xu up to 100, giving 150 after adding 50. Xrw[3] is the closing Xend.
         t.Roll(0, 100, 1, 1);
         t.Roll(80, 150, 1, 1);
       },
       {"Rollwiderstandsabschnitt Nr. 2 hat untere Grenze Xu= 80," + kRN +
        "die kleiner als die obere Grenze des vorherigen Abschnittes Xo= 100 ist." + kRN +
        " Die untere Grenze wird auf Xu= 100 gesetzt."},
       [](const TGleis& g) {
         EXPECT_DOUBLE_EQ(g.Xrw[2], 150);
         EXPECT_DOUBLE_EQ(g.Xrw[3], 300);
       }},
      {"inverted bounds, then the next row is compared with the corrected bound",
       [](TrackReaderTest& t) {
         // Xnull is the raw first Xu 50. Row 1's Xo is raised to 50, and row 2 is checked against
         // that corrected bound, so no second warning follows. Xend = 60 - 50 = 10.
         t.ReplaceGradients({{50, 40}, {50, 60}});
       },
       {"Neigungsabschnitt Nr. 1 hat untere Grenze Xu= 50," + kRN +
        "die größer als die obere Grenze Xo= 40 ist." + kRN + " Die obere Grenze wird auf Xo= 50 gesetzt."},
       [](const TGleis& g) {
         EXPECT_DOUBLE_EQ(g.X[2], 0);
         EXPECT_DOUBLE_EQ(g.Xend, 10);
       }},
      {"a skid keeps its inverted bounds silently",
       [](TrackReaderTest& t) { t.Retarder(t.Type("a-Hem"), 30, 20); },
       {},
       [](const TGleis& g) {
         // Equal bounds 30..30 in track positions, 30 + 50.
         EXPECT_DOUBLE_EQ(g.Xbo[1], 80);
         EXPECT_EQ(g.Kod[1], 0);
         EXPECT_DOUBLE_EQ(g.A1[1], 0);  // a skid's reduction factors are not read (the catalogue has A0 1)
       }},
      {"a retarder overlap names the retarder row",
       [](TrackReaderTest& t) {
         std::int32_t type = t.Type("3Bal");
         t.Retarder(type, 10, 20);
         // 19 lies below the previous Xo 20, so it is raised to 20, which is 70 as a track
         // position.
         t.Retarder(type, 19, 30);
       },
       {"Bremseabschnitt Nr. 2 hat untere Grenze Xu= 19," + kRN +
        "die kleiner als die obere Grenze des vorherigen Abschnittes Xo= 20 ist." + kRN +
        " Die untere Grenze wird auf Xu= 20 gesetzt."},
       [](const TGleis& g) { EXPECT_DOUBLE_EQ(g.Xbu[2], 70); }},
  };
}

TEST_P(BoundCorrectionTest, CorrectsWithOneWarningPerCorrection) {
  // BoundCases() builds a new vector per call; the case is copied out of it.
  const BoundCase c = BoundCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  c.build(*this);
  const TGleis& g = Read();
  EXPECT_EQ(dialogs_.Texts(), c.boxes);
  for (const auto& box : dialogs_.Boxes()) EXPECT_EQ(box.kind, DialogKind::Warning);
  // Corrections only warn; they never refuse the run.
  EXPECT_TRUE(g.DatenBereit());
  c.check(g);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundCorrectionTest,
                         ::testing::Range(0, static_cast<int>(BoundCases().size())));

// A missing variant: its message, and whether the track stays ready after
// the answer.
struct MissingCase {
  const char* column;
  std::string text;
};

TEST_F(TrackReaderTest, MissingVariantsAskForImplicitValuesAndCancelRefusesTheRun) {
  const std::string implicit = " sind nicht vorhanden !\r\nwerden durch implizite Werte (";
  const std::vector<MissingCase> cases = {
      {"ID_Bogen", "Daten der Bogen" + implicit + "keine Bogen) ersetzt !"},
      {"ID_Weich", "Daten der Weichen" + implicit + "keine Weichen) ersetzt !"},
      {"ID_RollW", "Daten des Rollwiderstands" + implicit + "kein Rollwiderstand) ersetzt !"},
      {"ID_Luft", "Daten des Luftwiderstands" + implicit + "kein Luftwiderstand) ersetzt !"},
      {"ID_Brems", "Daten der Bremsen" + implicit + "keine Bremsen) ersetzt !"},
      {"ID_WirkZon", "Daten der Wirkzonen" + implicit + "keine Wirkzonen) ersetzt !"},
  };
  for (const MissingCase& c : cases) {
    for (DialogButton answer : {kButtonOk, kButtonCancel}) {
      SCOPED_TRACE(std::string(c.column) + (answer == kButtonOk ? " OK" : " Cancel"));
      // Each case needs a fresh track, since Unlink changes the fixture's track row.
      SetUp();  // a fresh track for every case
      Unlink(c.column);
      dialogs_.Clear();
      modules_.DataLoadDM.OpenOn(*tree_);
      // The scripted answer goes to the single missing-variant box that each case shows.
      dialogs_.Script({answer});
      GleisDatenEinlesen(exp_.Gleis(), Id(*gleis_, "ID_Gleis"), modules_.DataLoadDM, dialogs_);
      ASSERT_EQ(dialogs_.Boxes().size(), 1u);
      EXPECT_EQ(dialogs_.Boxes()[0].text, c.text);
      EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Warning);
      EXPECT_EQ(dialogs_.Boxes()[0].buttons, kButtonOk | kButtonCancel);
      EXPECT_EQ(exp_.Gleis().DatenBereit(), answer == kButtonOk);
    }
  }
}

TEST_F(TrackReaderTest, MissingVariantsLeaveNothingOfThePreviousTrack) {
  Bogen(-40, -20, 200);
  Weiche(20, 40, 3.5);
  Roll(-50, 250, 100, 100);
  Luft(-50, 250);
  Retarder(Type("3Bal"), 10, 20);
  Zone(10, 20, "z");
  const TGleis& g = Read();
  // These preconditions make sure the second read has something of the first track to clear.
  ASSERT_GT(g.Vlg, 0);
  ASSERT_EQ(g.Nxbr, 1);
  for (const char* c : {"ID_Bogen", "ID_Weich", "ID_RollW", "ID_Luft", "ID_Brems", "ID_WirkZon"}) Unlink(c);
  // g still refers to exp_.Gleis(), so the checks below see this second read.
  Read();
  EXPECT_TRUE(g.DatenBereit());  // every box answered OK
  EXPECT_EQ(dialogs_.Boxes().size(), 6u);
  EXPECT_EQ(g.NBogn, "");
  EXPECT_EQ(g.Nxr, 0);
  // One straight piece from the origin to the end of the track.
  EXPECT_EQ(g.Nbog, 2);
  EXPECT_DOUBLE_EQ(g.Xr[1], 0);
  EXPECT_DOUBLE_EQ(g.Xr[2], 300);
  EXPECT_DOUBLE_EQ(g.Rb[1], 0);
  EXPECT_DOUBLE_EQ(g.Beta1g, 0);
  EXPECT_EQ(g.Nxw, 0);
  EXPECT_EQ(g.KommWeich, "");
  EXPECT_EQ(g.Nxwr, 0);
  EXPECT_EQ(g.Nxl, 0);
  // No wind of the previous track: still air.
  EXPECT_DOUBLE_EQ(g.Vlg, 0);
  EXPECT_DOUBLE_EQ(g.Beta0, 0);
  // With the air variant missing, Beta10 is Beta1g alone, and Beta1g is 0 without curves.
  EXPECT_DOUBLE_EQ(g.Beta10, 0);
  EXPECT_EQ(g.Nxbr, 0);
  EXPECT_EQ(g.NBremsArt, 0);
  EXPECT_EQ(g.IbrStart, 0);
  EXPECT_EQ((std::vector<int>{g.Io1, g.Io2, g.Io3, g.Io4}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(g.Nxwi, 0);
  EXPECT_EQ(g.KommentWirk, "");
}

TEST_F(TrackReaderTest, AMissingGradientVariantOrTrackRowRefusesTheTrack) {
  // The other variants are still read, so more boxes may follow; only the first is checked.
  Unlink("ID_Neig");
  const TGleis& g = Read();
  ASSERT_FALSE(dialogs_.Boxes().empty());
  EXPECT_EQ(dialogs_.Boxes()[0].text, "Daten der Neigung sind nicht vorhanden !");
  EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Error);
  EXPECT_FALSE(g.DatenBereit());
  EXPECT_EQ(g.Nxs, 0);

  // A gradient variant without sections is no track either.
  ReplaceGradients({});
  // The variant exists, but the reader treats a table without rows like a missing variant.
  EXPECT_FALSE(Read().DatenBereit());
  EXPECT_EQ(dialogs_.Texts().front(), "Daten der Neigung sind nicht vorhanden !");

  // A track id the project does not hold: nothing of the track read before.
  SetUp();
  Retarder(Type("3Bal"), 10, 20);
  ASSERT_TRUE(Read().DatenBereit());
  ASSERT_EQ(g.Nxs, 2);
  // The track row itself is missing, so every count and name of the track read just before is
  // emptied.
  ReadId(999999);
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Daten des Gleises sind nicht vorhanden !"});
  EXPECT_FALSE(g.DatenBereit());
  EXPECT_EQ(g.Nxs, 0);
  EXPECT_EQ(g.Nxbr, 0);
  EXPECT_EQ(g.NNeig, "");
  EXPECT_EQ(g.NBrems, "");
}

TEST_F(TrackReaderTest, CapacitiesKeepTheRowsThatFitAndSayOnce) {
  struct Capacity {
    const char* name;
    std::function<void(TrackReaderTest&, int)> addRow;  // row i (0-based)
    int rows;
    std::string text;
    std::function<int(const TGleis&)> count;
    int expected;
  };
  const std::vector<Capacity> cases = {
      {"gradients", [](TrackReaderTest& t, int i) { t.Neig(250 + i, 251 + i, 0, 0); }, 99,
       "Zu viele Neigungsabschnitte !", [](const TGleis& g) { return g.Nxs; }, 100},
      {"rolling resistance", [](TrackReaderTest& t, int i) { t.Roll(i, i + 1, 1, 1); }, 50,
       "Zu viele Rollwiderstandsabschnitte !", [](const TGleis& g) { return g.Nxwr; }, 49},
      {"air", [](TrackReaderTest& t, int i) { t.Luft(i, i + 1); }, 21, "Zu viele Luftwiderstandsabschnitte !",
       [](const TGleis& g) { return g.Nxl; }, 20},
      // Curves with gaps need two points each: rows 1..24 fill points 2..49.
      {"curves", [](TrackReaderTest& t, int i) { t.Bogen(2 * i, 2 * i + 1, 100); }, 30,
       "Zu viele Bogenabschnitte !", [](const TGleis& g) { return g.Nxr; }, 24},
      {"switches", [](TrackReaderTest& t, int i) { t.Weiche(2 * i, 2 * i + 1, 1); }, 30,
       "Zu viele Weichenabschnitte !", [](const TGleis& g) { return g.Nxw; }, 24},
      {"effect zones", [](TrackReaderTest& t, int i) { t.Zone(i, i + 1, ""); }, 51,
       "Zu viele Wirkzonenabschnitte !", [](const TGleis& g) { return g.Nxwi; }, 50},
      {"retarders",
       [](TrackReaderTest& t, int i) {
         // static keeps the type id between calls; it is set again for row 0 of each run.
         static std::int32_t type = 0;
         if (i == 0) type = t.Type("3Bal");
         t.Retarder(type, i, i + 0.5);
       },
       51, "Zu viele Bremsen!", [](const TGleis& g) { return g.Nxbr; }, 50},
  };
  for (const Capacity& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (int i = 0; i < c.rows; ++i) c.addRow(*this, i);
    const TGleis& g = Read();
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(dialogs_.Boxes().front().kind, DialogKind::Error);
    EXPECT_EQ(c.count(g), c.expected);
  }
}

TEST_F(TrackReaderTest, TooManyRetardersIsSaidBeforeTheRowsAreChecked) {
  const std::int32_t type = Type("3Bal");
  Retarder(type, 10, 20);
  Retarder(type, 19, 30);  // overlaps the first
  // Rows 3..51 start at 40 and do not touch, so the only bound warning is the overlap of row 2.
  for (int i = 2; i < 51; ++i) Retarder(type, 10.0 * i + 20, 10.0 * i + 25);
  const TGleis& g = Read();
  EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{
                                  "Zu viele Bremsen!",
                                  "Bremseabschnitt Nr. 2 hat untere Grenze Xu= 19,\r\ndie kleiner als die "
                                  "obere Grenze des vorherigen Abschnittes Xo= 20 ist.\r\n Die untere "
                                  "Grenze wird auf Xu= 20 gesetzt."}));
  EXPECT_EQ(g.Nxbr, 50);
  // Row 50 is loop index 49, so Xu is 510 plus 50 for Xnull; row 51 is not taken.
  EXPECT_DOUBLE_EQ(g.Xbu[50], 10.0 * 49 + 20 + 50);  // row 50, as a track position
}

TEST_F(TrackReaderTest, ChainsCloseAtTheEndOfTheTrackEvenWhenFull) {
  // The 30 rows overflow after 24; the chain still ends with a straight piece to Xend at point 50.
  for (int i = 0; i < 30; ++i) Bogen(2 * i, 2 * i + 1, 100);
  const TGleis& g = Read();
  EXPECT_EQ(g.Nbog, 50);
  EXPECT_DOUBLE_EQ(g.Xr[50], 300);
  EXPECT_DOUBLE_EQ(g.Rb[49], 0);
}

TEST_F(TrackReaderTest, RetarderSectionsTakeTheirTypesFromTheCatalogue) {
  // The catalogue name is cut to 5 characters: 6BDx1.
  const std::int32_t bkina = Type("6BDx12");  // name cut to 5 characters
  const std::int32_t code8 = Type("8Rad");
  const std::int32_t conveyor = Type("9For");
  Retarder(bkina, -45, -40);        // before the summit: converted to code 3
  Retarder(bkina, 10, 20, 3.0, 5);  // the same type shares its slot
  Retarder(code8, 30, 40);
  Retarder(conveyor, 100, 200);
  // At(1) is the second catalogue row added, the 8Rad type.
  Row& b8 = *root_->NestedRows(root_->Def().IndexOf("BremsKatalog")).At(1);
  b_->Set(b8, {{"B0", F(1.5)}, {"C1", F(-2)}});
  const TGleis& g = Read();
  ASSERT_EQ(g.Nxbr, 4);
  EXPECT_EQ(g.NBrems, "BR");
  EXPECT_EQ(g.KommBrems, "kb");
  EXPECT_EQ(g.NBremsArt, 3);
  EXPECT_EQ((std::vector<int>{g.BremsArtNo[1], g.BremsArtNo[2], g.BremsArtNo[3], g.BremsArtNo[4]}),
            (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(g.Bremsen[1]->Name, "6BDx1");
  EXPECT_EQ(g.Bauart[2], "6BDx1");
  EXPECT_EQ((std::vector<int>{g.Kod[1], g.Kod[2], g.Kod[3], g.Kod[4]}), (std::vector<int>{3, 6, 8, 9}));
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{
                                  "Die Dateneingabe der Bremsen in Zulaufbereich kann \r\nkeine BKINA Bremse "
                                  "enthalten. Die Bremse 1\r\nwird auf Typ \"3\" umgewandelt.\r\n\r\n"});
  // Xu 10 and Xo 20 shift by Xnull -50 to 60 and 70; Xein 5 becomes 55.
  EXPECT_DOUBLE_EQ(g.Xbu[2], 60);
  EXPECT_DOUBLE_EQ(g.Xbo[2], 70);
  EXPECT_DOUBLE_EQ(g.Xein[2], 55);
  EXPECT_DOUBLE_EQ(g.Xein[1], 0);
  EXPECT_DOUBLE_EQ(g.Vaus[2], 3.0);
  EXPECT_DOUBLE_EQ(g.VausGleis[2], 3.0);
  EXPECT_DOUBLE_EQ(g.Vaus_plus[3], 0.2);
  EXPECT_DOUBLE_EQ(g.Vaus_minus[3], 0.3);
  EXPECT_DOUBLE_EQ(g.A1[2], 1);
  EXPECT_EQ(g.KommBrmar[2], "kk");
  // Code 8: the catalogue's coefficients replace the defaults.
  EXPECT_DOUBLE_EQ(g.FaB0[3], 1.5);
  // B1 was left empty in the catalogue, and once B0 is present all six coefficients are read, so 0
  // replaces the default.
  EXPECT_DOUBLE_EQ(g.FaB1[3], 0);
  EXPECT_DOUBLE_EQ(g.FdC1[3], -2);
  EXPECT_EQ(g.Lbr[3], 1);
  EXPECT_EQ(g.Lcbr[3], 1);
  EXPECT_DOUBLE_EQ(g.Bremsen[2]->Kraft[1][0], 200);
  EXPECT_DOUBLE_EQ(g.Bremsen[2]->Kraft[1][9], 109);
  EXPECT_DOUBLE_EQ(g.Bremsen[2]->Leer[1][1], 6);
  // A conveyor at the end is not used as a retarder; the first retarder
  // beyond the summit is retarder 2.
  EXPECT_EQ(g.Inxbr, 3);
  // Xbo[1] = 10 is not beyond the summit 50 and Xbo[2] = 70 is, so the main zone starts at
  // retarder 2.
  EXPECT_EQ(g.IbrStart, 2);
  EXPECT_EQ((std::vector<int>{g.Io1, g.Io2, g.Io3, g.Io4}), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(g.DatenBereit());
}

TEST_F(TrackReaderTest, RetardersBeforeTheSummitOnlyStartTheMainZoneBehindTheLast) {
  const std::int32_t t = Type("3Bal");
  Retarder(t, -45, -40);
  Retarder(t, -30, -20);
  const TGleis& g = Read();
  // Both Xbo (10 and 30) lie before the summit 50, so IbrStart is Nxbr + 1 = 3.
  EXPECT_EQ(g.IbrStart, 3);
}

TEST_F(TrackReaderTest, MassStepsMustRiseAndAtMostNineAreTaken) {
  Row& t = b_->Add(*root_, "BremsKatalog", {{"Name", T("3Ste")}, {"A0", F(1)}});
  Step(t, "BremsKrafte", "Bb", 0, 10, 100);
  // Go 10 does not exceed the previous 10, so the step is refused and its number is given as m + 1
  // = 2.
  Step(t, "BremsKrafte", "Bb", 10, 10, 100);  // does not rise: refused
  // These steps take Go 25, 35 and so on; steps 2..9 fill up to 95. The tenth row hits the limit
  // of nine and ends the reading with one message.
  for (int s = 2; s <= 10; ++s) Step(t, "BremsKrafte", "Bb", 10 * s, 10 * s + 5, 100);
  Step(t, "LeerLaufKraft", "Cc", 0, 30, 1);
  // Go 20 does not exceed 30; the idle table keeps one step.
  Step(t, "LeerLaufKraft", "Cc", 5, 20, 1);
  Retarder(Id(t, "ID_BauartKod"), 10, 20);
  const TGleis& g = Read();
  EXPECT_EQ(dialogs_.Texts(), (std::vector<std::string>{
                                  "Massenstufe Nr. 2 der Bremse 3Ste nicht grösser als die vorherige",
                                  "Anzahl der Massenstufen der Bremse 3Ste grosser als 9",
                                  "Massenstufe Nr. 2 des Leerlaufes 3Ste nicht grösser als die vorherige",
                              }));
  EXPECT_EQ(g.Bremsen[1]->NKraft, 9);
  EXPECT_DOUBLE_EQ(g.Bremsen[1]->Kraft[2][0], 25);
  EXPECT_DOUBLE_EQ(g.Bremsen[1]->Kraft[9][0], 95);
  EXPECT_EQ(g.Bremsen[1]->NLeer, 1);
  EXPECT_EQ(g.Lbr[1], 9);
}

TEST_F(TrackReaderTest, UnknownAndTooManyRetarderTypesRefuseTheRun) {
  Retarder(424242, 10, 20);
  const TGleis& g = Read();
  // An id the catalogue does not hold gives an empty name, hence the two spaces in the message.
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Daten der Bremse  sind unbekannt!"});
  EXPECT_FALSE(g.DatenBereit());
  EXPECT_EQ(g.BremsArtNo[1], 0);
  EXPECT_EQ(g.IDBauart[1], 0);
  EXPECT_EQ(g.NBremsArt, 0);

  // A type name that carries no type code.
  SetUp();
  Retarder(Type("X1"), 10, 20);
  EXPECT_FALSE(Read().DatenBereit());
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Daten der Bremse X1 sind unbekannt!"});

  // Sixteen types: one message, the track is not run.
  SetUp();
  // The sixteenth distinct type exceeds 15 slots. It is placed in slot 15 without taking it over,
  // so slot 15 keeps the name 3T14.
  for (int i = 0; i < 16; ++i) Retarder(Type(("3T" + std::to_string(i)).c_str()), 10 + i, 10.5 + i);
  EXPECT_FALSE(Read().DatenBereit());
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Zu viele Bremsentypen verwendet - max. !\r15 Typen möglich!"});
  EXPECT_EQ(g.NBremsArt, 15);
  EXPECT_EQ(g.BremsArtNo[16], 15);
  EXPECT_EQ(g.Bremsen[15]->Name, "3T14");

  // A sixteenth type that the catalogue does not know: the capacity is said
  // first, then the unknown type.
  SetUp();
  for (int i = 0; i < 15; ++i) Retarder(Type(("3T" + std::to_string(i)).c_str()), 10 + i, 10.5 + i);
  // The capacity check runs before the catalogue lookup, so both messages appear. UnknownType then
  // resets BremsArtNo to 0.
  Retarder(424242, 30, 31);
  EXPECT_FALSE(Read().DatenBereit());
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{"Zu viele Bremsentypen verwendet - max. !\r15 Typen möglich!",
                                      "Daten der Bremse  sind unbekannt!"}));
  EXPECT_EQ(g.BremsArtNo[16], 0);
}

TEST_F(TrackReaderTest, RefusedCoefficientChecksRefuseTheRunButReadingGoesOn) {
  // Code 2 with all reduction factors 0: Yes sets A0 to 1, No refuses the run.
  Retarder(Type("2Pol", 0), 10, 20);
  dialogs_.Script({kButtonNo});
  modules_.DataLoadDM.OpenOn(*tree_);
  GleisDatenEinlesen(exp_.Gleis(), Id(*gleis_, "ID_Gleis"), modules_.DataLoadDM, dialogs_);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].buttons, kButtonYes | kButtonNo);
  EXPECT_FALSE(exp_.Gleis().DatenBereit());
  EXPECT_EQ(exp_.Gleis().Nxwi, 0);  // the effect zones were still read
  dialogs_.Clear();
  dialogs_.Script({kButtonYes});
  // The view stays open from the first read, so the second read needs no new OpenOn.
  GleisDatenEinlesen(exp_.Gleis(), Id(*gleis_, "ID_Gleis"), modules_.DataLoadDM, dialogs_);
  EXPECT_TRUE(exp_.Gleis().DatenBereit());
  EXPECT_DOUBLE_EQ(exp_.Gleis().A1[1], 1);

  // A last retarder without braking force.
  SetUp();
  // force -1 gives Bb1..Bb9 = 0..8.
  Retarder(Type("3Nul", 1, -1), 10, 20);  // forces 0..8
  EXPECT_FALSE(Read().DatenBereit());
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Bremskraft der Bremse 3Nul soll nicht Null sein.\r\nDas "
                                     "Programm wird beendet."});
}

TEST_F(TrackReaderTest, BoundsAreComparedWithTheExperimentsTolerance) {
  exp_._Q = 0.1;
  // The gap is 0.05. With tolerance 0.1 it passes; with 0.01 it is closed with one warning.
  ReplaceGradients({{0, 100}, {100.05, 200}});
  Read();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  exp_._Q = 0.01;
  Read();
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
}

}  // namespace
}  // namespace vel::sim
