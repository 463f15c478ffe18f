// The panes of the run diagram's picture: the distance axis, the time, speed
// and acceleration diagrams with their axes, exit speeds and markers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "graphics/curve_walk.h"
#include "graphics/diagram_layout.h"
#include "graphics/graph_context.h"
#include "graphics/picture_texts.h"
#include "graphics/plotters.h"
#include "graphics/run_diagram.h"
#include "platform/checked.h"
#include "platform/number_text.h"
#include "sim/codes.h"

namespace vel::graphics {

namespace {

using picture_texts::PictureText;

// Grey marks clamped exit speeds, the unlimited last retarder, entered speeds not respected, and
// the start and target inputs.
constexpr TColor kGrey = colours::kGray;
// How far a label may move from where it wants to stand: half-lines each way.
constexpr int kLabelSteps = 8;

// The first row from which a curve reaches into the window: its next
// distance is not below von (at most n).
std::int32_t FirstRowFrom(const sim::TVysledky& r, double von) {
  const std::int32_t n = r.NumVyst();
  const double* dist = EntriesUpTo(r.Steps().Dist, n);
  std::int32_t i = 1;
  while (i < n && dist[i + 1] < von) ++i;
  return i;
}

// Searching on from row i: the first row whose distance is not below bis (at most n).
std::int32_t FirstRowAt(const sim::TVysledky& r, std::int32_t i, double bis) {
  const std::int32_t n = r.NumVyst();
  const double* dist = EntriesUpTo(r.Steps().Dist, n);
  while (i < n && dist[i] < bis) ++i;
  return i;
}

std::string SpeedText(double v) { return FloatToStrF(v, 5, 2); }

// The acceleration pane's value range: the fixed one, or automatically that
// of the visible steps.
std::pair<double, double> VisibleAccelerationRange(const sim::TVysledky& r, const GraphRanges& ranges,
                                                   bool automatic) {
  double lo = ranges.BeschlVon, hi = ranges.BeschlBis;
  // The fixed range stands unless the range is automatic and there are steps. The scan runs from
  // the row before the window to the first row at or after its end, so the steps just outside on
  // each side count. A single step gives lo equal to hi.
  if (automatic && r.NumVyst() > 0) {
    const std::int32_t i = FirstRowFrom(r, ranges.DistVon);
    const std::int32_t j = FirstRowAt(r, i, ranges.DistBis);
    const double* accel = EntriesUpTo(r.Steps().Besch, j);
    lo = hi = accel[i];
    for (std::int32_t k = i + 1; k <= j; ++k) {
      lo = std::min(lo, accel[k]);
      hi = std::max(hi, accel[k]);
    }
  }
  return {lo, hi};
}

// Whether retarder k has exit speeds in the picture: its lower end in the
// window and no conveyor part behind another.
bool ExitSpeedsShown(const sim::VelData& g, const GraphRanges& ranges, int k) {
  // The lower end must lie in the half-open window [DistVon, DistBis); the end itself counts
  // outside. A Kodd of 2 or more leaves the retarder out. Table positions are offset by Xnull.
  const double lower = g.Xbu[k] + g.Xnull;
  return ranges.DistVon <= lower && lower < ranges.DistBis && g.Kodd[k] < 2;
}

// Where the exit speed lines of retarder k end: at its upper end, or at the
// next one's for a retarder in two parts.
double ExitLineEnd(const sim::VelData& g, int k) {
  // A non-zero Kodd takes the upper end of retarder k+1, so the line spans both parts.
  return (g.Kodd[k] != 0 ? g.Xbo[k + 1] : g.Xbo[k]) + g.Xnull;
}

// The line of a curve in the label room, from pixel to pixel, a pixel
// repeated counting once.
class RoomPath {
 public:
  explicit RoomPath(LabelRoom& room) : room_(room) {}
  void Add(PixelPoint p) {
    // A repeated pixel adds nothing. Each new pixel adds a line from the previous one.
    if (any_ && p == last_) [[likely]]
      return;
    if (any_) room_.TakeLine(last_, p);
    last_ = p;
    any_ = true;
  }
  // The last pixel (a path of one pixel is that pixel).
  void End() {
    // A path of one point becomes a zero-length line, so it still occupies its pixel.
    if (any_) room_.TakeLine(last_, last_);
  }

 private:
  LabelRoom& room_;
  PixelPoint last_;
  bool any_ = false;
};

// "Vaus" or "Vsoll" with the speed (m/s).
std::string ExitSpeedText(const char* pattern, double v) {
  // The speed text fills the placeholder of the translated pattern.
  return FormatText(PictureText(pattern), {SpeedText(v)});
}

}  // namespace

// ---- distance and time -----------------------------------------------------------------------

void RunDiagram::PaintDistanceAxis(double labelsFrom) {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const ViewFlags& flags = ctx.Flags;
  Canvas& c = draw.Target();
  Plotter plot(draw, g, Ranges(), ctx.Pens.Pens[0].Width);
  // Labels left of the window would stand in the margin and beyond.
  const double from = std::max(labelsFrom, ranges.DistVon);
  // The labels keep clear of the axes and their ticks.
  const std::int32_t tick = c.font.Size() / 2;
  auto keepOffAxis = [&] {
    // The axis lies at value 0 when the window spans 0, otherwise at the window's lower edge. A
    // speed window from 2 to 8 m/s puts it at 2.
    const double y0 = (draw.Ymin > 0.0 || draw.Ymax < 0.0) ? draw.Ymin : 0.0;
    const std::int32_t y = draw.WorldToPixel({ranges.DistVon, y0}).Y;
    KeepLabelsOffBand({draw.X0, y}, {draw.X1, y}, tick);
  };
  // With the time pane, its distance axis is drawn first in the time window. The axis in the speed
  // window follows, and both are kept clear of labels.
  if (flags.ShowTime) {
    SetPaneWindow(TMin, TMax, Layout.PaneTop, Layout.PaneBottom);
    plot.DrawAchseX(ctx.Colours.Axes, from, ranges.DistBis, ranges.DistSchritt);
    keepOffAxis();
  }
  // The speed window is set even when the speed pane is hidden, so the second axis and its labels
  // stand in it.
  SetPaneWindow(VMin, VMax, Layout.PaneBottom, Layout.PaneTop);
  Scales.Speed = {draw.ScaleY, draw.Y0, draw.Ymin};
  plot.DrawAchseX(ctx.Colours.Axes, from, ranges.DistBis, flags.ShowTime ? 0.0 : -ranges.DistSchritt);
  keepOffAxis();
  // The vertical line is drawn only when labelsFrom lies inside the window. For the window from 20
  // to 180 m, where labelsFrom is 0, none is drawn.
  if (labelsFrom >= ranges.DistVon) {
    draw.SetDrawColor(ctx.Colours.Axes);
    draw.WeltMoveTo({labelsFrom, draw.Ymin});
    draw.WeltLineTo({labelsFrom, draw.Ymax});
    KeepLabelsOffBand(draw.WorldToPixel({labelsFrom, draw.Ymin}), draw.WorldToPixel({labelsFrom, draw.Ymax}),
                      0);
  }
  const std::int32_t th = c.TextHeight("Ay");
  const std::int32_t y =
      flags.ShowTime ? Layout.PaneTop - RoundHalfEven(2.5 * th) : Layout.PaneBottom + RoundHalfEven(1.5 * th);
  draw.SetDrawColor(ctx.Colours.Axes);
  draw.TextOutAlignedPx({draw.X1 - 10, y}, PictureText(picture_texts::kDistanz), HAlign::Right, VAlign::Top);
}

void RunDiagram::SetTimeWindow() {
  const GraphRanges& ranges = Ranges();
  // Automatic uses TMin and TMax, which InitValueRanges set and PaintTimePane may later narrow to
  // the visible part. The fixed range comes from the context's ranges.
  const bool automatic = context_.Auto.AutoZeitBereich;
  SetPaneWindow(automatic ? TMin : ranges.ZeitVon, automatic ? TMax : ranges.ZeitBis, Layout.PaneTop,
                Layout.PaneBottom);
  const DrawingState& draw = context_.Draw;
  Scales.Time = {draw.ScaleY, draw.Y0, draw.Ymin};
}

void RunDiagram::PaintTimePane() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const AutoTeilung& automatic = ctx.Auto;
  Canvas& c = draw.Target();
  Plotter plot(draw, g, Ranges(), ctx.Pens.Pens[0].Width);
  plot.DrawAchseY(ctx.Colours.Axes, 0.0, 0.0, 0.0);

  const sim::TVysledky& r = *AktResult;
  // Positive here, because time grows down the screen in this pane.
  const std::int32_t extent = Layout.PaneBottom - Layout.PaneTop;
  if (automatic.AutoZeitBereich) {
    // The times of the head at the visible distances.
    const std::int32_t i = FirstRowFrom(r, ranges.DistVon);
    double lo = r.ReadZeit(i);
    double hi = r.ReadZeit(FirstRowAt(r, i, ranges.DistBis));
    if (SecondShown()) {
      const sim::TVysledky& r2 = SecondGroup().Resultate;
      hi = std::max(hi, r2.ReadZeit(FirstRowAt(r2, 1, ranges.DistBis)) + g.Zeitversatz);
    }
    double a = lo, b = hi;
    // CalcAchsenTeilung returns the step and may change a and b. These become the window only when
    // the step is automatic.
    const double step = automatic.AutoZeitSchritt
                            ? CalcAchsenTeilung(a, b, extent, false, draw.DrawWidth, draw.DrawHeight)
                            : ranges.ZeitSchritt;
    if (automatic.AutoZeitSchritt) lo = a, hi = b;
    SetPaneWindow(lo, hi, Layout.PaneTop, Layout.PaneBottom);
    // Kept in TMin and TMax, so SetTimeWindow in later pictures uses the narrowed window until
    // InitValueRanges runs again.
    TMin = draw.Ymin;
    TMax = draw.Ymax;
    Scales.Time = {draw.ScaleY, draw.Y0, draw.Ymin};
    // When the window starts at 0, the labels start one step above it, so none stands on the
    // distance axis.
    plot.DrawAchseY(ctx.Colours.Time, draw.Ymin == 0.0 ? step : draw.Ymin, draw.Ymax, -step);
  } else {
    double a = ranges.ZeitVon, b = ranges.ZeitBis;
    const double step = automatic.AutoZeitSchritt
                            ? CalcAchsenTeilung(a, b, extent, false, draw.DrawWidth, draw.DrawHeight)
                            : ranges.ZeitSchritt;
    plot.DrawAchseY(ctx.Colours.Time, ranges.ZeitVon == 0.0 ? step : ranges.ZeitVon, ranges.ZeitBis, -step);
  }
  draw.SetDrawColor(ctx.Colours.Time);
  draw.TextOutAlignedPx({draw.X1 + c.font.Size() / 2, Layout.PaneTop}, PictureText(picture_texts::kZeit),
                        HAlign::Left, VAlign::Top);

  PaintGroupTimes(r, 0.0, -1000.0, AktGruppe->Barva, true);
  if (SecondShown()) {
    const sim::TVysledky& r2 = SecondGroup().Resultate;
    // The second group is shifted down the time axis by the offset, and its length band starts at
    // its own first distance.
    PaintGroupTimes(r2, g.Zeitversatz, r2.Dist1(), SecondGroup().Barva, false);
  }
  c.pen.Width = ctx.Pens.Pens[0].Width;
}

void RunDiagram::PaintGroupTimes(const sim::TVysledky& r, double offset, double startX, TColor colour,
                                 bool first) {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const ViewFlags& flags = ctx.Flags;
  Canvas& c = draw.Target();
  const std::array<Pen, 4>& pens = ctx.Pens.Pens;
  Plotter plot(draw, g, Ranges(), pens[0].Width);
  const std::int32_t n = r.NumVyst();
  const sim::StepArrays& s = r.Steps();
  const GraphRanges& ranges = Ranges();
  const double von = ranges.DistVon, bis = ranges.DistBis;
  const double* dist = EntriesUpTo(s.Dist, n);
  LabelRoom* room = draw.Labels;
  // The labels of the speed pane, which shares this area, keep clear of the
  // head's (and the tail's) time. The curves go into the label room while
  // they are drawn, from the same pixels: the walk of use and take over the
  // points of the curve (shifted by xOff) goes along with the drawing.
  auto drawWith = [&](double xOff, auto use, auto take, auto alike) {
    SharedPointWalk walk(draw, n, s.Dist, s.Zeit, xOff, offset, use, take, alike);
    plot.DrawKurve(n, s.Dist, s.Zeit, xOff, offset, &walk);
  };
  // The curve with its line in the room, as KeepLabelsOff lays it.
  auto drawAndLay = [&](double xOff) {
    // Outside a paint of this diagram the room is null, and only the curve is drawn.
    if (room == nullptr) {
      plot.DrawKurve(n, s.Dist, s.Zeit, xOff, offset);
      return;
    }
    RoomPath line(*room);
    drawWith(xOff, LineUse(dist, xOff, n, von, bis), [&](std::int32_t, PixelPoint p) { line.Add(p); },
             LineUseAlike(draw, von, bis));
    line.End();
  };
  // With the group length shown, the tail's scaled curve is drawn first in the length colour. The
  // head's curve shifted back by the group length follows with the thick pen in the group colour
  // and is laid into the room.
  if (flags.ShowLength) {
    c.pen.Color = ctx.Colours.GroupLength;
    c.pen.Width = pens[0].Width;
    plot.DrawKurveSkaliert(n, s.Dist, s.Zeit, -r.Sx(), g.Zeitversatz, offset, startX);
    c.pen.Color = colour;
    c.pen.Width = pens[3].Width;
    drawAndLay(-r.Sx());
  }
  c.pen.Color = colour;
  c.pen.Width = pens[3].Width;
  if (flags.ShowLength && room != nullptr) {
    // The head's line and the points of the band between the head and the
    // tail come from one walk; the band's rows end at the window's right edge.
    HeadAndBandPoints points(s.Dist, s.Zeit, n, offset, r.Sx(), von, bis, draw.Ymin, draw.Ymax);
    points.SeePixelsOf(draw);
    RoomPath line(*room);
    LengthBand band;
    drawWith(
        0.0, [&](std::int32_t i) { return points.Use(i); },
        [&](std::int32_t i, PixelPoint p) {
          if (points.ForHead(i)) line.Add(p);
          if (points.ForBand(i)) band.Add(p);
        },
        [&](const PixelRun& run) { return points.AllAlike(run); });
    line.End();
    // The band's last row stands where the tail reaches the window's end.
    const double head = bis + r.Sx();
    const double t = r.GetZeitAtDist(head) + offset;
    // The row is added only when there are steps, the run goes beyond that point, and the time
    // lies in the window.
    if (n > 0 && s.Dist[n] > head && draw.Ymin <= t && t <= draw.Ymax) band.Add(draw.WorldToPixel({head, t}));
    // The band is laid into the room as wide as the group length in pixels.
    band.LayInto(*room, draw.WorldLenToPixels(r.Sx()));
  } else {
    drawAndLay(0.0);
  }
  c.pen.Width = pens[0].Width;
  // Effect zones are drawn only when both the zones and the group length are shown.
  if (!(flags.ShowWirkzonen && flags.ShowLength)) return;
  draw.SetDrawColor(ctx.Colours.EffectZones);
  // At most 50 zones are taken, whatever Nxwi says.
  for (std::int32_t k = 1; k <= std::min(g.Nxwi, 50); ++k) {
    const double entry = g.XwiE[k] + g.Xnull;
    const double exit = g.XwiA[k] + g.Xnull;
    // Times are read at the entry shifted by Ok1 and the exit shifted by Ok9, while the lines
    // stand at the unshifted zone bounds.
    const double a = entry + r.Ok1();
    // The negated test also skips an entry that is NaN.
    if (!(a >= Ranges().DistVon)) continue;
    const double t1 = r.GetZeitAtDist(a) + offset;
    const double b = exit + r.Ok9();
    // For the first group, an exit at or before its first distance takes the first step's time.
    const double t2 = (first && b <= r.Dist1() ? r.ReadZeit(1) : r.GetZeitAtDist(b)) + offset;
    // Only the exit time is checked, so the entry time t1 may lie outside the window.
    if (!(draw.Ymin <= t2 && t2 <= draw.Ymax)) continue;
    draw.WeltMoveTo({entry, t1});
    draw.WeltLineTo({entry, t2});
    draw.WeltLineTo({exit, t2});
    if (draw.Labels != nullptr) {
      draw.Labels->TakeLine(draw.WorldToPixel({entry, t1}), draw.WorldToPixel({entry, t2}));
      draw.Labels->TakeLine(draw.WorldToPixel({entry, t2}), draw.WorldToPixel({exit, t2}));
    }
  }
}

// ---- speed -------------------------------------------------------------------------------

double RunDiagram::SetValuePane(double lo, double hi, bool autoStep, double fixedStep, double topShare,
                                std::int32_t& axisTop) {
  DrawingState& draw = context_.Draw;
  const std::int32_t height = Layout.PaneBottom - Layout.PaneTop;
  double a = lo, b = hi;
  // The height is passed negated, unlike the time pane's positive extent, because values grow up
  // the screen in these panes.
  const double step =
      autoStep ? CalcAchsenTeilung(a, b, -height, false, draw.DrawWidth, draw.DrawHeight) : fixedStep;
  // For a pane 400 pixels high, topShare 0.1 puts the axis top 40 pixels below PaneTop. The
  // acceleration pane's 0.2 puts its top 80 pixels below.
  axisTop = Layout.PaneTop + RoundHalfEven(topShare * height);
  // The window uses lo and hi as given, not the a and b that CalcAchsenTeilung may have changed.
  SetPaneWindow(lo, hi, Layout.PaneBottom, axisTop);
  return step;
}

void RunDiagram::PaintSpeedPane() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const AutoTeilung& automatic = ctx.Auto;
  Canvas& c = draw.Target();
  // The range is the automatic one from InitValueRanges or the fixed one from the ranges.
  const double lo = automatic.AutoGeschwBereich ? VMin : ranges.GeschwVon;
  const double hi = automatic.AutoGeschwBereich ? VMax : ranges.GeschwBis;
  std::int32_t axisTop = 0;
  const double step = SetValuePane(lo, hi, automatic.AutoGeschwSchritt, ranges.GeschwSchritt, 0.1, axisTop);
  Scales.Speed = {draw.ScaleY, draw.Y0, draw.Ymin};

  // The labels of this pane keep clear of its curves, drawn after them.
  KeepLabelsOffSpeedCurves();
  // The computed exit speeds come before the caption, the entered speeds and the markers. Labels
  // placed later move around the earlier ones.
  PaintComputedExitSpeeds();

  // The speed colour follows the speed pen (the settings may change it).
  const Pen& speedPen = ctx.Pens.Pens[1];
  ctx.Colours.Speed = speedPen.Color;
  Plotter plot(draw, g, Ranges(), ctx.Pens.Pens[0].Width);
  plot.DrawAchseY(speedPen.Color, lo, hi, step);
  draw.SetDrawColor(speedPen.Color);
  // Above its axis; where the distance line at zero runs through it, moved
  // up or down the axis, or to the left.
  {
    const std::string caption = PictureText(picture_texts::kGeschw);
    const PixelRect cell = draw.AlignedTextCell({draw.X0 - c.TextWidth("A"), axisTop - c.TextHeight("Ay")},
                                                caption, HAlign::Right, VAlign::Bottom);
    // The acceleration caption below it, drawn with its pane later, keeps
    // its place: its cell counts as lines here.
    if (ctx.Flags.ShowAccel && draw.Labels != nullptr) {
      // Uses the same 0.2 share that PaintAccelerationPane gives its axis top, so the reserved
      // cell matches where that caption will stand.
      const std::int32_t accelTop =
          Layout.PaneTop + RoundHalfEven(0.2 * (Layout.PaneBottom - Layout.PaneTop));
      const PixelRect a =
          draw.AlignedTextCell({draw.X0 - kAccelAxisShift - c.TextWidth("A"), accelTop - draw.LineHeight},
                               PictureText(picture_texts::kBeschl), HAlign::Right, VAlign::Bottom);
      // The cell is filled row by row, so its whole area is taken, not only its outline.
      for (std::int32_t y = a.Top; y < a.Bottom; ++y) draw.Labels->TakeLine({a.Left, y}, {a.Right - 1, y});
    }
    // The caption is first tried in its own column moving upwards, then half a width to the left
    // and then a full width to the left.
    PlaceLabel({{cell, caption}}, false, {-cell.Width() / 2, -cell.Width()});
  }

  PaintSpeedCurves();
  PaintEnteredExitSpeeds();
  PaintSpeedMarkers();
  c.pen.Width = ctx.Pens.Pens[0].Width;
  c.pen.Style = PenStyle::Solid;
}

void RunDiagram::ExitSpeedLine(int k, double height, double bis, std::int32_t width) {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  // The line runs from the lower end to the given end, cut at the window's right edge.
  const double end = std::min(bis, ranges.DistBis);
  draw.SetPenWidth(width);
  draw.WeltMoveTo({g.Xbu[k] + g.Xnull, height});
  draw.WeltLineTo({end, height});
}

void RunDiagram::ExitSpeedLabel(int k, const std::string& text, double height, bool above, bool forceLeft) {
  DrawingState& draw = context_.Draw;
  const sim::VelData& g = store_.data;
  const double lower = g.Xbu[k] + g.Xnull, upper = g.Xbo[k] + g.Xnull;
  // forceLeft, used for the second group's labels, skips the neighbour test altogether.
  const LabelAnchor anchor = forceLeft ? LabelAnchor::Left
                                       : VausLabelAnchor(k > 1, g.Xbo[k - 1] + g.Xnull, lower, upper,
                                                         k < g.Nxbr, g.Xbu[k + 1] + g.Xnull);
  // For a Centre anchor the label stands midway: lower 100 and upper 120 give 110.
  const double x = anchor == LabelAnchor::Left    ? lower
                   : anchor == LabelAnchor::Right ? upper
                                                  : (lower + upper) / 2;
  const HAlign hAlign = anchor == LabelAnchor::Left    ? HAlign::Left
                        : anchor == LabelAnchor::Right ? HAlign::Right
                                                       : HAlign::Centre;
  // Where a line runs through it: moved sideways by up to twice its width.
  const PixelRect cell = draw.AlignedTextCell(draw.WorldToPixel({x, height}), text, hAlign,
                                              above ? VAlign::Bottom : VAlign::Top);
  // The offsets alternate, away from the anchored side first. For a label 40 pixels wide that is
  // not right-anchored, the order is +20, -20, +40, -40 and on to ±80.
  std::vector<std::int32_t> sideways;
  for (int n = 1; n <= 4; ++n) {
    sideways.push_back(anchor == LabelAnchor::Right ? -n * cell.Width() / 2 : n * cell.Width() / 2);
    sideways.push_back(anchor == LabelAnchor::Right ? n * cell.Width() / 2 : -n * cell.Width() / 2);
  }
  // A label below its line moves downwards first, a label above it upwards first.
  PlaceLabel({{cell, text}}, !above, sideways);
}

void RunDiagram::PlaceLabel(const std::vector<LabelLine>& lines, bool down,
                            const std::vector<std::int32_t>& sideways) {
  DrawingState& draw = context_.Draw;
  if (lines.empty()) return;
  PixelRect block = lines.front().cell;
  // The block is the union of all cells, and every line moves by the same offset, so the block
  // stays together.
  for (const LabelLine& l : lines) block = block.United(l.cell);
  // Without a room, the lines are drawn where they want to stand.
  if (draw.Labels == nullptr) {
    for (const LabelLine& l : lines) draw.TextOutPx({l.cell.Left, l.cell.Top}, l.text);
    return;
  }
  // Moves by half a text line and at least one pixel. A text height of 14 gives 7, for up to
  // kLabelSteps steps.
  const std::int32_t step = std::max(1, draw.Target().TextHeight("Ay") / 2);
  const std::int32_t towards = down ? step : -step;
  // First a cell clear of the lines is sought, in the own column and then in each sideways one.
  // Only when none is clear does Find search in the same order.
  std::optional<PixelRect> at = draw.Labels->FindClear(block, towards, kLabelSteps);
  for (std::size_t k = 0; !at && k < sideways.size(); ++k)
    at = draw.Labels->FindClear(
        {block.Left + sideways[k], block.Top, block.Right + sideways[k], block.Bottom}, towards, kLabelSteps);
  // Only where no cell is clear of the lines: the nearest free one, in its
  // column first.
  if (!at) at = draw.Labels->Find(block, towards, kLabelSteps);
  for (std::size_t k = 0; !at && k < sideways.size(); ++k)
    at = draw.Labels->Find({block.Left + sideways[k], block.Top, block.Right + sideways[k], block.Bottom},
                           towards, kLabelSteps);
  // Without room anywhere, the whole label is left out.
  if (!at) return;
  const std::int32_t dx = at->Left - block.Left, dy = at->Top - block.Top;
  for (const LabelLine& l : lines) draw.TextOutPx({l.cell.Left + dx, l.cell.Top + dy}, l.text);
}

void RunDiagram::PlaceLabelPx(PixelPoint p, const std::string& text, HAlign hAlign, VAlign vAlign,
                              bool down) {
  PlaceLabel({{context_.Draw.AlignedTextCell(p, text, hAlign, vAlign), text}}, down);
}

void RunDiagram::KeepLabelsOff(const sim::TVysledky& r, const sim::TPole3000& y, double xOff, double yOff) {
  DrawingState& draw = context_.Draw;
  if (draw.Labels == nullptr) return;
  const GraphRanges& ranges = Ranges();
  const sim::TPole3000& x = r.Steps().Dist;
  const std::int32_t n = r.NumVyst();
  RoomPath path(*draw.Labels);
  // Uses the same LineUse and LineUseAlike as the time curves in PaintGroupTimes, so only the part
  // within the visible distances enters the room.
  ForEachPointPixel(draw, 1, n, x, y, xOff, yOff,
                    LineUse(EntriesUpTo(x, n), xOff, n, ranges.DistVon, ranges.DistBis),
                    [&](std::int32_t, PixelPoint p) { path.Add(p); },
                    LineUseAlike(draw, ranges.DistVon, ranges.DistBis));
  path.End();
}

void RunDiagram::KeepLabelsOffSpeedCurves() {
  DrawingState& draw = context_.Draw;
  if (draw.Labels == nullptr) return;
  // The same choice PaintSpeedCurves makes: the group's result when the shown one is Bereit,
  // otherwise the shown one, which is then drawn dotted.
  const sim::TVysledky& r = AktResult->Bereit ? AktGruppe->Resultate : *AktResult;
  KeepLabelsOff(r, r.Steps().Gesch, 0.0, 0.0);
  const sim::TVysledky& r2 = SecondGroup().Resultate;
  if (SecondShown() && r2.Berechnet) {
    KeepLabelsOff(r2, r2.Steps().Gesch, 0.0, 0.0);
    // The line that leads to the second group's start.
    const double from = AktResult->Dist1() - AktGruppe->Sx;
    if (from >= Ranges().DistVon)
      draw.Labels->TakeLine(draw.WorldToPixel({from, r2.ReadGesch(1)}),
                            draw.WorldToPixel({r2.Dist1(), r2.ReadGesch(1)}));
  }
  // The shown run dotted beside its group's in the target braking and the run-in.
  if (&r != AktResult && (store_.SimModus == sim::kModeZielbremsung || store_.SimModus == sim::kModeZulauf))
    KeepLabelsOff(*AktResult, AktResult->Steps().Gesch, 0.0, 0.0);
  // The run-in's and the target braking's own results, where they are drawn.
  if (store_.SimModus == sim::kModeZulauf)
    KeepLabelsOff(store_.ResultatZulauf, store_.ResultatZulauf.Steps().Gesch, 0.0, 0.0);
  if (store_.SimModus == sim::kModeZielbremsung && !context_.Flags.ShowAnim)
    KeepLabelsOff(store_.ResultatZiel, store_.ResultatZiel.Steps().Gesch, 0.0, 0.0);
  // The exit speed lines, computed and entered, of both groups: each label
  // keeps clear of the others' lines (its own stands along its border).
  const sim::VelData& g = store_.data;
  const GraphRanges& window = Ranges();
  auto exitLine = [&](int k, double h) {
    // A line at or above the window top is left out, as ExitSpeedLine leaves it out.
    if (h < draw.Ymax)
      draw.Labels->TakeLine(draw.WorldToPixel({g.Xbu[k] + g.Xnull, h}),
                            draw.WorldToPixel({std::min(ExitLineEnd(g, k), window.DistBis), h}));
  };
  for (int k = 1; k <= std::min(g.Nxbr, sim::kMaxRetarders); ++k) {
    if (!ExitSpeedsShown(g, window, k)) continue;
    const double computed = g.VausResultat[k], entered = g.VausGleis[k];
    // Mirrors the drawing of the exit speeds. A computed speed of 10 m/s or more at an unlimited
    // retarder has no line. An entered speed gets its own line when it differs from the computed
    // one, at the last retarder, or when unlimited below 10.
    const bool unlimited = k == g.Inxbr && g.VausOhneLimit;
    if (!(unlimited && computed >= 10.0)) exitLine(k, std::min(computed, draw.Ymax));
    if (entered != computed || k == g.Nxbr || (unlimited && computed < 10.0)) exitLine(k, entered);
    // The second group's line is clamped to the top and then left out by the test above.
    if (SecondShown()) exitLine(k, std::min(SecondGroup().Resultate.ReadVaus(k), draw.Ymax));
  }
  // The acceleration curve, drawn after this pane's labels in its own window.
  std::int32_t accelTop = Layout.PaneTop;
  if (context_.Flags.ShowAccel) {
    // The speed window is saved and restored, so the rest of this method and of the pane works in
    // it.
    const SavedWindow speed = SavedWindow::Of(draw);
    const GraphRanges& ranges = Ranges();
    const sim::TVysledky& shown = *AktResult;
    const auto [lo, hi] = AccelerationRange();
    // Sets the same range, share and window that PaintAccelerationPane sets later, so the pixels
    // laid here match its curve.
    SetValuePane(lo, hi, false, ranges.BeschlSchritt, 0.2, accelTop);
    KeepLabelsOff(shown, shown.Steps().Besch, 0.0, 0.0);
    // Its distance axis at zero (or at the pane's lower edge).
    const double zero = (draw.Ymin > 0.0 || draw.Ymax < 0.0) ? draw.Ymin : 0.0;
    const std::int32_t y = draw.WorldToPixel({ranges.DistVon, zero}).Y;
    KeepLabelsOffBand({draw.X0, y}, {draw.X1, y}, draw.Target().font.Size() / 2);
    speed.ApplyTo(draw);
  }
  // The speed axis with its ticks, and beside it the acceleration's from its top.
  const std::int32_t tick = draw.Target().font.Size() / 2;
  // The speed axis column, with the ticks on either side of it.
  KeepLabelsOffBand({draw.X0, Layout.PaneTop}, {draw.X0, Layout.PaneBottom}, tick);
  // The time axis at the right edge.
  if (context_.Flags.ShowTime)
    KeepLabelsOffBand({draw.X1, Layout.PaneTop}, {draw.X1, Layout.PaneBottom}, tick);
  if (context_.Flags.ShowAccel)
    KeepLabelsOffBand({draw.X0 - kAccelAxisShift, accelTop}, {draw.X0 - kAccelAxisShift, Layout.PaneBottom},
                      tick);
}

void RunDiagram::KeepLabelsOffBand(PixelPoint a, PixelPoint b, std::int32_t halfWidth) {
  DrawingState& draw = context_.Draw;
  if (draw.Labels == nullptr) return;
  const bool across = a.Y == b.Y;  // a horizontal line widens up and down, else sideways
  // A band consists of 2 × halfWidth + 1 parallel lines, so a halfWidth of 3 gives 7.
  for (std::int32_t d = -halfWidth; d <= halfWidth; ++d)
    draw.Labels->TakeLine({a.X + (across ? 0 : d), a.Y + (across ? d : 0)},
                          {b.X + (across ? 0 : d), b.Y + (across ? d : 0)});
}

void RunDiagram::PaintComputedExitSpeeds() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const bool second = SecondShown();
  const sim::TVysledky& r2 = SecondGroup().Resultate;
  Canvas& c = draw.Target();
  c.brush.Style = BrushStyle::Clear;
  for (int k = 1; k <= std::min(g.Nxbr, sim::kMaxRetarders); ++k) {
    if (!ExitSpeedsShown(g, ranges, k)) continue;
    const double lower = g.Xbu[k] + g.Xnull;
    const double vaus = g.VausResultat[k];
    if (k == g.Inxbr && g.VausOhneLimit && vaus >= 10.0) {
      // No limit at the last retarder used: the run left it at 10 m/s or more.
      draw.SetDrawColor(kGrey);
      // The label stands at 10 m/s, or 0.3 above the top when the window ends below 10. For
      // example, a Ymax of 8 puts it at 8.3.
      const double h = draw.Ymax < 10.0 ? draw.Ymax + 0.3 : 10.0;
      PlaceLabelPx(draw.WorldToPixel({lower, h}), "^ " + ExitSpeedText(picture_texts::kVaus, 10.0),
                   HAlign::Left, VAlign::Top, true);
      continue;
    }
    const double end = ExitLineEnd(g, k);
    // A speed above the window is labelled at the top in grey, and its line is left out.
    const bool clamped = vaus > draw.Ymax;
    const double h = std::min(vaus, draw.Ymax);
    draw.SetDrawColor(clamped ? kGrey : AktGruppe->Barva);
    // The label goes above the line when the computed speed exceeds the entered one.
    ExitSpeedLabel(k, ExitSpeedText(picture_texts::kVaus, vaus), h, vaus > g.VausGleis[k], false);
    // At the last retarder, when an earlier one was the last used, the line is grey while the
    // label keeps the group colour.
    if (k == g.Nxbr && g.Inxbr < g.Nxbr) draw.SetPenColor(kGrey);
    if (h < draw.Ymax) ExitSpeedLine(k, h, end, 2);
    if (second) {
      const double v2 = r2.ReadVaus(k);
      const bool clamped2 = v2 > draw.Ymax;
      const double h2 = std::min(v2, draw.Ymax);
      draw.SetDrawColor(clamped2 ? kGrey : SecondGroup().Barva);
      ExitSpeedLabel(k, ExitSpeedText(picture_texts::kVaus, v2), h2, false, true);
      // The second group's thinner line is navy at a conveyor-coded retarder and maroon otherwise.
      draw.SetPenColor(g.Kod[k] == sim::kKodConveyor9 ? colours::kNavy : colours::kMaroon);
      if (h2 < draw.Ymax) ExitSpeedLine(k, h2, end, 1);
    }
  }
  draw.SetPenWidth(1);
}

void RunDiagram::PaintSpeedCurves() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const ViewFlags& flags = ctx.Flags;
  Canvas& c = draw.Target();
  const Pen& speedPen = ctx.Pens.Pens[1];
  Plotter plot(draw, g, Ranges(), ctx.Pens.Pens[0].Width);
  const sim::TVysledky& r = *AktResult;
  auto curve = [&](const sim::TVysledky& res) {
    plot.DrawKurve(res.NumVyst(), res.Steps().Dist, res.Steps().Gesch, 0.0, 0.0);
  };
  auto curveBis = [&](const sim::TVysledky& res, double von, double bis) {
    plot.DrawKurveBis(res.NumVyst(), res.Steps().Dist, res.Steps().Gesch, von, bis);
  };
  // Dotted lines use width 1, and solid lines return to the speed pen's width.
  auto dotted = [&](bool on) {
    c.pen.Style = on ? PenStyle::Dot : PenStyle::Solid;
    c.pen.Width = on ? 1 : speedPen.Width;
  };

  c.pen.Color = speedPen.Color;
  c.pen.Width = speedPen.Width;
  // A Bereit result draws the group's own result solid. Otherwise the shown run is drawn dotted
  // and thin.
  if (r.Bereit) {
    curve(AktGruppe->Resultate);
  } else {
    dotted(true);
    curve(r);
    dotted(false);
  }
  const sim::TVysledky& r2 = SecondGroup().Resultate;
  if (SecondShown() && r2.Berechnet) {
    c.pen.Color = SecondGroup().Barva;
    const double from = r.Dist1() - AktGruppe->Sx;
    // The connecting line runs at the second group's first speed and is drawn only when its start
    // lies in the window.
    if (from >= ranges.DistVon) {
      draw.WeltMoveTo({from, r2.ReadGesch(1)});
      draw.WeltLineTo({r2.Dist1(), r2.ReadGesch(1)});
    }
    curve(r2);
  }
  // In target braking, the shown run is drawn dotted in the group colour over what is already
  // there. Without the animation, the target result follows from XLetzt to its end.
  if (store_.SimModus == sim::kModeZielbremsung) {
    c.pen.Color = AktGruppe->Barva;
    dotted(true);
    curve(r);
    const sim::TVysledky& ziel = store_.ResultatZiel;
    if (!flags.ShowAnim && ziel.NumVyst() > 0) curveBis(ziel, XLetzt, ziel.DistEnd());
    dotted(false);
  } else if (store_.SimModus == sim::kModeZulauf) {
    const sim::TVysledky& zulauf = store_.ResultatZulauf;
    if (!flags.ShowAnim && zulauf.NumVyst() > 0) {
      c.pen.Color = speedPen.Color;
      dotted(true);
      // The run-in result is drawn dotted between the run-in start and end, with Xnull subtracted
      // from both.
      curveBis(zulauf, g.XZulaufStart - g.Xnull, g.XZulaufEnde - g.Xnull);
      dotted(false);
    }
    c.pen.Color = AktGruppe->Barva;
    if (zulauf.Bereit) {
      curve(zulauf);
    } else {
      dotted(true);
      curve(r);
      dotted(false);
    }
    if (!flags.ShowAnim && zulauf.NumVyst() > 0) {
      dotted(true);
      curveBis(zulauf, XLetzt, zulauf.DistEnd());
      dotted(false);
    }
  }
}

void RunDiagram::PaintEnteredExitSpeeds() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const bool second = SecondShown();
  const sim::TVysledky& r = *AktResult;
  const sim::TVysledky& r2 = SecondGroup().Resultate;
  Plotter plot(draw, g, Ranges(), ctx.Pens.Pens[0].Width);
  Canvas& c = draw.Target();
  for (int k = 1; k <= std::min(g.Nxbr, sim::kMaxRetarders); ++k) {
    if (!ExitSpeedsShown(g, ranges, k)) continue;
    const double lower = g.Xbu[k] + g.Xnull;
    const double entered = g.VausGleis[k], computed = g.VausResultat[k];
    const bool lastUnlimited = k == g.Inxbr && g.VausOhneLimit && computed < 10.0;
    // Skipped when the entered speed equals the computed one, except at the last retarder and at
    // an unlimited last-used one below 10 m/s.
    if (entered == computed && k != g.Nxbr && !lastUnlimited) continue;
    const TColor colour =
        g.VausGleisRespect && !(k == g.Nxbr && g.Kod[k] == sim::kKodConveyor9) ? colours::kBlue : kGrey;
    // An entered speed above the window stands 0.3 above the top with a caret prefix and gets no
    // line.
    const double h = entered > draw.Ymax ? draw.Ymax + 0.3 : entered;
    const std::string prefix = h >= draw.Ymax ? "^ " : "";
    const double end = ExitLineEnd(g, k);
    draw.SetDrawColor(colour);
    // The label goes above the line when the computed speed is below the entered one.
    ExitSpeedLabel(k, prefix + ExitSpeedText(picture_texts::kVaus, entered), h, computed < entered, false);
    if (h < draw.Ymax) ExitSpeedLine(k, h, end, 1);
    if (second) {
      const double v2 = r2.ReadVaus(k);
      draw.SetDrawColor(SecondGroup().Barva);
      ExitSpeedLabel(k, ExitSpeedText(picture_texts::kVsoll, v2), std::min(v2, draw.Ymax), false, true);
      if (v2 < draw.Ymax) ExitSpeedLine(k, v2, end, 1);
    } else {
      // The group's speed while it passes the retarder, in its own colour.
      c.pen.Color = AktGruppe->Barva;
      c.pen.Width = ctx.Pens.Pens[1].Width;
      // The group's curve is drawn from the lower end shifted by Ok1 to the line's end, capped at
      // the window, shifted by Ok9.
      plot.DrawKurveBis(r.NumVyst(), r.Steps().Dist, r.Steps().Gesch, lower + r.Ok1(),
                        std::min(end, ranges.DistBis) + r.Ok9());
    }
  }
  draw.SetPenWidth(1);
}

void RunDiagram::Marker(double x, double v, TColor colour) {
  DrawingState& draw = context_.Draw;
  Canvas& c = draw.Target();
  c.pen = Pen{colour, 1, PenStyle::Solid, PenMode::Copy};
  c.brush = Brush{colour, BrushStyle::Solid};
  // A filled circle with a radius of 3 pixels. The brush is cleared afterwards so later text has
  // no fill.
  draw.EllipsePx(draw.WorldToPixel({x, v}), 3, 3);
  c.brush.Style = BrushStyle::Clear;
}

void RunDiagram::MarkerTexts(double x, double v, const std::string& first, const std::string& second,
                             std::int32_t spacing, bool below, HAlign hAlign, std::int32_t dx) {
  DrawingState& draw = context_.Draw;
  const PixelPoint p = draw.WorldToPixel({x, v});
  const std::int32_t tx = p.X + dx;
  std::vector<LabelLine> lines;
  auto line = [&](std::int32_t y, const std::string& text, VAlign vAlign) {
    // An empty text adds no line, so a marker with one text gets a one-line block.
    if (!text.empty()) lines.push_back({draw.AlignedTextCell({tx, y}, text, hAlign, vAlign), text});
  };
  // Below the point, the first line stands 4 pixels under it and the second one spacing lower.
  // Above the point, the second line stands 4 pixels over it and the first one spacing higher. The
  // first text is on top either way.
  if (below) {
    line(p.Y + 4, first, VAlign::Top);
    line(p.Y + 4 + spacing, second, VAlign::Top);
  } else {
    line(p.Y - 4 - spacing, first, VAlign::Bottom);
    line(p.Y - 4, second, VAlign::Bottom);
  }
  // Where a curve runs through it: on the other side of the point (right-
  // aligned there), or moved away from it by up to twice its width.
  std::int32_t width = 0;
  for (const LabelLine& l : lines) width = std::max(width, l.cell.Width());
  std::vector<std::int32_t> sideways;
  // A left-aligned block first tries the mirror to the left of the point. With dx 4 and a width of
  // 50 it moves by -58, so its right edge ends 4 pixels left of the point.
  if (hAlign == HAlign::Left) sideways.push_back(-(2 * dx + width));
  for (int k = 1; k <= 4; ++k) {
    sideways.push_back(k * width / 2);
    // After that, left-aligned blocks only move to the right, while other blocks alternate right
    // and left.
    if (hAlign != HAlign::Left) sideways.push_back(-k * width / 2);
  }
  PlaceLabel(lines, below, sideways);
}

void RunDiagram::PaintSpeedMarkers() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const GraphRanges& ranges = Ranges();
  Canvas& c = draw.Target();
  const sim::TVysledky& r = *AktResult;
  const sim::TVysledky& r2 = SecondGroup().Resultate;
  const TColor own = AktGruppe->Barva;
  c.font.Bold = true;
  c.brush.Style = BrushStyle::Clear;
  auto inX = [&](double x) { return ranges.DistVon <= x && x <= ranges.DistBis; };
  auto ms = [](double v) { return FloatToStrRight(4, 2, v) + " m/s"; };

  if (inX(XStart)) {
    // When the run's first speed is at or above the nominal one, the input's texts go below the
    // point and the run's texts above it, so the two stay apart.
    const bool upwards = VErst >= VStart;
    if (VStart <= draw.Ymax && VStart >= draw.Ymin) {
      Marker(XStart, VStart, kGrey);
      draw.SetDrawColor(kGrey);
      MarkerTexts(XStart, VStart, PictureText(picture_texts::kStartEin), ms(VStart), 16, upwards,
                  HAlign::Left, 4);
    } else if (VStart > draw.Ymax) {
      draw.SetDrawColor(kGrey);
      const PixelPoint p = draw.WorldToPixel({XStart, draw.Ymax});
      PlaceLabelPx({p.X + 4, p.Y}, ms(VStart) + " ^ " + PictureText(picture_texts::kStartEin), HAlign::Left,
                   VAlign::Top, true);
    }
    // The run's own start marker is drawn even when VErst lies outside the window.
    Marker(XStart, VErst, own);
    draw.SetDrawColor(own);
    MarkerTexts(XStart, VErst, PictureText(picture_texts::kStart), ms(VErst), 12, !upwards, HAlign::Left, 4);
  }
  if (SecondShown()) {
    // The second group's start stands at its first distance but at the nominal start speed VStart.
    Marker(r2.Dist1(), VStart, SecondGroup().Barva);
    draw.SetDrawColor(SecondGroup().Barva);
    MarkerTexts(r2.Dist1(), VStart, PictureText(picture_texts::kStart2), "", 12, true, HAlign::Left, 4);
  }
  const bool target =
      store_.SimModus == sim::kModeZielbremsung || store_.SimModus == sim::kModeZulauf || r.ZielEingegeben;
  if (target) {
    // As at the start, the target input's texts and the run's end texts go to opposite sides.
    const bool up = r.ResVZiel >= VLetzt;
    Marker(r.ResXZiel, r.ResVZiel, kGrey);
    draw.SetDrawColor(kGrey);
    MarkerTexts(r.ResXZiel, r.ResVZiel, PictureText(picture_texts::kZielEin), ms(r.ResVZiel), 12, !up,
                HAlign::Centre, 4);
    Marker(XLetzt, VLetzt, own);
    draw.SetDrawColor(own);
    MarkerTexts(XLetzt, VLetzt, PictureText(picture_texts::kZiel), ms(VLetzt), 12, up, HAlign::Centre, 4);
  } else {
    // Without a target, a red vertical tick 40 pixels high marks XEnd at the run's last speed.
    const PixelPoint p = draw.WorldToPixel({XEnd, VLetzt});
    c.pen = Pen{colours::kRed, ctx.Pens.Pens[1].Width, PenStyle::Solid, PenMode::Copy};
    draw.LinePx({p.X, p.Y - 20}, {p.X, p.Y + 20});
  }
  // The second group's target only where its run had one.
  if (SecondShown() && r2.ZielEingegeben) {
    Marker(r2.ResXZiel, r2.ResVZiel, SecondGroup().Barva);
    draw.SetDrawColor(SecondGroup().Barva);
    const PixelPoint p = draw.WorldToPixel({r2.ResXZiel, r2.ResVZiel});
    const std::string label = PictureText(picture_texts::kZiel2);
    const std::int32_t w = c.TextWidth(label + " ");
    // A label that would overflow the right edge is moved so that it ends 8 pixels before X1.
    const std::int32_t x = p.X + 4 + w > draw.X1 ? draw.X1 - 8 - w : p.X + 4;
    PlaceLabelPx({x, p.Y - 4}, label, HAlign::Left, VAlign::Bottom, false);
  }
  c.font.Bold = false;
  c.pen.Width = ctx.Pens.Pens[0].Width;
}

// ---- acceleration ------------------------------------------------------------------------------

std::pair<double, double> RunDiagram::AccelerationRange() {
  // Cached for one picture and reset when the paint starts and ends. KeepLabelsOffSpeedCurves and
  // this pane therefore use the same range.
  if (!accelerationRange_)
    accelerationRange_ = VisibleAccelerationRange(*AktResult, Ranges(), context_.Auto.AutoBeschlBereich);
  return *accelerationRange_;
}

void RunDiagram::PaintAccelerationPane() {
  GraphContext& ctx = context_;
  DrawingState& draw = ctx.Draw;
  const sim::VelData& g = store_.data;
  const GraphRanges& ranges = Ranges();
  const ViewFlags& flags = ctx.Flags;
  const AutoTeilung& automatic = ctx.Auto;
  Canvas& c = draw.Target();
  const sim::TVysledky& r = *AktResult;
  const auto [lo, hi] = AccelerationRange();
  std::int32_t axisTop = 0;
  const double step = SetValuePane(lo, hi, automatic.AutoBeschlSchritt, ranges.BeschlSchritt, 0.2, axisTop);
  Scales.Acceleration = {draw.ScaleY, draw.Y0, draw.Ymin};

  const Pen& pen = ctx.Pens.Pens[2];
  ctx.Colours.Acceleration = pen.Color;
  Plotter plot(draw, g, Ranges(), ctx.Pens.Pens[0].Width);
  // The distance axis is drawn at acceleration zero in the pane's colour.
  plot.DrawAchseX(pen.Color, ranges.DistVon, ranges.DistBis, 0.0);
  // Beside the speed axis the acceleration axis stands 30 pixels further left.
  const std::int32_t shift = flags.ShowSpeed ? kAccelAxisShift : 0;
  // The pixel rectangle is shifted only while the y axis is drawn, then restored, so the curve
  // uses the unshifted mapping.
  const SavedWindow pane = SavedWindow::Of(draw);
  draw.X0 -= shift;
  draw.X1 -= shift;
  plot.DrawAchseY(pen.Color, lo, hi, step);
  // The shifted axis position is kept so the caption stands beside that axis.
  const std::int32_t axisX = draw.X0;
  pane.ApplyTo(draw);
  draw.SetDrawColor(pen.Color);
  draw.TextOutAlignedPx({axisX - c.TextWidth("A"), axisTop - draw.LineHeight},
                        PictureText(picture_texts::kBeschl), HAlign::Right, VAlign::Bottom);

  c.pen.Color = pen.Color;
  c.pen.Width = pen.Width;
  plot.DrawKurveMarkiert(r.NumVyst(), r.Steps().Dist, r.Steps().Besch, 0.0, 0.0, r.Steps().TeilSchr);
  c.pen.Width = ctx.Pens.Pens[0].Width;
}

}  // namespace vel::graphics
