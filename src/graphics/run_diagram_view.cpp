/*
 * Forwards the graph window's queries to the context's run diagram and its buttons to the
 * context's run animation. The view keeps only the context reference, so every answer reflects the
 * diagram as it stands at the call.
 */
#include "graphics/run_diagram_view.h"

#include "graphics/run_animation.h"
#include "graphics/run_diagram.h"
#include "platform/checked.h"

namespace vel::graphics {

bool RunDiagramView::Installed() const { return ctx_.Diagram().Installed(); }
const CurveSource& RunDiagramView::Curves() const { return ctx_.Diagram().Curves(); }
const PaneScales& RunDiagramView::Scales() const { return ctx_.Diagram().Scales; }
std::int32_t RunDiagramView::DiagramTop() const { return ctx_.Diagram().Layout.DiagramTop; }

DrawnTimeCurves RunDiagramView::TimeCurvesDrawn() const {
  const ViewFlags& f = ctx_.Flags;
  // Each flag counts only together with the ones before it, so ShowLength without ShowTime gives
  // all three false.
  return {f.ShowTime, f.ShowTime && f.ShowLength, f.ShowTime && f.ShowLength && f.ShowWirkzonen};
}

void RunDiagramView::StepForward() { ctx_.Animation().StepVorwaerts(); }
void RunDiagramView::StepBack() { ctx_.Animation().StepRueckwaerts(); }
void RunDiagramView::GotoStart() { ctx_.Animation().GotoStart(); }
void RunDiagramView::GotoEnd() { ctx_.Animation().GotoEnde(); }
void RunDiagramView::ZoomIn() { ctx_.Animation().ZoomIn(); }
void RunDiagramView::ZoomOut() { ctx_.Animation().ZoomOut(); }
void RunDiagramView::SetXBereich(double von, double bis) { ctx_.Animation().SetXBereich(von, bis); }

void RunDiagramView::DrawOverPage() {
  RunDiagram& d = ctx_.Diagram();
  // The checks short-circuit, so AktResult is dereferenced only once the animation is shown and
  // the diagram is installed.
  if (!ctx_.Flags.ShowAnim || !d.Installed() || d.AktResult->NumVyst() < 1) return;
  const double t = d.Anim.AnimT;
  RunAnimation& anim = ctx_.Animation();
  anim.ShowAlfanumAtZeit(t);
  // The page's distance mapping is the one the picture just left.
  const sim::TVysledky& r = *d.AktResult;
  const double x = r.GetDistAtInd(r.GetIndAtZeit(t));
  const AxisMapping& m = d.Scales.Distance;
  // With PixelOffset 50, WorldOffset 100, Scale 2 and x 112.25, the column is 50 + 12.25 * 2 =
  // 74.5, which rounds half to even to 74.
  anim.DrawVertikale(RoundHalfEven(m.PixelOffset + (x - m.WorldOffset) * m.Scale));
}

}  // namespace vel::graphics
