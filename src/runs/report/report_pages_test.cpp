/*
 * Tests the printed report's page layout. They check which pages each TReportSetting yields and in
 * what order, the header and number on every page, and cell formats under both separator settings.
 * They also cover protocol text on its tab stops, the bound on huge protocol texts and cells
 * shrunk to fit their column. Each test builds a ReportLayout from the fixture's SampleExperiment,
 * a settings value, FixedMetrics (half the font size per character) and a FormatSettings. It then
 * reads the result back through PageCount, Page or PageTexts and looks texts up by their exact
 * content.
 */
#include "runs/report/report_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/errors.h"
#include "runs/report/report_test_fixture.h"

namespace vel::report {
namespace {

using testing::FixedMetrics;
using testing::SampleExperiment;

// The first field is the decimal separator: the comma settings further down turn 1.5 into "1,50".
const FormatSettings kPoint{".", ","};

// Builds a setting from the five page flags; all nine input sections follow the input-data flag,
// and AlleEingabeDaten keeps its default false.
TReportSetting Pages(bool gesamt, bool tracing, bool wind, bool bkina, bool eingabe) {
  TReportSetting s;
  s.GesamteAusgabe = gesamt;
  s.Resultate = tracing;
  s.ResultateWind = wind;
  s.ResultateBKINA = bkina;
  s.EingabeDaten = eingabe;
  s.sections.fill(eingabe);
  return s;
}

// Collects the kind of every page in page order, so that a whole layout can be compared with one
// expected list.
std::vector<PageKind> Kinds(const ReportLayout& r) {
  std::vector<PageKind> kinds;
  for (int i = 0; i < r.PageCount(); ++i) kinds.push_back(r.Page(i).kind);
  return kinds;
}

bool HasText(const ReportPage& p, const std::string& text) {
  return std::any_of(p.texts.begin(), p.texts.end(), [&](const ReportText& t) { return t.text == text; });
}

// Returns a pointer into p.texts, so it stays valid only while that page object lives; nullptr
// when no text matches exactly.
const ReportText* Find(const ReportPage& p, const std::string& text) {
  for (const ReportText& t : p.texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Each flag alone gives exactly its own page, all five give them in one fixed order, and none
// gives no page at all. The sample's four steps fit on one table page.
TEST(ReportLayout, ThePagesOfEachChoiceInTheirOrder) {
  const FixedMetrics m;
  using K = PageKind;
  struct Case {
    TReportSetting setting;
    std::vector<PageKind> kinds;
  };
  const Case cases[] = {
      {Pages(true, false, false, false, false), {K::Gesamt}},
      {Pages(false, true, false, false, false), {K::Tracing}},
      {Pages(false, false, true, false, false), {K::TracingWind}},
      {Pages(false, false, false, true, false), {K::BKINA}},
      {Pages(false, false, false, false, true), {K::Eingabedaten}},
      {Pages(true, true, true, true, true),
       {K::Gesamt, K::Tracing, K::TracingWind, K::BKINA, K::Eingabedaten}},
      {Pages(false, false, false, false, false), {}},
  };
  for (const Case& c : cases) {
    const ReportLayout r(SampleExperiment(), c.setting, m, kPoint);
    EXPECT_EQ(Kinds(r), c.kinds);
  }
}

TEST(ReportLayout, EveryPageHasTheHeaderOfTheExperimentAndItsNumber) {
  StoredExperiment e = SampleExperiment();
  const TracingRow row = e.tracing.front();
  e.tracing.clear();
  // Copies of the first row with steps 1 to 1000 make the step table run over many pages; every
  // copy keeps DistanzSpitze 1.5.
  for (int s = 1; s <= 1000; ++s) {
    TracingRow r = row;
    r.Schritt = s;
    e.tracing.push_back(r);
  }
  const FixedMetrics m;
  const ReportLayout r(e, Pages(false, true, false, true, false), m, kPoint);
  // The BKINA page is selected as well, so the numbering is also checked after the table pages.
  ASSERT_GT(r.PageCount(), 10);
  int rows = 0;
  for (int i = 0; i < r.PageCount(); ++i) {
    const ReportPage p = r.Page(i);
    EXPECT_EQ(p.number, i + 1);
    for (const char* label : {"SIMEXPERIMENT:", "DATUM:  ", "ZEIT:  ", "SEITE:"})
      EXPECT_TRUE(HasText(p, label)) << i;
    const ReportText* name = Find(p, e.SimExpName);
    ASSERT_NE(name, nullptr) << i;
    EXPECT_TRUE(name->bold);
    EXPECT_TRUE(HasText(p, "16.12.2026"));
    EXPECT_TRUE(HasText(p, "05:42"));
    const ReportText* number = Find(p, std::to_string(i + 1));
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->bold);
    // Everything on the paper inside the margins.
    for (const ReportText& t : p.texts) {
      // The tolerance of 1e-9 absorbs rounding in positions computed from sums of point values.
      EXPECT_GE(t.x, kMarginPt - 1e-9);
      EXPECT_LE(t.y + t.height, kA4HeightPt - kMarginPt + 1e-9) << t.text;
    }
    if (p.kind == PageKind::Tracing) {
      EXPECT_TRUE(HasText(p, "Resultate Tracing"));
      EXPECT_TRUE(HasText(p, "SCHRITT"));
      EXPECT_TRUE(HasText(p, "Ereignisse"));
      // Each copied row prints its distance 1.5 as "1.50" once, so counting those texts on the
      // Tracing pages shows whether a row was lost or repeated at a page break.
      rows += static_cast<int>(std::count_if(p.texts.begin(), p.texts.end(),
                                             [](const ReportText& t) { return t.text == "1.50"; }));
    }
  }
  // Each step once, on the pages of the step table.
  EXPECT_EQ(rows, 1000);
  // An index equal to PageCount is one past the last page and throws.
  EXPECT_THROW(r.Page(r.PageCount()), RangeError);
}

TEST(ReportLayout, OnlyBkinaGivesTheRetarderPagesWithTheirCaptions) {
  const FixedMetrics m;
  const ReportLayout r(SampleExperiment(), Pages(false, false, false, true, false), m, kPoint);
  ASSERT_EQ(r.PageCount(), 1);
  const ReportPage p = r.Page(0);
  EXPECT_EQ(p.kind, PageKind::BKINA);
  // "6\\{ä" is the stored brake name itself, so the name appears with its brace and backslash
  // unchanged.
  for (const char* caption : {"Resultate BKINA", "SCHR.", "[ - ]", "BREMSE TYP", "61D", "6\\{ä", "Anzahl",
                              "Achsen", "Zullasige/", "VerlngtBschl", "Verwendete"})
    EXPECT_TRUE(HasText(p, caption)) << caption;
  // Decelerations in the general format (99 stays 99), the others with two
  // decimals.
  EXPECT_TRUE(HasText(p, "99"));
  EXPECT_TRUE(HasText(p, "99.0000001"));
  EXPECT_TRUE(HasText(p, "2.5"));
  EXPECT_TRUE(HasText(p, "-0.05"));  // BeschlOhneBKINA -0.0454545 as "0.00"
  // The raw value must not appear; only its formatted form is shown.
  EXPECT_FALSE(HasText(p, "-0.0454545"));
}

TEST(ReportLayout, ValuesInTheColumnsDisplayFormats) {
  const FixedMetrics m;
  // Comma as the decimal separator and point as the other separator, the reverse of kPoint.
  const FormatSettings comma{",", "."};
  // Only the detail flag is set, so page 0 is the step table with the air values.
  const ReportLayout r(SampleExperiment(), Pages(false, false, true, false, false), m, comma);
  const ReportPage p = r.Page(0);
  EXPECT_TRUE(HasText(p, "GESCHW-."));
  EXPECT_TRUE(HasText(p, "1,50"));        // DistanzSpitze "0.00"
  EXPECT_TRUE(HasText(p, "-0,0812346"));  // BeschlGesamt "0.0000000"
  EXPECT_TRUE(HasText(p, "1,2346"));      // Geschwind "0.0000"
  EXPECT_TRUE(HasText(p, "0,42"));        // Zeit "0.00"
  EXPECT_TRUE(HasText(p, "-1,2500"));     // GeschwRelLuft "0.0000"
}

TEST(ReportLayout, AnExperimentWithoutStepsHasTheTablePagesWithHeadersOnly) {
  StoredExperiment e = SampleExperiment();
  e.tracing.clear();
  const FixedMetrics m;
  // With no steps both table pages still exist, each with the page header and the column captions
  // but no row.
  const ReportLayout r(e, Pages(false, true, true, false, false), m, kPoint);
  ASSERT_EQ(r.PageCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const ReportPage p = r.Page(i);
    EXPECT_TRUE(HasText(p, "DISTANZ"));
    EXPECT_TRUE(HasText(p, "SIMEXPERIMENT:"));
    EXPECT_FALSE(HasText(p, "1.50"));
  }
}

TEST(ReportLayout, AlleEingabeDatenPrintsAllNineSections) {
  ReportChoices c;
  c.eingabeDaten = true;
  c.alleEingabeDaten = true;
  // Only box 3 is ticked, yet with "Alle Eingabe Daten" StoreSettings sets all nine section flags.
  c.sections[3] = true;
  const FixedMetrics m;
  const ReportLayout r(SampleExperiment(), StoreSettings(c).report, m, kPoint);
  std::vector<std::string> titles;
  for (int i = 0; i < r.PageCount(); ++i)
    for (const ReportText& t : r.Page(i).texts)
      if (t.text.rfind("Abschnitt ", 0) == 0) titles.push_back(t.text);
  std::vector<std::string> expected;
  // The expected headings start at column 1, so the text of column 0 never appears as an
  // input-data section.
  for (int n = 1; n < kProtocolSections; ++n)
    expected.push_back(std::string("Abschnitt ") + kProtocolColumns[n]);
  EXPECT_EQ(titles, expected);
  c.alleEingabeDaten = false;
  // Without "Alle Eingabe Daten" only box 3 reaches the report, giving the single heading of its
  // column resWeich.
  const ReportLayout only(SampleExperiment(), StoreSettings(c).report, m, kPoint);
  EXPECT_TRUE(HasText(only.Page(0), "Abschnitt resWeich"));
  EXPECT_FALSE(HasText(only.Page(0), "Abschnitt resWagGr"));
}

TEST(ReportLayout, ProtocolTextStandsOnItsTabStops) {
  StoredExperiment e = SampleExperiment();
  RtfBuilder b(16);
  // Stops at 100, 200 and 300 pt; the alignment codes 1, 2 and 3 are the centred, right and
  // decimal stops the expectations below check.
  const int stops[] = {100, 200, 300};
  const std::uint8_t alignments[] = {1, 2, 3};
  b.SetTabStops(TabStopsFromPoints(stops, alignments));
  b.AddParagraph("ab\tmitte\trechts\t12.50");
  // The protocol text of column kResAlg is what the overall (Gesamt) page lays out.
  e.vstup.front()[kResAlg] = b.Text();
  const FixedMetrics m;  // 4 pt per character at 8 pt
  const ReportLayout r(e, Pages(true, false, false, false, false), m, kPoint);
  const ReportPage p = r.Page(0);
  // Position relative to the left margin; -1 when the text is missing, so the expectation fails
  // instead of dereferencing null.
  auto x = [&](const char* text) {
    const ReportText* t = Find(p, text);
    return t != nullptr ? t->x - kMarginPt : -1.0;
  };
  EXPECT_DOUBLE_EQ(x("ab"), 0.0);
  EXPECT_DOUBLE_EQ(x("mitte"), 100 - 10);   // centred: 5 characters of 4 pt
  EXPECT_DOUBLE_EQ(x("rechts"), 200 - 24);  // right: ends at the stop
  // Only "12" lies left of the point: 2 characters of 4 pt give 8, so the text starts at 292.
  EXPECT_DOUBLE_EQ(x("12.50"), 300 - 8);    // decimal: the point at the stop
}

// Every text of the overall protocol's pages, in page order.
std::vector<std::string> GesamtTexts(const ReportLayout& r) {
  std::vector<std::string> texts;
  for (int i = 0; i < r.PageCount(); ++i) {
    const ReportPage p = r.PageTexts(i);
    // Skips the page's first headerTexts entries, the repeated page header, so only the protocol's
    // own lines are collected.
    for (std::size_t t = static_cast<std::size_t>(p.headerTexts); t < p.texts.size(); ++t)
      texts.push_back(p.texts[t].text);
  }
  return texts;
}

TEST(ReportLayout, AHugeProtocolTextIsLaidOutOnlyAsFarAsTheBoundWithANote) {
  const FixedMetrics m;
  struct Case {
    const char* what;
    int paragraphs;
    std::size_t length;  // characters per paragraph
    int shown;           // lines laid out
  };
  // 4 MiB of RTF hold somewhat fewer than 2796 paragraphs of 1500 characters (each with its
  // "\par" and line end); the one cut there is left out.
  const std::size_t longParagraphs = kMostRtfBytesOfOneText / 1500;
  const Case cases[] = {
      {"within both bounds", kMostLinesOfOneText, 16, kMostLinesOfOneText},
      {"one line more", kMostLinesOfOneText + 1, 16, kMostLinesOfOneText},
      {"more bytes", 3000, 1500, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoredExperiment e = SampleExperiment();
    RtfBuilder b(16);
    for (int n = 0; n < c.paragraphs; ++n) {
      std::string text = "Zeile " + std::to_string(n) + " ";
      text.resize(c.length, 'x');
      b.AddParagraph(text);
    }
    const std::string stored = b.Text();
    e.vstup.front()[kResAlg] = stored;
    const ReportLayout r(e, Pages(true, false, false, false, false), m, kPoint);
    const std::vector<std::string> texts = GesamtTexts(r);
    ASSERT_FALSE(texts.empty());
    // A text is cut when it has more paragraphs than the line bound or more bytes than the byte
    // bound.
    const bool cut = c.paragraphs > kMostLinesOfOneText || stored.size() > kMostRtfBytesOfOneText;
    // When cut, the last collected text is the note, so it is not counted as a shown line.
    const int shown = static_cast<int>(texts.size()) - (cut ? 1 : 0);
    if (c.shown >= 0) {
      EXPECT_EQ(shown, c.shown);
    } else {
      // In the byte case the exact count depends on the RTF overhead per paragraph, so it is
      // bounded on both sides: below longParagraphs and within 20 of it.
      EXPECT_LT(shown, static_cast<int>(longParagraphs));
      EXPECT_GT(shown, static_cast<int>(longParagraphs) - 20);
    }
    // The note, naming the number of lines shown, is last exactly when the text was cut.
    EXPECT_EQ(texts.back() == TruncatedTextNote(shown), cut);
    // Every line shown is whole, the last one before the note too.
    EXPECT_EQ(texts[static_cast<std::size_t>(shown - 1)].rfind("Zeile " + std::to_string(shown - 1) + " ", 0),
              0u);
    EXPECT_EQ(texts[static_cast<std::size_t>(shown - 1)].size(), c.length);
    // Only the layout is bounded; the experiment's stored text keeps every byte.
    EXPECT_EQ(r.Experiment().vstup.front()[kResAlg], stored);  // the text itself stays whole
  }
}

TEST(ReportLayout, ACellTooWideForItsColumnIsSetSmaller) {
  StoredExperiment e = SampleExperiment();
  // A value with many digits that does not fit its column at the table font size.
  e.bkina.front().Bremse[1] = 0.0856349816238374;
  const FixedMetrics m;
  const ReportLayout r(e, Pages(false, false, false, true, false), m, kPoint);
  const ReportPage page = r.Page(0);
  const ReportText* t = Find(page, "0.0856349816238374");
  ASSERT_NE(t, nullptr);
  EXPECT_LT(t->sizePt, kTableFontPt);
  // Page measures with the metrics: the smaller size makes the text fit its cell width.
  EXPECT_LE(m.WidthPt(t->text, t->sizePt, t->bold), t->width + 1e-9);
  // Unmeasured: the same texts in the same places, the cells set smaller
  // in the table font.
  const ReportPage texts = r.PageTexts(0);
  ASSERT_EQ(texts.texts.size(), page.texts.size());
  for (std::size_t i = 0; i < texts.texts.size(); ++i) {
    EXPECT_EQ(texts.texts[i].text, page.texts[i].text);
    EXPECT_EQ(texts.texts[i].x, page.texts[i].x);
    // Texts larger than the table font keep their size, and any text set below it appears at the
    // table font.
    EXPECT_EQ(texts.texts[i].sizePt, std::max(kTableFontPt, page.texts[i].sizePt)) << texts.texts[i].text;
  }
  EXPECT_EQ(texts.headerTexts, page.headerTexts);
}

}  // namespace
}  // namespace vel::report
