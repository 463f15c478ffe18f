// What the graph window asks of the diagram it shows, beyond its paint
// procedure: the curves and pane transforms the measuring reads, the layout
// again after the graph settings changed, and the moves of the visible
// distance window that the window's buttons and its rectangle zoom make.
//
// The run diagram is shown through RunDiagramView (run_diagram_view.h), the
// optimisation diagram implements the interface itself. Distances are table
// positions (m); pixels those of the drawing.
#pragma once

#include <cstdint>

#include "graphics/curve_source.h"
#include "graphics/measure_pick.h"
#include "graphics/run_diagram.h"

namespace vel::graphics {

class ShownDiagram {
 public:
  virtual ~ShownDiagram() = default;

  // A picture has been shown (the paint procedure has something to draw).
  virtual bool Installed() const = 0;
  // The sequence positions whose curves are drawn and picked.
  virtual const CurveSource& Curves() const = 0;
  // The transforms of the last picture.
  virtual const PaneScales& Scales() const = 0;
  // The pointer above this row measures nothing.
  virtual std::int32_t DiagramTop() const = 0;
  // The tolerance runs of the positions count (the optimisation's diagram).
  virtual bool TolerancesCount() const = 0;
  // The curves of the time pane that are drawn (the picking takes only those).
  virtual DrawnTimeCurves TimeCurvesDrawn() const { return {}; }
  // The ranges again from the data shown (keeping those set by hand) and the
  // layout, after OK in the graph settings. The run diagram does nothing
  // here: the settings derive its ranges and lay it out themselves.
  virtual void LayoutAfterSettings() {}
  // After the picture on an output page: what the diagram writes into the
  // page beside it (the run diagram's values at the animation time).
  virtual void DrawOverPage() {}

  // The visible distance window: one step (two eighths of the window) on or
  // back, to the start or the end of the whole range, half or twice the
  // width, and from .. to (at least 10 m). Each repaints.
  virtual void StepForward() = 0;
  virtual void StepBack() = 0;
  virtual void GotoStart() = 0;
  virtual void GotoEnd() = 0;
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
  virtual void SetXBereich(double von, double bis) = 0;
};

// The transform of one pane axis as the measuring takes it.
inline LinearMap LinearOf(const AxisMapping& a) {
  return {a.Scale, a.PixelOffset - a.WorldOffset * a.Scale};
}
inline PaneTransforms TransformsOf(const PaneScales& s) {
  return {LinearOf(s.Distance), LinearOf(s.Time), LinearOf(s.Speed), LinearOf(s.Acceleration)};
}

}  // namespace vel::graphics
