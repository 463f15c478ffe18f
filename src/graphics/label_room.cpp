#include "graphics/label_room.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
  linePixels_.clear();
}

void LabelRoom::TakeLine(PixelPoint a, PixelPoint b) {
  if (frame_.IsEmpty()) return;
  // The part of the line inside the frame (parametric clipping), then its
  // pixels one step at a time along the longer axis.
  double t0 = 0.0, t1 = 1.0;
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  auto clip = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double r = q / p;
    if (p < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!clip(-dx, a.X - frame_.Left) || !clip(dx, frame_.Right - 1.0 - a.X) || !clip(-dy, a.Y - frame_.Top) ||
      !clip(dy, frame_.Bottom - 1.0 - a.Y))
    return;
  if (linePixels_.empty())
    linePixels_.assign(static_cast<std::size_t>(frame_.Width()) * static_cast<std::size_t>(frame_.Height()),
                       false);
  const double x0 = a.X + t0 * dx, y0 = a.Y + t0 * dy, x1 = a.X + t1 * dx, y1 = a.Y + t1 * dy;
  const int n = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
  for (int k = 0; k <= n; ++k) {
    const auto x = static_cast<std::int64_t>(std::lround(x0 + (x1 - x0) * k / n));
    const auto y = static_cast<std::int64_t>(std::lround(y0 + (y1 - y0) * k / n));
    if (x < frame_.Left || x >= frame_.Right || y < frame_.Top || y >= frame_.Bottom) continue;
    linePixels_[static_cast<std::size_t>((y - frame_.Top) * frame_.Width() + (x - frame_.Left))] = true;
  }
}

bool LabelRoom::ClearOfLines(const PixelRect& cell) const {
  if (linePixels_.empty()) return true;
  const std::int64_t left = std::max<std::int64_t>(std::int64_t{cell.Left} + 1, frame_.Left);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{cell.Right} - 1, frame_.Right);
  const std::int64_t top = std::max<std::int64_t>(std::int64_t{cell.Top} + 1, frame_.Top);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{cell.Bottom} - 1, frame_.Bottom);
  for (std::int64_t y = top; y < bottom; ++y)
    for (std::int64_t x = left; x < right; ++x)
      if (linePixels_[static_cast<std::size_t>((y - frame_.Top) * frame_.Width() + (x - frame_.Left))])
        return false;
  return true;
}

void LabelRoom::Take(const PixelRect& cell) {
  if (!cell.IsEmpty()) taken_.push_back(cell);
}

bool LabelRoom::Free(const PixelRect& cell) const {
  return std::none_of(taken_.begin(), taken_.end(), [&](const PixelRect& t) { return Meet(t, cell); });
}

std::optional<PixelRect> LabelRoom::Find(PixelRect wanted, std::int32_t step, int maxSteps) const {
  // Clear of lines first; where the column has no such cell, any free one.
  if (std::optional<PixelRect> r = Search(wanted, step, maxSteps, true)) return r;
  if (linePixels_.empty()) return std::nullopt;
  return Search(wanted, step, maxSteps, false);
}

std::optional<PixelRect> LabelRoom::FindClear(PixelRect wanted, std::int32_t step, int maxSteps) const {
  return Search(wanted, step, maxSteps, true);
}

std::optional<PixelRect> LabelRoom::Search(PixelRect wanted, std::int32_t step, int maxSteps,
                                           bool clearOfLines) const {
  if (wanted.Width() > frame_.Width() || wanted.Height() > frame_.Height()) return std::nullopt;
  // Sideways into the frame: a label at the edge keeps its row.
  if (wanted.Left < frame_.Left) wanted = Moved(wanted, frame_.Left - wanted.Left, 0);
  if (wanted.Right > frame_.Right) wanted = Moved(wanted, frame_.Right - wanted.Right, 0);
  for (int k = 0; k <= maxSteps; ++k) {
    for (int sign : {1, -1}) {
      if (k == 0 && sign < 0) continue;
      const PixelRect r = Moved(wanted, 0, sign * k * step);
      if (Inside(r, frame_) && Free(r) && (!clearOfLines || ClearOfLines(r))) return r;
    }
  }
  return std::nullopt;
}

}  // namespace vel::graphics
