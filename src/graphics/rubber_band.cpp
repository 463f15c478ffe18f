/*
 * Draws, moves and erases the rubber band by inversion, and passes mouse events on to it and to
 * the two hooks. Toggle is the only drawing step: each call paints the band rectangle once and
 * flips Visible. Every change of shape or point is therefore done as erase, change, redraw, which
 * leaves the canvas as it was once the band is hidden.
 */
#include "graphics/rubber_band.h"

#include <algorithm>

namespace vel::graphics {

void RubberBand::Init() {
  Typ = kNone;
  MouseMoveHook = nullptr;
  MouseUpHook = nullptr;
  Visible = false;
  BandPen = Pen{colours::kBlack, 1, PenStyle::Solid, PenMode::NotXor};
}

void RubberBand::SetTyp(std::uint8_t t) {
  const bool wasVisible = Visible;
  // The erase has to use the old shape; drawing the new shape instead would not cancel what is on
  // the canvas.
  if (wasVisible) Toggle();
  Typ = t;
  MouseMoveHook = nullptr;
  MouseUpHook = nullptr;
  if (wasVisible) Toggle();
}

void RubberBand::Start(std::int32_t x, std::int32_t y) {
  if (Visible) return;
  KursorAnchor = KursorPt = {x, y};
  Dragging = true;
  Toggle();
}

void RubberBand::MoveTo(std::int32_t x, std::int32_t y) {
  if (Visible) {
    Toggle();
    // The point changes only between the two toggles, so the first toggle inverts the old
    // rectangle back.
    KursorPt = {x, y};
    Toggle();
  } else {
    KursorPt = {x, y};
  }
}

PixelRect RubberBand::Area() const {
  if (KursorPt == KursorAnchor) return {};
  return PixelRect{KursorAnchor.X, KursorAnchor.Y, KursorPt.X, KursorPt.Y}.Normalized();
}

void RubberBand::Toggle() {
  if (canvas_ != nullptr) {
    Canvas& c = *canvas_;
    const Pen saved = c.pen;
    c.pen = BandPen;
    c.brush.Style = BrushStyle::Clear;
    const bool moved = KursorPt != KursorAnchor;
    if (moved && Typ == kRectangle) c.Rectangle(Area());
    c.pen = saved;
  }
  // Visible flips even without a canvas or with equal points, so toggles keep pairing up.
  Visible = !Visible;
}

void RubberBand::MouseDown(std::int32_t x, std::int32_t y) {
  if (!Visible) Start(x, y);
}

void RubberBand::MouseMove(std::int32_t x, std::int32_t y) {
  MoveTo(x, y);
  if (MouseMoveHook) MouseMoveHook();
}

void RubberBand::MouseUp() {
  if (Visible) Toggle();
  if (MouseUpHook) MouseUpHook();
  Dragging = false;
}

}  // namespace vel::graphics
