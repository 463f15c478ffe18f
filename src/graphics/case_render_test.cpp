#include "graphics/case_render.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/painter_canvas.h"
#include "graphics/recording_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/testing/picture_layout.h"
#include "graphics/text_metrics.h"
#include "platform/file_ops.h"

namespace vel::graphics {
namespace {

using testing::DifferentPixels;
using testing::FirstDifference;
using testing::ReadTextFile;

constexpr std::int32_t kLeichtl = 82;  // the demo's first simulation case

class CaseRenderTest : public testing::GuiTest {
 protected:
  TextMetrics metrics;
  SilentDialogs dialogs;
  sim::ScopedSimulationStore store;

  HumpPictureOptions Options(bool time, bool speed, bool anim, bool track, bool up) {
    HumpPictureOptions o;
    o.Flags.ShowTime = time;
    o.Flags.ShowSpeed = speed;
    o.Flags.ShowAnim = anim;
    o.Flags.ShowTrack = track;
    o.Flags.ShowUp = up;
    return o;  // the default desktop colours: white windows, light grey buttons
  }
};

// The recorded picture of the demo's first case at 1280 x 1024 for view flags
// on and off, compared with the stored text (VEL_UPDATE_GOLDENS=1 rewrites it).
TEST_F(CaseRenderTest, TheDemoProfileAndBandsAreDrawnAsRecorded) {
  CaseRun run(*store, VEL_DEMO_DATABASE, kLeichtl, sim::kModeNormalerLauf, dialogs);
  ASSERT_TRUE(run.Computed());
  struct Golden {
    std::string name;
    HumpPictureOptions options;
  };
  const std::vector<Golden> goldens = {
      {"start", Options(false, true, true, false, true)},        // as the window starts a run
      {"track_up", Options(false, true, true, true, true)},      // bands, labels at the retarders
      {"track_down", Options(true, true, true, true, false)},    // labels at the gradients, time pane
      {"track_only", Options(false, false, false, true, true)},  // no diagrams: centred, all labels
  };
  const bool update = std::getenv("VEL_UPDATE_GOLDENS") != nullptr;
  for (const Golden& golden : goldens) {
    RecordingCanvas canvas(metrics, 1280, 1024);
    RenderHumpPicture(canvas, 1280, 1024, *store, golden.options);
    const std::string text = DisplayListText(canvas.List());
    const std::string path = std::string(VEL_GOLDEN_DIR) + "/demo_profile_" + golden.name + ".txt";
    if (update) WriteFileAtomically(path, text);
    const std::string expected = ReadTextFile(path);
    EXPECT_EQ(FirstDifference(text, expected), "") << golden.name;
  }
}

TEST_F(CaseRenderTest, TheRecordingReplaysToTheScreenPicturePixelForPixel) {
  CaseRun run(*store, VEL_DEMO_DATABASE, kLeichtl, sim::kModeNormalerLauf, dialogs);
  const HumpPictureOptions options = Options(false, true, true, true, true);
  ImageCanvas screen(metrics, 1280, 1024);
  RenderHumpPicture(screen, 1280, 1024, *store, options);
  RecordingCanvas recording(metrics, 1280, 1024);
  RenderHumpPicture(recording, 1280, 1024, *store, options);
  ImageCanvas replayed(metrics, 1280, 1024);
  Replay(recording.List(), replayed);
  EXPECT_EQ(DifferentPixels(screen.Image(), replayed.Image()), 0);
}

// The bounding box of a recorded text, turned by its escapement (0 or 90).
PixelRect TextBox(const display::Text& t, std::int32_t escapement) {
  if (escapement == 900) return {t.p.X, t.p.Y - t.extent.Width, t.p.X + t.extent.Height, t.p.Y};
  return {t.p.X, t.p.Y, t.p.X + t.extent.Width, t.p.Y + t.extent.Height};
}

// The texts of the picture at two window sizes, for the flags that place
// the labels differently. (In a window of 400 x 300 the labels of the
// gradient marks come within a pixel of the steep gradient's value.)
TEST_F(CaseRenderTest, NoTwoLabelsOfTheDemoPictureOverlap) {
  CaseRun run(*store, VEL_DEMO_DATABASE, kLeichtl, sim::kModeNormalerLauf, dialogs);
  struct Picture {
    int w, h;
    bool up, speed;
  };
  std::vector<Picture> pictures;
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{800, 600}})
    for (bool up : {true, false})
      for (bool speed : {true, false}) pictures.push_back({w, h, up, speed});
  for (const Picture& p : pictures) {
    RecordingCanvas canvas(metrics, p.w, p.h);
    RenderHumpPicture(canvas, p.w, p.h, *store, Options(false, p.speed, true, true, p.up));
    std::vector<std::pair<PixelRect, std::string>> boxes;
    std::int32_t escapement = 0;
    for (const DisplayItem& item : canvas.List().Items) {
      if (const auto* f = std::get_if<display::SetFont>(&item)) escapement = f->font.Escapement;
      if (const auto* t = std::get_if<display::Text>(&item))
        boxes.push_back({TextBox(*t, escapement), t->text});
    }
    ASSERT_GT(boxes.size(), 20u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_TRUE(boxes[i].first.Intersected(boxes[j].first).IsEmpty())
            << "'" << boxes[i].second << "' and '" << boxes[j].second << "' (" << p.w << "x" << p.h << ", up "
            << p.up << ", speed " << p.speed << ")";
  }
}

// No line of the picture runs through an unturned text (the band values
// and captions) at two window sizes, with the labels at the retarders and
// at the gradients, with and without a diagram.
TEST_F(CaseRenderTest, NoLineOfTheDemoPictureRunsThroughAText) {
  CaseRun run(*store, VEL_DEMO_DATABASE, kLeichtl, sim::kModeNormalerLauf, dialogs);
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{800, 600}})
    for (bool up : {true, false})
      for (bool speed : {true, false}) {
        RecordingCanvas canvas(metrics, w, h);
        RenderHumpPicture(canvas, w, h, *store, Options(false, speed, true, true, up));
        const std::vector<testing::DrawnLine> lines = testing::DrawnLines(canvas.List());
        int checked = 0;
        for (const testing::TextCell& c : testing::TextCells(canvas.List())) {
          if (c.turned) continue;
          ++checked;
          for (const testing::DrawnLine& l : lines)
            EXPECT_FALSE(testing::Crosses(l, c.cell))
                << "'" << c.text << "' at " << c.cell.Left << "," << c.cell.Top << " and the line "
                << l.from.X << "," << l.from.Y << ".." << l.to.X << "," << l.to.Y << " (" << w << "x" << h
                << ", up " << up << ", speed " << speed << ")";
        }
        EXPECT_GE(checked, 8);
      }
}

TEST_F(CaseRenderTest, EveryCaseAndModeOfTheDemoIsDrawn) {
  for (std::int32_t id : {82, 86, 90}) {
    for (std::uint8_t mode : {sim::kModeNormalerLauf, sim::kModeZielbremsung, sim::kModeZulauf}) {
      sim::ScopedSimulationStore fresh;
      CaseRun run(*fresh, VEL_DEMO_DATABASE, id, mode, dialogs);
      EXPECT_TRUE(run.Computed()) << id << " " << int(mode);
      RecordingCanvas canvas(metrics, 800, 600);
      RenderHumpPicture(canvas, 800, 600, *fresh, Options(false, true, true, true, true));
      const std::string text = DisplayListText(canvas.List());
      EXPECT_NE(text.find("\"Neig [‰]\""), std::string::npos) << id << " " << int(mode);
      EXPECT_NE(text.find("pen $0000C0"), std::string::npos) << id << " " << int(mode);  // the profile
    }
  }
}

TEST_F(CaseRenderTest, AFileThatIsNotAProjectOrACaseItDoesNotHoldIsRefused) {
  EXPECT_THROW(CaseRun(*store, VEL_DEMO_DATABASE, 999999, sim::kModeNormalerLauf, dialogs),
               std::runtime_error);
  EXPECT_ANY_THROW(CaseRun(*store, "/nonexistent/Demo.vlr", kLeichtl, sim::kModeNormalerLauf, dialogs));
}

}  // namespace
}  // namespace vel::graphics
