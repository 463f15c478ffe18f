/*
 * Draws the measuring boxes straight onto the screen picture and erases them by copying areas back
 * from its back bitmap. MeasureBox holds one picked point: Nastav lays its text and rectangle out,
 * Kresli draws it, and Smaz restores what it covered. For the fixed box, UlozKresliZapis saves the
 * background into its own images before drawing and then writes the box into the back bitmap;
 * ObnovSmaz reverses that. DiffBox reads the fixed box through a reference and joins it to the
 * moving point. Measuring runs each pointer move in this order: pick the point, erase the old
 * moving boxes, then place the difference display, the fixed box and the moving box.
 */
#include "graphics/measure_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/picture_texts.h"
#include "graphics/plotters.h"
#include "platform/number_text.h"

namespace vel::graphics {

namespace {

using picture_texts::PictureText;

// World-value tolerance under which two points count as the same; used for the difference
// display's own-point case and to hide the moving box over the fixed point.
constexpr double kSamePoint = 1e-6;
// The capital delta written in front of the difference captions.
constexpr const char* kDelta = "\xCE\x94";

std::int32_t RoundPx(double v) { return static_cast<std::int32_t>(std::lrint(v)); }

// Sum of the absolute X and Y differences, so one threshold covers both axes.
double ManhattanWorld(TPointR a, TPointR b) { return std::abs(a.X - b.X) + std::abs(a.Y - b.Y); }

// A string with a capital and a descender, so the height spans a full text line.
std::int32_t LineHeight(const Canvas& c) { return c.TextHeight("Ay"); }

// X always goes through the distance transform, while Y goes through the pane of the curve kind,
// so one world point maps differently per kind.
PixelPoint PixelOf(const PaneTransforms& t, TTypMess kind, TPointR p) {
  return {RoundPx(t.Distance.Pixel(p.X)), RoundPx(t.PaneOf(kind).Pixel(p.Y))};
}

// Canvas pen, brush and font kept and put back around a box's drawing.
class KeepCanvasState {
 public:
  explicit KeepCanvasState(Canvas& c) : c_(c), pen_(c.pen), brush_(c.brush), font_(c.font) {}
  ~KeepCanvasState() {
    c_.pen = pen_;
    c_.brush = brush_;
    c_.font = font_;
  }

 private:
  Canvas& c_;
  Pen pen_;
  Brush brush_;
  Font font_;
};

// A negative width or height is clamped to zero, so an empty or inverted rectangle gives an empty
// copy.
QImage CopyOf(const QImage& image, const PixelRect& r) {
  return image.copy(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
}

}  // namespace

// ---- Moving and fixed box ------------------------------------------------------

MeasureBox::MeasureBox(TColor fill, TColor frame) : BColor(fill), PColor(frame) {}

PixelRect MeasureBox::PointArea() const {
  // The circle's bounding square, widened by a pixel for the outline.
  return {Pix.X - R10 - 1, Pix.Y - R10 - 1, Pix.X + R10 + 2, Pix.Y + R10 + 2};
}

// Popis[0] stays empty for a free pointer position (IFall 0) or when there are no curves; a
// negative Hodn shows the no-time text.
void MeasureBox::SetTexts(const MeasureView& v) {
  Popis[0] = IFall > 0 && v.Scene.Curves ? v.Scene.Curves->Name(IFall) + PictureText(KindLabel(TypFall))
                                         : std::string();
  Popis[1] = FormatText(PictureText(picture_texts::kMessDistanz), {FormatFixed(Dist, 7, 2)});
  if (TypFall == TTypMess::HodnB)
    Popis[2] = FormatText(PictureText(picture_texts::kMessBeschl), {FormatFixed(Hodn, 7, 4)});
  else if (TypFall == TTypMess::HodnG)
    Popis[2] = FormatText(PictureText(picture_texts::kMessGeschw), {FormatFixed(Hodn, 7, 4)});
  else if (Hodn >= 0.0)
    Popis[2] = FormatText(PictureText(picture_texts::kMessZeit), {FormatFixed(Hodn, 7, 2)});
  else
    Popis[2] = PictureText(picture_texts::kMessKeineZeit);
}

// The q 1 and 4 boxes go right of the point and the others left; q 1 and 2 go above. If the box
// would cross the edge, it is pinned R10 inside it, e.g. dw 400, w 100, R10 3, Pix.X 350: 453 is
// not below 400, so left is 297.
void MeasureBox::Place(const MeasureView& v, std::int32_t w, std::int32_t h, std::int32_t height, std::uint8_t q) {
  const std::int32_t dw = v.Draw->DrawWidth, dh = v.Draw->DrawHeight;
  std::int32_t left = 0, top = 0;
  if (q == 1 || q == 4)
    left = Pix.X + w + R10 < dw ? Pix.X + R10 : dw - w - R10;
  else
    left = w + R10 < Pix.X ? Pix.X - R10 - w : R10;
  if (q == 1 || q == 2)
    top = h + R10 < Pix.Y ? Pix.Y - R10 - h : R10;
  else
    top = Pix.Y + h + R10 < dh ? Pix.Y + R10 : dh - h - R10;
  Rectang = {left, top, left + w, top + height};
}

void MeasureBox::Nastav(const MeasureView& v, std::int32_t ifall, TTypMess typ, double dist, double hodn,
                        TPointR p, PixelPoint pix, std::uint8_t kvadr) {
  IFall = ifall;
  TypFall = typ;
  Dist = dist;
  Hodn = hodn;
  P0 = p;
  Pix = pix;
  R10 = v.R10;
  Kvadr = kvadr;
  SetTexts(v);
  const Canvas& c = v.Draw->Target();
  std::int32_t text = 0;
  for (const std::string& line : Popis) text = std::max(text, c.TextWidth(line));
  const std::int32_t w = 2 * R10 + text;
  // Three text lines for a picked position, two for a free one, plus one R10 gap.
  const std::int32_t h = (IFall > 0 ? 3 : 2) * LineHeight(c) + R10;
  // Away from the corners of the drawing.
  std::uint8_t q = kvadr;
  const std::int32_t dw = v.Draw->DrawWidth, dh = v.Draw->DrawHeight;
  // Near the bottom-right corner, the right or below side cannot fit, so quadrant 1 becomes 2 and
  // the others 3; near the top-left, 2 becomes 1 and the others 4.
  if (Pix.X > dw - w - R10 && Pix.Y > dh - h - R10) q = q == 1 ? 2 : 3;
  if (Pix.X < w + R10 && Pix.Y < h + R10) q = q == 2 ? 1 : 4;
  // Placed by its text block h; the frame adds R10 below it, so a box above
  // the point ends on the pointer's row.
  Place(v, w, h, h + R10, q);
  // Only the size is kept, at R0's own corner; UlozKresliZapis reads it to place the box again
  // without measuring text.
  R0 = {R0.Left, R0.Top, R0.Left + w, R0.Top + h + R10};
}

void MeasureBox::Kresli(const MeasureView& v) {
  if (IFall < 0) return;
  const DrawingState& d = *v.Draw;
  // A point within R10 of any drawing edge draws nothing, not even its circle.
  if (!(R10 < Pix.X && Pix.X < d.DrawWidth - R10 && R10 < Pix.Y && Pix.Y < d.DrawHeight - R10)) return;
  Canvas& c = d.Target();
  const KeepCanvasState keep(c);
  c.font.Color = colours::kBlack;
  const bool picked = IFall > 0;
  c.brush = {picked ? BColor : kMessNeutralFill, BrushStyle::Solid};
  c.pen = {picked ? PColor : colours::kBlack, 1, PenStyle::Solid, PenMode::Copy};
  c.Rectangle(Rectang);
  const std::int32_t th = LineHeight(c);
  std::int32_t y = Rectang.Top + R10;
  const std::int32_t x = Rectang.Left + R10;
  if (picked) {
    c.TextOut(x, y, Popis[0]);
    y += th;
    c.Ellipse({Pix.X - R10, Pix.Y - R10, Pix.X + R10, Pix.Y + R10});
  }
  c.TextOut(x, y, Popis[1]);
  c.TextOut(x, y + th, Popis[2]);
}

void MeasureBox::Restore(const MeasureView& v, const PixelRect& r) const {
  if (v.Screen) v.Screen->RestoreFromBackBitmap(r);
}

// Both the rectangle and the point circle area are restored, because the circle can lie outside
// the box.
void MeasureBox::Smaz(const MeasureView& v) {
  if (IFall < 0) return;
  Restore(v, Rectang);
  Restore(v, PointArea());
  IFall = -1;
}

// The pixel point is recomputed from P0, so the box follows changed transforms. The background is
// copied before drawing and written into the back bitmap afterwards, so erasing the moving boxes
// later keeps the fixed box.
void MeasureBox::UlozKresliZapis(const MeasureView& v) {
  const PaneTransforms& t = v.Scene.Transforms;
  Pix = PixelOf(t, TypFall, P0);
  R10 = v.R10;
  Place(v, R0.Width(), R0.Height(), R0.Height(), Kvadr);
  if (!v.Output()) {
    const QImage& back = v.Screen->BackBitmap();
    savedRect_ = Rectang;
    savedPoint_ = PointArea();
    saveRect_ = CopyOf(back, savedRect_);
    pictRect_ = CopyOf(back, savedPoint_);
  }
  Kresli(v);
  if (!v.Output()) {
    v.Screen->StoreInBackBitmap(Rectang);
    v.Screen->StoreInBackBitmap(PointArea());
  }
}

// IFall is cleared even in output, where nothing was saved to restore.
void MeasureBox::ObnovSmaz(const MeasureView& v) {
  if (IFall < 0) return;
  IFall = -1;
  if (v.Output()) return;
  // What the box covered goes back onto the screen picture and from there
  // into the back bitmap (both images were saved from the same picture, so
  // where they overlap they agree).
  Canvas& c = v.Screen->Canvas();
  auto put = [&](const QImage& image, const PixelRect& at) {
    // A null image means nothing was saved for that area, so nothing is copied.
    if (image.isNull()) return;
    c.CopyRect({at.Left, at.Top}, image, {0, 0, image.width(), image.height()});
    v.Screen->StoreInBackBitmap({at.Left, at.Top, at.Left + image.width(), at.Top + image.height()});
  };
  put(saveRect_, savedRect_);
  put(pictRect_, savedPoint_);
}

// ---- Difference display --------------------------------------------------------

bool DiffBox::Same() const { return same_; }

// The third, red line only appears over the fixed point of a time curve, for the gap to the next
// group.
std::int32_t DiffBox::Lines() const { return Same() && fixed_.TypFall == TTypMess::HodnW ? 3 : 2; }

void DiffBox::Nastav(const MeasureView& v, std::int32_t ifall, TTypMess typ, double dist, double hodn,
                     TPointR p, PixelPoint pix, std::uint8_t) {
  const MeasureBox& f = fixed_;
  R10 = v.R10;
  // A free pointer position hides the display. So do mismatched kinds whenever the moving kind is
  // above HodnW or the fixed kind is HodnG or above.
  if (ifall == 0 || ((typ > TTypMess::HodnW || f.TypFall >= TTypMess::HodnG) && typ != f.TypFall)) {
    IFall = -1;
    return;
  }
  IFall = ifall;
  TypFall = typ;
  Dist = dist - f.Dist;
  Hodn = hodn - f.Hodn;
  const PaneTransforms& t = v.Scene.Transforms;
  // The moving point is taken as the fixed one when both differences together stay under
  // kSamePoint.
  same_ = std::abs(Dist) + std::abs(Hodn) < kSamePoint;
  if (same_) {
    // Over the fixed point: the gaps to the next group.
    TPointR gap;
    if (WirkzoneWertAtPunkt(v.Scene, IFall, p, gap, Dif1Z, NextOk1)) {
      Dist = gap.X;
      Hodn = gap.Y;
    } else {
      Dist = Hodn = 0.0;
    }
    // The display's point is shifted from p by the gap found, or equals p when no gap was found.
    Pix = PixelOf(t, TypFall, {p.X - Dist, p.Y + Hodn});
    P0 = p;
    Kvadr = 3;
  } else {
    P0 = {p.X - f.P0.X, p.Y - f.P0.Y};
    const std::int32_t dy = RoundPx(P0.Y * t.PaneOf(TypFall).Scale);
    // Quadrant of the moving point as seen from the fixed one. dy 5, P0.X 2 gives 3 then 4; dy -5,
    // P0.X 2 stays 1; dy -5, P0.X -2 gives 2; dy 0 with P0.X < 0 stays 3.
    Kvadr = dy > 0 || (dy == 0 && P0.X < 0) ? 3 : 1;
    if (dy * P0.X > 0) ++Kvadr;
    Pix = pix;
  }
  Popis[1] = FloatToStrF(Dist, 7, 2) + " m";
  if (TypFall == TTypMess::HodnB) {
    Popis[0] = PictureText(picture_texts::kDiffBeschl);
    Popis[2] = FloatToStrF(Hodn, 7, 4) + " m/s2";
  } else if (TypFall == TTypMess::HodnG) {
    Popis[0] = PictureText(picture_texts::kDiffGeschw);
    Popis[2] = FloatToStrF(Hodn, 7, 4) + " m/s";
  } else {
    Popis[0] = PictureText(picture_texts::kDiffZeit);
    Popis[2] = FloatToStrF(Hodn, 7, 2) + " s";
  }
  const Canvas& c = v.Draw->Target();
  const std::int32_t th = LineHeight(c);
  const std::int32_t n = Lines();
  const std::int32_t x = f.Pix.X, y = f.Pix.Y;
  const std::int32_t w1 =
      2 * R10 + std::max(c.TextWidth(PictureText(picture_texts::kDiffDist)), c.TextWidth(Popis[1]));
  // The two boxes sit on opposite sides of the fixed point: the distance box is right for Kvadr 1
  // or 4, the value box right for 2 or 3. Each is n lines plus R10 tall.
  Rectang.Left = Kvadr == 1 || Kvadr == 4 ? x + R10 : x - R10 - w1;
  Rectang.Top = Kvadr == 3 || Kvadr == 4 ? y - 2 * R10 - n * th : y + R10;
  Rectang.Right = Rectang.Left + w1;
  Rectang.Bottom = Rectang.Top + n * th + R10;
  const std::int32_t w2 = 2 * R10 + std::max(c.TextWidth(Popis[0]), c.TextWidth(Popis[2]));
  RectPict.Left = Kvadr == 2 || Kvadr == 3 ? x + R10 : x - R10 - w2;
  RectPict.Top = Kvadr == 1 || Kvadr == 2 ? y - 2 * R10 - n * th : y + R10;
  RectPict.Right = RectPict.Left + w2;
  RectPict.Bottom = RectPict.Top + n * th + R10;
}

// Everything drawn is united into one rectangle, so Smaz restores the lines, circle and boxes in a
// single copy.
void DiffBox::Touch(const PixelRect& r) { drawn_ = drawn_.United(r.Normalized()); }

void DiffBox::Kresli(const MeasureView& v) {
  if (IFall < 0) return;
  const MeasureBox& f = fixed_;
  DrawingState& d = *v.Draw;
  Canvas& c = d.Target();
  const KeepCanvasState keep(c);
  const bool same = Same();
  const std::int32_t n = Lines();
  c.pen.Width = std::max(1, c.font.Size() / 4);
  c.pen.Mode = PenMode::Copy;
  c.pen.Style = PenStyle::Solid;
  // The rectangle recorded for a line is widened by this margin so thick pen pixels beside it are
  // restored too.
  const std::int32_t m = c.pen.Width + 1;  // what a line covers beside its ends
  auto line = [&](PixelPoint a, PixelPoint b) {
    d.LinePx(a, b);
    Touch({std::min(a.X, b.X) - m, std::min(a.Y, b.Y) - m, std::max(a.X, b.X) + m + 1,
           std::max(a.Y, b.Y) + m + 1});
  };
  auto lineRel = [&](std::int32_t dx, std::int32_t dy) {
    const PixelPoint from = c.PenPos();
    line(from, {from.X + dx, from.Y + dy});
  };
  if (!same) {
    line(f.Pix, Pix);
    const PixelRect circle{f.Pix.X - f.R10, f.Pix.Y - f.R10, f.Pix.X + f.R10, f.Pix.Y + f.R10};
    c.Ellipse(circle);
    Touch({circle.Left - m, circle.Top - m, circle.Right + m, circle.Bottom + m});
  } else if (TypFall < TTypMess::HodnG) {
    const double timeScale = v.Scene.Transforms.Time.Scale;
    c.pen.Color = colours::kGreen;
    line(f.Pix, {f.Pix.X, Pix.Y});
    if (n == 3) {
      c.pen.Color = colours::kRed;
      // The red segment continues from where the green line ended, by the time gap beyond Hodn.
      lineRel(0, RoundPx((Dif1Z - Hodn) * timeScale));
      c.pen.Color = colours::kGreen;
    }
    line(f.Pix, {Pix.X, f.Pix.Y});
    if (n == 3) {
      c.pen.Color = colours::kRed;
      lineRel(-RoundPx(NextOk1 * v.Scene.Transforms.Distance.Scale), 0);
      c.pen.Color = colours::kGreen;
    }
    c.pen.Color = colours::kBlack;
  }
  c.pen.Width = 1;
  c.brush.Style = BrushStyle::Solid;
  // Boxes are drawn only for a picked position; over the fixed point they are skipped for the
  // sequence's last position or kinds above HodnW.
  if (IFall <= 0) return;
  const std::int32_t last = v.Scene.Curves ? v.Scene.Curves->Sequence().ZugfolgeLaenge : 0;
  if (same && (IFall == last || TypFall > TTypMess::HodnW)) return;
  c.brush.Color = kMessNeutralFill;
  c.font.Color = colours::kBlack;
  c.pen.Color = colours::kBlack;
  const std::int32_t th = LineHeight(c);
  auto box = [&](const PixelRect& r, const std::string& caption, const std::string& value,
                 const std::string& third) {
    c.font.Color = colours::kBlack;
    c.Rectangle(r);
    Touch(r);
    const std::int32_t x = r.Left + R10, y = r.Top + R10 - 1;
    c.TextOut(x, y, caption);
    {
      // The delta in front of the caption, over its leading blanks.
      const Brush under = c.brush;
      c.brush.Style = BrushStyle::Clear;
      // The clear brush lets the delta sit over the caption without wiping it.
      c.TextOut(x, y, kDelta);
      c.brush = under;
    }
    c.TextOut(x, y + th, value);
    if (n == 3) {
      c.font.Color = colours::kRed;
      c.TextOut(x, y + 2 * th, third);
    }
  };
  box(Rectang, PictureText(picture_texts::kDiffDist), Popis[1], FloatToStrF(Dist + NextOk1, 7, 2) + " m");
  box(RectPict, Popis[0], Popis[2], FloatToStrF(Dif1Z, 7, 2) + " s");
}

void DiffBox::Smaz(const MeasureView& v) {
  if (IFall < 0) return;
  Restore(v, drawn_);
  drawn_ = {};
  IFall = -1;
}

// ---- Measuring -----------------------------------------------------------------

Measuring::Measuring()
    : MessBox(kMessBoxFill, kMessBoxFrame), MessBoxFix(kMessFixFill, kMessFixFrame), MessDiff(MessBoxFix) {}

// A copy of the scene carries the measuring's own preferred point into the snap.
PickResult Measuring::Pick(const MeasureView& v, PixelPoint pix) const {
  PickScene scene = v.Scene;
  scene.PickFall = MessPickFall;
  scene.PickTyp = MessPickTyp;
  return SnapToKurve(scene, pix);
}

void Measuring::PlaceBoxes(const MeasureView& v, std::int32_t i, TTypMess k, PixelPoint pix,
                           bool relayoutFixed) {
  MeasureBox& f = MessBoxFix;
  std::int32_t quadrant = 1;
  if (f.IFall > 0) {
    quadrant = 3;
    if (i > 0 && KindsCompatible(k, f.TypFall)) {
      MessDiff.Nastav(v, i, k, MessPunkt.X, MessPunkt.Y, MessPunkt, pix, 3);
      quadrant = MessDiff.Kvadr;
    }
  }
  // The fixed box goes opposite the moving point (1 <-> 3, 2 <-> 4).
  const std::uint8_t opposite = i < 1 ? f.Kvadr : static_cast<std::uint8_t>((quadrant + 1) % 4 + 1);
  if (f.IFall > 0 && (relayoutFixed || f.Kvadr != opposite)) {
    // A copy is taken first, because ObnovSmaz hides the box by setting IFall to -1. In relayout
    // the old background is not restored.
    const MeasureBox own = f;
    if (!relayoutFixed) f.ObnovSmaz(v);
    f.Nastav(v, own.IFall, own.TypFall, own.Dist, own.Hodn, own.P0, own.Pix, opposite);
    f.UlozKresliZapis(v);
  }
  if (f.IFall > 0 && i > 0) MessDiff.Kresli(v);
  // Over the fixed point the moving box is left out so it does not cover the fixed one.
  if (!(f.IFall > 0 && ManhattanWorld(MessPunkt, f.P0) <= kSamePoint)) {
    MessBox.Nastav(v, i, k, MessPunkt.X, MessPunkt.Y, MessPunkt, pix, static_cast<std::uint8_t>(quadrant));
    MessBox.Kresli(v);
  }
}

// Old moving boxes are erased before new ones are placed, so the back-bitmap copies never contain
// them.
void Measuring::MessMouseMove(const MeasureView& v, PixelPoint pix) {
  if (pix.Y < v.DiagramTop) return;
  if (v.EraseCursorLine) v.EraseCursorLine();
  const PickResult picked = Pick(v, pix);
  MessPunkt = picked.P;
  MessBox.Smaz(v);
  MessDiff.Smaz(v);
  PlaceBoxes(v, picked.IFall, picked.TypFall, picked.Pix, false);
  if (v.ShowChanges) v.ShowChanges();
}

// Pixel points are recomputed from world points for the page's transforms. The difference display
// is hidden, so it is drawn only if PlaceBoxes sets it again.
void Measuring::MessAtPoint(const MeasureView& v) {
  MessPunkt = MessBox.P0;
  const std::int32_t i = MessBox.IFall;
  const TTypMess k = MessBox.TypFall;
  const PixelPoint pix = PixelOf(v.Scene.Transforms, k, MessPunkt);
  // The difference display stands beside the fixed point on the page.
  if (MessBoxFix.IFall > 0) MessBoxFix.Pix = PixelOf(v.Scene.Transforms, MessBoxFix.TypFall, MessBoxFix.P0);
  MessDiff.IFall = -1;
  PlaceBoxes(v, i, k, pix, true);
}

void Measuring::SaveScreenState() {
  saved_.Box = MessBox;
  saved_.Fix = MessBoxFix;
  saved_.DiffIFall = MessDiff.IFall;
  saved_.Punkt = MessPunkt;
  saved_.Valid = true;
}

// Only a hidden difference display is restored; a shown one is drawn again by the next move.
void Measuring::RestoreScreenState() {
  if (!saved_.Valid) return;
  MessBox = saved_.Box;
  MessBoxFix = saved_.Fix;
  // The difference display is drawn again by the next move.
  if (saved_.DiffIFall < 0) MessDiff.IFall = -1;
  MessPunkt = saved_.Punkt;
  saved_.Valid = false;
}

void Measuring::MessRedraw(const MeasureView& v) {
  MeasureBox& f = MessBoxFix;
  if (f.IFall > 0) {
    const sim::SequenceState* s = v.Scene.Curves ? &v.Scene.Curves->Sequence() : nullptr;
    // The fixed box is dropped when its position is past the shown sequence or its kind's diagram
    // is switched off.
    const bool gone = (s && f.IFall > s->ZugfolgeBis) ||
                      (f.TypFall == TTypMess::HodnB && !v.Scene.ShowAccel) ||
                      (f.TypFall == TTypMess::HodnG && !v.Scene.ShowSpeed) ||
                      ((f.TypFall == TTypMess::HodnL || f.TypFall == TTypMess::HodnM) && !v.ShowLength);
    if (gone) f.IFall = -1;
  }
  if (f.IFall > 0) f.UlozKresliZapis(v);
}

void Measuring::MessErase(const MeasureView& v) {
  if (v.Output()) return;
  MessBox.Smaz(v);
  MessDiff.Smaz(v);
}

void Measuring::MessReset(const MeasureView& v) {
  MessPickFall = 0;
  if (MessBoxFix.IFall > 0 && !v.Output()) MessBoxFix.ObnovSmaz(v);
}

void Measuring::MessEraseFixed(const MeasureView& v) {
  if (!v.Scene.ShowAccel && !v.Scene.ShowSpeed && !v.ShowTime) MessBoxFix.Smaz(v);
}

// A plain click only records the preferred point. Otherwise every box is erased first, and a new
// fixed box is set up only if a curve position was picked, so an empty pick just removes it.
void Measuring::MessFix(const MeasureView& v, PixelPoint pix, bool click) {
  const PickResult picked = Pick(v, pix);
  MessPunkt = picked.P;
  if (click) {
    MessPickFall = picked.IFall;
    MessPickTyp = picked.TypFall;
    return;
  }
  if (!v.Output()) {
    if (MessBoxFix.IFall > 0) MessBoxFix.ObnovSmaz(v);
    MessDiff.Smaz(v);
    // The moving box goes too, so that nothing of it is written into the
    // back bitmap with the fixed box.
    MessBox.Smaz(v);
  }
  if (picked.IFall >= 1) {
    MessBoxFix.Nastav(v, picked.IFall, picked.TypFall, MessPunkt.X, MessPunkt.Y, MessPunkt, picked.Pix, 1);
    MessBoxFix.UlozKresliZapis(v);
    MessPickFall = 0;
  }
}

}  // namespace vel::graphics
