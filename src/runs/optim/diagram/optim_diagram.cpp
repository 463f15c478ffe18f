/*
 * Draws the optimisation diagram, time against table position, for the sequence's positions in one
 * of two pictures chosen by the flag given to ZeichneOptim. ZeichneOptim checks the sequence,
 * installs a paint callback on the screen canvas, sets the full distance and time ranges through
 * SetOptimBereiche and shows the window. Each repaint then runs DrawOptimRahmen for layout, frame,
 * scales and axes, paints each position's curves, and ends with DrawBremsMarken, which also draws
 * the time reserves and the groups' names. The window's moves and zooms keep it at eight XSchritt
 * inside XVollVon..XVollBis. The painters share context_.Ranges and context_.Draw: DrawWirkzone
 * narrows DistBis per position and its caller restores it.
 */
#include "runs/optim/diagram/optim_diagram.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "graphics/picture_texts.h"
#include "graphics/plotters.h"
#include "graphics/run_animation.h"
#include "platform/checked.h"
#include "platform/number_text.h"
#include "runs/optim/curves.h"
#include "runs/optim/optim_texts.h"
#include "runs/optim/reserves.h"

namespace vel::optim {

namespace {

using graphics::Canvas;
using graphics::DrawingState;
using graphics::HAlign;
using graphics::PixelPoint;
using graphics::GraphRanges;
using graphics::Plotter;
using graphics::TPointR;
using graphics::VAlign;
namespace colours = graphics::colours;
namespace picture_texts = graphics::picture_texts;
using picture_texts::PictureText;

// The time of a run at distance x as the painters clip their curves: the
// step j from 1 on whose next distance is the first not below x, linear on
// that step when x lies inside it, else the time of step j.
double TimeUpTo(const CurveRef& c, double x) {
  const int n = c.N;
  // A run without steps gives 0; for n = 1 both the loop and the interpolation are skipped and
  // zeit[1] comes back.
  if (n < 1) return 0.0;
  const sim::TPole3000& dist = *c.Dist;
  const sim::TPole3000& zeit = *c.Zeit;
  // j stops at n, so dist[n+1] is never read, and beyond the last point the time of step n is
  // held, not extrapolated as TimeOfPassage does. Example: dist 0,10,20 with zeit 0,5,10 give 7.5
  // at x = 15 (j = 2) and 10 at x = 30; before the first point, or on a step of equal distances,
  // zeit[j] is returned.
  int j = 1;
  while (j < n && x > dist[j + 1]) ++j;
  if (j < n && x > dist[j] && dist[j + 1] > dist[j])
    return zeit[j] + (x - dist[j]) * (zeit[j + 1] - zeit[j]) / (dist[j + 1] - dist[j]);
  return zeit[j];
}

// The first step j (from 1, at most n) at which `more` stops holding.
template <typename Pred>
int AdvanceWhile(int n, Pred more) {
  // more is only called for j < n, so a predicate reading index j + 1 stays within 1..n; n of 1 or
  // less gives 1 without calling it.
  int j = 1;
  while (j < n && more(j)) ++j;
  return j;
}

}  // namespace

OptimDiagram::OptimDiagram(graphics::GraphContext& context, sim::SimulationStore& store,
                           const OptimSlots& optSlots, OptimState& state)
    : context_(context), store_(store), slots_(optSlots), state_(state), curves_(optSlots, state) {}

// Throws unless the sequence has 1..kPositions positions, each holding a slot number 1..kSlots;
// TailRoom and AutomaticTimeRange index slots through these entries without checks of their own.
void OptimDiagram::CheckSequence() const {
  const sim::SequenceState& f = state_.Folge;
  if (f.ZugfolgeLaenge < 1 || f.ZugfolgeLaenge > kPositions)
    throw std::logic_error("the optimisation diagram needs a sequence");
  for (int i = 1; i <= f.ZugfolgeLaenge; ++i)
    if (f.Zugfolge[i] < 1 || f.Zugfolge[i] > kSlots)
      throw std::logic_error("the optimisation diagram needs a slot at every position");
}

std::string OptimDiagram::ZeichneOptim(bool einfaedeln) {
  if (host_ == nullptr) throw std::logic_error("the optimisation diagram needs the graph window");
  CheckSequence();
  GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  // The paint callback reads einfaedeln_ on every repaint, so the picture shown is the one of the
  // latest call; installed_ lets the window moves and LayoutAfterSettings act.
  einfaedeln_ = einfaedeln;
  context_.Printing = false;
  host_->ShowValuePanel(false);
  host_->ShowActionPanel(false);

  DrawingState& draw = context_.Draw;
  Canvas& screen = host_->ScreenCanvas();
  draw.SetDrawTarget(&screen, host_->ClientWidth(), host_->ClientHeight(), [this] {
    if (einfaedeln_)
      PaintOptimEinfaedeln();
    else
      PaintOptimNachfolge();
  });
  installed_ = true;
  host_->NewPicture();
  context_.Pens.InitPens(screen.pen, context_.Colours);
  draw.InitViewport();

  // An OptimXMax of 0 counts as unset and becomes the end of slot 3's nominal run, or slot 1's for
  // fewer than three positions; these are slot numbers, not positions. It must be set before
  // SetOptimBereiche, whose TMax is read up to OptimXMax.
  if (state_.OptimXMax == 0.0) {
    const sim::TSimFallOpt& s = slots_.Slot(f.ZugfolgeLaenge >= 3 ? 3 : 1);
    if (s.NVystF > 0) state_.OptimXMax = s.DistF[s.NVystF];
  }
  SetOptimBereiche();
  // With Einfaedeln and a positive VAuslauf the time range gets room for the run-out: DistBis 400,
  // XRef 250 and VAuslauf 5 add 30 s to ZeitBis.
  if (einfaedeln && state_.VAuslauf > 0.0) ranges.ZeitBis += (ranges.DistBis - state_.XRef) / state_.VAuslauf;

  graphics::ViewFlags& flags = context_.Flags;
  flags.ShowAnim = flags.ShowTrack = flags.ShowAccel = flags.ShowSpeed = false;
  flags.ShowTime = true;
  ShowWindow();
  return texts::DiagramCaption(einfaedeln, f.ZugfolgeLaenge);
}

void OptimDiagram::ComputeDistanceStep() {
  // Only with the automatic distance step; a result of 0 or less keeps the previous DistSchritt.
  if (!context_.Auto.AutoDistSchritt) return;
  const DrawingState& draw = context_.Draw;
  GraphRanges& ranges = context_.Ranges;
  double a = ranges.DistVon, b = ranges.DistBis;
  const double step =
      graphics::CalcAchsenTeilung(a, b, draw.X1 - draw.X0, true, draw.DrawWidth, draw.DrawHeight);
  if (step > 0.0) ranges.DistSchritt = step;
}

void OptimDiagram::ShowWindow() {
  // Layout comes first because ComputeDistanceStep reads the X0..X1 width it sets.
  LayoutOptimDiagramm();
  ComputeDistanceStep();
  if (host_ != nullptr) host_->RefreshObraz();
}

void OptimDiagram::LayoutAfterSettings() {
  // Before ZeichneOptim has installed the diagram, changed settings lay out nothing here.
  if (!installed_) return;
  LayoutOptimDiagramm();
  ComputeDistanceStep();
}

// ---- the distance window ---------------------------------------------------------------

void OptimDiagram::MoveWindow(double xmin) {
  GraphRanges& ranges = context_.Ranges;
  // The window is eight XSchritt wide, cut at XVollBis and clamped into the full range; the upper
  // clamp comes first, so a full range narrower than the window starts at XVollVon. Example: full
  // range 0..800 with XSchritt 50 and xmin 500 gives the window 400..800.
  const double width = 8.0 * XSchritt;
  xmin = std::min(xmin, XVollBis - width);
  xmin = std::max(xmin, XVollVon);
  ranges.DistVon = xmin;
  ranges.DistBis = std::min(xmin + width, XVollBis);
  ShowWindow();
}

void OptimDiagram::StepForward() {
  // Each step moves the window by two of its eight XSchritt, a quarter of its width.
  if (installed_) MoveWindow(context_.Ranges.DistVon + 2.0 * XSchritt);
}

void OptimDiagram::StepBack() {
  if (installed_) MoveWindow(context_.Ranges.DistVon - 2.0 * XSchritt);
}

void OptimDiagram::GotoStart() {
  if (installed_) MoveWindow(XVollVon);
}

void OptimDiagram::GotoEnd() {
  if (installed_) MoveWindow(XVollBis - 8.0 * XSchritt);
}

void OptimDiagram::ZoomIn() {
  if (!installed_) return;
  // Halving stops at kMinXSchritt; when that bound gives no smaller step nothing changes. The left
  // edge stays and MoveWindow re-clamps the narrower window.
  const double halved = std::max(XSchritt / 2.0, graphics::kMinXSchritt);
  if (!(halved < XSchritt)) return;
  XSchritt = halved;
  MoveWindow(context_.Ranges.DistVon);
}

void OptimDiagram::ZoomOut() {
  // At the full width XSchrittVoll there is nothing to zoom out, and doubling is capped there.
  if (!installed_ || XSchrittVoll <= XSchritt) return;
  XSchritt = std::min(2.0 * XSchritt, XSchrittVoll);
  MoveWindow(context_.Ranges.DistVon);
}

void OptimDiagram::SetXBereich(double von, double bis) {
  if (!installed_) return;
  GraphRanges& ranges = context_.Ranges;
  ranges.DistVon = von;
  // A window narrower than 10 m is widened to 10 m; XSchritt becomes an eighth of the width so
  // later moves and zooms keep it. These values are not clamped into XVollVon..XVollBis.
  ranges.DistBis = std::max(bis, von + 10.0);
  XSchritt = (ranges.DistBis - ranges.DistVon) / 8.0;
  ShowWindow();
}

void OptimDiagram::SetOptimBereiche() {
  const sim::VelData& g = store_.data;
  GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  const sim::TSimFallOpt& first = slots_.Slot(1);
  // The full range starts at 0, or, when slot 1's run starts at a negative position, that far left
  // less its group length SxF, so the whole group fits.
  double xmin = 0.0;
  if (first.NVystF > 0 && first.DistF[1] < 0.0) xmin = first.DistF[1] - first.SxF;
  // It ends at the last retarder's Xbu shifted by Xnull, or at slot 1's run end when that lies
  // further right; eight XSchrittVoll span it exactly, the width ZoomOut returns to.
  double xmax = g.Inxbr >= 1 ? g.Xbu[g.Inxbr] + g.Xnull : 0.0;
  if (first.NVystF > 0) xmax = std::max(xmax, first.DistF[first.NVystF]);
  XVollVon = ranges.DistVon = xmin;
  XVollBis = ranges.DistBis = xmax;
  XSchritt = XSchrittVoll = (xmax - xmin) / 8.0;

  // TMin is the start time of the first shown position; k steps back from ZugfolgeBis over empty
  // positions to the last one holding a slot.
  const int von = std::clamp(f.ZugfolgeVon, 1, kPositions);
  TMin = f.ZFolgeStart[von];
  int k = std::clamp(f.ZugfolgeBis, von, kPositions);
  while (k > von && f.Zugfolge[k] == 0) --k;
  TMax = TMin;
  if (f.Zugfolge[k] > 0) {
    const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[k]);
    // TMax is that slot's time at its last step not beyond OptimXMax + SxF, plus its start, with
    // 5% room: ZeitF[j] 40 s and start 20 s give 63 s. A run without steps leaves j at 0 and TMax
    // at TMin, as does a range of empty positions.
    int j = s.NVystF;
    while (j > 1 && s.DistF[j] > state_.OptimXMax + s.SxF) --j;
    if (j >= 1) TMax = (s.ZeitF[j] + f.ZFolgeStart[k]) * 1.05;
  }
  ranges.ZeitVon = TMin;
  ranges.ZeitBis = TMax;
}

graphics::PageFrame OptimDiagram::Frame() const {
  const DrawingState& draw = context_.Draw;
  // A print uses the page's frame; the screen keeps 3 px margins and a drawing 4 px smaller than
  // the client area.
  if (context_.Printing) return context_.PageFrame;
  return {draw.ClientWidth - 4, draw.ClientHeight - 4, 3, 3};
}

void OptimDiagram::LayoutOptimDiagramm() {
  DrawingState& draw = context_.Draw;
  const GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  Canvas& c = draw.Target();
  const std::int32_t fs = c.font.Size();
  // The rotated font's height is capped at 255.
  context_.Rot.SetRotFontHeight(std::min<std::int32_t>(fs, 255));
  const graphics::PageFrame frame = Frame();
  draw.DrawWidth = frame.DrawWidth;
  draw.DrawHeight = frame.DrawHeight;
  leftMargin_ = frame.LeftMargin;
  topMargin_ = frame.TopMargin;

  // maxLength_ is the longest group length SxF among the sequence's positions; the pane leaves
  // that much room left of DistVon.
  maxLength_ = 0.0;
  for (int i = 1; i <= std::min(f.ZugfolgeLaenge, kPositions); ++i)
    if (f.Zugfolge[i] > 0) maxLength_ = std::max(maxLength_, slots_.Slot(f.Zugfolge[i]).SxF);

  // Above the pane two text rows and a font size hold the axis captions, below it 1.5 font sizes;
  // right of it the time caption's width plus a font size.
  const std::int32_t th = c.TextHeight("Ay");
  const std::int32_t top = 2 * th + fs;
  const std::int32_t bottom = RoundHalfEven(1.5 * fs);
  rightMargin_ = c.TextWidth(PictureText(picture_texts::kZeit)) + fs;

  // Two passes: the first scale spans DistVon - maxLength_..DistBis over X0..X1 only to turn
  // maxLength_ into pixels; X0 then moves right by that length plus 2 px and the scale is redone
  // over the window itself, leaving room for groups drawn behind their fronts at offset -SxF.
  draw.X0 = leftMargin_;
  draw.X1 = draw.DrawWidth - rightMargin_;
  draw.Xmin = ranges.DistVon - maxLength_;
  draw.Xmax = ranges.DistBis;
  draw.UpdateScale();
  draw.X0 = leftMargin_ + draw.WorldLenToPixels(maxLength_) + 2;
  draw.Xmin = ranges.DistVon;
  draw.UpdateScale();
  paneTop_ = topMargin_ + top;
  // DrawWidth and DrawHeight are the drawing's right and bottom edges (a
  // page's frame lies inside the page, its top margin above it).
  paneBottom_ = draw.DrawHeight - bottom;
  // On screen the value and action panels stay hidden and the action text empty after each layout.
  if (host_ != nullptr && !context_.Printing) {
    host_->ShowValuePanel(false);
    host_->ShowActionPanel(false);
    host_->SetActionText("");
  }
}

double OptimDiagram::TailRoom() const {
  const GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  // Returns 0 or less: the furthest that any position's group tail, its curve start less SxF and 2
  // m, reaches left of DistVon. The run's own start is used only when the window starts at 0 and
  // the run at a negative position. Example: DistVon 0, DistF[1] -20 and SxF 30 give -52 m.
  double room = 0.0;
  for (int i = 1; i <= f.ZugfolgeLaenge; ++i) {
    const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
    if (s.NVystF < 1) continue;
    const double curveStart = (ranges.DistVon == 0.0 && s.DistF[1] < 0.0) ? s.DistF[1] : ranges.DistVon;
    room = std::min(room, std::max(s.DistF[1], curveStart) - s.SxF - 2.0 - ranges.DistVon);
  }
  return room;
}

std::pair<double, double> OptimDiagram::AutomaticTimeRange(RahmenMode mode) const {
  const GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  // Positions are clamped into the sequence. lo is the first shown position's time at the step
  // where its run reaches DistVon, hi at the step reaching DistBis, both plus its start time and
  // read at steps without interpolation.
  const int von = std::clamp(f.ZugfolgeVon, 1, f.ZugfolgeLaenge);
  const int bis = std::clamp(f.ZugfolgeBis, von, f.ZugfolgeLaenge);
  const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[von]);
  const int n = s.NVystF;
  double lo = 0.0, hi = 0.0;
  if (n > 0) {
    lo = s.ZeitF[AdvanceWhile(n, [&](int j) { return ranges.DistVon > s.DistF[j + 1]; })] + f.ZFolgeStart[von];
    hi = s.ZeitF[AdvanceWhile(n, [&](int j) { return ranges.DistBis > s.DistF[j]; })] + f.ZFolgeStart[von];
  }
  // The last shown position may end later: with Nachfolge its run is read up to OptimXMax + SxF,
  // otherwise up to DistBis, and hi takes the later time.
  const sim::TSimFallOpt& u = slots_.Slot(f.Zugfolge[bis]);
  if (u.NVystF > 0) {
    const double x = mode == RahmenMode::Nachfolge ? state_.OptimXMax + u.SxF : ranges.DistBis;
    hi = std::max(
        hi, u.ZeitF[AdvanceWhile(u.NVystF, [&](int j) { return x > u.DistF[j]; })] + f.ZFolgeStart[bis]);
  }
  return {lo, hi};
}

void OptimDiagram::DrawOptimRahmen(RahmenMode mode) {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = context_.Ranges;
  const graphics::ColourSet& col = context_.Colours;
  // Layout is redone on each paint, as Frame and the font differ between screen and print.
  LayoutOptimDiagramm();
  Canvas& c = draw.Target();
  const std::int32_t fs = c.font.Size();
  const std::int32_t th = c.TextHeight("Ay");

  c.pen.Mode = graphics::PenMode::Copy;
  c.brush = {col.Background, graphics::BrushStyle::Solid};
  if (!context_.Printing || context_.PageFrameOn) {
    c.pen.Color = col.Frame;
    c.Rectangle({2, topMargin_, draw.DrawWidth, draw.DrawHeight});
  }
  // There is no animation here: the moves of the window are enabled where
  // the window can move.
  if (host_ != nullptr && !context_.Printing)
    host_->ShowOptimButtons({ranges.DistVon > XVollVon + g.Q, ranges.DistBis < XVollBis - g.Q});

  // X0 leaves room for both the longest group and the furthest tail TailRoom finds, whichever is
  // wider in pixels at the scale LayoutOptimDiagramm left.
  draw.X0 = leftMargin_ + std::max(draw.WorldLenToPixels(-TailRoom()), draw.WorldLenToPixels(maxLength_) + 2);
  draw.X1 = draw.DrawWidth - fs / 2 - rightMargin_;
  draw.Xmin = ranges.DistVon;
  draw.Xmax = ranges.DistBis;

  Plotter plot(draw, g, context_.Ranges, context_.Pens.Pens[0].Width);
  // timeWindow sets the time scale over the pane, its earliest time at the top row, and keeps both
  // scales in scales_.
  auto timeWindow = [&](double lo, double hi) {
    draw.Y0 = paneTop_;
    draw.Y1 = paneBottom_;
    draw.Ymin = lo;
    draw.Ymax = hi;
    draw.UpdateScale();
    scales_.Distance = {draw.ScaleX, draw.X0, draw.Xmin};
    scales_.Time = {draw.ScaleY, draw.Y0, draw.Ymin};
  };
  timeWindow(ranges.ZeitVon, ranges.ZeitBis);

  // With the window at 0 the distance axis starts at Xstart + Xnull when that is negative. It is
  // drawn twice, the second time with the pane's rows swapped and a step of 0; timeWindow
  // afterwards restores the scale the curves use.
  const double a = (ranges.DistVon == 0.0 && g.Xstart + g.Xnull < 0.0) ? g.Xstart + g.Xnull : ranges.DistVon;
  plot.DrawAchseX(col.Axes, a, ranges.DistBis, ranges.DistSchritt);
  draw.Y0 = paneBottom_;
  draw.Y1 = paneTop_;
  draw.UpdateScale();
  plot.DrawAchseX(col.Axes, a, ranges.DistBis, 0.0);
  draw.SetPenColor(col.Axes);
  draw.SetDrawColor(col.Axes);
  draw.TextOutAlignedPx({draw.X1 - 10, paneTop_ - RoundHalfEven(2.5 * th)},
                        PictureText(picture_texts::kDistanz), HAlign::Right, VAlign::Top);
  timeWindow(ranges.ZeitVon, ranges.ZeitBis);

  const graphics::AutoTeilung& automatic = context_.Auto;
  const std::int32_t extent = paneBottom_ - paneTop_;
  // The time labels begin half a text height below the pane's top row: the
  // corner there carries the distance axis's labels (a time range from 0
  // thus has no label 0, and a zoomed-in one none at its top).
  const auto labelsFrom = [&](double top) {
    return draw.ScaleY != 0.0 ? top + 0.5 * th / std::fabs(draw.ScaleY) : top;
  };
  // With the automatic time range the pane's scale spans AutomaticTimeRange's times while
  // ranges.ZeitVon..ZeitBis keeps its values; otherwise the scale stays at ZeitVon..ZeitBis. The
  // step is computed over the pane's height unless the step is fixed.
  if (automatic.AutoZeitBereich) {
    auto [lo, hi] = AutomaticTimeRange(mode);
    const double step =
        automatic.AutoZeitSchritt
            ? graphics::CalcAchsenTeilung(lo, hi, extent, false, draw.DrawWidth, draw.DrawHeight)
            : ranges.ZeitSchritt;
    timeWindow(lo, hi);
    plot.DrawAchseY(col.Axes, ranges.ZeitVon, ranges.ZeitBis, 0.0);
    plot.DrawAchseY(col.Time, labelsFrom(lo), hi, -step);
  } else {
    double lo = ranges.ZeitVon, hi = ranges.ZeitBis;
    const double step =
        automatic.AutoZeitSchritt
            ? graphics::CalcAchsenTeilung(lo, hi, extent, false, draw.DrawWidth, draw.DrawHeight)
            : ranges.ZeitSchritt;
    plot.DrawAchseY(col.Time, labelsFrom(ranges.ZeitVon), ranges.ZeitBis, -step);
  }

  // A dashed line across the pane marks OptimXMax when the window holds it; the pen style is
  // restored after.
  if (ranges.DistVon <= state_.OptimXMax && state_.OptimXMax <= ranges.DistBis) {
    const graphics::PenStyle style = c.pen.Style;
    c.pen.Style = graphics::PenStyle::Dash;
    draw.SetPenColor(col.Axes);
    draw.WeltMoveTo({state_.OptimXMax, draw.Ymin});
    draw.WeltLineTo({state_.OptimXMax, draw.Ymax});
    c.pen.Style = style;
  }
  // The caption stands in the row of "Distanz [m]", above the labels of both
  // axes: at the pane's top row it would cover the time label there.
  draw.SetDrawColor(col.Time);
  draw.TextOutAlignedPx({draw.X1 + fs / 2, paneTop_ - RoundHalfEven(2.5 * th)},
                        PictureText(picture_texts::kZeit), HAlign::Left, VAlign::Top);
  draw.SetDrawColor(col.BarvaWG1);
}

// ---- the Nachfolge picture -------------------------------------------------------------

void OptimDiagram::PaintOptimNachfolge() {
  GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  DrawOptimRahmen(RahmenMode::Nachfolge);
  // Only positions ZugfolgeVon..ZugfolgeBis are painted, empty ones skipped. DrawWirkzone narrows
  // DistBis for its curves, so it is restored after each position for the next one and for
  // DrawBremsMarken; the sequence's last position gets no zone marks.
  for (int i = std::max(f.ZugfolgeVon, 1); i <= std::min(f.ZugfolgeBis, kPositions); ++i) {
    if (f.Zugfolge[i] == 0) continue;
    const double distBis = ranges.DistBis;
    DrawWirkzone(i);
    if (i < f.ZugfolgeLaenge) DrawZoneMarks(i, f.ZFolgeStart[i]);
    ranges.DistBis = distBis;
  }
  DrawBremsMarken();
}

void OptimDiagram::DrawWirkzone(int i) {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  const graphics::ColourSet& col = context_.Colours;
  Canvas& c = draw.Target();
  const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
  const double t0 = f.ZFolgeStart[i];
  // d is the gap to the next position's start time, 0 for the last position; startX is the next
  // run's first distance, -1000 when there is none; both go to DrawKurveSkaliert2.
  const double d = i < f.ZugfolgeLaenge ? f.ZFolgeStart[i + 1] - t0 : 0.0;
  double startX = -1000.0;
  if (i < f.ZugfolgeLaenge && f.Zugfolge[i + 1] > 0) {
    const sim::TSimFallOpt& next = slots_.Slot(f.Zugfolge[i + 1]);
    if (next.NVystF > 0) startX = next.DistF[1];
  }
  const double xmax = draw.Xmax;
  // Curves run to OptimXMax + SxF; only for position 1 is a window end at or beyond that used
  // instead.
  ranges.DistBis = (i <= 1 && xmax >= state_.OptimXMax + s.SxF) ? xmax : state_.OptimXMax + s.SxF;
  const CurveRef nominal = NominalRun(s);
  const CurveRef lowered = LoweredRun(s);
  const CurveRef raised = RaisedRun(s);
  // gBis, the time at DistBis on the lowered run when TolMinus is set and on the nominal run
  // otherwise, is where every curve of this position is cut.
  const double gBis = TimeUpTo(f.TolMinus[i] ? lowered : nominal, ranges.DistBis);
  const std::int32_t bandWidth = context_.Pens.Pens[0].Width;
  const std::int32_t curveWidth = context_.Pens.Pens[3].Width;
  Plotter plot(draw, g, context_.Ranges, bandWidth);
  auto band = [&](const CurveRef& r, graphics::TColor colour) {
    if (r.N < 1) return;
    c.pen.Width = bandWidth;
    draw.SetPenColor(colour);
    plot.DrawKurveSkaliert2(r.N, *r.Dist, *r.Zeit, -s.SxF, d, t0, gBis, startX, col.BarvaWG1);
  };
  auto curve = [&](const CurveRef& r, double xOff) {
    if (r.N < 1) return;
    c.pen.Width = curveWidth;
    draw.SetPenColor(col.BarvaWG1);
    plot.DrawKurveVersatz(r.N, *r.Dist, *r.Zeit, xOff, t0, gBis);
  };
  // The tolerance runs are drawn first so the nominal band and curves lie over them; the raised
  // curve sits at offset 0, the lowered one at -SxF.
  if (f.TolPlus[i]) {
    band(raised, colours::kNavy);
    curve(raised, 0.0);
  }
  if (f.TolMinus[i]) {
    band(lowered, colours::kNavy);
    curve(lowered, -s.SxF);
  }
  // Only the nominal run is cut at the window's end; it is drawn as a band and as curves at the
  // rear (-SxF) and the front (0). The pen width goes back to the band width for the next painter.
  ranges.DistBis = std::min(ranges.DistBis, xmax);
  band(nominal, col.GroupLength);
  curve(nominal, -s.SxF);
  if (nominal.N > 0) {
    c.pen.Width = curveWidth;
    plot.DrawKurve(nominal.N, *nominal.Dist, *nominal.Zeit, 0.0, t0);
  }
  c.pen.Width = bandWidth;
}

void OptimDiagram::DrawZoneMarks(int i, double t0) {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
  if (s.NVystF < 1) return;
  // The marks follow the lowered run when TolMinus is set, as gBis in DrawWirkzone does.
  const CurveRef r = f.TolMinus[i] ? LoweredRun(s) : NominalRun(s);
  if (r.N < 1) return;
  draw.SetPenColor(context_.Colours.EffectZones);
  // At most 50 zones. A mark runs down the entry's line from the time the run reaches entry + Ok1
  // to the time it reaches the exit + Ok9, then along that time to the exit, cut at Xmax.
  // CurveValueAtDistance holds the first point for distances before the run.
  for (int k = 1; k <= std::min(g.Nxwi, 50); ++k) {
    const double entry = g.XwiE[k] + g.Xnull;
    // A zone that begins left of a zoomed-in window has its mark outside the pane.
    if (!(s.DistF[1] <= entry && entry < state_.OptimXMax && entry < ranges.DistBis && entry >= ranges.DistVon))
      continue;
    const double t1 = CurveValueAtDistance(r, entry + s.Ok1);
    const double t2 = CurveValueAtDistance(r, g.XwiA[k] + g.Xnull + s.Ok9);
    draw.WeltMoveTo({entry, t1 + t0});
    draw.WeltLineTo({entry, t2 + t0});
    draw.WeltLineTo({std::min(g.XwiA[k] + g.Xnull, draw.Xmax), t2 + t0});
  }
}

// ---- the Einfaedeln picture ------------------------------------------------------------

void OptimDiagram::PaintOptimEinfaedeln() {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  const graphics::ColourSet& col = context_.Colours;
  Canvas& c = draw.Target();
  DrawOptimRahmen(RahmenMode::Einfaedeln);
  // D is the window's end before any painter changes it; each run-out extends to it.
  const double D = ranges.DistBis;
  double xr = 0.0;
  Plotter plot(draw, g, context_.Ranges, context_.Pens.Pens[0].Width);
  for (int i = std::max(f.ZugfolgeVon, 1); i <= std::min(f.ZugfolgeBis, kPositions); ++i) {
    if (f.Zugfolge[i] == 0) continue;
    const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
    const double t0 = f.ZFolgeStart[i];
    const int n = s.NVystF;
    // The reference position is XRef for positions 1 and 5 and XTest for 3; other positions keep
    // the value last set, so 2 is cut at XRef and 4 at XTest. Each run is cut at the time tr at
    // which it reaches that position, held at its last step beyond it.
    if (i == 1 || i == 5) xr = state_.XRef;
    if (i == 3) xr = state_.XTest;
    const CurveRef nominal = NominalRun(s);
    const double tr = TimeUpTo(nominal, xr);
    // The band is drawn for odd positions, and for all of them when the window starts at 0; each
    // run with steps gets its rear and front curves.
    if (n > 0 && (i % 2 == 1 || ranges.DistVon == 0.0)) {
      double startX = -1000.0;
      if (i < f.ZugfolgeLaenge && f.Zugfolge[i + 1] > 0) {
        const sim::TSimFallOpt& next = slots_.Slot(f.Zugfolge[i + 1]);
        if (next.NVystF > 0) startX = next.DistF[1];
      }
      c.pen.Width = context_.Pens.Pens[0].Width;
      draw.SetPenColor(col.GroupLength);
      plot.DrawKurveSkaliert2(n, s.DistF, s.ZeitF, -s.SxF, f.ZFolgeVersatz[i], t0, tr, startX, col.BarvaWG1);
    }
    if (n > 0) {
      c.pen.Width = context_.Pens.Pens[3].Width;
      draw.SetPenColor(colours::kNavy);
      plot.DrawKurveVersatz(n, s.DistF, s.ZeitF, -s.SxF, t0, tr);
      plot.DrawKurveVersatz(n, s.DistF, s.ZeitF, 0.0, t0, tr);
      c.pen.Width = context_.Pens.Pens[0].Width;
    }
    // Positions 1, 3 and 5 get a run-out to D; all but the sequence's last position get zone
    // marks.
    if (i == 1 || i == 3 || i == 5) DrawRunOut(i, t0, D);
    if (i < f.ZugfolgeLaenge && n > 0) DrawZoneMarks(i, t0);
  }
  DrawBremsMarken();
}

void OptimDiagram::DrawRunOut(int i, double t0, double D) {
  DrawingState& draw = context_.Draw;
  const sim::SequenceState& f = state_.Folge;
  // Without a positive exit speed of comparison there is no run-out.
  if (!(state_.VAuslauf > 0.0)) return;
  // Nor is there one when TTest plus position 3's start time falls before TRef.
  if (!(state_.TTest + f.ZFolgeStart[3] - state_.TRef >= 0.0)) return;
  const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
  const double xs = i == 3 ? state_.XTest : state_.XRef;
  const double ts = i == 3 ? state_.TTest : state_.TRef;
  const double xr = xs;
  RunOut r;
  // p0 is the group's front at the reference point; p1 is where the front, moving on at VAuslauf,
  // reaches D + SxF: xs 250, D 400, SxF 50 and VAuslauf 5 put p1 40 s after p0. slope is pixel
  // columns per row between them, 0 when both share a row; xD is D's column.
  r.p0 = draw.WorldToPixel({xs, ts + t0});
  r.L = draw.WorldLenToPixels(s.SxF);
  r.p1 = draw.WorldToPixel({D + s.SxF, ts + t0 + (D + s.SxF - xs) / state_.VAuslauf});
  r.slope = r.p1.Y != r.p0.Y ? static_cast<double>(r.p1.X - r.p0.X) / (r.p1.Y - r.p0.Y) : 0.0;
  r.xD = draw.WorldToPixel({D, draw.Ymin}).X;

  DrawRunOutBand(r);
  // The outline is drawn only when the reference point lies within the pane's distance range;
  // positions 3 and 5 also get the comparison distance in p0's row.
  if (xr <= draw.Xmax) DrawRunOutOutline(r);
  if (i == 3 || i == 5) DrawComparisonDistance(i, r.p0.Y);
}

// The band, row by row, only over the rows of the pane: a small exit speed of
// comparison puts p1 millions of rows below it.
void OptimDiagram::DrawRunOutBand(const RunOut& r) {
  DrawingState& draw = context_.Draw;
  const auto [p0, p1, L, slope, xD] = r;
  // Rows are counted from p0 in 64 bits so p1's far row cannot overflow, and only rows inside the
  // pane are drawn; a p1 above p0 draws nothing. Row k starts L pixels left of p0.X + k·slope and
  // is cut at xD: slope 0.5, L 40 and k 10 give columns p0.X - 35 to p0.X + 5.
  if (p1.Y >= p0.Y) {
    const std::int32_t top = std::min(draw.Y0, draw.Y1), bottom = std::max(draw.Y0, draw.Y1);
    const std::int64_t kFrom = std::max<std::int64_t>(0, static_cast<std::int64_t>(top) - p0.Y);
    const std::int64_t kTo = std::min<std::int64_t>(static_cast<std::int64_t>(p1.Y) - p0.Y,
                                                    static_cast<std::int64_t>(bottom) - p0.Y);
    draw.SetPenColor(context_.Colours.GroupLength);
    for (std::int64_t k = kFrom; k <= kTo; ++k) {
      const std::int32_t y = static_cast<std::int32_t>(p0.Y + k);
      const std::int32_t x = p0.X + RoundHalfEven(static_cast<double>(k) * slope) - L;
      draw.LinePx({x, y}, {std::min(x + L, xD), y});
    }
  }
}

// The outline: from p0 along the band's right edge to the window's end, down
// to the row of p1, and back along its left edge; the pen ends at p0.
void OptimDiagram::DrawRunOutOutline(const RunOut& r) {
  DrawingState& draw = context_.Draw;
  const auto [p0, p1, L, slope, xD] = r;
  draw.SetPenColor(context_.Colours.BarvaWG1);
  // y is the row where the line from p0 to p1 meets column xD: p0 (100, 50), p1 (300, 150) and xD
  // 200 give row 100; it is p0's row when both share a column.
  const std::int32_t y =
      p1.X != p0.X ? p0.Y + RoundHalfEven(static_cast<double>(xD - p0.X) / (p1.X - p0.X) * (p1.Y - p0.Y))
                   : p0.Y;
  draw.MoveToPixel(p0);
  draw.LineToPixel({xD, y});
  draw.LineToPixel({xD, p1.Y});
  draw.LineToPixel({p1.X - L, p1.Y});
  draw.LineToPixel({p0.X - L, p0.Y});
  draw.MoveToPixel(p0);
}

void OptimDiagram::DrawComparisonDistance(int i, std::int32_t row) {
  DrawingState& draw = context_.Draw;
  const sim::SequenceState& f = state_.Folge;
  // For position 3 the distance is XRef + DWeg1 less slot 1's group length, for 5 XTest + DWeg2
  // less the group length of position 3's slot; nothing is drawn at or beyond Xmax. The line
  // starts where the pen stands, p0 after DrawRunOutOutline, and ends at x in the given row; the
  // pen width is left at 1.
  const double x = i == 3 ? state_.XRef + state_.DWeg1 - slots_.Slot(1).SxF
                          : state_.XTest + state_.DWeg2 - slots_.Slot(f.Zugfolge[3]).SxF;
  if (!(x < draw.Xmax)) return;
  Canvas& c = draw.Target();
  draw.SetPenColor(colours::kRed);
  c.pen.Width = 3;
  draw.LineToPixel({draw.WorldToPixel({x, draw.Ymin}).X, row});
  c.pen.Width = 1;
}

// ---- reserves and retarders --------------------------------------------------------------

void OptimDiagram::DrawZeitReserven() {
  const sim::SequenceState& f = state_.Folge;
  // Needs at least two shown positions, an active optimisation and MinWerteZeigen.
  if (!(f.ZugfolgeVon < f.ZugfolgeBis) || !state_.OptimAktiv || !state_.MinWerteZeigen) return;
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = context_.Ranges;
  Canvas& c = draw.Target();
  const std::int32_t fs = c.font.Size();
  const std::int32_t th = c.TextHeight("Ay");
  c.pen.Width = fs / 3;
  graphics::TColor colour = colours::kRed;
  // The last shown position has no bar. Each bar stands at the point of the position's minimum
  // reserve zone and spans its reserve in time; bars left of the window are skipped. The legend
  // takes the colour of the last bar drawn, red when none is.
  for (int i = std::max(f.ZugfolgeVon, 1); i <= std::min(f.ZugfolgeBis - 1, kPositions); ++i) {
    // Positions without a zone (gap group, empty) carry 0 at zone 0: no bar.
    if (f.Zugfolge[i] == 0 || !ReserveBarShown(state_, g, i)) continue;
    const PointR p = GetWirkzoneWert(slots_, state_, g, i, state_.MinReserveZone[i]);
    if (p.X < ranges.DistVon) continue;
    const double r = state_.MinReserve[i];
    colour = ReserveFarbe(r);
    draw.SetDrawColor(colour);
    draw.WeltMoveTo({p.X, p.Y});
    draw.WeltLineTo({p.X, p.Y + r});
    const PixelPoint end = draw.WorldToPixel({p.X, p.Y + r});
    c.brush = {colours::kWhite, graphics::BrushStyle::Solid};
    const PixelPoint at{end.X + fs / 2, end.Y};
    draw.TextOutAlignedPx(at, " " + FloatToStrF(r, 6, 2) + " ", HAlign::Left, VAlign::Bottom);
    // MinReserveZone[0] holds the position of the overall minimum; its bar gets a pointer and the
    // minimum's label.
    if (state_.MinReserveZone[0] == i) {
      const std::int32_t pw = c.pen.Width;
      c.pen.Width = 1;
      draw.SetPenColor(colours::kBlack);
      const PixelPoint from{at.X + c.TextWidth("Ay"), at.Y - th};
      const std::int32_t len = RoundHalfEven(1.2 * fs);
      draw.LinePx(from, {from.X + len, from.Y - len});
      draw.SetDrawColor(colour);
      draw.TextOutAlignedPx({from.X + len, from.Y - len}, Translate("Optimisation", texts::kMin),
                            HAlign::Left, VAlign::Bottom);
      c.pen.Width = pw;
    }
  }
  c.brush = {colours::kWhite, graphics::BrushStyle::Solid};
  // The legend's three rows, 2 font sizes apart, start 7 font sizes above Y1, the pane's bottom as
  // timeWindow left it; a position outside 1..kPositions reads zone 0.
  const std::int32_t x = draw.X0 + 2 * fs;
  std::int32_t y = draw.Y1 - 7 * fs;
  draw.SetDrawColor(colours::kBlack);
  draw.TextOutPx({x, y}, Translate("Optimisation", texts::kMinimaleReserve));
  y += 2 * fs;
  const int minPos = state_.MinReserveZone[0];
  const int minZone = minPos >= 1 && minPos <= kPositions ? state_.MinReserveZone[minPos] : 0;
  draw.SetDrawColor(colour);
  draw.TextOutPx({x, y}, texts::FallWirkzone(minPos, minZone));
  y += 2 * fs;
  draw.TextOutPx({x, y}, texts::Zeitreserve(state_.MinReserve[0]));
  draw.SetDrawColor(colours::kBlack);
  c.pen.Width = 1;
}

void OptimDiagram::DrawBremsMarken() {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = context_.Ranges;
  const sim::SequenceState& f = state_.Folge;
  Canvas& c = draw.Target();
  // The pen is saved here and restored at the end, as widths and colours change throughout.
  const graphics::Pen saved = c.pen;
  const std::int32_t fs = c.font.Size();
  const std::int32_t th = c.TextHeight("Ay");
  draw.SetDrawColor(colours::kRed);
  c.pen.Width = fs / 2;
  const std::int32_t labelRow = paneTop_ + th / 4;
  const std::int32_t markerRow = labelRow + RoundHalfEven(1.5 * th);
  // The boxes of the retarders' labels and of the names drawn, which the
  // groups' names keep clear of.
  std::vector<graphics::PixelRect> taken;
  // A label centred at anchor, kept inside the pane (a retarder that the
  // window cuts is labelled on its part inside), with its top at row top.
  const auto labelBox = [&](std::int32_t anchor, const std::string& text, std::int32_t top) {
    const std::int32_t w = c.TextWidth(text);
    // The label's centre is kept within X0 + w/2..X1 - w/2: X0 100, w 60 and anchor 90 give left
    // 100.
    const std::int32_t left = std::max(draw.X0 + w / 2, std::min(anchor, draw.X1 - w / 2)) - w / 2;
    return graphics::PixelRect{left, top, left + w, top + th};
  };
  // Retarders from IbrStart up to Inxbr, at most 50, are marked when they overlap the window and
  // Kodd is below 2; Kodd 1 below 50 joins n with n + 1, and the marker runs to n + 1's Xbo. The
  // marker line is cut to the pane's columns X0..X1.
  for (int n = std::max(g.IbrStart, 1); n <= std::min<int>(g.Inxbr, 50); ++n) {
    if (!(g.Xbo[n] + g.Xnull > ranges.DistVon && g.Xbu[n] + g.Xnull < ranges.DistBis && g.Kodd[n] < 2)) continue;
    const bool pair = g.Kodd[n] == 1 && n < 50;
    const double from = g.Xbu[n] + g.Xnull;
    const double to = (pair ? g.Xbo[n + 1] : g.Xbo[n]) + g.Xnull;
    const std::int32_t x0 = std::max(draw.WorldToPixel({from, draw.Ymin}).X, draw.X0);
    const std::int32_t x1 = std::min(draw.WorldToPixel({to, draw.Ymin}).X, draw.X1);
    draw.LinePx({x0, markerRow}, {x1, markerRow});
    const std::string label = pair
                                  ? FormatText(Translate("Optimisation", texts::kBremsPaar),
                                               {std::to_string(n), std::to_string(n + 1)})
                                  : FormatText(Translate("Optimisation", texts::kBrems), {std::to_string(n)});
    // A retarder more than 5 m after the previous one is labelled at its left end, a closer one at
    // its right end. The exit speed shown is VausOpt for the optimised retarder or its pair,
    // Vaus[n] otherwise.
    const bool gapBefore = n <= 1 || g.Xbu[n] > g.Xbo[n - 1] + 5.0;
    const std::int32_t anchor = gapBefore ? x0 : x1;
    const graphics::PixelRect above = labelBox(anchor, label, markerRow - th / 2 - th);
    draw.TextOutPx({above.Left, above.Top}, label);
    const double v = (n == state_.IbrOpt || n == state_.IbrOptPaar) ? state_.VausOpt : g.Vaus[n];
    const std::string vaus = FormatText(PictureText(picture_texts::kVaus), {FloatToStrF(v, 5, 2)});
    const graphics::PixelRect below = labelBox(anchor, vaus, markerRow + th / 2);
    draw.TextOutPx({below.Left, below.Top}, vaus);
    taken.push_back(above);
    taken.push_back(below);
  }
  // Reserves are drawn after the retarders and before the names; their labels are not in taken.
  DrawZeitReserven();
  if (state_.ExperimentNameZeigen) {
    draw.SetDrawColor(colours::kBlack);
    for (int i = std::max(f.ZugfolgeVon, 1); i <= std::min(f.ZugfolgeBis, kPositions); ++i) {
      if (f.Zugfolge[i] == 0) continue;
      const sim::TSimFallOpt& s = slots_.Slot(f.Zugfolge[i]);
      if (s.NVystF < 1 || s.WGAkt == nullptr) continue;
      const std::string& name = s.WGAkt->NameWG;
      // A name's box starts 3 px below the point at the run's end less SxF and the position's
      // start time, pulled left to end 2 px before X1.
      const PixelPoint p = draw.WorldToPixel({s.DistF[s.NVystF] - s.SxF, f.ZFolgeStart[i]});
      // A group whose run ends near the window's end keeps its name inside
      // the pane, clear of the time labels and of the drawing's edge; a name
      // that would cover a retarder's label or an earlier name goes below it.
      const std::int32_t w = c.TextWidth(name);
      graphics::PixelRect box{std::min(p.X, draw.X1 - w - 2), p.Y + 3, 0, 0};
      box.Right = box.Left + w;
      box.Bottom = box.Top + th;
      // The box only moves down, so this ends below everything it met.
      for (bool moved = true; moved;) {
        moved = false;
        for (const graphics::PixelRect& other : taken) {
          if (box.Intersected(other).IsEmpty()) continue;
          box.Top = other.Bottom + 1;
          box.Bottom = box.Top + th;
          moved = true;
        }
      }
      // A group that starts above a zoomed-in time pane has no name in it.
      if (p.X > draw.X0 && p.Y >= paneTop_ && box.Bottom <= paneBottom_) {
        draw.TextOutPx({box.Left, box.Top}, name);
        // Drawn names join taken, so later names keep clear of them.
        taken.push_back(box);
      }
    }
  }
  c.pen = saved;
}

}  // namespace vel::optim
