// The three run modes of an experiment and the runs of the optimisation.
//
// Mode 0, the normal run: each wagon group rolls from the start to the end
// position. Mode 1, target braking: the retarders' exit speeds are searched so
// that the group reaches the target position with the target speed. Mode 2,
// the run-in: the group (with an optional train behind it) is pushed from a
// start position through the run-in retarder before the summit to a run-in
// position.
//
// Each entry takes the experiment over into the store, reads the groups,
// prepares and runs them through a RunEngine, checks the outcome and collects
// graded messages (TResMeldung) into the result buffers: the working buffer
// Resultat, the mode's own buffer and the displayed buffer ResultatAnzeige.
// An error found before a run refuses it: the mode's buffer is then empty and
// not computed, and the message stands in Resultat and ResultatAnzeige.
// What a mode changes in the global data for its own use (the exit speeds,
// Xstart, the retarder counts) is restored on every exit, exceptions included.
//
// Positions: Xstart and the retarder bounds are track positions; targets,
// run-in positions and the messages' positions are table positions
// (track position + Xnull). Speeds m/s.
#pragma once

#include <cstdint>
#include <string>

#include "data/views.h"
#include "sim/experiment.h"
#include "sim/result_buffer.h"
#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// The engine operations the run modes use. StoreEngine is the real one;
// tests script outcomes with their own.
class RunEngine {
 public:
  virtual ~RunEngine() = default;
  virtual void SimExperimentUebernehmen(const TSimExperiment& exp) = 0;
  // False when the run is missing or cannot form a group (the box is shown).
  virtual bool WagenGruppeEinlesen(TWagenGruppeN& group, std::int32_t idZirivo, bool neueGruppe,
                                   double gVorgabe, TColor farbe) = 0;
  virtual bool SimulationVorbereiten(const TGleis& gleis, const TWagenGruppeN& group) = 0;
  // xStart track position, xZiel table position, vZiel -1 = none.
  virtual bool SimLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel) = 0;
  // Positions as table positions (flag: xStart given as track position).
  virtual double ZielbremsungRechnen(TWagenGruppeN& group, bool flag, double xStart, double vStart,
                                     double xZiel, double vZiel) = 0;
  virtual void VausUebernehmen(int von, int bis) = 0;
  virtual double GeschwBeiDist(const TVysledky& r, double x) = 0;
};

// The engine of the simulation core on a store, reading wagon groups through
// the read view.
class StoreEngine : public RunEngine {
 public:
  StoreEngine(SimulationStore& store, data::TDataLoadDM& view) : store_(store), view_(view) {}
  void SimExperimentUebernehmen(const TSimExperiment& exp) override;
  bool WagenGruppeEinlesen(TWagenGruppeN& group, std::int32_t idZirivo, bool neueGruppe, double gVorgabe,
                           TColor farbe) override;
  bool SimulationVorbereiten(const TGleis& gleis, const TWagenGruppeN& group) override;
  bool SimLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel) override;
  double ZielbremsungRechnen(TWagenGruppeN& group, bool flag, double xStart, double vStart, double xZiel,
                             double vZiel) override;
  void VausUebernehmen(int von, int bis) override;
  double GeschwBeiDist(const TVysledky& r, double x) override;

 private:
  SimulationStore& store_;
  data::TDataLoadDM& view_;
};

// The two views of a result that follow a change of the displayed run mode:
// the numeric results window and the run diagram. The windows implement it;
// a closed window does nothing. This base does nothing and gives 1.0.
class ResultViews {
 public:
  virtual ~ResultViews() = default;
  // The distance (m) of the row eight rows below the results window's top row.
  virtual double GetGridDistance() { return 1.0; }
  virtual void RepaintZirivo() {}
  virtual void ScrollGridToDistance(double /*x*/) {}
};

// One optimisation slot: a stored experiment with its group and the distance,
// time and speed curves of its nominal run and of its runs with the exit
// speeds shifted by the types' tolerances. The curves hold steps
// 1..NVystF/P/M. The slot arrays are process-wide (about 1.6 MiB a slot).
struct TSimFallOpt {
  std::int32_t IDSimExp = -1;  // ID_Result of the stored experiment; -1 = empty
  std::int32_t IDWagn = -1;    // ID_Zirivo of its first group
  std::int32_t IDGleis = -1;
  TWagenGruppeN* WGAkt = nullptr;          // shared by a slot and its copy
  double Ok1 = 0.0, Ok9 = 0.0, SxF = 0.0;  // m
  std::string SimExpName;
  std::int32_t NVystP = 0, NVystM = 0, NVystF = 0;
  TPole3000 GeschF{}, DistF{}, ZeitF{};
  TPole3000 DistP{}, ZeitP{};
  TPole3000 DistM{}, ZeitM{};
};

// Stufe := max(Stufe, level).
void MeldungStufe(TResMeldung& stufe, TResMeldung level);

// The verdict of the run-in checks: the texts of the problems found, their
// severity (rmError refuses the run), and whether the run-in retarder's zero
// efficiency is to be replaced by 100 % for the run.
struct ZulaufVerdict {
  std::string message;
  TResMeldung stufe = TResMeldung::rmOK;
  bool wirkungsgradErsetzen = false;
};

// The run-in checks of mode 2 on the data as the mode has reduced it (Inxbr
// = Nxbr = the retarders before the summit; alleBremsen the track's count):
// a run-in retarder exists and brakes, the run-in position lies between the
// group's entry into it and its exit from it and before the next retarder
// (or the end of the track), the start not before the track origin. xStart
// and xZiel are table positions. Changes nothing.
ZulaufVerdict ZulaufPruefen(const VelData& d, const TWagenGruppeN& group, double xStart, double xZiel,
                            std::int32_t alleBremsen);

class RunModes {
 public:
  // dialogs: the questions of the modes (summit, run-in start).
  RunModes(SimulationStore& store, RunEngine& engine, UserDialogs& dialogs, ResultViews& views)
      : MaxEinGeschw(store.MaxEinGeschw), store_(store), engine_(engine), dialogs_(dialogs), views_(views) {}

  // Mode 0 for group 2 (when the experiment has one) and group 1; SimModus 0.
  void LaufStart(TSimExperiment& exp);
  // Mode 1 for group 2 (when any) and group 1; MaxEinGeschw; SimModus 1.
  void ZielbremsungStart(TSimExperiment& exp);
  // Mode 2 for the run-in group (group 1 followed by the train group);
  // exp._ZulaufVmaxStart; SimModus 2.
  void ZulaufStart(TSimExperiment& exp);

  // Makes the stored result of a mode the displayed one and notifies the
  // result views; false (and nothing changed) for a mode without a ready
  // result or an unknown mode. Mode 0 always succeeds.
  bool ResultateAnzeigen(TSimExperiment& exp, std::uint8_t modus);

  // Fills an optimisation slot: the nominal run, the runs with exit speeds
  // raised and lowered by their tolerances, then a target braking (copied into
  // slotKopie). Stops silently when the group cannot be read or prepared.
  void OptimVarianten(TSimExperiment& exp, TSimFallOpt& slot, TSimFallOpt& slotKopie);
  // A plain run of the slot's group on the current global data (no take-over,
  // no preparation), copied into the slot.
  void OptimLauf(TSimExperiment& exp, TSimFallOpt& slot);

  // One group in each mode (used by the entries).
  void LaufRechnen(TWagenGruppeN& group, double xStart, double vStart);
  void ZielbremsungLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel);
  void ZulaufLauf(TWagenGruppeN& group, double xStart, double vStart, double xZiel, double vZiel);

  // The store's MaxEinGeschw (m/s), the highest entry speed of the last
  // target braking of group 1; readers should prefer the store's field.
  double& MaxEinGeschw;
  // Drawing colours of the groups (the run diagram's colour set).
  TColor BarvaWG1 = 0x000000FF;
  TColor BarvaWG2 = 0x00FF0000;
  TColor BarvaWGZug = 0x00008000;

 private:
  void CommonStart(TSimExperiment& exp);
  void SummitQuestion(bool trailingBlank);
  // The start of the run-in (table position), moved when the user agrees.
  double RunInStartQuestion(const TWagenGruppeN& group, double xStart);
  bool ReadAndPrepare(TSimExperiment& exp, TWagenGruppeN& group, std::int32_t id, TColor farbe);
  // SimLauf without a target; a refused run leaves Resultat empty, never the
  // previous run.
  bool RunPlain(TWagenGruppeN& group, double xStart, double vStart, double xZiel);
  void ClearWorkingResult();
  void Refuse(TVysledky& modeBuffer, const std::string& message, TResMeldung stufe);
  void Publish(TVysledky& modeBuffer, TWagenGruppeN& group, std::string message, TResMeldung stufe);
  std::string StandstillText(double pos, const char* middle) const;

  SimulationStore& store_;
  RunEngine& engine_;
  UserDialogs& dialogs_;
  ResultViews& views_;
};

}  // namespace vel::sim
