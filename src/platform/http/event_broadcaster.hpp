#pragma once
// Fans events out to every open event stream. The emitter only appends to per-client
// queues under short locks, so a slow or dead client never holds up the thread that
// emitted (a watcher, the command thread); each stream's own thread does the writing.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zorv::http {

// A client that lets this much pile up is not reading; it is cut off rather than letting
// the server grow without bound.
inline constexpr std::size_t kMaxQueuedBytes = 16u * 1024u * 1024u;

class EventClient {
 public:
  enum class Wait { Messages, Timeout, Closed };

  // Waits up to `timeout` for queued messages and moves them into `out`. Closed once the
  // broadcaster shut down or cut this client off; messages queued before that still come.
  Wait wait(std::chrono::milliseconds timeout, std::vector<std::string>& out);

 private:
  friend class EventBroadcaster;
  void push(const std::string& message);
  void close();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::string> queue_;
  std::size_t queued_bytes_ = 0;
  bool closed_ = false;
};

class EventBroadcaster {
 public:
  // A new client that receives every message broadcast from now on. After shutdown() the
  // client starts out closed.
  std::shared_ptr<EventClient> subscribe();
  void unsubscribe(const std::shared_ptr<EventClient>& client);

  // Queues the message for every client; never waits for one.
  void broadcast(const std::string& message);

  // Closes every client and refuses new ones.
  void shutdown();

  std::size_t client_count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<EventClient>> clients_;
  bool shut_down_ = false;
};

}  // namespace zorv::http
