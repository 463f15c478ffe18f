// Rich text of the stored protocols.
//
// The input-data and result protocols are kept as RTF texts in memo columns
// of the project database. RtfBuilder writes such a text paragraph by
// paragraph: every paragraph carries the tab stops in force when it was
// appended and runs of text in bold or plain and in a font size; the font is
// Tahoma with the East European character set, the document code page 1250.
// The written text is 7-bit ASCII: characters of code page 1250 are written
// as \'hh, all others as \uN with '?' as fallback.
//
// RtfReader reads such a text back, and RTF written by other editors as well,
// into paragraphs with tab stops and formatted runs (for a window or a report
// to render) and into plain lines with tab characters (for copying, exports
// and the readers of the protocol tables).
//
// Units: tab positions in twips (1/20 point), font sizes in half points, as
// RTF itself counts them. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

inline constexpr int kMaxTabStops = 32;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kMaxTabPositionTwips = 0xFFFFFF;  // 24 bits, ~ 14.8 km of paper
inline constexpr int kMaxFontSizeHalfPoints = 3276;    // 1638 pt

// Numeric values are the alignment codes of the protocol writers.
enum class TabAlignment : std::uint8_t { kLeft = 0, kCenter = 1, kRight = 2, kDecimal = 3 };

struct TabStop {
  int position_twips = 0;
  TabAlignment alignment = TabAlignment::kLeft;
  bool operator==(const TabStop&) const = default;
};

// Tab stops from positions in points and alignment codes (0 left, 1 centre,
// 2 right, 3 decimal), one code per position: position i becomes
// positions_pt[i] * 20 twips. Raises RangeError for more than 32 stops,
// different lengths, a code above 3, or a position outside 0..kMaxTabPositionTwips.
std::vector<TabStop> TabStopsFromPoints(std::span<const int> positions_pt,
                                        std::span<const std::uint8_t> alignments);

// One piece of a paragraph appended to an RtfBuilder. text is UTF-8; '\t' is
// a tab, '\n' (or "\r\n", '\r') a line break inside the paragraph.
struct RtfSpan {
  std::string text;
  bool bold = false;
  int font_size_half_points = 0;  // 0: the builder's default size
};

// Writes one RTF document. Not thread-safe; cheap to append to.
class RtfBuilder {
 public:
  // default_font_size_half_points: the size of text without an explicit size
  // (16 = 8 pt). Raises RangeError outside 1..kMaxFontSizeHalfPoints.
  explicit RtfBuilder(int default_font_size_half_points = 16);

  // Tab stops for the paragraphs appended from now on (none at start). The
  // stops are kept sorted by position. Raises RangeError for more than
  // kMaxTabStops stops or a position outside 0..kMaxTabPositionTwips.
  void SetTabStops(std::vector<TabStop> stops);
  const std::vector<TabStop>& TabStops() const { return tab_stops_; }

  // Appends one paragraph of plain text in the default size.
  void AddParagraph(std::string_view text);
  // Appends one paragraph made of the spans (none: an empty paragraph).
  // Raises RangeError for a span size outside 0..kMaxFontSizeHalfPoints.
  // Invalid UTF-8 bytes are written as U+FFFD.
  void AddParagraph(std::span<const RtfSpan> spans);

  // Removes all paragraphs and the tab stops; the default size stays.
  void Clear();

  int ParagraphCount() const { return paragraph_count_; }
  int DefaultFontSize() const { return default_size_; }

  // The complete document:
  //   {\rtf1\ansi\ansicpg1250\deff0\uc1{\fonttbl{\f0\fswiss\fcharset238 Tahoma;}}CRLF
  //   one line per paragraph ending "\par" CRLF, starting with "\pard" and
  //   its tab stops when they differ from the previous paragraph's
  //   }CRLF
  std::string Text() const;

 private:
  void WriteText(std::string_view utf8);
  void WriteControl(std::string_view word);

  int default_size_;
  std::vector<TabStop> tab_stops_;
  std::vector<TabStop> written_tab_stops_;
  bool any_paragraph_ = false;
  bool written_bold_ = false;
  int written_size_ = -1;
  bool needs_delimiter_ = false;
  int paragraph_count_ = 0;
  std::string body_;
};

// A run of equally formatted text read from RTF. text is UTF-8; '\t' is a
// tab, '\n' a line break inside the paragraph.
struct RtfRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  int font_size_half_points = 24;  // RTF's default: 12 pt
  std::string font_name;           // empty when the document names no font
  bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
  std::vector<TabStop> tab_stops;  // as the document gives them, at most kMaxTabStops
  std::vector<RtfRun> runs;
  std::string Text() const;  // the runs' texts joined
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
  // One line per paragraph, a paragraph with line breaks giving several.
  std::vector<std::string> PlainLines() const;
};

// Reads an RTF text. Never raises (apart from running out of memory) and
// accepts any input: unknown control words are ignored, destinations it does
// not show (font, colour and style tables, document info, pictures, {\* ...})
// are skipped, unbalanced braces end or close the document, a broken \'
// escape is dropped, groups nested deeper than a fixed limit are skipped.
// \'hh is decoded in the code page of the current font's character set or
// else of the document (\ansicpg); code pages 1250 and 1252 are known, any
// other is read as 1252. Text that does not start with "{\rtf" is taken as
// plain UTF-8 text, one paragraph per line.
class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf);

  const RtfDocument& Document() const { return document_; }
  std::vector<std::string> PlainLines() const { return document_.PlainLines(); }

 private:
  RtfDocument document_;
};

// ---- Code page 1250 (the code page of the stored texts and of the exports) ----

// The cp1250 byte of a code point (ASCII stands for itself); -1 when the code
// page has no such character (the bytes it leaves undefined included).
int EncodeCp1250(char32_t code_point);
// The code point of a cp1250 byte; a byte the code page leaves undefined
// gives the C1 control of the same number, as Windows reads it.
char32_t DecodeCp1250(unsigned char byte);
// The code point at utf8[pos], advancing pos. An invalid sequence (stray
// continuation byte, overlong form, surrogate, beyond U+10FFFF, truncated)
// yields U+FFFD and advances by one byte. pos must be below utf8.size().
char32_t NextUtf8CodePoint(std::string_view utf8, std::size_t& pos);
// Appends RTF's escape of a character by its code point: "\uN?" with N the
// signed 16-bit unit, two such escapes for a character beyond U+FFFF.
void AppendRtfUnicodeEscape(std::string& out, char32_t code_point);
// A UTF-8 text as cp1250 bytes; a character the code page lacks becomes
// `replacement`.
std::string Utf8ToCp1250(std::string_view utf8, char replacement = '?');

// The same for code page 1252 (Western European: the report's text export).
int EncodeCp1252(char32_t code_point);
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// The content of a document's outermost group: the text between its opening
// brace and the brace that closes it, what follows that brace dropped (one
// stored document embedded into a larger RTF file). Empty when the text does
// not start with '{' (after blanks and line ends); up to the end when the
// group is never closed.
std::string_view RtfGroupContent(std::string_view rtf);

}  // namespace vel
