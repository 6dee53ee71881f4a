// config.json and update_prefs.json as files: what is accepted on reading, the exact
// bytes written, and the atomic replacement of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/settings/atomic_write.hpp"
#include "core/settings/config.hpp"
#include "core/settings/paths.hpp"
#include "core/shell/stale_files.hpp"
#include "core/util/diagnostics.hpp"
#include "sandbox.hpp"

namespace zorv::settings::testing {
namespace {

struct ConfigText {
  std::string text;
  std::optional<AppConfig> read;  // none: refused with `message` after the prefix
  std::string message = {};
};

class ConfigReading : public ::testing::TestWithParam<ConfigText> {};

TEST_P(ConfigReading, AcceptsOnlyTheDeclaredForms) {
  Sandbox box;
  box.file("zorv/config.json", GetParam().text);
  auto loaded = load_config();
  if (GetParam().read) {
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // load_config yields a result holding an optional, so this one comparison checks both that a
    // config was found and what it contains.
    EXPECT_EQ(*loaded, GetParam().read);
  } else {
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), "Failed to parse config: " + GetParam().message);
  }
  EXPECT_EQ(box.config_json(), GetParam().text) << "reading never repairs the file";
}

// Objects may list members in another order and carry unknown ones; arrays are read by position as
// steam_id, profile, custom_history_path, and the last may be absent or null. Columns count from 1
// up to the last character consumed: {"steam_id":"1"} is 16 characters long and its missing field
// shows only at the closing brace, hence column 16, while empty text gives column 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigReading,
    ::testing::Values(
        ConfigText{"{\"steam_id\":\"1\",\"profile\":\"p\",\"other\":[1,{\"x\":null}]}", AppConfig{"1", "p", {}}},
        ConfigText{" \t\r\n{\"profile\":\"p\",\"steam_id\":\"1\",\"custom_history_path\":null}\n ",
                   AppConfig{"1", "p", {}}},
        ConfigText{R"({"steam_id":"","profile":"","custom_history_path":"C:\\runs"})", AppConfig{"", "", "C:\\runs"}},
        ConfigText{R"(["1","p"])", AppConfig{"1", "p", {}}},
        ConfigText{R"(["1","p",null])", AppConfig{"1", "p", {}}},
        ConfigText{R"(["","","/x"])", AppConfig{"", "", "/x"}},
        ConfigText{"", std::nullopt, "EOF while parsing a value at line 1 column 0"},
        ConfigText{R"({"steam_id":"1"})", std::nullopt, "missing field `profile` at line 1 column 16"},
        ConfigText{R"({"steam_id":"1","steam_id":"2","profile":"p"})", std::nullopt,
                   "duplicate field `steam_id` at line 1 column 26"},
        ConfigText{R"(["1"])", std::nullopt,
                   "invalid length 1, expected struct AppConfig with 3 elements at line 1 column 5"},
        ConfigText{R"(["1","p",null,4])", std::nullopt, "trailing characters at line 1 column 15"},
        ConfigText{R"({"steam_id":"1","profile":"p"} x)", std::nullopt, "trailing characters at line 1 column 32"},
        ConfigText{R"({"steam_id":1,"profile":"p"})", std::nullopt,
                   "invalid type: integer `1`, expected a string at line 1 column 13"},
        ConfigText{"null", std::nullopt, "invalid type: null, expected struct AppConfig at line 1 column 4"}));

// For the config, no file is a success with an empty optional; for the prefs it is a success with
// default values. Deleting an absent config succeeds too, and not even the folder is created.
TEST(SettingsFiles, MissingFilesReadAsDefaultsAndCreateNothing) {
  Sandbox box;
  auto config = load_config();
  ASSERT_TRUE(config.ok());
  EXPECT_FALSE(config->has_value());
  auto prefs = load_update_prefs();
  ASSERT_TRUE(prefs.ok());
  EXPECT_EQ(*prefs, UpdatePrefs{});
  EXPECT_TRUE(delete_config().ok());
  EXPECT_FALSE(fs::exists(box.app()));
}

TEST(SettingsFiles, PrefsAcceptEmptyFormsAndRefuseOthers) {
  Sandbox box;
  for (const char* empty : {"[]", "{}", "[null, null]", "{\"close_behavior\": null}"}) {
    box.file("zorv/update_prefs.json", empty);
    auto prefs = load_update_prefs();
    ASSERT_TRUE(prefs.ok()) << empty << ": " << prefs.error();
    EXPECT_EQ(*prefs, UpdatePrefs{}) << empty;
  }
  // An array may stop short here: one element fills dismissed_version, whereas the config refuses
  // a lone element with an invalid length.
  box.file("zorv/update_prefs.json", "[\"1.2.0\"]");
  EXPECT_EQ(load_update_prefs()->dismissed_version, "1.2.0");
  // There are only two members, so a third element is already trailing text.
  box.file("zorv/update_prefs.json", "[null,null,null]");
  EXPECT_TRUE(load_update_prefs().error().starts_with("Failed to parse update prefs: trailing characters"));
  box.file("zorv/update_prefs.json", "\"minimize\"");
  EXPECT_EQ(load_update_prefs().error(),
            "Failed to parse update prefs: invalid type: string \"minimize\", expected struct UpdatePrefs at line 1 "
            "column 10");
  // The byte FF never occurs in UTF-8, so this fails with the read prefix and not the parse
  // prefix.
  box.file("zorv/update_prefs.json", "{\"close_behavior\": \"\xFF\"}");
  EXPECT_EQ(load_update_prefs().error(), "Failed to read update prefs: stream did not contain valid UTF-8");
}

// Compares exact bytes: two-space indent, members in declared order, no newline at the end, and
// unset members left out instead of written as null.
TEST(SettingsFiles, WrittenPrettyInDeclaredOrderWithoutUnsetMembers) {
  Sandbox box;
  ASSERT_TRUE(save_config(AppConfig{"7", "profile1", {}}).ok()) << "creates the missing folder";
  EXPECT_EQ(box.config_json(), "{\n  \"steam_id\": \"7\",\n  \"profile\": \"profile1\"\n}");
  // Empty strings are set values and do get written. Backslashes and quotes are escaped, while the
  // two bytes C3 A9 of a non-ASCII letter pass through unchanged.
  ASSERT_TRUE(save_config(AppConfig{"", "", "C:\\Runs\\\xC3\xA9t\xC3\xA9 \"x\""}).ok());
  EXPECT_EQ(box.config_json(),
            "{\n  \"steam_id\": \"\",\n  \"profile\": \"\",\n  \"custom_history_path\": \"C:\\\\Runs\\\\\xC3\xA9t\xC3\xA9 "
            "\\\"x\\\"\"\n}");
  ASSERT_TRUE(save_update_prefs(UpdatePrefs{}).ok());
  EXPECT_EQ(box.prefs_json(), "{}");
  ASSERT_TRUE(save_update_prefs(UpdatePrefs{{}, "quit"}).ok());
  EXPECT_EQ(box.prefs_json(), "{\n  \"close_behavior\": \"quit\"\n}");
  ASSERT_TRUE(save_update_prefs(UpdatePrefs{"2.0", "minimize"}).ok());
  EXPECT_EQ(box.prefs_json(), "{\n  \"dismissed_version\": \"2.0\",\n  \"close_behavior\": \"minimize\"\n}");
  ASSERT_TRUE(delete_config().ok());
  EXPECT_FALSE(fs::exists(box.app() / "config.json"));
}

TEST(SettingsFiles, FolderThatCannotBeCreated) {
  Sandbox box;
  // A plain file occupies the folder's path, so the directory cannot be created, and config and
  // prefs each report this with their own prefix.
  box.file("zorv", "a file where the folder should be");
  EXPECT_TRUE(save_config(AppConfig{"1", "p", {}}).error().starts_with("Failed to create config dir: "));
  EXPECT_TRUE(save_update_prefs(UpdatePrefs{}).error().starts_with("Failed to create prefs dir: "));
  EXPECT_EQ(box.read("zorv"), "a file where the folder should be");
}

TEST(SettingsFiles, EveryOperationNeedsAppData) {
  Sandbox box;
  // Unset, empty and not valid UTF-8 all count as a missing APPDATA and give the same error.
  for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("/tmp/\xFF")}) {
    ScopedEnv unset("APPDATA", value);
    EXPECT_EQ(game_data_root().error(), kAppDataMissing);
    EXPECT_EQ(app_data_dir().error(), kAppDataMissing);
    EXPECT_EQ(load_config().error(), kAppDataMissing);
    EXPECT_EQ(save_config(AppConfig{}).error(), kAppDataMissing);
    EXPECT_EQ(delete_config().error(), kAppDataMissing);
    EXPECT_EQ(load_update_prefs().error(), kAppDataMissing);
    EXPECT_EQ(save_update_prefs(UpdatePrefs{}).error(), kAppDataMissing);
  }
}

TEST(AtomicWrite, ReplacesWholeWithTheGivenModeAndLeavesNoTemporary) {
  Sandbox box;
  box.folder("d");
  const fs::path target = box.root() / "d/file.json";
  // The old content is longer than the new, so overwriting without truncating would leave a
  // visible tail.
  box.file("d/file.json", "an older and much longer content");
  ASSERT_TRUE(write_file_atomically(target, "new", 0600).ok());
  EXPECT_EQ(box.read("d/file.json"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(box.root() / "d"), fs::directory_iterator()), 1);

  // A target that cannot be replaced keeps what it was, and the temporary goes away.
  box.folder("d/dir.json/inside");
  const Status refused = write_file_atomically(box.root() / "d/dir.json", "x", 0644);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "Is a directory");
  // These are file.json and dir.json, without what lies deeper; a leftover temporary would be a
  // third.
  EXPECT_EQ(std::distance(fs::directory_iterator(box.root() / "d"), fs::directory_iterator()), 2);
  // The parent folder is not created by this function, while save_config creates its own when it
  // is missing.
  EXPECT_FALSE(write_file_atomically(box.root() / "missing/file.json", "x", 0644).ok());
}

// The process id of a process that has ended.
long ended_process() {
  // The child must be reaped as well as ended: until waitpid collects it, it stays a zombie whose
  // id still counts as existing.
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stream buffers inherited from the parent, so nothing runs or
  // prints twice.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A temporary is named by a dot, the file name, .tmp-, the writer's process id and a final number,
// as in .config.json.tmp-123-0. It is removed only if the file name is a known one and that
// process has ended.
TEST(AtomicWrite, TemporariesOfEndedWritersAreRemovedAtStart) {
  Sandbox box;
  const std::string dead = std::to_string(ended_process());
  const std::string alive = std::to_string(::getpid());
  struct Entry {
    std::string name;
    bool removed;
  };
  const Entry app_entries[] = {
      {".config.json.tmp-" + dead + "-0", true},
      {".local_storage.json.tmp-" + dead + "-12", true},
      {".update_prefs.json.tmp-" + dead + "-3", true},
      {".config.json.tmp-" + alive + "-0", false},  // a write of a running process
      {".config.json.tmp-1-0", false},             // a process of another user: running
      {".notes.json.tmp-" + dead + "-0", false},    // not a file of ours
      {"config.json.tmp-" + dead + "-0", false},
      {".config.json.tmp-" + dead, false},
      {".config.json.tmp-x-0", false},
      {"config.json", false},
  };
  for (const Entry& entry : app_entries) box.file("zorv/" + entry.name, "{\"sb-token\":\"secret\"}");
  // The file's own name begins with a dot, so its temporary begins with two.
  box.file("com.quarn.zorv/..window-state.json.tmp-" + dead + "-0", "{}");
  box.file("com.quarn.zorv/.window-state.json", "{}");
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it has to be taken off before the test returns. The
  // checks in between are EXPECT, which do not leave early.
  diag::set_sink([&lines](std::string_view line) { lines.emplace_back(line); });

  shell::remove_stale_temporary_files("com.quarn.zorv");

  // Three from the zorv folder and the one for the window state make 4, reported together in one
  // line.
  EXPECT_EQ(lines, std::vector<std::string>{"[zorv] Removed 4 stale temporary file(s) of unfinished writes"});
  for (const Entry& entry : app_entries)
    EXPECT_EQ(fs::exists(box.root() / "zorv" / entry.name), !entry.removed) << entry.name;
  EXPECT_FALSE(fs::exists(box.root() / ("com.quarn.zorv/..window-state.json.tmp-" + dead + "-0")));
  EXPECT_TRUE(fs::exists(box.root() / "com.quarn.zorv/.window-state.json"));

  // Nothing to clean, or nowhere to look, is no failure and writes nothing.
  lines.clear();
  shell::remove_stale_temporary_files("com.quarn.zorv");
  // Declared after box, so it is destroyed first and hands back the sandbox's APPDATA before box
  // restores the original.
  ScopedEnv unset("APPDATA", std::nullopt);
  shell::remove_stale_temporary_files("com.quarn.zorv");
  EXPECT_TRUE(lines.empty());
  diag::set_sink({});
}

}  // namespace
}  // namespace zorv::settings::testing
