/*
 * Sets up an experiment for a simulation case. CalcStartPosition picks group 1's start from the
 * retarders before the summit and the group's axles. InitExperiment copies the case row's values
 * into the experiment, reads the case's track before wagon group 1, and then derives the start and
 * the run-in from that track. SetUpCaseExperiment runs the steps in order: find the case with
 * LocateSimulationCase, clean up the run window's experiment, initialise it with the system clock
 * and a callback that reads group 1, and optionally read a stored experiment over it.
 */
#include "sim/experiment_setup.h"

#include <algorithm>
#include <stdexcept>

#include "sim/experiment_reader.h"
#include "sim/wagon_reader.h"

namespace vel::sim {

double CalcStartPosition(const TGleis& track, const TWagenGruppeN* group) {
  // IbrStart counts retarders from 1; below 2, no retarder lies before the summit.
  if (track.IbrStart < 2) return track.Xgipf;
  // The index is capped at kMaxRetarders so Xbo is never read past its last entry.
  const int before = std::min(track.IbrStart - 1, kMaxRetarders);
  double offset = 0.0;
  if (group != nullptr && group->NAchs > 2) {
    // The first axle that is not in front of the centre of gravity; the last
    // axle when the arrays end earlier.
    const int last = std::min<int>(group->NAchs, static_cast<int>(group->Abszisse.size()) - 1);
    int k = 1;
    while (k < last && group->Abszisse[k] < group->Oq) ++k;
    offset = group->Abszisse[k];
  } else if (group != nullptr && group->NAchs >= 1) {
    offset = group->Ok9();
  }
  // Xbo holds track positions: the test's exit at table position -33 with Xnull -60 gives 27, plus
  // 12.2 makes 39.2.
  return track.Xbo[before] + offset;
}

void InitExperiment(TSimExperiment& e, data::Cursor* cases, const std::string& caseName,
                    data::TDataLoadDM& read, UserDialogs& dialogs, const ProtocolClock& clock,
                    const std::function<void(std::int32_t)>& setGroup1, const TWagenGruppeN& group1) {
  if (cases != nullptr && cases->CurrentRow() != nullptr) {
    e._IDSimFall = cases->FieldByName("ID_Simulationsfall").AsInteger();
    e._NSimFall = caseName;
    // The track is set before setGroup1 runs, so the group is read on the case's track.
    SetIDGleis(e, cases->FieldByName("ID_Gleis").AsInteger(), read, dialogs);
    setGroup1(cases->FieldByName("ID_Zirivo").AsInteger());
    data::Field ziel = cases->FieldByName("ZielGeschw0");
    e._VZielbrems = ziel.IsNull() ? 1.4 : ziel.AsFloat();
    e._Xtot = cases->FieldByName("Lfwg").AsFloat();
    e._Vab = cases->FieldByName("Vab").AsFloat();
    e._Ddx0 = cases->FieldByName("Ddx").AsFloat();
    e._Q = cases->FieldByName("Q").AsFloat();
  }
  e._TxtDatum = clock.DateText();
  e._TxtTime = clock.TimeText();
  e._IDWG2 = e._IDWGZug = e._IDWGo1 = e._IDWGo2 = e._IDWGo3 = e._IDWGo4 = -1;
  // _IDWG1 has just been set by setGroup1 when there is a case; when it is -1, the group's axles
  // are left out.
  e._Xstart = CalcStartPosition(e.Gleis(), e._IDWG1 == -1 ? nullptr : &group1);
  const double xnull = e.Gleis().Xnull;
  e._XZulaufStart = xnull;
  e._VZulaufStart = 0.0;
  e._VZulaufEnde = e._Vab;
  // _Xstart is a track position; adding Xnull makes it a table position. In the test, 20 + (-20)
  // gives 0.
  e._XZulaufEnde = e._Xstart + xnull;
  e._Zeitversatz2WG = 0.0;
  e._XZielbrems = e._Xtot;
}

bool LocateSimulationCase(data::TDataLoadDM& view, std::int32_t caseId) {
  for (view.ProjektCDS.First(); !view.ProjektCDS.Eof(); view.ProjektCDS.Next())
    if (view.SimulationsFallCDS.Locate("ID_Simulationsfall", data::Value::Int(caseId))) return true;
  return false;
}

TSimExperiment& SetUpCaseExperiment(SimulationStore& store, data::TDataLoadDM& view, std::int32_t caseId,
                                    const std::string& experiment, UserDialogs& dialogs, TColor colourWG1) {
  if (!LocateSimulationCase(view, caseId))
    throw std::runtime_error("no simulation case " + std::to_string(caseId));
  TSimExperiment& exp = *store.SimExperimente[kRunWindowExperiment];
  // CleanUp runs first, so nothing left from an earlier case or track carries over into the new
  // experiment.
  exp.CleanUp();
  const SystemProtocolClock clock;
  InitExperiment(
      exp, &view.SimulationsFallCDS, view.SimulationsFallCDS.FieldByName("Name").AsString(), view, dialogs,
      clock,
      [&](std::int32_t id) {
        // _IDWG1 is set before the group is read so that CalcStartPosition, called after this
        // callback, uses Wagengruppe1.
        exp._IDWG1 = id;
        WagenGruppeEinlesen(store, view, store.Wagengruppe1, id, true, 0.0, colourWG1);
      },
      store.Wagengruppe1);
  if (!experiment.empty()) {
    // InitExperiment moved the views: the case's row is found again.
    LocateSimulationCase(view, caseId);
    data::Cursor& results = view.SimFallResultCDS;
    // An inactive cursor, or one with no row of that name, counts as a missing experiment.
    if (!results.Active() || !results.Locate("SimExpName", data::Value::Text(experiment)))
      throw std::runtime_error("no stored experiment \"" + experiment + "\" in case " +
                               std::to_string(caseId));
    ReadFromDBData(exp, results, experiment, view, dialogs);
  }
  return exp;
}

}  // namespace vel::sim
