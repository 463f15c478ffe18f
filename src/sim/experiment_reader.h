// Filling a simulation experiment (TSimExperiment) from the project database:
// its track through the read view, and its values from a stored experiment
// row (table SimFallResult of the current simulation case).
#pragma once

#include <cstdint>
#include <string>

#include "data/cursor.h"
#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/experiment.h"

namespace vel::sim {

// Re-reads the experiment's track with its current track id.
void GleisDatenEinlesen(TSimExperiment& exp, data::TDataLoadDM& view, UserDialogs& dialogs);

// Writing the experiment's track id: stores it and re-reads the track for
// every id other than -1 (also for the same id again). With -1 no track is
// read and the owned track is marked not ready, so no run uses the track of
// an earlier id.
void SetIDGleis(TSimExperiment& exp, std::int32_t id, data::TDataLoadDM& view, UserDialogs& dialogs);

// Fills the experiment from the row of cds whose "SimExpName" equals name
// exactly; without such a row nothing changes. The ids and the name are always
// taken; the track is re-read only when the row's "ID_Gleis" is not null and
// differs from the experiment's; every other column is taken only when it is
// not null. Moves cds to the row.
void ReadFromDBData(TSimExperiment& exp, data::Cursor& cds, const std::string& name, data::TDataLoadDM& view,
                    UserDialogs& dialogs);

}  // namespace vel::sim
