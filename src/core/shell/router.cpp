/*
 * Sends a call to the dispatcher or to a registered plugin command and turns the outcome into an
 * Answer. Plugin calls pass the access check before the lookup, so a refused caller gets the
 * access error even for a command that is not registered.
 */
#include "core/shell/router.hpp"

#include <memory>
#include <optional>

#include "core/json/json.hpp"
#include "core/context/permissions_check.hpp"
#include "core/shell/dispatcher.hpp"

namespace zorv::shell {
namespace {

Answer not_found(std::string_view name) {
  std::string message = "Command ";
  message.append(name).append(" not found");
  return Answer::reject(message);
}

Answer to_answer(const Result<json::Value>& result) {
  if (!result.ok()) return Answer::reject(result.error());
  return Answer::success(json::write_compact(*result));
}

}  // namespace

void Router::handle(const Call& call, std::function<void(Answer)> respond) const {
  if (!call.name.starts_with(kPluginPrefix)) {
    if (auto answer = dispatch(call, cache_)) return respond(std::move(*answer));
    return respond(not_found(call.name));
  }
  if (auto allowed = context::check_plugin_access(access_, call.name, call.window_label, call.local_origin);
      !allowed.ok())
    return respond(Answer::reject(allowed.error()));
  const RegisteredCommand* command = plugins_.find(call.name);
  if (command == nullptr) return respond(not_found(call.name));

  // Static, so the reference below stays valid; a raw byte payload reaches plugin commands as this
  // empty object, with the bytes still in call.payload.
  static const json::Value kEmpty = json::Object{};
  const json::Value& args =
      std::holds_alternative<json::Value>(call.payload) ? std::get<json::Value>(call.payload) : kEmpty;
  if (const auto* sync = std::get_if<PluginCommand>(command)) return respond(to_answer((*sync)(args, call)));

  // A command that replies twice is a bug; the page must still see one answer only.
  auto answered = std::make_shared<bool>(false);
  std::get<AsyncPluginCommand>(*command)(
      args, call, [answered, respond = std::move(respond)](Result<json::Value> result) {
        // The flag is shared because std::function may copy the callback, and all copies must see
        // the first reply.
        if (*answered) return;
        *answered = true;
        respond(to_answer(result));
      });
}

Answer Router::handle(const Call& call) const {
  // The callback may run after this function has returned, so the slot is shared rather than a
  // local that would be gone by then.
  auto answer = std::make_shared<std::optional<Answer>>();
  handle(call, [answer](Answer a) { *answer = std::move(a); });
  if (*answer) return std::move(**answer);
  return Answer::reject("Command " + call.name + " did not answer in time");
}

}  // namespace zorv::shell
