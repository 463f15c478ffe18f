#include "platform/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace vel {

namespace {

FormatSettings& CurrentSettingsStore() {
  static FormatSettings settings;
  return settings;
}

void ValidateSettings(const FormatSettings& settings) {
  const std::string& sep = settings.decimal_separator;
  if (sep.empty()) throw std::invalid_argument("decimal separator is empty");
  for (char c : sep) {
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' || c == '\t') {
      throw std::invalid_argument("decimal separator \"" + sep + "\" is not usable");
    }
  }
  if (sep == settings.thousands_separator) {
    throw std::invalid_argument("decimal and thousands separator are the same");
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// ---- Decimal digits of a double --------------------------------------------
//
// std::to_chars with a precision rounds the exact binary value correctly, but
// halves to even. A half can only occur when the exact value ends exactly one
// digit behind the rounding position; IsTie finds that case and the caller
// then rounds it away from zero itself.

// True when ax (> 0, finite) lies exactly halfway between two multiples of
// 10^-k (k may be negative: rounding to tens, hundreds, ...).
bool IsTie(double ax, int k) {
  int binary_exponent = 0;
  const double mantissa = std::frexp(ax, &binary_exponent);
  const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));  // exact, in [2^52, 2^53)
  const int trailing = std::countr_zero(bits);
  const std::uint64_t odd = bits >> trailing;
  const int power_of_two = binary_exponent - 53 + trailing;  // ax = odd * 2^power_of_two
  if (k >= 0) {
    // (d + 1/2) * 10^-k = (2d + 1) * 5^-k * 2^-(k+1): a dyadic number exactly
    // when its odd part is a multiple of 5^k, so ax = odd * 2^-(k+1).
    return power_of_two == -(k + 1);
  }
  // (d + 1/2) * 10^j = (2d + 1) * 5^j * 2^(j-1) with j = -k.
  const int j = -k;
  if (power_of_two != j - 1 || j > 22) return false;  // 5^23 exceeds any 53-bit odd part
  std::uint64_t five_power = 1;
  for (int i = 0; i < j; ++i) five_power *= 5;
  return odd % five_power == 0;
}

// Adds one unit of the last digit to a text of digits (and possibly one '.'),
// carrying to the left; prepends '1' when the carry runs out of digits.
void IncrementLastDigit(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Decimal exponent of the leading digit of ax (> 0, finite): floor(log10(ax)).
// Taken from 17 correctly rounded digits; that can only be one too high for a
// value within 5e-18 (relative) below a power of ten, where rounding to at
// most 15 significant digits gives the power of ten anyway.
int DecimalExponent(double ax) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, ax, std::chars_format::scientific, 16);
  const char* e = std::find(buffer, result.ptr, 'e');
  int exponent = 0;
  const char* p = e + 1;
  if (*p == '+') ++p;
  std::from_chars(p, result.ptr, exponent);
  return exponent;
}

// ax (> 0, finite) rounded to `significant` digits (1..17), halves away from
// zero. Result: exactly `significant` digits (trailing zeros kept) and the
// decimal exponent of the first one.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

SignificantDigits RoundSignificant(double ax, int significant) {
  const int k = significant - 1 - DecimalExponent(ax);
  const bool tie = IsTie(ax, k);
  char buffer[48];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, ax, std::chars_format::scientific,
                                    tie ? significant : significant - 1);
  SignificantDigits out;
  const char* e = std::find(buffer, result.ptr, 'e');
  for (const char* p = buffer; p < e; ++p) {
    if (IsDigit(*p)) out.digits.push_back(*p);
  }
  const char* p = e + 1;
  if (*p == '+') ++p;
  std::from_chars(p, result.ptr, out.exponent);
  if (tie) {
    out.digits.pop_back();  // the exact trailing 5
    IncrementLastDigit(out.digits);
    if (static_cast<int>(out.digits.size()) > significant) {  // 9.5 -> 10
      out.digits.pop_back();
      ++out.exponent;
    }
  }
  return out;
}

// ax (>= 0, finite) rounded to k >= 0 decimals, halves away from zero, as
// integer digits (at least "0") and exactly k fraction digits.
struct FixedDigits {
  std::string integer;
  std::string fraction;
  bool IsZero() const {
    return integer.find_first_not_of('0') == std::string::npos &&
           fraction.find_first_not_of('0') == std::string::npos;
  }
};

FixedDigits RoundFixed(double ax, int k) {
  const bool tie = ax > 0 && IsTie(ax, k);
  const int precision = tie ? k + 1 : k;
  // Integer part of a finite double: at most 309 digits.
  std::string text(static_cast<std::size_t>(precision) + 320, '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), ax, std::chars_format::fixed, precision);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  if (tie) {
    text.pop_back();  // the exact trailing 5
    if (!text.empty() && text.back() == '.') text.pop_back();
    IncrementLastDigit(text);
  }
  FixedDigits out;
  const auto point = text.find('.');
  if (point == std::string::npos) {
    out.integer = text;
  } else {
    out.integer = text.substr(0, point);
    out.fraction = text.substr(point + 1);
  }
  return out;
}

// ---- Fixed notation without heap strings ------------------------------------
//
// The common case of FloatToStrF, a value whose integer part has at most 15
// digits, written from one fixed std::to_chars into a stack buffer. Where
// its result could differ from the general path above (values below 1 when
// the precision, not the decimals, limits the rounding; rounding up to one
// digit more than the precision allows) it declines and the general path
// writes the number.

// The binary exponent of ax (> 0, finite) written as odd * 2^exponent.
int OddPartExponent(double ax) {
  const auto bits = std::bit_cast<std::uint64_t>(ax);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent = biased == 0 ? -1074 : biased - 1075;
  return exponent + std::countr_zero(mantissa);
}

// Digits before the decimal point of ax in [1, 1e15).
int IntegerDigitCount(double ax) {
  auto n = static_cast<std::uint64_t>(ax);
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

bool AppendFixedFast(std::string& out, bool negative, double ax, int precision, int decimals,
                     const FormatSettings& settings) {
  if (ax == 0 || ax >= 1e15 || (ax < 1 && precision < decimals)) return false;
  const int point = ax >= 1 ? IntegerDigitCount(ax) : 0;
  if (point > precision) return false;
  const int k = std::min(decimals, precision - point);
  // A half at the rounding position, (2d + 1) * 2^-(k+1) * 5^-k: to_chars
  // would round it to even, the program rounds it away from zero. Only then
  // the digit behind the position is written and rounded here.
  const bool tie = OddPartExponent(ax) == -(k + 1);
  char buffer[64];
  char* const first = buffer + 1;  // room for a carry into a new leading digit
  const auto result =
      std::to_chars(first, buffer + sizeof buffer, ax, std::chars_format::fixed, tie ? k + 1 : k);
  char* begin = first;
  char* end = result.ptr;
  if (tie) {
    --end;  // the exact trailing 5
    if (end[-1] == '.') --end;
    char* p = end;
    while (true) {
      if (p == begin) {
        *--begin = '1';
        break;
      }
      --p;
      if (*p == '.') continue;
      if (*p != '9') {
        ++*p;
        break;
      }
      *p = '0';
    }
  }
  const char* const dot = std::find(begin, end, '.');
  if (dot - begin > precision) return false;  // rounded up to one digit more: 9999.7
  const bool zero = std::all_of(begin, end, [](char c) { return c == '0' || c == '.'; });
  if (negative && !zero) out.push_back('-');
  out.append(begin, static_cast<std::size_t>(dot - begin));
  if (decimals > 0) {
    out += settings.decimal_separator;
    const char* fraction = dot == end ? end : dot + 1;
    out.append(fraction, static_cast<std::size_t>(end - fraction));
    out.append(static_cast<std::size_t>(decimals - (end - fraction)), '0');
  }
  return true;
}

std::string SpecialValueText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// d.dddE<exponent> from significant digits, trailing zeros dropped.
std::string ScientificText(bool negative, SignificantDigits rounded, const FormatSettings& settings) {
  std::string& digits = rounded.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (negative) out.push_back('-');
  out.push_back(digits[0]);
  if (digits.size() > 1) {
    out += settings.decimal_separator;
    out.append(digits, 1);
  }
  out.push_back('E');
  out += std::to_string(rounded.exponent);
  return out;
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// ---- Display formats ---------------------------------------------------------

// One section of a display format with the numbers that rendering needs.
struct FormatSection {
  std::string_view text;
  int min_integer_digits = 0;  // placeholders from the first integer '0' to the decimal point
  int max_decimals = 0;        // placeholders after the decimal point
  int min_decimals = 0;        // up to and including the last '0' after the decimal point
  bool has_placeholder = false;
  bool grouping = false;
};

// Calls visit(char, quoted) for every character of a section, telling whether
// it stands inside quotes; quote characters themselves are not passed.
template <typename Visit>
void ForEachFormatChar(std::string_view section, Visit visit) {
  char quote = 0;
  for (char c : section) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        visit(c, true);
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      visit(c, false);
    }
  }
}

FormatSection AnalyseSection(std::string_view text) {
  FormatSection section;
  section.text = text;
  bool after_point = false;
  bool seen_integer_zero = false;
  int decimals_seen = 0;
  ForEachFormatChar(text, [&](char c, bool quoted) {
    if (quoted) return;
    if (c == '0' || c == '#') {
      section.has_placeholder = true;
      if (after_point) {
        ++decimals_seen;
        section.max_decimals = decimals_seen;
        if (c == '0') section.min_decimals = decimals_seen;
      } else {
        if (c == '0') seen_integer_zero = true;
        if (seen_integer_zero) ++section.min_integer_digits;
      }
    } else if (c == '.') {
      after_point = true;
    } else if (c == ',') {
      section.grouping = true;
    }
  });
  return section;
}

// Splits a format at ';' outside quotes into at most three sections.
int SplitSections(std::string_view format, std::string_view (&sections)[3]) {
  int count = 0;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i <= format.size() && count < 3; ++i) {
    const char c = i < format.size() ? format[i] : ';';
    if (quote != 0) {
      if (c == quote) quote = 0;
      if (i < format.size()) continue;
    } else if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c == ';' || i == format.size()) {
      sections[count++] = format.substr(start, i - start);
      start = i + 1;
    }
  }
  return count;
}

std::string GroupThousands(const std::string& digits, const std::string& separator) {
  if (separator.empty() || digits.size() <= 3) return digits;
  std::string out;
  const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits, 0, first);
  for (std::size_t i = first; i < digits.size(); i += 3) {
    out += separator;
    out.append(digits, i, 3);
  }
  return out;
}

std::string RenderSection(const FormatSection& section, const FixedDigits& number, bool minus,
                          const FormatSettings& settings) {
  std::string integer = number.integer;
  if (integer == "0" && section.min_integer_digits == 0) integer.clear();
  if (static_cast<int>(integer.size()) < section.min_integer_digits) {
    integer.insert(0, static_cast<std::size_t>(section.min_integer_digits) - integer.size(), '0');
  }
  if (section.grouping) integer = GroupThousands(integer, settings.thousands_separator);
  std::string fraction = number.fraction;
  while (static_cast<int>(fraction.size()) > section.min_decimals && fraction.back() == '0')
    fraction.pop_back();

  std::string out;
  if (minus) out.push_back('-');
  bool integer_written = false;
  bool after_point = false;
  std::size_t next_fraction_digit = 0;
  ForEachFormatChar(section.text, [&](char c, bool quoted) {
    if (quoted) {
      out.push_back(c);
    } else if (c == '0' || c == '#') {
      if (!after_point) {
        if (!integer_written) out += integer;
        integer_written = true;
      } else if (next_fraction_digit < fraction.size()) {
        out.push_back(fraction[next_fraction_digit++]);
      }
    } else if (c == '.') {
      if (!after_point) {
        if (!integer_written && section.has_placeholder) out += integer;
        integer_written = true;
        if (!fraction.empty()) out += settings.decimal_separator;
        after_point = true;
      }
    } else if (c != ',') {
      out.push_back(c);
    }
  });
  return out;
}

}  // namespace

// ---- Settings -------------------------------------------------------------------

const FormatSettings& CurrentFormatSettings() { return CurrentSettingsStore(); }

void SetCurrentFormatSettings(const FormatSettings& settings) {
  ValidateSettings(settings);
  CurrentSettingsStore() = settings;
}

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings)
    : previous_(CurrentFormatSettings()) {
  SetCurrentFormatSettings(settings);
}

ScopedFormatSettings::~ScopedFormatSettings() { CurrentSettingsStore() = previous_; }

// ---- Text to number ---------------------------------------------------------------

IntTextResult StrToIntChecked(std::string_view text, std::int32_t& value) noexcept {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos == text.size()) return IntTextResult::NotANumber;
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  bool beyond = false;  // all digits are read even then: "1e99999999999" is no number
  for (; pos < text.size(); ++pos) {
    if (!IsDigit(text[pos])) return IntTextResult::NotANumber;
    if (!beyond) magnitude = magnitude * 10 + (text[pos] - '0');
    if (magnitude > kLimit) beyond = true;
  }
  if (beyond || (!negative && magnitude == kLimit)) return IntTextResult::OutOfRange;
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return IntTextResult::Ok;
}

bool TryStrToIntSafe(std::string_view text, std::int32_t& value) noexcept {
  return StrToIntChecked(text, value) == IntTextResult::Ok;
}

bool TryStrToFloatSafe(std::string_view text, double& value) noexcept {
  return TryStrToFloatSafe(text, value, CurrentFormatSettings());
}

namespace {

bool ParseFloat(std::string_view text, double& value, const FormatSettings& settings) {
  text = TrimBlanks(text);
  // The number is copied into the invariant form "-123.45e-6" for from_chars.
  std::string plain;
  plain.reserve(text.size() + 2);
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') plain.push_back('-');
    ++pos;
  }
  int integer_digits = 0;          // without leading zeros
  int leading_fraction_zeros = 0;  // zeros right after the separator while the integer part is zero
  bool any_digit = false;
  bool significant_seen = false;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    any_digit = true;
    if (text[pos] != '0') significant_seen = true;
    if (significant_seen) ++integer_digits;
    plain.push_back(text[pos]);
  }
  if (text.substr(pos).starts_with(settings.decimal_separator)) {
    pos += settings.decimal_separator.size();
    plain.push_back('.');
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      any_digit = true;
      if (text[pos] != '0') significant_seen = true;
      if (!significant_seen) ++leading_fraction_zeros;
      plain.push_back(text[pos]);
    }
  }
  if (!any_digit) return false;
  std::int64_t exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    plain.push_back('e');
    ++pos;
    bool exponent_negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      exponent_negative = text[pos] == '-';
      if (exponent_negative) plain.push_back('-');
      ++pos;
    }
    bool exponent_digit = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      exponent_digit = true;
      exponent = std::min<std::int64_t>(exponent * 10 + (text[pos] - '0'), 1'000'000'000);
      plain.push_back(text[pos]);
    }
    if (!exponent_digit) return false;
    if (exponent_negative) exponent = -exponent;
  }
  if (pos != text.size()) return false;

  double parsed = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (result.ptr != plain.data() + plain.size()) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range in either direction; a number whose leading digit lies
    // below 10^0 after applying the exponent can only be too small.
    const std::int64_t magnitude =
        (significant_seen && integer_digits == 0 ? -leading_fraction_zeros : integer_digits) + exponent;
    if (magnitude > 0 || !significant_seen) return false;
    value = plain.front() == '-' ? -0.0 : 0.0;
    return true;
  }
  if (result.ec != std::errc() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

bool TryStrToFloatSafe(std::string_view text, double& value, const FormatSettings& settings) noexcept {
  try {
    return ParseFloat(text, value, settings);
  } catch (...) {  // only running out of memory for the copy can get here
    return false;
  }
}

// ---- Number to text -----------------------------------------------------------------

std::string FloatToStr(double value) { return FloatToStr(value, CurrentFormatSettings()); }

std::string FloatToStr(double value, const FormatSettings& settings) {
  constexpr int kPrecision = 15;
  if (!std::isfinite(value)) return SpecialValueText(value);
  if (value == 0) return "0";
  const bool negative = value < 0;
  SignificantDigits rounded = RoundSignificant(std::fabs(value), kPrecision);
  const int point = rounded.exponent + 1;  // digits before the decimal point
  if (point > kPrecision || point < -4) return ScientificText(negative, rounded, settings);
  std::string& digits = rounded.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  if (negative) out.push_back('-');
  if (point <= 0) {
    out += "0";
    out += settings.decimal_separator;
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (static_cast<int>(digits.size()) <= point) {
    out += digits;
    out.append(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += settings.decimal_separator;
    out.append(digits, static_cast<std::size_t>(point));
  }
  return out;
}

std::string FloatToStrF(double value, int precision, int decimals) {
  return FloatToStrF(value, precision, decimals, CurrentFormatSettings());
}

void AppendFloatToStrF(std::string& out, double value, int precision, int decimals,
                       const FormatSettings& settings) {
  if (!std::isfinite(value)) {
    out += SpecialValueText(value);
    return;
  }
  precision = std::clamp(precision, 1, 15);
  decimals = std::clamp(decimals, 0, 18);
  const bool negative = std::signbit(value);
  const double ax = std::fabs(value);
  if (AppendFixedFast(out, negative, ax, precision, decimals, settings)) return;
  FixedDigits fixed;
  if (ax == 0) {
    fixed.integer = "0";
  } else {
    const int point = DecimalExponent(ax) + 1;
    if (point > precision) {
      out += ScientificText(negative, RoundSignificant(ax, precision), settings);
      return;
    }
    fixed = RoundFixed(ax, std::min(decimals, precision - point));
    if (static_cast<int>(fixed.integer.size()) > precision) {  // rounded up to one digit more: 9999.7
      out += ScientificText(negative, RoundSignificant(ax, precision), settings);
      return;
    }
  }
  if (negative && !fixed.IsZero()) out.push_back('-');
  out += fixed.integer;
  if (decimals > 0) {
    out += settings.decimal_separator;
    out += fixed.fraction;
    out.append(static_cast<std::size_t>(decimals) - fixed.fraction.size(), '0');
  }
}

std::string FloatToStrF(double value, int precision, int decimals, const FormatSettings& settings) {
  std::string out;
  AppendFloatToStrF(out, value, precision, decimals, settings);
  return out;
}

std::string FloatToStrRight(int width, int decimals, double value) {
  return FloatToStrRight(width, decimals, value, CurrentFormatSettings());
}

std::string FloatToStrRight(int width, int decimals, double value, const FormatSettings& settings) {
  constexpr std::size_t kMaxPadding = 41;
  std::string text = FloatToStrF(value, width, decimals, settings);
  const std::size_t length = CharacterCount(text);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    text.insert(0, std::min(static_cast<std::size_t>(width) - length, kMaxPadding), ' ');
  }
  return text;
}

std::string FormatFloat(std::string_view format, double value) {
  return FormatFloat(format, value, CurrentFormatSettings());
}

std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings) {
  if (format.empty() || !std::isfinite(value) || std::fabs(value) >= 1e18) return FloatToStr(value, settings);
  std::string_view sections[3];
  const int count = SplitSections(format, sections);
  const bool negative = value < 0;

  FormatSection section = AnalyseSection(sections[0]);
  bool minus = negative;
  if (negative && count >= 2 && !sections[1].empty()) {
    section = AnalyseSection(sections[1]);
    minus = false;  // the negative section writes its own sign, if any
  }
  FixedDigits number = RoundFixed(std::fabs(value), section.max_decimals);
  if (number.IsZero()) {
    section = AnalyseSection(count >= 3 && !sections[2].empty() ? sections[2] : sections[0]);
    number = RoundFixed(0.0, section.max_decimals);
    minus = false;
  }
  return RenderSection(section, number, minus, settings);
}

double StrToFloatComma(std::string_view text) {
  std::string s(text);
  if (std::size_t c = s.find(','); c != std::string::npos) s[c] = '.';
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return 0.0;
  std::size_t e = s.find_last_not_of(" \t\r\n");
  s = s.substr(b, e - b + 1);
  if (s.empty() || !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) return 0.0;
  // The longest leading part that is a number: sign, digits, an optional
  // fraction and an optional exponent.
  std::size_t i = s[0] == '-' ? 1 : 0;
  const std::size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  if (i == digits || (i == digits + 1 && s[digits] == '.')) return 0.0;
  std::size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t expDigits = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j > expDigits) end = j;
  }
  double v = 0.0;
  const char* first = s.data();
  auto [ptr, ec] = std::from_chars(first, first + end, v);
  if (ec != std::errc()) return 0.0;
  return v;
}

}  // namespace vel
