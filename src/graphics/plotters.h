// The pieces every diagram over the distance shares: the "nice" axis step,
// the steps of the run diagram's axes, the horizontal and vertical value
// axes with ticks and labels, and the curve plotters that draw one per-step
// array of a result over another inside the visible distance window.
//
// Plotters draw through the drawing state in world coordinates: x is the
// distance (m, table positions), y the value of the pane (s, m/s, m/s^2).
// The distance window DistVon..DistBis and the ranges and steps come from
// the graph ranges (graph_ranges.h), the push-off speed from the simulation
// data. Per-step arrays hold
// points 1..N; nothing is allocated per point.
//
// A point whose ordinate lies outside Ymin..Ymax is reached with the pen up
// (the segment into it is missing); the segment leaving it is drawn.
// Numbers in labels are written with the program's number settings (decimal
// comma where the user has one).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/canvas.h"
#include "graphics/colour_set.h"
#include "graphics/drawing_state.h"
#include "graphics/graph_ranges.h"
#include "sim/model_arrays.h"
#include "sim/sim_data.h"

namespace vel::graphics {

// Automatic division of the run diagram's axes; each is True unless the graph
// settings mark its value as set by hand.
struct AutoTeilung {
  bool AutoDistSchritt = true;
  bool AutoGeschwBereich = true;
  bool AutoGeschwSchritt = true;
  bool AutoBeschlBereich = true;
  bool AutoBeschlSchritt = true;
  bool AutoZeitBereich = true;
  bool AutoZeitSchritt = true;
};

// The four graph pens: 0 axes (a copy of the canvas pen), 1 speed, 2
// acceleration, 3 time (the colour set's colours, width 1).
struct GraphPens {
  std::array<Pen, 4> Pens;
  void InitPens(const Pen& canvasPen, const ColourSet& colours);
};

// The nice step for the range min..max drawn over extentPx pixels of a
// drawing of drawWidth x drawHeight pixels: 1, 2 or 5 times a power of ten,
// about one step per ten pixels of the drawing's size. min and max are widened
// to whole steps (a bound less than 0.01 step beyond a multiple moves in to
// it). 0, with min and max unchanged, for an empty range, a zero extent or a
// drawing of no size.
double CalcAchsenTeilung(double& min, double& max, std::int32_t extentPx, bool horizontal,
                         std::int32_t drawWidth, std::int32_t drawHeight);

// The pixel extents over which the run diagram's axes are divided.
struct AxisExtents {
  std::int32_t Distance = 0;  // X1 - X0
  std::int32_t Gradient = 0;  // (gradient band top + 16) - gradient band bottom
  std::int32_t Speed = 0;     // diagram top - diagram bottom of the speed pane
  std::int32_t Acceleration = 0;
  std::int32_t Time = 0;  // bottom - top of the time pane
};

// Recomputes DistSchritt (when automatic), ProfilSchritt (always) and the
// speed, acceleration and time steps (when automatic), widening their ranges.
void SetAchsenTeilungen(GraphRanges& ranges, const AutoTeilung& automatic, const AxisExtents& extents,
                        std::int32_t drawWidth, std::int32_t drawHeight);

// Width and decimals of the labels of an axis with step s > 0: d =
// Trunc(log10 s) (vertical axes: Trunc(log10 s + 0.01)), one less below 1;
// d > 0 gives 0 decimals in d + 1 characters, else |d| decimals in |d| + 2.
struct LabelFormat {
  int Width = 0;
  int Decimals = 0;
  bool operator==(const LabelFormat&) const = default;
};
LabelFormat AchsenLabelFormat(double step, bool vertical);

// value in fixed notation with `decimals` decimals, padded with blanks on the
// left to `width` characters (a longer number is not cut); never "-0".
std::string FormatFixed(double value, int width, int decimals);

void MinMaxErgebnis(std::int32_t n, const sim::TPole3000& a, double& min, double& max);
void MinMaxProfil(std::int32_t n, const sim::Pole101& a, double& min, double& max);

// Told of the points of a curve that a drawing walks over, in order: it
// starts after point i (its first point interpolated between i and i + 1),
// converts the points from i + 1 on a chunk at a time, and its last point
// converted is j (j = i when none is).
class CurveWalkListener {
 public:
  virtual ~CurveWalkListener() = default;
  virtual void Starts(std::int32_t i) = 0;
  // The pixels of points first, first + 1, ...
  virtual void Points(std::int32_t first, std::span<const PixelPoint> pixels) = 0;
  virtual void Ends(std::int32_t j) = 0;
};

class Plotter {
 public:
  // graph: the push-off speed; ranges: the distance window and steps;
  // axisPenWidth: the width of every axis line and tick.
  Plotter(DrawingState& draw, const sim::VelData& graph, const GraphRanges& ranges, std::int32_t axisPenWidth);

  // Horizontal axis at y = 0 (or the window's edge nearest to it) from Xmax
  // back to von, ticks and labels from s * Trunc(bis / s) down to von; a
  // positive step puts the labels above the line, a negative one below it.
  void DrawAchseX(TColor farbe, double von, double bis, double schritt);
  // Vertical axis at DistVon (step >= 0, labels on the left) or DistBis
  // (step < 0, labels on the right), from Ymax to Ymin; no tick above Ymax,
  // values within 1e-6 of 0 labelled 0.
  void DrawAchseY(TColor farbe, double von, double bis, double schritt);
  // Both axes draw only their line for step 0, and for a step so small that
  // there would be more ticks than pixels along the axis.

  // y over x from DistVon (or x[1] when DistVon is 0 and x[1] < 0) to
  // DistBis, drawn shifted by xOff along the distance and yOff along the value;
  // a curve shifted back (xOff < 0, a group's tail) starts where its drawn
  // abscissae reach that start, so nothing of it lies left of the window.
  // A listener is told which points the drawing converts, so that a walk
  // over the same curve (into the label room) shares their pixels while they
  // are at hand.
  void DrawKurve(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double xOff, double yOff,
                 CurveWalkListener* listener = nullptr);
  // From xVon (x[1] when xVon is 0 and x[1] < 0) to xBis, at most DistBis.
  void DrawKurveBis(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double xVon,
                    double xBis);
  // As DrawKurve while y < yBis (the last point clipped at yBis); points right
  // of Xmax are reached with the pen up too.
  void DrawKurveVersatz(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double xOff,
                        double yOff, double yBis);
  // As DrawKurve up to the last point before DistBis, with a vertical line at
  // every row that has an event; rows of equal distance without an event are
  // skipped. events: the per-step event codes of the same run.
  void DrawKurveMarkiert(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double xOff,
                         double yOff, const sim::PChr3000& events);
  // The band of the group length in the time pane: for every pixel row
  // between two points (where the row grows) a line from the head x (at most
  // X1) back over the group length -lenOff, cut at the window's start (the
  // head's first abscissa of DrawKurve); with startX > -999 and DistVon 0 a
  // red lead-in line for the push-off at Vab before the group's start (-1000:
  // none). The band ends where the group's tail passes DistBis.
  void DrawKurveSkaliert(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double lenOff,
                         double startY, double yOff, double startX);
  // The band of the optimisation diagram: as DrawKurveSkaliert while y < yBis
  // (the last point clipped at yBis); the first line and the repeated last row
  // in groupColour, rows only where their left end lies left of X1.
  void DrawKurveSkaliert2(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double lenOff,
                          double startY, double yOff, double yBis, double startX, TColor groupColour);

 private:
  struct Start {
    std::int32_t i = 1;
    TPointR first;
  };
  // The first point of a curve from s (in the curve's own abscissae).
  Start StartAt(std::int32_t n, const sim::TPole3000& x, const sim::TPole3000& y, double s, double xOff,
                double yOff) const;
  double CurveStart(const sim::TPole3000& x) const;
  // CurveStart in the curve's own abscissae for a curve drawn shifted by xOff.
  double ShiftedStart(const sim::TPole3000& x, double xOff) const;
  // A row of a length band at pixel row y from the head's pixel `from` back
  // to `to`, cut at pixel `edge` (nothing when it lies wholly left of it).
  void BandRow(std::int32_t y, std::int32_t from, std::int32_t to, std::int32_t edge);
  // Moves to p when it lies outside the window (vertically, or also right
  // of Xmax), else draws a line to it.
  void Visit(TPointR p, bool clipRight = false);
  // As Visit, with the pixel of p already converted.
  void VisitPixel(TPointR p, PixelPoint pixel, bool clipRight = false);
  // Lines to pixels[k] (or moves there when !inside(first + k), pixels[k]
  // being that of point first + k), then passes over the points after it
  // that are lines of no length the canvas leaves out; returns the next k.
  // A run of runs whose points insideRun tells are all inside is passed over
  // in one step.
  template <class Inside, class InsideRun>
  std::size_t LineThroughPixels(std::int32_t first, std::span<const PixelPoint> pixels, std::size_t k,
                                const PixelRuns& runs, Inside inside, InsideRun insideRun);
  void LeadIn(double startX, double startY, double x1, double lenOff);
  std::int32_t FontSize() const;
  bool TooManyTicks(double von, double bis, double s, std::int32_t pixels) const;

  DrawingState& draw_;
  const sim::VelData& graph_;
  const GraphRanges& ranges_;
  std::int32_t axisPenWidth_;
};

}  // namespace vel::graphics
