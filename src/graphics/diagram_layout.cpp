/*
 * Computes the pixel layout of the run diagram from the view flags, the canvas font and the page
 * frame. LayoutZirivoDiagramm derives the row unit from the size of a rotated band label, then
 * fills in the gaps, the label widths, the profile block and the band rows in turn, and each
 * helper reads fields that earlier ones set. It also gives the drawing state a first x window.
 * PlaceDistanceAxis is called afterwards on the same layout and drawing state, and narrows that
 * window to the label room and the group's start.
 */
#include "graphics/diagram_layout.h"

#include <algorithm>
#include <cmath>

#include "graphics/picture_texts.h"
#include "platform/checked.h"
#include "platform/number_text.h"

namespace vel::graphics {

void ViewFlags::SetDefaultFlags() {
  ShowTime = false;
  ShowSpeed = true;
  ShowAccel = false;
  ShowAnim = true;
  ShowTrack = false;
  ShowLength = true;
  ShowWirkzonen = true;
}

PageFrame ScreenFrame(std::int32_t clientWidth, std::int32_t clientHeight) {
  // Example: a client area of 804 by 637 gives a drawing of 800 by 600, with both margins 3.
  return {clientWidth - 4, clientHeight - 37, 3, 3};
}

namespace {

// The gaps above and below the diagram panes: the time axis needs room for
// the distance labels above its pane.
void PlaceGaps(ZirivoLayout& l, const ViewFlags& flags, std::int32_t textHeight, std::int32_t fontSize) {
  const std::int32_t wide = 2 * textHeight + fontSize;
  // With font size 8 the narrow gap is RoundHalfEven(12.0) = 12; the wide gap is two text heights
  // plus 8.
  const std::int32_t narrow = RoundHalfEven(1.5 * fontSize);
  l.UpperGap = flags.ShowTime ? wide : narrow;
  l.LowerGap = flags.ShowTime ? narrow : wide;
}

void PlaceLabelWidths(ZirivoLayout& l, const ViewFlags& flags, const Canvas& c, std::int32_t fontSize) {
  using picture_texts::PictureText;
  // The captions as they are drawn, in the program's language.
  const std::string gradient = PictureText(picture_texts::kNeigung);
  const std::string speed = PictureText(picture_texts::kGeschw);
  const std::string acceleration = PictureText(picture_texts::kBeschl);
  // 8 pixels is the caption room when neither the profile view nor the track bands are shown; the
  // speed and acceleration cases below replace it.
  std::int32_t left = flags.ShowAnim || flags.ShowTrack ? c.TextWidth(gradient) : 8;
  if (flags.ShowSpeed)
    // The acceleration caption ends one "A" left of its shifted axis; the
    // speed caption, one "A" left of its own, may be the wider (a translation).
    left = flags.ShowAccel ? std::max(c.TextWidth(acceleration) + c.TextWidth("A") + kAccelAxisShift,
                                      c.TextWidth(speed + " "))
                           : c.TextWidth(speed + " ");
  else if (flags.ShowAccel)
    left = c.TextWidth(acceleration + "  ");
  // Both widths get one font size of spacing added beyond the widest caption.
  l.LeftLabelWidth = left + fontSize;
  l.RightLabelWidth = (flags.ShowTime ? c.TextWidth(PictureText(picture_texts::kZeit)) : 8) + fontSize;
}

void PlaceProfileBlock(ZirivoLayout& l, const ViewFlags& flags, bool printing) {
  const bool diagrams = flags.DiagrammeAn();
  const std::int32_t u = l.u;
  l.ProfileBlock = flags.ShowAnim || flags.ShowTrack ? 24 * u : 0;
  // Example with u = 8, W = 40 and some diagram on: animation alone gives 192, and adding the
  // track bands gives 192 + 84 + 40 = 316.
  if (flags.ShowTrack)
    l.ProfileBlock += diagrams ? RoundHalfEven(10.5 * u) + l.W : RoundHalfEven(12.5 * u) + 2 * l.W;
  else if (flags.ShowAnim && !diagrams)
    l.ProfileBlock += 4 * u;
  // The block is centred vertically in Hq only on the screen with no diagram pane; otherwise it
  // starts at the top margin.
  l.ProfileTop = diagrams || printing ? l.TopMargin : (l.Hq - l.ProfileBlock) / 2 + l.TopMargin;
  l.ProfileBottom = l.ProfileTop + l.ProfileBlock;
  l.DiagramTop = l.ProfileBottom + u;
  l.DiagramBottom = l.Hq + l.TopMargin;
  l.ViewTop = l.ProfileTop + 4 * u;
  l.ViewBottom = l.ProfileTop + 13 * u;
}

void PlaceBandRows(ZirivoLayout& l, const ViewFlags& flags, const GraphRanges& ranges) {
  const bool diagrams = flags.DiagrammeAn();
  const std::int32_t u = l.u;
  // Without the track bands both rows sit one unit above the bottom of the profile view, so the
  // gradient band follows the view directly.
  l.RetarderRow = l.MarkLabelRow = l.ViewBottom - u;
  if (flags.ShowTrack) {
    l.RetarderRow = l.ViewBottom + 5 * u;
    l.MarkLabelRow =
        !diagrams || flags.ShowUp ? Trunc(l.RetarderRow + 3.5 * u + l.W) : Trunc(l.RetarderRow + 1.5 * u);
  }
  l.GradientTop = l.MarkLabelRow + 2 * u;
  l.GradientBottom = l.MarkLabelRow + 5 * u;
  const double range = ranges.ProfilMax - ranges.ProfilMin;
  // The band spans 3u, and the zero row lies u below its top plus the share ProfilMax / (ProfilMax
  // - ProfilMin) of that span. Example: -45..0 gives GradientTop + u and 0..45 gives GradientTop +
  // 4u. Equal bounds fall back to GradientTop, so there is no division by zero.
  l.GradientZeroRow =
      range != 0.0
          ? l.GradientTop + u + RoundHalfEven((l.GradientBottom - l.GradientTop) * ranges.ProfilMax / range)
          : l.GradientTop;
  l.GradientLabelRow = !diagrams || !flags.ShowUp ? l.GradientBottom + 3 * u + l.W : l.GradientBottom + u;
  l.CurveRow = l.GradientLabelRow + 4 * u;
}

}  // namespace

ZirivoLayout LayoutZirivoDiagramm(DrawingState& draw, RotatedText& rot, const ViewFlags& flags,
                                  const PageFrame& frame, bool printing, const GraphRanges& ranges) {
  Canvas& c = draw.Target();
  c.font.Bold = false;
  const std::int32_t fontSize = c.font.Size();
  ZirivoLayout l;
  rot.SetRotFontHeight(fontSize);
  const TextSize label = rot.RotTextExtent(FloatToStrRight(6, 2, 0.0));
  l.W = label.Width;
  l.H = label.Height;
  // This is integer division: a label height of 13 gives u = 8.
  l.u = (2 * l.H) / 3;

  l.DrawWidth = frame.DrawWidth;
  l.DrawHeight = frame.DrawHeight;
  l.LeftMargin = frame.LeftMargin;
  l.TopMargin = frame.TopMargin;
  l.Hq = l.DrawHeight - l.TopMargin;
  draw.DrawWidth = l.DrawWidth;
  draw.DrawHeight = l.DrawHeight;

  PlaceGaps(l, flags, c.TextHeight("Ay"), fontSize);
  PlaceLabelWidths(l, flags, c, fontSize);

  draw.Xmin = ranges.DistVon;
  draw.Xmax = ranges.DistBis;
  draw.X0 = l.LeftMargin;
  // This is a first x window without the left label room; PlaceDistanceAxis later replaces X0 and
  // X1.
  draw.X1 = l.DrawWidth - l.RightLabelWidth;
  draw.UpdateScale();

  // PlaceBandRows reads ViewBottom, so PlaceProfileBlock must run first.
  PlaceProfileBlock(l, flags, printing);
  PlaceBandRows(l, flags, ranges);
  // The panes are the diagram area less the gaps that PlaceGaps chose.
  l.PaneBottom = l.DiagramBottom - l.LowerGap;
  l.PaneTop = l.DiagramTop + l.UpperGap;
  return l;
}

void PlaceDistanceAxis(DrawingState& draw, ZirivoLayout& layout, const sim::VelData& graph,
                       const GraphRanges& ranges, double groupLength) {
  draw.Xmin = ranges.DistVon;
  draw.Xmax = ranges.DistBis;
  draw.X0 = layout.LeftMargin + layout.LeftLabelWidth;
  const double room = groupLength - graph.Xstart + graph.Xnull;
  // Because draw.Xmin equals DistVon, the test is room > -2 * DistVon; otherwise s = -|DistVon| -
  // DistVon, which is 0 for DistVon at or below 0. Example with DistVon = -40: a room of 200
  // exceeds 80 and is kept, while a room of 10 becomes 0.
  const double s = room > -draw.Xmin - ranges.DistVon ? room : -std::fabs(draw.Xmin) - ranges.DistVon;
  // The conversion uses the scale from the previous UpdateScale call, because the scale is updated
  // only further down.
  const std::int32_t px = draw.WorldLenToPixels(s);
  // X0 moves right only when the group's room is wider than the label room.
  if (px > layout.LeftLabelWidth) draw.X0 = layout.LeftMargin + px;
  draw.X1 = layout.DrawWidth - draw.Target().font.Size() / 2 - layout.RightLabelWidth;
  draw.UpdateScale();
  // This is converted with the new scale, so LeftMarginWorld times ScaleX gives back the pixel
  // room.
  layout.LeftMarginWorld = draw.PixelsToWorldLen(draw.X0 - layout.LeftMargin);
}

}  // namespace vel::graphics
