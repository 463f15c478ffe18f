// For the output tests: a lenient comparison of two renderings of one
// picture by different programs (our replay, an SVG or PDF renderer), which
// place anti-aliased edges and glyphs a pixel or two apart.
#pragma once

#include <QImage>
#include <algorithm>

namespace vel::graphics::testing {

// The share of 8 x 8 blocks with ink (a pixel darker than light grey) in
// either image that have ink in both; 1 for two blank images. Compares the
// area both images cover.
inline double InkAgreement(const QImage& a, const QImage& b) {
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  auto ink = [&](const QImage& im, int bx, int by) {
    for (int y = by * 8; y < std::min(h, by * 8 + 8); ++y)
      for (int x = bx * 8; x < std::min(w, bx * 8 + 8); ++x)
        if (qGray(im.pixel(x, y)) < 200) return true;
    return false;
  };
  int both = 0, either = 0;
  for (int by = 0; by * 8 < h; ++by)
    for (int bx = 0; bx * 8 < w; ++bx) {
      const bool ia = ink(a, bx, by), ib = ink(b, bx, by);
      both += ia && ib;
      either += ia || ib;
    }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

}  // namespace vel::graphics::testing
