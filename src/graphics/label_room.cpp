#include "graphics/label_room.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// Whether p lies inside the frame.
bool Holds(const PixelRect& frame, PixelPoint p) {
  return p.X >= frame.Left && p.X < frame.Right && p.Y >= frame.Top && p.Y < frame.Bottom;
}

// One coordinate of the points v = a + d k / n, k = 0, 1, ..., n (|d| < n),
// each rounded to the nearest whole number, halves away from zero, in whole
// numbers only: each step keeps v + 1/2 = c + r / D with D = 2 n and
// 0 <= r < D, so the rounded value is c, one less at a tie (r = 0) below
// zero (c <= 0).
class RoundedSteps {
 public:
  RoundedSteps(std::int64_t a, std::int64_t d, std::int64_t n) : c_(a), r_(n), d2_(2 * d), den_(2 * n) {}
  std::int64_t Value() const { return c_ - (r_ == 0 && c_ <= 0 ? 1 : 0); }
  void Next() {
    r_ += d2_;
    if (r_ >= den_) {
      r_ -= den_;
      ++c_;
    } else if (r_ < 0) {
      r_ += den_;
      --c_;
    }
  }

 private:
  std::int64_t c_, r_;
  const std::int64_t d2_, den_;
};

// Line pixels are bits of words, bit i in word i / 64 at i % 64. The words
// that hold bits from..to - 1 (from < to), and the masks of those bits in
// the first and in the last of them.
struct WordSpan {
  std::size_t first, last;
  std::uint64_t head, tail;
};
WordSpan WordsOf(std::size_t from, std::size_t to) {
  return {from / 64, (to - 1) / 64, ~std::uint64_t{0} << (from % 64),
          ~std::uint64_t{0} >> (63 - (to - 1) % 64)};
}

// Sets bits from..to - 1.
void SetBits(std::vector<std::uint64_t>& words, std::size_t from, std::size_t to) {
  if (from >= to) return;
  const WordSpan w = WordsOf(from, to);
  if (w.first == w.last) {
    words[w.first] |= w.head & w.tail;
    return;
  }
  words[w.first] |= w.head;
  for (std::size_t k = w.first + 1; k < w.last; ++k) words[k] = ~std::uint64_t{0};
  words[w.last] |= w.tail;
}

void SetBit(std::vector<std::uint64_t>& words, std::size_t i) {
  words[i / 64] |= std::uint64_t{1} << (i % 64);
}

// Whether any of bits from..to - 1 is set.
bool AnyBit(const std::vector<std::uint64_t>& words, std::size_t from, std::size_t to) {
  if (from >= to) return false;
  const WordSpan w = WordsOf(from, to);
  if (w.first == w.last) return (words[w.first] & w.head & w.tail) != 0;
  if ((words[w.first] & w.head) != 0 || (words[w.last] & w.tail) != 0) return true;
  for (std::size_t k = w.first + 1; k < w.last; ++k)
    if (words[k] != 0) return true;
  return false;
}

}  // namespace

void LabelRoom::Reset(const PixelRect& frame) {
  frame_ = frame;
  taken_.clear();
  linePixels_.clear();
}

void LabelRoom::TakeLine(PixelPoint a, PixelPoint b) {
  if (frame_.IsEmpty()) return;
  // The pixels are those of n + 1 points spread evenly from a to b, n one
  // more than the longer axis' length, each rounded to the nearest pixel,
  // halves away from zero (TakeClippedLine). A line with both ends in the
  // frame, the common case (curves step one pixel at a time), gets the same
  // pixels from whole numbers: its clipping keeps t0 = 0 and t1 = 1 exactly,
  // so the doubles round a + (d k) / n. Where that value is a whole or half
  // number, the quotient and the sum are exact in doubles. Elsewhere it lies
  // at least 1 / (2 n) from the nearest half, and the two roundings in
  // doubles err by less than 2^-53 n + 2^-22 (the value is below 2^31),
  // which is less than 1 / (2 n) for n <= 2^20: the same pixel either way.
  const std::int64_t dx = std::int64_t{b.X} - a.X, dy = std::int64_t{b.Y} - a.Y;
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy)) + 1;
  if (!(Holds(frame_, a) && Holds(frame_, b) && n <= kWholeNumberSteps)) {
    TakeClippedLine(a, b);
    return;
  }
  MarkLinePixels();
  // Along a row or a column the points step by less than a pixel from one
  // end to the other: they take every pixel between the ends.
  if (dy == 0) {
    const std::size_t row = PixelIndex(std::min(a.X, b.X), a.Y);
    SetBits(linePixels_, row, row + static_cast<std::size_t>(std::abs(dx)) + 1);
    return;
  }
  if (dx == 0) {
    const std::size_t width = static_cast<std::size_t>(frame_.Width());
    for (std::size_t i = PixelIndex(a.X, std::min(a.Y, b.Y)), k = 0;
         k <= static_cast<std::size_t>(std::abs(dy)); ++k, i += width)
      SetBit(linePixels_, i);
    return;
  }
  RoundedSteps x(a.X, dx, n), y(a.Y, dy, n);
  for (std::int64_t k = 0; k <= n; ++k, x.Next(), y.Next()) {
    const std::size_t i = PixelIndex(x.Value(), y.Value());
    SetBit(linePixels_, i);
  }
}

std::size_t LabelRoom::PixelIndex(std::int64_t x, std::int64_t y) const {
  return static_cast<std::size_t>(y - frame_.Top) * static_cast<std::size_t>(frame_.Width()) +
         static_cast<std::size_t>(x - frame_.Left);
}

void LabelRoom::MarkLinePixels() {
  if (linePixels_.empty())
    linePixels_.assign(
        (static_cast<std::size_t>(frame_.Width()) * static_cast<std::size_t>(frame_.Height()) + 63) / 64, 0);
}

void LabelRoom::TakeClippedLine(PixelPoint a, PixelPoint b) {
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
  MarkLinePixels();
  const double x0 = a.X + t0 * dx, y0 = a.Y + t0 * dy, x1 = a.X + t1 * dx, y1 = a.Y + t1 * dy;
  const int n = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
  for (int k = 0; k <= n; ++k) {
    const auto x = static_cast<std::int64_t>(std::lround(x0 + (x1 - x0) * k / n));
    const auto y = static_cast<std::int64_t>(std::lround(y0 + (y1 - y0) * k / n));
    if (x < frame_.Left || x >= frame_.Right || y < frame_.Top || y >= frame_.Bottom) continue;
    const std::size_t i = PixelIndex(x, y);
    SetBit(linePixels_, i);
  }
}

bool LabelRoom::ClearOfLines(const PixelRect& cell) const {
  if (linePixels_.empty()) return true;
  const std::int64_t left = std::max<std::int64_t>(std::int64_t{cell.Left} + 1, frame_.Left);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{cell.Right} - 1, frame_.Right);
  const std::int64_t top = std::max<std::int64_t>(std::int64_t{cell.Top} + 1, frame_.Top);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{cell.Bottom} - 1, frame_.Bottom);
  if (left >= right) return true;
  for (std::int64_t y = top; y < bottom; ++y)
    if (AnyBit(linePixels_, PixelIndex(left, y), PixelIndex(right, y))) return false;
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
