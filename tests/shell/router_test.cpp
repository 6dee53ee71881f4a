/*
 * Sends named calls through the router and checks the JSON text that comes back. A call carries a
 * name, a payload, the app handle and its origin; names beginning with "plugin:" are checked
 * against the access list before a plugin command runs, while the application's own commands skip
 * that check. The fixture wires the event and app plugins to a recording app handle, so side
 * effects can be read back as data. Two process-wide flags are shared with the code under test and
 * outlive a single test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/cache/run_cache.hpp"
#include "core/context/descriptor.hpp"
#include "core/json/json.hpp"
#include "core/shell/app_plugin.hpp"
#include "core/shell/events.hpp"
#include "core/shell/flags.hpp"
#include "core/shell/command_table.hpp"
#include "core/shell/router.hpp"

namespace zorv::shell {
namespace {

// Stores what it is asked to do instead of doing it, so a test can check the emitted events and
// exit codes afterwards.
class RecordingApp : public AppHandle {
 public:
  void emit(std::string_view event, const json::Value& payload) override {
    events.emplace_back(std::string(event), payload);
  }
  void request_exit(int code) override { exits.push_back(code); }
  void request_restart() override {}
  std::vector<std::pair<std::string, json::Value>> events;
  std::vector<int> exits;
};

class RouterTest : public ::testing::Test {
 protected:
  // The body runs after router_ has been built, so the router must see commands that are added to
  // plugins_ later.
  RouterTest() {
    register_event_plugin(plugins_, listeners_);
    register_app_plugin(plugins_, *context::make_package_identity());
  }
  // By default a call comes from the main window and a local page, which the access list admits;
  // tests override these two to be refused. The payload must be valid JSON, because the parse
  // result is used unchecked.
  Answer call(std::string name, std::string_view payload_json = "{}", std::string window = "main",
              bool local = true) {
    return router_.handle(Call{std::move(name), *json::parse(payload_json), app_, std::move(window), local});
  }

  // Members are initialised in this order, and router_ takes plugins_, cache_ and access_, so
  // those three must stay above it.
  PluginRegistry plugins_;
  EventListeners listeners_;
  cache::RunCache cache_;
  context::CommandAccessList access_ = context::make_command_access_list();
  Router router_{plugins_, &cache_, access_};
  std::shared_ptr<RecordingApp> app_ = std::make_shared<RecordingApp>();
};

TEST_F(RouterTest, NamesMatchExactly) {
  // Changed case, added spaces and a cut-off name all miss, so names are neither trimmed nor
  // folded. The last entry gets past the access list but has no registered command, which is why
  // it reads "not found" and not "not allowed by ACL".
  for (const char* name : {"Initialize", "Get_platform", "get_platform ", " get_platform", "get_platfor", "",
                           "plugin:app|shell_version"}) {
    Answer a = call(name);
    EXPECT_FALSE(a.ok) << name;
    EXPECT_EQ(a.json, json::write_compact(json::Value(std::string("Command ") + name + " not found")));
  }
}

TEST_F(RouterTest, EnvironmentCommandsIgnoreWhateverThePayloadHolds) {
  for (const char* payload : {"{}", "null", "[1,2]", R"({"cache":1,"app":2,"x":[]})"}) {
    EXPECT_EQ(call("get_platform", payload).json, R"("windows")") << payload;
    EXPECT_EQ(call("is_appimage", payload).json, "false") << payload;
    Answer env = call("get_app_environment", payload);
    EXPECT_TRUE(env.ok);
    EXPECT_TRUE(env.json == R"("portable")" || env.json == R"("installed")") << env.json;
  }
  // A payload may also be raw bytes. 0xff is not valid JSON text, so this shows that the command
  // does not try to parse its payload.
  Answer bytes = router_.handle(Call{"get_platform", std::vector<std::uint8_t>{0xff}, app_, "main", true});
  EXPECT_TRUE(bytes.ok);
  EXPECT_EQ(bytes.json, R"("windows")");
}

TEST_F(RouterTest, AppPluginAnswersFromThePackageIdentity) {
  EXPECT_EQ(call("plugin:app|version").json, R"("0.72.3")");
  EXPECT_EQ(call("plugin:app|name").json, R"("Zorv")");
}

TEST_F(RouterTest, ShellCommandsAreCheckedAgainstTheAccessList) {
  // Each entry changes one thing about a call that would pass, or names a command that the list
  // does not hold. The origin is checked as a pair: the right window with a foreign page is still
  // refused.
  struct Case {
    const char* name;
    const char* window;
    bool local;
  } refused[] = {
      {"plugin:app|version", "other", true},     // another window
      {"plugin:app|version", "main", false},     // a page that is not ours
      {"plugin:app|version", "", false},         // a call from nobody
      {"plugin:app|Version", "main", true},      // keys match byte for byte
      {"plugin:nothing|here", "main", true},     // not in the list at all
  };
  for (const auto& c : refused) {
    Answer a = call(c.name, "{}", c.window, c.local);
    EXPECT_FALSE(a.ok) << c.name << " from " << c.window;
    EXPECT_EQ(a.json, json::write_compact(json::Value(std::string("Command ") + c.name + " not allowed by ACL")));
  }
  // The application's own commands are never checked: from anywhere they reach their bodies.
  EXPECT_EQ(call("get_platform", "{}", "other", false).json, R"("windows")");
  // The missing-configuration error comes from the command bodies, so receiving it proves that the
  // call was not stopped on the way.
  for (const char* name : {"get_run_keys", "get_filter_options"}) {
    EXPECT_EQ(call(name, "{}", "other", false).json,
              json::write_compact(json::Value("No configuration found. Please run initialization first.")))
        << name;
  }
}

TEST_F(RouterTest, EventListenUnlistenAndEmit) {
  Answer first = call("plugin:event|listen", R"({"event":"runs-updated","handler":4})");
  ASSERT_TRUE(first.ok) << first.json;
  EXPECT_TRUE(listeners_.has_listener("runs-updated"));

  Answer emitted = call("plugin:event|emit", R"({"event":"runs-updated","payload":null})");
  EXPECT_TRUE(emitted.ok);
  ASSERT_EQ(app_->events.size(), 1u);
  EXPECT_EQ(app_->events[0].first, "runs-updated");
  EXPECT_TRUE(app_->events[0].second.is_null());

  // The answer to listen is the event id as JSON text, so it can be joined into the next payload
  // without conversion.
  EXPECT_TRUE(call("plugin:event|unlisten", R"({"event":"runs-updated","eventId":)" + first.json + "}").ok);
  EXPECT_FALSE(listeners_.has_listener("runs-updated"));

  // A name that could break out of the script the host writes into the page is refused.
  Answer bad = call("plugin:event|emit", R"({"event":"x');alert(1);//"})");
  EXPECT_FALSE(bad.ok);
  // The count is still the one from the earlier emit, so the refused name did not reach the app
  // handle.
  EXPECT_TRUE(app_->events.size() == 1u);
}

TEST_F(RouterTest, ShellCommandsOfTheApplication) {
  // The flag is set by hand to stand for a close request that awaits its answer; the command must
  // clear it.
  CLOSE_REQUEST_PENDING.exchange(true);
  EXPECT_EQ(call("ack_close_request").json, "null");
  EXPECT_FALSE(CLOSE_REQUEST_PENDING.load());
  EXPECT_EQ(call("ack_close_request").json, "null") << "a second acknowledgement changes nothing";

  // No tray on this host: the labels are accepted and nothing changes.
  EXPECT_EQ(call("set_tray_label", R"({"minimizeLabel":"Hide","quitLabel":"Quit"})").json, "null");
  // Both labels are required, and the error names the one that is missing.
  Answer missing = call("set_tray_label", R"({"minimizeLabel":"Hide"})");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.json, json::write_compact(json::Value(
                              "invalid args `quitLabel` for command `set_tray_label`: command set_tray_label missing "
                              "required key quitLabel")));

  // QUITTING is global, so its old value is saved here and put back at the end; otherwise later
  // tests in this process would see a program that is quitting.
  bool was_quitting = QUITTING.exchange(false);
  EXPECT_EQ(call("force_quit").json, "null");
  EXPECT_TRUE(QUITTING.load());
  // Exactly one exit was requested, with code 0.
  EXPECT_EQ(app_->exits, std::vector<int>{0});
  QUITTING.exchange(was_quitting);
}

TEST(ManagedState, MissingCacheIsReportedNamingTheCommand) {
  // No command with a cache argument is wired yet; the lookup of the state is checked directly.
  Call c{"get_all_runs", json::Object{}, nullptr};
  // The null stands where the cache pointer would go, which is the case under test.
  CommandEnv env{c, nullptr, ArgReader(c, "get_all_runs")};
  auto cache = managed_cache(env);
  ASSERT_FALSE(cache.ok());
  // rfind with position 0 tests for a prefix, so the rest of the message may change without
  // breaking this test.
  EXPECT_EQ(cache.error().rfind("state not managed for field `cache` on command `get_all_runs`", 0), 0u);
}

}  // namespace
}  // namespace zorv::shell
