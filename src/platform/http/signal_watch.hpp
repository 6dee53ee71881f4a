#pragma once
// SIGINT and SIGTERM end the devserver through its main loop, like any exit request. The
// signals are blocked in every thread and taken by one watcher thread with sigtimedwait,
// so no handler ever runs in the middle of a command.
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

namespace zorv::http {

class SignalWatch {
 public:
  // Blocks SIGINT and SIGTERM in the calling thread, and so in every thread it creates
  // afterwards. Call before starting any thread.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Calls `on_signal` (on the watcher thread) for each signal that arrives.
  void start(std::function<void(int signal)> on_signal);
  // Ends the watcher thread.
  void stop();
  // The signal mask from before the constructor; a re-executed program must not inherit
  // the blocked signals.
  void restore_mask() const;

 private:
  sigset_t watched_{};
  sigset_t previous_{};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace zorv::http
