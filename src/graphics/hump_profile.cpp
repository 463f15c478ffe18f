/*
 * Computes the height profile of a hump and draws its side view. The heights are integrated from
 * the sections' start and end gradients, and ProfileHeights::Berechnen must run before any drawing
 * reads them. ProfilePainter then draws, in order, the profile line, the retarder bars, the
 * retarder and switch band, and the gradient and curve band. Both bands collect their marks in a
 * BandTable, where entries above 100 hold switches or curves. Each drawn line and text cell is
 * registered in the drawing's LabelRoom, when one is set, so later captions and values are moved
 * to free space.
 */
#include "graphics/hump_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "graphics/band_labels.h"
#include "graphics/label_room.h"
#include "graphics/picture_texts.h"
#include "graphics/plotters.h"
#include "platform/checked.h"
#include "platform/number_text.h"
#include "sim/codes.h"

namespace vel::graphics {

namespace {
// How far (in half text heights) a band caption or value may move from its row.
constexpr int kCaptionSteps = 6;
// How far (in half text heights) the retarder and switch band's captions may
// move right along their row.
constexpr int kBandCaptionShifts = 24;
}  // namespace

// ---- Heights -------------------------------------------------------------------

void ProfileHeights::Berechnen(const sim::VelData& g, GraphRanges& ranges) {
  // The gradient changes linearly from S1 to S2 across a section, so the rise is the mean gradient
  // times the length. For example, S1 = 2, S2 = 4 over 10 m gives a rise of 30.
  const std::int32_t n = g.Nxs;
  ProfilHoehe.Fill(0.0);
  ProfilHoehe[1] = 0.0;
  for (std::int32_t i = 1; i <= n; ++i)
    ProfilHoehe[i + 1] = ProfilHoehe[i] + (g.S1[i] + g.S2[i]) / 2.0 * (g.Xs[i + 1] - g.Xs[i]);
  // HMin and HMax cover the n+1 section ends; the gradient range from S1 sets the vertical scale
  // of the gradient band.
  MinMaxProfil(n + 1, ProfilHoehe, HMin, HMax);
  MinMaxProfil(n, g.S1, ranges.ProfilMin, ranges.ProfilMax);
}

// Finds the section holding x; an x past the last section stays in section Nxs and extrapolates.
// The height is the integral of the linear gradient: with S1 = 2, S2 = 4, len = 10 and dx = 10
// this gives 10 * (2 + 2 * 10 / 20) = 30, which matches Berechnen.
double ProfileHeights::GetProfilHoeheAtDist(const sim::VelData& g, double x) const {
  std::int32_t i = 1;
  while (i < g.Nxs && x > g.Xs[i + 1]) ++i;
  const double dx = x - g.Xs[i];
  const double len = g.Xs[i + 1] - g.Xs[i];
  // A section of no length has no gradient change to spread over it.
  if (len == 0.0) return ProfilHoehe[i] + dx * g.S1[i];
  return ProfilHoehe[i] + dx * (g.S1[i] + (g.S2[i] - g.S1[i]) * dx / (2.0 * len));
}

// ---- Band table ----------------------------------------------------------------

void BandTable::Clear() { entries_.fill(BandEntry{}); }

// Indices outside 1..kEntries are ignored, so callers may fill the table without their own bounds
// checks.
void BandTable::Set(int index, double position, std::int32_t row, std::int32_t height) {
  if (index < 1 || index > kEntries) return;
  entries_[index] = {true, position, row, height};
}

// An index out of range reads an empty entry, so neighbours such as i+1 or 101+i can be probed
// without a check.
const BandEntry& BandTable::operator[](int index) const {
  static const BandEntry kEmpty{};
  return index >= 1 && index <= kEntries ? entries_[index] : kEmpty;
}

// ---- Painter ---------------------------------------------------------------------

namespace {

constexpr TColor kMarkRetarder = colours::kMaroon;
constexpr TColor kMarkSwitch = colours::kGreen;
constexpr TColor kCurves = colours::kBlue;
using picture_texts::PictureText;

// Uses the retarder type's name when its number is within 1..50 and the type exists; otherwise
// uses the retarder's Bauart text.
std::string RetarderTypeName(const sim::VelData& g, int k) {
  const int type = g.BremsArtNo[k];
  if (sim::CheckedArray<int, 1, 50>::Contains(type) && g.BremsArten[type] != nullptr)
    return g.BremsArten[type]->Name;
  return g.Bauart[k];
}

}  // namespace

ProfilePainter::ProfilePainter(DrawingState& draw, RotatedText& rot, const ColourSet& colours,
                               const sim::VelData& graph, const GraphRanges& ranges, ProfileHeights& heights,
                               const ZirivoLayout& layout,
                               const ViewFlags& flags, bool printing)
    : draw_(draw),
      rot_(rot),
      colours_(colours),
      g_(graph),
      ranges_(ranges),
      heights_(heights),
      layout_(layout),
      flags_(flags),
      printing_(printing) {}

// Positions given here already include Xnull; only the horizontal pixel is used.
std::int32_t ProfilePainter::PixelX(double tablePosition) const {
  return draw_.WorldToPixel({tablePosition, draw_.Ymin}).X;
}

// The distance, without Xnull, at the drawing's left margin: Xmin moved left by the pixel gap
// between the margin and X0, converted to a world length.
double ProfilePainter::LeftEdge() const {
  return draw_.Xmin - g_.Xnull - draw_.PixelsToWorldLen(draw_.X0 - layout_.LeftMargin);
}

// Distances xVon and xBis exclude Xnull, and offset shifts every height. The end is clipped to the
// last section's end and to the distance axis' end.
void ProfilePainter::DrawProfil(std::int32_t offset, double xVon, double xBis) {
  const std::int32_t n = g_.Nxs;
  if (n < 1) return;
  Canvas& c = draw_.Target();
  xBis = std::min({xBis, g_.Xs[n + 1], ranges_.DistBis - g_.Xnull});
  const double xl = LeftEdge();
  xVon = std::max(xVon, xl);
  std::int32_t i = 1;
  while (i < n && xVon > g_.Xs[i + 1]) ++i;
  // For the main profile (offset 0), drawing starts at the start of the section holding xVon, so a
  // redrawn piece covers the same pixels as the full picture, but never left of the left margin.
  const double drawnStart = offset == 0 ? std::max(g_.Xs[i], xl) : xVon;
  const sim::Pole101& h = heights_.ProfilHoehe;
  auto at = [&](double x, double height) { return TPointR{x + g_.Xnull, height + offset}; };
  c.pen.Color = colours_.Profile;
  for (; i <= n && g_.Xs[i] <= xBis; ++i) {
    const double a = g_.Xs[i], b = g_.Xs[i + 1], len = b - a;
    // A section of no length keeps the height and has nothing to draw.
    if (!(len > 0.0)) continue;
    // A constant gradient gives a straight line, interpolated between the section's end heights
    // where it is clipped.
    const bool constant = g_.S1[i] == g_.S2[i];
    if (constant) {
      const double xa = std::max(a, drawnStart), xb = std::min(b, xBis);
      if (xa <= xb) {
        draw_.WeltMoveTo(at(xa, h[i] + (h[i + 1] - h[i]) * (xa - a) / len));
        draw_.WeltLineTo(at(xb, h[i] + (h[i + 1] - h[i]) * (xb - a) / len));
      }
    } else {
      // Midpoint rule: the slope advances by half the step's change before and
      // after the step. Without a positive step the section is one step.
      const double step = g_.Ddx > 0.0 ? g_.Ddx : len;
      // Worked example: S1 = 2, S2 = 4, len = 10, Ddx = 5 gives change = 0.1. The first step rises
      // 5 * 2.5 = 12.5 and the second 5 * 3.5 = 17.5, reaching 30, the same as Berechnen.
      const double change = (g_.S2[i] - g_.S1[i]) / (2.0 * len);
      double slope = g_.S1[i], x = a, height = h[i];
      bool started = false;
      while (x < b && x < xBis - g_.Q) {
        const double dx = std::min({step, b - x, xBis - x});
        const double xn = x + dx;
        // Stops if a step makes no progress, so a tiny or invalid step cannot loop forever.
        if (!(xn > x)) break;
        slope += change * dx;
        const double hn = height + slope * dx;
        slope += change * dx;
        // Only steps that end in the drawn range are drawn; the first of them starts with a move
        // to its start point.
        if (xn >= drawnStart && xn <= xBis) {
          if (!started) draw_.WeltMoveTo(at(x, height));
          draw_.WeltLineTo(at(xn, hn));
          started = true;
        }
        x = xn;
        height = hn;
      }
    }
    // A small green tick marks each section start after the first drawn point; for a curved
    // section it must lie at least Q beyond that point.
    if (offset == 0 && a > drawnStart + (constant ? 0.0 : g_.Q)) {
      const PixelPoint p = draw_.WorldToPixel(at(a, h[i]));
      c.pen.Color = colours::kGreen;
      draw_.LinePx({p.X, p.Y - 2}, {p.X, p.Y + 2});
      c.pen.Color = colours_.Profile;
    }
  }
}

// Sets the vertical world range from HMin to HMax + 6200 and the pixel rows from the layout;
// UpdateScale must follow before anything is converted. Then q, a quarter of the font size, serves
// as the unit for bar thickness and marks.
void ProfilePainter::DrawProfilAnsicht() {
  Canvas& c = draw_.Target();
  draw_.Ymin = heights_.HMin;
  draw_.Ymax = heights_.HMax + 6200.0;
  draw_.Y0 = layout_.ViewBottom;
  draw_.Y1 = layout_.ViewTop;
  draw_.UpdateScale();

  const std::int32_t q = c.font.Size() / 4;
  const double xl = LeftEdge();
  const double xr = draw_.Xmax - g_.Xnull;
  DrawProfil(0, xl, xr);

  DrawRetarderBars(xl, xr, xl, xr, q, true);
  c.brush = {colours::kWhite, BrushStyle::Solid};
  // The retarder and switch band is drawn only with ShowTrack; the gradient band is always drawn.
  if (flags_.ShowTrack) DrawBremsenWeichenBand(q);
  DrawNeigungRadiusBand(q);
}

// Takes retarders whose start lies in [xl, xr] and that overlap [von, bis]. Each bar follows the
// profile from start to end, with the end clipped at xr, and is t pixels thick below the line; t
// is doubled when printing.
void ProfilePainter::DrawRetarderBars(double xl, double xr, double von, double bis, std::int32_t q,
                                      bool withLength) {
  Canvas& c = draw_.Target();
  const std::int32_t t = printing_ ? 2 * q : q;
  bool barDrawn = false;
  PixelPoint barStart, barEndLow;
  for (int k = 1; k <= g_.Nxbr; ++k) {
    if (!(xl <= g_.Xbu[k] && g_.Xbu[k] <= xr)) continue;
    if (g_.Xbo[k] < von || g_.Xbu[k] > bis) continue;
    const double e = std::min(g_.Xbo[k], xr);
    const PixelPoint a =
        draw_.WorldToPixel({g_.Xbu[k] + g_.Xnull, heights_.GetProfilHoeheAtDist(g_, g_.Xbu[k])});
    const PixelPoint b = draw_.WorldToPixel({e + g_.Xnull, heights_.GetProfilHoeheAtDist(g_, e)});
    const PixelPoint bar[4] = {a, b, {b.X, b.Y + t}, {a.X, a.Y + t}};
    c.brush = {g_.Kod[k] == sim::kKodConveyor9 ? colours::kNavy : colours::kMaroon, BrushStyle::Solid};
    c.Polygon(bar);
    barDrawn = true;
    barStart = a;
    barEndLow = bar[2];
  }
  // The drag-shoe zone's length, beside the last bar (nothing without a bar).
  if (withLength && g_.Nxbr > 0 && g_.Kod[g_.Nxbr] == sim::kKodSkid && barDrawn) {
    c.brush = {colours::kWhite, BrushStyle::Solid};
    rot_.RotTextOut(barStart.X, barEndLow.Y,
                    FormatText(PictureText(picture_texts::kHemmschuhweg),
                               {FloatToStrF(g_.Xbo[g_.Nxbr] - g_.Xbu[g_.Nxbr], 8, 2)}),
                    0.0);
  }
  c.brush = {colours::kWhite, BrushStyle::Solid};
}

// Redraws the profile where something covered it between xVon and xBis. Retarder bars are redrawn
// without the length label, and the frame's left edge is redrawn only when xVon reaches the left
// margin.
void ProfilePainter::RedrawUnderGroups(double xVon, double xBis) {
  const std::int32_t n = g_.Nxs;
  if (n < 1) return;
  // Whole sections: a line cut short takes other pixels than the full one.
  // From the section before the one holding xVon: its end's tick is drawn
  // after the line of the next section, as in the full picture.
  std::int32_t first = 1;
  while (first < n && xVon > g_.Xs[first + 1]) ++first;
  std::int32_t i = 1;
  while (i < n && xBis > g_.Xs[i + 1]) ++i;
  // Ends at the end of the section holding xBis, so that section's whole line is redrawn.
  DrawProfil(0, g_.Xs[std::max(1, first - 1)], std::max(xBis, g_.Xs[i + 1]));
  const double xl = LeftEdge();
  DrawRetarderBars(xl, draw_.Xmax - g_.Xnull, xVon, xBis, draw_.Target().font.Size() / 4, false);
  if (xVon > xl) return;
  // The frame's left edge beside the profile view, where a group at the
  // start covered it (the bands below keep what they drew over it).
  Canvas& c = draw_.Target();
  const TColor pen = c.pen.Color;
  c.pen.Color = colours_.Frame;
  const PixelRect frame = ProfileFrame();
  // The edge runs from the frame's top down to the frame's bottom or two pixels below the view,
  // whichever is higher.
  draw_.LinePx({frame.Left, frame.Top}, {frame.Left, std::min(frame.Bottom, layout_.ViewBottom + 2)});
  c.pen.Color = pen;
}

PixelRect ProfilePainter::ProfileFrame() const {
  // The bottom depends on whether the diagrams are shown below the profile.
  return {2, layout_.ProfileTop, layout_.DrawWidth,
          flags_.DiagrammeAn() ? layout_.DiagramTop - 4 : layout_.ProfileBottom + 4};
}

void ProfilePainter::DrawBremsenWeichenBand(std::int32_t q) {
  const std::int32_t row = layout_.RetarderRow;
  band_.Clear();
  for (int k = 1; k <= g_.Nxbr; ++k) {
    // Retarder k fills entries 2k-1 (start) and 2k (end); switches go from entry 101 up, all on
    // the band's row at height 0.
    band_.Set(2 * k - 1, g_.Xbu[k] + g_.Xnull, row, 0);
    band_.Set(2 * k, g_.Xbo[k] + g_.Xnull, row, 0);
  }
  for (int j = 1; j <= 2 * g_.Nxw && sim::Pole50::Contains(j + 1); ++j)
    band_.Set(100 + j, g_.Xw[j + 1] + g_.Xnull, row, 0);
  DrawWeichenBand(q);
  DrawBand(
      layout_.MarkLabelRow, draw_.Xmax, [](int index) { return index > 100 ? kMarkSwitch : kMarkRetarder; },
      q, flags_.ShowUp || !flags_.DiagrammeAn());
  const std::string bremsen = PictureText(picture_texts::kBremsen);
  const std::string weichen = PictureText(picture_texts::kWeichen);
  const std::int32_t x = BandCaptionsX(layout_.LeftMargin + q, row, bremsen, weichen);
  draw_.SetDrawColor(kMarkRetarder);
  draw_.TextOutAlignedPx({x, row}, bremsen, HAlign::Left, VAlign::Bottom);
  draw_.SetDrawColor(kMarkSwitch);
  draw_.TextOutAlignedPx({x, row + 1}, weichen, HAlign::Left, VAlign::Top);
}

std::int32_t ProfilePainter::BandCaptionsX(std::int32_t x, std::int32_t row, const std::string& above,
                                           const std::string& below) const {
  const LabelRoom* room = draw_.Labels;
  if (room == nullptr) return x;
  const PixelRect upper = draw_.AlignedTextCell({x, row}, above, HAlign::Left, VAlign::Bottom);
  const PixelRect lower = draw_.AlignedTextCell({x, row + 1}, below, HAlign::Left, VAlign::Top);
  const std::int32_t step = std::max(1, upper.Height() / 2);
  auto fits = [&](const PixelRect& r) {
    return r.Right <= room->Frame().Right && room->Free(r) && room->ClearOfLines(r);
  };
  for (int k = 0; k <= kBandCaptionShifts; ++k) {
    const std::int32_t dx = k * step;
    if (fits({upper.Left + dx, upper.Top, upper.Right + dx, upper.Bottom}) &&
        fits({lower.Left + dx, lower.Top, lower.Right + dx, lower.Bottom}))
      return x + dx;
  }
  return x;
}

void ProfilePainter::DrawWeichenBand(std::int32_t q) {
  const std::int32_t row = layout_.RetarderRow;
  draw_.SetPenWidth(1);
  draw_.SetPenColor(colours_.ButtonFace);
  // The band's base line is registered as taken, so captions and names avoid it.
  draw_.LinePx({layout_.LeftMargin, row}, {draw_.X1, row});
  TakeLine({layout_.LeftMargin, row}, {draw_.X1, row});
  // The right end of the last name drawn above (retarders) and below
  // (switches) the row: a name that would run into it is left out.
  std::int32_t retarderNames = std::numeric_limits<std::int32_t>::min();
  std::int32_t switchNames = retarderNames;
  draw_.SetDrawColor(kMarkRetarder);
  for (int k = 1; k <= g_.Nxbr; ++k)
    DrawBandIntervall(RetarderTypeName(g_, k), VAlign::Bottom, -3, g_.Xbu[k], g_.Xbo[k], -3, q,
                      retarderNames);
  draw_.SetDrawColor(kMarkSwitch);
  // Switch j runs from Xw[2j] to Xw[2j+1]; the loop stops where the array no longer holds 2j+1.
  for (int j = 1; j <= g_.Nxw && sim::Pole50::Contains(2 * j + 1); ++j)
    DrawBandIntervall(FormatText(PictureText(picture_texts::kWeiche), {std::to_string(j)}), VAlign::Top, 3,
                      g_.Xw[2 * j], g_.Xw[2 * j + 1], 7, q, switchNames);
}

void ProfilePainter::DrawBandIntervall(const std::string& text, VAlign vAnchor, std::int32_t b, double xVon,
                                       double xBis, std::int32_t d, std::int32_t c, std::int32_t& namesEnd) {
  PixelPoint start{PixelX(xVon + g_.Xnull), 0}, end{PixelX(xBis + g_.Xnull), 0};
  // Intervals wholly outside the pane are skipped; the rest are clipped to the left margin and X1.
  if (!(start.X < draw_.X1 && end.X > draw_.X0)) return;
  start.X = std::max(start.X, layout_.LeftMargin);
  end.X = std::min(end.X, draw_.X1);
  start.Y = layout_.RetarderRow + b;
  end.Y = layout_.RetarderRow + d;
  draw_.SetPenWidth(2);
  // Each end gets an upright 2c pixels tall from its own row offset (b at the start, d at the
  // end).
  draw_.LinePx(start, {start.X, start.Y - 2 * c});
  draw_.LinePx(start, end);
  draw_.LinePx(end, {end.X, end.Y - 2 * c});
  draw_.SetPenWidth(1);
  TakeLine(start, {start.X, start.Y - 2 * c});
  TakeLine(start, end);
  TakeLine(end, {end.X, end.Y - 2 * c});
  const std::int32_t centre = (start.X + end.X) / 2;
  const std::int32_t width = rot_.RotTextExtent(text).Width;
  const std::int32_t left = centre - RoundHalfEven(width / 2.0);
  // The name is centred on the clipped interval; if its left edge would fall before namesEnd, it
  // is dropped and namesEnd stays unchanged.
  if (left < namesEnd) return;
  TakeText(rot_.RotTextOutAligned(centre, start.Y + b, text, 0.0, HAlign::Centre, vAnchor));
  namesEnd = left + width;
}

void ProfilePainter::DrawNeigungRadiusBand(std::int32_t q) {
  band_.Clear();
  const double range = ranges_.ProfilMax - ranges_.ProfilMin;
  // The full gradient range spans 16q pixels, and the sign puts rising gradients above the row.
  // For example, q = 3 and range 40 give k = -1.2, so S1 = 10 gives a height of -12. With no
  // range, one unit of gradient is one q.
  const double k = range != 0.0 ? -16.0 * q / range : -static_cast<double>(q);
  for (int i = 1; i <= g_.Nxs; ++i)
    band_.Set(i, g_.Xs[i] + g_.Xnull, layout_.GradientZeroRow, RoundHalfEven(g_.S1[i] * k));
  // Curve entries are set only for 2..Nbog-1; the chain's ends stay empty.
  for (int i = 2; i <= g_.Nbog - 1; ++i) {
    std::int32_t height = -RoundHalfEven(500.0 * q * g_.Rb[i]);
    // A nonzero curvature that rounds to zero pixels is set to 1, so its step still shows.
    if (height == 0 && g_.Rb[i] != 0.0) height = 1;
    band_.Set(100 + i, g_.Xr[i] + g_.Xnull, layout_.CurveRow, height);
  }
  // Without the track band, the gradient line sits on the label row.
  const std::int32_t bandRow = flags_.ShowTrack ? layout_.GradientZeroRow : layout_.GradientLabelRow;
  DrawBandIntervalle(1, g_.Nxs, bandRow, 0, colours_.Profile, q);
  if (flags_.ShowTrack) {
    DrawBandIntervalle(101, g_.Nbog + 100, layout_.CurveRow, 2, kCurves, q);
    const TColor profile = colours_.Profile;
    DrawBand(
        layout_.GradientLabelRow, draw_.Xmax,
        [profile](int index) { return index > 100 ? kCurves : profile; }, q,
        !flags_.ShowUp || !flags_.DiagrammeAn());
  }
  const std::string neigung = PictureText(picture_texts::kNeigung);
  const std::string radius = PictureText(picture_texts::kRadius);
  const PixelRect neigungBox = CaptionBox(neigung, bandRow, q);
  const PixelRect radiusBox = flags_.ShowTrack ? CaptionBox(radius, layout_.CurveRow, q) : PixelRect{};
  // The values keep off the captions' cells (the captions are drawn after them).
  TakeText(neigungBox);
  TakeText(radiusBox);
  DrawGradientLabels(bandRow, q, neigungBox);
  if (flags_.ShowTrack) DrawCurveLabels(q, radiusBox);
  draw_.SetDrawColor(colours_.Profile);
  draw_.TextOutPx({neigungBox.Left, neigungBox.Top}, neigung);
  if (flags_.ShowTrack) {
    draw_.SetDrawColor(kCurves);
    draw_.TextOutPx({radiusBox.Left, radiusBox.Top}, radius);
  }
}

PixelRect ProfilePainter::CaptionBox(std::string_view caption, std::int32_t row, std::int32_t q) const {
  // Right-aligned at the drawing's left edge, hanging below its band's row;
  // where the band's line runs through it, moved along its column to where
  // none does (texts drawn before keep their cells).
  const TextSize size = draw_.Target().TextExtent(caption);
  // The right edge lies q past X0, and the top lies q below the row. FindClear searches at most
  // kCaptionSteps half-heights for a clear cell.
  const std::int32_t right = draw_.X0 + q, top = row + q;
  const PixelRect box{right - size.Width, top, right, top + size.Height};
  if (draw_.Labels == nullptr) return box;
  const std::int32_t step = std::max(1, size.Height / 2);
  return draw_.Labels->FindClear(box, step, kCaptionSteps).value_or(box);
}

void ProfilePainter::DrawValueLabel(std::int32_t centre, std::int32_t bottom, const std::string& text,
                                    const PixelRect& caption) {
  // A label that would reach into its band's caption (left of X0) stands on
  // the caption instead. Where a line of the bands runs through it, it moves
  // up its column by half text heights to where none does, away from its
  // band's line; only where there is no such place above, the nearest one
  // either way.
  const TextSize size = rot_.RotTextExtent(text);
  const std::int32_t left = centre - RoundHalfEven(size.Width / 2.0);
  if (left < caption.Right && left + size.Width > caption.Left && bottom > caption.Top) bottom = caption.Top;
  if (const LabelRoom* room = draw_.Labels) {
    const PixelRect wanted{left, bottom - size.Height, left + size.Width, bottom};
    const std::int32_t step = std::max(1, size.Height / 2);
    std::optional<PixelRect> clear;
    // First tries each raised start, up to kCaptionSteps half-heights, with no further search;
    // only if none is clear does it search downward from the wanted cell.
    for (int k = 0; k <= kCaptionSteps && !clear; ++k)
      clear = room->FindClear({wanted.Left, wanted.Top - k * step, wanted.Right, wanted.Bottom - k * step},
                              step, 0);
    if (!clear) clear = room->FindClear(wanted, -step, kCaptionSteps);
    if (clear) {
      // The label moves horizontally by however far the clear cell moved.
      centre += clear->Left - wanted.Left;
      bottom = clear->Bottom;
    }
  }
  TakeText(rot_.RotTextOutAligned(centre, bottom, text, 0.0, HAlign::Centre, VAlign::Bottom));
}

void ProfilePainter::DrawGradientLabels(std::int32_t bandRow, std::int32_t q, const PixelRect& caption) {
  const std::int32_t left = layout_.LeftMargin, right = draw_.X1;
  auto shown = [&](int i) { return band_.Taken(i) && band_[i].Position <= draw_.Xmax; };
  draw_.SetDrawColor(colours_.Profile);
  for (int i = 1; i <= g_.Nxs; ++i) {
    // Only constant-gradient sections get a value label. It is centred between the section's entry
    // and the next shown entry, or the pane's right edge, clipped to the pane, and stands 2q above
    // the line's height there.
    if (g_.S1[i] != g_.S2[i] || !shown(i)) continue;
    std::int32_t a = PixelX(band_[i].Position);
    std::int32_t b = shown(i + 1) ? PixelX(band_[i + 1].Position) : right;
    if (a > right || b < left) continue;
    a = std::max(a, left);
    b = std::min(b, right);
    DrawValueLabel((a + b) / 2, bandRow + band_[i].Height - 2 * q, FloatToStrRight(4, 2, g_.S1[i]) + "‰",
                   caption);
  }
}

void ProfilePainter::DrawCurveLabels(std::int32_t q, const PixelRect& caption) {
  const std::int32_t left = layout_.LeftMargin, right = draw_.X1;
  draw_.SetDrawColor(kCurves);
  for (int i = 1; i <= g_.Nbog; ++i) {
    if (g_.Rb[i] == 0.0) continue;
    // An entry that is not taken (the chain's ends, or one beyond the table)
    // counts as pixel 0, left of the pane: its curve gets no label.
    const std::int32_t a = band_.Taken(100 + i) ? PixelX(band_[100 + i].Position) : 0;
    const std::int32_t b = band_.Taken(101 + i) ? PixelX(band_[101 + i].Position) : 0;
    // Unlike gradient labels, a curve is labelled only when both its ends lie inside the pane; it
    // is not clipped.
    if (a < left || b >= right || a > right || b < left) continue;
    const double radius = 1.0 / g_.Rb[i];
    // The radius is 1/Rb and whole radii show no decimals. For example, Rb = 0.005 gives "200",
    // and Rb = 0.003 gives 333.33 with two decimals.
    const std::string text = std::fabs(radius - std::round(radius)) < 1e-6 ? FloatToStrRight(4, 0, radius)
                                                                           : FloatToStrRight(6, 2, radius);
    DrawValueLabel((a + b) / 2, layout_.CurveRow - RoundHalfEven(500.0 * q * g_.Rb[i]) - q, text, caption);
  }
}

// In mode 0 the line slopes from entry to entry (gradients). In mode 2 it holds each height until
// the next entry (curves), and nothing is drawn after a zero height. Every entry inside the pane
// gets a tick q to each side of the row.
void ProfilePainter::DrawBandIntervalle(int first, int last, std::int32_t row, int mode, TColor colour,
                                        std::int32_t q) {
  const std::int32_t left = layout_.LeftMargin, right = draw_.X1;
  Canvas& c = draw_.Target();
  draw_.SetPenWidth(1);
  draw_.SetPenColor(colours_.ButtonFace);
  draw_.LinePx({left, row}, {right, row});
  KeepCaptionsOffBand(first, last, row, mode, q);
  PixelPoint current{left, row};
  bool firstEntry = true;
  std::int32_t previousHeight = 0;
  int lastDrawn = 0;
  for (int k = first; k <= last; ++k) {
    // Entries that are not set (the ends of the curve chain) have no place.
    if (!band_.Taken(k)) continue;
    const BandEntry& e = band_[k];
    PixelPoint prev = current;
    PixelPoint cur{PixelX(e.Position), row + e.Height};
    const std::int32_t curX = cur.X;
    const bool wasFirst = firstEntry;
    const std::int32_t heightBefore = previousHeight;
    firstEntry = false;
    previousHeight = e.Height;
    lastDrawn = k;
    // An entry beyond the pane only moves the running point, clamped at the right edge.
    if (prev.X > right || cur.X < left) {
      current = {std::min(cur.X, right), row + e.Height};
      continue;
    }
    if (prev.X < left) {
      if (mode == 0 && cur.Y != prev.Y)
        prev.Y += RoundHalfEven(static_cast<double>(cur.Y - prev.Y) / (cur.X - prev.X) * (left - prev.X));
      prev.X = left;
    }
    if (cur.X > right) {
      if (mode == 0 && cur.Y != prev.Y)
        cur.Y =
            prev.Y + RoundHalfEven(static_cast<double>(cur.Y - prev.Y) / (cur.X - prev.X) * (right - prev.X));
      cur.X = right;
    }
    c.pen.Color = colour;
    c.pen.Width = q;
    if (mode == 2 && !wasFirst && heightBefore != 0) {
      draw_.LinePx(prev, {cur.X, prev.Y});
      cur.Y = prev.Y;
    } else if (mode == 0 && !wasFirst) {
      draw_.LinePx(prev, cur);
    } else {
      draw_.MoveToPixel(cur);
    }
    if (curX <= right) {
      const std::int32_t t = e.Height > 0 ? q : -q;
      c.pen.Width = 1;
      draw_.LineToPixel({cur.X, row + t});
      c.pen.Width = 2;
      draw_.LineToPixel({cur.X, row - t});
      draw_.MoveToPixel({cur.X, row});
    }
    current = {cur.X, row + e.Height};
  }
  // The last value runs on to the pane's right edge.
  if (lastDrawn != 0 && PixelX(band_[lastDrawn].Position) <= right) {
    c.pen.Color = colour;
    c.pen.Width = q;
    draw_.LinePx(current, {right, current.Y});
  }
  c.pen.Width = 1;
}

void ProfilePainter::KeepCaptionsOffBand(int first, int last, std::int32_t row, int mode, std::int32_t q) {
  // The band's line as DrawBandIntervalle draws it, with the marks at its
  // entries: a step line (mode 2) holds its height up to the next entry.
  LabelRoom* room = draw_.Labels;
  if (room == nullptr) return;
  const std::int32_t left = layout_.LeftMargin, right = draw_.X1;
  // The lines are registered unclipped, at the entries' pixel positions, before any caption or
  // value is placed.
  room->TakeLine({left, row}, {right, row});
  std::optional<PixelPoint> prev;
  for (int k = first; k <= last; ++k) {
    if (!band_.Taken(k)) continue;
    const BandEntry& e = band_[k];
    const PixelPoint cur{PixelX(e.Position), row + e.Height};
    if (prev) {
      if (mode == 2) {
        room->TakeLine(*prev, {cur.X, prev->Y});
        room->TakeLine({cur.X, prev->Y}, cur);
      } else {
        room->TakeLine(*prev, cur);
      }
    }
    room->TakeLine({cur.X, row - q}, {cur.X, row + q});
    prev = cur;
  }
  if (prev) room->TakeLine(*prev, {right, prev->Y});
}

void ProfilePainter::DrawBand(std::int32_t labelRow, double limit, const std::function<TColor(int)>& colourOf,
                              std::int32_t q, bool drawIt) {
  sorted_.clear();
  // Marks left of the drawing have no place to stand; they get no label.
  const double leftEdge = LeftEdge() + g_.Xnull;
  for (int k = 1; k <= BandTable::kEntries; ++k)
    if (band_.Taken(k) && band_[k].Position <= limit && band_[k].Position >= leftEdge) sorted_.push_back(k);
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [&](int a, int b) { return band_[a].Position < band_[b].Position; });
  std::vector<std::int32_t> marks;
  marks.reserve(sorted_.size());
  for (int k : sorted_) marks.push_back(PixelX(band_[k].Position));
  // The labels' room begins at the drawing's left edge, not at the frame.
  const std::int32_t origin = layout_.LeftMargin;
  std::vector<std::int32_t> fromEdge = marks;
  for (std::int32_t& m : fromEdge) m -= origin;
  // Label positions are computed relative to the left margin, over the width up to X1. Only
  // non-negative results are moved back to screen pixels, and labelX_ is filled even when nothing
  // is drawn.
  labelX_ = LayoutBandLabels(fromEdge, layout_.H, draw_.X1 - origin);
  for (std::int32_t& v : labelX_)
    if (v >= 0) v += origin;
  if (!drawIt) return;
  for (std::size_t n = 0; n < sorted_.size(); ++n) {
    const std::int32_t v = labelX_[n];
    // A label position of zero or less means no place was found, and the mark stays unlabelled.
    if (v <= 0) continue;
    const BandEntry& e = band_[sorted_[n]];
    // A mark whose row lies more than q above the label row gets its tick and leader pointing
    // upward and ends its leader W above the label row.
    const bool above = e.Row < labelRow - q;
    const std::int32_t unit = above ? -q : q;
    const std::int32_t leaderEnd = above ? labelRow - layout_.W : labelRow;
    const std::int32_t x = marks[n];
    draw_.SetDrawColor(colourOf(sorted_[n]));
    draw_.SetPenWidth(unit / 4 + 1);
    draw_.LinePx({x, e.Row + unit}, {x, e.Row - unit});
    draw_.SetPenWidth(1);
    draw_.LinePx({x, e.Row - unit}, {v, leaderEnd});
    TakeLine({x, e.Row + unit}, {x, e.Row - unit});
    TakeLine({x, e.Row - unit}, {v, leaderEnd});
    // The position, with two decimals, is written rotated by 90 degrees beside the leader's end.
    TakeText(rot_.RotTextOutAligned(v, labelRow - q, FloatToStrRight(6, 2, e.Position),
                                    std::numbers::pi / 2.0, HAlign::Left, VAlign::Middle));
  }
}

void ProfilePainter::TakeLine(PixelPoint a, PixelPoint b) {
  // Without a LabelRoom nothing is recorded.
  if (draw_.Labels != nullptr) draw_.Labels->TakeLine(a, b);
}

void ProfilePainter::TakeText(const PixelRect& cell) {
  if (draw_.Labels != nullptr) draw_.Labels->Take(cell);
}

void ProfilePainter::ClearZeichenflaeche(bool frameOn) {
  Canvas& c = draw_.Target();
  c.pen.Mode = PenMode::Copy;
  c.brush = {colours_.Background, BrushStyle::Solid};
  // When printing without a frame, only the pen mode and brush are set.
  if (printing_ && !frameOn) return;
  c.pen.Color = colours_.Frame;
  const bool diagrams = flags_.DiagrammeAn();
  if (diagrams) c.Rectangle({2, layout_.DiagramTop, layout_.DrawWidth, layout_.DiagramBottom});
  // The profile frame is drawn when the animation or the track band is shown.
  if (flags_.ShowAnim || flags_.ShowTrack) c.Rectangle(ProfileFrame());
}

}  // namespace vel::graphics
