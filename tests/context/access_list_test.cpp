/*
 * Checks the list that decides which plugin commands a window may call. The compiled list is first
 * compared with one resolved afresh from the manifests and the capability, then its size, entries
 * and scopes are pinned down. After that come single calls by key, window and origin, first
 * against the real list and then against a small hand-made one with deny and remote entries. The
 * glob matcher and the URL scope of the opener plugin are tested at the end. An intended change to
 * the granted commands therefore needs the counts and tables here changed too.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/context/access_list.hpp"
#include "core/context/capability.hpp"
#include "core/context/permissions_check.hpp"

namespace zorv::context {
namespace {

// Built on first use and then shared by the tests as a constant, so no test can alter what another
// one sees.
const CommandAccessList& acl() {
  static const CommandAccessList list = make_command_access_list();
  return list;
}

TEST(AccessList, ResolvingTheCapabilityReproducesTheCompiledList) {
  auto resolved = resolve_capability(make_manifests(), app_capability());
  ASSERT_TRUE(resolved.ok()) << resolved.error();
  const AccessPart& compiled = acl().access;
  // Key by key first, so that a difference names the key.
  for (const auto& [key, entries] : resolved->allow_list) {
    auto it = compiled.allow_list.find(key);
    ASSERT_NE(it, compiled.allow_list.end()) << key << " is resolved but not compiled in";
    EXPECT_EQ(it->second, entries) << key;
  }
  // The other direction: the loop above finds keys absent from the compiled list, this one finds
  // keys that only the compiled list has.
  for (const auto& [key, entries] : compiled.allow_list)
    EXPECT_EQ(resolved->allow_list.count(key), 1u) << key << " is compiled in but not resolved";
  // Covers the parts the loops do not look at, such as the deny list and the scopes.
  EXPECT_EQ(*resolved, compiled);
  EXPECT_EQ(acl().manifests, make_manifests());
}

TEST(AccessList, KeysResolutionsAndScopes) {
  const AccessPart& part = acl().access;
  const AllowedCommand main_local{Origin::local(), {"main"}, {}, std::nullopt};
  std::size_t resolutions = 0;
  std::map<std::string, std::size_t> per_plugin;
  for (const auto& [key, entries] : part.allow_list) {
    ASSERT_TRUE(key.starts_with("plugin:")) << key;
    // The prefix "plugin:" is 7 characters long. In "plugin:window|show" the bar is at 13, so 13 -
    // 7 = 6 characters are taken, giving "window".
    per_plugin[key.substr(7, key.find('|') - 7)]++;
    resolutions += entries.size();
    // One key is granted twice, which is why 108 keys carry 109 resolutions: 107 keys with one
    // entry and one key with two.
    EXPECT_EQ(entries.size(), key == "plugin:window|is_maximized" ? 2u : 1u) << key;
    for (const AllowedCommand& entry : entries) EXPECT_EQ(entry, main_local) << key;
  }
  EXPECT_EQ(part.allow_list.size(), 108u);
  EXPECT_EQ(resolutions, 109u);
  EXPECT_EQ(per_plugin, (std::map<std::string, std::size_t>{
                            {"app", 7}, {"dialog", 3}, {"event", 4}, {"image", 5}, {"menu", 22},
                            {"opener", 2}, {"path", 8}, {"process", 2}, {"resources", 1}, {"tray", 11},
                            {"updater", 4}, {"webview", 4}, {"window-state", 3}, {"window", 32}}));
  // Byte order puts "window-state" before "window" ('-' sorts before '|').
  EXPECT_EQ(std::prev(part.allow_list.end())->first, "plugin:window|toggle_maximize");
  EXPECT_TRUE(part.deny_list.empty());
  EXPECT_TRUE(part.scopes_by_id.empty());
  EXPECT_FALSE(part.app_command_check);
  // Only the opener plugin has a scope: four allowed URL patterns and an empty second list.
  ASSERT_EQ(part.plugin_scopes.size(), 1u);
  EXPECT_EQ(part.plugin_scopes.at("opener"),
            (PluginScope{{json::Object{{"url", "mailto:*"}}, json::Object{{"url", "tel:*"}},
                          json::Object{{"url", "http://*"}}, json::Object{{"url", "https://*"}}},
                         {}}));
}

// Keys are refused unless listed, so an unknown plugin and a bare "plugin:" fail like a known
// command that was not granted. The prefix test is exact as well: "PLUGIN:window|set_size" counts
// as an application command and passes, even from a remote page in another window.
TEST(AccessList, CheckOfACall) {
  struct Case {
    const char* key;
    const char* window;
    bool local;
    bool allowed;
  };
  const Case cases[] = {
      {"plugin:window|start_dragging", "main", true, true},
      {"plugin:window|toggle_maximize", "main", true, true},
      {"plugin:window|is_maximized", "main", true, true},
      {"plugin:window|internal_toggle_maximize", "main", true, true},
      {"plugin:window|set_title", "main", true, true},
      {"plugin:event|listen", "main", true, true},
      {"plugin:app|version", "main", true, true},
      {"plugin:app|shell_version", "main", true, true},
      {"plugin:dialog|message", "main", true, true},
      {"plugin:opener|reveal_item_in_dir", "main", true, true},
      {"plugin:updater|download_and_install", "main", true, true},
      {"plugin:window-state|save_window_state", "main", true, true},
      {"plugin:webview|internal_toggle_devtools", "main", true, true},
      {"plugin:resources|close", "main", true, true},
      // not granted
      {"plugin:window|set_size", "main", true, false},
      {"plugin:window|maximize", "main", true, false},
      {"plugin:window|show", "main", true, false},
      {"plugin:webview|set_webview_zoom", "main", true, false},
      {"plugin:opener|open_path", "main", true, false},
      {"plugin:app|app_hide", "main", true, false},
      {"plugin:nothing|here", "main", true, false},
      {"plugin:", "main", true, false},
      // bound to window "main" and to our own pages, compared byte for byte
      {"plugin:window|minimize", "other", true, false},
      {"plugin:window|minimize", "Main", true, false},
      {"plugin:window|minimize", "main2", true, false},
      {"plugin:window|minimize", "", true, false},
      {"plugin:opener|open_url", "main", false, false},
      {"plugin:window|Minimize", "main", true, false},
      {"plugin:Window|minimize", "main", true, false},
      {"plugin:window|minimize ", "main", true, false},
      // application commands are never looked up
      {"get_platform", "main", true, true},
      {"get_platform", "other", false, true},
      {"PLUGIN:window|set_size", "other", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + c.window + (c.local ? " (local)" : " (remote)"));
    Status status = check_plugin_access(acl(), c.key, c.window, c.local);
    EXPECT_EQ(status.ok(), c.allowed);
    if (!status.ok()) {
      // The message repeats the key as it was asked for, including odd case or a trailing space.
      EXPECT_EQ(status.error(), "Command " + std::string(c.key) + " not allowed by ACL");
    }
  }
}

// Every matching entry is returned, so the command granted twice yields two. An application
// command succeeds with an empty list, hence callers must judge by ok() and not by whether the
// list has entries.
TEST(AccessList, LookupYieldsTheCountingResolutions) {
  auto twice = lookup_plugin_access(acl(), "plugin:window|is_maximized", CallSite{"main", "main", true, {}});
  ASSERT_TRUE(twice.ok());
  EXPECT_EQ(twice->size(), 2u);
  auto app = lookup_plugin_access(acl(), "initialize", CallSite{"main", "main", true, {}});
  ASSERT_TRUE(app.ok());
  EXPECT_TRUE(app->empty());
}

// "plugin:x|denied" is allowed locally in every window by "*", but the deny pattern "ma?n" fits
// "main" and wins there; "side" does not fit it and stays allowed. The remote entry covers only
// matching remote addresses: a local call to the same command is refused.
TEST(AccessList, DenyOutweighsAllowAndRemoteOriginsMatchTheirPattern) {
  CommandAccessList list;
  const AllowedCommand remote{Origin::remote("https://example.org/*"), {"main"}, {}, std::nullopt};
  const AllowedCommand any_local{Origin::local(), {"*"}, {}, std::nullopt};
  list.access.allow_list = {{"plugin:x|remote", {remote}}, {"plugin:x|denied", {any_local}}};
  list.access.deny_list = {{"plugin:x|denied", {AllowedCommand{Origin::local(), {"ma?n"}, {}, std::nullopt}}}};
  EXPECT_TRUE(lookup_plugin_access(list, "plugin:x|remote", {"main", "main", false, "https://example.org/a"}).ok());
  EXPECT_FALSE(lookup_plugin_access(list, "plugin:x|remote", {"main", "main", false, "https://evil.test/"}).ok());
  EXPECT_FALSE(lookup_plugin_access(list, "plugin:x|remote", {"main", "main", true, {}}).ok());
  EXPECT_FALSE(check_plugin_access(list, "plugin:x|denied", "main", true).ok());
  EXPECT_TRUE(check_plugin_access(list, "plugin:x|denied", "side", true).ok());
  // With this flag set, application commands are looked up too, and "initialize" fails because the
  // allow list has no entry for it.
  list.access.app_command_check = true;
  EXPECT_EQ(check_plugin_access(list, "initialize", "main", true).error(), "Command initialize not allowed by ACL");
}

// The whole text must match, "*" may stand for nothing and also crosses "/", and "?" needs exactly
// one character. For "*a*b" on "xaxxab" the first star takes "x", the second "xxa", and the final
// "b" ends the text; "xaxxba" ends in "a" and fails.
TEST(AccessList, GlobMatching) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"main", "main", true},      {"main", "mai", false},       {"main", "mainx", false},
      {"", "", true},              {"", "a", false},             {"*", "", true},
      {"*", "anything/at:all", true}, {"m*n", "mn", true},       {"m*n", "main", true},
      {"m*n", "mainx", false},     {"ma?n", "main", true},       {"ma?n", "man", false},
      {"*a*b", "xaxxab", true},    {"*a*b", "xaxxba", false},    {"a**", "a", true},
      {"?", "", false},            {"*.json", "a.b.json", true}, {"*.json", "a.jsonx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

TEST(AccessList, OpenerUrlScope) {
  const std::pair<const char*, bool> cases[] = {
      {"mailto:someone@example.org", true},
      {"tel:+15551234", true},
      {"http://example.org", true},
      {"https://example.org/players/42?tab=runs#top", true},
      {"https://", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"zorv://localhost/", false},
      {"ftp://example.org/", false},
      {"http:/example.org", false},
      {"HTTPS://example.org", false},
      {" https://example.org", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(opener_url_allowed(acl(), url), allowed) << url;
  // Without a scope for the opener nothing is allowed: a missing scope does not mean an
  // unrestricted one.
  EXPECT_FALSE(opener_url_allowed(CommandAccessList{}, "https://example.org"));
}

}  // namespace
}  // namespace zorv::context
