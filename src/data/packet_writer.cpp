// Writer of the data packet: the whole tree in one pass, into a local buffer
// that is handed to the sink in large chunks.
//
// The rows of a long table of plain rows (a stored experiment's steps) are
// turned into text in pieces on several threads, a round of pieces at a
// time, each piece by a writer of its own into a text of its own; the texts
// go to the sink in order, so the bytes are those of writing row by row. A
// piece that fails (a number beyond its column's type) stops the write with
// its error once the pieces before it are written, as row by row would.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/packet.h"
#include "data/packet_text.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/translation.h"
#include "platform/work_threads.h"

namespace vel::data {

namespace {

// The general 16-digit form through the standard library (exact, slower).
int FormatR8Exact(double value, char* out) {
  auto r = std::to_chars(out, out + 32, value, std::chars_format::general, 16);
  // The two largest doubles round to 1.797693134862316e+308, beyond the
  // double range: a reader refuses that text. The shortest form that reads
  // back has 17 digits.
  if (std::fabs(value) > 1.7e308) {
    double back = 0;
    if (std::from_chars(out, r.ptr, back).ec != std::errc()) r = std::to_chars(out, out + 32, value);
  }
  return static_cast<int>(r.ptr - out);
}

// The fast path covers the decimal exponents -12..15 (what project data
// holds). For value = m * 2^(b-52) (m of 53 bits, the leading one included)
// and p = 15 - exponent, value * 10^p lies in [10^15, 10^16): its integer part
// is the 16 digits, its rest decides the rounding. Both come exactly out of
// one 64 x 64 bit product: value * 10^p = (m * 2^11) * multiplier / 2^(64 + shift)
// with multiplier = 5^p * 2^(p+b+1) and shift 0 where p+b+1 >= 0 (below 2^55),
// else multiplier = 5^p and shift = -(p+b+1), at most 12 (5^27 < 2^63).
constexpr int kLowestExponent = -12;
constexpr int kHighestExponent = 15;
constexpr std::uint64_t kLowest16 = 1000000000000000ull;  // 10^15
constexpr std::uint64_t kHighest16 = 10 * kLowest16;      // 10^16

// Per binary exponent b of the fast path (2^b <= value < 2^(b+1)): the
// decimal exponent of 2^b, the least m from which the value reaches the
// next power of ten (2^53: none does), and the scaling for either exponent
// (multiplier 0: outside the fast path).
struct Decade {
  std::uint64_t nextPowerFrom;
  std::uint64_t multiplier[2];
  std::int8_t exponent;
  std::int8_t shift[2];
};
constexpr int kLowestBinary = -40, kHighestBinary = 53;  // 2^-40 < 1e-12, 2^54 > 1e16
constexpr auto kDecades = [] {
  using Wide = unsigned __int128;
  auto power = [](Wide base, int n) {
    Wide x = 1;
    for (int i = 0; i < n; ++i) x *= base;
    return x;
  };
  std::array<Decade, kHighestBinary - kLowestBinary + 1> table{};
  for (int b = kLowestBinary; b <= kHighestBinary; ++b) {
    Decade& d = table[static_cast<std::size_t>(b - kLowestBinary)];
    const int k = (b * 78913) >> 18;  // floor(log10(2^b)), exact for |b| < 1650
    d.exponent = static_cast<std::int8_t>(k);
    // 10^(k+1) / 2^(b-52), rounded up.
    const int e = b - 52;
    Wide from = 0;
    if (k + 1 >= 0)
      from = e <= 0 ? power(10, k + 1) << -e : (power(10, k + 1) + (Wide(1) << e) - 1) >> e;
    else
      from = ((Wide(1) << -e) + power(10, -(k + 1)) - 1) / power(10, -(k + 1));
    d.nextPowerFrom = static_cast<std::uint64_t>(from < (Wide(1) << 53) ? from : Wide(1) << 53);
    for (int j = 0; j < 2; ++j) {
      const int exponent = k + j, p = 15 - exponent;
      if (exponent < kLowestExponent || exponent > kHighestExponent) continue;
      const int twos = p + b + 1;
      d.multiplier[j] = static_cast<std::uint64_t>(twos >= 0 ? power(5, p) << twos : power(5, p));
      d.shift[j] = static_cast<std::int8_t>(twos >= 0 ? 0 : -twos);
    }
  }
  return table;
}();

// The 16 digits of 10^15 <= whole < 10^16 as characters, the first in the
// lowest byte, and how many are left without the trailing zeros. Every
// division is a multiplication by a reciprocal that is exact in its range.
struct Characters {
  unsigned __int128 text;
  int significant;
};
#if defined(__SSE2__)
[[gnu::always_inline]] inline Characters SixteenDigits(std::uint64_t whole) {
  const auto first8 = static_cast<std::uint32_t>(whole / 100000000);
  const auto last8 = static_cast<std::uint32_t>(whole - first8 * 100000000ull);
  // Four groups of four digits A B C D (32-bit lanes), each then in the four
  // 16-bit lanes of a group: x * 4 divided by 4000, 400, 40 and 4 as
  // (((x * 4) * magic) >> 16) >> shift, checked for every x below 10^4.
  const __m128i eights = _mm_unpacklo_epi64(_mm_cvtsi32_si128(static_cast<int>(first8)),
                                            _mm_cvtsi32_si128(static_cast<int>(last8)));
  const __m128i high =
      _mm_srli_epi64(_mm_mul_epu32(eights, _mm_set1_epi32(static_cast<int>(0xD1B71759))), 45);
  const __m128i low = _mm_sub_epi32(eights, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
  const __m128i fours = _mm_or_si128(high, _mm_slli_epi64(low, 32));  // A B C D
  const __m128i twice =
      _mm_unpacklo_epi16(_mm_packs_epi32(fours, fours), _mm_packs_epi32(fours, fours));  // A A B B C C D D
  const __m128i scaled = _mm_slli_epi16(twice, 2);
  const __m128i magic = _mm_setr_epi16(33555, 41944, 52429, -32768, 33555, 41944, 52429, -32768);
  const __m128i shift = _mm_setr_epi16(1 << 5, 1 << 8, 1 << 11, -32768, 1 << 5, 1 << 8, 1 << 11, -32768);
  auto digitsOf = [&](__m128i groups) {  // x / 1000, x / 100, x / 10, x less 10 times the one before
    const __m128i quotients = _mm_mulhi_epu16(_mm_mulhi_epu16(groups, magic), shift);
    return _mm_sub_epi16(quotients, _mm_slli_epi64(_mm_mullo_epi16(quotients, _mm_set1_epi16(10)), 16));
  };
  const __m128i text = _mm_add_epi8(_mm_packus_epi16(digitsOf(_mm_unpacklo_epi32(scaled, scaled)),
                                                     digitsOf(_mm_unpackhi_epi32(scaled, scaled))),
                                    _mm_set1_epi8('0'));
  const auto zeros = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('0'))));
  Characters c;
  std::memcpy(&c.text, &text, 16);
  c.significant = 16 - std::countl_one(zeros);
  return c;
}
#else
// The eight digits of x < 10^8 as values 0..9, the first in the lowest byte:
// two halves of four digits, each into two pairs, each pair into its digits.
std::uint64_t EightDigits(std::uint32_t x) {
  const std::uint64_t fours = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
  const std::uint64_t high = ((fours * 10486) >> 20) & 0x0000007F0000007Full;  // / 100 below 10^4
  const std::uint64_t pairs = ((fours - 100 * high) << 16) + high;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;  // / 10 below 100
  return tens + ((pairs - 10 * tens) << 8);
}
[[gnu::always_inline]] inline Characters SixteenDigits(std::uint64_t whole) {
  constexpr std::uint64_t kZeros = 0x3030303030303030ull;  // "00000000"
  const auto first8 = static_cast<std::uint32_t>(whole / 100000000);
  const std::uint64_t high = EightDigits(first8);
  const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(whole - first8 * 100000000ull));
  Characters c;
  c.text = (static_cast<unsigned __int128>(low + kZeros) << 64) | (high + kZeros);
  c.significant = 16 - std::countl_zero(low) / 8 - (low == 0 ? std::countl_zero(high) / 8 : 0);
  return c;
}
#endif

}  // namespace

const char* FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::Int32:
      return "i4";
    case FieldType::Int16:
      return "i2";
    case FieldType::Float64:
      return "r8";
    case FieldType::Text:
      return "string.uni";
    case FieldType::Memo:
      return "bin.hex";
    case FieldType::Nested:
      return "nested";
    case FieldType::Other:
      break;
  }
  return "string";
}

namespace {

// The 16 digits of an r8 value on the fast path and its decimal exponent;
// `significant` 0 where the value is not on it (zero, and what the standard
// library writes). Made apart from the text so that the writer can make the
// digits of all values of a row before it places them: their computations
// are independent and overlap.
struct R8Digits {
  Characters digits;
  int exponent;
};

[[gnu::always_inline]] inline R8Digits DigitsOfR8(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int binary = (static_cast<int>(bits >> 52) & 0x7FF) - 1023;
  // Zero, subnormals, infinities and NaN lie outside as well.
  if (static_cast<unsigned>(binary - kLowestBinary) > static_cast<unsigned>(kHighestBinary - kLowestBinary))
    return {};
  const Decade& decade = kDecades[static_cast<std::size_t>(binary - kLowestBinary)];
  const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
  const int above = m >= decade.nextPowerFrom;
  int exponent = decade.exponent + above;  // floor(log10(|value|))
  const std::uint64_t multiplier = decade.multiplier[above];
  if (multiplier == 0) return {};
  const unsigned __int128 product = static_cast<unsigned __int128>(m << 11) * multiplier;
  const int shift = decade.shift[above];
  std::uint64_t whole;
  if (shift == 0) {
    // The rest is the low word, its half 2^63: above half, or exactly half
    // with an odd integer part, rounds up.
    const auto rest = static_cast<std::uint64_t>(product);
    whole = static_cast<std::uint64_t>(product >> 64);
    whole += (rest | (whole & 1)) > (1ull << 63);
  } else {
    const unsigned __int128 unit = static_cast<unsigned __int128>(1) << (64 + shift);
    whole = static_cast<std::uint64_t>(product >> (64 + shift));
    const unsigned __int128 rest = product & (unit - 1);
    whole += ((rest << 1) | (whole & 1)) > unit;
  }
  if (whole == kHighest16) {  // rounded up into the next decade
    whole = kLowest16;
    ++exponent;
  }
  return {SixteenDigits(whole), exponent};
}

// The text of `value` whose digits are `r` (see FormatR8).
[[gnu::always_inline]] inline int PlaceR8(const R8Digits& r, double value, char* out) {
  // %g with 16 digits: exponential below 1e-4 and from 1e16, trailing zeros
  // and a trailing point dropped; the exponent has a sign and two or more digits.
  const int sign = std::signbit(value) ? 1 : 0;
  if (r.digits.significant == 0) {
    if (value == 0) {  // "0" or "-0", frequent in project data
      std::memcpy(out, "-0", 2);
      out[sign] = '0';
      return sign + 1;
    }
    return FormatR8Exact(value, out);
  }
  const Characters& digits = r.digits;
  const int exponent = r.exponent;
  *out = '-';
  out += sign;
  if (exponent < 0 && exponent >= -4) {
    // "0." and up to three zeros before the digits.
    std::memcpy(out, "0.000000", 8);
    std::memcpy(out + 1 - exponent, &digits.text, 16);
    return sign + 1 - exponent + digits.significant;
  }
  // The digits with a point after the first `integer` of them: all 16, then
  // from the point on the digits after the first `integer` again. No point
  // without a fraction (the characters after the length are scratch).
  const int integer = exponent >= 0 && exponent < 16 ? exponent + 1 : 1;
  std::memcpy(out, &digits.text, 16);
  const unsigned __int128 fraction = (digits.text >> (8 * integer - 8)) >> 8;
  std::memcpy(out + integer + 1, &fraction, 16);
  out[integer] = '.';
  const int length = digits.significant > integer ? digits.significant + 1 : integer;
  if (integer == exponent + 1) return sign + length;
  // Exponential: 'e', the sign and two digits (-12..-5, or 16 after a round-up).
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const char tail[4] = {'e', exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
                        static_cast<char>('0' + magnitude % 10)};
  std::memcpy(out + length, tail, 4);
  return sign + length + 4;
}

}  // namespace

int FormatR8(double value, char* out) { return PlaceR8(DigitsOfR8(value), value, out); }

namespace {

using packet_text::DecodedChar;
using packet_text::HasHighByte;

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kPieceBufferSize = 64 << 10;  // of the writer of one piece
constexpr std::size_t kPiecesPerThread = 4;         // per round

// Bytes written as they are; the others are escaped (ASCII) or checked as
// UTF-8 (from 0x80).
struct ByteClasses {
  bool safe[256];
  const char* escape[128];
  constexpr ByteClasses() : safe(), escape() {
    for (int c = 0; c < 128; ++c) safe[c] = true;
    const struct {
      char c;
      const char* text;
    } kEscapes[] = {{'<', "&lt;"},    {'>', "&gt;"},    {'&', "&amp;"},   {'\'', "&apos;"}, {'"', "&quot;"},
                    {'\r', "&#013;"}, {'\n', "&#010;"}, {'\t', "&#009;"}, {'\\', "&#092;"}};
    for (const auto& e : kEscapes) {
      safe[static_cast<unsigned char>(e.c)] = false;
      escape[static_cast<unsigned char>(e.c)] = e.text;
    }
  }
};
constexpr ByteClasses kBytes;

// An ASCII byte that may stand in an XML name (the first one not a digit,
// '-' or '.').
bool IsAsciiNameChar(char c, bool first) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':') return true;
  if ((c >= '0' && c <= '9') || c == '-' || c == '.') return !first;
  return false;
}

// Whether the characters above 127 of a name can stand in the file as they
// are: only in UTF-8 mode, and only as valid UTF-8 (a name has no references).
bool HighCharactersWritable(std::string_view name, PacketMode mode) {
  if (!HasHighByte(name)) return true;
  if (mode == PacketMode::Plain) return false;
  packet_text::Utf8Validator v;
  return v.Feed(reinterpret_cast<const unsigned char*>(name.data()), name.size()) && v.Finish();
}

// Whether a property name can be written as an attribute name that reads back
// unchanged.
bool UsableAsAttributeName(std::string_view name, PacketMode mode) {
  if (name.empty() || !HighCharactersWritable(name, mode)) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (static_cast<unsigned char>(c) < 0x80 && !IsAsciiNameChar(c, i == 0)) return false;
  }
  return true;
}

// FIELD attributes that are not properties.
bool IsReservedFieldAttribute(std::string_view name) {
  for (std::string_view r :
       {"fieldname", "attrname", "tagname", "fieldtype", "readonly", "required", "hidden", "linkfield"})
    if (name == r) return true;
  return false;
}

// The attrname of a column: blank ! # $ % ( ) * ? (and any other character
// that cannot stand in an XML name) become '_'; in plain mode a name with a
// character above 127 becomes "xF" followed by the column's position in its
// table (counted from 1). So does, in UTF-8 mode, a name that is not valid
// UTF-8 (a lone surrogate read from a reference, say).
std::string AttrNameFor(const std::string& name, int position, PacketMode mode) {
  if (name.empty() || !HighCharactersWritable(name, mode)) return "xF" + std::to_string(position);
  std::string out = name;
  for (std::size_t i = 0; i < out.size(); ++i) {
    char c = out[i];
    if (static_cast<unsigned char>(c) < 0x80 && !IsAsciiNameChar(c, i == 0)) out[i] = '_';
  }
  return out;
}

constexpr std::size_t kShortPrefix = 32;

// The names the writer uses for one table, computed once per packet.
struct TableOut {
  const TableDef* def = nullptr;
  std::vector<std::string> attrNames;     // per column
  std::vector<std::string> attrPrefixes;  // per column: ` name="`
  // The same in 32 bytes (zero-padded) where it fits, copied whole per cell.
  std::vector<std::array<char, kShortPrefix>> shortPrefixes;
  std::string rowOpen;   // "<ROW..." without ">"
  std::string rowClose;  // "</ROW...>"
  std::vector<int> nestedColumns;
  std::vector<int> floatColumns;                  // of type Float64
  std::vector<std::unique_ptr<TableOut>> nested;  // per column
};

std::unique_ptr<TableOut> BuildTableOut(const TableDef& def, const std::string& rowTag, PacketMode mode) {
  auto t = std::make_unique<TableOut>();
  t->def = &def;
  t->rowOpen = "<" + rowTag;
  t->rowClose = "</" + rowTag + ">";
  const std::size_t n = def.columns.size();
  t->nested.resize(n);
  std::unordered_set<std::string> taken;
  for (std::size_t i = 0; i < n; ++i) {
    const int position = static_cast<int>(i) + 1;
    std::string a = AttrNameFor(def.columns[i].name, position, mode);
    // Two columns must never share a row attribute.
    if (taken.count(a)) a = "xF" + std::to_string(position);
    while (taken.count(a)) a += '_';
    taken.insert(a);
    t->attrNames.push_back(a);
    t->attrPrefixes.push_back(" " + a + "=\"");
    std::array<char, kShortPrefix> padded{};
    std::memcpy(padded.data(), t->attrPrefixes.back().data(),
                std::min(kShortPrefix, t->attrPrefixes.back().size()));
    t->shortPrefixes.push_back(padded);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const ColumnDef& c = def.columns[i];
    if (c.type == FieldType::Float64) t->floatColumns.push_back(static_cast<int>(i));
    if (c.type == FieldType::Nested && c.nested) {
      t->nestedColumns.push_back(static_cast<int>(i));
      t->nested[i] = BuildTableOut(*c.nested, "ROW" + t->attrNames[i], mode);
    }
  }
  return t;
}

class PacketWriter {
 public:
  // With a sink that offers room the bytes are made there, else in a buffer
  // of `bufferSize` bytes of the writer's own.
  PacketWriter(Sink& sink, PacketMode mode, const WriteTuning& tuning, std::size_t bufferSize = kBufferSize)
      : sink_(sink), mode_(mode), tuning_(tuning), bufferSize_(bufferSize) {
    const std::span<char> room = sink_.Room(1);
    if (room.empty()) {
      buffer_.reset(new char[bufferSize]);
      SetRoom(buffer_.get(), bufferSize);
    } else {
      SetRoom(room.data(), room.size());
    }
    threads_ = tuning.threads > 0 ? tuning.threads : UsableProcessors(8);
    if (tuning_.pieceRows == 0) threads_ = 1;
  }

  void WriteTree(const Tree& tree) {
    auto root = BuildTableOut(tree.RootDef(), "ROW", mode_);
    Put(mode_ == PacketMode::Utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
                                  : "<?xml version=\"1.0\" standalone=\"yes\"?>  ");
    Put("<DATAPACKET Version=\"2.0\"><METADATA>");
    WriteDescription(*root);
    Put("</METADATA><ROWDATA>");
    WriteRows(tree.Root(), *root);
    Put("</ROWDATA></DATAPACKET>");
    HandOver();
  }

 private:
  void SetRoom(char* at, std::size_t size) {
    begin_ = p_ = at;
    end_ = at + size;
  }
  // Hands the bytes made so far to the sink; the sink's room is given up
  // (the next byte asks for new room).
  void HandOver() {
    const auto made = static_cast<std::size_t>(p_ - begin_);
    if (buffer_) {
      if (made) sink_.Write(std::string_view(begin_, made));
      p_ = begin_;
    } else {
      if (made) sink_.Made(made);
      begin_ = end_ = p_;
    }
  }
  // Hands over what is made and makes room for `n` <= bufferSize_ bytes.
  void Refill(std::size_t n) {
    HandOver();
    if (!buffer_) {
      const std::span<char> room = sink_.Room(n);
      SetRoom(room.data(), room.size());
    }
  }
  void Reserve(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) Refill(n);
  }
  void Put(std::string_view s) {
    if (static_cast<std::size_t>(end_ - p_) < s.size()) {
      if (s.size() > bufferSize_) {
        HandOver();
        sink_.Write(s);
        return;
      }
      Refill(s.size());
    }
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void Put(char c) {
    if (p_ == end_) Refill(1);
    *p_++ = c;
  }

  // "&#NNN;" for one UTF-16 code unit or code point.
  void PutReference(char32_t unit) {
    Reserve(16);
    *p_++ = '&';
    *p_++ = '#';
    p_ = std::to_chars(p_, p_ + 10, static_cast<std::uint32_t>(unit)).ptr;
    *p_++ = ';';
  }
  void PutCodePointAsReferences(char32_t cp) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      PutReference(0xD800 + (cp >> 10));
      PutReference(0xDC00 + (cp & 0x3FF));
    } else {
      PutReference(cp);
    }
  }

  // A text as an attribute value: the escape list, then UTF-8 bytes or (plain
  // mode) references for every UTF-16 code unit above 127.
  void PutText(std::string_view text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* e = p + text.size();
    while (p < e) {
      const unsigned char* run = p;
      while (p < e && kBytes.safe[*p]) ++p;
      if (p > run)
        Put(std::string_view(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run)));
      if (p == e) break;
      if (*p < 0x80) {
        Put(kBytes.escape[*p]);
        ++p;
        continue;
      }
      DecodedChar d = packet_text::DecodeUtf8(p, e);
      if (!d.valid) {
        // Not UTF-8: taken as a Windows-1252 character, so that the file stays
        // valid UTF-8 and nothing is dropped.
        char32_t cp = packet_text::Windows1252ToUnicode(*p);
        if (mode_ == PacketMode::Plain) {
          PutReference(cp);
        } else {
          std::string bytes;
          packet_text::AppendUtf8(bytes, cp);
          Put(bytes);
        }
      } else if (d.cp >= 0xD800 && d.cp <= 0xDFFF) {
        PutReference(d.cp);  // a lone surrogate has no UTF-8 form
      } else if (mode_ == PacketMode::Utf8) {
        Put(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(d.length)));
      } else {
        PutCodePointAsReferences(d.cp);
      }
      p += d.length;
    }
  }

  void PutAttribute(std::string_view name, std::string_view value) {
    Put(' ');
    Put(name);
    Put("=\"");
    PutText(value);
    Put('"');
  }

  void PutParamElement(const Property& p) {
    Put("<PARAM Name=\"");
    PutText(p.name);
    Put("\" Value=\"");
    PutText(p.value);
    Put('"');
    if (!p.type.empty()) {
      Put(" Type=\"");
      PutText(p.type);
      Put('"');
    }
    if (p.roundtrip) Put(" Roundtrip=\"True\"");
    Put("/>");
  }

  // Writes the attribute properties and returns those to be written as PARAM
  // elements (marked so, or not writable as an attribute in this mode).
  std::vector<const Property*> PutAttributeProperties(const std::vector<Property>& props, bool field,
                                                      std::unordered_set<std::string>& written) {
    std::vector<const Property*> elements;
    for (const Property& p : props) {
      if (EqualsIgnoreCase(p.name, "FIELDPROPS")) continue;
      bool asElement =
          p.asElement || !UsableAsAttributeName(p.name, mode_) || (field && IsReservedFieldAttribute(p.name));
      if (!asElement && !written.insert(p.name).second) asElement = true;
      if (asElement) {
        elements.push_back(&p);
        continue;
      }
      PutAttribute(p.name, p.value);
    }
    return elements;
  }

  // FIELDS and PARAMS of one table.
  void WriteDescription(const TableOut& t) {
    const TableDef& def = *t.def;
    Put("<FIELDS>");
    for (std::size_t i = 0; i < def.columns.size(); ++i) WriteField(t, i);
    Put("</FIELDS><PARAMS");
    std::unordered_set<std::string> written;
    auto elements = PutAttributeProperties(def.properties, false, written);
    if (elements.empty()) {
      Put("/>");
      return;
    }
    Put('>');
    for (const Property* p : elements) PutParamElement(*p);
    Put("</PARAMS>");
  }

  void WriteField(const TableOut& t, std::size_t i) {
    const ColumnDef& c = t.def->columns[i];
    const std::string& attr = t.attrNames[i];
    Put("<FIELD");
    // The real name goes with the column whenever the row attribute differs,
    // so that it survives both modes.
    if (attr != c.name) PutAttribute("fieldname", c.name);
    PutAttribute("attrname", attr);
    PutAttribute("fieldtype", c.fieldTypeName.empty() ? FieldTypeName(c.type) : c.fieldTypeName);
    if (c.flags & kFlagReadonly) Put(" readonly=\"true\"");
    if (c.flags & kFlagRequired) Put(" required=\"true\"");
    if (c.flags & kFlagHidden) Put(" hidden=\"true\"");
    if (c.flags & kFlagLinkfield) Put(" linkfield=\"true\"");
    std::unordered_set<std::string> written;
    // A schema made in code may give only the interpreted values.
    auto hasProperty = [&](std::string_view name) {
      for (const Property& p : c.properties)
        if (!p.asElement && p.name == name) return true;
      return false;
    };
    if (c.type == FieldType::Text && c.width > 0 && !hasProperty("WIDTH")) {
      PutAttribute("WIDTH", std::to_string(2 * c.width));
      written.insert("WIDTH");
    }
    if ((c.autoinc || c.type == FieldType::Memo) && !hasProperty("SUBTYPE")) {
      PutAttribute("SUBTYPE", c.autoinc ? "Autoinc" : "WideText");
      written.insert("SUBTYPE");
    }
    auto elements = PutAttributeProperties(c.properties, true, written);
    const TableOut* nested = t.nested[i].get();
    if (!nested && elements.empty()) {
      Put("/>");
      return;
    }
    Put('>');
    if (nested) WriteDescription(*nested);
    for (const Property* p : elements) PutParamElement(*p);
    Put("</FIELD>");
  }

  void PutInt(std::int64_t v) {
    Reserve(24);
    p_ = std::to_chars(p_, p_ + 24, v).ptr;
  }
  void PutR8(double v) {
    Reserve(kR8Room);
    p_ += FormatR8(v, p_);
  }
  void PutR8(const R8Digits& r, double v) {
    Reserve(kR8Room);
    p_ += PlaceR8(r, v, p_);
  }

  // `column`: the cell's column, for the digits made for the row.
  void PutCell(const ColumnDef& c, int column, const Value& v) {
    switch (c.type) {
      case FieldType::Int32:
      case FieldType::Int16: {
        const std::int64_t i = v.kind() == Value::Kind::Int ? v.RawInt() : v.AsInt();
        // The reader refuses a number beyond the column's type.
        const bool fits =
            c.type == FieldType::Int32 ? i >= INT32_MIN && i <= INT32_MAX : i >= INT16_MIN && i <= INT16_MAX;
        if (!fits)
          throw DatabaseError(
              FormatText(Translate("PacketWriter", "der Wert %1 passt nicht in die Spalte %2 (%3)"),
                         {std::to_string(i), c.name, FieldTypeName(c.type)}));
        PutInt(i);
        return;
      }
      case FieldType::Float64:
        if (v.kind() == Value::Kind::Float)
          PutR8(rowDigits_[static_cast<std::size_t>(column)], v.RawFloat());
        else
          PutR8(v.AsFloat());
        return;
      default:
        if (v.kind() == Value::Kind::Text)
          PutText(v.RawText());
        else
          PutText(v.AsText());
    }
  }

  void WriteRows(const RowList& list, const TableOut& t) {
    const auto pieceRows = static_cast<int>(std::min<std::size_t>(tuning_.pieceRows, INT32_MAX / 2));
    if (threads_ > 1 && t.nestedColumns.empty() && list.Count() >= 2 * pieceRows)
      WriteRowsInPieces(list, t, pieceRows);
    else
      WriteRowRange(list, t, 0, list.Count());
  }

  // The rows of a table of plain rows in pieces of `pieceRows` rows on the
  // helper threads (see the top of the file).
  void WriteRowsInPieces(const RowList& list, const TableOut& t, int pieceRows) {
    if (!workers_) workers_ = std::make_unique<WorkThreads>(threads_ - 1);
    struct Piece {
      std::string text;
      std::exception_ptr error;
    };
    std::vector<Piece> pieces(kPiecesPerThread * static_cast<std::size_t>(threads_));
    const int rows = list.Count();
    for (int first = 0; first < rows;) {
      const std::size_t count = std::min<std::size_t>(
          pieces.size(), static_cast<std::size_t>((rows - first + pieceRows - 1) / pieceRows));
      workers_->Run(count, [&](std::size_t j) {
        Piece& piece = pieces[j];
        piece.text.clear();
        piece.error = nullptr;
        const int from = first + static_cast<int>(j) * pieceRows;
        try {
          StringSink text(piece.text);
          PacketWriter writer(text, mode_, WriteTuning{0, 1}, kPieceBufferSize);
          writer.WriteRowRange(list, t, from, std::min(rows, from + pieceRows));
          writer.HandOver();
        } catch (...) {
          piece.error = std::current_exception();
        }
      });
      HandOver();
      for (std::size_t j = 0; j < count; ++j) {
        if (pieces[j].error) std::rethrow_exception(pieces[j].error);
        sink_.Write(pieces[j].text);
      }
      first = std::min(rows, first + static_cast<int>(count) * pieceRows);
    }
  }

  // Rows [from, to) of the list, with their nested tables.
  void WriteRowRange(const RowList& list, const TableOut& t, int from, int to) {
    const TableDef& def = *t.def;
    const int n = def.ColumnCount();
    if (rowDigits_.size() < static_cast<std::size_t>(n)) rowDigits_.resize(static_cast<std::size_t>(n));
    for (int r = from; r < to; ++r) {
      const Row& row = *list.At(r);
      // The digits of the row's r8 values first (see R8Digits).
      for (int i : t.floatColumns) {
        const Value& v = row.Cell(i);
        if (v.kind() == Value::Kind::Float)
          rowDigits_[static_cast<std::size_t>(i)] = DigitsOfR8(v.RawFloat());
      }
      Put(t.rowOpen);
      for (int i = 0; i < n; ++i) {
        const ColumnDef& c = def.columns[static_cast<std::size_t>(i)];
        if (c.type == FieldType::Nested) continue;
        const Value& v = row.Cell(i);
        if (v.IsNull()) continue;
        const std::string& prefix = t.attrPrefixes[static_cast<std::size_t>(i)];
        if (prefix.size() <= kShortPrefix) {
          // A fixed-size copy is cheaper than one of the prefix's own size.
          Reserve(kShortPrefix);
          std::memcpy(p_, t.shortPrefixes[static_cast<std::size_t>(i)].data(), kShortPrefix);
          p_ += prefix.size();
        } else {
          Put(prefix);
        }
        PutCell(c, i, v);
        Put('"');
      }
      if (t.nestedColumns.empty()) {
        Put("/>");
        continue;
      }
      Put('>');
      for (int i : t.nestedColumns) {
        const std::string& name = t.attrNames[static_cast<std::size_t>(i)];
        const RowList& rows = row.NestedRows(i);
        Put('<');
        Put(name);
        if (rows.Empty()) {
          Put("/>");
          continue;
        }
        Put('>');
        WriteRows(rows, *t.nested[static_cast<std::size_t>(i)]);
        Put("</");
        Put(name);
        Put('>');
      }
      Put(t.rowClose);
    }
  }

  Sink& sink_;
  PacketMode mode_;
  WriteTuning tuning_;
  std::size_t bufferSize_;
  std::unique_ptr<char[]> buffer_;  // none when the sink offers room
  char* begin_ = nullptr;           // of the room: bytes not yet handed over
  char* p_ = nullptr;
  char* end_ = nullptr;
  int threads_ = 1;                       // 1: every row on this thread
  std::unique_ptr<WorkThreads> workers_;  // made at the first long table
  std::vector<R8Digits> rowDigits_;       // per column: the digits of the row being written
};

// Makes the bytes in the file writer's blocks.
class FileSink final : public Sink {
 public:
  explicit FileSink(AtomicFileWriter& w) : w_(w) {}
  void Write(std::string_view bytes) override { w_.Write(bytes); }
  std::span<char> Room(std::size_t least) override { return w_.Room(least); }
  void Made(std::size_t bytes) override { w_.Made(bytes); }

 private:
  AtomicFileWriter& w_;
};

}  // namespace

void WritePacket(const Tree& tree, Sink& sink, PacketMode mode) {
  WritePacket(tree, sink, mode, WriteTuning{});
}

void WritePacket(const Tree& tree, Sink& sink, PacketMode mode, const WriteTuning& tuning) {
  PacketWriter writer(sink, mode, tuning);
  writer.WriteTree(tree);
}

std::string WritePacketToString(const Tree& tree, PacketMode mode) {
  return WritePacketToString(tree, mode, WriteTuning{});
}

std::string WritePacketToString(const Tree& tree, PacketMode mode, const WriteTuning& tuning) {
  std::string out;
  StringSink sink(out);
  WritePacket(tree, sink, mode, tuning);
  return out;
}

void WritePacketTo(const Tree& tree, AtomicFileWriter& file, PacketMode mode) {
  try {
    FileSink sink(file);
    // The writer's own thread writes the blocks: the text takes the other
    // processors (on two, one thread makes it while the other writes).
    WriteTuning tuning;
    tuning.threads = std::max(1, UsableProcessors(9) - 1);
    WritePacket(tree, sink, mode, tuning);
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  } catch (const std::exception& e) {
    throw DatabaseError(SaveFailedMessage(file.Target(), e.what()));
  }
}

void WritePacketFile(const Tree& tree, const std::string& path, PacketMode mode) {
  try {
    AtomicFileWriter file(path);
    WritePacketTo(tree, file, mode);
    file.Commit();
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  }
}

}  // namespace vel::data
