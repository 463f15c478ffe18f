/*
 * Checks the text decoders on byte strings built with Bytes. It covers plain and compressed
 * UTF-16LE, surrogate pairs and lone surrogates, refusal of odd byte counts where two bytes per
 * character are due, and decoding by code page. Code page 1252 goes through the built-in table,
 * other code pages through iconv, and an unknown code page must throw.
 */
#include "convert/old_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace vel::convert {
namespace {

// Turns each int into one byte, so zero bytes can sit in the middle of a test input.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s.push_back(static_cast<char>(x));
  return s;
}

TEST(DecodeUnicodeText, PlainAndCompressedFormsGiveTheSameTexts) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string expected;
  };
  // In the compressed cases a 0 byte switches to a two-byte run and the next 0 switches back. So
  // FF FE, x, 0, AC 20, 0, y gives x, the euro sign, y. The last case is plain because its second
  // byte is 00, not FE.
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"plain ASCII", Bytes({'a', 0, 'b', 0}), "ab"},
      {"plain umlaut", Bytes({0x53, 0, 0xFC, 0, 0x64, 0}), "Süd"},
      {"plain euro sign", Bytes({0xAC, 0x20}), "\xE2\x82\xAC"},
      {"plain surrogate pair", Bytes({'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 'a', 0}),
       "a\xF0\x9F\x98\x80"
       "a"},
      {"lone high surrogate", Bytes({0x3D, 0xD8, 'a', 0}),
       "\xED\xA0\xBD"
       "a"},
      {"lone low surrogate at the end", Bytes({'a', 0, 0x00, 0xDE}), "a\xED\xB8\x80"},
      {"compressed ASCII", Bytes({0xFF, 0xFE, 'S', 0xFC, 'd'}), "Süd"},
      {"compressed, trailing blanks kept", Bytes({0xFF, 0xFE, 'a', ' ', ' '}), "a  "},
      {"compressed marker alone", Bytes({0xFF, 0xFE}), ""},
      {"compressed, then a plain run", Bytes({0xFF, 0xFE, 'x', 0, 0xAC, 0x20, 0, 'y'}),
       "x\xE2\x82\xAC"
       "y"},
      // U+1F62E: D83D DE2E (a unit with a 0 byte cannot stand in a compressed text).
      {"compressed, pair in a plain run", Bytes({0xFF, 0xFE, 'a', 0, 0x3D, 0xD8, 0x2E, 0xDE, 0, 'a'}),
       "a\xF0\x9F\x98\xAE"
       "a"},
      {"one byte FF is plain text", Bytes({0xFF, 0x00}), "\xC3\xBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUnicodeText(c.bytes), c.expected) << c.what;
}

TEST(DecodeUnicodeText, AnOddNumberOfBytesWhereTwoPerCharacterAreDueIsRefused) {
  // The first input is plain with one byte left over. The second is compressed and switches to a
  // two-byte run that holds only the byte 0x41.
  for (const std::string& bytes : {Bytes({'a', 0, 'b'}), Bytes({0xFF, 0xFE, 'a', 0, 0x41})})
    EXPECT_THROW(DecodeUnicodeText(bytes), DatabaseError);
}

TEST(DecodeCodePageText, SingleByteTextsInTheHeadersCodePage) {
  EXPECT_EQ(DecodeCodePageText(Bytes({'G', 'e', 'f', 0xE4, 'l', 'l', 'e', 0x80}), 1252),
            "Gefälle\xE2\x82\xAC");
  // 0x9A is š in 1250 and in 1252, 0x8D is Ť in 1250 only.
  EXPECT_EQ(DecodeCodePageText(Bytes({0x9A, 0x8D}), 1250), "\xC5\xA1\xC5\xA4");
  // Code pages other than 1252 go through iconv.
  EXPECT_EQ(DecodeCodePageText(Bytes({0xC4}), 1251), "\xD0\x94");
  // A code page iconv cannot open must throw DatabaseError instead of returning text.
  EXPECT_THROW(DecodeCodePageText("a", 4711), DatabaseError);
}

}  // namespace
}  // namespace vel::convert
