// The canvas every painter draws on: primitives in device pixels with the
// pen, brush and font state of a classic 2D canvas.
//
// Coordinates are 32-bit pixels, x to the right and y downwards, origin at
// the top-left corner of the device (the screen image, or the page of an
// output). Rectangles and ellipses take (left, top, right, bottom) with the
// right and bottom edges EXCLUSIVE: Rectangle(0, 0, 10, 5) covers the columns
// 0..9 and the rows 0..4. A line from the pen position to a point draws every
// pixel of the way except the end point, so a polyline draws each joint once.
// A line of no length (to the pen position itself) draws that pixel with a
// one-pixel pen and nothing with a wider one.
//
// Colours are $00BBGGRR values (red in the low byte, as stored in project
// files and settings). Fonts are made by their em height in pixels; the point
// sizes that the diagrams use as lengths convert to pixels by one fixed rule
// (FontHeightForSize). Text is UTF-8 and is placed by the top-left corner of
// its unrotated cell (the baseline lies at y + ascent); a font with an
// escapement turns the text counter-clockwise about that corner. Text drawn
// with a solid brush gets an opaque background of the brush colour over its
// cell; with a clear brush it is drawn transparently.
//
// Back ends: ImageCanvas (the screen image, with exclusive-or drawing), the
// canvas on any QPainter (pages of a printer or a PDF), RecordingCanvas (a
// display list for output). All of them measure text through one
// TextMetrics, so they lay out identically.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class QImage;

namespace vel::graphics {

class TextMetrics;

using TColor = std::uint32_t;  // $00BBGGRR

// A pixel of a device.
struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// The named colours of the diagrams.
namespace colours {
inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kWhite = 0xFFFFFF;
inline constexpr TColor kRed = 0x0000FF;
inline constexpr TColor kBlue = 0xFF0000;
inline constexpr TColor kGreen = 0x008000;
inline constexpr TColor kNavy = 0x800000;
inline constexpr TColor kMaroon = 0x000080;
inline constexpr TColor kOlive = 0x008080;
inline constexpr TColor kPurple = 0x800080;
inline constexpr TColor kYellow = 0x00FFFF;
inline constexpr TColor kGray = 0x808080;
}  // namespace colours

inline constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
inline constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// A pixel rectangle; Right and Bottom are exclusive.
struct PixelRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // The rectangle with Left <= Right and Top <= Bottom.
  PixelRect Normalized() const;
  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect United(const PixelRect& other) const;
  PixelRect Intersected(const PixelRect& other) const;
  bool operator==(const PixelRect&) const = default;
};

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, Clear };
// Copy paints the pen colour; Xor and NotXor combine it with the pixels
// below (destination xor colour, and its complement), so that drawing the
// same shape twice restores the picture. Only the screen image honours them;
// output devices draw Xor and NotXor like Copy.
enum class PenMode : std::uint8_t { Copy, Xor, NotXor };
enum class BrushStyle : std::uint8_t { Solid, Clear };

struct Pen {
  TColor Color = colours::kBlack;
  std::int32_t Width = 1;  // pixels; 0 and 1 both draw one pixel wide
  PenStyle Style = PenStyle::Solid;
  PenMode Mode = PenMode::Copy;
  bool operator==(const Pen&) const = default;
};

struct Brush {
  TColor Color = colours::kWhite;
  BrushStyle Style = BrushStyle::Solid;
  bool operator==(const Brush&) const = default;
};

// The em height in pixels of a font of `points` points: the program's fonts
// are laid out at 96 pixels per inch on every device, so 8 points are 11
// pixels (Round(8 * 96 / 72), halves to even).
std::int32_t FontHeightForSize(std::int32_t points);
// The point size of a font of `pixels` em height (11 pixels are 8 points).
std::int32_t FontSizeForHeight(std::int32_t pixels);

struct Font {
  std::string Face = "Arial";
  std::int32_t Height = 11;  // em height in pixels (> 0)
  bool Bold = false;
  TColor Color = colours::kBlack;
  // Angle of the baseline in tenths of a degree, counter-clockwise.
  std::int32_t Escapement = 0;

  // The size in points that the diagrams use as a length (Height at 96 dpi).
  std::int32_t Size() const { return FontSizeForHeight(Height); }
  void SetSize(std::int32_t points) { Height = FontHeightForSize(points); }
  bool operator==(const Font&) const = default;
};

struct TextSize {
  std::int32_t Width = 0;   // advance along the baseline
  std::int32_t Height = 0;  // ascent + descent
  bool operator==(const TextSize&) const = default;
};

class Canvas {
 public:
  explicit Canvas(const TextMetrics& metrics) : metrics_(metrics) {}
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The drawing state: each primitive uses the values at the time it is called.
  Pen pen;
  Brush brush;
  Font font;

  const TextMetrics& Metrics() const { return metrics_; }

  // Current position of the pen (set by MoveTo and LineTo).
  PixelPoint PenPos() const { return penPos_; }
  void MoveTo(std::int32_t x, std::int32_t y);
  // A line from the pen position to (x, y), the end pixel left out.
  void LineTo(std::int32_t x, std::int32_t y) {
    const PixelPoint from = penPos_;
    penPos_ = {x, y};
    // A device that has just shown this very point with this pen leaves the
    // repeat out here, before any work (a curve repeats its pixel often).
    if (from == penPos_ && ShowsRepeat(from)) return;
    DoLineTo(from, penPos_);
  }
  // Whether LineTo(p.X, p.Y) would be left out right now: the pen stands at
  // p and the device has just shown that very point with this pen.
  bool ShowsRepeat(PixelPoint p) const {
    return repeatShown_ && p == penPos_ && p == repeatAt_ && pen == repeatPen_;
  }
  // Connected lines through the points (the last point left out); the pen
  // position does not change. Fewer than two points draw nothing.
  virtual void Polyline(std::span<const PixelPoint> points) = 0;
  // A closed polygon filled with the brush and outlined with the pen.
  virtual void Polygon(std::span<const PixelPoint> points) = 0;
  // Outline with the pen, inside filled with the brush; corners in any order.
  virtual void Rectangle(const PixelRect& r) = 0;
  // The ellipse inscribed in r, outlined with the pen and filled with the brush.
  virtual void Ellipse(const PixelRect& r) = 0;
  // r filled with the brush colour (whatever its style); no outline.
  virtual void FillRect(const PixelRect& r) = 0;
  // Text with the top-left corner of its cell at (x, y), in the font colour.
  virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text) = 0;
  // The part src of an image copied unscaled to the top-left corner dest.
  virtual void CopyRect(PixelPoint dest, const QImage& source, const PixelRect& src) = 0;

  // Width and height of text in the current font (independent of the
  // escapement); the same numbers on every back end.
  TextSize TextExtent(std::string_view text) const;
  std::int32_t TextWidth(std::string_view text) const { return TextExtent(text).Width; }
  std::int32_t TextHeight(std::string_view text) const { return TextExtent(text).Height; }

 protected:
  virtual void DoMoveTo(PixelPoint p) = 0;
  virtual void DoLineTo(PixelPoint from, PixelPoint to) = 0;
  // For a back end on which the line of no length at `at` with the current
  // pen, drawn again right now, would change nothing: LineTo leaves such
  // repeats out until ForgetShownRepeat (which the back end calls whenever
  // it draws anything else).
  void RepeatIsShown(PixelPoint at) {
    repeatShown_ = true;
    repeatAt_ = at;
    repeatPen_ = pen;
  }
  void ForgetShownRepeat() { repeatShown_ = false; }

 private:
  const TextMetrics& metrics_;
  PixelPoint penPos_;
  bool repeatShown_ = false;
  PixelPoint repeatAt_;
  Pen repeatPen_;
};

// "$BBGGRR", the notation of the program's colour values.
std::string ColorText(TColor c);

// The bounding box (Right and Bottom exclusive) of a text cell of `size`
// turned by `tenths` tenths of a degree counter-clockwise about its top-left
// corner at.
PixelRect TurnedTextCell(PixelPoint at, TextSize size, std::int32_t tenths);

}  // namespace vel::graphics
