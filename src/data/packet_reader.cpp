// Reader of the data packet: a single-pass parser over a window of the input.
//
// The file is read in blocks into a window that keeps only the markup being
// parsed, so an open project costs little more than its tree. A tag is lexed
// from the window; when it runs past the end of the window, more input is read
// and the tag is lexed again from its start (lexing has no side effects).
//
// The encoding is decided as the packet requires: UTF-8 only when the
// declaration says so and the whole text is valid UTF-8. Every block is
// validated as it is read; the first invalid sequence restarts the parse in
// Windows-1252, which is also the encoding of a packet without that
// declaration.
//
// Memory stays bounded by the input for every input: a table may have at most
// kMaxColumns columns, and the rows and texts made so far may take at most
// kMemoryPerInputByte times the bytes read so far plus kMemorySlack (a row
// costs its full width even when the file gives it no value, so a wide table
// of empty rows would otherwise need thousands of times its file size). The
// window grows only as far as the rest of the file reaches.
//
// A row written as the writer writes it (single blanks, double quotes, the
// attributes in column order, values without references) is read straight
// from the window by TryQuickRow: each attribute's column is guessed from
// the row before and confirmed by comparing the bytes of ' name="', numbers
// are read where they stand (data/decimal_double.h). Whatever that read does
// not expect, it leaves untouched to the general lexer, which reads or
// refuses the row as always; so the tree and every error are the same.
//
// The rows of a long table of plain rows (a stored experiment's steps) are
// parsed in chunks on several threads: the rows ahead in the window are cut
// where the text of a row's start tag begins, each chunk is parsed by a
// reader of its own, and the chunks are taken in order for as long as each
// one ended exactly where the next begins. Whatever else a chunk meets (an
// error, a cut that was no row's start after all, such as that text inside a
// value or a comment, a memory budget that might run out in it) leaves the
// rest to the one-thread reader from that chunk's start, so the tree and
// every error are those of reading row by row, and the window is refilled at
// the same places.
#include <fcntl.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/packet.h"
#include "data/decimal_double.h"
#include "data/packet_text.h"
#include "data/read_ahead.h"
#include "data/stored_width_check.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/translation.h"
#include "platform/work_threads.h"

namespace vel::data {

namespace {

using packet_text::AppendUtf8;
using packet_text::HasHighByte;

constexpr std::size_t kBlock = 1 << 20;            // the unit of the window sizes
constexpr std::size_t kLargeWindow = 16 * kBlock;  // the window of a long file
// What a file read on one thread reads at a time: small enough that the bytes
// are checked and parsed while they are still in the cache.
constexpr std::size_t kPiece = 256 << 10;
constexpr int kMaxTableDepth = 32;       // nesting of table descriptions
constexpr int kMaxSkipDepth = 10000;     // elements skipped by the version probe
// Structure limits far above any project (its widest table has 32 columns, a
// table of the old desktop database at most 255) and far below what would
// exhaust memory. The writer never needs more attributes on one element than
// kMaxAttributes: a row has at most kMaxColumns, a FIELD at most
// kMaxProperties and nine of its own.
constexpr std::size_t kMaxColumns = 1024;     // per table
constexpr std::size_t kMaxProperties = 4096;  // per table or column
constexpr std::size_t kMaxAttributes = 8192;  // per element
constexpr std::uint64_t kMemoryPerInputByte = 16;
constexpr std::uint64_t kMemorySlack = 16u << 20;
// What one heap block costs beyond its size (the allocator's header, rounding).
constexpr std::size_t kAllocationOverhead = 16;

// Thrown by the input when a packet declared as UTF-8 is not valid UTF-8.
struct InvalidUtf8 {};

// ---- input window ---------------------------------------------------------------

class ByteSource {
 public:
  // All bytes at once.
  explicit ByteSource(std::string_view all) : view_(all) { Rewind(); }
  // A file, read piece by piece. The descriptor stays owned by the caller;
  // `name` is the file's name for messages.
  // Without `readAhead`, each refill reads at most kPiece bytes (or as many
  // as the window keeps, so that a long tag is lexed again only a
  // logarithmic number of times). With it, each refill fills the window, as
  // the rows of long tables are shared out among threads a window at a time,
  // and a file longer than the first window is read and checked a window
  // ahead on a thread of its own (data/read_ahead.h).
  ByteSource(int fd, std::string name, bool readAhead = false)
      : fd_(fd),
        name_(std::move(name)),
        piece_(readAhead ? std::numeric_limits<std::size_t>::max() : kPiece) {
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) fileSize_ = static_cast<std::uint64_t>(st.st_size);
    const std::size_t capacity = FirstCapacity();
    if (readAhead && fileSize_ > capacity) {
      input_.emplace(fd_);
      ahead_.emplace(*input_, capacity, fileSize_);
    }
    Rewind();
  }
  ~ByteSource() { std::free(buffer_); }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  void Rewind() {
    base_ = 0;
    validator_.reset();
    utf8_ = false;
    if (fd_ < 0) {
      data_ = view_.data();
      size_ = view_.size();
      eof_ = true;
      return;
    }
    if (ahead_) {
      Follow(ahead_->Rewind());
      return;
    }
    if (::lseek(fd_, 0, SEEK_SET) != 0) FailRead(errno);
    if (!buffer_) Resize(FirstCapacity());
    data_ = buffer_;
    size_ = 0;
    eof_ = false;
    ReadSome();
  }

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool eof() const { return eof_; }
  std::uint64_t base() const { return base_; }

  // Drops the bytes before `keep` and reads more; base() tells how far the
  // bytes moved. False when nothing was added (end of input).
  bool Refill(std::size_t keep) {
    if (eof_) return false;
    if (ahead_) return Follow(ahead_->Refill(keep));
    if (keep > 0) {
      std::memmove(buffer_, buffer_ + keep, size_ - keep);
      size_ -= keep;
      base_ += keep;
    }
    if (const std::size_t want = WindowCapacity(capacity_, size_, base_, fileSize_); want != capacity_)
      Resize(want);
    data_ = buffer_;
    return ReadSome();
  }

  // From now on every byte, including those already in the window, must be
  // valid UTF-8; throws InvalidUtf8 when one is not.
  void RequireUtf8() {
    utf8_ = true;
    if (ahead_) {
      Follow(ahead_->RequireUtf8());
      return;
    }
    validator_.emplace();
    Validate(data_, size_);
  }

  // Whether the rest of the input, from the end of the window on, is valid
  // UTF-8 as far as RequireUtf8 asks for it: reads it to its end, keeping
  // none of it. True when UTF-8 is not required.
  bool RestIsUtf8() {
    if (!utf8_) return true;
    try {
      while (Refill(size_)) {
      }
    } catch (const InvalidUtf8&) {
      return false;
    }
    return true;
  }

 private:
  // A long file gets a window of up to kLargeWindow, so that the rows of
  // long tables are shared out among the threads in few large rounds.
  std::size_t FirstCapacity() const {
    return std::clamp<std::uint64_t>(fileSize_ / 4, 2 * kBlock, kLargeWindow);
  }

  // Takes the read-ahead window as this source's; its failures as this source's.
  bool Follow(ReadAheadWindow::Status status) {
    data_ = ahead_->data();
    size_ = ahead_->size();
    base_ = ahead_->base();
    eof_ = ahead_->eof();
    switch (status) {
      case ReadAheadWindow::Status::Added:
        return true;
      case ReadAheadWindow::Status::End:
        return false;
      case ReadAheadWindow::Status::InvalidUtf8:
        throw InvalidUtf8{};
      case ReadAheadWindow::Status::Failed:
        break;
    }
    FailRead(ahead_->error());
  }

  // realloc: a large block moves by remapping its pages, not by a copy, so a
  // growing window never needs twice its size.
  void Resize(std::size_t capacity) {
    void* p = std::realloc(buffer_, capacity);
    if (!p) throw std::bad_alloc();
    buffer_ = static_cast<char*>(p);
    capacity_ = capacity;
  }

  [[noreturn]] void FailRead(int err) const {
    throw DatabaseError(FormatText(Translate("FileOps", "Die Datei \"%1\" kann nicht gelesen werden: %2."),
                                   {name_, SystemErrorText(err)}));
  }

  bool ReadSome() {
    for (;;) {
      ssize_t n = ::read(fd_, buffer_ + size_, std::min(capacity_ - size_, std::max(piece_, size_)));
      if (n < 0) {
        if (errno == EINTR) continue;
        FailRead(errno);
      }
      if (n == 0) {
        eof_ = true;
        if (validator_ && !validator_->Finish()) throw InvalidUtf8{};
        return false;
      }
      Validate(buffer_ + size_, static_cast<std::size_t>(n));
      size_ += static_cast<std::size_t>(n);
      return true;
    }
  }

  void Validate(const char* p, std::size_t n) {
    if (!validator_) return;
    if (!validator_->Feed(reinterpret_cast<const unsigned char*>(p), n)) throw InvalidUtf8{};
    if (eof_ && !validator_->Finish()) throw InvalidUtf8{};
  }

  std::string_view view_;
  int fd_ = -1;
  std::string name_;
  std::uint64_t fileSize_ = 0;  // at the start; the file may still grow
  // The most one read adds, unless the window keeps more bytes than this.
  std::size_t piece_ = std::numeric_limits<std::size_t>::max();
  char* buffer_ = nullptr;
  std::size_t capacity_ = 0;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool eof_ = false;
  std::uint64_t base_ = 0;
  std::optional<packet_text::Utf8Validator> validator_;
  bool utf8_ = false;  // RequireUtf8 was called
  std::optional<DescriptorInput> input_;
  std::optional<ReadAheadWindow> ahead_;  // declared last: its thread stops first
};

// ---- small helpers --------------------------------------------------------------

inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Bytes that may appear in an element or attribute name. Deliberately loose:
// whatever the writer puts into a name must read back. A table, as every
// byte of every name passes here.
constexpr auto kNameChars = [] {
  std::array<bool, 256> table{};
  table.fill(true);
  for (unsigned char c : std::string_view(" \n\r\t=/><\"'&")) table[c] = false;
  return table;
}();

inline bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

// The first `quote` in [p, e), or nullptr: sixteen bytes at a time, as
// attribute values are mostly short and a call to memchr costs more than
// the search.
inline const char* FindQuote(const char* p, const char* e, char quote) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(quote);
  for (; e - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted));
    if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
  }
#endif
  return static_cast<const char*>(std::memchr(p, quote, static_cast<std::size_t>(e - p)));
}

// The tree memory of a text value of `size` bytes: the string object, and
// its characters when they do not fit inside it.
inline std::size_t TextBytes(std::size_t size) {
  return sizeof(std::string) + kAllocationOverhead + (size < 16 ? 0 : size + 1 + kAllocationOverhead);
}

// A text shortened for an error message.
std::string Shown(std::string_view s) {
  if (s.size() <= 40) return std::string(s);
  return std::string(s.substr(0, 37)) + "...";
}

std::string TableLabel(const TableDef& def) { return def.name.empty() ? "ROWDATA" : def.name; }

struct Attr {
  std::string_view name;
  std::string_view value;  // raw, references not yet resolved
};

struct Tag {
  enum Kind { Start, Empty, End } kind = Start;
  std::string_view name;
  std::vector<Attr> attrs;
  std::uint64_t offset = 0;  // of its "<" in the input
};

// What the row parser needs to know about one table.
struct TableInfo {
  const TableDef* def = nullptr;
  std::string rowTag;                              // "ROW" or "ROW" + nested column
  std::string rowStart;                            // "<" + rowTag
  std::vector<std::unique_ptr<TableInfo>> nested;  // per column; null unless nested
  std::vector<int> nestedColumns;
  std::vector<std::uint64_t> seenInRow;                  // per column: row serial that set it
  std::unordered_map<std::string_view, int> byAttrName;  // views into the columns' attrName
  std::size_t rowBytes = 0;  // heap memory of one row: its cells and its nested lists
  // The quick read of rows (PacketReader::TryQuickRow): whether it may run on
  // this table (the row tag lexes as a name of its own), per column the text
  // ' attrName="' that starts its attribute (empty when the name would not
  // lex as written), and the columns of the last row it read, in order.
  bool quick = false;
  struct AttrStart {
    std::string text;
    std::array<char, 32> head{};  // the first 32 bytes of text, zeros after
  };
  std::vector<AttrStart> attrStart;
  std::vector<int> lastColumns;  // the first lastCount entries
  std::size_t lastCount = 0;
  std::vector<int> rowColumns;  // of the row being read; as many entries as columns
  RowPtr spare;                 // a row made for a quick read that did not take it

  // Whether the attribute of `column` starts at p (e: the end of the window).
  bool AttrStartsAt(int column, const char* p, const char* e) const {
    const AttrStart& start = attrStart[static_cast<std::size_t>(column)];
    const std::size_t size = start.text.size();
    if (size == 0 || static_cast<std::size_t>(e - p) <= size) return false;
#if defined(__SSE2__)
    if (size <= 32 && e - p >= 32) {
      const auto* bytes = reinterpret_cast<const __m128i*>(p);
      const auto* head = reinterpret_cast<const __m128i*>(start.head.data());
      const std::uint32_t equal =
          static_cast<std::uint32_t>(
              _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes), _mm_loadu_si128(head)))) |
          static_cast<std::uint32_t>(
              _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes + 1), _mm_loadu_si128(head + 1))))
              << 16;
      const std::uint32_t wanted = size == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << size) - 1;
      return (equal & wanted) == wanted;
    }
#endif
    return std::memcmp(p, start.text.data(), size) == 0;
  }

  int Find(std::string_view attrName) const {
    auto it = byAttrName.find(attrName);
    return it == byAttrName.end() ? -1 : it->second;
  }
};

// Whether `name` is read from the packet as these very bytes: a whole name
// for the lexer, and not transcoded (as names with high bytes are in a
// Windows-1252 packet).
bool LexesAsWritten(std::string_view name, bool ansi) {
  if (name.empty() || (ansi && HasHighByte(name))) return false;
  return std::all_of(name.begin(), name.end(), IsNameChar);
}

std::unique_ptr<TableInfo> BuildInfo(const TableDef& def, std::string rowTag, bool ansi) {
  auto info = std::make_unique<TableInfo>();
  info->def = &def;
  info->rowTag = std::move(rowTag);
  info->rowStart = "<" + info->rowTag;
  info->nested.resize(def.columns.size());
  info->seenInRow.assign(def.columns.size(), 0);
  info->rowBytes = sizeof(Row) + def.columns.size() * sizeof(Value) + kAllocationOverhead;
  info->quick = LexesAsWritten(info->rowTag, ansi);
  info->attrStart.resize(def.columns.size());
  info->lastColumns.resize(def.columns.size());
  info->rowColumns.resize(def.columns.size());
  for (std::size_t i = 0; i < def.columns.size(); ++i) {
    const ColumnDef& c = def.columns[i];
    info->byAttrName.emplace(c.attrName, static_cast<int>(i));
    if (LexesAsWritten(c.attrName, ansi)) {
      TableInfo::AttrStart& start = info->attrStart[i];
      start.text = " " + c.attrName + "=\"";
      std::memcpy(start.head.data(), start.text.data(), std::min(start.text.size(), start.head.size()));
    }
    if (c.type == FieldType::Nested && c.nested) {
      info->nested[i] = BuildInfo(*c.nested, "ROW" + c.attrName, ansi);
      info->nestedColumns.push_back(static_cast<int>(i));
      info->rowBytes += sizeof(RowList) + kAllocationOverhead;
    }
  }
  return info;
}

// ---- the parser -----------------------------------------------------------------

// The threads a read with `tuning` shares the rows of long tables out among.
int ReaderThreads(const ReadTuning& tuning) {
  if (tuning.chunkBytes == 0) return 1;
  return tuning.threads > 0 ? tuning.threads : UsableProcessors(8);
}

class PacketReader {
 public:
  PacketReader(ByteSource& src, bool ansi, const ReadTuning& tuning = {})
      : src_(src), ansi_(ansi), tuning_(tuning) {
    tag_.attrs.reserve(32);
    threads_ = ReaderThreads(tuning);
  }

  std::unique_ptr<Tree> ReadTree();
  std::string ReadVersion();
  // Whether a text was read that may be longer than its column accepts: one
  // with more bytes than the column's width (a UTF-8 text has at least as
  // many bytes as UTF-16 units, and no column accepts less than its width).
  // When not, the tree needs no check of its text widths.
  bool MayHaveLongTexts() const { return longText_; }

 private:
  std::string VersionInRowData();
  // -- errors
  [[noreturn]] void Fail(const std::string& what, std::uint64_t offset) const {
    throw DatabaseError(FormatText(Translate("PacketReader", "Ungültiges Datenpaket (Byte %1): %2"),
                                   {std::to_string(offset), what}));
  }
  [[noreturn]] void Fail(const std::string& what) const { Fail(what, src_.base() + pos_); }
  [[noreturn]] void Unsupported(const std::string& what, std::uint64_t offset) const {
    throw DatabaseError(FormatText(Translate("PacketReader", "Nicht unterstütztes Datenpaket (Byte %1): %2"),
                                   {std::to_string(offset), what}));
  }

  // -- lexing
  // Reads more input, keeping the bytes from pos_ on (which may move).
  bool More() {
    std::uint64_t base = src_.base();
    bool added = src_.Refill(pos_);
    pos_ -= static_cast<std::size_t>(src_.base() - base);
    return added;
  }
  bool Ensure(std::size_t n) {
    while (src_.size() - pos_ < n)
      if (!More()) return false;
    return true;
  }
  void ReadProlog();
  bool SkipToMarkup(bool allowText);
  std::size_t SkipPast(std::string_view terminator, std::size_t from, const char* what);
  void ReadTag(Tag& t);
  bool TryLexTag(Tag& t, std::size_t& length);
  std::string_view Name(const char* b, const char* e);
  std::string_view NameOf(std::string_view raw);
  void ExpectTagOrEof(const char* inside);

  // -- values
  void DecodeText(std::string_view raw, std::string& out, std::uint64_t offset);
  std::string Decoded(std::string_view raw) {
    std::string s;
    DecodeText(raw, s, tag_.offset);
    return s;
  }
  Value ParseValue(const ColumnDef& col, std::string_view raw, const TableDef& def);
  [[noreturn]] void BadValue(const ColumnDef& col, std::string_view raw, const TableDef& def,
                             const char* why) {
    Fail(FormatText(Translate("PacketReader", "Wert \"%1\" der Spalte %2.%3 %4"),
                    {Shown(raw), TableLabel(def), col.name, Translate("PacketReader", why)}),
         tag_.offset);
  }

  // -- structure
  void ReadMetadata(TableDef& root);
  void ReadFields(TableDef& def, int depth);
  void ReadField(TableDef& def, int depth, std::unordered_set<std::string>& attrNames);
  void ReadParams(std::vector<Property>& props, const char* owner);
  Property ReadParam();
  void AddAttributeProperty(std::vector<Property>& props, const Attr& a);
  void CheckPropertyCount(const std::vector<Property>& props) {
    if (props.size() >= kMaxProperties)
      Fail(FormatText(Translate("PacketReader", "mehr als %1 Eigenschaften in <%2>"),
                      {std::to_string(kMaxProperties), Shown(tag_.name)}),
           tag_.offset);
  }
  void CheckUniqueAttributes();
  void FinishColumn(ColumnDef& col, std::uint64_t offset);
  void ReadRows(RowList& list, TableInfo& info, std::string_view container);
  void ReadRow(RowList& list, TableInfo& info);
  void ReadNestedTables(Row& row, TableInfo& info, std::uint64_t serial);
  bool TryQuickRow(RowList& list, TableInfo& info);
  bool QuickValue(const ColumnDef& col, const char*& p, const char* e, Value& out, std::size_t& textBytes);
  // -- rows in chunks on several threads
  std::uint64_t ReadRowsInChunks(RowList& list, const TableInfo& info);
  std::vector<std::size_t> ChunkStarts(const TableInfo& info) const;
  std::size_t RowStartFrom(const TableInfo& info, std::size_t from, std::size_t limit) const;
  std::size_t LastRowStartBefore(const TableInfo& info, std::size_t from, std::size_t end) const;
  bool ReadRowRun(RowList& list, TableInfo& info);
  void SkipElement();

  ByteSource& src_;
  bool ansi_;
  std::size_t pos_ = 0;
  Tag tag_;
  std::deque<std::string> nameScratch_;  // names transcoded from Windows-1252
  std::string text_;                     // scratch for decoded values
  std::vector<std::string_view> names_;  // scratch of CheckUniqueAttributes
  bool longText_ = false;              // see MayHaveLongTexts
  void NoteText(const ColumnDef& col, std::size_t bytes) {
    if (col.type == FieldType::Text && col.width > 0 && bytes > static_cast<std::size_t>(col.width))
      longText_ = true;
  }
  std::uint64_t rowSerial_ = 0;
  RowArena rowArena_;  // the memory of the rows this reader makes
  // A chunk reader's rows are read into chunkRows_ but belong to chunkOwner_
  // from the start, the list they are moved to when the chunk is taken: the
  // move then touches no row. Every other list owns its own rows.
  RowList* chunkRows_ = nullptr;
  RowList* chunkOwner_ = nullptr;
  RowList* OwnerOfRows(RowList& list) const { return &list == chunkRows_ ? chunkOwner_ : &list; }
  ReadTuning tuning_;
  int threads_ = 1;                       // 1: every row on this thread
  std::unique_ptr<WorkThreads> workers_;  // made at the first long table

  // -- memory bound
  // Counts `bytes` of tree memory; refuses the packet when what is counted
  // outgrows the bytes read so far (the limit is only recomputed when passed).
  void Spend(std::size_t bytes, const TableDef& def) {
    spent_ += bytes;
    if (spent_ > allowed_) CheckBudget(def);
  }
  void CheckBudget(const TableDef& def);
  std::uint64_t spent_ = 0;
  std::uint64_t allowed_ = kMemorySlack;
};

void PacketReader::CheckBudget(const TableDef& def) {
  allowed_ = kMemoryPerInputByte * (src_.base() + pos_) + kMemorySlack;
  if (spent_ > allowed_)
    Fail(FormatText(
        Translate("PacketReader",
                  "die Zeilen brauchen im Arbeitsspeicher mehr als das %1-Fache ihrer Größe in der Datei "
                  "(Tabelle %2 mit %3 Spalten, meist ohne Werte); so ist keine Projektdatenbank aufgebaut"),
        {std::to_string(kMemoryPerInputByte), TableLabel(def), std::to_string(def.ColumnCount())}));
}

void PacketReader::ReadProlog() {
  pos_ = 0;
  if (Ensure(3) && std::memcmp(src_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
  if (Ensure(6) && std::memcmp(src_.data() + pos_, "<?xml", 5) == 0 &&
      (IsSpace(src_.data()[pos_ + 5]) || src_.data()[pos_ + 5] == '?')) {
    std::size_t length = SkipPast("?>", 5, "Deklaration");
    std::string_view decl(src_.data() + pos_ - length, length);
    bool utf8 = false;
    std::size_t at = decl.find("encoding");
    if (at != std::string_view::npos) {
      std::size_t p = at + 8;
      while (p < decl.size() && IsSpace(decl[p])) ++p;
      if (p < decl.size() && decl[p] == '=') {
        ++p;
        while (p < decl.size() && IsSpace(decl[p])) ++p;
        if (p < decl.size() && (decl[p] == '"' || decl[p] == '\'')) {
          std::size_t close = decl.find(decl[p], p + 1);
          if (close != std::string_view::npos)
            utf8 = EqualsIgnoreCase(decl.substr(p + 1, close - p - 1), "UTF-8");
        }
      }
    }
    if (utf8 && !ansi_) src_.RequireUtf8();
    if (!utf8) ansi_ = true;
  } else {
    ansi_ = true;  // no declaration: the ANSI code page
  }
  // The first element must follow (comments and processing instructions aside).
  for (;;) {
    while (Ensure(1) && IsSpace(src_.data()[pos_])) ++pos_;
    if (!Ensure(1) || src_.data()[pos_] != '<') throw DatabaseError("Mismatch in datapacket.");
    if (Ensure(4) && std::memcmp(src_.data() + pos_, "<!--", 4) == 0) {
      SkipPast("-->", 4, VEL_TRANSLATE_NOOP("PacketReader", "Kommentar"));
    } else if (Ensure(2) && src_.data()[pos_ + 1] == '?') {
      SkipPast("?>", 2, VEL_TRANSLATE_NOOP("PacketReader", "Verarbeitungsanweisung"));
    } else if (Ensure(2) && src_.data()[pos_ + 1] == '!') {
      Fail(Translate("PacketReader", "DOCTYPE- und CDATA-Abschnitte werden nicht unterstützt"));
    } else {
      return;
    }
  }
}

// Moves behind the next `terminator`, searching from pos_ + from. Returns the
// number of bytes skipped.
std::size_t PacketReader::SkipPast(std::string_view terminator, std::size_t from, const char* what) {
  std::uint64_t offset = src_.base() + pos_;
  std::size_t searched = from;
  for (;;) {
    std::string_view window(src_.data() + pos_, src_.size() - pos_);
    std::size_t hit = window.find(terminator, searched);
    if (hit != std::string_view::npos) {
      pos_ += hit + terminator.size();
      return hit + terminator.size();
    }
    if (window.size() >= terminator.size()) searched = window.size() - terminator.size() + 1;
    if (!More())
      Fail(FormatText(Translate("PacketReader", "%1 ohne Ende"), {Translate("PacketReader", what)}), offset);
  }
}

// Skips blanks, comments and processing instructions. True when pos_ is at
// the "<" of a tag; false at the end of the input.
bool PacketReader::SkipToMarkup(bool allowText) {
  for (;;) {
    if (!Ensure(1)) return false;
    char c = src_.data()[pos_];
    if (c == '<') {
      if (!Ensure(2)) Fail(Translate("PacketReader", "unerwartetes Dateiende"));
      char d = src_.data()[pos_ + 1];
      if (d == '?') {
        SkipPast("?>", 2, VEL_TRANSLATE_NOOP("PacketReader", "Verarbeitungsanweisung"));
        continue;
      }
      if (d == '!') {
        if (Ensure(4) && std::memcmp(src_.data() + pos_, "<!--", 4) == 0) {
          SkipPast("-->", 4, VEL_TRANSLATE_NOOP("PacketReader", "Kommentar"));
          continue;
        }
        if (allowText && Ensure(9) && std::memcmp(src_.data() + pos_, "<![CDATA[", 9) == 0) {
          SkipPast("]]>", 9, VEL_TRANSLATE_NOOP("PacketReader", "CDATA-Abschnitt"));
          continue;
        }
        Fail(Translate("PacketReader", "DOCTYPE- und CDATA-Abschnitte werden nicht unterstützt"));
      }
      return true;
    }
    if (IsSpace(c) || allowText) {
      ++pos_;
      continue;
    }
    Fail(Translate("PacketReader", "Text außerhalb der Elemente"));
  }
}

std::string_view PacketReader::NameOf(std::string_view raw) {
  if (!ansi_ || !HasHighByte(raw)) return raw;
  std::string& s = nameScratch_.emplace_back();
  for (char c : raw) AppendUtf8(s, packet_text::Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return s;
}

// Lexes the tag at pos_. False when the window ends inside it.
bool PacketReader::TryLexTag(Tag& t, std::size_t& length) {
  const char* b = src_.data() + pos_;
  const char* e = src_.data() + src_.size();
  const char* p = b + 1;
  t.attrs.clear();
  nameScratch_.clear();
  auto skipSpace = [&] {
    while (p < e && IsSpace(*p)) ++p;
  };
  auto scanName = [&] {
    while (p < e && IsNameChar(*p)) ++p;
  };
  if (p < e && *p == '/') {
    ++p;
    const char* n = p;
    scanName();
    if (p == e) return false;
    t.name = NameOf({n, static_cast<std::size_t>(p - n)});
    skipSpace();
    if (p == e) return false;
    if (*p != '>' || t.name.empty()) Fail(Translate("PacketReader", "fehlerhaftes schließendes Element"));
    t.kind = Tag::End;
    length = static_cast<std::size_t>(p + 1 - b);
    return true;
  }
  const char* n = p;
  scanName();
  if (p == e) return false;
  if (p == n) Fail(Translate("PacketReader", "Element ohne Namen"));
  t.name = NameOf({n, static_cast<std::size_t>(p - n)});
  for (;;) {
    skipSpace();
    if (p == e) return false;
    char c = *p;
    if (c == '>') {
      t.kind = Tag::Start;
      ++p;
      break;
    }
    if (c == '/') {
      if (p + 1 == e) return false;
      if (p[1] != '>')
        Fail(FormatText(Translate("PacketReader", "fehlerhaftes Element <%1>"), {Shown(t.name)}));
      t.kind = Tag::Empty;
      p += 2;
      break;
    }
    const char* an = p;
    scanName();
    if (p == e) return false;
    if (p == an)
      Fail(FormatText(Translate("PacketReader", "unerwartetes Zeichen '%1' in <%2>"),
                      {std::string(1, c), Shown(t.name)}));
    std::string_view attrName{an, static_cast<std::size_t>(p - an)};
    skipSpace();
    if (p == e) return false;
    if (*p != '=')
      Fail(FormatText(Translate("PacketReader", "Attribut %1 ohne Wert in <%2>"),
                      {Shown(attrName), Shown(t.name)}));
    ++p;
    skipSpace();
    if (p == e) return false;
    char quote = *p;
    if (quote != '"' && quote != '\'')
      Fail(FormatText(Translate("PacketReader", "Wert des Attributs %1 ohne Anführungszeichen in <%2>"),
                      {Shown(attrName), Shown(t.name)}));
    ++p;
    const char* close = FindQuote(p, e, quote);
    if (!close) return false;
    if (t.attrs.size() == kMaxAttributes)
      Fail(FormatText(Translate("PacketReader", "mehr als %1 Attribute in <%2>"),
                      {std::to_string(kMaxAttributes), Shown(t.name)}));
    t.attrs.push_back({NameOf(attrName), {p, static_cast<std::size_t>(close - p)}});
    p = close + 1;
  }
  length = static_cast<std::size_t>(p - b);
  return true;
}

// Reads the tag at pos_ (which is at "<") into t and moves behind it. The
// views in t stay valid until the next call that reads input.
void PacketReader::ReadTag(Tag& t) {
  for (;;) {
    std::size_t length = 0;
    if (TryLexTag(t, length)) {
      t.offset = src_.base() + pos_;
      pos_ += length;
      return;
    }
    if (!More()) Fail(Translate("PacketReader", "unerwartetes Dateiende in einem Element"));
  }
}

// After the document: nothing but blanks and comments.
void PacketReader::ExpectTagOrEof(const char* inside) {
  if (SkipToMarkup(false))
    Fail(FormatText(Translate("PacketReader", "unerwartete Daten nach %1"), {std::string(inside)}));
}

// Resolves character references and the five named entities, and converts
// Windows-1252 to UTF-8 when the packet is not UTF-8.
void PacketReader::DecodeText(std::string_view raw, std::string& out, std::uint64_t offset) {
  out.clear();
  const char* p = raw.data();
  const char* e = p + raw.size();
  bool plain = std::memchr(p, '&', raw.size()) == nullptr && (!ansi_ || !HasHighByte(raw));
  if (plain) {
    out.assign(p, e);
    return;
  }
  out.reserve(raw.size());
  // Parses "&#...;" at q; returns the code point and moves q behind it, or -1.
  auto parseRef = [&](const char*& q) -> long {
    const char* s = q + 2;
    bool hex = s < e && (*s == 'x');
    if (hex) ++s;
    long cp = 0;
    const char* digits = s;
    while (s < e && *s != ';') {
      int d;
      char c = *s;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return -1;
      cp = cp * (hex ? 16 : 10) + d;
      if (cp > 0x10FFFF) return -1;
      ++s;
    }
    if (s == e || s == digits) return -1;
    q = s + 1;
    return cp;
  };
  while (p < e) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c != '&') {
      if (c >= 0x80 && ansi_) {
        AppendUtf8(out, packet_text::Windows1252ToUnicode(c));
        ++p;
        continue;
      }
      const char* run = p;
      while (p < e && *p != '&' && !(ansi_ && static_cast<unsigned char>(*p) >= 0x80)) ++p;
      out.append(run, p);
      continue;
    }
    if (e - p >= 2 && p[1] == '#') {
      const char* q = p;
      long cp = parseRef(q);
      if (cp < 0) {
        const char* semi = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(e - p)));
        Fail(FormatText(Translate("PacketReader", "ungültige Zeichenreferenz \"%1\""),
                        {Shown(std::string_view(p, semi ? semi + 1 - p : e - p))}),
             offset);
      }
      // A surrogate pair written as two references is one character.
      if (cp >= 0xD800 && cp <= 0xDBFF && e - q >= 2 && q[0] == '&' && q[1] == '#') {
        const char* q2 = q;
        long low = parseRef(q2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          q = q2;
        }
      }
      AppendUtf8(out, static_cast<char32_t>(cp));
      p = q;
      continue;
    }
    static constexpr struct {
      std::string_view name;
      char ch;
    } kEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'}};
    std::string_view rest(p + 1, static_cast<std::size_t>(e - p - 1));
    bool found = false;
    for (const auto& ent : kEntities) {
      if (rest.substr(0, ent.name.size()) == ent.name) {
        out.push_back(ent.ch);
        p += 1 + ent.name.size();
        found = true;
        break;
      }
    }
    if (!found) {
      std::size_t semi = rest.find(';');
      Fail(FormatText(Translate("PacketReader", "unbekannte Entität \"&%1\""),
                      {Shown(rest.substr(0, semi == std::string_view::npos ? rest.size() : semi + 1))}),
           offset);
    }
  }
}

Value PacketReader::ParseValue(const ColumnDef& col, std::string_view raw, const TableDef& def) {
  auto bad = [&](const char* why) { BadValue(col, raw, def, why); };
  switch (col.type) {
    case FieldType::Int32:
    case FieldType::Int16:
    case FieldType::Float64: {
      std::string_view s = raw;
      if (s.find('&') != std::string_view::npos) {
        DecodeText(raw, text_, tag_.offset);
        s = text_;
      }
      const char* b = s.data();
      const char* e = b + s.size();
      if (e - b >= 2 && *b == '+' && b[1] != '-') ++b;  // a decimal parser's optional plus sign
      if (col.type == FieldType::Float64) {
        double d = 0;
        if (ReadDecimalDouble(b, e, d)) return Value::Float(d);
        auto r = std::from_chars(b, e, d);
        if (r.ec == std::errc::result_out_of_range)
          bad(VEL_TRANSLATE_NOOP("PacketReader", "liegt außerhalb des Zahlenbereichs"));
        if (r.ec != std::errc() || r.ptr != e) bad(VEL_TRANSLATE_NOOP("PacketReader", "ist keine Zahl"));
        return Value::Float(d);
      }
      std::int32_t v = 0;
      auto r = std::from_chars(b, e, v);
      if (r.ec == std::errc::result_out_of_range)
        bad(VEL_TRANSLATE_NOOP("PacketReader", "liegt außerhalb des Bereichs von i4"));
      if (r.ec != std::errc() || r.ptr != e) bad(VEL_TRANSLATE_NOOP("PacketReader", "ist keine ganze Zahl"));
      if (col.type == FieldType::Int16 && (v < -32768 || v > 32767))
        bad(VEL_TRANSLATE_NOOP("PacketReader", "liegt außerhalb des Bereichs von i2"));
      return Value::Int(v);
    }
    case FieldType::Nested:
      BadValue(col, raw, def,
               VEL_TRANSLATE_NOOP("PacketReader",
                                  "steht als Attribut, die Spalte ist aber eine verschachtelte Tabelle"));
    default: {
      std::string s;
      DecodeText(raw, s, tag_.offset);
      Spend(TextBytes(s.size()), def);
      NoteText(col, s.size());
      return Value::Text(std::move(s));
    }
  }
}

// ---- structure ------------------------------------------------------------------

std::unique_ptr<Tree> PacketReader::ReadTree() {
  ReadProlog();
  auto rootDef = std::make_unique<TableDef>();
  std::unique_ptr<Tree> tree;
  bool haveMetadata = false;
  auto section = [&](const Tag& t) {
    if (t.name == "METADATA") {
      if (haveMetadata || tree) Fail(Translate("PacketReader", "METADATA an falscher Stelle"), t.offset);
      haveMetadata = true;
      if (t.kind == Tag::Start) ReadMetadata(*rootDef);
    } else if (t.name == "ROWDATA") {
      if (tree) Fail(Translate("PacketReader", "ROWDATA doppelt"), t.offset);
      tree = std::make_unique<Tree>(std::move(rootDef));
      if (t.kind == Tag::Start) {
        auto info = BuildInfo(tree->RootDef(), "ROW", ansi_);
        ReadRows(tree->Root(), *info, "ROWDATA");
      }
    } else {
      Fail(FormatText(Translate("PacketReader",
                                "unerwartetes Element <%1>, erwartet wurde <METADATA> oder <ROWDATA>"),
                      {Shown(t.name)}),
           t.offset);
    }
  };
  ReadTag(tag_);
  if (tag_.kind == Tag::End)
    Fail(FormatText(Translate("PacketReader", "unerwartetes schließendes Element </%1>"), {Shown(tag_.name)}),
         tag_.offset);
  if (tag_.name == "DATAPACKET") {
    if (tag_.kind == Tag::Start) {
      for (;;) {
        if (!SkipToMarkup(false)) Fail(Translate("PacketReader", "unerwartetes Dateiende in <DATAPACKET>"));
        ReadTag(tag_);
        if (tag_.kind == Tag::End) {
          if (tag_.name != "DATAPACKET")
            Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <DATAPACKET>"),
                            {Shown(tag_.name)}),
                 tag_.offset);
          break;
        }
        section(tag_);
      }
    }
    ExpectTagOrEof("</DATAPACKET>");
  } else if (tag_.name == "METADATA" || tag_.name == "ROWDATA") {
    // A packet without its DATAPACKET element.
    for (;;) {
      section(tag_);
      if (!SkipToMarkup(false)) break;
      ReadTag(tag_);
      if (tag_.kind == Tag::End)
        Fail(FormatText(Translate("PacketReader", "unerwartetes schließendes Element </%1>"),
                        {Shown(tag_.name)}),
             tag_.offset);
    }
  } else {
    Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1>, erwartet wurde <DATAPACKET>"),
                    {Shown(tag_.name)}),
         tag_.offset);
  }
  if (!tree) tree = std::make_unique<Tree>(std::move(rootDef));
  return tree;
}

void PacketReader::ReadMetadata(TableDef& root) {
  bool fields = false, params = false;
  for (;;) {
    if (!SkipToMarkup(false)) Fail(Translate("PacketReader", "unerwartetes Dateiende in <METADATA>"));
    ReadTag(tag_);
    if (tag_.kind == Tag::End) {
      if (tag_.name != "METADATA")
        Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <METADATA>"), {Shown(tag_.name)}),
             tag_.offset);
      return;
    }
    if (tag_.name == "FIELDS" && !fields && !params) {
      fields = true;
      if (tag_.kind == Tag::Start) ReadFields(root, 0);
    } else if (tag_.name == "PARAMS" && !params) {
      params = true;
      ReadParams(root.properties, "PARAMS");
    } else {
      Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1> in <METADATA>"),
                      {Shown(tag_.name)}),
           tag_.offset);
    }
  }
}

// The FIELD elements of one table, up to </FIELDS>.
void PacketReader::ReadFields(TableDef& def, int depth) {
  if (depth > kMaxTableDepth) Fail(Translate("PacketReader", "Tabellen zu tief verschachtelt"), tag_.offset);
  std::unordered_set<std::string> attrNames;
  for (;;) {
    if (!SkipToMarkup(false)) Fail(Translate("PacketReader", "unerwartetes Dateiende in <FIELDS>"));
    ReadTag(tag_);
    if (tag_.kind == Tag::End) {
      if (tag_.name != "FIELDS")
        Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <FIELDS>"), {Shown(tag_.name)}),
             tag_.offset);
      return;
    }
    if (tag_.name != "FIELD")
      Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1> in <FIELDS>"), {Shown(tag_.name)}),
           tag_.offset);
    ReadField(def, depth, attrNames);
  }
}

// Refuses a tag that repeats an attribute (rows check theirs per column).
void PacketReader::CheckUniqueAttributes() {
  names_.clear();
  for (const Attr& a : tag_.attrs) names_.push_back(a.name);
  std::sort(names_.begin(), names_.end());
  auto twice = std::adjacent_find(names_.begin(), names_.end());
  if (twice != names_.end())
    Fail(FormatText(Translate("PacketReader", "doppeltes Attribut %1 in <%2>"),
                    {Shown(*twice), Shown(tag_.name)}),
         tag_.offset);
}

void PacketReader::AddAttributeProperty(std::vector<Property>& props, const Attr& a) {
  if (EqualsIgnoreCase(a.name, "FIELDPROPS")) return;  // never kept
  CheckPropertyCount(props);
  Property p;
  p.name = std::string(a.name);
  p.value = Decoded(a.value);
  props.push_back(std::move(p));
}

void PacketReader::ReadField(TableDef& def, int depth, std::unordered_set<std::string>& attrNames) {
  CheckUniqueAttributes();
  ColumnDef col;
  std::uint64_t offset = tag_.offset;
  bool haveAttr = false, haveType = false, haveFieldName = false;
  for (const Attr& a : tag_.attrs) {
    if (a.name == "attrname") {
      col.attrName = Decoded(a.value);
      haveAttr = true;
    } else if (a.name == "fieldname") {
      col.name = Decoded(a.value);
      haveFieldName = true;
    } else if (a.name == "tagname") {
      Unsupported(
          FormatText(
              Translate("PacketReader",
                        "Spalte \"%1\" in Elementform (tagname); nur Spalten als Attribute werden gelesen"),
              {Shown(Decoded(a.value))}),
          offset);
    } else if (a.name == "fieldtype") {
      col.fieldTypeName = Decoded(a.value);
      haveType = true;
    } else if (a.name == "readonly" || a.name == "required" || a.name == "hidden" || a.name == "linkfield") {
      std::uint8_t flag = a.name == "readonly"   ? kFlagReadonly
                          : a.name == "required" ? kFlagRequired
                          : a.name == "hidden"   ? kFlagHidden
                                                 : kFlagLinkfield;
      if (EqualsIgnoreCase(Decoded(a.value), "true")) col.flags |= flag;
    } else {
      AddAttributeProperty(col.properties, a);
    }
  }
  if (!haveAttr) Fail(Translate("PacketReader", "FIELD ohne attrname"), offset);
  if (!haveType)
    Fail(FormatText(Translate("PacketReader", "FIELD \"%1\" ohne fieldtype"), {Shown(col.attrName)}), offset);
  if (!haveFieldName || col.name.empty()) col.name = col.attrName;
  // A column without a name cannot be bound, nor written so that it reads back as it was.
  if (col.name.empty())
    Fail(Translate("PacketReader", "FIELD ohne Spaltennamen (attrname ist leer)"), offset);
  if (def.columns.size() == kMaxColumns)
    Fail(FormatText(Translate("PacketReader", "die Tabelle %1 hat mehr als %2 Spalten"),
                    {TableLabel(def), std::to_string(kMaxColumns)}),
         offset);
  bool isNested = col.fieldTypeName == "nested";
  if (tag_.kind == Tag::Start) {
    bool fields = false, params = false;
    for (;;) {
      if (!SkipToMarkup(false)) Fail(Translate("PacketReader", "unerwartetes Dateiende in <FIELD>"));
      ReadTag(tag_);
      if (tag_.kind == Tag::End) {
        if (tag_.name != "FIELD")
          Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <FIELD>"), {Shown(tag_.name)}),
               tag_.offset);
        break;
      }
      if (tag_.name == "PARAM") {
        CheckPropertyCount(col.properties);
        Property p = ReadParam();
        if (!EqualsIgnoreCase(p.name, "FIELDPROPS")) col.properties.push_back(std::move(p));
      } else if (isNested && tag_.name == "FIELDS" && !fields && !params) {
        fields = true;
        col.nested = std::make_unique<TableDef>();
        col.nested->name = col.name;
        if (tag_.kind == Tag::Start) ReadFields(*col.nested, depth + 1);
      } else if (isNested && tag_.name == "PARAMS" && fields && !params) {
        params = true;
        ReadParams(col.nested->properties, "PARAMS");
      } else {
        Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1> in FIELD \"%2\""),
                        {Shown(tag_.name), Shown(col.attrName)}),
             tag_.offset);
      }
    }
  }
  FinishColumn(col, offset);
  if (!attrNames.insert(col.attrName).second)
    Fail(FormatText(Translate("PacketReader", "Spalte \"%1\" doppelt"), {Shown(col.attrName)}), offset);
  if (col.nested) {
    col.nested->name = col.name;
    col.nested->parent = &def;
    col.nested->parentColumn = static_cast<int>(def.columns.size());
  }
  def.columns.push_back(std::move(col));
}

// Derives the interpreted parts of a column from its type and properties.
void PacketReader::FinishColumn(ColumnDef& col, std::uint64_t offset) {
  std::string_view subtype;
  std::string_view width;
  for (const Property& p : col.properties) {
    if (p.asElement) continue;
    if (p.name == "SUBTYPE") subtype = p.value;
    if (p.name == "WIDTH") width = p.value;
  }
  const std::string& t = col.fieldTypeName;
  if (t == "i4")
    col.type = FieldType::Int32;
  else if (t == "i2")
    col.type = FieldType::Int16;
  else if (t == "r8")
    col.type = FieldType::Float64;
  else if (t == "string.uni")
    col.type = FieldType::Text;
  else if (t == "bin.hex" && (EqualsIgnoreCase(subtype, "WideText") || EqualsIgnoreCase(subtype, "Text")))
    col.type = FieldType::Memo;
  else if (t == "nested")
    col.type = FieldType::Nested;
  else
    col.type = FieldType::Other;
  if (col.type == FieldType::Nested && !col.nested)
    Fail(FormatText(Translate("PacketReader", "verschachtelte Spalte \"%1\" ohne Beschreibung (FIELDS)"),
                    {Shown(col.attrName)}),
         offset);
  col.autoinc = EqualsIgnoreCase(subtype, "Autoinc");
  if (col.type == FieldType::Text && !width.empty()) {
    int bytes = 0;
    auto r = std::from_chars(width.data(), width.data() + width.size(), bytes);
    if (r.ec == std::errc() && r.ptr == width.data() + width.size() && bytes > 0) col.width = bytes / 2;
  }
}

// PARAMS of a table: attributes and PARAM children, in file order. tag_ is
// the PARAMS tag.
void PacketReader::ReadParams(std::vector<Property>& props, const char* owner) {
  CheckUniqueAttributes();
  for (const Attr& a : tag_.attrs) AddAttributeProperty(props, a);
  if (tag_.kind != Tag::Start) return;
  for (;;) {
    if (!SkipToMarkup(false))
      Fail(FormatText(Translate("PacketReader", "unerwartetes Dateiende in <%1>"), {std::string(owner)}));
    ReadTag(tag_);
    if (tag_.kind == Tag::End) {
      if (tag_.name != owner)
        Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <%2>"),
                        {Shown(tag_.name), std::string(owner)}),
             tag_.offset);
      return;
    }
    if (tag_.name != "PARAM")
      Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1> in <%2>"),
                      {Shown(tag_.name), std::string(owner)}),
           tag_.offset);
    CheckPropertyCount(props);
    Property p = ReadParam();
    if (!EqualsIgnoreCase(p.name, "FIELDPROPS")) props.push_back(std::move(p));
  }
}

// One <PARAM Name= Value= Type= Roundtrip=/> element (tag_).
Property PacketReader::ReadParam() {
  CheckUniqueAttributes();
  Property p;
  p.asElement = true;
  std::uint64_t offset = tag_.offset;
  bool haveName = false;
  for (const Attr& a : tag_.attrs) {
    std::uint8_t bit = a.name == "Name"        ? 1
                       : a.name == "Value"     ? 2
                       : a.name == "Type"      ? 4
                       : a.name == "Roundtrip" ? 8
                                               : 0;
    if (bit == 0)
      Fail(FormatText(Translate("PacketReader", "unbekanntes Attribut %1 in <PARAM>"), {Shown(a.name)}),
           offset);
    if (bit == 1) {
      p.name = Decoded(a.value);
      haveName = true;
    } else if (bit == 2) {
      p.value = Decoded(a.value);
    } else if (bit == 4) {
      p.type = Decoded(a.value);
    } else {
      p.roundtrip = EqualsIgnoreCase(Decoded(a.value), "true");
    }
  }
  if (!haveName) Fail(Translate("PacketReader", "PARAM ohne Name"), offset);
  if (tag_.kind == Tag::Start) {
    if (!SkipToMarkup(false)) Fail(Translate("PacketReader", "unerwartetes Dateiende in <PARAM>"));
    ReadTag(tag_);
    if (tag_.kind != Tag::End || tag_.name != "PARAM")
      Fail(Translate("PacketReader", "<PARAM> darf keinen Inhalt haben"), tag_.offset);
  }
  return p;
}

// The rows of one table instance up to the end tag `container`.
void PacketReader::ReadRows(RowList& list, TableInfo& info, std::string_view container) {
  bool inChunks = threads_ > 1 && info.nestedColumns.empty();
  bool longTable = false;
  std::uint64_t chunksAgainAt = 0;  // offset from which the next round of chunks may start
  for (;;) {
    if (inChunks && src_.base() + pos_ >= chunksAgainAt && src_.size() - pos_ >= 2 * tuning_.chunkBytes) {
      // Rows without nested tables are empty elements, so the first end tag
      // ahead is (mostly) the table's own: a short table is read row by row.
      if (!longTable) {
        std::string_view ahead(src_.data() + pos_, 2 * tuning_.chunkBytes);
        longTable = ahead.find("</") == std::string_view::npos;
        inChunks = longTable;
      }
      if (inChunks) chunksAgainAt = ReadRowsInChunks(list, info);
    }
    if (!SkipToMarkup(false))
      Fail(FormatText(Translate("PacketReader", "unerwartetes Dateiende in <%1>"), {Shown(container)}));
    if (TryQuickRow(list, info)) continue;
    ReadTag(tag_);
    if (tag_.kind == Tag::End) {
      if (tag_.name != container)
        Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <%2>"),
                        {Shown(tag_.name), Shown(container)}),
             tag_.offset);
      return;
    }
    if (tag_.name != info.rowTag)
      Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1> in <%2>, erwartet wurde <%3>"),
                      {Shown(tag_.name), Shown(container), Shown(info.rowTag)}),
           tag_.offset);
    ReadRow(list, info);
  }
}

// One row (tag_), its cells and, when it has content, its nested tables.
void PacketReader::ReadRow(RowList& list, TableInfo& info) {
  const TableDef& def = *info.def;
  const std::uint64_t serial = ++rowSerial_;
  const int columnCount = def.ColumnCount();
  Spend(info.rowBytes, def);
  // The tree is the reader's until it is returned.
  Row* row = list.AppendNewUnseen(rowArena_, OwnerOfRows(list));
  int next = 0;                       // attributes come in column order: try the next column first
  for (const Attr& a : tag_.attrs) {
    int col = -1;
    if (next < columnCount && def.columns[static_cast<std::size_t>(next)].attrName == a.name) {
      col = next;
    } else {
      col = info.Find(a.name);
    }
    if (col < 0) {
      if (a.name == "RowState")
        Unsupported(
            FormatText(
                Translate(
                    "PacketReader",
                    "Zeile mit RowState in %1: Änderungsprotokolle anderer Programme werden nicht gelesen"),
                {TableLabel(def)}),
            tag_.offset);
      Fail(FormatText(Translate("PacketReader", "Attribut %1 gehört zu keiner Spalte von %2"),
                      {Shown(a.name), TableLabel(def)}),
           tag_.offset);
    }
    if (info.seenInRow[static_cast<std::size_t>(col)] == serial)
      Fail(FormatText(Translate("PacketReader", "doppeltes Attribut %1 in <%2>"),
                      {Shown(a.name), std::string(info.rowTag)}),
           tag_.offset);
    info.seenInRow[static_cast<std::size_t>(col)] = serial;
    row->MutableCell(col) = ParseValue(def.columns[static_cast<std::size_t>(col)], a.value, def);
    next = col + 1;
  }
  if (tag_.kind == Tag::Start) ReadNestedTables(*row, info, serial);
}

// The content of a row's start tag up to its end tag: one element per nested
// column, named like the column, holding that column's rows.
void PacketReader::ReadNestedTables(Row& row, TableInfo& info, std::uint64_t serial) {
  const TableDef& def = *info.def;
  const std::string& rowTag = info.rowTag;
  for (;;) {
    if (!SkipToMarkup(false))
      Fail(FormatText(Translate("PacketReader", "unerwartetes Dateiende in <%1>"), {std::string(rowTag)}));
    ReadTag(tag_);
    if (tag_.kind == Tag::End) {
      if (tag_.name != rowTag)
        Fail(FormatText(Translate("PacketReader", "</%1> passt nicht zu <%2>"),
                        {Shown(tag_.name), std::string(rowTag)}),
             tag_.offset);
      return;
    }
    int col = info.Find(tag_.name);
    if (col >= 0 && !info.nested[static_cast<std::size_t>(col)]) col = -1;
    if (col < 0)
      Fail(FormatText(Translate("PacketReader", "unerwartetes Element <%1> in <%2>"),
                      {Shown(tag_.name), std::string(rowTag)}),
           tag_.offset);
    if (info.seenInRow[static_cast<std::size_t>(col)] == serial)
      Fail(FormatText(Translate("PacketReader", "Element <%1> doppelt in <%2>"),
                      {Shown(tag_.name), std::string(rowTag)}),
           tag_.offset);
    info.seenInRow[static_cast<std::size_t>(col)] = serial;
    if (tag_.kind == Tag::Start)
      ReadRows(row.NestedRows(col), *info.nested[static_cast<std::size_t>(col)],
               def.columns[static_cast<std::size_t>(col)].attrName);
  }
}

// Reads the row whose start tag is at pos_ straight from the window, when it
// is written as the writer writes rows: a blank before every attribute,
// `name="value"`, the names of columns in column order, every value as it
// reads without references or transcoding and valid for its column. Then
// the row, its memory counted and its nested tables are those ReadRow makes
// of the same tag. Anything else (and a tag that runs past the window) gives
// false with nothing changed, for ReadTag and ReadRow to read or refuse.
// The column of each attribute is first guessed from the last row's order
// and checked by comparing the bytes of ' name="'.
bool PacketReader::TryQuickRow(RowList& list, TableInfo& info) {
  if (!info.quick || !tuning_.quickRows) return false;
  const char* const b = src_.data() + pos_;
  const char* const e = src_.data() + src_.size();
  const std::string& start = info.rowStart;
  if (static_cast<std::size_t>(e - b) <= start.size() || std::memcmp(b, start.data(), start.size()) != 0)
    return false;
  const TableDef& def = *info.def;
  const int columnCount = def.ColumnCount();
  // The bytes of the rows a few ahead are asked for now: the reading of the
  // numbers waits on memory more than on its work.
  constexpr std::size_t kAhead = 1536, kAheadBytes = 384;
  if (static_cast<std::size_t>(e - b) > kAhead + kAheadBytes)
    for (std::size_t k = 0; k < kAheadBytes; k += 64) __builtin_prefetch(b + kAhead + k);
  // The row is made before it is known to be read here; when it is not, it
  // waits, emptied, for the next row of the table.
  if (!info.spare) info.spare = Row::Create(def, &list, rowArena_);
  Row& row = *info.spare;
  // The columns rise strictly, so there are never more than the table has.
  int* const columns = info.rowColumns.data();
  std::size_t count = 0;
  auto giveUp = [&] {
    for (std::size_t i = 0; i < count; ++i) row.MutableCell(columns[i]) = Value();
    return false;
  };
  const char* p = b + start.size();
  std::size_t textBytes = 0;
  int last = -1;
  while (p < e && *p == ' ') {
    int col = -1;
    const int guess = count < info.lastCount ? info.lastColumns[count] : last + 1;
    if (guess > last && guess < columnCount && info.AttrStartsAt(guess, p, e)) {
      col = guess;
    } else if (last + 1 < columnCount && info.AttrStartsAt(last + 1, p, e)) {
      col = last + 1;
    } else {
      const char* n = p + 1;
      const char* q = n;
      while (q < e && IsNameChar(*q)) ++q;
      if (q == n || e - q < 2 || q[0] != '=' || q[1] != '"') return giveUp();
      col = info.Find({n, static_cast<std::size_t>(q - n)});
      if (col <= last || info.attrStart[static_cast<std::size_t>(col)].text.empty()) return giveUp();
    }
    p += info.attrStart[static_cast<std::size_t>(col)].text.size();
    columns[count++] = col;
    if (!QuickValue(def.columns[static_cast<std::size_t>(col)], p, e, row.MutableCell(col), textBytes))
      return giveUp();
    last = col;
  }
  if (p == e) return giveUp();
  Tag::Kind kind;
  if (*p == '>') {
    kind = Tag::Start;
    ++p;
  } else if (*p == '/' && p + 1 < e && p[1] == '>') {
    kind = Tag::Empty;
    p += 2;
  } else {
    return giveUp();
  }
  tag_.kind = kind;
  tag_.offset = src_.base() + pos_;
  pos_ = static_cast<std::size_t>(p - src_.data());
  const std::uint64_t serial = ++rowSerial_;
  // One count for the row and its texts: it passes the bound exactly when
  // ReadRow's counts, one by one, would.
  Spend(info.rowBytes + textBytes, def);
  Row* read = list.AdoptUnseen(std::move(info.spare), OwnerOfRows(list));
  std::swap(info.lastColumns, info.rowColumns);
  info.lastCount = count;
  if (kind == Tag::Start) ReadNestedTables(*read, info, serial);
  return true;
}

// The value at p for `col`, up to its closing '"' (p moves behind it), when
// ParseValue would give it from the same text without any reference to
// resolve, any byte to transcode and any error; otherwise false. A number is
// read up to the first byte that belongs to no number, which must be the
// quote. Adds what a text costs to `textBytes`.
bool PacketReader::QuickValue(const ColumnDef& col, const char*& p, const char* e, Value& out,
                              std::size_t& textBytes) {
  switch (col.type) {
    case FieldType::Float64: {
      double d = 0;
      const char* end = ReadDecimalPrefix(p, e, d);
      if (!end || end == e || *end != '"') {
        // Any other form that from_chars reads whole.
        const char* close = FindQuote(p, e, '"');
        if (!close) return false;
        const char* b = p;
        if (close - b >= 2 && *b == '+' && b[1] != '-') ++b;  // as ParseValue
        auto r = std::from_chars(b, close, d);
        if (r.ec != std::errc() || r.ptr != close) return false;
        end = close;
      }
      out = Value::Float(d);
      p = end + 1;
      return true;
    }
    case FieldType::Int32:
    case FieldType::Int16: {
      // An optional "-" and up to nine digits; from_chars reads them alike.
      const char* q = p + (p < e && *p == '-' ? 1 : 0);
      const char* digits = q;
      std::int32_t v = 0;
      for (; q < e && q - digits < 9 && static_cast<unsigned char>(*q - '0') <= 9; ++q) v = v * 10 + (*q - '0');
      if (q == digits || q == e || *q != '"') return false;  // a tenth digit is no quote either
      if (*p == '-') v = -v;
      if (col.type == FieldType::Int16 && (v < -32768 || v > 32767)) return false;
      out = Value::Int(v);
      p = q + 1;
      return true;
    }
    case FieldType::Nested:
      return false;
    default: {
      const char* close = FindQuote(p, e, '"');
      if (!close) return false;
      const std::string_view raw(p, static_cast<std::size_t>(close - p));
      if (raw.find('&') != std::string_view::npos || (ansi_ && HasHighByte(raw))) return false;
      textBytes += TextBytes(raw.size());
      NoteText(col, raw.size());
      out = Value::Text(raw);
      p = close + 1;
      return true;
    }
  }
}

// Where the text of a start tag of the table's rows begins in the window,
// searching [from, limit); npos when nowhere. Only a guess at a row's start:
// the chunks that begin there are checked.
std::size_t PacketReader::RowStartFrom(const TableInfo& info, std::size_t from, std::size_t limit) const {
  const std::string_view window(src_.data(), src_.size());
  const std::string& text = info.rowStart;
  for (std::size_t at = from;; ++at) {
    at = window.find(text, at);
    if (at == std::string_view::npos || at + text.size() >= limit) return std::string_view::npos;
    const char next = window[at + text.size()];
    if (IsSpace(next) || next == '/' || next == '>') return at;
  }
}

// The last such text in [from, end), also when the window ends inside it.
std::size_t PacketReader::LastRowStartBefore(const TableInfo& info, std::size_t from, std::size_t end) const {
  const std::string_view window(src_.data(), end);
  const std::string& text = info.rowStart;
  for (std::size_t before = end;;) {
    const std::size_t at = window.rfind(text, before);
    if (at == std::string_view::npos || at < from) return std::string_view::npos;
    if (at + text.size() >= end) return at;
    const char next = window[at + text.size()];
    if (IsSpace(next) || next == '/' || next == '>') return at;
    if (at == 0) return std::string_view::npos;
    before = at - 1;
  }
}

// Where the chunks of the next round begin (pos_ first), with the end of the
// last one at the back: kChunksPerThread chunks of tuning_.chunkBytes per
// thread, or the rest of the window shared out when it holds less. Fewer than
// three entries: no round. Several chunks per thread, taken as the threads
// come free, keep a thread that the system holds back from holding up the
// round by more than one small chunk.
std::vector<std::size_t> PacketReader::ChunkStarts(const TableInfo& info) const {
  constexpr std::size_t kSearch = 64 << 10;  // far beyond the longest row
  constexpr std::size_t kChunksPerThread = 4;
  constexpr std::size_t kMostChunks = 64;
  const std::size_t begin = pos_;
  const std::size_t end = src_.size();
  const std::size_t chunk = tuning_.chunkBytes;
  std::size_t count = std::max(kChunksPerThread * static_cast<std::size_t>(threads_),
                               std::min(kMostChunks, (end - begin) / chunk));
  std::size_t step = chunk;
  const bool toTheEnd = end - begin < count * chunk;
  if (toTheEnd) {
    count = (end - begin) / chunk;
    step = (end - begin) / count;
  }
  std::vector<std::size_t> starts{begin};
  for (std::size_t j = 1; j <= count; ++j) {
    std::size_t at;
    if (j == count && toTheEnd)
      at = src_.eof() ? end : LastRowStartBefore(info, starts.back() + 1, end);
    else
      at = RowStartFrom(info, begin + j * step, std::min(end, begin + j * step + kSearch));
    if (at == std::string_view::npos || at <= starts.back()) break;
    starts.push_back(at);
  }
  return starts;
}

// Parses the rows ahead in chunks on the helper threads (see the top of the
// file) and takes what reads as row by row would. Returns the offset from
// which the next round may start.
std::uint64_t PacketReader::ReadRowsInChunks(RowList& list, const TableInfo& info) {
  const std::vector<std::size_t> starts = ChunkStarts(info);
  if (starts.size() < 3) return src_.base() + src_.size();  // again with more input
  const std::size_t count = starts.size() - 1;
  if (!workers_) workers_ = std::make_unique<WorkThreads>(threads_ - 1);
  struct Chunk {
    enum { Failed, Whole, Stopped } how = Failed;  // Stopped: at a tag that is no row
    std::unique_ptr<RowList> rows;
    std::size_t stop = 0;  // Stopped: where that tag begins in the chunk
    std::uint64_t spent = 0;
    bool longText = false;
    std::atomic<bool> parsed{false};  // the fields above are final
  };
  std::vector<Chunk> chunks(count);
  std::atomic<std::size_t> firstEnd{count};  // the first chunk that failed or stopped
  Row* const ownerRow = list.OwnerRow();
  // The chunks are taken in order, on this thread, as soon as they are
  // parsed: while the helpers still parse the chunks behind them.
  std::size_t taken = 0;
  std::optional<std::uint64_t> again;  // set by the chunk that ends the round
  auto take = [&](std::size_t j) -> std::optional<std::uint64_t> {
    Chunk& c = chunks[j];
    // The budget cannot run out inside the chunk when it holds even against
    // the bytes before the chunk's start; otherwise read row by row, which
    // refuses at the very row.
    const std::uint64_t before = src_.base() + starts[j];
    if (c.how == Chunk::Failed || spent_ + c.spent > kMemoryPerInputByte * before + kMemorySlack) {
      pos_ = starts[j];
      return src_.base() + starts[j + 1];
    }
    list.AppendOwnedFrom(*c.rows);
    spent_ += c.spent;
    longText_ = longText_ || c.longText;
    if (c.how == Chunk::Stopped) {
      pos_ = starts[j] + c.stop;
      return std::numeric_limits<std::uint64_t>::max();
    }
    return std::nullopt;
  };
  auto takeParsed = [&] {
    while (!again && taken < count && chunks[taken].parsed.load(std::memory_order_acquire))
      again = take(taken++);
  };
  workers_->Run(count, [&](std::size_t j, int worker) {
    Chunk& c = chunks[j];
    // Chunks behind one that failed or stopped are never taken: not parsed.
    if (j <= firstEnd.load(std::memory_order_relaxed)) {
      try {
        ByteSource bytes(std::string_view(src_.data() + starts[j], starts[j + 1] - starts[j]));
        ReadTuning one = tuning_;
        one.threads = 1;
        PacketReader reader(bytes, ansi_, one);
        reader.allowed_ = std::numeric_limits<std::uint64_t>::max();  // checked when taken
        auto chunkInfo = BuildInfo(*info.def, info.rowTag, ansi_);
        c.rows = std::make_unique<RowList>(*info.def, ownerRow);
        reader.chunkRows_ = c.rows.get();
        reader.chunkOwner_ = &list;  // only its address: this thread does not touch it
        c.how = reader.ReadRowRun(*c.rows, *chunkInfo) ? Chunk::Whole : Chunk::Stopped;
        c.stop = reader.pos_;
        c.spent = reader.spent_;
        c.longText = reader.longText_;
      } catch (...) {
        c.how = Chunk::Failed;  // this reader will meet the same on its own
      }
      if (c.how != Chunk::Whole) {
        std::size_t end = firstEnd.load(std::memory_order_relaxed);
        while (j < end && !firstEnd.compare_exchange_weak(end, j, std::memory_order_relaxed)) {
        }
      }
    }
    c.parsed.store(true, std::memory_order_release);
    if (worker == 0) takeParsed();  // worker 0 is this thread
  });
  takeParsed();  // every chunk is parsed now
  if (again) return *again;
  pos_ = starts[count];
  return 0;
}

// Rows of `info` from the start of the input: true at its end, false at a
// tag that is no such row (pos_ then at its "<").
bool PacketReader::ReadRowRun(RowList& list, TableInfo& info) {
  for (;;) {
    if (!SkipToMarkup(false)) return true;
    if (TryQuickRow(list, info)) continue;
    const std::size_t at = pos_;
    ReadTag(tag_);
    if (tag_.kind == Tag::End || tag_.name != info.rowTag) {
      pos_ = at;
      return false;
    }
    ReadRow(list, info);
  }
}

// Skips the element whose start tag is tag_, with everything in it.
void PacketReader::SkipElement() {
  if (tag_.kind != Tag::Start) return;
  int depth = 1;
  while (depth > 0) {
    if (!SkipToMarkup(true)) Fail(Translate("PacketReader", "unerwartetes Dateiende"));
    ReadTag(tag_);
    if (tag_.kind == Tag::Start && ++depth > kMaxSkipDepth)
      Fail(Translate("PacketReader", "Elemente zu tief verschachtelt"));
    if (tag_.kind == Tag::End) --depth;
  }
}

// The Version attribute of the first ROW in the ROWDATA element (tag_).
std::string PacketReader::VersionInRowData() {
  if (tag_.kind != Tag::Start) return {};
  for (;;) {
    if (!SkipToMarkup(true)) return {};
    ReadTag(tag_);
    if (tag_.kind == Tag::End) return {};
    if (tag_.name == "ROW") {
      for (const Attr& a : tag_.attrs)
        if (a.name == "Version") return Decoded(a.value);
      return {};
    }
    SkipElement();
  }
}

std::string PacketReader::ReadVersion() {
  ReadProlog();
  ReadTag(tag_);
  if (tag_.kind == Tag::End) return {};
  if (tag_.name == "DATAPACKET") {
    if (tag_.kind != Tag::Start) return {};
    for (;;) {
      if (!SkipToMarkup(true)) return {};
      ReadTag(tag_);
      if (tag_.kind == Tag::End) return {};
      if (tag_.name == "ROWDATA") return VersionInRowData();
      SkipElement();
    }
  }
  // Without DATAPACKET the sections follow each other at the top.
  for (;;) {
    if (tag_.kind == Tag::End) return {};
    if (tag_.name == "ROWDATA") return VersionInRowData();
    SkipElement();
    if (!SkipToMarkup(true)) return {};
    ReadTag(tag_);
  }
}

// Runs `parse` as UTF-8 when the packet allows it, otherwise (or when the
// text turns out not to be valid UTF-8) as Windows-1252. The text is UTF-8
// only when all of it is: a UTF-8 read that fails before it has met an
// invalid byte reads the rest first, and when a byte there is invalid the
// packet is read as Windows-1252 after all. So the outcome does not depend
// on how much of the input the reader had seen when it failed.
template <typename Result, typename Parse>
Result ParseWithEncoding(ByteSource& src, Parse parse, const ReadTuning& tuning = {}) {
  try {
    PacketReader reader(src, false, tuning);
    return parse(reader);
  } catch (const InvalidUtf8&) {
  } catch (...) {
    if (src.RestIsUtf8()) throw;
  }
  src.Rewind();
  PacketReader reader(src, true, tuning);
  return parse(reader);
}

// Opens a packet file without ever blocking (a FIFO is refused); a
// DatabaseError with the file's name when it cannot be opened.
int OpenPacketFile(const std::string& path) {
  try {
    return OpenRegularFileForReading(path);
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  }
}

// A read on several threads also reads the file ahead on a thread of its own.
bool ReadsOnSeveralThreads(const ReadTuning& tuning) { return ReaderThreads(tuning) > 1; }

// A whole packet as a tree, refused when a text is wider than its column.
std::unique_ptr<Tree> ReadCheckedTree(ByteSource& src, const ReadTuning& tuning) {
  bool check = true;
  std::unique_ptr<Tree> tree = ParseWithEncoding<std::unique_ptr<Tree>>(
      src,
      [&check](PacketReader& r) {
        auto read = r.ReadTree();
        check = r.MayHaveLongTexts();
        return read;
      },
      tuning);
  if (check) CheckStoredTextWidths(*tree);
  return tree;
}

}  // namespace

std::unique_ptr<Tree> ReadPacket(std::string_view bytes) { return ReadPacket(bytes, ReadTuning{}); }

std::unique_ptr<Tree> ReadPacket(std::string_view bytes, const ReadTuning& tuning) {
  ByteSource src(bytes);
  return ReadCheckedTree(src, tuning);
}

std::unique_ptr<Tree> ReadPacketFile(const std::string& path) { return ReadPacketFile(path, ReadTuning{}); }

std::unique_ptr<Tree> ReadPacketFile(const std::string& path, const ReadTuning& tuning) {
  OwnedDescriptor file(OpenPacketFile(path));
  ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  ByteSource src(file.get(), path, ReadsOnSeveralThreads(tuning));
  return ReadCheckedTree(src, tuning);
}

std::unique_ptr<Tree> ReadPacketDescriptor(int fd, const std::string& path) {
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  ByteSource src(fd, path, ReadsOnSeveralThreads(ReadTuning{}));
  return ReadCheckedTree(src, ReadTuning{});
}

std::string ReadPacketVersion(const std::string& path) {
  try {
    OwnedDescriptor file(OpenPacketFile(path));
    ByteSource src(file.get(), path);
    return ParseWithEncoding<std::string>(src, [](PacketReader& r) { return r.ReadVersion(); });
  } catch (...) {
    return {};
  }
}

}  // namespace vel::data
