// The run diagram: one simulated run drawn over the distance along the track.
// At the top the hump profile with its bands and the wagon groups of the
// animation; below, in one shared area, up to three diagrams over each other
// with their own value axes: the time of the head of each group (time running
// down the screen), its speed with the retarder exit speeds and the start and
// end markers, and its acceleration; with the second wagon group when it is
// shown.
//
// ZeichneZirivo takes the group and its result, derives the ranges, lays the
// picture out and installs PaintZirivoDiagramm as the paint procedure of the
// drawing state, which then serves the screen, the printer and picture files
// alike (it draws on the drawing state's current canvas, laid out on the
// screen frame, or on the page frame while the graph context is printing).
//
// The diagram keeps its own sequence of two positions (the displayed run and
// its second group) and offers it to the measuring code as a CurveSource, so
// that showing a run never touches the optimisation's sequence.
//
// Positions are table positions (m), speeds m/s, times s; pixels are those of
// the drawing. The state is one set for the program (in the GraphContext);
// tests make their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/curve_source.h"
#include "graphics/diagram_layout.h"
#include "graphics/drawing_state.h"
#include "graphics/graph_ranges.h"
#include "graphics/graph_window_host.h"
#include "graphics/hump_profile.h"
#include "graphics/label_room.h"
#include "sim/sequence_state.h"
#include "sim/sim_store.h"

namespace vel::graphics {

class GraphContext;

// How one value axis of a pane maps to pixels: pixel = PixelOffset +
// (value - WorldOffset) * Scale. Kept after each picture for the measuring.
struct AxisMapping {
  double Scale = 0.0;  // pixels per unit
  std::int32_t PixelOffset = 0;
  double WorldOffset = 0.0;
  // The value at a pixel (WorldOffset for a zero scale).
  double ValueAt(std::int32_t pixel) const {
    return Scale != 0.0 ? (pixel - PixelOffset) / Scale + WorldOffset : WorldOffset;
  }
  bool operator==(const AxisMapping&) const = default;
};

struct PaneScales {
  AxisMapping Distance;                   // x, all panes
  AxisMapping Speed, Acceleration, Time;  // y of each pane
};

// The pixel rectangle, world window and scales of the drawing state, to put
// a pane's mapping back later.
struct SavedWindow {
  std::int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  double Xmin = 0.0, Ymin = 0.0, Xmax = 0.0, Ymax = 0.0;
  double ScaleX = 0.0, ScaleY = 0.0;
  bool Valid = false;
  static SavedWindow Of(const DrawingState& draw);
  void ApplyTo(DrawingState& draw) const;
};

// The state of the animation (the operations are in run_animation.h).
struct AnimationState {
  double AnimT = 0.0;               // animation time (s)
  bool AnimStop = true;             // on except while playing
  std::int32_t AktZeile = 0;        // result row with an event being shown; 0 = none
  PixelPoint EventMarker;           // apex of the drawn event marker; X 0 = none
  std::int32_t EventMarkerRad = 0;  // its size (the group's wheel radius then)
  bool ValuesShown = false;         // the value panel shows the values at AnimT
  std::int32_t CursorLineX = 0;     // pixel x of the cursor line; 0 = none
  // Bumped by every new picture of a run, clear and close: a frame timer
  // started under another epoch stops at its next tick.
  std::uint64_t Epoch = 0;
};

// Where the label of an exit speed stands along the track: left-aligned at
// the retarder's lower bound, right-aligned at its upper bound, or centred.
enum class LabelAnchor : std::uint8_t { Left, Right, Centre };
// The previous retarder (prevEnd, upper bound; none when hasPrevious is
// false) ending less than 5 m before lower puts the label at lower; else a
// next retarder starting less than 5 m after upper puts it at upper; else
// it is centred. Positions m.
LabelAnchor VausLabelAnchor(bool hasPrevious, double prevEnd, double lower, double upper, bool hasNext,
                            double nextStart);

class RunDiagram {
 public:
  RunDiagram(GraphContext& context, sim::SimulationStore& store);
  ~RunDiagram();
  RunDiagram(const RunDiagram&) = delete;
  RunDiagram& operator=(const RunDiagram&) = delete;

  // The window that shows the diagram; null while it is closed.
  void SetHost(GraphWindowHost* host) { host_ = host; }
  GraphWindowHost* Host() const { return host_; }

  // Shows the run of gruppe with its result vysl: xStart, vStart the nominal
  // start position and speed, xEnd, vEnd the end or target (vEnd -1: none).
  // Needs the host (the graph window open); stops a playing animation.
  void ZeichneZirivo(sim::TWagenGruppeN& gruppe, sim::TVysledky& vysl, double xStart, double vStart,
                     double xEnd, double vEnd);
  // Ranges from the results; with reset also the distance window (the whole run).
  void InitZirivoDiagramm(bool reset);
  // Pixel layout of the drawing on the screen or the page.
  void LayoutZirivoDiagramm();
  // The paint procedure: the whole picture on the drawing state's canvas.
  void PaintZirivoDiagramm();
  // The automatic divisions of every axis, and the recomputing of the axis
  // steps by the layout.
  void SetAlleTeileSichtbar();
  // The axis steps for the current layout (distance, gradient, speed,
  // acceleration, time; widening their ranges).
  void SetAchsenTeilungen();

  // A run has been shown (the paint procedure has something to draw).
  bool Installed() const { return AktGruppe != nullptr && AktResult != nullptr; }
  // The two positions: 1 the displayed run, 2 its second group.
  const CurveSource& Curves() const;

  sim::SimulationStore& Store() { return store_; }
  const sim::SimulationStore& Store() const { return store_; }
  GraphContext& Context() { return context_; }
  // The ranges it draws from and derives: the context's.
  GraphRanges& Ranges();
  const GraphRanges& Ranges() const;
  sim::TWagenGruppeN& SecondGroup() { return store_.Wagengruppe2; }
  const sim::TWagenGruppeN& SecondGroup() const { return store_.Wagengruppe2; }
  // The second group's result has more than one step (it can be drawn).
  bool SecondDrawable() const { return store_.Wagengruppe2.Resultate.NumVyst() > 1; }
  // The second group is drawn: asked for ("2.Wagn") and run. A flag kept from
  // an earlier run shows nothing for a case without a second group.
  bool SecondShown() const;

  // ---- state
  sim::TWagenGruppeN* AktGruppe = nullptr;
  sim::TVysledky* AktResult = nullptr;
  double XStart = 0.0, VStart = 0.0, XEnd = 0.0, VEnd = -1.0;
  double XErst = 0.0, VErst = 0.0, XLetzt = 0.0, VLetzt = 0.0;
  double XVollVon = 0.0, XVollBis = 0.0;  // the whole run
  double XSchritt = 0.0;                  // one eighth of the visible distance range
  double XSchrittVoll = 0.0;              // one eighth of the whole range
  double VMin = 0.0, VMax = 0.0, AMin = 0.0, AMax = 0.0, TMin = 0.0, TMax = 0.0;
  // The length of track the groups of the animation cover (m).
  double GroupSpan = 0.0;
  bool AchsenNeuBerechnen = true;  // the layout recomputes the axis steps

  ZirivoLayout Layout;
  PaneScales Scales;
  ProfileHeights Heights;
  // The profile view's mapping after the last picture with the animation
  // (the animation draws the groups through it).
  SavedWindow ProfileWindow;
  sim::SequenceState Sequence;
  AnimationState Anim;

  // A playing animation stops (AnimStop on, frame timer stopped).
  void HaltAnimation();
  // As HaltAnimation, and a timer tick still under way ends too: a new
  // picture, the clearing of the results or the closing of the window.
  void NewEpoch();

 private:
  class TwoGroupSource;

  void SetUpSequence();
  void InitDistanceWindow();
  void InitValueRanges(bool reset);
  PageFrame Frame() const;
  void PlaceGroupsForAnimation();

  // The panes of the picture (run_diagram_panes.cpp).
  void PaintDistanceAxis(double labelsFrom);
  void SetTimeWindow();
  void PaintTimePane();
  void PaintGroupTimes(const sim::TVysledky& r, double offset, double startX, TColor colour, bool first);
  void PaintSpeedPane();
  void PaintComputedExitSpeeds();
  void PaintEnteredExitSpeeds();
  void PaintSpeedCurves();
  void PaintSpeedMarkers();
  void PaintAccelerationPane();
  // The acceleration pane's value range for the picture being painted:
  // worked out at its first use in the picture, kept until the picture ends.
  std::pair<double, double> AccelerationRange();
  void SetPaneWindow(double ymin, double ymax, std::int32_t pixelOfYmin, std::int32_t pixelOfYmax);
  // The window of a value pane over lo..hi, its axis top topShare of the
  // pane's height below the pane's top (its pixel row into axisTop); returns
  // the axis step (automatic or fixed).
  double SetValuePane(double lo, double hi, bool autoStep, double fixedStep, double topShare,
                      std::int32_t& axisTop);
  void ExitSpeedLine(int k, double height, double bis, std::int32_t width);
  void ExitSpeedLabel(int k, const std::string& text, double height, bool above, bool forceLeft);
  void Marker(double x, double v, TColor colour);
  void MarkerTexts(double x, double v, const std::string& first, const std::string& second,
                   std::int32_t spacing, bool below, HAlign hAlign, std::int32_t dx);
  // One line of a label block: its text and its cell where it wants to stand.
  struct LabelLine {
    PixelRect cell;
    std::string text;
  };
  // Draws the lines of one label together where they meet no text drawn
  // before and stay inside the picture, moved by whole lines downwards
  // first (`down`) or upwards first; a block without room is left out.
  // Cells that no curve or axis runs through come first: in the label's
  // column, then in the columns `sideways` pixels beside it (in that order).
  void PlaceLabel(const std::vector<LabelLine>& lines, bool down,
                  const std::vector<std::int32_t>& sideways = {});
  void PlaceLabelPx(PixelPoint p, const std::string& text, HAlign hAlign, VAlign vAlign, bool down);
  // Lays the curve of y over the distances of r (both shifted) in the
  // current window into the label room, so that labels keep clear of it;
  // only the part within the visible distances.
  void KeepLabelsOff(const sim::TVysledky& r, const sim::TPole3000& y, double xOff, double yOff);
  // The speed curves that the speed pane draws and its value axes.
  void KeepLabelsOffSpeedCurves();
  // A horizontal or vertical line from a to b, widened by halfWidth pixels
  // on each side (an axis with its ticks).
  void KeepLabelsOffBand(PixelPoint a, PixelPoint b, std::int32_t halfWidth);

  GraphContext& context_;
  sim::SimulationStore& store_;
  GraphWindowHost* host_ = nullptr;
  LabelRoom labels_;  // the texts, curves and band lines of the picture being painted
  CurvePixelStore curves_;  // the pixels of the curves of the picture being painted
  std::optional<std::pair<double, double>> accelerationRange_;  // of the picture being painted
  std::unique_ptr<TwoGroupSource> source_;
};

}  // namespace vel::graphics
