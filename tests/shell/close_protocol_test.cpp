/*
 * Exercises the handshake around closing window main: a request sets CLOSE_REQUEST_PENDING, emits
 * close-requested and starts a watchdog that sleeps on the wait it is given. If the flag is still
 * set when it wakes, it sets QUITTING and requests exit 0; an acknowledgement in time clears the
 * flag. RecordingApp writes what it receives into a Record that outlives it, and Gate lets a test
 * decide when a watchdog wakes. Both flags are shared by the whole process, so the fixture resets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/shell/close_protocol.hpp"
#include "core/shell/exit_guard.hpp"
#include "core/shell/flags.hpp"

namespace zorv::shell {
namespace {

using namespace std::chrono_literals;

// What the application saw, kept apart from the handle so a test can watch the handle
// being released by the last watchdog.
struct Record {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  std::vector<int> exits;
  bool released = false;

  // The predicate is checked before sleeping, so an earlier release is not missed; false means the
  // limit passed first.
  bool wait_released(std::chrono::milliseconds limit = 5s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [this] { return released; });
  }
  bool wait_exits(std::size_t count, std::chrono::milliseconds limit = 5s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return exits.size() >= count; });
  }
  std::vector<int> exit_codes() {
    std::lock_guard lock(mutex);
    return exits;
  }
};

class RecordingApp final : public AppHandle {
 public:
  explicit RecordingApp(std::shared_ptr<Record> record) : record_(std::move(record)) {}
  // Runs on whichever thread drops the last reference, test or watchdog, and so signals that
  // nobody holds the handle any more.
  ~RecordingApp() override {
    std::lock_guard lock(record_->mutex);
    record_->released = true;
    record_->changed.notify_all();
  }
  void emit(std::string_view event, const json::Value& payload) override {
    std::lock_guard lock(record_->mutex);
    record_->events.push_back(std::string(event) + (payload.is_null() ? ":null" : ":other"));
  }
  void request_exit(int code) override {
    std::lock_guard lock(record_->mutex);
    record_->exits.push_back(code);
    record_->changed.notify_all();
  }
  void request_restart() override { request_exit(kRestartExitCode); }

 private:
  std::shared_ptr<Record> record_;
};

// A watchdog's wait that the test ends when it chooses. The state is shared with the
// waiting thread, which may still be leaving the wait when the test moves on.
class Gate {
 public:
  WatchdogWait wait() const {
    return [state = state_] {
      std::unique_lock lock(state->mutex);
      // open stays true once set, so a gate opened before the watchdog begins to wait lets it
      // straight through.
      state->opened.wait(lock, [&] { return state->open; });
    };
  }
  void open() const {
    std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->opened.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class CloseProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flags are process-wide; every test starts from a running application.
    QUITTING.exchange(false);
    CLOSE_REQUEST_PENDING.exchange(false);
    record_ = std::make_shared<Record>();
    app_ = std::make_shared<RecordingApp>(record_);
  }
  // A test that quits would otherwise leave QUITTING set for whatever runs next in the process.
  void TearDown() override { QUITTING.exchange(false); }

  // Drops the test's own handle and waits until every watchdog has finished with it.
  void wait_for_watchdogs() {
    // app_ is null from here on, so a test calls this after its last use of the handle.
    app_.reset();
    ASSERT_TRUE(record_->wait_released()) << "a watchdog never finished";
  }

  std::shared_ptr<Record> record_;
  AppHandlePtr app_;
};

TEST_F(CloseProtocol, UnansweredRequestQuitsAfterTheDelay) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(handle_close_request("main", app_, watchdog_sleep(50ms)));
  EXPECT_TRUE(CLOSE_REQUEST_PENDING.load());
  EXPECT_EQ(record_->events, std::vector<std::string>{"close-requested:null"});
  EXPECT_FALSE(QUITTING.load()) << "the window stays until the watchdog wakes";

  wait_for_watchdogs();
  // Only a lower bound is checked, as a busy machine may wake the watchdog later.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms);
  EXPECT_EQ(record_->exit_codes(), std::vector<int>{0});
  EXPECT_TRUE(QUITTING.load());
  EXPECT_TRUE(exit_request_allowed(0));
}

TEST_F(CloseProtocol, AcknowledgedRequestKeepsRunning) {
  // The gate fixes the order: the acknowledgement is in place before the watchdog looks, where a
  // timed wait would race with it.
  Gate gate;
  ASSERT_TRUE(handle_close_request("main", app_, gate.wait()));
  ack_close_request();
  gate.open();
  wait_for_watchdogs();
  EXPECT_TRUE(record_->exit_codes().empty());
  EXPECT_FALSE(QUITTING.load());
  EXPECT_FALSE(CLOSE_REQUEST_PENDING.load());
}

TEST_F(CloseProtocol, OneAcknowledgementServesEveryRequest) {
  // Pending is one flag and not a count, so a single acknowledgement settles both requests and
  // both watchdogs find it clear.
  Gate first, second;
  ASSERT_TRUE(handle_close_request("main", app_, first.wait()));
  ASSERT_TRUE(handle_close_request("main", app_, second.wait()));
  ack_close_request();
  first.open();
  second.open();
  wait_for_watchdogs();
  EXPECT_EQ(record_->events.size(), 2u) << "each request is announced";
  EXPECT_TRUE(record_->exit_codes().empty());
  EXPECT_FALSE(QUITTING.load());
}

TEST_F(CloseProtocol, OlderWatchdogQuitsOnAYoungerUnansweredRequest) {
  // The flag does not say which request set it. The first request is acknowledged, the second sets
  // the flag again, and the older watchdog wakes to a set flag and quits before the younger one's
  // wait is over.
  Gate older, younger;
  ASSERT_TRUE(handle_close_request("main", app_, older.wait()));
  ack_close_request();
  ASSERT_TRUE(handle_close_request("main", app_, younger.wait()));
  older.open();
  ASSERT_TRUE(record_->wait_exits(1));
  EXPECT_TRUE(QUITTING.load());
  EXPECT_EQ(record_->exit_codes(), std::vector<int>{0});
  ack_close_request();  // too late: QUITTING is never cleared
  // This watchdog finds the flag cleared by the late acknowledgement, so it adds no second exit.
  younger.open();
  wait_for_watchdogs();
  EXPECT_EQ(record_->exit_codes(), std::vector<int>{0});
  EXPECT_TRUE(QUITTING.load());
}

TEST_F(CloseProtocol, OnlyWindowMainIsIntercepted) {
  // The label must match exactly, in case and in spacing.
  for (std::string_view label : {"settings", "Main", "main ", ""}) {
    EXPECT_FALSE(handle_close_request(label, app_, watchdog_sleep(0ms))) << label;
  }
  EXPECT_FALSE(CLOSE_REQUEST_PENDING.load());
  // Had a watchdog been started after all, this would wait for it to finish before the record is
  // checked.
  wait_for_watchdogs();
  EXPECT_TRUE(record_->events.empty());
}

TEST_F(CloseProtocol, AfterForceQuitClosesPass) {
  // An exit request is held back until QUITTING is set.
  EXPECT_FALSE(exit_request_allowed(0));
  force_quit(*app_);
  EXPECT_TRUE(QUITTING.load());
  EXPECT_TRUE(exit_request_allowed(0));
  EXPECT_FALSE(handle_close_request("main", app_, watchdog_sleep(0ms)));
  wait_for_watchdogs();
  EXPECT_EQ(record_->exit_codes(), std::vector<int>{0});
  EXPECT_TRUE(record_->events.empty());
}

TEST_F(CloseProtocol, ForceQuitWhileARequestIsPending) {
  // The watchdog that wakes afterwards finds the request pending and asks again, harmlessly.
  Gate gate;
  ASSERT_TRUE(handle_close_request("main", app_, gate.wait()));
  force_quit(*app_);
  gate.open();
  wait_for_watchdogs();
  // One exit comes from force_quit and one from the watchdog, which goes by the pending flag even
  // though QUITTING is already set.
  EXPECT_EQ(record_->exit_codes(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(QUITTING.load());
}

}  // namespace
}  // namespace zorv::shell
