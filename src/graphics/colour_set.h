// The colours of the run diagrams: one set, filled at start-up by
// SetDefaultFarben and read by every painter, and the colour of a wagon by
// its axle load. Colours are $00BBGGRR values.
#pragma once

#include <cstdint>

#include "graphics/canvas.h"

class QPalette;

namespace vel::graphics {

// The desktop's colours that the diagrams use: the background of windows
// (the palette's Base) and the face of buttons (its Button).
struct SystemColours {
  TColor Window = colours::kWhite;
  TColor ButtonFace = 0xF0F0F0;
};
SystemColours SystemColoursFrom(const QPalette& palette);

// The profile line and the gradient band.
inline constexpr TColor kProfilFarbe = 0x0000C0;

struct ColourSet {
  TColor Axes = colours::kBlack;        // axes and axis labels
  TColor Background = colours::kWhite;  // background of the diagrams (the window colour)
  TColor Frame = colours::kNavy;        // frames of the profile view and the diagram area
  TColor BarvaWG1 = colours::kRed;      // first wagon group
  TColor BarvaWG2 = colours::kBlue;     // second wagon group
  TColor BarvaWGZug = colours::kBlue;   // train group
  TColor Speed = colours::kRed;         // replaced by the speed pen's colour when its axis is drawn
  TColor Acceleration = colours::kOlive;
  TColor Time = colours::kNavy;
  TColor EffectZones = colours::kPurple;
  TColor GroupLength = colours::kYellow;  // band of the group length
  TColor Profile = kProfilFarbe;
  TColor ButtonFace = 0xF0F0F0;  // base lines of the bands

  // The colours above, the background and the band base lines from the desktop.
  void SetDefaultFarben(const SystemColours& system);
};

// The axle-load class of a wagon: Trunc(axleLoad / 4), axle load in t.
std::int32_t AchsLastKlasse(double axleLoad);
// The body colour of a wagon of an axle-load class: $B5D5F4 up to class 1,
// then $86BAEE, $589FE7, $2985E0, $1B6ABA, $14508B for classes 2..6 (from
// 8, 12, 16, 20 and 24 t), black from class 7 (28 t).
TColor AchsLastFarbe(std::int32_t klasse);

}  // namespace vel::graphics
