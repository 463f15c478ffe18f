// For the tests of the drawing code: Qt's font database and image painting
// need a QGuiApplication; GuiTest makes one (offscreen platform, set by the
// test environment) before the first test and keeps it to the end. Helpers
// for looking at images.
//
// The library also tells the leak checker of the sanitizer build about the
// font configuration library's caches, which live until the process ends.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/canvas.h"

namespace vel::graphics::testing {

void EnsureGuiApplication();

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

// An image whose every pixel differs from its neighbours, so that any
// drawing that is not undone shows.
inline QImage NoiseImage(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  std::uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      image.setPixel(x, y, 0xFF000000u | (s >> 8));
    }
  return image;
}

// The bounding box of the pixels where a and b differ (empty when equal).
inline PixelRect DifferenceBox(const QImage& a, const QImage& b) {
  PixelRect box;
  bool any = false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (!any) box = {x, y, x + 1, y + 1};
        box = box.United({x, y, x + 1, y + 1});
        any = true;
      }
  return box;
}

// The number of pixels where a and b differ.
// The pixels of an image that have the colour c.
inline int PixelsOfColour(const QImage& image, TColor c) {
  const QRgb want = qRgb(RedOf(c), GreenOf(c), BlueOf(c)) & 0xFFFFFF;
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == want;
  return n;
}

inline int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

// The whole content of a file ("" when it cannot be read).
inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where a text differs from the expected one, for a readable
// failure; "" when they are equal.
inline std::string FirstDifference(const std::string& got, const std::string& expected) {
  std::istringstream x(got), y(expected);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(x, la)), hb = static_cast<bool>(std::getline(y, lb));
    if (!ha && !hb) return "";
    if (la != lb || ha != hb)
      return "line " + std::to_string(n) + ": expected '" + lb + "', got '" + la + "'";
  }
}

}  // namespace vel::graphics::testing
