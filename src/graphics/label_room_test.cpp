#include "graphics/label_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vel::graphics {
namespace {

// A frame of 100 x 60 pixels with one text taken at (40, 20)-(60, 30).
class LabelRoomTest : public ::testing::Test {
 protected:
  LabelRoomTest() {
    room.Reset({0, 0, 100, 60});
    room.Take({40, 20, 60, 30});
  }
  LabelRoom room;
};

TEST_F(LabelRoomTest, ALabelMovesInItsOwnDirectionFirstThenTheOtherWay) {
  struct Case {
    PixelRect wanted;
    std::int32_t step;
    std::optional<PixelRect> found;
  };
  const Case cases[] = {
      // Free where it wants to be (edges are exclusive: touching is no overlap).
      {{60, 20, 80, 30}, 10, PixelRect{60, 20, 80, 30}},
      {{40, 30, 60, 40}, 10, PixelRect{40, 30, 60, 40}},
      // On the taken cell: downwards for a positive step, upwards for a negative one.
      {{45, 22, 55, 32}, 10, PixelRect{45, 32, 55, 42}},
      {{45, 22, 55, 32}, -12, PixelRect{45, 10, 55, 20}},
      // Its own way leaves the frame: the other way then.
      {{45, 28, 55, 38}, 25, PixelRect{45, 3, 55, 13}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(room.Find(c.wanted, c.step, 3), c.found) << c.wanted.Left << "," << c.wanted.Top << " " << c.step;
}

TEST_F(LabelRoomTest, ALabelAtTheEdgeIsShiftedInsideAndOneWithoutRoomIsLeftOut) {
  // Sideways into the frame, keeping its row.
  EXPECT_EQ(room.Find({90, 0, 110, 10}, 10, 2), (PixelRect{80, 0, 100, 10}));
  EXPECT_EQ(room.Find({-5, 40, 15, 50}, 10, 2), (PixelRect{0, 40, 20, 50}));
  // Wider than the frame, or no free cell within the steps.
  EXPECT_EQ(room.Find({0, 0, 101, 10}, 10, 2), std::nullopt);
  room.Take({0, 0, 100, 20});
  room.Take({0, 30, 100, 60});
  EXPECT_EQ(room.Find({10, 22, 30, 32}, 5, 4), std::nullopt);
  EXPECT_EQ(room.Find({10, 20, 30, 30}, 5, 4), (PixelRect{10, 20, 30, 30}));
}

// A line through the wanted cell moves the label on to a cell clear of it; a
// line along the cell's border, or outside the frame, is no crossing; a
// column crossed everywhere keeps the nearest free cell.
TEST_F(LabelRoomTest, ALabelKeepsClearOfTheLinesLaidIntoTheRoom) {
  // A rising line from (0, 59) to (30, 29): through (5..25, 40..50) at its left half.
  room.TakeLine({0, 59}, {30, 29});
  EXPECT_FALSE(room.ClearOfLines({5, 40, 25, 50}));
  // Down it would still cross, up one step too (y = 59 - x reaches 35..39):
  // two steps up it is clear.
  EXPECT_EQ(room.Find({5, 40, 25, 50}, 10, 3), (PixelRect{5, 20, 25, 30}));
  // The line ends at (30, 29), on the border of the first cell.
  EXPECT_TRUE(room.ClearOfLines({30, 20, 40, 30}));
  EXPECT_FALSE(room.ClearOfLines({28, 20, 40, 34}));
  // A line far outside the frame marks nothing; one entering it marks its inner part.
  room.TakeLine({-1000, -1000}, {-10, 5000});
  EXPECT_TRUE(room.ClearOfLines({1, 1, 99, 19}));
  room.TakeLine({-1000, 5}, {1000, 5});
  EXPECT_FALSE(room.ClearOfLines({80, 0, 100, 10}));
  // Every row of the column crossed (a vertical line through it): the wanted
  // cell, which is free of texts, is kept.
  room.TakeLine({70, 0}, {70, 59});
  EXPECT_EQ(room.Find({65, 30, 75, 40}, 10, 3), (PixelRect{65, 30, 75, 40}));
  // A new picture forgets the lines.
  room.Reset({0, 0, 100, 60});
  EXPECT_TRUE(room.ClearOfLines({5, 40, 25, 50}));
}

}  // namespace

using PixelSet = std::set<std::pair<std::int64_t, std::int64_t>>;

// The pixels a line takes, worked out as the room has always done it: the
// part inside the frame by parametric clipping in doubles, then one step more
// than its length in evenly spread points, each rounded halves away from
// zero (std::lround).
PixelSet LinePixelsInDoubles(const PixelRect& frame, PixelPoint a, PixelPoint b) {
  PixelSet pixels;
  double t0 = 0.0, t1 = 1.0;
  const double dx = static_cast<double>(b.X) - a.X, dy = static_cast<double>(b.Y) - a.Y;
  auto clip = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double r = q / p;
    if (p < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!clip(-dx, a.X - frame.Left) || !clip(dx, frame.Right - 1.0 - a.X) || !clip(-dy, a.Y - frame.Top) ||
      !clip(dy, frame.Bottom - 1.0 - a.Y))
    return pixels;
  const double x0 = a.X + t0 * dx, y0 = a.Y + t0 * dy, x1 = a.X + t1 * dx, y1 = a.Y + t1 * dy;
  const int n = static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))) + 1;
  for (int k = 0; k <= n; ++k) {
    const std::int64_t x = std::lround(x0 + (x1 - x0) * k / n), y = std::lround(y0 + (y1 - y0) * k / n);
    if (x >= frame.Left && x < frame.Right && y >= frame.Top && y < frame.Bottom) pixels.insert({x, y});
  }
  return pixels;
}

// Whether the line pixel (x, y) is taken: the only inner pixel of the 3 x 3 cell around it.
bool LinePixelAt(const LabelRoom& room, std::int32_t x, std::int32_t y) {
  return !room.ClearOfLines({x - 1, y - 1, x + 2, y + 2});
}

// The number of pixels of columns left..right - 1 of the frame on which the
// room and the reference in doubles differ.
int DifferentLinePixels(const LabelRoom& room, const PixelSet& expected, std::int32_t left,
                        std::int32_t right) {
  int different = 0;
  for (std::int32_t y = room.Frame().Top; y < room.Frame().Bottom; ++y)
    for (std::int32_t x = left; x < right; ++x)
      different += LinePixelAt(room, x, y) != expected.contains({x, y});
  return different;
}

// Lines with both ends in the frame are laid in whole numbers; they must take
// the pixels of the doubles, as must every other line: random frames (some
// left of and above the origin, where halves round away from zero downwards),
// lines inside, one-pixel steps in every direction, and lines that leave the
// frame or pass it by.
TEST(LabelRoomLines, EveryLineTakesThePixelsOfTheLineInDoubles) {
  std::mt19937 random(4711);
  auto in = [&](std::int32_t lo, std::int32_t hi) {
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(random);
  };
  int lines = 0, inside = 0, pixels = 0;
  for (int trial = 0; trial < 2500; ++trial) {
    const std::int32_t left = in(-60, 40), top = in(-60, 40);
    const PixelRect frame{left, top, left + (trial % 4 == 0 ? in(100, 300) : in(1, 40)), top + in(1, 30)};
    auto inFrame = [&] {
      return PixelPoint{in(frame.Left, frame.Right - 1), in(frame.Top, frame.Bottom - 1)};
    };
    auto near = [&] {
      return PixelPoint{in(frame.Left - 50, frame.Right + 50), in(frame.Top - 50, frame.Bottom + 50)};
    };
    std::vector<std::pair<PixelPoint, PixelPoint>> cases;
    for (int k = 0; k < 3; ++k) cases.push_back({inFrame(), inFrame()});
    const PixelPoint p = inFrame();
    for (std::int32_t dy = -1; dy <= 1; ++dy)
      for (std::int32_t dx = -1; dx <= 1; ++dx) cases.push_back({p, {p.X + dx, p.Y + dy}});
    const PixelPoint q = inFrame();
    cases.push_back({p, {q.X, p.Y}});
    cases.push_back({p, {p.X, q.Y}});
    cases.push_back({inFrame(), near()});
    cases.push_back({near(), near()});
    for (const auto& [a, b] : cases) {
      LabelRoom room;
      room.Reset(frame);
      room.TakeLine(a, b);
      const auto expected = LinePixelsInDoubles(frame, a, b);
      const std::string where = "frame " + std::to_string(frame.Left) + "," + std::to_string(frame.Top) +
                                "-" + std::to_string(frame.Right) + "," + std::to_string(frame.Bottom) +
                                " line " + std::to_string(a.X) + "," + std::to_string(a.Y) + " to " +
                                std::to_string(b.X) + "," + std::to_string(b.Y);
      ASSERT_EQ(DifferentLinePixels(room, expected, frame.Left, frame.Right), 0) << where;
      // Cells of any size, also reaching beyond the frame, see the same pixels.
      for (int k = 0; k < 4; ++k) {
        const PixelPoint c = near(), d = near();
        const PixelRect cell{std::min(c.X, d.X), std::min(c.Y, d.Y), std::max(c.X, d.X), std::max(c.Y, d.Y)};
        const bool crossed = std::any_of(expected.begin(), expected.end(), [&](const auto& px) {
          return cell.Left < px.first && px.first < cell.Right - 1 && cell.Top < px.second &&
                 px.second < cell.Bottom - 1;
        });
        ASSERT_EQ(room.ClearOfLines(cell), !crossed)
            << where << " cell " << cell.Left << "," << cell.Top << "-" << cell.Right << "," << cell.Bottom;
      }
      ++lines;
      inside += frame.Left <= std::min(a.X, b.X) && std::max(a.X, b.X) < frame.Right &&
                frame.Top <= std::min(a.Y, b.Y) && std::max(a.Y, b.Y) < frame.Bottom;
      pixels += static_cast<int>(expected.size());
    }
  }
  // Most lines lie inside; the others are clipped or miss the frame.
  EXPECT_GT(inside, lines / 2);
  EXPECT_LT(inside, lines);
  EXPECT_GT(pixels, 3 * lines);
}

// The longest lines laid in whole numbers (2^20 steps) and the shortest ones
// that are not, along one row and rising by two rows, from the origin
// and from left of it; compared at both ends and around the quarters of the
// line, where a rise of two rows turns at exact halves.
TEST(LabelRoomLines, TheLongestLinesInWholeNumbersTakeThePixelsOfTheDoubles) {
  constexpr std::int32_t kSteps = 1 << 20;
  for (const std::int32_t left : {0, -kSteps / 2 - 7}) {
    const PixelRect frame{left, -1, left + kSteps + 2, 2};
    for (const std::int32_t length : {kSteps - 1, kSteps}) {
      for (const std::int32_t rise : {0, 2}) {
        const PixelPoint a{left, -1}, b{left + length, -1 + rise};
        LabelRoom room;
        room.Reset(frame);
        room.TakeLine(a, b);
        const PixelSet expected = LinePixelsInDoubles(frame, a, b);
        for (const std::int32_t at : {0, kSteps / 4, kSteps / 2, 3 * kSteps / 4, kSteps}) {
          const std::int32_t from = std::max(frame.Left, left + at - 600);
          const std::int32_t to = std::min(frame.Right, left + at + 600);
          EXPECT_EQ(DifferentLinePixels(room, expected, from, to), 0) << left << " " << length << " " << rise;
        }
        EXPECT_GE(expected.size(), static_cast<std::size_t>(length) + 1);
      }
    }
  }
}

}  // namespace vel::graphics
