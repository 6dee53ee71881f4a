// The configuration commands over fixture trees of the game's data: what each answers,
// the exact config.json it leaves, when the run cache is filled, and that a failure
// writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/cache/folder_id.hpp"
#include "core/json/json.hpp"
#include "sandbox.hpp"

namespace zorv::settings::testing {
namespace {

// The exact bytes left after the single account is detected: indented by two spaces, without a
// final newline, and without custom_history_path because there is none.
constexpr const char* kOneAccountConfig = "{\n  \"steam_id\": \"76561198000000001\",\n  \"profile\": \"profile1\"\n}";

// One row of the table run by AnswersWritesAndFills: setup builds the tree, the command runs once,
// then the answer, config.json and the recorded cache fills are compared. Both setup and payload
// receive the sandbox because paths under its root are known only once it exists.
struct Scenario {
  std::string name;
  std::function<void(const Sandbox&)> setup;
  std::string command;
  std::function<json::Value(const Sandbox&)> payload;  // empty: {}
  // The answer's JSON text; "{root}" stands for the sandbox. A trailing "*" makes it a
  // prefix (messages ending in the JSON reader's description).
  std::string answer;
  // Being asked to choose an account or profile counts as success. False also makes the test
  // demand that the whole tree is unchanged.
  bool ok;
  // config.json afterwards; std::nullopt: absent. "{unchanged}": the bytes set up before.
  std::optional<std::string> config_after;
  // Steam id / custom folder of each fill of the run cache, in order; " (waits for its
  // folder)" follows one that is to wait for its history folder should it be missing
  // (a page load's, as the folder may be away for a moment as it is read).
  std::vector<std::string> fills;
};

// Replaces each "{root}", which is 6 characters long, and searches from the start again. The loop
// ends because the root path put in does not contain the marker itself.
std::string expand(std::string text, const Sandbox& box) {
  for (std::size_t at; (at = text.find("{root}")) != std::string::npos;) text.replace(at, 6, box.root().string());
  return text;
}

// The tree with one possible outcome, so detection needs no choice from the user. The account
// comes with its history folder; the scenario without one builds its folders by hand.
void one_account_one_profile(const Sandbox& box) { box.account("76561198000000001", {"profile1"}); }

// The path goes into the JSON text unescaped, so it must hold no quote or backslash. The folder
// need not exist, which the scenarios with a vanished folder depend on.
std::string custom_config(const Sandbox& box, std::string_view folder) {
  // Written compactly on purpose: a rewrite would come out pretty-printed.
  return R"({"steam_id":"","profile":"","custom_history_path":")" + (box.root() / folder).string() + "\"}";
}

// The rows fix the order of decisions. A stored configuration whose folder is still there wins; a
// vanished custom folder leads to detection; and detection stores a result when it finds one
// account with one profile. With more than one candidate it answers with a choice and fills
// nothing. Candidates are listed in byte order, so profile10 comes before profile2.
const Scenario kScenarios[] = {
    {"NoGameDataAtAll", [](const Sandbox&) {}, "initialize", {}, R"({"status":"no_steam_ids"})", true,
     std::nullopt, {}},
    {"OneAccountOneProfile", one_account_one_profile, "initialize", {},
     R"({"status":"ready","config":{"steam_id":"76561198000000001","profile":"profile1"}})", true,
     kOneAccountConfig, {"76561198000000001"}},
    {"OneAccountOneProfileWithoutHistoryYet",
     [](const Sandbox& box) { box.folder("SlayTheSpire2/steam/76561198000000001/profile1/saves"); }, "initialize", {},
     R"({"status":"ready","config":{"steam_id":"76561198000000001","profile":"profile1"}})", true,
     kOneAccountConfig, {"76561198000000001 (waits for its folder)"}},
    {"OneAccountWithoutProfile",
     [](const Sandbox& box) {
       // None of these makes a profile: backup has another name, Profile1 differs in case and
       // profile.txt is a file. An account without profiles is treated as if it were absent, hence
       // no_steam_ids although folder 42 exists.
       box.folder("SlayTheSpire2/steam/42/backup");
       box.folder("SlayTheSpire2/steam/42/Profile1");
       box.file("SlayTheSpire2/steam/42/profile.txt", "x");
     },
     "initialize", {}, R"({"status":"no_steam_ids"})", true, std::nullopt, {}},
    {"OneAccountTwoProfiles", [](const Sandbox& box) { box.account("42", {"profile2", "profile10"}); },
     "initialize", {}, R"({"status":"choose_profile","steam_id":"42","profiles":["profile10","profile2"]})", true,
     std::nullopt, {}},
    {"TwoAccountsAndAFile",
     [](const Sandbox& box) {
       // Created in descending order, so the ascending answer cannot merely reflect the order of
       // creation. The file beside the accounts must not be offered as one.
       box.account("222", {"profile1"});
       box.account("111", {"profile1"});
       box.file("SlayTheSpire2/steam/notes.txt", "x");
     },
     "initialize", {}, R"({"status":"choose_steam_id","steam_ids":["111","222"]})", true, std::nullopt, {}},
    {"StoredCustomFolderStillThere",
     [](const Sandbox& box) {
       // Detection would succeed with this account, so the answer shows that the stored folder
       // takes precedence. The folder is empty, which is enough here, although saving a custom
       // path asks for a .run entry.
       one_account_one_profile(box);
       box.folder("runs");
       box.file("zorv/config.json", custom_config(box, "runs"));
     },
     "initialize", {}, R"({"status":"ready","config":{"steam_id":"","profile":"","custom_history_path":"{root}/runs"}})",
     true, "{unchanged}", {"{root}/runs (waits for its folder)"}},
    {"StoredCustomFolderVanished",
     [](const Sandbox& box) {
       one_account_one_profile(box);
       // The folder "gone" is not created. Detection finds its single account and replaces the
       // stale configuration with the detected one.
       box.file("zorv/config.json", custom_config(box, "gone"));
     },
     "initialize", {}, R"({"status":"ready","config":{"steam_id":"76561198000000001","profile":"profile1"}})", true,
     kOneAccountConfig, {"76561198000000001"}},
    {"StoredCustomFolderVanishedTwoAccounts",
     [](const Sandbox& box) {
       // With two accounts detection cannot decide, so the stale configuration stays on disk byte
       // for byte while the user is asked.
       box.account("1", {"profile1"});
       box.account("2", {"profile1"});
       box.file("zorv/config.json", custom_config(box, "gone"));
     },
     "initialize", {}, R"({"status":"choose_steam_id","steam_ids":["1","2"]})", true, "{unchanged}", {}},
    {"StoredAccountStillThere",
     [](const Sandbox& box) {
       box.account("1", {"profile1"});
       box.account("2", {"profile1", "profile2"});
       // A list is accepted as a configuration, its items taken in field order: steam id, then
       // profile. The file keeps this form because a configuration that still applies is not
       // written back.
       box.file("zorv/config.json", R"(["2","profile2"])");
     },
     "initialize", {}, R"({"status":"ready","config":{"steam_id":"2","profile":"profile2"}})", true, "{unchanged}",
     {"2 (waits for its folder)"}},
    {"UnparsableConfig",
     [](const Sandbox& box) {
       one_account_one_profile(box);
       // Detection could find the account, yet the command fails: a file that cannot be parsed is
       // not treated like a missing one, and its bytes stay for the user.
       box.file("zorv/config.json", "{\"steam_id\": ");
     },
     "initialize", {}, R"("Failed to parse config: *)", false, "{unchanged}", {}},
    {"ConfigWithByteOrderMark",
     [](const Sandbox& box) {
       one_account_one_profile(box);
       // The JSON behind the three bytes of the UTF-8 byte order mark is well formed, so the mark
       // alone causes the failure.
       box.file("zorv/config.json", "\xEF\xBB\xBF{\"steam_id\":\"1\",\"profile\":\"profile1\"}");
     },
     "initialize", {}, R"("Failed to parse config: *)", false, "{unchanged}", {}},
    {"ResetRemovesAnUnparsableConfig",
     [](const Sandbox& box) {
       one_account_one_profile(box);
       // The same kind of damage stops initialize. Reset removes the file without parsing it and
       // then detects afresh, which makes it the way out of a broken configuration.
       box.file("zorv/config.json", "not json");
     },
     "reset_to_auto_detect", {}, R"({"status":"ready","config":{"steam_id":"76561198000000001","profile":"profile1"}})",
     true, kOneAccountConfig, {"76561198000000001"}},
    {"ResetWithTwoAccounts",
     [](const Sandbox& box) {
       box.account("1", {"profile1"});
       box.account("2", {"profile1"});
       // The removal stands even when detection ends in a choice: the answer is a success and
       // config.json is gone.
       box.file("zorv/config.json", R"({"steam_id":"1","profile":"profile1"})");
     },
     "reset_to_auto_detect", {}, R"({"status":"choose_steam_id","steam_ids":["1","2"]})", true, std::nullopt, {}},
    {"UserConfigSaved", [](const Sandbox& box) { box.account("1", {"profile1", "profile2"}); }, "save_user_config",
     [](const Sandbox&) { return json::Value(json::Object{{"steamId", "1"}, {"profile", "profile2"}}); },
     R"({"steam_id":"1","profile":"profile2"})", true, "{\n  \"steam_id\": \"1\",\n  \"profile\": \"profile2\"\n}",
     {"1"}},
    {"UserConfigProfileWithoutHistory",
     [](const Sandbox& box) {
       // The profile has saves but no history folder. Detection accepts such a profile and lets
       // the fill wait, whereas an explicit choice requires the folder, and its failure keeps the
       // earlier configuration.
       box.folder("SlayTheSpire2/steam/1/profile1/saves");
       box.file("zorv/config.json", R"({"steam_id":"x","profile":"y"})");
     },
     "save_user_config",
     [](const Sandbox&) { return json::Value(json::Object{{"steamId", "1"}, {"profile", "profile1"}}); },
     R"("History directory not found: {root}/SlayTheSpire2/steam/1/profile1/saves/history")", false, "{unchanged}",
     {}},
    {"CustomPathSaved",
     [](const Sandbox& box) {
       // One .run file is enough for the folder to be accepted. The earlier steam id x and profile
       // y are then replaced by empty strings, not carried over beside the custom path.
       box.file("runs/1700000000.run", "{}");
       box.file("zorv/config.json", R"({"steam_id":"x","profile":"y"})");
     },
     "save_custom_path",
     [](const Sandbox& box) { return json::Value(json::Object{{"path", (box.root() / "runs").string()}}); },
     R"({"steam_id":"","profile":"","custom_history_path":"{root}/runs"})", true,
     "{\n  \"steam_id\": \"\",\n  \"profile\": \"\",\n  \"custom_history_path\": \"{root}/runs\"\n}", {"{root}/runs"}},
    {"CustomPathWithoutRunFiles",
     [](const Sandbox& box) {
       // Near misses: another case, a dot name that has no extension, a longer ending, and a run
       // file one level down. The check looks at direct entries and their exact extension. It does
       // not ask for a regular file, though: the next row passes with a folder named old.run, and
       // its trailing slash is stored as sent.
       box.file("runs/a.RUN", "{}");
       box.file("runs/.run", "{}");
       box.file("runs/1.run.backup", "{}");
       box.file("runs/deeper/1.run", "{}");
     },
     "save_custom_path",
     [](const Sandbox& box) { return json::Value(json::Object{{"path", (box.root() / "runs").string()}}); },
     R"("No .run files found in: {root}/runs")", false, std::nullopt, {}},
    {"CustomPathOnlyAFolderNamedRun", [](const Sandbox& box) { box.folder("runs/old.run"); }, "save_custom_path",
     [](const Sandbox& box) { return json::Value(json::Object{{"path", (box.root() / "runs").string() + "/"}}); },
     R"({"steam_id":"","profile":"","custom_history_path":"{root}/runs/"})", true,
     "{\n  \"steam_id\": \"\",\n  \"profile\": \"\",\n  \"custom_history_path\": \"{root}/runs/\"\n}",
     {"{root}/runs/"}},
    {"CustomPathMissing", [](const Sandbox&) {}, "save_custom_path",
     [](const Sandbox& box) { return json::Value(json::Object{{"path", (box.root() / "nowhere").string()}}); },
     R"("Directory not found: {root}/nowhere")", false, std::nullopt, {}},
    {"CustomPathIsAFile", [](const Sandbox& box) { box.file("1.run", "{}"); }, "save_custom_path",
     [](const Sandbox& box) { return json::Value(json::Object{{"path", (box.root() / "1.run").string()}}); },
     R"("Path is not a directory: {root}/1.run")", false, std::nullopt, {}},
};

// Holds no state; the test body makes a new sandbox for each row, so scenarios cannot affect one
// another.
class Initialization : public ::testing::TestWithParam<Scenario> {};

TEST_P(Initialization, AnswersWritesAndFills) {
  const Scenario& scenario = GetParam();
  Sandbox box;
  scenario.setup(box);
  const auto before = box.snapshot();
  // Kept apart from the snapshot because "{unchanged}" is also used by rows that succeed, where
  // the rest of the tree is not compared.
  const std::optional<std::string> config_before = box.config_json();

  // An empty std::function converts to false, so a row with {} in the payload column sends an
  // empty object.
  const shell::Answer answer =
      box.call(scenario.command, scenario.payload ? scenario.payload(box) : json::Value(json::Object{}));

  EXPECT_EQ(answer.ok, scenario.ok) << answer.json;
  const std::string expected = expand(scenario.answer, box);
  if (expected.ends_with('*')) {
    EXPECT_TRUE(answer.json.starts_with(expected.substr(0, expected.size() - 1))) << answer.json;
  } else {
    EXPECT_EQ(answer.json, expected);
  }

  // An empty optional does not equal this text, so a row that expects no file falls through to the
  // last branch.
  if (scenario.config_after == "{unchanged}") {
    EXPECT_EQ(box.config_json(), config_before);
  } else if (scenario.config_after) {
    EXPECT_EQ(box.config_json(), expand(*scenario.config_after, box));
  } else {
    EXPECT_EQ(box.config_json(), std::nullopt);
  }
  // Goes beyond config.json: a leftover temporary file or a newly made folder would fail here too.
  if (!answer.ok) {
    EXPECT_EQ(box.snapshot(), before) << "a failure wrote something";
  }

  std::vector<std::string> fills;
  for (std::size_t i = 0; i < box.population.configs.size(); ++i) {
    const AppConfig& config = box.population.configs[i];
    // A custom folder identifies the fill if there is one, otherwise the steam id does. The waits
    // are read by the same index, so the sandbox must record one for each configuration.
    fills.push_back(config.custom_history_path.value_or(config.steam_id) +
                    (box.population.waits[i] ? " (waits for its folder)" : ""));
  }
  for (const cache::RunCache* filled : box.population.caches) EXPECT_EQ(filled, &box.cache);
  std::vector<std::string> expected_fills;
  for (const std::string& fill : scenario.fills) expected_fills.push_back(expand(fill, box));
  EXPECT_EQ(fills, expected_fills);
}

// The scenario name becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Trees, Initialization, ::testing::ValuesIn(kScenarios),
                         [](const auto& test) { return test.param.name; });

// A page reload asks again: a cache filled for the same configuration from the folder
// its path names now, and watched, is not filled anew; another configuration, a cache
// without its watcher, or one read from another folder, is.
TEST(InitializationFiles, AWatchedCacheOfTheSameConfigurationIsNotFilledAgain) {
  // Watches nothing and reports success; the command only has to find that a watcher is stored.
  struct IdleWatcher : cache::FolderWatcher {
    Status watch(const std::filesystem::path&) override { return ok_status(); }
  };
  // The sandbox records a fill without marking the cache as filled, which is why the second
  // initialize fills again. The test therefore stores the configuration, the watcher and the
  // folder id by hand, one condition at a time. The fills recorded after the six calls are 1, 2,
  // 3, 3, 4 and 5; the repeated 3 is the cache being kept.
  Sandbox box;
  one_account_one_profile(box);
  ASSERT_TRUE(box.call("initialize").ok);
  ASSERT_EQ(box.population.configs.size(), 1u);
  ASSERT_TRUE(box.call("initialize").ok);
  EXPECT_EQ(box.population.configs.size(), 2u) << "a cache that stands for nothing yet is filled";

  box.cache.store_config(box.population.configs.back());
  ASSERT_TRUE(box.call("initialize").ok);
  EXPECT_EQ(box.population.configs.size(), 3u) << "a cache without its watcher is filled";
  (void)box.cache.store_watcher(std::make_unique<IdleWatcher>());
  // The id has to belong to the folder that the stored account and profile lead to. The lists of
  // runs passed with it are empty, so a cache without runs can still count as up to date.
  const fs::path history = box.game() / "steam/76561198000000001/profile1/saves/history";
  (void)box.cache.replace_runs({}, {}, cache::folder_id_of(history));
  ASSERT_TRUE(box.call("initialize").ok);
  EXPECT_EQ(box.population.configs.size(), 3u) << "a watched cache of the same configuration is kept";

  (void)box.cache.replace_runs({}, {}, cache::folder_id_of(box.root()));
  ASSERT_TRUE(box.call("initialize").ok);
  EXPECT_EQ(box.population.configs.size(), 4u) << "a cache read from another folder than the path's is filled";
  (void)box.cache.replace_runs({}, {}, cache::folder_id_of(history));

  // The folder id is right again and the watcher is still in place, so the differing profile is
  // the one reason left for the fifth fill.
  AppConfig other = box.population.configs.back();
  other.profile = "profile2";
  box.cache.store_config(other);
  ASSERT_TRUE(box.call("initialize").ok);
  EXPECT_EQ(box.population.configs.size(), 5u) << "a cache of another configuration is filled";
}

// Nothing is left beside config.json after saves: the temporary file was renamed.
TEST(InitializationFiles, SavingLeavesOnlyTheSettingsFile) {
  Sandbox box;
  one_account_one_profile(box);
  ASSERT_TRUE(box.call("initialize").ok);
  // The first call created config.json and this one overwrites it, so both ways of saving are
  // covered by the listing below.
  ASSERT_TRUE(box.call("save_user_config", json::Object{{"steamId", "76561198000000001"}, {"profile", "profile1"}}).ok);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(box.app())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"config.json"});
}

TEST(InitializationFiles, ConfigThatIsAFolderFailsToRead) {
  Sandbox box;
  one_account_one_profile(box);
  // A folder in the file's place exists but cannot be read. Initialize must report that and not
  // fall back to detection, which would find the account.
  box.folder("zorv/config.json");
  for (const char* command : {"initialize", "get_run_directory_info", "export_local_data"}) {
    const shell::Answer answer = box.call(command);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_TRUE(answer.json.starts_with(R"("Failed to read config: )")) << command << ": " << answer.json;
  }
  // The chosen history folder exists, so the command gets past its check and fails at the write.
  const shell::Answer saved =
      box.call("save_user_config", json::Object{{"steamId", "76561198000000001"}, {"profile", "profile1"}});
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.json.starts_with(R"("Failed to write config: )")) << saved.json;
  const shell::Answer reset = box.call("reset_to_auto_detect");
  EXPECT_TRUE(reset.json.starts_with(R"("Failed to delete config: )")) << reset.json;
  EXPECT_TRUE(fs::is_directory(box.app() / "config.json"));
  // Neither the failed save nor the failed reset may go on to fill the cache.
  EXPECT_TRUE(box.population.configs.empty());
}

TEST(InitializationFiles, ProfilesAreFoldersInTheirOwnRightInByteOrder) {
  Sandbox box;
  // A name counts when it starts with lower-case "profile", so "profiles" is listed while Profile3
  // and backup are not. Bytes decide the order: 1, 2, s, then C3, which puts the accented name
  // last.
  box.account("1", {"profile2", "profile10", "profiles", "Profile3", "backup", "profile\xC3\xA9"});
  box.file("SlayTheSpire2/steam/1/profile.txt", "x");
  // The link leads to a real profile folder but is not one itself, so profile1 is missing from the
  // answer.
  fs::create_directory_symlink(box.game() / "steam/1/profile2", box.game() / "steam/1/profile1");
  EXPECT_EQ(box.call("get_profiles", json::Object{{"steamId", "1"}}).json,
            R"(["profile10","profile2","profiles","profile)" "\xC3\xA9" R"("])");
  // An account that does not exist gives an empty list, not an error.
  EXPECT_EQ(box.call("get_profiles", json::Object{{"steamId", "2"}}).json, "[]");
}

// Steam ids and profiles that would leave the account folder never reach the file system.
TEST(InitializationFiles, PathLikeNamesAnswerAsMissingFolders) {
  Sandbox box;
  box.account("1", {"profile1"});
  box.folder("SlayTheSpire2/steam/1/saves/history");        // reachable as 1/.. tricks
  box.folder("elsewhere/profile9/saves/history");           // reachable through an absolute id
  // The spelling is what is refused: "1/../1" would resolve to the existing account 1, which has a
  // profile, and still gives an empty list.
  for (const std::string& steam_id : {std::string(".."), std::string("1/../1"), std::string("1\\x"), std::string(""),
                                      (box.root() / "elsewhere").string(), std::string(".")}) {
    EXPECT_EQ(box.call("get_profiles", json::Object{{"steamId", steam_id}}).json, "[]") << steam_id;
  }
  // Joined as text because the message repeats the names as they were sent. An empty profile gives
  // "1//saves/history", and joining an absolute steam id with std::filesystem would discard the
  // base.
  const std::string base = box.game().string() + "/steam/";
  struct Choice {
    std::string steam_id, profile;
  };
  // Some of these would reach a real folder: account 1 with "." or an empty profile leads to
  // steam/1/saves/history, made above. A test for existence alone would accept them.
  for (const Choice& choice : {Choice{"1", ".."}, Choice{"1", "."}, Choice{"..", "steam"}, Choice{"1", ""},
                               Choice{(box.root() / "elsewhere").string(), "profile9"},
                               Choice{"1", "profile1/../profile1"}}) {
    const shell::Answer answer =
        box.call("save_user_config", json::Object{{"steamId", choice.steam_id}, {"profile", choice.profile}});
    EXPECT_EQ(answer.json,
              json_string("History directory not found: " + base + choice.steam_id + "/" + choice.profile + "/saves/history"))
        << choice.steam_id << " " << choice.profile;
  }
  EXPECT_EQ(box.config_json(), std::nullopt);
}

}  // namespace
}  // namespace zorv::settings::testing
