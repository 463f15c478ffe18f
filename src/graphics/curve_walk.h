// The walks over the points of a curve that lay it into a label room: which
// points they take, and how they share the pixels of a walk that draws the
// same curve. Of a group's time curve two things need the points: the head's
// line, and the band between the head and the tail that a group of some
// length covers; one walk over the head's points serves both.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <type_traits>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/drawing_state.h"
#include "graphics/label_room.h"
#include "graphics/plotters.h"
#include "sim/model_arrays.h"

namespace vel::graphics {

// What becomes of point i of a curve on its way into the label room.
enum class PointUse { Skip, Take, TakeAndStop };

// The entries of a for a walk over the points 0..n: the last index is
// checked here once (the same error as a[n]), the walk reads them unchecked.
template <class A>
const typename A::value_type* EntriesUpTo(const A& a, std::int32_t n) {
  static_assert(A::kLow == 0, "entry i of the array is its element i");
  (void)a[n];
  return a.data();
}

// Whether point i (of 1..n) of a curve over the distances x (shifted by xOff)
// lies left of the visible distances with the next one: such points are
// passed over, so that the curve still reaches the window's left edge.
inline bool BeforeWindow(const double* x, double xOff, std::int32_t n, std::int32_t i, double von) {
  return x[i] + xOff < von && i < n && x[i + 1] + xOff < von;
}

// The head's line takes every point not before the window, up to the first
// one beyond it (distance above bis). The band takes those of them whose
// time (plus offset) lies in ymin..ymax, up to the first whose tail (the
// distance less the group's length) is beyond the window.
//
// Use(i) is asked for i = 1, 2, ... in order (as a walk asks, until it says
// TakeAndStop); ForHead(i) and ForBand(i) then tell, for a point it took,
// which of the two it belongs to, whether asked before or after Use of the
// points behind it.
class HeadAndBandPoints {
 public:
  HeadAndBandPoints(const sim::TPole3000& dist, const sim::TPole3000& time, std::int32_t n, double offset,
                    double groupLength, double von, double bis, double ymin, double ymax)
      : dist_(EntriesUpTo(dist, n)),
        time_(EntriesUpTo(time, n)),
        n_(n),
        offset_(offset),
        length_(groupLength),
        von_(von),
        bis_(bis),
        ymin_(ymin),
        ymax_(ymax) {}

  PointUse Use(std::int32_t i) {
    if (BeforeWindow(dist_, 0.0, n_, i, von_)) return PointUse::Skip;
    const bool head = headEnd_ == 0, band = bandEnd_ == 0 && InTime(i);
    if (!head && !band) return PointUse::Skip;
    if (head && dist_[i] > bis_) headEnd_ = i;
    if (band && dist_[i] - length_ > bis_) bandEnd_ = i;
    return headEnd_ != 0 && bandEnd_ != 0 ? PointUse::TakeAndStop : PointUse::Take;
  }
  bool ForHead(std::int32_t i) const { return headEnd_ == 0 || i <= headEnd_; }
  bool ForBand(std::int32_t i) const { return (bandEnd_ == 0 || i <= bandEnd_) && InTime(i); }
  // The pixels of the points (of the distances and the times with the
  // offset) in draw's window, for AllAlike.
  void SeePixelsOf(const DrawingState& draw) {
    atVon_ = draw.XSide(von_);
    atBis_ = draw.XSide(bis_);
    atYmin_ = draw.YSide(ymin_);
    atYmax_ = draw.YSide(ymax_);
  }
  // Whether Use, ForHead and ForBand, asked now for the points of the run
  // after the one just used, give for each what they give for the one just
  // used, and Use changes nothing, as far as the run's pixel tells: none of
  // them lies before the window or stops the head or the band, and all or
  // none of them lie in the time window.
  bool AllAlike(const PixelRun& r) const {
    if (!atVon_.Above(r.pixel.X)) return false;
    const bool beforeBis = atBis_.Below(r.pixel.X);
    if (headEnd_ == 0 && !beforeBis) return false;
    if (bandEnd_ != 0) return true;
    if (atYmin_.Below(r.pixel.Y) || atYmax_.Above(r.pixel.Y)) return true;
    // A distance before bis less a length of no sign is before bis too.
    return atYmin_.Above(r.pixel.Y) && atYmax_.Below(r.pixel.Y) && beforeBis && length_ >= 0.0;
  }

 private:
  bool InTime(std::int32_t i) const {
    const double t = time_[i] + offset_;
    return !(t < ymin_ || t > ymax_);
  }

  const double* dist_;
  const double* time_;
  std::int32_t n_;
  double offset_, length_, von_, bis_, ymin_, ymax_;
  // The points at which the head's line and the band stop (0: not yet).
  std::int32_t headEnd_ = 0, bandEnd_ = 0;
  PixelSide atVon_, atBis_, atYmin_, atYmax_;
};

// The band that a group of some length covers behind its curve, in pixels:
// its points in order, each row from its tail to its head.
class LengthBand {
 public:
  // A point on the pixel of the one before adds no row, and the rows of the
  // next one start from the same pixel: it is left out.
  void Add(PixelPoint p) {
    if (points_.empty() || points_.back() != p) points_.push_back(p);
  }
  // The rows of a group of `length` pixels into the room: of the first
  // point its own, of each further point those from the row after the
  // previous point's to its own, x on the straight line between them.
  void LayInto(LabelRoom& room, std::int32_t length) const {
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const PixelPoint a = i > 0 ? points_[i - 1] : points_[i], b = points_[i];
      const std::int32_t rows = std::abs(b.Y - a.Y);
      for (std::int32_t k = i > 0 ? 1 : 0; k <= rows; ++k) {
        const std::int32_t y = rows == 0 ? b.Y : a.Y + (b.Y - a.Y) * k / rows;
        const std::int32_t x = rows == 0 ? b.X : a.X + (b.X - a.X) * k / rows;
        room.TakeLine({x - length, y}, {x, y});
      }
    }
  }

 private:
  std::vector<PixelPoint> points_;
};

// Calls take(i, pixel) for the pixels of the points (x[i] + xOff, y[i] + yOff),
// i = from..to in order, that use(i) takes, up to the first one it takes and
// stops at; none of a skipped point is converted. use runs ahead of take: it
// sees each point of a run before take gets the first of them. Returns
// whether use stopped.
template <class Use, class Take>
bool ForEachPointPixel(const DrawingState& draw, std::int32_t from, std::int32_t to, const sim::TPole3000& x,
                       const sim::TPole3000& y, double xOff, double yOff, Use use, Take take) {
  constexpr std::int32_t kChunk = 512;
  std::array<PixelPoint, kChunk> scratch;
  bool stopped = false;
  for (std::int32_t i = from; i <= to && !stopped;) {
    PointUse u = use(i);
    if (u == PointUse::Skip) {
      ++i;
      continue;
    }
    // A run of points taken, converted together.
    stopped = u == PointUse::TakeAndStop;
    std::int32_t end = i + 1;
    for (; !stopped && end <= to && end - i < kChunk; ++end) {
      u = use(end);
      if (u == PointUse::Skip) break;
      stopped = u == PointUse::TakeAndStop;
    }
    const std::span<const PixelPoint> pixels = draw.CurvePixels(
        &x[0], &y[0], xOff, yOff, static_cast<std::size_t>(i), static_cast<std::size_t>(end - i), scratch);
    for (std::int32_t k = i; k < end; ++k) take(k, pixels[static_cast<std::size_t>(k - i)]);
    i = end;
  }
  return stopped;
}

// As ForEachPointPixel, for a take to which the same pixel again changes
// nothing, and with alike(run) telling whether use would give the points of
// the run after the one just taken its answer again and change nothing:
// with a curve store set, the points from each one taken on are converted a
// chunk at a time before use sees them (a chunk with a point that has no
// pixel is left to ForEachPointPixel, so that only a point taken raises),
// use and take alternate point by point, and the rest of a run that alike
// tells is used alike is passed over.
template <class Use, class Take, class Alike>
bool ForEachPointPixel(const DrawingState& draw, std::int32_t from, std::int32_t to, const sim::TPole3000& x,
                       const sim::TPole3000& y, double xOff, double yOff, Use use, Take take, Alike alike) {
  constexpr std::int32_t kChunk = 512;
  for (std::int32_t i = from; i <= to;) {
    PointUse u = use(i);
    if (u == PointUse::Skip) {
      ++i;
      continue;
    }
    const std::int32_t end = i + std::min(kChunk, to - i + 1);
    const std::span<const PixelPoint> pixels = draw.TryCurvePixels(
        &x[0], &y[0], xOff, yOff, static_cast<std::size_t>(i), static_cast<std::size_t>(end - i));
    if (pixels.empty()) {
      // Point by point from here, with the use of point i as it was given.
      bool first = true;
      const PointUse given = u;
      return ForEachPointPixel(
          draw, i, to, x, y, xOff, yOff,
          [&](std::int32_t k) {
            if (first && k == i) {
              first = false;
              return given;
            }
            return use(k);
          },
          take);
    }
    const PixelRuns runs = draw.CurveRuns(&x[0], &y[0], xOff, yOff);
    for (std::int32_t k = i;;) {
      if (u != PointUse::Skip) take(k, pixels[static_cast<std::size_t>(k - i)]);
      if (u == PointUse::TakeAndStop) return true;
      std::int32_t next = k + 1;
      if (const PixelRun* r = runs.At(static_cast<std::size_t>(k)); u == PointUse::Take && r != nullptr && alike(*r))
        next = std::max(next, static_cast<std::int32_t>(std::min(r->end, static_cast<std::size_t>(end))));
      if (next >= end) {
        i = next;
        break;
      }
      k = next;
      u = use(k);
    }
  }
  return false;
}

// The use of no point tells for a whole run (see SharedPointWalk).
inline constexpr auto kNoRunAlike = [](const PixelRun&) { return false; };

// The walk of ForEachPointPixel over the points 1..n, made while a curve of
// the same points is drawn: the points the drawing converts are taken from
// it, those before and after it are converted here. Where the drawing's
// points come in runs on one pixel and alike(run) tells that use would give
// the points of the run after the one just used its answer again and change
// nothing, they are passed over: for a take to which the same pixel again
// changes nothing.
template <class Use, class Take, class Alike = decltype(kNoRunAlike)>
class SharedPointWalk final : public CurveWalkListener {
 public:
  SharedPointWalk(const DrawingState& draw, std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y,
                  double xOff, double yOff, Use use, Take take, Alike alike = kNoRunAlike)
      : draw_(draw), n_(n), x_(x), y_(y), xOff_(xOff), yOff_(yOff), use_(use), take_(take), alike_(alike) {}

  void Starts(std::int32_t i) override { stopped_ = WalkOwn(1, i); }
  void Points(std::int32_t first, std::span<const PixelPoint> pixels) override {
    const PixelRuns runs = draw_.CurveRuns(&x_[0], &y_[0], xOff_, yOff_);
    for (std::size_t k = 0; k < pixels.size() && !stopped_; ++k) {
      const std::int32_t i = first + static_cast<std::int32_t>(k);
      const PointUse u = use_(i);
      if (u != PointUse::Skip) take_(i, pixels[k]);
      stopped_ = u == PointUse::TakeAndStop;
      const std::size_t at = static_cast<std::size_t>(i);
      if (const PixelRun* r = runs.At(at); !stopped_ && r != nullptr && alike_(*r))
        k = std::min(r->end - at + k, pixels.size()) - 1;
    }
  }
  void Ends(std::int32_t j) override {
    if (!stopped_) stopped_ = WalkOwn(j + 1, n_);
  }

 private:
  bool WalkOwn(std::int32_t from, std::int32_t to) {
    if constexpr (std::is_same_v<Alike, decltype(kNoRunAlike)>)
      return ForEachPointPixel(draw_, from, to, x_, y_, xOff_, yOff_, use_, take_);
    else
      return ForEachPointPixel(draw_, from, to, x_, y_, xOff_, yOff_, use_, take_, alike_);
  }

  const DrawingState& draw_;
  std::int32_t n_;
  const sim::TPole3000& x_;
  const sim::TPole3000& y_;
  double xOff_, yOff_;
  Use use_;
  Take take_;
  Alike alike_;
  bool stopped_ = false;
};

// What the line of a curve over the distances xs (shifted by xOff) in the
// label room takes of point i: from one step before the visible distances
// von..bis to one step beyond them, so that it reaches the edges.
inline auto LineUse(const double* xs, double xOff, std::int32_t n, double von, double bis) {
  return [=](std::int32_t i) {
    if (BeforeWindow(xs, xOff, n, i, von)) return PointUse::Skip;
    return xs[i] + xOff > bis ? PointUse::TakeAndStop : PointUse::Take;
  };
}

// Whether LineUse takes every point of a run, none of them stopping it, as
// far as the run's pixel (of the distances with the offset, in draw's
// window) tells.
inline auto LineUseAlike(const DrawingState& draw, double von, double bis) {
  return [atVon = draw.XSide(von), atBis = draw.XSide(bis)](const PixelRun& r) {
    return atVon.Above(r.pixel.X) && atBis.Below(r.pixel.X);
  };
}

}  // namespace vel::graphics
