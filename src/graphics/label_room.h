// Keeps the texts of a picture apart. Every text drawn while a room is in use
// takes its cell; a label asks for the free cell nearest to the one it wants:
// shifted sideways into the frame first, then moved along its column by
// whole steps, in its own direction before the other way. A label that finds
// no free cell inside the frame is left out (nothing is drawn over another
// text, nothing runs off the picture).
//
// The painters also lay the curves and band lines of the picture into the
// room: a label takes the nearest free cell that no such line runs through
// (a line along its border is no crossing), and only where the column has
// none the nearest free cell with a line.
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
  // Whether no taken text cell meets `cell`.
  bool Free(const PixelRect& cell) const;
  // The pixels of the straight line from a to b (the part inside the frame)
  // become line pixels.
  void TakeLine(PixelPoint a, PixelPoint b);
  // Whether no line pixel lies inside `cell` without its border pixels.
  bool ClearOfLines(const PixelRect& cell) const;
  const PixelRect& Frame() const { return frame_; }
  // The free cell nearest to `wanted`: moved by `step` pixels (its sign is
  // the label's own direction) up to `maxSteps` times each way. Nothing
  // when none is free or the label is larger than the frame.
  std::optional<PixelRect> Find(PixelRect wanted, std::int32_t step, int maxSteps) const;
  // As Find, among the cells that no line runs through only.
  std::optional<PixelRect> FindClear(PixelRect wanted, std::int32_t step, int maxSteps) const;

 private:
  std::optional<PixelRect> Search(PixelRect wanted, std::int32_t step, int maxSteps, bool clearOfLines) const;
  // TakeLine for any line, in doubles.
  void TakeClippedLine(PixelPoint a, PixelPoint b);
  // Makes room for line pixels.
  void MarkLinePixels();
  // The place of pixel (x, y) of the frame among the line pixels.
  std::size_t PixelIndex(std::int64_t x, std::int64_t y) const;

  // The most steps a line may take to be laid in whole numbers.
  static constexpr std::int64_t kWholeNumberSteps = std::int64_t{1} << 20;

  PixelRect frame_;
  std::vector<PixelRect> taken_;
  // One bit per pixel of the frame, row by row, 64 to a word (pixel i in
  // word i / 64 at bit i % 64); empty while no line was taken.
  std::vector<std::uint64_t> linePixels_;
};

}  // namespace vel::graphics
