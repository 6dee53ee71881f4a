// The settings commands' argument keys and kinds as the frontend sends them, and the
// APPDATA rule for every command that reaches a data folder.
#include <gtest/gtest.h>

#include <string>

#include "core/json/json.hpp"
#include "core/shell/plugins.hpp"
#include "core/shell/router.hpp"
#include "sandbox.hpp"

namespace zorv::settings::testing {
namespace {

// One row of the argument table. The payload text is parsed and sent to the command, and the
// answer is the complete JSON text expected back, with its outer quotes where the result is an
// error, since an error arrives as a JSON string. Messages that end in the JSON reader's own
// wording stop at the star, so that wording can vary without breaking the row.
struct ArgCase {
  std::string command;
  std::string payload;  // JSON text
  std::string answer;   // a trailing "*" makes it a prefix
};

TEST(SettingsArgs, KeysAndKindsAreChecked) {
  Sandbox box;
  // The account lets the one well-formed get_profiles row succeed, which shows that its neighbours
  // fail because of their key or value and not for lack of data.
  box.account("1", {"profile1"});
  // A misspelt key counts as missing (steam_id for steamId), while a null or a number under the
  // right key is an invalid type. The two save_user_config rows fix the order of checking: with
  // both values wrong steamId is reported, and profile is named once steamId has passed.
  const ArgCase cases[] = {
      {"get_profiles", "{}",
       R"("invalid args `steamId` for command `get_profiles`: command get_profiles missing required key steamId")"},
      {"get_profiles", R"({"steam_id":"1"})",
       R"("invalid args `steamId` for command `get_profiles`: command get_profiles missing required key steamId")"},
      {"get_profiles", R"({"steamId":null})", R"("invalid args `steamId` for command `get_profiles`: invalid type: *)"},
      {"get_profiles", R"({"steamId":"1"})", R"(["profile1"])"},
      {"save_user_config", R"({"steamId":1,"profile":2})",
       R"("invalid args `steamId` for command `save_user_config`: invalid type: *)"},
      {"save_user_config", R"({"steamId":"1"})",
       R"("invalid args `profile` for command `save_user_config`: command save_user_config missing required key profile")"},
      {"save_custom_path", R"({"folder":"/x"})",
       R"("invalid args `path` for command `save_custom_path`: command save_custom_path missing required key path")"},
      {"write_export_file", R"({"path":"/nonexistent-zorv/x"})",
       R"("invalid args `content` for command `write_export_file`: command write_export_file missing required key content")"},
      {"set_close_behavior", R"({"behavior":3})",
       R"("invalid args `behavior` for command `set_close_behavior`: invalid type: *)"},
      {"set_dismissed_version", "{}",
       R"("invalid args `version` for command `set_dismissed_version`: command set_dismissed_version missing required key version")"},
      {"save_local_storage", R"({"data":{"a":"1","b":2}})",
       R"("invalid args `data` for command `save_local_storage`: invalid type: *)"},
      {"save_local_storage", R"({"data":["a"]})",
       R"("invalid args `data` for command `save_local_storage`: invalid type: *)"},
  };
  for (const ArgCase& c : cases) {
    // The parse result is dereferenced directly, so a new row needs payload text that is valid
    // JSON.
    const std::string answer = box.call(c.command, *json::parse(c.payload)).json;
    if (c.answer.ends_with('*'))
      EXPECT_TRUE(answer.starts_with(c.answer.substr(0, c.answer.size() - 1))) << c.command << ": " << answer;
    else
      EXPECT_EQ(answer, c.answer) << c.command << " " << c.payload;
  }
  // Checked once after the whole table, so the accepted get_profiles row must leave no settings
  // folder behind either.
  EXPECT_EQ(box.snapshot().count("zorv"), 0u) << "no rejected call reached its body";
}

// The system reads a path only up to a NUL: checking or writing the short path while
// storing or naming the long one would act on another file than the one named.
TEST(SettingsArgs, PathsHoldingANulAreRefused) {
  Sandbox box;
  // The path in front of the NUL is a folder with a run file in it, so a command reading just that
  // part would succeed. The refusal therefore cannot be mistaken for a missing folder.
  box.file("runs/1.run", "{}");
  const std::string runs = (box.root() / "runs").string();
  const std::string out = (box.root() / "out.json").string();
  // The lengths count the NUL itself: "\0/elsewhere" is 1 + 10 = 11 and "\0.sh" is 1 + 3 = 4.
  // Without them std::string would stop at the NUL and append nothing, leaving an ordinary path.
  const struct {
    const char* command;
    json::Value payload;
  } cases[] = {
      {"save_custom_path", json::Object{{"path", runs + std::string("\0/elsewhere", 11)}}},
      {"write_export_file", json::Object{{"path", out + std::string("\0.sh", 4)}, {"content", "{}"}}},
  };
  const auto before = box.snapshot();
  for (const auto& c : cases) {
    EXPECT_EQ(box.call(c.command, c.payload).json, "\"invalid args `path` for command `" + std::string(c.command) +
                                                       "`: the path holds a NUL character\"");
  }
  // A write to the shortened path would appear here as a new out.json.
  EXPECT_EQ(box.snapshot(), before);
  EXPECT_TRUE(box.population.configs.empty());
}

// Bytes have no keys to look up, so the argument fails with a message of its own rather than as a
// missing key. The router is built by hand because the payload is a byte vector, not a JSON value.
TEST(SettingsArgs, BytePayloadIsRefusedForPayloadArguments) {
  Sandbox box;
  shell::PluginRegistry plugins;
  const auto access = context::make_command_access_list();
  shell::Router router(plugins, &box.cache, access);
  const shell::Answer bytes =
      router.handle(shell::Call{"set_dismissed_version", std::vector<std::uint8_t>{1, 2}, nullptr, "main", true});
  EXPECT_EQ(bytes.json,
            R"("invalid args `version` for command `set_dismissed_version`: command set_dismissed_version expected a )"
            R"(value for key version but the IPC call used a bytes payload")");
}

TEST(SettingsArgs, CacheCommandsNeedTheManagedCache) {
  Sandbox box;
  shell::PluginRegistry plugins;
  const auto access = context::make_command_access_list();
  // The null pointer takes the place of the cache, so a command that asks for it has to answer
  // with an error before its body can use it.
  shell::Router router(plugins, nullptr, access);
  for (const char* command : {"initialize", "reset_to_auto_detect"}) {
    const shell::Answer answer = router.handle(shell::Call{command, json::Object{}, nullptr, "main", true});
    EXPECT_TRUE(answer.json.starts_with("\"state not managed for field `cache` on command `" + std::string(command)))
        << answer.json;
  }
  // Payload arguments come first in reading order.
  const shell::Answer answer = router.handle(shell::Call{"save_custom_path", json::Object{}, nullptr, "main", true});
  // Both the path key and the cache are absent from this call, so the one named in the error shows
  // which is resolved first.
  EXPECT_TRUE(answer.json.starts_with(R"("invalid args `path`)")) << answer.json;
}

// The account, the run folder and the payloads are all in order, which leaves the unset variable
// as the reason for the failures.
TEST(SettingsArgs, EveryDataCommandNeedsAppData) {
  Sandbox box;
  box.account("1", {"profile1"});
  box.file("runs/1.run", "{}");
  ScopedEnv unset("APPDATA", std::nullopt);
  const std::pair<const char*, json::Value> calls[] = {
      {"initialize", json::Object{}},
      {"reset_to_auto_detect", json::Object{}},
      {"get_profiles", json::Object{{"steamId", "1"}}},
      {"save_user_config", json::Object{{"steamId", "1"}, {"profile", "profile1"}}},
      {"save_custom_path", json::Object{{"path", (box.root() / "runs").string()}}},
      {"get_run_directory_info", json::Object{}},
      {"export_local_data", json::Object{}},
      {"get_close_behavior", json::Object{}},
      {"set_close_behavior", json::Object{{"behavior", "quit"}}},
      {"get_dismissed_version", json::Object{}},
      {"set_dismissed_version", json::Object{{"version", "1"}}},
      {"clear_dismissed_version", json::Object{}},
      {"load_local_storage", json::Object{}},
      {"save_local_storage", json::Object{{"data", json::Object{}}}},
  };
  const auto before = box.snapshot();
  for (const auto& [command, payload] : calls) {
    EXPECT_EQ(box.call(command, payload).json, R"("APPDATA environment variable not found")") << command;
  }
  // The setters must fail before they create a file, and the commands that fill the run cache
  // before they do so.
  EXPECT_EQ(box.snapshot(), before);
  EXPECT_TRUE(box.population.configs.empty());
}

}  // namespace
}  // namespace zorv::settings::testing
