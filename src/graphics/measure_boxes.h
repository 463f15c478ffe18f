// The measuring boxes of the graph window's measuring mode. While the mouse
// moves over a diagram the curve point nearest to the pointer is picked
// (measure_pick.h) and the moving box beside it shows the position's name
// with the kind of curve, the point's distance and its time, speed or
// acceleration. A point can be fixed ("Messpunkt fixieren"): it keeps a box
// of its own, and while the mouse moves on, a difference display joins the
// fixed and the moving point and shows the distance and value differences;
// over the fixed effect-zone point itself it shows the distance and time
// gaps to the next group of the sequence instead.
//
// The boxes are drawn straight onto the screen picture over a finished
// diagram, without a repaint: a box erases itself by copying the area it
// covered back from the window's back bitmap (the copy of the last full
// picture), so erasing leaves no pixel of it behind. The fixed box is drawn
// into the back bitmap as well, so that erasing the moving boxes keeps it;
// what it covered is saved in images of its own, to take it out again.
//
// While a picture is rendered for output (no screen given) the boxes are
// drawn onto the page only, with the page's millimetre as gap and radius.
//
// Box texts use the program's number settings; pixels are those of the
// drawing, world values those of the diagram (table positions m, s, m/s,
// m/s^2).
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/measure_pick.h"
#include "graphics/screen_image.h"

namespace vel::graphics {

// The colours of the boxes ($BBGGRR).
inline constexpr TColor kMessBoxFill = 0xD1FECB;      // light green
inline constexpr TColor kMessBoxFrame = 0x008000;     // green
inline constexpr TColor kMessFixFill = 0xCBE4FE;      // light orange
inline constexpr TColor kMessFixFrame = 0x0000FF;     // red
inline constexpr TColor kMessNeutralFill = 0xF2F2F2;  // light grey
// The frame gap and point radius on the screen (pixels).
inline constexpr std::int32_t kMessR10Screen = 3;

// What the measuring reads of the window and the diagram shown, given with
// every call.
struct MeasureView {
  DrawingState* Draw = nullptr;  // current canvas, drawing size, transforms
  // The screen picture with its back bitmap; null while a picture is
  // rendered for output.
  ScreenImage* Screen = nullptr;
  // Curves, effect zones, pane transforms and the tolerance switch (the
  // preferred point is the measuring's own).
  PickScene Scene;
  bool ShowTime = false, ShowLength = false;
  // The pointer above the diagrams measures nothing.
  std::int32_t DiagramTop = 0;
  // Frame gap and point radius: kMessR10Screen on the screen, the page's
  // pixels per millimetre in output.
  std::int32_t R10 = kMessR10Screen;
  // Erases the animation's cursor line when it is shown; may be empty.
  std::function<void()> EraseCursorLine;
  // Shows what was drawn on the screen picture; may be empty.
  std::function<void()> ShowChanges;

  bool Output() const { return Screen == nullptr; }
};

class DiffBox;

// One box for a picked point (the moving box and the fixed box).
class MeasureBox {
 public:
  MeasureBox(TColor fill, TColor frame);
  virtual ~MeasureBox() = default;

  // Stores the point and lays the box out in quadrant kvadr of its point (1
  // right-above, 2 left-above, 3 left-below, 4 right-below), turned away
  // from the corners of the drawing (the turn is not stored).
  virtual void Nastav(const MeasureView& v, std::int32_t ifall, TTypMess typ, double dist, double hodn,
                      TPointR p, PixelPoint pix, std::uint8_t kvadr);
  // Draws the box (and, for a picked point, the circle around it) on the
  // current canvas; nothing when hidden or when the point lies within R10
  // of the drawing's edge.
  virtual void Kresli(const MeasureView& v);
  // Erases the box from the screen picture (copied back from the back
  // bitmap) and hides it.
  virtual void Smaz(const MeasureView& v);
  // The fixed box: placed for its world point in the current transforms,
  // what it covers saved, drawn, and written into the back bitmap.
  void UlozKresliZapis(const MeasureView& v);
  // The fixed box taken out: its saved background back into the back bitmap
  // and onto the screen picture; hidden.
  void ObnovSmaz(const MeasureView& v);

  // The area around the point that its circle covers.
  PixelRect PointArea() const;

  std::int32_t IFall = -1;  // position 1..13; 0 a free pointer position; -1 hidden
  TTypMess TypFall = TTypMess::HodnM;
  double Dif1Z = 0.0;  // difference display: the time gap at the next group's first axle
  double Dist = 0.0;
  double Hodn = 0.0;
  TPointR P0;
  PixelPoint Pix;
  PixelRect R0{1, 1, 1, 1};  // the saved background's size: (1, 1) .. (1 + w, 1 + h)
  PixelRect Rectang;
  std::int32_t R10 = kMessR10Screen;
  std::uint8_t Kvadr = 1;
  std::array<std::string, 3> Popis;
  TColor BColor, PColor;

 protected:
  // The box's text lines for its point.
  void SetTexts(const MeasureView& v);
  // Rectang of width w and the given height, laid out beside Pix by w and h.
  void Place(const MeasureView& v, std::int32_t w, std::int32_t h, std::int32_t height, std::uint8_t q);
  void Restore(const MeasureView& v, const PixelRect& r) const;

  QImage saveRect_, pictRect_;  // background under the fixed box and around its point
  PixelRect savedRect_, savedPoint_;
};

// The difference display between the fixed box and the moving point: a
// distance box and a value box beside the fixed point.
class DiffBox : public MeasureBox {
 public:
  explicit DiffBox(const MeasureBox& fixed) : MeasureBox(kMessNeutralFill, colours::kBlack), fixed_(fixed) {}

  // kvadr is not used: the quadrant is that of the moving point as seen
  // from the fixed one.
  void Nastav(const MeasureView& v, std::int32_t ifall, TTypMess typ, double dist, double hodn, TPointR p,
              PixelPoint pix, std::uint8_t kvadr) override;
  void Kresli(const MeasureView& v) override;
  void Smaz(const MeasureView& v) override;

  PixelRect RectPict;    // the value box (Rectang is the distance box)
  double NextOk1 = 0.0;  // the next group's first axle from its front (m)

 private:
  bool Same() const;
  std::int32_t Lines() const;
  void Touch(const PixelRect& r);

  const MeasureBox& fixed_;
  // The moving point is the fixed one (P0 then holds the point itself, else
  // its difference from the fixed point).
  bool same_ = false;
  PixelRect drawn_;  // everything the last Kresli drew
};

// The measuring of the graph window: the three boxes, the last picked
// point and the preference for the clicked point.
class Measuring {
 public:
  Measuring();
  Measuring(const Measuring&) = delete;
  Measuring& operator=(const Measuring&) = delete;

  // The pointer moved to pix (measuring mode).
  void MessMouseMove(const MeasureView& v, PixelPoint pix);
  // On a page rendered for output: the boxes placed again for the moving
  // box's world point. Before it, SaveScreenState; after the page,
  // RestoreScreenState.
  void MessAtPoint(const MeasureView& v);
  // After a repaint has been copied into the back bitmap: the fixed box
  // dropped (its position or diagram is gone) or drawn into the new picture.
  void MessRedraw(const MeasureView& v);
  // The mouse over the button bar: the moving boxes erased.
  void MessErase(const MeasureView& v);
  void MessClearPick() { MessPickFall = 0; }
  // The "Messen" button clicked: no preferred point, the fixed box taken out.
  void MessReset(const MeasureView& v);
  bool MessShown() const { return MessBox.IFall > 0; }
  bool MessFixedShown() const { return MessBoxFix.IFall > 0; }
  // The fixed box erased when no diagram is shown.
  void MessEraseFixed(const MeasureView& v);
  // A plain click (click true) remembers the picked point as the preferred
  // one; the menu entry fixes the point near pix, or only removes the fixed
  // box when no curve point is near.
  void MessFix(const MeasureView& v, PixelPoint pix, bool click);
  // A new diagram replaces the picture: the fixed box goes without restoring.
  void NewPicture() { MessBoxFix.IFall = -1; }

  // The boxes as the screen shows them, kept while a page is rendered.
  void SaveScreenState();
  void RestoreScreenState();

  MeasureBox MessBox;
  MeasureBox MessBoxFix;
  DiffBox MessDiff;
  TPointR MessPunkt;
  std::int32_t MessPickFall = 0;
  TTypMess MessPickTyp = TTypMess::HodnM;

 private:
  PickResult Pick(const MeasureView& v, PixelPoint pix) const;
  // Steps 5 .. 9 of a move: the difference display, the fixed box turned
  // opposite the moving point, the moving box.
  void PlaceBoxes(const MeasureView& v, std::int32_t i, TTypMess k, PixelPoint pix, bool relayoutFixed);

  struct Saved {
    MeasureBox Box{0, 0}, Fix{0, 0};
    std::int32_t DiffIFall = -1;
    TPointR Punkt;
    bool Valid = false;
  } saved_;
};

}  // namespace vel::graphics
