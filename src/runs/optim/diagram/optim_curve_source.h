// The curves of the optimisation's sequence for the diagrams, the curve
// picking and the measuring boxes: each position's slot with its nominal run
// (distance, time and speed) and its runs with the exit speeds raised and
// lowered by the tolerances (distance and time), the group length, the
// offsets of its first and last axle, its start time and its name.
//
// The arrays are the slots' own; they change with the next run of a slot.
#pragma once

#include "graphics/curve_source.h"
#include "runs/optim/optim_slots.h"
#include "runs/optim/optim_state.h"

namespace vel::optim {

class SlotCurveSource : public graphics::CurveSource {
 public:
  SlotCurveSource(const OptimSlots& optSlots, const OptimState& state) : slots_(optSlots), state_(state) {}

  const sim::SequenceState& Sequence() const override { return state_.Folge; }
  graphics::CurveSet Curves(int pos, graphics::TolRun run) const override;
  double GroupLength(int pos) const override;
  double Ok1(int pos) const override;
  double Ok9(int pos) const override;
  double StartTime(int pos) const override;
  std::string Name(int pos) const override;

 private:
  // The slot at pos, or null for an empty position or pos out of range.
  const sim::TSimFallOpt* SlotAt(int pos) const;

  const OptimSlots& slots_;
  const OptimState& state_;
};

}  // namespace vel::optim
