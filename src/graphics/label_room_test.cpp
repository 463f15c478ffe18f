#include "graphics/label_room.h"

#include <gtest/gtest.h>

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
}  // namespace vel::graphics
