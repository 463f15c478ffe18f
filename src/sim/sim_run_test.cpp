// Physics and behaviour of the run driver SimLauf on tracks built in code.
// Expected values come from first principles: a = -S/Fm on a gradient S (per
// mille), a = -w0/Fm against a basic resistance w0 (kg/t), a retarder force F
// (kg per axle) gives -F/(Sg Fm) per axle on it, still air -K v^2 with
// K = Ct Fl / (16 Fm Sg); Fm = (1 + rho/100) * 101.9368.
#include "sim/sim_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/run_preparation.h"
#include "sim/sim_fixtures.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using fixtures::WagonSpec;

constexpr double kFm = 1.05 * 101.9368;  // rho 5 %

// A store of its own with the track taken over and one wagon read and
// prepared as group 1 (for tests that compare several tracks).
void PrepareStore(SimulationStore& store, const TGleis& track, double ddx) {
  GleisDatenUebernehmen(store, track);
  store.data.Ddx = ddx;
  store.data.Q = 0.001;
  const AblaufDaten run = fixtures::Run("W", 1, WagonSpec{});
  ASSERT_TRUE(WagenGruppeEinlesen(store, store.Wagengruppe1, &run, true, 0.0, 0));
  ASSERT_TRUE(SimulationVorbereiten(store, track, store.Wagengruppe1));
}

class SimRunTest : public ::testing::Test {
 protected:
  // Takes the track over, reads the run into group 1 and prepares the grid.
  void Prepare(const AblaufDaten& run, double ddx = 0.1, double xtot = 0.0) {
    store_.SetDialogs(&dialogs_);
    GleisDatenUebernehmen(store_, track_);
    store_.data.Ddx = ddx;
    store_.data.Xtot = xtot;
    store_.data.Q = 0.001;
    ASSERT_TRUE(WagenGruppeEinlesen(store_, group(), &run, true, 0.0, 0));
    ASSERT_TRUE(SimulationVorbereiten(store_, track_, group()));
  }
  TWagenGruppeN& group() { return store_.Wagengruppe1; }
  const TVysledky& result() const { return store_.Resultat; }
  int Rows() const { return result().NumVyst(); }
  // Speed of the last row, and the first row with an event code.
  double EndSpeed() const { return result().ReadGesch(Rows()); }
  int FindEvent(int code) const {
    for (int i = 1; i <= Rows(); ++i) {
      if (result().ReadTeilSchr(i) == code) return i;
    }
    return 0;
  }

  SimulationStore store_;
  testing::RecordingDialogs dialogs_;
  TGleis track_;
};

// A double code-6 retarder: two sections 1 m apart, controlled as one pair.
void SetDoubleRetarder(TGleis& track, double vaus) {
  fixtures::SetGradients(track, {{0.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track, "6AD", 100.0, fixtures::ConstantForce(3000.0));
  fixtures::SetRetarders(track, {{50.0, 60.0, vaus, slot}, {61.0, 91.0, vaus, slot}});
  track.BKINAPaareBilden();
}

TEST_F(SimRunTest, FreeRollingOnConstantGradient) {
  fixtures::SetGradients(track_, {{0.0, 300.0, -10.0, -10.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.5);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 1.0, 200.0, -1.0));
  // a = 10/Fm; v^2 = 1 + 2 a 180; t = (v - 1)/a.
  const double a = 10.0 / kFm;
  const double v = std::sqrt(1.0 + 2.0 * a * 180.0);
  EXPECT_NEAR(result().DistEnd(), 200.0, 1e-9);
  EXPECT_NEAR(EndSpeed(), v, 1e-9);                      // v^2 linear in distance: the scheme is exact
  EXPECT_NEAR(result().ZeitEnd(), (v - 1.0) / a, 1e-3);  // third-order rule on 1/v
  EXPECT_EQ(result().ReadTeilSchr(Rows()), kEventTargetReached);
  EXPECT_FALSE(result().ZielEingegeben);
  EXPECT_TRUE(result().Berechnet);
  // Every row on the grid: 0.5 m apart from the start at 20 m.
  EXPECT_NEAR(result().ReadDist(2) - result().ReadDist(1), 0.5, 1e-12);
}

TEST_F(SimRunTest, StartAtTheTrackOriginBeforeTheFirstGridPoint) {
  // The summit lies 50.3 m after the origin: with Ddx 2 the first grid point is at 0.3 m.
  fixtures::SetGradients(track_, {{-50.3, 100.0, -10.0, -10.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 2.0);
  ASSERT_TRUE(SimLauf(store_, group(), 0.0, 1.0, 50.0, -1.0));
  // a = 10/Fm all along; v^2 = 1 + 2 a 100.3 from the origin (table position -50.3) to 50.
  const double a = 10.0 / kFm;
  EXPECT_NEAR(result().ReadDist(1), -50.3, 1e-9);
  EXPECT_NEAR(result().DistEnd(), 50.0, 1e-9);
  EXPECT_NEAR(EndSpeed(), std::sqrt(1.0 + 2.0 * a * 100.3), 1e-9);
}

TEST_F(SimRunTest, StoppingAgainstConstantRollingResistance) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  fixtures::SetRolling(track_, {{0.0, 100.0, 100.0}});
  WagonSpec spec;
  spec.w0 = 5.0;
  Prepare(fixtures::Run("W", 1, spec), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 2.0, 250.0, -1.0));
  // a = -5/Fm; s = v0^2/(2|a|); t = v0/|a|.
  const double a = 5.0 / kFm;
  const double s = 4.0 / (2.0 * a);
  const int stop = FindEvent(kEventStandstill);
  ASSERT_GT(stop, 0);
  EXPECT_EQ(stop, Rows());
  EXPECT_NEAR(result().DistEnd(), 20.0 + s, 1e-6);
  EXPECT_EQ(EndSpeed(), 0.0);
  // The quadrature of 1/v is poor only in the last steps before the stop,
  // where 1/v is singular: its error is a fraction of the duration of the
  // last step, sqrt(2 Ddx / |a|) = 2.07 s; a quarter of it is allowed.
  EXPECT_NEAR(result().ZeitEnd(), 2.0 / a, 0.25 * std::sqrt(2.0 * 0.1 / a));
  // Halfway the time is accurate: t = (v0 - v)/|a| with v^2 = v0^2 - 2|a|x.
  const TIndexR half = result().GetIndAtDist(20.0 + s / 2.0);
  EXPECT_NEAR(result().GetZeitAtInd(half), (2.0 - std::sqrt(2.0)) / a, 1e-3);
}

TEST_F(SimRunTest, ConstantForceRetarderTakesDeltaVSquared) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track_, "1A", 100.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(track_, {{50.0, 60.0, 0.0, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 150.0, -1.0));
  // Each of the 4 axles runs 10 m under 500 kg: dv^2 = -2 * 4 * 10 * 500 / (80 Fm).
  const double v2 = 16.0 - 2.0 * 4.0 * 10.0 * 500.0 / (80.0 * kFm);
  EXPECT_NEAR(EndSpeed(), std::sqrt(v2), 1e-9);
  // The axle events: four onto retarder 1 and four off it.
  int onto = 0, off = 0;
  for (int i = 1; i <= Rows(); ++i) {
    if (result().ReadTeilSchr(i) == kEventAxleOn) ++onto;
    if (result().ReadTeilSchr(i) == kEventAxleOff) ++off;
  }
  EXPECT_EQ(onto, 4);
  EXPECT_EQ(off, 4);
  EXPECT_NEAR(result().ReadVluft(FindEvent(kEventAxleOn)), 1.01, 1e-12);  // axle 1 onto retarder 1
}

TEST_F(SimRunTest, Code3RetarderReleasesAtItsExitSpeed) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track_, "3A", 100.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(track_, {{50.0, 60.0, 3.6, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 150.0, -1.0));
  // Without the release the group would leave at 3.366 m/s; it is released
  // at 3.6 m/s and rolls on at that speed on the level.
  EXPECT_NEAR(EndSpeed(), 3.6, 1e-9);
  const int off = FindEvent(kEventSwitchOff);
  ASSERT_GT(off, 0);
  EXPECT_NEAR(result().ReadGesch(off), 3.6, 1e-9);
  EXPECT_EQ(result().ReadVluft(off), 1.0);  // retarder number
  // Released where v^2 has fallen from 16 to 12.96 under the axles on it.
  EXPECT_LT(result().ReadDist(off), 60.0 + group().Ok9());
}

TEST_F(SimRunTest, ARetarderAheadStaysInServiceWhileTheGroupIsSlowerThanItsExitSpeed) {
  // Released by the first retarder at 3.6 m/s, the group speeds up on -20
  // per mille to the second one, whose exit speed 4.5 it is slower than while
  // it is still on the first.
  fixtures::SetGradients(track_, {{0.0, 60.0, 0.0, 0.0}, {60.0, 100.0, -20.0, -20.0}, {100.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track_, "1A", 100.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(track_, {{50.0, 60.0, 3.6, slot}, {100.0, 130.0, 4.5, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 200.0, -1.0));
  // It arrives at about sqrt(3.6^2 + 2 * 40 * 0.02 * 9.81 / 1.05) = 5.3 m/s,
  // and the second retarder brakes it down to 4.5 (24 m of its 30 m).
  int switchedOff = 0;
  for (int i = 1; i <= Rows(); ++i) {
    if (result().ReadTeilSchr(i) == kEventSwitchOff && result().ReadVluft(i) == 2.0) switchedOff = i;
  }
  ASSERT_GT(switchedOff, 0) << "the second retarder never braked";
  EXPECT_NEAR(result().ReadGesch(switchedOff), 4.5, 1e-9);
  EXPECT_NEAR(EndSpeed(), 4.5, 0.01);
}

TEST_F(SimRunTest, StillAirDecaysExponentially) {
  fixtures::SetGradients(track_, {{0.0, 400.0, 0.0, 0.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}, 100.0, 1.0), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 5.0, 320.0, -1.0));
  // a = -K v^2, K = 1 * 100 / (16 Fm 80): v = 5 exp(-K 300).
  const double k = 100.0 / (16.0 * kFm * 80.0);
  EXPECT_NEAR(EndSpeed(), 5.0 * std::exp(-k * 300.0), 1e-5);
  // Time: t = (exp(K s) - 1) / (K v0).
  EXPECT_NEAR(result().ZeitEnd(), (std::exp(k * 300.0) - 1.0) / (k * 5.0), 1e-3);
}

TEST_F(SimRunTest, Code6RetarderLetsTheGroupLeaveAtItsExitSpeed) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track_, "6A", 100.0, fixtures::ConstantForce(3000.0));
  fixtures::SetRetarders(track_, {{50.0, 70.0, 2.5, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 200.0, -1.0));
  // The control plans v^2 linear over the axle metres of the retarder and
  // reaches 2.5 m/s when the last axle leaves; on the level it keeps it.
  EXPECT_NEAR(EndSpeed(), 2.5, 0.01);
  EXPECT_GT(store_.data.IvBKINA, 0);  // retarder records of the controlled steps
}

TEST_F(SimRunTest, OffGridStartShortensTheFirstStepAndTargetCutsTheLast) {
  fixtures::SetGradients(track_, {{0.0, 300.0, -10.0, -10.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.05, 1.0, 100.03, -1.0));
  const double a = 10.0 / kFm;
  // A first row at the start itself, then the grid.
  EXPECT_NEAR(result().ReadDist(1), 20.05, 1e-12);
  EXPECT_NEAR(result().ReadDist(2), 20.1, 1e-9);
  EXPECT_NEAR(result().ReadGesch(2), std::sqrt(1.0 + 2.0 * a * 0.05), 1e-9);  // v^2 = v0^2 + 2 a s
  EXPECT_NEAR(result().ReadDist(3), 20.2, 1e-9);
  // The last step ends exactly at the target.
  EXPECT_NEAR(result().DistEnd(), 100.03, 1e-9);
  EXPECT_NEAR(EndSpeed(), std::sqrt(1.0 + 2.0 * a * 79.98), 1e-9);
}

TEST_F(SimRunTest, StartFromRestNeedsAPositiveAcceleration) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  // Level: the group beyond the summit does not start, and nothing changes.
  EXPECT_FALSE(SimLauf(store_, group(), 20.0, 0.0, 100.0, -1.0));
  EXPECT_FALSE(result().Berechnet);
  EXPECT_EQ(store_.data.NVyst, 0);

  TGleis falling;
  fixtures::SetGradients(falling, {{0.0, 300.0, -10.0, -10.0}});
  track_.SetDatenBereit(false);
  GleisDatenUebernehmen(store_, falling);
  store_.data.Ddx = 0.1;
  ASSERT_TRUE(SimulationVorbereiten(store_, falling, group()));
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 0.0, 100.0, -1.0));
  // From rest under constant a: v = sqrt(2 a s), t = sqrt(2 s / a).
  const double a = 10.0 / kFm;
  EXPECT_NEAR(EndSpeed(), std::sqrt(2.0 * a * 80.0), 1e-9);
  EXPECT_NEAR(result().ReadZeit(2), std::sqrt(2.0 * 0.1 / a), 1e-9);  // the first step from rest is exact
  EXPECT_NEAR(result().ZeitEnd(), std::sqrt(2.0 * 80.0 / a), 0.05);
}

TEST_F(SimRunTest, GroupIsPushedUntilItsAccelerationTurnsPositive) {
  // A summit at table position 0: +20 per mille before it, -20 after.
  fixtures::SetGradients(track_, {{-50.0, 0.0, 20.0, 20.0}, {0.0, 200.0, -20.0, -20.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  // Head at -40 (track 10): the centre of gravity lies before the summit.
  ASSERT_TRUE(SimLauf(store_, group(), 10.0, 1.0, 150.0, -1.0));
  const int release = FindEvent(kEventRelease);
  ASSERT_GT(release, 0);
  // Axles 2 m, 3.8 m, 9.8 m and 11.6 m behind the head: the acceleration is
  // 0 while two axles lie on each side and turns positive when the third
  // passes the summit, head at 9.8 m; the release lies in the grid step before.
  EXPECT_GE(result().ReadDist(release), 9.7 - 1e-9);
  EXPECT_LE(result().ReadDist(release), 9.8 + 1e-9);
  EXPECT_EQ(result().ReadGesch(release), 1.0);
  EXPECT_NEAR(result().ReadZeit(release), (result().ReadDist(release) + 40.0) / 1.0, 1e-9);
  for (int i = 1; i < release; ++i) EXPECT_EQ(result().ReadGesch(i), 1.0) << "row " << i;
  EXPECT_GT(EndSpeed(), 1.0);
}

TEST_F(SimRunTest, SkidStopsTheGroupAndMarksWhereItStands) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  // Skid force at node 1 per axle-load unit: decelerates by G * F * 9.81 * Wbr / (Sg Fm).
  const int slot = fixtures::AddRetarderType(track_, "A", 100.0, fixtures::ConstantForce(0.2));
  fixtures::SetRetarders(track_, {{100.0, 100.0, 0.0, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 3.0, 250.0, -1.0));
  // a = 20 * 0.2 * 9.81 * 100 / (80 Fm) from the head axle on the skid at 102 m.
  const double a = 20.0 * 0.2 * 9.81 * 100.0 / (80.0 * kFm);
  const double stop = 102.0 + 9.0 / (2.0 * a);
  EXPECT_EQ(result().ReadTeilSchr(FindEvent(kEventSkidOn)), kEventSkidOn);
  EXPECT_NEAR(result().ReadDist(FindEvent(kEventSkidOn)), 102.0, 1e-9);
  EXPECT_EQ(result().ReadTeilSchr(Rows()), kEventStandstill);
  EXPECT_NEAR(result().DistEnd(), stop, 1e-6);
  // The last retarder is a skid: its upper bound marks the stop, its exit speed is 0 again.
  EXPECT_NEAR(store_.data.Xbo[1], stop + store_.data.Xgipf, 1e-6);
  EXPECT_EQ(store_.data.Vaus[1], 0.0);
}

TEST_F(SimRunTest, TooManyRowsRaisesAndRestoresWhatTheRunChanged) {
  fixtures::SetGradients(track_, {{0.0, 400.0, -10.0, -10.0}});
  const int slot = fixtures::AddRetarderType(track_, "A", 100.0, fixtures::ConstantForce(0.2));
  fixtures::SetRetarders(track_, {{390.0, 390.0, 0.0, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.01);
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);  // the grid was limited to 30000 points
  const double xbo = store_.data.Xbo[1];
  const double sentinel = store_.data.Xbu[2];
  try {
    SimLauf(store_, group(), 0.0, 1.0, 395.0, -1.0);
    FAIL() << "no exception";
  } catch (const EVelmarot& error) {
    EXPECT_STREQ(error.what(), " Zu viele Integrationsschritte!");
  }
  EXPECT_FALSE(result().Berechnet);  // the partial run is not stored
  EXPECT_EQ(store_.data.Ddx, 0.01);
  EXPECT_EQ(store_.data.Xbo[1], xbo);
  EXPECT_EQ(store_.data.Xbu[2], sentinel);
}

TEST_F(SimRunTest, SkidWithAnExitSpeedStillHoldsTheGroupToStandstill) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track_, "A", 100.0, fixtures::ConstantForce(0.2));
  fixtures::SetRetarders(track_, {{100.0, 100.0, 1.0, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 3.0, 250.0, -1.0));
  // As with exit speed 0: a skid does not release at a speed, the group
  // stands where v0^2 / (2 a) ends. Only the step in which it reaches the
  // exit speed is a compromise of the iteration (the skid's candidacy
  // switches inside it), so the stop may move by up to one grid step.
  const double a = 20.0 * 0.2 * 9.81 * 100.0 / (80.0 * kFm);
  EXPECT_EQ(result().ReadTeilSchr(Rows()), kEventStandstill);
  EXPECT_NEAR(result().DistEnd(), 102.0 + 9.0 / (2.0 * a), 0.1);
  EXPECT_EQ(EndSpeed(), 0.0);
}

TEST_F(SimRunTest, ConveyorPushesUpToItsExitSpeedOnly) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  const int conveyor = fixtures::AddRetarderType(track_, "9FB", 100.0, fixtures::ConstantForce(2000.0));
  const int plain = fixtures::AddRetarderType(track_, "3BR", 100.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(track_, {{30.0, 80.0, 2.0, conveyor}, {200.0, 210.0, 0.5, plain}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 1.0, 150.0, -1.0));
  double highest = 0.0;
  for (int i = 1; i <= Rows(); ++i) highest = std::max(highest, result().ReadGesch(i));
  // Pushed from 1 m/s, never beyond the exit speed, which it keeps on the
  // level: in the piece where it would pass its exit speed the conveyor
  // pushes with (Vaus^2 - VAkt^2) / (2 h) less the track's share, so that
  // v^2 reaches Vaus^2 exactly at the end of the piece.
  EXPECT_NEAR(highest, 2.0, 1e-12);
  EXPECT_NEAR(EndSpeed(), 2.0, 1e-12);
}

TEST_F(SimRunTest, NegativeStartOffTheGridAndTargetBeyondThePreparedGrid) {
  fixtures::SetGradients(track_, {{-50.0, 0.0, -10.0, -10.0}, {0.0, 100.0, -10.0, -10.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  // Table position -20.05 lies between the grid points -20.1 and -20.0; the
  // group is released at its start (the track falls everywhere).
  ASSERT_TRUE(SimLauf(store_, group(), 29.95, 1.0, 50.0, -1.0));
  EXPECT_NEAR(result().ReadDist(1), -20.05, 1e-9);
  EXPECT_EQ(result().ReadTeilSchr(2), kEventRelease);
  EXPECT_NEAR(result().ReadDist(2), -20.05, 1e-9);
  EXPECT_NEAR(result().ReadDist(3), -20.0, 1e-9);
  EXPECT_NEAR(result().ReadDist(4), -19.9, 1e-9);
  // The track ends at 100: a target beyond it leaves the prepared grid.
  try {
    SimLauf(store_, group(), 29.95, 1.0, 120.0, -1.0);
    FAIL() << "no exception";
  } catch (const EVelmarot& error) {
    EXPECT_NE(std::string(error.what()).find("ausserhalb des vorbereiteten Schrittrasters"),
              std::string::npos);
  }
}

TEST_F(SimRunTest, TheRunIsStampedByTheStoresClock) {
  const fixtures::FixedClock clock;
  fixtures::SetGradients(track_, {{0.0, 300.0, -10.0, -10.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.5);
  store_.SetClock(&clock);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 1.0, 100.0, -1.0));
  EXPECT_EQ(store_.data.TxtDatum, "16.12.2026");
  EXPECT_EQ(store_.data.TxtTime, "05:42:00");
  store_.SetClock(nullptr);  // the system clock again
  EXPECT_EQ(store_.Clock().DateText().size(), 10u);
}

TEST_F(SimRunTest, ARetarderUnderTheHeadAxleAtTheStartBrakes) {
  // Retarder 1 (out of service) still under the group's tail, retarder 2
  // with the head axle of three wagons exactly on its entry at the start.
  fixtures::SetGradients(track_, {{-100.0, 300.0, 0.0, 0.0}});
  const int slot = fixtures::AddRetarderType(track_, "1A", 100.0, fixtures::ConstantForce(500.0));
  fixtures::SetRetarders(track_, {{0.0, 10.0, 0.0, slot, 0.0}, {30.0, 40.0, 0.0, slot}});
  Prepare(fixtures::Run("W", 3, WagonSpec{}), 0.1);
  ASSERT_NEAR(group().Ok1(), 2.0, 1e-12);
  ASSERT_TRUE(SimLauf(store_, group(), 32.0 - store_.data.Xnull, 4.0, 150.0, -1.0));
  // Each of the 12 axles runs the 10 m of retarder 2 under 500 kg:
  // dv^2 = -2 * 12 * 10 * 500 / (240 Fm).
  EXPECT_NEAR(EndSpeed(), std::sqrt(16.0 - 2.0 * 12.0 * 10.0 * 500.0 / (240.0 * kFm)), 1e-9);
  int offRetarder2 = 0;  // rows "axle k off retarder 2": parameter k + 2/100
  for (int i = 1; i <= Rows(); ++i) {
    const double w = result().ReadVluft(i);
    if (result().ReadTeilSchr(i) == kEventAxleOff && std::fabs(w - std::trunc(w) - 0.02) < 1e-9)
      ++offRetarder2;
  }
  EXPECT_EQ(offRetarder2, 12);
}

TEST_F(SimRunTest, ADoubleCode6RetarderReleasesAtItsExitSpeed) {
  SetDoubleRetarder(track_, 2.5);
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  ASSERT_EQ(store_.data.Kodd[1], kPairFirst);
  ASSERT_EQ(store_.data.Kodd[2], kPairSecond);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 200.0, -1.0));
  // The pair plans v^2 linear over the axle metres of both sections; it
  // reaches 2.5 m/s when the last axle leaves the second, long after the
  // group has left the first, and keeps it on the level.
  EXPECT_NEAR(EndSpeed(), 2.5, 0.01);
}

TEST_F(SimRunTest, ThePairsControlLengthIsUsedUpWhenTheHeadReachesTheTarget) {
  SetDoubleRetarder(track_, 2.5);
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  // Target with the head at 85 m: the last axle (11.6 m behind) has left
  // the first section; the control length is limited to what the axles
  // cover until then, and all of it has been used at the target.
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 85.0, -1.0));
  ASSERT_EQ(store_.engine.IBremsVon, 2);
  EXPECT_NEAR(store_.engine.Laenge6[2] - store_.engine.Belegt6[2], 0.0, 1e-9);
}

TEST(SimRunSwitchOnTest, ASwitchOnPointWritesOneRowWhereverItLies) {
  struct Case {
    const char* what;
    double xein;    // switch-on point (table position)
    double xstart;  // start of the head (table position)
  };
  const Case cases[] = {
      {"between grid points", 60.2, 20.0},
      {"on a grid point", 60.0, 20.0},
      {"on a grid point, no axle boundary in the step", 70.0, 20.0},
      {"at an off-grid start", 60.05, 60.05},
      {"at a start on the grid", 60.0, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulationStore store;
    TGleis track;
    fixtures::SetGradients(track, {{0.0, 300.0, -10.0, -10.0}});
    const int slot = fixtures::AddRetarderType(track, "1A", 100.0, fixtures::ConstantForce(200.0));
    fixtures::SetRetarders(track, {{50.0, 80.0, 0.0, slot, 100.0, 100.0, c.xein}});
    PrepareStore(store, track, 0.5);
    ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, c.xstart, 3.0, 150.0, -1.0));
    const TVysledky& r = store.Resultat;
    int rows = 0;
    for (int i = 1; i <= r.NumVyst(); ++i) {
      if (r.ReadTeilSchr(i) != kEventSwitchOn) continue;
      ++rows;
      EXPECT_NEAR(r.ReadDist(i), c.xein, 1e-9);
      EXPECT_EQ(r.ReadVluft(i), 1.0);  // retarder 1
    }
    EXPECT_EQ(rows, 1);
  }
}

TEST_F(SimRunTest, TimeNeverRunsBackwardsAfterASlowStart) {
  fixtures::SetGradients(track_, {{0.0, 300.0, -10.0, -10.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.5);
  const double a = 10.0 / kFm;
  for (const double v0 : {0.0, 0.02}) {
    SCOPED_TRACE(v0);
    ASSERT_TRUE(SimLauf(store_, group(), 20.0, v0, 100.0, -1.0));
    for (int i = 2; i <= Rows(); ++i)
      EXPECT_GE(result().ReadZeit(i), result().ReadZeit(i - 1)) << "row " << i;
    // Under constant a: v^2 = v0^2 + 2 a s, t = (v - v0) / a.
    const double v = std::sqrt(v0 * v0 + 2.0 * a * 80.0);
    EXPECT_NEAR(EndSpeed(), v, 1e-9);
    EXPECT_NEAR(result().ZeitEnd(), (v - v0) / a, 0.05);
  }
}

TEST_F(SimRunTest, ACode1RetarderHoldingTheGroupAtItsExitSpeedReportsNoAlternatingSwitching) {
  // Falling 15 per mille through a long code-1 retarder with exit speed 3:
  // the group is braked to 3 m/s and then held there, the retarder
  // releasing and catching it in every step.
  fixtures::SetGradients(track_, {{0.0, 300.0, -15.0, -15.0}});
  const int slot = fixtures::AddRetarderType(track_, "1A", 100.0, fixtures::ConstantForce(1500.0));
  fixtures::SetRetarders(track_, {{50.0, 150.0, 3.0, slot}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.5);
  ASSERT_TRUE(SimLauf(store_, group(), 20.0, 4.0, 140.0, -1.0));
  int off = 0, on = 0;
  for (int i = 1; i <= Rows(); ++i) {
    if (result().ReadTeilSchr(i) == kEventSwitchOff) ++off;
    if (result().ReadTeilSchr(i) == kEventSwitchOn) ++on;
  }
  EXPECT_NEAR(EndSpeed(), 3.0, 0.02);
  EXPECT_LE(off, 1);
  EXPECT_LE(on, 1);
}

TEST(SimRunTargetTest, ACode3RetarderAtTheTargetBrakesToItsExitSpeedWithinQ) {
  // Level track, the target inside a long code-3 retarder; v is the free
  // speed at the target (exit speed 0: never released). An exit speed up to
  // Q below it is met exactly at the target, one further below is not reached.
  auto endSpeed = [](double vaus) {
    SimulationStore store;
    TGleis track;
    fixtures::SetGradients(track, {{0.0, 300.0, 0.0, 0.0}});
    const int slot = fixtures::AddRetarderType(track, "3A", 100.0, fixtures::ConstantForce(300.0));
    fixtures::SetRetarders(track, {{50.0, 200.0, vaus, slot}});
    PrepareStore(store, track, 0.1);
    EXPECT_TRUE(SimLauf(store, store.Wagengruppe1, 20.0, 4.0, 100.0, -1.0));
    return store.Resultat.ReadGesch(store.Resultat.NumVyst());
  };
  const double v = endSpeed(0.0);
  ASSERT_GT(v, 1.0);
  EXPECT_NEAR(endSpeed(v - 0.0005), v - 0.0005, 1e-12);
  EXPECT_NEAR(endSpeed(v - 0.002), v, 1e-12);
}

TEST_F(SimRunTest, TheReleaseSpeedFollowsTheAccelerationFromTheReleasePoint) {
  // A summit at 0: +20 per mille before it, -20 after; the third axle (9.8 m
  // behind the head) crosses it between the grid points 9.6 and 9.9, where
  // the profile turns from 0 to a = 10/Fm. Case 2: the four axles stand on
  // a code-1 retarder of 100 kg per axle, BBrems = -4 * 100 / (80 Fm).
  const double a = 10.0 / kFm;
  for (const bool retarder : {false, true}) {
    SCOPED_TRACE(retarder);
    SimulationStore store;
    TGleis track;
    fixtures::SetGradients(track, {{-50.0, 0.0, 20.0, 20.0}, {0.0, 200.0, -20.0, -20.0}});
    if (retarder) {
      const int slot = fixtures::AddRetarderType(track, "1A", 100.0, fixtures::ConstantForce(100.0));
      fixtures::SetRetarders(track, {{-30.0, 30.0, 0.0, slot}});
    }
    PrepareStore(store, track, 0.3);
    ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, 10.0, 1.0, 150.0, -1.0));
    const TVysledky& r = store.Resultat;
    int release = 0;
    for (int i = 1; i <= r.NumVyst() && release == 0; ++i) {
      if (r.ReadTeilSchr(i) == kEventRelease) release = i;
    }
    ASSERT_GT(release, 0);
    const int next = release + 1;  // the grid point that ends the release step
    ASSERT_EQ(r.ReadTeilSchr(next), kEventNone);
    ASSERT_NEAR(r.ReadDist(next), 9.9, 1e-9);
    // The acceleration rises from 0 at the release point to a + BBrems at
    // the grid point: v^2 = 1 + (BBrems / 2 + a) * s over the distance s.
    const double bbrems = retarder ? -4.0 * 100.0 / (80.0 * kFm) : 0.0;
    const double s = r.ReadDist(next) - r.ReadDist(release);
    EXPECT_NEAR(s, 0.3 * (a + bbrems) / a, 1e-9);  // where a + BBrems, linear over the step, is 0
    EXPECT_NEAR(r.ReadGesch(next), std::sqrt(1.0 + (bbrems / 2.0 + a) * s), 1e-9);
  }
}

TEST_F(SimRunTest, APushedGroupIsReleasedWhenARetarderStopsBrakingOnAConstantGradient) {
  // Summit at 0, -20 per mille behind it: with every axle past the summit
  // a = 20/Fm = 0.187. A code-1 retarder from 5 to 25 m brakes 1000 kg per
  // axle, -1000/(80 Fm) = -0.117 per axle on it: with two axles on it the
  // pushed group is slowed, with one it would run. The third axle (9.8 m
  // behind the head) leaves the retarder with the head at 34.8 m, on a grid
  // point; the profile is constant there, so the acceleration turns positive
  // between two steps, not inside one: the release is that grid point.
  SimulationStore store;
  TGleis track;
  fixtures::SetGradients(track, {{-50.0, 0.0, 20.0, 20.0}, {0.0, 200.0, -20.0, -20.0}});
  const int slot = fixtures::AddRetarderType(track, "1A", 100.0, fixtures::ConstantForce(1000.0));
  fixtures::SetRetarders(track, {{5.0, 25.0, 0.0, slot}});
  PrepareStore(store, track, 0.1);
  ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, 10.0, 1.0, 150.0, -1.0));
  const TVysledky& r = store.Resultat;
  int release = 0;
  for (int i = 1; i <= r.NumVyst() && release == 0; ++i) {
    if (r.ReadTeilSchr(i) == kEventRelease) release = i;
  }
  ASSERT_GT(release, 0) << "the group is never released";
  EXPECT_NEAR(r.ReadDist(release), 34.8, 1e-9);
  EXPECT_EQ(r.ReadGesch(release), 1.0);
  EXPECT_NEAR(r.ReadZeit(release), 34.8 + 40.0, 1e-9);  // pushed at 1 m/s from -40 m
  const double a = 20.0 / kFm;
  const double bbrems = -1000.0 / (80.0 * kFm);
  EXPECT_NEAR(r.ReadBesch(release), a + bbrems, 1e-9);  // the acceleration at the release point
  int next = release + 1;
  while (next <= r.NumVyst() && r.ReadTeilSchr(next) != kEventNone) ++next;
  ASSERT_NEAR(r.ReadDist(next), 34.9, 1e-9);
  // One axle on the retarder over the whole step: the acceleration is
  // a + BBrems throughout, v^2 = 1 + 2 (a + BBrems) 0.1.
  EXPECT_NEAR(r.ReadGesch(next), std::sqrt(1.0 + 2.0 * (a + bbrems) * 0.1), 1e-9);
  for (int i = 1; i < release; ++i) ASSERT_EQ(r.ReadGesch(i), 1.0) << "row " << i;
  EXPECT_GT(r.ReadGesch(r.NumVyst()), 3.0);  // it rolls freely down to 150 m
}

TEST(SimRunReleaseTest, ARetarderLettingGoInsideAStepReleasesTheGroupWhereItsLastAxleLeaves) {
  // The track of the test above with a step of 1 m: the third axle (9.8 m
  // behind the head) leaves a code-1 retarder with the head at XL = 31 + f,
  // in the step 31..32, the fourth stays on it. With a = 20/Fm and p =
  // 1000/(80 Fm) a piece: pushed while two axles brake (a - 2p < 0), free
  // with one (a - p > 0). The step's mean deceleration is p (1 + f), so the
  // acceleration looks positive at 31 already; rolling from 31 would leave
  // out the push against a - 2p up to XL (2 f (2p - a) in v^2). (From f =
  // 0.6 on, a - p (1 + f) < 0: the release is interpolated inside the step.)
  // Pushed at 1 m/s to XL, then a - p over 32 - XL: v^2(32) = 1 + 2 (a - p)(1 - f).
  const double a = 20.0 / kFm;
  const double p = 1000.0 / (80.0 * kFm);
  for (const double f : {0.0, 0.2, 0.4, 0.5}) {
    SCOPED_TRACE(f);
    SimulationStore store;
    TGleis track;
    fixtures::SetGradients(track, {{-50.0, 0.0, 20.0, 20.0}, {0.0, 200.0, -20.0, -20.0}});
    const int slot = fixtures::AddRetarderType(track, "1A", 100.0, fixtures::ConstantForce(1000.0));
    fixtures::SetRetarders(track, {{5.0, 31.0 + f - 9.8, 0.0, slot}});
    PrepareStore(store, track, 1.0);
    ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, 10.0, 1.0, 150.0, -1.0));
    const TVysledky& r = store.Resultat;
    int release = 0, at32 = 0;
    for (int i = 1; i <= r.NumVyst(); ++i) {
      if (r.ReadTeilSchr(i) == kEventRelease && release == 0) release = i;
      // The step's end: a plain row, or the end row of a step with events.
      const bool stepEnd = r.ReadTeilSchr(i) == kEventNone || r.ReadTeilSchr(i) == kEventStepEnd;
      if (std::fabs(r.ReadDist(i) - 32.0) < 1e-9 && stepEnd && at32 == 0) at32 = i;
    }
    ASSERT_GT(release, 0);
    ASSERT_GT(at32, release);
    EXPECT_NEAR(r.ReadDist(release), 31.0 + f, 1e-9);
    for (int i = 1; i < release; ++i) ASSERT_EQ(r.ReadGesch(i), 1.0) << "row " << i;
    EXPECT_NEAR(std::pow(r.ReadGesch(at32), 2), 1.0 + 2.0 * (a - p) * (1.0 - f), 1e-9);
  }
}

TEST_F(SimRunTest, TheRowsOfTheReleaseStepCarryThePushUpToTheReleaseRowInItsPlace) {
  // Summit at 0, +20 per mille before it, -20 after, a = 20/Fm; Ddx 1. At the
  // grid point 9 two axles stand on each side (profile 0), at 10 three have
  // passed (a/2). A code-1 retarder from 7.2 to 7.8 m holds the head axle
  // (2 m behind the head) from head 9.2 to 9.8 with p = 667/(80 Fm) per
  // axle: BBrems = -0.6 p over the step 9..10, and the acceleration, linear
  // from BBrems to a/2 + BBrems, is 0 at s = (a/2 + BBrems)/(a/2) before 10.
  SimulationStore store;
  TGleis track;
  fixtures::SetGradients(track, {{-50.0, 0.0, 20.0, 20.0}, {0.0, 200.0, -20.0, -20.0}});
  const int slot = fixtures::AddRetarderType(track, "1A", 100.0, fixtures::ConstantForce(667.0));
  fixtures::SetRetarders(track, {{7.2, 7.8, 0.0, slot}});
  PrepareStore(store, track, 1.0);
  ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, 10.0, 1.0, 150.0, -1.0));
  const TVysledky& r = store.Resultat;
  const double a = 20.0 / kFm;
  const double bbrems = -0.6 * 667.0 / (80.0 * kFm);
  const double s = (a / 2.0 + bbrems) / (a / 2.0);
  const double release = 10.0 - s;
  const double tRelease = release + 40.0;  // pushed at 1 m/s from -40 m
  const double v10 = std::sqrt(1.0 + (bbrems / 2.0 + a / 2.0) * s);
  // Behind the release: v^2 linear from 1 to v10^2, time by the mean speed.
  auto rolled = [&](double x) { return std::sqrt(1.0 + (v10 * v10 - 1.0) * (x - release) / s); };
  struct Row {
    std::uint8_t code;
    double dist, speed, time;
  };
  const Row expected[] = {
      {kEventAxleOn, 9.2, 1.0, 49.2},
      {kEventRelease, release, 1.0, tRelease},
      {kEventAxleOff, 9.8, rolled(9.8), tRelease + 2.0 * (9.8 - release) / (1.0 + rolled(9.8))},
      {kEventStepEnd, 10.0, v10, tRelease + 2.0 * s / (1.0 + v10)},
  };
  int first = 0;
  for (int i = 1; i <= r.NumVyst() && first == 0; ++i) {
    if (r.ReadTeilSchr(i) == kEventAxleOn) first = i;
  }
  ASSERT_GT(first, 0);
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    const int i = first + j;
    EXPECT_EQ(r.ReadTeilSchr(i), expected[j].code);
    EXPECT_NEAR(r.ReadDist(i), expected[j].dist, 1e-9);
    EXPECT_NEAR(r.ReadGesch(i), expected[j].speed, 1e-9);
    EXPECT_NEAR(r.ReadZeit(i), expected[j].time, 1e-9);
  }
  for (int i = 2; i <= r.NumVyst(); ++i) {
    ASSERT_GE(r.ReadDist(i), r.ReadDist(i - 1)) << "row " << i;
    ASSERT_GE(r.ReadZeit(i), r.ReadZeit(i - 1)) << "row " << i;
  }
}

TEST_F(SimRunTest, TheTargetRowTakesTheTimeOfTheLastStepsSubIntervals) {
  // -10 per mille, a = 10/Fm; the head axle (2 m behind the head) runs onto
  // a code-1 retarder of 20000 kg, p = 20000/(80 Fm), with the head at
  // 99.5 m, inside the last step 99..100. Each piece has a constant
  // acceleration, so its time is exactly 2h/(vA + vE): 0.5 m at a, then
  // 0.5 m at a - p.
  SimulationStore store;
  TGleis track;
  fixtures::SetGradients(track, {{0.0, 300.0, -10.0, -10.0}});
  const int slot = fixtures::AddRetarderType(track, "1A", 100.0, fixtures::ConstantForce(20000.0));
  fixtures::SetRetarders(track, {{97.5, 150.0, 0.0, slot}});
  PrepareStore(store, track, 1.0);
  ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, 20.0, 1.0, 100.0, -1.0));
  const TVysledky& r = store.Resultat;
  const int n = r.NumVyst();
  ASSERT_EQ(r.ReadTeilSchr(n), kEventTargetReached);
  int at99 = n;
  while (at99 > 1 && r.ReadDist(at99) > 99.0 + 1e-9) --at99;
  ASSERT_NEAR(r.ReadDist(at99), 99.0, 1e-9);
  const double a = 10.0 / kFm;
  const double p = 20000.0 / (80.0 * kFm);
  const double v0 = r.ReadGesch(at99);
  const double vb = std::sqrt(v0 * v0 + 2.0 * a * 0.5);
  const double v2 = std::sqrt(vb * vb + 2.0 * (a - p) * 0.5);
  const double t0 = r.ReadZeit(at99);
  EXPECT_NEAR(r.ReadGesch(n), v2, 1e-9);
  EXPECT_NEAR(r.ReadZeit(n), t0 + 1.0 / (v0 + vb) + 1.0 / (vb + v2), 1e-9);
  for (int i = at99 + 1; i <= n; ++i) EXPECT_GE(r.ReadZeit(i), r.ReadZeit(i - 1)) << "row " << i;
}

TEST_F(SimRunTest, AGroupPushedOverTheWholeHumpIsReported) {
  // +10 per mille to the summit, -2 behind it against a basic resistance of
  // 5 kg/t: the acceleration is negative everywhere, the group never rolls.
  fixtures::SetGradients(track_, {{-50.0, 0.0, 10.0, 10.0}, {0.0, 200.0, -2.0, -2.0}});
  fixtures::SetRolling(track_, {{-50.0, 100.0, 100.0}});
  WagonSpec spec;
  spec.w0 = 5.0;
  Prepare(fixtures::Run("W", 1, spec), 0.5);
  ASSERT_TRUE(SimLauf(store_, group(), 10.0, 1.2, 150.0, -1.0));
  EXPECT_EQ(FindEvent(kEventRelease), 0);
  EXPECT_NEAR(result().DistEnd(), 150.0, 1e-9);
  EXPECT_EQ(
      store_.engine.Warnungen,
      "Die Wagengruppe wird bis zur Position 150.00 m abgedrückt und löst sich nicht vom Abdrücklok, weil "
      "ihre Beschleunigung nirgends positiv ist.\r\r");
  // Pushed only up to the summit (a run-in): no remark.
  ASSERT_TRUE(SimLauf(store_, group(), 10.0, 1.2, -5.0, -1.0));
  EXPECT_EQ(store_.engine.Warnungen, "");
}

TEST_F(SimRunTest, RunOnAnEmptyGroupIsRefused) {
  fixtures::SetGradients(track_, {{0.0, 300.0, 0.0, 0.0}});
  Prepare(fixtures::Run("W", 1, WagonSpec{}), 0.1);
  group().ResetValues();
  EXPECT_FALSE(SimulationVorbereiten(store_, track_, group()));
  EXPECT_THROW(SimLauf(store_, group(), 20.0, 1.0, 100.0, -1.0), EVelmarot);
}


// The bench's kind of hump, shorter: pushed over the summit, four retarders
// (codes 3, 6, 8, 3), curves, switches, rolling resistance and wind.
void PrepareFourRetarderHump(SimulationStore& store) {
  using namespace fixtures;
  TGleis track;
  SetGradients(track, {{-50.0, 0.0, 40.0, 40.0}, {0.0, 40.0, -45.0, -45.0}, {40.0, 120.0, -20.0, -15.0},
                       {120.0, 300.0, -8.0, -4.0}});
  SetRolling(track, {{-50.0, 100.0, 100.0}, {150.0, 110.0, 110.0}});
  SetCurves(track, {{60.0, 90.0, 250.0}, {180.0, 200.0, -300.0}}, 0.5, 650.0);
  SetSwitches(track, {{50.0, 70.0, 1.0}, {110.0, 130.0, 0.8}});
  SetAir(track, 5.0, 30.0, {{-50.0, 100.0, 100.0}, {150.0, 80.0, 60.0}});
  const int t3 = AddRetarderType(track, "3BR", 30.0, {900, 950, 1000, 1050, 1100, 1150, 1200, 1250, 1300}, 40.0);
  const int t6 = AddRetarderType(track, "6BK", 30.0, {1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600});
  const int t8 = AddRetarderType(track, "8AX", 30.0, {700, 750, 800, 850, 900, 950, 1000, 1050, 1100}, 30.0);
  SetRetarders(track,
               {{20.0, 35.0, 5.0, t3}, {105.0, 125.0, 3.5, t6}, {170.0, 185.0, 3.0, t8}, {235.0, 250.0, 2.2, t3}});
  GleisDatenUebernehmen(store, track);
  store.data.Ddx = 0.5;
  store.data.Xtot = 300.0;
  WagonSpec spec;
  spec.w0 = 1.5;
  const AblaufDaten run = fixtures::Run("Bench", 5, spec, 9.0, 1.1);
  ASSERT_TRUE(WagenGruppeEinlesen(store, store.Wagengruppe1, &run, true, 0.0, 0));
  ASSERT_TRUE(SimulationVorbereiten(store, track, store.Wagengruppe1));
}

// Every value a run leaves for its readers: the rows, the exit speeds and
// bounds it hands back.
std::vector<double> RunImage(const SimulationStore& store) {
  const TVysledky& r = store.Resultat;
  std::vector<double> image{static_cast<double>(r.NumVyst())};
  for (int i = 1; i <= r.NumVyst() + 1; ++i) {
    for (const double v : {r.ReadDist(i), r.ReadBesch(i), r.ReadGesch(i), r.ReadZeit(i), r.ReadBluft(i),
                           r.ReadBbrems(i), r.ReadVluft(i), r.ReadVrelat(i), double(r.ReadTeilSchr(i))})
      image.push_back(v);
  }
  for (int i = 0; i <= 50; ++i) image.insert(image.end(), {r.ReadVaus(i), store.data.Vaus[i], store.data.Xbo[i]});
  image.push_back(store.data.Ddx);
  image.push_back(store.data.IvBKINA);
  return image;
}

TEST(SimRunCheckpointTest, ARunGoingOnFromTheCheckpointEqualsTheRunFromTheStart) {
  SimulationStore store;
  PrepareFourRetarderHump(store);
  if (HasFatalFailure()) return;
  VelData& d = store.data;
  const PoleBrems entered = d.VausGleis;
  for (const int from : {2, 3, 4}) {
    SCOPED_TRACE(from);
    RunCheckpoint checkpoint(from);
    int resumed = 0;
    // Exit speeds from `from` on varied (the fourth set also before it:
    // that run may not go on from the checkpoint).
    for (int trial = 0; trial < 7; ++trial) {
      SCOPED_TRACE(trial);
      PoleBrems vaus = entered;
      for (int i = from; i <= 4; ++i) vaus[i] = entered[i] * (trial % 4) / 3.0;
      if (trial == 3) vaus[from - 1] = 0.5 * entered[from - 1];
      d.Vaus = vaus;
      ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, -30.0 - d.Xnull, 1.2, 290.0, -1.0, &checkpoint));
      const std::vector<double> goneOn = RunImage(store);
      const bool wentOn = checkpoint.Resumed();
      if (trial == 3) {
        EXPECT_FALSE(wentOn);
      }
      if (wentOn) {
        ++resumed;
        EXPECT_LT(checkpoint.RowsComputed(), store.Resultat.NumVyst());
      }
      d.Vaus = vaus;
      ASSERT_TRUE(SimLauf(store, store.Wagengruppe1, -30.0 - d.Xnull, 1.2, 290.0, -1.0));
      EXPECT_EQ(goneOn, RunImage(store));
    }
    EXPECT_GE(resumed, 3);  // the runs after the first two of each set of start values
  }
}

}  // namespace
}  // namespace vel::sim
