/*
 * Reads the active window (Base) and button colours from a Qt palette, resets a colour set with
 * them, and maps an axle load to its class and that class to a body colour.
 */
#include "graphics/colour_set.h"

#include <QPalette>
#include <array>

#include "graphics/painter_canvas.h"
#include "platform/checked.h"

namespace vel::graphics {

SystemColours SystemColoursFrom(const QPalette& palette) {
  return {FromQColor(palette.color(QPalette::Active, QPalette::Base)),
          FromQColor(palette.color(QPalette::Active, QPalette::Button))};
}

void ColourSet::SetDefaultFarben(const SystemColours& system) {
  *this = ColourSet{};
  Background = system.Window;
  ButtonFace = system.ButtonFace;
}

std::int32_t AchsLastKlasse(double axleLoad) { return Trunc(axleLoad / 4.0); }

TColor AchsLastFarbe(std::int32_t klasse) {
  static constexpr std::array<TColor, 6> kTable = {0xB5D5F4, 0x86BAEE, 0x589FE7,
                                                   0x2985E0, 0x1B6ABA, 0x14508B};
  if (klasse <= 1) return kTable[0];
  // Class k takes entry k - 1, so class 2 (from 8 t) takes the second.
  if (klasse <= 6) return kTable[static_cast<std::size_t>(klasse - 1)];
  return colours::kBlack;
}

}  // namespace vel::graphics
