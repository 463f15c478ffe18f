#include "graphics/plotters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "graphics/curve_walk.h"
#include "platform/checked.h"
#include "platform/number_text.h"

namespace vel::graphics {

using sim::PChr3000;
using sim::Pole101;
using sim::TPole3000;

void GraphPens::InitPens(const Pen& canvasPen, const ColourSet& colours) {
  Pens[0] = canvasPen;
  Pens[1] = Pen{colours.Speed, 1, PenStyle::Solid, PenMode::Copy};
  Pens[2] = Pen{colours.Acceleration, 1, PenStyle::Solid, PenMode::Copy};
  Pens[3] = Pen{colours.Time, 1, PenStyle::Solid, PenMode::Copy};
}

double CalcAchsenTeilung(double& min, double& max, std::int32_t extentPx, bool horizontal,
                         std::int32_t drawWidth, std::int32_t drawHeight) {
  const std::int32_t d = horizontal ? drawWidth : drawHeight;
  if (max - min == 0.0 || extentPx == 0 || d == 0) return 0.0;
  const double intervals = 10.0 * std::abs(static_cast<double>(extentPx)) / d + 2.0;
  double raw = (max - min) / intervals;
  if (!(raw >= 0.0001)) raw = 1.0;
  std::int32_t e = Trunc(std::log(raw) / std::log(10.0));
  if (raw < 1.0) e -= 1;
  double decade = 1.0;
  for (std::int32_t k = 0; k < e; ++k) decade *= 10.0;
  for (std::int32_t k = 0; k > e; --k) decade /= 10.0;
  const double m = raw / decade;
  const double step = m < 1.4 ? decade : m < 3.5 ? 2.0 * decade : m < 8.0 ? 5.0 * decade : 10.0 * decade;
  min = min >= 0.0 ? step * Trunc<std::int64_t>(min / step)
                   : -step * Trunc<std::int64_t>(std::fabs(min) / step + 0.99);
  max = max >= 0.0 ? step * Trunc<std::int64_t>(max / step + 0.99)
                   : -step * Trunc<std::int64_t>(std::fabs(max) / step);
  return step;
}

void SetAchsenTeilungen(GraphRanges& g, const AutoTeilung& automatic, const AxisExtents& extents,
                        std::int32_t drawWidth, std::int32_t drawHeight) {
  auto calc = [&](double& lo, double& hi, std::int32_t px, bool horizontal) {
    return CalcAchsenTeilung(lo, hi, px, horizontal, drawWidth, drawHeight);
  };
  if (automatic.AutoDistSchritt) g.DistSchritt = calc(g.DistVon, g.DistBis, extents.Distance, true);
  g.ProfilSchritt = calc(g.ProfilMin, g.ProfilMax, extents.Gradient, false);
  if (automatic.AutoGeschwSchritt) g.GeschwSchritt = calc(g.GeschwVon, g.GeschwBis, extents.Speed, false);
  if (automatic.AutoBeschlSchritt)
    g.BeschlSchritt = calc(g.BeschlVon, g.BeschlBis, extents.Acceleration, false);
  if (automatic.AutoZeitSchritt) g.ZeitSchritt = calc(g.ZeitVon, g.ZeitBis, extents.Time, false);
}

LabelFormat AchsenLabelFormat(double step, bool vertical) {
  const double l = std::log10(step);
  std::int32_t d = Trunc(vertical ? l + 0.01 : l);
  if (l < 0.0) d -= 1;
  if (d > 0) return {d + 1, 0};
  return {-d + 2, -d};
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string text = FloatToStrF(value, 15, decimals);
  // Width counts characters; the decimal separator may be longer in UTF-8.
  int chars = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  if (chars < width) text.insert(0, static_cast<std::size_t>(width - chars), ' ');
  return text;
}

void MinMaxErgebnis(std::int32_t n, const TPole3000& a, double& min, double& max) {
  min = max = a[1];
  for (std::int32_t i = 2; i <= n; ++i) {
    if (a[i] < min) min = a[i];
    if (a[i] > max) max = a[i];
  }
}

void MinMaxProfil(std::int32_t n, const Pole101& a, double& min, double& max) {
  min = max = a[1];
  for (std::int32_t i = 2; i <= n; ++i) {
    if (a[i] < min) min = a[i];
    if (a[i] > max) max = a[i];
  }
}

namespace {

// y at abscissa at, linear between points i and i + 1 (x[i+1] != x[i]).
double YAtX(const TPole3000& x, const TPole3000& y, std::int32_t i, double at) {
  return y[i] + (y[i + 1] - y[i]) * (at - x[i]) / (x[i + 1] - x[i]);
}

// x at ordinate at, linear between points i and i + 1 (y[i+1] != y[i]).
double XAtY(const TPole3000& x, const TPole3000& y, std::int32_t i, double at) {
  return x[i] + (x[i + 1] - x[i]) * (at - y[i]) / (y[i + 1] - y[i]);
}

// The pixel rows from prev (exclusive) to p (inclusive) where the row grows:
// row(y, x) for each, x on the straight line rounded to the nearest.
template <class Row>
void ForEachRow(PixelPoint prev, PixelPoint p, Row row) {
  const std::int32_t dy = p.Y - prev.Y;
  if (dy <= 0) return;
  const double slope = static_cast<double>(p.X - prev.X) / dy;
  for (std::int32_t k = 1; k <= dy; ++k) row(prev.Y + k, prev.X + RoundHalfEven(k * slope));
}

// A c with c + add < limit, as great as a few steps down from limit - add
// find; NaN when they find none.
double BelowOnceAdded(double limit, double add) {
  double c = limit - add;
  for (int step = 0; step < 8; ++step, c = std::nextafter(c, -HUGE_VAL))
    if (c + add < limit) return c;
  return std::nan("");
}

// Pixels are converted this many points at a time.
constexpr std::int32_t kPixelChunk = 512;

// Calls visit(k, pixels, runs) for the points k = i + 1, i + 2, ... (at most
// n) of (x + xOff, y + yOff) as long as keep(k) holds, a chunk at a time:
// pixels holds those of the points k, k + 1, ... of the chunk (nothing is
// converted beyond the last point kept), runs the runs of the points
// converted so far; returns the last point visited (i when none). Points
// with runs (in a curve store) are kept a run at a time where keepRun tells
// that keep holds for every point of the run.
template <class Keep, class KeepRun, class VisitChunk>
std::int32_t VisitPixelChunks(const DrawingState& draw, std::int32_t n, const TPole3000& x,
                              const TPole3000& y, double xOff, double yOff, std::int32_t i, Keep keep,
                              KeepRun keepRun, VisitChunk visit) {
  std::array<PixelPoint, kPixelChunk> scratch;
  for (;;) {
    // With a store, the chunk is converted ahead where it can be (a point
    // without a pixel raises only when it is kept), so that its runs are at
    // hand for the keep test.
    if (i < n) draw.TryCurvePixels(&x[0], &y[0], xOff, yOff, static_cast<std::size_t>(i + 1),
                                   static_cast<std::size_t>(std::min(kPixelChunk, n - i)));
    const PixelRuns converted = draw.CurveRuns(&x[0], &y[0], xOff, yOff);
    std::int32_t m = 0;
    while (m < kPixelChunk && i + m < n) {
      const std::int32_t k = i + m + 1;
      if (const PixelRun* r = converted.At(static_cast<std::size_t>(k)); r != nullptr && keepRun(*r)) {
        // The run holds k, so this passes k at least.
        m = std::min({static_cast<std::int32_t>(r->end) - 1 - i, kPixelChunk, n - i});
        continue;
      }
      if (!keep(k)) break;
      ++m;
    }
    if (m == 0) return i;
    const std::span<const PixelPoint> pixels = draw.CurvePixels(
        &x[0], &y[0], xOff, yOff, static_cast<std::size_t>(i + 1), static_cast<std::size_t>(m), scratch);
    visit(i + 1, pixels, draw.CurveRuns(&x[0], &y[0], xOff, yOff));
    i += m;
    if (m < kPixelChunk) return i;
  }
}

}  // namespace

Plotter::Plotter(DrawingState& draw, const sim::VelData& graph, const GraphRanges& ranges,
                 std::int32_t axisPenWidth)
    : draw_(draw), graph_(graph), ranges_(ranges), axisPenWidth_(axisPenWidth) {}

std::int32_t Plotter::FontSize() const { return draw_.Target().font.Size(); }

bool Plotter::TooManyTicks(double von, double bis, double s, std::int32_t pixels) const {
  const double ticks = (bis - von) / s;
  return !(ticks <= std::abs(static_cast<double>(pixels)));
}

void Plotter::DrawAchseX(TColor farbe, double von, double bis, double schritt) {
  const std::int32_t h = FontSize() / 2;
  draw_.SetDrawColor(farbe);
  draw_.SetPenWidth(axisPenWidth_);
  const double y0 = (draw_.Ymin > 0.0 || draw_.Ymax < 0.0) ? draw_.Ymin : 0.0;
  draw_.WeltMoveTo({draw_.Xmax, y0});
  draw_.WeltLineTo({von, y0});
  if (schritt == 0.0) return;
  const bool above = schritt > 0.0;
  const double s = std::fabs(schritt);
  if (TooManyTicks(von, bis, s, draw_.X1 - draw_.X0)) return;
  const LabelFormat format = AchsenLabelFormat(s, false);
  for (double v = s * Trunc<std::int64_t>(bis / s); v >= von; v -= s) {
    const PixelPoint p = draw_.WorldToPixel({v, y0});
    draw_.LinePx({p.X, p.Y - h}, {p.X, p.Y + h});
    const std::string label = FormatFixed(v, format.Width, format.Decimals);
    if (above)
      draw_.TextOutAlignedPxIfFree({p.X, p.Y - h}, label, HAlign::Centre, VAlign::Bottom);
    else
      draw_.TextOutAlignedPxIfFree({p.X, p.Y + h}, label, HAlign::Centre, VAlign::Top);
  }
}

void Plotter::DrawAchseY(TColor farbe, double von, double bis, double schritt) {
  const std::int32_t h = FontSize() / 2;
  draw_.SetDrawColor(farbe);
  draw_.SetPenWidth(axisPenWidth_);
  const double x = schritt >= 0.0 ? ranges_.DistVon : ranges_.DistBis;
  draw_.WeltMoveTo({x, draw_.Ymax});
  draw_.WeltLineTo({x, draw_.Ymin});
  const double top = draw_.Ymax;
  if (schritt == 0.0) return;
  const bool left = schritt > 0.0;
  const double s = std::fabs(schritt);
  if (TooManyTicks(von, bis, s, draw_.Y1 - draw_.Y0)) return;
  const LabelFormat format = AchsenLabelFormat(s, true);
  for (double v = s * Trunc<std::int64_t>(bis / s); v >= von; v -= s) {
    if (v > top) continue;
    if (std::fabs(v) < 1e-6) v = 0.0;
    const PixelPoint p = draw_.WorldToPixel({x, v});
    draw_.LinePx({p.X - h, p.Y}, {p.X + h, p.Y});
    const std::string label = FormatFixed(v, format.Width, format.Decimals);
    if (left)
      draw_.TextOutAlignedPxIfFree({p.X - 2 * h, p.Y}, label, HAlign::Right, VAlign::Middle);
    else
      draw_.TextOutAlignedPxIfFree({p.X + 2 * h, p.Y}, label, HAlign::Left, VAlign::Middle);
  }
}

double Plotter::CurveStart(const TPole3000& x) const {
  return ranges_.DistVon == 0.0 && x[1] < 0.0 ? x[1] : ranges_.DistVon;
}

double Plotter::ShiftedStart(const TPole3000& x, double xOff) const {
  // A curve shifted back (the tail, by the group's length) starts where its
  // shifted abscissae reach the window's start, not in the margin left of it.
  const double s = CurveStart(x);
  return xOff < 0.0 ? s - xOff : s;
}

void Plotter::BandRow(std::int32_t y, std::int32_t from, std::int32_t to, std::int32_t edge) {
  if (std::max(from, to) < edge) return;
  draw_.LinePx({std::max(from, edge), y}, {std::max(to, edge), y});
}

Plotter::Start Plotter::StartAt(std::int32_t n, const TPole3000& x, const TPole3000& y, double s, double xOff,
                                double yOff) const {
  Start start;
  std::int32_t& i = start.i;
  while (i < n && x[i + 1] < s) ++i;
  if (i < n && x[i] < s && x[i + 1] != x[i])
    start.first = {s + xOff, YAtX(x, y, i, s) + yOff};
  else
    start.first = {x[i] + xOff, y[i] + yOff};
  return start;
}

[[gnu::always_inline]] inline void Plotter::VisitPixel(TPointR p, PixelPoint pixel, bool clipRight) {
  if (p.Y < draw_.Ymin || p.Y > draw_.Ymax || (clipRight && p.X > draw_.Xmax))
    draw_.MoveToPixel(pixel);
  else
    draw_.LineToPixel(pixel);
}

template <class Inside, class InsideRun>
std::size_t Plotter::LineThroughPixels(std::int32_t first, std::span<const PixelPoint> pixels, std::size_t k,
                                       const PixelRuns& runs, Inside inside, InsideRun insideRun) {
  const PixelPoint p = pixels[k];
  if (!inside(first + static_cast<std::int32_t>(k))) {
    draw_.MoveToPixel(p);
    return k + 1;
  }
  draw_.LineToPixel(p);
  // The points after it on the same pixel and inside are lines of no length
  // that the canvas leaves out once it shows that pixel: each would change
  // nothing, so they are passed over here in one go.
  if (draw_.Target().ShowsRepeat(p)) {
    const std::size_t at = static_cast<std::size_t>(first) + k;
    // The point after a run is on another pixel.
    if (const PixelRun* r = runs.At(at); r != nullptr && insideRun(*r))
      return std::min(r->end - at + k, pixels.size());
    while (k + 1 < pixels.size() && pixels[k + 1] == p && inside(first + static_cast<std::int32_t>(k + 1)))
      ++k;
  }
  return k + 1;
}

[[gnu::always_inline]] inline void Plotter::Visit(TPointR p, bool clipRight) {
  VisitPixel(p, draw_.WorldToPixel(p), clipRight);
}

void Plotter::DrawKurve(std::int32_t n, const TPole3000& x, const TPole3000& y, double xOff, double yOff,
                        CurveWalkListener* listener) {
  if (n < 1) return;
  const double bis = ranges_.DistBis;
  Start start = StartAt(n, x, y, ShiftedStart(x, xOff), xOff, yOff);
  std::int32_t i = start.i;
  if (listener != nullptr) listener->Starts(i);
  draw_.MoveToWorld(start.first);
  if (!(i < n && x[i] + xOff < bis)) {
    if (listener != nullptr) listener->Ends(i);
    return;
  }
  const double ymin = draw_.Ymin, ymax = draw_.Ymax;
  const double *xs = EntriesUpTo(x, n), *ys = EntriesUpTo(y, n);
  auto inside = [&](std::int32_t k) {
    const double v = ys[k] + yOff;
    return !(v < ymin || v > ymax);
  };
  // What a run's pixel tells of its points (their pixels are of these offsets).
  const PixelSide atBis = draw_.XSide(bis), atYmin = draw_.YSide(ymin), atYmax = draw_.YSide(ymax);
  auto insideRun = [&](const PixelRun& r) { return atYmin.Above(r.pixel.Y) && atYmax.Below(r.pixel.Y); };
  i = VisitPixelChunks(
      draw_, n, x, y, xOff, yOff, i, [&](std::int32_t k) { return xs[k] + xOff < bis; },
      [&](const PixelRun& r) { return atBis.Below(r.pixel.X); },
      [&](std::int32_t first, std::span<const PixelPoint> pixels, const PixelRuns& runs) {
        if (listener != nullptr) listener->Points(first, pixels);
        for (std::size_t k = 0; k < pixels.size();)
          k = LineThroughPixels(first, pixels, k, runs, inside, insideRun);
      });
  if (listener != nullptr) listener->Ends(i);
  // The point that reaches DistBis, cut there when it lies beyond.
  if (i < n) {
    TPointR next{x[i + 1] + xOff, y[i + 1] + yOff};
    if (x[i + 1] + xOff > bis && x[i + 1] != x[i]) next = {bis, YAtX(x, y, i, bis - xOff) + yOff};
    Visit(next);
  }
}

void Plotter::DrawKurveBis(std::int32_t n, const TPole3000& x, const TPole3000& y, double xVon, double xBis) {
  if (n < 1) return;
  xBis = std::min(xBis, ranges_.DistBis);
  const double s = xVon == 0.0 && x[1] < 0.0 ? x[1] : xVon;
  Start start = StartAt(n, x, y, s, 0.0, 0.0);
  std::int32_t i = start.i;
  draw_.MoveToWorld(start.first);
  if (!(i < n && x[i] < xBis)) return;
  const double ymin = draw_.Ymin, ymax = draw_.Ymax;
  const double *xs = EntriesUpTo(x, n), *ys = EntriesUpTo(y, n);
  auto inside = [&](std::int32_t k) { return !(ys[k] < ymin || ys[k] > ymax); };
  const PixelSide atBis = draw_.XSide(xBis), atYmin = draw_.YSide(ymin), atYmax = draw_.YSide(ymax);
  auto insideRun = [&](const PixelRun& r) { return atYmin.Above(r.pixel.Y) && atYmax.Below(r.pixel.Y); };
  i = VisitPixelChunks(
      draw_, n, x, y, 0.0, 0.0, i, [&](std::int32_t k) { return xs[k] < xBis; },
      [&](const PixelRun& r) { return atBis.Below(r.pixel.X); },
      [&](std::int32_t first, std::span<const PixelPoint> pixels, const PixelRuns& runs) {
        for (std::size_t k = 0; k < pixels.size();)
          k = LineThroughPixels(first, pixels, k, runs, inside, insideRun);
      });
  if (i < n) {
    TPointR next{x[i + 1], y[i + 1]};
    if (x[i + 1] > xBis && x[i + 1] != x[i]) next = {xBis, YAtX(x, y, i, xBis)};
    Visit(next);
  }
}

void Plotter::DrawKurveVersatz(std::int32_t n, const TPole3000& x, const TPole3000& y, double xOff,
                               double yOff, double yBis) {
  if (n < 1) return;
  Start start = StartAt(n, x, y, ShiftedStart(x, xOff), xOff, yOff);
  std::int32_t i = start.i;
  draw_.MoveToWorld(start.first);
  if (!(i < n && y[i] < yBis)) return;
  const double ymin = draw_.Ymin, ymax = draw_.Ymax, xmax = draw_.Xmax;
  const double *xs = EntriesUpTo(x, n), *ys = EntriesUpTo(y, n);
  auto inside = [&](std::int32_t k) {
    const double u = xs[k] + xOff, v = ys[k] + yOff;
    return !(v < ymin || v > ymax || u > xmax);
  };
  const PixelSide atYmin = draw_.YSide(ymin), atYmax = draw_.YSide(ymax), atXmax = draw_.XSide(xmax),
                  atYBis = draw_.YSide(yBis);
  auto insideRun = [&](const PixelRun& r) {
    return atYmin.Above(r.pixel.Y) && atYmax.Below(r.pixel.Y) && atXmax.Below(r.pixel.X);
  };
  i = VisitPixelChunks(
      draw_, n, x, y, xOff, yOff, i, [&](std::int32_t k) { return ys[k] < yBis; },
      // The pixel is of y + yOff; it tells of y itself only without an offset.
      [&](const PixelRun& r) { return yOff == 0.0 && atYBis.Below(r.pixel.Y); },
      [&](std::int32_t first, std::span<const PixelPoint> pixels, const PixelRuns& runs) {
        for (std::size_t k = 0; k < pixels.size();)
          k = LineThroughPixels(first, pixels, k, runs, inside, insideRun);
      });
  if (i < n) {
    TPointR next{x[i + 1] + xOff, y[i + 1] + yOff};
    if (y[i + 1] > yBis && y[i + 1] != y[i]) next = {XAtY(x, y, i, yBis) + xOff, yBis + yOff};
    Visit(next, true);
  }
}

void Plotter::DrawKurveMarkiert(std::int32_t n, const TPole3000& x, const TPole3000& y, double xOff,
                                double yOff, const PChr3000& events) {
  if (n < 1) return;
  Start start = StartAt(n, x, y, CurveStart(x), xOff, yOff);
  std::int32_t i = start.i;
  draw_.MoveToWorld(start.first);
  double previousX = start.first.X;
  const double bis = ranges_.DistBis, ymin = draw_.Ymin, ymax = draw_.Ymax;
  const double *xs = EntriesUpTo(x, n), *ys = EntriesUpTo(y, n);
  const std::uint8_t* marks = EntriesUpTo(events, n);
  // Rows of equal distance without an event are passed over, unconverted.
  auto skipped = [&](std::int32_t k) { return xs[k] == xs[k - 1] && marks[k] == 0; };
  // A point passed over as a repeat of its pixel may have an event: its
  // vertical line, from the previous distance (the same pixel column) at its
  // own ordinate (the same row), is a repeat of that pixel too.
  auto inside = [&](std::int32_t k) {
    const double v = ys[k] + yOff;
    return !(v < ymin || v > ymax);
  };
  const PixelSide atYmin = draw_.YSide(ymin), atYmax = draw_.YSide(ymax);
  auto insideRun = [&](const PixelRun& r) { return atYmin.Above(r.pixel.Y) && atYmax.Below(r.pixel.Y); };
  std::array<PixelPoint, kPixelChunk> scratch;
  while (i < n && xs[i + 1] + xOff < bis) {
    if (skipped(i + 1)) {
      ++i;
      continue;
    }
    // A run of points, none passed over, converted together.
    std::int32_t m = 1;
    while (m < kPixelChunk && i + m < n && xs[i + m + 1] + xOff < bis && !skipped(i + m + 1)) ++m;
    const std::span<const PixelPoint> pixels = draw_.CurvePixels(
        &x[0], &y[0], xOff, yOff, static_cast<std::size_t>(i + 1), static_cast<std::size_t>(m), scratch);
    const PixelRuns runs = draw_.CurveRuns(&x[0], &y[0], xOff, yOff);
    for (std::size_t k = 0; k < pixels.size();) {
      const std::int32_t j = i + 1 + static_cast<std::int32_t>(k);
      if (marks[j] != 0) Visit({previousX, ys[j] + yOff});
      const std::size_t next = LineThroughPixels(i + 1, pixels, k, runs, inside, insideRun);
      previousX = xs[i + static_cast<std::int32_t>(next)] + xOff;
      k = next;
    }
    i += m;
  }
}

void Plotter::LeadIn(double startX, double startY, double x1, double lenOff) {
  const double vab = graph_.Vab;
  // A push-off at rest has no lead-in (and would divide by 0).
  if (!(startX > -999.0) || ranges_.DistVon != 0.0 || !(vab > 0.0)) return;
  Canvas& c = draw_.Target();
  const std::int32_t width = c.pen.Width;
  c.pen.Color = colours::kRed;
  c.pen.Width = FontSize() / 4;
  const double e = startX - x1 - lenOff;
  const double f = startY * vab;
  double g = e >= f ? -f : -e;
  // The push-off ends at the window's start, not in the margin left of it;
  // one that would begin left of the window is not drawn.
  const bool cut = startX + g < ranges_.DistVon;
  if (cut) g = std::min(0.0, ranges_.DistVon - startX);
  if (!cut || g < 0.0) {
    draw_.WeltMoveTo({startX, startY});
    draw_.WeltLineTo({startX + g, startY + g / vab});
  }
  c.pen.Width = width;
}

void Plotter::DrawKurveSkaliert(std::int32_t n, const TPole3000& x, const TPole3000& y, double lenOff,
                                double startY, double yOff, double startX) {
  if (n < 1) return;
  Canvas& c = draw_.Target();
  const double bis = ranges_.DistBis;
  Start start = StartAt(n, x, y, CurveStart(x), 0.0, yOff);
  std::int32_t i = start.i;
  const PixelPoint p0 = draw_.WorldToPixel(start.first);
  const std::int32_t len = draw_.WorldLenToPixels(lenOff);
  const TColor colour = c.pen.Color;
  // A row runs from the head back over the group's length; what lies left of
  // the window's start would stand in the margin beside the pane and is cut
  // off there.
  const std::int32_t edge = draw_.WorldToPixel({CurveStart(x), start.first.Y}).X;
  BandRow(p0.Y, p0.X, CheckedAdd(p0.X, len), edge);
  LeadIn(startX, startY, x[1], lenOff);
  c.pen.Color = colour;
  auto row = [&](std::int32_t ry, std::int32_t rx) {
    BandRow(ry, std::min(rx, draw_.X1), CheckedAdd(rx, len), edge);
  };
  PixelPoint prev = p0;
  TPointR last = start.first;
  auto visit = [&](TPointR next, PixelPoint p) {
    if (p.Y != prev.Y && draw_.Ymin <= next.Y && next.Y <= draw_.Ymax) ForEachRow(prev, p, row);
    prev = p;
    last = next;
  };
  if (i < n && x[i] + lenOff < bis && y[i] + yOff < draw_.Ymax) {
    const double *xs = EntriesUpTo(x, n), *ys = EntriesUpTo(y, n);
    const double ymax = draw_.Ymax;
    // The pixels are of x (and y + yOff): a point left of the pixel of a c
    // with c + lenOff < bis has x < c, so x + lenOff < bis too.
    const PixelSide atTail = draw_.XSide(BelowOnceAdded(bis, lenOff)), atYmax = draw_.YSide(ymax);
    i = VisitPixelChunks(
        draw_, n, x, y, 0.0, yOff, i,
        [&](std::int32_t k) { return xs[k] + lenOff < bis && ys[k] + yOff < ymax; },
        [&](const PixelRun& r) { return atTail.Below(r.pixel.X) && atYmax.Below(r.pixel.Y); },
        [&](std::int32_t first, std::span<const PixelPoint> pixels, const PixelRuns& runs) {
          for (std::size_t k = 0; k < pixels.size(); ++k) {
            const std::int32_t j = first + static_cast<std::int32_t>(k);
            visit({xs[j], ys[j] + yOff}, pixels[k]);
            // The points after it on its pixel only move the last point on.
            const std::size_t at = static_cast<std::size_t>(j);
            if (const PixelRun* r = runs.At(at); r != nullptr && r->end - at > 1 && k + 1 < pixels.size()) {
              k = std::min(r->end - at + k, pixels.size()) - 1;
              const std::int32_t l = first + static_cast<std::int32_t>(k);
              last = {xs[l], ys[l] + yOff};
            }
          }
        });
    if (i < n) {
      TPointR next{x[i + 1], y[i + 1] + yOff};
      // The band ends where the group's tail passes the end of the window.
      if (x[i + 1] + lenOff > bis && x[i + 1] != x[i])
        next = {bis - lenOff, YAtX(x, y, i, bis - lenOff) + yOff};
      visit(next, draw_.WorldToPixel(next));
    }
  }
  c.pen.Color = colour;
  if (draw_.Ymin <= last.Y && last.Y <= draw_.Ymax) row(prev.Y, prev.X);
}

void Plotter::DrawKurveSkaliert2(std::int32_t n, const TPole3000& x, const TPole3000& y, double lenOff,
                                 double startY, double yOff, double yBis, double startX, TColor groupColour) {
  if (n < 1) return;
  Canvas& c = draw_.Target();
  Start start = StartAt(n, x, y, CurveStart(x), 0.0, yOff);
  std::int32_t i = start.i;
  const PixelPoint p0 = draw_.WorldToPixel(start.first);
  const std::int32_t len = draw_.WorldLenToPixels(lenOff);
  const TColor colour = c.pen.Color;
  const std::int32_t edge = draw_.WorldToPixel({CurveStart(x), start.first.Y}).X;
  c.pen.Color = groupColour;
  BandRow(p0.Y, p0.X, CheckedAdd(p0.X, len), edge);
  LeadIn(startX, start.first.Y + startY, x[1], lenOff);
  c.pen.Color = colour;
  auto row = [&](std::int32_t ry, std::int32_t rx) {
    if (CheckedAdd(rx, len) < draw_.X1) BandRow(ry, std::min(rx, draw_.X1), CheckedAdd(rx, len), edge);
  };
  PixelPoint prev = p0;
  TPointR last = start.first;
  for (; i < n && y[i] < yBis && y[i] + yOff < draw_.Ymax && x[i] + lenOff <= draw_.Xmax; ++i) {
    TPointR next{x[i + 1], y[i + 1] + yOff};
    if (y[i + 1] > yBis && y[i + 1] != y[i]) next = {XAtY(x, y, i, yBis), yBis + yOff};
    const PixelPoint p = draw_.WorldToPixel(next);
    if (p.Y != prev.Y && draw_.Ymin <= next.Y && next.Y <= draw_.Ymax) ForEachRow(prev, p, row);
    prev = p;
    last = next;
  }
  if (last.X <= draw_.Xmax && draw_.Ymin <= last.Y && last.Y <= draw_.Ymax) {
    c.pen.Color = groupColour;
    row(prev.Y, prev.X);
  }
  c.pen.Color = colour;
}

}  // namespace vel::graphics
