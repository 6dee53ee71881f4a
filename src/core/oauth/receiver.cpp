#include "core/oauth/receiver.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/json/value.hpp"
#include "core/oauth/callback.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::oauth {
namespace {

using namespace std::chrono_literals;

// Asks a waiting receiver to close its listener; set only while start_oauth_server waits.
std::atomic<bool> oauth_server_stop{false};

constexpr std::size_t kRequestLimit = 4096;
// Connections read side by side; more wait in the listener's backlog.
constexpr std::size_t kMaxPending = 16;

std::string system_text(int error) { return std::strerror(error); }

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  Socket& operator=(Socket&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// One accepted connection while its request head comes in.
struct Pending {
  Socket socket;
  std::chrono::steady_clock::time_point deadline;
  std::string request;
  bool done = false;  // the head ended, the size limit was reached, the peer closed, or a read failed
};

// Takes what the connection has for now, without waiting.
void take_bytes(Pending& pending) {
  char buffer[kRequestLimit];
  while (!pending.done) {
    if (pending.request.size() >= kRequestLimit) {
      pending.done = true;
      break;
    }
    const ssize_t n = ::recv(pending.socket.fd(), buffer, kRequestLimit - pending.request.size(), 0);
    if (n > 0) {
      pending.request.append(buffer, static_cast<std::size_t>(n));
      if (pending.request.find("\r\n\r\n") != std::string::npos) pending.done = true;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      pending.done = true;  // closed by the peer, or failed: what came so far is the request
    } else if (errno != EINTR) {
      break;
    }
  }
}

// The request without the empty lines a client may send before it; empty when the
// connection brought no request line at all.
std::string_view request_of(const Pending& pending) {
  std::string_view request = pending.request;
  while (!request.empty() && (request.front() == '\r' || request.front() == '\n')) request.remove_prefix(1);
  return request;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the browser went away: nothing more to do
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void answer(const Socket& connection, std::string_view request, const shell::AppHandlePtr& app) {
  const int flags = ::fcntl(connection.fd(), F_GETFL);
  if (flags >= 0) (void)::fcntl(connection.fd(), F_SETFL, flags & ~O_NONBLOCK);
  const Callback callback = read_callback(request);
  diag::line(callback_log_line(callback));
  write_all(connection.fd(), callback_response(callback));
  if (callback.code && app) app->emit("oauth-callback", json::Value(*callback.code));
}

// The receiver thread. Browsers open connections ahead of need and may close them, or
// keep them idle, without sending anything: such a connection must not use the receiver
// up. So connections are read side by side, each for at most the read limit, and the
// first one to bring a request line gets the one answer; one that closes, fails or runs
// out of time without a request line is simply dropped.
void receive(Socket listener, shell::AppHandlePtr app, std::chrono::milliseconds read_limit) {
  std::vector<Pending> pending;
  std::vector<pollfd> polled;
  for (;;) {
    if (oauth_server_stop.load()) return;

    while (pending.size() < kMaxPending) {
      const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0) {
        pending.push_back({Socket(fd), std::chrono::steady_clock::now() + read_limit, {}, false});
        continue;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) break;
      return;  // the listener failed: the receiver ends without an answer
    }

    for (Pending& connection : pending) take_bytes(connection);
    const auto now = std::chrono::steady_clock::now();
    for (Pending& connection : pending) {
      if (!connection.done && now >= connection.deadline) connection.done = true;
      if (!connection.done) continue;
      if (const std::string_view request = request_of(connection); !request.empty()) {
        answer(connection.socket, request, app);
        return;  // one answer only; the other connections close with the receiver
      }
    }
    std::erase_if(pending, [](const Pending& connection) { return connection.done; });

    // Wake for a new connection, new bytes, the next deadline, or the stop flag's next look.
    auto wait = std::chrono::milliseconds(100);
    polled.assign(1, pollfd{listener.fd(), static_cast<short>(pending.size() < kMaxPending ? POLLIN : 0), 0});
    for (const Pending& connection : pending) {
      polled.push_back(pollfd{connection.socket.fd(), POLLIN, 0});
      wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(connection.deadline - now));
    }
    if (::poll(polled.data(), polled.size(), static_cast<int>(std::max<std::int64_t>(wait.count(), 0))) < 0 &&
        errno != EINTR)
      return;
  }
}

}  // namespace

Result<std::uint16_t> open_receiver(std::uint16_t port, shell::AppHandlePtr app,
                                   std::chrono::milliseconds read_limit) {
  const std::string unavailable = "Port " + std::to_string(port) + " unavailable: ";
  Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (listener.fd() < 0) return fail(unavailable + system_text(errno));
  const int yes = 1;
  (void)::setsockopt(listener.fd(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listener.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.fd(), 128) != 0) {
    return fail(unavailable + system_text(errno));
  }
  const int flags = ::fcntl(listener.fd(), F_GETFL);
  if (flags < 0 || ::fcntl(listener.fd(), F_SETFL, flags | O_NONBLOCK) != 0) {
    return fail("Failed to set non-blocking: " + system_text(errno));
  }
  socklen_t length = sizeof address;
  if (::getsockname(listener.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return fail(unavailable + system_text(errno));
  }
  const std::uint16_t bound = ntohs(address.sin_port);
  try {
    std::thread(receive, std::move(listener), std::move(app), read_limit).detach();
  } catch (const std::system_error& error) {
    return fail(std::string("Failed to start the sign-in receiver: ") + error.what());
  }
  return bound;
}

Result<std::uint16_t> start_oauth_server(shell::AppHandlePtr app) {
  oauth_server_stop.exchange(true);
  std::this_thread::sleep_for(300ms);
  oauth_server_stop.exchange(false);
  auto opened = open_receiver(kOAuthPort, std::move(app));
  if (!opened) return fail(opened.error());
  return kOAuthPort;
}

}  // namespace zorv::oauth
