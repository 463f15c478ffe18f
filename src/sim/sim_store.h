// The process-wide store of the simulation core: the global simulation data,
// the engine state, the current run mode, the working, mode and displayed
// result buffers, the four wagon groups of the current experiment and the ten
// experiments (1..5 the optimisation slots, 6 the run window).
//
// One store serves the whole program and is reached through Current(); tests
// install a fresh one with ScopedSimulationStore. The big arrays are allocated
// once, when the store is created. The store reaches the user only through
// its UserDialogs (silent until the program installs its own), and the wall
// clock only through its ProtocolClock (the system clock until another is
// installed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/user_dialogs.h"
#include "sim/clock.h"
#include "sim/codes.h"
#include "sim/engine_state.h"
#include "sim/experiment.h"
#include "sim/result_buffer.h"
#include "sim/sim_data.h"
#include "sim/wagons.h"

namespace vel::sim {

// The element of SimulationStore::SimExperimente that the run window uses.
inline constexpr int kRunWindowExperiment = 6;

class SimulationStore {
 public:
  SimulationStore();
  ~SimulationStore();
  SimulationStore(const SimulationStore&) = delete;
  SimulationStore& operator=(const SimulationStore&) = delete;

  // The store of the process, created on first use.
  static SimulationStore& Current();
  // Replaces the store of the process; returns the previous one.
  static std::unique_ptr<SimulationStore> Replace(std::unique_ptr<SimulationStore> store);

  UserDialogs& Dialogs() { return *dialogs_; }
  // dialogs must outlive the store or be replaced; null restores the silent ones.
  void SetDialogs(UserDialogs* dialogs) { dialogs_ = dialogs != nullptr ? dialogs : &silent_; }

  // The clock that stamps the runs (TxtDatum, TxtTime).
  const ProtocolClock& Clock() const { return *clock_; }
  // clock must outlive the store or be replaced; null restores the system clock.
  void SetClock(const ProtocolClock* clock) { clock_ = clock != nullptr ? clock : &systemClock_; }

  VelData data;
  EngineState engine;

  // Run mode: 0 normal run, 1 target braking, 2 run-in.
  std::uint8_t SimModus = kModeNormalerLauf;
  // The highest entry speed (m/s) found by the last target braking of wagon
  // group 1 in mode 1; the run window shows it, whichever run modes ran.
  double MaxEinGeschw = 0.0;
  TVysledky Resultat;         // every single-group run is stored here
  TVysledky ResultatLauf;     // stored result of mode 0
  TVysledky ResultatZiel;     // stored result of mode 1
  TVysledky ResultatZulauf;   // stored result of mode 2
  TVysledky ResultatAnzeige;  // the result on display

  // The stored result of a run mode (ResultatLauf, ResultatZiel or
  // ResultatZulauf); any other value names mode 0's buffer.
  TVysledky& ResultOfMode(std::uint8_t mode) {
    switch (mode) {
      case kModeZielbremsung:
        return ResultatZiel;
      case kModeZulauf:
        return ResultatZulauf;
      default:
        return ResultatLauf;
    }
  }
  const TVysledky& ResultOfMode(std::uint8_t mode) const {
    return const_cast<SimulationStore*>(this)->ResultOfMode(mode);
  }
  TWagenGruppeN Wagengruppe1, Wagengruppe2, WagengruppeZulauf, WagengruppeZug;
  // Elements 1 to 5 serve the optimisation's slots, kRunWindowExperiment the
  // run window (and the drivers that run a case as it does).
  CheckedArray<std::unique_ptr<TSimExperiment>, 1, 10> SimExperimente{};

 private:
  SilentDialogs silent_;
  UserDialogs* dialogs_ = &silent_;
  SystemProtocolClock systemClock_;
  const ProtocolClock* clock_ = &systemClock_;
};

// Installs a fresh store as the process's store for the lifetime of the
// object and puts the previous one back afterwards.
class ScopedSimulationStore {
 public:
  ScopedSimulationStore();
  ~ScopedSimulationStore();
  ScopedSimulationStore(const ScopedSimulationStore&) = delete;
  ScopedSimulationStore& operator=(const ScopedSimulationStore&) = delete;
  SimulationStore& operator*() { return *store_; }
  SimulationStore* operator->() { return store_; }

 private:
  SimulationStore* store_;
  std::unique_ptr<SimulationStore> previous_;
};

// The caption suffix that names the run mode of the displayed result:
// " - keine Resultate" while ResultatAnzeige holds no computed run.
std::string GetResultModeText(const SimulationStore& store);

}  // namespace vel::sim
