// Setting up the run window's experiment for a simulation case: the start
// position of wagon group 1 on the experiment's track and the values a fresh
// experiment takes from the case. The run window and the command-line
// drivers set their experiments up through these, so both run the same
// experiment for the same case.
//
// Positions in metres: the experiment keeps _Xstart as a track position
// (table position - Xnull); _XZulaufStart and _XZulaufEnde are table
// positions. Speeds m/s.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/cursor.h"
#include "data/views.h"
#include "platform/user_dialogs.h"
#include "sim/experiment.h"
#include "sim/result_protocol.h"
#include "sim/sim_store.h"
#include "sim/track.h"
#include "sim/wagons.h"

namespace vel::sim {

// The start position (track position) of a group on a track: the summit when
// the first retarder after it is retarder 1 or there is none; otherwise the
// exit end of the last retarder before the summit plus, for more than two
// axles, the abscissa of the first axle (counted from 1) not in front of the
// group's centre of gravity, and for two axles or fewer the abscissa of the
// last axle. Without a group (nullptr) the exit end alone.
double CalcStartPosition(const TGleis& track, const TWagenGruppeN* group);

// A fresh experiment for the simulation case on which `cases` stands (nullptr
// when no case is chosen: only the case-independent values are set). From the
// case: its id, the name `caseName`, the track (read anew through `read`),
// wagon group 1, the target speed ZielGeschw0 (1.4 when null), the run length
// Lfwg, the push speed Vab, the step Ddx and the accuracy Q. Always: the date
// and time of `clock`, no second, train or optimisation groups, the start
// position of group 1 (CalcStartPosition), the run-in from the track origin
// at rest to the start position at the push speed, no time offset, and the
// target at the end of the run.
//
// setGroup1 is called with the case's run id once the track is read; it sets
// _IDWG1 and reads the group into `group1` (the run window also updates its
// group controls there). `group1` is read for the start position only while
// _IDWG1 is not -1.
void InitExperiment(TSimExperiment& exp, data::Cursor* cases, const std::string& caseName,
                    data::TDataLoadDM& read, UserDialogs& dialogs, const ProtocolClock& clock,
                    const std::function<void(std::int32_t)>& setGroup1, const TWagenGruppeN& group1);

// Positions the read view on the project that holds simulation case `caseId`,
// with the case's row current; false when no project holds it.
bool LocateSimulationCase(data::TDataLoadDM& view, std::int32_t caseId);

// The run window's experiment (element kRunWindowExperiment of
// SimExperimente) for simulation case `caseId`, set up as the window sets it
// up: a fresh experiment of the case (InitExperiment with the clock's date
// and time, wagon group 1 read into store.Wagengruppe1 in colourWG1) and,
// when `experiment` is not empty, that stored experiment of the case read
// over it, with the case's row found again first. Throws std::runtime_error
// when the view holds no such case or the case no such experiment.
TSimExperiment& SetUpCaseExperiment(SimulationStore& store, data::TDataLoadDM& view, std::int32_t caseId,
                                    const std::string& experiment, UserDialogs& dialogs, TColor colourWG1);

}  // namespace vel::sim
