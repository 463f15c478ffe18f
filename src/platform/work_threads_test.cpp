#include "platform/work_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vel {
namespace {

// Every piece runs exactly once per job, job after job, also with more pieces
// than threads and with none.
TEST(WorkThreads, EveryPieceRunsOncePerJob) {
  for (int helpers : {0, 1, 3}) {
    WorkThreads threads(helpers);
    for (std::size_t count : {0u, 1u, 2u, 7u, 100u}) {
      std::vector<std::atomic<int>> runs(count);
      threads.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << helpers << " " << count << " " << i;
    }
  }
}

// Each worker number stands for one thread, job after job, the caller's 0:
// what a piece keeps per worker is never touched by two threads.
TEST(WorkThreads, AWorkerIsOneThreadForEveryJob) {
  WorkThreads threads(3);
  ASSERT_EQ(threads.Workers(), 4);
  std::vector<std::thread::id> owner(4);
  std::mutex mutex;
  std::condition_variable callerRan;
  bool mixed = false;
  for (int job = 0; job < 20; ++job) {
    // The pool's workers hold their first piece until the caller has taken
    // one, so that worker 0 runs in every job even on a single busy core; a
    // caller that took no pieces at all would leave them waiting out the bound.
    bool callerTookOne = false;
    threads.Run(50, [&](std::size_t, int worker) {
      std::unique_lock<std::mutex> lock(mutex);
      ASSERT_GE(worker, 0);
      ASSERT_LT(worker, 4);
      std::thread::id& id = owner[static_cast<std::size_t>(worker)];
      if (id == std::thread::id()) id = std::this_thread::get_id();
      mixed = mixed || id != std::this_thread::get_id();
      if (worker == 0) {
        callerTookOne = true;
        callerRan.notify_all();
      } else {
        callerRan.wait_for(lock, std::chrono::seconds(60), [&] { return callerTookOne; });
      }
    });
    EXPECT_TRUE(callerTookOne) << "job " << job;
  }
  EXPECT_FALSE(mixed);
  EXPECT_EQ(owner[0], std::this_thread::get_id());
}

TEST(WorkThreads, RunFromASecondThreadIsRefused) {
  WorkThreads threads(1);
  threads.Run(1, [](std::size_t) {});
  bool refused = false;
  std::thread([&] {
    try {
      threads.Run(1, [](std::size_t) {});
    } catch (const std::logic_error&) {
      refused = true;
    }
  }).join();
  EXPECT_TRUE(refused);
}

TEST(WorkThreads, UsableProcessorsStayWithinTheLimit) {
  EXPECT_GE(UsableProcessors(8), 1);
  EXPECT_LE(UsableProcessors(8), 8);
  EXPECT_EQ(UsableProcessors(1), 1);
}

}  // namespace
}  // namespace vel
