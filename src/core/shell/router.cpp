#include "core/shell/router.hpp"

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

}  // namespace

Answer Router::handle(const Call& call) const {
  if (call.name.starts_with(kPluginPrefix)) {
    if (auto allowed = context::check_plugin_access(access_, call.name, call.window_label, call.local_origin);
        !allowed.ok())
      return Answer::reject(allowed.error());
    const PluginCommand* command = plugins_.find(call.name);
    if (command == nullptr) return not_found(call.name);
    static const json::Value kEmpty = json::Object{};
    const json::Value& args =
        std::holds_alternative<json::Value>(call.payload) ? std::get<json::Value>(call.payload) : kEmpty;
    auto result = (*command)(args, call);
    if (!result.ok()) return Answer::reject(result.error());
    return Answer::success(json::write_compact(*result));
  }
  if (auto answer = dispatch(call, cache_)) return std::move(*answer);
  return not_found(call.name);
}

}  // namespace zorv::shell
