/*
 * Checks a hub that queues each broadcast separately for every subscribed client. Clients collect
 * their messages through wait, whose result tells messages, a timeout and a closed client apart.
 * Closing happens either by shutdown, which still delivers the backlog, or by a client letting too
 * much pile up, which discards it.
 */
#include "platform/http/event_broadcaster.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace zorv::http {
namespace {

using namespace std::chrono_literals;
using Wait = EventClient::Wait;

// A zero timeout makes this a poll. The wait result is dropped, so an idle client and a closed one
// both give an empty list.
std::vector<std::string> drain(EventClient& client) {
  std::vector<std::string> out;
  client.wait(0ms, out);
  return out;
}

TEST(EventBroadcaster, EveryClientGetsEveryMessageInOrder) {
  EventBroadcaster hub;
  auto a = hub.subscribe();
  hub.broadcast("1");
  auto b = hub.subscribe();  // sees only what comes after it subscribed
  hub.broadcast("2");
  hub.broadcast("3");
  EXPECT_EQ(drain(*a), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(drain(*b), (std::vector<std::string>{"2", "3"}));

  hub.unsubscribe(a);
  hub.broadcast("4");
  EXPECT_TRUE(drain(*a).empty());
  EXPECT_EQ(drain(*b), (std::vector<std::string>{"4"}));
  EXPECT_EQ(hub.client_count(), 1u);
}

TEST(EventBroadcaster, WaitWakesForAMessageAndTimesOutWithout) {
  EventBroadcaster hub;
  auto client = hub.subscribe();
  std::vector<std::string> out;
  EXPECT_EQ(client->wait(10ms, out), Wait::Timeout);

  std::thread emitter([&] {
    std::this_thread::sleep_for(20ms);
    hub.broadcast("late");
  });
  auto start = std::chrono::steady_clock::now();
  // The message comes after about 20 ms; finishing under 5 s of a 10 s wait shows that the
  // broadcast woke the client, not the timeout.
  EXPECT_EQ(client->wait(10s, out), Wait::Messages);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  emitter.join();
  EXPECT_EQ(out, std::vector<std::string>{"late"});
}

TEST(EventBroadcaster, ShutdownDeliversWhatWasQueuedThenCloses) {
  EventBroadcaster hub;
  auto client = hub.subscribe();
  hub.broadcast("last");
  hub.shutdown();
  std::vector<std::string> out;
  EXPECT_EQ(client->wait(10s, out), Wait::Messages);
  EXPECT_EQ(out, std::vector<std::string>{"last"});
  EXPECT_EQ(client->wait(10s, out), Wait::Closed);

  // Subscribing after shutdown still returns a usable client, but one that is closed from the
  // start and not counted.
  auto late = hub.subscribe();
  EXPECT_EQ(late->wait(10s, out), Wait::Closed);
  EXPECT_EQ(hub.client_count(), 0u);
}

TEST(EventBroadcaster, AClientThatStopsReadingIsCutOffNotTheOthers) {
  EventBroadcaster hub;
  auto stuck = hub.subscribe();
  auto reader = hub.subscribe();
  const std::string chunk(1024 * 1024, 'x');
  // The inclusive bound sends one chunk more than fits: a limit of 4 chunks would get 5. The
  // reader empties its queue each round and so stays below the limit.
  for (std::size_t i = 0; i <= kMaxQueuedBytes / chunk.size(); ++i) {
    hub.broadcast(chunk);
    EXPECT_EQ(drain(*reader).size(), 1u);
  }
  std::vector<std::string> out;
  EXPECT_EQ(stuck->wait(0ms, out), Wait::Closed);
  EXPECT_TRUE(out.empty());
  hub.broadcast("after");
  EXPECT_EQ(drain(*reader), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace zorv::http
