// Retarder deceleration by type code and the retarder records. One retarder
// with two axles of 20 t on it; force 1000 kg and idle force 100 kg per axle
// at every speed; Wbr 80 %, Wir 50 %, exit speed 3 m/s; the group weighs 80 t
// with mass factor 100, so a force of 1 kg decelerates by 1/8000 m/s^2.
#include "sim/retarders.h"

#include <gtest/gtest.h>

namespace vel::sim {
namespace {

class RetardersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VelData& d = store_.data;
    auto art = std::make_unique<TBremsArt>();
    art->NKraft = art->NLeer = 1;
    art->Kraft[1].Fill(1000.0);
    art->Leer[1].Fill(100.0);
    art->Kraft[1][0] = art->Leer[1][0] = 50.0;
    d.BremsArten[1] = std::move(art);
    d.NBremsArt = d.Nxbr = d.Inxbr = 1;
    d.BremsArtNo[1] = 1;
    d.Vaus[1] = 3.0;
    d.Wbr[1] = 80.0;
    d.Wir[1] = 50.0;
    d.A1[1] = 1.0;
    d.A2[1] = 0.5;  // Z = (1 + 2 * 0.5) * 100 = 200
    d.FaB0[1] = 3.6467;
    d.FaB1[1] = 0.05409;
    d.FaB2[1] = -0.0008172;
    d.FdC0[1] = -0.06469;
    d.FdC1[1] = -3.6208e-05;
    EngineState& e = store_.engine;
    e.IBremsVon = e.IBremsBis = 1;
    e.AchsenAufBremse[1] = 2;
    e.NaechsteAchse[1] = 3;
    e.BremseEin[1] = e.EinschaltErreicht[1] = true;
    group_.NAchs = 4;
    group_.AchsenLast.Reset(6);
    group_.RadDurchMesser.Reset(6);
    for (int k = 1; k <= 4; ++k) {
      group_.AchsenLast[k] = 20.0;
      group_.RadDurchMesser[k] = 920.0;
    }
    group_.Sg = 80.0;
    group_.Fmq = 100.0;
  }
  double Brake(int code, double v, double vAkt) {
    store_.data.Kod[1] = code;
    store_.engine.VAkt = vAkt;
    BremsBeschl(store_, group_, v);
    return store_.engine.BBrems;
  }
  SimulationStore store_;
  TWagenGruppeN group_;
};

TEST_F(RetardersTest, DecelerationByCode) {
  const struct {
    int code;
    double v, vAkt, bbrems;
  } cases[] = {
      {1, 4.0, 4.0, -2000.0 * 0.8 / 8000.0},
      {3, 4.0, 4.0, -2000.0 * 0.8 / 8000.0},
      {3, 3.001, 4.0, 0.0},  // at Vaus + Q: no candidate
      {2, 4.0, 4.0, -2000.0 * 80.0 / 200.0 / 8000.0},
      {4, 4.0, 4.0, -2000.0 * 80.0 / 200.0 / 8000.0},
      {5, 4.0, 4.0, -2000.0 * 0.8 / 8000.0},
      {5, 4.0, 2.0, +200.0 * 0.5 / 8000.0},  // below the exit speed it drives
      {5, 4.0, 3.0005, 0.0},                 // within Q of it: neither
      {6, 4.0, 4.0, 0.0},                    // kept apart for the control
      {7, 4.0, 4.0, -2000.0 * 0.8 / 8000.0},
      {7, 2.5, 2.0, -200.0 * 0.5 / 8000.0},  // below the exit speed: idle force
      {8, 4.0, 4.0, -2000.0 * 0.8 / 8000.0},
      {8, 4.0, 3.05, -200.0 * 0.5 / 8000.0},           // below Vaus * P(20 t) = 3.107
      {9, 2.0, 2.0, +2000.0 * 80.0 / 200.0 / 8000.0},  // the conveyor pushes
      {9, 3.5, 3.5, 0.0},
      {0, 4.0, 4.0, -20.0 * 1000.0 * 9.81 * 80.0 / 8000.0},  // skid: first axle's load
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Brake(c.code, c.v, c.vAkt), c.bbrems, 1e-12) << "code " << c.code << " v " << c.v;
  }
  Brake(6, 2.0, 2.0);
  EXPECT_EQ(store_.engine.BTyp6[1], -2000.0);
  EXPECT_TRUE(store_.engine.Typ6Aktiv);
  EXPECT_EQ(store_.engine.VausMaxAktiv, -1.0);
}

TEST_F(RetardersTest, HighestActingExitSpeed) {
  Brake(3, 4.0, 4.0);
  EXPECT_EQ(store_.engine.VausMaxAktiv, 3.0);
  EXPECT_EQ(store_.engine.IBremsVausMax, 1);
  Brake(3, 2.0, 2.0);  // not acting
  EXPECT_EQ(store_.engine.VausMaxAktiv, -1.0);
  EXPECT_EQ(store_.engine.IBremsVausMax, 0);
  EXPECT_FALSE(store_.engine.BremseAktiv);
  Brake(7, 4.0, 2.0);  // code 7 only while it brakes
  EXPECT_EQ(store_.engine.VausMaxAktiv, -1.0);
}

TEST_F(RetardersTest, Code8WheelDiameter) {
  // D = 920 - 840 = 80: K = (80 (C0 + C1 80) + 100) / 100 = 0.9459, so the
  // threshold 3 * 1.0357 * 0.9459 = 2.939 lies below 3.0 and the axle brakes.
  for (int k = 1; k <= 4; ++k) group_.RadDurchMesser[k] = 840.0;
  EXPECT_NEAR(Brake(8, 4.0, 3.0), -2000.0 * 0.8 / 8000.0, 1e-12);
  // A diameter of 0 is the nominal wheel: threshold 3.107 again.
  for (int k = 1; k <= 4; ++k) group_.RadDurchMesser[k] = 0.0;
  EXPECT_NEAR(Brake(8, 4.0, 3.0), -200.0 * 0.5 / 8000.0, 1e-12);
}

TEST_F(RetardersTest, NonPositiveAxlePolynomialContributesNothingAndWarnsOnce) {
  store_.data.A1[1] = -1.0;
  store_.data.A2[1] = 0.0;
  store_.data.Bauart[1] = "2XY";
  EXPECT_EQ(Brake(2, 4.0, 4.0), 0.0);
  EXPECT_EQ(Brake(4, 4.0, 4.0), 0.0);
  EXPECT_EQ(store_.engine.Warnungen,
            "Die Bremse 1 (2XY) wirkt nicht: ihr Verminderungspolynom ist bei 2 Achsen nicht positiv.\r\r");
}

TEST_F(RetardersTest, MissingTypeOrAxlesGiveNoForce) {
  store_.data.BremsArtNo[1] = 7;  // no such record
  EXPECT_EQ(Brake(3, 4.0, 4.0), 0.0);
  EXPECT_TRUE(store_.engine.BremseAktiv);
  store_.data.BremsArtNo[1] = 1;
  store_.engine.BTyp6[1] = -5.0;
  store_.engine.AchsenAufBremse[1] = 0;
  EXPECT_EQ(Brake(6, 4.0, 4.0), 0.0);
  EXPECT_EQ(store_.engine.BTyp6[1], 0.0);
  EXPECT_FALSE(store_.engine.BremseAktiv);
}

TEST_F(RetardersTest, RecordsStopAtTheirCapacity) {
  VelData& d = store_.data;
  d.Kod[1] = 6;
  d.BKINABasis = 0;
  store_.engine.BIst[1] = -0.2;
  store_.engine.BSoll[1] = -0.15;
  store_.engine.NZeilen = 12;
  store_.engine.XKopf = 45.5;
  BKINAZeile(store_);
  ASSERT_EQ(d.IvBKINA, 1);
  const TBKINA& r = (*d.BKINARes)[1];
  EXPECT_EQ(r.Kv, 12);
  EXPECT_EQ(r.X, 45.5);
  EXPECT_EQ(r.Nb[1], 2);
  EXPECT_EQ(r.Bki[1], -0.15);
  EXPECT_EQ(r.Nb[2], 0);
  EXPECT_EQ(r.Bki[2], 99.0);
  d.IvBKINA = kMaxBKINA;
  BKINAZeile(store_);
  EXPECT_EQ(d.IvBKINA, kMaxBKINA);
}

}  // namespace
}  // namespace vel::sim
