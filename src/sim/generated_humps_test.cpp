// Properties of every run on humps generated at random within ordinary
// ranges (a summit, falling sections, curves, wind, two to four retarders of
// the codes 1 to 4, 6, 7 and 8, one to eight wagons), in the normal run and in
// target braking: along every trace distance and time never decrease; a
// pushed group is released in the first step in which its acceleration is
// positive, and rolls freely from there; a target braking that reports no
// error arrives within the run mode's band of its target speed; one that
// reports an error is checked against a scan of the exit speeds of its own
// (not the search under test): no exit speeds the scan tries reach the
// target, the run shown is at least as close to it as braking least and
// braking most, and the message says on which side it misses. The seed is
// fixed, so a failure names a hump that can be built again. 300 humps here;
// VEL_GENERATED_HUMPS sets another count (the "long" test runs 2000).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "data/views.h"
#include "sim/codes.h"
#include "sim/run_modes.h"
#include "sim/run_preparation.h"
#include "sim/sim_fixtures.h"
#include "sim/sim_run.h"
#include "sim/target_braking.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using fixtures::WagonSpec;

constexpr int kHumps = 300;

// The number of humps: kHumps, or VEL_GENERATED_HUMPS for a longer run
// (the "long" test runs 2000).
int HumpCount() {
  const char* text = std::getenv("VEL_GENERATED_HUMPS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : kHumps;
}
constexpr double kTarget = 300.0;  // end of the normal run and target of target braking (m)

// Uniform numbers from a fixed generator (the same sequence on every
// platform, unlike the standard distributions).
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(engine_()) / 4294967296.0);
  }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::mt19937 engine_;
};

struct Hump {
  TGleis track;
  AblaufDaten run;
  double vab = 1.0;    // push speed (m/s)
  double vZiel = 1.5;  // target speed of target braking (m/s)
};

void Generate(Hump& h, Dice& dice) {
  TGleis& g = h.track;
  const double x1 = dice.Uniform(50.0, 90.0), x2 = dice.Uniform(130.0, 180.0);
  fixtures::SetGradients(g, {{-40.0, 0.0, dice.Uniform(20.0, 40.0), dice.Uniform(20.0, 40.0)},
                             {0.0, x1, -dice.Uniform(12.0, 40.0), -dice.Uniform(12.0, 40.0)},
                             {x1, x2, -dice.Uniform(4.0, 12.0), -dice.Uniform(4.0, 12.0)},
                             {x2, 420.0, -dice.Uniform(0.0, 3.0), -dice.Uniform(0.0, 3.0)}});
  fixtures::SetRolling(g, {{-40.0, 100.0, 100.0}});
  std::vector<fixtures::Curve> curves;
  for (int i = dice.Int(0, 2), at = 60; i > 0; --i, at += 110) {
    curves.push_back(
        {at + dice.Uniform(0.0, 30.0), at + dice.Uniform(50.0, 80.0), dice.Uniform(180.0, 500.0)});
  }
  fixtures::SetCurves(g, curves, 650.0, 0.5);
  fixtures::SetAir(g, dice.Uniform(0.0, 8.0), dice.Uniform(0.0, 360.0),
                   {{-40.0, dice.Uniform(50.0, 100.0), dice.Uniform(-50.0, 100.0)},
                    {200.0, dice.Uniform(0.0, 100.0), dice.Uniform(0.0, 100.0)}});

  const int codes[] = {1, 2, 3, 4, 6, 7, 8};
  const int n = dice.Int(2, 4);
  std::vector<fixtures::Retarder> retarders;
  double xu = dice.Uniform(15.0, 35.0);
  for (int i = 0; i < n; ++i) {
    const int code = codes[dice.Int(0, 6)];
    std::vector<double> force(9);
    const double level = dice.Uniform(1500.0, 5000.0);
    for (double& f : force) f = level * dice.Uniform(0.8, 1.2);
    const std::string name = std::to_string(code) + "T" + std::to_string(i);
    const int slot = fixtures::AddRetarderType(g, name, 30.0, force);
    const double length = dice.Uniform(8.0, 16.0);
    const double vaus = i == n - 1 ? dice.Uniform(1.5, 3.0) : dice.Uniform(2.5, 5.5);
    retarders.push_back({xu, xu + length, vaus, slot});
    xu += length + dice.Uniform(15.0, 45.0);
    if (xu > 240.0) break;
  }
  fixtures::SetRetarders(g, retarders);
  for (int i = 1; i <= g.Nxbr; ++i) {
    if (g.Kod[i] == kKodAxlePolynomial2 || g.Kod[i] == kKodAxlePolynomial4) g.A2[i] = 0.1;
  }
  g.BKINAPaareBilden();

  h.run = AblaufDaten{};
  h.run.Name = "R";
  h.run.Fl = dice.Uniform(8.0, 12.0);
  for (std::size_t i = 0; i < h.run.ct.size(); ++i) h.run.ct[i] = 1.3 - 0.1 * static_cast<double>(i);
  for (int w = dice.Int(1, 8); w > 0; --w) {
    WagonSpec spec;
    spec.naw = dice.Int(0, 1) == 0 ? 2 : 4;
    spec.dx = spec.naw == 2 ? std::vector<double>{dice.Uniform(5.0, 10.0)}
                            : std::vector<double>{1.8, dice.Uniform(6.0, 11.0), 1.8};
    spec.g = dice.Uniform(5.0, 22.0);
    spec.w0 = dice.Uniform(1.0, 5.0);
    spec.rho = dice.Uniform(3.0, 8.0);
    AblaufDaten one = fixtures::Run("R", 1, spec);
    h.run.Wagen.push_back(one.Wagen.front());
  }
  h.vab = dice.Uniform(0.8, 2.2);
  h.vZiel = dice.Uniform(1.2, 2.0);
}

class GeneratedHumpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.SetDialogs(&dialogs_);
    store_.SetClock(&clock_);
  }

  // Takes the hump over, reads its run and prepares the grid; false when the
  // run is refused (then nothing is checked).
  bool Prepare(const Hump& h) {
    GleisDatenUebernehmen(store_, h.track);
    VelData& d = store_.data;
    d.Ddx = 0.5;
    d.Q = 0.001;
    d.Xtot = kTarget;
    d.Vab = h.vab;
    d.Xstart = d.Xgipf - 20.0;  // the head 20 m before the summit: pushed
    d.IbrStart = h.track.IbrStart;
    d.VausGleisRespect = true;
    if (!WagenGruppeEinlesen(store_, store_.Wagengruppe1, &h.run, true, 0.0, 0)) return false;
    return SimulationVorbereiten(store_, h.track, store_.Wagengruppe1);
  }

  // Distance and time never decrease; the group keeps the push speed up to
  // the release row and is released where its acceleration turns positive.
  void CheckTrace(const TVysledky& r) {
    int release = 0;
    for (int i = 1; i <= r.NumVyst(); ++i) {
      if (r.ReadTeilSchr(i) == kEventRelease && release == 0) release = i;
      if (i == 1) continue;
      ASSERT_GE(r.ReadDist(i), r.ReadDist(i - 1)) << "distance of row " << i;
      ASSERT_GE(r.ReadZeit(i), r.ReadZeit(i - 1)) << "time of row " << i;
    }
    const int pushedUpTo = release > 0 ? release : r.NumVyst();
    for (int i = 1; i < pushedUpTo; ++i) {
      ASSERT_EQ(r.ReadGesch(i), store_.data.Vab) << "pushed row " << i;
      // While pushed the acceleration of every plain row is not positive:
      // the first positive one releases the group.
      if (r.ReadTeilSchr(i) == kEventNone) {
        ASSERT_LE(r.ReadBesch(i), 0.0) << "pushed row " << i;
      }
    }
    if (release == 0) return;
    // From the release point, where the acceleration is not negative, the
    // group speeds up: the next row is not slower than the push. (The row
    // that ends the release step may be braked already: an axle running onto
    // a retarder later in the step.)
    ASSERT_GE(r.ReadBesch(release), 0.0) << "release row " << release;
    if (release < r.NumVyst()) {
      ASSERT_GE(r.ReadGesch(release + 1), store_.data.Vab) << "row " << release + 1 << " after the release";
    }
  }

  // The last retarder target braking uses, as the run mode counts it.
  int LastRetarderUsed() {
    const VelData& d = store_.data;
    int last = d.Inxbr;
    while (last > d.IbrStart && d.Xbu[last] + d.Xnull > kTarget - store_.Wagengruppe1.Ok1()) --last;
    return last;
  }

  // What a scan of the exit speeds says of a target: whether normal runs
  // from the start, with exit speeds between 0 and the entered ones,
  // arrive at the target within the band the run mode accepts (0.01 below,
  // 0.02 above the target speed). The last retarder's exit speed is
  // scanned, for several exit speeds of the retarder before it (the others
  // at the entered ones, braking least, and all at 0), and every step over
  // the target speed is refined by bisection. Not reached, the scan says on
  // which side all its arrivals lie, and how close the closest came.
  enum class Verdict { kReached, kTooSlow, kTooFast, kBothSides };
  struct Oracle {
    Verdict verdict = Verdict::kBothSides;
    // Smallest |arrival - target| (m/s; 1e9: stops before the target) of
    // all its runs, and of the runs with all exit speeds at the entered
    // ones (braking least) and all at 0 (braking most).
    double closest = 1e9, bounds = 1e9;
    PoleBrems witness{};  // exit speeds that reach the target
  };
  Oracle Scan(int last, double vZiel) {
    VelData& d = store_.data;
    Oracle o;
    bool slow = false, fast = false;
    auto arrival = [&](const PoleBrems& vaus) {
      d.Vaus = vaus;
      SimLauf(store_, store_.Wagengruppe1, d.Xstart, d.Vab, kTarget, vZiel);
      d.Vaus = d.VausGleis;
      const double v =
          store_.Resultat.DistEnd() < kTarget - 0.01 ? -1.0 : GeschwBeiDist(d, store_.Resultat, kTarget);
      (v < vZiel ? slow : fast) = true;
      if (v >= 0.0) o.closest = std::min(o.closest, std::fabs(v - vZiel));
      return v;
    };
    auto found = [&](const PoleBrems& vaus, double v) {
      if (!(v >= vZiel - 0.01 && v <= vZiel + 0.02)) return false;
      o.verdict = Verdict::kReached;
      o.witness = vaus;
      return true;
    };
    auto miss = [&](double v) { return v < 0.0 ? 1e9 : std::fabs(v - vZiel); };
    PoleBrems closed = d.VausGleis;
    for (int i = d.IbrStart; i <= last; ++i) closed[i] = 0.0;
    const double most = arrival(closed), least = arrival(d.VausGleis);
    o.bounds = std::min(miss(most), miss(least));
    if (found(closed, most) || found(d.VausGleis, least)) return o;
    const int before = last - 1 >= d.IbrStart ? last - 1 : 0;
    const int beforeParts = before > 0 ? 4 : 0;
    for (int j = beforeParts; j >= 0; --j) {
      PoleBrems vaus = d.VausGleis;
      if (before > 0) vaus[before] = d.VausGleis[before] * j / beforeParts;
      constexpr int kParts = 30;
      double xPrev = 0.0, vPrev = 0.0;
      for (int i = kParts; i >= 0; --i) {
        const double x = d.VausGleis[last] * i / kParts;
        vaus[last] = x;
        const double v = arrival(vaus);
        if (found(vaus, v)) return o;
        if (i < kParts && (v < vZiel) != (vPrev < vZiel)) {
          double lo = v < vZiel ? x : xPrev, hi = v < vZiel ? xPrev : x;
          for (int k = 0; k < 24; ++k) {
            vaus[last] = 0.5 * (lo + hi);
            const double vm = arrival(vaus);
            if (found(vaus, vm)) return o;
            (vm < vZiel ? lo : hi) = vaus[last];
          }
          vaus[last] = x;
        }
        xPrev = x;
        vPrev = v;
      }
    }
    o.verdict = slow && fast ? Verdict::kBothSides : slow ? Verdict::kTooSlow : Verdict::kTooFast;
    return o;
  }

  SimulationStore store_;
  testing::RecordingDialogs dialogs_;
  fixtures::FixedClock clock_;
  data::DataModules modules_{dialogs_};
  StoreEngine engine_{store_, modules_.DataLoadDM};
  ResultViews views_;
  RunModes modes_{store_, engine_, dialogs_, views_};
};

TEST_F(GeneratedHumpsTest, EveryRunOfModes0And1RunsForwardIsReleasedWhereItRollsAndMeetsItsTarget) {
  Dice dice(20261217);
  const int humps = HumpCount();
  int normalRuns = 0, targetRuns = 0;
  struct {
    int met = 0, tooSlow = 0, tooFast = 0, bothSides = 0, reachable = 0, fartherThanScan = 0;
  } counts;
  double worst = -1e9;  // largest excess of a shown miss over the scan's closest (m/s)
  // How much farther than the scan's closest a run shown may miss the
  // target (m/s): within the search's tolerances; a very few (one of about
  // 1000 refused in 2000 humps, 0.010 m/s) within kFartherAtMost.
  constexpr double kCloseToScan = 0.005;
  constexpr double kFartherAtMost = 0.015;
  for (int n = 0; n < humps; ++n) {
    SCOPED_TRACE("hump " + std::to_string(n));
    Hump h;
    Generate(h, dice);
    if (!Prepare(h)) continue;
    VelData& d = store_.data;
    modes_.LaufRechnen(store_.Wagengruppe1, d.Xstart, d.Vab);
    ASSERT_TRUE(store_.ResultatLauf.Berechnet);
    ++normalRuns;
    CheckTrace(store_.ResultatLauf);
    if (HasFatalFailure()) return;

    if (!Prepare(h)) continue;
    store_.ResultatZiel.Berechnet = store_.ResultatZiel.Bereit = false;
    modes_.ZielbremsungLauf(store_.Wagengruppe1, d.Xstart + d.Xnull, d.Vab, kTarget, h.vZiel);
    const TVysledky& r = store_.ResultatZiel;
    if (r.NumVyst() == 0) continue;
    ++targetRuns;
    CheckTrace(r);
    if (HasFatalFailure()) return;
    const bool met = r.ResultsMeldung != TResMeldung::rmError;
    const double shown = r.DistEnd() < kTarget - 0.01 ? -1.0 : r.ReadGesch(r.NumVyst());
    const std::string message = r.WarnungMessage;
    if (met) {
      // Said to have reached the target: there, with the target speed
      // within the checks' band (0.01 below, 0.02 above).
      ++counts.met;
      EXPECT_NEAR(r.DistEnd(), kTarget, 0.01);
      EXPECT_GE(shown, h.vZiel - 0.01) << message;
      EXPECT_LE(shown, h.vZiel + 0.02) << message;
      continue;
    }
    // A target refused is one the scan shows out of reach.
    const int last = LastRetarderUsed();
    if (!Prepare(h)) continue;
    const Oracle o = Scan(last, h.vZiel);
    if (o.verdict == Verdict::kReached) {
      ++counts.reachable;
      std::string speeds;
      for (int i = d.IbrStart; i <= last; ++i) speeds += " " + std::to_string(o.witness[i]);
      ADD_FAILURE() << "refused, but the exit speeds" << speeds << " reach the target " << h.vZiel << ": "
                    << message;
      continue;
    }
    ++(o.verdict == Verdict::kTooSlow   ? counts.tooSlow
       : o.verdict == Verdict::kTooFast ? counts.tooFast
                                        : counts.bothSides);
    // The run shown is at least as close to the target as braking least and
    // braking most, as close as the scan's closest within kCloseToScan, and
    // the message says on which side it misses.
    const double shownMiss = shown < 0.0 ? 1e9 : std::fabs(shown - h.vZiel);
    EXPECT_LE(shownMiss, o.bounds + 1e-9) << "shown " << shown << ": " << message;
    worst = std::max(worst, shownMiss - o.closest);
    if (shownMiss > o.closest + kCloseToScan) {
      ++counts.fartherThanScan;
      EXPECT_LE(shownMiss, o.closest + kFartherAtMost)
          << "hump " << n << " shown " << shown << " misses the target " << h.vZiel << " by "
          << shownMiss - o.closest << " m/s more than the scan's closest";
    }
    const char* side =
        shown > h.vZiel ? "ungenügend" : "Die dynamische Bedingungen des Zirivos erlauben nicht";
    EXPECT_NE(message.find(side), std::string::npos) << "shown " << shown << ": " << message;
  }
  const int refused = counts.tooSlow + counts.tooFast + counts.bothSides;
  EXPECT_LE(counts.fartherThanScan, (refused + 999) / 1000) << "more than 0.1 % of " << refused;
  // The generator makes ordinary humps: nearly all of them run.
  EXPECT_GE(normalRuns, humps * 9 / 10);
  EXPECT_GE(targetRuns, humps * 9 / 10);
  EXPECT_GE(counts.met, humps * 4 / 10);
  std::printf(
      "%d humps: %d normal runs, %d target brakings; %d meet the target; refused, by the scan: %d too slow, "
      "%d too fast, %d on both sides, %d reachable; the run shown misses by at most %.4f m/s more than the "
      "scan's closest, by more than 0.005 in %d\n",
      humps, normalRuns, targetRuns, counts.met, counts.tooSlow, counts.tooFast, counts.bothSides,
      counts.reachable, worst, counts.fartherThanScan);
}

}  // namespace
}  // namespace vel::sim
