// The value w < 10^19 times 10^q with q in [-27, 55] by the method of Eisel
// and Lemire: w times a 128-bit approximation of 5^q gives the 54 leading
// bits of the value, and in that range of q the approximation is close
// enough that the rounding is always decided (for q >= 0, 5^q fits in 128
// bits and is exact; for q < 0, 5^-q < 2^64 and the 128-bit reciprocal
// rounded up suffices). Ties are found exactly where they can occur (q in
// [-4, 23]) and go to even. No division: one or two multiplications.
#include "data/decimal_double.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vel::data {

namespace {

using U128 = unsigned __int128;

constexpr int kMinPower = -27;  // the range of q with exact approximations
constexpr int kMaxPower = 55;

struct Power128 {
  std::uint64_t high, low;
};

// 5^q scaled by a power of two so that bit 127 is its leading bit: exact for
// q >= 0; for q < 0 the quotient 2^b / 5^-q truncated, plus one.
constexpr std::array<Power128, kMaxPower - kMinPower + 1> kPowersOfFive = [] {
  std::array<Power128, kMaxPower - kMinPower + 1> table{};
  for (int q = kMinPower; q <= kMaxPower; ++q) {
    U128 v = 0;
    if (q >= 0) {
      v = 1;
      for (int i = 0; i < q; ++i) v *= 5;
      while (!(v >> 127)) v <<= 1;
    } else {
      std::uint64_t d = 1;
      for (int i = 0; i < -q; ++i) d *= 5;
      int z = 0;  // the least z with 2^z >= d
      while ((U128{1} << z) < d) ++z;
      // floor(2^(z + 127) / d) by long division in 64-bit digits.
      const int b = z + 127;
      std::uint64_t digits[3] = {0, 0, 0};  // 2^b, most significant digit first
      digits[2 - b / 64] = std::uint64_t{1} << (b % 64);
      U128 rest = 0;
      U128 quotient = 0;
      for (int i = 0; i < 3; ++i) {
        const U128 current = (rest << 64) | digits[i];
        const U128 digit = current / d;
        rest = current % d;
        quotient = (quotient << 64) | digit;
      }
      v = quotient + 1;
    }
    table[static_cast<std::size_t>(q - kMinPower)] = {static_cast<std::uint64_t>(v >> 64),
                                                       static_cast<std::uint64_t>(v)};
  }
  return table;
}();

constexpr std::uint64_t kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Appends the digits from p on to w, moving p behind them; w wraps beyond
// 2^64 (the caller counts the digits). Up to eight digits at a time from one
// load of eight bytes: from p, or, near the end, the eight bytes before e
// shifted so that p's byte comes first (the bytes past e read as zeros).
// [b, e) is the whole text.
inline void AppendDigits(const char*& p, const char* b, const char* e, std::uint64_t& w) {
  static_assert(std::endian::native == std::endian::little);
  for (;;) {
    std::uint64_t v;
    if (e - p >= 8) {
      std::memcpy(&v, p, 8);
    } else if (e - b >= 8 && p < e) {
      std::memcpy(&v, e - 8, 8);
      v >>= 8 * (8 - (e - p));
    } else {
      for (; p < e && static_cast<unsigned char>(*p - '0') <= 9; ++p) w = w * 10 + static_cast<unsigned>(*p - '0');
      return;
    }
    // A byte is no digit when its value + 0x46 or - 0x30 has the high bit
    // set. Carries and borrows only run upwards, so the lowest byte marked
    // is the first byte that is no digit.
    const std::uint64_t values = v - 0x3030303030303030ull;
    const std::uint64_t other = ((v + 0x4646464646464646ull) | values) & 0x8080808080808080ull;
    const int n = other == 0 ? 8 : std::countr_zero(other) / 8;
    if (n == 0) return;
    // The n digits as a number: moved to the top (zeros before them), then
    // pairs, fours and the whole (the first digit is in the lowest byte).
    std::uint64_t d = values << (8 * (8 - n));
    d = d * 10 + (d >> 8);
    d = (((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    w = w * kTens[n] + (d & 0xFFFFFFFFull);
    p += n;
    if (n < 8) return;
  }
}

// w * 10^q for w in [1, 10^19), q in [kMinPower, kMaxPower], as the bits of
// a positive double; false when the value would be no normal double.
[[gnu::always_inline]] inline bool EiselLemire(std::uint64_t w, int q, std::uint64_t& bits) {
  const int lz = std::countl_zero(w);
  w <<= lz;
  const Power128& power = kPowersOfFive[static_cast<std::size_t>(q - kMinPower)];
  U128 product = U128{w} * power.high;
  std::uint64_t high = static_cast<std::uint64_t>(product >> 64);
  std::uint64_t low = static_cast<std::uint64_t>(product);
  // 55 bits are needed (52 stored, the leading one, one to round, one that a
  // product below 2^127 loses); when the bits below them are all ones, the
  // low half of the power may carry into them.
  constexpr std::uint64_t kBelowPrecision = ~std::uint64_t{0} >> 55;
  if ((high & kBelowPrecision) == kBelowPrecision) {
    const std::uint64_t second = static_cast<std::uint64_t>((U128{w} * power.low) >> 64);
    low += second;
    if (second > low) ++high;
  }
  const int upper = static_cast<int>(high >> 63);
  const int shift = upper + 64 - 52 - 3;
  std::uint64_t mantissa = high >> shift;
  // The binary exponent: floor(log2(10^q)) + 63, plus the bias.
  int power2 = (((152170 + 65536) * q) >> 16) + 63 + upper - lz + 1023;
  if (power2 <= 0) return false;  // subnormal: never in this range of q, but from_chars decides
  // Exactly halfway between two doubles: only possible where 5^q fits in 64
  // bits, and then the dropped bits are all zero.
  if (low <= 1 && q >= -4 && q <= 23 && (mantissa & 3) == 1 && (mantissa << shift) == high)
    mantissa &= ~std::uint64_t{1};  // round down to even
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if (mantissa >= (std::uint64_t{2} << 52)) {
    mantissa = std::uint64_t{1} << 52;
    ++power2;
  }
  mantissa &= ~(std::uint64_t{1} << 52);
  if (power2 >= 0x7FF) return false;
  bits = mantissa | (static_cast<std::uint64_t>(power2) << 52);
  return true;
}

#if defined(__SSE2__)
// A bit for each of the 16 bytes that is no digit.
inline std::uint32_t NonDigits(__m128i bytes) {
  // Signed: bytes above 127 are below '0'.
  const __m128i other =
      _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8('0')), _mm_cmpgt_epi8(bytes, _mm_set1_epi8('9')));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(other));
}

// The number of digits at p (up to 16; 16 bytes are read).
inline int DigitsAt(const char* p) {
  return std::countr_zero(NonDigits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) | 0x10000u);
}

// The number of '0' bytes at p (up to 16; 16 bytes are read).
inline int ZerosAt(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('0'))));
  return std::countr_zero(~zeros);  // bit 16 up is set in ~zeros
}

// The k (0 to 16) digits at p followed by 16 - k zeros, as one number below
// 10^16 (16 bytes are read): the digits as 16-bit lanes, then pairs, fours
// and eights by multiply-adds.
inline std::uint64_t SixteenDigitsValue(__m128i text, int k) {
  const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i keep = _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(k)));
  const __m128i digits = _mm_and_si128(_mm_sub_epi8(text, _mm_set1_epi8('0')), keep);
  const __m128i zero = _mm_setzero_si128();
  const __m128i tensAndOnes = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1);
  const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tensAndOnes),
                                        _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tensAndOnes));
  const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  const __m128i eights =
      _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  const auto high = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
  const auto low = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
  return std::uint64_t{high} * 100000000 + low;
}

inline std::uint64_t SixteenDigitsValue(const char* p, int k) {
  return SixteenDigitsValue(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), k);
}
#endif

// The value of the k (0 to 8) digits at p (8 bytes are read): moved to the
// top of the word (the bytes behind them fall out), then pairs, fours and
// the whole, as in AppendDigits.
inline std::uint64_t DigitsValue(const char* p, int k) {
  std::uint64_t d;
  std::memcpy(&d, p, 8);
  d -= 0x3030303030303030ull;
  const int shift = 4 * (8 - k);  // twice, as a shift by 64 would be undefined
  d = (d << shift) << shift;
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return d & 0xFFFFFFFFull;
}

#if defined(__SSE2__)
// The fixed form "-25.23129578238892" when it has at most 19 digits in all
// (leading zeros included) and at most 8 before the point, with few
// branches: 32 bytes at once give where the point and the digits end; the
// digits without the point are converted sixteen at a time. nullptr for any
// other text. 64 bytes must be readable from b.
[[gnu::always_inline]] inline const char* ReadShortFixed(const char* b, double& out) {
  const bool negative = *b == '-';
  const char* p = b + negative;
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const std::uint32_t nonDigits = NonDigits(low) | NonDigits(high) << 16;
  const int n1 = std::countr_zero(nonDigits);  // digits before the point
  if (n1 == 0 || n1 > 8 || p[n1] != '.') return nullptr;
  const std::uint32_t after = nonDigits & ~((std::uint32_t{2} << n1) - 1);
  if (after == 0) return nullptr;
  const int stop = std::countr_zero(after);
  const int n2 = stop - n1 - 1;  // digits after the point
  const int digits = n1 + n2;
  if (n2 == 0 || digits > 19 || (p[stop] | 0x20) == 'e') return nullptr;
  // The digits without the point: bytes from n1 on move down by one.
  const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i before = _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(n1)));
  const __m128i moved = _mm_or_si128(_mm_srli_si128(low, 1), _mm_slli_si128(high, 15));
  const __m128i joined = _mm_or_si128(_mm_and_si128(before, low), _mm_andnot_si128(before, moved));
  std::uint64_t w = SixteenDigitsValue(joined, digits < 16 ? digits : 16);
  int q = n1 - 16;  // sixteen digits, zeros added behind fewer
  if (digits > 16) {
    // The last one to three digits, which lie after the point.
    const int more = digits - 16;
    std::uint32_t tail;
    std::memcpy(&tail, p + 17, 4);
    tail -= 0x30303030u;
    // Only bytes after the first non-digit are disturbed by the borrows.
    const std::uint32_t d0 = tail & 0xFF, d1 = (tail >> 8) & 0xFF, d2 = (tail >> 16) & 0xFF;
    const std::uint32_t last = more == 1 ? d0 : more == 2 ? d0 * 10 + d1 : d0 * 100 + d1 * 10 + d2;
    static constexpr std::uint64_t kUp[] = {1, 10, 100, 1000};
    w = w * kUp[more] + last;
    q = -n2;
  }
  const char* end = p + stop;
  if (w == 0) {
    out = negative ? -0.0 : 0.0;
    return end;
  }
  std::uint64_t bits = 0;
  if (!EiselLemire(w, q, bits)) return nullptr;
  const double value = std::bit_cast<double>(bits);
  out = negative ? -value : value;
  return end;
}
#endif

// The usual form "-25.23129578238892" (up to eight digits, a point, up to
// 19 digits, no exponent) with few branches, when 64 bytes can be read from
// b: the digits are counted sixteen at a time and converted in words of
// eight. nullptr for every other text, which the general reading takes.
//
// Most values have at most three digits before the point and, after it and
// its leading zeros, at most 16 digits: these are read as the 16 digits
// there (zeros added behind them, which only scale w by a power of ten)
// times 10^-16 or less, in one conversion of sixteen bytes.
inline const char* ReadUsualDecimal(const char* b, const char* e, double& out) {
#if defined(__SSE2__)
  if (e - b < 64) return nullptr;
  const bool negative = *b == '-';
  const char* p = b + (negative ? 1 : 0);
  const int n1 = DigitsAt(p);
  if (n1 == 0 || n1 > 8 || p[n1] != '.') return nullptr;
  const char* f = p + n1 + 1;
  int n2 = DigitsAt(f);
  if (n2 == 16) n2 += DigitsAt(f + 16);
  if (n2 == 0 || n2 > 19) return nullptr;
  const char* end = f + n2;
  if (*end == 'e' || *end == 'E') return nullptr;
  const std::uint64_t integer = DigitsValue(p, n1);
  if (n1 <= 3) {
    std::uint64_t w = 0;
    int q = -16;
    if (integer != 0) {
      if (n2 <= 16) w = integer * 10000000000000000ull + SixteenDigitsValue(f, n2);
    } else {
      const int zeros = ZerosAt(f);  // never beyond the digits: what follows them is no '0'
      q -= zeros;
      if (n2 - zeros <= 16 && q >= kMinPower) w = SixteenDigitsValue(f + zeros, n2 - zeros);
      if (zeros == n2) {
        out = negative ? -0.0 : 0.0;
        return end;
      }
    }
    std::uint64_t bits = 0;
    if (w != 0 && EiselLemire(w, q, bits)) {
      const double value = std::bit_cast<double>(bits);
      out = negative ? -value : value;
      return end;
    }
  }
  if (integer != 0 && n1 + n2 > 19) return nullptr;
  const int k0 = n2 < 8 ? n2 : 8;
  const int k1 = n2 < 8 ? 0 : n2 < 16 ? n2 - 8 : 8;
  const int k2 = n2 < 16 ? 0 : n2 - 16;
  const std::uint64_t fraction =
      (DigitsValue(f, k0) * kTens[k1] + DigitsValue(f + 8, k1)) * kTens[k2] + DigitsValue(f + 16, k2);
  std::uint64_t w = fraction;
  if (integer != 0) {
    static constexpr std::uint64_t kPowers[] = {1,
                                                10,
                                                100,
                                                1000,
                                                10000,
                                                100000,
                                                1000000,
                                                10000000,
                                                100000000,
                                                1000000000,
                                                10000000000,
                                                100000000000,
                                                1000000000000,
                                                10000000000000,
                                                100000000000000,
                                                1000000000000000,
                                                10000000000000000,
                                                100000000000000000,
                                                1000000000000000000};
    w += integer * kPowers[n2];
  }
  double value = 0;
  if (w != 0) {
    std::uint64_t bits = 0;
    if (!EiselLemire(w, -n2, bits)) return nullptr;
    value = std::bit_cast<double>(bits);
  }
  out = negative ? -value : value;
  return end;
#else
  (void)b;
  (void)e;
  (void)out;
  return nullptr;
#endif
}

}  // namespace

const char* ReadDecimalPrefix(const char* b, const char* e, double& out) {
#if defined(__SSE2__)
  if (e - b >= 64)
    if (const char* end = ReadShortFixed(b, out)) return end;
#endif
  if (const char* end = ReadUsualDecimal(b, e, out)) return end;
  const char* p = b;
  const bool negative = p < e && *p == '-';
  if (negative) ++p;
  const char* integer = p;
  while (p < e && *p == '0') ++p;  // leading zeros are no significant digits
  const char* significant = p;
  std::uint64_t w = 0;
  AppendDigits(p, b, e, w);
  if (p == integer) return nullptr;
  std::ptrdiff_t digits = p - significant;
  int q = 0;
  if (p < e && *p == '.') {
    const char* fraction = ++p;
    if (digits == 0)
      while (p < e && *p == '0') ++p;
    const char* more = p;
    AppendDigits(p, b, e, w);
    if (p == fraction) return nullptr;
    digits += p - more;
    q = -static_cast<int>(p - fraction);
  }
  if (digits > 19) return nullptr;
  if (p < e && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool below = p < e && *p == '-';
    if (p < e && (*p == '-' || *p == '+')) ++p;
    const char* exponent = p;
    int x = 0;
    for (; p < e && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
      if (p - exponent >= 4) return nullptr;
      x = x * 10 + (*p - '0');
    }
    if (p == exponent) return nullptr;
    q += below ? -x : x;
  }
  double value;
  if (w == 0) {
    value = 0;
  } else {
    if (q < kMinPower || q > kMaxPower) return nullptr;
    std::uint64_t bits = 0;
    if (!EiselLemire(w, q, bits)) return nullptr;
    value = std::bit_cast<double>(bits);
  }
  out = negative ? -value : value;
  return p;
}

bool ReadDecimalDouble(const char* b, const char* e, double& out) {
  double value = 0;
  if (ReadDecimalPrefix(b, e, value) != e) return false;
  out = value;
  return true;
}

}  // namespace vel::data
