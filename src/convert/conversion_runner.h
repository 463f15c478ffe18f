// Runs one conversion at a time on a worker thread for the converter's
// window, and hands every change of the window over to the user-interface
// thread.
//
// The worker reaches the window only through synchronous hand-overs: a task
// queued on the user-interface thread, which the worker waits for. Shutdown()
// (the window closing, the program ending) stops the conversion: a waiting
// hand-over returns at once, the conversion cleans up and ends, and no task
// queued before reaches the window any more; so quitting never waits on a
// task the user-interface thread would have to run.
//
// Start, Running and Shutdown belong to the user-interface thread, as do all
// calls of ConvertWindow.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/user_dialogs.h"

namespace vel::convert {

// The window's side, called on the user-interface thread.
class ConvertWindow {
 public:
  virtual ~ConvertWindow() = default;
  virtual void UpdateProgress(const std::string& text, int value) = 0;
  virtual DialogButton ConfirmOverwrite(const std::string& text) = 0;
  // The conversion has returned with this result (kConvertOk, ...).
  virtual void ConversionEnded(int result) = 0;
};

// Queues a task for the user-interface thread; never runs it before Post returns.
class UiThreadQueue {
 public:
  virtual ~UiThreadQueue() = default;
  virtual void Post(std::function<void()> task) = 0;
};

class ConversionRunner {
 public:
  ConversionRunner(std::string dataPath, ConvertWindow& window, UiThreadQueue& ui,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(1000));
  ~ConversionRunner();  // Shutdown()
  ConversionRunner(const ConversionRunner&) = delete;
  ConversionRunner& operator=(const ConversionRunner&) = delete;

  // Starts converting `fileName`; false (nothing started) while a conversion
  // runs or after Shutdown.
  bool Start(const std::string& fileName);
  // From Start until ConversionEnded has been called.
  bool Running() const { return running_; }
  // Stops a running conversion and waits for the worker to end.
  void Shutdown();

 private:
  class Host;
  std::string dataPath_;
  ConvertWindow& window_;
  UiThreadQueue& ui_;
  std::chrono::milliseconds pause_;
  // False from Shutdown on: tasks still queued then do nothing.
  std::shared_ptr<std::atomic<bool>> alive_;
  bool running_ = false;
  std::jthread worker_;
};

}  // namespace vel::convert
