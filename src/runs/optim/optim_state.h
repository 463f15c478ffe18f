// The state of the optimisation besides its slots: the sequence of slots
// (shared in shape with the run diagram, see sim/sequence_state.h), the
// choices of the sequence table, the minimal time reserves, the evaluation
// of the test group in the Einfaedeln sequence and the values of the two
// searches.
//
// One object serves the program (the optimisation window, the optimisation
// diagram, the curve picking and the measuring boxes read it); it outlives
// the window, so that a reopened window keeps the sequence until the next
// set-up. Tests create their own.
//
// Positions are table positions (m, the summit at 0), times s, speeds m/s,
// basic resistance kg/t. Retarder numbers count from 1; 0 means none.
#pragma once

#include <cstdint>

#include "sim/model_arrays.h"
#include "sim/sequence_state.h"

namespace vel::optim {

constexpr int kPositions = sim::SequenceState::kMaxPositions;  // 13
// The reserve of a position for which no effect zone was taken into account.
constexpr double kNoReserve = 1e8;

// The exit speed at which groups are compared (m/s) when the window opens
// and when the evaluation finds no direction-track exit speed.
constexpr double kVAuslaufDefault = 1.5;

// The sequence set up last.
enum class OptimMode { omNone, omNormal, omZielbremsung, omEinfaedeln, omPermutationen };

// The exit-speed edits "Vaus [1] " .. "Vaus [4] " of the Einfaedeln panel,
// which show retarders Io1..Io4; 0 = none.
using VausEdit = int;

struct OptimState {
  OptimMode fOptimMode = OptimMode::omNone;
  // The sequence: slot per position, offsets, start times, evaluated range,
  // tolerance runs per position.
  sim::SequenceState Folge;
  // The "Zeitversatz verwendet" edit of a row has been filled and is no
  // longer overwritten by the computed offset.
  sim::CheckedArray<bool, 1, kPositions> ZFolgeVersatzFix{};
  // The "Von Bis" boxes of the rows.
  sim::CheckedArray<bool, 1, kPositions> VonBis{};
  bool AlleToleranzen = false;       // "Alle Toleranzen "
  bool MinWerteZeigen = true;        // "Min. Werte zeigen"
  bool ExperimentNameZeigen = true;  // "Experiment Name zeigen"

  // The defined slots found by the last set-up, in ascending order.
  std::int32_t SlotAnzahl = 0;
  sim::CheckedArray<std::int32_t, 1, 4> DefinierteSlots{};

  // [p]: minimal time reserve of position p over the effect zones and its
  // zone (kNoReserve / 0 when no zone was taken); [0]: the overall minimum
  // and its position.
  sim::CheckedArray<double, 0, kPositions> MinReserve{};
  sim::CheckedArray<std::int32_t, 0, kPositions> MinReserveZone{};

  double OptimXMax = 0.0;     // end of the evaluated distance range
  double OptimXMaxRef = 0.0;  // the limit kept with the reference; never lowered
  double VAuslauf = kVAuslaufDefault;  // exit speed at which groups are compared

  // Evaluation of the test group.
  std::int32_t IbrOpt = 0;          // retarder whose exit speed is varied
  std::int32_t IbrRicht = 0;        // the direction-track retarder after it
  std::int32_t IbrOptPaar = 0;      // its partner in a double retarder
  std::int32_t IbrAktiv = 0;        // last braking retarder at or before IbrOpt
  double XRef = 0.0, TRef = 0.0;    // where and when the reference slowed to VAuslauf
  double XTest = 0.0, TTest = 0.0;  // the same for the test group
  double DWeg1 = 0.0, DWeg2 = 0.0;  // distances covered at VAuslauf in the time differences
  // Room ahead of and behind the test group: m, or s in the correction phase
  // of the exit-speed search.
  double ReserveVorne = 0.0, ReserveHinten = 0.0;
  VausEdit VausOptEdit = 0;   // the edit that shows IbrOpt
  VausEdit VausPaarEdit = 0;  // the edit that shows IbrOptPaar

  // The searches.
  bool OptimStop = false;     // STOP requested
  double VausOpt = 0.0;       // current trial or best exit speed of IbrOpt
  double W0Eingegeben = 0.0;  // W0 of the first wagon when Einfaedeln was set up
  double W0Optimiert = 0.0;   // current trial or best common W0

  // The optimisation window exists: reserves and picking then follow the
  // tolerance choices, and the minimal reserves are computed.
  bool OptimAktiv = false;
};

}  // namespace vel::optim
