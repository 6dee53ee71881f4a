/*
 * Binds a channel id found in a command's arguments to the given app handle, then wraps each
 * message with that id into an event, so the page can tell which stream the message belongs to.
 */
#include "core/shell/channel.hpp"

#include "core/json/json.hpp"

namespace zorv::shell {

void Channel::send(const json::Value& message) const {
  // Without an app handle the message is dropped silently.
  if (!app_) return;
  json::Object payload;
  payload.emplace("id", json::Value(id_));
  payload.emplace("message", message);
  app_->emit(kChannelEvent, json::Value(std::move(payload)));
}

Result<Channel> read_channel(const ArgReader& args, std::string_view command, std::string_view key, AppHandlePtr app) {
  Result<const json::Value*> value = args.optional_value(key);
  if (!value) return fail(value.error());
  if (*value == nullptr) {
    std::string detail = "command ";
    detail.append(command).append(" missing required key ").append(key);
    return args.invalid(key, detail);
  }
  const json::Value* id = (*value)->find(kChannelKey);
  // A missing or non-unsigned id fails alike, and the detail describes the whole argument rather
  // than the id.
  if (id == nullptr || !id->is_uint()) return args.invalid(key, json::invalid_type(**value, "a channel"));
  return Channel(std::move(app), id->as_uint());
}

}  // namespace zorv::shell
