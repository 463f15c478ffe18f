/*
 * Answers the diagrams' questions about a sequence position by resolving it through the sequence's
 * Zugfolge to a slot and reading that slot's own arrays and values. Each accessor goes through
 * SlotAt, so a position out of range, or one holding no valid slot number, yields an empty curve
 * set, 0.0 or an empty name instead of an indexed read.
 */
#include "runs/optim/diagram/optim_curve_source.h"

namespace vel::optim {

const sim::TSimFallOpt* SlotCurveSource::SlotAt(int pos) const {
  const sim::SequenceState& f = state_.Folge;
  // Both bounds are checked before Zugfolge is indexed; a slot number outside 1..kSlots, such as
  // 0, gives null.
  if (pos < 1 || pos > sim::SequenceState::kMaxPositions) return nullptr;
  const int slot = f.Zugfolge[pos];
  if (slot < 1 || slot > kSlots) return nullptr;
  return &slots_.Slot(slot);
}

graphics::CurveSet SlotCurveSource::Curves(int pos, graphics::TolRun run) const {
  const sim::TSimFallOpt* s = SlotAt(pos);
  if (s == nullptr) return {};
  switch (run) {
    case graphics::TolRun::Nominal:
      // Only the nominal run hands out its speed array; the tolerance runs give distance and time
      // alone.
      return {s->NVystF, &s->DistF, &s->ZeitF, &s->GeschF, nullptr};
    case graphics::TolRun::Raised:
      return {s->NVystP, &s->DistP, &s->ZeitP, nullptr, nullptr};
    case graphics::TolRun::Lowered:
      return {s->NVystM, &s->DistM, &s->ZeitM, nullptr, nullptr};
  }
  return {};
}

double SlotCurveSource::GroupLength(int pos) const {
  const sim::TSimFallOpt* s = SlotAt(pos);
  return s != nullptr ? s->SxF : 0.0;
}

double SlotCurveSource::Ok1(int pos) const {
  const sim::TSimFallOpt* s = SlotAt(pos);
  return s != nullptr ? s->Ok1 : 0.0;
}

double SlotCurveSource::Ok9(int pos) const {
  const sim::TSimFallOpt* s = SlotAt(pos);
  return s != nullptr ? s->Ok9 : 0.0;
}

double SlotCurveSource::StartTime(int pos) const {
  return SlotAt(pos) != nullptr ? state_.Folge.ZFolgeStart[pos] : 0.0;
}

std::string SlotCurveSource::Name(int pos) const {
  const sim::TSimFallOpt* s = SlotAt(pos);
  return s != nullptr ? s->SimExpName : std::string();
}

}  // namespace vel::optim
