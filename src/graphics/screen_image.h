// The picture of a graph window on the screen: the screen image that every
// painter draws into (the window only shows it), and the back bitmap that
// keeps a copy of the last full picture, so that what is drawn over the
// picture afterwards (measuring boxes) can be taken out again by copying the
// covered area back.
#pragma once

#include <QImage>
#include <functional>

#include "graphics/painter_canvas.h"

namespace vel::graphics {

class ScreenImage {
 public:
  explicit ScreenImage(const TextMetrics& metrics);

  ImageCanvas& Canvas() { return canvas_; }
  const QImage& Image() const { return canvas_.Image(); }
  const QImage& BackBitmap() const { return back_; }

  // The screen image takes the client size (cleared white); the back bitmap
  // keeps its size until a refresh needs a larger one.
  void Resize(std::int32_t width, std::int32_t height);
  // A full picture: the image cleared white with a plain font, paint() run,
  // and the picture copied into the back bitmap, which grows to the image's
  // size when it is smaller either way.
  void Refresh(const std::function<void()>& paint);
  // Copies the back bitmap's area r (clipped to both images) back onto the
  // screen image.
  void RestoreFromBackBitmap(const PixelRect& r);
  // Copies the screen image's area r into the back bitmap (a box that is to
  // survive the erasing of the others).
  void StoreInBackBitmap(const PixelRect& r);

 private:
  ImageCanvas canvas_;
  QImage back_;
};

}  // namespace vel::graphics
