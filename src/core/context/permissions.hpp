#pragma once
// The permission data of the window shell's own commands: one manifest per command group,
// each defining "allow-"/"deny-" permissions and a default set that a capability can grant.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/value.hpp"

namespace zorv::context {

struct Permission {
  std::optional<std::uint64_t> version;
  std::string identifier;
  std::optional<std::string> description;
  std::vector<std::string> commands_allow;
  std::vector<std::string> commands_deny;
  std::optional<std::vector<json::Value>> scope_allow;
  std::optional<std::vector<json::Value>> scope_deny;
  std::optional<std::vector<std::string>> platforms;  // absent: every platform

  friend bool operator==(const Permission&, const Permission&) = default;
};

struct PermissionSet {
  std::string identifier;
  std::string description;
  std::vector<std::string> members;  // bare ids of this manifest, or "manifest:id" names

  friend bool operator==(const PermissionSet&, const PermissionSet&) = default;
};

struct PermissionManifest {
  std::optional<PermissionSet> default_set;
  std::map<std::string, Permission, std::less<>> permissions;
  std::map<std::string, PermissionSet, std::less<>> permission_sets;
  std::optional<json::Value> global_scope_schema;

  friend bool operator==(const PermissionManifest&, const PermissionManifest&) = default;
};

// Manifest key ("core", "core:window", "opener", ...) to manifest, in key order.
using ManifestMap = std::map<std::string, PermissionManifest, std::less<>>;

// --- compiled-in form ----------------------------------------------------------------------
// Every permission of the shell names at most one command, so a row holds the command it
// allows or denies directly; only the opener's URL permission carries scope values.
struct PermissionRow {
  std::string_view identifier;
  std::string_view allows;  // empty: allows nothing
  std::string_view denies;  // empty: denies nothing
  std::span<const std::string_view> scope_allow_urls = {};  // each becomes {"url": pattern}
};

struct ManifestData {
  std::string_view name;
  std::span<const std::string_view> default_members;
  std::span<const PermissionRow> permissions;  // ascending by identifier
};

PermissionManifest build_manifest(const ManifestData& data);

// The 15 manifests in the order the context assembly inserts them.
std::span<const ManifestData* const> manifest_data();

ManifestMap make_manifests();

// "window" for "core:window", the key itself for a plugin ("window-state").
std::string_view plugin_name_of(std::string_view manifest_name);

// "plugin:" + plugin name + "|" + command: the key the access list is indexed by.
std::string command_key(std::string_view manifest_name, std::string_view command);

}  // namespace zorv::context
