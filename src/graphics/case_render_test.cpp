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
#include "graphics/text_metrics.h"
#include "platform/file_ops.h"

namespace vel::graphics {
namespace {

using testing::DifferentPixels;

constexpr std::int32_t kLeichtl = 82;  // the demo's first simulation case

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(x, la)), hb = static_cast<bool>(std::getline(y, lb));
    if (!ha && !hb) return "";
    if (la != lb || ha != hb)
      return "line " + std::to_string(n) + ": expected '" + lb + "', got '" + la + "'";
  }
}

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
    const std::string expected = ReadFile(path);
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
