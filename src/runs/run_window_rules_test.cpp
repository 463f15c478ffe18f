/*
 * Checks the run-window rules against fixed expectations: separators and reading under a point and
 * a comma number format, the ranges per edit and mode, the round trip between edits and experiment
 * fields, the suggested name, and the cut by UTF-16 width. Each reading case installs its own
 * format settings before calling FindSeparators, so the separators always match the format the
 * case names.
 */
#include "runs/run_window_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/number_text.h"

namespace vel::runs {
namespace {

// These are a point-decimal and a comma-decimal format. The tests reach the separators only
// through FindSeparators.
const FormatSettings kPoint{".", ","};
const FormatSettings kComma{",", "."};

TEST(SeparatorsTest, TheForeignSeparatorIsTheOtherOne) {
  {
    ScopedFormatSettings s(kPoint);
    EXPECT_EQ(FindSeparators().decimal, '.');
    EXPECT_EQ(FindSeparators().foreign, ',');
  }
  ScopedFormatSettings s(kComma);
  EXPECT_EQ(FindSeparators().decimal, ',');
  EXPECT_EQ(FindSeparators().foreign, '.');
}

// One row of the reading table holds the format, the typed text and the range, and then the
// expected acceptance, value and text after the separator swap.
struct ReadCase {
  const char* name;
  FormatSettings settings;
  const char* text;
  ValueRange range;
  bool accepted;
  double value;
  const char* shown;  // the text as read (foreign separator replaced)
};

// A case prints as its name: the test's listing (and the ctest names taken
// from it) shows no memory bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadEditValueTest : public ::testing::TestWithParam<ReadCase> {};

// The value is compared only for accepted cases. The text is checked in every case, including
// rejected ones, because the rejection message is built from it.
TEST_P(ReadEditValueTest, ReadsOrRejects) {
  const ReadCase& c = GetParam();
  ScopedFormatSettings s(c.settings);
  const EditReading r = ReadEditValue(c.text, c.range, FindSeparators());
  EXPECT_EQ(r.accepted, c.accepted);
  if (c.accepted) {
    EXPECT_DOUBLE_EQ(r.value, c.value);
  }
  EXPECT_EQ(r.text, c.shown);
}

const ValueRange kPos{0.0, 100000.0};
const ValueRange kSigned{-100000.0, 100000.0};

// The name generator turns each case's name into the test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadEditValueTest,
    ::testing::Values(ReadCase{"PointLocalePoint", kPoint, "1.25", kPos, true, 1.25, "1.25"},
                      ReadCase{"PointLocaleComma", kPoint, "1,25", kPos, true, 1.25, "1.25"},
                      ReadCase{"CommaLocaleComma", kComma, "1,25", kPos, true, 1.25, "1,25"},
                      ReadCase{"CommaLocalePoint", kComma, "1.25", kPos, true, 1.25, "1,25"},
                      ReadCase{"EmptyIsZero", kComma, "", kPos, true, 0.0, ""},
                      ReadCase{"DashIsZero", kComma, "-", kPos, true, 0.0, "-"},
                      ReadCase{"ThousandsAndDecimalRejected", kComma, "1.234,5", kPos, false, 0, "1,234,5"},
                      ReadCase{"ThousandsAndDecimalRejectedPoint", kPoint, "1,234.5", kPos, false, 0,
                               "1.234.5"},
                      ReadCase{"OnlyTheFirstForeignIsReplaced", kPoint, "1,2,3", kPos, false, 0, "1.2,3"},
                      ReadCase{"LowerBoundIncluded", kPoint, "0", kPos, true, 0.0, "0"},
                      ReadCase{"UpperBoundIncluded", kPoint, "100000", kPos, true, 100000.0, "100000"},
                      ReadCase{"AboveRange", kPoint, "100000.01", kPos, false, 0, "100000.01"},
                      ReadCase{"NegativeOutOfPositiveRange", kComma, "-5", kPos, false, 0, "-5"},
                      ReadCase{"NegativeInSignedRange", kComma, "-5,5", kSigned, true, -5.5, "-5,5"},
                      ReadCase{"Letters", kPoint, "abc", kPos, false, 0, "abc"}),
    [](const ::testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// In a comma format only the first point of "1.234.5" is swapped, giving "1,234.5". The message
// shows that text, not the typed one.
TEST(ReadEditValueTest, TheMessageShowsTheReplacedText) {
  ScopedFormatSettings s(kComma);
  const EditReading r = ReadEditValue("1.234.5", kPos, FindSeparators());
  ASSERT_FALSE(r.accepted);
  EXPECT_EQ(RejectedInputMessage(r), "Unkorrekte Eingabe: 1,234.5");
}

// Modes are passed as numbers. Mode 2 gets the track bounds for XZiel, while modes 0 and 1 get the
// wide signed range. VZiel has no range in mode 0, and the time offset has none in mode 2.
TEST(EditRangeTest, PerModeRanges) {
  const ValueRange track{-100.0, 350.0};
  // The run-in ends on the track, in table positions (negative before the summit).
  EXPECT_EQ(EditRange(NumEdit::XZiel, 2, track)->min, -100.0);
  EXPECT_EQ(EditRange(NumEdit::XZiel, 2, track)->max, 350.0);
  EXPECT_EQ(EditRange(NumEdit::XZiel, 0, track)->min, -100000.0);
  EXPECT_EQ(EditRange(NumEdit::XZiel, 1, track)->min, -100000.0);
  EXPECT_EQ(EditRange(NumEdit::XStart, 2, track)->min, -100000.0);
  EXPECT_FALSE(EditRange(NumEdit::VZiel, 0, track).has_value());
  EXPECT_TRUE(EditRange(NumEdit::VZiel, 1, track).has_value());
  EXPECT_FALSE(EditRange(NumEdit::Zeitversatz2WG, 2, track).has_value());
  EXPECT_EQ(EditRange(NumEdit::IterationSchritt, 1, track)->max, 100000.0);
}

// The end counts from the origin: -100 + 450 = 350.
TEST(EditRangeTest, TheTrackRangeRunsFromItsOriginToItsEnd) {
  sim::TGleis g;
  g.Xnull = -100.0;  // the first gradient section begins 100 m before the summit
  g.Xend = 450.0;    // track positions count from the origin
  const ValueRange r = TrackRange(g);
  EXPECT_EQ(r.min, -100.0);
  EXPECT_EQ(r.max, 350.0);
}

TEST(ExperimentFieldTest, EachEditWritesItsModesField) {
  const double xnull = -100.0;
  struct Case {
    NumEdit edit;
    int mode;
    // This is a pointer to the field the edit should write; it is read back through e.*field.
    double sim::TSimExperiment::*field;
    double stored;  // the field after writing 12.5
  };
  // In modes 0 and 1 the start is stored relative to the origin: 12.5 - (-100) = 112.5. Every
  // other field takes the value unchanged, and each case also reads 12.5 back through
  // ExperimentValue.
  const Case cases[] = {
      {NumEdit::XStart, 0, &sim::TSimExperiment::_Xstart, 112.5},
      {NumEdit::XStart, 1, &sim::TSimExperiment::_Xstart, 112.5},
      {NumEdit::XStart, 2, &sim::TSimExperiment::_XZulaufStart, 12.5},
      {NumEdit::VStart, 0, &sim::TSimExperiment::_Vab, 12.5},
      {NumEdit::VStart, 2, &sim::TSimExperiment::_VZulaufStart, 12.5},
      {NumEdit::XZiel, 0, &sim::TSimExperiment::_Xtot, 12.5},
      {NumEdit::XZiel, 1, &sim::TSimExperiment::_XZielbrems, 12.5},
      {NumEdit::XZiel, 2, &sim::TSimExperiment::_XZulaufEnde, 12.5},
      {NumEdit::VZiel, 1, &sim::TSimExperiment::_VZielbrems, 12.5},
      {NumEdit::VZiel, 2, &sim::TSimExperiment::_VZulaufEnde, 12.5},
      {NumEdit::IterationSchritt, 2, &sim::TSimExperiment::_Ddx0, 12.5},
      {NumEdit::IterationGenau, 0, &sim::TSimExperiment::_Q, 12.5},
      {NumEdit::Zeitversatz2WG, 1, &sim::TSimExperiment::_Zeitversatz2WG, 12.5},
  };
  for (const Case& c : cases) {
    // A fresh experiment per case means no field written by an earlier case can satisfy a later
    // check.
    sim::TSimExperiment e;
    SetExperimentValue(e, c.edit, c.mode, 12.5, xnull);
    EXPECT_DOUBLE_EQ(e.*c.field, c.stored) << static_cast<int>(c.edit) << " mode " << c.mode;
    EXPECT_DOUBLE_EQ(ExperimentValue(e, c.edit, c.mode, xnull), 12.5);
  }
  // Edits without a field in a mode change nothing.
  sim::TSimExperiment e;
  SetExperimentValue(e, NumEdit::VZiel, 0, 7.0, xnull);
  SetExperimentValue(e, NumEdit::Zeitversatz2WG, 2, 7.0, xnull);
  EXPECT_DOUBLE_EQ(e._VZielbrems, 1.4);
  EXPECT_DOUBLE_EQ(e._VZulaufEnde, 1.0);
  EXPECT_DOUBLE_EQ(e._Zeitversatz2WG, 0.0);
}

TEST(SuggestedNameTest, CaseGroupAndTrain) {
  const std::string wg = "Eanos 1", zug = "Zug 4";
  EXPECT_EQ(SuggestedExperimentName("Fall", nullptr, nullptr), "Fall");
  EXPECT_EQ(SuggestedExperimentName("Fall", &wg, nullptr), "Fall/wg:Eanos 1");
  EXPECT_EQ(SuggestedExperimentName("Fall", &wg, &zug), "Fall/wg:Eanos 1/zg:Zug 4");
}

// Widths count UTF-16 units, not bytes: each two-byte sequence counts one, and a four-byte
// sequence counts two.
TEST(CutToWidthTest, CountsUtf16UnitsAndNeverSplitsACharacter) {
  EXPECT_EQ(CutToWidth("abcdef", 4), "abcd");
  EXPECT_EQ(CutToWidth("abc", 50), "abc");
  EXPECT_EQ(CutToWidth("Gr\xC3\xBC\xC3\x9F"
                       "e",
                       4),
            "Gr\xC3\xBC\xC3\x9F");  // "Grüße": ü and ß count one each
  // A character beyond the basic plane counts two: it does not fit into one.
  EXPECT_EQ(CutToWidth("a\xF0\x9D\x84\x9E", 2), "a");
  EXPECT_EQ(CutToWidth("a\xF0\x9D\x84\x9E", 3), "a\xF0\x9D\x84\x9E");
  // ASCII takes one unit per byte, so the length of the cut text in bytes equals the width.
  EXPECT_EQ(CutToWidth(std::string(60, 'x'), 50).size(), 50u);
  // A width of 0 leaves the text whole instead of cutting it to nothing.
  EXPECT_EQ(CutToWidth("abc", 0), "abc");
}

}  // namespace
}  // namespace vel::runs
