#include "platform/fold_case.h"

namespace vel {

namespace {

// The lower case of a letter of Latin-1 or Latin Extended-A, as its code
// point; the code point itself when it has none of the same length.
char32_t LowerLatin(char32_t cp) {
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;  // À..Þ but ×
  if (cp == 0x130) return cp;                                    // İ: its lower case is i and a dot
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp | 1;  // upper case even
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
    return (cp & 1) != 0 ? cp + 1 : cp;  // upper case odd
  if (cp == 0x178) return 0xFF;          // Ÿ, whose ÿ stands in Latin-1
  return cp;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string out(utf8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 0x20);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < out.size() &&
               (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
      // Every letter folded here has two bytes, as has its lower case.
      const char32_t cp =
          (static_cast<char32_t>(c & 0x1F) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3F);
      const char32_t lower = LowerLatin(cp);
      out[i] = static_cast<char>(0xC0 | (lower >> 6));
      out[i + 1] = static_cast<char>(0x80 | (lower & 0x3F));
      ++i;
    }
  }
  return out;
}

}  // namespace vel
