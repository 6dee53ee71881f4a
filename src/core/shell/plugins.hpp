#pragma once
// The window shell's own commands, addressed as "plugin:<plugin>|<command>". Each host
// registers the ones it can perform; the event plugin is shared core code.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/json/value.hpp"
#include "core/shell/ipc.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

inline constexpr std::string_view kPluginPrefix = "plugin:";

using PluginCommand = std::function<Result<json::Value>(const json::Value& args, const Call& call)>;

class PluginRegistry {
 public:
  // key: the full command key, for example "plugin:window|minimize".
  void add(std::string key, PluginCommand command);
  const PluginCommand* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }

 private:
  std::map<std::string, PluginCommand, std::less<>> commands_;
};

}  // namespace zorv::shell
