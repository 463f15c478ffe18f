/*
 * Drives the three run modes of RunModes (normal run, target braking, run-in), plus the display
 * switch and the optimisation variants, against FakeEngine. FakeEngine takes the experiment over
 * and builds wagon groups with the real functions, but scripts the grid, the runs and the
 * target-braking search, and records each call with the retarder state at that moment.
 * RunModesTest sets up one track, the mode-case table tweaks it per case, and each case checks the
 * message, severity and result buffers. Further tests check the order of engine calls and what is
 * restored after refusals and exceptions. The end-to-end tests write a hump project file, read it
 * back and run the real StoreEngine on it.
 */
#include "sim/run_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/packet.h"
#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/errors.h"
#include "sim/experiment_reader.h"
#include "sim/fake_measurer.h"
#include "sim/result_protocol.h"
#include "sim/sim_fixtures.h"
#include "sim/sim_run.h"
#include "sim/takeover.h"
#include "sim/target_braking.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using testing::RecordingDialogs;

// One scripted run of the engine: the rows it writes into Resultat.
struct Outcome {
  int rows = 20;
  // Fill puts the last row here and each earlier row one metre before it: with 20 rows and 300,
  // row 1 lies at 281.
  double distEnd = 300.0;  // table position of the last row
  // False makes SimLauf return false before any row is written.
  bool ok = true;
};

// An engine that takes the experiment over for real (the track tables come
// from the experiment's TGleis), builds the groups for real from a fixed run,
// and scripts the outcome of preparation, runs and target braking.
class FakeEngine : public RunEngine {
 public:
  // Every known group id is built from this one single-wagon run, so every group has the same axle
  // offsets.
  explicit FakeEngine(SimulationStore& s) : s_(s), run_(fixtures::Run("Lauf", 1, fixtures::WagonSpec{})) {}

  // One entry per engine call, in call order; only Record fills the run arguments and the retarder
  // state.
  struct Call {
    std::string what;
    double xStart = 0, vStart = 0, xZiel = 0, vZiel = 0;
    bool flag = false;
    int nxbr = 0, inxbr = 0, ibrStart = 0;
    std::vector<double> vaus;  // Vaus[1..Nxbr] at the call
  };

  // Calls the real take-over, so Gleis tables, Xnull and the retarder counts are those of the
  // experiment.
  void SimExperimentUebernehmen(const TSimExperiment& exp) override {
    vel::sim::SimExperimentUebernehmen(s_, exp);
  }
  // Ids 1 to 3 read the fixed run; any other id, or readOk false, passes no run.
  // MissingOrUnpreparedGroupsAreSkippedButTheModeIsSet expects that to end in the "not present"
  // message.
  bool WagenGruppeEinlesen(TWagenGruppeN& group, std::int32_t id, bool neu, double g, TColor farbe) override {
    calls.push_back(Named("read " + std::to_string(id)));
    const bool known = id == 1 || id == 2 || id == 3;
    return vel::sim::WagenGruppeEinlesen(s_, group, known && readOk ? &run_ : nullptr, neu, g, farbe);
  }
  // A grid of 1 m through the summit; the profile at the grid point of the
  // start (table position Xstart + Xnull) is summeStart, at element 1 summe1.
  bool SimulationVorbereiten(const TGleis&, const TWagenGruppeN&) override {
    VelData& d = s_.data;
    VelData::Profiles& p = *d.Profil;
    d.DdxRaster = 1.0;
    d.RasterVersatz = static_cast<std::int32_t>(std::trunc(-d.Xgipf));
    d.ProfilLetzter = profilLetzter;
    p.Summe[1] = summe1;
    p.Roll[1] = -0.0123;
    p.Neigung[1] = 0.0456;
    p.Summe[static_cast<int>(std::floor(d.Xstart + d.Xnull)) - d.RasterVersatz] = summeStart;
    return prepOk;
  }
  // The engine's warnings are set only after a successful run, so a refused run leaves those of
  // the earlier call.
  bool SimLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel) override {
    Record("SimLauf", xStart, vStart, xZiel, vZiel, false);
    if (!run.ok) return false;
    Fill(run, group);
    s_.engine.Warnungen = engineWarning;
    return true;
  }
  // A NaN distEnd in zielRun ends the rows at xZiel. onZiel runs after the rows are stored and
  // after ZielStatus and VmaxStart are set, so it can overwrite what the search left. The returned
  // speed is vZiel unless resV is 0 or more.
  double ZielbremsungRechnen(TWagenGruppeN& group, bool flag, double xStart, double vStart, double xZiel,
                             double vZiel) override {
    Record("Ziel", xStart, vStart, xZiel, vZiel, flag);
    // Thrown before any row or status is written, so the restore tests see only the mode's own
    // changes.
    if (throwInZiel) throw EVelmarot(" Zu viele Integrationsschritte!");
    Outcome o = zielRun;
    if (std::isnan(o.distEnd)) o.distEnd = xZiel;
    Fill(o, group);
    s_.data.ZielStatus = zielStatus;
    // Tests read this back as MaxEinGeschw after target braking and as _ZulaufVmaxStart after a
    // run-in.
    s_.data.VmaxStart = 4.25;
    if (onZiel) onZiel(s_.data);
    s_.engine.Warnungen = engineWarning;
    return resV < 0 ? vZiel : resV;
  }
  // Records only the range; the exit speeds themselves are not touched.
  void VausUebernehmen(int von, int bis) override {
    calls.push_back(Named("Vaus " + std::to_string(von) + ".." + std::to_string(bis)));
  }
  // The same speed for any distance; 1.389 against the target 1.4 gives the T3 "too slow" message.
  double GeschwBeiDist(const TVysledky&, double) override { return vAtTarget; }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }
  // Searches from the newest call, so a mode that calls the engine twice is checked on its last
  // call; an absent name throws, which fails the test.
  const Call& Last(const std::string& what) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->what == what) return *it;
    throw std::logic_error("no call " + what);
  }

  // Script.
  bool readOk = true, prepOk = true;
  int profilLetzter = 1000;  // the grid's last point: table position 1000 + RasterVersatz
  // Profile sum at element 1; the S1 and S2 cases vary it to make a standing start accelerate or
  // not.
  double summe1 = 0.2;
  // Profile sum at the start's grid point, which the target-braking S1 cases set apart from
  // summe1.
  double summeStart = 0.2;
  std::string engineWarning;  // what the engine's runs leave in its warnings
  Outcome run;
  Outcome zielRun{20, std::nan(""), true};  // distEnd NaN: ends at the target
  double resV = -1.0;                       // -1: the target speed is met exactly
  // Defaults to the fixture's target speed 1.4, so a plain target braking arrives exactly.
  double vAtTarget = 1.4;
  // 1 turns the B2 message into B1 in the mode cases.
  int zielStatus = 0;
  bool throwInZiel = false;
  // Lets a case change VelData as the search would, e.g. an exit speed above the entered one for
  // T1.
  std::function<void(VelData&)> onZiel;
  std::vector<Call> calls;

 private:
  static Call Named(std::string what) {
    Call c;
    c.what = std::move(what);
    return c;
  }
  // vaus[0] is retarder 1, so a test reads retarder k's exit speed at index k - 1.
  void Record(const char* what, double xs, double vs, double xz, double vz, bool flag) {
    Call c{what, xs, vs, xz, vz, flag, s_.data.Nxbr, s_.data.Inxbr, s_.data.IbrStart, {}};
    for (int i = 1; i <= s_.data.Nxbr; ++i) c.vaus.push_back(s_.data.Vaus[i]);
    calls.push_back(c);
  }
  // Writes the rows into the global trace (cleared first, as a run does) and
  // stores them into Resultat.
  void Fill(const Outcome& o, const TWagenGruppeN& group) {
    VelData& d = s_.data;
    StepArrays& a = *d.Trace;
    // Clears at least as many entries as the previous fill used, so rows of a longer earlier run
    // cannot show behind a shorter one.
    const int used = std::max(d.TraceFilled, o.rows + 2);
    for (TPole3000* arr : {&a.Dist, &a.Besch, &a.Gesch, &a.Zeit, &a.Bluft, &a.Bbrems, &a.Vluft, &a.Vrelat})
      std::fill(arr->data(), arr->data() + used, 0.0);
    std::fill(a.TeilSchr.data(), a.TeilSchr.data() + used, 0);
    // Rows one metre apart ending at distEnd, speed 1.0 and time i; other columns stay zero.
    for (int i = 1; i <= o.rows; ++i) {
      a.Dist[i] = o.distEnd - (o.rows - i);
      a.Gesch[i] = 1.0;
      a.Zeit[i] = i;
    }
    d.TraceFilled = o.rows + 2;
    d.NVyst = o.rows;
    // Resultat is computed from the trace just written, so each mode's own buffer gets these rows
    // through the mode.
    s_.Resultat.DataSpeichern(d, group);
    s_.Resultat.Berechnet = true;
  }

  SimulationStore& s_;
  AblaufDaten run_;
};

// Gradients from table position -60 to 300 (Xnull -60, summit at track
// position 60, end 360); a run-in retarder before the summit at -40..-30 and
// two main retarders at 20..40 and 100..120 (code 3). One wagon: first axle
// 2 m, last axle 11.6 m behind the head.
class RunModesTest : public ::testing::Test {
 public:
  void SetUp() override {
    store_.SetDialogs(&dialogs_);
    TGleis& g = exp_.Gleis();
    // Track from table position -60 to 300: +20 per mille to the summit, then 5 per mille.
    fixtures::SetGradients(g, {{-60, 0, 20, 20}, {0, 300, 5, 5}});
    // Returns the slot of the retarder type; every retarder built with plain_ shares this constant
    // force.
    plain_ = fixtures::AddRetarderType(g, "3Bal", 50, fixtures::ConstantForce(800));
    // Exit speeds 1.0 (run-in), 4.0 and 2.0; the T1 and T4 messages quote the last one as 2.00.
    SetRetarders({{-40, -30, 1.0, plain_}, {20, 40, 4.0, plain_}, {100, 120, 2.0, plain_}});
    exp_._Xstart = 60;  // the summit
    exp_._Xtot = 300;
    exp_._Vab = 1.0;
    exp_._IDWG1 = 1;
    // Target braking aims at 1.4 m/s at 250.
    exp_._XZielbrems = 250;
    exp_._VZielbrems = 1.4;
    // Run-in from -55 at 1.0 m/s to -25 at 1.2 m/s; with axles 2 m and 11.6 m behind the head, the
    // group lies in the run-in retarder from -38 to -18.4.
    exp_._XZulaufStart = -55;
    exp_._VZulaufStart = 1.0;
    exp_._XZulaufEnde = -25;
    exp_._VZulaufEnde = 1.2;
  }

  // Clears every slot first, so a shorter list leaves no retarder of the earlier one behind.
  void SetRetarders(const std::vector<fixtures::Retarder>& r) {
    TGleis& g = exp_.Gleis();
    for (int i = 1; i <= kMaxRetarders; ++i) g.Xbu[i] = g.Xbo[i] = 0.0;
    fixtures::SetRetarders(g, r);
  }

  // Clears the dialog record so each run's boxes are seen alone; a mode other than 0, 1 or 2 does
  // nothing.
  void Run(int mode) {
    dialogs_.Clear();
    if (mode == 0) modes_.LaufStart(exp_);
    if (mode == 1) modes_.ZielbremsungStart(exp_);
    if (mode == 2) modes_.ZulaufStart(exp_);
  }

  TVysledky& Buffer(int mode) {
    return mode == 0 ? store_.ResultatLauf : mode == 1 ? store_.ResultatZiel : store_.ResultatZulauf;
  }

  RecordingDialogs dialogs_;
  SimulationStore store_;
  FakeEngine engine_{store_};
  ResultViews views_;
  RunModes modes_{store_, engine_, dialogs_, views_};
  TSimExperiment exp_;
  int plain_ = 0;
};

// ---- one table of mode cases ----------------------------------------------------------

struct ModeCase {
  // Shown by SCOPED_TRACE; the leading code names the message checked.
  const char* name;
  int mode;
  std::function<void(RunModesTest&, TSimExperiment&, FakeEngine&)> setup;
  // The whole text expected in Resultat and ResultatAnzeige; empty when no message is expected.
  std::string message;
  // Severity expected in both Resultat and ResultatAnzeige.
  TResMeldung stufe;
  bool computed;  // the mode's own buffer holds a computed run
};

// Prefix of every standstill message (S1 to S4); the cases append the position and reason.
const std::string kStill = "Die Wagengruppe steht im Stillstand an der Position ";

// Builds a fresh table on each call; each setup changes the fixture, the experiment or the engine
// script before the mode runs.
std::vector<ModeCase> ModeCases() {
  using E = FakeEngine;
  using X = TSimExperiment;
  using T = RunModesTest;
  const auto none = [](T&, X&, E&) {};
  // The tolerance cases pin the bands: in target braking a speed 0.011 below the target 1.4 is
  // refused and 0.009 below passes, while 0.021 above is refused and 0.019 above passes; in the
  // run-in 0.121 above 1.2 is refused and 0.119 passes; the run-in end -18.38 lies 0.02 behind the
  // exit -18.40 and is refused, while -18.395 passes; a target 0.0005 beyond the grid's last point
  // 940 passes within Q 0.001.
  return {
      {"mode 0 plain", 0, none, "", TResMeldung::rmOK, true},
      {"N1 negative push-off speed", 0, [](T&, X& x, E&) { x._Vab = -0.5; },
       "Der Simulationslauf kann nicht mit negative \rAbdrückgeschwindigkeit realisiert werden!\r\r",
       TResMeldung::rmError, false},
      {"S1 standing start without acceleration", 0,
       [](T&, X& x, E& e) {
         // Push-off speed 0 on a start that does not accelerate: the run still happens, at the
         // approach speed 0.10, as a warning.
         x._Vab = 0;
         e.summe1 = 0;
       },
       kStill +
           "0.00 m, weil Abdrückgeschwindigkeit gleich Null und auch die Anfangsbeschleunigung 0.0000 m/s^2  "
           "nicht positive ist.\r\rDer Simulationslauf wird mit einer Näherungsgeschwindigkeit 0.10 m/s "
           "gestartet werden.\r\r",
       TResMeldung::rmWarn, true},
      {"standing start with acceleration", 0,
       [](T&, X& x, E& e) {
         // A positive start acceleration lets a standing start run without a message.
         x._Vab = 0;
         e.summe1 = 0.01;
       },
       "", TResMeldung::rmOK, true},
      {"S2 the group does not move", 0, [](T&, X&, E& e) { e.run.rows = 1; },
       kStill + "0.00 m, weil Rollwiderstand -0.0123 m/s^2 grösser \rals Neigungskraft 0.0456 m/s^2 ist. "
                "Insgesamt ist die Anfangsbeschleunigung 0.2000 m/s^2.\r\r",
       TResMeldung::rmWarn, true},
      {"S2 as an error when the run is refused", 0, [](T&, X&, E& e) { e.run.ok = false; },
       kStill + "0.00 m, weil Rollwiderstand -0.0123 m/s^2 grösser \rals Neigungskraft 0.0456 m/s^2 ist. "
                "Insgesamt ist die Anfangsbeschleunigung 0.2000 m/s^2.\r\r",
       TResMeldung::rmError, false},
      {"E1 end position not reached", 0, [](T&, X&, E& e) { e.run.distEnd = 212.5; },
       "Das Profil der Strecke erlaubt nicht die gewünschte Endposition 300.00 m zu erreichen. \rDie "
       "Wagengruppe wird an der Position 212.50 m zum Stillstand kommen.\r\r",
       TResMeldung::rmWarn, true},
      {"a retarder left out by the engine is a warning", 0,
       [](T&, X&, E& e) { e.engineWarning = "Die Bremse 2 (2Bal) wirkt nicht.\r\r"; },
       "Die Bremse 2 (2Bal) wirkt nicht.\r\r", TResMeldung::rmWarn, true},
      {"mode 1 plain", 1, none, "", TResMeldung::rmOK, true},
      {"S1 in target braking at the start's own grid point", 1,
       [](T&, X& x, E& e) {
         x._Vab = 0;
         e.summe1 = 0.05;  // element 1 would accelerate: it is not the start's grid point
         e.summeStart = 0;
       },
       kStill +
           "0.00 m, weil Abdrückgeschwindigkeit gleich Null und auch die Anfangsbeschleunigung 0.0500 m/s^2  "
           "nicht positive ist.\r\rDer Simulationslauf wird mit einer Näherungsgeschwindigkeit 0.10 m/s "
           "gestartet werden.\r\r",
       TResMeldung::rmWarn, true},
      {"standing start with acceleration in target braking after a run from before the summit", 1,
       [](T& t, X& x, E& e) {
         x._Vab = 0;
         e.summe1 = 0;
         // Positive at the start's grid point although element 1 is 0: no standstill message.
         e.summeStart = 0.01;
         t.store_.data.IStartRaster = -30;  // the start of the engine's last run
       },
       "", TResMeldung::rmOK, true},
      {"a retarder left out in target braking is a warning", 1,
       [](T&, X&, E& e) { e.engineWarning = "Die Bremse 2 (2Bal) wirkt nicht.\r\r"; },
       "Die Bremse 2 (2Bal) wirkt nicht.\r\r", TResMeldung::rmWarn, true},
      {"a target beyond the grid's last point (a limited grid) is refused", 1,
       [](T&, X& x, E&) { x._XZielbrems = 940.5; },
       "Die Zielposition 940.50 m liegt hinter dem letzten Punkt 940.00 m des Schrittrasters und kann nicht "
       "simuliert werden.\r\r",
       TResMeldung::rmError, false},
      {"a target at the grid's last point runs", 1, [](T&, X& x, E&) { x._XZielbrems = 940.0; }, "",
       TResMeldung::rmOK, true},
      {"a target within Q (0.001) beyond the grid's last point runs", 1,
       [](T&, X& x, E&) { x._XZielbrems = 940.0005; }, "", TResMeldung::rmOK, true},
      {"N2 negative push-off speed", 1, [](T&, X& x, E&) { x._Vab = -1; },
       "Der Simulationslauf kann nicht mit negative Abdrücksgeschwindigkeit realisiert werden!\r\r",
       TResMeldung::rmError, false},
      {"H1 skid as last retarder", 1,
       [](T& t, X& x, E&) {
         // A skid retarder at 150..150 as the last retarder refuses target braking.
         const int skid = fixtures::AddRetarderType(x.Gleis(), "A-Hem", 50, fixtures::ConstantForce(800));
         t.SetRetarders({{20, 40, 4.0, t.plain_}, {150, 150, 0.0, skid}});
       },
       "Die letzte Bremse ist eine Hemmschuhbremse.\rDie Hemmschuhbremse kann bei Zielbremsung nicht "
       "mitwirken und "
       "so die Zielbremsung kann nicht simuliert werden.\r\r",
       TResMeldung::rmError, false},
      {"T1 exit speed above the entered one", 1,
       [](T&, X&, E& e) { e.onZiel = [](VelData& d) { d.Vaus[d.Inxbr] = d.VausGleis[d.Inxbr] + 0.5; }; },
       "Die Sollgeschwindigkeit nach der letzten Bremse 2.50 [m/s] ist höher als die eingegebene "
       "Auslaufgeschwindigkeit der Bremse 2.00 [m/s],  was eine unkorrekte Dateneingabe ist.\r\r",
       TResMeldung::rmError, true},
      {"T1 not when the entered speeds need not be respected", 1,
       [](T&, X& x, E& e) {
         // Same exit speed as T1, but without respecting the entered speeds it is no error.
         x._VausGleisRespect = false;
         e.onZiel = [](VelData& d) { d.Vaus[d.Inxbr] = d.VausGleis[d.Inxbr] + 0.5; };
       },
       "", TResMeldung::rmOK, true},
      {"T2 conveyor faster than the target speed", 1,
       [](T& t, X& x, E&) {
         // A conveyor with exit speed 2.0 above the target 1.4: error, yet the run is computed
         // without it.
         const int conveyor = fixtures::AddRetarderType(x.Gleis(), "9For", 50, fixtures::ConstantForce(800));
         t.SetRetarders({{20, 40, 4.0, t.plain_}, {100, 120, 2.0, t.plain_}, {200, 260, 2.0, conveyor}});
       },
       "Die letzte Bremse ist eine Fördereinrichtung mit Sollgeschwindigkeit 2.00 [m/s], die grösser als die "
       "Zielgeschwindigkeit 1.40 [m/s] ist.\rDie Fördereinrichtung kann dadurch bei Zielbremsung nicht "
       "mitwirken und wird in Berechnungen nicht berücksichtigt.\r\r",
       TResMeldung::rmError, true},
      {"T3 the group stops before the target", 1, [](T&, X&, E& e) { e.zielRun.distEnd = 240; },
       "Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition 250.00 m zu erreichen.\r\r "
       "Der "
       "Zirivo bleibt an der Position 240.00 m stehen. \r\r",
       TResMeldung::rmError, true},
      {"T3 the group is too slow at the target", 1, [](T&, X&, E& e) { e.vAtTarget = 1.389; },
       "Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition 250.00 m zu erreichen.\r\r "
       "Der "
       "Zirivo hat an der Position 250.00 m zu niedrige Geschwindigkeit. \r\r",
       TResMeldung::rmError, true},
      {"T4 target speed not reachable", 1, [](T&, X&, E& e) { e.resV = 1.389; },
       "Die eingegebene Auslaufgeschwindigkeit der letzten Bremse 2.00 m/s und das Profil der Strecke "
       "erlauben "
       "nicht die gewünschte Zielgeschwindigkeit 1.40 m/s zu erreichen. \rAn der Zielposition 250.00 m kann "
       "die "
       "Geschwindigkeit höchst 1.39 m/s sein.\r\r",
       TResMeldung::rmError, true},
      {"T4 tolerance", 1, [](T&, X&, E& e) { e.resV = 1.391; }, "", TResMeldung::rmOK, true},
      {"S3 target braking from a standstill", 1,
       [](T&, X&, E& e) {
         // One row and a result below the target: target braking ends at the start, reported as
         // S3.
         e.resV = 1.0;
         e.zielRun.rows = 1;
       },
       kStill + "0.00 m, weil Rollwiderstand -0.0123 m/s^2 grösser als Neigungskraft 0.0456 m/s^2 ist. "
                "Insgesamtdie Beschleunigung am Anfang ist 0.2000 m/s^2.\r\r",
       TResMeldung::rmError, true},
      {"B2 too fast at the target", 1, [](T&, X&, E& e) { e.resV = 1.421; },
       "Bremsvermögen der aktiven Bremsen ist ungenügend oder die Neigung der Strecke erlaubt nicht "
       "Abbremsen "
       "der Wagengruppe auf die verlangte Zielgeschwindigkeit 1.40 m/s in der Distanz von 250.00 m.\r\r",
       TResMeldung::rmError, true},
      {"B1 too fast for the active retarders", 1,
       [](T&, X&, E& e) {
         // Same result speed as B2; the search's status picks the message.
         e.resV = 1.421;
         e.zielStatus = 1;
       },
       "Die Einlaufgeschwindigkeit der Wagengruppe ist zu hoch. Bremsvermögen der aktiven Bremsen ist "
       "ungenügend "
       "zum Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit 1.40 m/s in der Distanz von "
       "250.00 m.\r\r",
       TResMeldung::rmError, true},
      {"B tolerance", 1, [](T&, X&, E& e) { e.resV = 1.419; }, "", TResMeldung::rmOK, true},
      {"mode 1 without retarders", 1, [](T& t, X&, E&) { t.SetRetarders({}); }, "", TResMeldung::rmOK, true},
      {"mode 2 plain", 2, none, "", TResMeldung::rmOK, true},
      {"Z1 no run-in retarder, and no checks against it", 2,
       [](T& t, X&, E&) {
         // Only the main retarder: refused before any run.
         t.SetRetarders({{20, 40, 4.0, t.plain_}});
       },
       "Es gibt keine Zulaufbremse vor dem Velmarotsgipfel.\rZulaufprozess kann nicht simuliert werden.\r\r",
       TResMeldung::rmError, false},
      {"Z2 zero efficiency becomes 100 %", 2,
       [](T& t, X&, E&) {
         // Fifth field is the efficiency; 0 is replaced by 100 % with a remark and the run goes
         // on.
         t.SetRetarders({{-40, -30, 1.0, t.plain_, 0.0}, {20, 40, 4.0, t.plain_}});
       },
       "Wirkungsgrad der Zulaufbremse ist Null eingegeben!\rEs wurde auf 100% gesetzt, sonst könnte das "
       "Zulaufprozess nicht simuliert werden!\r\r",
       TResMeldung::rmBemerk, true},
      {"Z3 run-in position before the group enters the retarder", 2,
       [](T&, X& x, E&) { x._XZulaufEnde = -38.5; },
       "Die eingegebene Zulaufposition -38.50 m kann\rnicht vor der Einlaufposition der Wagengruppe in der "
       "Zulaufbremse -38.00 m liegen!\r\r",
       TResMeldung::rmError, false},
      {"Z4 run-in position at the main retarder", 2,
       [](T& t, X& x, E&) {
         // The run-in retarder reaches to 20, so the main retarder's lower bound 30 is the limit
         // the run-in end may not reach.
         t.SetRetarders({{-40, 20, 1.0, t.plain_}, {30, 40, 4.0, t.plain_}});
         x._XZulaufEnde = 30;
       },
       "Die eingegebene Zulaufposition 30.00 m kann nicht weiter als die untere Grenze der Hauptbremse 30.00 "
       "m "
       "liegen!\r\r",
       TResMeldung::rmError, false},
      {"Z4 against the end of the track without a main retarder", 2,
       [](T& t, X& x, E&) {
         // With no main retarder, the track end 300 is the bound.
         t.SetRetarders({{-40, 400, 1.0, t.plain_}});
         x._XZulaufEnde = 300;
       },
       "Die eingegebene Zulaufposition 300.00 m kann nicht weiter als die untere Grenze der Hauptbremse "
       "300.00 m "
       "liegen!\r\r",
       TResMeldung::rmError, false},
      {"Z5 run-in position behind the group's exit", 2, [](T&, X& x, E&) { x._XZulaufEnde = -18.38; },
       "Die eingegebene Zulaufposition -18.38 m kann nicht nach dem Auslauf der Wagengruppe aus der "
       "Zulaufbremse -18.40 m liegen!\rSonst würde die Wagengruppe ungesteuert beschleunigen!\r\r",
       TResMeldung::rmError, false},
      {"Z5 tolerance", 2, [](T&, X& x, E&) { x._XZulaufEnde = -18.395; }, "", TResMeldung::rmOK, true},
      {"Z6 start before the track", 2, [](T&, X& x, E&) { x._XZulaufStart = -61; },
       "Die Zulaufstartposition -61.00 m kann nicht vor dem Anfang der Strecke -60.00 m liegen!\r\r",
       TResMeldung::rmError, false},
      {"R1 run-in position not reached", 2, [](T&, X&, E& e) { e.zielRun.distEnd = -26; },
       "Die dynamische Bedingungen des Zirivos erlauben nicht die gewünschte Zielposition -25.00 m zu "
       "erreichen.\rDer Zirivo bleibt an der Position -26.00 m stehen. \r\r",
       TResMeldung::rmError, true},
      {"R2 run-in speed not reachable", 2, [](T&, X&, E& e) { e.resV = 1.189; },
       "Das Profil der Zulaufstrecke erlaubt nicht die Zulaufgeschwindigkeit 1.20 m/s zu erreichen.\rAn der "
       "Zulaufposition -25.00 m kann die Geschwindigkeit höchst 1.19 m/s sein.\r\r",
       TResMeldung::rmError, true},
      {"S4 shows the head's table position once", 2,
       [](T&, X&, E& e) {
         // One row: the message shows the run-in end -25.00 as the head's table position, once.
         e.resV = 0.5;
         e.zielRun.rows = 1;
       },
       kStill + "-25.00 m, weil Rollwiderstand -0.0123 m/s^2 grösser als Neigungskraft 0.0456 m/s^2 ist.\r"
                "Insgesamt ist die Anfangsbeschleunigung 0.2000 m/s^2.\r\r",
       TResMeldung::rmError, true},
      {"B2 in the run-in", 2, [](T&, X&, E& e) { e.resV = 1.321; },
       "Bremsvermögen der aktiven Bremsen ist ungenügend oder die Neigung der Strecke erlaubt nicht "
       "Abbremsen "
       "der Wagengruppe auf die verlangte Zielgeschwindigkeit 1.20 m/s in der Distanz von -25.00 m.\r\r",
       TResMeldung::rmError, true},
      {"a run-in position beyond the grid's last point is refused", 2,
       [](T&, X&, E& e) { e.profilLetzter = 30; },
       "Die Zielposition -25.00 m liegt hinter dem letzten Punkt -30.00 m des Schrittrasters und kann nicht "
       "simuliert werden.\r\r",
       TResMeldung::rmError, false},
      {"B2 tolerance in the run-in", 2, [](T&, X&, E& e) { e.resV = 1.319; }, "", TResMeldung::rmOK, true},
  };
}

class ModeCaseTest : public RunModesTest, public ::testing::WithParamInterface<int> {};

// Each parameter is an index into ModeCases.
TEST_P(ModeCaseTest, MessagesSeverityAndBuffers) {
  const ModeCase c = ModeCases()[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(c.name);
  c.setup(*this, exp_, engine_);
  Run(c.mode);
  // The streamed text is built only on failure, so front() is never called on an empty list.
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.Texts().front();
  EXPECT_EQ(store_.Resultat.WarnungMessage, c.message);
  // The display buffer must carry the same message and severity as Resultat.
  EXPECT_EQ(store_.ResultatAnzeige.WarnungMessage, c.message);
  EXPECT_EQ(store_.Resultat.ResultsMeldung, c.stufe);
  EXPECT_EQ(store_.ResultatAnzeige.ResultsMeldung, c.stufe);
  EXPECT_EQ(store_.SimModus, c.mode);
  TVysledky& own = Buffer(c.mode);
  EXPECT_EQ(own.Berechnet, c.computed);
  // A refused mode leaves its own buffer empty and not ready.
  if (!c.computed) {
    EXPECT_EQ(own.NumVyst(), 0);
    EXPECT_FALSE(own.Bereit);
    // Nothing of an earlier run may be taken for this one.
    EXPECT_FALSE(store_.Resultat.Berechnet);
    EXPECT_EQ(store_.Resultat.NumVyst(), 0);
  } else {
    EXPECT_EQ(own.WarnungMessage, c.message);
    EXPECT_EQ(own.ResultsMeldung, c.stufe);
    // The display shows the mode's own rows.
    EXPECT_EQ(store_.ResultatAnzeige.NumVyst(), own.NumVyst());
  }
}

// One instance per table row.
INSTANTIATE_TEST_SUITE_P(Cases, ModeCaseTest, ::testing::Range(0, static_cast<int>(ModeCases().size())));

// ---- the engine calls of each mode ------------------------------------------------------

TEST_F(RunModesTest, NormalRunStartsAtXstartAndRunsToXtot) {
  // With a second group, the mode reads and runs it before group 1.
  exp_._IDWG2 = 2;
  Run(0);
  // Group 2 is read and run first, then group 1, which leaves the last SimLauf to group 1.
  EXPECT_EQ(engine_.Names(), (std::vector<std::string>{"read 2", "SimLauf", "read 1", "SimLauf"}));
  const auto& c = engine_.Last("SimLauf");
  // The normal run gets Xstart as given (60), not the table position that target braking passes.
  EXPECT_DOUBLE_EQ(c.xStart, 60);
  EXPECT_DOUBLE_EQ(c.vStart, 1.0);
  EXPECT_DOUBLE_EQ(c.xZiel, 300);
  // -1: the normal run has no target speed.
  EXPECT_DOUBLE_EQ(c.vZiel, -1);
  EXPECT_TRUE(store_.Wagengruppe2.Resultate.Berechnet);
  EXPECT_TRUE(store_.Wagengruppe1.Resultate.Berechnet);
  EXPECT_TRUE(store_.ResultatAnzeige.Berechnet);
}

TEST_F(RunModesTest, StandingStartRunsWithTheApproachSpeedAndAsksTheEngineToMoveTheTimeOrigin) {
  // Push-off 0 on a start that decelerates: the run uses the approach speed 0.1 and marks the
  // approximate start in VelData.
  exp_._Vab = 0;
  engine_.summe1 = -0.01;
  Run(0);
  EXPECT_DOUBLE_EQ(engine_.Last("SimLauf").vStart, 0.1);
  EXPECT_EQ(store_.data.NaeherungGestartet, 1);
}

// A successful run first, so the refusal must actively clear its buffers.
TEST_F(RunModesTest, ARefusalAfterAnEarlierSuccessLeavesNothingComputed) {
  Run(0);
  ASSERT_TRUE(store_.ResultatLauf.Berechnet);
  exp_._Vab = -1;
  Run(0);
  EXPECT_FALSE(store_.ResultatLauf.Berechnet);
  EXPECT_FALSE(store_.ResultatAnzeige.Berechnet);
  EXPECT_FALSE(store_.Wagengruppe1.Resultate.Berechnet);
  EXPECT_EQ(store_.ResultatAnzeige.ResultsMeldung, TResMeldung::rmError);
  // The group is still read, but no run follows the refusal.
  EXPECT_EQ(engine_.Names().back(), "read 1");  // no run
}

TEST_F(RunModesTest, SummitQuestionOnlyMoreThanFiftyMetresBeforeTheSummit) {
  const std::string text =
      "Die Startposition des Zirivos ist vor dem Gipfel in der Zulaufzone. Die Bremse vor dem Gippfel werden "
      "auch eingeschaltet.";
  struct Case {
    int mode;
    double xstart;
    DialogButton answer;
    bool asked;
    // IbrStart 1 lets the run-in retarder act, 2 starts with the first main retarder.
    int ibrStart;  // after the run (mode 1 restores nothing of it either)
  };
  // The summit is at 60, so 10.0 is exactly 50 m before it and asks nothing, while 9.99 asks; only
  // a yes moves IbrStart to 1.
  for (const Case& c : std::vector<Case>{{0, 10.0, kButtonYes, false, 2},
                                         {0, 9.99, kButtonYes, true, 1},
                                         {0, 9.99, kButtonNo, true, 2},
                                         {1, 9.99, kButtonYes, true, 1},
                                         {1, 10.0, kButtonYes, false, 2}}) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.xstart));
    exp_._Xstart = c.xstart;
    dialogs_.Clear();
    // Scripts the answer to the question, if it is asked.
    dialogs_.Script({c.answer});
    if (c.mode == 0) modes_.LaufStart(exp_);
    if (c.mode == 1) modes_.ZielbremsungStart(exp_);
    ASSERT_EQ(dialogs_.Boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      // The normal run's text ends with one space more than target braking's.
      EXPECT_EQ(dialogs_.Boxes()[0].text, c.mode == 0 ? text + " " : text);
      EXPECT_EQ(dialogs_.Boxes()[0].buttons, kButtonYes | kButtonNo);
    }
    EXPECT_EQ(store_.data.IbrStart, c.ibrStart);
  }
}

// A fourth retarder beyond the target, to see it left out of the search.
TEST_F(RunModesTest, TargetBrakingLeavesOutRetardersBeyondTheTargetAndRestoresThem) {
  SetRetarders(
      {{-40, -30, 1.0, plain_}, {20, 40, 4.0, plain_}, {100, 120, 2.0, plain_}, {150, 160, 2, plain_}});
  exp_._XZielbrems = 103;  // head axle (2 m behind the head) at 101: retarder 4 begins beyond it
  Run(1);
  const auto& z = engine_.Last("Ziel");
  // The search sees retarders 1 to 3 only; 4 begins at 150, beyond the head axle at 101.
  EXPECT_EQ(z.inxbr, 3);
  EXPECT_FALSE(z.flag);
  EXPECT_DOUBLE_EQ(z.xStart, 0);  // Xstart 60 + Xnull -60: a table position
  EXPECT_DOUBLE_EQ(z.xZiel, 103);
  EXPECT_DOUBLE_EQ(z.vZiel, 1.4);
  // Exit speeds are taken over from retarder 2, the first after the start at the summit, to 3.
  EXPECT_EQ(engine_.Names().back(), "Vaus 2..3");
  // After the search the counts are back to all four retarders.
  EXPECT_EQ(store_.data.Inxbr, 4);
  EXPECT_EQ(store_.data.Nxbr, 4);
  // MaxEinGeschw is the VmaxStart the search left (4.25 in FakeEngine).
  EXPECT_DOUBLE_EQ(modes_.MaxEinGeschw, 4.25);
  EXPECT_TRUE(store_.ResultatZiel.Bereit);
}

// Group 2 searches and takes its exit speeds over; group 1 searches again and then runs once with
// the exit speeds found.
TEST_F(RunModesTest, TargetBrakingRerunsWithTheFoundExitSpeedsOnceItsBufferIsReady) {
  exp_._IDWG2 = 2;
  // Set before the run and after every search, so each run of group 1 sees 3.3 for retarder 2.
  store_.data.VausResultat[2] = 3.3;
  engine_.onZiel = [](VelData& d) { d.VausResultat[2] = 3.3; };
  Run(1);
  // Group 2 searched; group 1 searched again and then rerun with the result.
  EXPECT_EQ(engine_.Names(),
            (std::vector<std::string>{"read 2", "Ziel", "Vaus 2..3", "read 1", "Ziel", "SimLauf"}));
  const auto& run = engine_.Last("SimLauf");
  // The rerun starts at Xstart 60 and ends at the target with the target speed.
  EXPECT_DOUBLE_EQ(run.xStart, 60);
  EXPECT_DOUBLE_EQ(run.xZiel, 250);
  EXPECT_DOUBLE_EQ(run.vZiel, 1.4);
  // Index 1 is retarder 2, carrying the exit speed the search found.
  EXPECT_DOUBLE_EQ(run.vaus[1], 3.3);
}

TEST_F(RunModesTest, AnExceptionInTheSearchRestoresTheRetarderCounts) {
  // The conveyor beyond the target makes the mode change the retarder counts before the search
  // throws.
  const int conveyor = fixtures::AddRetarderType(exp_.Gleis(), "9For", 50, fixtures::ConstantForce(800));
  SetRetarders({{20, 40, 4.0, plain_}, {200, 260, 2.0, conveyor}});
  engine_.throwInZiel = true;
  // The mode lets the exception through.
  EXPECT_THROW(Run(1), EVelmarot);
  // After the exception Nxbr is back to the track's two retarders, Inxbr is 1 and the mode is
  // still recorded as target braking.
  EXPECT_EQ(store_.data.Nxbr, 2);
  EXPECT_EQ(store_.data.Inxbr, 1);
  EXPECT_EQ(store_.SimModus, kModeZielbremsung);
}

TEST_F(RunModesTest, AnExceptionInTheRunInRestoresItsStartAndExitSpeeds) {
  exp_.Gleis().Vaus[1] = 9;  // a working exit speed away from the entered one
  engine_.throwInZiel = true;
  EXPECT_THROW(Run(2), EVelmarot);
  // The start and the run-in retarder's entered exit speed 1.0 are back in place, replacing the
  // working 9.
  EXPECT_DOUBLE_EQ(store_.data.Xstart, 60);
  EXPECT_DOUBLE_EQ(store_.data.Vaus[1], 1.0);
  EXPECT_EQ(store_.data.Inxbr, 1);
  EXPECT_EQ(store_.SimModus, kModeZulauf);
}

// Target 1.2 at -25 from -55 at 1.0, searched over the run-in retarder alone.
TEST_F(RunModesTest, RunInUsesTheRetardersBeforeTheSummitAndRestoresItsStart) {
  Run(2);
  const auto& z = engine_.Last("Ziel");
  EXPECT_EQ(z.nxbr, 1);
  EXPECT_EQ(z.inxbr, 1);
  // IbrStart 1 makes the run-in retarder the first active one.
  EXPECT_EQ(z.ibrStart, 1);
  EXPECT_FALSE(z.flag);
  // The run-in start is handed over as it was entered, without adding Xnull.
  EXPECT_DOUBLE_EQ(z.xStart, -55);  // a table position
  EXPECT_DOUBLE_EQ(z.vStart, 1.0);
  EXPECT_DOUBLE_EQ(z.xZiel, -25);
  EXPECT_DOUBLE_EQ(z.vZiel, 1.2);
  EXPECT_EQ(engine_.Names().back(), "Vaus 1..1");
  // The search's VmaxStart is stored on the experiment for the run-in.
  EXPECT_DOUBLE_EQ(exp_._ZulaufVmaxStart, 4.25);
  // Restored: the start; kept until the next take-over: the run-in retarders.
  EXPECT_DOUBLE_EQ(store_.data.Xstart, 60);
  EXPECT_EQ(store_.data.Nxbr, 1);
  EXPECT_EQ(store_.data.Inxbr, 1);
  EXPECT_EQ(store_.data.IbrStart, 1);
  EXPECT_DOUBLE_EQ(store_.data.Vaus[1], 1.0);
}

TEST_F(RunModesTest, RunInFromTheTrackOriginIsPassedAsATablePosition) {
  // The track's first position -60, the start Z6 accepts at the limit.
  exp_._XZulaufStart = -60;
  Run(2);
  EXPECT_DOUBLE_EQ(engine_.Last("Ziel").xStart, -60);
}

TEST_F(RunModesTest, RunInRefusalRestoresTheSameStateAsARun) {
  // Refused before any search; the state must still equal that after a run.
  exp_._XZulaufStart = -61;  // Z6
  exp_.Gleis().Vaus[1] = 9;  // a working exit speed away from the entered one
  Run(2);
  EXPECT_DOUBLE_EQ(store_.data.Xstart, 60);
  EXPECT_EQ(store_.data.IbrStart, 1);
  EXPECT_EQ(store_.data.Nxbr, 1);
  EXPECT_DOUBLE_EQ(store_.data.Vaus[1], 1.0);
}

TEST_F(RunModesTest, RunInAsksToMoveAStartBeforeAFarRunInRetarder) {
  // Run-in retarder 170 m before the summit; start 5 m before it.
  fixtures::SetGradients(exp_.Gleis(), {{-200, 0, 20, 20}, {0, 300, 5, 5}});
  // Retarder -170..-160, 170 m before the summit; start 5 m before its entry.
  SetRetarders({{-170, -160, 1.0, plain_}, {20, 40, 4.0, plain_}});
  exp_._XZulaufStart = -175;
  exp_._XZulaufEnde = -160;
  const std::string q1 =
      "Die Wagengruppe soll nicht vor der Einlaufbremse\rstehen. Die eingegebene Startposition -175.00 m "
      "\rsoll "
      "zumindest an der unteren Grenze der Einlaufbremse \r-170.00 m liegen! Soll die Startposition\rauf den "
      "Anfang der Bremse gestellt werden?\r\r";
  // Both answers ask the same question once.
  for (DialogButton answer : {kButtonYes, kButtonNo}) {
    dialogs_.Clear();
    dialogs_.Script({answer});
    modes_.ZulaufStart(exp_);
    EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{q1});
    // Yes moves the head to -168, so the head axle 2 m behind it is at the retarder's entry -170;
    // no keeps -175.
    EXPECT_DOUBLE_EQ(engine_.Last("Ziel").xStart, answer == kButtonYes ? -168.0 : -175.0);
  }
  // 150 m or less before the summit: no question.
  SetRetarders({{-150, -140, 1.0, plain_}, {20, 40, 4.0, plain_}});
  exp_._XZulaufStart = -155;
  exp_._XZulaufEnde = -140;
  // The new retarder is 150 m before the summit.
  Run(2);
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(RunModesTest, MissingOrUnpreparedGroupsAreSkippedButTheModeIsSet) {
  // Group 1 cannot be read: one message, no further engine calls, but the mode is recorded.
  engine_.readOk = false;
  Run(1);
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"Daten der Wagengruppe sind nicht vorhanden !"});
  EXPECT_EQ(engine_.Names(), std::vector<std::string>{"read 1"});
  EXPECT_EQ(store_.SimModus, kModeZielbremsung);
  engine_.readOk = true;
  // Read succeeds, preparation fails: no run and no computed run-in result, mode still recorded.
  engine_.prepOk = false;
  Run(2);
  EXPECT_EQ(engine_.Names().back(), "read 1");
  EXPECT_EQ(store_.SimModus, kModeZulauf);
  EXPECT_FALSE(store_.ResultatZulauf.Berechnet);
}

TEST_F(RunModesTest, RunInAppendsTheTrainGroup) {
  // The run-in group gets the train group appended as a second wagon.
  exp_._IDWGZug = 3;
  Run(2);
  EXPECT_EQ(store_.WagengruppeZulauf.WagenAnzahl(), 2);
  // The appended wagon carries the train colour of RunModes.
  EXPECT_EQ(store_.WagengruppeZulauf.ReadWagen(2).Barva, modes_.BarvaWGZug);
}

// ---- display switch ----------------------------------------------------------------------

class RecordingViews : public ResultViews {
 public:
  // Returns a distance other than the default 1.0, so the scroll can be traced back to it.
  double GetGridDistance() override {
    calls.push_back("distance");
    return 42.5;
  }
  void RepaintZirivo() override { calls.push_back("repaint"); }
  void ScrollGridToDistance(double x) override { calls.push_back("scroll " + std::to_string(x)); }
  std::vector<std::string> calls;
};

// Uses a separate RunModes over the same store and engine to record the view calls.
TEST_F(RunModesTest, ResultateAnzeigenShowsAReadyModeAndNotifiesTheViewsInOrder) {
  RecordingViews views;
  RunModes modes(store_, engine_, dialogs_, views);
  // Modes 1 and 2 have no ready result yet, and 3 is no mode: all refused, with no view call.
  EXPECT_FALSE(modes.ResultateAnzeigen(exp_, 1));
  EXPECT_FALSE(modes.ResultateAnzeigen(exp_, 2));
  EXPECT_FALSE(modes.ResultateAnzeigen(exp_, 3));
  EXPECT_TRUE(views.calls.empty());
  // Mode 0 always, even without a computed run.
  EXPECT_TRUE(modes.ResultateAnzeigen(exp_, 0));
  // Reads the grid distance before repainting and scrolls back to it afterwards.
  EXPECT_EQ(views.calls, (std::vector<std::string>{"distance", "repaint", "scroll 42.500000"}));

  // Target braking leaves ResultatZiel ready; clearing the display buffer then shows that the
  // switch copies it over.
  modes.ZielbremsungStart(exp_);
  store_.ResultatAnzeige.Clear();
  EXPECT_TRUE(modes.ResultateAnzeigen(exp_, 1));
  EXPECT_TRUE(store_.ResultatAnzeige.Berechnet);
  EXPECT_EQ(store_.ResultatAnzeige.NumVyst(), store_.ResultatZiel.NumVyst());
}

// Without a grid the views report one metre.
TEST(ResultViewsTest, TheNullViewsGiveOneMetre) { EXPECT_DOUBLE_EQ(ResultViews().GetGridDistance(), 1.0); }

// Calls ZulaufPruefen directly on prepared data instead of going through a mode.
TEST(ZulaufPruefenTest, JudgesTheRunInWithoutChangingTheData) {
  SimulationStore store;
  TGleis track;
  fixtures::SetGradients(track, {{-60.0, 0.0, -10.0, -10.0}, {0.0, 300.0, -10.0, -10.0}});
  const int slot = fixtures::AddRetarderType(track, "3A", 100.0, fixtures::ConstantForce(500.0));
  // Run-in retarder -40..-30 with efficiency 0, and one main retarder.
  fixtures::SetRetarders(track, {{-40.0, -30.0, 1.0, slot, 0.0}, {20.0, 40.0, 4.0, slot}});
  GleisDatenUebernehmen(store, track);
  const AblaufDaten run = fixtures::Run("W", 1, fixtures::WagonSpec{});
  TWagenGruppeN& group = store.Wagengruppe1;
  ASSERT_TRUE(WagenGruppeEinlesen(store, group, &run, true, 0.0, 0));
  VelData& d = store.data;
  d.Inxbr = d.Nxbr = 1;  // as mode 2 reduces them: the run-in retarder only

  // Zero efficiency: a remark and the replacement asked for, the data unchanged.
  const ZulaufVerdict ok = ZulaufPruefen(d, group, -60.0, -35.0, 2);
  EXPECT_EQ(ok.stufe, TResMeldung::rmBemerk);
  EXPECT_TRUE(ok.wirkungsgradErsetzen);
  EXPECT_EQ(d.Wbr[1], 0.0);
  // A run-in position before the head axle enters the retarder (-40 + 2 m) is an error after the remark.
  const ZulaufVerdict early = ZulaufPruefen(d, group, -60.0, -38.5, 2);
  EXPECT_EQ(early.stufe, TResMeldung::rmError);
  // rfind at 0 tests that the error message starts with the remark's text.
  EXPECT_EQ(early.message.rfind(ok.message, 0), 0u);
  EXPECT_NE(early.message.find("Einlaufposition der Wagengruppe in der Zulaufbremse -38.00 m"),
            std::string::npos);
}

// MeldungStufe raises a severity but never lowers it.
TEST(MeldungStufeTest, RaisesNeverLowers) {
  TResMeldung s = TResMeldung::rmWarn;
  MeldungStufe(s, TResMeldung::rmBemerk);
  EXPECT_EQ(s, TResMeldung::rmWarn);
  MeldungStufe(s, TResMeldung::rmError);
  EXPECT_EQ(s, TResMeldung::rmError);
}

// ---- optimisation ------------------------------------------------------------------------------

TEST_F(RunModesTest, OptimVariantenRunsNominalRaisedLoweredAndTargetBraking) {
  // The second retarder is the code-6 type whose exit speed the variants move.
  const int bkina = fixtures::AddRetarderType(exp_.Gleis(), "6Dxx", 50, fixtures::ConstantForce(800));
  SetRetarders({{20, 40, 4.0, plain_}, {100, 120, 2.0, bkina}});
  // Nominal 2.0 becomes 2.3 raised and 1.8 lowered.
  exp_.Gleis().Vaus_plus[2] = 0.3;
  exp_.Gleis().Vaus_minus[2] = 0.2;
  auto slot = std::make_unique<TSimFallOpt>();
  auto kopie = std::make_unique<TSimFallOpt>();
  TWagenGruppeN group;
  slot->WGAkt = kopie->WGAkt = &group;
  store_.ResultatZiel.Bereit = true;
  engine_.run.rows = 7;
  // Runs the variants of the slot's group; kopie receives the target braking.
  modes_.OptimVarianten(exp_, *slot, *kopie);

  std::vector<std::vector<double>> vaus;
  for (const auto& c : engine_.calls)
    if (c.what == "SimLauf") vaus.push_back(c.vaus);
  // One SimLauf for each of nominal, raised and lowered.
  ASSERT_EQ(vaus.size(), 3u);
  EXPECT_DOUBLE_EQ(vaus[0][1], 2.0);
  // Retarder 1 keeps 4.0 in every variant.
  EXPECT_DOUBLE_EQ(vaus[1][0], 4.0);  // only the code-6 retarder moves
  EXPECT_DOUBLE_EQ(vaus[1][1], 2.3);
  EXPECT_DOUBLE_EQ(vaus[2][0], 4.0);
  EXPECT_DOUBLE_EQ(vaus[2][1], 1.8);
  // The target braking searched afresh.
  EXPECT_EQ(engine_.Names().back(), "Vaus 1..2");
  // Each variant's row count and rows come from the scripted run of 7 rows ending at 300.
  EXPECT_EQ(slot->NVystF, 7);
  EXPECT_EQ(slot->NVystP, 7);
  EXPECT_EQ(slot->NVystM, 7);
  EXPECT_DOUBLE_EQ(slot->DistF[7], 300);
  EXPECT_DOUBLE_EQ(slot->ZeitP[7], 7);
  // Ok1 and Ok9 are the wagon's first and last axle offsets, 2 and 11.6.
  EXPECT_DOUBLE_EQ(slot->Ok1, 2);
  EXPECT_DOUBLE_EQ(slot->Ok9, 11.6);
  // The target braking's 20 rows end at the target 250, as zielRun's NaN end gives.
  EXPECT_EQ(kopie->NVystF, 20);
  EXPECT_DOUBLE_EQ(kopie->DistF[20], 250);
  // The group's own results hold the last computation, the target braking.
  EXPECT_EQ(group.Resultate.NumVyst(), 20);
  // After the variants the code-6 retarder is back at its nominal exit speed.
  EXPECT_DOUBLE_EQ(store_.data.Vaus[2], 2.0);

  // A plain run of the slot's group on the current data.
  engine_.run.rows = 5;
  modes_.OptimLauf(exp_, *slot);
  EXPECT_EQ(slot->NVystF, 5);
  EXPECT_DOUBLE_EQ(slot->DistF[6], 0);  // nothing of the longer run beyond
  EXPECT_EQ(group.Resultate.NumVyst(), 5);
}

// ---- end to end: a project file through the real engine ----------------------------------

// A 450 m hump as a project database: pushed up +40 per mille to the summit,
// a run-in retarder before it, four main retarders (codes 3, 6, 8, 3), curves,
// switches, rolling resistance and wind; five four-axle wagons.
std::int32_t WriteHumpProject(const std::string& path) {
  using data::Row;
  using data::Value;
  // Short makers of the three cell types used below.
  auto F = [](double v) { return Value::Float(v); };
  auto I = [](std::int64_t v) { return Value::Int(v); };
  auto T = [](const char* v) { return Value::Text(v); };
  auto tree = data::MakeEmptyProjectTree();
  data::ProjectBuilder b(*tree);
  Row& root = b.Root();
  Row& eaos = b.Add(root, "WagenKatalog",
                    {{"Name", T("Eaos")},
                     {"Naw", I(4)},
                     {"Vu", F(2)},
                     {"Dx1", F(1.8)},
                     {"Dx2", F(6)},
                     {"Dx3", F(1.8)},
                     {"Hu", F(2)},
                     {"Achs", F(7.8)},
                     {"Rho", F(5)},
                     {"G", F(20)},
                     {"W0grund", F(1.5)},
                     {"Mdw", I(920)}});
  // Adds a retarder type whose braking forces Bb1..Bb9 rise by df per step from f0, with a
  // constant idle force; 3BR gives 900, 950 up to 1300. Returns the type's ID_BauartKod.
  auto type = [&](const char* name, double f0, double df, double idle) {
    Row& t = b.Add(root, "BremsKatalog",
                   {{"Name", T(name)},
                    {"A0", F(1)},
                    {"A1", F(0)},
                    {"A2", F(0)},
                    {"VausPlus", F(0.2)},
                    {"VausMinus", F(0.2)}});
    Row& k = b.Add(t, "BremsKrafte", {{"Gu", F(0)}, {"Go", F(30)}});
    Row& l = b.Add(t, "LeerLaufKraft", {{"Gu", F(0)}, {"Go", F(30)}});
    for (int i = 1; i <= 9; ++i) {
      b.Set(k, {{("Bb" + std::to_string(i)).c_str(), F(f0 + df * (i - 1))}});
      b.Set(l, {{("Cc" + std::to_string(i)).c_str(), F(idle)}});
    }
    return data::ProjectBuilder::Id(t, "ID_BauartKod");
  };
  // Run-in type 3EIN and the main types 3BR, 6BK and 8AX.
  const auto tEin = type("3EIN", 600, 25, 0), t3 = type("3BR", 900, 50, 40), t6 = type("6BK", 1200, 50, 0),
             t8 = type("8AX", 700, 50, 30);
  // The run Bench, with ct1 to ct10 all 1.1.
  Row& run = b.Add(root, "Ablaeufe", {{"Name", T("Bench")}, {"Cct", F(1)}, {"Fl", F(9)}});
  for (int i = 1; i <= 10; ++i) b.Set(run, {{("ct" + std::to_string(i)).c_str(), F(1.1)}});
  // Five wagons of the Eaos type in order 1 to 5.
  for (int w = 1; w <= 5; ++w) {
    b.Add(run, "Wagen",
          {{"ID_WagenTyp", I(data::ProjectBuilder::Id(eaos, "ID_WagenTyp"))},
           {"Ord", I(w)},
           {"G", F(20)},
           {"W0grund", F(1.5)}});
  }
  Row& p = b.Add(root, "Projekten", {{"ProjektName", T("Hump")}});
  // Xtot 450 with the summit at 0; the gradient sections below end at 400.
  Row& n = b.Add(p, "Neigung", {{"Name", T("N")}, {"Xtot", F(450)}, {"Xgipf", F(0)}});
  // Up +40 per mille to the summit, then falling -45, -20 to -15, -10 to -8 and -4 per mille.
  const double gradients[][4] = {
      {-50, 0, 40, 40}, {0, 40, -45, -45}, {40, 120, -20, -15}, {120, 220, -10, -8}, {220, 400, -4, -4}};
  for (const auto& s : gradients)
    b.Add(n, "NeigAbsch", {{"Xu", F(s[0])}, {"Xo", F(s[1])}, {"Su", F(s[2])}, {"So", F(s[3])}});
  Row& r = b.Add(p, "RollWider", {{"Name", T("R")}});
  b.Add(r, "RollAbsch", {{"Xu", F(-50)}, {"Xo", F(150)}, {"Wru", F(100)}, {"Wro", F(100)}});
  b.Add(r, "RollAbsch", {{"Xu", F(150)}, {"Xo", F(400)}, {"Wru", F(110)}, {"Wro", F(110)}});
  // Two curves, with radii of opposite sign.
  Row& bo = b.Add(p, "Bogen", {{"Name", T("B")}, {"Eps0", F(650)}, {"Eps1", F(55)}});
  b.Add(bo, "BogenAbsch", {{"Xu", F(60)}, {"Xo", F(90)}, {"R", F(250)}});
  b.Add(bo, "BogenAbsch", {{"Xu", F(180)}, {"Xo", F(200)}, {"R", F(-300)}});
  Row& we = b.Add(p, "Weichen", {{"Name", T("W")}});
  const double switches[][3] = {{50, 70, 1.0}, {110, 130, 0.8}, {190, 210, 0.8}};
  for (const auto& s : switches) b.Add(we, "WeichAbsch", {{"Xu", F(s[0])}, {"Xo", F(s[1])}, {"Ww", F(s[2])}});
  Row& lu = b.Add(p, "LuftWid", {{"Name", T("L")}, {"Beta0", F(30)}, {"Vl", F(5)}});
  b.Add(lu, "LuftAbsch", {{"Xu", F(-50)}, {"Xo", F(150)}, {"Vlu", F(100)}, {"Vlo", F(100)}});
  b.Add(lu, "LuftAbsch", {{"Xu", F(150)}, {"Xo", F(400)}, {"Vlu", F(80)}, {"Vlo", F(60)}});
  Row& br = b.Add(p, "Bremsen", {{"Name", T("BR")}});
  struct Section {
    std::int64_t type;
    double xu, xo, vaus;
  };
  // Run-in retarder at -35..-25 and four main retarders; Nxbr 5 in
  // TargetBrakingMeetsTheTargetSpeed counts all of them.
  for (const Section& s : {Section{tEin, -35, -25, 1.0}, Section{t3, 20, 35, 5.0}, Section{t6, 105, 125, 3.5},
                           Section{t8, 200, 215, 3.0}, Section{t3, 295, 310, 2.2}}) {
    b.Add(br, "BremsAbsch",
          {{"ID_BauartKod", I(s.type)},
           {"Xu", F(s.xu)},
           {"Xo", F(s.xo)},
           {"Vaus", F(s.vaus)},
           {"Xein", F(0)},
           {"Wbr", F(100)},
           {"Wir", F(100)}});
  }
  // An empty effect-zone set, referenced by the track.
  Row& wz = b.Add(p, "WirkZonen", {{"Name", T("Z")}});
  using PB = data::ProjectBuilder;
  // The track ties every table above together by its id.
  Row& g = b.Add(p, "Gleis",
                 {{"Name", T("G1")},
                  {"ID_Neig", I(PB::Id(n, "ID_Neig"))},
                  {"ID_Bogen", I(PB::Id(bo, "ID_Bogen"))},
                  {"ID_Brems", I(PB::Id(br, "ID_Brems"))},
                  {"ID_Weich", I(PB::Id(we, "ID_Weich"))},
                  {"ID_RollW", I(PB::Id(r, "ID_RollW"))},
                  {"ID_Luft", I(PB::Id(lu, "ID_Luft"))},
                  {"ID_WirkZon", I(PB::Id(wz, "ID_WirkZon"))}});
  // Vab, Ddx and Q of the case, which SetUp does not read back.
  Row& fall = b.Add(p, "SimulationsFall",
                    {{"Name", T("Fall 1")},
                     {"ID_Gleis", I(PB::Id(g, "ID_Gleis"))},
                     {"ID_Zirivo", I(PB::Id(run, "ID_Zirivo"))},
                     {"Lfwg", F(400)},
                     {"Vab", F(1.2)},
                     {"Ddx", F(0.1)},
                     {"Q", F(0.001)}});
  // One result header, where ResultateSpeichern later stores its rows.
  b.Add(fall, "SimFallResult", {{"SimExpName", T("Exp 1")}});
  data::WritePacketFile(*tree, path, data::PacketMode::Utf8);
  return PB::Id(fall, "ID_Simulationsfall");
}

// Reads the written file back and opens both data modules on it, so the real engine works from a
// round-tripped project.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string file = dir_.File("hump.vlr");
    WriteHumpProject(file);
    tree_ = data::ReadPacketFile(file);
    modules_.DataLoadDM.OpenOn(*tree_);
    modules_.SimDM.OpenOn(*tree_);
    store_.SetDialogs(&dialogs_);
    data::Cursor& fall = modules_.DataLoadDM.SimulationsFallCDS;
    // Loads the track tables from the project by the case's track id.
    SetIDGleis(exp_, fall.FieldByName("ID_Gleis").AsInteger(), modules_.DataLoadDM, dialogs_);
    ASSERT_TRUE(exp_.Gleis().DatenBereit());
    // The group id is the case's ID_Zirivo, the run Bench.
    exp_._IDWG1 = fall.FieldByName("ID_Zirivo").AsInteger();
    exp_._Vab = 1.2;
    exp_._Ddx0 = 0.1;
    exp_._Xtot = 400;
    exp_._Xstart = -30 - exp_.Gleis().Xnull;  // table -30: pushed over the summit
    // 1.4 m/s at 350; run-in from -50 at 1.2 to the summit 0 at 1.2.
    exp_._XZielbrems = 350;
    exp_._VZielbrems = 1.4;
    exp_._XZulaufStart = -50;
    exp_._VZulaufStart = 1.2;
    exp_._XZulaufEnde = 0;
    exp_._VZulaufEnde = 1.2;
  }

  testing::TempDir dir_;
  testing::RecordingDialogs dialogs_;
  std::unique_ptr<data::Tree> tree_;
  data::DataModules modules_{dialogs_};
  SimulationStore store_;
  StoreEngine engine_{store_, modules_.DataLoadDM};
  ResultViews views_;
  RunModes modes_{store_, engine_, dialogs_, views_};
  TSimExperiment exp_;
};

TEST_F(EndToEndTest, NormalRunReachesTheEndAndItsRowsAreStored) {
  modes_.LaufStart(exp_);
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.Texts().front();
  const TVysledky& r = store_.ResultatLauf;
  ASSERT_TRUE(r.Berechnet);
  EXPECT_EQ(r.ResultsMeldung, TResMeldung::rmOK) << r.WarnungMessage;
  // The first row is the start at table position -30 and the last is the end 400.
  EXPECT_NEAR(r.Dist1(), -30, 1e-9);
  EXPECT_NEAR(r.DistEnd(), 400, 1e-9);
  EXPECT_GT(r.ZeitEnd(), 0);
  EXPECT_TRUE(store_.ResultatAnzeige.Berechnet);

  // Stores the run into the result header of SimDM through the measurer and the system clock.
  const std::int32_t id = ResultateSpeichern(store_, modules_.SimDM, store_.Wagengruppe1, FakeMeasurer(),
                                             SystemProtocolClock(), dialogs_);
  EXPECT_TRUE(dialogs_.Boxes().empty());
  data::Row& header = *modules_.SimDM.SimFallResultCDS.CurrentRow();
  EXPECT_EQ(header.Cell(header.Def().IndexOf("ID_Result")).AsInt(), id);
  auto nested = [&header](const char* t) { return header.NestedRows(header.Def().IndexOf(t)).Count(); };
  // One traced row per step, one row per BKINA record, one entry row and one retarder-type row.
  EXPECT_EQ(nested("ResTracing"), store_.data.NVyst);
  EXPECT_EQ(nested("ResBKINA"), store_.data.IvBKINA);
  EXPECT_EQ(nested("ResVstup"), 1);
  ASSERT_EQ(nested("ResBremsTyp"), 1);
  // The code-6 retarder is the third section; the records start behind
  // BKINABasis, and its name stands over its column.
  const data::Row& types = *header.NestedRows(header.Def().IndexOf("ResBremsTyp")).At(0);
  // The code-6 retarder's name is expected in column 3 - BKINABasis.
  const int column = 3 - store_.data.BKINABasis;
  ASSERT_GE(column, 1);
  EXPECT_EQ(types.Cell(types.Def().IndexOf(("BremsName" + std::to_string(column)).c_str())).AsText(), "6BK");
}

TEST_F(EndToEndTest, TargetBrakingMeetsTheTargetSpeed) {
  modes_.ZielbremsungStart(exp_);
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.Texts().front();
  const TVysledky& r = store_.ResultatZiel;
  ASSERT_TRUE(r.Berechnet);
  EXPECT_EQ(r.ResultsMeldung, TResMeldung::rmOK) << r.WarnungMessage;
  EXPECT_NEAR(r.DistEnd(), 350, 1e-6);
  // Within 0.02 of the target speed at the target.
  EXPECT_NEAR(engine_.GeschwBeiDist(r, 350), 1.4, 0.02);
  EXPECT_GT(modes_.MaxEinGeschw, 0);
  // All five retarders are counted again after the search.
  EXPECT_EQ(store_.data.Nxbr, 5);
  EXPECT_EQ(store_.SimModus, kModeZielbremsung);
}

TEST_F(EndToEndTest, RunInThroughTheRunInRetarder) {
  modes_.ZulaufStart(exp_);
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.Texts().front();
  const TVysledky& r = store_.ResultatZulauf;
  ASSERT_TRUE(r.Berechnet) << r.WarnungMessage;
  // From the run-in start -50 to the run-in end 0.
  EXPECT_NEAR(r.Dist1(), -50, 1e-9);
  EXPECT_NEAR(r.DistEnd(), 0, 1e-6);
  EXPECT_LE(r.ResultsMeldung, TResMeldung::rmWarn) << r.WarnungMessage;
  // The start of the normal run is restored; only the run-in retarder stays counted.
  EXPECT_DOUBLE_EQ(store_.data.Xstart, exp_._Xstart);
  EXPECT_EQ(store_.data.Nxbr, 1);
}

TEST_F(EndToEndTest, RunInMeetsEveryRunInSpeedItsRetarderCanGive) {
  // Run-in speeds at the run-in position 0 from 0.2 to 2.6 m/s. The run
  // mode accepts an arrival from 0.01 below to 0.12 above; a refused one is
  // checked against a scan of the run-in retarder's exit speed in 1 cm/s
  // steps, the other retarders at their entered exit speeds.
  int met = 0, refused = 0;
  // Thirteen run-in speeds, 0.2 to 2.6 m/s.
  for (int k = 2; k <= 26; k += 2) {
    const double vZiel = 0.1 * k;
    SCOPED_TRACE(vZiel);
    exp_._VZulaufEnde = vZiel;
    // Cleared so each pass must compute again rather than keep the previous result.
    store_.ResultatZulauf.Berechnet = store_.ResultatZulauf.Bereit = false;
    modes_.ZulaufStart(exp_);
    const TVysledky& r = store_.ResultatZulauf;
    ASSERT_TRUE(r.Berechnet) << r.WarnungMessage;
    if (r.ResultsMeldung != TResMeldung::rmError) {
      ++met;
      EXPECT_NEAR(r.DistEnd(), 0.0, 1e-6);
      // An accepted arrival lies from 0.01 below to 0.12 above the asked speed.
      EXPECT_GE(r.ReadGesch(r.NumVyst()), vZiel - 0.01);
      EXPECT_LE(r.ReadGesch(r.NumVyst()), vZiel + 0.12);
      continue;
    }
    ++refused;
    VelData& d = store_.data;
    const int runIn = d.Nxbr;  // the mode leaves the run-in retarders as the track's
    ASSERT_GE(runIn, 1);
    // The 1e-9 lets the scan reach the entered exit speed itself despite the summed 0.01 steps.
    for (double x = 0.0; x <= d.VausGleis[runIn] + 1e-9; x += 0.01) {
      // Every retarder back at its entered exit speed, then only the run-in retarder's is varied.
      d.Vaus = d.VausGleis;
      d.Vaus[runIn] = x;
      // The table start -50 minus Xnull gives the position SimLauf takes.
      SimLauf(store_, store_.WagengruppeZulauf, exp_._XZulaufStart - d.Xnull, exp_._VZulaufStart, 0.0, vZiel);
      // A run ending more than 1 cm before 0 has no speed at 0 to compare.
      if (store_.Resultat.DistEnd() < -0.01) continue;
      const double v = GeschwBeiDist(d, store_.Resultat, 0.0);
      // Any scanned exit speed arriving within the band would show the refusal was not needed.
      EXPECT_FALSE(v >= vZiel - 0.01 && v <= vZiel + 0.12) << "exit speed " << x << " arrives with " << v;
    }
    // Leaves the entered exit speeds for the next pass.
    d.Vaus = d.VausGleis;
  }
  // Both accepted and refused speeds must occur, so both paths of the loop were run.
  EXPECT_GT(met, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vel::sim
