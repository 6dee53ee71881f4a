#pragma once
// The access authority of the window shell's own commands: the manifests beside the access
// part resolved from the application's capability. The running program carries only the
// resolved result, compiled in as constants; the capability itself is not kept.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/context/permissions.hpp"
#include "core/json/value.hpp"

namespace zorv::context {

struct Origin {
  enum class Kind { Local, Remote };
  Kind kind = Kind::Local;
  std::string url_pattern;  // Remote only: glob over the page's address

  static Origin local() { return {}; }
  static Origin remote(std::string pattern) { return {Kind::Remote, std::move(pattern)}; }
  friend bool operator==(const Origin&, const Origin&) = default;
};

// One resolution of a command key.
struct AllowedCommand {
  Origin origin;
  std::vector<std::string> window_patterns;   // globs over the calling window's label
  std::vector<std::string> webview_patterns;  // globs over the calling web view's label
  std::optional<std::uint64_t> scope_ref;     // key into scopes_by_id

  friend bool operator==(const AllowedCommand&, const AllowedCommand&) = default;
};

struct PluginScope {
  std::vector<json::Value> allow;
  std::vector<json::Value> deny;

  friend bool operator==(const PluginScope&, const PluginScope&) = default;
};

using ResolvedCommands = std::map<std::string, std::vector<AllowedCommand>, std::less<>>;

struct AccessPart {
  ResolvedCommands allow_list;
  ResolvedCommands deny_list;
  std::map<std::uint64_t, PluginScope> scopes_by_id;
  std::map<std::string, PluginScope, std::less<>> plugin_scopes;
  bool app_command_check = false;  // false: names without "plugin:" are never looked up

  friend bool operator==(const AccessPart&, const AccessPart&) = default;
};

struct CommandAccessList {
  ManifestMap manifests;
  AccessPart access;

  friend bool operator==(const CommandAccessList&, const CommandAccessList&) = default;
};

// The window every resolution is bound to.
inline constexpr std::string_view kMainWindowLabel = "main";

// Builds the authority from constants only: the 15 manifests, then the written-out list.
CommandAccessList make_command_access_list();

}  // namespace zorv::context
