#include "platform/text_widths.h"

#include <gtest/gtest.h>

#include <string>

namespace vel {
namespace {

// Each distinct text is measured once and then gives that width; texts that
// are prefixes of each other or differ in one byte are distinct.
TEST(TextWidthsTest, EachDistinctTextIsMeasuredOnce) {
  TextWidths<int> widths;
  int measured = 0;
  auto width = [&](std::string_view text) {
    return widths.Of(text, [&] {
      ++measured;
      return static_cast<int>(text.size()) * 7 + (text.empty() ? 0 : text.back());
    });
  };
  const std::string texts[] = {"", "1", "10", "100", "01", std::string("1\0", 2), "Zeit [s]", "Zeit [s] "};
  for (int round = 0; round < 3; ++round)
    for (const std::string& t : texts) {
      EXPECT_EQ(width(t), static_cast<int>(t.size()) * 7 + (t.empty() ? 0 : t.back())) << t;
      EXPECT_EQ(measured, round == 0 ? &t - texts + 1 : static_cast<int>(std::size(texts))) << t;
    }
  // The key is the text's own bytes, not the buffer it was passed in.
  std::string changing = "10";
  EXPECT_EQ(width(changing), 2 * 7 + '0');
  changing[1] = '1';
  EXPECT_EQ(width(changing), 2 * 7 + '1');
}

// Beyond the texts it keeps, a text is measured every time, and what it
// keeps still answers.
TEST(TextWidthsTest, TextsBeyondThoseKeptAreMeasuredEachTime) {
  TextWidths<double> widths;
  int measured = 0;
  auto width = [&](const std::string& text) {
    return widths.Of(text, [&] {
      ++measured;
      return text.size() * 0.5;
    });
  };
  for (std::size_t k = 0; k < TextWidths<double>::kMostTexts; ++k) width(std::to_string(k));
  EXPECT_EQ(measured, static_cast<int>(TextWidths<double>::kMostTexts));
  EXPECT_EQ(width("later"), 2.5);
  EXPECT_EQ(width("later"), 2.5);
  EXPECT_EQ(measured, static_cast<int>(TextWidths<double>::kMostTexts) + 2);
  EXPECT_EQ(width("12345"), 2.5);
  EXPECT_EQ(measured, static_cast<int>(TextWidths<double>::kMostTexts) + 2);
}

}  // namespace
}  // namespace vel
