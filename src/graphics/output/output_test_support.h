// For the output tests: a lenient comparison of two renderings of one
// picture by different programs (our replay, an SVG or PDF renderer), which
// smooth edges and place lines and glyphs a pixel or two apart.
#pragma once

#include <QImage>
#include <algorithm>
#include <vector>

namespace vel::graphics::testing {

// The 8 x 8 blocks of an image that hold ink (a pixel darker than light grey).
inline std::vector<std::vector<bool>> InkBlocks(const QImage& im, int w, int h) {
  std::vector<std::vector<bool>> ink((h + 7) / 8, std::vector<bool>((w + 7) / 8, false));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (qGray(im.pixel(x, y)) < 200) ink[y / 8][x / 8] = true;
  return ink;
}

// Of the blocks with ink in one image, the share that have ink in the other
// image within one block around; the smaller of the two shares, over the
// area both images cover. 1 for two blank images.
inline double InkAgreement(const QImage& a, const QImage& b) {
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  const auto ia = InkBlocks(a, w, h), ib = InkBlocks(b, w, h);
  auto share = [](const std::vector<std::vector<bool>>& from, const std::vector<std::vector<bool>>& in) {
    int inked = 0, found = 0;
    const int rows = static_cast<int>(from.size()), cols = rows ? static_cast<int>(from[0].size()) : 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        if (!from[r][c]) continue;
        ++inked;
        bool near = false;
        for (int dr = -1; dr <= 1 && !near; ++dr)
          for (int dc = -1; dc <= 1 && !near; ++dc) {
            const int rr = r + dr, cc = c + dc;
            near = rr >= 0 && rr < rows && cc >= 0 && cc < cols && in[rr][cc];
          }
        found += near;
      }
    return inked == 0 ? 1.0 : static_cast<double>(found) / inked;
  };
  return std::min(share(ia, ib), share(ib, ia));
}

}  // namespace vel::graphics::testing
