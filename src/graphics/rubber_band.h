// The rubber band that follows the mouse over a drawing while a button is
// held (the rectangle zoom of the graph window), and the routing of the
// drawing's mouse events to the tool that is active through two hooks.
//
// The band is drawn by inverting: a black one-pixel NotXor pen, so that
// drawing it a second time with the same corners puts every pixel back. Its
// rectangle spans the anchor (where the button went down) and the current
// point, in any drag direction, with the larger corner exclusive. With shape
// 0 nothing is drawn, but Visible still follows the button.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/canvas.h"

namespace vel::graphics {

class RubberBand {
 public:
  static constexpr std::uint8_t kNone = 0;
  static constexpr std::uint8_t kRectangle = 4;

  // The band draws on canvas (which may change between drags; null: none).
  void SetCanvas(Canvas* canvas) { canvas_ = canvas; }

  // Shape 0, no hooks, not visible; the band's pen black, solid, 1, NotXor.
  void Init();
  // Erases a visible band, takes the shape t and clears both hooks (the
  // caller installs its own afterwards), then draws the band again when it
  // was visible.
  void SetTyp(std::uint8_t t);
  // Begins a drag at (x, y) unless the band is visible.
  void Start(std::int32_t x, std::int32_t y);
  // Follows the mouse: erases and redraws a visible band, else only moves the
  // current point.
  void MoveTo(std::int32_t x, std::int32_t y);
  // Draws or erases the band (nothing when the two points are equal) and
  // inverts Visible. The canvas's pen is put back; its brush stays clear.
  void Toggle();

  // The mouse on the drawing: down starts a drag, move follows it and runs
  // the move hook, up erases the band, runs the up hook and ends the drag.
  void MouseDown(std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseUp();

  // The rectangle the band covers now (empty when its points are equal).
  PixelRect Area() const;

  bool Visible = false;
  bool Dragging = false;
  std::uint8_t Typ = kNone;
  Pen BandPen{colours::kBlack, 1, PenStyle::Solid, PenMode::NotXor};
  PixelPoint KursorPt;
  PixelPoint KursorAnchor;
  // Empty hooks do nothing.
  std::function<void()> MouseMoveHook;
  std::function<void()> MouseUpHook;

 private:
  Canvas* canvas_ = nullptr;
};

}  // namespace vel::graphics
