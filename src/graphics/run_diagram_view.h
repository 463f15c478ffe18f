// The run diagram as the graph window shows it: its two positions and pane
// transforms for the measuring, and the
// window's step, start, end and zoom buttons, which move the animation when
// it is shown and otherwise scroll and zoom the distance window. On an
// output page it writes the values at the animation time and marks the
// first group's place with a blue line.
#pragma once

#include "graphics/graph_context.h"
#include "graphics/shown_diagram.h"

namespace vel::graphics {

class RunDiagramView : public ShownDiagram {
 public:
  explicit RunDiagramView(GraphContext& context) : ctx_(context) {}

  bool Installed() const override;
  const CurveSource& Curves() const override;
  const PaneScales& Scales() const override;
  std::int32_t DiagramTop() const override;
  bool TolerancesCount() const override { return false; }
  // The time pane with the time diagram; tails with the group length, the
  // effect-zone marks with both the length and the zones switched on.
  DrawnTimeCurves TimeCurvesDrawn() const override;

  void StepForward() override;
  void StepBack() override;
  void GotoStart() override;
  void GotoEnd() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void SetXBereich(double von, double bis) override;

  // With the animation shown: the values at the animation time and the line
  // at the first group.
  void DrawOverPage() override;

 private:
  GraphContext& ctx_;
};

}  // namespace vel::graphics
