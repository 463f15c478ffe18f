/*
 * Tests the outline built from a layout. With a long step table and a long gradient protocol, the
 * entries must come in page order, cover every page without gaps, and carry the chosen input
 * sections, each starting where its heading stands. Further tests check the titles under an
 * English interface, and the outline of a report without pages or with an empty section.
 */
#include "runs/report/report_outline.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runs/report/report_test_fixture.h"

namespace vel::report {
namespace {

using testing::FixedMetrics;
using testing::SampleExperiment;

const FormatSettings kPoint{".", ","};

// True when some drawn text on the page equals `text` exactly.
bool HasText(const ReportPage& p, const std::string& text) {
  return std::any_of(p.texts.begin(), p.texts.end(), [&](const ReportText& t) { return t.text == text; });
}

// 400 steps and a gradient protocol of 150 lines, so that both the step
// table and the gradient section fill several pages.
StoredExperiment LongExperiment() {
  StoredExperiment e = testing::StepsExperiment(400, 100);
  RtfBuilder b(16);
  b.AddParagraph("Abschnitt resNeig");
  for (int i = 1; i <= 150; ++i) b.AddParagraph("Zeile " + std::to_string(i));
  // This slot holds the protocol that the expectations below find under the "Neigung" section,
  // headed "Abschnitt resNeig".
  e.vstup.front()[kResWagGr + 1] = b.Text();
  return e;
}

TEST(ReportOutline, ThePagesInTheirOrderWithTheirRanges) {
  const FixedMetrics m;
  TReportSetting s;
  s.GesamteAusgabe = s.Resultate = s.ResultateBKINA = s.EingabeDaten = true;
  // Of the nine sections, the second, fourth and ninth are chosen; the expectations below name
  // them Neigung, Weichen and Wirkzonen.
  s.sections = {false, true, false, true, false, false, false, false, true};
  const ReportLayout r(LongExperiment(), s, m, kPoint);
  const std::vector<OutlineEntry> outline = ReportOutline(r);
  // Four kinds of page are chosen, and each kind fills consecutive pages, so there is one entry
  // per kind.
  ASSERT_EQ(outline.size(), 4u);
  const char* titles[] = {"Gesamt", "Resultate Tracing", "Resultate BKINA", "Eingabe Daten"};
  int next = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    EXPECT_EQ(outline[i].title, titles[i]);
    // The ranges follow each other and cover every page.
    EXPECT_EQ(outline[i].firstPage, next);
    EXPECT_GE(outline[i].lastPage, outline[i].firstPage);
    // Every page in a range maps back, through OutlineTitle, to the entry's title.
    for (int p = outline[i].firstPage; p <= outline[i].lastPage; ++p)
      EXPECT_EQ(OutlineTitle(r.KindOf(p)), outline[i].title);
    next = outline[i].lastPage + 1;
  }
  EXPECT_EQ(next, r.PageCount());
  EXPECT_GT(outline[1].lastPage, outline[1].firstPage);  // 400 steps: more than one page
  EXPECT_TRUE(outline[0].children.empty());

  // The chosen sections, each from the page with its heading.
  const std::vector<OutlineEntry>& sections = outline[3].children;
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].title, "Neigung");
  EXPECT_EQ(sections[1].title, "Weichen");
  EXPECT_EQ(sections[2].title, "Wirkzonen");
  // The first chosen section opens the input pages.
  EXPECT_EQ(sections[0].firstPage, outline[3].firstPage);
  EXPECT_GT(sections[0].lastPage, sections[0].firstPage);
  EXPECT_TRUE(HasText(r.Page(sections[0].firstPage), "Abschnitt resNeig"));
  EXPECT_TRUE(HasText(r.Page(sections[0].lastPage), "Zeile 150"));
  EXPECT_TRUE(HasText(r.Page(sections[1].firstPage), "Abschnitt resWeich"));
  EXPECT_TRUE(HasText(r.Page(sections[2].firstPage), "Abschnitt resWirk"));
  // Weichen begins on the same page on which Neigung ends, not on a new page.
  EXPECT_EQ(sections[1].firstPage, sections[0].lastPage);  // follows on the same page
  EXPECT_EQ(sections[2].lastPage, outline[3].lastPage);
  // Each section begins with its first line (a blank one or its heading)
  // on its first page; the second one further down the page on which the
  // first ends.
  const char* headings[] = {"Abschnitt resNeig", "Abschnitt resWeich", "Abschnitt resWirk"};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const ReportPage page = r.Page(sections[i].firstPage);
    const auto heading = std::find_if(page.texts.begin(), page.texts.end(),
                                      [&](const ReportText& t) { return t.text == headings[i]; });
    ASSERT_NE(heading, page.texts.end()) << headings[i];
    EXPECT_LE(sections[i].topPt, heading->y) << headings[i];
    // The section's top stands above its heading by less than two lines of the table font, at 1.2
    // times its size, leaving room for a blank line before it.
    EXPECT_LT(heading->y - sections[i].topPt, 2 * kTableFontPt * 1.2) << headings[i];
  }
  // The first text after the header band lies above where the second section begins, so that
  // section starts further down its page.
  EXPECT_GT(sections[1].topPt,
            r.Page(sections[1].firstPage)
                .texts.at(static_cast<std::size_t>(r.Page(sections[1].firstPage).headerTexts))
                .y);
  // Top-level entries point at the top of their first page.
  EXPECT_EQ(outline[3].topPt, 0);
}

TEST(ReportOutline, TitlesInTheInterfaceLanguage) {
  // While `english` exists, the titles below are expected in English.
  const testing::EnglishPageTexts english;
  const FixedMetrics m;
  TReportSetting s;
  s.GesamteAusgabe = s.Resultate = s.EingabeDaten = true;
  s.sections = {false, true, false, true, false, false, false, false, false};
  const ReportLayout r(LongExperiment(), s, m, kPoint);
  const std::vector<OutlineEntry> outline = ReportOutline(r);
  ASSERT_EQ(outline.size(), 3u);
  EXPECT_EQ(outline[0].title, "Overall");
  EXPECT_EQ(outline[1].title, "Results per step");
  EXPECT_EQ(outline[2].title, "Eingabe Daten");  // no translation: the German text
  ASSERT_EQ(outline[2].children.size(), 2u);
  EXPECT_EQ(outline[2].children[0].title, "Gradients");
  EXPECT_EQ(outline[2].children[1].title, "Weichen");
  // The page shows the title the outline names.
  EXPECT_TRUE(HasText(r.Page(outline[1].firstPage), "Results per step"));
}

TEST(ReportOutline, NoPagesNoOutlineAndAnEmptySectionStandsWhereItWouldBegin) {
  const FixedMetrics m;
  // With nothing chosen there are no pages, and so no entries.
  EXPECT_TRUE(ReportOutline(ReportLayout(SampleExperiment(), TReportSetting{}, m, kPoint)).empty());
  StoredExperiment e = SampleExperiment();
  // The Wagengruppe section gets an empty text, yet it still keeps its entry.
  e.vstup.front()[kResWagGr] = "";
  TReportSetting s;
  s.EingabeDaten = true;
  s.sections.fill(true);
  const ReportLayout r(e, s, m, kPoint);
  const std::vector<OutlineEntry> outline = ReportOutline(r);
  ASSERT_EQ(outline.size(), 1u);
  // All nine sections are chosen, and each gets a child, the empty one included; it stands on page
  // 0 with the range 0 to 0.
  ASSERT_EQ(outline[0].children.size(), 9u);
  EXPECT_EQ(outline[0].children[0].title, "Wagengruppe");
  EXPECT_EQ(outline[0].children[0].firstPage, 0);
  EXPECT_EQ(outline[0].children[0].lastPage, 0);
}

}  // namespace
}  // namespace vel::report
