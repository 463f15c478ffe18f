/*
 * Checks that a ScopeExit guard runs its function exactly once when its scope is left by a return
 * on either path or by an exception, and that guards of one scope run in reverse order of
 * construction.
 */
#include "platform/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vel {
namespace {

TEST(ScopeExit, RunsOnceWhenTheScopeIsLeftByReturn) {
  int runs = 0;
  auto leave = [&](bool early) {
    ScopeExit guard([&] { ++runs; });
    if (early) return 1;
    return 2;
  };
  EXPECT_EQ(leave(true), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(leave(false), 2);
  EXPECT_EQ(runs, 2);
}

TEST(ScopeExit, RunsWhenAnExceptionLeavesTheScope) {
  int value = 5;
  try {
    ScopeExit restore([&] { value = 5; });
    value = 9;
    throw std::runtime_error("stop");
  } catch (const std::runtime_error&) {
    // By the time the handler runs, the unwound guard has already put the value back.
    EXPECT_EQ(value, 5);
  }
  EXPECT_EQ(value, 5);
}

TEST(ScopeExit, GuardsOfOneScopeRunInReverseOrder) {
  std::string order;
  {
    ScopeExit first([&] { order += 'a'; });
    ScopeExit second([&] { order += 'b'; });
    EXPECT_TRUE(order.empty());
  }
  EXPECT_EQ(order, "ba");
}

}  // namespace
}  // namespace vel
