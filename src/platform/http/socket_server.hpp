#pragma once
// The listening socket on 127.0.0.1 and a thread per connection. Knows nothing of what the
// requests mean: each complete request goes to the handler, which writes the answer.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/util/result.hpp"
#include "platform/http/request_reader.hpp"

namespace zorv::http {

// The handler's view of the connection it answers on.
class Connection {
 public:
  explicit Connection(int fd) : fd_(fd) {}
  // False once the peer is gone; further writes are pointless.
  bool send(std::string_view bytes);
  bool send(const Response& response);
  int fd() const { return fd_; }

 private:
  int fd_;
};

using RequestHandler = std::function<void(const ReceivedRequest& request, Connection& connection)>;

class SocketServer {
 public:
  // Binds 127.0.0.1:`port` (0: any free port) and listens.
  static Result<std::unique_ptr<SocketServer>> listen_loopback(std::uint16_t port);

  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;
  ~SocketServer();

  std::uint16_t port() const { return port_; }

  // Starts accepting; each connection gets one request handled on its own thread.
  Status start(RequestHandler handler);

  // Stops accepting and cuts connections that are still sending their request; lets the
  // ones being answered finish for up to `grace` (the answer to the very call that ended
  // the server should still reach its caller), then cuts the rest and waits for every
  // thread. The handler must not be blocked on
  // anything but its socket by then. Safe to call twice.
  void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

 private:
  SocketServer(int listen_fd, int wake_fd, std::uint16_t port) : listen_fd_(listen_fd), wake_fd_(wake_fd), port_(port) {}

  void accept_loop();
  void serve(std::uint64_t id, int fd);
  void reap_finished();

  int listen_fd_;
  int wake_fd_;  // an eventfd that ends the accept loop
  std::uint16_t port_;
  RequestHandler handler_;
  std::thread acceptor_;

  std::mutex mutex_;
  std::condition_variable connection_ended_;
  bool stopping_ = false;
  std::uint64_t next_id_ = 1;
  struct OpenConnection {
    int fd;
    bool answering;  // the request is complete and the handler has it
  };
  std::map<std::uint64_t, OpenConnection> open_;  // connections still being served
  std::map<std::uint64_t, std::thread> threads_;   // every connection thread not yet joined
  std::vector<std::uint64_t> finished_;            // threads that ended and can be joined
};

}  // namespace zorv::http
