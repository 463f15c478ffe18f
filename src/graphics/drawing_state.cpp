/*
 * Maps world coordinates onto 32-bit pixels and passes drawing primitives to the current canvas,
 * with DrawingState keeping the pen position, world window, extent and scales that every
 * conversion reads. SetWorldWindow grows the extent, may widen the window to the pixel rectangle's
 * aspect, and recomputes the scales last. WorldToPixels converts a whole curve four or two points
 * at a time where the processor allows and finishes point by point, matching WorldToPixel pixel
 * for pixel. CurvePixelStore keeps those pixels per curve and window in a few slots reused least
 * recently used first, and groups neighbouring points on one pixel into runs.
 */
#include "graphics/drawing_state.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VEL_PIXELS_AVX2 1
#endif

#include "platform/checked.h"

namespace vel::graphics {

namespace {

// The smallest |Xmax|, Ymax and window span UpdateScale accepts as not degenerate.
constexpr double kTiny = 1e-6;

// The vector paths store each interleaved x, y pair of 32-bit lanes straight into out, which
// relies on this layout.
static_assert(sizeof(PixelPoint) == 2 * sizeof(std::int32_t), "pixels are stored two coordinates at a time");

// ToPixel rounds by adding and subtracting in doubles of their own width.
static_assert(FLT_EVAL_METHOD == 0, "pixel rounding needs doubles evaluated as doubles");

// x < limit, with a NaN counting as below.
bool Below(double x, double limit) { return !(x >= limit); }

#if defined(VEL_PIXELS_AVX2)
// The pixels of WorldToPixels four points at a time, on a processor with
// AVX2, in the operations of the pairs there; returns how many it converted
// (it stops before four points with a pixel beyond 32 bits).
[[gnu::target("avx2")]] std::size_t FourPixelsAtATime(const double* xs, const double* ys, double xOff, double yOff,
                                                     double xmin, double ymin, double scaleX, double scaleY,
                                                     std::int32_t x0, std::int32_t y0, std::span<PixelPoint> out) {
  // shifter is the rounding constant of RoundedPixel; low and high are the 32-bit limits -2^31 and
  // 2^31, checked while still in doubles.
  const __m256d shifter = _mm256_set1_pd(0x1.8p52), low = _mm256_set1_pd(-0x1p31), high = _mm256_set1_pd(0x1p31);
  const __m256d offX = _mm256_set1_pd(xOff), offY = _mm256_set1_pd(yOff), minX = _mm256_set1_pd(xmin),
                minY = _mm256_set1_pd(ymin), sclX = _mm256_set1_pd(scaleX), sclY = _mm256_set1_pd(scaleY),
                orgX = _mm256_set1_pd(x0), orgY = _mm256_set1_pd(y0);
  std::size_t k = 0;
  // Only whole groups of four; the rest, and any group stopped at, is left to the loops in
  // WorldToPixels.
  for (; k + 4 <= out.size(); k += 4) {
    __m256d sx = _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(_mm256_loadu_pd(xs + k), offX), minX), sclX);
    __m256d sy = _mm256_mul_pd(_mm256_sub_pd(_mm256_add_pd(_mm256_loadu_pd(ys + k), offY), minY), sclY);
    // Each product rounded on its own first, as in ToPixel.
    asm("" : "+x"(sx), "+x"(sy));
    const __m256d px = _mm256_add_pd(_mm256_sub_pd(_mm256_add_pd(sx, shifter), shifter), orgX);
    const __m256d py = _mm256_add_pd(_mm256_sub_pd(_mm256_add_pd(sy, shifter), shifter), orgY);
    const __m256d fits =
        _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(px, low, _CMP_GE_OS), _mm256_cmp_pd(px, high, _CMP_LT_OS)),
                      _mm256_and_pd(_mm256_cmp_pd(py, low, _CMP_GE_OS), _mm256_cmp_pd(py, high, _CMP_LT_OS)));
    // movemask collects the four lane tests as bits, 15 meaning every point fits; otherwise the
    // caller's slower loops reach the offending point and raise the error there.
    if (_mm256_movemask_pd(fits) != 15) [[unlikely]]
      break;
    // The truncating conversion is exact, as the values are already whole and in range.
    const __m128i ix = _mm256_cvttpd_epi32(px), iy = _mm256_cvttpd_epi32(py);
    // Interleaving gives x0, y0, x1, y1 for out[k] and out[k + 1]; the high half gives the third
    // and fourth points.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[k]), _mm_unpacklo_epi32(ix, iy));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[k + 2]), _mm_unpackhi_epi32(ix, iy));
  }
  return k;
}

// Whether this processor has AVX2 (asked once, at start-up).
const bool kHasAvx2 = [] {
  // The processor data must be set up before the feature test, as this runs during static
  // initialisation.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

// Only stores the target; InitViewport reads the client size afterwards to set up the pixel
// rectangle.
void DrawingState::SetDrawTarget(Canvas* canvas, std::int32_t clientWidth, std::int32_t clientHeight,
                                 std::function<void()> proc) {
  CurrentCanvas = canvas;
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  PaintProc = std::move(proc);
}

// Kept out of line; Target reaches it only when CurrentCanvas is null.
void DrawingState::NoTarget() { throw std::logic_error("no drawing target"); }

// The font takes the colour too, so text drawn afterwards matches the lines.
void DrawingState::SetDrawColor(TColor c) {
  Canvas& canvas = Target();
  canvas.pen.Color = c;
  canvas.font.Color = c;
}

void DrawingState::SetPenColor(TColor c) { Target().pen.Color = c; }

void DrawingState::SetPenWidth(std::int32_t width) { Target().pen.Width = width; }

TPointR DrawingState::PixelToWorld(PixelPoint p) const {
  // The inverse of WorldToPixel without rounding: with X0 = 0, ScaleX = 8 and Xmin = 0, pixel 400
  // maps to 50.
  const double x = ScaleX != 0.0 ? (p.X - X0) / ScaleX + Xmin : Xmin;
  const double y = ScaleY != 0.0 ? (p.Y - Y0) / ScaleY + Ymin : Ymin;
  return {x, y};
}

void DrawingState::WorldToPixels(const double* xs, const double* ys, double xOff, double yOff,
                                 std::span<PixelPoint> out) const {
  // The window in locals: nothing written to out can change it.
  const double xmin = Xmin, ymin = Ymin, scaleX = ScaleX, scaleY = ScaleY;
  const std::int32_t x0 = X0, y0 = Y0;
  std::size_t k = 0;
#if defined(VEL_PIXELS_AVX2)
  // k is where the two-at-a-time loop resumes: the end of the last group of four that fit.
  if (kHasAvx2) k = FourPixelsAtATime(xs, ys, xOff, yOff, xmin, ymin, scaleX, scaleY, x0, y0, out);
#endif
#if defined(__SSE2__)
  // Two points at a time, in the same operations as ToPixel: the shift in
  // doubles, one range check for both, then the exact conversion. A pair
  // with a pixel beyond 32 bits goes to ToPixel, which raises the error.
  const __m128d shifter = _mm_set1_pd(0x1.8p52), low = _mm_set1_pd(-0x1p31), high = _mm_set1_pd(0x1p31);
  const __m128d offX = _mm_set1_pd(xOff), offY = _mm_set1_pd(yOff), minX = _mm_set1_pd(xmin),
                minY = _mm_set1_pd(ymin), sclX = _mm_set1_pd(scaleX), sclY = _mm_set1_pd(scaleY),
                orgX = _mm_set1_pd(x0), orgY = _mm_set1_pd(y0);
  // When the AVX2 loop stopped at a group with an out-of-range point, the pairs of that group
  // before the offending one are still converted here.
  for (; k + 2 <= out.size(); k += 2) {
    __m128d sx = _mm_mul_pd(_mm_sub_pd(_mm_add_pd(_mm_loadu_pd(xs + k), offX), minX), sclX);
    __m128d sy = _mm_mul_pd(_mm_sub_pd(_mm_add_pd(_mm_loadu_pd(ys + k), offY), minY), sclY);
    // Each product rounded on its own first, as in ToPixel.
    asm("" : "+x"(sx), "+x"(sy));
    const __m128d px = _mm_add_pd(_mm_sub_pd(_mm_add_pd(sx, shifter), shifter), orgX);
    const __m128d py = _mm_add_pd(_mm_sub_pd(_mm_add_pd(sy, shifter), shifter), orgY);
    const __m128d fits = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(px, low), _mm_cmplt_pd(px, high)),
                                    _mm_and_pd(_mm_cmpge_pd(py, low), _mm_cmplt_pd(py, high)));
    // 3 means both lanes fit.
    if (_mm_movemask_pd(fits) != 3) [[unlikely]]
      break;
    // The low lanes of each conversion hold the two x and two y values; interleaving them gives
    // x0, y0, x1, y1 for out[k] and out[k + 1].
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&out[k]),
                     _mm_unpacklo_epi32(_mm_cvttpd_epi32(px), _mm_cvttpd_epi32(py)));
  }
#endif
  // Takes an odd last point, or everything from a pair that did not fit; ToPixel raises at the
  // first point beyond 32 bits, with the points before it already written.
  for (; k < out.size(); ++k)
    out[k] = {ToPixel((xs[k] + xOff - xmin) * scaleX, x0), ToPixel((ys[k] + yOff - ymin) * scaleY, y0)};
}

// Clearing the array pointers means Find matches no array of an earlier picture; the pixel vectors
// keep their storage for reuse.
void CurvePixelStore::Forget() {
  for (Curve& c : curves_) {
    c.xs = c.ys = nullptr;
    c.from = c.to = c.runsFrom = 0;
    c.runs.clear();
    c.runOf.clear();
  }
}

void CurvePixelStore::Convert(const DrawingState& draw, Curve& c, std::size_t from, std::size_t to) {
  // Pixels are indexed by point number, so the vector grows to cover to; a resize may move it,
  // which is why spans are valid only until the next call.
  if (c.pixels.size() < to) c.pixels.resize(to);
  draw.WorldToPixels(c.xs + from, c.ys + from, c.window[0], c.window[1],
                     std::span(c.pixels.data() + from, to - from));
}

// Example: pixels A A B for points 0..2 give runs {2, A}, {3, B} and runOf 0, 0, 1; adding points
// 3..4 with pixels B C pops {3, B}, then pushes {4, B} and {5, C} with runOf[3] = 1 and runOf[4] =
// 2.
void CurvePixelStore::AddRuns(Curve& c, std::size_t from, std::size_t to) {
  if (from >= to) return;
  c.runOf.resize(to - c.runsFrom);
  const PixelPoint* pixels = c.pixels.data();
  // A base shifted back by runsFrom, so runOf[k] is indexed by point number.
  std::uint32_t* runOf = c.runOf.data() - c.runsFrom;
  // The last run goes on when point from is on its pixel.
  if (!c.runs.empty() && pixels[from] == pixels[from - 1]) c.runs.pop_back();
  auto index = static_cast<std::uint32_t>(c.runs.size());
  runOf[from] = index;
  for (std::size_t k = from + 1; k < to; ++k) {
    if (pixels[k] != pixels[k - 1]) {
      c.runs.push_back({k, pixels[k - 1]});
      ++index;
    }
    runOf[k] = index;
  }
  // The closing run always ends at to; it is the one a later call pops when the next point shares
  // its pixel.
  c.runs.push_back({to, pixels[to - 1]});
}

namespace {

std::array<double, 6> WindowOf(const DrawingState& draw, double xOff, double yOff) {
  return {xOff, yOff, draw.Xmin, draw.Ymin, draw.ScaleX, draw.ScaleY};
}

}  // namespace

const CurvePixelStore::Curve* CurvePixelStore::Find(const DrawingState& draw, const double* xs,
                                                    const double* ys, double xOff, double yOff) const {
  const std::array<double, 6> window = WindowOf(draw, xOff, yOff);
  // The integer origin is compared apart from the bitwise window.
  const PixelPoint origin{draw.X0, draw.Y0};
  // The same bits: a window that differs in any of them (even -0 for 0) is another one.
  for (const Curve& c : curves_)
    if (c.xs == xs && c.ys == ys && c.origin == origin &&
        std::memcmp(c.window.data(), window.data(), sizeof window) == 0)
      return &c;
  return nullptr;
}

PixelRuns CurvePixelStore::Runs(const DrawingState& draw, const double* xs, const double* ys, double xOff,
                                double yOff) const {
  const Curve* c = Find(draw, xs, ys, xOff, yOff);
  if (c == nullptr || c->runs.empty() || !std::isfinite(xOff) || !std::isfinite(yOff)) return {};
  return {c->runOf.data(), c->runs.data(), c->runsFrom, c->to};
}

std::span<const PixelPoint> CurvePixelStore::Pixels(const DrawingState& draw, const double* xs,
                                                    const double* ys, double xOff, double yOff,
                                                    std::size_t first, std::size_t count) {
  // Find is const so that Runs can use it; the curve found belongs to this non-const store.
  Curve* curve = const_cast<Curve*>(Find(draw, xs, ys, xOff, yOff));
  if (curve == nullptr) {
    // Slots never used have used 0 and are taken first; a reused slot keeps its vectors' storage.
    curve = &*std::min_element(curves_.begin(), curves_.end(),
                               [](const Curve& a, const Curve& b) { return a.used < b.used; });
    curve->xs = xs;
    curve->ys = ys;
    curve->window = WindowOf(draw, xOff, yOff);
    curve->origin = {draw.X0, draw.Y0};
    curve->from = curve->to = curve->runsFrom = first;
    curve->runs.clear();
  }
  // Every request stamps its curve, hits included, so the slot chosen above is the one asked for
  // least recently.
  curve->used = ++clock_;
  Curve& c = *curve;
  const std::size_t end = first + count;
  // Points apart from those converted start the curve afresh; points next to
  // them or overlapping them extend it.
  if (end < c.from || first > c.to) {
    c.from = c.to = c.runsFrom = first;
    c.runs.clear();
  }
  // Points put in front have no runs (the runs of the others stay as they are).
  if (first < c.from) {
    // With 10..19 converted, a request for 5..24 converts 5..9 here without runs and 20..24 below
    // with runs.
    Convert(draw, c, first, c.from);
    c.from = first;
  }
  if (end > c.to) {
    // When Convert raises, from and to stay as they were, so nothing counts as converted that is
    // not.
    Convert(draw, c, c.to, end);
    const std::size_t from = c.to;
    c.to = end;
    AddRuns(c, from, end);
  }
  return {c.pixels.data() + first, count};
}

std::span<const PixelPoint> CurvePixelStore::TryPixels(const DrawingState& draw, const double* xs,
                                                       const double* ys, double xOff, double yOff,
                                                       std::size_t first, std::size_t count) {
  try {
    // Only RangeError becomes an empty span; any other exception reaches the caller.
    return Pixels(draw, xs, ys, xOff, yOff, first, count);
  } catch (const RangeError&) {
    return {};
  }
}

std::int32_t DrawingState::ToPixelChecked(double scaled, std::int32_t offset) {
  // Rounded into 64 bits so that adding the offset cannot wrap before the narrowing to 32 bits
  // raises.
  const std::int64_t p = CheckedAdd(RoundHalfEven<std::int64_t>(scaled), static_cast<std::int64_t>(offset));
  return CheckedNarrow<std::int32_t>(p);
}

// Uses the horizontal scale only, rounding halves to even.
std::int32_t DrawingState::WorldLenToPixels(double len) const { return RoundHalfEven(len * ScaleX); }

double DrawingState::PixelsToWorldLen(std::int32_t n) const { return ScaleX != 0.0 ? n / ScaleX : 0.0; }

void DrawingState::UpdateScale() {
  // Example: Xmax 0 becomes 100, and Ymin 5 with Ymax 5 gives Ymin 0.
  if (Below(std::fabs(Xmax), kTiny)) Xmax = 100.0;
  if (Below(Ymax, kTiny)) Ymax = 10.0;
  if (Below(Ymax - Ymin, kTiny)) Ymin = 0.0;
  if (Below(Xmax - Xmin, kTiny)) Xmin = 0.0;
  // Example: X0 = 0, X1 = 800 over 0..100 gives 8 pixels per unit; Y0 = 600, Y1 = 0 gives -6, so y
  // grows upwards on screen.
  ScaleX = (X1 - X0) / (Xmax - Xmin);
  ScaleY = (Y1 - Y0) / (Ymax - Ymin);
}

void DrawingState::UpdateExtent() {
  // A window wholly outside the extent restarts it, otherwise the extent grows to cover both:
  // extent 0..100 with window 50..150 gives 0..150, with window 200..300 gives 200..300.
  if (ExtXmax < Xmin || ExtXmin > Xmax || ExtYmax < Ymin || ExtYmin > Ymax) {
    ExtXmin = Xmin;
    ExtYmin = Ymin;
    ExtXmax = Xmax;
    ExtYmax = Ymax;
    return;
  }
  if (Xmin < ExtXmin) ExtXmin = Xmin;
  if (Ymin < ExtYmin) ExtYmin = Ymin;
  if (Xmax > ExtXmax) ExtXmax = Xmax;
  if (Ymax > ExtYmax) ExtYmax = Ymax;
}

void DrawingState::KeepAspect() {
  // Nothing to keep on a pixel rectangle without width or height.
  if (X1 == X0 || Y0 == Y1) return;
  // Pixel height per pixel width times AspectFactor: an 800 x 600 rectangle gives 0.75.
  const double r = static_cast<double>(Y0 - Y1) / (X1 - X0) * AspectFactor;
  // With r = 0.75: a 100 x 50 window grows to height 75 about its centre; a 100 x 100 one grows to
  // width 133.3 instead.
  if (WinHeight < WinWidth * r) {
    WinHeight = WinWidth * r;
    const double cy = (Ymin + Ymax) / 2.0;
    Ymax = cy + WinHeight / 2.0;
    Ymin = cy - WinHeight / 2.0;
  } else {
    WinWidth = WinHeight / r;
    const double cx = (Xmin + Xmax) / 2.0;
    Xmax = cx + WinWidth / 2.0;
    Xmin = cx - WinWidth / 2.0;
  }
}

void DrawingState::SetWorldWindow(double xmin, double ymin, double xmax, double ymax) {
  Xmin = xmin;
  Ymin = ymin;
  Xmax = xmax;
  Ymax = ymax;
  // The extent grows by the window as asked, before the aspect widens it.
  UpdateExtent();
  WinWidth = xmax - xmin;
  WinHeight = ymax - ymin;
  if (KeepAspectOn) KeepAspect();
  // Last, so the scales match the window after the aspect has widened it.
  UpdateScale();
}

void DrawingState::InitViewport() {
  DrawWidth = ClientWidth;
  DrawHeight = ClientHeight;
  X0 = 0;
  // Y0 is the bottom edge and Y1 the top, so world y grows upwards.
  Y0 = DrawHeight;
  X1 = DrawWidth;
  Y1 = 0;
  Xmin = Ymin = 0.0;
  Xmax = Ymax = 100.0;
  ExtXmin = ExtYmin = 0.0;
  ExtXmax = ExtYmax = 100.0;
  WinWidth = WinHeight = 100.0;
  // The scales are computed before KeepAspectOn is set, so the first 0..100 window is stretched to
  // the client area.
  UpdateScale();
  KeepAspectOn = true;
}

void DrawingState::InitCharMetrics() {
  const Canvas& c = Target();
  // Measured in the target canvas's current font.
  CharWidth = c.TextWidth("A");
  LineHeight = c.TextHeight("Ay") + 1;
}

void DrawingState::MoveToPixel(PixelPoint p) {
  // PenPos follows the canvas pen, so LineToPixel can tell when a painter moved the canvas
  // directly.
  PenPos = p;
  Target().MoveTo(p.X, p.Y);
}

void DrawingState::MoveRel(std::int32_t dx, std::int32_t dy) {
  MoveToPixel({CheckedAdd(PenPos.X, dx), CheckedAdd(PenPos.Y, dy)});
}

void DrawingState::LineRel(std::int32_t dx, std::int32_t dy) {
  LineToPixel({CheckedAdd(PenPos.X, dx), CheckedAdd(PenPos.Y, dy)});
}

void DrawingState::LinePx(PixelPoint p1, PixelPoint p2) {
  Canvas& c = Target();
  // Lines that continue where the last one ended stay one path.
  if (c.PenPos() != p1) c.MoveTo(p1.X, p1.Y);
  c.LineTo(p2.X, p2.Y);
  PenPos = p2;
}

void DrawingState::EllipsePx(PixelPoint centre, std::int32_t rx, std::int32_t ry) {
  // The ellipse's bounding box, each corner found with checked arithmetic.
  Target().Ellipse({CheckedSub(centre.X, rx), CheckedSub(centre.Y, ry), CheckedAdd(centre.X, rx),
                    CheckedAdd(centre.Y, ry)});
}

void DrawingState::TextOutPx(PixelPoint p, std::string_view text) {
  Canvas& c = Target();
  if (Labels != nullptr) {
    const TextSize size = c.TextExtent(text);
    // The cell runs from p by the text's extent and is taken whether or not it was free.
    Labels->Take({p.X, p.Y, p.X + size.Width, p.Y + size.Height});
  }
  c.TextOut(p.X, p.Y, text);
}

PixelRect DrawingState::AlignedTextCell(PixelPoint p, std::string_view text, HAlign hAlign, VAlign vAlign) {
  const TextSize size = Target().TextExtent(text);
  const int h = static_cast<int>(hAlign), v = static_cast<int>(vAlign);
  std::int32_t x = p.X, y = p.Y;
  if (h > 0) x -= (size.Width * h) / 2;
  // Example for a 40 x 10 text: Centre shifts x by 20 and Right by 40; Middle shifts y by 5,
  // Bottom by 10, Top and anything above it not at all.
  if (v < 2) y -= (size.Height * (2 - v)) / 2;
  return {x, y, x + size.Width, y + size.Height};
}

void DrawingState::TextOutAlignedPxIfFree(PixelPoint p, std::string_view text, HAlign hAlign, VAlign vAlign) {
  // When the room reports the cell occupied, nothing is drawn and nothing is taken.
  if (Labels != nullptr && !Labels->Free(AlignedTextCell(p, text, hAlign, vAlign))) return;
  TextOutAlignedPx(p, text, hAlign, vAlign);
}

void DrawingState::TextOutAlignedPx(PixelPoint p, std::string_view text, HAlign hAlign, VAlign vAlign) {
  const PixelRect cell = AlignedTextCell(p, text, hAlign, vAlign);
  // Taken even when it overlaps; only TextOutAlignedPxIfFree checks first.
  if (Labels != nullptr) Labels->Take(cell);
  Target().TextOut(cell.Left, cell.Top, text);
}

void DrawingState::WeltMoveTo(TPointR p) {
  WeltPunkt = p;
  // The pixel is kept so that WeltLineTo can draw from it without converting again.
  WeltPixel = WorldToPixel(p);
}

void DrawingState::WeltLineTo(TPointR p) {
  // Converted first, so a RangeError leaves the remembered point and pixel as they were.
  const PixelPoint to = WorldToPixel(p);
  LinePx(WeltPixel, to);
  WeltPunkt = p;
  WeltPixel = to;
}

}  // namespace vel::graphics
