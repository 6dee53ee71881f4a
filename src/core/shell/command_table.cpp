#include "core/shell/command_table.hpp"

#include <array>

#include "core/json/json.hpp"
#include "core/shell/environment.hpp"

namespace zorv::shell {
namespace {

// Each entry reads its arguments in order, calls its body and answers. A name whose body
// is not built yet is simply absent, so it answers "Command <name> not found".
constexpr auto kCommands = std::to_array<CommandEntry>({
    {"is_portable", [](CommandEnv&) { return respond(json::Value(is_portable())); }},
    {"is_appimage", [](CommandEnv&) { return respond(json::Value(is_appimage())); }},
    {"get_platform", [](CommandEnv&) { return respond(json::Value(get_platform())); }},
    {"get_app_environment", [](CommandEnv&) { return respond(json::Value(get_app_environment())); }},
});

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

const CommandEntry* find_command(std::string_view name) {
  for (const auto& entry : kCommands)
    if (entry.name == name) return &entry;
  return nullptr;
}

Answer respond(const json::Value& value) { return Answer::success(json::write_compact(value)); }

Answer respond(const Result<json::Value>& result) {
  if (!result.ok()) return Answer::reject(result.error());
  return respond(*result);
}

Answer respond(const Status& status) {
  if (!status.ok()) return Answer::reject(status.error());
  return respond(json::Value());
}

Result<cache::RunCache*> managed_cache(const CommandEnv& env) {
  if (env.cache == nullptr) {
    std::string message = "state not managed for field `cache` on command `";
    message.append(env.call.name).append(
        "`. Register the run cache as managed state before using this command");
    return fail(std::move(message));
  }
  return env.cache;
}

}  // namespace zorv::shell
