#include "runs/results_grid.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "platform/errors.h"
#include "platform/number_text.h"

namespace vel::runs {
namespace {

class ResultsGridTest : public ::testing::Test {
 protected:
  ResultsGridTest() : fmt_(FormatSettings{".", ","}) {
    store->data.Ddx = 0.5;
    store->ResultatAnzeige.Berechnet = true;
  }

  struct Step {
    double dist;
    int code = 0;
    double vluft = 0.0;  // the event's parameter on event steps
  };
  void SetSteps(const std::vector<Step>& steps) {
    sim::VelData& d = store->data;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const long s = static_cast<long>(i + 1);
      d.Trace->Dist[s] = steps[i].dist;
      d.Trace->TeilSchr[s] = static_cast<std::uint8_t>(steps[i].code);
      d.Trace->Vluft[s] = steps[i].vluft;
      d.Trace->Gesch[s] = 2.0 + 0.01 * static_cast<double>(s);
    }
    d.NVyst = static_cast<int>(steps.size());
    d.TraceFilled = d.NVyst + 2;
    grid.VorbereitAusgabe();
  }
  // A plain run of n steps of 0.5 m from 0, with an event off the grid after
  // every fourth step.
  void PlainRun(int n) {
    std::vector<Step> s;
    for (int i = 0; i < n; ++i) {
      s.push_back({0.5 * i});
      if (i % 4 == 3) s.push_back({0.5 * i + 0.2, 1, 2.03});
    }
    SetSteps(s);
  }
  std::vector<int> Results() {
    std::vector<int> v;
    for (int i = 1; i <= grid.ResultCount(); ++i) v.push_back(grid.ResultStep(i));
    return v;
  }
  std::vector<int> Events() {
    std::vector<int> v;
    for (int i = 1; i <= grid.EventCount(); ++i) v.push_back(grid.EventStep(i));
    return v;
  }

  ScopedFormatSettings fmt_;
  sim::ScopedSimulationStore store;
  ResultsGrid grid{*store};
};

TEST_F(ResultsGridTest, ResultRowsAreGridStepsEventRowsTheOthers) {
  SetSteps({{0.0},
            {0.3, 1, 1.02},  // event between grid points
            {0.5},
            {0.5, 5},  // event on a grid point: a result row
            {0.7, 8},  // end of a part step off the grid: in neither list
            {1.0},
            {1.0, 13}});  // the last step stays an event, even on the grid
  EXPECT_EQ(Results(), (std::vector<int>{1, 3, 4, 6}));
  EXPECT_EQ(Events(), (std::vector<int>{2, 7}));
}

TEST_F(ResultsGridTest, AGridPointIsFoundByTheNearestWholeStepAlsoBelowZero) {
  // -3 m is six steps of 0.5 m before the summit; rounding leaves it a hair
  // above: its fraction is -0.99999999..., its distance to -6 tiny.
  SetSteps({{-3.5}, {-2.9999999999, 4}, {-2.5}, {-2.3, 4}});
  EXPECT_EQ(Results(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Events(), (std::vector<int>{4}));
}

TEST_F(ResultsGridTest, OnlyEventsOnGridPointsLeaveTheEventViewEmpty) {
  SetSteps({{0.0}, {0.5, 1}, {1.0, 2}, {1.5}});
  EXPECT_EQ(grid.EventCount(), 0);
  EXPECT_EQ(Results(), (std::vector<int>{1, 2, 3, 4}));
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.CellText(1, 0), "");
}

TEST_F(ResultsGridTest, ACodeEightEventStillHasItsRowWithDetailedResults) {
  SetSteps({{0.0}, {0.2, 8, 0.0}, {0.5}, {1.0}});
  grid.SetDetailChecked(true);
  grid.NastavRadek(TAusgabe::Result, false);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.CellText(2, 8), " Ende Teilschritt");
  EXPECT_EQ(grid.CellText(3, 8), "");
  grid.SetDetailChecked(false);
  grid.NastavRadek(TAusgabe::Result, true);
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.ColumnCount(), 8);
}

TEST_F(ResultsGridTest, SwitchingViewsKeepsTheStepOfTheCurrentRowAndItsOffset) {
  PlainRun(400);  // 400 steps and 100 events
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  ASSERT_EQ(grid.RowCount(), 101);
  grid.SetTopRow(40);
  grid.SetCurrentRow(45);
  const int step = grid.EventStep(45);
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  EXPECT_EQ(grid.RowCount(), store->data.NVyst + 1);
  EXPECT_EQ(grid.StepOfRow(grid.CurrentRow()), step);
  EXPECT_EQ(grid.CurrentRow() - grid.TopRow(), 5);
  EXPECT_EQ(grid.ColumnCount(), 14);
  // And back: the event row of that step.
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  EXPECT_EQ(grid.CurrentRow(), 45);
  EXPECT_EQ(grid.TopRow(), 40);
}

TEST_F(ResultsGridTest, CellsOfTheStepViews) {
  store->data.LaengeWG = 10.0;
  SetSteps({{0.0}, {0.2, 1, 3.12}, {0.5}});
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  EXPECT_EQ(grid.CellText(1, 0), "2");
  EXPECT_EQ(grid.CellText(1, 1), "0.20");
  EXPECT_EQ(grid.CellText(1, 2), "-9.80");
  EXPECT_EQ(grid.CellText(1, 6), "2.0200");
  EXPECT_EQ(grid.CellText(1, 8), " Einlauf Achse 3 auf Bremse 12");
  EXPECT_TRUE(grid.LeftAligned(1, 8));
  const HeaderText h = grid.Header(8);
  EXPECT_EQ(h.lines[1], "Ereignisse");
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  EXPECT_EQ(grid.Header(8).lines[1], "von Luft");
}

TEST_F(ResultsGridTest, TheWindOfAnEventStepLiesBetweenItsPlainNeighbours) {
  SetSteps({{100.0, 0, 2.0}, {101.0, 1, 3.12}, {104.0, 0, 4.0}, {104.5, 6, 0.0}});
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  EXPECT_EQ(grid.CellText(2, 9), "2.5000");
  EXPECT_EQ(grid.CellText(1, 9), "2.0000");
  // The last step is an event: no plain step after it, the last plain wind.
  EXPECT_EQ(grid.CellText(4, 9), "4.0000");
}

TEST_F(ResultsGridTest, StepNumbersBeyondTenThousandStayWholeNumbers) {
  PlainRun(12000);
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  const int row = 12345;
  EXPECT_EQ(grid.CellText(row, 0), "12345");
  EXPECT_EQ(grid.CopyCellText(row, 0), "12345");
}

TEST_F(ResultsGridTest, RetarderRecordCells) {
  SetSteps({{0.0}, {0.5}});
  sim::VelData& d = store->data;
  d.BKINABasis = 2;
  sim::TBKINA& b = (*d.BKINARes)[1];
  b.Kv = 7;
  b.X = 12.5;
  b.Bki[1] = -0.25;
  b.Nb[1] = 3;
  b.Bki[2] = 99.0;  // no value although axles stand on it
  b.Nb[2] = 2;
  b.Bki[3] = -0.5;  // a value but no axles
  b.Nb[3] = 0;
  b.VSoll = 99.0;
  b.Bki0 = 0.125;
  d.IvBKINA = 1;
  d.BKINAFilled = 2;
  grid.VorbereitAusgabe();
  grid.NastavRadek(TAusgabe::BKINA, false);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.CellText(1, 0), "7");
  EXPECT_EQ(grid.CellText(1, 1), "12.50");
  EXPECT_EQ(grid.CellText(1, 2), "-0.2500000");
  EXPECT_EQ(grid.CellText(1, 3), "-");
  EXPECT_EQ(grid.CellText(1, 4), "-");  // retarder 3 without axles: "-" in both columns
  EXPECT_EQ(grid.CellText(1, 8), "-");
  EXPECT_EQ(grid.CellText(1, 6), "3");
  EXPECT_EQ(grid.CellText(1, 10), "0.1250000");
  EXPECT_EQ(grid.CellText(1, 13), "-");
  EXPECT_EQ(grid.Header(6).lines[2], "#3");
  EXPECT_TRUE(grid.Header(6).red);
  // Copying shows the row number in the first column.
  EXPECT_EQ(grid.CopyCellText(1, 0), "        1");
}

TEST_F(ResultsGridTest, RetarderColumnsNameTheirSpeedControlledRetarders) {
  SetSteps({{0.0}, {0.5}});
  sim::VelData& d = store->data;
  d.BKINABasis = 1;
  d.BremsArten[1] = std::make_unique<sim::TBremsArt>();
  d.BremsArten[1]->Name = "61D";
  d.BremsArten[2] = std::make_unique<sim::TBremsArt>();
  d.BremsArten[2]->Name = "1HB";
  d.BremsArtNo[2] = 2;  // retarder 2: a plain retarder
  d.BremsArtNo[3] = 1;  // retarder 3: speed-controlled
  d.BremsArtNo[4] = 0;  // retarder 4: no type
  grid.NastavRadek(TAusgabe::BKINA, false);
  EXPECT_EQ(grid.Header(2).lines[2], "");
  EXPECT_EQ(grid.Header(3).lines[2], "#3 - 61D");
  EXPECT_TRUE(grid.Header(3).red);
  EXPECT_EQ(grid.Header(4).lines[2], "");
  EXPECT_EQ(grid.Header(9).lines[2], "#5");
  EXPECT_EQ(grid.Header(12).lines[0], "Verwendete");
}

TEST_F(ResultsGridTest, ACopiedDetailRowGivesTheEventTextInPlaceOfTheAirBraking) {
  SetSteps({{0.0}, {0.2, 1, 3.12}, {0.5}});
  store->data.Trace->Bluft[1] = -0.0125;
  store->data.Trace->Bluft[2] = -0.5;
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  EXPECT_EQ(grid.CellText(2, 8), "-0.5000000");  // drawn: the air braking
  EXPECT_EQ(grid.CopyCellText(2, 8), " Einlauf Achse 3 auf Bremse 12");
  EXPECT_EQ(grid.CopyCellText(1, 8), " -0.0125000");  // full width, one blank for the sign
  // The step number: precision 5 in every view.
  EXPECT_EQ(grid.CopyCellText(2, 0), "        2");
}

TEST_F(ResultsGridTest, CopyingARectangleGivesTabsAndLineFeedCarriageReturn) {
  store->data.LaengeWG = 10.0;
  SetSteps({{0.0}, {0.5}, {1.0}});
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  // Precision 7: "0.00" is three characters short (six blanks); "-10.00" one
  // short (two blanks) and negative (one more).
  EXPECT_EQ(grid.CopyText(1, 1, 2, 2), "      0.00\t   -10.00\n\r      0.50\t     -9.50\n\r");
}

TEST_F(ResultsGridTest, ReadsAreClampedToTheListsAndTheGrid) {
  PlainRun(20);
  EXPECT_EQ(grid.ResultStep(grid.ResultCount() + 50), grid.ResultStep(grid.ResultCount()));
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  // A row count from another view (the core asks before the views agree).
  grid.SetTopRow(grid.RowCount() + 100);
  EXPECT_EQ(grid.StepOfRow(1000), grid.EventStep(grid.EventCount()));
  EXPECT_DOUBLE_EQ(grid.GetGridDistance(), store->data.Trace->Dist[grid.EventStep(grid.EventCount())]);
  EXPECT_EQ(grid.CellText(5000, 0), "");
}

TEST_F(ResultsGridTest, TheDistanceEightRowsBelowTheTopIsKeptWhenTheRunChanges) {
  PlainRun(400);
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  grid.SetTopRow(200);
  const double x = grid.GetGridDistance();
  EXPECT_DOUBLE_EQ(x, store->data.Trace->Dist[208]);
  // Another run with a finer step: twice as many rows up to that distance.
  store->data.Ddx = 0.25;
  std::vector<Step> finer;
  for (int i = 0; i < 800; ++i) finer.push_back({0.25 * i});
  SetSteps(finer);
  grid.ScrollGridToDistance(x);
  EXPECT_DOUBLE_EQ(store->data.Trace->Dist[grid.StepOfRow(grid.TopRow() + 8)], x);
  EXPECT_EQ(grid.CurrentRow(), grid.TopRow() + 8);
  EXPECT_TRUE(grid.DetailChecked());
}

TEST_F(ResultsGridTest, WithoutStepsTheDistanceIsOneMetre) {
  SetSteps({});
  EXPECT_DOUBLE_EQ(grid.GetGridDistance(), 1.0);
}

TEST_F(ResultsGridTest, TheColumnsAreCentredWhenTheWindowIsWider) {
  SetSteps({{0.0}});
  grid.NastavRadek(TAusgabe::Result_Detail, false);
  const std::vector<int> w = grid.ColumnWidths(1.0);
  int total = 0;
  for (int x : w) total += x;
  EXPECT_EQ(total, 40 + 54 + 54 + 72 + 72 + 72 + 64 + 64 + 72 + 64 + 64 + 72 + 72 + 72);
  EXPECT_EQ(grid.CentringWidth(total + 36 + 100, w), 50);
  EXPECT_EQ(grid.CentringWidth(total + 36, w), 0);
  // The event column is wide where it shows events.
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  EXPECT_EQ(grid.ColumnWidths(1.5)[8], 345);
}

// Scaled widths round halves to the even neighbour whatever the rounding
// mode of the floating-point environment: 54 x 1.25 = 67.5 -> 68,
// 230 x 1.25 = 287.5 -> 288, 40 x 1.25 = 50.
TEST_F(ResultsGridTest, ScaledWidthsRoundHalvesToEvenInEveryRoundingMode) {
  SetSteps({{0.0}});
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  for (int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(std::fesetround(mode), 0);
    const std::vector<int> w = grid.ColumnWidths(1.25);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(w[0], 50);
    EXPECT_EQ(w[1], 68);
    EXPECT_EQ(w[8], 288);
  }
}

// A scale that gives no width is an error, not a garbage width.
TEST_F(ResultsGridTest, AWidthBeyondTheIntegerRangeIsARangeError) {
  SetSteps({{0.0}});
  grid.NastavRadek(TAusgabe::Ereignisse, false);
  EXPECT_THROW(grid.ColumnWidths(1e300), RangeError);
}

TEST(FormatFloatPaddedTest, TwoBlanksPerMissingCharacterAndOneForTheSign) {
  EXPECT_EQ(FormatFloatPadded(3.14159, 7, 2), "      3.14");
  EXPECT_EQ(FormatFloatPadded(-3.14159, 7, 2), "     -3.14");
  EXPECT_EQ(FormatFloatPadded(1234567.0, 7, 0), "1234567");
  EXPECT_EQ(FormatFloatPadded(0.0, 40, 0), std::string(33, ' ') + "0");
}

}  // namespace
}  // namespace vel::runs
