// A canvas that records what is drawn on it as a display list in page
// pixels, for output: the list replays into any other canvas (the screen
// image for a PNG file, the canvas on a printer's or a PDF writer's painter)
// and is what the metafile writer walks.
//
// The list holds the primitives in drawing order and, before each one, the
// pen, brush and font it uses wherever they differ from what the list last
// set (a line needs the pen, a filled shape the pen and the brush, text the
// font and the brush that gives its background). Text items carry their
// extent as measured by the shared TextMetrics when they were recorded.
//
// DisplayListText writes the list one item a line, for comparing pictures in
// tests without comparing pixels:
//   page W H
//   pen $BBGGRR WIDTH solid|dash|dot|dashdot|clear copy|xor|notxor
//   brush $BBGGRR solid|clear
//   font "FACE" HEIGHT normal|bold $BBGGRR ESCAPEMENT
//   move X Y | line X Y | rect L T R B | ellipse L T R B | fill L T R B
//   polyline N X,Y X,Y ... | polygon N X,Y ...
//   text X Y W H "TEXT" | image X Y W H
#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "graphics/canvas.h"

namespace vel::graphics {

namespace display {
struct SetPen {
  Pen pen;
};
struct SetBrush {
  Brush brush;
};
struct SetFont {
  Font font;
};
struct MoveTo {
  PixelPoint p;
};
struct LineTo {
  PixelPoint p;
};
struct Polyline {
  std::vector<PixelPoint> points;
};
struct Polygon {
  std::vector<PixelPoint> points;
};
struct Rectangle {
  PixelRect r;
};
struct Ellipse {
  PixelRect r;
};
struct FillRect {
  PixelRect r;
};
struct Text {
  PixelPoint p;
  std::string text;
  TextSize extent;
};
struct Image {
  PixelPoint dest;
  QImage image;  // the copied part only
};
}  // namespace display

using DisplayItem = std::variant<display::SetPen, display::SetBrush, display::SetFont, display::MoveTo,
                                 display::LineTo, display::Polyline, display::Polygon, display::Rectangle,
                                 display::Ellipse, display::FillRect, display::Text, display::Image>;

struct DisplayList {
  std::int32_t Width = 0;  // page size in pixels
  std::int32_t Height = 0;
  std::vector<DisplayItem> Items;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(const TextMetrics& metrics, std::int32_t width, std::int32_t height);

  const DisplayList& List() const { return list_; }
  DisplayList TakeList();

  void Polyline(std::span<const PixelPoint> points) override;
  void Polygon(std::span<const PixelPoint> points) override;
  void Rectangle(const PixelRect& r) override;
  void Ellipse(const PixelRect& r) override;
  void FillRect(const PixelRect& r) override;
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  void CopyRect(PixelPoint dest, const QImage& source, const PixelRect& src) override;

 protected:
  void DoMoveTo(PixelPoint p) override;
  void DoLineTo(PixelPoint from, PixelPoint to) override;

 private:
  void NeedPen();
  void NeedBrush();
  void NeedFont();

  DisplayList list_;
  std::optional<Pen> pen_;
  std::optional<Brush> brush_;
  std::optional<Font> font_;
  // The position the list has moved to; a line from elsewhere records a move.
  std::optional<PixelPoint> listPos_;
};

// Draws the list on target, item by item, with the target's own primitives.
// The target's drawing state is left as the list last set it.
void Replay(const DisplayList& list, Canvas& target);

std::string DisplayListText(const DisplayList& list);

}  // namespace vel::graphics
