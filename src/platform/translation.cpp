/*
 * Holds one process-wide translator behind an atomic pointer that Translate consults, and fills
 * numbered %n markers in patterns.
 */
#include "platform/translation.h"

#include <atomic>
#include <vector>

namespace vel {

namespace {
// Atomic, so setting the translator in one thread and reading it in another is not a data race.
// Null means there is no translator.
std::atomic<TextTranslator> g_translator{nullptr};
}

void SetTextTranslator(TextTranslator translator) { g_translator.store(translator); }

std::string Translate(const char* context, const char* source) {
  // An empty source gives an empty text without asking the translator.
  if (*source == '\0') return {};
  if (TextTranslator t = g_translator.load()) {
    std::string text = t(context, source);
    if (!text.empty()) return text;
  }
  return source;
}

std::string FormatText(const std::string& pattern, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // "%2" gives index 1, the second argument. A marker without an argument is copied as '%' and
      // then its digit. Inserted values are not scanned again because i moves past the marker.
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace vel
