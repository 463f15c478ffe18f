// libFuzzer target of the old-database reader: any bytes as an old desktop
// database file, read table by table and row by row. A damaged file must end
// in a DatabaseError (or read as what it holds), never in a crash, a hang or
// a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/old_database.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto db = vel::convert::OldDatabase::OpenBuffer(bytes);
    (void)db->FormatVersion();
    for (const std::string& name : db->TableNames()) {
      try {
        auto table = db->OpenTable(name);
        if (!table) continue;
        // A damaged row ends the table, as it ends a conversion.
        for (int rows = 0; rows < 100000 && table->Next(); ++rows) {
        }
      } catch (const vel::DatabaseError&) {
      }
    }
  } catch (const vel::DatabaseError&) {
  }
  return 0;
}
