// Canvases on Qt: PainterCanvas draws on any active QPainter (a printer page,
// a PDF page, an image); ImageCanvas owns the screen image (RGB32) and its
// painter.
//
// Drawing is aliased: one-pixel pens are cosmetic on raster devices, lines
// leave out their end pixel, and exclusive-or pens use Qt's raster
// operations, so that a shape drawn twice with the same Xor or NotXor pen
// leaves every pixel as it was. Vector devices (printer, PDF) draw Xor and
// NotXor like Copy and give one-pixel pens the width of one device pixel.
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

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

 private:
  enum class Fill { None, Brush };
  void ApplyPen();
  void ApplyBrush(Fill fill);
  void ApplyMode(PenMode mode);
  void ForgetState();
  void ForgetLastLine();
  PixelRect LineBounds(std::span<const PixelPoint> points) const;

  QPainter* painter_ = nullptr;
  bool raster_;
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
  const QImage& Image() const { return image_; }

  // The bounding box (clipped to the image) of everything drawn since the
  // last call, and a fresh start.
  PixelRect TakeChangedArea();

 protected:
  void Touched(const PixelRect& area) override;

 private:
  void Begin();
  QImage image_;
  QPainter painter_;
  PixelRect changed_;
};

}  // namespace vel::graphics
