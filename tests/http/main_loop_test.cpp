#include "platform/http/main_loop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace zorv::http {
namespace {

TEST(MainLoop, CallsFromManyThreadsRunOneAtATimeOnTheLoopThread) {
  MainLoop loop;
  std::thread::id loop_thread;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  int counter = 0;  // unsynchronised on purpose: only the loop thread touches it

  std::thread runner([&] {
    loop_thread = std::this_thread::get_id();
    EXPECT_EQ(loop.run().status, 7);
  });
  std::vector<std::thread> callers;
  std::atomic<int> on_wrong_thread{0};
  for (int t = 0; t < 8; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        int seen = -1;
        bool ran = loop.run_on_loop([&] {
          if (running.fetch_add(1) != 0) overlapped = true;
          if (std::this_thread::get_id() != loop_thread) ++on_wrong_thread;
          seen = ++counter;
          running.fetch_sub(1);
        });
        // The caller sees the task's effects once it returns.
        EXPECT_TRUE(ran);
        EXPECT_GT(seen, 0);
      }
    });
  }
  for (auto& c : callers) c.join();
  loop.stop(LoopEnd::exit(7));
  runner.join();
  EXPECT_EQ(counter, 800);
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(on_wrong_thread, 0);
}

TEST(MainLoop, StopFromATaskDropsTheRestAndReleasesTheirCallers) {
  MainLoop loop;
  std::promise<void> blocker_started;
  std::promise<void> release_blocker;
  std::thread runner([&] {
    LoopEnd end = loop.run();
    EXPECT_EQ(end.kind, LoopEnd::Kind::Restart);
  });

  // The first task holds the loop while a second call queues behind it.
  std::thread first([&] {
    EXPECT_TRUE(loop.run_on_loop([&] {
      blocker_started.set_value();
      release_blocker.get_future().wait();
      loop.stop(LoopEnd::restart());
      loop.stop(LoopEnd::exit(3));  // the first request wins
    }));
  });
  blocker_started.get_future().wait();
  bool second_ran = false;
  std::future<bool> second = std::async(std::launch::async, [&] {
    return loop.run_on_loop([&] { second_ran = true; });
  });
  // Give the second call time to be queued; the outcome is the same if it is not yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  release_blocker.set_value();

  EXPECT_FALSE(second.get());
  first.join();
  runner.join();
  EXPECT_FALSE(second_ran);
  // After the end, nothing is accepted.
  EXPECT_FALSE(loop.run_on_loop([] {}));
}

}  // namespace
}  // namespace zorv::http
