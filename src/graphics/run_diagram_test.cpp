#include "graphics/run_diagram.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/case_render.h"
#include "graphics/picture_texts.h"
#include "graphics/recording_canvas.h"
#include "graphics/run_animation.h"
#include "graphics/run_picture.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/testing/picture_layout.h"
#include "graphics/testing/run_fixture.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"
#include "platform/file_ops.h"
#include "platform/translation.h"
#include "sim/codes.h"

namespace vel::graphics {
namespace {

using testing::AddSecondGroup;
using testing::FirstDifference;
using testing::MakeRunStore;
using testing::ReadTextFile;
using testing::RunSpec;

// A text of a recorded picture with the font colour it was drawn in.
struct DrawnText {
  std::string text;
  PixelPoint at;
  TColor colour;
};

std::vector<DrawnText> Texts(const DisplayList& list) {
  std::vector<DrawnText> texts;
  TColor colour = 0;
  for (const DisplayItem& item : list.Items) {
    if (const auto* f = std::get_if<display::SetFont>(&item)) colour = f->font.Color;
    if (const auto* t = std::get_if<display::Text>(&item)) texts.push_back({t->text, t->p, colour});
  }
  return texts;
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) {
  for (const DrawnText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

// The points moved to or reached with a line in pen colour `colour`.
std::vector<PixelPoint> LinePoints(const DisplayList& list, TColor colour) {
  // The pen is recorded when a line uses it, so the move to a line's start
  // may come before the pen's colour: a line contributes both its ends.
  std::vector<PixelPoint> points;
  TColor pen = 0;
  PixelPoint at;
  for (const DisplayItem& item : list.Items) {
    if (const auto* p = std::get_if<display::SetPen>(&item)) pen = p->pen.Color;
    if (const auto* m = std::get_if<display::MoveTo>(&item)) at = m->p;
    if (const auto* l = std::get_if<display::LineTo>(&item)) {
      if (pen == colour) {
        points.push_back(at);
        points.push_back(l->p);
      }
      at = l->p;
    }
  }
  return points;
}

// A vertical line of `length` pixels in pen colour `colour`.
bool HasVerticalLine(const DisplayList& list, TColor colour, std::int32_t length) {
  TColor pen = 0;
  std::optional<PixelPoint> from;
  for (const DisplayItem& item : list.Items) {
    if (const auto* p = std::get_if<display::SetPen>(&item)) pen = p->pen.Color;
    if (const auto* m = std::get_if<display::MoveTo>(&item)) from = m->p;
    if (const auto* l = std::get_if<display::LineTo>(&item)) {
      if (pen == colour && from && from->X == l->p.X && l->p.Y - from->Y == length) return true;
      from = l->p;
    }
  }
  return false;
}

class RunDiagramTest : public testing::GuiTest {
 protected:
  // Shows group 1's run of the store on a recording of w x h pixels.
  void Show(std::unique_ptr<sim::SimulationStore> s, const ViewFlags& flags, double xStart = 0.0,
            double vStart = 1.2, double xEnd = 450.0, double vEnd = -1.0) {
    store = std::move(s);
    canvas = std::make_unique<RecordingCanvas>(metrics, 800, 600);
    picture = std::make_unique<RunPicture>(*store, *canvas, 800, 600, flags);
    D().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, xStart, vStart, xEnd, vEnd);
  }
  RunDiagram& D() { return picture->Context().Diagram(); }
  GraphContext& Ctx() { return picture->Context(); }
  // A fresh picture of what is shown.
  const DisplayList& Picture() {
    canvas->TakeList();
    picture->Refresh();
    return canvas->List();
  }
  static ViewFlags Flags(bool time, bool speed, bool accel, bool anim = true) {
    ViewFlags f;
    f.ShowTime = time;
    f.ShowSpeed = speed;
    f.ShowAccel = accel;
    f.ShowAnim = anim;
    return f;
  }

  TextMetrics metrics;
  std::unique_ptr<sim::SimulationStore> store;
  std::unique_ptr<RecordingCanvas> canvas;
  std::unique_ptr<RunPicture> picture;
};

TEST_F(RunDiagramTest, ShowingARunDerivesItsRangesAndInstallsThePaintProcedure) {
  Show(MakeRunStore({.n = 200}), Flags(false, true, false));
  RunDiagram& d = D();
  EXPECT_DOUBLE_EQ(d.XVollVon, 0.0);
  EXPECT_DOUBLE_EQ(d.XVollBis, 199.0);
  EXPECT_DOUBLE_EQ(d.XSchritt, 199.0 / 8);
  EXPECT_DOUBLE_EQ(d.XSchrittVoll, 199.0 / 8);
  EXPECT_DOUBLE_EQ(d.XEnd, 450.0);  // the larger of the last distance and the end given
  EXPECT_DOUBLE_EQ(d.VErst, 1.5);
  EXPECT_DOUBLE_EQ(d.VLetzt, 1.5 + 0.01 * 199);
  // The speeds 1.5 .. 3.49 are drawn from 0 up to 5.
  EXPECT_DOUBLE_EQ(d.VMin, 0.0);
  EXPECT_DOUBLE_EQ(d.VMax, 5.0);
  PictureHost& host = picture->Host();
  EXPECT_TRUE(host.RunMode);
  EXPECT_TRUE(host.AnimationButtons);
  EXPECT_EQ(host.NewPictures, 1);
  EXPECT_GE(host.Refreshes, 1);
  EXPECT_TRUE(Ctx().Flags.ShowUp);
  EXPECT_TRUE(static_cast<bool>(Ctx().Draw.PaintProc));
  EXPECT_EQ(host.Buttons.ArrowText, "↓");
  EXPECT_FALSE(host.Buttons.ArrowVisible);  // only with the track shown
  EXPECT_TRUE(host.ValuePanelVisible);
  EXPECT_EQ(d.Sequence.ZugfolgeLaenge, 1);
}

TEST_F(RunDiagramTest, TheDistanceWindowStartsBelowZeroOnlyForARunThatDoes) {
  struct Case {
    const char* name;
    int n;
    double x0, xStart, xEnd;
    double von, bis;
  };
  const Case cases[] = {
      {"negative first distance", 100, -30.0, 0, 450, -30.0, 69.0},
      {"positive first distance", 100, 20.0, 0, 450, 0.0, 119.0},
      {"no steps: the nominal range", 0, 0.0, 10.0, 300.0, 10.0, 300.0},
      {"no steps, reversed: ten metres", 0, 0.0, 300.0, 10.0, 0.0, 10.0},
  };
  for (const Case& c : cases) {
    Show(MakeRunStore({.n = c.n, .x0 = c.x0}), Flags(false, true, false), c.xStart, 1.2, c.xEnd);
    EXPECT_DOUBLE_EQ(D().XVollVon, c.von) << c.name;
    EXPECT_DOUBLE_EQ(D().XVollBis, c.bis) << c.name;
    EXPECT_NO_THROW(Picture()) << c.name;
  }
}

TEST_F(RunDiagramTest, AComputedSecondGroupRaisesTheSpeedAndTimeRanges) {
  auto s = MakeRunStore({.n = 200});
  AddSecondGroup(*s, 40.0, {.n = 150, .v = 6.0, .dv = 0.0});
  ViewFlags f = Flags(true, true, false);
  f.ShowSecond = true;
  Show(std::move(s), f);
  EXPECT_DOUBLE_EQ(D().VMax, 6.0);
  // TMax: 1.05 * (the later end + the offset).
  const double end1 = store->Wagengruppe1.Resultate.SimZeitEnd,
               end2 = store->Wagengruppe2.Resultate.SimZeitEnd;
  D().InitZirivoDiagramm(false);
  EXPECT_DOUBLE_EQ(D().TMax, 1.05 * (std::max(end1, end2) + 40.0));
}

TEST_F(RunDiagramTest, ANormalRunEndsWithAVerticalLineAndATargetWithItsCircles) {
  Show(MakeRunStore(), Flags(false, true, false));
  const DisplayList& normal = Picture();
  EXPECT_TRUE(HasVerticalLine(normal, colours::kRed, 40));
  EXPECT_EQ(Find(Texts(normal), "Ziel_ein:"), nullptr);

  auto s = MakeRunStore();
  s->SimModus = sim::kModeZielbremsung;
  s->ResultatAnzeige.ResXZiel = 150.0;
  s->ResultatAnzeige.ResVZiel = 2.0;
  Show(std::move(s), Flags(false, true, false), 0.0, 1.2, 150.0, 2.0);
  const DisplayList& target = Picture();
  EXPECT_FALSE(HasVerticalLine(target, colours::kRed, 40));
  const std::vector<DrawnText> texts = Texts(target);
  ASSERT_NE(Find(texts, "Ziel_ein:"), nullptr);
  ASSERT_NE(Find(texts, "Ziel:"), nullptr);
  EXPECT_EQ(Find(texts, "Ziel_ein:")->colour, colours::kGray);
  EXPECT_NE(Find(texts, "2.00 m/s"), nullptr);
}

TEST(VausLabelAnchor, CloseNeighboursPullTheLabelToTheirSide) {
  struct Case {
    bool hasPrevious;
    double prevEnd, lower, upper;
    bool hasNext;
    double nextStart;
    LabelAnchor anchor;
  };
  const Case cases[] = {
      {false, 0, 100, 120, false, 0, LabelAnchor::Centre},     // a single retarder
      {false, 0, 100, 120, true, 123, LabelAnchor::Right},     // the first of two 3 m apart
      {true, 120, 123, 143, false, 0, LabelAnchor::Left},      // the second of them
      {true, 116, 120, 140, true, 144.99, LabelAnchor::Left},  // the previous one wins
      {true, 95, 100, 120, true, 125, LabelAnchor::Centre},    // 5 m is not less than 5 m
  };
  for (const Case& c : cases)
    EXPECT_EQ(VausLabelAnchor(c.hasPrevious, c.prevEnd, c.lower, c.upper, c.hasNext, c.nextStart), c.anchor)
        << c.lower;
}

TEST_F(RunDiagramTest, ExitSpeedLabelsOfRetardersThreeMetresApartStandAtTheirNearEnds) {
  Show(MakeRunStore(), Flags(false, true, false));
  const std::vector<DrawnText> texts = Texts(Picture());
  // Retarder 1 (table 100..120, computed 3.20 above entered 3.00), retarder 2 (123..143).
  const DrawnText* first = Find(texts, "Vaus 3.20");
  const DrawnText* entered = Find(texts, "Vaus 3.00");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(entered, nullptr);
  const AxisMapping& x = D().Scales.Distance;
  const std::int32_t upper1 = RoundHalfEven(x.PixelOffset + (120.0 - x.WorldOffset) * x.Scale);
  const std::int32_t w = canvas->TextWidth("Vaus 3.20");
  EXPECT_NEAR(first->at.X + w, upper1, 1);  // right-aligned at its upper bound
  EXPECT_EQ(first->colour, colours::kRed);
  EXPECT_EQ(entered->colour, colours::kGray);  // the track's exit speeds are not respected
}

TEST_F(RunDiagramTest, AnUnlimitedLastRetarderAtTenOrMoreShowsOnlyTheGreyCap) {
  auto s = MakeRunStore();
  s->data.VausOhneLimit = true;
  s->data.VausResultat[2] = 12.0;
  Show(std::move(s), Flags(false, true, false));
  const std::vector<DrawnText> texts = Texts(Picture());
  const DrawnText* cap = Find(texts, "^ Vaus 10.00");
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->colour, colours::kGray);
  EXPECT_EQ(Find(texts, "Vaus 12.00"), nullptr);
}

TEST_F(RunDiagramTest, TheSecondGroupIsShiftedByItsOffsetAndLabelsItsExitSpeedsAsTargets) {
  auto s = MakeRunStore({.n = 200});
  AddSecondGroup(*s, 40.0, {.n = 200});
  s->data.Vab = 0.0;  // the push-off at rest: no lead-in, no division
  ViewFlags f = Flags(true, false, false, false);
  f.ShowSecond = true;
  f.ShowLength = false;
  Show(std::move(s), f);
  const DisplayList& times = Picture();
  // The blue head curve begins at the pixel row of 40 s.
  const std::vector<PixelPoint> blue = LinePoints(times, colours::kBlue);
  ASSERT_FALSE(blue.empty());
  std::int32_t top = blue.front().Y;
  for (const PixelPoint& p : blue) top = std::min(top, p.Y);
  const AxisMapping& t = D().Scales.Time;
  EXPECT_NEAR(top, t.PixelOffset + (40.0 - t.WorldOffset) * t.Scale, 1.5);
  EXPECT_DOUBLE_EQ(D().Sequence.ZFolgeStart[2], 40.0);
  EXPECT_EQ(D().Sequence.ZugfolgeLaenge, 2);

  Ctx().Flags.ShowSpeed = true;
  const std::vector<DrawnText> texts = Texts(Picture());
  ASSERT_NE(Find(texts, "Vsoll 0.00"), nullptr);  // the second group's stored exit speeds
  EXPECT_EQ(Find(texts, "Vsoll 0.00")->colour, colours::kBlue);
  EXPECT_NE(Find(texts, "Start2"), nullptr);
}

// A page output carries the cursor over through the drawing state: after a
// picture it maps values as the first value pane shown does, whole (not the
// window of one pane with the scale of another).
TEST_F(RunDiagramTest, AfterAPictureTheDrawingStateMapsAsTheFirstValuePane) {
  for (const bool time : {true, false}) {
    Show(MakeRunStore(), Flags(time, true, true, false));
    Picture();
    const AxisMapping& y = time ? D().Scales.Time : D().Scales.Speed;
    const DrawingState& draw = Ctx().Draw;
    for (const double value : {0.0, 2.5, 40.0})
      EXPECT_NEAR(draw.WorldToPixel({0.0, value}).Y, y.PixelOffset + (value - y.WorldOffset) * y.Scale, 0.5)
          << time << " " << value;
  }
}

TEST_F(RunDiagramTest, TheTimeDiagramSwapsTheGapsAndPutsTheDistanceCaptionAbove) {
  Show(MakeRunStore(), Flags(false, true, false));
  const ZirivoLayout without = D().Layout;
  const std::vector<DrawnText> plain = Texts(Picture());
  const DrawnText* below = Find(plain, "Distanz [m]");
  ASSERT_NE(below, nullptr);
  EXPECT_GT(below->at.Y, D().Layout.PaneBottom);

  Ctx().Flags.ShowTime = true;
  const std::vector<DrawnText> texts = Texts(Picture());
  const ZirivoLayout with = D().Layout;
  EXPECT_EQ(with.UpperGap, without.LowerGap);
  EXPECT_EQ(with.LowerGap, without.UpperGap);
  const DrawnText* above = Find(texts, "Distanz [m]");
  ASSERT_NE(above, nullptr);
  EXPECT_LT(above->at.Y, with.PaneTop);
  EXPECT_NE(Find(texts, "Zeit [s]"), nullptr);
}

// The values of the time axis labels (navy, right of the panes).
std::vector<double> TimeLabels(const std::vector<DrawnText>& texts, std::int32_t x1) {
  std::vector<double> values;
  for (const DrawnText& t : texts)
    if (t.colour == colours::kNavy && t.at.X > x1 && t.text != "Zeit [s]")
      values.push_back(std::stod(t.text));
  return values;
}

TEST_F(RunDiagramTest, AManualTimeRangeLabelsItsWholeRangeAnAutomaticOneTheVisibleTimes) {
  Show(MakeRunStore({.n = 200}), Flags(true, false, false));
  // Automatic: the times of the visible distances 0 .. 199 (about 0 .. 87 s).
  std::vector<double> automatic = TimeLabels(Texts(Picture()), Ctx().Draw.X1);
  ASSERT_FALSE(automatic.empty());
  const double end = store->ResultatAnzeige.SimZeitEnd;
  EXPECT_LE(*std::max_element(automatic.begin(), automatic.end()), end + 20.0);
  EXPECT_GT(*std::max_element(automatic.begin(), automatic.end()), end - 20.0);

  Ctx().Auto.AutoZeitBereich = false;
  Ctx().Ranges.ZeitVon = 100.0;
  Ctx().Ranges.ZeitBis = 300.0;
  const std::vector<double> manual = TimeLabels(Texts(Picture()), Ctx().Draw.X1);
  ASSERT_FALSE(manual.empty());
  EXPECT_GE(*std::min_element(manual.begin(), manual.end()), 100.0);
  EXPECT_DOUBLE_EQ(*std::max_element(manual.begin(), manual.end()), 300.0);
}

TEST_F(RunDiagramTest, EachPictureTakesTheAccelerationRangeOfTheRunAsItIsThen) {
  Show(MakeRunStore({.n = 200}), Flags(false, true, true));
  const std::string before = DisplayListText(Picture());
  // The run's accelerations change between two pictures.
  sim::StepArrays& steps = store->ResultatAnzeige.MutableSteps();
  for (std::int32_t i = 1; i <= store->ResultatAnzeige.NumVyst(); ++i)
    steps.Besch[i] = 3.0 * steps.Besch[i] + 0.5;
  const std::string after = DisplayListText(Picture());
  EXPECT_NE(after, before);
  // The same as a first picture of the changed run.
  RecordingCanvas fresh(metrics, 800, 600);
  RunPicture other(*store, fresh, 800, 600, Flags(false, true, true));
  other.Context().Diagram().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, 0.0, 1.2, 450.0, -1.0);
  fresh.TakeList();
  other.Refresh();
  EXPECT_EQ(after, DisplayListText(fresh.List()));
}

TEST_F(RunDiagramTest, AWindowBeyondTheRunEndsTheTimeAndAccelerationSearchesAtTheLastStep) {
  Show(MakeRunStore({.n = 50}), Flags(true, false, true));
  picture->Context().Animation().SetXBereich(0.0, 5000.0);
  EXPECT_NO_THROW(Picture());
  // The range reaches the last step's time, not the empty rows behind it.
  EXPECT_GE(D().TMax, store->ResultatAnzeige.SimZeitEnd);
}

TEST_F(RunDiagramTest, TheCurveSourceOffersTheDisplayedRunAndWhileShownItsSecondGroup) {
  auto s = MakeRunStore({.n = 120});
  AddSecondGroup(*s, 25.0, {.n = 80});
  Show(std::move(s), Flags(false, true, false));
  const CurveSource& source = D().Curves();
  const CurveSet first = source.Curves(1, TolRun::Nominal);
  EXPECT_EQ(first.N, 120);
  EXPECT_EQ(first.Dist, &store->ResultatAnzeige.Steps().Dist);
  EXPECT_TRUE(source.Curves(1, TolRun::Raised).Empty());
  EXPECT_TRUE(source.Curves(2, TolRun::Nominal).Empty());  // not shown
  EXPECT_EQ(source.Name(2), "");
  EXPECT_DOUBLE_EQ(source.GroupLength(1), 30.0);

  Ctx().Flags.ShowSecond = true;
  Picture();
  const CurveSet second = source.Curves(2, TolRun::Nominal);
  EXPECT_EQ(second.N, 80);
  EXPECT_EQ(second.Zeit, &store->Wagengruppe2.Resultate.Steps().Zeit);
  EXPECT_DOUBLE_EQ(source.StartTime(2), 25.0);
  EXPECT_DOUBLE_EQ(source.GroupLength(2), 12.0);
  EXPECT_TRUE(source.Curves(3, TolRun::Nominal).Empty());
}

TEST_F(RunDiagramTest, APrintedPictureIsLaidOutOnThePageAndLeavesTheWindowsPanelsAlone) {
  Show(MakeRunStore(), Flags(true, true, true));
  PictureHost& host = picture->Host();
  host.ValuePanelAt = {-1, -1};
  const SavedWindow screen = D().ProfileWindow;
  GraphContext& ctx = Ctx();
  ctx.Printing = true;
  ctx.PageFrame = {1500, 1000, 40, 60};
  RecordingCanvas page(metrics, 1600, 1100);
  ctx.Draw.CurrentCanvas = &page;
  ctx.Draw.PaintProc();
  EXPECT_EQ(D().Layout.DrawWidth, 1500);
  EXPECT_EQ(D().Layout.LeftMargin, 40);
  EXPECT_EQ(D().Layout.ProfileTop, 60);  // at the top margin while printing
  EXPECT_EQ(host.ValuePanelAt, (PixelPoint{-1, -1}));
  // The animation keeps drawing through the screen's profile view.
  EXPECT_EQ(D().ProfileWindow.Y0, screen.Y0);
  EXPECT_EQ(D().ProfileWindow.X1, screen.X1);
}

// ---- the demo project --------------------------------------------------------------------------

// The recorded run diagram of every case and mode of the demo, with the view
// flags as the window starts and with every diagram and band on, compared
// with the stored text (VEL_UPDATE_GOLDENS=1 rewrites it).
TEST(RunDiagramDemo, EveryCaseAndModeIsDrawnAsRecorded) {
  testing::EnsureGuiApplication();
  SilentDialogs dialogs;
  const TextMetrics metrics;
  const bool update = std::getenv("VEL_UPDATE_GOLDENS") != nullptr;
  struct Shown {
    std::int32_t id;
    const char* experiment;  // "" for a fresh experiment of the case
    const char* name;
  };
  const Shown shown[] = {
      {82, "", "82"}, {86, "", "86"}, {90, "Gruppe/Normaler Lauf mit Habbins", "90_second"}};
  for (const Shown& s : shown) {
    for (std::uint8_t mode : {sim::kModeNormalerLauf, sim::kModeZielbremsung, sim::kModeZulauf}) {
      std::string text;
      for (bool all : {false, true}) {
        sim::SimulationStore store;
        CaseRun run(store, VEL_DEMO_DATABASE, s.id, mode, dialogs, s.experiment);
        ASSERT_TRUE(run.Computed()) << s.name << " " << int(mode);
        ViewFlags flags;
        flags.SetDefaultFlags();
        if (all) {
          flags.ShowTime = flags.ShowAccel = flags.ShowTrack = true;
          flags.ShowSecond = store.data.ZweiteWG;
        }
        RecordingCanvas canvas(metrics, 800, 600);
        RunPicture picture(store, canvas, 800, 600, flags);
        picture.Show();
        canvas.TakeList();
        picture.Refresh();
        text += std::string("== flags ") + (all ? "all" : "start") + "\n" + DisplayListText(canvas.List());
      }
      const std::string path =
          std::string(VEL_GOLDEN_DIR) + "/demo_run_" + s.name + "_mode" + std::to_string(mode) + ".txt";
      if (update) WriteFileAtomically(path, text);
      EXPECT_EQ(FirstDifference(text, ReadTextFile(path)), "") << path;
    }
  }
}

// The texts of the pictures of a run of 30,000 steps of 1.5 cm at 1280 x 1024
// with every diagram and band, the whole run and a window of 50 m, stand where
// the stored text says (VEL_UPDATE_GOLDENS=1 rewrites it): the labels keep
// clear of curves of many short steps.
TEST(RunDiagramLongRun, TheTextsStandAsRecorded) {
  testing::EnsureGuiApplication();
  const TextMetrics metrics;
  const bool update = std::getenv("VEL_UPDATE_GOLDENS") != nullptr;
  auto store = MakeRunStore({.n = 30000, .x0 = 0.0, .dx = 0.015, .v = 1.5, .dv = 0.0001});
  ViewFlags flags;
  flags.SetDefaultFlags();
  flags.ShowTime = flags.ShowSpeed = flags.ShowAccel = flags.ShowAnim = flags.ShowTrack = flags.ShowLength =
      true;
  std::string text;
  for (bool window : {false, true}) {
    RecordingCanvas canvas(metrics, 1280, 1024);
    RunPicture picture(*store, canvas, 1280, 1024, flags);
    picture.Context().Diagram().ZeichneZirivo(store->Wagengruppe1, store->ResultatAnzeige, 0.0, 1.2, 450.0,
                                              -1.0);
    if (window) picture.Context().Animation().SetXBereich(200.0, 250.0);
    canvas.TakeList();
    picture.Refresh();
    text += std::string("== ") + (window ? "200 m to 250 m" : "whole run") + "\n";
    std::istringstream lines(DisplayListText(canvas.List()));
    int texts = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("text ")) {
        text += line + "\n";
        ++texts;
      }
    EXPECT_GT(texts, 20) << window;
  }
  const std::string path = std::string(VEL_GOLDEN_DIR) + "/long_run_texts.txt";
  if (update) WriteFileAtomically(path, text);
  EXPECT_EQ(FirstDifference(text, ReadTextFile(path)), "") << path;
}

// Draws every case and mode of the demo, with one group and with two, on a
// small and a large window, under each of `flagSets` view flag sets:
// `setFlags` turns the flags the window starts with into set n for the run
// in `store`; `check` gets each drawn picture and where it was drawn
// ("<case> mode <mode> <width>x<height> flags <n>").
// One picture of ForEachDemoPicture: its case, mode, size and flag set, and
// where it was drawn in words.
struct DemoPicture {
  std::int32_t id;
  std::uint8_t mode;
  PixelPoint size;
  int flagSet;
  std::string where;
};

void ForEachDemoPicture(
    int flagSets,
    const std::function<void(int flagSet, const sim::SimulationStore& store, ViewFlags& flags)>& setFlags,
    const std::function<void(const RecordingCanvas& canvas, RunPicture& picture, const DemoPicture& shown)>&
        check) {
  SilentDialogs dialogs;
  const TextMetrics metrics;
  struct Shown {
    std::int32_t id;
    const char* experiment;
  };
  const Shown shown[] = {{82, ""}, {86, ""}, {90, "Gruppe/Normaler Lauf mit Habbins"}};
  const PixelPoint sizes[] = {{800, 600}, {1280, 1024}};
  for (const Shown& s : shown) {
    for (std::uint8_t mode : {sim::kModeNormalerLauf, sim::kModeZielbremsung, sim::kModeZulauf}) {
      for (const PixelPoint size : sizes) {
        for (int flagSet = 0; flagSet < flagSets; ++flagSet) {
          sim::SimulationStore store;
          CaseRun run(store, VEL_DEMO_DATABASE, s.id, mode, dialogs, s.experiment);
          ASSERT_TRUE(run.Computed()) << s.id << " " << int(mode);
          ViewFlags flags;
          flags.SetDefaultFlags();
          setFlags(flagSet, store, flags);
          RecordingCanvas canvas(metrics, size.X, size.Y);
          RunPicture picture(store, canvas, size.X, size.Y, flags);
          picture.Show();
          canvas.TakeList();
          picture.Refresh();
          check(canvas, picture,
                {s.id, mode, size, flagSet,
                 std::to_string(s.id) + " mode " + std::to_string(mode) + " " + std::to_string(size.X) + "x" +
                     std::to_string(size.Y) + " flags " + std::to_string(flagSet)});
        }
      }
    }
  }
}

// Every case and mode of the demo, with one group and with two, on a small
// and a large window, with the view flags as the window starts and with
// every diagram and band on: no two texts of the diagram panes meet, and no
// text leaves the picture.
TEST(RunDiagramDemo, NoTwoLabelsMeetAndEveryTextLiesInsideThePicture) {
  testing::EnsureGuiApplication();
  ASSERT_NO_FATAL_FAILURE(ForEachDemoPicture(
      3,
      [](int flagSet, const sim::SimulationStore& store, ViewFlags& flags) {
        if (flagSet >= 1) {
          flags.ShowTime = flags.ShowAccel = flags.ShowTrack = true;
          flags.ShowSecond = store.data.ZweiteWG;
        }
        // "2.Wagn" left on from an earlier run, also where there is no second group.
        if (flagSet == 2) flags.ShowSecond = true;
      },
      [](const RecordingCanvas& canvas, RunPicture& picture, const DemoPicture& shown) {
        const PixelPoint size = shown.size;
        const std::string& where = shown.where;
        const std::int32_t paneTop = picture.Context().Diagram().Layout.DiagramTop;
        ASSERT_GT(testing::TextCells(canvas.List()).size(), 10u) << where;
        for (const std::string& fault :
             testing::TextLayoutFaults(canvas.List(), {0, 0, size.X, size.Y}, paneTop))
          ADD_FAILURE() << where << ": " << fault;
      }));
}

// The diagram texts of a language as its translation file words them (the
// source texts where it has none): for the widths of each language.
class FileTranslations {
 public:
  explicit FileTranslations(const std::string& ts) {
    QFile file(QString::fromStdString(ts));
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(&file);
    // An element's text; a control character stands as <byte value="xHH"/>.
    auto text = [&xml] {
      QString t;
      for (int depth = 1; depth > 0 && !xml.atEnd();) {
        xml.readNext();
        if (xml.isCharacters()) t += xml.text();
        if (xml.isStartElement()) {
          ++depth;
          if (xml.name() == QLatin1String("byte"))
            t += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
        }
        if (xml.isEndElement()) --depth;
      }
      return t.toStdString();
    };
    std::string context, source;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("name")) context = text();
      if (xml.name() == QLatin1String("source")) source = text();
      if (xml.name() == QLatin1String("translation")) Texts()[context + '\x1f' + source] = text();
    }
    if (xml.hasError()) Texts().clear();
    error_ = xml.errorString().toStdString();
  }
  std::string error_;
  ~FileTranslations() {
    Texts().clear();
    SetTextTranslator(nullptr);
  }
  void Install() const { SetTextTranslator(&Lookup); }
  static std::size_t Count() { return Texts().size(); }

 private:
  static std::map<std::string, std::string>& Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
  }
  static std::string Lookup(const char* context, const char* source) {
    const auto it = Texts().find(std::string(context) + '\x1f' + source);
    return it == Texts().end() ? std::string() : it->second;
  }
};

// Runs `check` with the source texts, then with the English and then the
// Slovak translation file installed: each language has its own text widths.
void ForEachLanguage(const std::function<void(const char* language)>& check) {
  for (const char* language : {"", "en", "sk"}) {
    std::optional<FileTranslations> translations;
    if (*language != '\0') {
      translations.emplace(std::string(VEL_SOURCE_DIR) + "/translations/zirivo_" + language + ".ts");
      ASSERT_GT(FileTranslations::Count(), 100u) << language << " " << translations->error_;
      translations->Install();
    }
    ASSERT_NO_FATAL_FAILURE(check(language)) << language;
  }
}

// The labels of the start markers and the gradient band's caption stand
// where no line of the picture runs through them: in every case and mode of
// the demo, with the flags as the window starts, with every diagram and band
// on and with the second group, in German, English and Slovak widths.
TEST(RunDiagramDemo, NoLineRunsThroughTheStartLabelsOrTheGradientCaptionInEveryLanguage) {
  testing::EnsureGuiApplication();
  ForEachLanguage([&](const char* language) {
    if (*language != '\0') {
      ASSERT_NE(picture_texts::PictureText(picture_texts::kNeigung), "Neig [‰]") << language;
    }
    const std::vector<std::string> labels{picture_texts::PictureText(picture_texts::kStart),
                                          picture_texts::PictureText(picture_texts::kStart2),
                                          picture_texts::PictureText(picture_texts::kStartEin),
                                          picture_texts::PictureText(picture_texts::kNeigung)};
    int seen = 0;
    ASSERT_NO_FATAL_FAILURE(ForEachDemoPicture(
        3,
        [](int flagSet, const sim::SimulationStore& store, ViewFlags& flags) {
          if (flagSet >= 1) flags.ShowSecond = store.data.ZweiteWG;
          if (flagSet == 1) flags.ShowTrack = true;
          if (flagSet == 2) flags.ShowTime = flags.ShowAccel = flags.ShowTrack = true;
        },
        [&](const RecordingCanvas& canvas, RunPicture&, const DemoPicture& shown) {
          const std::string& where = shown.where;
          for (const testing::TextCell& c : testing::TextCells(canvas.List()))
            seen += std::find(labels.begin(), labels.end(), c.text) != labels.end() ? 1 : 0;
          for (const std::string& fault : testing::TextsCrossedByLines(canvas.List(), labels))
            ADD_FAILURE() << "[" << language << "] " << where << ": " << fault;
        }));
    EXPECT_GT(seen, 100) << language;
  });
}

// Every text of the diagram panes (the marker texts, the exit speed labels,
// the axis captions and numbers, the distance and time captions, the
// legend) stands where no recorded line
// runs through it, and no two texts meet: in every case and mode of the
// demo, with the flags as the window starts, with the track and the second
// group, and with every diagram and band on (the group's length band too),
// in German, English and Slovak widths. Left out of the check: the axis
// ticks of the numbers left of the pane, and the labels of the pictures
// listed below, each with why it stands on a line.
TEST(RunDiagramDemo, NoLineRunsThroughAnyTextOfTheDiagramPanesInEveryLanguage) {
  testing::EnsureGuiApplication();
  ForEachLanguage([&](const char* language) {
    const std::string vaus = FormatText(picture_texts::PictureText(picture_texts::kVaus), {""});
    const std::string vsoll = FormatText(picture_texts::PictureText(picture_texts::kVsoll), {""});
    auto exitSpeed = [&](const std::string& t) {
      const std::string u = t.rfind("^ ", 0) == 0 ? t.substr(2) : t;
      return u.rfind(vaus, 0) == 0 || u.rfind(vsoll, 0) == 0;
    };
    auto target = [](const std::string& t) {
      return t == picture_texts::PictureText(picture_texts::kZiel) ||
             t == picture_texts::PictureText(picture_texts::kZielEin) ||
             (t.size() > 4 && t.compare(t.size() - 4, 4, " m/s") == 0);
    };
    enum class Kind { ExitSpeed, Target };
    struct Exception {
      std::int32_t id;
      std::uint8_t mode;
      std::int32_t width;
      int flagSet;
      Kind kind;
    };
    const Exception exceptions[] = {
        // A curve drawn between two interpolated ends runs a pixel off the
        // line through its steps, into the label's corner.
        {82, sim::kModeZielbremsung, 800, 0, Kind::ExitSpeed},
        {90, sim::kModeNormalerLauf, 1280, 2, Kind::ExitSpeed},
        // The group's length band covers the label's column and twice its
        // width to each side: it stands on the band.
        {86, sim::kModeZulauf, 1280, 2, Kind::ExitSpeed},
        {90, sim::kModeZulauf, 800, 2, Kind::ExitSpeed},
        {90, sim::kModeZulauf, 1280, 2, Kind::ExitSpeed},
        // The target's two markers share the small window's right end with
        // the band and the curves: no cell is clear (else they are left out).
        {90, sim::kModeZielbremsung, 800, 2, Kind::Target},
    };
    int checked = 0;
    ASSERT_NO_FATAL_FAILURE(ForEachDemoPicture(
        3,
        [](int flagSet, const sim::SimulationStore& store, ViewFlags& flags) {
          if (flagSet >= 1) flags.ShowSecond = store.data.ZweiteWG;
          if (flagSet >= 1) flags.ShowTrack = true;
          if (flagSet == 2) flags.ShowTime = flags.ShowAccel = flags.ShowLength = true;
        },
        [&](const RecordingCanvas& canvas, RunPicture& picture, const DemoPicture& shown) {
          const PixelPoint size = shown.size;
          const std::string where = "[" + std::string(language) + "] " + shown.where;
          auto excepted = [&](const std::string& t) {
            for (const Exception& e : exceptions)
              if (e.id == shown.id && e.mode == shown.mode && e.width == size.X &&
                  e.flagSet == shown.flagSet && (e.kind == Kind::ExitSpeed ? exitSpeed(t) : target(t)))
                return true;
            return false;
          };
          const std::int32_t paneTop = picture.Context().Diagram().Layout.DiagramTop;
          const std::int32_t x0 = picture.Context().Draw.X0;
          std::vector<testing::DrawnLine> lines;
          for (testing::DrawnLine l : testing::DrawnLines(canvas.List())) {
            // Left of the pane only the axes, not the ticks of their numbers
            // (no curve or band reaches there).
            if (l.from.X > l.to.X) std::swap(l.from, l.to);
            const bool axis = l.from.X == l.to.X && std::abs(l.to.Y - l.from.Y) >= 20;
            if (l.to.X < x0 && !axis) continue;
            if (l.from.X < x0 && l.from.X != l.to.X) {
              if (l.to.X <= x0) continue;
              l.from.Y += static_cast<std::int32_t>(std::int64_t{l.to.Y - l.from.Y} * (x0 - l.from.X) /
                                                    (l.to.X - l.from.X));
              l.from.X = x0;
            }
            lines.push_back(l);
          }
          for (const testing::TextCell& c : testing::TextCells(canvas.List())) {
            if (c.turned || c.cell.Top < paneTop || excepted(c.text)) continue;
            ++checked;
            if (const std::string fault = testing::LineThrough(lines, c); !fault.empty())
              ADD_FAILURE() << where << ": " << fault;
          }
          for (const std::string& fault :
               testing::TextLayoutFaults(canvas.List(), {0, 0, size.X, size.Y}, paneTop))
            ADD_FAILURE() << where << ": " << fault;
        }));
    EXPECT_GT(checked, 1000) << language;
  });
}

// The texts of the bands under the profile view (the retarder and switch
// band's captions and names, the gradient and curve values and captions)
// stand where no recorded line runs through them and meet no other text of
// the picture (the turned labels of the marks too): in every case and mode of
// the demo, with the track shown, with and without the diagrams, in German,
// English and Slovak widths. The turned labels of the marks end their
// leaders and are left out.
TEST(RunDiagramDemo, NoLineRunsThroughAnyTextOfTheProfileBandsInEveryLanguage) {
  testing::EnsureGuiApplication();
  ForEachLanguage([&](const char* language) {
    int checked = 0;
    ASSERT_NO_FATAL_FAILURE(ForEachDemoPicture(
        3,
        [](int flagSet, const sim::SimulationStore& store, ViewFlags& flags) {
          flags.ShowTrack = true;
          if (flagSet >= 1) flags.ShowSecond = store.data.ZweiteWG;
          if (flagSet == 1) flags.ShowTime = flags.ShowAccel = flags.ShowLength = true;
          // The track alone: the bands of a picture without diagrams.
          if (flagSet == 2) flags.ShowSpeed = false;
          // The mark labels at the gradient band instead of the retarder band.
          if (flagSet == 2) flags.ShowUp = !flags.ShowUp;
        },
        [&](const RecordingCanvas& canvas, RunPicture& picture, const DemoPicture& shown) {
          const std::string where = "[" + std::string(language) + "] " + shown.where;
          const ZirivoLayout& layout = picture.Context().Diagram().Layout;
          const std::vector<testing::DrawnLine> lines = testing::DrawnLines(canvas.List());
          const std::vector<testing::TextCell> cells = testing::TextCells(canvas.List());
          for (const testing::TextCell& c : cells) {
            if (c.turned || c.cell.Top < layout.ViewBottom || c.cell.Top >= layout.DiagramTop - 4) continue;
            ++checked;
            // Nor does it meet another text of the bands, turned ones too.
            for (const testing::TextCell& other : cells)
              if (&other != &c && testing::Meet(other.cell, c.cell))
                ADD_FAILURE() << where << ": \"" << c.text << "\" at " << c.cell.Left << "," << c.cell.Top
                              << " meets \"" << other.text << "\" at " << other.cell.Left << ","
                              << other.cell.Top;
            if (const std::string fault = testing::LineThrough(lines, c); !fault.empty())
              ADD_FAILURE() << where << ": " << fault;
          }
        }));
    EXPECT_GT(checked, 300) << language;
  });
}

// Nothing of a curve or of the group's length band lies left of the diagram
// panes' left edge (X0): there stand the axes with their numbers. In every
// case and mode of the demo, with every diagram and band on, with and
// without the second group. Left of X0 only the axes (vertical lines) and
// their ticks (short horizontal lines across an axis) are drawn.
TEST(RunDiagramDemo, NoCurveOrBandReachesLeftOfThePanes) {
  testing::EnsureGuiApplication();
  int checked = 0;
  ASSERT_NO_FATAL_FAILURE(ForEachDemoPicture(
      2,
      [](int flagSet, const sim::SimulationStore& store, ViewFlags& flags) {
        flags.ShowTime = flags.ShowAccel = flags.ShowLength = flags.ShowTrack = true;
        flags.ShowSecond = flagSet == 1 && store.data.ZweiteWG;
      },
      [&](const RecordingCanvas& canvas, RunPicture& picture, const DemoPicture& shown) {
        const ZirivoLayout& layout = picture.Context().Diagram().Layout;
        const std::int32_t x0 = picture.Context().Draw.X0;
        const std::int32_t tick = canvas.font.Size();
        const std::vector<testing::DrawnLine> lines = testing::DrawnLines(canvas.List());
        std::vector<std::int32_t> axes;
        for (const testing::DrawnLine& l : lines)
          if (l.from.X == l.to.X && std::abs(l.to.Y - l.from.Y) >= 20) axes.push_back(l.from.X);
        auto isTick = [&](const testing::DrawnLine& l) {
          if (l.from.Y != l.to.Y || std::abs(l.to.X - l.from.X) > tick) return false;
          const std::int32_t middle = (l.from.X + l.to.X) / 2;
          return std::find(axes.begin(), axes.end(), middle) != axes.end();
        };
        for (const testing::DrawnLine& l : lines) {
          const bool inPanes = std::min(l.from.Y, l.to.Y) > layout.DiagramTop &&
                               std::max(l.from.Y, l.to.Y) < layout.DiagramBottom;
          if (!inPanes || l.from.X == l.to.X || isTick(l)) continue;
          ++checked;
          if (std::min(l.from.X, l.to.X) >= x0) continue;
          ADD_FAILURE() << shown.where << ": the line " << l.from.X << "," << l.from.Y << ".." << l.to.X
                        << "," << l.to.Y << " colour " << std::hex << l.colour << std::dec
                        << " reaches left of " << x0;
          return;
        }
      }));
  EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace vel::graphics
