// The fixed-size model arrays: exact bounds, value semantics, interpolation.
#include "sim/model_arrays.h"

#include <gtest/gtest.h>

#include <memory>

namespace vel::sim {
namespace {

TEST(ModelArraysTest, IndexOutsideTheDeclaredBoundsRaises) {
  auto steps = std::make_unique<TPole3000>();
  EXPECT_NO_THROW((*steps)[0]);
  EXPECT_NO_THROW((*steps)[30001]);
  EXPECT_THROW((*steps)[30002], RangeError);
  EXPECT_THROW((*steps)[-1], RangeError);
  PoleKubus codes{};
  EXPECT_NO_THROW(codes[1]);
  EXPECT_NO_THROW(codes[50]);
  EXPECT_THROW(codes[0], RangeError);  // retarders are counted from 1
  EXPECT_THROW(codes[51], RangeError);
  Pole11 ct{};
  EXPECT_THROW(ct[11], RangeError);
  Pole21 air{};
  EXPECT_NO_THROW(air[21]);
  EXPECT_THROW(air[22], RangeError);
  Pole101 gradients{};
  EXPECT_NO_THROW(gradients[101]);
  EXPECT_THROW(gradients[102], RangeError);
  try {
    codes[51];
  } catch (const RangeError& error) {
    EXPECT_STREQ(error.what(), "Range check error: index 51 outside 1..50");
  }
}

// A floating-point index does not compile: it would be cut off silently.
template <class Array, class Index>
constexpr bool kIndexable = requires(Array a, Index i) {
  a[i];
};
static_assert(kIndexable<TPole3000, int> && kIndexable<PoleKubus, long>);
static_assert(!kIndexable<TPole3000, double> && !kIndexable<const Pole50, float>);
static_assert(!kIndexable<CheckedVector<double>, double>);

TEST(ModelArraysTest, AssignmentCopiesEveryEntry) {
  Pole50 a{};
  a[0] = 1.5;
  a[50] = 2.5;
  Pole50 b = a;
  b[50] = 9.0;
  EXPECT_EQ(a[50], 2.5);
  EXPECT_EQ(b[0], 1.5);
  Pole50Txt texts{};
  texts[3] = "Zone";
  Pole50Txt copy = texts;
  EXPECT_EQ(copy[3], "Zone");
  EXPECT_TRUE(copy == texts);
}

// A range copy touches exactly lo..hi and refuses a range that leaves the
// bounds before it writes anything.
TEST(ModelArraysTest, RangeCopyTouchesOnlyItsRange) {
  PoleKubus from{}, to{};
  for (int i = 1; i <= 50; ++i) from[i] = i;
  to.CopyRange(from, 3, 5);
  EXPECT_EQ(to[2], 0);
  EXPECT_EQ(to[3], 3);
  EXPECT_EQ(to[5], 5);
  EXPECT_EQ(to[6], 0);
  to.CopyRange(from, 50, 50);
  EXPECT_EQ(to[50], 50);
  to.CopyRange(from, 9, 8);  // empty
  EXPECT_EQ(to[9], 0);
  EXPECT_THROW(to.CopyRange(from, 0, 4), RangeError);
  EXPECT_THROW(to.CopyRange(from, 40, 51), RangeError);
  EXPECT_EQ(to[40], 0);  // nothing written by the refused copy
}

TEST(ModelArraysTest, ValueAtInterpolatesAndExtrapolatesLinearly) {
  auto a = std::make_unique<TPole3000>();
  (*a)[4] = 10.0;
  (*a)[5] = 14.0;
  EXPECT_EQ(ValueAt(*a, {4, 0.0}), 10.0);
  EXPECT_EQ(ValueAt(*a, {4, 1.0}), 14.0);
  EXPECT_EQ(ValueAt(*a, {4, 0.25}), 10.0 * 0.75 + 14.0 * 0.25);
  EXPECT_EQ(ValueAt(*a, {4, -0.5}), 8.0);
  EXPECT_THROW(ValueAt(*a, {30001, 0.0}), RangeError);  // needs entry Ik + 1
}

TEST(ModelArraysTest, CheckedVectorHasTheLengthItWasGiven) {
  CheckedVector<double> v;
  EXPECT_THROW(v[0], RangeError);
  v.Reset(3);
  v[2] = 4.0;
  EXPECT_EQ(v[2], 4.0);
  EXPECT_THROW(v[3], RangeError);
}

}  // namespace
}  // namespace vel::sim
