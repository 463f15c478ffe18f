#include "graphics/panel/cross_cursor.h"

#include <QPainter>

namespace vel::graphics {

namespace {

constexpr int kSize = 32;
constexpr int kHot = 15;
constexpr int kGap = 3;  // free pixels between the centre and each arm

}  // namespace

QBitmap CrossCursorShape() {
  QBitmap shape(kSize, kSize);
  shape.fill(Qt::color0);
  QPainter p(&shape);
  p.setPen(Qt::color1);
  for (int d = kGap + 1; d <= kHot; ++d) {
    p.drawPoint(kHot - d, kHot);
    p.drawPoint(kHot, kHot - d);
    if (kHot + d < kSize) {
      p.drawPoint(kHot + d, kHot);
      p.drawPoint(kHot, kHot + d);
    }
  }
  p.drawPoint(kHot, kHot);
  return shape;
}

QCursor CrossCursor() {
  const QBitmap shape = CrossCursorShape();
  // Opaque where the shape is set, transparent elsewhere.
  return QCursor(shape, shape, kHot, kHot);
}

}  // namespace vel::graphics
