// Reading one track of a project from the project database into a TGleis.
//
// The track row (table Gleis of the read view's current project) names one
// variant of every section kind. The readers run in a fixed order: gradients
// first (they set the frame Xnull, Xend, Xgipf that every later reader uses),
// then curves, switches, rolling resistance, air resistance, retarders with
// their types from the catalogue, effect zones; then the retarder checks of
// TGleis. Section bounds are compared as table positions with the owning
// experiment's tolerance _Q; contradicting bounds are corrected with a warning
// per correction. Reading never changes the database.
//
// Every box goes through UserDialogs with the system's own texts. A track that
// must not be run (its gradient variant or track row missing, implicit values
// of a missing variant refused, unknown or too many retarder types) ends with
// DatenBereit False.
#pragma once

#include <cstdint>

#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/track.h"

namespace vel::sim {

// Reads the track with id idGleis of the read view's current project into
// gleis, replacing every array. A track id that the project does not hold
// gives an empty track (all counts 0, names empty) with DatenBereit False,
// after the error box "Daten des Gleises sind nicht vorhanden !".
void GleisDatenEinlesen(TGleis& gleis, std::int32_t idGleis, data::TDataLoadDM& view, UserDialogs& dialogs);

// The same through the current data modules' read view.
void GleisDatenEinlesen(TGleis& gleis, std::int32_t idGleis, UserDialogs& dialogs);

}  // namespace vel::sim
