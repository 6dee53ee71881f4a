#pragma once
// The window shell's own commands, addressed as "plugin:<plugin>|<command>". Each host
// registers the ones it can perform; the event plugin is shared core code.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/json/value.hpp"
#include "core/shell/ipc.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

inline constexpr std::string_view kPluginPrefix = "plugin:";

using PluginCommand = std::function<Result<json::Value>(const json::Value& args, const Call& call)>;

// The answer of a command that finishes later, such as a native dialog waiting for the
// user. Called exactly once, on the host's main thread; it may be called before the
// command returns.
using PluginReply = std::function<void(Result<json::Value>)>;
// A command that answers through `reply` instead of its return value. It must copy what
// it keeps of `args` and `call`: both are gone once it returns.
using AsyncPluginCommand = std::function<void(const json::Value& args, const Call& call, PluginReply reply)>;

using RegisteredCommand = std::variant<PluginCommand, AsyncPluginCommand>;

class PluginRegistry {
 public:
  // key: the full command key, for example "plugin:window|minimize".
  void add(std::string key, PluginCommand command);
  void add_async(std::string key, AsyncPluginCommand command);
  const RegisteredCommand* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }

 private:
  std::map<std::string, RegisteredCommand, std::less<>> commands_;
};

}  // namespace zorv::shell
