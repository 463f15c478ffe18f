#include "platform/rtf.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/errors.h"

namespace vel {

namespace {

// Stands for every malformed or unencodable input, in decoding and in the parser.
constexpr char32_t kReplacement = 0xFFFD;

// Code points of the bytes 0x80..0xFF. Bytes a code page leaves undefined map
// to the C1 control of the same number, as Windows reads them.
constexpr std::array<char16_t, 128> kCp1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr std::array<char16_t, 128> kCp1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Bytes below 0x80 are ASCII; the upper half is read from the 1250 table for code page 1250 and
// from the 1252 table for any other.
char32_t DecodeByte(int code_page, unsigned char byte) {
  if (byte < 0x80) return byte;
  return code_page == 1250 ? kCp1250[byte - 0x80] : kCp1252[byte - 0x80];
}

// Writes one code point as 1 to 4 UTF-8 bytes. Example: 0x20AC lies below 0x10000, so it becomes
// 0xE0|2, 0x80|0x02 and 0x80|0x2C, that is E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// ---- Code page 1250 --------------------------------------------------------------

namespace {

// The byte of a code point in a code page given by its table of the bytes
// 0x80..0xFF; -1 when the code page has no such character.
int EncodeByte(const std::array<char16_t, 128>& table, char32_t code_point) {
  struct Entry {
    char16_t code_point;
    unsigned char byte;
  };
  using Sorted = std::array<Entry, 128>;
  // Builds the inverse table: each of the 128 bytes with its code point, sorted by code point for
  // the binary search below.
  auto sortedOf = [](const std::array<char16_t, 128>& t) {
    Sorted entries{};
    for (int i = 0; i < 128; ++i) entries[i] = {t[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.code_point < b.code_point; });
    return entries;
  };
  // Built once, on the first call, and kept for all later ones.
  static const Sorted sorted1250 = sortedOf(kCp1250);
  static const Sorted sorted1252 = sortedOf(kCp1252);
  // The table is chosen by address, so only these two tables can be passed.
  const Sorted& sorted = &table == &kCp1250 ? sorted1250 : sorted1252;
  if (code_point < 0x80) return static_cast<int>(code_point);
  // Binary search among the sorted entries; a code point not present gives -1.
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), code_point,
                                   [](const Entry& e, char32_t cp) { return e.code_point < cp; });
  if (it == sorted.end() || it->code_point != code_point) return -1;
  // An undefined byte stands for itself in the table; such a C1 control is
  // not a character of the code page.
  if (it->code_point == it->byte && it->byte < 0xA0) return -1;
  return it->byte;
}

}  // namespace

int EncodeCp1250(char32_t code_point) { return EncodeByte(kCp1250, code_point); }
int EncodeCp1252(char32_t code_point) { return EncodeByte(kCp1252, code_point); }

char32_t DecodeCp1250(unsigned char byte) { return DecodeByte(1250, byte); }

// Reads the code point at pos and advances pos past it; pos must be below the size. Any malformed
// sequence yields U+FFFD and advances one byte only, so decoding resumes at the next byte: a bad
// lead byte, a cut-off or bad continuation, an overlong form, a surrogate, or a value above
// 0x10FFFF. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 and pos += 2, while C0 80 gives 0,
// below the minimum 0x80, so U+FFFD.
char32_t NextUtf8CodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return cp;
}

void AppendRtfUnicodeEscape(std::string& out, char32_t code_point) {
  // \u takes a signed 16-bit unit; characters beyond the BMP take two.
  auto write_unit = [&out](char32_t unit) {
    out += "\\u";
    out += std::to_string(unit < 0x8000 ? static_cast<int>(unit) : static_cast<int>(unit) - 65536);
    out += '?';
  };
  if (code_point >= 0x10000) {
    write_unit(0xD800 + ((code_point - 0x10000) >> 10));
    write_unit(0xDC00 + ((code_point - 0x10000) & 0x3FF));
  } else {
    write_unit(code_point);
  }
}

namespace {

// Writes one output byte per code point; a code point the page lacks becomes `replacement`.
// Malformed UTF-8 arrives as U+FFFD and is encoded like any other code point.
std::string Utf8ToCodePage(std::string_view utf8, char replacement, int (*encode)(char32_t)) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int byte = encode(NextUtf8CodePoint(utf8, pos));
    out += byte >= 0 ? static_cast<char>(byte) : replacement;
  }
  return out;
}

}  // namespace

std::string Utf8ToCp1250(std::string_view utf8, char replacement) {
  return Utf8ToCodePage(utf8, replacement, EncodeCp1250);
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement) {
  return Utf8ToCodePage(utf8, replacement, EncodeCp1252);
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `minimum` is 1 for a builder's default size and 0 for a span, where 0 means the default size;
// the top is kMaxFontSizeHalfPoints either way.
void CheckFontSize(int half_points, int minimum) {
  if (half_points < minimum || half_points > kMaxFontSizeHalfPoints) {
    throw RangeError("Font size of " + std::to_string(half_points) + " half points is outside " +
                     std::to_string(minimum) + ".." + std::to_string(kMaxFontSizeHalfPoints));
  }
}

// ---- Reading ------------------------------------------------------------------

// One control word with its optional numeric parameter, read from after the
// backslash. A parameter beyond the 32-bit range saturates.
struct ControlWord {
  // Points into the input, so it is valid only while the input lives.
  std::string_view name;
  bool has_parameter = false;
  int parameter = 0;
};

// Reads the letters as the name, then an optional minus and digits as the parameter, then eats one
// space. Accumulation is capped at 2^40 so long digit runs cannot overflow, and the result is
// clamped to the int range. Example: "fs24 x" gives the name "fs" and the parameter 24 and leaves
// pos at "x"; "b-x" has no parameter, since the minus is not followed by a digit.
ControlWord ReadControlWord(std::string_view in, std::size_t& pos) {
  ControlWord word;
  const std::size_t start = pos;
  while (pos < in.size() && IsLetter(in[pos])) ++pos;
  word.name = in.substr(start, pos - start);
  bool negative = false;
  if (pos + 1 < in.size() && in[pos] == '-' && IsDigit(in[pos + 1])) {
    negative = true;
    ++pos;
  }
  if (pos < in.size() && IsDigit(in[pos])) {
    long long value = 0;
    for (; pos < in.size() && IsDigit(in[pos]); ++pos)
      value = std::min(value * 10 + (in[pos] - '0'), 1LL << 40);
    if (negative) value = -value;
    word.has_parameter = true;
    word.parameter = static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
  }
  if (pos < in.size() && in[pos] == ' ') ++pos;  // the delimiter belongs to the word
  return word;
}

// Destinations whose text is not part of the document.
bool IsSkippedDestination(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "aftncn",     "aftnsep",  "aftnsepc",     "annotation", "atnauthor",
      "atnid",      "author",   "bkmkend",      "bkmkstart",  "colorschememapping",
      "colortbl",   "comment",  "datastore",    "docvar",     "fchars",
      "filetbl",    "fldinst",  "footer",       "footerf",    "footerl",
      "footerr",    "footnote", "ftncn",        "ftnsep",     "ftnsepc",
      "generator",  "header",   "headerf",      "headerl",    "headerr",
      "info",       "keywords", "latentstyles", "lchars",     "listoverridetable",
      "listtable",  "mmathPr",  "nonshppict",   "object",     "pgdsctbl",
      "pict",       "revtbl",   "rsidtbl",      "rxe",        "shpinst",
      "stylesheet", "tc",       "template",     "themedata",  "xmlnstbl",
      "txe",        "xe",       "userprops",
  };
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Maps an \fcharset number to a Windows code page; unlisted numbers use the document's code page.
int CharsetCodePage(int charset, int document_code_page) {
  switch (charset) {
    case 0:
      return 1252;
    case 238:
      return 1250;
    case 204:
      return 1251;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    default:
      return document_code_page;
  }
}

class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  // Leading whitespace is skipped, and raw CR and LF are ignored as layout. The loop stops when
  // the outermost group closes, so anything after it is never read.
  RtfDocument Run() {
    while (pos_ < in_.size() &&
           (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\r' || in_[pos_] == '\n')) {
      ++pos_;
    }
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        OpenGroup();
      } else if (c == '}') {
        if (CloseGroup()) break;  // the document's own group has closed
      } else if (c == '\\') {
        ControlSequence();
      } else if (c != '\r' && c != '\n') {
        TextByte(static_cast<unsigned char>(c), false);
      }
    }
    // A high surrogate still waiting becomes U+FFFD, and a last paragraph without \par is kept
    // only if it holds text.
    FlushSurrogate();
    if (!paragraph_.runs.empty()) document_.paragraphs.push_back(std::move(paragraph_));
    return std::move(document_);
  }

 private:
  // Groups nested deeper than this are only counted in extra_depth_ and their content is skipped,
  // so deep nesting cannot grow the stack.
  static constexpr std::size_t kMaxDepth = 256;

  enum class Destination : std::uint8_t { kText, kSkip, kFontTable };

  // Per-group formatting: each group starts with a copy of its parent's state and drops it on
  // closing, so in "{\b x}y" the y is no longer bold.
  struct State {
    Destination destination = Destination::kText;
    bool bold = false;
    bool italic = false;
    // In half points: 24 is 12 pt.
    int font_size = 24;
    int font = -1;  // -1: the document's default font
    int unicode_fallback = 1;
    // Alignment for the next \tx, reset to left after each one.
    TabAlignment pending_alignment = TabAlignment::kLeft;
    std::vector<TabStop> tab_stops;
  };

  struct Font {
    std::string name;
    int charset = -1;
    int code_page = 0;
  };

  State& Top() { return states_.back(); }
  // Text is dropped with no group open, inside groups past kMaxDepth, and in skipped destinations.
  bool Skipping() const {
    return states_.empty() || extra_depth_ > 0 || states_.back().destination == Destination::kSkip;
  }

  void OpenGroup() {
    fallback_left_ = 0;
    if (extra_depth_ > 0 || states_.size() >= kMaxDepth) {
      ++extra_depth_;
    } else {
      states_.push_back(states_.empty() ? State{} : states_.back());
    }
  }

  // Returns true when the outermost group closes or when a closing brace finds no group open.
  bool CloseGroup() {
    fallback_left_ = 0;
    if (extra_depth_ > 0) {
      --extra_depth_;
      return false;
    }
    if (states_.empty()) return true;
    // Each font entry group inherits the font-table destination, so closing one finishes an entry
    // that lacks its ';'.
    if (states_.back().destination == Destination::kFontTable) FinishFontEntry();
    states_.pop_back();
    return states_.empty();
  }

  // Characters following \uN that stand in for it in older readers.
  bool ConsumeFallback() {
    if (fallback_left_ == 0) return false;
    --fallback_left_;
    return true;
  }

  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (IsLetter(c)) {
      HandleWord(ReadControlWord(in_, pos_));
      return;
    }
    ++pos_;
    if (c == '\'') {
      const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
      const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
      // Example: "\'4z" drops "\'4" and leaves "z" to be read as text.
      if (high < 0 || low < 0) {  // broken escape: dropped
        if (high >= 0) ++pos_;
        return;
      }
      pos_ += 2;
      TextByte(static_cast<unsigned char>(high * 16 + low), true);
      return;
    }
    if (ConsumeFallback()) return;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        TextByte(static_cast<unsigned char>(c), true);
        break;
      case '~':
        Append(0x00A0);
        break;
      case '_':
        Append(0x2011);
        break;
      // The group's state is marked skipped, so the rest of the group is hidden, not only the next
      // word.
      case '*':
        // An optional destination: this reader shows none of them.
        if (!Skipping()) Top().destination = Destination::kSkip;
        break;
      // A backslash before a line break acts as \par.
      case '\r':
      case '\n':
        if (!Skipping() && Top().destination == Destination::kText) EndParagraph();
        break;
      default:  // \- optional hyphen, \| \: formula and index marks, unknown symbols
        break;
    }
  }

  void HandleWord(const ControlWord& word) {
    const std::string_view name = word.name;
    // Handled before fallback and skipping, so the binary bytes are never parsed, even inside
    // hidden groups; the jump stops at the end of the input.
    if (name == "bin") {  // binary data follows: skip it whatever it holds
      if (word.has_parameter && word.parameter > 0) {
        pos_ += std::min<std::size_t>(static_cast<std::size_t>(word.parameter), in_.size() - pos_);
      }
      return;
    }
    if (ConsumeFallback() || Skipping()) return;
    State& state = Top();
    const int p = word.parameter;
    // Inside the font table only the entry number, \fcharset and \cpg matter; \f starts a new
    // entry after finishing the open one.
    if (state.destination == Destination::kFontTable) {
      if (name == "f" && word.has_parameter) {
        FinishFontEntry();
        font_entry_ = p;
        font_entry_open_ = true;
      } else if (name == "fcharset" && word.has_parameter) {
        entry_.charset = p;
      } else if (name == "cpg" && word.has_parameter) {
        entry_.code_page = p;
      }
      return;
    }
    if (name == "par" || name == "sect" || name == "page") {
      EndParagraph();
    } else if (name == "tab" || name == "cell") {
      Append('\t');
    } else if (name == "line") {
      Append('\n');
    } else if (name == "row") {
      // Each cell of a row ends with a tab and the last one is removed, so "a\cell b\cell\row"
      // becomes the paragraph "a\tb".
      if (!paragraph_.runs.empty() && paragraph_.runs.back().text.ends_with('\t')) {
        paragraph_.runs.back().text.pop_back();
      }
      EndParagraph();
    } else if (name == "pard") {
      // \pard resets paragraph properties, here the tab stops, but not character ones.
      state.tab_stops.clear();
      state.pending_alignment = TabAlignment::kLeft;
    } else if (name == "plain") {
      state.bold = state.italic = false;
      state.font_size = 24;
      state.font = -1;
    } else if (name == "b") {
      state.bold = !word.has_parameter || p != 0;
    } else if (name == "i") {
      state.italic = !word.has_parameter || p != 0;
    } else if (name == "fs") {
      // An out-of-range size is ignored and the current one kept.
      if (word.has_parameter && p >= 1 && p <= kMaxFontSizeHalfPoints) state.font_size = p;
    } else if (name == "f") {
      if (word.has_parameter && p >= 0) state.font = p;
    } else if (name == "tqc") {
      state.pending_alignment = TabAlignment::kCenter;
    } else if (name == "tqr") {
      state.pending_alignment = TabAlignment::kRight;
    } else if (name == "tqdec") {
      state.pending_alignment = TabAlignment::kDecimal;
    } else if (name == "tx") {
      // Example: "\tqr\tx2880" adds a right-aligned stop at 2880 twips. Stops past kMaxTabStops or
      // out of range are dropped, but the pending alignment resets either way.
      if (word.has_parameter && p >= 0 && p <= kMaxTabPositionTwips &&
          state.tab_stops.size() < static_cast<std::size_t>(kMaxTabStops)) {
        state.tab_stops.push_back({p, state.pending_alignment});
      }
      state.pending_alignment = TabAlignment::kLeft;
    } else if (name == "tb") {  // bar tabs are not kept
      state.pending_alignment = TabAlignment::kLeft;
    } else if (name == "uc") {
      if (word.has_parameter && p >= 0) state.unicode_fallback = p;
    } else if (name == "u") {
      if (word.has_parameter) {
        const long long unit = p < 0 ? p + 65536LL : p;
        if (unit >= 0 && unit <= 0xFFFF) {
          UnicodeUnit(static_cast<char32_t>(unit));
        } else {
          Append(kReplacement);
        }
        fallback_left_ = state.unicode_fallback;
      }
    } else if (name == "ansicpg") {
      // \ansi sets 1252 and \ansicpg overrides it, so "\ansi\ansicpg1250" leaves 1250.
      if (word.has_parameter && p > 0) document_code_page_ = p;
    } else if (name == "ansi") {
      document_code_page_ = 1252;
    } else if (name == "deff") {
      if (word.has_parameter) default_font_ = p;
    } else if (name == "fonttbl") {
      state.destination = Destination::kFontTable;
      font_entry_open_ = false;
    } else if (name == "emdash") {
      Append(0x2014);
    } else if (name == "endash") {
      Append(0x2013);
    } else if (name == "bullet") {
      Append(0x2022);
    } else if (name == "lquote") {
      Append(0x2018);
    } else if (name == "rquote") {
      Append(0x2019);
    } else if (name == "ldblquote") {
      Append(0x201C);
    } else if (name == "rdblquote") {
      Append(0x201D);
    } else if (name == "emspace" || name == "enspace" || name == "qmspace") {
      Append(' ');
    } else if (IsSkippedDestination(name)) {
      state.destination = Destination::kSkip;
    }
  }

  void TextByte(unsigned char byte, bool escaped) {
    if (ConsumeFallback() || Skipping()) return;
    // Font names are kept as raw bytes and decoded only when the entry ends, once its \fcharset or
    // \cpg is known.
    if (Top().destination == Destination::kFontTable) {
      if (byte == ';') {
        FinishFontEntry();
      } else if (font_entry_open_) {
        entry_bytes_.push_back(static_cast<char>(byte));
      }
      return;
    }
    if (byte == '\t') {
      Append('\t');
    } else if (byte < 0x20) {
      // Raw control bytes are layout of the RTF text; escaped ones are kept,
      // except the ones that would split lines.
      if (escaped && byte != 0 && byte != '\r' && byte != '\n') Append(byte);
    } else {
      Append(DecodeByte(CurrentCodePage(), byte));
    }
  }

  // Precedence: the font's \cpg, then its \fcharset, then the document's code page; an unknown
  // font number also uses the document's. Example: font 0 with \fcharset238 reads as 1250.
  int CurrentCodePage() const {
    const int number = states_.back().font >= 0 ? states_.back().font : default_font_;
    const auto it = fonts_.find(number);
    if (it == fonts_.end()) return document_code_page_;
    if (it->second.code_page > 0) return it->second.code_page;
    return it->second.charset >= 0 ? CharsetCodePage(it->second.charset, document_code_page_)
                                   : document_code_page_;
  }

  // Decodes the collected bytes by the entry's code page, trims spaces at both ends and stores the
  // entry under its number; a later entry with the same number replaces the earlier one. Example:
  // "{\f0\fswiss\fcharset238 Tahoma;}" stores font 0 as "Tahoma" with charset 238, because the
  // space after 238 was eaten as the delimiter.
  void FinishFontEntry() {
    if (!font_entry_open_) return;
    std::string name;
    int code_page = entry_.code_page > 0
                        ? entry_.code_page
                        : (entry_.charset >= 0 ? CharsetCodePage(entry_.charset, document_code_page_)
                                               : document_code_page_);
    for (char byte : entry_bytes_) AppendUtf8(name, DecodeByte(code_page, static_cast<unsigned char>(byte)));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    name.erase(0, name.find_first_not_of(' '));
    entry_.name = std::move(name);
    fonts_[font_entry_] = std::move(entry_);
    entry_ = Font{};
    entry_bytes_.clear();
    font_entry_open_ = false;
  }

  std::string FontName(int number) const {
    const auto it = fonts_.find(number >= 0 ? number : default_font_);
    return it == fonts_.end() ? std::string() : it->second.name;
  }

  // A high surrogate waits for the next unit: a low one joins it into one code point, and anything
  // else turns it into U+FFFD. A low surrogate without a high one is U+FFFD, and a zero unit is
  // dropped.
  void UnicodeUnit(char32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      FlushSurrogate();
      high_surrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high_surrogate_ != 0) {
        // Example: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const char32_t cp = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        high_surrogate_ = 0;
        AppendCodePoint(cp);
      } else {
        Append(kReplacement);
      }
    } else if (unit != 0) {
      Append(unit);
    }
  }

  void FlushSurrogate() {
    if (high_surrogate_ == 0) return;
    high_surrogate_ = 0;
    AppendCodePoint(kReplacement);
  }

  void Append(char32_t cp) {
    // Any other output first settles a waiting high surrogate as U+FFFD.
    FlushSurrogate();
    AppendCodePoint(cp);
  }

  void AppendCodePoint(char32_t cp) {
    if (states_.empty()) return;
    const State& state = states_.back();
    // The first text of a paragraph sets its tab stops for now; EndParagraph overwrites them.
    if (paragraph_.runs.empty()) paragraph_.tab_stops = state.tab_stops;
    const int font = state.font >= 0 ? state.font : default_font_;
    RtfRun* run = paragraph_.runs.empty() ? nullptr : &paragraph_.runs.back();
    // A new run starts whenever bold, italic, size or font number differ from the last run's. The
    // font number is kept in run_font_ because a run holds only the name, so two fonts with the
    // same name still give two runs.
    if (run == nullptr || run->bold != state.bold || run->italic != state.italic ||
        run->font_size_half_points != state.font_size || run_font_ != font) {
      paragraph_.runs.push_back(RtfRun{{}, state.bold, state.italic, state.font_size, FontName(font)});
      run = &paragraph_.runs.back();
      run_font_ = font;
    }
    AppendUtf8(run->text, cp);
  }

  void EndParagraph() {
    FlushSurrogate();
    // The tab stops in force at the paragraph's end are the ones kept. Empty paragraphs are kept
    // too, so "\par\par" gives two.
    paragraph_.tab_stops = states_.back().tab_stops;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph{};
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<State> states_;
  std::size_t extra_depth_ = 0;  // groups opened beyond kMaxDepth, skipped whole
  int fallback_left_ = 0;
  char32_t high_surrogate_ = 0;
  int document_code_page_ = 1252;
  int default_font_ = 0;
  std::map<int, Font> fonts_;
  bool font_entry_open_ = false;
  int font_entry_ = 0;
  Font entry_;
  std::string entry_bytes_;
  int run_font_ = -1;
  RtfParagraph paragraph_;
  RtfDocument document_;
};

// Each line becomes one paragraph with one run, re-encoded so that malformed UTF-8 turns into
// U+FFFD; an empty line gives a paragraph without runs. "\r\n", "\r" and "\n" each end a line, and
// a final break adds no empty paragraph: "a\r\n\r\nb\n" gives "a", "" and "b".
RtfDocument ReadPlainText(std::string_view text) {
  RtfDocument document;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    RtfParagraph paragraph;
    if (end > pos) {
      RtfRun run;
      const std::string_view line = text.substr(pos, end - pos);
      for (std::size_t i = 0; i < line.size();) AppendUtf8(run.text, NextUtf8CodePoint(line, i));
      paragraph.runs.push_back(std::move(run));
    }
    document.paragraphs.push_back(std::move(paragraph));
    pos = end;
    if (pos < text.size()) pos += text.substr(pos).starts_with("\r\n") ? 2 : 1;
  }
  return document;
}

// Only leading whitespace may come before "{\rtf"; empty or all-blank text is not RTF.
bool LooksLikeRtf(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && text.substr(start).starts_with("{\\rtf");
}

}  // namespace

// ---- Tab stops -----------------------------------------------------------------

std::vector<TabStop> TabStopsFromPoints(std::span<const int> positions_pt,
                                        std::span<const std::uint8_t> alignments) {
  // Positions come in points and are stored in twips. The bound is checked in points, as
  // kMaxTabPositionTwips / kTwipsPerPoint with integer division. Alignment codes 0..3 map directly
  // to TabAlignment, and the order given is kept.
  if (positions_pt.size() != alignments.size()) {
    throw RangeError("Tab stops: " + std::to_string(positions_pt.size()) + " positions but " +
                     std::to_string(alignments.size()) + " alignments");
  }
  if (positions_pt.size() > static_cast<std::size_t>(kMaxTabStops)) {
    throw RangeError("Tab stops: " + std::to_string(positions_pt.size()) + " stops, at most " +
                     std::to_string(kMaxTabStops) + " allowed");
  }
  std::vector<TabStop> stops;
  stops.reserve(positions_pt.size());
  for (std::size_t i = 0; i < positions_pt.size(); ++i) {
    if (positions_pt[i] < 0 || positions_pt[i] > kMaxTabPositionTwips / kTwipsPerPoint) {
      throw RangeError("Tab stop position " + std::to_string(positions_pt[i]) + " pt is out of range");
    }
    if (alignments[i] > 3) throw RangeError("Tab stop alignment code " + std::to_string(alignments[i]));
    stops.push_back({positions_pt[i] * kTwipsPerPoint, static_cast<TabAlignment>(alignments[i])});
  }
  return stops;
}

// ---- Builder ---------------------------------------------------------------------

RtfBuilder::RtfBuilder(int default_font_size_half_points) : default_size_(default_font_size_half_points) {
  // A default of zero is refused, since 0 in a span means this default.
  CheckFontSize(default_size_, 1);
}

void RtfBuilder::SetTabStops(std::vector<TabStop> stops) {
  // All stops are checked before any is stored, so a failing call leaves the previous stops. The
  // stable sort keeps stops at the same position in their given order.
  if (stops.size() > static_cast<std::size_t>(kMaxTabStops)) {
    throw RangeError("Tab stops: " + std::to_string(stops.size()) + " stops, at most " +
                     std::to_string(kMaxTabStops) + " allowed");
  }
  for (const TabStop& stop : stops) {
    if (stop.position_twips < 0 || stop.position_twips > kMaxTabPositionTwips ||
        static_cast<int>(stop.alignment) > 3) {
      throw RangeError("Tab stop at " + std::to_string(stop.position_twips) + " twips is out of range");
    }
  }
  std::stable_sort(stops.begin(), stops.end(),
                   [](const TabStop& a, const TabStop& b) { return a.position_twips < b.position_twips; });
  tab_stops_ = std::move(stops);
}

void RtfBuilder::AddParagraph(std::string_view text) {
  const RtfSpan span{std::string(text), false, 0};
  AddParagraph(std::span<const RtfSpan>(&span, 1));
}

void RtfBuilder::AddParagraph(std::span<const RtfSpan> spans) {
  // All spans are checked before anything is written, so a bad size leaves the body unchanged.
  for (const RtfSpan& span : spans) CheckFontSize(span.font_size_half_points, 0);
  // \pard and the stops are written for the first paragraph, and again only when the stops have
  // changed since they were last written. \pard resets no character formatting, so bold and size
  // carry over between paragraphs and are compared with the written values.
  if (!any_paragraph_ || tab_stops_ != written_tab_stops_) {
    WriteControl("pard");
    for (const TabStop& stop : tab_stops_) {
      switch (stop.alignment) {
        case TabAlignment::kCenter:
          WriteControl("tqc");
          break;
        case TabAlignment::kRight:
          WriteControl("tqr");
          break;
        case TabAlignment::kDecimal:
          WriteControl("tqdec");
          break;
        case TabAlignment::kLeft:
          break;
      }
      WriteControl("tx" + std::to_string(stop.position_twips));
    }
    written_tab_stops_ = tab_stops_;
    any_paragraph_ = true;
  }
  for (const RtfSpan& span : spans) {
    if (span.text.empty()) continue;
    const int size = span.font_size_half_points != 0 ? span.font_size_half_points : default_size_;
    if (span.bold != written_bold_) {
      WriteControl(span.bold ? "b" : "b0");
      written_bold_ = span.bold;
    }
    if (size != written_size_) {
      WriteControl("fs" + std::to_string(size));
      written_size_ = size;
    }
    WriteText(span.text);
  }
  // The CRLF after \par ends the control word, so the next text needs no delimiter space.
  WriteControl("par");
  body_ += "\r\n";
  needs_delimiter_ = false;
  ++paragraph_count_;
}

void RtfBuilder::Clear() {
  tab_stops_.clear();
  written_tab_stops_.clear();
  any_paragraph_ = false;
  written_bold_ = false;
  // -1 matches no size, so the first span after a clear always writes its \fs.
  written_size_ = -1;
  needs_delimiter_ = false;
  paragraph_count_ = 0;
  body_.clear();
}

std::string RtfBuilder::Text() const {
  static constexpr std::string_view kHeader =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset238 Tahoma;}}\r\n";
  std::string text;
  text.reserve(kHeader.size() + body_.size() + 3);
  text += kHeader;
  text += body_;
  text += "}\r\n";
  return text;
}

// A space, letter or digit right after a control word would be read as part of it, so
// needs_delimiter_ asks the next plain character for a separating space.
void RtfBuilder::WriteControl(std::string_view word) {
  body_ += '\\';
  body_ += word;
  needs_delimiter_ = true;
}

void RtfBuilder::WriteText(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextUtf8CodePoint(utf8, pos);
    if (cp == '\t') {
      WriteControl("tab");
    } else if (cp == '\n') {
      WriteControl("line");
    } else if (cp == '\r') {
      if (pos >= utf8.size() || utf8[pos] != '\n') WriteControl("line");  // "\r\n" is one break
    } else if (cp == '\\' || cp == '{' || cp == '}') {
      body_ += '\\';
      body_ += static_cast<char>(cp);
      needs_delimiter_ = false;
    } else if (cp >= 0x20 && cp < 0x7F) {
      // The reader eats this space as the control word's delimiter.
      if (needs_delimiter_) body_ += ' ';
      body_ += static_cast<char>(cp);
      needs_delimiter_ = false;
    } else if (const int byte = EncodeCp1250(cp); byte >= 0) {  // control bytes, DEL, cp1250 letters
      body_ += "\\'";
      body_ += kHex[byte >> 4];
      body_ += kHex[byte & 0xF];
      needs_delimiter_ = false;
    } else {
      AppendRtfUnicodeEscape(body_, cp);
      needs_delimiter_ = false;
    }
  }
}

// ---- Reader ----------------------------------------------------------------------

std::string RtfParagraph::Text() const {
  std::string text;
  for (const RtfRun& run : runs) text += run.text;
  return text;
}

// Each paragraph gives its lines split at the '\n' of \line: "a\nb" gives "a" and "b", and an
// empty paragraph gives one empty line.
std::vector<std::string> RtfDocument::PlainLines() const {
  std::vector<std::string> lines;
  lines.reserve(paragraphs.size());
  for (const RtfParagraph& paragraph : paragraphs) {
    const std::string text = paragraph.Text();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
  }
  return lines;
}

// Text that does not start with "{\rtf" after leading whitespace is read as plain lines.
RtfReader::RtfReader(std::string_view rtf)
    : document_(LooksLikeRtf(rtf) ? Parser(rtf).Run() : ReadPlainText(rtf)) {}

// Returns what lies between the first group's braces: "{\rtf1 {x}}" gives "\rtf1 {x}". Escaped
// braces and \bin data do not count toward the depth. The result is empty when the text does not
// start with '{', and it is the rest after the brace when the group never closes.
std::string_view RtfGroupContent(std::string_view rtf) {
  const std::size_t open = rtf.find_first_not_of(" \t\r\n");
  if (open == std::string_view::npos || rtf[open] != '{') return {};
  int depth = 1;
  std::size_t pos = open + 1;
  while (pos < rtf.size()) {
    const char c = rtf[pos++];
    if (c == '\\') {
      if (pos < rtf.size() && IsLetter(rtf[pos])) {
        const ControlWord word = ReadControlWord(rtf, pos);
        if (word.name == "bin" && word.has_parameter && word.parameter > 0) {
          pos += std::min<std::size_t>(static_cast<std::size_t>(word.parameter), rtf.size() - pos);
        }
      } else if (pos < rtf.size()) {
        ++pos;  // an escaped character, braces included
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return rtf.substr(open + 1, pos - 1 - (open + 1));
    }
  }
  return rtf.substr(open + 1);
}

}  // namespace vel
