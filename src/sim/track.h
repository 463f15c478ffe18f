// The track of one simulation experiment (TGleis): one variant of every
// section kind of a project in fixed arrays, plus the retarder types that its
// retarder sections use with their force curves (TBremsArt, TBremsKennlinie).
//
// Positions are track positions in metres: table position minus Xnull, the
// lower bound of the first gradient section, so the track begins at 0 and the
// summit lies at Xgipf = -Xnull. Per-section arrays are filled from index 1 in
// the order of the table rows. Gradients in per mille, rolling resistance and
// wind in per cent, curvature in 1/m, switch resistance in kg/t, speeds in
// m/s, forces in kg per axle, masses in t.
//
// The database readers fill a TGleis field by field (the fields are public
// for them); the checks below run after all section tables are read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/user_dialogs.h"
#include "sim/model_arrays.h"

namespace vel::sim {

class TSimExperiment;

// One mass step of a retarder characteristic: [0] the upper mass bound "Go"
// (t) of the step, [1]..[9] the force (kg per axle) at the speed nodes 0, 0.2,
// 0.4, 0.6, 1, 2, 4, 6 and 10 m/s. A mass equal to a bound belongs to the next
// step.
using TBremsKennlinie = CheckedArray<double, 0, 9>;

constexpr int kMaxMassSteps = 9;
constexpr int kMaxRetarderTypes = 15;
constexpr int kMaxRetarders = 50;

// One retarder type: its name (at most 5 characters; the first is the type
// code) and its braking-force and idle-force curves, steps 1..NKraft and
// 1..NLeer (at most 9 each; entry 10 is capacity only).
struct TBremsArt {
  std::string Name;
  std::int32_t NKraft = 0;
  std::int32_t NLeer = 0;
  CheckedArray<TBremsKennlinie, 1, 10> Kraft{};
  CheckedArray<TBremsKennlinie, 1, 10> Leer{};
};

// The first n characters of a UTF-8 text (a character is never cut in two).
std::string FirstChars(const std::string& s, int n);

// The type code of a retarder type name: a name beginning with the letter A
// (either case) is a skid (0), otherwise the first character as a digit 0..9.
// -1 when the name is empty or does not begin with a digit or A.
int TypCodeAusName(const std::string& name);

// True when the third character of a retarder type name is the capital D:
// a type-6 retarder of such a name is a double (BKINA) retarder.
bool IsDoubleRetarderName(const std::string& name);

// Sets entries lastPoint+1..Hi of a point chain to xEnd, so that a section
// cursor walking past the last point finds zero-length sections at the end
// of the track instead of stale or zero positions.
template <class Array>
void CloseChain(Array& points, long lastPoint, double xEnd) {
  for (long i = std::max<long>(lastPoint + 1, Array::kLow); i <= Array::kHigh; ++i) points[i] = xEnd;
}

class TGleis {
 public:
  // All fields zero or empty; owner is the experiment whose tolerance _Q the
  // readers use (may be null for a track built in code).
  explicit TGleis(TSimExperiment* owner = nullptr);
  TGleis(const TGleis&) = delete;
  TGleis& operator=(const TGleis&) = delete;

  TSimExperiment* SimExp() const { return fSimExp; }

  // True when the track may be run: set by the readers (and by code that
  // builds a track directly); the checks below and CleanUp of the owning
  // experiment clear it.
  bool DatenBereit() const { return fDatenBereit; }
  void SetDatenBereit(bool ready) { fDatenBereit = ready; }

  // Checks after reading, in this order: BremsenPruefen (pairing of adjacent
  // BKINA retarders, then the type coefficients), then ZulaufBremsenPruefen.
  void BremsenPruefen(UserDialogs& dialogs);
  void BKINAPaareBilden();
  void BremsTypenPruefen(UserDialogs& dialogs);
  void ZulaufBremsenPruefen(UserDialogs& dialogs);

  // Name of retarder i's type as far as known ("" when it has none).
  std::string TypName(int i) const;

  // ---- Variant names and comments
  std::string NNeig, NBogn, NWeich, NRolw, NLuft, NBrems, NWirk;
  std::string KommWeich, KommRoll, KommBrems, KommentWirk;

  // ---- Track frame (m; angles in degrees resp. radians)
  double Xnull = 0.0;     // table position of the track origin
  double Xend = 0.0;      // end of the track
  double Xgipf = 0.0;     // summit, = -Xnull
  double Xstart = 0.0;    // the gradient variant's start position
  double XtotNeig = 0.0;  // run length of the gradient variant, at most Xend - Xgipf
  double Beta0 = 0.0;     // wind direction as entered (degrees)
  double Beta1g = 0.0;    // total turning angle of the curves before the summit (rad)
  double Beta10 = 0.0;    // Beta0 in radians plus Beta1g

  // ---- Gradients: section i from X[i] to X[i+1], X[Nxs+1] = Xend, X[0] = Nxs
  std::int32_t Nxs = 0;
  Pole101 S1{}, S2{}, X{}, Xs{};

  // ---- Curves: points 1..Nbog, piece j from Xr[j] to Xr[j+1] with 1/R = Rb[j]
  std::int32_t Nxr = 0, Nbog = 0;
  Pole50 Xr{}, Rb{};
  double Epsio = 0.0, Epsi1 = 0.0;  // curve-resistance factors (mkg/t, kg/t)

  // ---- Switches: point chain like the curves, resistance W[j] of piece j,
  // clearance point Xgrenz[j+1] of the switch ending at Xw[j+1]
  std::int32_t Nxw = 0;
  Pole50 Xw{}, Xgrenz{}, W{};

  // ---- Rolling resistance: section i from Xrw[i], W1/W2 at its bounds (%)
  std::int32_t Nxwr = 0;
  Pole50 Xrw{}, W1{}, W2{};

  // ---- Air resistance and wind: zone i from Xl[i], Vlu/Vlo at its bounds (%)
  std::int32_t Nxl = 0;
  double Vlg = 0.0;  // wind speed (m/s)
  Pole21 Xl{}, Vlu{}, Vlo{};

  // ---- Effect zones: entry XwiE[i], exit XwiA[i]
  std::int32_t Nxwi = 0;
  Pole50 XwiE{}, XwiA{};
  Pole50Txt KommWirk{};

  // ---- Retarder sections 1..Nxbr
  std::int32_t Nxbr = 0;
  std::int32_t Inxbr = 0;     // last retarder used (Nxbr, or Nxbr-1 before a conveyor)
  std::int32_t IbrStart = 0;  // first retarder ending beyond the summit; 0 = no retarders
  std::int32_t Io1 = 0, Io2 = 0, Io3 = 0, Io4 = 0;  // IbrStart .. IbrStart + 3
  Pole50 Xbu{}, Xbo{}, Xein{}, Vaus{}, VausGleis{}, Vaus_plus{}, Vaus_minus{};
  Pole50 Wbr{}, Wir{}, A1{}, A2{}, A3{};
  Pole50 FaB0{}, FaB1{}, FaB2{}, FaB3{}, FdC0{}, FdC1{};
  PoleKubus Kod{}, Kodd{}, Lbr{}, Lcbr{};
  Pole50Txt KommBrmar{};
  CheckedArray<std::int32_t, 1, 50> IDBauart{};    // catalogue id of retarder i's type; 0 = none
  CheckedArray<std::string, 1, 50> Bauart{};       // type name of retarder i
  CheckedArray<std::int32_t, 1, 50> BremsArtNo{};  // slot of retarder i's type in Bremsen
  std::int32_t NBremsArt = 0;
  CheckedArray<std::int32_t, 1, 50> IDBremsTyp{};  // catalogue id of the type in slot t
  // Type records of slots 1..15, created on first use and reused.
  CheckedArray<std::unique_ptr<TBremsArt>, 1, 50> Bremsen{};

 private:
  TSimExperiment* fSimExp;
  bool fDatenBereit = false;
};

}  // namespace vel::sim
