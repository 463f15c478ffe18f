/*
 * Turns a group's head position into pixel state held in each wagon, then draws from that state.
 * SetWagenGruppeAtDist picks the wheel radius from the window and the reference length, and
 * PlaceWagon reads the profile height under each wagon's front and rear axle. DrawWagenGruppe and
 * DrawWagon then draw with DrehPunkt. The group's Gezeichnet flag decides whether placing also
 * draws and whether erasing does anything. MoveWagenGruppe erases the old picture before placing
 * the group, because placing overwrites the state that the erasing needs.
 */
#include "graphics/wagon_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/checked.h"

namespace vel::graphics {

// Screen y grows downward, so b, which is upward, is subtracted. Trunc cuts toward zero: a result
// of -1.8 gives -1, not -2.
PixelPoint DrehPunkt(const sim::TWagenN& w, double a, double b) {
  return {Trunc(a * w.CosW + b * w.SinW) + w.Px.X, Trunc(a * w.SinW - b * w.CosW) + w.Px.Y};
}

// Only x' is rounded, half to even. y' is still truncated, exactly as DrehPunkt does it.
PixelPoint DrehPunktGerundet(const sim::TWagenN& w, double a, double b) {
  return {RoundHalfEven(a * w.CosW + b * w.SinW) + w.Px.X, Trunc(a * w.SinW - b * w.CosW) + w.Px.Y};
}

WagonPainter::WagonPainter(DrawingState& draw, const sim::VelData& graph, const ProfileHeights& heights,
                           TColor background, double xSchritt, double referenceLength)
    : draw_(draw),
      g_(graph),
      heights_(heights),
      background_(background),
      xSchritt_(xSchritt),
      referenceLength_(referenceLength) {}

// Example with a 500 pixel pane: w = 10, low = 2.5, high = 3.33. A reference length of 15 m and
// xSchritt 50 give raw = 3, so Rad = 3. With xSchritt 1, raw = 150 is clamped to 4.33, rounds to 4
// and is lowered to Round(3.33) = 3. With xSchritt 0, raw = 0 is raised to Round(2.5) = 2.
void WagonPainter::SetWagenGruppeAtDist(sim::TWagenGruppeN& group, double x) {
  group.WegA = x;
  // The wheels: the reference wagon's length as a share of the visible
  // window, kept between a quarter and a third of a fiftieth of the pane.
  const double w = (draw_.X1 - draw_.X0) / 50.0;
  const double low = w / 4.0, high = w / 3.0;
  const double raw = xSchritt_ > 0.0 ? referenceLength_ * w / xSchritt_ : 0.0;
  // The clamp keeps a huge raw value, from a tiny xSchritt, small before it is rounded to an
  // integer. The two checks below then settle the radius.
  std::int32_t rad = RoundHalfEven(std::clamp(raw, -high - 1.0, high + 1.0));
  if (rad < low) rad = RoundHalfEven(low);
  if (rad > high) rad = RoundHalfEven(high);
  group.Rad = rad;
  for (int i = 1; i <= group.WagenAnzahl(); ++i) PlaceWagon(group.ReadWagen(i), x, rad);
  // The group is drawn with whatever pen and brush the canvas holds at that moment.
  // DrawWagenGruppeAt clears Gezeichnet first, so its own call only places the group.
  if (group.Gezeichnet) DrawWagenGruppe(group);
}

void WagonPainter::PlaceWagon(sim::TWagenN& wagon, double x, std::int32_t rad) {
  wagon.RadX = rad;
  if (wagon.NAchs >= 2) {
    const std::int32_t axles =
        std::abs(draw_.WorldLenToPixels(wagon.AbszisseWagen[2] - wagon.AbszisseWagen[1]));
    // Example: axles 4 pixels apart with Rad 3 give 4 < 9, so RadX = 4 / 3 = 1. This keeps the two
    // wheels from overlapping.
    if (axles < 3 * rad) wagon.RadX = axles / 3;
  }
  // This is the front axle's track position, which is table position minus Xnull. Example: head
  // 100, Vu 2, Xnull -50 and the first wagon (offset 0) give xa = 148, which is table position 98.
  const double xa = x - wagon.Vu - g_.Xnull - wagon.AbszisseWagen[0];
  const double wheelbase = wagon.Sx - wagon.Vu - wagon.Hu;
  const double xb = xa - wheelbase;
  const double ha = heights_.GetProfilHoeheAtDist(g_, xa);
  const double hb = heights_.GetProfilHoeheAtDist(g_, xb);
  const PixelPoint a = draw_.WorldToPixel({xa + g_.Xnull, ha});
  // Only the x of the rear axle comes from the mapping. Its y is the front axle's row plus the
  // height difference rounded once, so the tilt does not depend on how each height happens to
  // round on its own.
  PixelPoint b = draw_.WorldToPixel({xb + g_.Xnull, ha});
  b.Y = CheckedAdd(a.Y, RoundHalfEven((hb - ha) * draw_.ScaleY));
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  double d = std::hypot(dx, dy);
  // When both axles fall on the same pixel, d = 1 avoids a division by zero, and CosW and SinW
  // both become 0.
  if (d == 0.0) d = 1.0;
  wagon.Px = ToSimPixelPoint(a);
  wagon.CosW = dx / d;
  wagon.SinW = dy / d;
  // LangW is pixels per metre along the wagon. A wheelbase of zero or less falls back to the pixel
  // distance itself.
  wagon.LangW = wheelbase > 0.0 ? d / wheelbase : d;
  wagon.VorW = Trunc(wagon.Vu * wagon.LangW);
  wagon.HinterW = Trunc((wagon.Sx - wagon.Hu) * wagon.LangW);
  // Example: 20 t with Rad 3 gives (2.5 + 2) * 3 = 13.5, truncated to 13. 60 t gives 28, which is
  // more than 21, so the body is set to 5 * 3 = 15.
  wagon.HoheW = Trunc((wagon.AchsLast / 8.0 + 2.0) * rad);
  if (wagon.HoheW > 7 * rad) wagon.HoheW = 5 * rad;
}

void WagonPainter::DrawWagenGruppe(const sim::TWagenGruppeN& group) {
  Canvas& c = draw_.Target();
  // One pixel wide, copied: the erasing run then covers the very same pixels.
  c.pen.Width = 1;
  c.pen.Style = PenStyle::Solid;
  c.pen.Mode = PenMode::Copy;
  c.brush.Style = BrushStyle::Solid;
  // Erasing is recognised only by the pen's colour. EraseWagenGruppe sets the pen to the
  // background beforehand, and in that case the colours are left untouched.
  const bool erasing = c.pen.Color == background_;
  for (int i = 1; i <= group.WagenAnzahl(); ++i) {
    const sim::TWagenN& wagon = group.ReadWagen(i);
    if (!erasing) c.pen.Color = wagon.Barva;
    // A wagon whose HoheW is 0 or less is not drawn.
    if (wagon.HoheW > 0) DrawWagon(wagon, group.Rad, erasing);
  }
  c.brush.Style = BrushStyle::Clear;
}

// Each wheel is an ellipse centred one Rad above the axle line. Its offset along the wagon is
// measured from axle 1, so axle 1 sits at a = 0 and the others lie behind it.
void WagonPainter::DrawWagon(const sim::TWagenN& w, std::int32_t rad, bool erasing) {
  Canvas& c = draw_.Target();
  if (!erasing) c.brush.Color = kWheelColour;
  const int axles = std::min(w.NAchs, sim::kMaxWagonAxles);
  for (int k = 1; k <= axles; ++k) {
    const double a = Trunc((w.AbszisseWagen[1] - w.AbszisseWagen[k]) * w.LangW);
    draw_.EllipsePx(DrehPunkt(w, a, rad), w.RadX, rad);
  }
  // The buffers and the underframe sit at twice the wheel radius. The two short vertical strokes
  // are the buffers at the front and rear ends.
  const double buffer = 2.0 * rad;
  auto line = [&](double a1, double b1, double a2, double b2) {
    draw_.MoveToPixel(DrehPunktGerundet(w, a1, b1));
    draw_.LineToPixel(DrehPunkt(w, a2, b2));
  };
  line(w.VorW, buffer - w.RadX, w.VorW, buffer + w.RadX);
  line(w.VorW, buffer, -w.HinterW, buffer);
  line(-w.HinterW, buffer - w.RadX, -w.HinterW, buffer + w.RadX);
  if (!erasing) c.brush.Color = AchsLastFarbe(AchsLastKlasse(w.AchsLast));
  // The body is inset by one Rad from each end and reaches from buffer height up to HoheW.
  const PixelPoint body[4] = {DrehPunkt(w, rad - w.HinterW, buffer), DrehPunkt(w, rad - w.HinterW, w.HoheW),
                              DrehPunkt(w, w.VorW - rad, w.HoheW), DrehPunkt(w, w.VorW - rad, buffer)};
  c.Polygon(body);
}

// Pen, font and brush all take the background colour, so DrawWagenGruppe treats the call as an
// erase and covers the same pixels from the unchanged state.
void WagonPainter::EraseWagenGruppe(sim::TWagenGruppeN& group) {
  if (!group.Gezeichnet) return;
  Canvas& c = draw_.Target();
  c.pen.Color = background_;
  c.font.Color = background_;
  c.brush.Color = background_;
  DrawWagenGruppe(group);
  group.Gezeichnet = false;
}

void WagonPainter::MoveWagenGruppe(sim::TWagenGruppeN& group, double x) {
  if (group.Gezeichnet) EraseWagenGruppe(group);
  DrawWagenGruppeAt(group, x);
}

// Clearing Gezeichnet first keeps SetWagenGruppeAtDist from drawing with the old pen. The group is
// drawn once below, with the wheel grey and the group's colour.
void WagonPainter::DrawWagenGruppeAt(sim::TWagenGruppeN& group, double x) {
  group.Gezeichnet = false;
  SetWagenGruppeAtDist(group, x);
  Canvas& c = draw_.Target();
  c.brush.Color = kWheelColour;
  c.pen.Color = group.Barva;
  DrawWagenGruppe(group);
  group.Gezeichnet = true;
}

}  // namespace vel::graphics
