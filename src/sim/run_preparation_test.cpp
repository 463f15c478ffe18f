// Run preparation: grid, profiles and the mass-step check, on tracks and
// groups built in code. Profile values from first principles: an axle on a
// gradient S (per mille) adds -S * share / Fm, a basic resistance w0 (kg/t)
// at W % adds -w0 W/100 * share / Fm, a curve of radius R under a wagon adds
// -(Eps1 Achs + Eps0) / R * share / Fm.
#include "sim/run_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sim/sim_fixtures.h"
#include "sim/sim_run.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using fixtures::WagonSpec;

constexpr double kFm = 1.05 * 101.9368;

WagonSpec OneAxle() {
  WagonSpec spec;
  spec.naw = 1;
  spec.vu = 0.0;  // the axle at the head
  spec.hu = 4.0;
  spec.dx.clear();
  return spec;
}

class RunPreparationTest : public ::testing::Test {
 protected:
  void SetUp() override { store_.SetDialogs(&dialogs_); }
  bool Prepare(const WagonSpec& spec, double ddx, double xtot = 0.0, int wagons = 1) {
    GleisDatenUebernehmen(store_, track_);
    store_.data.Ddx = ddx;
    store_.data.Xtot = xtot;
    const AblaufDaten run = fixtures::Run("R", wagons, spec);
    EXPECT_TRUE(WagenGruppeEinlesen(store_, store_.Wagengruppe1, &run, true, 0.0, 0));
    return SimulationVorbereiten(store_, track_, store_.Wagengruppe1);
  }
  // Profile value at the grid point of a table position.
  double At(const TPole3000& profile, double table) const {
    const VelData& d = store_.data;
    const double r = (table + d.Xgipf - d.Xgipf) / d.Ddx - d.RasterVersatz;
    return profile[std::lround(r)];
  }
  const VelData::Profiles& P() const { return *store_.data.Profil; }

  SimulationStore store_;
  testing::RecordingDialogs dialogs_;
  TGleis track_;
};

TEST_F(RunPreparationTest, GridPassesThroughTheSummit) {
  struct Case {
    double xnull, ddx;
    int versatz;
    double firstPoint;  // track position of grid point 0
  } cases[] = {{-50.0, 2.0, -25, 0.0}, {7.0, 2.0, 3, -1.0}, {-51.0, 2.0, -25, 1.0}};
  for (const Case& c : cases) {
    TGleis g;
    fixtures::SetGradients(g, {{c.xnull, 300.0, 0.0, 0.0}});
    GleisDatenUebernehmen(store_, g);
    store_.data.Ddx = c.ddx;
    const AblaufDaten run = fixtures::Run("R", 1, OneAxle());
    ASSERT_TRUE(WagenGruppeEinlesen(store_, store_.Wagengruppe1, &run, true, 0.0, 0));
    ASSERT_TRUE(SimulationVorbereiten(store_, g, store_.Wagengruppe1));
    EXPECT_EQ(store_.data.RasterVersatz, c.versatz) << c.xnull;
    EXPECT_DOUBLE_EQ(store_.data.XRaster0 + store_.data.Ddx, c.firstPoint) << c.xnull;
    // The summit is grid point -RasterVersatz.
    EXPECT_DOUBLE_EQ(store_.data.Xgipf + store_.data.Ddx * store_.data.RasterVersatz, c.firstPoint);
  }
}

TEST_F(RunPreparationTest, RunLengthAndStepDefaults) {
  fixtures::SetGradients(track_, {{0.0, 250.0, 0.0, 0.0}});
  ASSERT_TRUE(Prepare(OneAxle(), 0.0, 0.0));
  EXPECT_EQ(store_.data.Ddx, 1.0);     // 0 becomes 1 before any division
  EXPECT_EQ(store_.data.Xtot, 250.0);  // 0 takes the table's length silently
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(store_.data.Nschritte, 251);

  ASSERT_TRUE(Prepare(OneAxle(), 2.0, 300.0));
  EXPECT_EQ(store_.data.Xtot, 250.0);
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Totallaufweg länger als Streckendefinition in "
                                     "Neigungsdatei\r\nwird auf definierte Länge von 250 verkürzt !"});
  EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Warning);

  dialogs_.Clear();
  ASSERT_TRUE(Prepare(OneAxle(), 0.008));  // 31251 grid points
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Zu viele Simulationsschritte!\r\nWird auf maximale Anzahl von "
                                     "29999 Schritte begrenzt!"});
  EXPECT_EQ(store_.data.ProfilLetzter, 29999);

  dialogs_.Clear();
  EXPECT_FALSE(Prepare(OneAxle(), -0.5));
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Der Integrationsschritt Ddx= -0.5 ist ungültig !"});
}

TEST_F(RunPreparationTest, ValuesNoRunCanHaveAreRefusedBeforeTheRun) {
  struct Case {
    const char* what;
    std::function<void(SimulationStore&)> spoil;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"step longer than the track", [](SimulationStore& s) { s.data.Ddx = 1e9; },
       "Der Integrationsschritt Ddx= 1000000000 ist länger als die Strecke (250 m) !"},
      {"step 250.5", [](SimulationStore& s) { s.data.Ddx = 250.5; },
       "Der Integrationsschritt Ddx= 250.5 ist länger als die Strecke (250 m) !"},
      {"step NaN", [](SimulationStore& s) { s.data.Ddx = std::nan(""); },
       "Der Integrationsschritt Ddx= NAN ist ungültig !"},
      {"accuracy NaN", [](SimulationStore& s) { s.data.Q = std::nan(""); },
       "Das Experiment hat den ungültigen Wert Q = NAN !"},
      {"negative accuracy", [](SimulationStore& s) { s.data.Q = -0.001; },
       "Die Iterationsgenauigkeit Q= -0.001 ist ungültig !"},
      {"run length NaN", [](SimulationStore& s) { s.data.Xtot = std::nan(""); },
       "Das Experiment hat den ungültigen Wert Xtot = NAN !"},
      {"push speed infinite", [](SimulationStore& s) { s.data.Vab = HUGE_VAL; },
       "Das Experiment hat den ungültigen Wert Vab = INF !"},
      {"target speed NaN", [](SimulationStore& s) { s.data.VZielbrems = std::nan(""); },
       "Das Experiment hat den ungültigen Wert VZielbrems = NAN !"},
      {"gradient NaN", [](SimulationStore& s) { s.data.S2[1] = std::nan(""); },
       "Die Strecke hat in der Tabelle Neigung am Abschnitt 1 den ungültigen Wert So = NAN !"},
      {"rolling resistance infinite", [](SimulationStore& s) { s.data.W1[1] = -HUGE_VAL; },
       "Die Strecke hat in der Tabelle Rollwiderstand am Abschnitt 1 den ungültigen Wert Wru = -INF !"},
      {"retarder exit speed NaN", [](SimulationStore& s) { s.data.VausGleis[1] = std::nan(""); },
       "Die Strecke hat in der Tabelle Bremsen am Abschnitt 1 den ungültigen Wert Vaus = NAN !"},
      {"retarder force NaN", [](SimulationStore& s) { s.data.BremsArten[1]->Kraft[1][4] = std::nan(""); },
       "Die Bremskräfte des Bremstyps 3A sind ungültig !"},
  };
  fixtures::SetGradients(track_, {{0.0, 250.0, -10.0, -10.0}});
  fixtures::SetRolling(track_, {{0.0, 100.0, 100.0}});
  const int slot = fixtures::AddRetarderType(track_, "3A", 100.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(track_, {{50.0, 60.0, 2.0, slot}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GleisDatenUebernehmen(store_, track_);
    store_.data.Ddx = 0.5;
    store_.data.Xtot = 0.0;
    store_.data.Q = 0.001;
    store_.data.Vab = 1.2;
    store_.data.VZielbrems = 1.4;
    const AblaufDaten run = fixtures::Run("R", 1, WagonSpec{});
    ASSERT_TRUE(WagenGruppeEinlesen(store_, store_.Wagengruppe1, &run, true, 0.0, 0));
    c.spoil(store_);
    dialogs_.Clear();
    EXPECT_FALSE(SimulationVorbereiten(store_, track_, store_.Wagengruppe1));
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{c.text});
  }
  // A step as long as the track is still a grid.
  GleisDatenUebernehmen(store_, track_);
  store_.data.Ddx = 250.0;
  dialogs_.Clear();
  EXPECT_TRUE(SimulationVorbereiten(store_, track_, store_.Wagengruppe1));
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(RunPreparationTest, ALimitedGridEndsTheRunAtItsLastPoint) {
  // Summit 100 m after the origin, 350 m behind it, Ddx 0.012: RasterVersatz
  // -8333, 29167 steps to the end of the track; the grid stops at index
  // 29999, step 21666 from the summit, table position 21666 * 0.012.
  fixtures::SetGradients(track_, {{-100.0, 350.0, -10.0, -10.0}});
  ASSERT_TRUE(Prepare(WagonSpec{}, 0.012, 350.0));
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Zu viele Simulationsschritte!\r\nWird auf maximale Anzahl von "
                                     "21666 Schritte begrenzt!"});
  const double gridEnd = 21666 * 0.012;
  EXPECT_NEAR(store_.data.Xtot, gridEnd, 1e-9);
  EXPECT_NEAR(LetzterRasterpunkt(store_.data), gridEnd, 1e-9);  // where the run modes' targets end
  // The run goes on with the limited grid to its last point.
  ASSERT_TRUE(SimLauf(store_, store_.Wagengruppe1, 100.0, 1.0, store_.data.Xtot, -1.0));
  EXPECT_NEAR(store_.Resultat.DistEnd(), gridEnd, 1e-9);
  EXPECT_EQ(store_.Resultat.ReadTeilSchr(store_.Resultat.NumVyst()), kEventTargetReached);
}

TEST_F(RunPreparationTest, TrackNotReadyRefusesWithoutMessages) {
  fixtures::SetGradients(track_, {{0.0, 250.0, 0.0, 0.0}});
  track_.SetDatenBereit(false);
  EXPECT_FALSE(Prepare(OneAxle(), 1.0));
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(RunPreparationTest, GradientProfileFollowsEverySection) {
  // A section shorter than a grid step and one of length 0.
  fixtures::SetGradients(
      track_,
      {{0.0, 10.0, 10.0, 10.0}, {10.0, 10.5, 20.0, 20.0}, {10.5, 10.5, 30.0, 50.0}, {10.5, 100.0, 0.0, 0.0}});
  ASSERT_TRUE(Prepare(OneAxle(), 2.0));
  EXPECT_DOUBLE_EQ(At(P().Neigung, 4.0), -10.0 / kFm);
  EXPECT_DOUBLE_EQ(At(P().Neigung, 10.0), -(10.0 + 20.0) / 2.0 / kFm);  // on a point: the mean
  EXPECT_DOUBLE_EQ(At(P().Neigung, 12.0), 0.0);                         // past both short sections
  for (int r = 0; r <= store_.data.ProfilLetzter; ++r) ASSERT_TRUE(std::isfinite(P().Summe[r])) << r;
}

TEST_F(RunPreparationTest, CursorsNeverLeaveTheirChains) {
  // Chains that stop early (zeros behind their last point, as a reader of a
  // missing variant leaves them) and huge step counts stay inside the arrays.
  fixtures::SetGradients(track_, {{0.0, 100.0, -5.0, -5.0}});
  GleisDatenUebernehmen(store_, track_);
  VelData& d = store_.data;
  for (int i = 3; i <= 101; ++i) d.X[i] = 0.0;
  for (int i = 2; i <= 50; ++i) d.Xrw[i] = d.Xr[i] = 0.0;
  d.Ddx = 0.1;
  const AblaufDaten run = fixtures::Run("R", 1, WagonSpec{});
  ASSERT_TRUE(WagenGruppeEinlesen(store_, store_.Wagengruppe1, &run, true, 0.0, 0));
  ASSERT_NO_THROW(SimulationVorbereiten(store_, track_, store_.Wagengruppe1));
  for (int r = 0; r <= d.ProfilLetzter; ++r) ASSERT_TRUE(std::isfinite(P().Summe[r])) << r;

  TGleis far;
  fixtures::SetGradients(far, {{-40.0, 100.0, 0.0, 0.0}});
  GleisDatenUebernehmen(store_, far);
  d.Ddx = 1e-12;  // -Xgipf / Ddx far beyond any whole number: cut, not undefined
  dialogs_.Clear();
  EXPECT_FALSE(SimulationVorbereiten(store_, far, store_.Wagengruppe1));
  EXPECT_EQ(dialogs_.Texts(),
            std::vector<std::string>{"Zu viele Simulationsschritte!\r\nSimulation wird nicht durchgeführt!"});
}

TEST_F(RunPreparationTest, GradientIsSharedByTheAxles) {
  // Summit at 0: +20 before, -20 after. A wagon with axles 2 m and 3.8 m
  // (and 9.8, 11.6 m) behind the head, 20 t each.
  fixtures::SetGradients(track_, {{-50.0, 0.0, 20.0, 20.0}, {0.0, 100.0, -20.0, -20.0}});
  ASSERT_TRUE(Prepare(WagonSpec{}, 0.2));
  EXPECT_NEAR(At(P().Neigung, -20.0), -20.0 / kFm, 1e-12);
  EXPECT_NEAR(At(P().Neigung, 3.0), 0.5 * -20.0 / kFm, 1e-12);  // one axle past, three before
  EXPECT_NEAR(At(P().Neigung, 5.0), 0.0, 1e-12);
  EXPECT_NEAR(At(P().Neigung, 20.0), 20.0 / kFm, 1e-12);
}

TEST_F(RunPreparationTest, ResistanceProfiles) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  fixtures::SetRolling(track_, {{0.0, 100.0, 100.0}, {100.0, 50.0, 150.0}});
  fixtures::SetCurves(track_, {{50.0, 80.0, 200.0}, {150.0, 160.0, -100.0}}, 0.5, 650.0);
  fixtures::SetSwitches(track_, {{200.0, 210.0, 2.0}});
  WagonSpec spec = OneAxle();
  spec.w0 = 4.0;
  spec.achs = 1.5;
  ASSERT_TRUE(Prepare(spec, 1.0));
  EXPECT_DOUBLE_EQ(At(P().Roll, 40.0), -4.0 / kFm);
  EXPECT_DOUBLE_EQ(At(P().Roll, 150.0), -4.0 * (0.5 + 0.25) / kFm);  // W rising 50 -> 150 % over 100..300
  const double curve = (650.0 * 1.5 + 0.5) / kFm;
  EXPECT_DOUBLE_EQ(At(P().Bogen, 60.0), -curve / 200.0);
  EXPECT_DOUBLE_EQ(At(P().Bogen, 155.0), -curve / 100.0);  // left or right: both resist
  EXPECT_DOUBLE_EQ(At(P().Bogen, 100.0), 0.0);
  EXPECT_DOUBLE_EQ(At(P().Weichen, 205.0), -2.0 / kFm);
  EXPECT_DOUBLE_EQ(At(P().Weichen, 215.0), 0.0);
  EXPECT_DOUBLE_EQ(At(P().Summe, 60.0), -4.0 / kFm - curve / 200.0);
}

TEST_F(RunPreparationTest, CurveUnderAWheelbaseIsWeightedByLength) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  fixtures::SetCurves(track_, {{50.0, 80.0, 200.0}}, 0.0, 1.0);
  WagonSpec spec;
  spec.naw = 2;
  spec.vu = 0.0;
  spec.dx = {10.0};
  spec.achs = 10.0;
  ASSERT_TRUE(Prepare(spec, 1.0));
  // First axle at 55, last at 45: half the wheelbase on the curve.
  EXPECT_DOUBLE_EQ(At(P().Bogen, 55.0), -0.5 / 200.0 * 10.0 / kFm);
  EXPECT_DOUBLE_EQ(At(P().Bogen, 70.0), -1.0 / 200.0 * 10.0 / kFm);
}

TEST_F(RunPreparationTest, MassStepsBelowTheHeaviestAxleAreWidenedPerType) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  const int skid = fixtures::AddRetarderType(track_, "A1", 10.0, fixtures::ConstantForce(0.2));
  const int plain = fixtures::AddRetarderType(track_, "3BR", 10.0, fixtures::ConstantForce(900.0), 40.0);
  // Retarder 1 uses the plain type, retarder 2 the skid: each type is
  // checked with its own code, not with the code of the retarder of its number.
  fixtures::SetRetarders(track_, {{50.0, 60.0, 3.0, plain}, {100.0, 100.0, 0.0, skid}});
  ASSERT_TRUE(Prepare(WagonSpec{}, 1.0));
  EXPECT_EQ(dialogs_.Texts(),
            (std::vector<std::string>{
                "Max. Massenstufe des Leerlaufes A1 kleiner als max. Achslast.\r\nWird auf 20 gesetzt.",
                "Max. Massenstufe der Bremse 3BR kleiner als max. Achslast.\r\nWird auf 20 gesetzt.",
                "Max. Massenstufe des Leerlaufes 3BR kleiner als max. Achslast.\r\nWird auf 20 "
                "gesetzt."}));
  EXPECT_EQ(store_.data.BremsArten[skid]->Kraft[1][0], 20.001);
  EXPECT_EQ(store_.data.BremsArten[plain]->Leer[1][0], 20.001);
  EXPECT_EQ(track_.Bremsen[plain]->Kraft[1][0], 10.0);  // the track keeps its bounds
}

}  // namespace
}  // namespace vel::sim
