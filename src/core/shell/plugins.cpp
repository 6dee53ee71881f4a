/*
 * Keeps synchronous and asynchronous commands in one map, so registering a key again replaces the
 * earlier command, whichever kind either of them is.
 */
#include "core/shell/plugins.hpp"

namespace zorv::shell {

void PluginRegistry::add(std::string key, PluginCommand command) { commands_[std::move(key)] = std::move(command); }

void PluginRegistry::add_async(std::string key, AsyncPluginCommand command) {
  commands_[std::move(key)] = std::move(command);
}

const RegisteredCommand* PluginRegistry::find(std::string_view key) const {
  auto it = commands_.find(key);
  return it == commands_.end() ? nullptr : &it->second;
}

}  // namespace zorv::shell
