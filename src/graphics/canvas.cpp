/*
 * Implements the plain helpers of the canvas: rectangle normalizing, union and intersection, the
 * point/pixel font conversions at 96 dpi, pen moves, text measuring through the shared metrics,
 * colour notation and the bounding box of rotated text.
 */
#include "graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graphics/text_metrics.h"
#include "platform/checked.h"

namespace vel::graphics {

PixelRect PixelRect::Normalized() const {
  return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
}

PixelRect PixelRect::United(const PixelRect& other) const {
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return other;
  return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
          std::max(Bottom, other.Bottom)};
}

PixelRect PixelRect::Intersected(const PixelRect& other) const {
  const PixelRect r{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                    std::min(Bottom, other.Bottom)};
  // Rectangles that do not overlap give the default empty rectangle, not a rectangle with inverted
  // edges.
  return r.IsEmpty() ? PixelRect{} : r;
}

// 8 points give 8 * 96 / 72 = 10.67, rounded to 11; the reverse turns 11 pixels into 8.25, rounded
// to 8.
std::int32_t FontHeightForSize(std::int32_t points) { return RoundHalfEven(points * 96.0 / 72.0); }

std::int32_t FontSizeForHeight(std::int32_t pixels) { return RoundHalfEven(pixels * 72.0 / 96.0); }

void Canvas::MoveTo(std::int32_t x, std::int32_t y) {
  penPos_ = {x, y};
  DoMoveTo(penPos_);
}

TextSize Canvas::TextExtent(std::string_view text) const { return metrics_.Extent(font, text); }

std::string ColorText(TColor c) {
  char buf[16];
  // The high byte is masked off, so kRed prints as "$0000FF".
  std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return buf;
}

PixelRect TurnedTextCell(PixelPoint at, TextSize size, std::int32_t tenths) {
  if (tenths == 0) return {at.X, at.Y, at.X + size.Width, at.Y + size.Height};
  const double a = tenths / 10.0 * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  // Screen y points down: the baseline direction is (cos, -sin), "down the
  // cell" is (sin, cos).
  const double xs[4] = {0.0, size.Width * c, size.Height * s, size.Width * c + size.Height * s};
  const double ys[4] = {0.0, -size.Width * s, size.Height * c, -size.Width * s + size.Height * c};
  // The box spans the extremes of the four turned corners; floor and ceil round outwards so that
  // the whole cell lies inside.
  const auto [xmin, xmax] = std::minmax_element(xs, xs + 4);
  const auto [ymin, ymax] = std::minmax_element(ys, ys + 4);
  return {at.X + static_cast<std::int32_t>(std::floor(*xmin)),
          at.Y + static_cast<std::int32_t>(std::floor(*ymin)),
          at.X + static_cast<std::int32_t>(std::ceil(*xmax)),
          at.Y + static_cast<std::int32_t>(std::ceil(*ymax))};
}

}  // namespace vel::graphics
