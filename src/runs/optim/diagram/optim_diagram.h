// The optimisation diagram: a time-distance picture of the optimisation's
// sequence. Every position's group is drawn shifted by its start time: the
// band of its length, its head and tail curves, the tolerance runs where
// they are switched on, and the marks of the effect zones it passes; below
// the distance axis the retarders with their numbers and exit speeds; the
// minimal time reserves between successive groups as bars coloured by size
// with the overall minimum written out. In the Einfaedeln sequence the
// picture follows the reference, gap, test, gap, reference order and adds
// the run-out of the three groups at the exit speed of comparison.
//
// ZeichneOptim lays the picture out on the host's screen picture and
// installs the painter as the paint procedure of the graph context's drawing
// state; the painter draws on whatever canvas is current then (the screen,
// or the page frame while the context is printing), so that graph output can
// draw the same picture.
//
// As the diagram the graph window shows, it moves the visible distance
// window (DistVon..DistBis, 8 XSchritt wide within XVollVon..XVollBis) for
// the window's buttons; it has no animated group, so zooming keeps the
// window's left edge. Every move lays the picture out again and repaints.
//
// Reads the slots, the sequence, the reserves and the track of the
// simulation data (effect zones, retarders, Xnull, Vab); writes the graph
// context's ranges (DistVon, DistBis, DistSchritt, ZeitVon, ZeitBis), which
// the run diagram shares. Distances are table positions (m), times s; time grows down.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "graphics/graph_context.h"
#include "graphics/graph_window_host.h"
#include "graphics/run_diagram.h"
#include "graphics/shown_diagram.h"
#include "runs/optim/diagram/optim_curve_source.h"
#include "runs/optim/optim_slots.h"
#include "runs/optim/optim_state.h"
#include "sim/sim_store.h"

namespace vel::optim {

class OptimDiagram : public graphics::ShownDiagram {
 public:
  OptimDiagram(graphics::GraphContext& context, sim::SimulationStore& store, const OptimSlots& optSlots,
               OptimState& state);

  // The window that shows the diagram; null while it is closed.
  void SetHost(graphics::GraphWindowHost* host) { host_ = host; }
  graphics::GraphWindowHost* Host() const { return host_; }

  // Shows the diagram of the current sequence on the host (which must be
  // set): einfaedeln chooses the Einfaedeln picture (the window shows its
  // Einfaedeln panel). Returns the caption for the graph window. Every
  // position 1..ZugfolgeLaenge must hold a slot (std::logic_error otherwise).
  std::string ZeichneOptim(bool einfaedeln);
  // The distance and time ranges of the sequence.
  void SetOptimBereiche();
  // The pixel layout of the time pane (also after a change of the settings).
  void LayoutOptimDiagramm();
  // The two painters; each draws the whole picture on the current canvas.
  void PaintOptimNachfolge();
  void PaintOptimEinfaedeln();
  bool Installed() const override { return installed_; }
  bool Einfaedeln() const { return einfaedeln_; }

  const graphics::CurveSource& Curves() const override { return curves_; }
  // The transforms of the last picture, for picking and measuring.
  const graphics::PaneScales& Scales() const override { return scales_; }
  // The measuring takes points anywhere in the drawing.
  std::int32_t DiagramTop() const override { return 0; }
  // Tolerance runs count while the optimisation window exists.
  bool TolerancesCount() const override { return state_.OptimAktiv; }
  // The layout and the distance step again (the time range follows the
  // settings at every picture); the window repaints afterwards.
  void LayoutAfterSettings() override;

  // The moves of the distance window; nothing before the picture is shown.
  // Steps go 2 XSchritt on or back; zooming halves XSchritt (not below
  // graphics::kMinXSchritt, a 10 m window) or doubles it up to XSchrittVoll.
  void StepForward() override;
  void StepBack() override;
  void GotoStart() override;
  void GotoEnd() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void SetXBereich(double von, double bis) override;
  // The range values shared with the run diagram.
  double XVollVon = 0.0, XVollBis = 0.0, TMin = 0.0, TMax = 0.0, XSchritt = 0.0, XSchrittVoll = 0.0;

 private:
  // The picture a frame is drawn for: its time range ends where the
  // evaluation ends (Nachfolge) or at the window's right end (Einfaedeln).
  enum class RahmenMode { Nachfolge = 2, Einfaedeln = 5 };
  // Frame, axes and ranges.
  void DrawOptimRahmen(RahmenMode mode);
  // Room left of the window for the groups' tails (m, 0 or negative). The
  // curves begin at the window's start (at their first point when the window
  // starts at 0 and they before it), so a tail reaches at most one group
  // length further left; a window zoomed in far from the start needs no more.
  double TailRoom() const;
  // The time range of the evaluated positions over the window: from the
  // first position's time at the window's start to the later of its time at
  // the window's end and the last position's time where the picture ends
  // (the evaluation's end plus the group length for Nachfolge, the window's
  // end for Einfaedeln).
  std::pair<double, double> AutomaticTimeRange(RahmenMode mode) const;
  // With the automatic distance division: the step for DistVon..DistBis
  // over the laid-out pane.
  void ComputeDistanceStep();
  // The window from xmin, 8 XSchritt wide, within XVollVon..XVollBis (its
  // start first); then laid out and repainted.
  void MoveWindow(double xmin);
  void ShowWindow();
  void DrawWirkzone(int i);
  void DrawZoneMarks(int i, double t0);
  void DrawRunOut(int i, double t0, double D);
  // The run-out of a group in pixels: from its point p0 where it slowed to
  // the exit speed of comparison to p1 at the window's end D plus its length
  // L; slope is the pixels right per row down, xD the column of D.
  struct RunOut {
    graphics::PixelPoint p0, p1;
    std::int32_t L = 0;
    double slope = 0.0;
    std::int32_t xD = 0;
  };
  void DrawRunOutBand(const RunOut& r);
  void DrawRunOutOutline(const RunOut& r);
  // The distance position i covers at the exit speed of comparison in the
  // time difference to the group in front, drawn from the pen's position.
  void DrawComparisonDistance(int i, std::int32_t row);
  void DrawZeitReserven();
  void DrawBremsMarken();
  graphics::PageFrame Frame() const;
  void CheckSequence() const;

  graphics::GraphContext& context_;
  sim::SimulationStore& store_;
  const OptimSlots& slots_;
  OptimState& state_;
  SlotCurveSource curves_;
  graphics::GraphWindowHost* host_ = nullptr;
  graphics::PaneScales scales_;
  bool installed_ = false;
  bool einfaedeln_ = false;
  // Layout of the time pane.
  std::int32_t paneTop_ = 0, paneBottom_ = 0, rightMargin_ = 0, leftMargin_ = 3, topMargin_ = 3;
  double maxLength_ = 0.0;  // the longest group of the sequence
};

}  // namespace vel::optim
