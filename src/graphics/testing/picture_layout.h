// For the tests that look at the texts of a recorded picture: their cells on
// the page, and the faults of their layout (a text leaving its area, two
// texts that meet). Framework-free, so Google Test and Qt Test cases share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/recording_canvas.h"

namespace vel::graphics::testing {

// A recorded text and its cell on the page; turned texts by their
// escapement.
struct TextCell {
  std::string text;
  PixelRect cell;
  bool turned = false;
};

// The cells of the recorded texts; blank texts take no room.
inline std::vector<TextCell> TextCells(const DisplayList& list) {
  std::vector<TextCell> cells;
  std::int32_t escapement = 0;
  for (const DisplayItem& item : list.Items) {
    if (const auto* f = std::get_if<display::SetFont>(&item)) escapement = f->font.Escapement;
    const auto* t = std::get_if<display::Text>(&item);
    if (t == nullptr || t->text.find_first_not_of(' ') == std::string::npos) continue;
    cells.push_back({t->text, TurnedTextCell(t->p, t->extent, escapement), escapement != 0});
  }
  return cells;
}

inline bool Meet(const PixelRect& a, const PixelRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// What is wrong with the texts of a picture: each text that does not lie
// inside `area`, and each two unturned texts that meet where both reach
// below row `meetFrom` (the rows above it may hold texts that the painter
// lets overlap, such as the bands' turned marks).
inline std::vector<std::string> TextLayoutFaults(
    const DisplayList& list, const PixelRect& area,
    std::int32_t meetFrom = std::numeric_limits<std::int32_t>::min()) {
  std::vector<std::string> faults;
  const std::vector<TextCell> cells = TextCells(list);
  auto box = [](const PixelRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + ".." + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  };
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const PixelRect& a = cells[i].cell;
    if (!(a.Left >= area.Left && a.Top >= area.Top && a.Right <= area.Right && a.Bottom <= area.Bottom))
      faults.push_back("\"" + cells[i].text + "\" at " + box(a) + " leaves " + box(area));
    if (cells[i].turned || a.Bottom <= meetFrom) continue;
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      if (cells[j].turned || cells[j].cell.Bottom <= meetFrom || !Meet(a, cells[j].cell)) continue;
      faults.push_back("\"" + cells[i].text + "\" at " + box(a) + " meets \"" + cells[j].text + "\" at " +
                       box(cells[j].cell));
    }
  }
  return faults;
}

// The straight lines of a recorded picture (from the pen position of a move
// or line, and the sides of a polyline), with their pen colour.
struct DrawnLine {
  PixelPoint from, to;
  TColor colour;
};

inline std::vector<DrawnLine> DrawnLines(const DisplayList& list) {
  std::vector<DrawnLine> lines;
  PixelPoint at{0, 0};
  TColor pen = 0;
  for (const DisplayItem& item : list.Items) {
    if (const auto* p = std::get_if<display::SetPen>(&item)) pen = p->pen.Color;
    if (const auto* m = std::get_if<display::MoveTo>(&item)) at = m->p;
    if (const auto* l = std::get_if<display::LineTo>(&item)) {
      lines.push_back({at, l->p, pen});
      at = l->p;
    }
    if (const auto* l = std::get_if<display::Polyline>(&item))
      for (std::size_t i = 1; i < l->points.size(); ++i)
        lines.push_back({l->points[i - 1], l->points[i], pen});
  }
  return lines;
}

// Whether the line passes through the inside of `cell` (its border pixels
// left out: a text may stand on a line).
inline bool Crosses(const DrawnLine& line, const PixelRect& cell) {
  const PixelRect inside{cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1};
  if (inside.Left >= inside.Right || inside.Top >= inside.Bottom) return false;
  const std::int64_t dx = std::int64_t{line.to.X} - line.from.X, dy = std::int64_t{line.to.Y} - line.from.Y;
  const std::int64_t n = std::max<std::int64_t>({1, dx < 0 ? -dx : dx, dy < 0 ? -dy : dy});
  for (std::int64_t k = 0; k <= n; ++k) {
    const std::int64_t x = line.from.X + dx * k / n, y = line.from.Y + dy * k / n;
    if (x >= inside.Left && x < inside.Right && y >= inside.Top && y < inside.Bottom) return true;
  }
  return false;
}

// What is wrong when a line of `lines` runs through the text `c`: the text
// and the first such line with its colour; empty when none does.
inline std::string LineThrough(const std::vector<DrawnLine>& lines, const TextCell& c) {
  for (const DrawnLine& l : lines) {
    if (!Crosses(l, c.cell)) continue;
    char colour[16];
    std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(l.colour));
    return "\"" + c.text + "\" at " + std::to_string(c.cell.Left) + "," + std::to_string(c.cell.Top) +
           " is crossed by the line " + std::to_string(l.from.X) + "," + std::to_string(l.from.Y) + ".." +
           std::to_string(l.to.X) + "," + std::to_string(l.to.Y) + " colour " + colour;
  }
  return {};
}

// Each text of `texts` that a line of the picture runs through.
inline std::vector<std::string> TextsCrossedByLines(const DisplayList& list,
                                                    const std::vector<std::string>& texts) {
  std::vector<std::string> faults;
  const std::vector<DrawnLine> lines = DrawnLines(list);
  for (const TextCell& c : TextCells(list)) {
    if (std::find(texts.begin(), texts.end(), c.text) == texts.end()) continue;
    if (std::string fault = LineThrough(lines, c); !fault.empty()) faults.push_back(std::move(fault));
  }
  return faults;
}

}  // namespace vel::graphics::testing
