/*
 * Refresh paints into the canvas and mirrors it into back_, and the two copy methods move one
 * clipped rectangle between them. Restoring gives the picture back only for areas stored by the
 * last Refresh or StoreInBackBitmap.
 */
#include "graphics/screen_image.h"

#include <QPainter>
#include <algorithm>

namespace vel::graphics {

ScreenImage::ScreenImage(const TextMetrics& metrics) : canvas_(metrics, 0, 0) {}

void ScreenImage::Resize(std::int32_t width, std::int32_t height) {
  canvas_.Resize(std::max(0, width), std::max(0, height));
}

void ScreenImage::Refresh(const std::function<void()>& paint) {
  ImageCanvas& c = canvas_;
  const std::int32_t w = c.Width(), h = c.Height();
  c.brush = {colours::kWhite, BrushStyle::Solid};
  c.FillRect({0, 0, w, h});
  c.font.Bold = false;
  if (paint) paint();
  // After painting, a zero-width or zero-height image leaves the back bitmap untouched.
  if (w == 0 || h == 0) return;
  if (back_.width() < w || back_.height() < h) {
    // Each side takes the larger of the two, so a 40 x 30 bitmap and a 60 x 20 image give 60 x 30.
    // The bitmap never shrinks, and its old content is dropped.
    QImage grown(std::max(back_.width(), w), std::max(back_.height(), h), QImage::Format_RGB32);
    grown.fill(Qt::white);
    back_ = grown;
  }
  StoreInBackBitmap({0, 0, w, h});
}

void ScreenImage::RestoreFromBackBitmap(const PixelRect& r) {
  const PixelRect area = r.Normalized()
                             .Intersected({0, 0, canvas_.Width(), canvas_.Height()})
                             .Intersected({0, 0, back_.width(), back_.height()});
  if (area.IsEmpty()) return;
  canvas_.CopyRect({area.Left, area.Top}, back_, area);
}

void ScreenImage::StoreInBackBitmap(const PixelRect& r) {
  const PixelRect area = r.Normalized()
                             .Intersected({0, 0, canvas_.Width(), canvas_.Height()})
                             .Intersected({0, 0, back_.width(), back_.height()});
  if (area.IsEmpty()) return;
  QPainter p(&back_);
  // Source mode replaces the pixels instead of blending them over back_'s content.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QPoint(area.Left, area.Top), canvas_.Image(),
              QRect(area.Left, area.Top, area.Width(), area.Height()));
}

}  // namespace vel::graphics
