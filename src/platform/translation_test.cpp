/*
 * Checks that Translate falls back to the source text and that FormatText fills the numbered
 * markers.
 */
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vel {
namespace {

// Translates only in the context "Known" and answers empty everywhere else, so Translate must fall
// back to the source.
std::string Bracketed(const char* context, const char* source) {
  if (std::strcmp(context, "Known") != 0) return {};
  return std::string("[") + source + "]";
}

// Resets the translator to null on every exit of a test, so later tests see the source texts.
struct TranslatorGuard {
  explicit TranslatorGuard(TextTranslator t) { SetTextTranslator(t); }
  ~TranslatorGuard() { SetTextTranslator(nullptr); }
};

TEST(Translation, WithoutTranslatorEachTextIsItsSource) {
  EXPECT_EQ(Translate("Known", "Datenbank öffnen"), "Datenbank öffnen");
}

TEST(Translation, TranslatorAnswersAndAnEmptyAnswerKeepsTheSource) {
  TranslatorGuard guard(&Bracketed);
  EXPECT_EQ(Translate("Known", "Ende"), "[Ende]");
  EXPECT_EQ(Translate("Other", "Ende"), "Ende");
  // Clearing the translator takes effect at once, even while the guard is still alive.
  SetTextTranslator(nullptr);
  EXPECT_EQ(Translate("Known", "Ende"), "Ende");
}

TEST(Translation, FormatFillsMarkersInAnyOrder) {
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"Datenbank %1 existiert nicht.", "Datenbank a.vlr existiert nicht."},
      {"%2 / %1", "b / a.vlr"},
      {"%1%1", "a.vlra.vlr"},
      {"%3 bleibt", "%3 bleibt"},  // no third argument
      {"100 % und %", "100 % und %"},
      {"%0 %", "%0 %"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.pattern, {"a.vlr", "b"}), c.expected) << c.pattern;
  // An argument that holds a marker is not filled again.
  EXPECT_EQ(FormatText("%1 und %2", {"%2", "x"}), "%2 und x");
}

}  // namespace
}  // namespace vel
