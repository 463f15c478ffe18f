// The state of the rolling engine: everything the air model, the retarder
// deceleration, the integration step and the run driver carry from call to
// call within one run. SimLauf resets it at the start of every run; between
// runs it holds the last run's values (the results window and the retarder
// records read some of them).
//
// Units as in the global simulation data: m, m/s, s, m/s^2, rad. Per-retarder
// arrays have the sentinel slot 51, per-axle arrays 250 axles.
#pragma once

#include <cstdint>
#include <string>

#include "sim/model_arrays.h"
#include "sim/sim_data.h"

namespace vel::sim {

constexpr int kMaxBoundaries = 119;  // sub-interval boundaries of one step

// Phase of a run (PhaseSchub): the pushing engine still pushes the group, or
// the group has been released and rolls by itself.
constexpr std::int32_t kPhasePushed = 1;
constexpr std::int32_t kPhaseReleased = 2;

// State of a run (LaufZustand): rolling, or ended by standstill or target.
constexpr std::int32_t kRunRolling = 1;
constexpr std::int32_t kRunEnded = 2;

template <class T>
using PerRetarder = CheckedArray<T, 0, kSentinelRetarder>;

// The state at the start of an integration step, restored before every
// iteration of its end speed (axles 1..axles, retarders lo..hi). The
// switch-off reports are not part of it: a switch-off found by one
// iteration stays reported for the rest of the step, so that a retarder
// holding the group at its exit speed is not reported again by every
// iteration and step. Only the first switch-off of a retarder in a run
// (abgeschaltet false at the step start) is written by the iteration that
// is kept, whichever iteration found it first.
// The axle states change only at axle boundaries, which the event scan
// finds before the first iteration: it saves them (axlesSaved) before it
// sets the first one, and a step without axle boundaries, most steps, copies
// them neither in nor back. Before the first pass over the sub-intervals
// such a step still holds the saved state (changed false), and its first
// iteration restores nothing but the switch-off rows' marks.
struct StepSnapshot {
  int axles = 0;
  bool axlesSaved = false;  // achsZustand holds axles 1..axles of the step start
  bool changed = false;     // the engine may differ from the snapshot: axles set or a pass run
  CheckedArray<std::int32_t, 1, 250> achsZustand{};
  int lo = 1, hi = 0;
  CheckedArray<std::int32_t, 0, kSentinelRetarder> achsenAufBremse{}, naechsteAchse{};
  CheckedArray<bool, 0, kSentinelRetarder> bremseEin{}, einschaltErreicht{}, bremseAusVaus{};
  CheckedArray<bool, 0, kSentinelRetarder> abgeschaltet{};  // at the step start; not restored
  CheckedArray<double, 0, kSentinelRetarder> vaus{};
  std::int32_t nZeilen = 0, ivBKINA = 0;
};

// Values of the air model kept between its calls, keyed by the exact bits of
// what they are computed from, so that a kept value is always the one that
// computing it anew would give.
struct AirMemo {
  // The last wind angle and its sine and cosine: the angle is the same for
  // every air call of a step and from step to step along straight track.
  bool angleValid = false;
  std::uint64_t angleBits = 0;
  double sin = 0.0, cos = 0.0;
  // The parabola of the air coefficient over each attack-angle interval i
  // (2..10: a0 + a (a1 + a2 a) through the nodes i-1, i, i+1), kept with the
  // three coefficients of the group it was computed from.
  struct CtParabel {
    bool valid = false;
    std::uint64_t y0 = 0, y1 = 0, y2 = 0;  // bits of Ct(i-1), Ct(i), Ct(i+1)
    double a0 = 0.0, a1 = 0.0, a2 = 0.0;
  };
  CheckedArray<CtParabel, 2, 10> ct{};
  // The table node k of the last arctangent (atan(k / 256)) with k / 256 and
  // atan(k / 256): the attack angle moves little from call to call, and a
  // node known ahead of the quotient spares the air's chain of dependent
  // operations the conversions to and from k.
  int atanNode = -1;
  double atanNodeArg = 0.0, atanNodeValue = 0.0;
};

// The parabola of a retarder force curve over a speed interval m (through the
// nodes m-1, m, m+1), kept with the bits of the three forces it was computed
// from; one for the braking and one for the idle force of each retarder.
struct KennlinienMemo {
  struct Parabel {
    bool valid = false;
    std::int32_t m = 0;
    std::uint64_t y0 = 0, y1 = 0, y2 = 0;
    double a0 = 0.0, a1 = 0.0, a2 = 0.0;
  };
  Parabel kraft, leer;
};

struct EngineState {
  // ---- Air model and characteristics
  std::int32_t KennStufe = 2;  // node interval of the current speed
  double BetaAkt = 0.0;        // angle between track direction and wind at XWind
  std::int32_t BogenIdx = 1;   // cursor into the curve table
  std::int32_t LuftIdx = 1;    // cursor into the air-zone table
  double XWind = 0.0, XWindAlt = 0.0;
  bool WindBegonnen = false;    // WindAmOrt has followed the track to XWind in this run
  std::int32_t IRaster = 0;     // number of the current grid step
  double WindWinkel = 0.0;      // angle between travel and wind, 0..pi
  double VWind = 0.0;           // wind speed at XWind, may be negative
  double AnstroemWinkel = 0.0;  // attack angle of the apparent wind (0 = head-on)
  double VRel = 0.0;            // apparent air speed, with the sign of VWind
  double BLuft = 0.0;           // air deceleration (positive retards)
  double BOhneLuft = 0.0;       // gradient and resistances without air and retarders
  double BOhneBrems = 0.0;      // BOhneLuft - BLuft
  AirMemo Luft;
  PerRetarder<KennlinienMemo> Kennlinien{};  // force parabolas of each retarder

  // ---- Retarders under the group
  PerRetarder<std::int32_t> AchsenAufBremse{}, NaechsteAchse{};
  PerRetarder<bool> BremseEin{}, EinschaltErreicht{}, BremseAusVaus{};
  PerRetarder<bool> AbschaltGemeldet{}, Abgeschaltet{}, Typ6Ein{};
  PerRetarder<bool> AbschaltZeile{};  // the current iteration has written the switch-off row
  bool SchaltpunkteVoraus = false;    // a retarder of the run has its switch-on point ahead of the start
  std::int32_t IBremsVon = 1, IBremsBis = 1;
  double VAkt = 0.0;
  double BBrems = 0.0;          // retarder deceleration of codes other than 6 (negative brakes)
  PerRetarder<double> BTyp6{};  // minus the force of code-6 retarder i (kg), 0 when idle
  bool Typ6Aktiv = false, BremseAktiv = false;
  double VausMaxAktiv = -1.0;
  std::int32_t IBremsVausMax = 0;
  // Codes 2 and 4 whose axle-count polynomial came out 0 or below: they are
  // left out and named once per run in Warnungen.
  PerRetarder<bool> PolynomNullGemeldet{};
  std::string Warnungen;

  // ---- Sub-intervals of the current step
  CheckedArray<double, 1, kMaxBoundaries + 1> TIPos{};
  CheckedArray<std::int32_t, 1, kMaxBoundaries + 1> TIArt{};
  std::int32_t NTI = 0;
  std::int32_t NaechsteGrenze = 1;  // first boundary not yet applied in this pass
  StepSnapshot Gesichert;           // kept here so that a step allocates and clears nothing

  // ---- Axles
  CheckedArray<std::int32_t, 1, 250> AchsZustand{};  // +r on retarder r, -r in front of it

  // ---- Code-6 control
  PerRetarder<double> Laenge6{}, Belegt6{}, BSoll0{}, VSollBremse{}, BSoll{}, BIst{};
  PerRetarder<std::int32_t> AchsenBremsend{};
  std::int32_t NAchsBremsend = 0;
  double BSumme6 = 0.0, BMittelOhne6 = 0.0, BMittel6 = 0.0, VSoll = 99.0;
  bool Typ6Bremst = false;
  bool RegelungBegonnen = false;

  // ---- Step and sub-interval values
  double V0 = 0.0, V1 = 0.0, V2 = 0.0, T1 = 0.0, T2 = 0.0, BAlt = 0.0;
  double XA = 0.0, XE = 0.0, VA = 0.0, VE = 0.0, TA = 0.0;
  double VPred = 0.0, VQuadrat = 0.0, BMittel = 0.0, BTeil = 0.0;
  std::int32_t NZeilen = 0;
  std::int32_t ZeilenBeiSchrittBeginn = 0;  // trace rows before the current step
  bool AuslaufImTeilintervall = false;      // the last sub-interval crossed an exit speed

  // ---- Run driver
  std::int32_t PhaseSchub = kPhasePushed;
  std::int32_t LaufZustand = kRunRolling;
  std::int32_t ZyklusNr = 1;
  CheckedArray<std::int32_t, 1, 5> AbloeseZeile{}, StillZeile{}, PufferZeile{};
  CheckedArray<double, 1, 5> AbloeseX{}, AbloeseT{}, StillX{}, StillT{}, PufferX{}, PufferT{};
  double BRow = 0.0;
  double XKopf = 0.0;         // head of the row, from the summit
  bool FlagNeustart = false;  // a restart from standstill on a skid is pending
  std::int32_t NeustartRaster = 0;
  std::int32_t NeustartBremse = 0;
};

}  // namespace vel::sim
