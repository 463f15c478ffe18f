#include "platform/fold_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel {
namespace {

TEST(FoldCase, LowersAsciiGermanAndSlovakLettersOnly) {
  struct Case {
    std::string text;
    std::string folded;
  };
  const std::vector<Case> cases = {
      {"ABC xyz 09", "abc xyz 09"},  {"ÄÖÜ äöü ß", "äöü äöü ß"}, {"ČĎĽĹŇŔŠŤŽ", "čďľĺňŕšťž"},
      {"čďľĺňŕšťž", "čďľĺňŕšťž"},    {"× ÷ ‰ m/s²", "× ÷ ‰ m/s²"},  {"ÁÉÍÓÚÝ Ô", "áéíóúý ô"},
      {"Ÿ ÿ", "ÿ ÿ"},                // Ÿ stands in Latin Extended-A, its ÿ in Latin-1
      {"İ ı Ĳ ĸ ŉ ſ", "İ ı ĳ ĸ ŉ ſ"},  // no lower case of the same length, or none at all
      {"Ą Ł Ő Ű Ŵ Ž", "ą ł ő ű ŵ ž"},  // the pairs of Latin Extended-A on both sides of its gaps
      {"\xC3", "\xC3"},              // a character cut off at the end
      {"A\xC3" "B\x84" "C", "a\xC3" "b\x84" "c"},  // bytes that are no character stay, ASCII folds
      {"\xC0\x81", "\xC0\x81"},      // an overlong ASCII character stays as written
      {"Ω €", "Ω €"},                // beyond Latin Extended-A: unchanged
  };
  for (const Case& c : cases) {
    const std::string folded = FoldCase(c.text);
    EXPECT_EQ(folded, c.folded) << c.text;
    EXPECT_EQ(folded.size(), c.text.size()) << c.text;
  }
}

}  // namespace
}  // namespace vel
