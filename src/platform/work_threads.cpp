#include "platform/work_threads.h"

#include <sched.h>

#include <algorithm>

namespace vel {

WorkThreads::WorkThreads(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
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
  {
    std::lock_guard<std::mutex> lock(mutex_);
    piece_ = &piece;
    count_ = count;
    next_ = 0;
    pending_ = count;
    ++generation_;
  }
  wake_.notify_all();
  Work();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return pending_ == 0; });
  piece_ = nullptr;
}

void WorkThreads::Serve() {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    Work();
  }
}

void WorkThreads::Work() {
  for (;;) {
    std::size_t i = 0;
    const std::function<void(std::size_t)>* piece = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!piece_ || next_ >= count_) return;
      i = next_++;
      piece = piece_;
    }
    (*piece)(i);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--pending_ == 0) done_.notify_all();
  }
}

int UsableProcessors(int most) {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::clamp(CPU_COUNT(&set), 1, std::max(1, most));
}

}  // namespace vel
