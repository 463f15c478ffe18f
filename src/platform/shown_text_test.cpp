#include "platform/shown_text.h"

#include <gtest/gtest.h>

namespace vel {
namespace {

TEST(ShownText, CutsOnlyTextsBeyondTheLimitAndNeverInsideACharacter) {
  const std::string umlauts(300, 'x');
  const struct {
    std::string text;
    std::size_t limit;
    std::string shown;
  } cases[] = {
      {"", 5, ""},
      {"abcde", 5, "abcde"},
      {"abcdef", 5, "abcd\u2026"},
      // Five characters in ten bytes are not cut; six are, after the fourth.
      {"\u00e4\u00f6\u00fc\u00df\u00c4", 5, "\u00e4\u00f6\u00fc\u00df\u00c4"},
      {"\u00e4\u00f6\u00fc\u00df\u00c4\u00d6", 5, "\u00e4\u00f6\u00fc\u00df\u2026"},
      // A character outside the basic plane (4 bytes) counts once.
      {"ab\U0001F600cd", 5, "ab\U0001F600cd"},
      {"ab\U0001F600cde", 5, "ab\U0001F600c\u2026"},
      {std::string(255, 'x'), kShownTextCharacters, std::string(255, 'x')},
      {std::string(100000000, 'x'), kShownTextCharacters, std::string(254, 'x') + "\u2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.text, c.limit), c.shown) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace vel
