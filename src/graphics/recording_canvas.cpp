/*
 * Records drawing calls as a display list of items instead of painting, and can replay that list
 * on another canvas or print it as text. The recorder remembers the last pen, brush and font it
 * wrote and the position its list has reached, so a state item is written only when the state
 * changes, and a line is preceded by a move only when it does not start where the list stands.
 * TakeList hands over the list and clears these memories, so the next list starts with its own
 * state items. Replay and DisplayListText walk the items with one visitor each.
 */
#include "graphics/recording_canvas.h"

#include <sstream>

#include "graphics/text_metrics.h"

namespace vel::graphics {

RecordingCanvas::RecordingCanvas(const TextMetrics& metrics, std::int32_t width, std::int32_t height)
    : Canvas(metrics) {
  list_.Width = width;
  list_.Height = height;
}

// The new list keeps the page size, and the caches are cleared because it holds no state items
// yet; without this the first line of the next list would have no pen item before it and no move
// to its start.
DisplayList RecordingCanvas::TakeList() {
  DisplayList taken = std::move(list_);
  list_ = DisplayList{taken.Width, taken.Height, {}};
  pen_.reset();
  brush_.reset();
  font_.reset();
  listPos_.reset();
  return taken;
}

// Writes a SetPen only when the pen differs from the one last written, so ten lines in one pen
// give a single pen item.
void RecordingCanvas::NeedPen() {
  if (pen_ == pen) return;
  list_.Items.emplace_back(display::SetPen{pen});
  pen_ = pen;
}

void RecordingCanvas::NeedBrush() {
  if (brush_ == brush) return;
  list_.Items.emplace_back(display::SetBrush{brush});
  brush_ = brush;
}

void RecordingCanvas::NeedFont() {
  if (font_ == font) return;
  list_.Items.emplace_back(display::SetFont{font});
  font_ = font;
}

void RecordingCanvas::DoMoveTo(PixelPoint p) {
  list_.Items.emplace_back(display::MoveTo{p});
  listPos_ = p;
}

void RecordingCanvas::DoLineTo(PixelPoint from, PixelPoint to) {
  if (!listPos_ || *listPos_ != from) list_.Items.emplace_back(display::MoveTo{from});
  NeedPen();
  list_.Items.emplace_back(display::LineTo{to});
  listPos_ = to;
}

void RecordingCanvas::Polyline(std::span<const PixelPoint> points) {
  // With fewer than two points nothing is written, not even a state item.
  if (points.size() < 2) return;
  NeedPen();
  list_.Items.emplace_back(display::Polyline{{points.begin(), points.end()}});
}

void RecordingCanvas::Polygon(std::span<const PixelPoint> points) {
  if (points.size() < 2) return;
  NeedPen();
  NeedBrush();
  list_.Items.emplace_back(display::Polygon{{points.begin(), points.end()}});
}

void RecordingCanvas::Rectangle(const PixelRect& r) {
  NeedPen();
  NeedBrush();
  list_.Items.emplace_back(display::Rectangle{r});
}

void RecordingCanvas::Ellipse(const PixelRect& r) {
  NeedPen();
  NeedBrush();
  list_.Items.emplace_back(display::Ellipse{r});
}

void RecordingCanvas::FillRect(const PixelRect& r) {
  NeedBrush();
  list_.Items.emplace_back(display::FillRect{r});
}

void RecordingCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  // An empty text records nothing; otherwise its extent is measured when recorded and kept with
  // the item.
  if (text.empty()) return;
  NeedFont();
  NeedBrush();
  list_.Items.emplace_back(display::Text{{x, y}, std::string(text), TextExtent(text)});
}

void RecordingCanvas::CopyRect(PixelPoint dest, const QImage& source, const PixelRect& src) {
  // The rectangle is normalized first so reversed corners still give a region; the image stores a
  // copy of that region of the source.
  const PixelRect r = src.Normalized();
  if (r.IsEmpty()) return;
  list_.Items.emplace_back(display::Image{dest, source.copy(r.Left, r.Top, r.Width(), r.Height())});
}

namespace {

// State items are assigned to the target's public fields and drawing items go through its public
// calls, so the target applies its own state handling and position logic on replay.
struct ReplayVisitor {
  Canvas& c;
  void operator()(const display::SetPen& i) { c.pen = i.pen; }
  void operator()(const display::SetBrush& i) { c.brush = i.brush; }
  void operator()(const display::SetFont& i) { c.font = i.font; }
  void operator()(const display::MoveTo& i) { c.MoveTo(i.p.X, i.p.Y); }
  void operator()(const display::LineTo& i) { c.LineTo(i.p.X, i.p.Y); }
  void operator()(const display::Polyline& i) { c.Polyline(i.points); }
  void operator()(const display::Polygon& i) { c.Polygon(i.points); }
  void operator()(const display::Rectangle& i) { c.Rectangle(i.r); }
  void operator()(const display::Ellipse& i) { c.Ellipse(i.r); }
  void operator()(const display::FillRect& i) { c.FillRect(i.r); }
  void operator()(const display::Text& i) { c.TextOut(i.p.X, i.p.Y, i.text); }
  void operator()(const display::Image& i) {
    // The stored image already holds only the copied region, so the whole of it is copied back.
    c.CopyRect(i.dest, i.image, {0, 0, i.image.width(), i.image.height()});
  }
};

const char* StyleText(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return "solid";
    case PenStyle::Dash:
      return "dash";
    case PenStyle::Dot:
      return "dot";
    case PenStyle::DashDot:
      return "dashdot";
    case PenStyle::Clear:
      return "clear";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

const char* ModeText(PenMode m) {
  switch (m) {
    case PenMode::Copy:
      return "copy";
    case PenMode::Xor:
      return "xor";
    case PenMode::NotXor:
      return "notxor";
  }
  return "?";
}

// Each quote or backslash gets a backslash before it: a"b becomes "a\"b" with the outer quotes.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + '"';
}

void Points(std::ostream& out, const std::vector<PixelPoint>& points) {
  // Writes the count, then each point as x,y: two points give " 2 0,0 5,5".
  out << ' ' << points.size();
  for (const PixelPoint& p : points) out << ' ' << p.X << ',' << p.Y;
}

void Corners(std::ostream& out, const PixelRect& r) {
  out << ' ' << r.Left << ' ' << r.Top << ' ' << r.Right << ' ' << r.Bottom;
}

struct TextVisitor {
  std::ostream& out;
  void operator()(const display::SetPen& i) {
    out << "pen " << ColorText(i.pen.Color) << ' ' << i.pen.Width << ' ' << StyleText(i.pen.Style) << ' '
        << ModeText(i.pen.Mode);
  }
  void operator()(const display::SetBrush& i) {
    out << "brush " << ColorText(i.brush.Color) << ' '
        << (i.brush.Style == BrushStyle::Solid ? "solid" : "clear");
  }
  void operator()(const display::SetFont& i) {
    out << "font " << Quoted(i.font.Face) << ' ' << i.font.Height << ' ' << (i.font.Bold ? "bold" : "normal")
        << ' ' << ColorText(i.font.Color) << ' ' << i.font.Escapement;
  }
  void operator()(const display::MoveTo& i) { out << "move " << i.p.X << ' ' << i.p.Y; }
  void operator()(const display::LineTo& i) { out << "line " << i.p.X << ' ' << i.p.Y; }
  void operator()(const display::Polyline& i) {
    out << "polyline";
    Points(out, i.points);
  }
  void operator()(const display::Polygon& i) {
    out << "polygon";
    Points(out, i.points);
  }
  void operator()(const display::Rectangle& i) {
    out << "rect";
    Corners(out, i.r);
  }
  void operator()(const display::Ellipse& i) {
    out << "ellipse";
    Corners(out, i.r);
  }
  void operator()(const display::FillRect& i) {
    out << "fill";
    Corners(out, i.r);
  }
  void operator()(const display::Text& i) {
    out << "text " << i.p.X << ' ' << i.p.Y << ' ' << i.extent.Width << ' ' << i.extent.Height << ' '
        << Quoted(i.text);
  }
  void operator()(const display::Image& i) {
    out << "image " << i.dest.X << ' ' << i.dest.Y << ' ' << i.image.width() << ' ' << i.image.height();
  }
};

}  // namespace

void Replay(const DisplayList& list, Canvas& target) {
  ReplayVisitor visitor{target};
  for (const DisplayItem& item : list.Items) std::visit(visitor, item);
}

std::string DisplayListText(const DisplayList& list) {
  std::ostringstream out;
  // One header line with the page size, then exactly one line per item in list order.
  out << "page " << list.Width << ' ' << list.Height << '\n';
  TextVisitor visitor{out};
  for (const DisplayItem& item : list.Items) {
    std::visit(visitor, item);
    out << '\n';
  }
  return out.str();
}

}  // namespace vel::graphics
