/*
 * Runs the conversion module on a jthread with a Host that posts each progress update and
 * overwrite question to the user-interface queue and blocks until it has run. Shutdown clears the
 * shared alive flag so that queued tasks skip the window, and the stop token ends any waiting
 * hand-over with AbortError. The end of a run is posted back, so running_ changes only on the
 * user-interface thread.
 */
#include "convert/conversion_runner.h"

#include <condition_variable>
#include <mutex>

#include "convert/convert_module.h"
#include "platform/errors.h"

namespace vel::convert {

namespace {

// Set once by the task on the user-interface thread, awaited by the worker.
struct Done {
  std::mutex mutex;
  std::condition_variable_any changed;
  bool done = false;
};

}  // namespace

// The conversion's host on the worker thread: each call becomes a task on the
// user-interface thread that the worker waits for, unless it is stopped.
class ConversionRunner::Host : public ConvertHost {
 public:
  Host(ConvertWindow& window, UiThreadQueue& ui, std::shared_ptr<std::atomic<bool>> alive,
       std::stop_token stop)
      : window_(window), ui_(ui), alive_(std::move(alive)), stop_(std::move(stop)) {}

  void UpdateProgress(const std::string& text, int value) override {
    HandOver([this, text, value] { window_.UpdateProgress(text, value); });
  }
  DialogButton Confirm(const std::string& text) override {
    // Shared so the posted task can write it; it stays No when the task skips the window after
    // Shutdown.
    auto answer = std::make_shared<DialogButton>(kButtonNo);
    HandOver([this, text, answer] { *answer = window_.ConfirmOverwrite(text); });
    return *answer;
  }

 private:
  void HandOver(std::function<void()> task) {
    auto done = std::make_shared<Done>();
    // The task marks itself done even when the window is gone, so a worker waiting without a stop
    // still returns.
    ui_.Post([task = std::move(task), done, alive = alive_] {
      if (*alive) task();
      std::lock_guard lock(done->mutex);
      done->done = true;
      done->changed.notify_all();
    });
    std::unique_lock lock(done->mutex);
    // A stop request ends the wait with false and the hand-over throws, so Shutdown never depends
    // on the user-interface thread running the task.
    if (!done->changed.wait(lock, stop_, [&] { return done->done; })) throw AbortError();
  }

  ConvertWindow& window_;
  UiThreadQueue& ui_;
  std::shared_ptr<std::atomic<bool>> alive_;
  std::stop_token stop_;
};

ConversionRunner::ConversionRunner(std::string dataPath, ConvertWindow& window, UiThreadQueue& ui,
                                   std::chrono::milliseconds pause)
    : dataPath_(std::move(dataPath)),
      window_(window),
      ui_(ui),
      pause_(pause),
      alive_(std::make_shared<std::atomic<bool>>(true)) {}

ConversionRunner::~ConversionRunner() { Shutdown(); }

bool ConversionRunner::Start(const std::string& fileName) {
  if (running_ || !*alive_) return false;
  if (worker_.joinable()) worker_.join();  // the previous worker has ended its task
  running_ = true;
  worker_ = std::jthread([this, fileName, alive = alive_](std::stop_token stop) {
    Host host(window_, ui_, alive, stop);
    TXMLConvertDataModule module(dataPath_, host, pause_);
    const int result = module.ConvertDB(fileName, stop);
    ui_.Post([this, result, alive] {
      if (!*alive) return;
      running_ = false;
      window_.ConversionEnded(result);
    });
  });
  return true;
}

void ConversionRunner::Shutdown() {
  *alive_ = false;
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  running_ = false;
}

}  // namespace vel::convert
