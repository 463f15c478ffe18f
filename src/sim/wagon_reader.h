// The database half of reading a wagon group: the run row (table Ablaeufe),
// its wagons (nested Wagen, in the order of Ord) and each wagon's catalogue
// row (WagenKatalog), read through the read view into the plain rows that
// the group builder of the take-over takes.
#pragma once

#include <cstdint>
#include <optional>

#include "data/views.h"
#include "sim/sim_store.h"
#include "sim/takeover.h"
#include "sim/wagons.h"

namespace vel::sim {

// The run with id idZirivo as plain rows; empty when the read view holds no
// such run. A wagon whose type the catalogue does not hold gets no Typ. Moves
// the view's run, wagon and catalogue cursors.
std::optional<AblaufDaten> AblaufLesen(data::TDataLoadDM& view, std::int32_t idZirivo);

// Reads the wagons of run idZirivo into group (WagenGruppeEinlesen of the
// run modes and the run window). Returns false, after the builder's error box
// and with the group reset, when the run is missing or cannot form a group;
// the caller then skips that group.
bool WagenGruppeEinlesen(SimulationStore& store, data::TDataLoadDM& view, TWagenGruppeN& group,
                         std::int32_t idZirivo, bool neueGruppe, double gVorgabe, TColor farbe);

}  // namespace vel::sim
