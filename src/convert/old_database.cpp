#include "convert/old_database.h"

#include <mdbtools.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "convert/old_text.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/translation.h"

namespace vel::convert {

using data::Value;

namespace {

// Row offsets on a data page carry two flag bits above the offset.
constexpr int kRowOffsetMask = 0x1fff;
// The first four bytes of a memo's row part: its length in the low 30 bits,
// and whether the text lies in the row itself or on one long-value page.
constexpr std::uint32_t kMemoInline = 0x80000000u;
constexpr std::uint32_t kMemoSinglePage = 0x40000000u;
constexpr std::uint32_t kMemoLengthMask = 0x3fffffffu;

OldColumnType TypeOf(int libraryType) {
  switch (libraryType) {
    case MDB_BOOL:
      return OldColumnType::Boolean;
    case MDB_BYTE:
      return OldColumnType::Byte;
    case MDB_INT:
      return OldColumnType::Integer;
    case MDB_LONGINT:
      return OldColumnType::LongInteger;
    case MDB_MONEY:
      return OldColumnType::Currency;
    case MDB_FLOAT:
      return OldColumnType::Single;
    case MDB_DOUBLE:
      return OldColumnType::Double;
    case MDB_DATETIME:
      return OldColumnType::DateTime;
    case MDB_TEXT:
      return OldColumnType::Text;
    case MDB_MEMO:
      return OldColumnType::Memo;
    default:
      return OldColumnType::Other;
  }
}

// Bytes a fixed-size value of the type occupies.
int FixedSize(OldColumnType type) {
  switch (type) {
    case OldColumnType::Byte:
      return 1;
    case OldColumnType::Integer:
      return 2;
    case OldColumnType::LongInteger:
    case OldColumnType::Single:
      return 4;
    case OldColumnType::Currency:
    case OldColumnType::Double:
    case OldColumnType::DateTime:
      return 8;
    default:
      return 0;
  }
}

std::uint64_t LittleEndian(const unsigned char* p, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The library finds a table's data pages through the usage map of its
// definition without checking the map: an empty one (a zero-length row) is
// read through a null pointer, and a map of type 0 (a start page and a
// bitmap of the pages after it) shorter than its 5-byte head is read far
// beyond its end. Such a definition is refused before any row is fetched.
// Maps of other types are walked by the library safely (type 1 names bitmap
// pages within its length; unknown types fall back to reading page by page).
constexpr std::size_t kInlineUsageMapHead = 5;

bool UsageMapIsWhole(const MdbTableDef& table) {
  if (!table.usage_map || table.map_sz < 1) return false;
  return table.usage_map[0] != 0 || table.map_sz >= kInlineUsageMapHead;
}

}  // namespace

// An object of the catalogue: a table's definition page and its flags.
struct CatalogTable {
  std::string name;
  std::unique_ptr<MdbCatalogEntry> entry;  // what the library reads a table from
};

struct OldDatabase::Handle {
  MdbHandle* mdb = nullptr;
  MdbCatalogEntry objects{};             // the catalogue table MSysObjects
  std::vector<CatalogTable> userTables;  // in catalogue order
  ~Handle() {
    if (mdb) mdb_close(mdb);
  }
};

struct OldTable::Impl {
  MdbHandle* mdb = nullptr;
  MdbTableDef* table = nullptr;
  std::vector<MdbField> fields;
  std::vector<unsigned char> chunk;  // one long-value page part
  bool unicode = true;               // format 4+: UTF-16 texts
  int codePage = 1252;
  ~Impl() {
    if (table) mdb_free_tabledef(table);
  }
  // The value of a non-null field within the row on the current page.
  Value Decode(const OldColumn& column, const MdbField& f);
  std::string Text(std::string_view bytes) const {
    return unicode ? DecodeUnicodeText(bytes) : DecodeCodePageText(bytes, codePage);
  }
  // A memo's whole text, read through the long-value reader from the
  // field's 12-byte row part.
  std::string MemoBytes(const MdbField& f);
};

Value OldTable::Impl::Decode(const OldColumn& column, const MdbField& f) {
  // A Boolean keeps its value in the null mask: a set bit is true.
  if (column.type == OldColumnType::Boolean) return Value::Int(f.is_null ? 0 : 1);
  const auto* p = mdb->pg_buf + f.start;
  const int fixed = FixedSize(column.type);
  if (fixed > 0 && f.siz != fixed)
    throw DatabaseError(Translate("OldDatabase", "der Wert hat eine falsche Länge"));
  switch (column.type) {
    case OldColumnType::Byte:
      return Value::Int(p[0]);
    case OldColumnType::Integer:
      return Value::Int(static_cast<std::int16_t>(LittleEndian(p, 2)));
    case OldColumnType::LongInteger:
      return Value::Int(static_cast<std::int32_t>(LittleEndian(p, 4)));
    case OldColumnType::Currency:
      return Value::Float(static_cast<double>(static_cast<std::int64_t>(LittleEndian(p, 8))) / 10000.0);
    case OldColumnType::Single: {
      float x;
      std::uint32_t bits = static_cast<std::uint32_t>(LittleEndian(p, 4));
      std::memcpy(&x, &bits, 4);
      return Value::Float(x);
    }
    case OldColumnType::Double:
    case OldColumnType::DateTime: {
      double x;
      std::uint64_t bits = LittleEndian(p, 8);
      std::memcpy(&x, &bits, 8);
      return Value::Float(x);
    }
    case OldColumnType::Text:
      return Value::Text(
          Text(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(f.siz))));
    case OldColumnType::Memo:
      return Value::Text(Text(MemoBytes(f)));
    case OldColumnType::Boolean:
    case OldColumnType::Other:
      break;
  }
  throw DatabaseError(FormatText(Translate("OldDatabase", "der Spaltentyp %1 wird nicht unterstützt"),
                                 {std::to_string(column.libraryType)}));
}

std::string OldTable::Impl::MemoBytes(const MdbField& f) {
  if (f.siz < MDB_MEMO_OVERHEAD)
    throw DatabaseError(Translate("OldDatabase", "der Memo-Verweis ist beschädigt"));
  unsigned char header[MDB_MEMO_OVERHEAD];
  std::memcpy(header, mdb->pg_buf + f.start, MDB_MEMO_OVERHEAD);
  const std::uint32_t head = static_cast<std::uint32_t>(LittleEndian(header, 4));
  const std::size_t length = head & kMemoLengthMask;
  auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, static_cast<unsigned>(f.colnum)));
  col->cur_value_start = f.start;
  col->cur_value_len = f.siz;
  // The long-value reader copies each part into the bound buffer, at most
  // one page; the binding is removed again at once so that row fetching never
  // converts this column itself.
  col->bind_ptr = chunk.data();
  std::string bytes;
  std::size_t part = mdb_ole_read(mdb, col, header, chunk.size());
  bytes.append(reinterpret_cast<const char*>(chunk.data()), part);
  if (!(head & (kMemoInline | kMemoSinglePage))) {
    // A chain of pages: stop once the stated length is passed (a chain that
    // loops never ends otherwise).
    while (bytes.size() <= length && (part = mdb_ole_read_next(mdb, col, header)) > 0)
      bytes.append(reinterpret_cast<const char*>(chunk.data()), part);
  }
  col->bind_ptr = nullptr;
  if (bytes.size() != length)
    throw DatabaseError(
        FormatText(Translate("OldDatabase", "der Memo-Text ist unvollständig (%1 von %2 Bytes)"),
                   {std::to_string(bytes.size()), std::to_string(length)}));
  return bytes;
}

OldDatabase::OldDatabase(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
OldDatabase::~OldDatabase() = default;

namespace {

// The catalogue's rows: an object's type (low 7 bits; 1 = table), its flags
// (system objects have 0x80000000 or 0x2 set) and its definition page (the
// low 24 bits of its id). The definition of MSysObjects lies on page 2.
constexpr int kObjectsPage = 2;
constexpr std::int64_t kSystemObject = 0x80000002;

// A catalogue value that must be a whole number: the catalogue's columns are
// Long Integers, so anything else (a float of a damaged column definition,
// a text) is damage, refused here rather than rounded.
std::int64_t CatalogueNumber(const Value& v, const char* column, int row) {
  if (v.IsNull()) return 0;
  if (v.kind() != Value::Kind::Int)
    throw DatabaseError(FormatText(Translate("OldDatabase", "Zeile %1: das Feld %2 enthält keine ganze Zahl"),
                                   {std::to_string(row), column}));
  return v.RawInt();
}

}  // namespace

std::unique_ptr<OldDatabase> OldDatabase::Opened(std::unique_ptr<Handle> handle, const std::string& what) {
  if (!handle->mdb)
    throw DatabaseError(
        FormatText(Translate("OldDatabase", "%1 ist keine lesbare Access-Datenbank"), {what}));
  Handle& h = *handle;
  h.objects.mdb = h.mdb;
  h.objects.object_type = MDB_TABLE;
  h.objects.table_pg = kObjectsPage;
  std::snprintf(h.objects.object_name, sizeof h.objects.object_name, "%s", "MSysObjects");
  std::unique_ptr<OldDatabase> db(new OldDatabase(std::move(handle)));
  const std::vector<std::string> columns = {"Id", "Name", "Type", "Flags"};
  std::unique_ptr<OldTable> objects;
  try {
    objects = db->OpenEntry(-1, columns);
  } catch (const DatabaseError&) {
  }
  if (!objects)
    throw DatabaseError(
        FormatText(Translate("OldDatabase", "%1 ist keine lesbare Access-Datenbank (kein Katalog)"), {what}));
  int index[4];
  for (int i = 0; i < 4; ++i) {
    index[i] = -1;
    for (int c = 0; c < objects->ColumnCount(); ++c)
      if (objects->ColumnName(c) == columns[static_cast<std::size_t>(i)]) index[i] = c;
    if (index[i] < 0)
      throw DatabaseError(
          FormatText(Translate("OldDatabase", "%1 ist keine lesbare Access-Datenbank (Katalog ohne Feld %2)"),
                     {what, std::string(columns[static_cast<std::size_t>(i)])}));
  }
  try {
    while (objects->Next()) {
      const std::vector<Value>& v = objects->Values();
      const Value& id = v[static_cast<std::size_t>(index[0])];
      const Value& name = v[static_cast<std::size_t>(index[1])];
      const int row = objects->RowNumber();
      const std::int64_t type = CatalogueNumber(v[static_cast<std::size_t>(index[2])], "Type", row);
      const std::int64_t flags = CatalogueNumber(v[static_cast<std::size_t>(index[3])], "Flags", row);
      if ((type & 0x7F) != MDB_TABLE || (flags & kSystemObject) || id.IsNull() ||
          name.kind() != Value::Kind::Text)
        continue;
      const std::int64_t page = CatalogueNumber(id, "Id", row) & 0x00FFFFFF;
      CatalogTable table{name.RawText(), std::make_unique<MdbCatalogEntry>()};
      table.entry->mdb = db->handle_->mdb;
      table.entry->object_type = MDB_TABLE;
      table.entry->table_pg = static_cast<unsigned long>(page);
      table.entry->flags = static_cast<int>(flags);
      std::snprintf(table.entry->object_name, sizeof table.entry->object_name, "%s", table.name.c_str());
      db->handle_->userTables.push_back(std::move(table));
    }
  } catch (const DatabaseError& e) {
    throw DatabaseError(
        FormatText(Translate("OldDatabase", "%1 hat einen beschädigten Katalog: %2"), {what, e.what()}));
  }
  return db;
}

std::unique_ptr<OldDatabase> OldDatabase::Open(const std::string& path) {
  // mdb_open searches a folder list of the environment for names it cannot
  // find, and blocks for ever on a FIFO: the file is opened here first,
  // without blocking and only when it is a regular file, and the library
  // reads that same file through the descriptor's name.
  if (::access(path.c_str(), R_OK) != 0)
    throw DatabaseError(FormatText(
        Translate("OldDatabase", "Die Datei \"%1\" ist nicht vorhanden oder nicht lesbar"), {path}));
  int fd = -1;
  try {
    fd = OpenRegularFileForReading(path);
  } catch (const FileError& e) {
    throw DatabaseError(e.what());
  }
  OwnedDescriptor file(fd);
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd);
  const bool reachable = ::access(byDescriptor.c_str(), R_OK) == 0;
  auto handle = std::make_unique<Handle>();
  handle->mdb = mdb_open(reachable ? byDescriptor.c_str() : path.c_str(), MDB_NOFLAGS);
  return Opened(std::move(handle), FormatText(Translate("OldDatabase", "Die Datei \"%1\""), {path}));
}

std::unique_ptr<OldDatabase> OldDatabase::OpenBuffer(std::string_view bytes) {
  auto handle = std::make_unique<Handle>();
  handle->mdb = mdb_open_buffer(const_cast<char*>(bytes.data()), bytes.size(), MDB_NOFLAGS);
  return Opened(std::move(handle), Translate("OldDatabase", "Der Inhalt"));
}

int OldDatabase::FormatVersion() const {
  switch (handle_->mdb->f->jet_version) {
    case MDB_VER_JET3:
      return 3;
    case MDB_VER_JET4:
      return 4;
    case MDB_VER_ACCDB_2007:
      return 12;
    case MDB_VER_ACCDB_2010:
      return 14;
    case MDB_VER_ACCDB_2013:
      return 15;
    case MDB_VER_ACCDB_2016:
      return 16;
    default:
      return 17;
  }
}

std::vector<std::string> OldDatabase::TableNames() const {
  std::vector<std::string> names;
  for (const CatalogTable& t : handle_->userTables) names.push_back(t.name);
  return names;
}

std::unique_ptr<OldTable> OldDatabase::OpenTable(std::string_view name) {
  const std::vector<CatalogTable>& tables = handle_->userTables;
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (data::EqualsIgnoreCase(tables[i].name, name)) return OpenEntry(static_cast<int>(i), {});
  return nullptr;
}

std::unique_ptr<OldTable> OldDatabase::OpenEntry(int index, const std::vector<std::string>& only) {
  MdbHandle* mdb = handle_->mdb;
  MdbCatalogEntry* entry =
      index < 0 ? &handle_->objects : handle_->userTables[static_cast<std::size_t>(index)].entry.get();
  const std::string tableName =
      index < 0 ? "MSysObjects" : handle_->userTables[static_cast<std::size_t>(index)].name;
  auto impl = std::make_unique<OldTable::Impl>();
  impl->mdb = mdb;
  impl->table = mdb_read_table(entry);
  if (!impl->table || !UsageMapIsWhole(*impl->table) || !mdb_read_columns(impl->table) ||
      impl->table->num_cols != impl->table->columns->len)
    throw DatabaseError(FormatText(
        Translate("OldDatabase", "Die Definition der Tabelle \"%1\" ist beschädigt"), {tableName}));
  impl->unicode = mdb->f->jet_version != MDB_VER_JET3;
  // A header without a code page is read as the western one of its generation.
  impl->codePage = mdb->f->code_page != 0 ? mdb->f->code_page : 1252;
  impl->fields.resize(impl->table->num_cols);
  impl->chunk.resize(MDB_PGSIZE);
  std::vector<OldColumn> columns;
  for (unsigned c = 0; c < impl->table->num_cols; ++c) {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(impl->table->columns, c));
    OldColumn oc;
    oc.name = col->name;
    oc.libraryType = col->col_type;
    oc.type = TypeOf(col->col_type);
    // Format 3 declares text sizes in characters, later formats in bytes.
    if (oc.type == OldColumnType::Text) oc.width = impl->unicode ? col->col_size / 2 : col->col_size;
    columns.push_back(std::move(oc));
  }
  mdb_rewind_table(impl->table);
  std::unique_ptr<OldTable> table(new OldTable(std::move(impl), tableName, std::move(columns)));
  for (std::size_t c = 0; c < table->columns_.size(); ++c)
    table->decoded_[c] =
        only.empty() || std::find(only.begin(), only.end(), table->columns_[c].name) != only.end();
  return table;
}

OldTable::OldTable(std::unique_ptr<Impl> impl, std::string name, std::vector<OldColumn> columns)
    : impl_(std::move(impl)),
      name_(std::move(name)),
      columns_(std::move(columns)),
      values_(columns_.size()),
      decoded_(columns_.size(), true) {}

OldTable::~OldTable() = default;

bool OldTable::Next() {
  if (!mdb_fetch_row(impl_->table)) return false;
  ++rowNumber_;
  DecodeRow();
  return true;
}

void OldTable::DecodeRow() {
  MdbHandle* mdb = impl_->mdb;
  MdbTableDef* table = impl_->table;
  const int pageSize = static_cast<int>(mdb->fmt->pg_size);
  auto fail = [&](int column, const std::string& why) {
    const std::string row = std::to_string(rowNumber_);
    throw DatabaseError(
        column >= 0
            ? FormatText(Translate("OldDatabase", "Tabelle \"%1\", Zeile %2, Feld \"%3\": %4"),
                         {name_, row, columns_[static_cast<std::size_t>(column)].name, why})
            : FormatText(Translate("OldDatabase", "Tabelle \"%1\", Zeile %2: %3"), {name_, row, why}));
  };

  // mdb_fetch_row has just read row cur_row - 1 of the page in pg_buf; its
  // cracked fields carry each value's place and the null mask.
  int rowStart = 0;
  std::size_t rowSize = 0;
  if (table->cur_row == 0 ||
      mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize) != 0)
    fail(-1, Translate("OldDatabase", "die Zeile ist beschädigt"));
  rowStart &= kRowOffsetMask;
  int cracked = mdb_crack_row(table, rowStart, rowSize, impl_->fields.data());
  if (cracked < 0) fail(-1, Translate("OldDatabase", "die Zeile ist beschädigt"));
  const int rowEnd = rowStart + static_cast<int>(rowSize);

  for (Value& v : values_) v = Value();
  for (unsigned i = 0; i < table->num_cols; ++i) {
    const MdbField& f = impl_->fields[i];
    if (f.colnum < 0 || f.colnum >= static_cast<int>(columns_.size()))
      fail(-1, Translate("OldDatabase", "die Zeile ist beschädigt"));
    if (!decoded_[static_cast<std::size_t>(f.colnum)]) continue;
    const OldColumn& column = columns_[static_cast<std::size_t>(f.colnum)];
    const bool boolean = column.type == OldColumnType::Boolean;
    if (f.is_null && !boolean) continue;
    if (!boolean && (f.siz < 0 || f.start < rowStart || f.start + f.siz > rowEnd || rowEnd > pageSize))
      fail(f.colnum, Translate("OldDatabase", "der Wert liegt außerhalb der Zeile"));
    try {
      values_[static_cast<std::size_t>(f.colnum)] = impl_->Decode(column, f);
    } catch (const DatabaseError& e) {
      fail(f.colnum, e.what());
    }
  }
}

}  // namespace vel::convert
