/*
 * Checks the RTF writer, reader and code page helpers against each other. RtfBuilder output is
 * compared byte for byte and then read back through RtfReader, so each writer case is also a
 * reader case. The reader is also given foreign RTF with tables and destinations to skip,
 * malformed and random input, and plain text that is not RTF. Two local helpers check that written
 * RTF is 7-bit and that every line read back is valid UTF-8. The cp1250 and cp1252 cases check
 * that each defined byte round-trips and that characters outside a code page map to -1 or a
 * substitute.
 */
#include "platform/rtf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"

namespace vel {
namespace {

using Lines = std::vector<std::string>;

// Turns position and alignment pairs into TabStop values in the order given, so expected stop
// lists can be written as literals.
std::vector<TabStop> Stops(std::initializer_list<std::pair<int, TabAlignment>> stops) {
  std::vector<TabStop> out;
  for (const auto& [position, alignment] : stops) out.push_back({position, alignment});
  return out;
}

// True when no byte has its high bit set, and true for an empty string. It shows that the builder
// escaped every non-ASCII character.
bool IsSevenBit(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Walks the text one sequence at a time and returns false at the first sequence whose lead byte or
// continuation bytes do not fit.
bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The sequence length comes from the lead byte's high bits. For example, 0xC3 & 0xE0 is 0xC0,
    // which gives 2. A lone continuation byte (10xxxxxx) matches no pattern and gives 0.
    const int length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
    // Fails on a byte that cannot start a sequence, and on a sequence cut off by the end of the
    // text.
    if (length == 0 || i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A small protocol: a blank line, a heading with a larger and a bold part, a
// parameter block on tab stops, a line of special characters.
RtfBuilder ProtocolLikeDocument() {
  // The argument is the default font size in half-points. It appears as \fs16 wherever a span
  // gives size 0.
  RtfBuilder builder(16);
  // A paragraph of only spaces must survive, and it reads back as "  ".
  builder.AddParagraph("  ");
  // Size 0 takes the builder's default: ": " is written with \fs16 between the two size-26 spans.
  const std::vector<RtfSpan> title = {
      {"Eingabedaten der Wagengruppen", false, 26}, {": ", false, 0}, {"Güterzug", true, 26}};
  builder.AddParagraph(title);
  // Positions are in points, and each becomes twips times 20: 10 → 200, 60 → 1200, 80 → 1600, 120
  // → 2400. Alignment code 3 puts \tqdec before \tx1200.
  const int positions[] = {10, 60, 80, 120};
  const std::uint8_t alignments[] = {0, 3, 0, 0};
  builder.SetTabStops(TabStopsFromPoints(positions, alignments));
  builder.AddParagraph("\tCct:\t   1.50\t[-]\tKoeffizient des Luftwiderstands");
  builder.AddParagraph("\tVab:\t  1.200\t[m/s]\tAbdrückgeschwindigkeit");
  // An empty list clears the stops, so the next paragraph starts with a bare \pard.
  builder.SetTabStops({});
  builder.AddParagraph("5 °C, 3 ‰ — čšž {x} \\ 1 → 2\nEnde");
  return builder;
}

TEST(RtfBuilder, WritesTheDocumentByteForByte) {
  // The header declares code page 1250 and a charset 238 font, and each paragraph ends with \par
  // and CRLF. \pard with \tx is written only when the stops change, so the second tab paragraph
  // has none. \b, \b0 and \fs are written only where bold or size differ from the text before
  // them.
  const std::string expected =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset238 Tahoma;}}\r\n"
      "\\pard\\fs16   \\par\r\n"
      "\\fs26 Eingabedaten der Wagengruppen\\fs16 : \\b\\fs26 G\\'fcterzug\\par\r\n"
      "\\pard\\tx200\\tqdec\\tx1200\\tx1600\\tx2400\\b0\\fs16\\tab Cct:\\tab    1.50\\tab [-]"
      "\\tab Koeffizient des Luftwiderstands\\par\r\n"
      "\\tab Vab:\\tab   1.200\\tab [m/s]\\tab Abdr\\'fcckgeschwindigkeit\\par\r\n"
      "\\pard 5 \\'b0C, 3 \\'89 \\'97 \\'e8\\'9a\\'9e \\{x\\} \\\\ 1 \\u8594? 2\\line Ende\\par\r\n"
      "}\r\n";
  const RtfBuilder builder = ProtocolLikeDocument();
  EXPECT_EQ(builder.Text(), expected);
  // Counts AddParagraph calls. The \line in the last one does not add a paragraph, although the
  // reader splits it into two lines.
  EXPECT_EQ(builder.ParagraphCount(), 5);
}

TEST(RtfBuilder, ReadsBackAsWritten) {
  const RtfReader reader(ProtocolLikeDocument().Text());
  EXPECT_EQ(reader.PlainLines(), (Lines{"  ", "Eingabedaten der Wagengruppen: Güterzug",
                                        "\tCct:\t   1.50\t[-]\tKoeffizient des Luftwiderstands",
                                        "\tVab:\t  1.200\t[m/s]\tAbdrückgeschwindigkeit",
                                        "5 °C, 3 ‰ — čšž {x} \\ 1 → 2", "Ende"}));
  const auto& paragraphs = reader.Document().paragraphs;
  ASSERT_EQ(paragraphs.size(), 5u);
  // Runs break wherever bold or size change. Each run carries the font name from the font table,
  // and the size-0 span reads back as 16.
  EXPECT_EQ(paragraphs[1].runs,
            (std::vector<RtfRun>{{"Eingabedaten der Wagengruppen", false, false, 26, "Tahoma"},
                                 {": ", false, false, 16, "Tahoma"},
                                 {"Güterzug", true, false, 26, "Tahoma"}}));
  const auto stops = Stops({{200, TabAlignment::kLeft},
                            {1200, TabAlignment::kDecimal},
                            {1600, TabAlignment::kLeft},
                            {2400, TabAlignment::kLeft}});
  // This paragraph was added before SetTabStops, so it has no stops.
  EXPECT_TRUE(paragraphs[1].tab_stops.empty());
  EXPECT_EQ(paragraphs[2].tab_stops, stops);
  EXPECT_EQ(paragraphs[3].tab_stops, stops);
  EXPECT_TRUE(paragraphs[4].tab_stops.empty());
  // Tabs are part of a run's text, so a paragraph full of \tab is still one run.
  EXPECT_EQ(paragraphs[3].runs, (std::vector<RtfRun>{{paragraphs[3].Text(), false, false, 16, "Tahoma"}}));
}

// The texts mix characters inside and outside cp1250, RTF syntax characters, control bytes and an
// empty text. None of them contains a line break, so each must come back as exactly one line.
TEST(RtfBuilder, RoundTripsAnyTextAsSevenBitRtf) {
  const Lines texts = {
      "äöüß ÄÖÜ",
      "čšžťďňľĺŕ ČŠŽ ő ű",  // in cp1250
      "→ Ж 中文 😀 é ñ ¥",   // outside cp1250 (é is inside)
      "{braces} \\back\\slash\\ {\\b not bold}",
      "\ttab\t\t",
      "",
      "trailing blank ",
      "\\par \\u8594? \\'e4 ;",  // RTF look-alikes stay text
      "ctl\x01\x7f",
  };
  RtfBuilder builder;
  // The stops are set once before all paragraphs, and every paragraph read back, the empty one
  // included, must carry them.
  builder.SetTabStops(Stops({{100, TabAlignment::kCenter}, {5000, TabAlignment::kRight}}));
  for (const std::string& text : texts) builder.AddParagraph(text);
  const std::string rtf = builder.Text();
  EXPECT_TRUE(IsSevenBit(rtf));
  const RtfReader reader(rtf);
  EXPECT_EQ(reader.PlainLines(), texts);
  for (const RtfParagraph& paragraph : reader.Document().paragraphs) {
    EXPECT_EQ(paragraph.tab_stops, builder.TabStops());
  }
}

TEST(RtfBuilder, LineBreaksAndInvalidUtf8) {
  RtfBuilder builder;
  // CRLF, CR and LF each count as one break, so this gives four lines and not five.
  builder.AddParagraph("a\r\nb\rc\nd");
  // The invalid byte \xff and the lead byte \xc3, which has no continuation, each become one
  // U+FFFD.
  builder.AddParagraph("bad \xff\xc3 end");
  EXPECT_EQ(RtfReader(builder.Text()).PlainLines(), (Lines{"a", "b", "c", "d", "bad \uFFFD\uFFFD end"}));
}

TEST(RtfBuilder, ClearStartsAFreshDocument) {
  RtfBuilder builder = ProtocolLikeDocument();
  builder.Clear();
  builder.AddParagraph("x");
  RtfBuilder fresh;
  fresh.AddParagraph("x");
  // After Clear the output must equal that of a freshly constructed builder holding the same
  // paragraph, so no earlier paragraph or tab stop remains.
  EXPECT_EQ(builder.Text(), fresh.Text());
  EXPECT_EQ(builder.ParagraphCount(), 1);
}

TEST(RtfBuilder, TabStopsAreCheckedAndSorted) {
  RtfBuilder builder;
  // Stops are stored sorted by position.
  builder.SetTabStops(Stops({{600, TabAlignment::kRight}, {200, TabAlignment::kLeft}}));
  EXPECT_EQ(builder.TabStops(), Stops({{200, TabAlignment::kLeft}, {600, TabAlignment::kRight}}));
  // 33 stops are one more than the limit. Equal positions are allowed, as the 32 equal stops
  // accepted below show.
  EXPECT_THROW(builder.SetTabStops(std::vector<TabStop>(33, TabStop{100, TabAlignment::kLeft})), RangeError);
  EXPECT_THROW(builder.SetTabStops(Stops({{-1, TabAlignment::kLeft}})), RangeError);
  // Positions outside 0..kMaxTabPositionTwips are rejected.
  EXPECT_THROW(builder.SetTabStops(Stops({{kMaxTabPositionTwips + 1, TabAlignment::kLeft}})), RangeError);
  builder.SetTabStops(std::vector<TabStop>(32, TabStop{100, TabAlignment::kLeft}));  // the limit itself
  EXPECT_EQ(builder.TabStops().size(), 32u);

  const RtfSpan too_large{"x", false, kMaxFontSizeHalfPoints + 1};
  // A span above the size limit throws, and the count staying 0 shows that no partial paragraph
  // was kept.
  EXPECT_THROW(builder.AddParagraph(std::span<const RtfSpan>(&too_large, 1)), RangeError);
  EXPECT_EQ(builder.ParagraphCount(), 0);
  // A default font size of 0 is rejected.
  EXPECT_THROW(RtfBuilder(0), RangeError);
}

TEST(TabStopsFromPoints, ConvertsPointsToTwipsWithAlignmentCodes) {
  const int positions[] = {10, 30, 60, 80};
  const std::uint8_t codes[] = {0, 1, 2, 3};
  // Codes 0..3 map to left, center, right and decimal, and each position in points is multiplied
  // by 20.
  EXPECT_EQ(TabStopsFromPoints(positions, codes), Stops({{200, TabAlignment::kLeft},
                                                         {600, TabAlignment::kCenter},
                                                         {1200, TabAlignment::kRight},
                                                         {1600, TabAlignment::kDecimal}}));
  const std::uint8_t bad_code[] = {0, 1, 2, 4};
  EXPECT_THROW(TabStopsFromPoints(positions, bad_code), RangeError);
  // Position and code lists of different lengths are rejected.
  EXPECT_THROW(TabStopsFromPoints(positions, std::span<const std::uint8_t>(codes, 3)), RangeError);
  const std::vector<int> many(33, 10);
  const std::vector<std::uint8_t> many_codes(33, 0);
  EXPECT_THROW(TabStopsFromPoints(many, many_codes), RangeError);
  const int negative[] = {-5};
  EXPECT_THROW(TabStopsFromPoints(negative, std::span<const std::uint8_t>(codes, 1)), RangeError);
}

TEST(RtfReader, ReadsAWordPadDocument) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031"
      "{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}{\\f1\\fnil\\fcharset238{\\*\\panose 020b0604030504040204} "
      "Tahoma;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\stylesheet{\\s0 Normal;}}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
      "\\pard\\sa200\\sl276\\slmult1\\tx720\\tqc\\tx2880\\tqr\\tx5040\\tqdec\\tx7200\\f0\\fs22\\lang7 "
      "Gr\\'fc\\'dfe\\tab Mitte\\tab Rechts\\tab 1,5\\par\r\n"
      "{\\f1\\'e8\\'9a\\'9e} und \\b fett\\b0  \\i kursiv\\i0\\par\r\n"
      "\\pard\\plain\\fs20 Zeile\\line zwei \\u8364\\'80 Euro \\uc2\\u8594\\'3f\\'3f Pfeil\\uc1\\par\r\n"
      "{\\*\\unknowndest should not appear}\\unknownword42 Ende{\\info{\\author Jemand}}\\par\r\n"
      "}\r\n";
  const RtfReader reader(rtf);
  EXPECT_EQ(reader.PlainLines(), (Lines{"Grüße\tMitte\tRechts\t1,5", "čšž und fett kursiv", "Zeile",
                                        "zwei € Euro → Pfeil", "Ende"}));
  const auto& paragraphs = reader.Document().paragraphs;
  ASSERT_EQ(paragraphs.size(), 4u);
  const auto stops = Stops({{720, TabAlignment::kLeft},
                            {2880, TabAlignment::kCenter},
                            {5040, TabAlignment::kRight},
                            {7200, TabAlignment::kDecimal}});
  EXPECT_EQ(paragraphs[0].tab_stops, stops);
  EXPECT_EQ(paragraphs[0].runs,
            (std::vector<RtfRun>{{"Grüße\tMitte\tRechts\t1,5", false, false, 22, "Calibri"}}));
  EXPECT_EQ(paragraphs[1].tab_stops, stops);  // no \pard: the stops stay
  // The group {\f1 ...} switches font only inside itself, so " und " is back in font 0. Its
  // \'e8\'9a\'9e are decoded by font 1's charset 238, not by the document's code page 1252.
  EXPECT_EQ(paragraphs[1].runs, (std::vector<RtfRun>{{"čšž", false, false, 22, "Tahoma"},
                                                     {" und ", false, false, 22, "Calibri"},
                                                     {"fett", true, false, 22, "Calibri"},
                                                     {" ", false, false, 22, "Calibri"},
                                                     {"kursiv", false, true, 22, "Calibri"}}));
  // \pard clears the stops, and \fs20 sets the size that follows.
  EXPECT_TRUE(paragraphs[2].tab_stops.empty());
  EXPECT_EQ(paragraphs[2].runs,
            (std::vector<RtfRun>{{"Zeile\nzwei € Euro → Pfeil", false, false, 20, "Calibri"}}));
  // \par does not reset character formatting, so the next paragraph keeps size 20.
  EXPECT_EQ(paragraphs[3].runs, (std::vector<RtfRun>{{"Ende", false, false, 20, "Calibri"}}));
}

TEST(RtfReader, DecodesEscapedBytesInTheCodePageOfFontOrDocument) {
  struct Case {
    const char* rtf;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1\\ansi\\ansicpg1250 \\'e8\\'a5}", "čĄ"},
      {"{\\rtf1\\ansi \\'e8\\'a5}", "è¥"},
      {"{\\rtf1 \\'E8}", "è"},  // no code page given: 1252
      {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
       "\\f0\\'e8\\f1\\'e8}",
       "èč"},
      {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\cpg1252 X;}}\\'e8}", "è"},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'e8}", "è"},  // unknown code page: read as 1252
      {"{\\rtf1 raw \xe8}", "raw è"},              // unescaped 8-bit text
      {"{\\rtf1 \\u-10179?\\u-8704?|\\u-10179?x|\\u-8704?}", "😀|\uFFFDx|\uFFFD"},
      {"{\\rtf1 a\\~b\\_c\\-d\\emdash\\bullet\\ldblquote\\rdblquote}", "a\u00A0b\u2011cd—•“”"},
      {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}}", "Link"},
      {"{\\rtf1 {\\pict\\pngblip 89504e47}{\\object x}{\\header H}ok}", "ok"},
  };
  for (const auto& c : cases) {
    const Lines lines = RtfReader(c.rtf).PlainLines();
    ASSERT_EQ(lines.size(), 1u) << c.rtf;
    EXPECT_EQ(lines[0], c.expected) << c.rtf;
  }
}

TEST(RtfReader, MalformedInputGivesAResult) {
  struct Case {
    std::string rtf;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"{\\rtf1 abc", {"abc"}},          // never closed
      {"{\\rtf1 abc}}}} def", {"abc"}},  // text after the document's end
      {"{\\rtf1 a\\'", {"a"}},           // truncated escape
      {"{\\rtf1 a\\'4", {"a"}},
      {"{\\rtf1 a\\'4zb}", {"azb"}},  // broken escape dropped
      {"{\\rtf1 a\\", {"a"}},
      {"{\\rtf1 a\\fs99999999999999999999 b}", {"ab"}},
      {"{\\rtf1 a\\fs-5 b\\tx-100 c\\uc-3\\u65 de}", {"abcAe"}},
      {"{\\rtf1 \\u99999999999 xy}", {"\uFFFDy"}},
      {"{\\rtf1 \\uc99999999 \\u65 abc}tail", {"A"}},
      {"{\\rtf1 \\bin999999 abc}", {}},
      {"{\\rtf1 x\\bin3 }{}y}", {"xy"}},
      {"{\\rtf1 {\\*", {}},
      {"{\\rtf1 \\par\\par x\\par}", {"", "", "x"}},
      {"{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + "flat}", {"flat"}},
      {"{\\rtf1 " + std::string(100000, '{') + "open", {}},
      {"{\\rtf1 {\\fonttbl{\\f0 No semicolon}}\\f0 x}", {"x"}},
      {"{\\rtf1 " + std::string(50, 'a') + "\\" + std::string(10000, 'z') + " b}",
       {std::string(50, 'a') + "b"}},
  };
  for (const auto& c : cases) {
    // Only the first 60 characters are printed, so a failing 100000-brace case gives a short
    // message.
    EXPECT_EQ(RtfReader(c.rtf).PlainLines(), c.expected) << c.rtf.substr(0, 60);
  }
  // A tab-stop flood keeps at most the allowed number of stops.
  std::string flood = "{\\rtf1 ";
  // 1000 \tx words in one paragraph. The reader must keep only kMaxTabStops of them.
  for (int i = 0; i < 1000; ++i) flood += "\\tx" + std::to_string(i * 10);
  flood += " x}";
  EXPECT_EQ(RtfReader(flood).Document().paragraphs.at(0).tab_stops.size(),
            static_cast<std::size_t>(kMaxTabStops));
}

TEST(RtfReader, RandomBytesNeverBreakIt) {
  // A fixed seed makes each failing input reproducible. Even rounds draw from an alphabet heavy in
  // RTF syntax, and odd rounds draw any byte.
  std::mt19937 random(20240611);
  const std::string alphabet = "{}\\'*;ab01-9 \tfsbuc\xe8\xff\r\n";
  for (int round = 0; round < 3000; ++round) {
    std::string rtf = "{\\rtf1 ";
    const int length = static_cast<int>(random() % 300);
    for (int i = 0; i < length; ++i) {
      rtf.push_back(round % 2 == 0 ? alphabet[random() % alphabet.size()]
                                   : static_cast<char>(random() % 256));
    }
    // The only demand on arbitrary input is that it returns, with every line valid UTF-8.
    for (const std::string& line : RtfReader(rtf).PlainLines()) EXPECT_TRUE(IsValidUtf8(line)) << rtf;
  }
}

TEST(RtfReader, PlainTextIsReadLineByLine) {
  // Input that is not an RTF document is split into lines at CRLF, LF or CR, and a final break
  // adds no empty line. Its bytes are read as UTF-8, with invalid ones replaced by U+FFFD.
  EXPECT_EQ(RtfReader("Zeile 1\r\nZeile 2\n\nä\rlast\r\n").PlainLines(),
            (Lines{"Zeile 1", "Zeile 2", "", "ä", "last"}));
  EXPECT_EQ(RtfReader("bad \xff").PlainLines(), (Lines{"bad \uFFFD"}));
  EXPECT_TRUE(RtfReader("").PlainLines().empty());
  // A brace group without \rtf stays literal text.
  EXPECT_EQ(RtfReader("{not rtf}").PlainLines(), (Lines{"{not rtf}"}));
}

TEST(RtfGroupContent, IsTheTextInsideTheOutermostGroup) {
  // Leading whitespace is skipped, an escaped \} does not close the group, and anything after the
  // matching brace, a NUL included, is ignored.
  EXPECT_EQ(RtfGroupContent(std::string_view("{\\rtf1 a\\}b{c}}\r\n\0", 18)), "\\rtf1 a\\}b{c}");
  // An unclosed group gives everything after the brace.
  EXPECT_EQ(RtfGroupContent("\r\n {x"), "x");
  EXPECT_EQ(RtfGroupContent("abc"), "");
  // The three braces after \bin3 are data and do not end the group.
  EXPECT_EQ(RtfGroupContent("{\\bin3 }}}x}y"), "\\bin3 }}}x");
  const std::string stored = ProtocolLikeDocument().Text();
  const std::string_view content = RtfGroupContent(stored);
  // Builder output is one group followed by CRLF, so wrapping the content in braces restores it
  // exactly.
  EXPECT_EQ("{" + std::string(content) + "}\r\n", stored);
}

TEST(Cp1250, EveryByteRoundTripsAndOtherCharactersHaveNone) {
  int defined = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = DecodeCp1250(static_cast<unsigned char>(byte));
    const int back = EncodeCp1250(cp);
    // -1 means the code point has no cp1250 byte, which is what the undefined bytes give back.
    if (back >= 0) {
      EXPECT_EQ(back, byte) << byte;
      ++defined;
    }
  }
  // The five bytes cp1250 leaves undefined (0x81 0x83 0x88 0x90 0x98).
  EXPECT_EQ(defined, 251);
  EXPECT_EQ(EncodeCp1250(U'ä'), 0xE4);
  EXPECT_EQ(EncodeCp1250(U'č'), 0xE8);
  EXPECT_EQ(EncodeCp1250(U'€'), 0x80);
  EXPECT_EQ(EncodeCp1250(U'ñ'), -1);  // a cp1252 letter that cp1250 lacks
  EXPECT_EQ(EncodeCp1250(U'→'), -1);
  // A character with no byte becomes '?' by default.
  EXPECT_EQ(Utf8ToCp1250("Bäh č → x"), "B\xE4h \xE8 ? x");
  // An invalid UTF-8 byte becomes the given substitute.
  EXPECT_EQ(Utf8ToCp1250("bad \xff", '#'), "bad #");
}

TEST(Cp1252, TheWesternLettersAndNotTheEasternOnes) {
  // Every character the reader decodes from a cp1252 byte encodes back to it.
  for (int byte = 0x80; byte < 256; ++byte) {
    // Builds \'hh from the high and low nibble in lowercase hex, so byte 0xE8 gives "\'e8".
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252 \\'" + std::string(1, "0123456789abcdef"[byte >> 4]) +
                            std::string(1, "0123456789abcdef"[byte & 15]) + "}";
    const std::vector<std::string> lines = RtfReader(rtf).PlainLines();
    ASSERT_FALSE(lines.empty());
    ASSERT_FALSE(lines.front().empty()) << byte;
    std::size_t pos = 0;
    // Reads the first code point of the line and advances pos past it.
    const char32_t cp = NextUtf8CodePoint(lines.front(), pos);
    if (cp >= 0x80 && cp < 0xA0) continue;  // the five undefined bytes
    EXPECT_EQ(EncodeCp1252(cp), byte) << byte;
  }
  EXPECT_EQ(EncodeCp1252(U'ñ'), 0xF1);
  EXPECT_EQ(EncodeCp1252(U'č'), -1);  // a cp1250 letter that cp1252 lacks
  EXPECT_EQ(EncodeCp1252(U'\u0081'), -1);
  EXPECT_EQ(Utf8ToCp1252("Bäh č ñ → €"), "B\xE4h ? \xF1 ? \x80");
}

TEST(Cp1250, UnicodeEscapesAreSignedUnitsWithSurrogatePairs) {
  std::string out;
  AppendRtfUnicodeEscape(out, U'→');        // U+2192
  AppendRtfUnicodeEscape(out, 0xFFFD);      // above 0x7FFF: negative
  AppendRtfUnicodeEscape(out, U'\U0001F600');  // beyond the BMP: a surrogate pair
  // Values above 0x7FFF are written minus 65536, so 0xFFFD (65533) gives -3. U+1F600 becomes the
  // surrogates 0xD83D and 0xDE00, which give 55357 − 65536 = −10179 and 56832 − 65536 = −8704.
  // Each escape is followed by a ? fallback.
  EXPECT_EQ(out, "\\u8594?\\u-3?\\u-10179?\\u-8704?");
  // The reader joins the surrogate pair back into one code point.
  EXPECT_EQ(RtfReader("{\\rtf1 " + out + "}").PlainLines(), (Lines{"→\uFFFD\U0001F600"}));
}

}  // namespace
}  // namespace vel
