#include "platform/shown_text.h"

namespace vel {

namespace {

// A byte that continues a UTF-8 sequence (10xxxxxx).
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ShownText(std::string_view text, std::size_t limit) {
  // A text of at most `limit` bytes has at most `limit` characters.
  if (text.size() <= limit) return std::string(text);
  std::size_t characters = 0, cut = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    if (characters == limit - 1) cut = i;
    if (++characters > limit) return std::string(text.substr(0, cut)) + "\u2026";
  }
  return std::string(text);
}

}  // namespace vel
