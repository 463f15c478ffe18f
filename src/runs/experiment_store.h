// Storing a simulation experiment in the project database: its header row
// in the stored results (SimFallResult) of the current simulation case, the
// replacement of its older result rows, the full protocol and result rows
// when they are wanted, and the save of the database file; and the deletion
// of a stored experiment with its result rows.
//
// A header row is found by its name (SimExpName, exact and case-sensitive
// comparison); names are cut to the characters the column accepts before
// they are stored or looked up, so a stored experiment is always found again.
#pragma once

#include <cstdint>
#include <string>

#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/experiment.h"
#include "sim/input_protocol.h"
#include "sim/result_protocol.h"
#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::runs {

// What storing needs: the simulation store with the last run, the data
// modules (simulation view, main module), and the means of the protocol.
struct ExperimentStoreContext {
  sim::SimulationStore& store;
  data::DataModules& modules;
  const sim::TextMeasurer& measurer;
  const sim::ProtocolClock& clock;
  UserDialogs& dialogs;
};

// The characters the name column of the stored results accepts (50 when the
// simulation view is closed).
int ExperimentNameWidth(data::TSimDM& sim);

// The header row of the simulation view's current case named `name` (cut to
// the column); the view's stored results stand on it afterwards. False, and
// the view where it was, when there is none.
bool LocateExperiment(data::TSimDM& sim, const std::string& name);

// Writes the experiment's header row (in place when a row of that name
// exists, keeping its ID_Result; else a new row with a new id), deletes the
// row's nested result rows, writes the full protocol and result rows of the
// group's last run when fullResults is set and a group is given, and saves
// the database file (unless saveFile is false: the caller then saves it with
// SaveDatabaseFile soon after). A failure cancels the pending row edit,
// leaves a row already posted, tells the user with an error box (silently
// for AbortError) and returns false; the caller goes on.
bool SaveExperiment(ExperimentStoreContext& ctx, sim::TSimExperiment* exp, const sim::TWagenGruppeN* group,
                    bool fullResults, bool saveFile = true);

// Saves the database file through the simulation view; a failure is told
// with an error box naming the experiment. False on failure.
bool SaveDatabaseFile(ExperimentStoreContext& ctx, const std::string& experimentName);

// Deletes the header row named `name` of the current case with all its
// nested rows, without a question; the file is saved with the next save.
// False when no such row is stored.
bool DeleteExperiment(data::DataModules& modules, const std::string& name);

// The box text of a failed storing.
std::string SaveFailedMessage(const std::string& experimentName, const std::string& reason);

}  // namespace vel::runs
