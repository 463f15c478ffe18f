// Numbers as the user reads and types them.
//
// Every conversion between numbers and user-visible text goes through this
// unit, with the decimal and thousands separators of a FormatSettings. The
// process holds one current FormatSettings: the Qt programs set it once at
// start from the user's locale, tests pin it with ScopedFormatSettings.
// Project files never use it (they have their own invariant writer).
//
// Rounding of decimal digits is done on the exact binary value of the double,
// halves away from zero: 0.125 shown with two decimals is "0.13", while 2.675
// is "2.67" because the double nearest to 2.675 lies below the half.
// Rounding to whole numbers for computations lives in platform/checked.h.
//
// Special values are written "NAN", "INF" and "-INF". A value that rounds to
// zero is written without a minus sign ("0.00", not "-0.00"), -0.0 included.
//
// All functions are pure apart from reading the current settings, never use
// the C library's locale and allocate only the returned string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vel {

// Separators used for numbers shown to and typed by the user, as UTF-8 texts
// (a locale's thousands separator may be a non-breaking space).
struct FormatSettings {
  std::string decimal_separator = ".";
  std::string thousands_separator = ",";  // may be empty: no grouping

  bool operator==(const FormatSettings&) const = default;
};

// The process-wide current settings; "." and "," until set. Set them before
// other threads format numbers: reading and setting are not synchronised.
const FormatSettings& CurrentFormatSettings();

// Replaces the current settings. Raises std::invalid_argument when the
// decimal separator is empty, contains a digit, a sign, 'e'/'E' or a blank,
// or equals the thousands separator.
void SetCurrentFormatSettings(const FormatSettings& settings);

// Sets the current settings for the lifetime of the object and restores the
// previous ones afterwards.
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const FormatSettings& settings);
  ~ScopedFormatSettings();
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings previous_;
};

// ---- Text to number ------------------------------------------------------
// Both functions never raise. On success they store the number and return
// true; on failure they return false and leave value unchanged.
// Accepted: optional blanks (spaces, tabs) before and after, one optional sign
// '+' or '-', then the number. Rejected: empty or blank-only text, anything
// else around the number.

// A decimal whole number in the 32-bit range: "-2147483648" .. "2147483647",
// leading zeros allowed. No hex, no decimal separator, no exponent, no
// thousands separator ("1,000" and "1e3" are false).
bool TryStrToIntSafe(std::string_view text, std::int32_t& value) noexcept;

// TryStrToIntSafe with the reason of a failure: OutOfRange for a text that
// is a whole number in the form above but lies outside the 32-bit range
// ("2147483648", "-99999999999999999999"), NotANumber for everything else.
enum class IntTextResult { Ok, NotANumber, OutOfRange };
IntTextResult StrToIntChecked(std::string_view text, std::int32_t& value) noexcept;

// A decimal number: digits with at most one decimal separator of settings
// (digits may be missing on one side of it: "1," and ",5" on a comma locale),
// optionally followed by an exponent "e" or "E", optional sign, digits.
// The thousands separator is not accepted ("1.000,5" is false on a German
// locale), nor is the other locale's decimal separator, nor "nan", "inf" or
// hex. A value beyond the double range ("1e400") is false; a value too small
// for a double reads as 0 (or the nearest subnormal).
bool TryStrToFloatSafe(std::string_view text, double& value) noexcept;
bool TryStrToFloatSafe(std::string_view text, double& value, const FormatSettings& settings) noexcept;

// The leading number of a text whose first "," counts as a decimal point,
// read with "." as decimal separator whatever the locale: trimmed; 0 when
// empty or not beginning with "-" or a digit; a text that begins like a
// number and goes on with other characters gives the number it begins with
// ("12.5 m" gives 12.5, "-" gives 0).
double StrToFloatComma(std::string_view text);

// ---- Number to text ------------------------------------------------------

// The general number format: value rounded to 15 significant digits, trailing
// zeros and a trailing decimal separator removed. Fixed notation while the
// value has at most 15 digits before the decimal point and is at least
// 0.00001 in magnitude; otherwise scientific as d.dddE<exponent>, the exponent
// without plus sign and leading zeros: 1e20 -> "1E20", 1.5e-7 -> "1.5E-7",
// 0.1 -> "0.1", 3.0 -> "3", 1.0/3 -> "0.333333333333333".
std::string FloatToStr(double value);
std::string FloatToStr(double value, const FormatSettings& settings);

// Fixed notation with precision significant digits and decimals digits after
// the separator, without padding: the value is rounded once, at the coarser of
// the two positions, and the decimals are then filled with zeros up to
// decimals. (4, 2, 123.456) -> "123.50"; (4, 2, 1.2349) -> "1.23";
// (7, 2, 3.14159) -> "3.14"; decimals 0 writes no separator.
// When the rounded value has more digits before the decimal point than
// precision, the value is written in the scientific form of FloatToStr with
// precision significant digits: (4, 2, 123456.0) -> "1.235E5".
// precision is clamped to 1..15 (a double carries no more), decimals to 0..18.
std::string FloatToStrF(double value, int precision, int decimals);
std::string FloatToStrF(double value, int precision, int decimals, const FormatSettings& settings);
// FloatToStrF appended to out, for writers of many numbers: the usual
// numbers (fewer than 16 digits before the point) allocate nothing beyond
// the growth of out.
void AppendFloatToStrF(std::string& out, double value, int precision, int decimals,
                       const FormatSettings& settings);

// FloatToStrF(value, width, decimals) padded with blanks on the left to width
// characters; at most 41 blanks are put in front, a text already width long
// or longer is not padded. (7, 2, 3.14159) -> "   3.14".
std::string FloatToStrRight(int width, int decimals, double value);
std::string FloatToStrRight(int width, int decimals, double value, const FormatSettings& settings);

// A display format of a data view applied to value. The format has up to
// three sections separated by ';': for positive values, for negative values
// and for zero; a missing or empty section falls back to the first, and the
// first section then gets a '-' in front for negative values. A value that
// rounds to zero under the section chosen for its sign uses the zero section
// and gets no sign. Further sections are ignored.
// In a section: '0' is a digit that is always written, '#' one that is
// written only when significant; the first '.' marks the decimal separator
// (written only when decimals follow); any ',' groups the integer part in
// threes with the thousands separator; text in '...' or "..." and every other
// character is copied literally. The integer digits are written where the
// first integer placeholder stands.
//   FormatFloat("0.00", 0.125) -> "0.13"    FormatFloat("0.##", 1.5) -> "1.5"
//   FormatFloat("#,##0.0", 1234.56) -> "1,234.6"
// An empty format, and any value of magnitude 1e18 or more, NaN or infinite,
// gives FloatToStr(value).
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings);

}  // namespace vel
