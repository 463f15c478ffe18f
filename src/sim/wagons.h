// Wagons and wagon groups: a run of the project database (an ordered sequence
// of wagons) becomes a wagon group that rolls over the hump as one body.
//
// Lengths and positions in metres, weights and axle loads in t, wheel
// diameters in mm, basic rolling resistance in kg/t. Wagons are counted from
// 1. The per-axle arrays of a group hold axles 1..NAchs and, after a read, an
// end marker 1000000 at NAchs+1 in Abszisse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/model_arrays.h"
#include "sim/result_buffer.h"

namespace vel::sim {

using TColor = std::uint32_t;  // drawing colour, 0x00BBGGRR

// A pixel point of the drawing state.
struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// The common part of a wagon and of a group.
struct TWGdaten {
  std::string NameWG;
  double Fmq = 0.0;       // mass factor
  double Oq = 0.0;        // abscissa of the centre of gravity from the front
  double Sg = 0.0;        // weight: sum of the axle loads
  double Position = 0.0;  // drawing state
  double Position0 = 0.0;
  TColor Barva = 0;
  double Vu = 0.0;  // front overhang
  double Hu = 0.0;  // rear overhang
  double Sx = 0.0;  // length over buffers
};

constexpr int kMaxWagonAxles = 6;

// Highest basic rolling resistance of a wagon (kg/t), the upper end of the
// range the basic-resistance search of the optimisation tries: a wagon that
// resists more than a hump's gradients can move is not a rolling wagon.
constexpr double kMaxGrundwiderstand = 20.0;

struct TWagenN : TWGdaten {
  double Sax = 0.0;         // first to last axle
  double Rho = 0.0;         // supplement for rotating masses (%)
  double WagenMasse = 0.0;  // NAchs * AchsLast
  double Achs = 0.0;        // decisive wheelbase
  double Fm = 0.0;          // mass factor of the wagon: (1 + Rho/100) * 101.9368
  double Wr0 = 0.0;         // basic rolling resistance (kg/t)
  double AchsLast = 0.0;    // axle load
  double Mdw = 0.0;         // wheel diameter (mm)
  std::int32_t NAchs = 0;
  CheckedArray<double, 0, kMaxWagonAxles> AbszisseWagen{};  // [0] the wagon's front in the group
  CheckedArray<double, 0, kMaxWagonAxles> AbszisseWG{};     // axle positions from the group's front
  // Drawing state.
  double LangW = 0.0, CosW = 0.0, SinW = 0.0;
  std::int32_t HoheW = 0, VorW = 0, HinterW = 0;
  PixelPoint Px;
  std::int32_t XPuff = 0, RadX = 0;
};

constexpr int kMaxGroupAxles = 250;

class TWagenGruppeN : public TWGdaten {
 public:
  // An empty group: no wagons, an empty result buffer, and the axle arrays
  // with their two entries 0 and 1 at 0.
  TWagenGruppeN();
  TWagenGruppeN(const TWagenGruppeN&) = delete;
  TWagenGruppeN& operator=(const TWagenGruppeN&) = delete;

  // Wagon i, 1..WagenAnzahl.
  TWagenN& ReadWagen(int i);
  const TWagenN& ReadWagen(int i) const;
  int WagenAnzahl() const { return static_cast<int>(WagenListe.size()); }
  // Appends a new wagon (all fields 0) and returns it.
  TWagenN& AddWagen();
  void ClearWagen() { WagenListe.clear(); }

  double Ok1() const { return Abszisse[1]; }      // first axle from the group's front
  double Ok9() const { return Abszisse[NAchs]; }  // last axle from the group's front
  double AchsLast() const { return G; }

  // Makes the group an empty one after its data were missing: no wagons, no
  // weight, one axle at 0 (Ok1 = Ok9 = 0), length 0. A run on it is refused.
  void ResetValues();

  Pole11 Ct{};       // air coefficients at 0, 10, ..., 100 degrees; [10] repeats [8]
  double Fl = 0.0;   // front area (m^2)
  double Cct = 0.0;  // Ct code of the run
  double Rho = 0.0;  // supplement for rotating masses (%)
  double G = 0.0;    // axle load of the wagon read last
  double WGMasse = 0.0;
  double Achs = 0.0;
  double Wr0 = 0.0;
  std::int32_t NAchs = 0;
  CheckedVector<double> Abszisse, AchsenLast, RadDurchMesser;
  // Drawing and animation state.
  bool Gezeichnet = false;
  TIndexR IndZeit;
  double WegA = 0.0;
  PixelPoint WegPixel;
  std::int32_t XPuff = 0, Rad = 0;

  TVysledky Resultate;

 private:
  std::vector<std::unique_ptr<TWagenN>> WagenListe;
};

}  // namespace vel::sim
