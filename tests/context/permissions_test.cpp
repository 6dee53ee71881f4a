/*
 * Checks the compiled permission manifests and the rules that turn a capability's grants into
 * allowed and denied commands. The first tests take the map from make_manifests() and check its
 * sizes, naming and single entries. The resolution tests run resolve_capability on a small map
 * made by fixture(), which holds nested sets, scopes, a set that contains itself and two manifests
 * with the same plugin name. Their expected results therefore don't change when the compiled
 * manifests do.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/context/capability.hpp"
#include "core/context/permissions.hpp"

namespace zorv::context {
namespace {

// Commands are spelled with underscores and identifiers with hyphens: "set_icon" becomes
// "set-icon".
std::string hyphenated(std::string command) {
  for (char& c : command)
    if (c == '_') c = '-';
  return command;
}

TEST(PermissionManifests, FifteenManifestsWithTheirSizes) {
  struct Expect {
    const char* name;
    std::size_t permissions;
    std::size_t default_members;
  };
  // Rows must stay in the map's key order, because the loop below walks both side by side. "core"
  // has no permissions of its own, only a default set.
  const Expect expected[] = {
      {"core", 0, 9},           {"core:app", 28, 7},      {"core:event", 8, 4},      {"core:image", 10, 5},
      {"core:menu", 44, 22},    {"core:path", 16, 8},     {"core:resources", 2, 1},  {"core:tray", 22, 11},
      {"core:webview", 36, 4},  {"core:window", 152, 26}, {"dialog", 10, 3},         {"opener", 7, 3},
      {"process", 4, 2},        {"updater", 8, 4},        {"window-state", 6, 3},
  };
  const ManifestMap manifests = make_manifests();
  // Stops the test on a mismatch, since the loop advances the iterator once for each row and would
  // otherwise run past the end.
  ASSERT_EQ(manifests.size(), std::size(expected));
  auto it = manifests.begin();
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    ASSERT_EQ(it->first, e.name);  // the map's key order is the insertion order here
    const PermissionManifest& m = it->second;
    EXPECT_EQ(m.permissions.size(), e.permissions);
    ASSERT_TRUE(m.default_set.has_value());
    EXPECT_EQ(m.default_set->identifier, "default");
    EXPECT_EQ(m.default_set->description, "");
    EXPECT_EQ(m.default_set->members.size(), e.default_members);
    EXPECT_TRUE(m.permission_sets.empty());
    EXPECT_FALSE(m.global_scope_schema.has_value());
    ++it;
  }
  // A second call must build an equal map.
  EXPECT_EQ(manifests, make_manifests());
}

TEST(PermissionManifests, CompiledRowsAreStrictlyAscending) {
  // Also catches a repeated identifier, which the map would otherwise swallow.
  for (const ManifestData* data : manifest_data()) {
    // Starts at 1 because each row is compared with the one before it; a manifest with no rows,
    // such as "core", skips the loop.
    for (std::size_t i = 1; i < data->permissions.size(); ++i)
      EXPECT_LT(data->permissions[i - 1].identifier, data->permissions[i].identifier) << data->name;
  }
}

TEST(PermissionManifests, DefaultSetsNameAllowPermissionsOfTheirOwnManifest) {
  const ManifestMap manifests = make_manifests();
  // The members are qualified names of other manifests' default sets, in a fixed order. That is
  // why the loop below leaves "core" out.
  EXPECT_EQ(manifests.at("core").default_set->members,
            (std::vector<std::string>{"core:path:default", "core:event:default", "core:window:default",
                                      "core:webview:default", "core:app:default", "core:image:default",
                                      "core:resources:default", "core:menu:default", "core:tray:default"}));
  for (const auto& [name, m] : manifests) {
    if (name == "core") continue;
    for (const std::string& member : m.default_set->members) {
      SCOPED_TRACE(name + ":" + member);
      EXPECT_TRUE(member.starts_with("allow-"));
      // The member is looked up without a prefix, so it has to exist in this same manifest.
      EXPECT_EQ(m.permissions.count(member), 1u);
    }
  }
}

// Every permission follows the naming rule except the dialog's asking and confirming
// permissions (which govern `message`) and the opener's URL permission (no command).
TEST(PermissionManifests, EveryPermissionFollowsTheNamingRule) {
  // Held as manifest and identifier together, so that an exception applies to one manifest only.
  const std::set<std::string> exceptions = {"dialog:allow-ask", "dialog:allow-confirm", "dialog:deny-ask",
                                            "dialog:deny-confirm", "opener:allow-default-urls"};
  for (const auto& [name, m] : make_manifests()) {
    std::set<std::string> allowed, denied;
    for (const auto& [id, p] : m.permissions) {
      SCOPED_TRACE(name + ":" + id);
      EXPECT_EQ(id, p.identifier);
      EXPECT_FALSE(p.description.has_value());
      EXPECT_FALSE(p.version.has_value());
      EXPECT_FALSE(p.platforms.has_value());
      EXPECT_FALSE(p.scope_deny.has_value());
      // Exceptions have passed the identifier and empty-field checks by now; they skip just the
      // scope and command rules, and add nothing to the two sets below.
      if (exceptions.count(name + ":" + id)) continue;
      EXPECT_FALSE(p.scope_allow.has_value());
      const bool allow = id.starts_with("allow-");
      // An identifier without "allow-" is taken as a deny permission here, and the comparison
      // below then fails unless it really starts with "deny-". For example, "deny-set-title" must
      // deny exactly "set_title".
      const auto& named = allow ? p.commands_allow : p.commands_deny;
      const auto& other = allow ? p.commands_deny : p.commands_allow;
      ASSERT_EQ(named.size(), 1u);
      EXPECT_TRUE(other.empty());
      EXPECT_EQ(id, (allow ? "allow-" : "deny-") + hyphenated(named[0]));
      (allow ? allowed : denied).insert(named[0]);
    }
    // The sets hold command names, not identifiers, so they can be compared directly.
    EXPECT_EQ(allowed, denied) << name << ": every command has one allow and one deny permission";
  }
}

TEST(PermissionManifests, LookupsOfSinglePermissions) {
  struct Case {
    const char* manifest;
    const char* id;
    std::vector<std::string> allows;
    std::vector<std::string> denies;
  };
  const Case cases[] = {
      {"core:menu", "deny-popup", {}, {"popup"}},
      {"core:menu", "allow-popup", {"popup"}, {}},
      {"core:path", "allow-resolve", {"resolve"}, {}},
      {"core:tray", "allow-set-icon", {"set_icon"}, {}},
      {"core:event", "deny-listen", {}, {"listen"}},
      {"core:webview", "deny-print", {}, {"print"}},
      {"core:webview", "allow-set-webview-background-color", {"set_webview_background_color"}, {}},
      {"core:window", "deny-set-title", {}, {"set_title"}},
      {"core:window", "allow-set-progress-bar", {"set_progress_bar"}, {}},
      {"core:app", "allow-shell-version", {"shell_version"}, {}},
      {"dialog", "allow-ask", {"message"}, {}},
      {"dialog", "deny-confirm", {}, {"message"}},
      {"opener", "allow-default-urls", {}, {}},
  };
  const ManifestMap manifests = make_manifests();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manifest) + ":" + c.id);
    // at() throws on a missing name, which GoogleTest reports as a failure of this test.
    const Permission& p = manifests.at(c.manifest).permissions.at(c.id);
    EXPECT_EQ(p.commands_allow, c.allows);
    EXPECT_EQ(p.commands_deny, c.denies);
  }
  // This permission names no command, as its row above shows; what it carries is this list of URL
  // patterns.
  const auto& urls = manifests.at("opener").permissions.at("allow-default-urls").scope_allow;
  ASSERT_TRUE(urls.has_value());
  EXPECT_EQ(*urls, (std::vector<json::Value>{json::Object{{"url", "mailto:*"}}, json::Object{{"url", "tel:*"}},
                                              json::Object{{"url", "http://*"}}, json::Object{{"url", "https://*"}}}));
}

// A "core:" prefix is dropped from the plugin name, so "core:window" gives "window". Names without
// that prefix stay whole, including plain "core".
TEST(PermissionManifests, CommandKeys) {
  EXPECT_EQ(command_key("core:window", "start_dragging"), "plugin:window|start_dragging");
  EXPECT_EQ(command_key("window-state", "filename"), "plugin:window-state|filename");
  EXPECT_EQ(command_key("core:app", "version"), "plugin:app|version");
  EXPECT_EQ(plugin_name_of("core"), "core");
}

// --- resolution rules on a small manifest map of our own --------------------------------------

Permission perm(std::string id, std::vector<std::string> allow, std::vector<std::string> deny = {}) {
  // Scopes are left unset; fixture() adds them where a test needs them.
  Permission p;
  p.identifier = std::move(id);
  p.commands_allow = std::move(allow);
  p.commands_deny = std::move(deny);
  return p;
}

ManifestMap fixture() {
  ManifestMap map;
  PermissionManifest tool;
  // Members take three forms: a permission of this manifest, a set of this manifest, and a
  // qualified name in another one.
  tool.default_set = PermissionSet{"default", "", {"allow-run", "extra", "other:allow-ping"}};
  tool.permission_sets.emplace("extra", PermissionSet{"extra", "", {"deny-stop", "allow-run"}});
  // Names itself through its qualified form, for the test that expects an error instead of endless
  // recursion.
  tool.permission_sets.emplace("loop", PermissionSet{"loop", "", {"tool:loop"}});
  tool.permissions.emplace("allow-run", perm("allow-run", {"run"}));
  tool.permissions.emplace("deny-stop", perm("deny-stop", {}, {"stop"}));
  // A scope on a permission that names a command, so it belongs to that command's entries.
  Permission scoped = perm("allow-fetch", {"fetch"});
  scoped.scope_allow = std::vector<json::Value>{json::Object{{"path", "/tmp/*"}}};
  tool.permissions.emplace("allow-fetch", scoped);
  // A scope on a permission without commands, so it applies to the plugin as a whole.
  Permission global = perm("allow-everywhere", {});
  global.scope_deny = std::vector<json::Value>{json::Object{{"path", "/etc/*"}}};
  tool.permissions.emplace("allow-everywhere", global);
  map.emplace("tool", tool);
  PermissionManifest other;
  other.permissions.emplace("allow-ping", perm("allow-ping", {"ping"}));
  // The same manifest goes in under two keys that share the plugin name "other", so grants through
  // either one end up under the same command key.
  map.emplace("core:other", other);
  map.emplace("other", other);
  return map;
}

// Only the grants vary between tests. The origin and the two lists come back in every resolved
// entry, which lets a test compare against one expected value.
Capability granting(std::vector<std::string> grants) {
  return Capability{"test", {"w*"}, {"view"}, Origin::remote("https://example.org/*"), std::move(grants)};
}

TEST(CapabilityResolution, SetsExpandRecursivelyWithoutMerging) {
  auto part = resolve_capability(fixture(), granting({"tool:default", "core:other:allow-ping"}));
  ASSERT_TRUE(part.ok()) << part.error();
  // The last field is empty because none of the permissions reached here has a scope.
  const AllowedCommand bound{Origin::remote("https://example.org/*"), {"w*"}, {"view"}, std::nullopt};
  // run is reached directly and through the nested set "extra"; ping through the default
  // set's qualified member and through "core:other", whose plugin name is also "other".
  EXPECT_EQ(part->allow_list, (ResolvedCommands{{"plugin:other|ping", {bound, bound}},
                                                {"plugin:tool|run", {bound, bound}}}));
  // Only the nested set "extra" holds deny-stop, so this entry shows that the set was expanded.
  EXPECT_EQ(part->deny_list, (ResolvedCommands{{"plugin:tool|stop", {bound}}}));
  EXPECT_TRUE(part->scopes_by_id.empty());
  EXPECT_TRUE(part->plugin_scopes.empty());
  EXPECT_FALSE(part->app_command_check);
}

TEST(CapabilityResolution, ScopesGoToTheirEntriesOrToThePlugin) {
  auto part = resolve_capability(fixture(), granting({"tool:allow-fetch", "tool:allow-everywhere"}));
  ASSERT_TRUE(part.ok()) << part.error();
  // allow-everywhere names no command, so fetch is the only key.
  ASSERT_EQ(part->allow_list.size(), 1u);
  const auto& fetch = part->allow_list.at("plugin:tool|fetch");
  ASSERT_EQ(fetch.size(), 1u);
  // The entry holds a reference rather than the scope itself. The test follows it into
  // scopes_by_id and doesn't rely on its value.
  ASSERT_TRUE(fetch[0].scope_ref.has_value());
  EXPECT_EQ(part->scopes_by_id.at(*fetch[0].scope_ref).allow,
            (std::vector<json::Value>{json::Object{{"path", "/tmp/*"}}}));
  // Stored under the plugin name, with an empty allow list first and the deny list second.
  EXPECT_EQ(part->plugin_scopes.at("tool"), (PluginScope{{}, {json::Object{{"path", "/etc/*"}}}}));
}

TEST(CapabilityResolution, BadNamesFailWithTheName) {
  // A bare "allow-run" is fine as a member of a set, where the enclosing manifest is known, but a
  // grant has no such context and must be qualified. "tool:" has the colon but no identifier, so
  // it fails the same way.
  const std::pair<const char*, const char*> cases[] = {
      {"nowhere:default", "Permission manifest \"nowhere\" not found"},
      {"tool:allow-nothing", "Permission or set \"tool:allow-nothing\" not found"},
      {"other:default", "Permission or set \"other:default\" not found"},  // no default set
      {"allow-run", "Permission name \"allow-run\" is not of the form manifest:identifier"},
      {"tool:", "Permission name \"tool:\" is not of the form manifest:identifier"},
      {"tool:loop", "Permission set \"tool:loop\" contains itself"},
  };
  for (const auto& [name, message] : cases) {
    auto part = resolve_capability(fixture(), granting({name}));
    ASSERT_FALSE(part.ok()) << name;
    EXPECT_EQ(part.error(), message);
  }
}

}  // namespace
}  // namespace zorv::context
