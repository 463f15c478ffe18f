// Which points of a group's time curve the run diagram lays into its label
// room. Two things need them: the head's line, and the band between the head
// and the tail that a group of some length covers. One walk over the head's
// points serves both, so that each point is read and converted once.
#pragma once

#include <cstdint>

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
      : dist_(EntriesUpTo(dist, n)), time_(EntriesUpTo(time, n)), n_(n), offset_(offset), length_(groupLength), von_(von), bis_(bis),
        ymin_(ymin), ymax_(ymax) {}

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
};

}  // namespace vel::graphics
