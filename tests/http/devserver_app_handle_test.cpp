#include "platform/http/devserver_app_handle.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "core/shell/flags.hpp"
#include "platform/http/http_response.hpp"

namespace zorv::http {
namespace {

using namespace std::chrono_literals;

// QUITTING is process-wide; the test sets it and puts the old value back so that other
// suites in this binary keep their starting state.
class QuittingScope {
 public:
  explicit QuittingScope(bool value) : previous_(shell::QUITTING.exchange(value)) {}
  ~QuittingScope() { shell::QUITTING.store(previous_); }

 private:
  bool previous_;
};

struct Fixture {
  std::shared_ptr<EventBroadcaster> events = std::make_shared<EventBroadcaster>();
  std::shared_ptr<MainLoop> loop = std::make_shared<MainLoop>();
  DevserverAppHandle app{events, loop};

  // How the loop ends after `act` ran on it, or nothing when it kept running.
  std::optional<LoopEnd> end_after(const std::function<void()>& act) {
    std::optional<LoopEnd> end;
    std::thread runner([&] { end = loop->run(); });
    EXPECT_TRUE(loop->run_on_loop(act));
    // A loop asked to stop drops this probe; one still running runs it.
    bool still_running = loop->run_on_loop([] {});
    if (still_running) loop->stop(LoopEnd::exit(-1));
    runner.join();
    if (still_running) return std::nullopt;
    return end;
  }
};

TEST(DevserverAppHandle, EmitReachesEveryOpenStreamAsOneDataMessage) {
  Fixture f;
  auto a = f.events->subscribe();
  auto b = f.events->subscribe();
  f.app.emit("x", json::Value(1));
  const std::string expected = "data: {\"event\":\"x\",\"payload\":1}\n\n";
  for (const auto& client : {a, b}) {
    std::vector<std::string> got;
    ASSERT_EQ(client->wait(0ms, got), EventClient::Wait::Messages);
    EXPECT_EQ(got, std::vector<std::string>{expected});
  }
}

TEST(DevserverAppHandle, ExitRequestsFollowTheExitGuard) {
  {
    QuittingScope quitting(false);
    Fixture f;
    EXPECT_FALSE(f.end_after([&] { f.app.request_exit(0); }).has_value()) << "refused while not quitting";
  }
  {
    QuittingScope quitting(true);
    Fixture f;
    auto end = f.end_after([&] { f.app.request_exit(3); });
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->kind, LoopEnd::Kind::Exit);
    EXPECT_EQ(end->status, 3);
  }
}

TEST(DevserverAppHandle, RestartIsNeverRefused) {
  QuittingScope quitting(false);
  for (bool through_exit_code : {false, true}) {
    Fixture f;
    auto end = f.end_after([&] {
      if (through_exit_code) {
        f.app.request_exit(shell::kRestartExitCode);
      } else {
        f.app.request_restart();
      }
    });
    ASSERT_TRUE(end.has_value()) << through_exit_code;
    EXPECT_EQ(end->kind, LoopEnd::Kind::Restart) << through_exit_code;
  }
}

}  // namespace
}  // namespace zorv::http
