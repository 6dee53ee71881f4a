/*
 * Looks the call's name up in the command table and runs the handler with the call, the cache and
 * an argument reader bundled together.
 */
#include "core/shell/dispatcher.hpp"

#include "core/shell/command_table.hpp"

namespace zorv::shell {

std::optional<Answer> dispatch(const Call& call, cache::RunCache* cache) {
  const CommandEntry* entry = find_command(call.name);
  if (entry == nullptr) return std::nullopt;
  CommandEnv env{call, cache, ArgReader(call, entry->name)};
  return entry->handler(env);
}

}  // namespace zorv::shell
