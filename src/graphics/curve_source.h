// The curves of the groups of a sequence, as the diagrams, the curve picking
// and the measuring boxes read them: per sequence position (1..13) the
// distance, time and speed curves of the group's nominal run and, where the
// run was also computed with the exit speeds raised or lowered by the
// retarder types' tolerances, of those runs; the group's length and the
// abscissae of its first and last axle; its start time and its name.
//
// The run diagram provides a source of two positions (the displayed run and
// its second group); the optimisation provides one backed by its slots.
// Curves are borrowed: the arrays belong to the result or slot behind the
// source and stay valid until that is changed or a new run is shown.
//
// Units: distances m (table positions of the group's head), times s, speeds
// m/s, accelerations m/s^2; arrays hold steps 1..N.
#pragma once

#include <cstdint>
#include <string>

#include "sim/model_arrays.h"
#include "sim/sequence_state.h"

namespace vel::graphics {

// Which run of a position: the nominal one, or the one with the exit speeds
// raised (TolPlus) or lowered (TolMinus) by the tolerances.
enum class TolRun : std::uint8_t { Nominal, Raised, Lowered };

struct CurveSet {
  std::int32_t N = 0;  // steps 1..N; 0 when the run does not exist
  const sim::TPole3000* Dist = nullptr;
  const sim::TPole3000* Zeit = nullptr;
  const sim::TPole3000* Gesch = nullptr;  // null where the run keeps no speeds
  const sim::TPole3000* Besch = nullptr;  // null where the run keeps no accelerations

  bool Empty() const { return N < 1 || Dist == nullptr || Zeit == nullptr; }
};

class CurveSource {
 public:
  virtual ~CurveSource() = default;

  // The sequence whose positions the source describes (which positions are
  // evaluated, their start times and offsets, the tolerance choices).
  virtual const sim::SequenceState& Sequence() const = 0;
  // The curves of position pos (1..SequenceState::kMaxPositions); an empty
  // set for an empty position, a run that does not exist, or pos out of range.
  virtual CurveSet Curves(int pos, TolRun run) const = 0;
  // The group's length over buffers and its first and last axle from its
  // front (m); 0 for an empty position.
  virtual double GroupLength(int pos) const = 0;
  virtual double Ok1(int pos) const = 0;
  virtual double Ok9(int pos) const = 0;
  // When the group of pos starts, relative to the first position (s).
  virtual double StartTime(int pos) const = 0;
  // The name shown for the position ("" for an empty one).
  virtual std::string Name(int pos) const = 0;
};

}  // namespace vel::graphics
