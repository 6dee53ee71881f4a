#include "core/oauth/receiver.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "core/json/value.hpp"
#include "core/oauth/callback.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::oauth {
namespace {

using namespace std::chrono_literals;

// Asks a waiting receiver to close its listener; set only while start_oauth_server waits.
std::atomic<bool> oauth_server_stop{false};

constexpr std::size_t kRequestLimit = 4096;
// How long an accepted connection may take to send its request head before the receiver
// gives up on it, so that a silent connection cannot hold the port.
constexpr auto kReadLimit = 5s;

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
  Socket& operator=(Socket&&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads until the end of the request head, the size limit, the peer closing, or the time
// limit. None when the read failed before anything arrived.
std::optional<std::string> read_request(int fd) {
  std::string request;
  const auto deadline = std::chrono::steady_clock::now() + kReadLimit;
  char buffer[kRequestLimit];
  while (request.size() < kRequestLimit && request.find("\r\n\r\n") == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = ::recv(fd, buffer, kRequestLimit - request.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (request.empty()) return std::nullopt;
      break;
    }
    if (n == 0) break;  // the peer closed: what came so far is the request
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // A connection that sent nothing in the whole time limit counts as a failed read.
  if (request.empty() && std::chrono::steady_clock::now() >= deadline) return std::nullopt;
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

void answer(Socket connection, const shell::AppHandlePtr& app) {
  const int flags = ::fcntl(connection.fd(), F_GETFL);
  if (flags >= 0) (void)::fcntl(connection.fd(), F_SETFL, flags & ~O_NONBLOCK);

  const auto request = read_request(connection.fd());
  if (!request) return;
  const Callback callback = read_callback(*request);
  diag::line(callback_log_line(callback));
  write_all(connection.fd(), callback_response(callback));
  if (callback.code && app) app->emit("oauth-callback", json::Value(*callback.code));
}

// The receiver thread: polls for one connection until asked to stop.
void receive(Socket listener, shell::AppHandlePtr app) {
  for (;;) {
    if (oauth_server_stop.load()) return;
    const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      answer(Socket(fd), app);
      return;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
      std::this_thread::sleep_for(100ms);
      continue;
    }
    return;
  }
}

}  // namespace

Result<std::uint16_t> open_receiver(std::uint16_t port, shell::AppHandlePtr app) {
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
    std::thread(receive, std::move(listener), std::move(app)).detach();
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
