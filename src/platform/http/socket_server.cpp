/*
 * Accepts loopback connections on one thread and serves each on a thread of its own: read a
 * request, hand it to the handler, close. Under mutex_, a connection's id moves through three
 * containers: open_ and threads_ when it is accepted, then from open_ to finished_ when it ends.
 * The accept loop joins finished threads whenever it wakes, and stop() joins whatever remains.
 * stop() must not run on a connection thread, which would then wait to join itself.
 */
#include "platform/http/socket_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/util/diagnostics.hpp"
#include "platform/http/socket_io.hpp"

namespace zorv::http {
namespace {

// A stream whose reader stopped reading is dropped after this long instead of holding a
// thread forever.
constexpr int kSendTimeoutSeconds = 15;

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool Connection::send(std::string_view bytes) { return send_all(fd_, bytes); }

bool Connection::send(const Response& response) { return send_all(fd_, serialize(response)); }

Result<std::unique_ptr<SocketServer>> SocketServer::listen_loopback(std::uint16_t port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return fail(errno_text("cannot create socket"));
  int one = 1;
  // Lets a restarted server bind the port while old connections linger in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);

  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // The text is built before close(), which may overwrite errno.
    std::string message = errno_text(("cannot bind 127.0.0.1:" + std::to_string(port)).c_str());
    close(fd);
    return fail(message);
  }
  if (listen(fd, SOMAXCONN) != 0) {
    std::string message = errno_text("cannot listen");
    close(fd);
    return fail(message);
  }
  socklen_t len = sizeof addr;
  // With port 0 the kernel picks the port, so the real number is read back for port().
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    std::string message = errno_text("cannot read the bound address");
    close(fd);
    return fail(message);
  }
  int wake = eventfd(0, EFD_CLOEXEC);
  if (wake < 0) {
    std::string message = errno_text("cannot create eventfd");
    close(fd);
    return fail(message);
  }
  return std::unique_ptr<SocketServer>(new SocketServer(fd, wake, ntohs(addr.sin_port)));
}

// The descriptors are closed after stop() has joined the accept thread, which polls both.
SocketServer::~SocketServer() {
  stop();
  close(listen_fd_);
  close(wake_fd_);
}

Status SocketServer::start(RequestHandler handler) {
  // Stored before the thread starts, so every connection thread finds it set.
  handler_ = std::move(handler);
  try {
    acceptor_ = std::thread([this] { accept_loop(); });
  } catch (const std::system_error& e) {
    return fail(std::string("cannot start the accept thread: ") + e.what());
  }
  return ok_status();
}

void SocketServer::accept_loop() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    int ready = poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      diag::line(errno_text("devserver: poll on the listening socket failed"));
      return;
    }
    // The eventfd is never read, so it stays readable once stop() has written to it.
    if (fds[1].revents != 0) return;
    reap_finished();
    if ((fds[0].revents & POLLIN) == 0) continue;

    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // Transient causes (the peer gave up, descriptors ran out) must not end the server.
      if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) {
        diag::line(errno_text("devserver: accept failed"));
        // The waiting connection keeps the socket readable, so without a pause the loop would spin
        // until a descriptor is free.
        if (errno == EMFILE || errno == ENFILE) usleep(100 * 1000);
      }
      continue;
    }
    timeval send_timeout{kSendTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_timeout, sizeof send_timeout);

    std::lock_guard lock(mutex_);
    if (stopping_) {
      close(fd);
      return;
    }
    std::uint64_t id = next_id_++;
    open_.emplace(id, OpenConnection{fd, false});
    try {
      // Started with the lock held: even a very short connection cannot report itself finished
      // before its thread is in threads_.
      threads_.emplace(id, std::thread([this, id, fd] { serve(id, fd); }));
    } catch (const std::system_error& e) {
      diag::line(std::string("devserver: cannot start a connection thread: ") + e.what());
      open_.erase(id);
      close(fd);
    }
  }
}

void SocketServer::serve(std::uint64_t id, int fd) {
  Connection connection(fd);
  auto outcome = read_request(fd);
  if (auto* received = std::get_if<ReceivedRequest>(&outcome)) {
    {
      std::lock_guard lock(mutex_);
      // From here on stop() grants this connection the grace period instead of cutting it at once.
      open_.at(id).answering = true;
    }
    handler_(*received, connection);
  } else if (auto& refusal = std::get<ReadRefusal>(outcome); refusal.response) {
    // Lingering makes sense only if the answer went out; there is nothing to protect otherwise.
    if (connection.send(*refusal.response)) linger_close(fd);
  }
  std::lock_guard lock(mutex_);
  // Closed under the lock so that stop() never shuts down a descriptor number that has
  // meanwhile been reused.
  close(fd);
  open_.erase(id);
  finished_.push_back(id);
  connection_ended_.notify_all();
}

void SocketServer::reap_finished() {
  std::vector<std::thread> done;
  {
    std::lock_guard lock(mutex_);
    for (std::uint64_t id : finished_) {
      auto it = threads_.find(id);
      if (it != threads_.end()) {
        done.push_back(std::move(it->second));
        threads_.erase(it);
      }
    }
    finished_.clear();
  }
  // Joined outside the lock; these threads have already done their last bookkeeping, so the wait
  // is short.
  for (auto& t : done) t.join();
}

void SocketServer::stop(std::chrono::milliseconds grace) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  std::uint64_t one = 1;
  if (write(wake_fd_, &one, sizeof one) < 0) diag::line(errno_text("devserver: cannot wake the accept loop"));
  if (acceptor_.joinable()) acceptor_.join();

  std::map<std::uint64_t, std::thread> threads;
  {
    std::unique_lock lock(mutex_);
    for (const auto& [id, open] : open_) {
      // shutdown() wakes a thread blocked in a read, which then sees the connection as closed.
      // Closing the descriptor stays that thread's job.
      if (!open.answering) shutdown(open.fd, SHUT_RDWR);
    }
    connection_ended_.wait_for(lock, grace, [&] { return open_.empty(); });
    for (const auto& [id, open] : open_) shutdown(open.fd, SHUT_RDWR);
    // Taken out of the map so that the joins run unlocked: each ending thread still needs the
    // mutex to sign off.
    threads.swap(threads_);
    finished_.clear();
  }
  for (auto& [id, t] : threads) t.join();
}

}  // namespace zorv::http
