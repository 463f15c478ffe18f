// The project database file: the whole tree as one XML data packet.
//
// Layout: a declaration and two blanks, then everything on one line:
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD .../>...</FIELDS><PARAMS .../></METADATA>
//   <ROWDATA><ROW ...>...</ROW></ROWDATA></DATAPACKET>
// A nested column is a FIELD of fieldtype "nested" holding the nested table's
// FIELDS and PARAMS; its rows are ROW<Column> elements inside an element named
// like the column, inside the owning row. A null cell has no attribute.
//
// Two text modes: Utf8 writes every character as its UTF-8 bytes; Plain writes
// every UTF-16 code unit above 127 as a decimal character reference, so the
// file is 7-bit ASCII. Both read alike. Texts in the tree are UTF-8; a lone
// UTF-16 surrogate read from a reference is kept as its 3-byte form and
// written back as a reference in both modes.
//
// Properties the reader does not interpret (AUTOINCVALUE, DEFAULT_ORDER,
// MD_FIELDLINKS, PROVFLAGS, ...) are kept with their table or column in file
// order and written back unchanged; FIELDPROPS is dropped.
//
// Every failure to read throws vel::DatabaseError with a message that names
// what is wrong (and, for a malformed packet, the byte offset). Reading never
// crashes, never loops on malformed input and never blocks on a path that is
// no regular file. Its memory is bounded by the input: at most 1024 columns
// per table, 4096 properties per table or column, 8192 attributes per element,
// and rows and texts of at most 16 times the bytes read plus 16 MiB; a packet
// beyond that is refused before its memory is taken.
//
// The writer never writes a packet that the reader refuses: an "r8" value
// whose 16-digit form lies beyond the double range is written with the 17
// digits that read back, and an integer that does not fit its column's type
// stops the write.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/tree.h"

namespace vel {
class AtomicFileWriter;
}

namespace vel::data {

enum class PacketMode {
  Utf8,   // encoding="UTF-8", characters as UTF-8 bytes (the main program)
  Plain,  // no encoding attribute, characters above 127 as "&#NNN;" (the converter)
};

// Byte sink of the writer. The writer hands over large chunks, or, where the
// sink offers room of its own, makes its bytes there.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Room for at least `least` bytes (1 to 1 MiB) where the writer makes its
  // next bytes in place; Made(n) hands over the first n of them. The room is
  // void after any other call of the sink. Empty (the default): no room, the
  // writer keeps a buffer of its own and calls Write.
  virtual std::span<char> Room(std::size_t least) {
    (void)least;
    return {};
  }
  virtual void Made(std::size_t bytes) { (void)bytes; }
};

// Appends to a string.
class StringSink final : public Sink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.append(bytes); }

 private:
  std::string& out_;
};

// Parses a whole packet. The text is UTF-8 only when the declaration says
// encoding="UTF-8" and every byte sequence is valid UTF-8; otherwise it is
// Windows-1252. A leading UTF-8 byte-order mark is skipped.
// Refused with a DatabaseError: anything that is not a well-formed packet
// ("Mismatch in datapacket." when the first element does not start with "<"),
// values that do not fit their column type, texts longer than their column
// accepts (data/stored_width_check.h), rows with a RowState attribute
// (change-log rows of other writers), columns in element form (tagname).
std::unique_ptr<Tree> ReadPacket(std::string_view bytes);

// How the reader shares the rows of long tables out among threads. The tree
// and every error are the same for every setting; tests use small chunks.
struct ReadTuning {
  std::size_t chunkBytes = 256 << 10;  // rows one thread parses at a time; 0: all on one thread
  int threads = 0;                      // 0: one per processor the process may use, at most 8
  bool quickRows = true;                // false: every row through the general tag lexer
};
std::unique_ptr<Tree> ReadPacket(std::string_view bytes, const ReadTuning& tuning);

// Reads a packet file in pieces (the file is never held whole in memory).
// A path that is no regular file is refused with "\"path\" ist keine Datei".
std::unique_ptr<Tree> ReadPacketFile(const std::string& path);
std::unique_ptr<Tree> ReadPacketFile(const std::string& path, const ReadTuning& tuning);
// The same from the open regular file `fd` (read from its start; the
// descriptor stays the caller's); `path` names it in messages.
std::unique_ptr<Tree> ReadPacketDescriptor(int fd, const std::string& path);

// Writes the whole tree as a packet. Sink errors propagate unchanged; the
// sink is called on the calling thread only.
void WritePacket(const Tree& tree, Sink& sink, PacketMode mode);
std::string WritePacketToString(const Tree& tree, PacketMode mode);

// How the writer shares the rows of long tables out among threads. The bytes
// and every error are the same for every setting; tests use small pieces.
struct WriteTuning {
  std::size_t pieceRows = 2048;  // rows one thread writes at a time; 0: all on one thread
  int threads = 0;               // 0: one per processor the process may use, at most 8
};
void WritePacket(const Tree& tree, Sink& sink, PacketMode mode, const WriteTuning& tuning);
std::string WritePacketToString(const Tree& tree, PacketMode mode, const WriteTuning& tuning);

// Replaces `path` with the packet of `tree` through an AtomicFileWriter (see
// platform/file_ops.h: a temporary file beside it, synced and renamed over
// the target; a symbolic link is written through; a write-protected file is
// refused), so a failed write leaves the old file intact. Throws
// DatabaseError with a German message that names the file and says it was
// not changed.
void WritePacketFile(const Tree& tree, const std::string& path, PacketMode mode);
// Writes the packet through a prepared writer without committing it (the
// caller chooses how to commit); errors as WritePacketFile. The text is made
// on one thread fewer than the process may use (at most 8, at least one):
// the writer's own thread writes the blocks.
void WritePacketTo(const Tree& tree, AtomicFileWriter& file, PacketMode mode);

// The structure version of a packet file without loading its tree: the text
// of the attribute Version of the first ROW inside ROWDATA. Reads only up to
// that row. Empty when the file cannot be read, is no packet, or has no such
// row or attribute.
std::string ReadPacketVersion(const std::string& path);

// The fieldtype a column of this type gets when it was not loaded from a file
// ("i4", "i2", "r8", "string.uni", "bin.hex", "nested"; "string" otherwise).
const char* FieldTypeName(FieldType type);

// The text form of an "r8" value: rounded to 16 significant digits; exponential
// ("1e-05", "1.5e+16") when the decimal exponent is below -4 or at least 16,
// fixed otherwise; trailing zeros and a trailing point dropped. Where the
// 16-digit form would lie beyond the largest double (values from
// 1.7976931348623155e308 on), the shortest form that reads back, with 17
// digits. `out` needs room for kR8Room characters: the text (at most 32) and
// scratch after it. Returns the number of characters of the text.
constexpr std::size_t kR8Room = 40;
int FormatR8(double value, char* out);

}  // namespace vel::data
