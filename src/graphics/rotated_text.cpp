/*
 * Draws and measures text in the rotating font on whatever canvas the drawing state targets. Each
 * operation first saves the canvas font into SavedFont and restores it afterwards. The rotating
 * font is copied onto the canvas with the canvas font's colour. The aligned variant turns the
 * alignment shifts with the text before drawing it and returns the cell the text covers.
 */
#include "graphics/rotated_text.h"

#include <cmath>

#include "platform/checked.h"

namespace vel::graphics {

RotatedText::RotatedText(DrawingState& draw) : draw_(draw) {
  RotFont.Face = "Arial";
  RotFont.SetSize(8);
  RotFont.Bold = true;
  // SavedFont keeps height 0 until the first operation saves the canvas font.
  SavedFont.Height = 0;
}

void RotatedText::SetRotFontHeight(std::int32_t h) { RotFont.Height = h; }

void RotatedText::SaveCanvasFont() { SavedFont = draw_.Target().font; }

// 572.957... is 1800 / pi, which turns radians into tenths of a degree; pi / 2 gives 900.
std::int32_t RotatedText::EscapementOf(double angle) { return RoundHalfEven(angle * 572.9577951308232); }

void RotatedText::SelectRotFont(double angle) {
  RotFont.Escapement = EscapementOf(angle);
  Canvas& c = draw_.Target();
  // RotFont itself is left untouched, so each selection takes the colour the canvas font has at
  // that moment.
  Font f = RotFont;
  f.Color = c.font.Color;
  c.font = f;
}

void RotatedText::RestoreCanvasFont() { draw_.Target().font = SavedFont; }

TextSize RotatedText::RotTextExtent(std::string_view text) {
  SaveCanvasFont();
  Canvas& c = draw_.Target();
  // Measuring does not call SelectRotFont, so it uses whatever escapement RotFont last had.
  Font f = RotFont;
  f.Color = c.font.Color;
  c.font = f;
  const TextSize size = c.TextExtent(text);
  RestoreCanvasFont();
  return size;
}

void RotatedText::RotTextOut(std::int32_t x, std::int32_t y, std::string_view text, double angle) {
  SaveCanvasFont();
  SelectRotFont(angle);
  draw_.Target().TextOut(x, y, text);
  RestoreCanvasFont();
}

PixelRect RotatedText::RotTextOutAligned(std::int32_t x, std::int32_t y, std::string_view text, double angle,
                                         HAlign hAlign, VAlign vAlign) {
  SaveCanvasFont();
  SelectRotFont(angle);
  Canvas& c = draw_.Target();
  const TextSize size = c.TextExtent(text);
  // along is the hAlign value times half the width, and across is (2 - vAlign) times half the
  // height. At angle 0 (cos 1, sin 0) the shifts reduce to dx = -along and dy = -across.
  const double along = static_cast<int>(hAlign) * size.Width / 2.0;
  const double across = (2 - static_cast<int>(vAlign)) * size.Height / 2.0;
  const double cs = std::cos(angle), sn = std::sin(angle);
  // Back along the baseline (cos, -sin) by `along`, up the cell (-sin, -cos)
  // by `across`.
  const std::int32_t dx = -RoundHalfEven(cs * along) - RoundHalfEven(sn * across);
  const std::int32_t dy = RoundHalfEven(sn * along) - RoundHalfEven(cs * across);
  const PixelPoint at{CheckedAdd(x, dx), CheckedAdd(y, dy)};
  c.TextOut(at.X, at.Y, text);
  // The cell is computed from the shifted point and the escapement on the canvas before the font
  // is restored, so it matches the turned cell of the text as drawn.
  const PixelRect cell = TurnedTextCell(at, size, c.font.Escapement);
  RestoreCanvasFont();
  return cell;
}

}  // namespace vel::graphics
