// Taking an experiment, its track and the wagons of its runs over into the
// global simulation data before a run.
//
// WagenGruppeEinlesen works on plain input: the run row with its wagon rows,
// each joined with the catalogue row of its wagon type. The database layer
// fills these structs from its read view (table Ablaeufe with the nested
// Wagen in the order of Ord, catalogue WagenKatalog).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/experiment.h"
#include "sim/sim_store.h"
#include "sim/track.h"
#include "sim/wagons.h"

namespace vel::sim {

// The catalogue row (WagenKatalog) of a wagon's type. Lengths in m.
struct WagenTypDaten {
  std::string Name;            // the catalogue's type name
  std::int32_t Naw = 0;        // number of axles, 1..6
  double Vu = 0.0;             // front overhang
  std::array<double, 5> Dx{};  // axle gaps Dx1..Dx5
  double Hu = 0.0;             // rear overhang
  double Achs = 0.0;           // decisive wheelbase
  double Rho = 0.0;            // supplement for rotating masses (%)
  bool HatMdw = false;         // the catalogue's 15th column is "Mdw"
  double Mdw = 0.0;            // wheel diameter (mm); 0 means 920
};

// One row of the run's wagon table (Wagen).
struct WagenZeile {
  double G = 0.0;        // axle load (t)
  double W0grund = 0.0;  // basic rolling resistance (kg/t)
  std::int32_t IDWagenTyp = 0;
  std::optional<WagenTypDaten> Typ;  // empty: the type is not in the catalogue
};

// The run row (Ablaeufe) and its wagons in running order.
struct AblaufDaten {
  std::string Name;
  double Cct = 0.0;
  double Fl = 0.0;              // front area (m^2)
  std::array<double, 10> ct{};  // air coefficients ct1..ct10 at 0..90 degrees
  std::vector<WagenZeile> Wagen;
};

// Copies the experiment and its track into the global data, in the order of
// the run modes' needs (track first). With SimModus 1 or 2 the run length is
// the track's XtotNeig; Zeitversatz follows Zeitversatz2WG in modes 0 and 1.
void SimExperimentUebernehmen(SimulationStore& store, const TSimExperiment& exp);

// Copies the track tables into the global data (whole arrays), closes every
// point chain with Xend after its last point, clears the sentinel retarder
// slot and copies the retarder types into BremsArten by type number.
void GleisDatenUebernehmen(SimulationStore& store, const TGleis& gleis);

// Reads the wagons of a run into group (appended behind the group's wagons
// unless neueGruppe). gVorgabe 0 takes each wagon's axle load, any other value
// replaces it for every wagon read in this call. ablauf null means the run
// is missing: "Daten der Wagengruppe sind nicht vorhanden !".
// Returns false, after an error box and with the group reset (ResetValues),
// when the run is missing, has no wagons, or a wagon has a type missing from
// the catalogue, an axle count outside 1..kMaxWagonAxles or no weight, or the
// group would have more than kMaxGroupAxles axles.
bool WagenGruppeEinlesen(SimulationStore& store, TWagenGruppeN& group, const AblaufDaten* ablauf,
                         bool neueGruppe, double gVorgabe, TColor farbe);

}  // namespace vel::sim
