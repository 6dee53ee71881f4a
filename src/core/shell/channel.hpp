#pragma once
// A channel: a stream of messages from a running command back to the page that called it,
// such as a download's progress. The page passes it among the arguments as
// {"__zorvChannel": <id>}; each message reaches the page as the event "zorv://channel"
// with the payload {"id": <id>, "message": <message>}, in the order sent.
#include <cstdint>
#include <string_view>

#include "core/json/value.hpp"
#include "core/shell/app_handle.hpp"
#include "core/shell/args.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

inline constexpr std::string_view kChannelEvent = "zorv://channel";
inline constexpr std::string_view kChannelKey = "__zorvChannel";

class Channel {
 public:
  Channel(AppHandlePtr app, std::uint64_t id) : app_(std::move(app)), id_(id) {}

  std::uint64_t id() const { return id_; }
  // Any thread; never waits for the page.
  void send(const json::Value& message) const;

 private:
  AppHandlePtr app_;
  std::uint64_t id_;
};

// The channel under `key` of the call's arguments, bound to the calling page.
Result<Channel> read_channel(const ArgReader& args, std::string_view command, std::string_view key, AppHandlePtr app);

}  // namespace zorv::shell
