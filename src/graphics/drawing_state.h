// The drawing state under every diagram: the canvas that receives the
// primitives, the world window (metres, seconds, m/s, ... as the painter
// chooses) and the pixel rectangle it is mapped onto, the scales, the pen
// position and the text metrics of the canvas.
//
// The pixel rectangle runs from (X0, Y0), the pixel of (Xmin, Ymin), to
// (X1, Y1), the pixel of (Xmax, Ymax); it need not be normalised: with Y0
// below Y1 on screen the y axis points upwards. Painters may write X0..Y1
// and Xmin..Ymax directly and then call UpdateScale.
//
// Pixel coordinates are 32-bit. A world point whose pixel does not fit 32
// bits raises vel::RangeError (the paint operation ends there). Rounding to
// pixels is to the nearest, halves to even.
//
// One state serves the program (the graph window's canvas, or a page while
// a graph is rendered for output); tests make their own.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/label_room.h"
#include "platform/checked.h"

namespace vel::graphics {

// Where the anchor point of an aligned text lies on it: its left end, centre
// or right end, and its bottom, middle or top. The values are the multipliers
// of the aligning shifts (half widths and, from the top, half heights).
enum class HAlign : int { Left = 0, Centre = 1, Right = 2 };
enum class VAlign : int { Bottom = 0, Middle = 1, Top = 2 };

// A point in world coordinates.
struct TPointR {
  double X = 0.0;
  double Y = 0.0;
  bool operator==(const TPointR&) const = default;
};

class DrawingState;

// Points of a curve next to each other on one pixel, and that pixel. What a
// walk asks of a point's coordinate, the pixel of all of them often tells
// (PixelSide), so that the walk can pass over the run in one step.
struct PixelRun {
  std::size_t end = 0;  // one past the run's last point
  PixelPoint pixel;
};

// A limit t on one axis of a window, for telling from the pixel of a
// coordinate v (on that axis, with its offset added) which side of t v lies
// on. The pixel grows with v on an axis of positive scale and falls with it
// on one of negative scale, in every rounding step, so a pixel beyond that
// of t lies on the side of t where v lies. A pixel equal to that of t tells
// nothing, nor does any pixel on an axis of no scale.
class PixelSide {
 public:
  PixelSide() = default;
  PixelSide(double pixelOfLimit, double scale) : limit_(pixelOfLimit), scale_(scale) {}
  // v < t for certain.
  bool Below(std::int32_t pixel) const { return scale_ > 0.0 ? pixel < limit_ : scale_ < 0.0 && pixel > limit_; }
  // v > t for certain.
  bool Above(std::int32_t pixel) const { return scale_ > 0.0 ? pixel > limit_ : scale_ < 0.0 && pixel < limit_; }

 private:
  double limit_ = 0.0, scale_ = 0.0;
};

// The runs of the converted points of one curve of a CurvePixelStore (none
// without a store); valid until the store converts again.
class PixelRuns {
 public:
  PixelRuns() = default;
  PixelRuns(const std::uint32_t* runOf, const PixelRun* runs, std::size_t from, std::size_t to)
      : runOf_(runOf), runs_(runs), from_(from), to_(to) {}
  // The run that holds point i, when it has one; else nullptr.
  const PixelRun* At(std::size_t i) const {
    if (i < from_ || i >= to_) return nullptr;
    // Walks ask for their points in order, mostly for the first point after
    // the run they asked for last: that run or the next one is found without
    // the load of the index, whose address would wait on the run's end.
    if (last_ != nullptr) {
      if (i == last_->end) return ++last_;  // i < to_: last_ is not the last run
      if (i < last_->end && i >= (last_ == runs_ ? from_ : last_[-1].end)) return last_;
    }
    return last_ = &runs_[runOf_[i - from_]];
  }

 private:
  const std::uint32_t* runOf_ = nullptr;
  const PixelRun* runs_ = nullptr;
  std::size_t from_ = 0, to_ = 0;
  mutable const PixelRun* last_ = nullptr;  // the run At gave last
};

// The pixels of the curve points of one picture, kept so that a curve that is
// drawn and laid into the label room in the same window has each point
// converted once. A curve is the points (xs[i] + xOff, ys[i] + yOff) of two
// arrays; its pixels are kept per window (origin and scale of both axes),
// exactly as DrawingState::WorldToPixels gives them (the same rounding, the
// same RangeError), and only the points asked for are converted. The arrays
// must not change while the store is in use: Forget before every picture.
class CurvePixelStore {
 public:
  void Forget();
  // The pixels of points first..first + count - 1 of the curve in draw's
  // window; valid until the next call or Forget.
  std::span<const PixelPoint> Pixels(const DrawingState& draw, const double* xs, const double* ys,
                                     double xOff, double yOff, std::size_t first, std::size_t count);
  // As Pixels, except that a point without a pixel raises nothing: the span
  // is empty then (the points converted before it are kept).
  std::span<const PixelPoint> TryPixels(const DrawingState& draw, const double* xs, const double* ys,
                                        double xOff, double yOff, std::size_t first, std::size_t count);
  // The runs of the points of the curve converted so far in draw's window
  // (none when it has none, or when an offset is not finite).
  PixelRuns Runs(const DrawingState& draw, const double* xs, const double* ys, double xOff, double yOff) const;

 private:
  struct Curve {
    const double* xs = nullptr;
    const double* ys = nullptr;
    std::array<double, 6> window{};  // xOff, yOff, Xmin, Ymin, ScaleX, ScaleY
    PixelPoint origin;               // X0, Y0
    std::size_t from = 0, to = 0;    // points from..to - 1 are converted
    std::uint64_t used = 0;          // when it was last asked for
    std::vector<PixelPoint> pixels;  // by point
    std::size_t runsFrom = 0;          // the runs hold points runsFrom..to - 1
    std::vector<PixelRun> runs;        // in order
    std::vector<std::uint32_t> runOf;  // by point less runsFrom: its run
  };
  // Converts points from..to - 1 of c.
  static void Convert(const DrawingState& draw, Curve& c, std::size_t from, std::size_t to);
  // Adds points from..to - 1 (from = the end of the runs) to the runs of c.
  static void AddRuns(Curve& c, std::size_t from, std::size_t to);
  // The curve of these arrays in this window, or nullptr.
  const Curve* Find(const DrawingState& draw, const double* xs, const double* ys, double xOff,
                    double yOff) const;

  // The pictures here draw a few curves; more than these many in one
  // picture only convert again.
  static constexpr std::size_t kCurves = 8;
  std::array<Curve, kCurves> curves_;
  std::uint64_t clock_ = 0;
};

class DrawingState {
 public:
  // ---- Target
  // The canvas that receives every primitive; none at start.
  Canvas* CurrentCanvas = nullptr;
  // Client size of the target (the paint box or the page) in pixels.
  std::int32_t ClientWidth = 0;
  std::int32_t ClientHeight = 0;
  // The installed paint procedure of the graph window.
  std::function<void()> PaintProc;
  // While set, every text drawn in pixels takes its cell in this room (a
  // painter that keeps its labels apart sets it for one picture).
  LabelRoom* Labels = nullptr;
  // While set, the pixels of curve points are kept in this store (a painter
  // that converts its curves more than once sets it for one picture).
  CurvePixelStore* Curves = nullptr;

  // ---- Pixel rectangle, world window, extent, scales
  PixelPoint PenPos;
  std::int32_t DrawWidth = 0, DrawHeight = 0;
  std::int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double Xmin = 0.0, Ymin = 0.0, Xmax = 0.0, Ymax = 0.0;
  double ExtXmin = 0.0, ExtYmin = 0.0, ExtXmax = 0.0, ExtYmax = 0.0;
  double WinWidth = 0.0, WinHeight = 0.0;
  double ScaleX = 0.0, ScaleY = 0.0;  // pixels per world unit
  bool KeepAspectOn = false;
  double AspectFactor = 1.0;
  std::int32_t CharWidth = 0;   // width of "A"
  std::int32_t LineHeight = 0;  // height of "Ay" plus 1
  TColor BackColor = colours::kWhite;

  // ---- Target and pen
  // Makes canvas current with its client size and installs proc.
  void SetDrawTarget(Canvas* canvas, std::int32_t clientWidth, std::int32_t clientHeight,
                     std::function<void()> proc);
  // The current canvas; throws std::logic_error when there is none.
  Canvas& Target() const {
    if (CurrentCanvas == nullptr) [[unlikely]]
      NoTarget();
    return *CurrentCanvas;
  }
  // Pen and font colour.
  void SetDrawColor(TColor c);
  // Pen colour only.
  void SetPenColor(TColor c);
  void SetPenWidth(std::int32_t width);

  // ---- Transforms
  PixelPoint WorldToPixel(TPointR p) const {
    return {ToPixel((p.X - Xmin) * ScaleX, X0), ToPixel((p.Y - Ymin) * ScaleY, Y0)};
  }
  // The pixels of the world points (xs[k] + xOff, ys[k] + yOff), k < out.size(),
  // exactly as WorldToPixel gives them one by one (the same rounding, the
  // same RangeError). xs and ys hold at least out.size() values.
  void WorldToPixels(const double* xs, const double* ys, double xOff, double yOff,
                     std::span<PixelPoint> out) const;
  // The pixels of the points (xs[i] + xOff, ys[i] + yOff), i = first ..
  // first + count - 1, as WorldToPixels gives them: from the curve store
  // while one is set, else converted into scratch (count <= scratch.size()).
  // Valid until the next call.
  std::span<const PixelPoint> CurvePixels(const double* xs, const double* ys, double xOff, double yOff,
                                          std::size_t first, std::size_t count,
                                          std::span<PixelPoint> scratch) const {
    if (Curves != nullptr) return Curves->Pixels(*this, xs, ys, xOff, yOff, first, count);
    WorldToPixels(xs + first, ys + first, xOff, yOff, scratch.first(count));
    return scratch.first(count);
  }
  // As CurvePixels from the curve store, except that a point without a
  // pixel raises nothing: the span is empty then, as it is without a store.
  std::span<const PixelPoint> TryCurvePixels(const double* xs, const double* ys, double xOff, double yOff,
                                             std::size_t first, std::size_t count) const {
    if (Curves == nullptr) return {};
    return Curves->TryPixels(*this, xs, ys, xOff, yOff, first, count);
  }
  // The runs of the points of that curve converted so far (none without a
  // curve store).
  PixelRuns CurveRuns(const double* xs, const double* ys, double xOff, double yOff) const {
    return Curves != nullptr ? Curves->Runs(*this, xs, ys, xOff, yOff) : PixelRuns();
  }
  // The limits t on the axes for telling the side of a coordinate from its
  // pixel (see PixelSide).
  PixelSide XSide(double t) const { return {RoundedPixel((t - Xmin) * ScaleX, X0), ScaleX}; }
  PixelSide YSide(double t) const { return {RoundedPixel((t - Ymin) * ScaleY, Y0), ScaleY}; }
  // Without rounding; a pixel rectangle of no width or height maps every
  // pixel onto Xmin or Ymin (no division by a zero scale).
  TPointR PixelToWorld(PixelPoint p) const;
  std::int32_t WorldLenToPixels(double len) const;  // horizontal scale
  double PixelsToWorldLen(std::int32_t n) const;    // horizontal scale; 0 for a zero scale

  // ---- Window and scale
  // Repairs a degenerate world window (|Xmax| < 1e-6 -> 100, Ymax < 1e-6 ->
  // 10, an empty y span -> Ymin 0, an empty x span -> Xmin 0; NaN counts as
  // below) and recomputes the scales.
  void UpdateScale();
  // Sets the world window, grows the extent, keeps the aspect when
  // KeepAspectOn (not for a pixel rectangle without width or height), then
  // UpdateScale.
  void SetWorldWindow(double xmin, double ymin, double xmax, double ymax);
  // The client area with the origin bottom-left, world 0..100 x 0..100,
  // KeepAspectOn afterwards.
  void InitViewport();
  void InitCharMetrics();

  // ---- Primitives in pixels
  void MoveToPixel(PixelPoint p);
  // In the header, as every point of every curve passes here.
  void LineToPixel(PixelPoint p) {
    Canvas& c = Target();
    // The canvas draws from its own pen position, which is PenPos unless a
    // painter moved the canvas directly.
    if (c.PenPos() != PenPos) c.MoveTo(PenPos.X, PenPos.Y);
    c.LineTo(p.X, p.Y);
    PenPos = p;
  }
  void MoveRel(std::int32_t dx, std::int32_t dy);
  void LineRel(std::int32_t dx, std::int32_t dy);
  void LinePx(PixelPoint p1, PixelPoint p2);
  void EllipsePx(PixelPoint centre, std::int32_t rx, std::int32_t ry);
  void TextOutPx(PixelPoint p, std::string_view text);
  // p is the text's left end, centre or right end (hAlign) and its bottom,
  // middle or top (vAlign; values above Top count as Top). Shifts are
  // (w * hAlign) div 2 and (h * (2 - vAlign)) div 2, truncated toward zero.
  void TextOutAlignedPx(PixelPoint p, std::string_view text, HAlign hAlign, VAlign vAlign);
  // As TextOutAlignedPx; with a label room in use, a text that would meet one
  // drawn before is left out (axis labels).
  void TextOutAlignedPxIfFree(PixelPoint p, std::string_view text, HAlign hAlign, VAlign vAlign);
  // The cell TextOutAlignedPx fills.
  PixelRect AlignedTextCell(PixelPoint p, std::string_view text, HAlign hAlign, VAlign vAlign);

  // ---- Primitives in world coordinates
  void MoveToWorld(TPointR p) { MoveToPixel(WorldToPixel(p)); }
  void LineToWorld(TPointR p) { LineToPixel(WorldToPixel(p)); }
  void TextOutAlignedWorld(TPointR p, std::string_view text, HAlign hAlign, VAlign vAlign) {
    TextOutAlignedPx(WorldToPixel(p), text, hAlign, vAlign);
  }

  // ---- World lines: a remembered world point and its pixel
  void WeltMoveTo(TPointR p);
  void WeltLineTo(TPointR p);
  TPointR WeltPunkt;
  PixelPoint WeltPixel;

 private:
  // The pixel of a scaled world coordinate; in the header, as every point of
  // every curve passes here.
  // Every pixel of a drawing is rounded here in line, halves to even as
  // RoundHalfEven does: adding and taking away 1.5 * 2^52 leaves the nearest
  // whole number (ties to even) for every |scaled| below 2^51 under the
  // default rounding mode, which nothing in the program changes. The sum with
  // the offset is exact in a double, so one range check in doubles decides;
  // whatever does not fit 32 bits (NaN, huge values) goes to the checked path,
  // which raises the error.
  static std::int32_t ToPixel(double scaled, std::int32_t offset) {
    const double p = RoundedPixel(scaled, offset);
    if (p >= -0x1p31 && p < 0x1p31) [[likely]]
      return static_cast<std::int32_t>(p);
    return ToPixelChecked(scaled, offset);
  }
  // The pixel before its range check, in doubles.
  static double RoundedPixel(double scaled, std::int32_t offset) {
    constexpr double kShifter = 0x1.8p52;
#if defined(__GNUC__) && defined(__x86_64__)
    // The product that made `scaled` is rounded first (no fused multiply-add
    // into the shift), as it is for RoundHalfEven.
    asm("" : "+x"(scaled));
#endif
    return ((scaled + kShifter) - kShifter) + offset;
  }
  [[gnu::noinline]] static std::int32_t ToPixelChecked(double scaled, std::int32_t offset);
  [[noreturn]] static void NoTarget();
  void KeepAspect();
  void UpdateExtent();
};

}  // namespace vel::graphics
