/*
 * Implements the parts of the project tree declared in the header: a text collation and UTF-16
 * measures over UTF-8, schema lookups, cell values, row allocation, row lists and tree edits. Each
 * row is one memory block with its cells placed right after the Row object. The block comes either
 * from the heap or from a RowArena block, and a nonzero slot lets the deleter find the arena
 * block's head and count the row out. Every list change takes a fresh version from one
 * process-wide counter. Tree edits tell cursors first and then listeners, and loop over copies of
 * both registries.
 */
#include "data/tree.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <iterator>
#include <new>
#include <stdexcept>

#include "data/cursor.h"
#include "platform/checked.h"
#include "platform/errors.h"

namespace vel::data {

namespace {

// Decodes one code point from UTF-8 at `i` (advancing it); invalid bytes are
// taken as single code points of their own value.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The number of continuation bytes follows from the lead byte: 0xxxxxxx gives 0, 110xxxxx gives
  // 1, 1110xxxx gives 2 and 11110xxx gives 3. Anything else gives -1. For example, 0xC3 >> 5 is 6,
  // so it gives 1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A continuation byte seen as a lead, or a sequence whose last byte would lie at or beyond the
  // end, comes back as the byte's own value and consumes one byte.
  if (extra <= 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return c;
  }
  // Keeps the lead byte's payload bits (0x1F, 0x0F or 0x07). For "ä" (C3 A4): cp is 0x03, then
  // (0x03 << 6) | 0x24 = 0xE4.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    // A byte that is not 10xxxxxx stops decoding: only the lead byte is consumed, and the next
    // call starts again at the byte that broke the sequence.
    if ((d & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// The primary collation key of a code point: letters folded to their lower
// case base letter (Latin-1 and the letters of Latin Extended-A that the
// Central European code pages hold), everything else unchanged.
char32_t FoldForCollation(char32_t c) {
  // ASCII upper case goes to lower case by adding 32; 'A' (0x41) becomes 'a' (0x61).
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xFF) {
    static const char* kLatin1 =
        // C0..DF
        "aaaaaaaceeeeiiiidnooooo\xd7ouuuuyts"
        // E0..FF
        "aaaaaaaceeeeiiiidnooooo\xf7ouuuuyty";
    // Indexed by the code point minus 0xC0 and read as an unsigned byte, so the result stays
    // within 0..0xFF.
    return static_cast<unsigned char>(kLatin1[c - 0xC0]);
  }
  if (c <= 0x17F) {
    static const char* kExtA =
        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
    // Indexed by the code point minus 0x100 and covers U+0100..U+017F; code points above that fall
    // through unchanged.
    return static_cast<unsigned char>(kExtA[c - 0x100]);
  }
  return c;
}

}  // namespace

// Works byte by byte and folds only A–Z, so multi-byte UTF-8 letters must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// ---- text helpers --------------------------------------------------------------

int CompareText(std::string_view a, std::string_view b) {
  // Primary: folded letters; secondary: code points; so the order is total and
  // equal keys mean equal texts.
  std::size_t i = 0, j = 0;
  // Holds the first code-point difference among positions whose folded keys agree. It decides the
  // result only when the folded keys agree everywhere: "Äb" vs "ab" gives 1 (0xC4 > 0x61), but
  // "Äb" vs "ac" gives -1 at 'b' < 'c'.
  int secondary = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = NextCodePoint(a, i), y = NextCodePoint(b, j);
    char32_t fx = FoldForCollation(x), fy = FoldForCollation(y);
    if (fx != fy) return fx < fy ? -1 : 1;
    if (secondary == 0 && x != y) secondary = x < y ? -1 : 1;
  }
  // A text that continues past the other sorts after it, whatever secondary says: "a" < "Ab".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return secondary;
}

std::size_t Utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = NextCodePoint(s, i);
    // Code points from U+10000 on need a surrogate pair. Invalid bytes decode to values below
    // 0x100 and count as one unit each.
    n += cp >= 0x10000 ? 2 : 1;
  }
  return n;
}

std::string_view Utf16Prefix(std::string_view s, std::size_t units) {
  std::size_t n = 0, i = 0;
  while (i < s.size()) {
    std::size_t start = i;
    char32_t cp = NextCodePoint(s, i);
    std::size_t w = cp >= 0x10000 ? 2 : 1;
    // Cuts before a code point that would pass the budget, so a pair is never split and the cut
    // lies on a code-point boundary. For "a😀" with units = 2: 1 + 2 > 2, so the result is "a".
    if (n + w > units) return s.substr(0, start);
    n += w;
  }
  return s;
}

// ---- TableDef ------------------------------------------------------------------

int TableDef::IndexOf(std::string_view columnName) const {
  // Linear scan; when two columns differ only in case, the first one wins.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string& n = columns[i].name;
    if (n.size() == columnName.size() && EqualsIgnoreCase(n, columnName)) return static_cast<int>(i);
  }
  return -1;
}

TableDef* TableDef::NestedTable(std::string_view columnName) const {
  int i = IndexOf(columnName);
  if (i < 0) return nullptr;
  // An existing column that is not nested has no nested description, so this also gives nullptr.
  return columns[static_cast<std::size_t>(i)].nested.get();
}

const Property* TableDef::FindProperty(std::string_view propertyName) const {
  for (const Property& p : properties)
    if (EqualsIgnoreCase(p.name, propertyName)) return &p;
  return nullptr;
}

// Columns are copied field by field because ColumnDef owns its nested description. The copy's own
// parent stays nullptr, while each cloned nested table's parent is pointed at the new copy.
std::unique_ptr<TableDef> TableDef::Clone() const {
  auto copy = std::make_unique<TableDef>();
  copy->name = name;
  copy->properties = properties;
  copy->parentColumn = parentColumn;
  for (const ColumnDef& c : columns) {
    ColumnDef d;
    d.name = c.name;
    d.attrName = c.attrName;
    d.fieldTypeName = c.fieldTypeName;
    d.type = c.type;
    d.flags = c.flags;
    d.autoinc = c.autoinc;
    d.width = c.width;
    d.properties = c.properties;
    if (c.nested) {
      d.nested = c.nested->Clone();
      d.nested->parent = copy.get();
    }
    copy->columns.push_back(std::move(d));
  }
  return copy;
}

// ---- Value ---------------------------------------------------------------------

void Value::ReleaseHeap() noexcept {
  if (kind_ == Kind::Text) delete u_.text;
  if (kind_ == Kind::Nested) delete u_.rows;
}

Value::Value(const Value& other) : kind_(other.kind_) {
  switch (other.kind_) {
    // A text gets its own string; numbers and null copy the union as it is.
    case Kind::Text: u_.text = new std::string(*other.u_.text); break;
    case Kind::Nested:
      // Nested lists belong to their row; edit buffers copy only plain cells.
      throw std::logic_error("a nested table cell cannot be copied");
    default: u_ = other.u_;
  }
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // The copy is built first, so a throwing nested cell leaves *this untouched. The move
    // assignment then frees the old payload.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}


std::int64_t Value::AsInt() const {
  switch (kind_) {
    case Kind::Int: return u_.i;
    case Kind::Float:
      // Rounding and out-of-range handling of doubles are left to RoundHalfEven.
      return RoundHalfEven<std::int64_t>(u_.d);
    case Kind::Text: {
      std::int64_t v = 0;
      const std::string& t = *u_.text;
      // from_chars takes an optional minus sign and decimal digits and stops at the first other
      // byte: "12abc" gives 12, while "abc", " 12" and "+12" give 0.
      auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      if (r.ec == std::errc::result_out_of_range)
        throw RangeError("Range check error: the number text '" + t +
                         "' does not fit a signed 64-bit integer");
      return r.ec == std::errc() ? v : 0;
    }
    default: return 0;
  }
}

double Value::AsFloat() const {
  switch (kind_) {
    case Kind::Int: return static_cast<double>(u_.i);
    case Kind::Float: return u_.d;
    case Kind::Text: {
      double v = 0;
      const std::string& t = *u_.text;
      // The same loose parse for doubles: "1.5x" gives 1.5. Here an out-of-range text gives 0.0,
      // not an error.
      auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      return r.ec == std::errc() ? v : 0.0;
    }
    default: return 0.0;
  }
}

std::string Value::AsText() const {
  switch (kind_) {
    case Kind::Int: return std::to_string(u_.i);
    case Kind::Float: {
      char buf[64];
      // to_chars without a format gives the shortest text that reads back to the same double, e.g.
      // 0.1 gives "0.1"; 64 bytes hold any such text.
      auto r = std::to_chars(buf, buf + sizeof buf, u_.d);
      return std::string(buf, r.ptr);
    }
    case Kind::Text: return *u_.text;
    default: return {};
  }
}

bool Value::Matches(const Value& other) const {
  // A null never matches, not even another null, so a search for a null finds nothing.
  if (kind_ == Kind::Null || other.kind_ == Kind::Null) return false;
  bool num1 = kind_ == Kind::Int || kind_ == Kind::Float;
  bool num2 = other.kind_ == Kind::Int || other.kind_ == Kind::Float;
  if (num1 && num2) {
    // Int against Int is exact; any mix with Float compares as doubles, so 2 matches 2.0.
    if (kind_ == Kind::Int && other.kind_ == Kind::Int) return u_.i == other.u_.i;
    return AsFloat() == other.AsFloat();
  }
  if (kind_ == Kind::Text && other.kind_ == Kind::Text) return *u_.text == *other.u_.text;
  // A number against a text compares the number's text form: Int 5 matches "5" but not "05".
  if (num1 && other.kind_ == Kind::Text) return AsText() == *other.u_.text;
  if (kind_ == Kind::Text && num2) return *u_.text == other.AsText();
  return false;
}

int Value::Compare(const Value& a, const Value& b) {
  // Nulls sort first and two nulls are equal.
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
  if (a.kind_ == Kind::Text && b.kind_ == Kind::Text) return CompareText(*a.u_.text, *b.u_.text);
  if (a.kind_ == Kind::Int && b.kind_ == Kind::Int) return a.u_.i < b.u_.i ? -1 : a.u_.i > b.u_.i ? 1 : 0;
  // A number against a text is ordered by text collation, so Int 10 sorts before the text "9".
  if (a.kind_ == Kind::Text || b.kind_ == Kind::Text) return CompareText(a.AsText(), b.AsText());
  double x = a.AsFloat(), y = b.AsFloat();
  return x < y ? -1 : x > y ? 1 : 0;
}

// ---- Row -----------------------------------------------------------------------

// ---- rows and their arenas ------------------------------------------------------

// The head of an arena block; the rows follow it. `live` is the number of its
// rows not yet deleted, plus kOpen while its arena still carves rows from it:
// the arena adds the rows it made only when it lets the block go, so carving
// costs no atomic operation, and a deleted row (on any thread) takes one.
struct RowArena::Block {
  // 2^62 keeps live far above zero while the arena is still carving, so rows deleted before Close
  // can never bring it to zero.
  static constexpr std::int64_t kOpen = std::int64_t{1} << 62;
  std::atomic<std::int64_t> live{kOpen};
  std::size_t bytes = 0;
  bool mapped = false;  // its own mapping (see kHugePagesFrom), else a heap block
};

namespace {

// Blocks start at 64 KiB and double up to 2 MiB; rows up to 16 KiB are carved.
constexpr std::size_t kFirstBlockBytes = 64 << 10;
constexpr std::size_t kFullBlockBytes = 2 << 20;  // one huge page
// Rows larger than this stay heap blocks of their own.
constexpr std::size_t kLargestArenaRow = kFirstBlockBytes / 4;
// The head is rounded up to 8 bytes, so rows start 8-aligned and every offset is an exact number
// of 8-byte slots.
constexpr std::size_t kBlockHead = (sizeof(RowArena::Block) + 7) / 8 * 8;

// An arena's blocks are heap blocks until it holds this much; from then on
// each full-size block is a mapping of its own that asks for huge pages. A
// huge page is resident as a whole once touched, so the last block of a
// smaller tree would cost up to 2 MiB that it does not use; and for a
// smaller tree the heap's memory, reused from tree to tree, is cheaper than
// fresh pages.
constexpr std::size_t kHugePagesFrom = 32 << 20;

// A block of kFullBlockBytes on a boundary of its size, marked for huge
// pages (taken where the system offers them on request); nullptr when the
// system has no memory to map.
void* MapFullBlock() {
  // Maps twice the size so that a 2 MiB window on a 2 MiB boundary surely lies inside. If the
  // mapping starts 1 MiB past a boundary, the 1 MiB before the window and the 1 MiB after it are
  // unmapped.
  const std::size_t span = 2 * kFullBlockBytes;
  void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t aligned = (start + kFullBlockBytes - 1) & ~(std::uintptr_t{kFullBlockBytes} - 1);
  if (aligned > start) ::munmap(p, aligned - start);
  if (const std::uintptr_t tail = start + span - (aligned + kFullBlockBytes); tail > 0)
    ::munmap(reinterpret_cast<void*>(aligned + kFullBlockBytes), tail);
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), kFullBlockBytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void FreeBlock(RowArena::Block* block) noexcept {
  // Size and kind are read before the head's destructor runs.
  const std::size_t bytes = block->bytes;
  const bool mapped = block->mapped;
  block->~Block();
  if (mapped)
    ::munmap(block, bytes);
  else
    ::operator delete(static_cast<void*>(block));
}

}  // namespace

RowArena::~RowArena() { Close(); }

void RowArena::Close() {
  if (!block_) return;
  Block* block = block_;
  block_ = nullptr;
  // Adds the rows carved minus kOpen. With 3 rows made and all 3 deleted, live was kOpen - 3 and
  // becomes 0, so the arena frees the block. If one row still lives, live becomes 1 and that row's
  // deleter frees the block.
  if (block->live.fetch_add(made_ - Block::kOpen, std::memory_order_acq_rel) + made_ - Block::kOpen == 0)
    FreeBlock(block);
}

void* RowArena::Take(std::size_t bytes, std::uint32_t& slot) {
  // A nullptr here makes Row::Create fall back to a heap row of its own.
  if (bytes > kLargestArenaRow) return nullptr;
  // When the row does not fit, the rest of the current block is given up and the block is closed,
  // which may free it.
  if (!block_ || used_ + bytes > block_->bytes) {
    Close();
    // The sizes run 64 KiB, 128 KiB, 256 KiB, 512 KiB, 1 MiB, 2 MiB, then stay at 2 MiB.
    nextBytes_ = nextBytes_ == 0 ? kFirstBlockBytes : std::min(2 * nextBytes_, kFullBlockBytes);
    // held_ counts only the earlier blocks. A failed mapping falls back to a heap block of the
    // same size.
    void* memory = nextBytes_ == kFullBlockBytes && held_ >= kHugePagesFrom ? MapFullBlock() : nullptr;
    const bool mapped = memory != nullptr;
    if (!mapped) memory = ::operator new(nextBytes_);
    block_ = new (memory) Block;
    block_->bytes = nextBytes_;
    block_->mapped = mapped;
    used_ = kBlockHead;
    made_ = 0;
    held_ += nextBytes_;
  }
  void* at = reinterpret_cast<char*>(block_) + used_;
  // The slot is never 0, since used_ starts at kBlockHead, so 0 marks a heap row. A 2 MiB block
  // easily fits in 32 bits.
  slot = static_cast<std::uint32_t>(used_ / 8);
  used_ += bytes;
  // A plain counter: live is adjusted once, in Close, not per row carved.
  ++made_;
  return at;
}

void RowDeleter::operator()(Row* row) const noexcept {
  // The slot is read before the destructor ends the row's lifetime.
  const std::uint32_t slot = row->slot_;
  row->~Row();
  if (slot == 0) {
    ::operator delete(static_cast<void*>(row));
    return;
  }
  // The block head lies slot × 8 bytes before the row.
  auto* block = reinterpret_cast<RowArena::Block*>(reinterpret_cast<char*>(row) - std::size_t{slot} * 8);
  // fetch_sub returns 1 only for the last row, and only after Close has removed kOpen.
  if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) FreeBlock(block);
}

Row::Row(const TableDef& def, RowList* owner, std::uint32_t slot)
    : def_(&def), owner_(owner), cellCount_(def.ColumnCount()), slot_(slot) {
  // The cells follow the Row object directly; these sizes keep them aligned and keep arena offsets
  // in whole 8-byte units.
  static_assert(sizeof(Row) % alignof(Value) == 0 && sizeof(Row) % 8 == 0 && sizeof(Value) % 8 == 0);
  Value* cells = Cells();
  for (int i = 0; i < cellCount_; ++i) new (&cells[i]) Value();
}

Row::~Row() {
  Value* cells = Cells();
  for (int i = 0; i < cellCount_; ++i) cells[i].~Value();
}

RowPtr Row::Made(void* memory, const TableDef& def, RowList* owner, std::uint32_t slot) {
  Row* row = new (memory) Row(def, owner, slot);
  // Owned by the RowPtr before any nested list is allocated, so a throwing new gives the memory
  // back through RowDeleter.
  RowPtr ptr(row);
  Value* cells = row->Cells();
  for (int i = 0; i < row->cellCount_; ++i) {
    const ColumnDef& c = def.columns[static_cast<std::size_t>(i)];
    if (c.type == FieldType::Nested && c.nested) {
      // A nested column without a nested description stays null, and NestedRows on it throws.
      cells[i].kind_ = Value::Kind::Nested;
      cells[i].u_.rows = new RowList(*c.nested, row);
    }
  }
  return ptr;
}

RowPtr Row::Create(const TableDef& def, RowList* owner) {
  // Slot 0 makes RowDeleter free the row with operator delete.
  return Made(::operator new(sizeof(Row) + sizeof(Value) * def.columns.size()), def, owner, 0);
}

RowPtr Row::Create(const TableDef& def, RowList* owner, RowArena& arena) {
  const std::size_t bytes = sizeof(Row) + sizeof(Value) * def.columns.size();
  std::uint32_t slot = 0;
  void* memory = arena.Take(bytes, slot);
  if (!memory) return Create(def, owner);
  return Made(memory, def, owner, slot);
}

RowList& Row::NestedRows(int column) const {
  const Value& v = Cells()[column];
  if (v.kind_ != Value::Kind::Nested) throw std::logic_error("column is not a nested table: " + def_->Column(column).name);
  return *v.u_.rows;
}

// ---- RowList -------------------------------------------------------------------

namespace {
// Starts at 1, so no list ever has version 0; fetch_add hands out the old value.
std::atomic<std::uint64_t> g_listVersion{1};
std::uint64_t NextListVersion() { return g_listVersion.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

// Reads the value the next version will take; BumpChangeEpoch only advances it.
std::uint64_t ChangeEpoch() { return g_listVersion.load(std::memory_order_relaxed); }
void BumpChangeEpoch() { NextListVersion(); }

RowList::RowList(const TableDef& def, Row* ownerRow) : def_(&def), ownerRow_(ownerRow), version_(NextListVersion()) {}

void RowList::Touch() { version_ = NextListVersion(); }

int RowList::IndexOf(const Row* row) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].get() == row) return static_cast<int>(i);
  return -1;
}

Row* RowList::AppendNew() {
  rows_.push_back(Row::Create(*def_, this));
  Touch();
  return rows_.back().get();
}

Row* RowList::AppendNewUnseen(RowArena& arena, RowList* owner) {
  // The row's owner may be another list: the one that AppendOwnedFrom will later move it into.
  rows_.push_back(Row::Create(*def_, owner ? owner : this, arena));
  return rows_.back().get();
}

void RowList::AppendAllFrom(RowList& other) {
  // The rows are pointed at this list before their pointers move.
  for (RowPtr& row : other.rows_) row->owner_ = this;
  AppendOwnedFrom(other);
}

void RowList::AppendOwnedFrom(RowList& other) {
  // Capacity at least doubles, so repeated batch appends do not reallocate on each call.
  if (rows_.capacity() < rows_.size() + other.rows_.size())
    rows_.reserve(std::max(2 * rows_.capacity(), rows_.size() + other.rows_.size()));
  rows_.insert(rows_.end(), std::make_move_iterator(other.rows_.begin()),
               std::make_move_iterator(other.rows_.end()));
  // The source is left empty and both versions move.
  other.rows_.clear();
  other.Touch();
  Touch();
}

Row* RowList::AdoptUnseen(RowPtr row, RowList* owner) {
  row->owner_ = owner ? owner : this;
  rows_.push_back(std::move(row));
  return rows_.back().get();
}

Row* RowList::Adopt(RowPtr row) {
  row->owner_ = this;
  rows_.push_back(std::move(row));
  Touch();
  return rows_.back().get();
}

RowPtr RowList::Release(int index) {
  RowPtr r = std::move(rows_[static_cast<std::size_t>(index)]);
  // Erasing shifts every later row down by one.
  rows_.erase(rows_.begin() + index);
  Touch();
  return r;
}

bool IsInSubtree(const Row* row, const Row* ancestor) {
  // The walk climbs through each list's owner row. Root rows have a list with no owner row, and
  // detached rows have no list, so the walk ends there.
  for (const Row* r = row; r; r = r->Owner() ? r->Owner()->OwnerRow() : nullptr)
    if (r == ancestor) return true;
  return false;
}

bool IsListInSubtree(const RowList* list, const Row* ancestor) {
  // The root list has no owner row and is inside no subtree.
  return list && list->OwnerRow() && IsInSubtree(list->OwnerRow(), ancestor);
}

// ---- Tree ----------------------------------------------------------------------

Tree::Tree(std::unique_ptr<TableDef> rootDef) : rootDef_(std::move(rootDef)), root_(*rootDef_, nullptr) {}

Tree::~Tree() {
  // Copies of the registries, so a callback may add or remove itself while the loop runs.
  for (TreeListener* l : std::vector<TreeListener*>(listeners_)) l->TreeAboutToBeDestroyed();
  for (Cursor* c : std::vector<Cursor*>(cursors_)) c->DetachFromTree();
}

// A heap row with no owner; no list version moves until InsertRow adopts it.
RowPtr Tree::NewDetachedRow(const RowList& list) const { return Row::Create(list.Def(), nullptr); }

Row* Tree::InsertRow(RowList& list, RowPtr row) {
  Row* r = list.Adopt(std::move(row));
  for (TreeListener* l : std::vector<TreeListener*>(listeners_)) l->RowsInserted(list, *r);
  return r;
}

void Tree::UpdateRow(Row& row, std::vector<Value>&& cells) {
  Value* dst = row.Cells();
  // Only as many cells as both sides hold are replaced; extra values are dropped and cells without
  // a value keep their old content.
  int n = std::min(row.cellCount_, static_cast<int>(cells.size()));
  for (int i = 0; i < n; ++i) {
    // A nested cell on either side is skipped, so the row keeps its nested lists.
    if (dst[i].kind_ == Value::Kind::Nested) continue;
    if (cells[static_cast<std::size_t>(i)].kind_ == Value::Kind::Nested) continue;
    dst[i] = std::move(cells[static_cast<std::size_t>(i)]);
  }
  // A detached row has no owner, so only the listeners hear of the change.
  if (row.owner_) row.owner_->Touch();
  for (TreeListener* l : std::vector<TreeListener*>(listeners_)) l->RowChanged(row);
}

void Tree::DeleteRow(Row& row) {
  RowList* list = row.owner_;
  if (!list) throw std::logic_error("row is not in a list");
  int index = list->IndexOf(&row);
  if (index < 0) throw std::logic_error("row is not in its list");
  // The order matters: cursors leave the row first, listeners see it while it still exists, then
  // it is freed with its subtree, and only then is RowDeleted sent.
  for (Cursor* c : std::vector<Cursor*>(cursors_)) c->OnRowDeleting(row);
  for (TreeListener* l : std::vector<TreeListener*>(listeners_)) l->RowAboutToBeDeleted(row);
  RowPtr gone = list->Release(index);
  // Reset here, so the row and everything nested in it are gone before RowDeleted is sent.
  gone.reset();
  for (TreeListener* l : std::vector<TreeListener*>(listeners_)) l->RowDeleted(*list);
}

void Tree::AddListener(TreeListener* l) { listeners_.push_back(l); }
void Tree::RemoveListener(TreeListener* l) { std::erase(listeners_, l); }

void Tree::Register(Cursor* c) {
  // A second registration of the same cursor is ignored.
  if (std::find(cursors_.begin(), cursors_.end(), c) == cursors_.end()) cursors_.push_back(c);
}
void Tree::Unregister(Cursor* c) { std::erase(cursors_, c); }

namespace {
void MaxIdIn(const RowList& list, std::int64_t& best) {
  const TableDef& def = list.Def();
  // Column indexes are found once per list rather than once per row.
  std::vector<int> idCols, nestedCols;
  for (int i = 0; i < def.ColumnCount(); ++i) {
    if (def.Column(i).autoinc) idCols.push_back(i);
    if (def.Column(i).type == FieldType::Nested) nestedCols.push_back(i);
  }
  for (int r = 0; r < list.Count(); ++r) {
    const Row* row = list.At(r);
    for (int c : idCols) {
      const Value& v = row->Cell(c);
      // AsInt raises RangeError for a text id that does not fit 64 bits.
      if (!v.IsNull()) best = std::max(best, v.AsInt());
    }
    for (int c : nestedCols) MaxIdIn(row->NestedRows(c), best);
  }
}
}  // namespace

std::int64_t Tree::MaxIdValue() const {
  // Starting at 0 means a tree whose ids are all negative, or that has none, gives 0.
  std::int64_t best = 0;
  MaxIdIn(root_, best);
  return best;
}

}  // namespace vel::data
