// The global simulation data (VelData): run parameters, experiment values,
// the track tables of the current experiment, the wagon group read last, the
// per-step arrays of the last run, the grid and resistance profiles and the
// flags read outside the engine. The diagrams' axis ranges and animation
// values are not here: the graphics keep them.
//
// Positions are metres along the track (track positions unless a name says
// table position), speeds m/s, times s, accelerations m/s^2. One instance
// lives in the SimulationStore; the big arrays are allocated once with it.
//
// Per-retarder arrays have one slot more than the track (index 51): the engine
// uses retarder Nxbr+1 as a sentinel beyond the target.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sim/model_arrays.h"
#include "sim/result_buffer.h"
#include "sim/track.h"

namespace vel::sim {

constexpr int kSentinelRetarder = kMaxRetarders + 1;
using PoleBrems = CheckedArray<double, 0, kSentinelRetarder>;
using PoleBremsInt = CheckedArray<std::int32_t, 1, kSentinelRetarder>;

// One record of the target-braking plan (positions are table positions).
struct TZielPlan {
  double XKopfEin = 0.0;     // head when the head axle reaches the retarder
  double VEin = 0.0;         // entry speed required there
  double XSchlussAus = 0.0;  // head when the last axle leaves the retarder
  double VAus = 0.0;         // exit speed
  double XNaechste = 0.0;    // head when the head axle reaches the next retarder
  double VNaechste = 0.0;    // speed required there
  double Paar = 0.0;         // 1 first, 2 second of a close pair, else 0
};

struct VelData {
  VelData();

  // ---- 1. Run parameters
  double Xtot = 0.0;    // end position of the run (table position)
  double Vab = 1.2;     // push-off speed
  double Ddx = 2.0;     // integration step
  double Q = 0.001;     // iteration accuracy of the speed
  double Xstart = 0.0;  // start position of the run
  double DdxRaster = 0.0;
  std::int32_t Nschritte = 0;
  double XRaster0 = 0.0;
  std::int32_t RasterVersatz = 0;

  // ---- 2. Experiment values
  std::int32_t IDWG1 = -1, IDWG2 = -1, IDWGZug = -1;
  bool ZweiteWG = false;
  double Zeitversatz2WG = 0.0;
  double Zeitversatz = 0.0;
  double XZielbrems = 0.0, VZielbrems = 0.0;
  double XZulaufStart = 0.0, VZulaufStart = 0.0, XZulaufEnde = 0.0, VZulaufEnde = 0.0;
  bool VausGleisRespect = false;
  std::string NSimExperiment, TxtTime, TxtDatum;
  double VmaxStart = 0.0;

  // ---- 3. Track tables (copies of the TGleis fields of the same name)
  std::string NNeig, NBogn, NWeich, NRolw, NLuft, NBrems, NWirk;
  double Xnull = 0.0, Xgipf = 0.0, Beta10 = 0.0, Beta0 = 0.0;
  std::int32_t Nxs = 0;
  Pole101 S1{}, S2{}, X{}, Xs{};
  std::int32_t Nxr = 0, Nbog = 0;
  Pole50 Xr{}, Rb{};
  double Epsio = 0.0, Epsi1 = 0.0;
  std::int32_t Nxw = 0;
  Pole50 Xw{}, Xgrenz{}, W{};
  std::int32_t Nxwr = 0;
  Pole50 Xrw{}, W1{}, W2{};
  std::int32_t Nxl = 0;
  double Vlg = 0.0;
  Pole21 Xl{}, Vlu{}, Vlo{};
  std::int32_t Nxwi = 0;
  Pole50 XwiE{}, XwiA{};
  std::int32_t Inxbr = 0, Nxbr = 0, IbrStart = 0, Io1 = 0, Io2 = 0, Io3 = 0, Io4 = 0;
  PoleBremsInt Kod{}, Kodd{}, Lbr{};
  PoleBrems Vaus{}, VausGleis{}, Vaus_plus{}, Vaus_minus{}, Xbu{}, Xbo{}, Wbr{}, Wir{};
  PoleBrems A1{}, A2{}, A3{}, FaB0{}, FaB1{}, FaB2{}, FaB3{}, FdC0{}, FdC1{}, Xein{};
  Pole50 VausKopie{}, VausResultat{};
  std::string KommWeich, KommRoll, KommBrems, KommentWirk;
  Pole50Txt KommWirk{};
  CheckedArray<std::string, 1, kSentinelRetarder> Bauart{};
  PoleBremsInt BremsArtNo{};
  std::int32_t NBremsArt = 0;
  // Type records by type number, created on first use and kept.
  CheckedArray<std::unique_ptr<TBremsArt>, 1, 50> BremsArten{};

  // ---- 4. Wagon group read last
  std::string NameWG;
  std::int32_t AnzahlWagen = 0;
  double LaengeWG = 0.0;
  double MaxAchsLast = 0.0;
  CheckedArray<double, 1, 10> W0Wagen{};

  // ---- 5. Per-step arrays of the last run (rows 1..NVyst) and retarder records
  ZeroedPtr<StepArrays> Trace;  // Dist, Besch, Gesch, Zeit, Bluft, Bbrems, Vluft, Vrelat, TeilSchr
  int TraceFilled = 0;                // entries 0..TraceFilled-1 may be non-zero
  std::int32_t NVyst = 0;
  ZeroedPtr<TBKINARes> BKINARes;
  int BKINAFilled = 0;
  std::int32_t IvBKINA = 0;
  // The exit-speed result flags of the last run.
  std::int32_t NAus = 0;
  bool VausOhneLimit = false;

  // ---- 6. Grid and resistance profiles, indexed by grid step 0..30000
  struct Profiles {
    TPole3000 Neigung, Bogen, Weichen, Roll, Summe, Arbeit;
    TPole3000 DetailFeld1, DetailFeld2, DetailFeld3;
  };
  ZeroedPtr<Profiles> Profil;
  std::int32_t NschritteNeig = 0;   // private to the run preparation
  std::int32_t ProfilLetzter = -1;  // highest grid index prepared; -1 = none

  // ---- 8. Flags and engine values read outside the engine
  bool EreignisseProtokollieren = true;
  std::int32_t ZielStatus = 0;
  std::int32_t IStartRaster = 0;
  std::int32_t NaeherungGestartet = 0;
  CheckedArray<TZielPlan, 0, 50> ZielPlan{};
  std::int32_t BKINABasis = 0;
};

}  // namespace vel::sim
