/*
 * Checks event names, keeps the ids of the listeners for each event, and connects both to the
 * three event commands. Each command first passes its arguments through event_name, so a malformed
 * name is refused before the listener table or the application handle is touched. The listen and
 * unlisten handlers hold the listeners by reference, so that object must outlive their use.
 */
#include "core/shell/events.hpp"

#include <algorithm>
#include <cctype>

namespace zorv::shell {
namespace {

// Event names are plain identifiers so that they can never smuggle script into the page.
bool valid_event_name(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    // The parameter is unsigned char because isalnum is undefined for negative values other than
    // EOF.
    return std::isalnum(c) != 0 || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

Result<std::string> event_name(const json::Value& args) {
  const json::Value* event = args.find("event");
  if (event == nullptr || !event->is_string()) return fail("missing or invalid event name");
  if (!valid_event_name(event->as_string()))
    return fail("invalid event name `" + event->as_string() +
                "`: only alphanumeric characters, `-`, `/`, `:` and `_` are allowed");
  return event->as_string();
}

}  // namespace

std::uint64_t EventListeners::listen(std::string event) {
  std::lock_guard lock(mutex_);
  // One counter serves all events and is read under the lock, so concurrent calls get different
  // ids.
  std::uint64_t id = next_id_++;
  by_event_[std::move(event)].insert(id);
  return id;
}

void EventListeners::unlisten(std::string_view event, std::uint64_t id) {
  std::lock_guard lock(mutex_);
  auto it = by_event_.find(event);
  if (it == by_event_.end()) return;
  it->second.erase(id);
  // has_listener looks only for the key, so an empty set left behind would still count as a
  // listener. With ids 1 and 2 on one event, removing 1 keeps the entry and removing 2 drops it.
  if (it->second.empty()) by_event_.erase(it);
}

bool EventListeners::has_listener(std::string_view event) const {
  std::lock_guard lock(mutex_);
  return by_event_.find(event) != by_event_.end();
}

void register_event_plugin(PluginRegistry& registry, EventListeners& listeners) {
  registry.add("plugin:event|listen", [&listeners](const json::Value& args, const Call&) -> Result<json::Value> {
    auto name = event_name(args);
    if (!name.ok()) return fail(name.error());
    return json::Value(listeners.listen(std::move(*name)));
  });
  registry.add("plugin:event|unlisten", [&listeners](const json::Value& args, const Call&) -> Result<json::Value> {
    auto name = event_name(args);
    if (!name.ok()) return fail(name.error());
    const json::Value* id = args.find("eventId");
    if (id == nullptr || !id->is_uint()) return fail("missing or invalid eventId");
    listeners.unlisten(*name, id->as_uint());
    return json::Value();
  });
  registry.add("plugin:event|emit", [](const json::Value& args, const Call& call) -> Result<json::Value> {
    auto name = event_name(args);
    if (!name.ok()) return fail(name.error());
    const json::Value* payload = args.find("payload");
    // A missing payload is sent as a default JSON value; without an application handle nothing is
    // sent, yet the command still succeeds.
    if (call.app) call.app->emit(*name, payload ? *payload : json::Value());
    return json::Value();
  });
}

}  // namespace zorv::shell
