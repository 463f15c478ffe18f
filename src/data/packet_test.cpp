#include "data/packet.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "data/project_builder.h"
#include "data/project_schema.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel::data {
namespace {

// ---- helpers --------------------------------------------------------------------

ColumnDef Column(std::string name, FieldType type, std::string fieldType, std::vector<Property> props = {}) {
  ColumnDef c;
  c.name = name;
  c.attrName = std::move(name);
  c.type = type;
  c.fieldTypeName = std::move(fieldType);
  c.properties = std::move(props);
  return c;
}

// A tree of one table with the given columns and no rows.
template <typename... Columns>
std::unique_ptr<Tree> TreeOf(Columns&&... columns) {
  auto def = std::make_unique<TableDef>();
  (def->columns.push_back(std::forward<Columns>(columns)), ...);
  return std::make_unique<Tree>(std::move(def));
}

// A tree with one text column "T" holding `text` in its only row.
std::unique_ptr<Tree> OneTextTree(const std::string& text) {
  auto tree = TreeOf(Column("T", FieldType::Text, "string.uni"));
  tree->Root().AppendNew()->MutableCell(0) = Value::Text(text);
  return tree;
}

std::string Utf8Header() { return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "; }
std::string PlainHeader() { return "<?xml version=\"1.0\" standalone=\"yes\"?>  "; }

// The packet of a one-text-column table with one row holding the attribute
// value `rawValue` (as it stands in the file).
std::string TextPacket(const std::string& header, const std::string& rawValue) {
  return header +
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"T\" "
         "fieldtype=\"string.uni\"/></FIELDS>"
         "<PARAMS/></METADATA><ROWDATA><ROW T=\"" +
         rawValue + "\"/></ROWDATA></DATAPACKET>";
}

std::string ReadOneText(std::string_view packet) {
  auto tree = ReadPacket(packet);
  EXPECT_EQ(tree->Root().Count(), 1);
  const Value& v = tree->Root().At(0)->Cell(0);
  EXPECT_EQ(v.kind(), Value::Kind::Text);
  return v.kind() == Value::Kind::Text ? v.RawText() : std::string();
}

// The message of the DatabaseError that reading `packet` raises ("" if none).
std::string ReadError(std::string_view packet) {
  try {
    ReadPacket(packet);
  } catch (const DatabaseError& e) {
    return e.what();
  }
  return "";
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A small database: every value type, properties of all kinds, a nested
// table with rows, an empty nested table, nulls and a zero.
const char* const kGoldenBody =
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ID\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
    "<FIELD attrname=\"Name\" fieldtype=\"string.uni\" WIDTH=\"24\"/>"
    "<FIELD attrname=\"Wert\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"Anzahl\" fieldtype=\"i2\" required=\"true\"/>"
    "<FIELD attrname=\"Notiz\" fieldtype=\"bin.hex\" SUBTYPE=\"WideText\"/>"
    "<FIELD attrname=\"Datum\" fieldtype=\"date\"><PARAM Name=\"ORIGIN\" Value=\"T.Datum\"/></FIELD>"
    "<FIELD attrname=\"Kinder\" fieldtype=\"nested\"><FIELDS>"
    "<FIELD attrname=\"KID\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>"
    "<FIELD attrname=\"ID\" fieldtype=\"i4\" readonly=\"true\" linkfield=\"true\"/>"
    "<FIELD attrname=\"X\" fieldtype=\"r8\"><PARAM Name=\"PROVFLAGS\" Value=\"3\" Type=\"i4\"/></FIELD>"
    "</FIELDS><PARAMS AUTOINCVALUE=\"7\" DEFAULT_ORDER=\"3\"/></FIELD>"
    "</FIELDS><PARAMS AUTOINCVALUE=\"3\">"
    "<PARAM Name=\"MD_FIELDLINKS\" Value=\"7 1 2\" Type=\"IntArray\" Roundtrip=\"True\"/></PARAMS></METADATA>"
    "<ROWDATA>"
    "<ROW ID=\"1\" Name=\"Bahnhof S\xC3\xBC"
    "d\" Wert=\"2.5\" Anzahl=\"0\" Notiz=\"a&lt;b&#013;&#010;c\" "
    "Datum=\"20240131\">"
    "<Kinder><ROWKinder KID=\"5\" ID=\"1\" X=\"0.1\"/><ROWKinder KID=\"6\" ID=\"1\"/></Kinder></ROW>"
    "<ROW ID=\"2\" Anzahl=\"-7\"><Kinder/></ROW>"
    "</ROWDATA></DATAPACKET>";

std::string GoldenUtf8() { return Utf8Header() + kGoldenBody; }
std::string GoldenPlain() {
  std::string s = PlainHeader() + kGoldenBody;
  std::size_t at = s.find(
      "S\xC3\xBC"
      "d");
  return s.replace(at, 4, "S&#252;d");
}

// ---- layout and round trips -------------------------------------------------------

TEST(Packet, GoldenPacketReadsAndWritesBackByteExactInBothModes) {
  auto tree = ReadPacket(GoldenUtf8());
  EXPECT_EQ(WritePacketToString(*tree, PacketMode::Utf8), GoldenUtf8());
  EXPECT_EQ(WritePacketToString(*tree, PacketMode::Plain), GoldenPlain());
  // The plain file is 7-bit and reads back to the same tree.
  std::string plain = WritePacketToString(*tree, PacketMode::Plain);
  for (char c : plain) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(WritePacketToString(*ReadPacket(plain), PacketMode::Utf8), GoldenUtf8());
}

TEST(Packet, GoldenPacketLoadsSchemaAndValues) {
  auto tree = ReadPacket(GoldenUtf8());
  const TableDef& def = tree->RootDef();
  ASSERT_EQ(def.ColumnCount(), 7);
  EXPECT_EQ(def.Column(0).type, FieldType::Int32);
  EXPECT_TRUE(def.Column(0).autoinc);
  EXPECT_EQ(def.Column(1).type, FieldType::Text);
  EXPECT_EQ(def.Column(1).width, 12);
  EXPECT_EQ(def.Column(2).type, FieldType::Float64);
  EXPECT_EQ(def.Column(3).type, FieldType::Int16);
  EXPECT_EQ(def.Column(3).flags, kFlagRequired);
  EXPECT_EQ(def.Column(4).type, FieldType::Memo);
  EXPECT_EQ(def.Column(5).type, FieldType::Other);
  ASSERT_EQ(def.Column(6).type, FieldType::Nested);
  const TableDef& kinder = *def.Column(6).nested;
  EXPECT_EQ(kinder.name, "Kinder");
  EXPECT_EQ(kinder.parent, &def);
  EXPECT_EQ(kinder.parentColumn, 6);
  EXPECT_EQ(kinder.Column(1).flags, kFlagReadonly | kFlagLinkfield);
  ASSERT_NE(kinder.FindProperty("AUTOINCVALUE"), nullptr);
  EXPECT_EQ(kinder.FindProperty("AUTOINCVALUE")->value, "7");
  const Property* links = def.FindProperty("MD_FIELDLINKS");
  ASSERT_NE(links, nullptr);
  EXPECT_TRUE(links->asElement);
  EXPECT_TRUE(links->roundtrip);
  EXPECT_EQ(links->type, "IntArray");
  EXPECT_EQ(links->value, "7 1 2");

  ASSERT_EQ(tree->Root().Count(), 2);
  const Row& r1 = *tree->Root().At(0);
  EXPECT_EQ(r1.Cell(0).RawInt(), 1);
  EXPECT_EQ(r1.Cell(1).RawText(),
            "Bahnhof S\xC3\xBC"
            "d");
  EXPECT_EQ(r1.Cell(2).RawFloat(), 2.5);
  // A zero is a value, not a null.
  EXPECT_EQ(r1.Cell(3).kind(), Value::Kind::Int);
  EXPECT_EQ(r1.Cell(3).RawInt(), 0);
  EXPECT_EQ(r1.Cell(4).RawText(), "a<b\r\nc");
  EXPECT_EQ(r1.Cell(5).RawText(), "20240131");
  const RowList& kids = r1.NestedRows(6);
  ASSERT_EQ(kids.Count(), 2);
  EXPECT_EQ(kids.At(0)->Cell(2).RawFloat(), 0.1);
  EXPECT_TRUE(kids.At(1)->Cell(2).IsNull());
  const Row& r2 = *tree->Root().At(1);
  EXPECT_TRUE(r2.Cell(1).IsNull());
  EXPECT_TRUE(r2.Cell(2).IsNull());
  EXPECT_EQ(r2.Cell(3).RawInt(), -7);
  EXPECT_TRUE(r2.NestedRows(6).Empty());
}

TEST(Packet, PlainAndUtf8ResavesAreByteIdentical) {
  // A file of another writer (declaration without blanks, other attribute
  // order, FIELDPROPS) settles after one save and then converts both ways.
  std::string foreign =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"2.0\">\n<METADATA><FIELDS>"
      "<FIELD fieldtype=\"string.uni\" WIDTH=\"16\" attrname=\"N\" FIELDPROPS=\"x\"/>"
      "<FIELD attrname=\"V\" fieldtype=\"r8\"/></FIELDS><PARAMS><PARAM Name=\"FieldProps\" "
      "Value=\"1\"/></PARAMS>"
      "</METADATA>\n<ROWDATA><ROW N=\"Gr&#246;&#223;e &#8364;\" V=\"1.00000000000000005\"/>"
      "<ROW V=\"1E-7\"/></ROWDATA></DATAPACKET>\n";
  std::string utf8 = WritePacketToString(*ReadPacket(foreign), PacketMode::Utf8);
  EXPECT_EQ(utf8.find("FIELDPROPS"), std::string::npos);
  EXPECT_EQ(utf8.find("FieldProps"), std::string::npos);
  EXPECT_NE(utf8.find("<FIELD attrname=\"N\" fieldtype=\"string.uni\" WIDTH=\"16\"/>"), std::string::npos);
  EXPECT_NE(utf8.find("<ROW V=\"1e-07\"/>"), std::string::npos);
  std::string plain = WritePacketToString(*ReadPacket(utf8), PacketMode::Plain);
  EXPECT_NE(plain.find("N=\"Gr&#246;&#223;e &#8364;\" V=\"1\""), std::string::npos);
  EXPECT_EQ(WritePacketToString(*ReadPacket(plain), PacketMode::Utf8), utf8);
  EXPECT_EQ(WritePacketToString(*ReadPacket(utf8), PacketMode::Plain), plain);
}

TEST(Packet, R8TextHasSixteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5, "2.5"},
      {3.0, "3"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {-2.0 / 3.0, "-0.6666666666666666"},
      {0.0, "0"},
      {-1234.5, "-1234.5"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},  // exponent below -4: exponential, sign and two digits
      {1.5e-300, "1.5e-300"},
      {1e15, "1000000000000000"},
      {9999999999999998.0, "9999999999999998"},
      {1e16, "1e+16"},  // exponent 16: exponential
      {123456789012345678.0, "1.234567890123457e+17"},
      {0.1 + 0.2, "0.3"},  // 0.30000000000000004 rounded to 16 digits
      {99.99999999999999, "99.99999999999999"},
      {5e-324, "4.940656458412465e-324"},
  };
  for (const auto& c : cases) {
    char buf[kR8Room];
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(FormatR8(c.value, buf))), c.text) << c.value;
  }
}

TEST(Packet, R8TextEqualsTheStandardSixteenDigitForm) {
  // The writer's fast path must give exactly what the standard library's
  // general format with 16 digits gives, for every kind of double — except
  // where that text lies beyond the double range: there the shortest text
  // that reads back.
  auto check = [](double v) {
    char fast[kR8Room], exact[32];
    int n = FormatR8(v, fast);
    auto r = std::to_chars(exact, exact + 32, v, std::chars_format::general, 16);
    double back = 0;
    if (std::from_chars(exact, r.ptr, back).ec == std::errc::result_out_of_range)
      r = std::to_chars(exact, exact + 32, v);
    ASSERT_EQ(std::string(fast, static_cast<std::size_t>(n)), std::string(exact, r.ptr))
        << std::hexfloat << v;
  };
  std::mt19937_64 rng(20240531);
  for (int i = 0; i < 400000; ++i) {
    std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) check(v);
  }
  std::uniform_real_distribution<double> exponent(-14, 44), mantissa(1, 10);
  for (int i = 0; i < 400000; ++i)
    check((i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, std::floor(exponent(rng))));
  for (int e = -20; e <= 50; ++e) {
    double p = std::pow(10.0, e);
    for (double v = p, k = 0; k < 5; ++k, v = std::nextafter(v, 0.0)) check(v);
    for (double v = p, k = 0; k < 5; ++k, v = std::nextafter(v, 1e300)) check(v);
  }
  for (int n = 0; n <= 80; ++n) check(std::ldexp(1.0, -n));  // 2^-24 and others: exact halfway cases
  for (int i = 0; i <= 20000; ++i) {
    check(i);
    check(i / 100.0);
    check(i * 0.05);
  }
  check(9007199254740993.0);
  check(std::numeric_limits<double>::max());
  check(std::numeric_limits<double>::denorm_min());
}

// The r8 text of C's printf: "%.16g" rounds the exact binary value half to
// even and has the same layout rules; where its text lies beyond the double
// range (the largest doubles), the 17 digits of "%.17g".
std::string PrintfR8Text(double v) {
  char text[48];
  int n = std::snprintf(text, sizeof text, "%.16g", v);
  if (std::isinf(std::strtod(text, nullptr))) n = std::snprintf(text, sizeof text, "%.17g", v);
  return std::string(text, static_cast<std::size_t>(n));
}

// FormatR8 against printf over some millions of doubles of every kind; the
// exact ties and their neighbours make an off-by-one rounding (half up
// instead of half to even, or a rest compared with >= instead of >) fail.
TEST(Packet, R8TextEqualsPrintfForEveryKindOfDouble) {
  std::uint64_t checked = 0;
  auto check = [&](double v) {
    char text[kR8Room];
    const int n = FormatR8(v, text);
    ++checked;
    ASSERT_EQ(std::string(text, static_cast<std::size_t>(n)), PrintfR8Text(v))
        << std::hexfloat << v << std::defaultfloat;
  };
  auto fromBits = [](std::uint64_t bits) { return std::bit_cast<double>(bits); };
  auto withNeighbours = [&](double v, int steps) {
    check(v);
    for (double up = v, down = v, k = 0; k < steps; ++k) {
      up = std::nextafter(up, HUGE_VAL);
      down = std::nextafter(down, -HUGE_VAL);
      if (std::isfinite(up)) check(up);
      if (std::isfinite(down)) check(down);
    }
  };
  std::mt19937_64 rng(4711);
  // Random bit patterns over the whole range: every exponent, subnormals included.
  for (int i = 0; i < 600000; ++i) {
    const double v = fromBits(rng());
    if (std::isfinite(v)) check(v);
  }
  // Random bit patterns with binary exponents from 2^-45 to 2^58: around and
  // within 1e-12 .. 1e16, where the digits come from integer arithmetic.
  for (int i = 0; i < 1500000; ++i) {
    const std::uint64_t exponent = 1023 - 45 + rng() % 104;
    check(fromBits((rng() & 0x800FFFFFFFFFFFFFull) | exponent << 52));
  }
  // Exact ties: value * 10^p = W + 1/2 with W of 16 digits, p = 15 - the
  // decimal exponent. Such a value is j / 2^(p+1) with j odd; the 16-digit
  // text rounds to the even W.
  for (int p = 0; p <= 27; ++p) {
    const double low = std::ldexp(std::pow(10.0, 15 - p), p + 1), high = 10 * low;
    const double most = std::min(high, std::ldexp(1.0, 53));
    if (std::max(low, 1.0) >= most) continue;  // no integer j in the decade
    std::uniform_real_distribution<double> pick(std::max(low, 1.0), most);
    for (int i = 0; i < 4000; ++i) {
      const double j = std::floor(pick(rng) / 2) * 2 + 1;
      if (j < low || j >= most) continue;
      withNeighbours((i % 2 ? -1 : 1) * std::ldexp(j, -(p + 1)), 2);
    }
  }
  // Near halves of the 16th digit: 17-digit decimals ending in 5 (the double
  // nearest lies just above or just below the half) and their neighbours.
  for (int i = 0; i < 100000; ++i) {
    char decimal[48];
    const int exponent = static_cast<int>(rng() % 640) - 330;
    std::snprintf(decimal, sizeof decimal, "%llu5e%d",
                  static_cast<unsigned long long>(1000000000000000ull + rng() % 9000000000000000ull),
                  exponent);
    const double v = std::strtod(decimal, nullptr);
    if (std::isfinite(v) && v != 0) withNeighbours(v, 2);
  }
  // Powers of ten over the whole range and the doubles around them.
  for (int e = -330; e <= 308; ++e) {
    const double v = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    if (v != 0) withNeighbours(v, 40);
  }
  // Integers and short decimals as project data holds them, both signs.
  for (int i = 0; i <= 100000; ++i) {
    check(i);
    check(-i / 1000.0);
    check(i * 0.001);
  }
  // The decades' edges: 2^53 and 1e16, the largest doubles (17 digits),
  // the smallest normal and subnormal ones, signed zeros.
  withNeighbours(9007199254740992.0, 40);
  withNeighbours(9999999999999998.0, 40);
  withNeighbours(std::numeric_limits<double>::max(), 200);
  withNeighbours(-std::numeric_limits<double>::max(), 200);
  withNeighbours(std::numeric_limits<double>::min(), 40);
  withNeighbours(std::numeric_limits<double>::denorm_min(), 40);
  check(0.0);
  check(-0.0);
  EXPECT_GT(checked, 3000000u);
}

// Every "r8" text reads to the double std::from_chars gives (the reader
// takes the common sign-digits-point-digits form by a shorter way): the
// writer's own texts of random doubles and of 16-digit decimals, texts near
// the limits of that way (2^53, 22 decimals, ties), and other forms.
TEST(Packet, R8TextsReadAsFromCharsReadsThem) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "-0.0",
                                    "1",
                                    "0.1",
                                    "9007199254740992",
                                    "9007199254740993",
                                    "900719925474099.3",
                                    "0.9007199254740993",
                                    "4503599627370497.5",
                                    "0.0000000000000000000001",
                                    "0.00000000000000000000001",
                                    "1234567890123456789012",
                                    "00000000000000000000000012.50",
                                    "1e-05",
                                    "1.5e+16",
                                    "-2.5E3",
                                    "5.",
                                    ".5",
                                    "+7",
                                    "1.7976931348623157e308"};
  // The point at every place of digit runs around 2^53, read eight digits at a time where eight follow.
  for (std::string digits : {"9007199254740992", "9007199254740993", "90071992547409921", "1234567812345678"})
    for (std::size_t at = 1; at < digits.size(); ++at)
      texts.push_back(digits.substr(0, at) + "." + digits.substr(at));
  std::mt19937_64 rng(33);
  char buffer[kR8Room];
  for (int i = 0; i < 20000; ++i) {
    std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) texts.emplace_back(buffer, static_cast<std::size_t>(FormatR8(v, buffer)));
    const double decimal = static_cast<double>(rng() % 20000000000000000ull) / std::pow(10.0, rng() % 20);
    texts.emplace_back(buffer, static_cast<std::size_t>(FormatR8((i % 2 ? -1 : 1) * decimal, buffer)));
  }
  std::string packet =
      Utf8Header() +
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"V\" fieldtype=\"r8\"/>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  for (const std::string& t : texts) packet += "<ROW V=\"" + t + "\"/>";
  packet += "</ROWDATA></DATAPACKET>";
  auto tree = ReadPacket(packet);
  ASSERT_EQ(tree->Root().Count(), static_cast<int>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& t = texts[i];
    const char* b = t.data() + (t[0] == '+' ? 1 : 0);
    double expected = 0;
    ASSERT_EQ(std::from_chars(b, t.data() + t.size(), expected).ec, std::errc()) << t;
    const double got = tree->Root().At(static_cast<int>(i))->Cell(0).RawFloat();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << t;
  }
}

TEST(Packet, TextsAreEscapedAndEncodedPerMode) {
  const struct {
    const char* text;   // in the tree (UTF-8)
    const char* utf8;   // attribute value in UTF-8 mode
    const char* plain;  // attribute value in plain mode
  } cases[] = {
      {"a<b", "a&lt;b", "a&lt;b"},
      {"x\r\ny", "x&#013;&#010;y", "x&#013;&#010;y"},
      {"C:\\Dat", "C:&#092;Dat", "C:&#092;Dat"},
      {"<>&'\"\t", "&lt;&gt;&amp;&apos;&quot;&#009;", "&lt;&gt;&amp;&apos;&quot;&#009;"},
      {"\xC3\xA4", "\xC3\xA4", "&#228;"},  // ä: two bytes / one reference
      {"\xE2\x82\xAC"
       "5",
       "\xE2\x82\xAC"
       "5",
       "&#8364;5"},                                                  // the euro sign
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "&#55357;&#56832;"},  // outside the BMP: two code units
      {"\xED\xA0\xBD", "&#55357;", "&#55357;"},                      // a lone surrogate
      {"", "", ""},
      {"plain text 123", "plain text 123", "plain text 123"},
  };
  for (const auto& c : cases) {
    auto tree = OneTextTree(c.text);
    std::string utf8 = WritePacketToString(*tree, PacketMode::Utf8);
    std::string plain = WritePacketToString(*tree, PacketMode::Plain);
    EXPECT_EQ(utf8, TextPacket(Utf8Header(), c.utf8)) << c.text;
    EXPECT_EQ(plain, TextPacket(PlainHeader(), c.plain)) << c.text;
    EXPECT_EQ(ReadOneText(utf8), c.text);
    EXPECT_EQ(ReadOneText(plain), c.text);
  }
}

TEST(Packet, WriterKeepsTheFileValidUtf8WhenATextIsNot) {
  // A stray Windows-1252 byte in a tree text is written as its character.
  auto tree = OneTextTree(
      "Gr\xF6\xDF"
      "e");
  std::string utf8 = WritePacketToString(*tree, PacketMode::Utf8);
  EXPECT_EQ(utf8, TextPacket(Utf8Header(),
                             "Gr\xC3\xB6\xC3\x9F"
                             "e"));
  EXPECT_EQ(WritePacketToString(*tree, PacketMode::Plain), TextPacket(PlainHeader(), "Gr&#246;&#223;e"));
}

TEST(Packet, AttributeValuesAreDecoded) {
  const struct {
    const char* raw;   // as in a UTF-8 file
    const char* text;  // in the tree
  } cases[] = {
      {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
      {"&#228;&#xE4;&#xe4;", "\xC3\xA4\xC3\xA4\xC3\xA4"},
      {"&#013;&#010;&#009;&#092;", "\r\n\t\\"},
      {"&#55357;&#56832;", "\xF0\x9F\x98\x80"},  // a surrogate pair given as two references
      {"&#xD83D;&#xDE00;", "\xF0\x9F\x98\x80"},
      {"&#56832;&#55357;", "\xED\xB8\x80\xED\xA0\xBD"},  // wrong order: two lone surrogates
      {"&#128512;", "\xF0\x9F\x98\x80"},
      {"a>b'c", "a>b'c"},
      {"\xC3\xBC", "\xC3\xBC"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadOneText(TextPacket(Utf8Header(), c.raw)), c.text) << c.raw;
  // Apostrophes may delimit values too.
  EXPECT_EQ(
      ReadOneText(Utf8Header() +
                  "<DATAPACKET Version='2.0'><METADATA><FIELDS><FIELD attrname='T' fieldtype='string.uni'/>"
                  "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW T='say \"hi\"'/></ROWDATA></DATAPACKET>"),
      "say \"hi\"");
}

TEST(Packet, EncodingFollowsDeclarationAndValidity) {
  const std::string declUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
  const struct {
    std::string header;
    const char* raw;
    const char* text;
  } cases[] = {
      {declUtf8, "\xC3\xA4", "\xC3\xA4"},  // valid UTF-8 as declared
      {"<?xml version=\"1.0\" encoding='utf-8'?>", "\xC3\xA4", "\xC3\xA4"},
      {declUtf8, "\xE4\x80", "\xC3\xA4\xE2\x82\xAC"},  // declared, but invalid: Windows-1252
      {"<?xml version=\"1.0\" standalone=\"yes\"?>", "\xE4\x80\x9F", "\xC3\xA4\xE2\x82\xAC\xC5\xB8"},
      {"<?xml version=\"1.0\" standalone=\"yes\"?>", "\xC3\xA4", "\xC3\x83\xC2\xA4"},  // no declaration: ANSI
      {"", "\xE4", "\xC3\xA4"},                             // no declaration at all
      {"\xEF\xBB\xBF" + declUtf8, "\xC3\xA4", "\xC3\xA4"},  // byte-order mark skipped
      {"\xEF\xBB\xBF", "x", "x"},
      {declUtf8 + "\n<!-- \xC3\xA4 -->\n", "\xC3\xA4", "\xC3\xA4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadOneText(TextPacket(c.header, c.raw)), c.text) << c.header << c.raw;
  // Names are converted as well: the column and its row attribute still match.
  auto named = ReadPacket(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"L\xE4nge\" fieldtype=\"i4\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW L\xE4nge=\"5\"/></ROWDATA></DATAPACKET>");
  EXPECT_EQ(named->RootDef().Column(0).name, "L\xC3\xA4nge");
  EXPECT_EQ(named->Root().At(0)->Cell(0).RawInt(), 5);
  // An invalid byte anywhere (here in a comment after the packet) decides for the whole text.
  EXPECT_EQ(ReadOneText(TextPacket(declUtf8, "\xC3\xA4") + "<!-- \xFF -->"), "\xC3\x83\xC2\xA4");
}

TEST(Packet, FirstElementMustStartWithLessThan) {
  for (std::string bad :
       {std::string(""), std::string("   "), std::string("DATAPACKET"), std::string("\xEF\xBB\xBFx<a/>"),
        Utf8Header() + "x<DATAPACKET/>", std::string("<?xml version=\"1.0\"?>")})
    EXPECT_EQ(ReadError(bad), "Mismatch in datapacket.") << bad;
}

TEST(Packet, MalformedPacketsRaiseClearErrors) {
  const std::string meta =
      "<METADATA><FIELDS><FIELD attrname=\"I\" fieldtype=\"i4\"/><FIELD attrname=\"S\" fieldtype=\"i2\"/>"
      "<FIELD attrname=\"F\" fieldtype=\"r8\"/><FIELD attrname=\"T\" fieldtype=\"string.uni\"/></FIELDS>"
      "<PARAMS/></METADATA>";
  auto rows = [&](const std::string& r) {
    return "<DATAPACKET Version=\"2.0\">" + meta + "<ROWDATA>" + r + "</ROWDATA></DATAPACKET>";
  };
  const struct {
    std::string packet;
    const char* message;  // a part of the message
  } cases[] = {
      {rows("<ROW S=\"32768\"/>"), "\"32768\" der Spalte ROWDATA.S liegt außerhalb des Bereichs von i2"},
      {rows("<ROW S=\"-32769\"/>"), "außerhalb des Bereichs von i2"},
      {rows("<ROW I=\"2147483648\"/>"), "außerhalb des Bereichs von i4"},
      {rows("<ROW I=\"1.5\"/>"), "ist keine ganze Zahl"},
      {rows("<ROW I=\"\"/>"), "ist keine ganze Zahl"},
      {rows("<ROW F=\"1,5\"/>"), "\"1,5\" der Spalte ROWDATA.F ist keine Zahl"},
      {rows("<ROW F=\" 1\"/>"), "ist keine Zahl"},
      {rows("<ROW F=\"1e999\"/>"), "außerhalb des Zahlenbereichs"},
      {rows("<ROW X=\"1\"/>"), "Attribut X gehört zu keiner Spalte"},
      {rows("<ROW I=\"1\" I=\"2\"/>"), "doppeltes Attribut I"},
      {rows("<ROW T=\"&foo;\"/>"), "unbekannte Entität \"&foo;\""},
      {rows("<ROW T=\"a & b\"/>"), "unbekannte Entität"},
      {rows("<ROW T=\"&#xZZ;\"/>"), "ungültige Zeichenreferenz \"&#xZZ;\""},
      {rows("<ROW T=\"&#1114112;\"/>"), "ungültige Zeichenreferenz"},
      {rows("<ROW T=\"&#;\"/>"), "ungültige Zeichenreferenz"},
      {rows("<ROW T=\"&#65\"/>"), "ungültige Zeichenreferenz"},
      {rows("<ROW T=x/>"), "ohne Anführungszeichen"},
      {rows("<ROW T/>"), "Attribut T ohne Wert"},
      {rows("<ROWX/>"), "unerwartetes Element <ROWX> in <ROWDATA>, erwartet wurde <ROW>"},
      {rows("<ROW></ROWX>"), "</ROWX> passt nicht zu <ROW>"},
      {rows("<ROW><Kinder/></ROW>"), "unerwartetes Element <Kinder> in <ROW>"},
      {rows("text"), "Text außerhalb der Elemente"},
      {rows("<![CDATA[x]]>"), "CDATA"},
      {"<!DOCTYPE x><DATAPACKET/>", "DOCTYPE- und CDATA-Abschnitte werden nicht unterstützt"},
      {Utf8Header() + "<!DOCTYPE DATAPACKET SYSTEM \"x.dtd\"><DATAPACKET/>", "DOCTYPE- und CDATA-Abschnitte"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"\" "
       "fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
       "FIELD ohne Spaltennamen"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD fieldname=\"\" attrname=\"\" "
       "fieldtype=\"r8\"/></FIELDS></METADATA>"
       "</DATAPACKET>",
       "FIELD ohne Spaltennamen"},
      {"<DATAPACKET Version=\"2.0\"><ROWDATA/>" + meta + "</DATAPACKET>", "METADATA an falscher Stelle"},
      {"<DATAPACKET><ROWDATA/><ROWDATA/></DATAPACKET>", "ROWDATA doppelt"},
      {"<DATAPACKET/><DATAPACKET/>", "unerwartete Daten nach </DATAPACKET>"},
      {"<DATAPACKET></METADATA>", "</METADATA> passt nicht zu <DATAPACKET>"},
      {"<html><body/></html>", "unerwartetes Element <html>, erwartet wurde <DATAPACKET>"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
       "FIELD ohne attrname"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\"/></FIELDS></METADATA></DATAPACKET>",
       "ohne fieldtype"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"A\" "
       "fieldtype=\"r8\"/>"
       "</FIELDS></METADATA></DATAPACKET>",
       "Spalte \"A\" doppelt"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"N\" "
       "fieldtype=\"nested\"/></FIELDS></METADATA></DATAPACKET>",
       "verschachtelte Spalte \"N\" ohne Beschreibung"},
      {"<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" "
       "fieldtype=\"i4\"><FIELDS/></FIELD></FIELDS></METADATA>"
       "</DATAPACKET>",
       "unerwartetes Element <FIELDS> in FIELD \"A\""},
      {"<DATAPACKET><METADATA><PARAMS><PARAM Value=\"1\"/></PARAMS></METADATA></DATAPACKET>",
       "PARAM ohne Name"},
      {"<DATAPACKET><METADATA><PARAMS><PARAM Name=\"a\" Size=\"1\"/></PARAMS></METADATA></DATAPACKET>",
       "unbekanntes Attribut Size in <PARAM>"},
      {"<DATAPACKET><METADATA><PARAMS A=\"1\" A=\"2\"/></METADATA></DATAPACKET>", "doppeltes Attribut A"},
      {"<DATAPACKET><!-- open", "Kommentar ohne Ende"},
      {"<DATAPACKET Version=\"2.0\"", "unerwartetes Dateiende"},
      {"<DATAPACKET>", "unerwartetes Dateiende in <DATAPACKET>"},
      {"<DATAPACKET><ROWDATA><ROW a=\"1\"/>", "Attribut a gehört zu keiner Spalte"},
      {"< DATAPACKET/>", "Element ohne Namen"},
      {"<DATAPACKET/ >", "fehlerhaftes Element <DATAPACKET>"},
  };
  for (const auto& c : cases) {
    std::string message = ReadError(c.packet);
    EXPECT_NE(message.find("Datenpaket (Byte "), std::string::npos) << c.packet << "\n" << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.packet << "\n" << message;
  }
}

// FIELDs c0 .. c<n-1> of type `type`, as one FIELDS element.
std::string ManyFields(int n, const char* type) {
  std::string f = "<FIELDS>";
  for (int i = 0; i < n; ++i)
    f += "<FIELD attrname=\"c" + std::to_string(i) + "\" fieldtype=\"" + type + "\"/>";
  return f + "</FIELDS>";
}

TEST(Packet, StructuresNoProjectHasAreRefusedBeforeTheirMemoryIsTaken) {
  auto packet = [](const std::string& fields, const std::string& rows) {
    return "<DATAPACKET Version=\"2.0\"><METADATA>" + fields + "<PARAMS/></METADATA><ROWDATA>" + rows +
           "</ROWDATA></DATAPACKET>";
  };
  auto repeated = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  std::string manyAttributes = "<ROW";
  for (int i = 0; i < 8193; ++i) manyAttributes += " a" + std::to_string(i) + "=\"\"";
  std::string manyProperties = "<FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"";
  for (int i = 0; i < 4097; ++i) manyProperties += " P" + std::to_string(i) + "=\"1\"";
  manyProperties += "/></FIELDS>";
  const struct {
    std::string packet;
    const char* message;
  } cases[] = {
      {packet(ManyFields(1025, "i4"), ""), "die Tabelle ROWDATA hat mehr als 1024 Spalten"},
      {packet("<FIELDS><FIELD attrname=\"N\" fieldtype=\"nested\">" + ManyFields(1025, "r8") +
                  "<PARAMS/></FIELD></FIELDS>",
              ""),
       "die Tabelle N hat mehr als 1024 Spalten"},
      // 1000 columns and 3000 rows without a value: 48 MB of cells from 60 kB.
      {packet(ManyFields(1000, "r8"), repeated("<ROW/>", 3000)),
       "mehr als das 16-Fache ihrer Größe in der Datei (Tabelle ROWDATA mit 1000 Spalten"},
      {packet(ManyFields(1, "i4"), manyAttributes + "/>"), "mehr als 8192 Attribute in <ROW>"},
      {packet(manyProperties, ""), "mehr als 4096 Eigenschaften in <FIELD>"},
  };
  for (const auto& c : cases)
    EXPECT_NE(ReadError(c.packet).find(c.message), std::string::npos) << ReadError(c.packet);
  // Just inside the limits everything loads and writes back.
  const std::string wide = packet(ManyFields(1024, "i4"), repeated("<ROW c1023=\"5\"/>", 50));
  auto tree = ReadPacket(wide);
  EXPECT_EQ(tree->RootDef().ColumnCount(), 1024);
  EXPECT_EQ(tree->Root().Count(), 50);
  EXPECT_EQ(WritePacketToString(*ReadPacket(WritePacketToString(*tree, PacketMode::Utf8)), PacketMode::Utf8),
            WritePacketToString(*tree, PacketMode::Utf8));
}

TEST(Packet, ExtremeDoublesRoundTripAndAreWrittenSoThatTheyReadBack) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMin = std::numeric_limits<double>::min();          // smallest normal
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();  // smallest subnormal
  const struct {
    double value;
    const char* text;  // "" when only the round trip is checked
  } cases[] = {
      {kMax, "1.7976931348623157e+308"},
      {-kMax, "-1.7976931348623157e+308"},
      {std::nextafter(kMax, 0.0), "1.7976931348623155e+308"},
      {std::nextafter(std::nextafter(kMax, 0.0), 0.0), "1.797693134862315e+308"},  // 16 digits still fit
      {1e308, "1e+308"},
      {kMin, "2.225073858507201e-308"},
      {-kMin, "-2.225073858507201e-308"},
      {kTiny, "4.940656458412465e-324"},
      {-kTiny, "-4.940656458412465e-324"},
      {std::nextafter(kMin, 0.0), ""},  // largest subnormal
      {3 * kTiny, ""},
      {1e-320, ""},
  };
  for (const auto& c : cases) {
    auto tree = TreeOf(Column("F", FieldType::Float64, "r8"));
    tree->Root().AppendNew()->MutableCell(0) = Value::Float(c.value);
    const std::string first = WritePacketToString(*tree, PacketMode::Utf8);
    if (*c.text) {
      EXPECT_NE(first.find(std::string("F=\"") + c.text + "\""), std::string::npos) << first;
    }
    std::unique_ptr<Tree> back;
    ASSERT_NO_THROW(back = ReadPacket(first)) << first;
    const double read = back->Root().At(0)->Cell(0).RawFloat();
    // Rounding to 16 digits may move a value by less than its last digit; 17 digits are exact.
    EXPECT_NEAR(read, c.value, std::fabs(c.value) * 1e-15) << first;
    if (std::fabs(c.value) > 1.7976931348623154e308) {
      EXPECT_EQ(read, c.value) << first;
    }
    EXPECT_EQ(WritePacketToString(*back, PacketMode::Utf8), first);
  }
}

TEST(Packet, AnIntegerBeyondItsColumnTypeStopsTheWrite) {
  for (auto [type, name, value] : {std::tuple{FieldType::Int16, "i2", std::int64_t{32768}},
                                   std::tuple{FieldType::Int16, "i2", std::int64_t{-32769}},
                                   std::tuple{FieldType::Int32, "i4", std::int64_t{2147483648}}}) {
    auto tree = TreeOf(Column("N", type, name));
    tree->Root().AppendNew()->MutableCell(0) = Value::Int(value);
    try {
      WritePacketToString(*tree, PacketMode::Utf8);
      ADD_FAILURE() << value << " was written";
    } catch (const DatabaseError& e) {
      EXPECT_NE(
          std::string(e.what()).find("der Wert " + std::to_string(value) + " passt nicht in die Spalte N"),
          std::string::npos)
          << e.what();
    }
  }
}

TEST(Packet, EveryTruncationOfAPacketFailsCleanly) {
  const std::string golden = GoldenUtf8();
  for (std::size_t n = 0; n < golden.size(); ++n) {
    std::string message = ReadError(std::string_view(golden).substr(0, n));
    EXPECT_FALSE(message.empty()) << "prefix of " << n << " bytes was accepted";
  }
}

TEST(Packet, ChangeLogRowsAndElementColumnsAreRefused) {
  std::string rowState = ReadError(
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" "
      "fieldtype=\"i4\"/></FIELDS><PARAMS/>"
      "</METADATA><ROWDATA><ROW RowState=\"4\" A=\"1\"/></ROWDATA></DATAPACKET>");
  EXPECT_NE(rowState.find("Nicht unterstütztes Datenpaket"), std::string::npos) << rowState;
  EXPECT_NE(rowState.find("RowState"), std::string::npos) << rowState;
  std::string tagName = ReadError(
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD tagname=\"A\" "
      "fieldtype=\"i4\"/></FIELDS><PARAMS/>"
      "</METADATA><ROWDATA><ROW><A>1</A></ROW></ROWDATA></DATAPACKET>");
  EXPECT_NE(tagName.find("Nicht unterstütztes Datenpaket"), std::string::npos) << tagName;
  EXPECT_NE(tagName.find("tagname"), std::string::npos) << tagName;
  // A real column of that name is just a column.
  auto tree = ReadPacket(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"RowState\" fieldtype=\"i4\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW RowState=\"4\"/></ROWDATA></DATAPACKET>");
  EXPECT_EQ(tree->Root().At(0)->Cell(0).RawInt(), 4);
}

TEST(Packet, PacketWithoutDatapacketElementReads) {
  auto tree = ReadPacket(
      "<?xml version=\"1.0\"?>\n<METADATA><FIELDS><FIELD attrname=\"A\" "
      "fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA>"
      "\n<ROWDATA><ROW A=\"7\"/><ROW/></ROWDATA>\n");
  ASSERT_EQ(tree->Root().Count(), 2);
  EXPECT_EQ(tree->Root().At(0)->Cell(0).RawInt(), 7);
  EXPECT_TRUE(tree->Root().At(1)->Cell(0).IsNull());
  auto rowsOnly = ReadPacket("<ROWDATA/>");
  EXPECT_EQ(rowsOnly->RootDef().ColumnCount(), 0);
  EXPECT_EQ(rowsOnly->Root().Count(), 0);
}

// The digits of a row's r8 values are made before its texts are placed: each
// text is its own cell's, also where a cell holds another kind of value
// than the row before or is null, and after the rows of a nested table.
TEST(Packet, EveryR8CellGetsTheTextOfItsOwnValue) {
  auto inner = std::make_unique<TableDef>();
  inner->columns.push_back(Column("W", FieldType::Float64, "r8"));
  ColumnDef nested = Column("N", FieldType::Nested, "nested");
  nested.nested = std::move(inner);
  auto tree =
      TreeOf(Column("A", FieldType::Float64, "r8"), std::move(nested), Column("B", FieldType::Float64, "r8"));
  const struct {
    Value a, b, w;
  } rows[] = {{Value::Float(1.5), Value::Float(-0.25), Value::Float(7e-7)},
              {Value::Int(3), Value::Float(2.125), Value::Float(1e20)},
              {Value(), Value::Int(-4), Value::Float(0.0)},
              {Value::Float(0.1), Value(), Value::Float(-3.5)}};
  for (const auto& r : rows) {
    Row* row = tree->Root().AppendNew();
    row->MutableCell(0) = r.a;
    row->MutableCell(2) = r.b;
    row->NestedRows(1).AppendNew()->MutableCell(0) = r.w;
  }
  const std::string packet = WritePacketToString(*tree, PacketMode::Utf8);
  EXPECT_NE(packet.find("<ROW A=\"1.5\" B=\"-0.25\"><N><ROWN W=\"7e-07\"/></N></ROW>"
                        "<ROW A=\"3\" B=\"2.125\"><N><ROWN W=\"1e+20\"/></N></ROW>"
                        "<ROW B=\"-4\"><N><ROWN W=\"0\"/></N></ROW>"
                        "<ROW A=\"0.1\"><N><ROWN W=\"-3.5\"/></N></ROW>"),
            std::string::npos)
      << packet;
}

// Row attributes of names around the length up to which the writer copies
// a padded prefix (` name="` of 32 bytes) and beyond it, many rows long, so
// that some land at the end of the writer's buffer.
TEST(Packet, LongAttributeNamesAreWrittenWhole) {
  auto def = std::make_unique<TableDef>();
  for (std::size_t length : {1, 27, 28, 29, 30, 31, 40, 200})
    def->columns.push_back(Column(std::string(length, 'N') + std::to_string(length), FieldType::Int32, "i4"));
  Tree tree(std::move(def));
  const int columns = tree.RootDef().ColumnCount();
  for (int r = 0; r < 20000; ++r) {
    Row* row = tree.Root().AppendNew();
    for (int c = 0; c < columns; ++c) row->MutableCell(c) = Value::Int(r * columns + c);
  }
  const std::string packet = WritePacketToString(tree, PacketMode::Utf8, WriteTuning{0, 1});
  std::string row = "<ROW";
  for (int c = 0; c < columns; ++c)
    row += " " + tree.RootDef().Column(c).name + "=\"" + std::to_string(19999 * columns + c) + "\"";
  EXPECT_NE(packet.find(row + "/></ROWDATA>"), std::string::npos);
  auto back = ReadPacket(packet);
  ASSERT_EQ(back->Root().Count(), 20000);
  for (int r : {0, 7777, 19999})
    for (int c = 0; c < columns; ++c) EXPECT_EQ(back->Root().At(r)->Cell(c).RawInt(), r * columns + c);
}

TEST(Packet, AttributeNamesFollowTheNamingRules) {
  auto tree =
      TreeOf(Column("Gew (t)", FieldType::Float64, "r8"), Column("L\xC3\xA4nge", FieldType::Int32, "i4"),
             Column("Gew__t_", FieldType::Int32, "i4"), Column("1/x", FieldType::Int32, "i4"),
             Column("\xED\xA0\xBD", FieldType::Int32, "i4"));  // a lone surrogate: no UTF-8 name
  Row* row = tree->Root().AppendNew();
  row->MutableCell(0) = Value::Float(1.5);
  row->MutableCell(1) = Value::Int(2);
  row->MutableCell(2) = Value::Int(3);
  row->MutableCell(3) = Value::Int(4);
  std::string utf8 = WritePacketToString(*tree, PacketMode::Utf8);
  std::string plain = WritePacketToString(*tree, PacketMode::Plain);
  EXPECT_NE(utf8.find("<FIELD fieldname=\"Gew (t)\" attrname=\"Gew__t_\" fieldtype=\"r8\"/>"
                      "<FIELD attrname=\"L\xC3\xA4nge\" fieldtype=\"i4\"/>"
                      // the same attribute as an earlier column: the position form
                      "<FIELD fieldname=\"Gew__t_\" attrname=\"xF3\" fieldtype=\"i4\"/>"
                      "<FIELD fieldname=\"1/x\" attrname=\"__x\" fieldtype=\"i4\"/>"
                      "<FIELD fieldname=\"&#55357;\" attrname=\"xF5\" fieldtype=\"i4\"/>"),
            std::string::npos)
      << utf8;
  EXPECT_NE(utf8.find("<ROW Gew__t_=\"1.5\" L\xC3\xA4nge=\"2\" xF3=\"3\" __x=\"4\"/>"), std::string::npos)
      << utf8;
  EXPECT_NE(plain.find("<FIELD fieldname=\"L&#228;nge\" attrname=\"xF2\" fieldtype=\"i4\"/>"),
            std::string::npos)
      << plain;
  EXPECT_NE(plain.find("<ROW Gew__t_=\"1.5\" xF2=\"2\" xF3=\"3\" __x=\"4\"/>"), std::string::npos) << plain;
  for (const std::string& packet : {utf8, plain}) {
    auto back = ReadPacket(packet);
    ASSERT_EQ(back->RootDef().ColumnCount(), 5);
    EXPECT_EQ(back->RootDef().Column(0).name, "Gew (t)");
    EXPECT_EQ(back->RootDef().Column(1).name, "L\xC3\xA4nge");
    EXPECT_EQ(back->RootDef().Column(2).name, "Gew__t_");
    EXPECT_EQ(back->RootDef().Column(3).name, "1/x");
    EXPECT_EQ(back->RootDef().Column(4).name, "\xED\xA0\xBD");
    EXPECT_EQ(back->Root().At(0)->Cell(1).RawInt(), 2);
    EXPECT_EQ(back->Root().At(0)->Cell(3).RawInt(), 4);
  }
}
TEST(Packet, ProjectDatabaseRoundTripsWithItsStructure) {
  auto tree = MakeEmptyProjectTree();
  ProjectBuilder b(*tree);
  Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", Value::Text("Nordberg")}});
  Row& neigung = b.Add(project, "Neigung", {{"Name", Value::Text("N1")}, {"Xtot", Value::Float(612.4)}});
  b.Add(neigung, "NeigAbsch", {{"Xu", Value::Float(-25.3)}, {"Xo", Value::Float(1.0 / 3.0)}});
  Row& fall =
      b.Add(project, "SimulationsFall", {{"Name", Value::Text("Fall \xC3\xBC")}, {"Vab", Value::Float(1.4)}});
  const std::string utf8 = WritePacketToString(*tree, PacketMode::Utf8);
  // A simulation case without stored experiments holds an empty element.
  std::string caseRow = "<ROWSimulationsFall ID_Projekt=\"" +
                        std::to_string(ProjectBuilder::Id(project, "ID_Projekt")) +
                        "\" Name=\"Fall \xC3\xBC\" Vab=\"1.4\" ID_Simulationsfall=\"" +
                        std::to_string(ProjectBuilder::Id(fall, "ID_Simulationsfall")) +
                        "\"><SimFallResult/></ROWSimulationsFall>";
  EXPECT_NE(utf8.find(caseRow), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("<FIELD attrname=\"Version\" fieldtype=\"string.uni\" WIDTH=\"20\"/>"),
            std::string::npos);
  EXPECT_NE(utf8.find("Xo=\"0.3333333333333333\""), std::string::npos);
  auto back = ReadPacket(utf8);
  EXPECT_EQ(FindMissingColumn(back->RootDef()), "");
  EXPECT_EQ(WritePacketToString(*back, PacketMode::Utf8), utf8);
  const std::string plain = WritePacketToString(*back, PacketMode::Plain);
  EXPECT_NE(plain.find("Name=\"Fall &#252;\""), std::string::npos);
  EXPECT_EQ(WritePacketToString(*ReadPacket(plain), PacketMode::Utf8), utf8);
}

// ---- files -------------------------------------------------------------------------

// A tree large enough to span many read blocks: rows with texts and numbers
// and one memo larger than the reader's first window.
std::unique_ptr<Tree> LargeTree() {
  auto tree = TreeOf(Column("ID", FieldType::Int32, "i4"), Column("T", FieldType::Text, "string.uni"),
                     Column("V", FieldType::Float64, "r8"),
                     Column("M", FieldType::Memo, "bin.hex", {{"SUBTYPE", "WideText", "", false, false}}));
  for (int i = 0; i < 20000; ++i) {
    Row* row = tree->Root().AppendNew();
    row->MutableCell(0) = Value::Int(i);
    row->MutableCell(1) = Value::Text("Zeile " + std::to_string(i) + " \xC3\xA4<&>\"");
    row->MutableCell(2) = Value::Float(i / 7.0);
    if (i == 10000) {
      std::string memo;
      while (memo.size() < 3000000) memo += "Gleis \xE2\x82\xAC\r\n";
      row->MutableCell(3) = Value::Text(std::move(memo));
    }
  }
  return tree;
}

TEST(PacketFile, LargeFileRoundTripsThroughBlocks) {
  testing::TempDir dir;
  auto tree = LargeTree();
  for (PacketMode mode : {PacketMode::Utf8, PacketMode::Plain}) {
    const std::string expected = WritePacketToString(*tree, mode);
    ASSERT_GT(expected.size(), 4u << 20);
    const std::string file = dir.File("large.vlr");
    WritePacketFile(*tree, file, mode);
    EXPECT_EQ(ReadWholeFile(file), expected);
    auto back = ReadPacketFile(file);
    EXPECT_EQ(WritePacketToString(*back, mode), expected);
  }
}

TEST(PacketFile, InvalidUtf8FarIntoTheFileSwitchesTheWholeFileToAnsi) {
  testing::TempDir dir;
  auto tree = LargeTree();
  std::string bytes = WritePacketToString(*tree, PacketMode::Utf8);
  // One stray byte behind the first blocks, in the last row's text.
  std::size_t at = bytes.rfind("Zeile 19999 ");
  ASSERT_NE(at, std::string::npos);
  bytes.insert(at, "\xE4");
  const std::string file = dir.File("mixed.vlr");
  WriteFile(file, bytes);
  auto back = ReadPacketFile(file);
  EXPECT_EQ(back->Root().At(0)->Cell(1).RawText(), "Zeile 0 \xC3\x83\xC2\xA4<&>\"");
  EXPECT_EQ(back->Root().At(19999)->Cell(1).RawText(), "\xC3\xA4Zeile 19999 \xC3\x83\xC2\xA4<&>\"");
}

TEST(PacketFile, FailedWriteLeavesTheOldFileIntact) {
  testing::TempDir dir;
  const std::string file = dir.File("db.vlr");
  auto small = OneTextTree("alt");
  WritePacketFile(*small, file, PacketMode::Utf8);
  const std::string before = ReadWholeFile(file);

  // A file size limit makes the write fail half way, as a full disk would.
  std::string message;
  try {
    testing::ScopedFileSizeLimit limit(1 << 20);
    WritePacketFile(*LargeTree(), file, PacketMode::Utf8);
  } catch (const DatabaseError& e) {
    message = e.what();
  }

  EXPECT_NE(message.find("Die Datei \"" + file + "\" konnte nicht gespeichert werden"), std::string::npos)
      << message;
  EXPECT_EQ(message.find(".tmp"), std::string::npos) << message;  // never the temporary file
  EXPECT_EQ(ReadWholeFile(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "temporary file left";

  EXPECT_THROW(WritePacketFile(*small, dir.File("no/such/folder.vlr"), PacketMode::Utf8), DatabaseError);
}

// How loading `in` and writing the tree to `out` ended in a child process:
// exit code 0 (written), 1 (refused with a DatabaseError, `message`), 2 (out
// of memory), 3 (another exception), or minus the signal that ended it. The
// child's address space may grow by at most `extraBytes` (not under
// AddressSanitizer, whose shadow memory needs more), and a watchdog ends it
// after 60 s, so a load that blocks or runs away fails the test instead of
// hanging it.
struct ChildLoad {
  int status = 0;
  std::string message;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

std::int64_t VirtualSizeBytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmSize:", 0) == 0) return std::atoll(line.c_str() + 7) * 1024;
  return 0;
}

ChildLoad LoadInChild(const std::string& in, const std::string& out, std::int64_t extraBytes) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {-1000, "pipe"};
  const std::int64_t limit = VirtualSizeBytes() + extraBytes;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    // The alarm only ends a child that hangs; the sanitizer build reads the
    // large refused files several times slower than the normal build.
    ::alarm(kAddressSanitizer ? 300 : 60);
    if (!kAddressSanitizer) {
      // The bound is on the memory the reader takes, not on the address
      // space the allocator reserves for each thread of a load in chunks
      // (64 MB per arena, taken or not): one arena for all of them.
      ::mallopt(M_ARENA_MAX, 1);
      struct rlimit r {};
      r.rlim_cur = r.rlim_max = static_cast<rlim_t>(limit);
      ::setrlimit(RLIMIT_AS, &r);
    }
    int code = 3;
    std::string message;
    try {
      auto tree = ReadPacketFile(in);
      WritePacketFile(*tree, out, PacketMode::Utf8);
      code = 0;
    } catch (const DatabaseError& e) {
      code = 1;
      message = e.what();
    } catch (const std::bad_alloc&) {
      code = 2;
    } catch (...) {
    }
    if (!message.empty() && ::write(pipeFds[1], message.data(), message.size()) < 0) code = 3;
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  ChildLoad result;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
    result.message.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return result;
}

TEST(PacketFile, HostileFilesAreRefusedWithinBoundedMemoryAndLeaveNoOutput) {
  // Under the thread sanitizer the child's address space cannot be bounded
  // (its shadow memory), and unbounded the refused loads grew to tens of
  // gigabytes: the normal and the address sanitizer builds check the bound.
  if (kThreadSanitizer) GTEST_SKIP() << "no memory bound under the thread sanitizer";
  testing::TempDir dir;
  const std::string header = Utf8Header() + "<DATAPACKET Version=\"2.0\"><METADATA>";
  auto rowsOf = [](int n, const char* row) {
    std::string out;
    out.reserve(static_cast<std::size_t>(n) * std::strlen(row));
    for (int i = 0; i < n; ++i) out += row;
    return out;
  };
  struct Case {
    std::string name;
    std::string content;  // written as a regular file unless `special` makes the path
    std::string message;
    std::function<void(const std::string&)> special;
  };
  const std::string fifoPath = dir.File("fifo.vlr");
  std::vector<Case> cases = {
      // The worst structure seen: 100,000 columns and thousands of empty rows in 4 MB.
      {"wide.vlr",
       header + ManyFields(100000, "r8") + "<PARAMS/></METADATA><ROWDATA>" + rowsOf(3000, "<ROW/>") +
           "</ROWDATA></DATAPACKET>",
       "die Tabelle ROWDATA hat mehr als 1024 Spalten", nullptr},
      // Within the column limit: 1000 columns and 600,000 empty rows (4 MB, 10 GB of cells).
      {"empty-rows.vlr",
       header + ManyFields(1000, "r8") + "<PARAMS/></METADATA><ROWDATA>" + rowsOf(600000, "<ROW/>") +
           "</ROWDATA></DATAPACKET>",
       "mehr als das 16-Fache ihrer Größe in der Datei", nullptr},
      // A tag of 64 MB whose quote never closes.
      {"open-quote.vlr",
       header + "<FIELDS><FIELD attrname=\"T\" fieldtype=\"string.uni\" X=\"" + std::string(64 << 20, 'x'),
       "unerwartetes Dateiende in einem Element", nullptr},
      {"doctype.vlr", Utf8Header() + "<!DOCTYPE DATAPACKET><DATAPACKET/>", "DOCTYPE- und CDATA-Abschnitte",
       nullptr},
      {"nameless.vlr",
       header + "<FIELDS><FIELD attrname=\"\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>",
       "FIELD ohne Spaltennamen", nullptr},
      {"fifo.vlr", "", "\"" + fifoPath + "\" ist keine Datei",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"folder.vlr", "", " ist keine Datei", [](const std::string& p) { ASSERT_TRUE(EnsureDirectory(p)); }},
      {"link-to-fifo.vlr", "", " ist keine Datei",
       [&](const std::string& p) { ASSERT_EQ(::symlink(fifoPath.c_str(), p.c_str()), 0); }},
      {"no-packet.vlr", "Kein Datenpaket", "Mismatch in datapacket.", nullptr},
      // A project name of 48 MB in a column of 12 characters, in the second project row.
      {"wide-name.vlr",
       header +
           "<FIELDS><FIELD attrname=\"Projekten\" fieldtype=\"nested\"><FIELDS><FIELD "
           "attrname=\"ProjektName\" "
           "fieldtype=\"string.uni\" WIDTH=\"24\"/></FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA>"
           "<ROWDATA><ROW><Projekten><ROWProjekten ProjektName=\"Bahnhof S&#252;d\"/><ROWProjekten "
           "ProjektName=\"" +
           std::string(48 << 20, 'x') + "\"/></Projekten></ROW></ROWDATA></DATAPACKET>",
       "Der Text in Tabelle \"Projekten\", Spalte \"ProjektName\", Zeile 2 hat 50331648 Zeichen; die Spalte "
       "erlaubt "
       "höchstens 12.",
       nullptr},
  };
  // The 64 MB tag once (not three times), and room for the program's own needs.
  const std::int64_t kExtra = 128 << 20;
  for (const Case& c : cases) {
    const std::string in = dir.File(c.name), out = dir.File("out-" + c.name);
    if (c.special)
      c.special(in);
    else
      WriteFile(in, c.content);
    const ChildLoad r = LoadInChild(in, out, kExtra);
    EXPECT_EQ(r.status, 1) << c.name << " (2: out of memory, negative: a signal)";
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.name << ": " << r.message;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    if (!c.special) {
      EXPECT_EQ(std::filesystem::file_size(in), c.content.size()) << c.name;
      EXPECT_TRUE(ReadWholeFile(in) == c.content) << c.name << " was changed";
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifoPath));
  // The same child loads and writes a sound file within the same limit.
  auto tree = MakeEmptyProjectTree();
  WritePacketFile(*tree, dir.File("sound.vlr"), PacketMode::Utf8);
  const ChildLoad sound = LoadInChild(dir.File("sound.vlr"), dir.File("out-sound.vlr"), kExtra);
  EXPECT_EQ(sound.status, 0) << sound.message;
  EXPECT_EQ(ReadWholeFile(dir.File("out-sound.vlr")), ReadWholeFile(dir.File("sound.vlr")));
}

TEST(PacketFile, MissingFileIsADatabaseError) {
  testing::TempDir dir;
  try {
    ReadPacketFile(dir.File("fehlt.vlr"));
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("fehlt.vlr"), std::string::npos) << e.what();
  }
  EXPECT_THROW(ReadPacketFile(dir.Path()), DatabaseError);
}

TEST(PacketFile, VersionProbeReadsOnlyTheFirstRow) {
  const std::string meta =
      "<METADATA><FIELDS><FIELD attrname=\"Info_Code\" fieldtype=\"i4\"/><FIELD attrname=\"Version\" "
      "fieldtype=\"string.uni\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>";
  const struct {
    std::string content;
    const char* version;
  } cases[] = {
      {Utf8Header() + "<DATAPACKET Version=\"2.0\">" + meta +
           "<ROWDATA><ROW Info_Code=\"1\" Version=\"17\"/></ROWDATA></DATAPACKET>",
       "17"},
      {"\xEF\xBB\xBF<DATAPACKET>" + meta +
           "<ROWDATA><ROW Version=\"1.05\"/><ROW Version=\"3\"/></ROWDATA></DATAPACKET>",
       "1.05"},
      {"<DATAPACKET>" + meta + "<ROWDATA><ROW Version=\"1&#46;05\"/></ROWDATA></DATAPACKET>", "1.05"},
      // A file that does not load (element columns, change-log rows) still tells its version.
      {"<DATAPACKET><METADATA><FIELDS><FIELD tagname=\"Version\" fieldtype=\"i4\"/></FIELDS></METADATA>"
       "<ROWDATA><ROW RowState=\"4\" Version=\"16\"><Version>16</Version></ROW></ROWDATA></DATAPACKET>",
       "16"},
      // Nothing behind the first row is read.
      {"<DATAPACKET>" + meta + "<ROWDATA><ROW Version=\"17\"><Projekten><ROWProjekten broken", "17"},
      {"<METADATA/><ROWDATA><ROW Version=\"14\"/></ROWDATA>", "14"},
      {"<DATAPACKET>" + meta + "<ROWDATA/></DATAPACKET>", ""},
      {"<DATAPACKET>" + meta + "</DATAPACKET>", ""},
      {"<DATAPACKET>" + meta + "<ROWDATA><ROW Info_Code=\"1\"/></ROWDATA></DATAPACKET>", ""},
      {"<DATAPACKET>" + meta + "<ROWDATA><ROWX Version=\"9\"/></ROWDATA></DATAPACKET>", ""},
      {"<DATAPACKET><ROWDATA><ROW Version=\"", ""},
      {"Kein Datenpaket", ""},
      {"", ""},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    WriteFile(dir.File("v.vlr"), c.content);
    EXPECT_EQ(ReadPacketVersion(dir.File("v.vlr")), c.version) << c.content;
  }
  EXPECT_EQ(ReadPacketVersion(dir.File("fehlt.vlr")), "");
  EXPECT_EQ(ReadPacketVersion(dir.Path()), "");
}

// ---- rows of long tables in chunks -------------------------------------------------

// Reads `bytes` and tells the packet written back, or the error.
std::string Outcome(std::string_view bytes, const ReadTuning& tuning) {
  try {
    return "tree " + WritePacketToString(*ReadPacket(bytes, tuning), PacketMode::Utf8);
  } catch (const DatabaseError& e) {
    return std::string("error ") + e.what();
  }
}

// How many rows of `list` and of the lists nested in them do not name the
// list that holds them as their owner, or whose nested lists do not name
// the row.
int RowsOwnedElsewhere(const RowList& list) {
  int wrong = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const Row& row = *list.At(i);
    wrong += row.Owner() != &list;
    for (int c = 0; c < list.Def().ColumnCount(); ++c) {
      if (list.Def().Column(c).type != FieldType::Nested) continue;
      const RowList& nested = row.NestedRows(c);
      wrong += nested.OwnerRow() != &row;
      wrong += RowsOwnedElsewhere(nested);
    }
  }
  return wrong;
}

ReadTuning RowByRow() {
  ReadTuning t;
  t.chunkBytes = 0;
  return t;
}

// Tunings that cut a few kilobytes of rows into many chunks, on 2 to 5 threads.
std::vector<ReadTuning> SmallChunks() {
  std::vector<ReadTuning> all;
  for (auto [bytes, threads] : {std::pair<std::size_t, int>{64, 2}, {97, 3}, {300, 4}, {1500, 5}}) {
    ReadTuning t;
    t.chunkBytes = bytes;
    t.threads = threads;
    all.push_back(t);
  }
  return all;
}

// Two owners, each with a nested step table of plain rows (numbers, texts
// with references and non-ASCII letters), between rows blanks and a
// comment, and the text of a row's start tag inside a value and a comment,
// where a cut must not be taken as a row's start.
std::string StepsPacket(const std::string& header) {
  std::string p =
      header +
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"Steps\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"S\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"V\" fieldtype=\"r8\"/><FIELD attrname=\"T\" fieldtype=\"string.uni\" "
      "WIDTH=\"200\"/></FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>";
  for (int owner = 1; owner <= 2; ++owner) {
    p += "<ROW ID=\"" + std::to_string(owner) + "\"><Steps>";
    for (int i = 0; i < 400; ++i) {
      p += "<ROWSteps S=\"" + std::to_string(i) + "\" V=\"" + std::to_string(i * 0.25) + "\"";
      if (i % 7 == 0) p += " T=\"Weiche &amp; Gleis \xC3\xA4&#8364;\"";
      if (i == 123) p += " T=\"<ROWSteps S=&quot;1&quot;/>\"";  // '<' unescaped: read as it stands
      p += "/>";
      if (i % 50 == 0) p += "\n  ";
      if (i == 200) p += "<!-- <ROWSteps S=\"9\"/> -->";
    }
    p += "</Steps></ROW>";
  }
  return p + "</ROWDATA></DATAPACKET>";
}

TEST(PacketChunks, ReadingInChunksGivesTheTreeOfReadingRowByRow) {
  for (const std::string& header : {Utf8Header(), PlainHeader()}) {
    const std::string bytes = StepsPacket(header);
    const std::string expected = Outcome(bytes, RowByRow());
    ASSERT_EQ(expected.rfind("tree ", 0), 0u) << expected;
    EXPECT_NE(expected.find("T=\"&lt;ROWSteps S=&quot;1&quot;/&gt;\""), std::string::npos);
    for (const ReadTuning& t : SmallChunks()) {
      EXPECT_EQ(Outcome(bytes, t), expected) << header << " chunks of " << t.chunkBytes;
      // Rows read on a helper thread are moved to their list: they belong to it.
      EXPECT_EQ(RowsOwnedElsewhere(ReadPacket(bytes, t)->Root()), 0) << " chunks of " << t.chunkBytes;
    }
  }
}

// Every damage of a byte in or around a long table is reported as reading row
// by row reports it (the same message and byte offset), or reads to the same tree.
TEST(PacketChunks, ADamagedTableFailsAsReadRowByRow) {
  const std::string good = StepsPacket(Utf8Header());
  const std::size_t from = good.find("<Steps>"), to = good.rfind("</ROWDATA>");
  std::mt19937 random(33);
  int errors = 0;
  for (int i = 0; i < 300; ++i) {
    std::string bytes = good;
    const std::size_t at = from + random() % (to - from);
    switch (i % 6) {
      case 0:
        bytes[at] = '<';
        break;
      case 1:
        bytes[at] = '"';
        break;
      case 2:
        bytes[at] = '&';
        break;
      case 3:
        bytes[at] = 'x';
        break;
      case 4:
        bytes.erase(at, 1);
        break;
      case 5:
        bytes.resize(at);
        break;
    }
    const std::string expected = Outcome(bytes, RowByRow());
    errors += expected.rfind("error ", 0) == 0;
    for (const ReadTuning& t : SmallChunks())
      ASSERT_EQ(Outcome(bytes, t), expected) << "damage " << i << " at " << at;
  }
  EXPECT_GT(errors, 150);
}

// A table of empty rows that takes more memory than the file allows is
// refused at the same row as when read row by row.
TEST(PacketChunks, TheMemoryBoundStopsAtTheSameRow) {
  std::string bytes = Utf8Header() + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  for (int c = 0; c < 1000; ++c) bytes += "<FIELD attrname=\"C" + std::to_string(c) + "\" fieldtype=\"i4\"/>";
  bytes += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  for (int r = 0; r < 3000; ++r) bytes += "<ROW/>";
  bytes += "</ROWDATA></DATAPACKET>";
  const std::string expected = Outcome(bytes, RowByRow());
  ASSERT_NE(expected.find("Arbeitsspeicher"), std::string::npos) << expected;
  for (ReadTuning t : SmallChunks()) {
    t.chunkBytes *= 16;
    EXPECT_EQ(Outcome(bytes, t), expected);
  }
}

// From a file the rows are cut within the reader's window and every refill
// lands where it lands when reading row by row.
TEST(PacketChunks, AFileReadsInChunksAcrossItsBlocks) {
  testing::TempDir dir;
  auto tree = LargeTree();
  const std::string file = dir.File("large.vlr");
  WritePacketFile(*tree, file, PacketMode::Utf8);
  const std::string expected = WritePacketToString(*tree, PacketMode::Utf8);
  for (const ReadTuning& t : SmallChunks()) {
    ReadTuning larger = t;
    larger.chunkBytes *= 100;
    auto read = ReadPacketFile(file, larger);
    EXPECT_EQ(WritePacketToString(*read, PacketMode::Utf8), expected);
    EXPECT_EQ(RowsOwnedElsewhere(read->Root()), 0);
  }
}

// Read on several threads, a file is read ahead a window at a time: a
// damage, a byte that is no UTF-8 and an end inside a sequence count as they
// count when the file is read on one thread (a packet with a byte that is no
// UTF-8 anywhere is read, and fails, as Windows-1252 text).
TEST(PacketChunks, AFileReadAheadFailsAndSwitchesEncodingAsReadOnOneThread) {
  testing::TempDir dir;
  const std::string good = WritePacketToString(*LargeTree(), PacketMode::Utf8);
  const std::size_t n = good.size();
  struct Damage {
    std::size_t at;
    const char* bytes;
  };
  const std::vector<std::vector<Damage>> cases = {
      {{n / 3, "\xFF"}},
      {{n / 40, "<"}, {n / 3, "\xFF"}},     // an error windows before the invalid byte
      {{n / 3, "\xFF"}, {n / 3 + 900, "<"}},  // the error in the same window
      {{n / 3, "\xFF"}, {n - 40, "<"}},       // and far behind it
      {{n / 5, "\x80"}, {n / 5 + 64, "\""}},
  };
  auto outcome = [&](const std::string& file, const ReadTuning& tuning) {
    try {
      return "tree " + WritePacketToString(*ReadPacketFile(file, tuning), PacketMode::Utf8);
    } catch (const DatabaseError& e) {
      return std::string("error ") + e.what();
    }
  };
  ReadTuning two;
  two.threads = 2;
  int errors = 0;
  for (std::size_t i = 0; i <= cases.size(); ++i) {
    std::string bytes = good;
    if (i < cases.size()) {
      for (const Damage& d : cases[i]) bytes.replace(d.at, std::strlen(d.bytes), d.bytes);
    } else {
      // The end cut inside the two bytes of an "ä".
      bytes.resize(bytes.rfind("\xC3\xA4") + 1);
    }
    const std::string file = dir.File("damaged.vlr");
    WriteFile(file, bytes);
    const std::string expected = outcome(file, RowByRow());
    errors += expected.rfind("error ", 0) == 0;
    EXPECT_EQ(outcome(file, two), expected) << "case " << i;
  }
  EXPECT_GE(errors, 4);
}

// A packet declared as UTF-8 is UTF-8 only when all of its text is: when it
// fails to read, it fails as Windows-1252 text if any byte, before or behind
// the fault, is no valid UTF-8, on one thread and on two, however far apart
// the two are. Sequences cut by the boundaries of what is read at a time
// (256 KiB on one thread, the window of 2 MiB read ahead on two) count as a
// whole.
TEST(PacketFile, AFaultyPacketFailsAsWindows1252WhenAnyByteOfItIsNoUtf8) {
  constexpr std::size_t kPiece = 256 << 10;
  std::string good = Utf8Header() +
                     "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
                     "<FIELD attrname=\"T\" fieldtype=\"string.uni\" WIDTH=\"2000\"/></FIELDS><PARAMS/>"
                     "</METADATA><ROWDATA>";
  for (int id = 0; good.size() < 6'000'000; ++id)
    good += "<ROW ID=\"" + std::to_string(id) + "\" T=\"" + std::string(1000, 'x') + "\"/>";
  good += "</ROWDATA></DATAPACKET>";
  const std::size_t n = good.size();
  // An element no table has, with a name beyond ASCII: the message shows
  // the name as the encoding reads it.
  const std::string element = "\"/><Z\xC3\xA4hler/><ROW T=\"";
  struct Damage {
    std::size_t at;
    std::string bytes;
  };
  const std::string utf8Error = "Z\xC3\xA4hler";
  const std::string ansiError = "Z\xC3\x83\xC2\xA4hler";
  const struct {
    const char* what;
    std::vector<Damage> damages;
    const std::string& name;  // of the element in the message
  } cases[] = {
      {"the error alone", {{5000, element}}, utf8Error},
      {"invalid far behind the error", {{5000, element}, {n / 2, "\xFF"}}, ansiError},
      {"invalid in the same piece", {{5000, element}, {kPiece - 5000, "\xFF"}}, ansiError},
      {"invalid before the error", {{5000, "\xFF"}, {n / 2, element}}, ansiError},
      {"invalid just before the error, far in", {{n - 9000, "\x80"}, {n - 5000, element}}, ansiError},
      {"valid sequences cut at the boundaries behind the error",
       {{5000, element},
        {kPiece - 1, "\xC3\xA4"},
        {3 * kPiece - 2, "\xF0\x9F\x98\x80"},
        {(2u << 20) - 1, "\xE2\x82\xAC"}},
       utf8Error},
      {"valid sequences cut at the boundaries before the error",
       {{kPiece - 1, "\xC3\xA4"}, {(2u << 20) - 2, "\xF0\x9F\x98\x80"}, {(2u << 20) + 5000, element}},
       utf8Error},
      {"a sequence cut short at a boundary behind the error",
       {{5000, element}, {kPiece - 1, "\xC3x"}},
       ansiError},
      {"a sequence cut short at the window's end behind the error",
       {{5000, element},
        {(2u << 20) - 2,
         "\xF0\x9F"
         "x"}},
       ansiError},
      {"the file ends inside a sequence behind the error", {{5000, element}, {n - 1, "\xC3"}}, ansiError},
  };
  testing::TempDir dir;
  ReadTuning two;
  two.threads = 2;
  auto outcome = [](const std::function<std::unique_ptr<Tree>()>& read) {
    try {
      return "tree " + WritePacketToString(*read(), PacketMode::Utf8);
    } catch (const DatabaseError& e) {
      return std::string("error ") + e.what();
    }
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    std::size_t elementAt = 0;
    for (const Damage& d : c.damages) {
      // Every damage replaces letters of a text.
      ASSERT_LE(d.at + d.bytes.size(), n) << c.what;
      if (d.at + d.bytes.size() < n) {
        ASSERT_EQ(good.substr(d.at - 1, d.bytes.size() + 2), std::string(d.bytes.size() + 2, 'x')) << c.what;
      }
      bytes.replace(d.at, d.bytes.size(), d.bytes);
      if (d.bytes == element) elementAt = d.at + 3;
    }
    const std::string expected = "error Ungültiges Datenpaket (Byte " + std::to_string(elementAt) +
                                 "): unerwartetes Element <" + c.name +
                                 "> in <ROWDATA>, erwartet wurde <ROW>";
    const std::string file = dir.File("faulty.vlr");
    WriteFile(file, bytes);
    EXPECT_EQ(outcome([&] { return ReadPacketFile(file, RowByRow()); }), expected)
        << c.what << ", one thread";
    EXPECT_EQ(outcome([&] { return ReadPacketFile(file, two); }), expected) << c.what << ", two threads";
    EXPECT_EQ(outcome([&] { return ReadPacket(bytes); }), expected) << c.what << ", from memory";
  }
}

// ---- rows read straight from the window ------------------------------------------

ReadTuning GeneralLexer() {
  ReadTuning t = RowByRow();
  t.quickRows = false;
  return t;
}

// A table with every kind of column (a nested one, a width, a name with
// letters beyond ASCII, a name the lexer cannot read as written) and the
// rows `rows` between two plain ones.
std::string QuickRowsPacket(const std::string& header, const std::string& rows) {
  return header +
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"S\" fieldtype=\"i2\"/><FIELD attrname=\"V\" fieldtype=\"r8\"/>"
         "<FIELD attrname=\"T\" fieldtype=\"string.uni\" WIDTH=\"20\"/>"
         "<FIELD attrname=\"O\" fieldtype=\"dateTime\"/><FIELD attrname=\"Gr&#246;&#223;e\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"A B\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"Steps\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
         "</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>"
         "<ROW ID=\"1\" S=\"2\" V=\"0.5\" T=\"a\"/>" +
         rows + "<ROW ID=\"9\" V=\"12.34567890123456\"/></ROWDATA></DATAPACKET>";
}

// Rows the quick read takes, leaves to the general lexer or refuses: each
// reads to the tree, or fails with the message and byte offset, of the
// general lexer, in both text modes.
TEST(PacketQuickRows, EveryRowReadsAsTheGeneralLexerReadsIt) {
  const std::string rows[] = {
      "<ROW ID=\"3\" S=\"4\" V=\"-25.23129578238892\" T=\"x\" O=\"2024-01-01T00:00:00\"/>",
      "<ROW V=\"2.5\" ID=\"3\"/>",  // columns out of order
      "<ROW T=\"b\" V=\"1\"/>",
      "<ROW/>",
      "<ROW></ROW>",
      "<ROW ID=\"1\"></ROW>",
      "<ROW id=\"1\"/>",  // names are compared exactly
      "<ROW ID=\"1\" ID=\"2\"/>",
      "<ROW ID=\"1\" S=\"2\" ID=\"3\"/>",
      "<ROW ID=\"1\" V=\"2\" S=\"3\" V=\"4\"/>",
      "<ROW X=\"1\"/>",
      "<ROW RowState=\"4\" ID=\"1\"/>",
      "<ROW ID=\"1\" RowState=\"4\"/>",
      "<ROW  ID=\"1\"/>",
      "<ROW\tID=\"1\"/>",
      "<ROW\nID=\"1\" S=\"2\"/>",
      "<ROW ID =\"1\"/>",
      "<ROW ID= \"1\"/>",
      "<ROW ID=\"1\" />",
      "<ROW ID=\"1\"/ >",
      "<ROW ID='1' S='2'/>",
      "<ROW ID=\"1'/>",
      "<ROW ID=\"1\"S=\"2\"/>",
      "<ROW ID=\"1\" S/>",
      "<ROW ID=\"1\" =\"2\"/>",
      "<ROWX ID=\"1\"/>",
      "<ROW ID=\"1\"",
      "<ROW ID=\"1>",
      "<ROW V=\"+1.5\"/>",
      "<ROW V=\"+-1.5\"/>",
      "<ROW V=\"-\"/>",
      "<ROW V=\"1e400\"/>",
      "<ROW V=\"1e-400\"/>",
      "<ROW V=\"4.9e-324\"/>",
      "<ROW V=\"abc\"/>",
      "<ROW V=\"1&#46;5\"/>",
      "<ROW V=\" 1\"/>",
      "<ROW V=\"\"/>",
      "<ROW V=\"inf\"/>",
      "<ROW V=\"nan\"/>",
      "<ROW V=\"-0\"/>",
      "<ROW V=\"1.\"/>",
      "<ROW V=\".5\"/>",
      "<ROW V=\"12345678901234567890123.5\"/>",
      "<ROW V=\"0.000000000000000000000000000001\"/>",
      "<ROW S=\"32767\"/>",
      "<ROW S=\"-32768\"/>",
      "<ROW S=\"32768\"/>",
      "<ROW S=\"-32769\"/>",
      "<ROW ID=\"2147483647\"/>",
      "<ROW ID=\"2147483648\"/>",
      "<ROW ID=\"-2147483648\"/>",
      "<ROW ID=\"+7\"/>",
      "<ROW ID=\"007\"/>",
      "<ROW ID=\"-0\"/>",
      "<ROW ID=\"1.5\"/>",
      "<ROW ID=\"1234567890\"/>",
      "<ROW ID=\"&#49;\"/>",
      "<ROW T=\"&amp;x\"/>",
      "<ROW T=\"&bogus;\"/>",
      "<ROW T=\"\xC3\xA4\xE2\x82\xAC\"/>",
      "<ROW T=\"<\"/>",
      "<ROW T=\"aaaaaaaaaaaaaaaaaaaa\"/>",   // 20 characters: as wide as the column
      "<ROW T=\"aaaaaaaaaaaaaaaaaaaaa\"/>",  // 21: too wide
      "<ROW T=\"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\"/>",
      "<ROW O=\"\"/>",
      "<ROW Steps=\"1\"/>",
      "<ROW Gr\xC3\xB6\xC3\x9F" "e=\"1\"/>",
      "<ROW A B=\"1\"/>",
      "<ROW Gr\xC3\xB6\xC3\x9F" "e=\"1\" A B=\"2\"/>",  // the column after the last one: no name either
      "<ROW ID=\"1\" S=\"2\"/><ROW S=\"1\" S=\"2\"/>",  // the last row's order guesses a repeat
      "<ROW ID=\"1\" T=\"2\"/><ROW ID=\"1\" V=\"2\" T=\"3\"/><ROW T=\"1\" ID=\"2\"/>",
      "<ROW ID=\"5\"><Steps><ROWSteps N=\"1\"/><ROWSteps N=\"2\"></ROWSteps></Steps></ROW>",
      "<ROW ID=\"5\"><Steps/><Steps/></ROW>",
      "<ROW ID=\"5\"><X/></ROW>",
      "<ROW ID=\"5\"><ID/></ROW>",
      "<ROW ID=\"5\"><Steps><ROWSteps N=\"x\"/></Steps></ROW>",
      "<ROW ID=\"5\"></ROWX>",
  };
  int trees = 0, errors = 0;
  for (const std::string& header : {Utf8Header(), PlainHeader()}) {
    for (const std::string& row : rows) {
      const std::string bytes = QuickRowsPacket(header, row);
      const std::string expected = Outcome(bytes, GeneralLexer());
      EXPECT_EQ(Outcome(bytes, RowByRow()), expected) << row;
      for (const ReadTuning& t : SmallChunks()) EXPECT_EQ(Outcome(bytes, t), expected) << row;
      (expected.rfind("tree ", 0) == 0 ? trees : errors) += 1;
    }
  }
  // Both kinds of outcome are met (the cases are no mere agreement on failing).
  EXPECT_GT(trees, 50);
  EXPECT_GT(errors, 50);
}

// The column of each attribute is guessed from the row before; rows that
// leave columns out, add them, or change their order mid-table read to
// their own values.
TEST(PacketQuickRows, RowsThatChangeTheirAttributesMidTableKeepTheirValues) {
  std::string rows;
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 5) {
      case 0: rows += "<ROW ID=\"" + n + "\" S=\"" + n + "\" V=\"" + n + ".25\"/>"; break;
      case 1: rows += "<ROW ID=\"" + n + "\" V=\"" + n + ".5\"/>"; break;
      case 2: rows += "<ROW S=\"" + n + "\" V=\"" + n + ".75\" T=\"t" + n + "\"/>"; break;
      case 3: rows += "<ROW T=\"u" + n + "\" ID=\"" + n + "\"/>"; break;
      case 4: rows += "<ROW V=\"" + n + "\" ID=\"" + n + "\" S=\"" + n + "\" T=\"v" + n + "\"/>"; break;
    }
  }
  const std::string bytes = QuickRowsPacket(Utf8Header(), rows);
  const auto tree = ReadPacket(bytes, RowByRow());
  const RowList& list = tree->Root();
  ASSERT_EQ(list.Count(), 42);
  for (int i = 0; i < 40; ++i) {
    const Row& row = *list.At(i + 1);
    const int shape = i % 5;
    const bool hasId = shape != 2, hasS = shape == 0 || shape == 2 || shape == 4, hasV = shape != 3;
    const bool hasT = shape >= 2;
    EXPECT_EQ(row.Cell(0).IsNull(), !hasId) << i;
    if (hasId) {
      EXPECT_EQ(row.Cell(0).RawInt(), i);
    }
    EXPECT_EQ(row.Cell(1).IsNull(), !hasS) << i;
    if (hasS) {
      EXPECT_EQ(row.Cell(1).RawInt(), i);
    }
    EXPECT_EQ(row.Cell(2).IsNull(), !hasV) << i;
    if (hasV) {
      EXPECT_EQ(row.Cell(2).RawFloat(), i + (shape == 0 ? 0.25 : shape == 1 ? 0.5 : shape == 2 ? 0.75 : 0));
    }
    EXPECT_EQ(row.Cell(3).IsNull(), !hasT) << i;
    if (hasT) {
      EXPECT_EQ(row.Cell(3).RawText(), std::string(shape == 2 ? "t" : shape == 3 ? "u" : "v") + std::to_string(i));
    }
  }
  EXPECT_EQ(Outcome(bytes, RowByRow()), Outcome(bytes, GeneralLexer()));
}

// Every damage of a byte among such rows is reported as the general lexer
// reports it, or reads to the same tree.
TEST(PacketQuickRows, ADamagedRowFailsAsTheGeneralLexerFailsIt) {
  std::string rows;
  for (int i = 0; i < 30; ++i)
    rows += "<ROW ID=\"" + std::to_string(i) + "\" S=\"-" + std::to_string(i) + "\" V=\"" +
            std::to_string(i * 1.0625) + "e-3\" T=\"&quot;t\xC3\xA4" + std::to_string(i) + "\"" +
            (i % 3 == 0 ? " O=\"x\"/>" : "><Steps><ROWSteps N=\"7\"/></Steps></ROW>");
  const std::string good = QuickRowsPacket(Utf8Header(), rows);
  const std::size_t from = good.find("<ROWDATA>"), to = good.rfind("</ROWDATA>");
  std::mt19937 random(91);
  const char damages[] = {'<', '>', '"', '\'', '&', ' ', '/', '=', 'x', '+', '-', '.', 'e', '9', '\xC3', '\t'};
  int errors = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string bytes = good;
    const std::size_t at = from + random() % (to - from);
    if (i % 17 == 0)
      bytes.erase(at, 1);
    else
      bytes[at] = damages[random() % sizeof damages];
    const std::string expected = Outcome(bytes, GeneralLexer());
    errors += expected.rfind("error ", 0) == 0;
    ASSERT_EQ(Outcome(bytes, RowByRow()), expected) << "damage " << i << " at " << at;
  }
  EXPECT_GT(errors, 500);
}

// ---- rows of long tables written in pieces -----------------------------------------

WriteTuning WriteRowByRow() {
  WriteTuning t;
  t.pieceRows = 0;
  return t;
}

// Tunings that cut tables of a few hundred rows into many pieces, on 2 to 5 threads.
std::vector<WriteTuning> SmallPieces() {
  std::vector<WriteTuning> all;
  for (auto [rows, threads] : {std::pair<std::size_t, int>{1, 2}, {7, 3}, {64, 4}, {150, 5}}) {
    WriteTuning t;
    t.pieceRows = rows;
    t.threads = threads;
    all.push_back(t);
  }
  return all;
}

// The bytes of writing in pieces are those of writing row by row, in both
// modes, for nested step tables and for the long root table (a memo of 3 MB,
// larger than the writer's buffer, in one of its rows).
TEST(PacketPieces, WritingInPiecesGivesTheBytesOfWritingRowByRow) {
  const auto steps = ReadPacket(StepsPacket(Utf8Header()));
  const auto large = LargeTree();
  for (const Tree* tree : {steps.get(), large.get()})
    for (PacketMode mode : {PacketMode::Utf8, PacketMode::Plain}) {
      const std::string expected = WritePacketToString(*tree, mode, WriteRowByRow());
      for (const WriteTuning& t : SmallPieces())
        ASSERT_EQ(WritePacketToString(*tree, mode, t), expected) << "pieces of " << t.pieceRows;
    }
}

// A number beyond its column's type stops the write with the message of
// writing row by row, wherever it stands in a piece; the sink sees no byte
// from another thread.
TEST(PacketPieces, AFailingPieceStopsTheWriteAsRowByRow) {
  class ThreadCheckingSink final : public Sink {
   public:
    void Write(std::string_view bytes) override {
      if (std::this_thread::get_id() != caller) ++foreign;
      total += bytes.size();
    }
    std::thread::id caller = std::this_thread::get_id();
    int foreign = 0;
    std::size_t total = 0;
  };
  auto message = [](const Tree& tree, const WriteTuning& t) {
    ThreadCheckingSink sink;
    try {
      WritePacket(tree, sink, PacketMode::Utf8, t);
      return std::string("written");
    } catch (const DatabaseError& e) {
      EXPECT_EQ(sink.foreign, 0);
      return std::string(e.what());
    }
  };
  for (int bad : {0, 6, 7, 63, 64, 299, 599}) {
    auto tree = TreeOf(Column("N", FieldType::Int16, "i2"));
    for (int i = 0; i < 600; ++i)
      tree->Root().AppendNew()->MutableCell(0) = Value::Int(i == bad ? 40000 + i : i);
    const std::string expected = message(*tree, WriteRowByRow());
    ASSERT_NE(expected.find("der Wert " + std::to_string(40000 + bad)), std::string::npos) << expected;
    for (const WriteTuning& t : SmallPieces()) EXPECT_EQ(message(*tree, t), expected) << "row " << bad;
  }
}

}  // namespace
}  // namespace vel::data
