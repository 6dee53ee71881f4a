#include "core/context/capability.hpp"

#include <algorithm>

namespace zorv::context {

Capability app_capability() {
  return Capability{
      "default",
      {std::string(kMainWindowLabel)},
      {},
      Origin::local(),
      {
          "core:default",
          "dialog:default",
          "opener:default",
          "process:default",
          "updater:default",
          "window-state:default",
          "core:window:allow-close",
          "core:window:allow-hide",
          "core:window:allow-minimize",
          "core:window:allow-set-title",
          "core:window:allow-start-dragging",
          "core:window:allow-toggle-maximize",
          "core:window:allow-is-maximized",
      },
  };
}

namespace {

class Resolver {
 public:
  Resolver(const ManifestMap& manifests, const Capability& capability)
      : manifests_(manifests), capability_(capability) {}

  Status grant(std::string_view qualified) {
    // Identifiers never hold a colon, so the last one separates the manifest key.
    auto colon = qualified.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == qualified.size())
      return fail("Permission name \"" + std::string(qualified) + "\" is not of the form manifest:identifier");
    return grant_in(qualified.substr(0, colon), qualified.substr(colon + 1));
  }

  AccessPart take() && { return std::move(part_); }

 private:
  Status grant_in(std::string_view manifest_name, std::string_view id) {
    auto manifest = manifests_.find(manifest_name);
    if (manifest == manifests_.end())
      return fail("Permission manifest \"" + std::string(manifest_name) + "\" not found");
    const PermissionManifest& m = manifest->second;

    const PermissionSet* set = nullptr;
    if (id == "default" && m.default_set) set = &*m.default_set;
    else if (auto it = m.permission_sets.find(id); it != m.permission_sets.end()) set = &it->second;
    if (set) return expand(manifest_name, id, *set);

    if (auto it = m.permissions.find(id); it != m.permissions.end()) {
      add(manifest_name, it->second);
      return ok_status();
    }
    return fail("Permission or set \"" + std::string(manifest_name) + ":" + std::string(id) + "\" not found");
  }

  Status expand(std::string_view manifest_name, std::string_view id, const PermissionSet& set) {
    std::string name = std::string(manifest_name) + ":" + std::string(id);
    if (std::find(open_sets_.begin(), open_sets_.end(), name) != open_sets_.end())
      return fail("Permission set \"" + name + "\" contains itself");
    open_sets_.push_back(name);
    for (const std::string& member : set.members) {
      auto status = member.find(':') == std::string::npos ? grant_in(manifest_name, member) : grant(member);
      if (!status) return status;
    }
    open_sets_.pop_back();
    return ok_status();
  }

  void add(std::string_view manifest_name, const Permission& p) {
    const bool has_scope = p.scope_allow || p.scope_deny;
    std::optional<std::uint64_t> scope_ref;
    if (has_scope && !p.commands_allow.empty()) {
      scope_ref = next_scope_id_++;
      part_.scopes_by_id.emplace(*scope_ref, scope_of(p));
    } else if (has_scope) {
      // A permission that allows nothing but carries scope values widens its plugin's
      // global scope, which every command of the plugin receives.
      PluginScope& global = part_.plugin_scopes[std::string(plugin_name_of(manifest_name))];
      PluginScope own = scope_of(p);
      global.allow.insert(global.allow.end(), own.allow.begin(), own.allow.end());
      global.deny.insert(global.deny.end(), own.deny.begin(), own.deny.end());
    }
    for (const std::string& command : p.commands_allow)
      part_.allow_list[command_key(manifest_name, command)].push_back(resolution(scope_ref));
    for (const std::string& command : p.commands_deny)
      part_.deny_list[command_key(manifest_name, command)].push_back(resolution(scope_ref));
  }

  static PluginScope scope_of(const Permission& p) {
    return PluginScope{p.scope_allow.value_or(std::vector<json::Value>{}),
                       p.scope_deny.value_or(std::vector<json::Value>{})};
  }

  AllowedCommand resolution(std::optional<std::uint64_t> scope_ref) const {
    return AllowedCommand{capability_.origin, capability_.windows, capability_.webviews, scope_ref};
  }

  const ManifestMap& manifests_;
  const Capability& capability_;
  AccessPart part_;
  std::vector<std::string> open_sets_;
  std::uint64_t next_scope_id_ = 0;
};

}  // namespace

Result<AccessPart> resolve_capability(const ManifestMap& manifests, const Capability& capability) {
  Resolver resolver(manifests, capability);
  for (const std::string& name : capability.grants) {
    auto status = resolver.grant(name);
    if (!status) return fail(status.error());
  }
  return std::move(resolver).take();
}

}  // namespace zorv::context
