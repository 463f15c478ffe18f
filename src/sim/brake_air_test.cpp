// Characteristics and the air model.
#include "sim/brake_air.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "sim/sim_fixtures.h"

namespace vel::sim {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(BrakeAirTest, KennlinieStufe) {
  const struct {
    double v;
    int m;
  } cases[] = {{-1.0, 2}, {0.0, 2},  {0.1, 2}, {0.2, 3}, {0.39, 3}, {0.6, 5},
               {1.0, 6},  {3.99, 7}, {4.0, 8}, {6.0, 8}, {10.0, 8}, {25.0, 8}};
  for (const auto& c : cases) EXPECT_EQ(KennlinieStufe(c.v), c.m) << c.v;
}

TEST(BrakeAirTest, ArcSinVollAndMitVorzeichen) {
  EXPECT_EQ(ArcSinVoll(0.0), 0.0);
  EXPECT_EQ(ArcSinVoll(1.0), 1.570796);
  EXPECT_EQ(ArcSinVoll(2.0), 1.570796);
  EXPECT_EQ(ArcSinVoll(-1.0), 4.712389);
  EXPECT_NEAR(ArcSinVoll(0.5), kPi / 6.0, 1e-15);
  EXPECT_NEAR(ArcSinVoll(-0.5), 6.283185 - kPi / 6.0, 1e-15);
  EXPECT_EQ(MitVorzeichen(3.0, 0.0), 3.0);
  EXPECT_EQ(MitVorzeichen(-3.0, 0.0), -3.0);
  EXPECT_EQ(MitVorzeichen(-3.0, 2.0), 3.0);
  EXPECT_EQ(MitVorzeichen(3.0, -1.0), -3.0);
}

// The table arctangent against the library's on every node interval, at the
// nodes, between them and at the interval ends, on both sides of 45 degrees.
TEST(BrakeAirTest, ArcTanQuotientAgreesWithTheLibrary) {
  double worst = 0.0;
  for (int k = 0; k <= 256; ++k) {
    for (double f : {0.0, 0.2, 0.5 - 1e-9, 0.5, 0.5 + 1e-9, 0.9}) {
      const double r = std::min(1.0, (k + f) / 256.0);
      for (const auto& [y, x] :
           {std::pair{r, 1.0}, std::pair{1.0, r}, std::pair{3.7 * r, 3.7}, std::pair{0.3, 0.3 * r}}) {
        const double want = std::atan(y / x);
        const double got = ArcTanQuotient(y, x);
        worst = std::max(worst, std::fabs(got - want) / want);
        ASSERT_NEAR(got, want, 4.5e-16 * want) << y << " / " << x;
      }
    }
  }
  EXPECT_GT(worst, 0.0);  // the quotients above do round differently somewhere
  EXPECT_EQ(ArcTanQuotient(0.0, 2.0), 0.0);
  EXPECT_EQ(ArcTanQuotient(2.0, 0.0), kPi / 2.0);
  EXPECT_EQ(ArcTanQuotient(1.0, 1.0), kPi / 4.0);
  EXPECT_EQ(ArcTanQuotient(-1.0, 2.0), std::atan(-0.5));  // a negative part: the library's value
  EXPECT_TRUE(std::isnan(ArcTanQuotient(0.0, 0.0)));
  EXPECT_TRUE(std::isnan(ArcTanQuotient(INFINITY, INFINITY)));
  EXPECT_TRUE(std::isnan(ArcTanQuotient(NAN, 1.0)));
}

// The kept table node never stands in for another one: a run of quotients
// within one node, into the next, across the table, back and over 45 degrees
// (where the node belongs to x / y) gives the plain arctangent to the bit.
TEST(BrakeAirTest, KeptArcTanNodeNeverOutlivesItsQuotient) {
  AirMemo memo;
  const std::pair<double, double> quotients[] = {
      {0.30, 1.0},        {0.3001, 1.0},      {0.3035, 1.0},  // node 77, still 77, then 78
      {0.95, 1.0},        {0.30, 1.0},                        // far up and back
      {1.0, 0.30},        {1.0, 0.3001},                      // the steep half: node of x / y
      {0.0, 1.0},         {1.0, 1.0},                         // the table's ends
      {0.3 / 256.0, 1.0}, {0.7 / 256.0, 1.0},                 // nodes 0 and 1
      {-1.0, 2.0},        {0.30, 1.0},                        // the library's case between
  };
  for (const auto& [y, x] : quotients) {
    SCOPED_TRACE(testing::Message() << y << " / " << x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ArcTanQuotient(y, x, memo)),
              std::bit_cast<std::uint64_t>(ArcTanQuotient(y, x)));
  }
}

class CharacteristicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = std::make_unique<VelData>();
    auto art = std::make_unique<TBremsArt>();
    art->NKraft = 2;
    art->NLeer = 1;
    art->Kraft[1][0] = 10.0;
    art->Kraft[2][0] = 25.0;
    for (int j = 1; j <= 9; ++j) {
      const double v = kSpeedNodes[static_cast<std::size_t>(j)];
      art->Kraft[1][j] = 100.0 + 50.0 * v + 10.0 * v * v;  // a quadratic curve
      art->Kraft[2][j] = 2000.0;
      art->Leer[1][j] = 30.0 - v;
    }
    art->Leer[1][0] = 50.0;
    data_->BremsArten[3] = std::move(art);
  }
  double Force(double masse, double v, double* idle = nullptr) {
    double f = -1.0, l = -1.0;
    BremsKennlinie(*data_, KennlinieStufe(v), f, l, 3, masse, v);
    if (idle != nullptr) *idle = l;
    return f;
  }
  std::unique_ptr<VelData> data_;
};

TEST_F(CharacteristicTest, QuadraticCurveComesOutExact) {
  for (double v : {0.0, 0.1, 0.3, 0.5, 0.8, 1.7, 3.0, 5.0, 8.0, 12.0}) {
    EXPECT_NEAR(Force(5.0, v), 100.0 + 50.0 * v + 10.0 * v * v, 1e-9) << v;
  }
  double idle = 0.0;
  Force(5.0, 2.5, &idle);
  EXPECT_NEAR(idle, 27.5, 1e-12);  // a straight line is exact too
}

TEST_F(CharacteristicTest, MassStepChoice) {
  EXPECT_NEAR(Force(9.99, 1.0), 160.0, 1e-9);
  EXPECT_EQ(Force(10.0, 1.0), 2000.0);  // a mass equal to a bound belongs to the next step
  EXPECT_EQ(Force(30.0, 1.0), 2000.0);  // above every bound: the last step
  double f = -1.0, l = -1.0;
  BremsKennlinie(*data_, 5, f, l, 4, 10.0, 1.0);  // a type that does not exist
  EXPECT_EQ(f, 0.0);
  EXPECT_EQ(l, 0.0);
  KennlinienMemo memo;
  EXPECT_EQ(BremsKraft(*data_, 5, 4, 10.0, 1.0, memo), 0.0);
  data_->BremsArten[3]->NKraft = 0;
  EXPECT_EQ(Force(5.0, 1.0), 0.0);
}

// The kept force parabolas give bit for bit what computing them anew gives,
// through changes of the speed interval, of the mass step and of the forces.
TEST_F(CharacteristicTest, KeptParabolasNeverOutliveTheirForces) {
  KennlinienMemo memo;
  auto check = [&](double masse, double v) {
    SCOPED_TRACE(testing::Message() << masse << " t at " << v << " m/s");
    double f = -1.0, l = -1.0, fk = -2.0, lk = -2.0;
    BremsKennlinie(*data_, KennlinieStufe(v), f, l, 3, masse, v);
    BremsKennlinie(*data_, KennlinieStufe(v), fk, lk, 3, masse, v, memo);
    EXPECT_EQ(f, fk);
    EXPECT_EQ(l, lk);
    EXPECT_EQ(BremsKraft(*data_, KennlinieStufe(v), 3, masse, v, memo), f);  // the braking force alone
  };
  check(5.0, 1.5);
  check(5.0, 1.7);   // the same interval
  check(5.0, 0.5);   // another interval
  check(12.0, 0.5);  // another mass step
  check(5.0, 0.5);
  data_->BremsArten[3]->Kraft[1][4] += 7.0;  // the node 0.6 m/s of the interval in use
  data_->BremsArten[3]->Leer[1][3] -= 3.0;
  check(5.0, 0.5);
  check(5.0, 0.45);
}

TEST(BrakeAirTest, CtBeiWinkel) {
  // A quadratic coefficient over the angle nodes is reproduced exactly
  // between the nodes; beyond 90 degrees the angle folds with a sign change.
  auto f = [](double a) { return 2.0 - (a - 1.2) * (a - 1.2); };
  Pole11 ct{};
  for (int i = 1; i <= 11; ++i) ct[i - 1] = f(kAngleNodes[static_cast<std::size_t>(i)]);
  EXPECT_EQ(CtBeiWinkel(ct, 0.0), ct[0]);
  EXPECT_EQ(CtBeiWinkel(ct, kPi / 2.0), 0.0);
  EXPECT_EQ(CtBeiWinkel(ct, kPi), -ct[0]);
  EXPECT_EQ(CtBeiWinkel(ct, 1.22173), ct[7]);  // exactly the 70 degree node
  EXPECT_EQ(CtBeiWinkel(ct, -0.3490659), -ct[2]);
  for (double a : {0.05, 0.4, 1.0, 70.0 * kPi / 180.0, 1.3, 1.5, 1.57}) {
    EXPECT_NEAR(CtBeiWinkel(ct, a), f(a), 1e-12) << a;
  }
  EXPECT_NEAR(CtBeiWinkel(ct, kPi - 0.4), -f(0.4), 1e-12);       // wind from behind pushes
  EXPECT_NEAR(CtBeiWinkel(ct, 2.0 * kPi - 0.4), f(0.4), 1e-12);  // a full turn folds back
  EXPECT_NEAR(CtBeiWinkel(ct, -(kPi - 0.4)), f(0.4), 1e-12);
}

class AirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group_.Ct.Fill(0.8);
    group_.Fl = 10.0;
    group_.Sg = 80.0;
    group_.Fmq = 100.0;
    store_.engine.BOhneLuft = 0.05;
  }
  double K() const { return 0.8 * 10.0 / (16.0 * 100.0 * 80.0); }  // BLuft = Ct Fl VRel^2 / (16 Fmq Sg)
  SimulationStore store_;
  TWagenGruppeN group_;
};

TEST_F(AirTest, WithoutAirZonesTheAirSpeedIsTheGroupSpeed) {
  LuftWiderstand(store_, group_, 3.0);
  EXPECT_EQ(store_.engine.VRel, 3.0);
  EXPECT_EQ(store_.engine.AnstroemWinkel, 0.0);
  EXPECT_DOUBLE_EQ(store_.engine.BLuft, K() * 9.0);
  EXPECT_DOUBLE_EQ(store_.engine.BOhneBrems, 0.05 - K() * 9.0);
}

TEST_F(AirTest, WindCases) {
  store_.data.Nxl = 1;
  EngineState& e = store_.engine;
  struct Case {
    const char* what;
    double angle, wind, v;
    double vrel, attack;
  } cases[] = {
      // Head wind: speeds add, also when a negative wind turned the angle to 0.
      {"head wind", 0.0, 3.0, 2.0, 5.0, 0.0},
      {"reversed head wind", 0.0, -3.0, 2.0, -5.0, 0.0},
      {"side wind", 1.570796, 3.0, 4.0, 5.0, ArcSinVoll(0.6)},
      {"tail wind as fast", kPi, 2.0, 2.0, 0.0, 1.570796},
      {"faster tail wind", kPi, 5.0, 2.0, 3.0, kPi},
      // 60 degrees: along the track the wind adds |w| / 2, across it |w| sqrt(3) / 2.
      {"oblique head wind", kPi / 3.0, 2.0, 1.0, std::sqrt(7.0), std::atan(std::sqrt(3.0) / 2.0)},
      {"oblique reversed wind", kPi / 3.0, -2.0, 1.0, -std::sqrt(7.0), std::atan(std::sqrt(3.0) / 2.0)},
      {"oblique head wind, rolling back", kPi / 3.0, 2.0, -3.0, std::sqrt(7.0),
       std::atan(std::sqrt(3.0) / 2.0)},
      {"oblique tail wind", 2.0 * kPi / 3.0, 2.0, 3.0, std::sqrt(7.0), std::atan(std::sqrt(3.0) / 2.0)},
      {"faster oblique tail wind", 2.0 * kPi / 3.0, 8.0, 1.0, std::sqrt(57.0),
       kPi - std::atan(4.0 / std::sqrt(3.0))},
  };
  for (const Case& c : cases) {
    e.WindWinkel = c.angle;
    e.VWind = c.wind;
    LuftWiderstand(store_, group_, c.v);
    EXPECT_NEAR(e.VRel, c.vrel, 1e-12) << c.what;
    EXPECT_NEAR(e.AnstroemWinkel, c.attack, 1e-12) << c.what;
  }
  // The faster tail wind pushes (negative deceleration); the equal one does nothing.
  e.WindWinkel = kPi;
  e.VWind = 5.0;
  LuftWiderstand(store_, group_, 2.0);
  EXPECT_NEAR(e.BLuft, -K() * 9.0, 1e-15);
  e.WindWinkel = kPi;
  e.VWind = 2.0;
  LuftWiderstand(store_, group_, 2.0);
  EXPECT_EQ(e.BLuft, 0.0);
  EXPECT_EQ(e.BOhneBrems, 0.05);
}

// The engine keeps the wind angle's sine and cosine and the coefficient
// parabolas between calls: a call after others with another angle or another
// group's coefficients gives exactly what a fresh engine state gives.
TEST_F(AirTest, KeptAirValuesNeverOutliveTheirInputs) {
  auto air = [](SimulationStore& store, const TWagenGruppeN& group, double angle, double v) {
    store.data.Nxl = 1;
    store.engine.WindWinkel = angle;
    store.engine.VWind = 3.0;
    store.engine.BOhneLuft = 0.05;
    LuftWiderstand(store, group, v);
    return std::pair{store.engine.BLuft, store.engine.AnstroemWinkel};
  };
  TWagenGruppeN other;
  for (int i = 0; i <= 10; ++i) other.Ct[i] = 1.3 - 0.1 * i;
  other.Fl = group_.Fl;
  other.Sg = group_.Sg;
  other.Fmq = group_.Fmq;
  const struct {
    const TWagenGruppeN* group;
    double angle, v;
  } calls[] = {{&group_, 0.5, 2.0}, {&group_, 0.5, 2.5}, {&other, 0.5, 2.5},        {&other, 2.5, 2.5},
               {&group_, 2.5, 2.5}, {&other, 0.5, 2.0},  {&other, 0.5 + 1e-15, 2.0}};
  for (const auto& c : calls) {
    SCOPED_TRACE(c.angle);
    SimulationStore fresh;
    const auto kept = air(store_, *c.group, c.angle, c.v);
    const auto anew = air(fresh, *c.group, c.angle, c.v);
    EXPECT_EQ(kept.first, anew.first);
    EXPECT_EQ(kept.second, anew.second);
  }
}

TEST_F(AirTest, WindAlongTheZones) {
  TGleis g;
  fixtures::SetGradients(g, {{0.0, 200.0, 0.0, 0.0}});
  fixtures::SetAir(g, 4.0, 0.0, {{10.0, 100.0, 50.0}, {50.0, 20.0, 20.0}});
  GleisDatenUebernehmen(store_, g);
  EngineState& e = store_.engine;
  auto windAt = [&](double x) {
    e.XWind = x;
    WindAmOrt(store_);
    return e.VWind;
  };
  EXPECT_DOUBLE_EQ(windAt(5.0), 4.0 * 1.0625);  // before the first zone: its line extended
  EXPECT_DOUBLE_EQ(windAt(10.0), 4.0 * 0.5);    // on its start: half (nothing before it)
  EXPECT_DOUBLE_EQ(windAt(30.0), 4.0 * 0.75);
  EXPECT_DOUBLE_EQ(windAt(50.0), 4.0 * 0.35);  // where two zones meet: their mean
  EXPECT_DOUBLE_EQ(windAt(120.0), 4.0 * 0.2);
  EXPECT_EQ(windAt(200.0), 0.0);  // beyond the last zone
  EXPECT_EQ(e.LuftIdx, 3);

  // A zone of length 0 at the start divides by nothing.
  TGleis zero;
  fixtures::SetGradients(zero, {{0.0, 200.0, 0.0, 0.0}});
  fixtures::SetAir(zero, 4.0, 0.0, {{10.0, 100.0, 50.0}, {10.0, 20.0, 20.0}});
  GleisDatenUebernehmen(store_, zero);
  e.LuftIdx = 1;
  EXPECT_DOUBLE_EQ(windAt(5.0), 4.0);
  // A negative wind turns the angle round.
  TGleis reverse;
  fixtures::SetGradients(reverse, {{0.0, 200.0, 0.0, 0.0}});
  fixtures::SetAir(reverse, -3.0, 30.0, {{0.0, 100.0, 100.0}});
  GleisDatenUebernehmen(store_, reverse);
  e.LuftIdx = 1;
  e.BetaAkt = store_.data.Beta10;
  EXPECT_DOUBLE_EQ(windAt(20.0), -3.0);
  EXPECT_NEAR(e.WindWinkel, kPi - kPi / 6.0, 1e-12);
}

TEST_F(AirTest, TwentyZonesEndAtTheTrackEnd) {
  TGleis g;
  fixtures::SetGradients(g, {{0.0, 400.0, 0.0, 0.0}});
  std::vector<fixtures::AirZone> zones;
  for (int i = 0; i < 20; ++i) zones.push_back({10.0 * i, 100.0, 100.0});
  fixtures::SetAir(g, 3.0, 0.0, zones);
  GleisDatenUebernehmen(store_, g);
  EngineState& e = store_.engine;
  e.XWind = 399.0;
  ASSERT_NO_THROW(WindAmOrt(store_));
  EXPECT_EQ(e.VWind, 3.0);
  e.XWind = 400.0;
  ASSERT_NO_THROW(WindAmOrt(store_));
  EXPECT_EQ(e.VWind, 0.0);
  EXPECT_EQ(e.LuftIdx, 21);
}

TEST_F(AirTest, TrackDirectionFollowsTheCurvesFromTheOrigin) {
  TGleis g;
  fixtures::SetGradients(g, {{0.0, 300.0, 0.0, 0.0}});
  fixtures::SetCurves(g, {{40.0, 60.0, 100.0}, {100.0, 150.0, -250.0}}, 0.0, 0.0);
  fixtures::SetAir(g, 2.0, 90.0, {{0.0, 100.0, 100.0}});
  GleisDatenUebernehmen(store_, g);
  EngineState& e = store_.engine;
  e.BetaAkt = store_.data.Beta10;
  // The first call starts within the first curve: the turn from the origin.
  store_.data.Ddx = 0.5;
  e.XWind = 50.0;
  e.XWindAlt = 49.5;
  WindAmOrt(store_);
  EXPECT_NEAR(e.BetaAkt, kPi / 2.0 - 10.0 / 100.0, 1e-12);
  // Then step by step to 200 m: both curves passed.
  for (double x = 50.5; x <= 200.0 + 1e-9; x += 0.5) {
    e.XWindAlt = e.XWind;
    e.XWind = x;
    WindAmOrt(store_);
  }
  EXPECT_NEAR(e.BetaAkt, kPi / 2.0 - 20.0 / 100.0 + 50.0 / 250.0, 1e-9);
  EXPECT_NEAR(e.WindWinkel, std::fabs(e.BetaAkt), 1e-15);
}

}  // namespace
}  // namespace vel::sim
