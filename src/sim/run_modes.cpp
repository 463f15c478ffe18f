/*
 * Runs an experiment in one of three modes (a plain roll to the end position, target braking, and
 * the run-in through the retarder before the summit), checks each outcome and files graded
 * messages and results into the store's buffers. Each entry takes the experiment over and clears
 * both groups' results, then reads and prepares groups through the RunEngine and calls a per-group
 * routine. That routine either refuses the run, leaving empty buffers and the message, or ends in
 * Publish, which copies the working buffer Resultat into the mode's buffer, the displayed buffer
 * and the group. ScopeExit guards set SimModus and restore what a routine narrows in the global
 * data, exceptions included. The optimisation entries fill TSimFallOpt slots with the nominal
 * curves and with curves from exit speeds shifted by tolerance.
 */
#include "sim/run_modes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/errors.h"
#include "platform/number_text.h"
#include "platform/scope_exit.h"
#include "platform/translation.h"
#include "sim/codes.h"
#include "sim/run_preparation.h"
#include "sim/sim_run.h"
#include "sim/takeover.h"
#include "sim/target_braking.h"
#include "sim/wagon_reader.h"

namespace vel::sim {

namespace {

// {v:p,d}: fixed notation with precision p and d decimals, no padding.
std::string N(double v, int p, int d) { return FloatToStrF(v, p, d); }

// The messages in the interface language (German source texts).
std::string T(const char* source) { return Translate("RunModes", source); }

// The message constants are only marked for translation here; T translates them where they are
// used, so the interface language applies at the moment the message is built.
const char kN1[] = VEL_TRANSLATE_NOOP(
    "RunModes",
    "Der Simulationslauf kann nicht mit negative \rAbdrückgeschwindigkeit realisiert werden!\r\r");
const char kN2[] = VEL_TRANSLATE_NOOP(
    "RunModes", "Der Simulationslauf kann nicht mit negative Abdrücksgeschwindigkeit realisiert werden!\r\r");
const char kH1[] = VEL_TRANSLATE_NOOP(
    "RunModes",
    "Die letzte Bremse ist eine Hemmschuhbremse.\rDie Hemmschuhbremse kann bei Zielbremsung nicht mitwirken "
    "und so die Zielbremsung kann nicht simuliert werden.\r\r");
const char kZ1[] = VEL_TRANSLATE_NOOP(
    "RunModes",
    "Es gibt keine Zulaufbremse vor dem Velmarotsgipfel.\rZulaufprozess kann nicht simuliert werden.\r\r");
const char kZ2[] = VEL_TRANSLATE_NOOP(
    "RunModes",
    "Wirkungsgrad der Zulaufbremse ist Null eingegeben!\rEs wurde auf 100% gesetzt, sonst könnte das "
    "Zulaufprozess nicht simuliert werden!\r\r");
const char kSummit[] = VEL_TRANSLATE_NOOP(
    "RunModes",
    "Die Startposition des Zirivos ist vor dem Gipfel in der Zulaufzone. Die Bremse vor dem Gippfel werden "
    "auch eingeschaltet.");

// The approximation-start text: pos is a table position, a is the start acceleration printed with
// four decimals, and v is the replacement start speed (0.1 m/s at every caller).
std::string S1(double pos, double a, double v) {
  return FormatText(
      Translate("RunModes",
                "Die Wagengruppe steht im Stillstand an der Position %1 m, weil Abdrückgeschwindigkeit "
                "gleich Null und auch die Anfangsbeschleunigung %2 m/s^2  nicht positive ist.\r\r"
                "Der Simulationslauf wird mit einer Näherungsgeschwindigkeit %3 m/s gestartet werden.\r\r"),
      {N(pos, 4, 2), N(a, 6, 4), N(v, 4, 2)});
}

// The acceleration from gradient and resistances at the grid point of a
// start (table position), the one the engine starts from; 0 when the start
// lies outside the prepared grid (the run then reports it).
double StartAcceleration(const VelData& d, double xStartTable) {
  // Written as a negated comparison so that a zero, negative or NaN grid step all give 0 instead
  // of a division.
  if (!(d.DdxRaster > 0.0)) return 0.0;
  // The grid index of the start. The 1e-9 keeps an exact multiple from falling one point short
  // through rounding: x = 12.5 and step 0.5 give 25.000000001, floored to 25. The clamp keeps the
  // int32 cast defined for absurd positions.
  const double g = std::floor(std::clamp(xStartTable / d.DdxRaster + 1e-9, -1.0e9, 1.0e9));
  try {
    // Any EVelmarot, for example an index outside the prepared grid, turns into 0. The caller then
    // treats the start as not accelerating.
    return ProfilAmRaster(d, static_cast<std::int32_t>(g));
  } catch (const EVelmarot&) {
    return 0.0;
  }
}

// A target (table position) beyond the last prepared grid point, where a
// limited grid ends before the track: the run cannot get there.
bool TargetBeyondGrid(const VelData& d, double xZiel, std::string& message, TResMeldung& stufe) {
  // d.Q is a tolerance past the last grid point. With gridEnd 300 and Q 0.5, a target at 300.4
  // passes and one at 300.6 is refused.
  const double gridEnd = LetzterRasterpunkt(d);
  if (!(xZiel > gridEnd + d.Q)) return false;
  message += FormatText(Translate("RunModes",
                                  "Die Zielposition %1 m liegt hinter dem letzten Punkt %2 m des "
                                  "Schrittrasters und kann nicht simuliert werden.\r\r"),
                        {N(xZiel, 4, 2), N(gridEnd, 4, 2)});
  // The message is appended and the level only raised, so earlier findings in the same buffers
  // stay.
  MeldungStufe(stufe, TResMeldung::rmError);
  return true;
}

// Insufficient-braking text used when ZielStatus is 1; B2 is the general variant. Both print the
// target speed and the target position.
std::string B1(double vZiel, double xZiel) {
  return FormatText(
      Translate("RunModes",
                "Die Einlaufgeschwindigkeit der Wagengruppe ist zu hoch. Bremsvermögen der aktiven Bremsen "
                "ist ungenügend zum Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit %1 m/s "
                "in der Distanz von %2 m.\r\r"),
      {N(vZiel, 4, 2), N(xZiel, 4, 2)});
}

std::string B2(double vZiel, double xZiel) {
  return FormatText(
      Translate("RunModes",
                "Bremsvermögen der aktiven Bremsen ist ungenügend oder die Neigung der Strecke erlaubt nicht "
                "Abbremsen der Wagengruppe auf die verlangte Zielgeschwindigkeit %1 m/s in der Distanz von "
                "%2 m.\r\r"),
      {N(vZiel, 4, 2), N(xZiel, 4, 2)});
}

}  // namespace

// ---- the real engine ---------------------------------------------------------------

void StoreEngine::SimExperimentUebernehmen(const TSimExperiment& exp) {
  // Each StoreEngine method forwards to the simulation-core function of the same name on the
  // store; only WagenGruppeEinlesen also needs the read view.
  vel::sim::SimExperimentUebernehmen(store_, exp);
}

bool StoreEngine::WagenGruppeEinlesen(TWagenGruppeN& group, std::int32_t idZirivo, bool neueGruppe,
                                      double gVorgabe, TColor farbe) {
  return vel::sim::WagenGruppeEinlesen(store_, view_, group, idZirivo, neueGruppe, gVorgabe, farbe);
}

bool StoreEngine::SimulationVorbereiten(const TGleis& gleis, const TWagenGruppeN& group) {
  return vel::sim::SimulationVorbereiten(store_, gleis, group);
}

bool StoreEngine::SimLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel) {
  return vel::sim::SimLauf(store_, group, xStart, vStart, xZiel, vZiel);
}

double StoreEngine::ZielbremsungRechnen(TWagenGruppeN& group, bool flag, double xStart, double vStart,
                                        double xZiel, double vZiel) {
  return vel::sim::ZielbremsungRechnen(store_, group, flag, xStart, vStart, xZiel, vZiel);
}

void StoreEngine::VausUebernehmen(int von, int bis) { vel::sim::VausUebernehmen(store_, von, bis); }

double StoreEngine::GeschwBeiDist(const TVysledky& r, double x) {
  // Only the store's data is passed, so this speed lookup depends on the result and the global
  // profile alone.
  return vel::sim::GeschwBeiDist(store_.data, r, x);
}

// ---- common pieces ---------------------------------------------------------------------

void MeldungStufe(TResMeldung& stufe, TResMeldung level) { stufe = std::max(stufe, level); }

void RunModes::CommonStart(TSimExperiment& exp) {
  // The experiment is taken over before any result is cleared or any group is read, because
  // reading and preparing use the data it sets.
  engine_.SimExperimentUebernehmen(exp);
  // Both groups are cleared, so a group that is not run this time (no group 2, or a failed read)
  // shows nothing left over from an earlier run.
  store_.Wagengruppe1.Resultate.Clear();
  store_.Wagengruppe2.Resultate.Clear();
}

void RunModes::SummitQuestion(bool trailingBlank) {
  VelData& d = store_.data;
  // Asks only when the start lies more than 50 m before the summit: Xstart 100 and Xgipf 160 give
  // −60 and ask, while Xstart 120 gives −40 and does not.
  if (!(d.Xstart - d.Xgipf < -50.0)) return;
  std::string text = T(kSummit);
  if (trailingBlank) text += " ";
  // A yes lets the retarders from the first one on take part (IbrStart = 1); a no leaves IbrStart
  // as the take-over set it.
  if (dialogs_.Show(DialogKind::Warning, "", text, kButtonYes | kButtonNo) == kButtonYes) d.IbrStart = 1;
}

bool RunModes::ReadAndPrepare(TSimExperiment& exp, TWagenGruppeN& group, std::int32_t id, TColor farbe) {
  // Always reads a new group (neueGruppe true) with a zero gVorgabe; preparation runs only when
  // reading succeeded.
  if (!engine_.WagenGruppeEinlesen(group, id, true, 0.0, farbe)) return false;
  return engine_.SimulationVorbereiten(exp.Gleis(), group);
}

void RunModes::ClearWorkingResult() {
  TVysledky& r = store_.Resultat;
  // Zero steps plus both flags false mark the working buffer as holding no run, so Publish or a
  // caller cannot pass a stale run on.
  r.SetNumVyst(0);
  r.Berechnet = false;
  r.Bereit = false;
}

bool RunModes::RunPlain(TWagenGruppeN& group, double xStart, double vStart, double xZiel) {
  // vZiel −1 means no target speed for the engine.
  if (engine_.SimLauf(group, xStart, vStart, xZiel, -1.0)) return true;
  ClearWorkingResult();
  return false;
}

// A run refused by its checks: the message in the working and the displayed
// buffer; the working and the mode's buffer empty and not computed, so that
// no earlier run is stored or shown as this one.
void RunModes::Refuse(TVysledky& modeBuffer, const std::string& message, TResMeldung stufe) {
  // Both the working and the displayed buffer carry the refusal text, so the user sees why nothing
  // was computed.
  for (TVysledky* r : {&store_.Resultat, &store_.ResultatAnzeige}) {
    r->WarnungMessage = message;
    r->ResultsMeldung = stufe;
  }
  // The working buffer is emptied after its message is set; ClearWorkingResult touches only the
  // steps and flags, so the message stays.
  ClearWorkingResult();
  modeBuffer.SetNumVyst(0);
  modeBuffer.Bereit = false;
  modeBuffer.Berechnet = false;
}

void RunModes::Publish(TVysledky& modeBuffer, TWagenGruppeN& group, std::string message, TResMeldung stufe) {
  // What the engine found questionable during the run (a retarder left out)
  // stays with the result as a warning.
  if (!store_.engine.Warnungen.empty()) {
    // The engine's warnings are appended after the mode's own messages and raise the level to at
    // least rmWarn.
    message += store_.engine.Warnungen;
    MeldungStufe(stufe, TResMeldung::rmWarn);
  }
  TVysledky& r = store_.Resultat;
  r.WarnungMessage = message;
  r.ResultsMeldung = stufe;
  store_.ResultatAnzeige.WarnungMessage = message;
  store_.ResultatAnzeige.ResultsMeldung = stufe;
  // The message and level are set on Resultat before the copies, so every copy (mode buffer,
  // displayed buffer, group) carries them.
  modeBuffer.Assign(r);
  store_.ResultatAnzeige.Assign(r);
  group.Resultate.Assign(r);
}

// The standstill texts S2, S3 and S4 differ only in their middle and end.
std::string RunModes::StandstillText(double pos, const char* variant) const {
  // All three variants print the profile values at index 1: the rolling resistance in the head,
  // and the gradient force and the sum in the tail.
  const VelData::Profiles& p = *store_.data.Profil;
  const std::string head = FormatText(
      Translate(
          "RunModes",
          "Die Wagengruppe steht im Stillstand an der Position %1 m, weil Rollwiderstand %2 m/s^2 grösser"),
      {N(pos, 4, 2), N(p.Roll[1], 6, 4)});
  const std::initializer_list<std::string> values = {N(p.Neigung[1], 6, 4), N(p.Summe[1], 6, 4)};
  const std::string v = variant;
  // Any variant other than "S2" or "S3" gets the third tail, which the run-in mode uses as "S4".
  if (v == "S2")
    return head +
           FormatText(Translate("RunModes",
                                " \rals Neigungskraft %1 m/s^2 ist. Insgesamt ist die Anfangsbeschleunigung "
                                "%2 m/s^2.\r\r"),
                      values);
  if (v == "S3")
    return head +
           FormatText(Translate("RunModes",
                                " als Neigungskraft %1 m/s^2 ist. Insgesamtdie Beschleunigung am Anfang ist "
                                "%2 m/s^2.\r\r"),
                      values);
  return head +
         FormatText(Translate("RunModes",
                              " als Neigungskraft %1 m/s^2 ist.\rInsgesamt ist die Anfangsbeschleunigung "
                              "%2 m/s^2.\r\r"),
                    values);
}

// ---- mode 0 ----------------------------------------------------------------------------

void RunModes::LaufStart(TSimExperiment& exp) {
  // The guard sets SimModus when the entry ends, whether it returns normally or throws.
  ScopeExit mode([this] { store_.SimModus = kModeNormalerLauf; });
  VelData& d = store_.data;
  CommonStart(exp);
  SummitQuestion(true);
  // Group 2 runs first, so Resultat ends with group 1's run. Group 2's outcome is not checked: a
  // failed run leaves an empty Resultat, and that is what group 2 receives.
  if (d.IDWG2 >= 0 && ReadAndPrepare(exp, store_.Wagengruppe2, d.IDWG2, BarvaWG2)) {
    RunPlain(store_.Wagengruppe2, d.Xstart, d.Vab, d.Xtot);
    store_.Wagengruppe2.Resultate.Assign(store_.Resultat);
  }
  if (ReadAndPrepare(exp, store_.Wagengruppe1, d.IDWG1, BarvaWG1)) {
    // Only group 1 goes through the checks and messages of LaufRechnen and into ResultatLauf and
    // the display.
    LaufRechnen(store_.Wagengruppe1, d.Xstart, d.Vab);
    store_.ResultatLauf.Assign(store_.Resultat);
    store_.ResultatAnzeige.Assign(store_.Resultat);
    store_.Wagengruppe1.Resultate.Assign(store_.Resultat);
  }
}

void RunModes::LaufRechnen(TWagenGruppeN& group, double xStart, double vStart) {
  VelData& d = store_.data;
  TVysledky& r = store_.Resultat;
  // Every normal run starts from the exit speeds entered for the track, discarding any the target
  // braking took over.
  d.Vaus = d.VausGleis;
  std::string message;
  TResMeldung stufe = TResMeldung::rmOK;
  d.NaeherungGestartet = 0;
  // A negative start speed refuses the run at once; the check below still runs, but the rmError
  // level makes the routine return before any run.
  if (vStart < 0.0) {
    message = T(kN1);
    MeldungStufe(stufe, TResMeldung::rmError);
    Refuse(store_.ResultatLauf, message, stufe);
  }
  // Standing still with no positive start acceleration would never move, so the run starts at 0.1
  // m/s and the message gives the start as a table position.
  if (vStart == 0.0 && !(d.Profil->Summe[1] > 0.0)) {
    vStart = 0.1;
    message = S1(xStart + d.Xnull, d.Profil->Summe[1], 0.1);
    MeldungStufe(stufe, TResMeldung::rmWarn);
    d.NaeherungGestartet = 1;
  }
  if (stufe == TResMeldung::rmError) return;
  // A failed plain run also leaves Resultat empty (RunPlain clears it), and the refusal names the
  // standstill at the start.
  if (!RunPlain(group, xStart, vStart, d.Xtot)) {
    // The group stands at its start and does not move: there is no run.
    message += StandstillText(xStart + d.Xnull, "S2");
    MeldungStufe(stufe, TResMeldung::rmError);
    Refuse(store_.ResultatLauf, message, stufe);
    return;
  }
  // One step or fewer means the group did not leave its start, which is only a warning here,
  // unlike the failed run above.
  if (r.NumVyst() <= 1) {
    message += StandstillText(xStart + d.Xnull, "S2");
    MeldungStufe(stufe, TResMeldung::rmWarn);
  } else if (d.Xtot > r.DistEnd()) {
    message += FormatText(
        Translate("RunModes",
                  "Das Profil der Strecke erlaubt nicht die gewünschte Endposition %1 m zu erreichen. "
                  "\rDie Wagengruppe wird an der Position %2 m zum Stillstand kommen.\r\r"),
        {N(d.Xtot, 4, 2), N(r.DistEnd(), 4, 2)});
    MeldungStufe(stufe, TResMeldung::rmWarn);
  }
  Publish(store_.ResultatLauf, group, message, stufe);
  // The flags are set after Publish, because Publish's Assign would otherwise overwrite them with
  // Resultat's flags.
  store_.ResultatLauf.Bereit = true;
  store_.ResultatLauf.Berechnet = true;
}

// ---- mode 1 ----------------------------------------------------------------------------

void RunModes::ZielbremsungStart(TSimExperiment& exp) {
  // Here the start goes to ZielbremsungLauf as a table position (Xstart + Xnull), unlike mode 0,
  // which passes the track position.
  ScopeExit mode([this] { store_.SimModus = kModeZielbremsung; });
  VelData& d = store_.data;
  CommonStart(exp);
  SummitQuestion(false);
  if (d.IDWG2 >= 0 && ReadAndPrepare(exp, store_.Wagengruppe2, d.IDWG2, BarvaWG2)) {
    ZielbremsungLauf(store_.Wagengruppe2, d.Xstart + d.Xnull, d.Vab, d.XZielbrems, d.VZielbrems);
    store_.Wagengruppe2.Resultate.Assign(store_.Resultat);
  }
  if (ReadAndPrepare(exp, store_.Wagengruppe1, d.IDWG1, BarvaWG1)) {
    ZielbremsungLauf(store_.Wagengruppe1, d.Xstart + d.Xnull, d.Vab, d.XZielbrems, d.VZielbrems);
    // MaxEinGeschw is taken from group 1's run only; group 2's target braking does not set it.
    store_.MaxEinGeschw = d.VmaxStart;
  }
}

void RunModes::ZielbremsungLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel,
                                double vZiel) {
  VelData& d = store_.data;
  TVysledky& r = store_.Resultat;
  std::string message;
  TResMeldung stufe = TResMeldung::rmOK;
  d.NaeherungGestartet = 0;

  // Start checks.
  if (vStart < 0.0) {
    message = T(kN2);
    MeldungStufe(stufe, TResMeldung::rmError);
  } else if (vStart == 0.0 && !(StartAcceleration(d, xStart) > 0.0)) {
    vStart = 0.1;
    message = S1(xStart, d.Profil->Summe[1], 0.1);
    MeldungStufe(stufe, TResMeldung::rmWarn);
    d.NaeherungGestartet = 1;
  }
  // A last retarder of the skid kind refuses target braking; zero steps are stored through
  // DataSpeichern so the working result holds no run.
  if (d.Nxbr > 0 && d.Kod[d.Nxbr] == kKodSkid) {
    message = T(kH1);
    MeldungStufe(stufe, TResMeldung::rmError);
    d.NVyst = 0;
    r.DataSpeichern(d, group);
  }
  // The grid check runs only when nothing has refused yet, so a single error message leads the
  // refusal.
  if (stufe != TResMeldung::rmError) TargetBeyondGrid(d, xZiel, message, stufe);
  if (stufe == TResMeldung::rmError) {
    // The refusal paths return before the restore guard exists, because Nxbr and Inxbr have not
    // been changed yet.
    Refuse(store_.ResultatZiel, message, stufe);
    return;
  }

  // Retarders that begin beyond the head axle at the target take no part.
  const std::int32_t letzteBremse = d.Nxbr;
  const std::int32_t inxbrAlt = d.Inxbr;
  // Restores the retarder counts after the exclusion loop below and after the conveyor case, on
  // every exit including exceptions.
  ScopeExit restore([&d, letzteBremse, inxbrAlt] {
    d.Nxbr = letzteBremse;
    d.Inxbr = inxbrAlt;
  });
  while (d.Inxbr > d.IbrStart && d.Xbu[d.Inxbr] + d.Xnull > xZiel - group.Ok1()) --d.Inxbr;

  // Target checks.
  const double resV = engine_.ZielbremsungRechnen(group, false, xStart, vStart, xZiel, vZiel);
  // The engine's exit speed at the last active retarder may not exceed the entered one, but only
  // when VausGleisRespect asks for it.
  if (d.Vaus[d.Inxbr] > d.VausGleis[d.Inxbr] && d.VausGleisRespect) {
    message = FormatText(
        Translate("RunModes",
                  "Die Sollgeschwindigkeit nach der letzten Bremse %1 [m/s] ist höher als die eingegebene "
                  "Auslaufgeschwindigkeit der Bremse %2 [m/s],  was eine unkorrekte Dateneingabe ist.\r\r"),
        {N(d.Vaus[d.Inxbr], 4, 2), N(d.VausGleis[d.Inxbr], 4, 2)});
    MeldungStufe(stufe, TResMeldung::rmError);
  }
  // (No retarder at all: there is no last retarder to be a conveyor.)
  if (letzteBremse >= 1 && d.Kod[letzteBremse] == kKodConveyor9 && d.Vaus[d.Nxbr] > resV &&
      xZiel > d.Xbu[d.Nxbr] - d.Xgipf) {
    message = FormatText(
        Translate("RunModes",
                  "Die letzte Bremse ist eine Fördereinrichtung mit Sollgeschwindigkeit %1 [m/s], die "
                  "grösser als die Zielgeschwindigkeit %2 [m/s] ist.\rDie Fördereinrichtung kann dadurch "
                  "bei Zielbremsung nicht mitwirken und wird in Berechnungen nicht berücksichtigt.\r\r"),
        {N(d.Vaus[d.Nxbr], 4, 2), N(vZiel, 4, 2)});
    d.Nxbr = d.Inxbr;
    MeldungStufe(stufe, TResMeldung::rmError);
  }
  // Tolerances are 0.01 m and 0.01 m/s: a run ending at 249.995 m for a 250 m target counts as
  // reaching it.
  if (r.DistEnd() < xZiel - 0.01 || engine_.GeschwBeiDist(r, xZiel) < vZiel - 0.01) {
    const bool stopped = r.DistEnd() < xZiel;
    message += FormatText(
        stopped ? Translate("RunModes",
                            "Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition %1 m "
                            "zu erreichen.\r\r Der Zirivo bleibt an der Position %2 m stehen. \r\r")
                : Translate("RunModes",
                            "Die dynamische Bedingungen des Zirivos erlauben nicht die Zielposition %1 m "
                            "zu erreichen.\r\r Der Zirivo hat an der Position %2 m zu niedrige "
                            "Geschwindigkeit. \r\r"),
        {N(xZiel, 4, 2), N(r.DistEnd(), 4, 2)});
    MeldungStufe(stufe, TResMeldung::rmError);
  } else if (vZiel - resV > 0.01 && stufe != TResMeldung::rmError) {
    if (r.NumVyst() > 1) {
      message += FormatText(
          Translate("RunModes",
                    "Die eingegebene Auslaufgeschwindigkeit der letzten Bremse %1 m/s und das Profil der "
                    "Strecke erlauben nicht die gewünschte Zielgeschwindigkeit %2 m/s zu erreichen. \rAn der "
                    "Zielposition %3 m kann die Geschwindigkeit höchst %4 m/s sein.\r\r"),
          {N(d.Vaus[d.Inxbr], 4, 2), N(vZiel, 4, 2), N(xZiel, 4, 2), N(resV, 4, 2)});
    } else {
      message += StandstillText(d.Xstart + d.Xnull, "S3");
    }
    MeldungStufe(stufe, TResMeldung::rmError);
  }
  const bool passed = stufe != TResMeldung::rmError;

  // The remaining steps run only for a run that passed and reached the target.
  if (passed && !(xZiel > r.DistEnd())) {
    // A reached speed more than 0.02 m/s above the target means the retarders cannot brake enough;
    // ZielStatus selects which explanation is given.
    if (resV > vZiel + 0.02) {
      message += d.ZielStatus == 1 ? B1(vZiel, xZiel) : B2(vZiel, xZiel);
      MeldungStufe(stufe, TResMeldung::rmError);
    }
    // On the first computation, the found exit speeds are taken over only when no error was found,
    // but the working result is marked ready either way.
    if (!store_.ResultatZiel.Bereit) {
      if (stufe != TResMeldung::rmError) engine_.VausUebernehmen(d.IbrStart, d.Inxbr);
      r.Bereit = true;
    } else {
      // A ready earlier result exists: its exit speeds for indices 0..50 replace Vaus, and the
      // group is run again from the track start with them.
      for (int i = 0; i <= 50; ++i) d.Vaus[i] = d.VausResultat[i];
      if (engine_.SimLauf(group, d.Xstart, d.Vab, xZiel, vZiel)) {
        r.Bereit = true;
      } else {
        ClearWorkingResult();
        message += StandstillText(d.Xstart + d.Xnull, "S3");
        MeldungStufe(stufe, TResMeldung::rmError);
      }
    }
  }
  // Every path that got this far publishes, including those with errors, so the mode's buffer
  // holds the run together with its messages.
  Publish(store_.ResultatZiel, group, message, stufe);
}

// ---- mode 2 ----------------------------------------------------------------------------

ZulaufVerdict ZulaufPruefen(const VelData& d, const TWagenGruppeN& group, double xStart, double xZiel,
                            std::int32_t alleBremsen) {
  // The add lambda appends text and raises the level, so the verdict collects all problems instead
  // of stopping at the first.
  ZulaufVerdict v;
  auto add = [&v](const std::string& text, TResMeldung level) {
    v.message += text;
    MeldungStufe(v.stufe, level);
  };
  // Inxbr below 1 means no retarder before the summit, and every check against it is skipped.
  if (d.Inxbr < 1) {
    // Without a run-in retarder the checks against it have nothing to test.
    add(T(kZ1), TResMeldung::rmError);
  } else {
    if (d.Wbr[d.Inxbr] == 0.0) {
      add(T(kZ2), TResMeldung::rmBemerk);
      v.wirkungsgradErsetzen = true;
    }
    // The group's entry into the run-in retarder: its lower bound as a table position plus the
    // head offset Ok1.
    const double einlauf = group.Ok1() + d.Xbu[d.Inxbr] + d.Xnull;
    if (xZiel < d.Xbu[d.Inxbr] + d.Xnull + group.Ok1()) {
      add(FormatText(
              Translate(
                  "RunModes",
                  "Die eingegebene Zulaufposition %1 m kann\rnicht vor der Einlaufposition der Wagengruppe "
                  "in der Zulaufbremse %2 m liegen!\r\r"),
              {N(xZiel, 4, 2), N(einlauf, 4, 2)}),
          TResMeldung::rmError);
    }
    // Without a retarder behind the run-in retarder the end of the track is
    // the limit.
    const double grenze =
        d.Inxbr < alleBremsen ? d.Xbu[d.Inxbr + 1] + d.Xnull : d.X[std::clamp(d.Nxs + 1, 1, 101)] + d.Xnull;
    if (xZiel >= grenze) {
      add(FormatText(
              Translate("RunModes",
                        "Die eingegebene Zulaufposition %1 m kann nicht weiter als die untere Grenze der "
                        "Hauptbremse %2 m liegen!\r\r"),
              {N(xZiel, 4, 2), N(grenze, 4, 2)}),
          TResMeldung::rmError);
    }
    const double auslauf = group.Ok9() + d.Xbo[d.Inxbr] + d.Xnull;
    // With Xbo 130, Xnull 0 and Ok9 15, a run-in position of 145.01 m or beyond is refused. With
    // Xbu 100 and Ok1 2, the allowed run-in positions are 102 m up to just below 145.01 m.
    if (xZiel >= d.Xbo[d.Inxbr] + d.Xnull + group.Ok9() + 0.01) {
      add(FormatText(
              Translate(
                  "RunModes",
                  "Die eingegebene Zulaufposition %1 m kann nicht nach dem Auslauf der Wagengruppe aus der "
                  "Zulaufbremse %2 m liegen!\rSonst würde die Wagengruppe ungesteuert beschleunigen!\r\r"),
              {N(xZiel, 4, 2), N(auslauf, 4, 2)}),
          TResMeldung::rmError);
    }
  }
  // xStart is a table position, so the track origin is Xnull itself.
  if (xStart < d.Xnull) {
    add(FormatText(
            Translate("RunModes",
                      "Die Zulaufstartposition %1 m kann nicht vor dem Anfang der Strecke %2 m liegen!\r\r"),
            {N(xStart, 4, 2), N(d.Xnull, 4, 2)}),
        TResMeldung::rmError);
  }
  return v;
}

void RunModes::ZulaufStart(TSimExperiment& exp) {
  ScopeExit mode([this] { store_.SimModus = kModeZulauf; });
  VelData& d = store_.data;
  CommonStart(exp);
  TWagenGruppeN& group = store_.WagengruppeZulauf;
  // Group 1 is read as a new group, and the train group (when any) is appended to it; preparation
  // runs on the combined group.
  bool ok = engine_.WagenGruppeEinlesen(group, d.IDWG1, true, 0.0, BarvaWG1);
  if (ok && d.IDWGZug >= 0) ok = engine_.WagenGruppeEinlesen(group, d.IDWGZug, false, 0.0, BarvaWGZug);
  if (ok && engine_.SimulationVorbereiten(exp.Gleis(), group)) {
    ZulaufLauf(group, d.XZulaufStart, d.VZulaufStart, d.XZulaufEnde, d.VZulaufEnde);
    // The highest start speed goes into the experiment itself, not into the store's MaxEinGeschw.
    exp._ZulaufVmaxStart = d.VmaxStart;
  }
}

// A start before a run-in retarder far before the summit: the user may move
// it to where the group's first axle stands on the retarder's lower bound.
double RunModes::RunInStartQuestion(const TWagenGruppeN& group, double xStart) {
  const VelData& d = store_.data;
  // Asks only when a run-in retarder exists, the first retarder lies more than 150 m before the
  // summit and the start lies before that retarder's lower bound.
  if (!(d.Inxbr >= 1 && d.Xgipf - d.Xbu[1] > 150.0 && xStart < d.Xbu[1] + d.Xnull)) return xStart;
  const std::string q1 = FormatText(
      Translate(
          "RunModes",
          "Die Wagengruppe soll nicht vor der Einlaufbremse\rstehen. Die eingegebene Startposition %1 m "
          "\rsoll zumindest an der unteren Grenze der Einlaufbremse \r%2 m liegen! Soll die "
          "Startposition\rauf den Anfang der Bremse gestellt werden?\r\r"),
      {N(xStart, 4, 2), N(d.Xbu[1] + d.Xnull, 4, 2)});
  if (dialogs_.Show(DialogKind::Warning, "", q1, kButtonYes | kButtonNo) != kButtonYes) return xStart;
  // The moved start places the head at the lower bound plus Ok1, a table position.
  return d.Xbu[1] + d.Xnull + group.Ok1();
}

void RunModes::ZulaufLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel) {
  VelData& d = store_.data;
  TVysledky& r = store_.Resultat;
  const double xstartAlt = d.Xstart;
  d.Xstart = xStart;
  // IbrStart 1 lets every retarder before the summit take part, without asking.
  d.IbrStart = 1;

  // Only the retarders before the summit take part; the last of them is the
  // run-in retarder.
  const std::int32_t alleBremsen = d.Nxbr;
  d.Inxbr = 0;
  while (d.Inxbr < d.Nxbr && d.Xgipf > d.Xbu[d.Inxbr + 1]) ++d.Inxbr;
  d.Nxbr = d.Inxbr;
  const std::int32_t letzteBremse = d.Nxbr;
  const std::int32_t inxbrAlt = d.Inxbr;
  // The same state after every exit: the run-in retarders stay the track's
  // retarders until the next take-over, the start and exit speeds return.
  ScopeExit restore([&d, letzteBremse, inxbrAlt, xstartAlt] {
    d.Nxbr = letzteBremse;
    d.Vaus = d.VausGleis;
    d.Xstart = xstartAlt;
    d.IbrStart = 1;
    d.Inxbr = inxbrAlt;
  });

  xStart = RunInStartQuestion(group, xStart);
  d.Xstart = xStart;
  const ZulaufVerdict verdict = ZulaufPruefen(d, group, xStart, xZiel, alleBremsen);
  // The 100 % efficiency is written into the global data, and the restore guard does not undo it.
  if (verdict.wirkungsgradErsetzen) d.Wbr[d.Inxbr] = 100.0;
  std::string message = verdict.message;
  TResMeldung stufe = verdict.stufe;
  if (stufe != TResMeldung::rmError) TargetBeyondGrid(d, xZiel, message, stufe);
  if (stufe == TResMeldung::rmError) {
    Refuse(store_.ResultatZulauf, message, stufe);
    return;
  }

  while (d.Inxbr > d.IbrStart && d.Xbu[d.Inxbr] + d.Xnull > xZiel - group.Ok1()) --d.Inxbr;

  // Reachability. The start goes in as a table position, so that a start at
  // the track origin is not taken for the summit.
  const double resV = engine_.ZielbremsungRechnen(group, false, xStart, vStart, xZiel, vZiel);
  // No tolerance here: a run ending even slightly short of the run-in position is an error.
  if (r.DistEnd() < xZiel) {
    message += FormatText(
        Translate("RunModes",
                  "Die dynamische Bedingungen des Zirivos erlauben nicht die gewünschte Zielposition "
                  "%1 m zu erreichen.\rDer Zirivo bleibt an der Position %2 m stehen. \r\r"),
        {N(xZiel, 4, 2), N(r.DistEnd(), 4, 2)});
    MeldungStufe(stufe, TResMeldung::rmError);
  } else if (vZiel > resV + 0.01 && stufe != TResMeldung::rmError) {
    if (r.NumVyst() > 1) {
      message += FormatText(
          Translate("RunModes",
                    "Das Profil der Zulaufstrecke erlaubt nicht die Zulaufgeschwindigkeit %1 m/s zu "
                    "erreichen.\rAn der Zulaufposition %2 m kann die Geschwindigkeit höchst %3 m/s "
                    "sein.\r\r"),
          {N(vZiel, 4, 2), N(xZiel, 4, 2), N(resV, 4, 2)});
    } else {
      // The head's distance is already a table position.
      message += StandstillText(r.Dist1(), "S4");
    }
    MeldungStufe(stufe, TResMeldung::rmError);
  }
  const bool passed = stufe != TResMeldung::rmError;

  if (passed && !(xZiel > r.DistEnd())) {
    // The overspeed tolerance is 0.12 m/s here, against 0.02 m/s in target braking.
    if (resV > vZiel + 0.12) {
      message += B2(vZiel, xZiel);
      MeldungStufe(stufe, TResMeldung::rmError);
    }
    // On the first computation the exit speeds from retarder 1 on are taken over and marked ready
    // only without errors; otherwise the result stays not ready.
    if (!store_.ResultatZulauf.Bereit) {
      if (stufe != TResMeldung::rmError) {
        engine_.VausUebernehmen(1, d.Inxbr);
        r.Bereit = true;
      } else {
        r.Bereit = false;
      }
    } else {
      for (int i = 0; i <= 50; ++i) d.Vaus[i] = d.VausResultat[i];
      // The engine's plain run takes a track position, hence xStart − Xnull.
      if (engine_.SimLauf(group, xStart - d.Xnull, vStart, xZiel, vZiel)) {
        r.Bereit = true;
      } else {
        ClearWorkingResult();
        message += StandstillText(xStart, "S4");
        MeldungStufe(stufe, TResMeldung::rmError);
      }
    }
  }
  Publish(store_.ResultatZulauf, group, message, stufe);
}

// ---- display and optimisation -------------------------------------------------------

bool RunModes::ResultateAnzeigen(TSimExperiment& /*exp*/, std::uint8_t modus) {
  // Modes beyond kModeZulauf have no buffer and change nothing.
  if (modus > kModeZulauf) return false;
  const TVysledky& stored = store_.ResultOfMode(modus);
  // Mode 0 shows whatever its buffer holds; the other modes only a ready result.
  if (modus != kModeNormalerLauf && !stored.Bereit) return false;
  store_.ResultatAnzeige.Assign(stored);
  // The grid position is read before the repaint and scrolled back to afterwards, so the results
  // window stays where it was.
  const double x = views_.GetGridDistance();
  views_.RepaintZirivo();
  views_.ScrollGridToDistance(x);
  return true;
}

namespace {

void CopyCurve(TPole3000& dst, const TPole3000& src, int n) {
  // Copies steps 0..n+1 and zeroes the rest, so no values from a longer earlier curve stay behind.
  // Example: n = 100 copies 102 values; the clamp keeps a negative or oversized n inside the
  // array.
  const int count = std::clamp(n + 2, 0, static_cast<int>(TPole3000::size()));
  std::copy_n(src.data(), count, dst.data());
  std::fill(dst.data() + count, dst.data() + TPole3000::size(), 0.0);
}

// The nominal curves include speed; the shifted runs below keep only distance and time.
void TakeNominal(TSimFallOpt& slot, const TVysledky& r) {
  const int n = r.NumVyst();
  CopyCurve(slot.DistF, r.Steps().Dist, n);
  CopyCurve(slot.ZeitF, r.Steps().Zeit, n);
  CopyCurve(slot.GeschF, r.Steps().Gesch, n);
  slot.NVystF = n;
  slot.Ok1 = r.Ok1();
  slot.Ok9 = r.Ok9();
  slot.SxF = r.Sx();
}

}  // namespace

void RunModes::OptimVarianten(TSimExperiment& exp, TSimFallOpt& slot, TSimFallOpt& slotKopie) {
  VelData& d = store_.data;
  TVysledky& r = store_.Resultat;
  // A slot without a group is a programming error, reported by a throw before anything is changed.
  if (slot.WGAkt == nullptr) throw std::logic_error("optimisation slot without a wagon group");
  TWagenGruppeN& group = *slot.WGAkt;
  engine_.SimExperimentUebernehmen(exp);
  const bool read = engine_.WagenGruppeEinlesen(group, d.IDWG1, true, 0.0, BarvaWG1);
  // Clearing the ready flag before reading makes the later ZielbremsungStart do a first
  // computation, with exit speeds taken over rather than replayed. The flag stays cleared even
  // when reading or preparing fails.
  store_.ResultatZiel.Bereit = false;
  if (!read || !engine_.SimulationVorbereiten(exp.Gleis(), group)) return;
  // Whatever the variants write into Vaus is undone on every exit after this point.
  ScopeExit restore([&d] { d.Vaus = d.VausGleis; });

  d.Vaus = d.VausGleis;
  RunPlain(group, d.Xstart, d.Vab, d.Xtot);
  group.Resultate.Assign(r);
  TakeNominal(slot, r);

  // The code-6 retarders with their exit speeds raised, then lowered, by the
  // types' tolerances.
  for (const int sign : {+1, -1}) {
    // Each pass starts from the entered speeds, so the raised speeds do not carry into the lowered
    // pass.
    d.Vaus = d.VausGleis;
    for (int i = 1; i <= std::min(d.Nxbr, kMaxRetarders); ++i) {
      const int t = d.BremsArtNo[i];
      // A type counts as code 6 when it exists, is set and its name begins with '6'. Only such
      // retarders with a positive exit speed are shifted.
      const bool code6 = d.BremsArten.Contains(t) && d.BremsArten[t] && !d.BremsArten[t]->Name.empty() &&
                         d.BremsArten[t]->Name[0] == '6';
      if (code6 && d.Vaus[i] > 0.0)
        d.Vaus[i] = sign > 0 ? d.VausGleis[i] + d.Vaus_plus[i] : d.VausGleis[i] - d.Vaus_minus[i];
    }
    RunPlain(group, d.Xstart, d.Vab, d.Xtot);
    const int n = r.NumVyst();
    if (sign > 0) {
      CopyCurve(slot.DistP, r.Steps().Dist, n);
      CopyCurve(slot.ZeitP, r.Steps().Zeit, n);
      slot.NVystP = n;
    } else {
      CopyCurve(slot.DistM, r.Steps().Dist, n);
      CopyCurve(slot.ZeitM, r.Steps().Zeit, n);
      slot.NVystM = n;
    }
  }

  // ZielbremsungStart takes the experiment over and reads the groups again, and it may ask the
  // summit question. Its last Resultat, group 1's target braking, then goes into the slot's group
  // and the copy.
  ZielbremsungStart(exp);
  group.Resultate.Assign(r);
  // The copy's group is updated separately only when it is a different object from the slot's own.
  if (slotKopie.WGAkt != nullptr && slotKopie.WGAkt != &group) slotKopie.WGAkt->Resultate.Assign(r);
  TakeNominal(slotKopie, r);
}

void RunModes::OptimLauf(TSimExperiment& /*exp*/, TSimFallOpt& slot) {
  VelData& d = store_.data;
  if (slot.WGAkt == nullptr) throw std::logic_error("optimisation slot without a wagon group");
  // Runs on whatever Vaus and prepared data are current, without resetting the exit speeds.
  RunPlain(*slot.WGAkt, d.Xstart, d.Vab, d.Xtot);
  const TVysledky& r = store_.Resultat;
  slot.WGAkt->Resultate.Assign(r);
  const int n = r.NumVyst();
  CopyCurve(slot.DistF, r.Steps().Dist, n);
  CopyCurve(slot.ZeitF, r.Steps().Zeit, n);
  CopyCurve(slot.GeschF, r.Steps().Gesch, n);
  slot.NVystF = n;
}

}  // namespace vel::sim
