// The receiver over real loopback sockets: one connection answered, the code handed on as
// an event, and the port given back when a new sign-in starts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/json/json.hpp"
#include "core/oauth/receiver.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::oauth {
namespace {

using namespace std::chrono_literals;

class RecordingApp : public shell::AppHandle {
 public:
  void emit(std::string_view event, const json::Value& payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back(std::string(event) + " " + json::write_compact(payload));
    changed_.notify_all();
  }
  void request_exit(int) override {}
  void request_restart() override {}
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Waits until `count` events came; the bound only keeps a broken receiver from hanging
  // the suite.
  std::vector<std::string> wait_for_events(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 20s, [&] { return events_.size() >= count; });
    return events_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

int connect_to(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends `request` (and, with `half_close`, says that nothing more follows), then reads
// the answer to its end.
std::string exchange(std::uint16_t port, const std::string& request, bool half_close = false) {
  const int fd = connect_to(port);
  if (fd < 0) return "connect failed";
  if (!request.empty()) (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  if (half_close) ::shutdown(fd, SHUT_WR);
  std::string answer;
  char buffer[1024];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return answer;
}

// Events are emitted after the answer is written: wait a little for them.
std::vector<std::string> events_after(RecordingApp& app, std::size_t expected) {
  for (int i = 0; i < 50 && app.events().size() < expected; ++i) std::this_thread::sleep_for(10ms);
  return app.events();
}

class OAuthReceiver : public ::testing::Test {
 protected:
  OAuthReceiver() {
    diag::set_sink([this](std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~OAuthReceiver() override { diag::set_sink({}); }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  std::shared_ptr<RecordingApp> app_ = std::make_shared<RecordingApp>();
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST_F(OAuthReceiver, AnswersOneConnectionAndHandsTheCodeOn) {
  const auto port = open_receiver(0, app_);
  ASSERT_TRUE(port.ok()) << port.error();
  const std::string answer = exchange(*port, "GET /?code=abc&state=x HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_NE(answer.find("Authentication successful"), std::string::npos);
  EXPECT_EQ(events_after(*app_, 1), (std::vector<std::string>{"oauth-callback \"abc\""}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"[zorv] OAuth callback \xE2\x80\x94 code: true, error: None"}));

  // One connection only: the listener is gone.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(connect_to(*port), -1);
}

TEST_F(OAuthReceiver, ARequestWithoutACodeGetsTheErrorPageAndNoEvent) {
  const auto port = open_receiver(0, app_);
  ASSERT_TRUE(port.ok()) << port.error();
  const std::string answer = exchange(*port, "GET /?error=access_denied HTTP/1.1\r\n\r\n");
  EXPECT_NE(answer.find("Authentication failed"), std::string::npos);
  EXPECT_NE(answer.find(">access_denied</p>"), std::string::npos);
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(app_->events().empty());
}

// Blocks until the peer closes `fd` (or 20 seconds pass): true when it was closed.
bool closed_by_peer(int fd) {
  const timeval limit{20, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char byte;
  return ::recv(fd, &byte, 1, 0) == 0;
}

// Browsers open connections ahead of need and close them or leave them idle: none of
// those may take the one answer that the real redirect needs.
TEST_F(OAuthReceiver, ConnectionsWithoutARequestLineDoNotUseTheReceiverUp) {
  struct Case {
    const char* name;
    std::chrono::milliseconds read_limit;
    // Opens the connection that comes first; answers its descriptor when it stays open.
    std::function<int(std::uint16_t port)> first;
    bool dropped_before_the_request;  // wait until the receiver has given the first up
  };
  const Case cases[] = {
      {"closed at once", 5s, [](std::uint16_t port) { ::close(connect_to(port)); return -1; }, false},
      {"closed after empty lines", 5s,
       [](std::uint16_t port) {
         const int fd = connect_to(port);
         (void)::send(fd, "\r\n", 2, MSG_NOSIGNAL);
         ::close(fd);
         return -1;
       },
       false},
      {"reset by the peer", 5s,
       [](std::uint16_t port) {
         const int fd = connect_to(port);
         const linger reset{1, 0};
         ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
         ::close(fd);
         return -1;
       },
       false},
      // The limit is far off: the request must be answered while this one still waits.
      {"left open and silent", 600s, [](std::uint16_t port) { return connect_to(port); }, false},
      {"silent until the read limit", 200ms, [](std::uint16_t port) { return connect_to(port); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = std::make_shared<RecordingApp>();
    const auto port = open_receiver(0, app, c.read_limit);
    ASSERT_TRUE(port.ok()) << port.error();
    const int first = c.first(*port);
    if (c.dropped_before_the_request) {
      EXPECT_TRUE(closed_by_peer(first));
    }

    const int fd = connect_to(*port);
    const timeval limit{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    const std::string request = "GET /?code=abc HTTP/1.1\r\n\r\n";
    (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[1024];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);

    EXPECT_NE(answer.find("Authentication successful"), std::string::npos) << answer;
    EXPECT_EQ(app->wait_for_events(1), (std::vector<std::string>{"oauth-callback \"abc\""}));
    if (first >= 0) {
      // Answered once: the connections still open close with the receiver.
      if (!c.dropped_before_the_request) {
        EXPECT_TRUE(closed_by_peer(first));
      }
      ::close(first);
    }
  }
  EXPECT_EQ(lines(), std::vector<std::string>(5, "[zorv] OAuth callback \xE2\x80\x94 code: true, error: None"));
}

TEST_F(OAuthReceiver, OnlyTheFirst4096BytesAreRead) {
  const auto port = open_receiver(0, app_);
  ASSERT_TRUE(port.ok()) << port.error();
  const std::string request = "GET /?code=long HTTP/1.1\r\nX-Padding: " + std::string(10000, 'p') + "\r\n\r\n";
  const std::string answer = exchange(*port, request);
  EXPECT_NE(answer.find("Authentication successful"), std::string::npos);
  EXPECT_EQ(events_after(*app_, 1), (std::vector<std::string>{"oauth-callback \"long\""}));
}

TEST_F(OAuthReceiver, ATakenPortIsReportedWithTheSystemsText) {
  const auto first = open_receiver(0, app_);
  ASSERT_TRUE(first.ok()) << first.error();
  const auto second = open_receiver(*first, app_);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error().rfind("Port " + std::to_string(*first) + " unavailable: ", 0), 0u) << second.error();
  exchange(*first, "GET / HTTP/1.1\r\n\r\n");  // let the first receiver end
}

// The one test on the real port: a second sign-in while the first receiver still waits
// stops that receiver and takes the port over.
TEST_F(OAuthReceiver, ANewSignInTakesThePortFromAWaitingReceiver) {
  const auto first = start_oauth_server(app_);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_EQ(*first, 17170);
  const auto started = std::chrono::steady_clock::now();
  const auto second = start_oauth_server(app_);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
  EXPECT_EQ(*second, 17170);
  const std::string answer = exchange(kOAuthPort, "GET /?code=second HTTP/1.1\r\n\r\n");
  EXPECT_NE(answer.find("Authentication successful"), std::string::npos);
  EXPECT_EQ(events_after(*app_, 1), (std::vector<std::string>{"oauth-callback \"second\""}));
}

}  // namespace
}  // namespace zorv::oauth
