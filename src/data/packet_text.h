// Character helpers of the data packet reader and writer: Windows-1252, UTF-8
// encoding and strict validation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vel::data::packet_text {

// The Unicode code point of a Windows-1252 byte. The five bytes that the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// of the same value, as the platform's conversion does.
char32_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToWindows1252(char32_t cp);

// Appends the UTF-8 form of a code point. Surrogates (D800..DFFF) get the
// 3-byte form so that a lone surrogate survives the round trip.
inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    char b[2] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(b, 2);
  } else if (cp < 0x10000) {
    char b[3] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(b, 3);
  } else {
    char b[4] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    out.append(b, 4);
  }
}

// Whether a text holds a byte above 127 (anything but ASCII).
inline bool HasHighByte(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Strict UTF-8 validation over a stream of blocks: no overlong forms, no
// surrogates, nothing above U+10FFFF. A sequence may be split across blocks.
class Utf8Validator {
 public:
  // False as soon as an invalid sequence is seen (and from then on).
  bool Feed(const unsigned char* p, std::size_t n);
  // False when the stream ended inside a sequence.
  bool Finish() const { return ok_ && need_ == 0; }
  bool Ok() const { return ok_; }

 private:
  bool ok_ = true;
  int need_ = 0;             // continuation bytes still expected
  unsigned char lo_ = 0x80;  // allowed range of the next continuation byte
  unsigned char hi_ = 0xBF;
};

// One code point decoded leniently from UTF-8 text in the tree.
struct DecodedChar {
  char32_t cp;  // the code point (a surrogate for its 3-byte form)
  int length;   // bytes consumed (at least 1)
  bool valid;   // false: `cp` is the single byte that starts no valid form
};
DecodedChar DecodeUtf8(const unsigned char* p, const unsigned char* end);

}  // namespace vel::data::packet_text
