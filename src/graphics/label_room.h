// Keeps the texts of a picture apart. Every text drawn while a room is in use
// takes its cell; a label asks for the free cell nearest to the one it wants:
// shifted sideways into the frame first, then moved along its column by
// whole steps, in its own direction before the other way. A label that finds
// no free cell inside the frame is left out (nothing is drawn over another
// text, nothing runs off the picture).
//
// Cells are pixel rectangles with exclusive right and bottom edges; two cells
// meet when they share at least one pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "graphics/canvas.h"

namespace vel::graphics {

class LabelRoom {
 public:
  // Forgets every taken cell; labels must lie inside `frame`.
  void Reset(const PixelRect& frame);
  void Take(const PixelRect& cell);
  bool Free(const PixelRect& cell) const;
  const PixelRect& Frame() const { return frame_; }
  // The free cell nearest to `wanted`: moved by `step` pixels (its sign is
  // the label's own direction) up to `maxSteps` times each way. Nothing
  // when none is free or the label is larger than the frame.
  std::optional<PixelRect> Find(PixelRect wanted, std::int32_t step, int maxSteps) const;

 private:
  PixelRect frame_;
  std::vector<PixelRect> taken_;
};

}  // namespace vel::graphics
