/*
 * Checks the result exports against golden files in the report test data for each choice group,
 * with and without a step range and with both decimal separators. Further tests check single
 * properties: the RTF frame and section order, reading the RTF back through RtfReader, the
 * trimming of stored protocol texts, text escaping, the ".exc" row layout and the export dialog
 * helpers. Every test builds its data from SampleExperiment, so the golden files and the literal
 * expected cells depend on that sample.
 */
#include "runs/report/result_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/file_ops.h"
#include "platform/rtf.h"
#include "runs/report/report_test_fixture.h"
#include "testing/test_support.h"

namespace vel::report {
namespace {

using testing::SampleExperiment;

// Compares `bytes` with the golden file testdata/report/<name>; with
// VEL_UPDATE_GOLDEN set, writes the file instead.
void ExpectGolden(const std::string& bytes, const std::string& name) {
  const std::string path = vel::testing::TestDataDir() + "report/" + name;
  if (std::getenv("VEL_UPDATE_GOLDEN") != nullptr) {
    WriteFileAtomically(path, bytes);
    return;
  }
  std::string golden;
  // A missing or unreadable golden file is recorded as a non-fatal failure, and the caller goes on
  // with its next case.
  try {
    golden = ReadWholeFile(path);
  } catch (const std::exception& ex) {
    ADD_FAILURE() << ex.what();
    return;
  }
  if (golden == bytes) return;
  // Finds the first differing byte, or the shorter length when one text is a prefix of the other.
  // It then shows 80 bytes of both, starting 40 before it: a difference at byte 100 shows bytes 60
  // to 139, and near the start the window begins at 0.
  std::size_t at = 0;
  while (at < golden.size() && at < bytes.size() && golden[at] == bytes[at]) ++at;
  ADD_FAILURE() << name << " differs from byte " << at << ": golden \""
                << golden.substr(at > 40 ? at - 40 : 0, 80) << "\", written \""
                << bytes.substr(at > 40 ? at - 40 : 0, 80) << "\"";
}

// The first field is the decimal separator, as the read-back test's d shows: kPoint writes "2.25"
// and kComma writes "2,25".
const FormatSettings kPoint{".", ","};
const FormatSettings kComma{",", "."};

// Ticks only the listed export choices; every other entry stays false in the value-initialized
// array.
TExportAuswahl Only(std::initializer_list<int> sections) {
  TExportAuswahl a{};
  for (int s : sections) a[static_cast<std::size_t>(s)] = true;
  return a;
}

TExportAuswahl AllInputSections() {
  TExportAuswahl a{};
  for (int i = 0; i < kInputSections; ++i) a[static_cast<std::size_t>(kAuswahlFirstInput + i)] = true;
  return a;
}

// Every choice group of the RTF export, the tables with and without a step
// range, both decimal separators.
TEST(ExportRtf, EveryChoiceGroupMatchesItsGoldenFile) {
  const StoredExperiment e = SampleExperiment();
  struct Case {
    const char* file;
    TExportAuswahl auswahl;
    std::optional<StepRange> range;
    FormatSettings settings;
  };
  // Both ends are included, so this keeps the sample rows with Schritt 2 and 3; the retarder case
  // uses 3 to 4 instead.
  const StepRange range{2, 3};
  const Case cases[] = {
      {"gesamt.rtf", Only({kAuswahlGesamt}), std::nullopt, kPoint},
      {"eingabe.rtf", AllInputSections(), std::nullopt, kComma},
      {"zusammen.rtf", Only({kAuswahlZusammen}), std::nullopt, kPoint},
      {"zusammen_range_comma.rtf", Only({kAuswahlZusammen}), range, kComma},
      {"ereignisse.rtf", Only({kAuswahlEreignisse}), std::nullopt, kPoint},
      {"ereignisse_range_comma.rtf", Only({kAuswahlEreignisse}), range, kComma},
      {"wind.rtf", Only({kAuswahlWind}), std::nullopt, kPoint},
      {"wind_range_comma.rtf", Only({kAuswahlWind}), range, kComma},
      {"bkina.rtf", Only({kAuswahlBKINA}), std::nullopt, kPoint},
      {"bkina_range_comma.rtf", Only({kAuswahlBKINA}), StepRange{3, 4}, kComma},
      {"nothing.rtf", TExportAuswahl{}, std::nullopt, kPoint},
  };
  for (const Case& c : cases) {
    // Names the golden file in any failure that ExpectGolden reports, since those failures are
    // non-fatal and the loop goes on with the next case.
    SCOPED_TRACE(c.file);
    ExpectGolden(ExportRtf(e, c.auswahl, c.range, c.settings), c.file);
  }
}

TEST(ExportExcel, BothTablesMatchTheirGoldenFiles) {
  const StoredExperiment e = SampleExperiment();
  ExpectGolden(ExportExcel(e, ExcTable::Result, std::nullopt, kPoint), "result.exc");
  ExpectGolden(ExportExcel(e, ExcTable::Result, StepRange{2, 3}, kComma), "result_range_comma.exc");
  ExpectGolden(ExportExcel(e, ExcTable::BKINA, std::nullopt, kPoint), "bkina.exc");
  ExpectGolden(ExportExcel(e, ExcTable::BKINA, StepRange{3, 4}, kComma), "bkina_range_comma.exc");
}

// Splits on CR LF only. The piece after the last CR LF is kept, so output that ends in CR LF gives
// a final empty string, which the line counts below include.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

TEST(ExportRtf, FrameLinesOrderAndEnd) {
  TExportAuswahl all{};
  // With every choice ticked, all protocol sections and all four tables are written, so their
  // order can be checked.
  all.fill(true);
  const std::string rtf = ExportRtf(SampleExperiment(), all, std::nullopt, kPoint);
  const std::vector<std::string> lines = SplitCrLf(rtf);
  EXPECT_EQ(
      lines.front(),
      "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1051{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fswiss\\fcharset0 "
      "Tahoma;}}");
  // "}" CR LF, a zero byte and the line's own CR LF.
  ASSERT_GE(rtf.size(), 6u);
  // The expected bytes are built with an explicit length because the zero byte would end a plain C
  // string literal.
  EXPECT_EQ(rtf.substr(rtf.size() - 6), std::string("}\r\n\0\r\n", 6));
  // No line break but CR LF.
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\n') {
      EXPECT_TRUE(i > 0 && rtf[i - 1] == '\r') << i;
    }
    if (rtf[i] == '\r') {
      EXPECT_TRUE(i + 1 < rtf.size() && rtf[i + 1] == '\n') << i;
    }
  }
  // Sections 0, 4 to 12, 13, 1, 2, a "\par " line, 3.
  std::vector<std::string> order = {"Abschnitt resAlg"};
  // The sample's protocol texts are found by "Abschnitt " followed by their column name; n starts
  // at 1 because section 0 is found by "Abschnitt resAlg".
  for (int n = 1; n < kProtocolSections; ++n)
    order.push_back(std::string("Abschnitt ") + kProtocolColumns[n]);
  // "EREIGNISSE}" ends the first header line of both the Full and the Events table, so it is
  // searched for twice. "GESCHW.}" ends the Air header, and "\par " followed by "\deflang1033" is
  // the separator line just before the retarder section header.
  order.insert(order.end(),
               {"EREIGNISSE}", "EREIGNISSE}", "GESCHW.}", "\\par \r\n\\deflang1033", "RESULTATE BKINA"});
  // Each search starts after the previous match, so the marks must appear in this order.
  std::size_t at = 0;
  for (const std::string& mark : order) {
    const std::size_t found = rtf.find(mark, at);
    ASSERT_NE(found, std::string::npos) << mark;
    at = found + mark.size();
  }
}

TEST(ExportRtf, ReadsBackWithTheNamesAndCellsAsStored) {
  TExportAuswahl a = Only({kAuswahlZusammen, kAuswahlBKINA});
  for (const FormatSettings& s : {kPoint, kComma}) {
    const std::string rtf = ExportRtf(SampleExperiment(), a, std::nullopt, s);
    // RtfReader turns the RTF back into plain lines, with "\tab " read as a tab and escaped braces
    // and backslashes restored, so the expected lines show the stored texts as they are.
    const std::vector<std::string> lines = RtfReader(rtf).PlainLines();
    auto has = [&](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("SIMEXPERIMENT: Gruppe {Ä}\\1"));
    EXPECT_TRUE(has("DATUM: 16.12.2026"));
    EXPECT_TRUE(has("ZEIT: 05:42"));
    const std::string d = s.decimal_separator;
    // The cells of step 3 with the chosen separator: the distance with 2 decimals, accelerations
    // with 7, speeds and times with 4, then the event text with its arrow and braces as stored.
    EXPECT_TRUE(has("3\t2" + d + "25\t-0" + d + "0812346\t-0" + d + "0500000\t-0" + d + "0312346\t1" + d +
                    "2500\t0" + d + "6250\t0" + d + "0012346\t2" + d + "5000\t-1" + d +
                    "2500\tEinlauf Achse 1 auf Bremse 2 → {x}"));
    EXPECT_TRUE(has("\tSPITZE\t61D\t\t6\\{ä\t\tACHSEN\tohne BKINA\tVerlngtbschl\tBESCHLEUNIG"));
    // A retarder row: exactly 99 gives "-", 99.0000001 is written as a number, and an axle count
    // of 0 gives "-".
    EXPECT_TRUE(has("2\t2" + d + "00\t-\t0" + d + "3500000\t99" + d + "0000001\t-0" + d +
                    "1250000\t-\t2\t4\t-\t-0" + d + "0454545\t0" + d + "3000000\t0" + d + "3500000"));
  }
}

TEST(ExportRtf, StoredTextsLoseOnlyTheirOutermostBraces) {
  // A text of the landed builder ends "}" CR LF, a converted old one "}".
  const std::string landed = testing::ProtocolRtf("Wagengruppe");
  ASSERT_EQ(landed.substr(landed.size() - 3), "}\r\n");
  const std::string old = landed.substr(0, landed.size() - 2);
  // Both forms must lose exactly their first "{" and their last "}", together with anything after
  // that brace.
  const std::string inner = landed.substr(1, landed.size() - 4);
  EXPECT_EQ(EmbeddedProtocol(landed), inner);
  EXPECT_EQ(EmbeddedProtocol(old), inner);
  // The last paragraph's "\par" stays whole (a fixed four characters would
  // cut it from the converted text).
  EXPECT_EQ(inner.substr(inner.size() - 6), "\\par\r\n");
  // Raw characters of an old text are written in code page 1250.
  EXPECT_EQ(EmbeddedProtocol("{\\rtf1 Größe → x}"),
            "\\rtf1 Gr\xF6\xDF"
            "e \\u8594? x");
  EXPECT_EQ(EmbeddedProtocol("plain {text}\nzwei"), "plain \\{text\\}\\par zwei\\par ");
  // Empty input gives empty output, not an escaped plain text.
  EXPECT_EQ(EmbeddedProtocol(""), "");
}

TEST(ExportRtf, InsertedTextsAreEscaped) {
  EXPECT_EQ(RtfText("Lauf 7"), "Lauf 7");
  EXPECT_EQ(RtfText("a\\b{c}d"), "a\\\\b\\{c\\}d");
  EXPECT_EQ(RtfText("Bäh"), "B\xE4h");
  EXPECT_EQ(RtfText("1 → 2"), "1 \\u8594? 2");
}

TEST(ExportRtf, AlleEingabeDatenExportsOnlyTheTickedSections) {
  // The report prints all nine with this choice; the export writes the
  // sections whose own boxes are ticked.
  ReportChoices c;
  // With both flags set, only the ticked sections are exported. sections[2] and sections[6] show
  // up as protocol columns 3 and 7, one above their index, and the general section is not
  // exported.
  c.eingabeDaten = true;
  c.alleEingabeDaten = true;
  c.sections[2] = true;
  c.sections[6] = true;
  const std::string rtf = ExportRtf(SampleExperiment(), StoreSettings(c).exportAuswahl, std::nullopt, kPoint);
  for (int n = 1; n < kProtocolSections; ++n)
    EXPECT_EQ(rtf.find(std::string("Abschnitt ") + kProtocolColumns[n]) != std::string::npos, n == 3 || n == 7)
        << n;
  EXPECT_EQ(rtf.find("Abschnitt resAlg"), std::string::npos);
}

TEST(ExportExcel, RowsHaveTenNumbersThenTheEventText) {
  const std::vector<std::string> lines =
      SplitCrLf(ExportExcel(SampleExperiment(), ExcTable::Result, std::nullopt, kComma));
  ASSERT_EQ(lines.size(), 4u + 3u + 4u + 1u);  // title, three header lines, three column lines, rows, ""
  EXPECT_EQ(lines[1], "SIMEXPERIMENT: Gruppe {\xC4}\\1");
  // Rows start at index 7, after four title lines and three header lines, so lines[9] is the third
  // row.
  const std::string& event = lines[9];
  EXPECT_EQ(std::count(event.begin(), event.end(), ';'), 10);
  EXPECT_EQ(event.substr(event.rfind(';') + 1), "Einlauf Achse 1 auf Bremse 2 ? {x}");
  // Searching from index 2 skips the ";" after the one-digit step and stops at the one after the
  // distance, which leaves step and distance only.
  EXPECT_EQ(event.substr(0, event.find(';', 2)), "3;2,25");
  // A time with more than ten digits before the separator.
  EXPECT_NE(lines[10].find(";1,23456789E10;"), std::string::npos) << lines[10];
}

// Rows of this table have 13 cells joined without a trailing separator; absent retarder values and
// zero axle counts both show as "-".
TEST(ExportExcel, RetarderRowsWriteDashesAndNoTrailingSeparator) {
  const std::vector<std::string> lines =
      SplitCrLf(ExportExcel(SampleExperiment(), ExcTable::BKINA, std::nullopt, kPoint));
  ASSERT_EQ(lines.size(), 4u + 3u + 2u + 1u);
  EXPECT_EQ(lines[5], ";SPITZE;61D;;6\\{\xE4;;ACHSEN;;;;ohne BKINA;VERLNGTBSCHL;BESCHLEUNIG");
  EXPECT_EQ(lines[7], "2;2.00;-;0.3500000;99.0000001;-0.1250000;-;2;4;-;-0.0454545;0.3000000;0.3500000");
  EXPECT_EQ(lines[8], "4;2.50;0.5000000;-;-;-;4;-;-;-;-0.0454545;0.3000000;0.3500000");
}

TEST(ExportDialog, StateFromTheChoicesAndTheTypedRange) {
  struct Case {
    bool excel, withRange;
    const char *von, *bis;
    int state;
    std::optional<StepRange> range;
  };
  const Case cases[] = {
      {false, false, "x", "y", kExportRtf, std::nullopt},
      {true, false, "", "", kExportExcel, std::nullopt},
      {false, true, "10", "20", kExportRtfRange, StepRange{10, 20}},
      {true, true, " 10", "20 ", kExportExcelRange, StepRange{10, 20}},
      {true, true, "1O", "20", kExportNothing, std::nullopt},
      {false, true, "10", "", kExportNothing, std::nullopt},
      {false, true, "10,5", "20", kExportNothing, std::nullopt},
  };
  for (const Case& c : cases) {
    // Starts from a filled range so the test also checks that ExportStateFor clears it whenever no
    // range results.
    std::optional<StepRange> range = StepRange{-1, -1};
    EXPECT_EQ(ExportStateFor(c.excel, c.withRange, c.von, c.bis, range), c.state) << c.von << "|" << c.bis;
    EXPECT_EQ(range.has_value(), c.range.has_value());
    if (range && c.range) {
      EXPECT_EQ(range->from, c.range->from);
      EXPECT_EQ(range->to, c.range->to);
    }
  }
  // Of the values 0 to 14, only 2 and 4 enable the text export and the range.
  for (int what = 0; what <= 14; ++what)
    EXPECT_EQ(ExcelAndRangeEnabled(what), what == 2 || what == 4) << what;
}

TEST(ExportDialog, ProposedNameHasNoFolderSeparators) {
  EXPECT_EQ(ProposedFileName("Leichtl./Normaler Lauf"), "Leichtl._Normaler Lauf");
  EXPECT_EQ(ProposedFileName("a\\b:c*d?e\"f<g>h|i"), "a_b_c_d_e_f_g_h_i");
  // Letters outside ASCII are kept; only the listed characters and control characters change.
  EXPECT_EQ(ProposedFileName("Größe 1"), "Größe 1");
}

}  // namespace
}  // namespace vel::report
