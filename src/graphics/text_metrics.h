// Text measuring for every canvas: one provider whose numbers the screen
// image, the recording of an output page and its replay on a printer or a
// PDF all use, so that a picture is laid out the same on each of them.
//
// Faces are mapped to installed families explicitly: "Arial" (the face the
// diagrams ask for) is drawn with Liberation Sans, which has Arial's metrics
// (Debian package fonts-liberation2). Fonts are made by their em height in
// pixels, never by points, so the device's resolution does not change them.
// Widths are whole pixels (the advance rounded); heights are ascent plus
// descent.
//
// Needs a QGuiApplication (Qt's font database). Measuring caches one entry
// per face, height and weight, and in it the width of each text measured;
// the provider is not thread-safe (all drawing runs on the user-interface
// thread).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "graphics/canvas.h"
#include "platform/text_widths.h"

namespace vel::graphics {

// The family that draws a face: "Liberation Sans" for "Arial" (any case),
// the face itself otherwise.
std::string FamilyForFace(const std::string& face);

class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  // The Qt font that draws `font` (family, pixel size, weight; no rotation).
  QFont MakeQFont(const Font& font) const;
  TextSize Extent(const Font& font, std::string_view text) const;
  std::int32_t Ascent(const Font& font) const;

 private:
  struct Entry {
    QFont qfont;
    QFontMetrics metrics;
    TextWidths<std::int32_t> widths;  // the advances measured in this font
  };
  Entry& Lookup(const Font& font) const;

  mutable std::map<std::tuple<std::string, std::int32_t, bool>, std::unique_ptr<Entry>> cache_;
};

// QString from UTF-8 text.
QString ToQString(std::string_view text);

}  // namespace vel::graphics
