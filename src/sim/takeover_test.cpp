// Taking over experiment, track and wagon groups into the global data.
#include "sim/takeover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/sim_fixtures.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using fixtures::WagonSpec;

// Each test owns a store that is not installed as the process's store, and the group functions
// receive it directly.
class TakeoverTest : public ::testing::Test {
 protected:
  // Error boxes go to the recorder, so tests can read their texts and kinds.
  void SetUp() override { store_.SetDialogs(&dialogs_); }
  TWagenGruppeN& group() { return store_.Wagengruppe1; }
  SimulationStore store_;
  testing::RecordingDialogs dialogs_;
};

TEST_F(TakeoverTest, GroupOfTwoFourAxleWagons) {
  // Two default wagons: four axles each, Vu 2, gaps 1.8, 6 and 1.8, Hu 2, axle load 20, Rho 5,
  // front area 9.
  AblaufDaten run = fixtures::Run("Zug A", 2, WagonSpec{}, 9.0);
  for (int i = 0; i < 10; ++i) run.ct[static_cast<std::size_t>(i)] = 0.1 * (i + 1);
  // The second wagon gets axle load 10 and basic resistance 3; the first keeps 20.
  run.Wagen[1].G = 10.0;
  run.Wagen[1].W0grund = 3.0;
  // A new group with gVorgabe 0, so every wagon keeps its own axle load.
  ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0x00FF00));
  const TWagenGruppeN& g = group();
  EXPECT_EQ(g.WagenAnzahl(), 2);
  EXPECT_EQ(g.NAchs, 8);
  EXPECT_EQ(g.NameWG, "Zug A");
  EXPECT_EQ(store_.data.NameWG, "Zug A");
  // Axles: Vu 2, gaps 1.8, 6, 1.8; wagon length 2 + 9.6 + 2 = 13.6.
  const double axles[] = {2.0, 3.8, 9.8, 11.6, 15.6, 17.4, 23.4, 25.2};
  // Wagon 2 starts at 13.6, so its axles are wagon 1's positions plus 13.6.
  for (int k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(g.Abszisse[k], axles[k - 1]) << k;
  EXPECT_EQ(g.Abszisse[9], 1000000.0);  // end marker
  // NAchs + 2 elements: index 0 is unused and index 9 holds the end marker.
  EXPECT_EQ(g.Abszisse.size(), 10u);
  // The last wagon's front, 13.6, plus its own length, 13.6.
  EXPECT_DOUBLE_EQ(g.Sx, 27.2);
  // 4 axles times 20 plus 4 axles times 10.
  EXPECT_DOUBLE_EQ(g.Sg, 80.0 + 40.0);
  EXPECT_DOUBLE_EQ(g.WGMasse, 120.0);
  // Centre of gravity: sum(abscissa * load) / weight.
  EXPECT_DOUBLE_EQ(g.Oq, (20.0 * (2.0 + 3.8 + 9.8 + 11.6) + 10.0 * (15.6 + 17.4 + 23.4 + 25.2)) / 120.0);
  // (1 + 0.01 * 5) * 101.9368.
  EXPECT_DOUBLE_EQ(g.ReadWagen(1).Fm, 1.05 * 101.9368);  // Rho 5: 107.03364
  // The Sg-weighted mean of equal Fm values is that same Fm.
  EXPECT_DOUBLE_EQ(g.Fmq, 1.05 * 101.9368);
  // Equal loads at 2, 3.8, 9.8 and 11.6 within the wagon: 27.2 / 4 = 6.8.
  EXPECT_DOUBLE_EQ(g.ReadWagen(2).Oq, 6.8);  // within the wagon
  EXPECT_EQ(g.AchsenLast[5], 10.0);
  EXPECT_EQ(g.RadDurchMesser[1], 920.0);
  // G is overwritten for each wagon read, so the last one wins.
  EXPECT_EQ(g.G, 10.0);  // the wagon read last
  EXPECT_DOUBLE_EQ(g.Ct[0], 0.1);
  EXPECT_DOUBLE_EQ(g.Ct[9], 1.0);
  // Ct[10] is filled from ct[8], not read from the run.
  EXPECT_DOUBLE_EQ(g.Ct[10], g.Ct[8]);  // 100 degrees mirror 80 degrees
  EXPECT_EQ(g.Fl, 9.0);
  EXPECT_EQ(g.Barva, 0x00FF00u);
  EXPECT_EQ(store_.data.MaxAchsLast, 20.0);
  EXPECT_EQ(store_.data.AnzahlWagen, 2);
  EXPECT_DOUBLE_EQ(store_.data.LaengeWG, 27.2);
  // W0Wagen is indexed by wagon number; slots past the wagon count are zero.
  EXPECT_EQ(store_.data.W0Wagen[2], 3.0);
  EXPECT_EQ(store_.data.W0Wagen[3], 0.0);
}

TEST_F(TakeoverTest, AppendedRunWithGivenAxleLoad) {
  const AblaufDaten first = fixtures::Run("Erster", 1, WagonSpec{}, 9.0, 1.2);
  // The second run's front area 4 and ct 0.5 must be ignored, because it is appended.
  AblaufDaten second = fixtures::Run("Zweiter", 1, WagonSpec{}, 4.0, 0.5);
  ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &first, true, 0.0, 1));
  // gVorgabe 12.5 replaces the axle load only of the wagon read in this call.
  ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &second, false, 12.5, 2));
  const TWagenGruppeN& g = group();
  EXPECT_EQ(g.WagenAnzahl(), 2);
  EXPECT_EQ(g.ReadWagen(1).AchsLast, 20.0);  // read before: keeps its own
  EXPECT_EQ(g.ReadWagen(2).AchsLast, 12.5);
  // 4 axles times 12.5.
  EXPECT_EQ(g.ReadWagen(2).Sg, 50.0);
  EXPECT_EQ(g.ReadWagen(2).WagenMasse, 50.0);
  // Appending starts at the group's previous Sx.
  EXPECT_DOUBLE_EQ(g.ReadWagen(2).AbszisseWagen[0], 13.6);  // behind the first wagon
  EXPECT_EQ(g.NameWG, "Zweiter");
  EXPECT_EQ(g.Fl, 9.0);  // air values of the first run
  EXPECT_EQ(g.Ct[0], 1.2);
  // 80 from the first wagon plus 50 from the second.
  EXPECT_DOUBLE_EQ(g.Sg, 130.0);
  EXPECT_DOUBLE_EQ(g.Sx, 27.2);
}

TEST_F(TakeoverTest, WheelDiameterColumn) {
  // Each read below uses neueGruppe, so it replaces the single wagon.
  AblaufDaten run = fixtures::Run("R", 1, WagonSpec{});
  run.Wagen[0].Typ->Mdw = 0.0;
  ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0));
  // A type that has the Mdw column but holds 0 takes 920.
  EXPECT_EQ(group().ReadWagen(1).Mdw, 920.0);
  run.Wagen[0].Typ->Mdw = 840.0;
  ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0));
  // Index 4 is the last axle of the single four-axle wagon.
  EXPECT_EQ(group().RadDurchMesser[4], 840.0);
  run.Wagen[0].Typ->HatMdw = false;
  ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0));
  // Without the column the diameter is 0, not 920.
  EXPECT_EQ(group().ReadWagen(1).Mdw, 0.0);
}

TEST_F(TakeoverTest, UnusableRunsAreRefusedAndLeaveAnEmptyGroup) {
  const AblaufDaten good = fixtures::Run("Gut", 2, WagonSpec{});
  struct Case {
    const char* what;
    std::function<void(AblaufDaten&)> spoil;
    std::string text;
  };
  // Each case spoils one field of a valid run. For example, 63 four-axle wagons give 252 axles,
  // above the limit of 250.
  const std::vector<Case> cases = {
      {"no wagons", [](AblaufDaten& r) { r.Wagen.clear(); }, "Die Wagengruppe Gut enthält keine Wagen !"},
      {"unknown type",
       [](AblaufDaten& r) {
         // The type is dropped, and ID 77 must appear in the message.
         r.Wagen[1].Typ.reset();
         r.Wagen[1].IDWagenTyp = 77;
       },
       "Der Wagen Nr. 2 der Wagengruppe Gut hat den Wagentyp 77, der im Wagenkatalog nicht vorhanden ist !"},
      {"seven axles", [](AblaufDaten& r) { r.Wagen[0].Typ->Naw = 7; },
       "Der Wagen Nr. 1 der Wagengruppe Gut hat 7 Achsen; möglich sind 1 bis 6 Achsen !"},
      {"no axles", [](AblaufDaten& r) { r.Wagen[0].Typ->Naw = 0; },
       "Der Wagen Nr. 1 der Wagengruppe Gut hat 0 Achsen; möglich sind 1 bis 6 Achsen !"},
      {"no weight", [](AblaufDaten& r) { r.Wagen[1].G = 0.0; },
       "Der Wagen Nr. 2 der Wagengruppe Gut hat die Achslast 0 !"},
      {"too many axles", [](AblaufDaten& r) { r.Wagen.resize(63, r.Wagen[0]); },
       "Die Wagengruppe Gut hat mehr als 250 Achsen !"},
      {"zero axle gap", [](AblaufDaten& r) { r.Wagen[0].Typ->Dx[1] = 0.0; },
       "Der Wagen Nr. 1 der Wagengruppe Gut (Wagentyp Eaos) hat den Achsabstand Dx2 = 0; die Achsabstände "
       "müssen grösser als Null sein !"},
      {"negative axle gap", [](AblaufDaten& r) { r.Wagen[1].Typ->Dx[2] = -1.8; },
       "Der Wagen Nr. 2 der Wagengruppe Gut (Wagentyp Eaos) hat den Achsabstand Dx3 = -1.8; die Achsabstände "
       "müssen grösser als Null sein !"},
      // A basic resistance above the range a wagon can have (the group would
      // stay pushed with an acceleration of -1e298), below 0, or no number.
      {"basic resistance 20.5", [](AblaufDaten& r) { r.Wagen[1].W0grund = 20.5; },
       "Der Wagen Nr. 2 der Wagengruppe Gut hat den Grundwiderstand W0grund = 20.5 kg/t; möglich sind 0 bis "
       "20 "
       "kg/t !"},
      {"basic resistance 1e300", [](AblaufDaten& r) { r.Wagen[0].W0grund = 1e300; },
       "Der Wagen Nr. 1 der Wagengruppe Gut hat den Grundwiderstand W0grund = 1E300 kg/t; möglich sind 0 bis "
       "20 "
       "kg/t !"},
      {"negative basic resistance", [](AblaufDaten& r) { r.Wagen[0].W0grund = -0.5; },
       "Der Wagen Nr. 1 der Wagengruppe Gut hat den Grundwiderstand W0grund = -0.5 kg/t; möglich sind 0 bis "
       "20 "
       "kg/t !"},
      {"basic resistance NaN", [](AblaufDaten& r) { r.Wagen[1].W0grund = std::nan(""); },
       "Der Wagen Nr. 2 der Wagengruppe Gut hat den Grundwiderstand W0grund = NAN kg/t; möglich sind 0 bis "
       "20 "
       "kg/t !"},
      {"overhang infinite", [](AblaufDaten& r) { r.Wagen[1].Typ->Hu = HUGE_VAL; },
       "Der Wagen Nr. 2 der Wagengruppe Gut (Wagentyp Eaos) hat den Wert Hu = INF; der Wert muss endlich und "
       "nicht negativ sein !"},
      {"negative mass supplement", [](AblaufDaten& r) { r.Wagen[0].Typ->Rho = -150.0; },
       "Der Wagen Nr. 1 der Wagengruppe Gut (Wagentyp Eaos) hat den Wert Rho = -150; der Wert muss endlich "
       "und "
       "nicht negativ sein !"},
      {"front area NaN", [](AblaufDaten& r) { r.Fl = std::nan(""); },
       "Die Wagengruppe Gut hat eine ungültige Stirnfläche Fl oder ungültige Luftwiderstandskoeffizienten ct "
       "!"},
  };
  for (const Case& c : cases) {
    // The group is filled first, so the empty group checked below proves that the refusal reset
    // it.
    ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &good, true, 0.0, 0));
    // A copy, so every case starts from the intact run.
    AblaufDaten bad = good;
    c.spoil(bad);
    // Cleared after the good read, so only the refusal's box is counted.
    dialogs_.Clear();
    EXPECT_FALSE(WagenGruppeEinlesen(store_, group(), &bad, true, 0.0, 0)) << c.what;
    // Exactly one box is expected: checks stop at the first refusal.
    ASSERT_EQ(dialogs_.Texts(), std::vector<std::string>{c.text}) << c.what;
    EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Error);
    EXPECT_EQ(group().WagenAnzahl(), 0) << c.what;
    EXPECT_EQ(group().Sg, 0.0) << c.what;
  }
  AblaufDaten atTheLimit = good;
  // The upper bound 20 kg/t is inclusive.
  atTheLimit.Wagen[0].W0grund = 20.0;
  dialogs_.Clear();
  EXPECT_TRUE(WagenGruppeEinlesen(store_, group(), &atTheLimit, true, 0.0, 0));
  EXPECT_TRUE(dialogs_.Boxes().empty());
  dialogs_.Clear();
  // A missing run is refused before any wagon check.
  EXPECT_FALSE(WagenGruppeEinlesen(store_, group(), nullptr, true, 0.0, 0));
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Daten der Wagengruppe sind nicht vorhanden !"});
  EXPECT_EQ(group().Ok1(), 0.0);
  EXPECT_EQ(group().Ok9(), 0.0);
}

TEST_F(TakeoverTest, GapsBeyondTheLastAxleAreNotChecked) {
  AblaufDaten run = fixtures::Run("Gut", 1, WagonSpec{});  // four axles: Dx1..Dx3
  // A four-axle wagon uses only Dx1..Dx3, so bad values in Dx4 and Dx5 must pass.
  run.Wagen[0].Typ->Dx[3] = -5.0;
  run.Wagen[0].Typ->Dx[4] = 0.0;
  EXPECT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0));
  EXPECT_TRUE(dialogs_.Boxes().empty());
  // The expected value is 2 + 1.8 + 6 + 1.8, built from the valid gaps alone.
  EXPECT_DOUBLE_EQ(group().Ok9(), 2.0 + 1.8 + 6.0 + 1.8);
}

TEST_F(TakeoverTest, ExperimentTakeOverFollowsTheRunMode) {
  TSimExperiment& exp = *store_.SimExperimente[kRunWindowExperiment];
  fixtures::SetGradients(exp.Gleis(), {{-40.0, 260.0, 0.0, 0.0}});
  exp._Xtot = 120.0;
  exp._Vab = 1.6;
  exp._Ddx0 = 0.5;
  // IDWG2 3 is above 0, which switches on ZweiteWG.
  exp._IDWG2 = 3;
  exp._Zeitversatz2WG = 12.0;
  exp._VausGleisRespect = false;
  // Mode 0 takes Xtot from the experiment, and Zeitversatz follows Zeitversatz2WG.
  store_.SimModus = 0;
  SimExperimentUebernehmen(store_, exp);
  EXPECT_EQ(store_.data.Xtot, 120.0);
  EXPECT_EQ(store_.data.Vab, 1.6);
  EXPECT_EQ(store_.data.Ddx, 0.5);
  EXPECT_TRUE(store_.data.ZweiteWG);
  EXPECT_EQ(store_.data.Zeitversatz, 12.0);
  EXPECT_FALSE(store_.data.VausGleisRespect);
  EXPECT_EQ(store_.data.Xgipf, 40.0);

  exp._Zeitversatz2WG = 30.0;
  // Mode 2 replaces Xtot with the track's XtotNeig and leaves Zeitversatz as the previous
  // take-over set it.
  store_.SimModus = 2;
  SimExperimentUebernehmen(store_, exp);
  EXPECT_EQ(store_.data.Xtot, 260.0);        // the gradient table's length
  EXPECT_EQ(store_.data.Zeitversatz, 12.0);  // kept in the run-in
  EXPECT_EQ(store_.data.Zeitversatz2WG, 30.0);
}

TEST_F(TakeoverTest, TrackTablesAreCopiedAndChainsClosed) {
  TGleis first;
  // Two sections ending at 300, so Nxs is 2 and point 3 is the last.
  fixtures::SetGradients(first, {{0.0, 100.0, -5.0, -5.0}, {100.0, 300.0, 2.0, 4.0}});
  // No rolling-resistance variant: Nxwr 0 and its points all 0.
  const int a = fixtures::AddRetarderType(first, "3BR", 30.0, fixtures::ConstantForce(900.0));
  const int b = fixtures::AddRetarderType(first, "6AD", 30.0, fixtures::ConstantForce(1200.0));
  fixtures::SetRetarders(first, {{50.0, 60.0, 4.0, a}, {120.0, 140.0, 3.0, b}});
  GleisDatenUebernehmen(store_, first);
  const VelData& d = store_.data;
  EXPECT_EQ(d.Nxs, 2);
  EXPECT_EQ(d.X[3], 300.0);
  // CloseChain starts at Nxs + 1 = 3 and fills up to 101 with Xend.
  for (int i = 4; i <= 101; ++i) EXPECT_EQ(d.X[i], 300.0) << i;  // closed after the last point
  // With Nxwr 0 the chain is closed from clamp(1, 1, 50) = 1, so point 1 stays 0 and only the
  // points after it get Xend.
  EXPECT_EQ(d.Xrw[1], 0.0);
  for (int i = 2; i <= 50; ++i) EXPECT_EQ(d.Xrw[i], 300.0) << i;
  // The sentinel slot is cleared even though the track's arrays end at 50.
  EXPECT_EQ(d.Xbu[kSentinelRetarder], 0.0);
  EXPECT_EQ(d.Kod[2], 6);
  // VausKopie mirrors Vaus, and VausResultat mirrors VausGleis, the retarders' third values.
  EXPECT_EQ(d.VausKopie[1], 4.0);
  EXPECT_EQ(d.VausResultat[2], 3.0);
  ASSERT_TRUE(d.BremsArten[b]);
  EXPECT_EQ(d.BremsArten[b]->Name, "6AD");
  EXPECT_EQ(d.BremsArten[b]->Kraft[1][5], 1200.0);
  // BremsArtNo holds, per retarder, the type number that indexes BremsArten.
  EXPECT_EQ(d.BremsArtNo[2], b);

  // A later track with one type overwrites record 1 in place and keeps record 2.
  TGleis second;
  fixtures::SetGradients(second, {{0.0, 200.0, 0.0, 0.0}});
  const int c = fixtures::AddRetarderType(second, "8AX", 30.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(second, {{50.0, 60.0, 4.0, c}});
  // The address is kept to prove that the existing record is reused.
  const TBremsArt* record1 = d.BremsArten[1].get();
  GleisDatenUebernehmen(store_, second);
  // An existing record is overwritten in place, not reallocated.
  EXPECT_EQ(d.BremsArten[1].get(), record1);
  EXPECT_EQ(d.BremsArten[1]->Name, "8AX");
  // Records that the new track does not name stay as they were.
  EXPECT_EQ(d.BremsArten[2]->Name, "6AD");
  EXPECT_EQ(d.NBremsArt, 1);
  // Every Bauart slot is cleared before copying, and only Nxbr slots are refilled.
  EXPECT_EQ(d.Bauart[2], "");
}

TEST_F(TakeoverTest, TypeNamesAreCutToFiveCharactersNotBytes) {
  TGleis g;
  fixtures::SetGradients(g, {{0.0, 300.0, 0.0, 0.0}});
  const int a = fixtures::AddRetarderType(g, "3Bal", 30.0, fixtures::ConstantForce(900.0));
  fixtures::SetRetarders(g, {{50.0, 60.0, 4.0, a}});
  // As the comment says, five characters in six bytes; FirstChars must count characters.
  g.Bremsen[a]->Name = "3Balö";  // five characters in six bytes
  // Six characters, cut to five.
  g.Bauart[1] = "3Balöx";
  GleisDatenUebernehmen(store_, g);
  EXPECT_EQ(store_.data.Bauart[1], "3Balö");
  EXPECT_EQ(store_.data.BremsArten[a]->Name, "3Balö");
}

}  // namespace
}  // namespace vel::sim
