/*
 * Runs numbered pieces of work on a fixed set of helper threads together with the calling thread.
 * Run stores the piece and count under the mutex and bumps a generation counter. Each helper
 * waiting in Serve wakes on a new generation, and all workers, the caller as worker 0, claim
 * indices from next_ in Work. Run returns only once pending_ reaches zero, and only the first
 * thread to call it may ever call it.
 */
#include "platform/work_threads.h"

#include <sched.h>

#include <algorithm>
#include <stdexcept>

namespace vel {

WorkThreads::WorkThreads(int helpers) {
  // Helpers are numbered from 1, because 0 is the caller's worker number.
  for (int i = 1; i <= helpers; ++i) threads_.emplace_back([this, i] { Serve(i); });
}

WorkThreads::~WorkThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkThreads::Run(std::size_t count, const std::function<void(std::size_t)>& piece) {
  Run(count, [&piece](std::size_t i, int) { piece(i); });
}

void WorkThreads::Run(std::size_t count, const std::function<void(std::size_t, int)>& piece) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first thread to call Run becomes the only allowed caller.
    if (caller_ == std::thread::id()) caller_ = std::this_thread::get_id();
    if (caller_ != std::this_thread::get_id())
      throw std::logic_error("WorkThreads::Run called from a second thread");
    piece_ = &piece;
    count_ = count;
    next_ = 0;
    pending_ = count;
    ++generation_;
  }
  wake_.notify_all();
  Work(0);
  std::unique_lock<std::mutex> lock(mutex_);
  // Waits until every piece has finished, including those still running in helpers, not just until
  // all have been claimed.
  done_.wait(lock, [&] { return pending_ == 0; });
  piece_ = nullptr;
}

void WorkThreads::Serve(int worker) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    Work(worker);
  }
}

void WorkThreads::Work(int worker) {
  for (;;) {
    std::size_t i = 0;
    const std::function<void(std::size_t, int)>* piece = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // piece_ is null once Run has returned, so a helper that wakes late finds nothing to do.
      if (!piece_ || next_ >= count_) return;
      i = next_++;
      piece = piece_;
    }
    (*piece)(i, worker);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--pending_ == 0) done_.notify_all();
  }
}

int UsableProcessors(int most) {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Returns 1 if the affinity cannot be read. Otherwise the count is clamped to at least 1 and at
  // most max(1, most).
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::clamp(CPU_COUNT(&set), 1, std::max(1, most));
}

}  // namespace vel
