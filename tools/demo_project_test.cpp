#include "tools/demo_project.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "data/packet.h"
#include "testing/test_support.h"

namespace vel::demo {
namespace {

// Characters of a UTF-8 text (the demo's texts lie in the basic plane, so
// this is also their length in UTF-16 units, the unit of a column's width).
int Characters(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Every text of the demo fits the width its column declares, so that editing,
// copying and pasting a demo row never meets a text the program itself would
// refuse; every id is unique within the file.
TEST(DemoProject, TextsFitTheirColumnsAndIdsAreUnique) {
  vel::testing::TempDir dir;
  const std::string file = dir.File("Demo.vlr");
  WriteDemoDatabase(file);
  std::unique_ptr<data::Tree> tree = data::ReadPacketFile(file);
  int rows = 0;
  std::set<std::int64_t> ids;
  std::function<void(const data::RowList&)> walk = [&](const data::RowList& list) {
    for (int r = 0; r < list.Count(); ++r) {
      const data::Row* row = list.At(r);
      ++rows;
      const data::TableDef& def = row->Def();
      for (int c = 0; c < def.ColumnCount(); ++c) {
        const data::ColumnDef& col = def.Column(c);
        const data::Value& v = row->Cell(c);
        if (col.type == data::FieldType::Nested) {
          walk(row->NestedRows(c));
        } else if (col.autoinc && !v.IsNull()) {
          EXPECT_TRUE(ids.insert(v.AsInt()).second) << def.name << "." << col.name << " " << v.AsInt();
        } else if (col.type == data::FieldType::Text && col.width > 0 && !v.IsNull()) {
          // The names of simulation cases and stored experiments are edited
          // in columns of 50 characters whatever their stored width.
          const bool wide = (def.name == "SimulationsFall" && col.name == "Name") ||
                            (def.name == "SimFallResult" && col.name == "SimExpName");
          EXPECT_LE(Characters(v.AsText()), wide ? 50 : col.width)
              << def.name << "." << col.name << " \"" << v.AsText() << "\"";
        }
      }
    }
  };
  walk(tree->Root());
  EXPECT_GT(rows, 80);  // the whole tree was walked
}

}  // namespace
}  // namespace vel::demo
