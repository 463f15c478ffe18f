#include "runs/report/report_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/rtf.h"
#include "runs/report/report_test_fixture.h"

namespace vel::report {
namespace {

using testing::FixedMetrics;
using testing::SampleExperiment;

const FormatSettings kPoint{".", ","};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the last line ends CR LF";
  return lines;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

StoredExperiment Steps(int n) { return testing::StepsExperiment(n, 100); }

TEST(ReportText, OneLinePerRowTheHeadersOnceAndTheColumnsInPlace) {
  const FixedMetrics m;
  TReportSetting s;
  s.Resultate = s.ResultateBKINA = true;
  const ReportLayout r(Steps(500), s, m, kPoint);
  ASSERT_GT(r.PageCount(), 5);
  const std::vector<std::string> lines = SplitLines(ReportTextFile(r, m));
  // Header band (code page 1252: "Ä" is C4), without the page number.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "SIMEXPERIMENT:;Gruppe {\xC4}\\1;DATUM:;16.12.2026;ZEIT:;05:42");
  EXPECT_EQ(lines[1], "Resultate Tracing");
  // The column headers in their columns: "SCHRITT" has two lines, the
  // others three.
  EXPECT_EQ(lines[2], "SCHRITT;DISTANZ;BESCHLEUN.;BESCHLEUN.;BESCHLEUN.;GESCHWIND.;ZEIT;Ereignisse");
  EXPECT_EQ(lines[3], "[Nr.];SPITZE;GESAMT;BO;von BREMSE;[m/sec];[sec]");
  EXPECT_EQ(lines[4], ";[m];[m/sec^2];[m/sec^2];[m/sec^2]");
  // Then every step, in the display formats, and nothing between them.
  for (int step = 1; step <= 500; ++step) {
    const double x = 0.5 * step;
    char distance[16];
    std::snprintf(distance, sizeof distance, "%.2f", x);
    std::string expected =
        std::to_string(step) + ";" + distance + ";-0.0812346;-0.0500000;-0.0312346;1.2000;0.00";
    if (step % 100 == 0) expected += ";Einlauf Achse 1 auf Bremse 2";
    ASSERT_EQ(lines.at(static_cast<std::size_t>(4 + step)), expected) << step;
  }
  // The retarder table: its headers once, "Anzahl" over the four counts.
  std::size_t at = 505;
  EXPECT_EQ(lines.at(at), "Resultate BKINA");
  EXPECT_EQ(
      lines.at(at + 1),
      "SCHR.;DISTANZ;BREMSE TYP;BREMSE TYP;BREMSE TYP;BREMSE TYP;Anzahl;;;;BESCHLEUN.;Zullasige/;Verwendete");
  EXPECT_EQ(lines.at(at + 2), "Nr.;SPITZE;61D;;6\\{\xE4;;Achsen;;;;ohne BKINA;VerlngtBschl;Beschleunig");
  EXPECT_EQ(lines.at(at + 4), "2;2.00;99;0.35;99.0000001;-0.125;0;2.5;3.5;0.4;-0.05;0.30;0.35");
  EXPECT_EQ(lines.at(at + 5), "4;2.50;0.5;99;99;99;4;0;0;0;-0.05;0.30;0.35");
  EXPECT_EQ(lines.size(), at + 6);
  const std::string all = ReportTextFile(r, m);
  EXPECT_EQ(Count(all, "SIMEXPERIMENT"), 1u);
  EXPECT_EQ(Count(all, "SEITE"), 0u);
  EXPECT_EQ(Count(all, "\f"), 0u);
}

TEST(ReportText, TheBandInTheInterfaceLanguageStillWithoutThePageNumber) {
  // The export writes the pages as the preview shows them: their labels and
  // captions in the interface language, the data as stored.
  const testing::EnglishPageTexts english;
  const FixedMetrics m;
  TReportSetting s;
  s.Resultate = true;
  const ReportLayout r(Steps(500), s, m, kPoint);
  ASSERT_GT(r.PageCount(), 1);
  const std::string all = ReportTextFile(r, m);
  const std::vector<std::string> lines = SplitLines(all);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "EXPERIMENT:;Gruppe {\xC4}\\1;DATUM:;16.12.2026;ZEIT:;05:42");
  EXPECT_EQ(lines[1], "Results per step");
  EXPECT_EQ(lines[2], "STEP;DISTANZ;BESCHLEUN.;BESCHLEUN.;BESCHLEUN.;GESCHWIND.;ZEIT;Ereignisse");
  EXPECT_EQ(Count(all, "PAGE"), 0u);
  EXPECT_EQ(Count(all, "SEITE"), 0u);
}

// The text export of the sample's step table with one step, whose event is `event`.
std::vector<std::string> OneStepText(const std::string& event, TextCodePage codePage) {
  StoredExperiment e = SampleExperiment();
  e.tracing.resize(1);
  e.tracing[0].Udalost = event;
  const FixedMetrics m;
  TReportSetting s;
  s.Resultate = true;
  return SplitLines(ReportTextFile(ReportLayout(e, s, m, kPoint), m, {}, codePage));
}

TEST(ReportText, CellsWithSeparatorsAreQuotedAndNothingOutsideTheCodePage) {
  const std::vector<std::string> lines = OneStepText("a;b \"c\"\tč → ñ", TextCodePage::Cp1252);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "1;1.50;-0.0812346;-0.0500000;-0.0312346;1.2000;0.00;\"a;b \"\"c\"\" ? ? \xF1\"");
}

TEST(ReportText, TheCentralEuropeanCodePageForASlovakInterface) {
  const std::vector<std::string> lines = OneStepText("Čas č → ñ", TextCodePage::Cp1250);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "SIMEXPERIMENT:;Gruppe {\xC4}\\1;DATUM:;16.12.2026;ZEIT:;05:42");
  // "Č" and "č" are C8 and E8 in code page 1250; it has neither the arrow nor "ñ".
  EXPECT_EQ(lines[5],
            "1;1.50;-0.0812346;-0.0500000;-0.0312346;1.2000;0.00;\xC8"
            "as \xE8 ? ?");
}

TEST(ReportText, ProtocolLinesAreCellsOfTheirTabStops) {
  const FixedMetrics m;
  TReportSetting s;
  s.GesamteAusgabe = true;
  const std::vector<std::string> lines =
      SplitLines(ReportTextFile(ReportLayout(SampleExperiment(), s, m, kPoint), m));
  // The protocol: a blank paragraph, the heading (two runs, one cell) and
  // "\tXtot:\t 350.00\t[m]".
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Eingabedaten Abschnitt resAlg");
  EXPECT_EQ(lines[3], "Xtot:;350.00;[m]");
}

TEST(ReportText, AProtocolTableKeepsItsHeadingsOfSeveralLinesInTheirColumns) {
  // The results of the overall protocol: a heading of three lines on
  // centred stops, whose second and third lines leave the first stops
  // empty, then rows on decimal stops close to them.
  RtfBuilder b(16);
  b.AddParagraph("RESULTATE:");
  b.SetTabStops(
      TabStopsFromPoints(std::vector<int>{10, 90, 170, 250}, std::vector<std::uint8_t>{0, 1, 1, 1}));
  b.AddParagraph("\tEREIGNIS\tim SCHRITT\tWEG\tBESCHLEUN.");
  b.AddParagraph("\t\tNr.\tSPITZE\tGESAMT");
  b.AddParagraph("\t\t\t[m]\t[m/sec^2]");
  b.AddParagraph("______");
  b.SetTabStops(
      TabStopsFromPoints(std::vector<int>{10, 91, 171, 251}, std::vector<std::uint8_t>{0, 3, 3, 3}));
  b.AddParagraph("\tAbl\u00f6sepunkt\t12\t3.50\t-0.0100");
  b.AddParagraph("\tStillstand\t\t80.25\t0.0000");
  StoredExperiment e = SampleExperiment();
  e.vstup.front()[kResAlg] = b.Text();
  const FixedMetrics m;
  TReportSetting s;
  s.GesamteAusgabe = true;
  const std::vector<std::string> lines = SplitLines(ReportTextFile(ReportLayout(e, s, m, kPoint), m));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "RESULTATE:");
  EXPECT_EQ(lines[2], "EREIGNIS;im SCHRITT;WEG;BESCHLEUN.");
  EXPECT_EQ(lines[3], ";Nr.;SPITZE;GESAMT");
  EXPECT_EQ(lines[4], ";;[m];[m/sec^2]");
  EXPECT_EQ(lines[5], "______");
  EXPECT_EQ(lines[6], "Abl\xF6sepunkt;12;3.50;-0.0100");
  EXPECT_EQ(lines[7], "Stillstand;;80.25;0.0000");
}

TEST(ReportRtf, OneRtfPagePerReportPageOnThePaperOfTheLayout) {
  const FixedMetrics m;
  TReportSetting s;
  s.Resultate = s.GesamteAusgabe = true;
  ReportPaper landscape;
  landscape.widthPt = kA4HeightPt;
  landscape.heightPt = kA4WidthPt;
  landscape.leftPt = 40;
  const ReportLayout r(Steps(300), s, m, kPoint, landscape);
  const std::string rtf = ReportRtfFile(r, m);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_EQ(Count(rtf, "\\page "), static_cast<std::size_t>(r.PageCount() - 1));
  EXPECT_NE(rtf.find("\\paperw16838\\paperh11906\\margl800\\margr567"), std::string::npos);
  EXPECT_NE(rtf.find("\\landscape"), std::string::npos);
  // Read back: every text of every page, in the lines of the pages.
  const RtfDocument doc = RtfReader(rtf).Document();
  std::vector<std::string> expected;
  for (int i = 0; i < r.PageCount(); ++i) {
    std::vector<ReportText> texts = r.Page(i).texts;
    std::stable_sort(texts.begin(), texts.end(), [](const ReportText& a, const ReportText& b) {
      return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    double top = -1;
    for (const ReportText& t : texts) {
      if (t.y != top) expected.emplace_back();
      top = t.y;
      expected.back() += t.text;
    }
  }
  std::vector<std::string> read;
  for (const RtfParagraph& para : doc.paragraphs) {
    std::string text = para.Text();
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    // The reader ends a paragraph at a page break too: no text is lost.
    if (!text.empty()) read.push_back(text);
  }
  EXPECT_EQ(read, expected);
  // A step row: its cells centred on the middles of their columns, the
  // first (the step number) too; sizes in half points.
  const auto row = std::find_if(doc.paragraphs.begin(), doc.paragraphs.end(),
                                [](const RtfParagraph& p) { return p.Text().rfind("\t1\t0.50\t", 0) == 0; });
  ASSERT_NE(row, doc.paragraphs.end());
  ASSERT_EQ(row->tab_stops.size(), 8u);
  EXPECT_EQ(row->tab_stops[0].alignment, TabAlignment::kCenter);
  EXPECT_EQ(row->runs[1].font_size_half_points, 17);  // 8.25 pt
  EXPECT_FALSE(row->runs[1].bold);
  const ReportPage second = r.Page(1);
  const auto cell = std::find_if(second.texts.begin(), second.texts.end(),
                                 [](const ReportText& t) { return t.text == "0.50"; });
  ASSERT_NE(cell, second.texts.end());
  EXPECT_EQ(row->tab_stops[1].position_twips, std::lround((cell->x + cell->width / 2 - 40) * 20));
}

TEST(ReportFileKind, TheExtensionDecides) {
  EXPECT_EQ(ReportFileKindOf("/a/b.PDF"), ReportFileKind::Pdf);
  EXPECT_EQ(ReportFileKindOf("b.rtf"), ReportFileKind::Rtf);
  EXPECT_EQ(ReportFileKindOf("b.csv"), ReportFileKind::Text);
  EXPECT_EQ(ReportFileKindOf("b.txt"), ReportFileKind::Text);
  EXPECT_EQ(ReportFileKindOf("b.doc"), std::nullopt);
  EXPECT_EQ(ReportFileKindOf("/a.b/report"), std::nullopt);
  EXPECT_STREQ(ExtensionOf(ReportFileKind::Text), ".csv");
}

}  // namespace
}  // namespace vel::report
