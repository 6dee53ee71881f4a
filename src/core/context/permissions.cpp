/*
 * Turns the compiled-in permission tables into manifests that own their strings. make_manifests
 * runs each table through build_manifest and files the result under the table's name. command_key
 * relies on plugin_name_of to spell the key under which a command is looked up.
 */
#include "core/context/permissions.hpp"

#include "core/context/manifests/manifests.hpp"

namespace zorv::context {

namespace {

// The order the context assembly inserts them in; the map orders them by key regardless.
constexpr const ManifestData* kManifests[] = {
    &kCore,     &kCoreApp,       &kCoreEvent, &kCoreImage,   &kCoreMenu,
    &kCorePath, &kCoreResources, &kCoreTray,  &kCoreWebview, &kCoreWindow,
    &kDialog,   &kOpener,        &kProcess,   &kUpdater,     &kWindowState,
};

// An empty view gives an empty list, not a list holding one empty string.
std::vector<std::string> one_or_none(std::string_view command) {
  if (command.empty()) return {};
  return {std::string(command)};
}

}  // namespace

PermissionManifest build_manifest(const ManifestData& data) {
  PermissionManifest manifest;
  // Sets carry an empty description, not an absent one.
  manifest.default_set = PermissionSet{"default", "", {data.default_members.begin(), data.default_members.end()}};
  for (const PermissionRow& row : data.permissions) {
    Permission p;
    p.identifier = std::string(row.identifier);
    p.commands_allow = one_or_none(row.allows);
    p.commands_deny = one_or_none(row.denies);
    // Without URLs scope_allow stays absent, which compares unequal to an empty list.
    if (!row.scope_allow_urls.empty()) {
      std::vector<json::Value> allow;
      for (std::string_view url : row.scope_allow_urls) allow.emplace_back(json::Object{{"url", json::Value(url)}});
      p.scope_allow = std::move(allow);
    }
    // Rows ascend by identifier, so the end hint saves a search per insert. A repeated identifier
    // would keep its first row.
    manifest.permissions.emplace_hint(manifest.permissions.end(), p.identifier, std::move(p));
  }
  return manifest;
}

std::span<const ManifestData* const> manifest_data() { return kManifests; }

ManifestMap make_manifests() {
  ManifestMap map;
  for (const ManifestData* data : kManifests) map.insert_or_assign(std::string(data->name), build_manifest(*data));
  return map;
}

std::string_view plugin_name_of(std::string_view manifest_name) {
  constexpr std::string_view core_prefix = "core:";
  // The bare key "core" has no colon and passes through unchanged.
  if (manifest_name.starts_with(core_prefix)) return manifest_name.substr(core_prefix.size());
  return manifest_name;
}

// For example, "core:window" and "close" give "plugin:window|close".
std::string command_key(std::string_view manifest_name, std::string_view command) {
  std::string key = "plugin:";
  key += plugin_name_of(manifest_name);
  key += '|';
  key += command;
  return key;
}

}  // namespace zorv::context
