// The run driver SimLauf: one wagon group from a start position and speed to
// a target position, grid step by grid step, with the release from the
// pushing engine, the exit speed of the last retarder, standstill, skid
// restarts and the target; the per-step arrays end up in the working result
// buffer Resultat.
//
// xStart is a track position (m from the track origin), xZiel a table
// position (m from the summit), speeds in m/s; vZiel -1 means no target speed.
// The store must hold a taken-over track and a prepared grid for the group
// (SimulationVorbereiten).
#pragma once

#include <cstdint>
#include <memory>

#include "sim/sim_store.h"
#include "sim/wagons.h"

namespace vel::sim {

// False only when the group stands (vStart 0) at a start beyond the summit
// plus its centre of gravity on a grid point whose acceleration is not
// positive; then nothing is changed. Raises EVelmarot
// " Zu viele Integrationsschritte!" at 30000 rows (Resultat keeps its previous
// content), lets " Zu viele Teilintervalle !" pass, and raises EVelmarot when
// the group or the grid was not prepared or a step value becomes infinite or
// NaN. Ddx, the retarder bounds and the exit speeds that the run changes for
// its own use are restored on every exit.
bool SimLauf(SimulationStore& store, TWagenGruppeN& group, double xStart, double vStart, double xZiel,
             double vZiel);

// Runs that differ only in the exit speeds of retarder `from` and the ones
// after it share their steps up to the last grid point before the head
// axle reaches retarder `from`: until then a run reads none of those exit
// speeds. A checkpoint keeps the state of a run there, so that such runs go
// on from it instead of from the start, with the same result bit for bit.
// The first run with a checkpoint notes the step at which the group reaches
// the retarder, the next one saves its state before that step, and each
// later run goes on from the saved state when its group, start and target
// values and the exit speeds before `from` are those of the run that saved
// it (otherwise it runs from the start and the checkpoint starts over; where
// only exit speeds differ, that run saves its state at the step noted
// already, unless its group reaches the retarder before it).
// Nothing else in the store (track, grid, group) may change between the
// runs that share a checkpoint.
class RunCheckpoint {
 public:
  explicit RunCheckpoint(int from);
  ~RunCheckpoint();
  RunCheckpoint(const RunCheckpoint&) = delete;
  RunCheckpoint& operator=(const RunCheckpoint&) = delete;

  int From() const { return from_; }
  // Trace rows the last run computed itself (all, when it ran from the start).
  long RowsComputed() const { return rowsComputed_; }
  // True when the last run went on from the saved state.
  bool Resumed() const { return resumed_; }

  struct State;  // the saved state (sim_run.cpp)

 private:
  friend struct CheckpointAccess;
  int from_;
  std::int32_t reachStep_ = -1;  // the grid step at whose end the group's range reaches `from`
  long rowsComputed_ = 0;
  bool resumed_ = false;
  std::unique_ptr<State> state_;
};

// SimLauf with a checkpoint (see above); null runs as SimLauf.
bool SimLauf(SimulationStore& store, TWagenGruppeN& group, double xStart, double vStart, double xZiel,
             double vZiel, RunCheckpoint* checkpoint);

}  // namespace vel::sim
