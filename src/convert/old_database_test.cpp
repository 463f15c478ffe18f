#include "convert/old_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "convert/convert_fixtures.h"
#include "data/packet_text.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel::convert {
namespace {

using data::Value;
using fixtures::CopyFixture;
using testing::TempDir;

// The output of the library's own dump tool (the reference of these tests).
std::string RunExport(const std::string& file, const std::string& table) {
  std::string command =
      std::string(VEL_MDB_EXPORT) + " -T '%Y-%m-%d %H:%M:%S' '" + file + "' '" + table + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return out;
}

// One CSV line of the dump tool: fields separated by commas, texts in double
// quotes (a quote inside doubled). `quoted` tells which fields were texts.
std::vector<std::string> SplitCsv(const std::string& line, std::vector<bool>* quoted) {
  std::vector<std::string> fields(1);
  quoted->assign(1, false);
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inQuotes) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      inQuotes = true;
      quoted->back() = true;
    } else if (c == ',') {
      fields.emplace_back();
      quoted->push_back(false);
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A DateTime value (days since 1899-12-30) in the form asked of the dump tool.
std::string DateText(double days) {
  constexpr double kDaysTo1970 = 25569.0;
  std::time_t seconds = static_cast<std::time_t>(std::llround((days - kDaysTo1970) * 86400.0));
  std::tm tm{};
  ::gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

std::uint64_t Bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, 8);
  return b;
}

struct TableRows {
  std::vector<OldColumn> columns;
  std::vector<std::vector<Value>> rows;
};

TableRows ReadAll(OldDatabase& db, const std::string& name) {
  std::unique_ptr<OldTable> table = db.OpenTable(name);
  if (!table) throw std::runtime_error("no table " + name);
  TableRows out{table->Columns(), {}};
  while (table->Next()) out.rows.push_back(table->Values());
  return out;
}

// Every test of it reads the sample files: without them it is skipped.
class OldDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
  }
  TempDir dir_;
};

TEST_F(OldDatabaseTest, Table1OfEverySampleFormatMatchesTheDumpTool) {
  const std::vector<std::pair<const char*, int>> files = {
      {"access/testV1997.mdb", 3}, {"access/testV2003.mdb", 4}, {"access/testV2007.accdb", 12}};
  for (const auto& [fixture, format] : files) {
    SCOPED_TRACE(fixture);
    std::string file = CopyFixture(fixture, dir_.Path());
    auto db = OldDatabase::Open(file);
    EXPECT_EQ(db->FormatVersion(), format);
    TableRows mine = ReadAll(*db, "Table1");
    std::istringstream dump(RunExport(file, "Table1"));
    std::string line;
    std::getline(dump, line);
    std::vector<bool> quoted;
    std::vector<std::string> header = SplitCsv(line, &quoted);
    ASSERT_EQ(header.size(), mine.columns.size());
    for (std::size_t c = 0; c < header.size(); ++c) EXPECT_EQ(mine.columns[c].name, header[c]);
    std::size_t r = 0;
    bool sawDouble = false;
    for (; std::getline(dump, line); ++r) {
      ASSERT_LT(r, mine.rows.size());
      std::vector<std::string> expected = SplitCsv(line, &quoted);
      ASSERT_EQ(expected.size(), mine.columns.size());
      for (std::size_t c = 0; c < expected.size(); ++c) {
        SCOPED_TRACE("row " + std::to_string(r) + " column " + mine.columns[c].name);
        const Value& v = mine.rows[r][c];
        switch (mine.columns[c].type) {
          case OldColumnType::Text:
            ASSERT_FALSE(v.IsNull());
            EXPECT_EQ(v.RawText(), expected[c]);
            break;
          case OldColumnType::Byte:
          case OldColumnType::Integer:
          case OldColumnType::LongInteger:
          case OldColumnType::Boolean:
            ASSERT_EQ(v.kind(), Value::Kind::Int);
            EXPECT_EQ(std::to_string(v.RawInt()), expected[c]);
            break;
          case OldColumnType::Double:
          case OldColumnType::Currency:
            ASSERT_EQ(v.kind(), Value::Kind::Float);
            EXPECT_EQ(Bits(v.RawFloat()), Bits(std::strtod(expected[c].c_str(), nullptr)));
            if (mine.columns[c].type == OldColumnType::Double && v.RawFloat() != 0) {
              // The nearest double to 444.555, not a value printed and read back.
              EXPECT_EQ(Bits(v.RawFloat()), 0x407BC8E147AE147Bull);
              sawDouble = true;
            }
            break;
          case OldColumnType::DateTime:
            ASSERT_EQ(v.kind(), Value::Kind::Float);
            EXPECT_EQ(DateText(v.RawFloat()), expected[c]);
            break;
          default:
            ADD_FAILURE() << "unexpected column type";
        }
      }
    }
    EXPECT_EQ(r, mine.rows.size());
    EXPECT_EQ(r, 2u);
    EXPECT_TRUE(sawDouble);
  }
}

TEST_F(OldDatabaseTest, CharactersOutsideTheBasicPlaneAreDecodedFromTheirSurrogatePairs) {
  auto db = OldDatabase::Open(CopyFixture("access/testEmoticonsV2010.accdb", dir_.Path()));
  EXPECT_EQ(db->FormatVersion(), 14);
  EXPECT_EQ(db->TableNames(), std::vector<std::string>{"data"});
  TableRows all = ReadAll(*db, "data");
  ASSERT_EQ(all.rows.size(), 80u);
  for (const auto& row : all.rows) {
    // Each row holds "a", the character whose code point is the key, "a".
    std::string expected = "a";
    data::packet_text::AppendUtf8(expected, static_cast<char32_t>(row[0].RawInt()));
    expected += "a";
    EXPECT_EQ(row[1].RawText(), expected) << row[0].RawInt();
  }
  EXPECT_EQ(all.rows.front()[0].RawInt(), 0x1F600);
}

TEST_F(OldDatabaseTest, OldProjectDatabasesKeepNullsBlanksUmlautsAndWholeMemos) {
  for (const char* fixture : {"old/Bahnhof.mdb", "old/Bahnhof.accdb"}) {
    SCOPED_TRACE(fixture);
    std::string file = CopyFixture(fixture, dir_.Path());
    auto db = OldDatabase::Open(file);
    EXPECT_EQ(db->TableNames().size(), 28u);

    TableRows switches = ReadAll(*db, "WeichAbsch");
    ASSERT_EQ(switches.rows.size(), 1u);
    EXPECT_TRUE(switches.rows[0][5].IsNull());  // XGrenz
    EXPECT_EQ(switches.rows[0][4].RawFloat(), 1.0);

    TableRows retarders = ReadAll(*db, "bremsen");  // names ignore case
    EXPECT_TRUE(retarders.rows.at(0)[3].IsNull());  // Kommentar: null, not ""

    TableRows trace = ReadAll(*db, "ResultTracing");
    ASSERT_EQ(trace.rows.size(), 5u);
    EXPECT_EQ(trace.rows[1][11].RawText(), "Ablösepunkt  ");
    EXPECT_EQ(trace.rows[0][11].RawText(), " ");

    TableRows types = ReadAll(*db, "BremsKatalog");
    EXPECT_EQ(types.rows.at(0)[13].RawFloat(), -3.6208e-05);
    EXPECT_EQ(types.rows.at(0)[7].RawText(), "Hauptbremse Gefälle");

    TableRows input = ReadAll(*db, "ResultVstup");
    ASSERT_EQ(input.rows.size(), 1u);
    EXPECT_EQ(input.rows[0][1].RawText(), "{\\rtf1\\ansi\\ansicpg1250 Gef\\u228?lle\\par }");
    EXPECT_TRUE(input.rows[0][2].IsNull());

    EXPECT_EQ(ReadAll(*db, "Projekt").rows.at(0)[0].RawText(), "Bahnhof Süd");
    EXPECT_EQ(db->OpenTable("Info"), nullptr);
  }
}

TEST_F(OldDatabaseTest, TheFileIsOpenedReadOnlyAndStaysUnchanged) {
  std::string file = CopyFixture("old/Bahnhof.accdb", dir_.Path());
  std::string before = ReadWholeFile(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  {
    auto db = OldDatabase::Open(file);
    for (const std::string& name : db->TableNames()) ReadAll(*db, name);
  }
  EXPECT_EQ(ReadWholeFile(file), before);
}

TEST_F(OldDatabaseTest, FilesThatAreNoDatabaseAreRefusedWithAMessage) {
  WriteFileAtomically(dir_.File("text.mdb"), "this is no database at all\n");
  std::string pages = ReadWholeFile(fixtures::FixturePath("old/Bahnhof.mdb"));
  WriteFileAtomically(dir_.File("header-only.mdb"), pages.substr(0, 4096));
  WriteFileAtomically(dir_.File("empty.accdb"), "");
  for (const char* name : {"missing.mdb", "text.mdb", "header-only.mdb", "empty.accdb"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(OldDatabase::Open(dir_.File(name)), DatabaseError);
  }
}

TEST_F(OldDatabaseTest, DamagedCataloguesAndPathsThatAreNoFileEndInTheReadersOwnRefusal) {
  ASSERT_EQ(::mkfifo(dir_.File("fifo.mdb").c_str(), 0600), 0);  // opening it must not wait for a writer
  ASSERT_TRUE(EnsureDirectory(dir_.File("folder.mdb")));
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {dir_.File("fifo.mdb"), "\"" + dir_.File("fifo.mdb") + "\" ist keine Datei"},
      {dir_.File("folder.mdb"), "\"" + dir_.File("folder.mdb") + "\" ist keine Datei"},
      // A Type or Flags value of about 3.9e21 in the catalogue, found by fuzzing.
      {fixtures::FixturePath("old/hostile/range-in-catalogue.mdb"), "hat einen beschädigten Katalog: Zeile "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (!std::filesystem::exists(c.file)) continue;
    try {
      OldDatabase::Open(c.file);
      ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The tests below change bytes of a copy of Bahnhof.mdb (pages of 4096 bytes)
// and open the changed copy.
class BahnhofPatchTest : public OldDatabaseTest {
 protected:
  static constexpr std::size_t kPage = 4096;
  void SetUp() override {
    OldDatabaseTest::SetUp();
    if (IsSkipped()) return;
    bytes_ = ReadWholeFile(fixtures::FixturePath("old/Bahnhof.mdb"));
  }
  std::unique_ptr<OldDatabase> OpenPatched() {
    std::string file = dir_.File("patched.mdb");
    WriteFileAtomically(file, bytes_);
    return OldDatabase::Open(file);
  }
  std::string bytes_;
};

// Bahnhof.mdb's one memo (ResultVstup.resAlg, 84 bytes) lies on a long-value
// page; these tests change its row part or that page.
class MemoPatchTest : public BahnhofPatchTest {
 protected:
  void SetUp() override {
    BahnhofPatchTest::SetUp();
    if (IsSkipped()) return;
    // The row part: length 84 with the single-page flag, then page 0x87 row 0.
    const std::string header("\x54\x00\x00\x40\x00\x87\x00\x00", 8);
    header_ = bytes_.find(header);
    ASSERT_NE(header_, std::string::npos);
    ASSERT_EQ(bytes_.find(header, header_ + 1), std::string::npos);
    page_ = 0x87 * kPage;
    // Row 0 of the long-value page runs from its offset to the page end.
    rowStart_ = page_ + (static_cast<unsigned char>(bytes_[page_ + 14]) |
                         (static_cast<unsigned char>(bytes_[page_ + 15]) & 0x1f) << 8);
    ASSERT_EQ(page_ + kPage - rowStart_, 84u);
  }
  std::string ReadMemo() {
    auto db = OpenPatched();
    return ReadAll(*db, "ResultVstup").rows.at(0)[1].RawText();
  }
  // Turns the memo into a page chain of one part: the part's first four bytes
  // name the next part (`next`, 0 = none), the text shrinks to 80 bytes.
  void MakeChain(std::uint32_t next) {
    std::string text = bytes_.substr(rowStart_, 80);
    bytes_[header_] = 80;
    bytes_[header_ + 3] = 0;  // no flags: a chain
    for (int i = 0; i < 4; ++i) bytes_[rowStart_ + i] = static_cast<char>(next >> (8 * i));
    bytes_.replace(rowStart_ + 4, 80, text);
  }
  std::size_t header_ = 0, page_ = 0, rowStart_ = 0;
};

TEST_F(MemoPatchTest, AMemoOnAPageChainIsReadWhole) {
  const std::string original = ReadMemo();
  MakeChain(0);
  std::string chained = ReadMemo();
  EXPECT_EQ(chained, original.substr(0, 40));  // 80 bytes of UTF-16
}

TEST_F(MemoPatchTest, AMemoShorterOrLongerThanItsStatedLengthIsRefused) {
  bytes_[header_] = 0x60;  // states 96 bytes, the page holds 84
  EXPECT_THROW(ReadMemo(), DatabaseError);
  SetUp();
  MakeChain(0x8700);  // the only part names itself as the next one
  try {
    ReadMemo();
    ADD_FAILURE() << "a looping chain was read";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("resAlg"), std::string::npos) << e.what();
  }
}

// The user tables of Bahnhof.mdb keep their usage map in row 0 of the page
// after their definition, the free-space map in row 1. The tests point the
// definition of the first of them (page 24) at row 1 and shape that row.
class UsageMapPatchTest : public BahnhofPatchTest {
 protected:
  static constexpr std::size_t kDefinition = 24 * kPage;
  static constexpr std::size_t kUsageMapPointer = kDefinition + 55;
  static constexpr std::size_t kMapPage = 25 * kPage;
  void SetUp() override {
    BahnhofPatchTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(bytes_[kDefinition], 0x02);  // a table definition
    ASSERT_EQ(Int(kUsageMapPointer, 4), 25u << 8);  // page 25, row 0
    row0_ = Int(kMapPage + 14, 2) & 0x1fff;
    ASSERT_EQ(kPage - row0_, 69u);
  }
  std::uint32_t Int(std::size_t at, int size) const {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes_[at + i]);
    return v;
  }
  // Row 1 becomes the `size` bytes before row 0, starting with `type`, and
  // the table's usage map points to it.
  void PointAtRow1(std::size_t size, char type) {
    const std::size_t start = row0_ - size;
    bytes_[kMapPage + 16] = static_cast<char>(start & 0xff);
    bytes_[kMapPage + 17] = static_cast<char>(start >> 8);
    if (size > 0) bytes_[kMapPage + start] = type;
    bytes_[kUsageMapPointer] = 1;
  }
  // The names of the tables that are refused; every other one reads whole.
  std::vector<std::string> RefusedTables() {
    auto db = OpenPatched();
    std::vector<std::string> refused;
    for (const std::string& name : db->TableNames()) {
      try {
        ReadAll(*db, name);
      } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Definition der Tabelle \"" + name + "\""), std::string::npos)
            << e.what();
        refused.push_back(name);
      }
    }
    return refused;
  }
  std::size_t row0_ = 0;
};

TEST_F(UsageMapPatchTest, ATableWhoseUsageMapIsEmptyOrCutShortIsRefused) {
  ASSERT_TRUE(RefusedTables().empty());
  const std::string original = bytes_;
  struct Case {
    const char* what;
    std::size_t size;
    char type;
  };
  for (const Case& c : {Case{"an empty map", 0, 0}, Case{"a type-0 map of 3 bytes", 3, 0},
                        Case{"a type-0 map of 4 bytes", 4, 0}}) {
    SCOPED_TRACE(c.what);
    bytes_ = original;
    PointAtRow1(c.size, c.type);
    EXPECT_EQ(RefusedTables().size(), 1u);
  }
  // A type-0 map with its head and no bitmap is whole: the table has no rows.
  bytes_ = original;
  PointAtRow1(5, 0);
  EXPECT_TRUE(RefusedTables().empty());
}

}  // namespace
}  // namespace vel::convert
