#include "data/decimal_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace vel::data {
namespace {

// What from_chars reads from the whole text, as bits; false when it refuses
// the text or stops before its end.
bool FromChars(const std::string& text, std::uint64_t& bits) {
  double d = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  bits = std::bit_cast<std::uint64_t>(d);
  return true;
}

// Reads `text` both ways. When `mustRead`, the fast reader must take it;
// whenever it takes it, the bits must be those of from_chars.
void ExpectAsFromChars(const std::string& text, bool mustRead) {
  double fast = 0;
  const bool read = ReadDecimalDouble(text.data(), text.data() + text.size(), fast);
  if (mustRead) {
    EXPECT_TRUE(read) << text;
  }
  // Read as the start of a longer text, it ends where the text ends exactly
  // when the text alone is read, with the same value.
  // (Long enough for the reading of the usual form sixteen bytes at a time.)
  const std::string longer = text + "\"0123456789012345678901234567890123456789012345678901234567890\"/>";
  double prefix = 0;
  const char* end = ReadDecimalPrefix(longer.data(), longer.data() + longer.size(), prefix);
  EXPECT_EQ(end == longer.data() + text.size(), read) << text;
  if (read && end == longer.data() + text.size()) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(prefix), std::bit_cast<std::uint64_t>(fast)) << text;
  }
  if (!read) return;
  std::uint64_t expected = 0;
  ASSERT_TRUE(FromChars(text, expected)) << text << " was read but from_chars refuses it";
  EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), expected) << text << ": " << fast;
}

TEST(DecimalDoubleTest, ReadsPlainFormsAsFromCharsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool read;
  };
  const Case cases[] = {
      {"0", true},
      {"-0", true},  // negative zero, as from_chars
      {"0.000", true},
      {"-25.23129578238892", true},
      {"12.34567890123456", true},
      {"0.0001234567890123456", true},          // 16 digits after four zeros
      {"9007199254740993", true},               // 2^53 + 1: a tie, to even (2^53)
      {"9007199254740995", true},               // 2^53 + 3: a tie, to even (2^53 + 4)
      {"9007199254740993.0", true},
      {"18014398509481986", true},              // 2^54 + 2: a tie, to even
      {"18014398509481990", true},              // 2^54 + 6: a tie, to even (2^54 + 8)
      {"18014398509481987", true},              // just above a tie
      {"9999999999999999999", true},            // 19 digits
      {"0.9999999999999999999", true},
      {"1.7976931348623157e308", false},        // beyond the exponents read here
      {"4.9e-324", false},
      {"1e-27", true},
      {"1e-28", false},
      {"9999999999999999999e55", true},         // about 1e74
      {"1e56", false},
      {"1.5e+16", true},
      {"1e-05", true},
      {"2.5E3", true},
      {"00000000000000000000000001.5", true},   // leading zeros do not count
      {"1.0000000000000000000", false},         // 20 significant digits
      {"18446744073709551615", false},          // 20 digits
      {"12345678901234567890", false},
      {"", false},
      {"-", false},
      {".5", false},
      {"5.", false},
      {"1e", false},
      {"1e+", false},
      {"1e12345", false},
      {"+1", false},                            // the caller drops a plus sign
      {"--1", false},
      {"1.2.3", false},
      {"1,5", false},
      {"inf", false},
      {"nan", false},
      {"0x10", false},
      {"12a", false},
      {"12345678\xBA", false},                 // bytes above 127 are no digits
      {"1.5\xFF", false},
      {"123456789012.5\x80", false},
      {"1234567/", false},
      {"1234567:", false},
      {" 1", false},
      {"1 ", false},
  };
  for (const Case& c : cases) {
    double d = -1;
    const bool read = ReadDecimalDouble(c.text, c.text + std::char_traits<char>::length(c.text), d);
    EXPECT_EQ(read, c.read) << c.text;
    ExpectAsFromChars(c.text, c.read);
  }
}

// Values exactly halfway between two neighbouring doubles, and the texts one
// unit in their last digit above and below: an odd 54-bit integer n lies
// halfway between two doubles, and so does n * 2^k (written as an integer)
// and n / 2^j (n * 5^j with j decimals).
TEST(DecimalDoubleTest, RoundsTiesToEvenAndTheirNeighboursToNearest) {
  std::mt19937_64 random(7);
  int checked = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::uint64_t n = (std::uint64_t{1} << 53) | (random() & ((std::uint64_t{1} << 53) - 1)) | 1;
    for (int k = 0; k <= 9; ++k) {
      const unsigned __int128 v = static_cast<unsigned __int128>(n) << k;
      if (v >= static_cast<unsigned __int128>(10000000000000000000ull)) break;
      const std::uint64_t tie = static_cast<std::uint64_t>(v);
      for (std::uint64_t t : {tie - 1, tie, tie + 1}) {
        ExpectAsFromChars(std::to_string(t), true);
        const std::string s = std::to_string(t);
        ExpectAsFromChars(s.substr(0, 1) + "." + s.substr(1) + "e" + std::to_string(s.size() - 1), true);
        ++checked;
      }
    }
    std::uint64_t scaled = n;
    for (int j = 1; j <= 3; ++j) {
      scaled *= 5;
      for (std::uint64_t t : {scaled - 1, scaled, scaled + 1}) {
        std::string s = std::to_string(t);
        ExpectAsFromChars(s.substr(0, s.size() - j) + "." + s.substr(s.size() - j), true);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50000);
}

// Every double written with 1 to 19 significant digits, in fixed and
// exponential form, over the whole range the reader takes.
TEST(DecimalDoubleTest, ReadsWrittenDoublesAsFromChars) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-26.0, 73.0);
  std::uniform_int_distribution<int> precision(1, 19);
  char text[64];
  for (int i = 0; i < 200000; ++i) {
    const double value = std::pow(10.0, exponent(random)) * (random() & 1 ? -1 : 1);
    const int digits = precision(random);
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    std::string s = text;
    // q = the printed exponent less the digits after the point.
    const int q = std::stoi(s.substr(s.find('e') + 1)) - (digits - 1);
    ExpectAsFromChars(s, q >= -27 && q <= 55);
    if (std::fabs(value) < 1e15 && std::fabs(value) >= 1e-4) {
      std::snprintf(text, sizeof text, "%.*g", digits, value);
      ExpectAsFromChars(text, false);
    }
  }
}

// Random digit strings with the point anywhere and any exponent: the fast
// reader takes exactly those within its bounds and reads them as from_chars.
TEST(DecimalDoubleTest, ReadsRandomDigitStringsWithinItsBounds) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 300000; ++i) {
    const int length = 1 + static_cast<int>(random() % 19);
    std::string digits;
    for (int d = 0; d < length; ++d) digits.push_back(static_cast<char>('0' + random() % 10));
    if (random() % 4 == 0) digits[0] = '9';
    const int point = static_cast<int>(random() % static_cast<unsigned>(length));  // digits before it
    const int x = static_cast<int>(random() % 120) - 45;
    std::string text = (random() & 1 ? "-" : "") + digits.substr(0, point == 0 ? 1 : point);
    const int decimals = length - (point == 0 ? 1 : point);
    if (decimals > 0) text += "." + digits.substr(point == 0 ? 1 : point);
    text += "e" + std::to_string(x);
    const int q = x - decimals;
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    ExpectAsFromChars(text, zero || (q >= -27 && q <= 55));
  }
}

// Fixed forms as the writer writes them, with up to eight digits before the
// point (or "0") and leading zeros after it: the fast reader takes exactly
// those of at most 19 significant digits whose exponent q is in its bounds.
TEST(DecimalDoubleTest, ReadsRandomFixedFormsWithinItsBounds) {
  std::mt19937_64 random(17);
  auto digitString = [&](int length, bool leadingNonZero) {
    std::string d;
    for (int i = 0; i < length; ++i) d.push_back(static_cast<char>('0' + random() % 10));
    if (leadingNonZero && length > 0 && d[0] == '0') d[0] = '1' + static_cast<char>(random() % 9);
    return d;
  };
  for (int i = 0; i < 300000; ++i) {
    const int integerDigits = static_cast<int>(random() % 9);  // 0: "0"
    const int zeros = static_cast<int>(random() % 16);
    const int digits = 1 + static_cast<int>(random() % 20);
    const std::string integer = integerDigits == 0 ? "0" : digitString(integerDigits, true);
    std::string fraction = std::string(static_cast<std::size_t>(zeros), '0') + digitString(digits, random() % 2);
    if (random() % 8 == 0) fraction = std::string(fraction.size(), '0');
    const std::string text = (random() & 1 ? "-" : "") + integer + "." + fraction;
    const std::size_t firstSignificant = fraction.find_first_not_of('0');
    const bool zero = integerDigits == 0 && firstSignificant == std::string::npos;
    const int significant = integerDigits != 0 ? integerDigits + static_cast<int>(fraction.size())
                                               : static_cast<int>(fraction.size() - std::min(firstSignificant, fraction.size()));
    const int q = -static_cast<int>(fraction.size());
    ExpectAsFromChars(text, zero || (significant <= 19 && q >= -27));
  }
}

}  // namespace
}  // namespace vel::data
