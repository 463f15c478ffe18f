#include "graphics/panel/cross_cursor.h"

#include <QImage>

namespace vel::graphics {

namespace {

constexpr int kSize = 32;
constexpr int kHot = 15;
constexpr int kGap = 3;  // free pixels between the centre and each arm

}  // namespace

QBitmap CrossCursorShape() {
  QImage image(kSize, kSize, QImage::Format_Mono);
  image.fill(0);
  auto set = [&](int x, int y) { image.setPixel(x, y, 1); };
  for (int d = kGap + 1; d <= kHot; ++d) {
    set(kHot - d, kHot);
    set(kHot, kHot - d);
    if (kHot + d < kSize) {
      set(kHot + d, kHot);
      set(kHot, kHot + d);
    }
  }
  set(kHot, kHot);
  return QBitmap::fromImage(image);
}

QCursor CrossCursor() {
  const QBitmap shape = CrossCursorShape();
  // Opaque where the shape is set, transparent elsewhere.
  return QCursor(shape, shape, kHot, kHot);
}

}  // namespace vel::graphics
