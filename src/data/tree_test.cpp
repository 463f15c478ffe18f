#include "data/tree.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "platform/errors.h"

namespace vel::data {
namespace {

TEST(Value, AsIntRoundsHalfToEvenInEveryRoundingModeAndRaisesOutOfRange) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInf = std::numeric_limits<double>::infinity();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    EXPECT_EQ(Value::Float(2.5).AsInt(), 2) << mode;
    EXPECT_EQ(Value::Float(3.5).AsInt(), 4) << mode;
    EXPECT_EQ(Value::Float(-2.5).AsInt(), -2) << mode;
    EXPECT_EQ(Value::Float(2.4).AsInt(), 2) << mode;
    EXPECT_EQ(Value::Float(-7.6).AsInt(), -8) << mode;
  }
  std::fesetround(FE_TONEAREST);
  // Out of the 64-bit range: an error, never 0.
  for (double d : {kNaN, kInf, -kInf, 9.3e18, -9.3e18})
    EXPECT_THROW(Value::Float(d).AsInt(), RangeError) << d;
  EXPECT_THROW(Value::Text("99999999999999999999").AsInt(), RangeError);
  // Loose reads stay loose: a null and a text that is no number give 0.
  EXPECT_EQ(Value().AsInt(), 0);
  EXPECT_EQ(Value::Text("abc").AsInt(), 0);
  EXPECT_EQ(Value::Text("-9223372036854775808").AsInt(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Value::Int(5).AsInt(), 5);
}

}  // namespace
}  // namespace vel::data
