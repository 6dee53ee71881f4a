/*
 * Passes messages from emitting threads to the threads that write the streams, through one queue
 * per client. Where both locks are held, the broadcaster's is taken before the client's; taking
 * them the other way round could deadlock.
 */
#include "platform/http/event_broadcaster.hpp"

#include <algorithm>

namespace zorv::http {

EventClient::Wait EventClient::wait(std::chrono::milliseconds timeout, std::vector<std::string>& out) {
  std::unique_lock lock(mutex_);
  ready_.wait_for(lock, timeout, [&] { return !queue_.empty() || closed_; });
  // The queue is looked at before `closed_`, so messages queued before a normal shutdown are
  // delivered first and the next wait reports Closed.
  if (!queue_.empty()) {
    for (auto& message : queue_) out.push_back(std::move(message));
    queue_.clear();
    queued_bytes_ = 0;
    return Wait::Messages;
  }
  return closed_ ? Wait::Closed : Wait::Timeout;
}

void EventClient::push(const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    // A message larger than the limit still passes when the queue is empty. With 10 MiB waiting,
    // another 7 MiB makes 17 and closes the client.
    if (!queue_.empty() && queued_bytes_ + message.size() > kMaxQueuedBytes) {
      // Dropping silently would leave the page with a gap it cannot see; ending the
      // stream lets it notice and reconnect.
      closed_ = true;
      queue_.clear();
      queued_bytes_ = 0;
    } else {
      queue_.push_back(message);
      queued_bytes_ += message.size();
    }
  }
  ready_.notify_one();
}

void EventClient::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

std::shared_ptr<EventClient> EventBroadcaster::subscribe() {
  auto client = std::make_shared<EventClient>();
  std::lock_guard lock(mutex_);
  // Checked under the lock that `shutdown` takes, so no client can be added after the list was
  // emptied and then wait unclosed.
  if (shut_down_) {
    client->close();
  } else {
    clients_.push_back(client);
  }
  return client;
}

void EventBroadcaster::unsubscribe(const std::shared_ptr<EventClient>& client) {
  std::lock_guard lock(mutex_);
  std::erase(clients_, client);
}

void EventBroadcaster::broadcast(const std::string& message) {
  std::lock_guard lock(mutex_);
  for (const auto& client : clients_) client->push(message);
}

void EventBroadcaster::shutdown() {
  // The list is swapped out so that clients are closed without holding the broadcaster's lock.
  std::vector<std::shared_ptr<EventClient>> clients;
  {
    std::lock_guard lock(mutex_);
    shut_down_ = true;
    clients.swap(clients_);
  }
  for (const auto& client : clients) client->close();
}

std::size_t EventBroadcaster::client_count() const {
  std::lock_guard lock(mutex_);
  return clients_.size();
}

}  // namespace zorv::http
