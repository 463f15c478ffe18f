// Canvases on Qt: PainterCanvas draws on any active QPainter (a printer page,
// a PDF page, an image); ImageCanvas owns the screen image (RGB32) and its
// painter.
//
// Drawing is aliased: one-pixel pens are cosmetic on raster devices, lines
// leave out their end pixel, and exclusive-or pens use Qt's raster
// operations, so that a shape drawn twice with the same Xor or NotXor pen
// leaves every pixel as it was. Vector devices (printer, PDF) draw Xor and
// NotXor like Copy and give one-pixel pens the width of one device pixel.
//
// A curve of many steps repeats most of its pixels. On a raster device the
// canvas leaves out a line that repeats the last one drawn with the same
// copy pen; a repeated line of no length is left out already by
// Canvas::LineTo, before the call reaches the canvas. The screen image,
// which owns its painter, also leaves out lines of no length with a wide or
// clear pen (they draw nothing), and holds back the single pixel that a line
// of no length or a step to a neighbouring pixel draws with a one-pixel copy
// pen, to draw all of them in one call before anything of another pen or
// another shape, and before its image is read; a line along one row of such
// a pen (solid) it sets in its pixels itself. Its pixels are those of every
// line drawn one by one; a vector device gets every line it is given.
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>
#include <vector>

#include "graphics/canvas.h"

namespace vel::graphics {

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

class PainterCanvas : public Canvas {
 public:
  // painter must be active for as long as the canvas draws; rasterDevice
  // tells whether the device honours exclusive-or drawing.
  PainterCanvas(QPainter& painter, const TextMetrics& metrics, bool rasterDevice);

  void Polyline(std::span<const PixelPoint> points) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Rectangle(const PixelRect& r) override;
  void Ellipse(const PixelRect& r) override;
  void FillRect(const PixelRect& r) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  void CopyRect(PixelPoint dest, const QImage& source, const PixelRect& src) override;

 protected:
  // For a canvas that owns its painter and sets it up after construction.
  PainterCanvas(const TextMetrics& metrics, bool rasterDevice);
  void Attach(QPainter* painter);
  // The area a primitive may have changed (for the screen image's updates).
  virtual void Touched(const PixelRect& /*area*/) {}

  void DoMoveTo(PixelPoint) override {}
  void DoLineTo(PixelPoint from, PixelPoint to) override;
  // Draws the single pixels held back (see above).
  void DrawDeferredPoints();
  // Sets the pixels of the device at the points (those outside it left out)
  // to the opaque colour, as the painter draws them with a one-pixel pen of
  // copy mode, when the device lets the canvas write them itself; returns
  // whether it did.
  virtual bool SetPixels(std::span<const QPoint> /*points*/, TColor /*colour*/) { return false; }
  // Sets the pixels of the device that a line from `from` to `to` on one row
  // sets with a one-pixel solid pen of copy mode (all but its right end
  // pixel, in either direction; those outside the device left out), when the
  // device lets the canvas write them itself; returns whether it did.
  virtual bool SetRow(PixelPoint /*from*/, PixelPoint /*to*/, TColor /*colour*/) { return false; }

 private:
  enum class Fill { None, Brush };
  void ApplyPen(const Pen& pen);
  void ApplyBrush(Fill fill);
  void ApplyMode(PenMode mode);
  void ForgetState();
  PixelRect LineBounds(std::span<const PixelPoint> points) const;
  void DeferPoint(PixelPoint p);
  // After a line of a copy pen: its exact repeat, and for a line of no
  // length the repeat of its point (Canvas::RepeatIsShown), change nothing.
  void RememberLine(PixelPoint from, PixelPoint to);
  // Before a primitive other than a line of a copy pen: the held-back pixels
  // go first, and no line drawn so far is remembered any more.
  void BeginShape();

  QPainter* painter_ = nullptr;
  bool raster_;
  // The canvas owns its painter, so nothing else draws on or reads the
  // device between its primitives: only then are pixels held back.
  bool ownsPainter_ = false;
  std::optional<Pen> appliedPen_;
  std::optional<Brush> appliedBrush_;
  bool brushOff_ = false;
  std::optional<PenMode> appliedMode_;
  std::optional<Font> appliedFont_;
  // The last primitive, when it was a line drawn with a copy pen.
  struct DrawnLine {
    PixelPoint from, to;
    Pen pen;
  };
  std::optional<DrawnLine> lastLine_;
  // Pixels of lines of no length and of steps not drawn yet, all of pointsPen_.
  std::vector<QPoint> points_;
  Pen pointsPen_;
  PixelRect pointsArea_;  // their bounding box, Right and Bottom INCLUSIVE
  // On a device the canvas owns: the area the last primitive filled with one
  // opaque colour, while nothing has been drawn since. A rectangle's brush of
  // that colour inside it, drawn with a copy pen, changes no pixel there.
  struct Filled {
    PixelRect area;
    QRgb colour;
  };
  std::optional<Filled> filled_;
};

// The screen image: an RGB32 image of a given size and a canvas on it. The
// area changed since the last TakeChangedArea() is collected, so a window
// updates only what a drawing touched.
class ImageCanvas : public PainterCanvas {
 public:
  // An image of width x height pixels (0 allowed), filled white.
  ImageCanvas(const TextMetrics& metrics, std::int32_t width, std::int32_t height);
  ~ImageCanvas() override;

  // A new image of the size, filled white; the drawing state is kept.
  void Resize(std::int32_t width, std::int32_t height);
  std::int32_t Width() const { return image_.width(); }
  std::int32_t Height() const { return image_.height(); }
  // The picture with everything drawn so far.
  const QImage& Image() const;

  // The bounding box (clipped to the image) of everything drawn since the
  // last call, and a fresh start.
  PixelRect TakeChangedArea();

 protected:
  void Touched(const PixelRect& area) override;
  // Straight into the image's pixels: its painter has no clip and no
  // transform, so it would set exactly these.
  bool SetPixels(std::span<const QPoint> points, TColor colour) override;
  bool SetRow(PixelPoint from, PixelPoint to, TColor colour) override;

 private:
  void Begin();
  QImage image_;
  QPainter painter_;
  PixelRect changed_;
};

}  // namespace vel::graphics
