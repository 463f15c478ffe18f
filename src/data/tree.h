// The nested-table tree: the in-memory form of a project database.
//
// A tree is a schema (TableDef: columns in stored order with their types,
// widths, flags and the properties of the data packet kept for the round trip)
// plus rows. The root table holds its rows in a RowList; every row holds one
// Value per column of its table, and a nested column's Value owns the RowList
// of that row's nested rows. Rows are heap objects (those of a file being read
// share large blocks, see RowArena): a Row* stays valid until the row is
// deleted from its list (Tree::DeleteRow), so cursors can hold them.
//
// Texts are UTF-8. Text widths and lengths count UTF-16 code units, as the
// data packet does (WIDTH = 2 x characters).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vel::data {

class RowList;
class Row;
class TableDef;
class Tree;
class Cursor;

// Column types of the data packet. Types that the system does not interpret
// (dates, booleans, ...) are kept as Other with their values as raw text.
enum class FieldType : std::uint8_t {
  Int32,    // "i4" (also id columns, SUBTYPE="Autoinc")
  Int16,    // "i2"
  Float64,  // "r8"
  Text,     // "string.uni"
  Memo,     // "bin.hex" with SUBTYPE "WideText" or "Text"
  Nested,   // "nested"
  Other,    // any other fieldtype; values are raw text written back unchanged
};

// Whether two names are equal when ASCII letters are compared without regard
// to case (column names, property names, packet keywords); other bytes must
// be equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// One property of a table or column, as the data packet carries it.
// Attribute properties (WIDTH, SUBTYPE, AUTOINCVALUE, ...) keep their name and
// decoded text; PARAM child elements also keep their Type and Roundtrip flag.
struct Property {
  std::string name;
  std::string value;
  std::string type;         // PARAM elements only: the Type attribute ("" for text)
  bool roundtrip = false;   // PARAM elements only: Roundtrip="True"
  bool asElement = false;   // true: written as a <PARAM .../> child element
};

enum ColumnFlag : std::uint8_t {
  kFlagReadonly = 1,
  kFlagRequired = 2,
  kFlagHidden = 4,
  kFlagLinkfield = 8,
};

struct ColumnDef {
  std::string name;           // the real column name (fieldname, or attrname when absent)
  std::string attrName;       // the row attribute name
  std::string fieldTypeName;  // as in the file ("i4", "r8", "string.uni", ...)
  FieldType type = FieldType::Other;
  std::uint8_t flags = 0;
  bool autoinc = false;       // SUBTYPE="Autoinc": an id column
  int width = 0;              // text columns: characters (UTF-16 units); 0 = unlimited
  std::vector<Property> properties;  // in file order, WIDTH and SUBTYPE included
  std::unique_ptr<TableDef> nested;  // the nested table's description (Nested only)

  bool IsNumeric() const {
    return type == FieldType::Int32 || type == FieldType::Int16 || type == FieldType::Float64;
  }
  bool IsInteger() const { return type == FieldType::Int32 || type == FieldType::Int16; }
  bool IsText() const { return type == FieldType::Text || type == FieldType::Memo; }
};

// The description of one table: its columns in stored order and its PARAMS.
class TableDef {
 public:
  std::string name;  // the nested column's name; "" for the root table
  std::vector<ColumnDef> columns;
  std::vector<Property> properties;  // the table's PARAMS, in file order
  TableDef* parent = nullptr;        // owning table (nullptr for the root)
  int parentColumn = -1;             // index of the nested column in parent

  // Column index by name, compared without regard to ASCII case; -1 if absent.
  int IndexOf(std::string_view columnName) const;
  const ColumnDef& Column(int i) const { return columns.at(static_cast<std::size_t>(i)); }
  int ColumnCount() const { return static_cast<int>(columns.size()); }
  // The nested table description of a column name; nullptr when not nested.
  TableDef* NestedTable(std::string_view columnName) const;
  // Properties by name (case-insensitive); nullptr when absent.
  const Property* FindProperty(std::string_view propertyName) const;

  // Deep copy (used for a free-standing table with the same structure).
  std::unique_ptr<TableDef> Clone() const;
};

// A cell value. 16 bytes: a kind tag and an 8-byte payload. Texts are owned
// heap strings; a nested cell owns its RowList.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Int, Float, Text, Nested };

  Value() noexcept : kind_(Kind::Null) { u_.i = 0; }
  static Value Int(std::int64_t v) { Value r; r.kind_ = Kind::Int; r.u_.i = v; return r; }
  static Value Float(double v) { Value r; r.kind_ = Kind::Float; r.u_.d = v; return r; }
  static Value Text(std::string_view v) {
    Value r; r.kind_ = Kind::Text; r.u_.text = new std::string(v); return r;
  }
  static Value Text(std::string&& v) {
    Value r; r.kind_ = Kind::Text; r.u_.text = new std::string(std::move(v)); return r;
  }
  static Value Text(const char* v) { return Text(std::string_view(v)); }
  static Value Text(const std::string& v) { return Text(std::string_view(v)); }

  Value(const Value& other);  // deep copy (a nested list is copied row by row)
  Value(Value&& other) noexcept : kind_(other.kind_), u_(other.u_) {
    other.kind_ = Kind::Null;
    other.u_.i = 0;
  }
  Value& operator=(const Value& other);
  // Inline, as every cell of a loaded or freed tree passes here: numbers own
  // no memory and need no call.
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      Reset();
      kind_ = other.kind_;
      u_ = other.u_;
      other.kind_ = Kind::Null;
      other.u_.i = 0;
    }
    return *this;
  }
  ~Value() {
    if (kind_ >= Kind::Text) ReleaseHeap();
  }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  // Loose reads: a null gives 0 or "", texts are parsed ("C" locale) as numbers
  // when possible (a text that is no number gives 0), numbers read as text
  // give their file form. AsInt rounds a double half to even and raises
  // RangeError when the number has no 64-bit value (NaN, infinite, beyond the
  // range; a number text too): out of range is never read as 0.
  std::int64_t AsInt() const;
  double AsFloat() const;
  std::string AsText() const;
  // Direct access, only for the matching kind.
  std::int64_t RawInt() const { return u_.i; }
  double RawFloat() const { return u_.d; }
  const std::string& RawText() const { return *u_.text; }
  RowList* Nested() const { return kind_ == Kind::Nested ? u_.rows : nullptr; }

  // Exact equality with numeric comparison across Int and Float; a null never
  // equals anything (not even a null): that is the rule of Locate.
  bool Matches(const Value& other) const;
  // Ordering for indexes: nulls first, numbers numerically, texts by the one
  // collation of the store (CompareText).
  static int Compare(const Value& a, const Value& b);

 private:
  friend class Row;
  friend class RowList;
  friend class Tree;
  void Reset() noexcept {
    if (kind_ >= Kind::Text) ReleaseHeap();
    kind_ = Kind::Null;
    u_.i = 0;
  }
  void ReleaseHeap() noexcept;  // of a text or a nested list
  Kind kind_;
  union {
    std::int64_t i;
    double d;
    std::string* text;
    RowList* rows;
  } u_;
};

// The one text collation of all cursors: letters compared without regard to
// case and accents first (ä sorts with a), then by code points.
int CompareText(std::string_view a, std::string_view b);

// Length of a UTF-8 text in UTF-16 code units.
std::size_t Utf16Length(std::string_view utf8);
// The longest prefix of a UTF-8 text with at most `units` UTF-16 code units.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

struct RowDeleter {
  void operator()(Row* row) const noexcept;
};
using RowPtr = std::unique_ptr<Row, RowDeleter>;

class RowArena;

// One row: one Value per column of its table, allocated together with the row
// (a stored experiment holds tens of thousands of step rows).
class Row {
 public:
  // A new row with all cells null and every nested list empty.
  static RowPtr Create(const TableDef& def, RowList* owner);
  // The same in memory of `arena` (see RowArena): a row like any other.
  static RowPtr Create(const TableDef& def, RowList* owner, RowArena& arena);
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  const TableDef& Def() const { return *def_; }
  RowList* Owner() const { return owner_; }
  int CellCount() const { return cellCount_; }
  const Value& Cell(int column) const { return Cells()[column]; }
  Value& MutableCell(int column) { return Cells()[column]; }
  // The nested rows of a nested column (created empty with the row).
  RowList& NestedRows(int column) const;

 private:
  friend class RowList;
  friend class Tree;
  friend struct RowDeleter;
  Row(const TableDef& def, RowList* owner, std::uint32_t slot);
  ~Row();
  static RowPtr Made(void* memory, const TableDef& def, RowList* owner, std::uint32_t slot);
  Value* Cells() const { return reinterpret_cast<Value*>(const_cast<Row*>(this) + 1); }

  const TableDef* def_;
  RowList* owner_;
  int cellCount_;
  // Where the row lies in its arena block, in 8-byte units from the block's
  // start; 0 for a row that is a heap block of its own.
  std::uint32_t slot_;
};

// Memory for many rows made at once (a packet being read). Rows are carved
// from blocks of up to 2 MiB instead of being one heap block each: that saves
// the allocator's work per row and, for a large tree, most page faults of its
// fresh memory (once an arena holds 32 MiB, its blocks are mappings of their
// own that ask for huge pages).
// A row made here is a row like any other: it can be detached, moved to
// another list or tree and deleted on its own, on any thread. Its block is given back when its last row
// is deleted and the arena is gone; a deleted row's memory is reused only
// with its whole block. An arena is used by one thread at a time.
class RowArena {
 public:
  RowArena() = default;
  ~RowArena();
  RowArena(const RowArena&) = delete;
  RowArena& operator=(const RowArena&) = delete;

  struct Block;

 private:
  friend class Row;
  // `bytes` (a multiple of 8) of memory and its slot; nullptr when a row of
  // that size is better a heap block of its own.
  void* Take(std::size_t bytes, std::uint32_t& slot);
  void Close();

  Block* block_ = nullptr;
  std::size_t used_ = 0;       // bytes of block_ taken (its header included)
  std::int64_t made_ = 0;      // rows carved from block_
  std::size_t nextBytes_ = 0;  // size of the next block; 0 before the first
  std::size_t held_ = 0;       // bytes of all blocks this arena has taken
};

// The rows of one table instance: the root rows, or the rows nested under one
// owning row. Rows keep their stored order (the file order, new rows at the end).
class RowList {
 public:
  RowList(const TableDef& def, Row* ownerRow);
  RowList(const RowList&) = delete;
  RowList& operator=(const RowList&) = delete;

  const TableDef& Def() const { return *def_; }
  Row* OwnerRow() const { return ownerRow_; }
  int Count() const { return static_cast<int>(rows_.size()); }
  bool Empty() const { return rows_.empty(); }
  Row* At(int i) const { return rows_[static_cast<std::size_t>(i)].get(); }
  int IndexOf(const Row* row) const;  // -1 when not in this list

  // Incremented by every insert, delete and post in this list; cursors use it
  // to know when their ordered view is out of date.
  // Versions come from one process-wide counter, so a (list, version) pair is
  // never repeated even when a deleted list's memory is reused.
  std::uint64_t Version() const { return version_; }

  // Appends a new empty row (all cells null, nested lists empty) and returns it.
  // Low-level: used by the file reader and by Tree; cursors insert through Tree.
  Row* AppendNew();
  // The same in memory of `arena`, without moving the list's version: for a
  // list no cursor can see yet (rows being read on another thread);
  // AppendAllFrom moves it once. The row belongs to `owner` when given: the
  // list that AppendOwnedFrom will move it to (this list when null).
  Row* AppendNewUnseen(RowArena& arena, RowList* owner = nullptr);
  // Adopt without moving the version, as AppendNewUnseen.
  Row* AdoptUnseen(RowPtr row, RowList* owner = nullptr);
  // Moves every row of `other` (a list of the same table) to the end of this
  // list, in their order; `other` is left empty.
  void AppendAllFrom(RowList& other);
  // The same for rows that already belong to this list (made for it with
  // AppendNewUnseen's `owner`): only their pointers move, the rows' memory
  // is not touched.
  void AppendOwnedFrom(RowList& other);
  // Moves a detached row into this list at the end.
  Row* Adopt(RowPtr row);
  void Reserve(int n) { rows_.reserve(static_cast<std::size_t>(n)); }
  void Touch();

 private:
  friend class Tree;
  RowPtr Release(int index);

  const TableDef* def_;
  Row* ownerRow_;
  std::vector<RowPtr> rows_;
  std::uint64_t version_;
};

// A process-wide counter that moves on every change of any row list (insert,
// delete, post) and every move of any cursor; a cursor whose last refresh saw
// the same value can skip it.
std::uint64_t ChangeEpoch();
void BumpChangeEpoch();

// Whether a row lies in the subtree of `ancestor` (the row itself included).
bool IsInSubtree(const Row* row, const Row* ancestor);
// Whether a row list lies inside the subtree of `ancestor`.
bool IsListInSubtree(const RowList* list, const Row* ancestor);

// Listener of a tree's changes (a Qt model forwards them to its view).
class TreeListener {
 public:
  virtual ~TreeListener() = default;
  virtual void RowsInserted(RowList& /*list*/, Row& /*row*/) {}
  virtual void RowChanged(Row& /*row*/) {}
  virtual void RowAboutToBeDeleted(Row& /*row*/) {}
  virtual void RowDeleted(RowList& /*list*/) {}
  virtual void TreeAboutToBeDestroyed() {}
};

// The whole tree: schema and rows. Tracks the cursors open on it so that a row
// deleted through one cursor moves the others off it.
class Tree {
 public:
  explicit Tree(std::unique_ptr<TableDef> rootDef);
  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  const TableDef& RootDef() const { return *rootDef_; }
  TableDef& MutableRootDef() { return *rootDef_; }
  RowList& Root() { return root_; }
  const RowList& Root() const { return root_; }

  // Inserts a detached row (made with NewDetachedRow) at the end of `list`.
  Row* InsertRow(RowList& list, RowPtr row);
  RowPtr NewDetachedRow(const RowList& list) const;
  // Replaces the non-nested cells of `row` with `cells` (nested cells in
  // `cells` are ignored) and tells the listeners.
  void UpdateRow(Row& row, std::vector<Value>&& cells);
  // Deletes a row with everything nested under it; cursors on it move to a
  // neighbour, cursors inside its subtree lose their list.
  void DeleteRow(Row& row);

  void AddListener(TreeListener* l);
  void RemoveListener(TreeListener* l);

  // Highest value of any id column (SUBTYPE Autoinc) anywhere in the tree; 0 if none.
  std::int64_t MaxIdValue() const;

 private:
  friend class Cursor;
  void Register(Cursor* c);
  void Unregister(Cursor* c);

  std::unique_ptr<TableDef> rootDef_;
  RowList root_;
  std::vector<Cursor*> cursors_;
  std::vector<TreeListener*> listeners_;
};

}  // namespace vel::data
