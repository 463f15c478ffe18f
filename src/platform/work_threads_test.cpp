#include "platform/work_threads.h"

#include <gtest/gtest.h>

#include <atomic>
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

TEST(WorkThreads, UsableProcessorsStayWithinTheLimit) {
  EXPECT_GE(UsableProcessors(8), 1);
  EXPECT_LE(UsableProcessors(8), 8);
  EXPECT_EQ(UsableProcessors(1), 1);
}

}  // namespace
}  // namespace vel
