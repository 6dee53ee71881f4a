#pragma once
// An application frame for the benchmarks that count the "runs-updated" events the watcher
// sends: it notes how many came and when the latest did, and wakes a thread waiting on them.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/json/value.hpp"
#include "core/shell/app_handle.hpp"

namespace zorv::bench {

class RunsUpdatedCounter : public shell::AppHandle {
 public:
  using Clock = std::chrono::steady_clock;

  void emit(std::string_view event, const json::Value&) override {
    if (event != "runs-updated") return;
    std::lock_guard lock(mutex_);
    ++count_;
    last_ = Clock::now();
    arrived_.notify_all();
  }
  void request_exit(int) override {}
  void request_restart() override {}

  // Waits until `done` holds, testing it at once and at each event; false after `limit` with none.
  template <class F>
  bool wait_until(F done, Clock::duration limit) {
    std::unique_lock lock(mutex_);
    for (;;) {
      const int seen = count_;
      lock.unlock();
      if (done()) return true;
      lock.lock();
      if (!arrived_.wait_for(lock, limit, [&] { return count_ != seen; })) return false;
    }
  }

  // The time of the latest event once more than `seen` have come, or none within `limit`.
  std::optional<Clock::time_point> wait_past(int seen, Clock::duration limit) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, limit, [&] { return count_ > seen; })) return std::nullopt;
    return last_;
  }

  int count() {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  int count_ = 0;
  Clock::time_point last_;
};

}  // namespace zorv::bench
