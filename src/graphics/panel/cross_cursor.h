// The cross cursor of the drawings (screen cursor 202): 32 x 32, a thin
// cross with a gap around the centre and a dot in it, hot spot (15, 15).
#pragma once

#include <QBitmap>
#include <QCursor>

namespace vel::graphics {

inline constexpr int kCrossCursorId = 202;

// The cursor's shape: set pixels are black.
QBitmap CrossCursorShape();
QCursor CrossCursor();

}  // namespace vel::graphics
