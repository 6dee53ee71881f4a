#pragma once
// The event plugin: "plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit".
// The page keeps its own callbacks; the backend records which events the page listens to
// so that a host only pushes events somebody waits for.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "core/shell/plugins.hpp"

namespace zorv::shell {

class EventListeners {
 public:
  // Records a listener and answers its id.
  std::uint64_t listen(std::string event);
  void unlisten(std::string_view event, std::uint64_t id);
  bool has_listener(std::string_view event) const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t next_id_ = 1;
  std::map<std::string, std::set<std::uint64_t>, std::less<>> by_event_;
};

// Registers the three event commands. "emit" sends the event through the calling page's
// application handle, so other pages and the page itself receive it like a backend event.
void register_event_plugin(PluginRegistry& registry, EventListeners& listeners);

}  // namespace zorv::shell
