// Placing the position labels of a band so that they do not overlap: each
// label is a vertical text of thickness b pixels that should stand at its
// mark; crowded labels are pushed apart, and a label that finds no room is
// left out.
//
// Integer arithmetic throughout: division truncates toward zero and the
// remainder keeps the sign of the dividend; r = 1.5 b rounded (halves to
// even) is the furthest a label moves from its mark. Labels are laid out in
// clusters (runs of labels pushed right that end where a label has room on
// its left again) and placed from the right end of each cluster leftwards.
// Drawn labels are at least b apart: a label that the balancing of two
// clusters would put closer to its right neighbour is left out.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vel::graphics {

// The label x positions for marks at the pixel positions `marks` (ascending)
// with labels b pixels thick on a pane whose right edge is x1: one entry per
// mark, -1 for a label that is left out. At most 150 marks are expected but
// any number is laid out.
std::vector<std::int32_t> LayoutBandLabels(std::span<const std::int32_t> marks, std::int32_t b,
                                           std::int32_t x1);

}  // namespace vel::graphics
