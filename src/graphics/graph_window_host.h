// What the run diagram and its animation ask of the graph window: its
// screen picture, repainting, the state of its buttons, the value, action
// and legend panels over the picture, and the frame timer of the animation.
// The graph window implements it; tests and the command-line driver use
// their own. While the window is closed the diagram has no host, and every
// operation that needs the window does nothing.
//
// Pixels are those of the screen picture (the paint panel's client area).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/canvas.h"
#include "platform/translation.h"

namespace vel::graphics {

// The heading of the value panel (and of the values written into an
// exported picture).
inline constexpr const char* kValuePanelHeading =
    VEL_TRANSLATE_NOOP("vel::graphics::TGrPlocha", "Weg [m]   Beschl [m/s2]  Geschw [m/s]    Zeit [s] ");
// The value panel's design size.
inline constexpr std::int32_t kValuePanelWidth = 241;
inline constexpr std::int32_t kValuePanelHeight = 52;

// The buttons of the graph window as a repaint of the run diagram shows them.
struct RunButtonStates {
  bool ZoomEnabled = true;  // zoom in, zoom out, rectangle zoom (and the latter released)
  bool Zeit = false, Geschw = false, Beschl = false, Laenge = false;
  bool ZweiteWG = false, Animation = false, Gleis = false;
  std::string ArrowText;  // "↓" with ShowUp, else "↑"
  bool ArrowVisible = false;
  bool operator==(const RunButtonStates&) const = default;
};

// The buttons of the graph window as the optimisation diagram shows them:
// time only (down), no speed, acceleration, length, second group,
// animation, play or track buttons; zoom enabled; the moves of the distance
// window enabled where the window can move.
struct OptimButtonStates {
  bool Back = false;     // to start, step back
  bool Forward = false;  // step forward, to end
  bool operator==(const OptimButtonStates&) const = default;
};

// The texts of the value panel and the colours of the two groups' rows.
struct ValueTexts {
  std::string Weg1, Beschl1, Geschw1, Zeit;
  TColor Colour1 = colours::kBlack;
  bool Second = false;  // the second group's row is filled
  std::string Weg2, Beschl2, Geschw2;
  TColor Colour2 = colours::kBlack;
  bool operator==(const ValueTexts&) const = default;
};

class GraphWindowHost {
 public:
  virtual ~GraphWindowHost() = default;

  // The screen picture and its size (the paint panel's client area).
  virtual Canvas& ScreenCanvas() = 0;
  virtual std::int32_t ClientWidth() const = 0;
  virtual std::int32_t ClientHeight() const = 0;
  // A full picture through the installed paint procedure.
  virtual void RefreshObraz() = 0;
  // Shows what was drawn into the picture since the last refresh or call.
  virtual void ShowChanges() = 0;

  // The window shows the run diagram from now on (its mode for saving the
  // view flags and for repaints from the results).
  virtual void SetRunDiagramMode() = 0;
  // A new diagram replaces the picture: whatever the window drew over the
  // old one (measuring boxes) is dropped without being restored.
  virtual void NewPicture() {}
  // Animation, to start, step back, play, stop, step forward, to end.
  virtual void NastavAnimationButtons(bool allowed) = 0;
  // To start and step back.
  virtual void SetBackButtonsEnabled(bool enabled) = 0;
  virtual void ShowRunButtons(const RunButtonStates& states) = 0;
  virtual void ShowOptimButtons(const OptimButtonStates& /*states*/) {}

  // The value panel at the paint panel's top right (8 pixels below its top).
  virtual void SetPosToPanelAlfanum() = 0;
  // The value panel at x (its height, shown or hidden) and the action panel
  // 16 pixels left of it.
  virtual void PlaceValuePanels(std::int32_t x, std::int32_t valueHeight, bool visible) = 0;
  virtual void ShowValuePanel(bool visible) = 0;
  virtual void ShowActionPanel(bool visible) = 0;
  virtual void SetValueTexts(const ValueTexts& texts) = 0;
  // The action text ("" empties it).
  virtual void SetActionText(const std::string& text) = 0;
  // The legend of the exit speeds with its top-right corner at (right, top), shown.
  virtual void PlaceLegend(std::int32_t right, std::int32_t top) = 0;

  // The frame timer of the animation: Tick of the animation every period
  // (seconds of wall-clock time) until stopped.
  virtual void StartFrameTimer(double periodSeconds) = 0;
  virtual void StopFrameTimer() = 0;
};

}  // namespace vel::graphics
