// The animation of the run diagram and the moving of its distance window:
// the wagon groups at their position at an animation time, played in real
// time scaled by AnimZeitMasstab (simulated seconds per second), stepped row
// by row through the result, or sent to the start or the end; without the
// animation the same operations scroll and zoom the visible distance window.
// The value panel shows the run's values at the animation time and the
// event of the current row is marked on the profile.
//
// Playing is driven by the graph window's frame timer: PlayAnimation starts
// it, every Tick reads the monotonic clock and draws a frame when the
// animation time has moved on by AnimIntervall: frames fall on whole
// multiples of AnimIntervall, the last one on the result's SimZeitEnd. A tick
// after a new picture of a run, a stop, a step or the closing of the window
// (each bumps the animation epoch or sets AnimStop) ends the playing. Playing
// needs AnimIntervall and AnimZeitMasstab above 0.
//
// Each frame erases and redraws only the groups, the profile under them and
// the group markers; the whole picture is drawn again only when the distance
// window scrolls. Times s, positions m (table positions).
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <string>

#include "graphics/run_diagram.h"
#include "graphics/wagon_painter.h"

namespace vel::graphics {

// Seconds of a monotonic clock (any origin).
class AnimationClock {
 public:
  virtual ~AnimationClock() = default;
  virtual double Seconds() const = 0;
};

// The process's monotonic clock (unaffected by the time of day).
class MonotonicClock : public AnimationClock {
 public:
  MonotonicClock() { timer_.start(); }
  double Seconds() const override { return static_cast<double>(timer_.nsecsElapsed()) * 1e-9; }

 private:
  QElapsedTimer timer_;
};

// A clock that moves only when told (tests, and the driver that plays an
// animation frame by frame).
class ManualClock : public AnimationClock {
 public:
  double Seconds() const override { return now_; }
  void Set(double seconds) { now_ = seconds; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

// The text of the action panel for event code `code` with its parameter: the
// words of the event's text separated by single blanks and framed by blanks
// (" Einlauf Achse 3 auf Bremse 5 "); empty for code 7 and codes without a
// text.
std::string EventActionText(int code, double parameter);

// The smallest XSchritt that zooming in reaches (m): a window of 10 m.
inline constexpr double kMinXSchritt = 10.0 / 8.0;

class RunAnimation {
 public:
  RunAnimation(RunDiagram& diagram, const AnimationClock& clock);

  // The groups to time t (forward: searching the result forward from the
  // current row); scrolls the window when the group leaves it. Only with a host.
  void SetAnimationZeit(bool vorwaerts, double t);
  // Starts playing from AnimT (with the animation shown and both settings
  // above 0; nothing while the result has no steps).
  void PlayAnimation();
  // One tick of the frame timer.
  void Tick();
  void StopAnimation();
  bool Playing() const { return playing_; }
  // Wall-clock seconds between the ticks of the frame timer.
  double TickPeriod() const;

  void StepVorwaerts();
  void StepRueckwaerts();
  void GotoStart();
  void GotoEnde();
  void ZoomIn();
  void ZoomOut();
  // The visible distance window Von..Bis, at least 10 m wide.
  void SetXBereich(double von, double bis);

  // The value panel and the event marker at time t.
  void ShowAlfanumWerte(double t);
  // The values at time t written into the picture (for an exported picture).
  void ShowAlfanumAtZeit(double t);
  // Empties the action text and erases the event marker.
  void ClearCursor();

  // Exclusive-or marker lines in the diagram area: the group's last one is
  // removed and, when WegA is not 0, one drawn at WegA.
  void DrawGruppenMarke(sim::TWagenGruppeN& group);
  void DrawGruppenMarken();
  // The yellow exclusive-or cursor line: the last one removed, one drawn at
  // pixel x unless it is 0.
  void DrawCursorLinie(std::int32_t x);
  // A blue line at pixel x (x not 0).
  void DrawVertikale(std::int32_t x);

  // The second group's head at time t of the first group: waiting behind the
  // first group, pushed off at Vab, then along its own run offset by
  // Zeitversatz.
  double GetDist2WGAtZeit(double t) const;

 private:
  enum class Phase { Before, Main };

  sim::TVysledky& Result() { return *d_.AktResult; }
  const sim::VelData& Graph() const { return d_.Store().data; }
  ViewFlags& Flags();
  WagonPainter Wagons();
  bool Ready() const;
  void UpdateBackButtons();
  // The distance window: Xmin..Xmin + 8 XSchritt within the whole run.
  void SetWindowStart(double xmin, bool clipStart, bool clipEnd);
  void Repaint();
  bool Scroll(double x);
  void MoveGroups(double t, double x);
  // SetAnimationZeit; with `at` the first group's index is that one instead
  // of the one found by the time.
  void ShowFrame(bool vorwaerts, double t, const sim::TIndexR* at);
  void RemoveGruppenMarken();
  void RemoveMarke(sim::TWagenGruppeN& group);
  void Step(int direction);
  void Finish();
  void DrawEventMarker(double position, std::int32_t rad, std::int32_t scale, TColor colour);
  // The table position of the event of row `row` (false: none to mark).
  bool EventPosition(std::int32_t row, double& position) const;
  void EraseEventMarker();
  ValueTexts ValuesAt(double t) const;

  RunDiagram& d_;
  const AnimationClock& clock_;
  bool playing_ = false;
  std::uint64_t playEpoch_ = 0;
  Phase phase_ = Phase::Main;
  double startClock_ = 0.0;  // clock at the start of the phase (s)
  double startT_ = 0.0;      // AnimT at the start of the phase (s)
};

}  // namespace vel::graphics
