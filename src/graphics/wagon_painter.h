// The wagon groups of the animation: each wagon a small side view (wheels,
// buffers, underframe and a body coloured by its axle load) standing on the
// hump profile at the group's head position, turned with the profile.
//
// Placing a group computes every wagon's pixel state (front axle point Px,
// direction CosW/SinW from the rear axle to the front axle, pixels per metre
// LangW, overhangs VorW/HinterW, body height HoheW, wheel radii RadX and the
// group's Rad) in the wagon objects; drawing and erasing use that state, so
// a group is erased exactly where it was drawn. Erasing draws it again in the
// background colour, which leaves no pixel behind because the drawing is
// aliased.
//
// Wagon coordinates: a along the wagon (pixels, positive toward its front),
// b upward. A point turns to x' = Trunc(a*CosW + b*SinW) + Px.X,
// y' = Trunc(a*SinW - b*CosW) + Px.Y; the start of a buffer line rounds x'
// to the nearest instead.
//
// The drawing state must hold the profile view's mapping (x: table
// positions, y: profile heights in mm).
#pragma once

#include <cstdint>

#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "graphics/hump_profile.h"
#include "sim/sim_data.h"
#include "sim/wagons.h"

namespace vel::graphics {

inline PixelPoint ToPixelPoint(const sim::PixelPoint& p) { return {p.X, p.Y}; }
inline sim::PixelPoint ToSimPixelPoint(const PixelPoint& p) { return {p.X, p.Y}; }

// The grey of the wheels.
inline constexpr TColor kWheelColour = colours::kGray;

// A point in wagon coordinates turned about the wagon's front axle point.
PixelPoint DrehPunkt(const sim::TWagenN& wagon, double a, double b);
// The same with x' rounded to the nearest (the start of a buffer line).
PixelPoint DrehPunktGerundet(const sim::TWagenN& wagon, double a, double b);

class WagonPainter {
 public:
  // background: the colour that erases. xSchritt: one eighth of the visible
  // distance window (m); referenceLength: the length of the first wagon of
  // the run diagram's group (m), which sizes the wheels of every group.
  WagonPainter(DrawingState& draw, const sim::VelData& graph, const ProfileHeights& heights,
               TColor background, double xSchritt, double referenceLength);

  // Head of the group at table position x: the pixel state of every wagon;
  // a group marked as drawn is drawn there.
  void SetWagenGruppeAtDist(sim::TWagenGruppeN& group, double x);
  // Every wagon with its pixel state (pen: the wagon's colour unless the
  // canvas pen already has the background colour, which erases).
  void DrawWagenGruppe(const sim::TWagenGruppeN& group);
  // Only a drawn group: drawn in the background colour; then not drawn.
  void EraseWagenGruppe(sim::TWagenGruppeN& group);
  // Erases a drawn group, places it at x and draws it in the group's colour.
  void MoveWagenGruppe(sim::TWagenGruppeN& group, double x);
  // Places the group at x and draws it in its colour, over whatever is
  // there (the group must have been erased or never drawn); then drawn.
  void DrawWagenGruppeAt(sim::TWagenGruppeN& group, double x);

 private:
  void PlaceWagon(sim::TWagenN& wagon, double x, std::int32_t rad);
  void DrawWagon(const sim::TWagenN& wagon, std::int32_t rad, bool erasing);

  DrawingState& draw_;
  const sim::VelData& g_;
  const ProfileHeights& heights_;
  TColor background_;
  double xSchritt_;
  double referenceLength_;
};

}  // namespace vel::graphics
