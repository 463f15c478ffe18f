// Checked conversions and integer arithmetic.
//
// Every limit broken here raises vel::RangeError instead of producing an
// undefined or silently wrapped value: a NaN or an out-of-range double turned
// into an integer, a value narrowed into a type it does not fit, an integer
// sum, difference or product that overflows. The error ends the operation and
// reaches the application-wide handler.
//
// Floating-point values become whole numbers by rounding to the nearest with
// halves to the even neighbour (RoundHalfEven), or by cutting the fraction off
// (Trunc). Both take the integer type as template argument, 32-bit by default:
//   int32_t n = RoundHalfEven(x);            int64_t m = Trunc<int64_t>(x);
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/errors.h"

namespace vel {

namespace checked_detail {

[[noreturn]] inline void ThrowNotRepresentable(const char* operation, double value, int digits,
                                               bool is_signed) {
  std::string text = std::isnan(value) ? std::string("NaN") : std::to_string(value);
  throw RangeError(std::string("Range check error: ") + operation + " of " + text + " does not fit a" +
                   (is_signed ? " signed " : "n unsigned ") + std::to_string(digits + (is_signed ? 1 : 0)) +
                   "-bit integer");
}

template <std::integral Int>
Int ToIntegerChecked(const char* operation, double original, double whole) {
  // whole is integral (or NaN/inf). The range test is done in double: both
  // bounds are powers of two and therefore exact, so no cast of an
  // unrepresentable value ever happens.
  constexpr int kDigits = std::numeric_limits<Int>::digits;
  const double upper = std::ldexp(1.0, kDigits);  // exclusive
  const double lower = std::is_signed_v<Int> ? -upper : 0.0;
  if (!(whole >= lower && whole < upper)) {
    ThrowNotRepresentable(operation, original, kDigits, std::is_signed_v<Int>);
  }
  return static_cast<Int>(whole);
}

}  // namespace checked_detail

// x rounded to the nearest whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2). Independent of the floating-point
// environment's rounding mode. Raises RangeError for NaN, infinities and
// results outside Int.
namespace checked_detail {

// RoundHalfEven beyond 2^62 in magnitude, NaN and infinities included.
template <std::integral Int>
[[gnu::noinline]] Int RoundHalfEvenWide(double x) {
  // x - trunc(x) is exact (Sterbenz), so a tie is recognised exactly.
  const double toward_zero = std::trunc(x);
  double whole = std::round(x);  // halves away from zero
  if (std::fabs(x - toward_zero) == 0.5 && std::fmod(toward_zero, 2.0) == 0.0) whole = toward_zero;
  return ToIntegerChecked<Int>("rounding", x, whole);
}

}  // namespace checked_detail

template <std::integral Int = std::int32_t>
inline Int RoundHalfEven(double x) {
  // Below 2^62 in magnitude (every pixel and count) in 64-bit integers: the
  // conversion truncates, and x - t is exact (below 2^53 by Sterbenz, above
  // it x is whole), so a tie is recognised exactly without a library call.
  if (!(std::fabs(x) < 0x1p62)) [[unlikely]]
    return checked_detail::RoundHalfEvenWide<Int>(x);
  std::int64_t t = static_cast<std::int64_t>(x);
  const double fraction = x - static_cast<double>(t);
  if (fraction > 0.5 || (fraction == 0.5 && (t & 1) != 0))
    ++t;
  else if (fraction < -0.5 || (fraction == -0.5 && (t & 1) != 0))
    --t;
  if (!std::in_range<Int>(t)) [[unlikely]]
    checked_detail::ThrowNotRepresentable("rounding", x, std::numeric_limits<Int>::digits,
                                          std::is_signed_v<Int>);
  return static_cast<Int>(t);
}

// x with its fraction cut off (towards zero: 2.9 -> 2, -2.9 -> -2). Raises
// RangeError for NaN, infinities and results outside Int.
template <std::integral Int = std::int32_t>
Int Trunc(double x) {
  return checked_detail::ToIntegerChecked<Int>("truncation", x, std::trunc(x));
}

// value converted to To; raises RangeError when To cannot hold it (storing
// 40000 into an int16_t, -1 into an unsigned type).
template <std::integral To, std::integral From>
constexpr To CheckedNarrow(From value) {
  if (!std::in_range<To>(value)) {
    throw RangeError("Range check error: " + std::to_string(value) + " does not fit a" +
                     (std::is_signed_v<To> ? " signed " : "n unsigned ") +
                     std::to_string(std::numeric_limits<To>::digits + (std::is_signed_v<To> ? 1 : 0)) +
                     "-bit integer");
  }
  return static_cast<To>(value);
}

namespace checked_detail {

template <std::integral T>
[[noreturn]] void ThrowOverflow(T a, const char* op, T b) {
  throw RangeError("Integer overflow: " + std::to_string(a) + " " + op + " " + std::to_string(b));
}

}  // namespace checked_detail

// a + b, a - b, a * b in the type T of both operands; raise RangeError when
// the exact result does not fit T.
template <std::integral T>
constexpr T CheckedAdd(T a, T b) {
  T result{};
  if (__builtin_add_overflow(a, b, &result)) checked_detail::ThrowOverflow(a, "+", b);
  return result;
}

template <std::integral T>
constexpr T CheckedSub(T a, T b) {
  T result{};
  if (__builtin_sub_overflow(a, b, &result)) checked_detail::ThrowOverflow(a, "-", b);
  return result;
}

template <std::integral T>
constexpr T CheckedMul(T a, T b) {
  T result{};
  if (__builtin_mul_overflow(a, b, &result)) checked_detail::ThrowOverflow(a, "*", b);
  return result;
}

}  // namespace vel
