// The task runner: every task once, results taken in order, never more started ahead
// than the window lets, and what a task throws reaches the caller.
#include "platform/cad/dxf/dxf_task_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(DxfTaskRunner, RunsEveryTaskOnceAndKeepsWithinTheWindow) {
  for (const std::size_t workers : {std::size_t{1}, std::size_t{2}, std::size_t{8}}) {
    constexpr std::size_t kCount = 200, kWindow = 5;
    std::vector<std::atomic<int>> runs(kCount);
    std::atomic<std::size_t> released{0}, furthestAhead{0};
    DxfTaskRunner runner(kCount, kWindow, workers, [&](std::size_t number, std::size_t worker) {
      EXPECT_LT(worker, workers);
      const std::size_t ahead = number - released.load();
      for (std::size_t seen = furthestAhead.load();
           ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead);) {
      }
      ++runs[number];
    });
    for (std::size_t number = 0; number < kCount; ++number) {
      runner.waitFor(number);
      EXPECT_EQ(runs[number].load(), 1) << number;
      released = number + 1;
      runner.release(number);
    }
    runner.stop();
    EXPECT_LT(furthestAhead.load(), kWindow) << workers << " workers";
    for (std::size_t number = 0; number < kCount; ++number) EXPECT_EQ(runs[number].load(), 1) << number;
  }
}

TEST(DxfTaskRunner, WhatATaskThrowsReachesTheCallerAndStoppingEndsTheRest) {
  std::atomic<int> started{0};
  DxfTaskRunner runner(100, 4, 4, [&](std::size_t number, std::size_t) {
    ++started;
    if (number == 3) throw std::runtime_error("task 3");
  });
  for (std::size_t number = 0; number < 3; ++number) {
    runner.waitFor(number);
    runner.release(number);
  }
  EXPECT_THROW(runner.waitFor(3), std::runtime_error);
  runner.stop();
  EXPECT_LE(started.load(), 3 + 1 + 4) << "no task starts beyond the window after the caller stopped";
}

TEST(DxfTaskRunner, TheWorkerLimitKeepsTheWorkOnTheCallersThread) {
  DxfTaskRunner::setWorkerLimit(1);
  EXPECT_EQ(DxfTaskRunner::defaultWorkers(), 1u);
  DxfTaskRunner::setWorkerLimit(64);
  EXPECT_GE(DxfTaskRunner::defaultWorkers(), 1u);
}
