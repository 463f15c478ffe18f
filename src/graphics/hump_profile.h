// The hump itself in the run diagram: the longitudinal profile computed from
// the gradient table, the retarders as bars lying on it, the drag-shoe
// length, and below it the bands of retarders and switches ("Bremsen",
// "Weichen") and of gradients and curves ("Neig [‰]", "Radius [m]") with the
// positions of their marks; plus the clearing of the drawing area and its
// frames.
//
// Track tables come from the global simulation data: positions there are
// track positions (metres from the track origin, without Xnull); the drawing
// shows table positions (track position + Xnull). Heights are gradient (per
// mille) times metres, i.e. millimetres, 0 at the start of the first section.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/colour_set.h"
#include "graphics/diagram_layout.h"
#include "graphics/drawing_state.h"
#include "graphics/graph_ranges.h"
#include "graphics/rotated_text.h"
#include "sim/model_arrays.h"
#include "sim/sim_data.h"

namespace vel::graphics {

// The profile heights of the current track: ProfilHoehe[i] at the start of
// gradient section i (ProfilHoehe[1] = 0, ProfilHoehe[Nxs+1] at the end).
struct ProfileHeights {
  sim::Pole101 ProfilHoehe{};
  double HMin = 0.0, HMax = 0.0;

  // The heights by the trapezoidal rule (exact for the linear gradients),
  // HMin/HMax over them, and ranges.ProfilMin/ProfilMax over S1[1..Nxs].
  void Berechnen(const sim::VelData& graph, GraphRanges& ranges);
  // The height at track position x: the section's quadratic; before the first
  // and after the last section their formula extended. A section of no
  // length keeps its start height (continued with its start gradient).
  double GetProfilHoeheAtDist(const sim::VelData& graph, double x) const;
};

// One entry of a band: a mark at a table position, on a pixel row, with the
// bar height of its value. Entries are 1..150; an entry is drawn only when
// it has been set ("taken"), whatever its position (0 is the summit).
struct BandEntry {
  bool Taken = false;
  double Position = 0.0;
  std::int32_t Row = 0;
  std::int32_t Height = 0;
};

class BandTable {
 public:
  static constexpr int kEntries = 150;
  void Clear();
  // An index beyond 150 is not taken (the tables hold no more).
  void Set(int index, double position, std::int32_t row, std::int32_t height);
  const BandEntry& operator[](int index) const;
  bool Taken(int index) const { return index >= 1 && index <= kEntries && entries_[index].Taken; }

 private:
  std::array<BandEntry, kEntries + 1> entries_{};
};

// Draws the profile view and the bands of one picture: the drawing state's
// x window and pixel columns are those of the run diagram (PlaceDistanceAxis).
class ProfilePainter {
 public:
  ProfilePainter(DrawingState& draw, RotatedText& rot, const ColourSet& colours, const sim::VelData& graph,
                 const GraphRanges& ranges, ProfileHeights& heights, const ZirivoLayout& layout, const ViewFlags& flags, bool printing);

  // The profile line from xVon to xBis (track positions) with `offset` added
  // to every height; with offset 0 whole sections from the one holding xVon
  // (not left of the drawing's left edge) up to the window's end, with green
  // ticks at the section boundaries.
  void DrawProfil(std::int32_t offset, double xVon, double xBis);
  // World window of the profile view, the profile, the retarder bars, the
  // drag-shoe length and the bands.
  void DrawProfilAnsicht();
  // The retarder bars of the window xl..xr (track positions) that reach into
  // von..bis; withLength: the drag-shoe length beside the last one drawn.
  void DrawRetarderBars(double xl, double xr, double von, double bis, std::int32_t q, bool withLength);
  // What an animation frame draws again under the groups it erased (track
  // positions xVon..xBis): the profile in whole sections, the retarder bars
  // there and, when the range reaches the drawing's left edge, the left edge
  // of the profile block's frame.
  void RedrawUnderGroups(double xVon, double xBis);
  void DrawBremsenWeichenBand(std::int32_t q);
  void DrawNeigungRadiusBand(std::int32_t q);
  // Pen mode copy, brush of the background; the frames of the diagram area
  // and of the profile block (none on an output page without a frame).
  void ClearZeichenflaeche(bool frameOn);

  const BandTable& Band() const { return band_; }

 private:
  void DrawWeichenBand(std::int32_t q);
  // namesEnd: the right end of the band's last name; a name that would run
  // into it is left out, and a drawn one moves it on.
  void DrawBandIntervall(const std::string& text, VAlign vAnchor, std::int32_t b, double xVon, double xBis,
                         std::int32_t d, std::int32_t c, std::int32_t& namesEnd);
  void DrawBandIntervalle(int first, int last, std::int32_t row, int mode, TColor colour, std::int32_t q);
  // Lays the band's line into the label room (when one is in use), so that
  // the band captions keep clear of it.
  void KeepCaptionsOffBand(int first, int last, std::int32_t row, int mode, std::int32_t q);
  void DrawBand(std::int32_t labelRow, double limit, const std::function<TColor(int)>& colourOf,
                std::int32_t q, bool drawIt);
  // `caption`: the cell of the band's caption, which the labels keep clear of.
  void DrawGradientLabels(std::int32_t bandRow, std::int32_t q, const PixelRect& caption);
  // Where a band's caption stands: right end at X0 + q, top at row + q, or
  // moved along its column where the band's line runs through that cell.
  PixelRect CaptionBox(std::string_view caption, std::int32_t row, std::int32_t q) const;
  // Where the retarder and switch band's two captions (left-aligned at x,
  // one above its row, one below) stand: where a line of the band (a mark,
  // its leader, an interval) or a text drawn before meets either of them,
  // both move right together by half text heights to the first place clear
  // of all; at x when there is none.
  std::int32_t BandCaptionsX(std::int32_t x, std::int32_t row, const std::string& above,
                             const std::string& below) const;
  void DrawValueLabel(std::int32_t centre, std::int32_t bottom, const std::string& text,
                      const PixelRect& caption);
  void DrawCurveLabels(std::int32_t q, const PixelRect& caption);
  std::int32_t PixelX(double tablePosition) const;
  // The drawing's left edge as a track position.
  double LeftEdge() const;
  PixelRect ProfileFrame() const;
  // A drawn band line or text taken into the label room (when one is in
  // use), so that the texts drawn after it keep clear of it.
  void TakeLine(PixelPoint a, PixelPoint b);
  void TakeText(const PixelRect& cell);

  DrawingState& draw_;
  RotatedText& rot_;
  const ColourSet& colours_;
  const sim::VelData& g_;
  const GraphRanges& ranges_;
  ProfileHeights& heights_;
  const ZirivoLayout& layout_;
  const ViewFlags& flags_;
  bool printing_;
  BandTable band_;
  std::vector<int> sorted_;
  std::vector<std::int32_t> labelX_;
};

}  // namespace vel::graphics
