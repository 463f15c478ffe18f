// Curve picking: the curve point of a diagram nearest to a pixel, for the
// mouse measuring of the graph window. It works on the positions of a
// sequence (ZugfolgeVon..ZugfolgeBis of the curve source: the run diagram's
// displayed run and its second group, or the optimisation's sequence) and
// looks at, per position: the effect-zone points, the head curves of the
// nominal run and the raised-tolerance run, the tail curves of the
// lowered-tolerance run and the nominal run, and for the first position the
// speed and acceleration curves of the nominal run.
//
// Distances between a curve point and the pixel are Manhattan distances in
// pixels (|dx| + |dy|); a point is picked when its distance is below 5, and
// the nearest wins (an earlier curve or position on a tie). The point picked
// by the last plain click (position and kind) is preferred: its distance
// counts a fifth, so it stays picked up to 25 pixels away.
//
// The search is local: each curve is walked from the step nearest to the
// pixel's distance until its distance grows, so a mouse move costs a few
// steps, however long the run.
//
// Units: world distances are table positions (m), times s, speeds m/s,
// accelerations m/s^2; pixels those of the drawing.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/canvas.h"
#include "graphics/curve_source.h"
#include "graphics/drawing_state.h"
#include "sim/sim_data.h"

namespace vel::graphics {

// The kind of a picked point: HodnM .. HodnW lie on time curves (tail of the
// lowered-tolerance run, head of the nominal run, tail of the nominal run,
// head of the raised-tolerance run, an effect-zone point), HodnG on the
// speed curve, HodnB on the acceleration curve. The picking produces no
// later kind.
enum class TTypMess : std::uint8_t {
  HodnM,
  HodnZ,
  HodnL,
  HodnP,
  HodnW,
  HodnG,
  HodnB,
  HodnBrems,
  HodnWeich,
  HodnBogn,
  HodnNeig,
  HodnWErste
};

// The label of a kind in a measuring box (" vorne" ...; "" for the speed,
// acceleration and later kinds): the German source, shown through
// picture_texts::PictureText.
const char* KindLabel(TTypMess kind);
// Both kinds lie on time curves, or they are the same kind.
bool KindsCompatible(TTypMess a, TTypMess b);

// One axis of a pane: pixel = Offset + Scale * value.
struct LinearMap {
  double Scale = 1.0;
  double Offset = 0.0;
  double Pixel(double value) const { return Offset + Scale * value; }
  // The value at a pixel (0 for a zero scale).
  double Value(double pixel) const { return Scale != 0.0 ? (pixel - Offset) / Scale : 0.0; }
};

// The transforms of the diagram shown: the distance axis (x of every pane)
// and the y axes of the time, speed and acceleration panes.
struct PaneTransforms {
  LinearMap Distance;
  LinearMap Time, Speed, Acceleration;
  // The y transform of the pane a kind lies in.
  const LinearMap& PaneOf(TTypMess kind) const;
};

// The slot number of the gap group in a sequence: it offers no effect-zone
// points.
inline constexpr std::int32_t kGapGroupSlot = 5;

// Which curves of the time pane the diagram shown draws: the picking takes
// only those (the run diagram without its time pane has none; without the
// group length no tails and no effect-zone marks).
struct DrawnTimeCurves {
  bool Heads = true;      // HodnZ, HodnP
  bool Tails = true;      // HodnL, HodnM
  bool ZoneMarks = true;  // HodnW
};

// Everything the picking reads.
struct PickScene {
  const CurveSource* Curves = nullptr;
  // The effect zones (Nxwi, XwiE, XwiA, track positions) and Xnull of the
  // simulation data.
  const sim::VelData* Track = nullptr;
  PaneTransforms Transforms;
  // The optimisation diagram is shown: the tolerance runs count.
  bool OptimAktiv = false;
  DrawnTimeCurves Drawn;
  bool ShowSpeed = false;
  bool ShowAccel = false;
  // The point of the last plain click (position 0: none).
  std::int32_t PickFall = 0;
  TTypMess PickTyp = TTypMess::HodnM;
};

struct PickResult {
  PixelPoint Pix;          // the picked point's pixel; the given pixel when nothing is picked
  TPointR P;               // the picked point; the pixel's world point (distance, time) when none
  std::int32_t IFall = 0;  // sequence position, 0 = nothing picked
  TTypMess TypFall = TTypMess::HodnM;
  std::string Name;  // the position's name, "" when nothing is picked
};

// The time on a run at distance x: the first time at or before its first
// distance; between two steps linear, the mean for two steps at the same
// distance. 0 for an empty run.
double CurveTimeAt(const CurveSet& run, double x);

// The gaps from a point p (distance, time) on the curves of position pos to
// the next group of the sequence (the one after a gap group): d.X the
// distance from the next group's head at p's time to p, d.Y the time until
// the next group passes p's distance, t1 the same at p's distance plus the
// next group's first axle (nextOk1, m). False (d zero, t1 and nextOk1 left
// as they were) when pos is the last position or no next group exists.
bool WirkzoneWertAtPunkt(const PickScene& scene, std::int32_t pos, TPointR p, TPointR& d, double& t1,
                         double& nextOk1);

// The nearest curve point to pix.
PickResult SnapToKurve(const PickScene& scene, PixelPoint pix);

// The nearest effect-zone point of the positions to the world point w (in
// world units): true with the point, its position and its zone; false when
// no position offers one.
bool FindNaechstenPunkt(const PickScene& scene, TPointR w, TPointR& p, std::int32_t& ifall,
                        std::int32_t& zone);

// The search state of the curve walks: the best distance so far and what it
// picked.
struct CurveSearch {
  double Best = 5.0;
  PickResult Result;
};

// One curve: point n is (x[n] - xOff, y[n] + yOff), n = 1..count. Walks from
// start (clamped to 1..count) to the nearest point and takes it into search
// when it is nearer than search.Best.
void FindNaechstenKurvenPunkt(const sim::TPole3000& x, const sim::TPole3000& y, std::int32_t count,
                              TTypMess kind, std::int32_t pos, double yOff, double xOff,
                              const LinearMap& xMap, const LinearMap& yMap, std::int32_t start,
                              const PickScene& scene, PixelPoint pix, CurveSearch& search);

}  // namespace vel::graphics
