#pragma once
// The devserver's main loop: the one thread on which every command runs, one at a time,
// as the core expects. Connection threads hand it work and wait for the result; anything
// may ask it to stop without waiting.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zorv::http {

// How the loop ended: with an exit status, or to start the executable again.
struct LoopEnd {
  enum class Kind { Exit, Restart };
  Kind kind = Kind::Exit;
  int status = 0;

  static LoopEnd exit(int status) { return {Kind::Exit, status}; }
  static LoopEnd restart() { return {Kind::Restart, 0}; }
};

class MainLoop {
 public:
  // Runs `task` on the loop thread and waits until it ran. False when the loop stopped
  // before running it (the task then never runs).
  bool run_on_loop(std::function<void()> task);

  // Asks the loop to end; the first request wins. Never waits, so commands running on
  // the loop and any other thread may call it.
  void stop(LoopEnd end);

  // Runs queued tasks on the calling thread until stop(); queued tasks that did not run
  // by then are dropped and their waiters released.
  LoopEnd run();

 private:
  struct Task {
    std::function<void()> fn;
    enum class State { Queued, Done, Dropped } state = State::Queued;
  };

  std::mutex mutex_;
  std::condition_variable wake_;      // the loop: a task or a stop arrived
  std::condition_variable finished_;  // the waiters: a task ran or was dropped
  std::deque<std::shared_ptr<Task>> queue_;
  std::optional<LoopEnd> end_;
};

}  // namespace zorv::http
