/*
 * Tests the rules of report_setting. StoreSettings must map the dialog's choices to report and
 * export flags, EnabledInputControls must enable the input controls correctly, and the presets
 * must follow the results view and the export What number. The input-section rules are
 * table-driven: each case gives the dialog state and the expected report sections and exported
 * sections. Boxes builds the nine-flag arrays from a list of indices.
 */
#include "runs/report/report_setting.h"

#include <gtest/gtest.h>

namespace vel::report {
namespace {

// Builds a nine-section array with only the listed indices set; the indices must lie in 0 to 8.
std::array<bool, kInputSections> Boxes(std::initializer_list<int> on) {
  std::array<bool, kInputSections> b{};
  for (int i : on) b[static_cast<std::size_t>(i)] = true;
  return b;
}

TEST(StoreSettings, InputSectionsFollowEingabeDatenAndTheChoice) {
  // The report takes all nine sections with "Alle Eingabe Daten"; the RTF
  // export takes the boxes' own states whenever "Eingabe Daten" is checked.
  struct Case {
    const char* what;
    bool eingabe, alle;
    std::array<bool, kInputSections> boxes;
    bool alleFlag;
    std::array<bool, kInputSections> sections;
    std::array<bool, kInputSections> exported;
  };
  // All nine sections, the report's sections whenever "Alle Eingabe Daten" holds.
  const auto all = Boxes({0, 1, 2, 3, 4, 5, 6, 7, 8});
  // Fields: description, "Eingabe Daten", "Alle Eingabe Daten", ticked boxes, then the expected
  // AlleEingabeDaten flag, report sections and exported sections.
  const Case cases[] = {
      {"no input data: nothing, whatever the boxes", false, true, Boxes({0, 3}), false, Boxes({}), Boxes({})},
      {"no input data, Nur gewählte", false, false, Boxes({0, 3}), false, Boxes({}), Boxes({})},
      {"all input data: all nine printed, the ticked exported", true, true, Boxes({2, 5}), true, all,
       Boxes({2, 5})},
      {"all input data, no box ticked: none exported", true, true, Boxes({}), true, all, Boxes({})},
      {"only the chosen ones", true, false, Boxes({0, 8}), false, Boxes({0, 8}), Boxes({0, 8})},
      {"chosen none", true, false, Boxes({}), false, Boxes({}), Boxes({})},
  };
  for (const Case& c : cases) {
    ReportChoices in;
    in.eingabeDaten = c.eingabe;
    in.alleEingabeDaten = c.alle;
    in.sections = c.boxes;
    const StoredSettings s = StoreSettings(in);
    EXPECT_EQ(s.report.EingabeDaten, c.eingabe) << c.what;
    EXPECT_EQ(s.report.AlleEingabeDaten, c.alleFlag) << c.what;
    EXPECT_EQ(s.report.sections, c.sections) << c.what;
    // Only export slots 4 to 12 are compared here; the page slots are covered by the next test.
    for (int i = 0; i < kInputSections; ++i)
      EXPECT_EQ(s.exportAuswahl[static_cast<std::size_t>(kAuswahlFirstInput + i)],
                c.exported[static_cast<std::size_t>(i)])
          << c.what << " " << i;
  }
}

// Unticked page boxes stay false. "Resultate zusammen" has no report field and shows up only in
// export slot 13.
TEST(StoreSettings, PagesAndTablesAreTheirBoxes) {
  ReportChoices in;
  in.gesamteAusgabe = true;
  in.resultateBKINA = true;
  in.resultateZusammen = true;
  const StoredSettings s = StoreSettings(in);
  EXPECT_TRUE(s.report.GesamteAusgabe);
  EXPECT_FALSE(s.report.Resultate);
  EXPECT_FALSE(s.report.ResultateWind);
  EXPECT_TRUE(s.report.ResultateBKINA);
  TExportAuswahl expected{};
  expected[kAuswahlGesamt] = expected[kAuswahlBKINA] = expected[kAuswahlZusammen] = true;
  EXPECT_EQ(s.exportAuswahl, expected);
}

// The boxes need both "Eingabe Daten" and "Nur gewählte"; the two choices need only "Eingabe
// Daten".
TEST(InputControls, ChoicesWithEingabeDatenBoxesOnlyForNurGewaehlte) {
  EXPECT_FALSE(EnabledInputControls(false, false).choices);
  EXPECT_FALSE(EnabledInputControls(false, false).sections);
  EXPECT_TRUE(EnabledInputControls(true, true).choices);
  EXPECT_FALSE(EnabledInputControls(true, true).sections);
  EXPECT_TRUE(EnabledInputControls(true, false).sections);
}

TEST(Presets, FromTheResultsViewAndFromWhat) {
  EXPECT_TRUE(ReportPreset(ResultsView::Gesamtausgabe, 0).gesamteAusgabe);
  EXPECT_TRUE(ReportPreset(ResultsView::Resultate, 0).resultateEreignisse);
  EXPECT_TRUE(ReportPreset(ResultsView::Ereignisse, 0).resultateEreignisse);
  EXPECT_TRUE(ReportPreset(ResultsView::ResultateDetail, 0).resultateDetail);
  EXPECT_TRUE(ReportPreset(ResultsView::BKINA, 0).resultateBKINA);
  // Input tab 6 presets "Nur gewählte" with box 6 alone ticked.
  const ReportChoices input = ReportPreset(ResultsView::Eingabedaten, 6);
  EXPECT_TRUE(input.eingabeDaten);
  EXPECT_FALSE(input.alleEingabeDaten);
  EXPECT_EQ(input.sections, Boxes({6}));

  const std::pair<ResultsView, int> whats[] = {{ResultsView::Gesamtausgabe, 1},
                                               {ResultsView::Resultate, 2},
                                               {ResultsView::ResultateDetail, 3},
                                               {ResultsView::BKINA, 4},
                                               {ResultsView::Ereignisse, 14}};
  for (auto [view, what] : whats) EXPECT_EQ(ExportWhat(view, 0), what);
  EXPECT_EQ(ExportWhat(ResultsView::Eingabedaten, 0), 5);
  // The last tab, 8, gives the highest input number, 13.
  EXPECT_EQ(ExportWhat(ResultsView::Eingabedaten, 8), 13);

  EXPECT_TRUE(ExportPreset(1).gesamteAusgabe);
  EXPECT_TRUE(ExportPreset(2).resultateZusammen);
  // What 2 stands for the combined step table, so the events choice stays off.
  EXPECT_FALSE(ExportPreset(2).resultateEreignisse);
  EXPECT_TRUE(ExportPreset(3).resultateDetail);
  EXPECT_TRUE(ExportPreset(4).resultateBKINA);
  EXPECT_TRUE(ExportPreset(14).resultateEreignisse);
  // Each input What from 5 to 13 presets exactly the one box what - 5, under "Nur gewählte".
  for (int what = 5; what <= 13; ++what) {
    const ReportChoices c = ExportPreset(what);
    EXPECT_TRUE(c.eingabeDaten);
    EXPECT_FALSE(c.alleEingabeDaten);
    EXPECT_EQ(c.sections, Boxes({what - 5})) << what;
  }
}

}  // namespace
}  // namespace vel::report
