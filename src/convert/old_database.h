// Reading the tables of an old desktop database (".mdb", ".accdb").
//
// mdbtools' library reads the table definitions, their columns and their
// rows; the catalogue (the table "MSysObjects" of every such file) is read as
// a table through it too, without the objects' property blobs, on which the
// library's own catalogue reader runs for minutes with some damaged files.
// The values are
// decoded here from each column's stored bytes:
//   - null from the row's null mask (a null text is not an empty text);
//   - Boolean (from the null mask), Byte, Integer, Long Integer as Int;
//   - Double from its 8 bytes, Single from its 4, Currency (1/10000 units),
//     DateTime (days since 1899-12-30) as Float;
//   - Text and Memo as UTF-8 (see old_text.h); a memo is read whole through
//     the library's long-value reader and must have exactly its stated length.
// Columns of other types (OLE objects, binary, replication ids, decimals) are
// listed; reading a non-null value of one throws.
//
// The file is opened read-only and never changed. Every failure (not a
// database, damaged pages, a value that cannot be decoded) throws
// vel::DatabaseError naming the table, row and column; reading never crashes
// on a damaged file as far as the library itself does not.
//
// One OldDatabase and its tables are used from one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "convert/row_source.h"
#include "data/tree.h"

namespace vel::convert {

enum class OldColumnType {
  Boolean,
  Byte,
  Integer,
  LongInteger,
  Currency,
  Single,
  Double,
  DateTime,
  Text,
  Memo,
  Other
};

struct OldColumn {
  std::string name;
  OldColumnType type = OldColumnType::Other;
  int libraryType = 0;  // the library's type code
  int width = 0;        // Text: characters; 0 otherwise
};

class OldTable;

class OldDatabase {
 public:
  // Opens a file read-only. Throws DatabaseError when it is missing, not
  // readable or no desktop database.
  static std::unique_ptr<OldDatabase> Open(const std::string& path);
  // Reads a database held in memory (the bytes must outlive the object).
  static std::unique_ptr<OldDatabase> OpenBuffer(std::string_view bytes);
  ~OldDatabase();
  OldDatabase(const OldDatabase&) = delete;
  OldDatabase& operator=(const OldDatabase&) = delete;

  // The file format: 3 (97), 4 (2000-2003), 12 (2007), 14 (2010) or later.
  int FormatVersion() const;
  // The names of the user tables in catalogue order.
  std::vector<std::string> TableNames() const;
  // The table of that name, compared without regard to ASCII case; nullptr
  // when the file has none. Throws DatabaseError when its definition is damaged.
  std::unique_ptr<OldTable> OpenTable(std::string_view name);

 private:
  struct Handle;
  explicit OldDatabase(std::unique_ptr<Handle> handle);
  static std::unique_ptr<OldDatabase> Opened(std::unique_ptr<Handle> handle, const std::string& what);
  // The table of catalogue entry `index` (-1: the catalogue itself), decoding
  // only the columns named in `only` (all when empty).
  std::unique_ptr<OldTable> OpenEntry(int index, const std::vector<std::string>& only);
  std::unique_ptr<Handle> handle_;
};

// The rows of one table in stored order.
class OldTable final : public RowSource {
 public:
  ~OldTable() override;
  const std::string& Name() const override { return name_; }
  const std::vector<OldColumn>& Columns() const { return columns_; }
  int ColumnCount() const override { return static_cast<int>(columns_.size()); }
  const std::string& ColumnName(int i) const override {
    return columns_.at(static_cast<std::size_t>(i)).name;
  }
  // Moves to the next row and decodes it; false after the last row.
  bool Next() override;
  std::vector<data::Value>& Values() override { return values_; }
  // Number of the current row, from 1.
  int RowNumber() const { return rowNumber_; }

 private:
  friend class OldDatabase;
  struct Impl;
  OldTable(std::unique_ptr<Impl> impl, std::string name, std::vector<OldColumn> columns);
  void DecodeRow();

  std::unique_ptr<Impl> impl_;
  std::string name_;
  std::vector<OldColumn> columns_;
  std::vector<data::Value> values_;
  std::vector<bool> decoded_;  // per column: decode it (the others stay null)
  int rowNumber_ = 0;
};

}  // namespace vel::convert
