// Text at an angle on the drawing state's canvas (the vertical labels of the
// bands and axes), in a rotating font of its own: Arial bold, 8 points at
// the start, of which only the height and the escapement change.
//
// Angles are radians, counter-clockwise positive; the escapement is the
// angle in tenths of a degree, rounded to the nearest with halves to even.
// The reference point of a text is the top-left corner of its unrotated
// cell; the text turns about it. Every operation saves the canvas font first
// and puts it back afterwards, so the painters' own font survives; the text
// takes the colour of the canvas font and the background rule of its brush.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/canvas.h"
#include "graphics/drawing_state.h"

namespace vel::graphics {

class RotatedText {
 public:
  explicit RotatedText(DrawingState& draw);

  // Only Height and Escapement change after the start.
  Font RotFont;
  // The canvas font saved by the last operation (Height 0 at the start).
  Font SavedFont;

  // The rotating font gets an em height of h pixels.
  void SetRotFontHeight(std::int32_t h);
  void SaveCanvasFont();
  // Width and height of text in the rotating font, along its own baseline.
  TextSize RotTextExtent(std::string_view text);
  void RotTextOut(std::int32_t x, std::int32_t y, std::string_view text, double angle);
  // Anchored at (x, y) like the drawing state's aligned text, the shifts
  // turned with the text; returns the pixel cell the turned text covers.
  PixelRect RotTextOutAligned(std::int32_t x, std::int32_t y, std::string_view text, double angle,
                              HAlign hAlign, VAlign vAlign);

  static double RadiansToDegrees(double x) { return x * 57.29577951308232; }
  // Round(angle * 572.9577951308232).
  static std::int32_t EscapementOf(double angle);

 private:
  // Selects the rotating font at `angle`, keeping the canvas font's colour.
  void SelectRotFont(double angle);
  void RestoreCanvasFont();

  DrawingState& draw_;
};

}  // namespace vel::graphics
