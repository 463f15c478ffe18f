/*
 * Decodes the text bytes of old database files into UTF-8. Utf16LeToUtf8 and DecodeUnicodeText
 * both read little-endian 16-bit units with UnitAt and feed them to a Utf16Appender. The appender
 * joins surrogate pairs and writes lone surrogates as they are. Finish must follow the last unit,
 * or a trailing high surrogate is lost. DecodeUnicodeText treats a text as plain UTF-16LE unless
 * the FF FE marker opens it. DecodeCodePageText maps code page 1252 with a built-in table and
 * hands every other code page to iconv.
 */
#include "convert/old_text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "data/packet_text.h"
#include "platform/errors.h"
#include "platform/translation.h"

namespace vel::convert {

namespace {

using data::packet_text::AppendUtf8;

bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Appends UTF-16 code units, pairing surrogates; `pending` carries a high
// surrogate whose partner may follow in the next call.
class Utf16Appender {
 public:
  explicit Utf16Appender(std::string& out) : out_(out) {}
  void Unit(char32_t u) {
    if (pending_ != 0) {
      char32_t high = pending_;
      pending_ = 0;
      if (IsLowSurrogate(u)) {
        // High D83D with low DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out_, 0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
        return;
      }
      // The unpaired high surrogate is written alone, and u is then handled afresh, so u may
      // itself start a new pair.
      AppendUtf8(out_, high);
    }
    if (IsHighSurrogate(u)) {
      pending_ = u;
    } else {
      AppendUtf8(out_, u);
    }
  }
  void Finish() {
    if (pending_ != 0) AppendUtf8(out_, pending_);
    pending_ = 0;
  }

 private:
  std::string& out_;
  char32_t pending_ = 0;
};

// Little-endian, so the bytes AC 20 give 0x20AC. Callers guarantee that i + 1 is in range.
char32_t UnitAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]) |
         (static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
}

[[noreturn]] void OddLength() {
  throw DatabaseError(
      Translate("OldText", "Ein Text der Datenbank ist beschädigt (ungerade Anzahl von Bytes in UTF-16)"));
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
  // Checked before any decoding, so damaged text throws instead of silently losing its last byte.
  if (bytes.size() % 2 != 0) OddLength();
  std::string out;
  out.reserve(bytes.size());
  Utf16Appender append(out);
  for (std::size_t i = 0; i < bytes.size(); i += 2) append.Unit(UnitAt(bytes, i));
  append.Finish();
  return out;
}

std::string DecodeUnicodeText(std::string_view bytes) {
  // A text shorter than two bytes, or one not starting FF FE, is plain. So FF 00 decodes as the
  // single unit 0x00FF.
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return Utf16LeToUtf8(bytes);
  std::string out;
  out.reserve(bytes.size());
  Utf16Appender append(out);
  // Decoding starts in a compressed run right after the two marker bytes.
  bool compressed = true;
  std::size_t i = 2;
  while (i < bytes.size()) {
    // A 0 byte where a character would begin switches the run kind.
    if (bytes[i] == '\0') {
      compressed = !compressed;
      ++i;
    } else if (compressed) {
      // In a compressed run each byte is a unit whose high byte is 0, so 0xFC gives U+00FC.
      append.Unit(static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      // A two-byte run that ends after a single byte is damaged.
      if (i + 1 >= bytes.size()) OddLength();
      append.Unit(UnitAt(bytes, i));
      i += 2;
    }
  }
  append.Finish();
  return out;
}

std::string DecodeCodePageText(std::string_view bytes, int codePage) {
  std::string out;
  out.reserve(bytes.size());
  // Code page 1252 uses the shared table and never opens iconv.
  if (codePage == 1252) {
    for (char c : bytes)
      AppendUtf8(out, data::packet_text::Windows1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
  }
  // The iconv encoding name is "CP" followed by the number, for example "CP1250".
  const std::string name = "CP" + std::to_string(codePage);
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw DatabaseError(
        FormatText(Translate("OldText", "Die Codepage %1 der Datenbank wird nicht unterstützt"),
                   {std::to_string(codePage)}));
  // Closes the descriptor on every exit, including the throw below.
  std::unique_ptr<void, IconvCloser> closer(cd);
  // Every byte of a single-byte code page becomes at most 4 UTF-8 bytes.
  out.resize(bytes.size() * 4);
  // iconv takes a non-const input pointer and advances in, dest, inLeft and destLeft as it
  // converts.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* dest = out.data();
  std::size_t destLeft = out.size();
  if (iconv(cd, &in, &inLeft, &dest, &destLeft) == static_cast<std::size_t>(-1))
    throw DatabaseError(FormatText(
        Translate("OldText", "Ein Text der Datenbank enthält ein Zeichen, das die Codepage %1 nicht kennt"),
        {std::to_string(codePage)}));
  // destLeft is the unused tail of the buffer, so this keeps only the bytes iconv wrote.
  out.resize(out.size() - destLeft);
  return out;
}

}  // namespace vel::convert
