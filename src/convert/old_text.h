// The text forms of old desktop database files, decoded into the UTF-8 texts
// of the project database tree.
//
// Files of format 4 and later (".mdb" of the 2000-2003 generation, ".accdb")
// store texts and memos as UTF-16LE. A text may be "compressed": it then
// begins with the bytes FF FE and runs of one byte per character (the high
// byte is 0) alternate with runs of two bytes per character, a 0 byte switching
// between them; the first run is compressed. Characters outside the BMP are
// surrogate pairs and become one 4-byte UTF-8 sequence; a lone surrogate keeps
// its 3-byte form, as the tree does for every text.
// Files of format 3 (".mdb" of the 97 generation) store one byte per character
// in the code page that the file's header names.
//
// Damaged bytes (an odd number of bytes where two per character are due) throw
// vel::DatabaseError; nothing is dropped silently.
#pragma once

#include <string>
#include <string_view>

namespace vel::convert {

// UTF-16LE code units to UTF-8.
std::string Utf16LeToUtf8(std::string_view bytes);

// A text or memo value of a format-4+ file: compressed or plain UTF-16LE.
std::string DecodeUnicodeText(std::string_view bytes);

// A text or memo value of a format-3 file in Windows code page `codePage`
// (1252 and every code page the C library's converter knows). Throws
// vel::DatabaseError for an unknown code page or a byte it cannot map.
std::string DecodeCodePageText(std::string_view bytes, int codePage);

}  // namespace vel::convert
