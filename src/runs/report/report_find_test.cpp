#include "runs/report/report_find.h"

#include <gtest/gtest.h>

#include "platform/fold_case.h"

#include "runs/report/report_test_fixture.h"

namespace vel::report {
namespace {

using testing::FixedMetrics;
using testing::SampleExperiment;

const FormatSettings kPoint{".", ","};

// 1000 steps 0.5 m apart, an event on every 250th.
StoredExperiment LongExperiment() { return testing::StepsExperiment(1000, 250); }

TReportSetting Tracing() {
  TReportSetting s;
  s.Resultate = true;
  return s;
}

const std::string& TextOf(const ReportLayout& r, const ReportHit& h) {
  static std::string keep;
  keep = r.Page(h.page).texts.at(static_cast<std::size_t>(h.text)).text;
  return keep;
}

TEST(ReportFinder, FindsANumberAsItIsDrawnInItsRow) {
  const FixedMetrics m;
  const ReportLayout r(LongExperiment(), Tracing(), m, kPoint);
  ReportFinder finder(r);
  // 160.5 m is step 321, drawn "160.50" in the distance column.
  const std::optional<ReportHit> hit = finder.Next("160.50", {});
  ASSERT_TRUE(hit.has_value());
  const ReportPage page = r.Page(hit->page);
  EXPECT_EQ(page.texts.at(static_cast<std::size_t>(hit->text)).text, "160.50");
  EXPECT_EQ(page.texts.at(static_cast<std::size_t>(hit->text - 1)).text, "321");
  EXPECT_GE(hit->text, page.headerTexts);
  EXPECT_EQ(hit->offset, 0);
  EXPECT_EQ(hit->length, 6);
  EXPECT_GT(hit->page, 0);
  // The stored value has no second decimal: searching the data would miss it.
  EXPECT_FALSE(finder.Next("160.500", {}).has_value());
}

TEST(ReportFinder, NextAndPreviousGoThroughTheHitsInReadingOrderAndWrap) {
  const FixedMetrics m;
  const ReportLayout r(LongExperiment(), Tracing(), m, kPoint);
  ReportFinder finder(r);
  // The event on steps 250, 500, 750 and 1000.
  std::vector<ReportHit> hits;
  ReportPosition at{};
  for (int i = 0; i < 5; ++i) {
    const std::optional<ReportHit> h = finder.Next("auf bremse", at);
    ASSERT_TRUE(h.has_value());
    hits.push_back(*h);
    at = h->Position();
  }
  EXPECT_EQ(hits[4], hits[0]);  // after the last the first again
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TextOf(r, hits[static_cast<std::size_t>(i)]), "Einlauf Achse 1 auf Bremse 2");
    EXPECT_EQ(hits[static_cast<std::size_t>(i)].offset, 16);
    const ReportPage p = r.Page(hits[static_cast<std::size_t>(i)].page);
    EXPECT_EQ(p.texts.at(static_cast<std::size_t>(hits[static_cast<std::size_t>(i)].text) - 7).text,
              std::to_string(250 * (i + 1)));
    if (i > 0) {
      EXPECT_GT(hits[static_cast<std::size_t>(i)].page, hits[static_cast<std::size_t>(i) - 1].page);
    }
  }
  // Backwards from the first hit: the last one, then the third.
  std::optional<ReportHit> back = finder.Previous("auf bremse", hits[0].Position());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, hits[3]);
  back = finder.Previous("auf bremse", back->Position());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, hits[2]);
  // From the middle of a page: the next hit on a later page.
  const std::optional<ReportHit> fromPage = finder.Next("auf bremse", {hits[1].page, -1, 0});
  ASSERT_TRUE(fromPage.has_value());
  EXPECT_EQ(*fromPage, hits[1]);
  EXPECT_EQ(finder.Next("auf bremse", {hits[1].page, kEndOfPage, 0}), hits[2]);
}

TEST(ReportFinder, CaseAndUmlautsAndAHitAfterTheFirstInOneText) {
  const FixedMetrics m;
  const ReportLayout r(SampleExperiment(), Tracing(), m, kPoint);
  ReportFinder finder(r);
  using namespace std::literals;
  struct Case {
    std::string_view text;
    bool caseSensitive;
    bool found;
    ReportPosition from{};
  };
  ASSERT_EQ(r.PageCount(), 1);
  // The last row searches from the end of the only page: round to its start.
  const Case cases[] = {
      {"simexperiment:", false, true},    {"simexperiment:", true, false},
      {"SIMEXPERIMENT:", true, true},     {"gruppe {ä}\\1", false, true},
      {"GRUPPE {Ä}", false, true},        {"gruppe {ä}", true, false},
      {"nicht im bericht", false, false}, {"", false, false}, {"DATUM:  \0" "16.12"sv, false, false},
      {"simexperiment:", false, true, {0, kEndOfPage, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(finder.Next(c.text, c.from, {c.caseSensitive}).has_value(), c.found) << c.text;
  // Two hits in "[m/sec^2]": each column header once.
  const std::optional<ReportHit> first = finder.Next("sec", {});
  ASSERT_TRUE(first.has_value());
  const std::optional<ReportHit> second = finder.Next("sec", first->Position());
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->text, first->text);
  EXPECT_EQ(FoldCase("ÄÖÜ ŠČŽ Ÿ A×"), "äöü ščž ÿ a×");
}

TEST(ReportFinder, TheBoxOfAHitIsThePartOfTheTextAsPainted) {
  const FixedMetrics m;  // half the size per character
  ReportPage page;
  page.texts.push_back({100, 50, 60, 10, "abcdef", 8, false, TextAlign::Center});
  page.texts.push_back({10, 20, 0, 12, "SIMEXPERIMENT:", 10, true, TextAlign::Left});
  page.texts.push_back({200, 50, 40, 10, "1.50", 8, false, TextAlign::Right});
  // Centred: "abcdef" is 24 pt wide in a box of 60, so it starts at 118;
  // "cd" after two characters of 4 pt.
  HitBox b = BoxOfHit(page, {0, 0, 2, 2}, m);
  EXPECT_DOUBLE_EQ(b.x, 126);
  EXPECT_DOUBLE_EQ(b.width, 8);
  EXPECT_DOUBLE_EQ(b.y, 50);
  EXPECT_DOUBLE_EQ(b.height, 10);
  b = BoxOfHit(page, {0, 1, 3, 6}, m);
  EXPECT_DOUBLE_EQ(b.x, 25);
  EXPECT_DOUBLE_EQ(b.width, 30);
  b = BoxOfHit(page, {0, 2, 0, 4}, m);
  EXPECT_DOUBLE_EQ(b.x, 224);  // right aligned: 16 pt before 240
}

}  // namespace
}  // namespace vel::report
