/*
 * Passes closures from many threads to the one thread inside run(), with a single mutex guarding
 * the queue, the end request and each task's state. A caller sleeps until its task is marked Done
 * or Dropped.
 */
#include "platform/http/main_loop.hpp"

namespace zorv::http {

// Must not be called from a task: the loop thread would wait for itself.
bool MainLoop::run_on_loop(std::function<void()> task) {
  auto entry = std::make_shared<Task>();
  entry->fn = std::move(task);
  std::unique_lock lock(mutex_);
  if (end_) return false;
  queue_.push_back(entry);
  wake_.notify_one();
  finished_.wait(lock, [&] { return entry->state != Task::State::Queued; });
  return entry->state == Task::State::Done;
}

void MainLoop::stop(LoopEnd end) {
  std::lock_guard lock(mutex_);
  if (!end_) end_ = end;
  wake_.notify_one();
}

LoopEnd MainLoop::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return end_ || !queue_.empty(); });
    if (end_) break;
    std::shared_ptr<Task> task = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked while the task runs, so that other threads can queue work and the task itself can
    // call stop().
    lock.unlock();
    task->fn();
    lock.lock();
    task->state = Task::State::Done;
    finished_.notify_all();
  }
  for (auto& task : queue_) task->state = Task::State::Dropped;
  queue_.clear();
  finished_.notify_all();
  return *end_;
}

}  // namespace zorv::http
