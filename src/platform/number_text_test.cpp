/*
 * Tests the number-text conversions: strict parsing of 32-bit integers and doubles, integer
 * failures sorted by kind, number formatting in general, fixed, right-aligned and pattern forms,
 * and the current FormatSettings that the forms without a settings argument read. Parse tests set
 * the output variable to a sentinel first and check it afterwards, so a failed parse must leave
 * the output untouched. Formatting tests pass their settings explicitly, except the tests of the
 * current settings. Those tests use ScopedFormatSettings, which installs settings for its lifetime
 * and puts the previous ones back.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace vel {
namespace {

const FormatSettings kPoint{".", ","};
const FormatSettings kGerman{",", "."};

// NaN and the infinities are rejected by the parsers but still formatted, as "NAN", "INF" and
// "-INF".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Text to number --------------------------------------------------------

TEST(TryStrToIntSafe, AcceptsDecimalWholeNumbersInThe32BitRange) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"0", 0},
      {"123", 123},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"+5", 5},
      {"-0", 0},
      {"007", 7},
      {"  42 ", 42},
      {"\t-7\t", -7},
      {"00000000000000000000012", 12},
  };
  for (const auto& c : cases) {
    // -99 is a sentinel: every case must succeed and overwrite it, including those whose result is
    // 0.
    std::int32_t value = -99;
    EXPECT_TRUE(TryStrToIntSafe(c.text, value)) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
  }
}

// Rejected inputs include values one past either end of the range, fractions, exponents, grouping,
// hex, doubled or detached signs, a lone sign and inner blanks. Blanks only around the number and
// one optional sign are allowed.
TEST(TryStrToIntSafe, RejectsEverythingElseAndKeepsTheValue) {
  const std::vector<const char*> texts = {
      "",    "   ", "2147483648", "-2147483649", "99999999999999999999",
      "1.0", "1,0", "1e3",        "1,000",       "0x10",
      "$10", "12a", "+-1",        "- 1",         "--1",
      "+",   "-",   "1 2",        "١٢",
  };
  for (const char* text : texts) {
    std::int32_t value = 77;
    EXPECT_FALSE(TryStrToIntSafe(text, value)) << text;
    EXPECT_EQ(value, 77) << text;
  }
}

// OutOfRange marks well-formed digits that overflow; NotANumber marks malformed text.
// "99999999999999999999x" is NotANumber, so the form of the whole text is checked before the
// range. Only failures must keep the sentinel 77.
TEST(StrToIntChecked, TellsNumbersBeyondTheRangeFromNonNumbers) {
  using R = IntTextResult;
  struct Case {
    const char* text;
    R expected;
  };
  const std::vector<Case> cases = {
      {"2147483647", R::Ok},
      {"-2147483648", R::Ok},
      {" +12 ", R::Ok},
      {"2147483648", R::OutOfRange},
      {"-2147483649", R::OutOfRange},
      {"+99999999999999999999", R::OutOfRange},
      {" 3000000000\t", R::OutOfRange},
      {"99999999999999999999x", R::NotANumber},
      {"1e10", R::NotANumber},
      {"", R::NotANumber},
      {"-", R::NotANumber},
      {"1.5", R::NotANumber},
  };
  for (const auto& c : cases) {
    std::int32_t value = 77;
    EXPECT_EQ(StrToIntChecked(c.text, value), c.expected) << c.text;
    if (c.expected != R::Ok) {
      EXPECT_EQ(value, 77) << c.text;
    }
  }
}

// With a comma as the decimal separator, the integer or fraction digits may be missing (",5",
// "5,"). Either exponent letter and an exponent sign are accepted. A long mantissa rounds to the
// nearest double.
TEST(TryStrToFloatSafe, ReadsWithTheGivenDecimalSeparator) {
  struct Case {
    const char* text;
    double expected;
  };
  const std::vector<Case> german = {
      {"1,5", 1.5},
      {"-0,25", -0.25},
      {"1e3", 1000.0},
      {"1,5E-2", 0.015},
      {",5", 0.5},
      {"5,", 5.0},
      {" +2,5 ", 2.5},
      {"\t3\t", 3.0},
      {"0,1", 0.1},
      {"-0", -0.0},
      {"1E+2", 100.0},
      {"3,14159265358979323846264338327950288", 3.141592653589793},
      {"1,7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const auto& c : german) {
    double value = -99;
    EXPECT_TRUE(TryStrToFloatSafe(c.text, value, kGerman)) << c.text;
    // The exact comparison treats -0.0 as equal to 0.0, so the sign from "-0" is not checked here;
    // the underflow test checks a sign with signbit.
    EXPECT_EQ(value, c.expected) << c.text;
  }
  double value = -99;
  EXPECT_TRUE(TryStrToFloatSafe("1.5", value, kPoint));
  EXPECT_EQ(value, 1.5);
  EXPECT_TRUE(TryStrToFloatSafe("2٫5", value, FormatSettings{"٫", ""}));  // two-byte separator
  EXPECT_EQ(value, 2.5);
}

// The point of another locale, repeated separators, spellings of NaN and infinity, hex floats,
// trailing units and exponents past the double range all fail. Overflow is a failure, unlike
// underflow.
TEST(TryStrToFloatSafe, RejectsNonNumbersOutOfRangeAndSeparatorsOfTheWrongKind) {
  const std::vector<const char*> german = {
      "",    " ",     ",",   "e5",      "1e",        "1e+",   "1.5",   "1.000,5", "1,5,5",
      "1 5", "nan",   "NaN", "inf",     "-Infinity", "0x1p3", "1e400", "-1e400",  "1e99999999999999999999",
      "++1", "1,5 m", "1;5", "1,5e2,5",
  };
  for (const char* text : german) {
    double value = 42.0;
    EXPECT_FALSE(TryStrToFloatSafe(text, value, kGerman)) << text;
    EXPECT_EQ(value, 42.0) << text;
  }
  double value = 42.0;
  EXPECT_FALSE(TryStrToFloatSafe("1,5", value, kPoint));  // thousands separator of a point locale
  // A 1 followed by 400 zeros is about 1e400, past the double range: it fails with no exponent
  // written.
  EXPECT_FALSE(TryStrToFloatSafe("1" + std::string(400, '0'), value, kPoint));
  EXPECT_EQ(value, 42.0);
}

// Underflow is not an error: a value too small for a double reads as zero and keeps its sign.
TEST(TryStrToFloatSafe, ValuesBelowTheDoubleRangeReadAsZero) {
  double value = 42.0;
  EXPECT_TRUE(TryStrToFloatSafe("1e-400", value, kPoint));
  EXPECT_EQ(value, 0.0);
  EXPECT_TRUE(TryStrToFloatSafe("-0." + std::string(400, '0') + "1", value, kPoint));
  EXPECT_EQ(value, 0.0);
  EXPECT_TRUE(std::signbit(value));
  EXPECT_TRUE(TryStrToFloatSafe("5e-324", value, kPoint));  // the smallest subnormal still reads
  EXPECT_EQ(value, std::numeric_limits<double>::denorm_min());
}

// Nesting shows that leaving the inner scope brings back the outer point settings, not some
// default.
TEST(FormatSettingsTest, CurrentSettingsDriveTheOneArgumentFormsAndAreRestored) {
  ScopedFormatSettings point(kPoint);
  double value = 0;
  EXPECT_FALSE(TryStrToFloatSafe("1,5", value));
  {
    ScopedFormatSettings german(kGerman);
    EXPECT_TRUE(TryStrToFloatSafe("1,5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(FloatToStr(1.5), "1,5");
    // Width 6 with 2 decimals: "1,50" has four characters, so two blanks are added on the left.
    EXPECT_EQ(FloatToStrRight(6, 2, 1.5), "  1,50");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
  }
  EXPECT_FALSE(TryStrToFloatSafe("1,5", value));
  EXPECT_EQ(FloatToStr(1.5), "1.5");
}

// Refused: an empty decimal separator, a digit, two equal separators, the exponent letter, a blank
// and a sign. An empty thousands separator is allowed. Each refusal throws std::invalid_argument.
TEST(FormatSettingsTest, UnusableSeparatorsAreRefused) {
  const FormatSettings before = CurrentFormatSettings();
  for (const FormatSettings& bad :
       {FormatSettings{"", ","}, FormatSettings{"1", ""}, FormatSettings{",", ","}, FormatSettings{"e", ""},
        FormatSettings{" ", ""}, FormatSettings{"-", ""}}) {
    EXPECT_THROW(SetCurrentFormatSettings(bad), std::invalid_argument) << bad.decimal_separator;
  }
  // Refused settings never replace the current ones.
  EXPECT_EQ(CurrentFormatSettings(), before);
}

// ---- Number to text --------------------------------------------------------

struct FormatCase {
  double value;
  const char* expected;
};

// Up to 15 significant digits, with trailing zeros dropped. The scientific form "E" has no plus
// sign and no padded exponent; the cases use it from 1e15 up and below 0.00001 (1E-6 but 0.00001).
// 0.1 + 0.2 prints "0.3" because 15 digits hide the binary error. -0.0 prints "0".
TEST(FloatToStr, GeneralFormatWithFifteenSignificantDigits) {
  const std::vector<FormatCase> cases = {
      {0.0, "0"},
      {-0.0, "0"},
      {3.0, "3"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {-1.5, "-1.5"},
      {100.0, "100"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345.0, "123456789012345"},
      {100000000000002.5, "100000000000003"},  // an exact half at the 16th digit goes away from zero
      {999999999999999.9, "1E15"},             // rounds up to 16 integer digits
      {1e15, "1E15"},
      {1e20, "1E20"},
      {-1.25e100, "-1.25E100"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {0.000001, "1E-6"},
      {1.5e-7, "1.5E-7"},
      {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value, kPoint), c.expected) << c.value;
  EXPECT_EQ(FloatToStr(-1.5e-7, kGerman), "-1,5E-7");
  // FloatToStr never groups digits, whatever thousands separator the settings hold.
  EXPECT_EQ(FloatToStr(1234567.25, kGerman), "1234567,25");  // no grouping
}

struct FixedCase {
  double value;
  int precision;
  int decimals;
  const char* expected;
};

// FloatToStrF(value, precision, decimals) rounds once, at the coarser of the precision-th
// significant digit and the decimals-th decimal, then pads with zeros to `decimals`. Example
// 123.456, 4, 2: four digits round at the first decimal to 123.5, which is padded to "123.50".
// Precision above 15 is clamped to 15 and decimals above 18 to 18. A result of zero has no minus
// sign.
TEST(FloatToStrF, FixedNotationRoundedOnceAtTheCoarserPosition) {
  const std::vector<FixedCase> cases = {
      {123.456, 4, 2, "123.50"},  // four significant digits, then filled up to two decimals
      {1.2349, 4, 2, "1.23"},     // two decimals are coarser than four digits
      {3.14159, 7, 2, "3.14"},
      {0.125, 4, 2, "0.13"},  // exact half: away from zero
      {-0.125, 4, 2, "-0.13"},
      {2.675, 4, 2, "2.67"},  // binary value lies below the half
      {1.005, 4, 2, "1.00"},
      {2.5, 1, 0, "3"},
      {-2.5, 1, 0, "-3"},
      {0.5, 1, 0, "1"},
      {0.96, 1, 2, "1.00"},
      {9999.4, 4, 2, "9999.00"},
      {0.000123456, 3, 5, "0.00012"},
      {0.000123456, 3, 8, "0.00012300"},
      {5.0, 3, 0, "5"},
      {0.0, 5, 2, "0.00"},
      {-0.0, 5, 2, "0.00"},
      {-0.001, 5, 2, "0.00"},  // rounds to zero: no minus sign
      {-0.006, 5, 2, "-0.01"},
      {1.0 / 3, 20, 18, "0.333333333333333000"},  // precision clamped to 15
      {1.5, 5, 25, "1.500000000000000000"},       // decimals clamped to 18
      {kNaN, 7, 2, "NAN"},
      {-kInf, 7, 2, "-INF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrF(c.value, c.precision, c.decimals, kPoint), c.expected)
        << c.value << " " << c.precision << "," << c.decimals;
  }
}

// When the integer part has more digits than `precision`, the mantissa is rounded to `precision`
// digits, trailing zeros are dropped and `decimals` is ignored: 123456 with precision 4 gives
// 1.235E5.
TEST(FloatToStrF, MoreIntegerDigitsThanPrecisionGiveScientificForm) {
  const std::vector<FixedCase> cases = {
      {123456.0, 4, 2, "1.235E5"}, {123.0, 2, 0, "1.2E2"},
      {125.0, 2, 0, "1.3E2"},  // exact halves at a tens position go away from zero too
      {145.0, 2, 0, "1.5E2"},      {-145.0, 2, 0, "-1.5E2"},
      {9999.7, 4, 2, "1E4"},  // the rounding adds the fifth integer digit
      {1e300, 15, 2, "1E300"},     {1e16, 15, 4, "1E16"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrF(c.value, c.precision, c.decimals, kPoint), c.expected)
        << c.value << " " << c.precision << "," << c.decimals;
  }
  EXPECT_EQ(FloatToStrF(123456.0, 4, 2, kGerman), "1,235E5");
}

// Halves whose rounding carries through the digits, values on both sides of
// 1e15 (the largest integer part written from one fixed conversion) and
// values below 1 whose precision, not their decimals, sets the rounding.
TEST(FloatToStrF, CarriesAndTheEdgesOfTheFixedForm) {
  const std::vector<FixedCase> cases = {
      {9.5, 2, 0, "10"},        // the carry makes a new leading digit
      {9.5, 1, 0, "1E1"},       // ... one more than the precision allows
      {0.9375, 4, 3, "0.938"},  // exact half behind the third decimal
      {99.875, 4, 2, "99.88"},
      {-0.0625, 3, 3, "-0.063"},
      {999999999999999.5, 15, 0, "1E15"},  // the half carries to a sixteenth digit
      {999999999999999.0, 15, 2, "999999999999999.00"},
      {1e15, 15, 2, "1E15"},
      {0.5, 1, 3, "0.500"},  // one significant digit, then filled up to three decimals
      {0.05, 1, 3, "0.050"},
      {0.0625, 2, 4, "0.0630"},      // two significant digits; the half at the fourth decimal
      {5e-324, 15, 7, "0.0000000"},  // the smallest subnormal
      {-5e-324, 15, 7, "0.0000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrF(c.value, c.precision, c.decimals, kPoint), c.expected)
        << c.value << " " << c.precision << "," << c.decimals;
    // The "x;" prefix checks that AppendFloatToStrF keeps what the string already holds and
    // appends the same text FloatToStrF returns.
    std::string appended = "x;";
    AppendFloatToStrF(appended, c.value, c.precision, c.decimals, kGerman);
    EXPECT_EQ(appended, "x;" + FloatToStrF(c.value, c.precision, c.decimals, kGerman));
  }
}

// In these cases the width also acts as the precision: width 4 gives 123.456 four digits
// ("123.50"), and width 9 gives 123456789012 nine digits in scientific form. Text already as long
// as the width gets no blanks.
TEST(FloatToStrRight, PadsWithBlanksOnTheLeftToTheWidth) {
  struct Case {
    int width;
    int decimals;
    double value;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {7, 2, 3.14159, "   3.14"}, {4, 2, 123.456, "123.50"},  // already longer than the width
      {4, 2, 1.2349, "1.23"},     {6, 2, 1.2349, "  1.23"},
      {8, 3, -1.5, "  -1.500"},   {6, 2, -0.001, "  0.00"},
      {6, 2, -0.0, "  0.00"},     {3, 0, 5.0, "  5"},
      {4, 2, 0.125, "0.13"},      {9, 2, 123456789012.0, "1.23456789E11"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToStrRight(c.width, c.decimals, c.value, kPoint), c.expected)
        << c.width << "," << c.decimals << " " << c.value;
  }
  EXPECT_EQ(FloatToStrRight(100, 0, 1.0, kPoint), std::string(41, ' ') + "1");  // at most 41 blanks
  EXPECT_EQ(FloatToStrRight(7, 2, 3.14159, kGerman), "   3,14");
  // The width counts characters, not bytes, of a separator outside ASCII.
  EXPECT_EQ(FloatToStrRight(6, 2, 1.5, FormatSettings{"·", ""}), "  1·50");
}

// In a pattern, '0' forces a digit and '#' allows one; ',' in the integer part turns on grouping
// with the thousands separator. Up to three ';' sections apply to positive, negative and zero
// values. The zero section is used when the value rounds to zero (-0.01 under "0.0"). A negative
// section is written without a minus sign, and an empty one falls back to the first section with a
// minus. Text in single or double quotes is copied as it stands, ';' included. An empty pattern
// gives the FloatToStr form.
TEST(FormatFloat, DisplayFormatsOfTheDataViews) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"0.00", 0.125, "0.13"},
      {"0.00", 2.675, "2.67"},
      {"0.00", 1.5, "1.50"},
      {"0.00", -1.5, "-1.50"},
      {"0.00", 0.0, "0.00"},
      {"0.00", -0.001, "0.00"},
      {"0.0", 0.05, "0.1"},
      {"0.000", 1.0005, "1.000"},         // 1.0005 is stored slightly below the half
      {"0.0000", 123.45675, "123.4567"},  // stored as 123.456749999...
      {"0.0000000", 0.1, "0.1000000"},
      {"0.0000000", -9.80665, "-9.8066500"},
      {"0.00000", 0.001, "0.00100"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.4, "0"},
      {"0", -0.4, "0"},
      {"0", 12345678901234567.0, "12345678901234568"},
      {"000", 7.0, "007"},
      {"#.##", 0.5, ".5"},
      {".00", 1.5, "1.50"},
      {"0.##", 1.5, "1.5"},
      {"0.##", 1.0, "1"},
      {"#", 0.0, ""},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"#,##0", 999.5, "1,000"},
      {"#,##0", -12.0, "-12"},
      {"0.0;(0.0)", -1.25, "(1.3)"},
      {"0.0;(0.0);'zero'", 0.0, "zero"},
      {"0.0;(0.0);'zero'", -0.01, "zero"},
      {"0.0;;'zero'", -2.0, "-2.0"},
      {"0;0;0;'x'", 0.0, "0"},
      {"0.00 'm/s'", 1.234, "1.23 m/s"},
      {"\"x=\"0.0", 2.0, "x=2.0"},
      {"'a;b'0", 5.0, "a;b5"},
      {"0.00 m", 1.0, "1.00 m"},
      {"", 1.5, "1.5"},
      {"0.00", 1e18, "1E18"},
      {"0.00", kNaN, "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value, kPoint), c.expected) << c.format;
  EXPECT_EQ(FormatFloat("#,##0.00", -1234567.891, kGerman), "-1.234.567,89");
  // The thousands separator may be more than one byte. An empty one turns off grouping even when
  // the pattern has ','.
  EXPECT_EQ(FormatFloat("#,##0", 1234567.0, FormatSettings{",", "\u00A0"}), "1\u00A0234\u00A0567");
  EXPECT_EQ(FormatFloat("#,##0", 1234567.0, FormatSettings{",", ""}), "1234567");
}

// StrToFloatComma reads only the leading number, taking ',' or '.' as the decimal point, and gives
// 0 when none starts the text. The cases show the number must start with a digit or '-' (".5" and
// "+2" give 0). Reading stops at a second separator ("1,2,3" gives 1.2), and an incomplete
// exponent is ignored ("7,5e" gives 7.5).
TEST(StrToFloatCommaTest, LeadingNumberWithCommaOrPoint) {
  const std::pair<const char*, double> cases[] = {
      {"12,5", 12.5}, {"12.5", 12.5}, {"  -3,25  ", -3.25}, {"", 0.0},         {"-", 0.0},
      {"abc", 0.0},   {".5", 0.0},    {"+2", 0.0},          {"12.5 m", 12.5},  {"1e3", 1000.0},
      {"7,5e", 7.5},  {"1,2,3", 1.2}, {"0", 0.0},           {"-0,001", -0.001}};
  for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(StrToFloatComma(text), value) << "'" << text << "'";
}

}  // namespace
}  // namespace vel
