/*
 * Checks the checked conversions and arithmetic against tables of values: ties, signed zero,
 * neighbours of 0.5 and 2.5, the limits of 8-, 16-, 32- and 64-bit types, and the rule that NaN,
 * infinities and every result out of range raise RangeError.
 */
#include "platform/checked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  // 0.49999999999999994 is the largest double below 0.5, so it must round to 0; floor(x + 0.5)
  // would give 1 there. 2.5000000000000004 lies just above the tie, so it goes to 3. -2147483648.5
  // ties between -2147483648 and -2147483649, and the even one is still in range.
  const std::vector<Case> cases = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {3.7, 4},
      {-3.7, -4},
      {2.4, 2},
      {-0.0, 0},
      {0.49999999999999994, 0},
      {-0.49999999999999994, 0},
      {2.5000000000000004, 3},
      {2147483647.4, kMax32},
      {-2147483648.4, kMin32},
      {-2147483648.5, kMin32},  // the even neighbour is still in range
  };
  // The value is streamed with the failure so that the failing case is named.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
  // Beyond 2^52 every double is whole; an odd one stays odd.
  EXPECT_EQ(RoundHalfEven<std::int64_t>(4503599627370497.0), 4503599627370497);
  // -2^63 is exactly representable and not below 2^62 in magnitude, so it takes the wide path;
  // that path accepts it because its lower bound is inclusive.
  EXPECT_EQ(RoundHalfEven<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
  // 254.5 ties to the even 254, which an 8-bit unsigned type holds.
  EXPECT_EQ(RoundHalfEven<std::uint8_t>(254.5), 254);
}

TEST(RoundHalfEven, RaisesForNaNInfinityAndResultsOutOfRange) {
  // 2147483647.5 ties to the even 2147483648, one past the int32 maximum, so it throws even though
  // 2147483647.4 passes.
  for (double value : {kNaN, kInf, -kInf, 2147483647.5, 2147483648.0, -2147483649.0, 1e300}) {
    EXPECT_THROW(RoundHalfEven(value), RangeError) << value;
  }
  // 2^63 is the exclusive upper bound of int64_t.
  EXPECT_THROW(RoundHalfEven<std::int64_t>(9223372036854775808.0), RangeError);
  EXPECT_THROW(RoundHalfEven<std::int16_t>(32767.5), RangeError);
  EXPECT_THROW(RoundHalfEven<std::uint8_t>(255.5), RangeError);
  // -0.6 rounds to -1, which no unsigned type holds, while -0.5 ties to 0 and passes.
  EXPECT_THROW(RoundHalfEven<std::uint32_t>(-0.6), RangeError);
  EXPECT_EQ(RoundHalfEven<std::uint32_t>(-0.5), 0u);
}

TEST(Trunc, CutsTowardsZeroAndRaisesOutOfRange) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Trunc(2147483647.9), kMax32);
  EXPECT_EQ(Trunc(-2147483648.9), kMin32);
  EXPECT_EQ(Trunc<std::int64_t>(1e18), 1000000000000000000);
  EXPECT_EQ(Trunc<std::uint8_t>(255.9), 255);
  // Cutting -0.9 towards zero gives 0, which uint8_t holds, while -1.0 stays -1 and throws.
  EXPECT_EQ(Trunc<std::uint8_t>(-0.9), 0);
  for (double value : {kNaN, kInf, -kInf, 2147483648.0, -2147483649.0}) {
    EXPECT_THROW(Trunc(value), RangeError) << value;
  }
  EXPECT_THROW(Trunc<std::uint8_t>(-1.0), RangeError);
  // 1e19 exceeds 2^63, which is about 9.22e18.
  EXPECT_THROW(Trunc<std::int64_t>(1e19), RangeError);
}

TEST(CheckedNarrow, RaisesWhenTheTargetCannotHoldTheValue) {
  EXPECT_EQ(CheckedNarrow<std::int16_t>(32767), 32767);
  EXPECT_EQ(CheckedNarrow<std::int16_t>(-32768), -32768);
  EXPECT_EQ(CheckedNarrow<std::uint8_t>(255u), 255);
  EXPECT_THROW(CheckedNarrow<std::int16_t>(40000), RangeError);
  EXPECT_THROW(CheckedNarrow<std::int16_t>(-32769), RangeError);
  EXPECT_THROW(CheckedNarrow<std::uint16_t>(-1), RangeError);
  // 2^31 is one past the int32 maximum; the uint32 maximum does not fit either, although both
  // types have 32 bits.
  EXPECT_THROW(CheckedNarrow<std::int32_t>(std::int64_t{1} << 31), RangeError);
  EXPECT_THROW(CheckedNarrow<std::int32_t>(std::numeric_limits<std::uint32_t>::max()), RangeError);
}

TEST(CheckedArithmetic, RaisesOnOverflowOnly) {
  EXPECT_EQ(CheckedAdd(kMax32 - 1, 1), kMax32);
  EXPECT_EQ(CheckedAdd(kMin32, kMax32), -1);
  EXPECT_EQ(CheckedSub(-kMax32, 1), kMin32);
  // -65536 * 32768 is exactly -2^31 and just fits, while 65536 * 32768 = 2^31 below overflows by
  // one.
  EXPECT_EQ(CheckedMul(-65536, 32768), kMin32);
  // 46340² = 2147395600 fits; 46341² = 2147488281 exceeds 2147483647.
  EXPECT_EQ(CheckedMul(46340, 46340), 2147395600);
  EXPECT_THROW(CheckedAdd(kMax32, 1), RangeError);
  EXPECT_THROW(CheckedAdd(kMin32, -1), RangeError);
  EXPECT_THROW(CheckedSub(kMin32, 1), RangeError);
  // 0 - kMin32 and kMin32 * -1 would both be 2^31.
  EXPECT_THROW(CheckedSub(0, kMin32), RangeError);
  EXPECT_THROW(CheckedMul(65536, 32768), RangeError);
  EXPECT_THROW(CheckedMul(46341, 46341), RangeError);
  EXPECT_THROW(CheckedMul(kMin32, -1), RangeError);
  // 30000 + 30000 = 60000 exceeds the int16_t maximum of 32767; the explicit template argument
  // sets the type.
  EXPECT_THROW(CheckedAdd<std::int16_t>(30000, 30000), RangeError);
}

TEST(CheckedArithmetic, MessageNamesTheOperation) {
  try {
    CheckedAdd(kMax32, 2);
    FAIL() << "no exception";
  } catch (const RangeError& e) {
    // Both operands appear in decimal, with the operator between them.
    EXPECT_STREQ(e.what(), "Integer overflow: 2147483647 + 2");
  }
}

}  // namespace
}  // namespace vel
