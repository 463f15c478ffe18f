#include "graphics/label_room.h"

#include <algorithm>

namespace vel::graphics {

namespace {

bool Meet(const PixelRect& a, const PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool Inside(const PixelRect& r, const PixelRect& frame) {
  return r.Left >= frame.Left && r.Right <= frame.Right && r.Top >= frame.Top && r.Bottom <= frame.Bottom;
}

PixelRect Moved(const PixelRect& r, std::int32_t dx, std::int32_t dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

}  // namespace

void LabelRoom::Reset(const PixelRect& frame) {
  frame_ = frame;
  taken_.clear();
}

void LabelRoom::Take(const PixelRect& cell) {
  if (!cell.IsEmpty()) taken_.push_back(cell);
}

bool LabelRoom::Free(const PixelRect& cell) const {
  return std::none_of(taken_.begin(), taken_.end(), [&](const PixelRect& t) { return Meet(t, cell); });
}

std::optional<PixelRect> LabelRoom::Find(PixelRect wanted, std::int32_t step, int maxSteps) const {
  if (wanted.Width() > frame_.Width() || wanted.Height() > frame_.Height()) return std::nullopt;
  // Sideways into the frame: a label at the edge keeps its row.
  if (wanted.Left < frame_.Left) wanted = Moved(wanted, frame_.Left - wanted.Left, 0);
  if (wanted.Right > frame_.Right) wanted = Moved(wanted, frame_.Right - wanted.Right, 0);
  for (int k = 0; k <= maxSteps; ++k) {
    for (int sign : {1, -1}) {
      if (k == 0 && sign < 0) continue;
      const PixelRect r = Moved(wanted, 0, sign * k * step);
      if (Inside(r, frame_) && Free(r)) return r;
    }
  }
  return std::nullopt;
}

}  // namespace vel::graphics
