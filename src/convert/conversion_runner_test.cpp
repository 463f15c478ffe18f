#include "convert/conversion_runner.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>

#include "convert/convert_fixtures.h"
#include "convert/convert_module.h"
#include "convert/old_structure.h"
#include "data/packet.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "testing/test_support.h"

namespace vel::convert {
namespace {

// The user-interface thread of these tests: tasks wait in a queue until the
// test thread runs them.
class TestQueue : public UiThreadQueue {
 public:
  void Post(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_all();
  }
  // Waits for the next task and runs it on the calling thread.
  void RunOne() { Take()(); }
  // Waits for the next task and returns it without running it.
  std::function<void()> Take() {
    std::unique_lock lock(mutex_);
    posted_.wait(lock, [&] { return !tasks_.empty(); });
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

class RecordingWindow : public ConvertWindow {
 public:
  explicit RecordingWindow(std::thread::id ui) : ui_(ui) {}
  void UpdateProgress(const std::string& text, int value) override {
    EXPECT_EQ(std::this_thread::get_id(), ui_);
    lines.emplace_back(value, text);
  }
  DialogButton ConfirmOverwrite(const std::string&) override {
    EXPECT_EQ(std::this_thread::get_id(), ui_);
    ++questions;
    return answer;
  }
  void ConversionEnded(int r) override {
    EXPECT_EQ(std::this_thread::get_id(), ui_);
    result = r;
  }
  std::vector<std::pair<int, std::string>> lines;
  int questions = 0;
  DialogButton answer = kButtonNo;
  std::optional<int> result;

 private:
  std::thread::id ui_;
};

class ConversionRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = fixtures::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing;
    EnsureDirectory(dataDir_);
    data::WritePacketFile(*MakeConvertTemplate(), dataDir_ + kConvertTemplateFile, data::PacketMode::Plain);
    file_ = fixtures::CopyFixture("old/Bahnhof.mdb", dir_.Path());
  }
  testing::TempDir dir_;
  std::string dataDir_ = dir_.Path() + "Dat/";
  std::string file_;
  TestQueue ui_;
  RecordingWindow window_{std::this_thread::get_id()};
};

TEST_F(ConversionRunnerTest, EveryWindowChangeHappensOnTheUserInterfaceThreadInOrder) {
  ConversionRunner runner(dataDir_, window_, ui_, std::chrono::milliseconds(0));
  ASSERT_TRUE(runner.Start(file_));
  EXPECT_TRUE(runner.Running());
  EXPECT_FALSE(runner.Start(file_));  // one conversion at a time
  while (!window_.result) ui_.RunOne();
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(*window_.result, kConvertOk);
  ASSERT_EQ(window_.lines.size(), 34u);
  EXPECT_EQ(window_.lines[31].first, 28);
  EXPECT_EQ(window_.lines[32].first, 30);
  EXPECT_EQ(window_.lines.back(),
            (std::pair<int, std::string>{-1, "Konvertierung erfolgreich abgeschlossen."}));

  // A second conversion asks on this thread whether to replace the first's file.
  window_.lines.clear();
  window_.result.reset();
  ASSERT_TRUE(runner.Start(file_));
  while (!window_.result) ui_.RunOne();
  EXPECT_EQ(window_.questions, 1);
  EXPECT_EQ(*window_.result, kConvertDeclined);
  EXPECT_EQ(window_.lines.back().second, "Konvertierung war unterbrochen.");
}

TEST_F(ConversionRunnerTest, QuittingWhileTheWorkerWaitsForAHandOverEndsWithoutDeadlockOrLeftovers) {
  {
    ConversionRunner runner(dataDir_, window_, ui_, std::chrono::milliseconds(0));
    ASSERT_TRUE(runner.Start(file_));
    ui_.RunOne();  // the overwrite check's line
    ui_.RunOne();  // the template copy's line
    // The worker now waits for the line "Öffnen von Originaldatenbank";
    // the user-interface thread quits instead of running it.
    std::function<void()> pending = ui_.Take();
    runner.Shutdown();
    EXPECT_FALSE(runner.Running());
    pending();  // a task that runs late does not reach the window
    EXPECT_FALSE(runner.Start(file_));
  }
  EXPECT_EQ(window_.lines.size(), 2u);
  EXPECT_FALSE(window_.result);
  EXPECT_FALSE(FileExists(dir_.File("Bahnhof.vlr")));
  EXPECT_FALSE(FileExists(dir_.File("~TempVMDB.accdb")));
}

TEST_F(ConversionRunnerTest, QuittingDuringATablesPauseEndsThePauseAtOnce) {
  ConversionRunner runner(dataDir_, window_, ui_, std::chrono::hours(1));
  ASSERT_TRUE(runner.Start(file_));
  for (int i = 0; i < 5; ++i) ui_.RunOne();  // up to "Konvertierung von WagenKatalog."
  EXPECT_EQ(window_.lines.back().second, "Konvertierung von WagenKatalog.");
  runner.Shutdown();  // the worker sits in the first table's pause of an hour
  EXPECT_FALSE(FileExists(dir_.File("~TempVMDB.accdb")));
  EXPECT_FALSE(FileExists(dir_.File("Bahnhof.vlr")));
}

}  // namespace
}  // namespace vel::convert
