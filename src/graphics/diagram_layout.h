// The view flags of the run diagram and the pixel layout of its drawing: the
// profile block at the top (profile view, retarder and switch band,
// gradient and curve bands) and the diagram area below, on the screen or on
// an output page.
//
// All values are pixels of the drawing (y downwards). The row unit u is two
// thirds of the height of a band label (the number 0 written in six
// characters with two decimals, in the rotating font at the canvas font's
// size); W and H are that label's width and height.
#pragma once

#include <cstdint>

#include "graphics/drawing_state.h"
#include "graphics/graph_ranges.h"
#include "graphics/rotated_text.h"
#include "sim/sim_data.h"

namespace vel::graphics {

// Beside the speed axis the acceleration axis stands this many pixels
// further left; the left label room leaves space for its caption.
inline constexpr std::int32_t kAccelAxisShift = 30;

struct ViewFlags {
  bool ShowTime = false;   // time diagram
  bool ShowSpeed = true;   // speed diagram
  bool ShowAccel = false;  // acceleration diagram
  bool ShowAnim = true;    // wagons on the profile, value panels
  bool ShowTrack = false;  // retarder, switch and curve bands
  bool ShowLength = true;  // band of the group length and tail curve
  bool ShowSecond = false;
  bool ShowUp = false;  // band labels at the retarder band (on) or the gradient band (off)
  bool ShowWirkzonen = true;

  bool DiagrammeAn() const { return ShowAccel || ShowSpeed || ShowTime; }
  // The defaults of every flag but ShowSecond and ShowUp.
  void SetDefaultFlags();
};

// Where the drawing lies: its size and its left and top margins.
struct PageFrame {
  std::int32_t DrawWidth = 0;
  std::int32_t DrawHeight = 0;
  std::int32_t LeftMargin = 3;
  std::int32_t TopMargin = 3;
};
// On the screen: the client area less 4 pixels across and 37 down, margins 3.
PageFrame ScreenFrame(std::int32_t clientWidth, std::int32_t clientHeight);

struct ZirivoLayout {
  std::int32_t u = 0, W = 0, H = 0;
  std::int32_t DrawWidth = 0, DrawHeight = 0, LeftMargin = 0, TopMargin = 0;
  std::int32_t Hq = 0;  // DrawHeight - TopMargin
  std::int32_t UpperGap = 0, LowerGap = 0;
  std::int32_t LeftLabelWidth = 0, RightLabelWidth = 0;
  std::int32_t ProfileBlock = 0, ProfileTop = 0, ProfileBottom = 0;
  std::int32_t DiagramTop = 0, DiagramBottom = 0;
  std::int32_t ViewTop = 0, ViewBottom = 0;  // rows of the profile view
  std::int32_t RetarderRow = 0, MarkLabelRow = 0;
  std::int32_t GradientTop = 0, GradientBottom = 0, GradientZeroRow = 0, GradientLabelRow = 0;
  std::int32_t CurveRow = 0;
  std::int32_t PaneTop = 0, PaneBottom = 0;  // the speed, acceleration and time panes
  // World length of the room between the left margin and X0 (set by
  // PlaceDistanceAxis); the profile and the bands draw into it.
  double LeftMarginWorld = 0.0;
};

// Lays the drawing out for the flags on `frame` (the canvas font becomes
// normal weight). Sets the drawing state's DrawWidth and DrawHeight and its
// x window: DistVon..DistBis over LeftMargin..DrawWidth - RightLabelWidth.
// ranges: DistVon, DistBis, and ProfilMin and ProfilMax for the gradient
// band's zero row.
ZirivoLayout LayoutZirivoDiagramm(DrawingState& draw, RotatedText& rot, const ViewFlags& flags,
                                  const PageFrame& frame, bool printing, const GraphRanges& ranges);

// The x window of the picture: DistVon..DistBis from X0 = LeftMargin +
// LeftLabelWidth (further right when the group of length groupLength needs
// room at its start) to X1 = DrawWidth - font size / 2 - RightLabelWidth;
// remembers the world length of the room left of X0 in the layout.
// graph: the start and origin of the run.
void PlaceDistanceAxis(DrawingState& draw, ZirivoLayout& layout, const sim::VelData& graph,
                       const GraphRanges& ranges, double groupLength);

}  // namespace vel::graphics
