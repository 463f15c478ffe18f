/*
 * Checks how protocol text is built and how the input protocol writes the simulation's input
 * tables. ProtocolText collects lines of formatted spans, each line with its own tab stops, and
 * turns them into RTF that RtfReader reads back. SaveForm holds ten such sections, addressed by
 * number. The fixture fills SimulationStore data and reads one wagon group. Each test then sets
 * tables, has a fresh InputProtocol write one section through the FakeMeasurer, and compares plain
 * lines, tab positions and alignments; positions set directly in the data tables print shifted by
 * Xnull, so 60 appears as 0.00.
 */
#include "sim/input_protocol.h"

#include <gtest/gtest.h>

#include "sim/fake_measurer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/number_text.h"
#include "platform/rtf.h"
#include "sim/sim_fixtures.h"
#include "sim/sim_store.h"
#include "sim/takeover.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

// Tab stops are kept in twips, and integer division by 20 gives points: 1300 twips and 1310 twips
// both yield 65, which keeps the expectations in whole points.
std::vector<int> Positions(const ProtocolLine& line) {
  std::vector<int> out;
  for (const TabStop& s : line.stops) out.push_back(s.position_twips / 20);
  return out;
}

// Gives the alignment enum values as plain ints; going by the legend comment below, 0 goes with
// left stops and 3 with the decimal-aligned value stops.
std::vector<int> Alignments(const ProtocolLine& line) {
  std::vector<int> out;
  for (const TabStop& s : line.stops) out.push_back(static_cast<int>(s.alignment));
  return out;
}

// The index of the first line with this text.
std::size_t IndexOf(const ProtocolText& t, const std::string& text) {
  // A linear scan of the plain lines, so a repeated text yields its first occurrence.
  const auto lines = t.PlainLines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  // A miss is a non-fatal failure, and returning 0 lets the test go on; the expectations that
  // follow then compare against the section's opening lines and fail too.
  ADD_FAILURE() << "no line \"" << text << "\"";
  return 0;
}

// Titel splits its text at the colon into three spans: the part before it in title size but not
// bold, the separator ": " with no size set, and the name after it in bold and title size.
TEST(ProtocolTextTest, TitleFormatsFromEinToTheColonAndBoldBehindIt) {
  ProtocolText t;
  t.Zeile("  ");
  t.Titel("Eingabedaten der Wagengruppen: Lauf Ost");
  const ProtocolLine& title = t.Lines()[1];
  ASSERT_EQ(title.spans.size(), 3u);
  EXPECT_EQ(title.spans[0].text, "Eingabedaten der Wagengruppen");
  EXPECT_EQ(title.spans[0].font_size_half_points, kProtocolTitleHalfPoints);
  EXPECT_FALSE(title.spans[0].bold);
  EXPECT_EQ(title.spans[1].text, ": ");
  EXPECT_EQ(title.spans[1].font_size_half_points, 0);
  EXPECT_EQ(title.spans[2].text, "Lauf Ost");
  EXPECT_TRUE(title.spans[2].bold);
  EXPECT_EQ(title.spans[2].font_size_half_points, kProtocolTitleHalfPoints);
  // The next line is plain again.
  t.Zeile(" ");
  EXPECT_EQ(t.Lines()[2].spans.size(), 1u);
  EXPECT_FALSE(t.Lines()[2].spans[0].bold);
}

// SetTabs applies to the lines added after it until the next call, so the plain line and the title
// each keep different stops. The RTF from Rtf() must give back the same text, one paragraph per
// line with the same stops, and the bold name of the title.
TEST(ProtocolTextTest, LinesKeepTheirTabStopsThroughTheStoredRtf) {
  ProtocolText t;
  t.SetTabs({10, 65}, {0, 3});
  t.Zeile("\tVab\t   1.200");
  t.SetTabs({15}, {1});
  // The title holds a non-ASCII character, so the 7-bit check below requires such characters to be
  // written escaped.
  t.Titel("Eingabedaten der Bögen: Nord");
  const RtfReader reader(t.Rtf());
  EXPECT_EQ(reader.PlainLines(), t.PlainLines());
  const auto& paragraphs = reader.Document().paragraphs;
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].tab_stops, t.Lines()[0].stops);
  EXPECT_EQ(paragraphs[1].tab_stops, t.Lines()[1].stops);
  EXPECT_TRUE(paragraphs[1].runs.back().bold);
  // The stored text is 7-bit.
  for (unsigned char c : t.Rtf()) EXPECT_LT(c, 0x80);
}

// Sections are numbered 0 to 9; any other number yields nullptr from ProtokollEdit and is ignored
// by ProtokollZeile.
TEST(SaveFormTest, TenSectionsAndNothingElse) {
  SaveForm form;
  EXPECT_NE(form.ProtokollEdit(0), nullptr);
  EXPECT_NE(form.ProtokollEdit(9), nullptr);
  EXPECT_EQ(form.ProtokollEdit(10), nullptr);
  EXPECT_EQ(form.ProtokollEdit(-1), nullptr);
  form.ProtokollZeile(10, "lost");  // silently nothing
  form.ProtokollZeile(3, "a");
  EXPECT_EQ(form.ProtokollEdit(3)->PlainLines(), std::vector<std::string>{"a"});
  // ProtokollLoeschen empties one section but leaves it in place.
  form.ProtokollLoeschen(3);
  EXPECT_TRUE(form.ProtokollEdit(3)->Empty());
  EXPECT_STREQ(SaveForm::ColumnOf(1), "resWagGr");
  EXPECT_STREQ(SaveForm::ColumnOf(8), "resBremBau");
  // NameKurz keeps the first 25 characters, so 30 in gives 25 out, while a short name with umlauts
  // passes unchanged.
  EXPECT_EQ(NameKurz("123456789012345678901234567890"), "1234567890123456789012345");
  EXPECT_EQ(NameKurz("äöü"), "äöü");
}

// A track from -60 to 300 (Xnull -60) with every table in the global data.
class InputProtocolTest : public ::testing::Test {
 protected:
  // The ASSERT stops SetUp when the group cannot be read, so no test runs on an empty group. Vab
  // 1.2 prints as 1.200, Ddx and Q print in the gradient section, and the run's 9.5 and 1.2 show
  // up as area and Ct in the wagon group section.
  void SetUp() override {
    VelData& d = store_.data;
    store_.SetDialogs(&dialogs_);
    d.Xnull = -60;
    d.Xgipf = 60;
    d.Vab = 1.2;
    d.Xtot = 300;
    d.Ddx = 0.5;
    d.Q = 0.001;
    AblaufDaten run = fixtures::Run("Lauf", 1, fixtures::WagonSpec{}, 9.5, 1.2);
    ASSERT_TRUE(WagenGruppeEinlesen(store_, group_, &run, true, 0.0, 0));
  }

  // Each call builds a new writer over the fixture's form, data and measurer, so what one writer
  // puts into a section stays visible to later checks and later writers.
  InputProtocol Writer() { return InputProtocol(form_, store_.data, measurer_); }
  // Dereferences without a check, so only numbers 0 to 9 may be passed.
  const ProtocolText& Section(int n) { return *form_.ProtokollEdit(n); }

  // Declared first, so the fixed separators are in force before the other members are built and
  // until they are gone; expected numbers such as 1.200 rely on them, not on the machine's
  // settings.
  ScopedFormatSettings format_{FormatSettings{".", ","}};
  // SetUp hands this recorder to the store, so any dialog raised while the group is read goes to
  // it.
  testing::RecordingDialogs dialogs_;
  SimulationStore store_;
  TWagenGruppeN group_;
  SaveForm form_;
  FakeMeasurer measurer_;
};

// The wagon group goes to section 1: a title, the parameters, the legend, then the axle table and
// the Ct row.
TEST_F(InputProtocolTest, WagonGroupSection) {
  Writer().ProtokollWagengruppen(group_);
  const ProtocolText& t = Section(1);
  const std::vector<std::string> expected = {
      "  ",
      "Eingabedaten der Wagengruppen: Lauf",
      " ",
      "\tCct:\t   0.00\t[-]\tKoeffizient des Luftwiderstands (widerspiegelt Umrisse der Wagengruppe)",
      "\tFl:\t   9.50\t[m2]\tMassgebende Stirnfläche",
      "\tVab:\t   1.200\t[m/s]\tAbdrückgeschwindigkeit",
      "  ",
      "Verwendete Abkürzungen:  ",
      "\tNr\t- laufende Nummer des Wagens",
      "\tNaw\t- Anzahl der Achsen",
      "\tDx n\t- Achsenabstände",
      "\tAchs\t- massgebender Achsabstand",
      "\tMdw\t- mittlerer Raddurchmesser",
      "\tG\t- Achsenlast",
      "\tRho\t- Massenfaktor",
      "\tW0\t- Grundrollwiderstand",
      "\tCt\t- Koeffiziente des Luftwiderstands für verschiedene Winkel des Windes",
      "  ",
      "\tNr\tNaw\tDx [\t1\t2\t3\t4\t5\t6\t7\t ]\tAchs\tMdw\tG\tRho\tWr0",
      "\t\t [-]\t\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\t[m]\t\t[m]\t[mm]\t [t]\t[%]\t[kg/t]",
      std::string(97, '_'),
      " ",
      " \t  1\t  4\t\t 2.00\t 1.80\t 6.00\t 1.80\t 0.00\t 0.00\t 2.00\t\t 7.80\t  920\t20.00\t5.00\t 0.00",
      "  ",
      "  ",
      "\tCt [\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t]",
      " \t\t1.20\t1.20\t1.20\t1.20\t1.20\t1.20\t1.20\t1.20\t1.20\t1.20",
  };
  EXPECT_EQ(t.PlainLines(), expected);
  // Parameters: 10 L, w("Cct: ") + w("XXXXXX") + 10 = 65 D, + w("XXXXX") = 90 L, + w("[m/s] ") + 30 = 150 L.
  EXPECT_EQ(Positions(t.Lines()[3]), (std::vector<int>{10, 65, 90, 150}));
  EXPECT_EQ(Alignments(t.Lines()[3]), (std::vector<int>{0, 3, 0, 0}));
  // Legend: 10 and w("Achs ") + 15 = 40.
  EXPECT_EQ(Positions(t.Lines()[8]), (std::vector<int>{10, 40}));
  // The axle table's header line uses alignment 1 on all 16 stops, and its data row uses alignment
  // 3 on all 16, with the 13th stop at 340 points.
  EXPECT_EQ(Alignments(t.Lines()[19]), std::vector<int>(16, 1));
  EXPECT_EQ(Positions(t.Lines()[22])[12], 340);
  EXPECT_EQ(Alignments(t.Lines()[22]), std::vector<int>(16, 3));
  // The Ct row has 13 stops, the last at 370 points.
  EXPECT_EQ(Positions(t.Lines()[26]).size(), 13u);
  EXPECT_EQ(Positions(t.Lines()[26]).back(), 370);
}

// The title carries all 30 characters, although NameKurz would cut such a name to 25.
TEST_F(InputProtocolTest, ALongGroupNameStandsWholeInTheTitle) {
  store_.data.NameWG = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  Writer().ProtokollWagengruppen(group_);
  EXPECT_EQ(Section(1).PlainLines()[1], "Eingabedaten der Wagengruppen: ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
}

// Two gradient sections lie between the boundaries X[1..3], with S1 and S2 the gradients at the
// lower and upper boundary. Stored from the track start, the boundaries print shifted by Xnull =
// -60, so 0, 60 and 360 become -60.00, 0.00 and 300.00.
TEST_F(InputProtocolTest, GradientSectionShowsTablePositions) {
  VelData& d = store_.data;
  d.NNeig = "N1";
  d.Nxs = 2;
  d.X[1] = 0;
  d.X[2] = 60;
  d.X[3] = 360;
  d.S1[1] = d.S2[1] = 25;
  d.S1[2] = 10;
  d.S2[2] = -2.5;
  Writer().ProtokollNeigungen();
  const std::vector<std::string> expected = {
      "  ",
      "Eingabedaten der Neigungen: N1",
      " ",
      "\tXtot:\t 300.00\t[m]\tGesamtlänge des Gleises ",
      "\tDdx:\t   0.50\t[m]\tIntegrationsschritt",
      "\tQ:\t   0.0010\t[m/s]\tIterationsgenauikgeit für Berechnung der Geschwindigkeit ",
      "  ",
      "Verwendete Abkürzungen:  ",
      "\tNr\t- laufende Nummer des Abschnitts",
      "\tXu\t- untere Abschnittsgrenze ",
      "\tXo\t- obere Abschnittsgrenze ",
      "\tS1\t- Neigung an der untere Abschnittsgrenze ",
      "\tS2\t- Neigung an der obere Abschnittsgrenze ",
      " ",
      " ",
      "\tNr\tXu\tXo\tS1[i]\tS2[i]",
      "\t\t[m]\t[m]\t[‰]\t[‰]",
      std::string(54, '_'),
      " ",
      "\t  1\t -60.00\t   0.00\t  25.00\t  25.00",
      "\t  2\t   0.00\t 300.00\t  10.00\t  -2.50",
  };
  EXPECT_EQ(Section(2).PlainLines(), expected);
  // The header line has alignment 1 on its five stops, and the first data row has 3 on all five.
  EXPECT_EQ(Alignments(Section(2).Lines()[15]), std::vector<int>(5, 1));
  EXPECT_EQ(Alignments(Section(2).Lines()[19]), std::vector<int>(5, 3));
}

TEST_F(InputProtocolTest, CurveSectionNumbersOnlyTheCurvedPieces) {
  VelData& d = store_.data;
  // Points 0, 60, 80, 100, 120, 360: curves on pieces 2 and 4.
  const double points[] = {0, 60, 80, 100, 120, 360};
  for (int i = 0; i < 6; ++i) d.Xr[i + 1] = points[i];
  // Rb 0.005 on piece 2 (60 to 80) prints as radius 1/0.005 = 200 from 0.00 to 20.00, and Rb
  // -0.002 on piece 4 (100 to 120) prints as -500 from 40.00 to 60.00. Pieces with Rb 0 get no
  // row, so the rows are numbered 1 and 2.
  d.Rb[2] = 0.005;
  d.Rb[4] = -0.002;
  d.Nbog = 6;
  Writer().ProtokollBogen();
  const auto lines = Section(3).PlainLines();
  // The first row comes two lines after the underline, behind a blank line.
  const std::size_t first = IndexOf(Section(3), std::string(41, '_')) + 2;
  ASSERT_EQ(lines.size(), first + 2);
  EXPECT_EQ(lines[first], "\t  1\t   0.00\t  20.00\t 200.00");
  EXPECT_EQ(lines[first + 1], "\t  2\t  40.00\t  60.00\t-500.00");

  // No curved piece: the header lines and no rows.
  d.Rb[2] = d.Rb[4] = 0;
  Writer().ProtokollBogen();
  // A second writer rewrites section 3 instead of appending to it: with no curved piece the
  // section ends right where the rows began.
  EXPECT_EQ(Section(3).PlainLines().size(), first);
}

TEST_F(InputProtocolTest, SwitchSectionShowsTheClearancePointOrZero) {
  VelData& d = store_.data;
  d.NWeich = "W";
  d.KommWeich = "k";
  d.Nxw = 2;
  // A piece of zero length (90 to 90) is accepted. Switch 1 lies on piece 2 (70 to 90, printed 10
  // to 30) with W 3.5, and switch 2 on piece 4 (90 to 110, printed 30 to 50) with W 2.
  const double points[] = {0, 70, 90, 90, 110, 360};
  for (int i = 0; i < 6; ++i) d.Xw[i + 1] = points[i];
  d.W[2] = 3.5;
  d.W[4] = 2;
  d.Xgrenz[3] = 95;  // clearance point of switch 1
  // The clearance point 95 prints shifted as 35.00, while switch 2, with no clearance point set,
  // prints 0.00 unshifted.
  Writer().ProtokollWeichen();
  const auto lines = Section(4).PlainLines();
  EXPECT_EQ(lines[1], "Eingabedaten der Weichen: W/ k");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "\t  1\t  10.00\t  30.00\t 3.50\t   35.00");
  EXPECT_EQ(lines.back(), "\t  2\t  30.00\t  50.00\t 2.00\t    0.00");
}

TEST_F(InputProtocolTest, AirSectionWithoutZonesHasNoTable) {
  VelData& d = store_.data;
  d.NLuft = "L";
  d.Beta0 = 90;
  d.Vlg = 2;
  Writer().ProtokollLuftwiderstand();
  // With Nxl left at zero, the section ends after the two parameters and a blank line, with no
  // table.
  EXPECT_EQ(Section(6).PlainLines(),
            (std::vector<std::string>{"  ", "Eingabedaten des Luftwiderstandes: L", " ",
                                      "\tBeta0:\t  90.00\t[deg]\tWindrichtung am Berggipfel",
                                      "\tVlg:\t   2.00\t[m/s]\tWindgeschwindigkeit", "  "}));
  // One zone from 0 to 360 prints as -60.00 to 300.00, and its underline, indented by two spaces,
  // sits three lines from the end.
  d.Nxl = 1;
  d.Xl[1] = 0;
  d.Xl[2] = 360;
  d.Vlu[1] = 100;
  d.Vlo[1] = 50;
  Writer().ProtokollLuftwiderstand();
  const auto lines = Section(6).PlainLines();
  EXPECT_EQ(lines[lines.size() - 3], "  " + std::string(51, '_'));
  EXPECT_EQ(lines.back(), "\t  1\t -60.00\t 300.00\t 100.00\t  50.00");
}

// Two retarders on a track taken over with GleisDatenUebernehmen: type 8Rad has weight limit 50,
// nine forces 100 to 108 and idle force 5.5, and type 3Bal has limit 40, constant force 2.5 and
// idle force 1.
TEST_F(InputProtocolTest, RetarderSectionsWithACode8Type) {
  TGleis g;
  fixtures::SetGradients(g, {{-60, 0, 20, 20}, {0, 300, 5, 5}});
  const int t8 = fixtures::AddRetarderType(g, "8Rad", 50, {100, 101, 102, 103, 104, 105, 106, 107, 108}, 5.5);
  const int t3 = fixtures::AddRetarderType(g, "3Bal", 40, fixtures::ConstantForce(2.5), 1);
  fixtures::SetRetarders(g, {{20, 30, 2.5, t8, 100, 80, 25}, {40, 50, 1.5, t3}});
  g.NBrems = "BR";
  g.KommBrems = "kb";
  GleisDatenUebernehmen(store_, g);
  Writer().ProtokollBremsen();
  const auto lines = Section(7).PlainLines();
  EXPECT_EQ(lines[1], "Eingabedaten der Bremsen: BR / kb");
  const std::size_t first = IndexOf(Section(7), std::string(104, '_')) + 2;
  // After the blank line come the row of retarder 1, its line of coefficients, and the row of
  // retarder 2; the 3Bal row gets no coefficient line.
  ASSERT_EQ(lines.size(), first + 3);
  EXPECT_EQ(lines[first],
            "\t  1\t8Rad\t 8\t   1\t20.00\t 30.00\t 2.50\t  25.00\t 1.00\t 0.00\t 0.00\t100.00\t 80.00");
  EXPECT_EQ(lines[first + 1],
            " \tB0 = 3.6467   B1 = 0.05409   B2 = -0.0008172   B3 = 0.0   C0 = -0.06469   C1 = -0.00003621");
  EXPECT_EQ(lines[first + 2],
            "\t  2\t3Bal\t 3\t   1\t40.00\t 50.00\t 1.50\t   0.00\t 1.00\t 0.00\t 0.00\t100.00\t100.00");
  // The number column's stop has alignment 2, and every later stop has 3.
  EXPECT_EQ(Alignments(Section(7).Lines()[first]), (std::vector<int>{2, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));

  Writer().ProtokollBremsenBauarten();
  const ProtocolText& t = Section(8);
  const auto types = t.PlainLines();
  EXPECT_EQ(types[1], "Eingabedaten der BremsenBauarten - Bremskräfte: BR");
  EXPECT_EQ(types[2], "  ");
  const std::string header =
      "\tName\tGewVon\tGewBis\tV=\t0.0\t0.2\t0.4\t0.6\t1.0\t2.0\t4.0\t6.0\t10.0\t[m/s]";
  const std::size_t h = IndexOf(t, header);
  EXPECT_EQ(types[h + 1], "\t\t[t]\t[t]\t\t[kg]\t[kg]\t[kg]\t[kg]\t[kg]\t[kg]\t[kg]\t[kg]\t[kg]");
  EXPECT_EQ(types[h + 2], std::string(94, '_'));
  // Whole forces without decimals; a small fractional force with three.
  EXPECT_EQ(types[h + 4],
            "\t8Rad\t 0.00\t50.00\t\t  100\t  101\t  102\t  103\t  104\t  105\t  106\t  107\t  108");
  EXPECT_EQ(types[h + 5], " ");
  EXPECT_EQ(types[h + 6],
            "\t3Bal\t 0.00\t40.00\t\t2.500\t2.500\t2.500\t2.500\t2.500\t2.500\t2.500\t2.500\t2.500");
  // The idle-force table follows under its own title, written as a plain line with a single span,
  // unlike the heading at the top with its bold name.
  const std::size_t idle = IndexOf(t, "Eingabedaten der BremsenBauarten - Leerlaufkräfte: BR");
  EXPECT_EQ(t.Lines()[idle].spans.size(), 1u);  // a plain line, no heading
  // The section ends with an empty line, and before it stand the idle rows: 8Rad's 5.5 with three
  // decimals, 3Bal's 1 without.
  EXPECT_EQ(types.back(), "");
  EXPECT_EQ(types[types.size() - 2],
            "\t3Bal\t 0.00\t40.00\t\t    1\t    1\t    1\t    1\t    1\t    1\t    1\t    1\t    1");
  EXPECT_EQ(types[types.size() - 4],
            "\t8Rad\t 0.00\t50.00\t\t5.500\t5.500\t5.500\t5.500\t5.500\t5.500\t5.500\t5.500\t5.500");
}

// Both force tables of section 8 share one set of 14 stops, the first left-aligned and the rest
// with alignment 1.
TEST_F(InputProtocolTest, ForceTablesAlignTheirFirstStopLeft) {
  TGleis g;
  fixtures::SetGradients(g, {{-60, 0, 20, 20}, {0, 300, 5, 5}});
  const int t3 = fixtures::AddRetarderType(g, "3Bal", 40, fixtures::ConstantForce(2.5), 1);
  fixtures::SetRetarders(g, {{40, 50, 1.5, t3}});
  GleisDatenUebernehmen(store_, g);
  Writer().ProtokollBremsenBauarten();
  const ProtocolText& t = Section(8);
  for (const char* title : {"Eingabedaten der BremsenBauarten - Bremskräfte: ",
                            "Eingabedaten der BremsenBauarten - Leerlaufkräfte: "}) {
    SCOPED_TRACE(title);
    std::size_t h = IndexOf(t, title) + 1;
    while (t.PlainLines()[h].rfind("\tName\tGewVon", 0) != 0) ++h;
    EXPECT_EQ(Positions(t.Lines()[h]),
              (std::vector<int>{5, 60, 100, 125, 140, 175, 210, 245, 280, 315, 350, 385, 420, 435}));
    EXPECT_EQ(Alignments(t.Lines()[h]), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The first data row lies four lines below the header, behind the units, the underline and a
    // blank line.
    EXPECT_EQ(Alignments(t.Lines()[h + 4]), Alignments(t.Lines()[h]));  // the rows use the same stops
  }
}

TEST_F(InputProtocolTest, ForceDecimalsFollowTheSecondForceOfTheStep) {
  // The second force (0.2 m/s) decides: fractional part (with the value's
  // sign) at most 0.01, or 10 and more, writes the step without decimals.
  const struct {
    double second;
    bool whole;
  } cases[] = {{2.0, true},  {2.005, true}, {2.02, false}, {9.5, false},
               {10.0, true}, {12.5, true},  {-2.5, true}};
  TGleis g;
  fixtures::SetGradients(g, {{-60, 0, 20, 20}, {0, 300, 5, 5}});
  std::vector<fixtures::Retarder> retarders;
  int n = 0;
  for (const auto& c : cases) {
    // Every other force is 1.25, which prints as 1.250 only when the step keeps decimals. So 2.005
    // (fraction 0.005) and -2.5 (fraction -0.5) give whole numbers, while 2.02 and 9.5 keep
    // decimals.
    std::vector<double> force(9, 1.25);
    force[1] = c.second;
    const std::string name = "3T" + std::to_string(++n);
    // Each type gets its own retarder from 10n to 10n + 5, so all seven types are listed.
    retarders.push_back({10.0 * n, 10.0 * n + 5, 1.5, fixtures::AddRetarderType(g, name, 40, force)});
  }
  fixtures::SetRetarders(g, retarders);
  GleisDatenUebernehmen(store_, g);
  Writer().ProtokollBremsenBauarten();
  const auto lines = Section(8).PlainLines();
  n = 0;
  for (const auto& c : cases) {
    // The tab after the name anchors the prefix, so the row found starts exactly with this type's
    // name.
    const std::string name = "\t3T" + std::to_string(++n) + "\t";
    SCOPED_TRACE(name + std::to_string(c.second));
    const auto row =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(name, 0) == 0; });
    ASSERT_NE(row, lines.end());
    EXPECT_EQ(row->find("\t1.250") == std::string::npos, c.whole) << *row;
  }
}

// With a name but no retarders, section 8 holds only its title lines and "Keine Bremsen", and
// section 7 only its three opening lines.
TEST_F(InputProtocolTest, WithoutRetardersTheTypeSectionSaysSo) {
  store_.data.NBrems = "leer";
  Writer().ProtokollBremsenBauarten();
  EXPECT_EQ(Section(8).PlainLines(),
            (std::vector<std::string>{"  ", "Eingabedaten der BremsenBauarten - Bremskräfte: leer", "  ",
                                      "Keine Bremsen"}));
  Writer().ProtokollBremsen();
  EXPECT_EQ(Section(7).PlainLines().size(), 3u);
}

// One rolling-resistance zone from 0 to 360 goes to section 5, and one effect zone from 150 to 170
// with its comment goes to section 9. Both print shifted by Xnull, as -60 to 300 and 90 to 110.
TEST_F(InputProtocolTest, RollingResistanceAndEffectZones) {
  VelData& d = store_.data;
  d.Nxwr = 1;
  d.Xrw[1] = 0;
  d.Xrw[2] = 360;
  d.W1[1] = 100;
  d.W2[1] = 80;
  d.Nxwi = 1;
  d.XwiE[1] = 150;
  d.XwiA[1] = 170;
  d.KommWirk[1] = "Talbremse";
  d.NWirk = "Z";
  d.KommentWirk = "kz";
  Writer().ProtokollRollwiderstand();
  Writer().ProtokollWirkzonen();
  EXPECT_EQ(Section(5).PlainLines().back(), "\t  1\t -60.00\t 300.00\t 100.00\t  80.00");
  EXPECT_EQ(Alignments(Section(5).Lines().back()), (std::vector<int>{2, 3, 3, 3, 3}));
  const auto zones = Section(9).PlainLines();
  EXPECT_EQ(zones[1], "Eingabedaten der Wirkzonen: Z / kz");
  EXPECT_EQ(zones[zones.size() - 3], "  " + std::string(47, '_'));
  EXPECT_EQ(zones.back(), "\t   1\t  90.00\t 110.00\tTalbremse");
  // The zone row keeps alignment 3 for its numbers and 0 for the trailing comment.
  EXPECT_EQ(Alignments(Section(9).Lines().back()), (std::vector<int>{3, 3, 3, 0}));
  // Legend stops: w("XwiE ") + 15 = 40.
  EXPECT_EQ(Positions(Section(9).Lines()[4]), (std::vector<int>{10, 40}));
}

}  // namespace
}  // namespace vel::sim
