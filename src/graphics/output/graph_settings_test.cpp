/*
 * Checks the graph settings dialog against the fixture's shared variables and a fake window that
 * notes OK's calls: the two-decimal rounding on leaving a page, the decimal separator, the refused
 * distance range, which manual box an edit's typing ticks, pen widths, key filters, when switches
 * and view flags change, the colour dialog and the sample box's drawing. Each test builds fresh
 * dialogs over the same variables, so a dialog's effect shows only in those variables and in the
 * window's call string.
 */
#include "graphics/output/graph_settings.h"

#include <gtest/gtest.h>

#include "graphics/output/graph_settings_fixture.h"
#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/number_text.h"

namespace vel::graphics {
namespace {

class GraphSettingsTest : public ::testing::Test, protected testing::GraphSettingsFixture {
 protected:
  // A new dialog on the fixture's target each call; between dialogs only the shared variables and
  // window.calls carry over.
  GraphSettings Dialog() { return GraphSettings(Target(), window); }

  // The decimal separator is "." for every test unless a test overrides it, which is why texts
  // below read like "0.00".
  ScopedFormatSettings dot{{".", ","}};
};

TEST_F(GraphSettingsTest, EveryValuePassesThroughItsTwoDecimalText) {
  struct Case {
    GraphPage page;
    double* variable;
    double value, stored;
  };
  // Each value is set, its page is entered and left, and it must come back rounded to two
  // decimals, e.g. 99.999 is shown as "100.00" and stored as 100.0, and 0.126 becomes 0.13.
  const Case cases[] = {
      // The animation page cannot be edited, yet its values are rounded too.
      {GraphPage::Animation, &g.AnimZeitMasstab, 10.456, 10.46},
      {GraphPage::Animation, &xVollBis, 123.454, 123.45},
      {GraphPage::Animation, &g.AnimZeitSchritt, 0.126, 0.13},
      {GraphPage::Distanz, &g.DistSchritt, 12.345678, 12.35},
      {GraphPage::Geschw, &g.GeschwBis, 6.789, 6.79},
      {GraphPage::Beschleunigung, &g.BeschlVon, -0.333, -0.33},
      {GraphPage::Zeit, &g.ZeitBis, 99.999, 100.0},
  };
  for (const Case& c : cases) {
    *c.variable = c.value;
    GraphSettings d = Dialog();
    // Selecting the page fills its texts; Close then stores the page in view, so the variable
    // receives the parsed two-decimal text.
    d.SelectPage(c.page);
    d.Close();
    EXPECT_DOUBLE_EQ(*c.variable, c.stored) << c.value;
  }
}

TEST_F(GraphSettingsTest, NumbersUseTheProgramsDecimalSeparator) {
  // Declared after the fixture's setting, so the comma separator holds for this test only and is
  // undone when it ends.
  const ScopedFormatSettings comma({",", "."});
  g.GeschwBis = 6.5;
  GraphSettings d = Dialog();
  d.SelectPage(GraphPage::Geschw);
  // Edit 8 shows GeschwBis: 6.5 with a comma separator reads "6,50", and "7,25" parses back to
  // 7.25.
  EXPECT_EQ(d.EditText(8), "6,50");
  d.EditChanged(8, "7,25");
  d.LeaveEdit(8);
  EXPECT_DOUBLE_EQ(g.GeschwBis, 7.25);
}

TEST_F(GraphSettingsTest, ADistanceVonNotBelowBisIsRefused) {
  GraphSettings d = Dialog();
  d.SelectPage(GraphPage::Distanz);
  d.EditChanged(2, "480");
  // Von 480 equals Bis 480, so it is refused: DistVon and its text go back to 0, and XSchritt
  // keeps the fixture's 60.
  d.LeaveEdit(2);
  EXPECT_DOUBLE_EQ(g.DistVon, 0.0);
  EXPECT_EQ(d.EditText(2), "0.00");
  EXPECT_DOUBLE_EQ(xSchritt, 60.0);
  d.EditChanged(3, "-5");
  // Bis -5 would leave Von 0 not below Bis, so DistBis stays 480.
  d.LeaveEdit(3);
  EXPECT_DOUBLE_EQ(g.DistBis, 480.0);
  d.EditChanged(2, "80");
  // Von 80 is below Bis 480, so it is stored and XSchritt becomes (480 - 80) / 8 = 50.
  d.LeaveEdit(2);
  EXPECT_DOUBLE_EQ(g.DistVon, 80.0);
  EXPECT_DOUBLE_EQ(xSchritt, 50.0);  // (480 - 80) / 8
}

TEST_F(GraphSettingsTest, TypingTicksTheBoxOfItsEditFillingNever) {
  // Indexed by edit number (index 0 unused); 0 means the edit ticks no box, as for the animation
  // edits, the distance range and edit 14.
  const int boxOf[16] = {0, 0, 0, 0, 2, 0, 0, 3, 3, 1, 4, 4, 5, 6, 0, 7};
  for (int edit = 1; edit <= 15; ++edit) {
    GraphSettings d = Dialog();
    // Entering the edit's page fills it; the ASSERT proves filling ticked nothing before the
    // typing.
    d.SelectPage(GraphSettings::PageOf(edit));
    for (int b = 1; b <= kManualBoxes; ++b) ASSERT_FALSE(d.Manual(b));
    d.EditChanged(edit, "5");
    for (int b = 1; b <= kManualBoxes; ++b)
      EXPECT_EQ(d.Manual(b), b == boxOf[edit]) << "edit " << edit << " box " << b;
  }
}

TEST_F(GraphSettingsTest, AnUndoneChangeStillTicksAndShowsTheRememberedText) {
  GraphSettings d = Dialog();
  d.SelectPage(GraphPage::Distanz);
  d.EditChanged(4, "12");
  // "12/" passes the key filter but is no number, so the text returns to the remembered "12"; box
  // 2 was ticked by the change anyway.
  d.EditChanged(4, "12/");
  EXPECT_EQ(d.EditText(4), "12");
  EXPECT_TRUE(d.Manual(2));
  // A lone sign is unfinished typing; leaving with it restores the value.
  d.EditChanged(4, "-");
  EXPECT_EQ(d.EditText(4), "-");
  // DistSchritt was never stored while typing, so leaving with "-" restores 50 and its text.
  d.LeaveEdit(4);
  EXPECT_DOUBLE_EQ(g.DistSchritt, 50.0);
  EXPECT_EQ(d.EditText(4), "50.00");
}

TEST_F(GraphSettingsTest, LeavingTheModifiedTimeStepTicksItsBoxAgain) {
  GraphSettings d = Dialog();
  d.SelectPage(GraphPage::Zeit);
  d.EditChanged(15, "20");
  d.SetManual(7, false);
  // The typed text left edit 15 modified, so leaving it ticks box 7 again even though it was
  // cleared by hand.
  d.LeaveEdit(15);
  EXPECT_TRUE(d.Manual(7));
  EXPECT_DOUBLE_EQ(g.ZeitSchritt, 20.0);
  // Filled again (not modified), leaving ticks nothing.
  d.SetManual(7, false);
  // Entering refills the edit and clears its modified state, so leaving ticks nothing.
  d.EnterEdit(15);
  d.LeaveEdit(15);
  EXPECT_FALSE(d.Manual(7));
}

TEST_F(GraphSettingsTest, WidthsOfZeroBecomeOneAndEmptyEditsShowTheWidthAgain) {
  GraphSettings d = Dialog();
  d.SelectPage(GraphPage::Beschleunigung);
  // Edit 17 is the width of Pens[2], 2 in the fixture; each change applies to the pen and the
  // sample at once.
  EXPECT_EQ(d.EditText(17), "2");
  d.EditChanged(17, "4");
  EXPECT_EQ(pens.Pens[2].Width, 4);
  EXPECT_EQ(d.SamplePen(GraphPage::Beschleunigung).Width, 4);
  d.EditChanged(17, "0");
  EXPECT_EQ(d.EditText(17), "1");
  EXPECT_EQ(pens.Pens[2].Width, 1);
  // 1 stepped down is 0, which becomes 1 again; stepping by 200 stops at the up-down's upper end,
  // 100.
  d.StepWidth(17, -1);
  EXPECT_EQ(d.EditText(17), "1");
  d.StepWidth(17, 200);
  EXPECT_EQ(pens.Pens[2].Width, 100);
  d.EditChanged(17, "");
  EXPECT_EQ(d.EditText(17), "100");
  EXPECT_EQ(pens.Pens[2].Width, 100);
}

TEST_F(GraphSettingsTest, KeyFilters) {
  constexpr char32_t kBackspace = 8;
  for (int edit = 1; edit <= kGraphEdits; ++edit)
    EXPECT_FALSE(GraphSettings::KeyPasses(edit, kBackspace, false));
  for (char32_t ch : {U'+', U',', U'-', U'.', U'/', U'0', U'9'})
    EXPECT_TRUE(GraphSettings::KeyPasses(7, ch, true));
  // Letters, spaces and other signs are refused even in the number edits, which take only signs,
  // separators, '/' and digits.
  for (char32_t ch : {U'a', U'e', U' ', U'*'}) EXPECT_FALSE(GraphSettings::KeyPasses(7, ch, false));
  // The time axis' "Bis" and the widths take whole numbers without a leading zero.
  for (int edit : {14, 16, 17, 18}) {
    EXPECT_TRUE(GraphSettings::KeyPasses(edit, U'5', true));
    // The integer filter refuses '0' only in an empty edit, so no number starts with a zero.
    EXPECT_FALSE(GraphSettings::KeyPasses(edit, U'0', true));
    EXPECT_TRUE(GraphSettings::KeyPasses(edit, U'0', false));
    EXPECT_FALSE(GraphSettings::KeyPasses(edit, U',', false));
    EXPECT_FALSE(GraphSettings::KeyPasses(edit, U'-', false));
  }
}

TEST_F(GraphSettingsTest, SwitchesChangeOnOkOnlyAndViewFlagsAtOnce) {
  {
    GraphSettings d = Dialog();
    d.Activate();
    // The view flag follows the click at once and is kept although the dialog then closes without
    // OK.
    d.ClickViewBox(ViewBox::Zeit, true);
    EXPECT_TRUE(flags.ShowTime);
    d.SetManual(6, true);  // time range set by hand, no number changed
    d.Close();             // the close box
    // Close does not take the manual boxes, so the switch stays automatic and the window is asked
    // nothing.
    EXPECT_TRUE(automatic.AutoZeitBereich);
    EXPECT_TRUE(flags.ShowTime);
    EXPECT_EQ(window.calls, "");
  }
  GraphSettings d = Dialog();
  d.Activate();
  d.SetManual(6, true);
  // The fixture's window reports the run diagram installed, so OK derives its ranges and lays it
  // out; only box 6 was ticked, so AutoZeitSchritt stays automatic.
  d.Ok();
  EXPECT_FALSE(automatic.AutoZeitBereich);
  EXPECT_TRUE(automatic.AutoZeitSchritt);
  EXPECT_EQ(window.calls, "derive run ");
  // Shown again, the box shows the negation of the switch.
  d.SetManual(6, false);
  // Activate reads the boxes from the switches, so box 6 shows the negation of AutoZeitBereich,
  // now false.
  d.Activate();
  EXPECT_TRUE(d.Manual(6));
}

TEST_F(GraphSettingsTest, OkDerivesTheRunDiagramsRangesOnlyWhenItIsInstalled) {
  window.runDiagram = false;
  GraphSettings d = Dialog();
  d.Activate();
  // Without the run diagram OK derives no ranges and lays out only the optimisation diagram.
  d.Ok();
  EXPECT_EQ(window.calls, "optim ");
}

TEST_F(GraphSettingsTest, TheViewBoxesShowTheFlagsAlsoWhenTheyChangeElsewhere) {
  GraphSettings d = Dialog();
  EXPECT_TRUE(d.ViewBoxChecked(ViewBox::Geschw));
  flags.ShowSpeed = false;  // the graph window's toggle buttons
  flags.ShowLength = !flags.ShowLength;
  // The flags were changed behind the dialog; ViewBoxChecked reads the flag on each call, so the
  // boxes follow.
  d.Activate();
  EXPECT_FALSE(d.ViewBoxChecked(ViewBox::Geschw));
  EXPECT_EQ(d.ViewBoxChecked(ViewBox::Lange), flags.ShowLength);
  d.ClickViewBox(ViewBox::Geschw, true);
  EXPECT_TRUE(flags.ShowSpeed);
}

TEST_F(GraphSettingsTest, TheColourDialogStartsAtThePensColourAndCancelKeepsIt) {
  GraphSettings d = Dialog();
  d.SelectPage(GraphPage::Geschw);
  EXPECT_EQ(d.PenColour(1), colours::kRed);
  d.ColourChosen(1, std::nullopt);
  EXPECT_EQ(pens.Pens[1].Color, colours::kRed);
  // A chosen colour goes to the pen, the sample and the next start of the colour dialog alike;
  // cancelling left red in place.
  d.ColourChosen(1, colours::kGreen);
  EXPECT_EQ(pens.Pens[1].Color, colours::kGreen);
  EXPECT_EQ(d.SamplePen(GraphPage::Geschw).Color, colours::kGreen);
  EXPECT_EQ(d.PenColour(1), colours::kGreen);
}

class GraphSettingsSampleTest : public testing::GuiTest {};

TEST_F(GraphSettingsSampleTest, TheSampleBoxShowsThePenOnTheBackground) {
  GraphRanges g;
  ViewFlags flags;
  AutoTeilung automatic;
  GraphPens pens;
  pens.Pens[2] = {colours::kOlive, 3};
  double x = 0, s = 0;
  testing::FakeGraphWindow window;
  // A target of its own with a light grey background and Pens[2] 3 pixels wide, to see both in the
  // display list.
  GraphSettings d({&g, &flags, &automatic, &pens, &x, &s, colours::kBlack, 0xF0F0F0}, window);
  d.SelectPage(GraphPage::Beschleunigung);
  const TextMetrics metrics;
  RecordingCanvas c(metrics, 87, 39);
  c.font.SetSize(8);
  d.PaintSample(c, GraphPage::Beschleunigung, 87, 39);
  const std::string text = DisplayListText(c.List());
  // The background rectangle covers the whole 87 x 39 box, then the pen's line is drawn 3 pixels
  // wide from x 4 to 83 at y 26.
  EXPECT_NE(text.find("pen $008080 1 solid copy\nbrush $F0F0F0 solid\nrect 0 0 87 39\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("move 4 26\npen $008080 3 solid copy\nline 83 26\n"), std::string::npos) << text;
  EXPECT_NE(text.find("font \"Arial\" 8 normal $008080 0\n"), std::string::npos) << text;  // 6 points
  EXPECT_NE(text.find("\"Farbe der Achse\""), std::string::npos);
  // The canvas font is back at its size of 8 after painting, though the caption was written
  // smaller.
  EXPECT_EQ(c.font.Size(), 8);
}

}  // namespace
}  // namespace vel::graphics
