/*
 * Marks one menu level by scanning each escaped caption for its first ASCII letter or digit whose
 * key is still free. The taken keys are kept case-folded in a 256-bit set that the whole level
 * shares.
 */
#include "platform/access_keys.h"

#include <bitset>

namespace vel {

namespace {

bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Folds a-z to A-Z so that 'e' and 'E' share one bit; the unsigned char keeps the index within
// 0..255.
unsigned char KeyOf(char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

std::string Escaped(const std::string& caption) {
  std::string out;
  for (char c : caption) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

}  // namespace

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions) {
  std::bitset<256> used;
  std::vector<std::string> out;
  out.reserve(captions.size());
  for (const std::string& c : captions) {
    // Escaping comes first, so the search runs over the escaped text and a '&' is skipped as a
    // non-key; bytes of UTF-8 sequences fail IsKeyCharacter too.
    std::string text = Escaped(c);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!IsKeyCharacter(text[i]) || used.test(KeyOf(text[i]))) continue;
      used.set(KeyOf(text[i]));
      // The mark goes just before the chosen character, and break stops the search, so each
      // caption gets at most one mark.
      text.insert(i, 1, '&');
      break;
    }
    out.push_back(std::move(text));
  }
  return out;
}

}  // namespace vel
