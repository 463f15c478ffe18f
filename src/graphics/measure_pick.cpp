/*
 * Finds the curve point of a diagram nearest to a mouse pixel, and measures a point's gaps to the
 * following group. SnapToKurve turns the pixel into a world point and first tries the effect-zone
 * points through FindNaechstenPunkt. It then walks each position's drawn curves through
 * FindNaechstenKurvenPunkt, and every walk shares one CurveSearch, so only a point strictly nearer
 * than the best so far replaces it. Distances are Manhattan pixel distances, divided by five for
 * the clicked position and kind. The interpolation helpers read the 1-based step tables of a
 * CurveSet, and WirkzoneWertAtPunkt uses them on the next group's run.
 */
#include "graphics/measure_pick.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/translation.h"

namespace vel::graphics {

namespace {

// Every comparison with this is strict, so a point exactly 5 pixels away is not picked.
constexpr double kPickRange = 5.0;  // pixels (|dx| + |dy|), exclusive
// A preferred point 20 pixels away counts 20 / 5 = 4, below kPickRange, so it beats a plain point
// 4.5 pixels away.
constexpr double kPreferred = 5.0;  // the clicked point's distance counts a fifth

std::int32_t RoundPx(double v) { return static_cast<std::int32_t>(std::lrint(v)); }

double PixelDistance(const LinearMap& xMap, const LinearMap& yMap, TPointR p, PixelPoint pix) {
  return std::abs(xMap.Pixel(p.X) - pix.X) + std::abs(yMap.Pixel(p.Y) - pix.Y);
}

bool Preferred(const PickScene& scene, std::int32_t pos, TTypMess kind) {
  // PickFall 0 means no click is remembered, so then no point is preferred.
  return scene.PickFall != 0 && pos == scene.PickFall && kind == scene.PickTyp;
}

// The run of a position whose times the effect-zone points take: the
// lowered-tolerance run where the optimisation draws it, else the nominal run.
CurveSet ZoneRun(const PickScene& scene, std::int32_t pos) {
  const sim::SequenceState& s = scene.Curves->Sequence();
  if (scene.OptimAktiv && s.TolMinus[pos]) return scene.Curves->Curves(pos, TolRun::Lowered);
  return scene.Curves->Curves(pos, TolRun::Nominal);
}

// The positions of the evaluated range, within the sequence's bounds.
std::int32_t FirstPosition(const sim::SequenceState& s) { return std::max(1, s.ZugfolgeVon); }
std::int32_t LastPosition(const sim::SequenceState& s) {
  // The smallest of the requested end, the sequence length and the array bound keeps indexing of
  // Zugfolge and the tolerance flags in range.
  return std::min({s.ZugfolgeBis, s.ZugfolgeLaenge, sim::SequenceState::kMaxPositions});
}

// The time of a run at distance x between the steps around it (the step's
// own time for equal distances and beyond the last step).
double TimeBetweenSteps(const CurveSet& run, double x) {
  const sim::TPole3000& d = *run.Dist;
  const sim::TPole3000& t = *run.Zeit;
  std::int32_t idx = 1;
  while (idx < run.N && x > d[idx + 1]) ++idx;
  // With idx at N there is no following step; equal distances would divide by zero. Example: d =
  // {0, 10, 20}, t = {0, 5, 12}, x = 15 gives idx 2 and 5 + 5 * 7 / 10 = 8.5; x below d[1]
  // extrapolates the first segment.
  if (idx >= run.N || d[idx + 1] == d[idx]) return t[idx];
  return t[idx] + (x - d[idx]) * (t[idx + 1] - t[idx]) / (d[idx + 1] - d[idx]);
}

// The distance of a run at time t0, likewise.
double DistanceBetweenSteps(const CurveSet& run, double t0) {
  const sim::TPole3000& d = *run.Dist;
  const sim::TPole3000& t = *run.Zeit;
  std::int32_t idx = 1;
  while (idx < run.N && t0 > t[idx + 1]) ++idx;
  // Same stopping rule as TimeBetweenSteps, with the roles of time and distance swapped.
  if (idx >= run.N || t[idx + 1] == t[idx]) return d[idx];
  return d[idx] + (t0 - t[idx]) * (d[idx + 1] - d[idx]) / (t[idx + 1] - t[idx]);
}

}  // namespace

bool WirkzoneWertAtPunkt(const PickScene& scene, std::int32_t pos, TPointR p, TPointR& d, double& t1,
                         double& nextOk1) {
  // Cleared first so every false return leaves d zero while t1 and nextOk1 keep their values.
  d = {};
  if (scene.Curves == nullptr) return false;
  const sim::SequenceState& s = scene.Curves->Sequence();
  const std::int32_t last = std::min(s.ZugfolgeLaenge, sim::SequenceState::kMaxPositions);
  if (pos < 1 || pos >= last || s.Zugfolge[pos] == 0 || s.Zugfolge[pos + 1] == 0) return false;
  // A gap group in the next slot is skipped, and the group after it is measured.
  const std::int32_t k = s.Zugfolge[pos + 1] == kGapGroupSlot ? 2 : 1;
  if (pos + k > last || s.Zugfolge[pos + k] == 0) return false;
  const CurveSet next = scene.OptimAktiv && s.TolPlus[pos + 1]
                            ? scene.Curves->Curves(pos + k, TolRun::Raised)
                            : scene.Curves->Curves(pos + k, TolRun::Nominal);
  if (next.Empty()) return false;
  // The next run's times start at its own start time, so p's time is made relative to it. Example:
  // start 10, p = (40, 40) on a run with t = x: o = 30, d.Y = 40 - 30 = 10, d.X = 40 - 30 = 10,
  // and with Ok1 2, t1 = 42 - 30 = 12.
  const double o = p.Y - scene.Curves->StartTime(pos + k);
  nextOk1 = scene.Curves->Ok1(pos + k);
  d.Y = TimeBetweenSteps(next, p.X) - o;
  d.X = p.X - DistanceBetweenSteps(next, o);
  t1 = TimeBetweenSteps(next, p.X + nextOk1) - o;
  return true;
}

const char* KindLabel(TTypMess kind) {
  switch (kind) {
    case TTypMess::HodnM:
      return VEL_TRANSLATE_NOOP("Diagram", " hint/tol-");
    case TTypMess::HodnZ:
      return VEL_TRANSLATE_NOOP("Diagram", " vorne");
    case TTypMess::HodnL:
      return VEL_TRANSLATE_NOOP("Diagram", " hinten");
    case TTypMess::HodnP:
      return VEL_TRANSLATE_NOOP("Diagram", " vorn/tol+");
    case TTypMess::HodnW:
      return VEL_TRANSLATE_NOOP("Diagram", " Wirkzone");
    // The speed, acceleration and later kinds get an empty label.
    default:
      return "";
  }
}

bool KindsCompatible(TTypMess a, TTypMess b) {
  // Relies on the enum order: the five time-curve kinds come first, so any two of them match,
  // while HodnG matches only HodnG.
  return a == b || (a <= TTypMess::HodnW && b <= TTypMess::HodnW);
}

const LinearMap& PaneTransforms::PaneOf(TTypMess kind) const {
  // Every kind but speed and acceleration, the later kinds included, maps to the time pane.
  if (kind == TTypMess::HodnB) return Acceleration;
  if (kind == TTypMess::HodnG) return Speed;
  return Time;
}

double CurveTimeAt(const CurveSet& run, double x) {
  if (run.Empty()) return 0.0;
  const sim::TPole3000& d = *run.Dist;
  const sim::TPole3000& t = *run.Zeit;
  const std::int32_t n = run.N;
  // Before the first distance the first time is returned rather than extrapolated.
  if (n == 1 || x <= d[1]) return t[1];
  std::int32_t idx = 1;
  while (idx + 1 < n && d[idx + 1] < x) ++idx;
  // Two steps at one distance give the mean of their times instead of a division by zero.
  if (d[idx + 1] == d[idx]) return (t[idx] + t[idx + 1]) / 2.0;
  return t[idx] + (x - d[idx]) * (t[idx + 1] - t[idx]) / (d[idx + 1] - d[idx]);
}

bool FindNaechstenPunkt(const PickScene& scene, TPointR w, TPointR& p, std::int32_t& ifall,
                        std::int32_t& zone) {
  const sim::VelData& track = *scene.Track;
  // At most 50 zones are looked at, and with none there is no zone point.
  const std::int32_t nxwi = std::min(track.Nxwi, 50);
  if (nxwi < 1) return false;
  const double xnull = track.Xnull;
  // The zone whose entry is nearest to w.X (zones in track order, 1..Nxwi).
  std::int32_t j = 1;
  while (j < nxwi && track.XwiE[j + 1] + xnull < w.X) ++j;
  // Example: entries at 10 and 30 with w.X 25: the loop stops at j = 1, then |30 - 25| < |10 - 25|
  // moves j to 2.
  if (j < nxwi && std::abs(track.XwiE[j + 1] + xnull - w.X) < std::abs(track.XwiE[j] + xnull - w.X)) ++j;
  // Each candidate stands at the zone's entry distance; only its time comes from the exit (plus
  // Ok9) or entry (plus Ok1) passage.
  const double x = track.XwiE[j] + xnull;

  const sim::SequenceState& s = scene.Curves->Sequence();
  double best = std::numeric_limits<double>::infinity();
  bool found = false;
  // First the exit passages of every position, then the entry passages; a
  // later candidate must be strictly nearer.
  for (int passage = 0; passage < 2; ++passage) {
    for (std::int32_t i = FirstPosition(s); i <= LastPosition(s); ++i) {
      // Empty slots and the gap group offer no zone points.
      if (s.Zugfolge[i] == 0 || s.Zugfolge[i] == kGapGroupSlot) continue;
      const CurveSet run = ZoneRun(scene, i);
      if (run.Empty()) continue;
      const double at = passage == 0 ? track.XwiA[j] + xnull + scene.Curves->Ok9(i)
                                     : track.XwiE[j] + xnull + scene.Curves->Ok1(i);
      const TPointR c{x, CurveTimeAt(run, at) + scene.Curves->StartTime(i)};
      // Euclidean distance in world units (m against s); SnapToKurve then measures the winner in
      // pixels.
      const double d = std::hypot(c.X - w.X, c.Y - w.Y);
      if (d < best) {
        best = d;
        p = c;
        ifall = i;
        zone = j;
        found = true;
      }
    }
  }
  return found;
}

void FindNaechstenKurvenPunkt(const sim::TPole3000& x, const sim::TPole3000& y, std::int32_t count,
                              TTypMess kind, std::int32_t pos, double yOff, double xOff,
                              const LinearMap& xMap, const LinearMap& yMap, std::int32_t start,
                              const PickScene& scene, PixelPoint pix, CurveSearch& search) {
  // The count is clamped to the table size kMaxSteps.
  count = std::min(count, sim::kMaxSteps);
  if (count < 1) return;
  // xOff moves a tail curve back by the group length; yOff adds the position's start time.
  auto point = [&](std::int32_t n) { return TPointR{x[n] - xOff, y[n] + yOff}; };
  auto dist = [&](std::int32_t n) { return PixelDistance(xMap, yMap, point(n), pix); };
  std::int32_t n = std::clamp(start, 1, count);
  double d = dist(n);
  // First backwards, then forwards while the distance does not grow, so the walk ends at a local
  // minimum near start.
  while (n >= 2) {
    const double before = dist(n - 1);
    if (before > d) break;
    --n;
    d = before;
  }
  while (n < count) {
    const double after = dist(n + 1);
    // Steps at an unchanged distance are passed even when farther, so a standstill does not stop
    // the walk halfway.
    if (x[n + 1] != x[n] && after > d) break;
    ++n;
    d = after;
  }
  // The preference is applied after the walk, so it changes only which candidate wins, not where
  // the walk stops.
  if (Preferred(scene, pos, kind)) d /= kPreferred;
  if (d < kPickRange && d < search.Best) {
    search.Best = d;
    PickResult& r = search.Result;
    r.IFall = pos;
    r.TypFall = kind;
    r.P = point(n);
    // The pixel is recomputed from the curve point, so the box snaps onto the curve.
    r.Pix = {RoundPx(xMap.Pixel(r.P.X)), RoundPx(yMap.Pixel(r.P.Y))};
  }
}

PickResult SnapToKurve(const PickScene& scene, PixelPoint pix) {
  const PaneTransforms& t = scene.Transforms;
  // Example with distance scale 3 and time scale 2: pixel (360, 30) gives world (120 m, 15 s).
  const TPointR w{t.Distance.Value(pix.X), t.Time.Value(pix.Y)};
  CurveSearch search;
  search.Result.Pix = pix;
  search.Result.P = w;
  if (scene.Curves == nullptr) return search.Result;
  const CurveSource& src = *scene.Curves;
  const sim::SequenceState& s = src.Sequence();

  const DrawnTimeCurves& drawn = scene.Drawn;
  // Zone points are tried first; any curve point must then be strictly nearer to replace one.
  if (scene.Track != nullptr && drawn.ZoneMarks) {
    TPointR p;
    std::int32_t ifall = 0, zone = 0;
    if (FindNaechstenPunkt(scene, w, p, ifall, zone)) {
      double d = PixelDistance(t.Distance, t.Time, p, pix);
      if (Preferred(scene, ifall, TTypMess::HodnW)) d /= kPreferred;
      if (d < kPickRange) {
        search.Best = d;
        search.Result.IFall = ifall;
        search.Result.TypFall = TTypMess::HodnW;
        search.Result.P = p;
        search.Result.Pix = {RoundPx(t.Distance.Pixel(p.X)), RoundPx(t.Time.Pixel(p.Y))};
      }
    }
  }

  for (std::int32_t i = FirstPosition(s); i <= LastPosition(s); ++i) {
    const CurveSet nominal = src.Curves(i, TolRun::Nominal);
    if (nominal.Empty()) continue;
    const double t0 = src.StartTime(i);
    std::int32_t start = 1;
    while (start < nominal.N && w.X > (*nominal.Dist)[start + 1]) ++start;
    auto walk = [&](const CurveSet& c, const sim::TPole3000& values, TTypMess kind, double yOff, double xOff,
                    const LinearMap& yMap) {
      FindNaechstenKurvenPunkt(*c.Dist, values, c.N, kind, i, yOff, xOff, t.Distance, yMap, start, scene, pix,
                               search);
    };
    // Order decides ties: nominal heads, raised heads, lowered tails, nominal tails, then speed
    // and acceleration.
    if (drawn.Heads) walk(nominal, *nominal.Zeit, TTypMess::HodnZ, t0, 0.0, t.Time);
    if (drawn.Heads && scene.OptimAktiv && s.TolPlus[i]) {
      const CurveSet raised = src.Curves(i, TolRun::Raised);
      if (!raised.Empty()) walk(raised, *raised.Zeit, TTypMess::HodnP, t0, 0.0, t.Time);
    }
    const double length = src.GroupLength(i);
    if (drawn.Tails && scene.OptimAktiv && s.TolMinus[i]) {
      const CurveSet lowered = src.Curves(i, TolRun::Lowered);
      if (!lowered.Empty()) walk(lowered, *lowered.Zeit, TTypMess::HodnM, t0, length, t.Time);
    }
    if (drawn.Tails) walk(nominal, *nominal.Zeit, TTypMess::HodnL, t0, length, t.Time);
    // Only the first position's speed and acceleration are searched, with no time or length
    // offset.
    if (i == 1) {
      // Speeds and accelerations come with the distances of the same run.
      if (scene.ShowSpeed && nominal.Gesch) walk(nominal, *nominal.Gesch, TTypMess::HodnG, 0.0, 0.0, t.Speed);
      if (scene.ShowAccel && nominal.Besch)
        walk(nominal, *nominal.Besch, TTypMess::HodnB, 0.0, 0.0, t.Acceleration);
    }
  }
  // The name is looked up only when something was picked.
  if (search.Result.IFall > 0) search.Result.Name = src.Name(search.Result.IFall);
  return search.Result;
}

}  // namespace vel::graphics
