// The retarder checks of a track after reading, on tracks built in code.
#include "sim/track.h"

#include <gtest/gtest.h>

#include "sim/sim_fixtures.h"
#include "testing/test_support.h"

namespace vel::sim {
namespace {

using fixtures::ConstantForce;

// Fixture with one track holding a single gradient row {-50, 400, 0, 0}; each test adds its own
// retarder types and retarders, and answers the check boxes through dialogs_.
class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override { fixtures::SetGradients(track_, {{-50.0, 400.0, 0.0, 0.0}}); }
  TGleis track_;
  testing::RecordingDialogs dialogs_;
};

// The code comes from the first character: a digit gives its value ("6AD" gives 6, "9" gives 9).
// The cases pin "A12" and "a" to 0, but "B1", "-1" and the empty name to -1.
TEST(TypCodeTest, CodesFromNames) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"6AD", 6}, {"3BR", 3}, {"0X", 0},  {"A12", 0}, {"a", 0},
               {"9", 9},   {"", -1},   {"B1", -1}, {"-1", -1}};
  for (const Case& c : cases) EXPECT_EQ(TypCodeAusName(c.name), c.code) << c.name;
}

TEST(TypCodeTest, DoubleRetarderNamesCarryDAsTheirThirdCharacter) {
  struct Case {
    const char* name;
    bool doubleRetarder;
  } cases[] = {{"6AD", true}, {"6ADx1", true},    {"6Ad", false},      {"6A", false},
               {"", false},   {"6\u00c4D", true}, {"6\u00c4X", false}, {"6D", false}};
  for (const Case& c : cases) EXPECT_EQ(IsDoubleRetarderName(c.name), c.doubleRetarder) << c.name;
}

// Pairing writes 1 for the first retarder of a pair and 2 for its partner into Kodd, indexed from
// 1. The first retarder ends at 110; a second starting at 114 or 115 pairs, at 116 it does not.
TEST_F(TrackTest, AdjacentBkinaRetardersFormPairs) {
  struct Case {
    double secondFrom;
    int mark1, mark2;
  } cases[] = {{114.0, 1, 2}, {115.0, 1, 2}, {116.0, 0, 0}};
  for (const Case& c : cases) {
    // Each case builds a fresh track so marks from an earlier case cannot carry over.
    TGleis g;
    fixtures::SetGradients(g, {{-50.0, 400.0, 0.0, 0.0}});
    const int slot = fixtures::AddRetarderType(g, "6AD", 30.0, ConstantForce(1000.0));
    fixtures::SetRetarders(g, {{100.0, 110.0, 3.0, slot}, {c.secondFrom, c.secondFrom + 10.0, 3.0, slot}});
    g.BKINAPaareBilden();
    EXPECT_EQ(g.Kodd[1], c.mark1) << c.secondFrom;
    EXPECT_EQ(g.Kodd[2], c.mark2) << c.secondFrom;
  }
  // Only names with D as third character pair; the partner may be of any type.
  TGleis g;
  fixtures::SetGradients(g, {{-50.0, 400.0, 0.0, 0.0}});
  const int plain = fixtures::AddRetarderType(g, "6AX", 30.0, ConstantForce(1000.0));
  const int other = fixtures::AddRetarderType(g, "3BR", 30.0, ConstantForce(1000.0));
  const int bkina = fixtures::AddRetarderType(g, "6AD", 30.0, ConstantForce(1000.0));
  // The two 6AX retarders lie only 2 apart yet stay unmarked, while the 6AD at 150 pairs with the
  // 3BR behind it.
  fixtures::SetRetarders(g, {{100.0, 110.0, 3.0, plain},
                             {112.0, 120.0, 3.0, plain},
                             {150.0, 160.0, 3.0, bkina},
                             {162.0, 170.0, 3.0, other}});
  g.BKINAPaareBilden();
  EXPECT_EQ(g.Kodd[1], 0);
  EXPECT_EQ(g.Kodd[2], 0);
  EXPECT_EQ(g.Kodd[3], 1);
  EXPECT_EQ(g.Kodd[4], 2);
}

// Fifty retarders 5 apart, only the last of a BKINA type: pairing must not look past the fiftieth
// entry for a partner, so nothing throws and Kodd[50] stays 0.
TEST_F(TrackTest, PairingAtTheFiftiethRetarderStaysInsideTheArrays) {
  const int plain = fixtures::AddRetarderType(track_, "3BR", 30.0, ConstantForce(1000.0));
  const int bkina = fixtures::AddRetarderType(track_, "6AD", 30.0, ConstantForce(1000.0));
  std::vector<fixtures::Retarder> retarders;
  for (int i = 0; i < 50; ++i) retarders.push_back({5.0 * i, 5.0 * i + 2.0, 3.0, i == 49 ? bkina : plain});
  fixtures::SetRetarders(track_, retarders);
  EXPECT_NO_THROW(track_.BKINAPaareBilden());
  EXPECT_EQ(track_.Kodd[50], 0);  // the last retarder has no partner
}

// After A1[1] is zeroed, the check must show exactly one Yes/No box. Yes writes 1.0 back into
// A1[1] and keeps the track ready; No leaves 0 and marks the track not ready.
TEST_F(TrackTest, ZeroReductionFactorsAskAndRefuseTheRunOnNo) {
  const int slot = fixtures::AddRetarderType(track_, "2XY", 30.0, ConstantForce(1000.0));
  fixtures::SetRetarders(track_, {{100.0, 110.0, 3.0, slot}});
  track_.A1[1] = 0.0;
  dialogs_.Script({kButtonYes});
  track_.BremsTypenPruefen(dialogs_);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(
      dialogs_.Boxes()[0].text,
      "Bei der Bremse 2XY von Typ 2 dürfen alle Verminderungskoeffiziente A0, A1, A2 nicht gleichzeitig "
      "Null sein.\r\nSoll der Koeffizient A0 auf 1 gesetzt werden [Ja]?\r\nSonst wird das Programm beendet "
      "[Nein].\r\n");
  EXPECT_EQ(dialogs_.Boxes()[0].buttons, kButtonYes | kButtonNo);
  EXPECT_EQ(track_.A1[1], 1.0);
  EXPECT_TRUE(track_.DatenBereit());

  track_.A1[1] = 0.0;
  // Drops the boxes recorded so far, so the second check is counted alone.
  dialogs_.Clear();
  dialogs_.Script({kButtonNo});
  track_.BremsTypenPruefen(dialogs_);
  EXPECT_EQ(track_.A1[1], 0.0);
  EXPECT_FALSE(track_.DatenBereit());  // the program goes on; this track is not run
}

// The force table of 3ZZ is zero only at its first node. As the first retarder it goes unnoticed;
// as the last it raises one box and the track is refused.
TEST_F(TrackTest, ZeroBrakingForceOfTheLastRetarderRefusesTheRun) {
  const int good = fixtures::AddRetarderType(track_, "3BR", 30.0, ConstantForce(1000.0));
  // Nodes 1..NKraft of the first mass step are checked: here node 1.
  const int bad =
      fixtures::AddRetarderType(track_, "3ZZ", 30.0, {0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000});
  fixtures::SetRetarders(track_, {{100.0, 110.0, 3.0, bad}, {150.0, 160.0, 3.0, good}});
  track_.BremsTypenPruefen(dialogs_);
  EXPECT_TRUE(dialogs_.Boxes().empty());  // only the last retarder's type is checked
  EXPECT_TRUE(track_.DatenBereit());
  fixtures::SetRetarders(track_, {{100.0, 110.0, 3.0, good}, {150.0, 160.0, 3.0, bad}});
  track_.BremsTypenPruefen(dialogs_);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].text,
            "Bremskraft der Bremse 3ZZ soll nicht Null sein.\r\nDas Programm wird beendet.");
  EXPECT_FALSE(track_.DatenBereit());
}

// Retarders ending before position 0 lie in the approach area. Each 6AD there drops to type 3 in
// Kod, while the one past the summit keeps 6. The notices for all converted retarders are joined
// into one warning, one paragraph per retarder number.
TEST_F(TrackTest, BkinaRetardersBeforeTheSummitBecomeType3) {
  const int bkina = fixtures::AddRetarderType(track_, "6AD", 30.0, ConstantForce(1000.0));
  // Table positions: the summit is 0; the first two end before it.
  fixtures::SetRetarders(track_,
                         {{-40.0, -30.0, 3.0, bkina}, {-20.0, -5.0, 3.0, bkina}, {10.0, 20.0, 3.0, bkina}});
  ASSERT_EQ(track_.IbrStart, 3);
  track_.ZulaufBremsenPruefen(dialogs_);
  EXPECT_EQ(track_.Kod[1], 3);
  EXPECT_EQ(track_.Kod[2], 3);
  EXPECT_EQ(track_.Kod[3], 6);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);  // one box for all
  // Shared start of each paragraph; every paragraph ends with a blank line.
  const std::string piece =
      "Die Dateneingabe der Bremsen in Zulaufbereich kann \r\nkeine BKINA Bremse enthalten. Die Bremse ";
  EXPECT_EQ(dialogs_.Boxes()[0].text, piece + "1\r\nwird auf Typ \"3\" umgewandelt.\r\n\r\n" + piece +
                                          "2\r\nwird auf Typ \"3\" umgewandelt.\r\n\r\n");
  EXPECT_EQ(dialogs_.Boxes()[0].kind, DialogKind::Warning);
}

}  // namespace
}  // namespace vel::sim
