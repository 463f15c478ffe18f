#include "graphics/band_labels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vel::graphics {
namespace {

constexpr std::int32_t kWide = 10000;  // a pane edge that never limits

TEST(LayoutBandLabels, PushesCrowdedLabelsApartAndLeavesOutWhatFindsNoRoom) {
  struct Case {
    std::vector<std::int32_t> marks;
    std::int32_t b;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases = {
      // Two marks 3 px apart: the first label moves left to make room.
      {{100, 103}, 10, {93, 103}},
      {{100, 103, 106}, 10, {86, 96, 106}},
      // At the left edge there is no room before the first label: it is
      // left out, the others move right (r = 15 at most).
      {{3, 5, 7}, 10, {-1, 12, 22}},
      // A single label near the edge moves right until it fits.
      {{2}, 10, {5}},
      {{50}, 10, {50}},
      // Labels far apart stay at their marks.
      {{20, 40, 60}, 10, {20, 40, 60}},
      {{}, 10, {}},
      // The clusters 33..104 and 108..123 meet: the label of 108 would end
      // 9 px before that of 123 and is left out.
      {{33, 50, 58, 64, 87, 90, 91, 104, 108, 123, 151, 154},
       10,
       {33, 44, 54, 64, 81, -1, 91, 104, -1, 123, 144, 154}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutBandLabels(c.marks, c.b, kWide), c.expected)
        << "first mark " << (c.marks.empty() ? 0 : c.marks[0]);
  }
}

// Drawn labels never overlap, for any crowding of up to 150 marks (the
// balancing of neighbouring clusters alone would let some touch).
TEST(LayoutBandLabels, DrawnLabelsNeverOverlap) {
  std::mt19937 random(17);
  for (int round = 0; round < 2000; ++round) {
    const std::int32_t b = 4 + static_cast<std::int32_t>(random() % 12);
    const int n = 1 + static_cast<int>(random() % 150);
    std::vector<std::int32_t> marks;
    std::int32_t x = static_cast<std::int32_t>(random() % 40);
    for (int i = 0; i < n; ++i) {
      marks.push_back(x);
      x += static_cast<std::int32_t>(random() % (3 * b));
    }
    const std::vector<std::int32_t> v = LayoutBandLabels(marks, b, x + 100);
    ASSERT_EQ(v.size(), marks.size());
    std::int32_t last = -1000000;
    for (int i = 0; i < n; ++i) {
      if (v[i] < 0) continue;
      EXPECT_GE(v[i] - last, b) << "round " << round << " label " << i;
      last = v[i];
    }
  }
}

}  // namespace
}  // namespace vel::graphics
