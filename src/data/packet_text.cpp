/*
 * Converts single characters between Windows-1252 and Unicode, checks UTF-8 strictly across a
 * stream of blocks, and decodes one UTF-8 character leniently. Both Windows-1252 functions share
 * one 32-entry table for bytes 0x80..0x9F; every other byte equals its code point. Utf8Validator
 * keeps its pending count and allowed range in members between Feed calls, so a sequence may be
 * split across blocks. DecodeUtf8, unlike the validator, lets surrogates through.
 */
#include "data/packet_text.h"

#include <cstring>

namespace vel::data::packet_text {

namespace {

// 0x80..0x9F of Windows-1252; 0xA0..0xFF equal Latin-1.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
  // Bytes 0x80..0x9F index the table from 0; any other byte is returned unchanged as its code
  // point.
  if (byte >= 0x80 && byte < 0xA0) return kHigh1252[byte - 0x80];
  return byte;
}

int UnicodeToWindows1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // A linear search of the 32 entries, for example 0x2014 found at index 23 gives 0x97.
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == cp) return 0x80 + i;
  return -1;
}

bool Utf8Validator::Feed(const unsigned char* p, std::size_t n) {
  if (!ok_) return false;
  const unsigned char* end = p + n;
  while (p < end) {
    if (need_ == 0) {
      // Runs of ASCII, 32 and then eight bytes at a time.
      while (end - p >= 32) {
        std::uint64_t w[4];
        std::memcpy(w, p, 32);
        // A high bit in any byte of the 32 stops this loop; the 8-byte loop then narrows the
        // search before the byte-by-byte step.
        if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) break;
        p += 32;
      }
      while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) break;
        p += 8;
      }
      if (p == end) break;
      unsigned char c = *p++;
      if (c < 0x80) continue;
      lo_ = 0x80;
      hi_ = 0xBF;
      if (c >= 0xC2 && c <= 0xDF) {
        need_ = 1;
      } else if (c >= 0xE0 && c <= 0xEF) {
        need_ = 2;
        if (c == 0xE0)
          lo_ = 0xA0;  // no overlong 3-byte forms
        else if (c == 0xED)
          hi_ = 0x9F;  // no surrogates
      } else if (c >= 0xF0 && c <= 0xF4) {
        need_ = 3;
        if (c == 0xF0)
          lo_ = 0x90;  // no overlong 4-byte forms
        else if (c == 0xF4)
          hi_ = 0x8F;  // nothing above U+10FFFF
      } else {
        ok_ = false;
        return false;
      }
    } else {
      unsigned char c = *p++;
      if (c < lo_ || c > hi_) {
        ok_ = false;
        return false;
      }
      lo_ = 0x80;
      hi_ = 0xBF;
      --need_;
    }
  }
  return true;
}

DecodedChar DecodeUtf8(const unsigned char* p, const unsigned char* end) {
  unsigned char c = p[0];
  if (c < 0x80) return {c, 1, true};
  int extra;
  char32_t cp;
  char32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3, cp = c & 0x07, min = 0x10000;
  } else {
    return {c, 1, false};
  }
  // The lead byte needs `extra` more bytes, so a short tail fails, for example E2 with only two
  // bytes left gives 2 <= 2.
  if (end - p <= extra) return {c, 1, false};
  for (int k = 1; k <= extra; ++k) {
    unsigned char d = p[k];
    if ((d & 0xC0) != 0x80) return {c, 1, false};
    cp = (cp << 6) | (d & 0x3F);
  }
  // Surrogates are accepted here: the reader stores lone ones in this form.
  if (cp < min || cp > 0x10FFFF) return {c, 1, false};
  return {cp, extra + 1, true};
}

}  // namespace vel::data::packet_text
