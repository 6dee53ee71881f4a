// The local-data commands through the router: the preference sequence on update_prefs.json,
// the data export, the run folder's description, the export file and the storage mirror.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/json/json.hpp"
#include "sandbox.hpp"

namespace zorv::settings::testing {
namespace {

// One call in a running sequence. The steps share a sandbox, so the file expected after a step
// depends on those before it, and inserting or moving one changes the expectations that follow.
struct Step {
  std::string command;
  std::string payload;  // JSON text
  std::string answer;
  std::optional<std::string> file;  // update_prefs.json afterwards; none: absent
};

TEST(Preferences, EachSetterKeepsTheOtherField) {
  Sandbox box;
  const Step steps[] = {
      {"get_close_behavior", "{}", "null", std::nullopt},
      {"get_dismissed_version", "{}", "null", std::nullopt},
      {"set_close_behavior", R"({"behavior":"minimize"})", "null", "{\n  \"close_behavior\": \"minimize\"\n}"},
      {"get_close_behavior", "{}", R"("minimize")", "{\n  \"close_behavior\": \"minimize\"\n}"},
      {"set_dismissed_version", R"({"version":"0.80.0"})", "null",
       "{\n  \"dismissed_version\": \"0.80.0\",\n  \"close_behavior\": \"minimize\"\n}"},
      {"get_dismissed_version", "{}", R"("0.80.0")",
       "{\n  \"dismissed_version\": \"0.80.0\",\n  \"close_behavior\": \"minimize\"\n}"},
      {"set_close_behavior", R"({"behavior":null})", "null", "{\n  \"dismissed_version\": \"0.80.0\"\n}"},
      {"set_close_behavior", R"({"behavior":"sideways \u00e9"})", "null",
       "{\n  \"dismissed_version\": \"0.80.0\",\n  \"close_behavior\": \"sideways \xC3\xA9\"\n}"},
      {"get_close_behavior", "{}", "\"sideways \xC3\xA9\"",
       "{\n  \"dismissed_version\": \"0.80.0\",\n  \"close_behavior\": \"sideways \xC3\xA9\"\n}"},
      {"set_close_behavior", "{}", "null", "{\n  \"dismissed_version\": \"0.80.0\"\n}"},
      {"clear_dismissed_version", "{}", "null", "{}"},
      {"get_dismissed_version", "{}", "null", "{}"},
  };
  for (const Step& step : steps) {
    const shell::Answer answer = box.call(step.command, *json::parse(step.payload));
    EXPECT_TRUE(answer.ok) << step.command << " " << step.payload;
    EXPECT_EQ(answer.json, step.answer) << step.command << " " << step.payload;
    EXPECT_EQ(box.prefs_json(), step.file) << step.command << " " << step.payload;
  }
}

// Unlike the getters, clearing writes even when there is nothing to clear.
TEST(Preferences, ClearingCreatesTheFile) {
  Sandbox box;
  EXPECT_TRUE(box.call("clear_dismissed_version").ok);
  EXPECT_EQ(box.prefs_json(), "{}");
}

TEST(Preferences, DamagedFileFailsEveryCommandAndStays) {
  Sandbox box;
  // Valid JSON of the wrong kind, as close_behavior has to be text. The commands for
  // dismissed_version fail too, because the file is read as a whole before one field is used or
  // changed. A setter that started afresh instead would wipe out the stored values.
  box.file("zorv/update_prefs.json", "{\"close_behavior\": 5}");
  const auto before = box.snapshot();
  for (const auto& [command, payload] : std::vector<std::pair<std::string, json::Value>>{
           {"get_close_behavior", json::Object{}},
           {"get_dismissed_version", json::Object{}},
           {"set_close_behavior", json::Object{{"behavior", "quit"}}},
           {"set_dismissed_version", json::Object{{"version", "1"}}},
           {"clear_dismissed_version", json::Object{}},
           {"export_local_data", json::Object{}}}) {
    const shell::Answer answer = box.call(command, payload);
    EXPECT_FALSE(answer.ok) << command;
    EXPECT_TRUE(answer.json.starts_with(R"("Failed to parse update prefs: invalid type: integer `5`)"))
        << command << ": " << answer.json;
  }
  EXPECT_EQ(box.snapshot(), before);
}

TEST(Export, SnapshotOfBothFiles) {
  Sandbox box;
  // The two missing files are exported differently: null for the configuration, an empty object
  // for the preferences.
  EXPECT_EQ(box.call("export_local_data").json, R"({"config":null,"update_prefs":{}})");
  // The list form again, its third item being the custom folder. The export writes it out as an
  // object with field names.
  box.file("zorv/config.json", R"(["","","/runs"])");
  box.file("zorv/update_prefs.json", R"({"close_behavior":"quit"})");
  EXPECT_EQ(box.call("export_local_data").json,
            R"({"config":{"steam_id":"","profile":"","custom_history_path":"/runs"},)"
            R"("update_prefs":{"close_behavior":"quit"}})");
  // The preferences are still readable at this point, but one damaged file fails the whole export,
  // so no partial snapshot is handed out.
  box.file("zorv/config.json", "{");
  EXPECT_TRUE(box.call("export_local_data").json.starts_with(R"("Failed to parse config: )"));
}

TEST(Export, WriteExportFileWritesExactlyTheContent) {
  Sandbox box;
  const fs::path target = box.root() / "export.json";
  // Longer than the new content, so a write that did not cut the file first would leave a tail of
  // the old text.
  box.file("export.json", "a longer earlier content");
  const shell::Answer written =
      box.call("write_export_file", json::Object{{"path", target.string()}, {"content", "{\"\xC3\xA9\":1}"}});
  EXPECT_EQ(written.json, "null");
  EXPECT_EQ(box.read("export.json"), "{\"\xC3\xA9\":1}");

  // Missing parent folders are not created; the answer carries the system's own error text.
  const fs::path nowhere = box.root() / "no/such/folder/export.json";
  const shell::Answer refused =
      box.call("write_export_file", json::Object{{"path", nowhere.string()}, {"content", "x"}});
  EXPECT_EQ(refused.json, json_string("Failed to write export file: No such file or directory"));
  EXPECT_FALSE(fs::exists(box.root() / "no"));
}

TEST(RunDirectoryInfo, DescribesTheStoredRunFolder) {
  Sandbox box;
  // Without a stored configuration there is no folder to describe, so this is an error and not a
  // count of 0.
  EXPECT_EQ(box.call("get_run_directory_info").json,
            json_string("No configuration found. Please run initialization first."));

  box.account("1", {"profile1"});
  box.file("zorv/config.json", R"({"steam_id":"1","profile":"profile1"})");
  const std::string history = (box.game() / "steam/1/profile1/saves/history").string();
  EXPECT_EQ(box.call("get_run_directory_info").json, R"({"path":")" + history + R"(","file_count":0})");

  const std::string dir = "SlayTheSpire2/steam/1/profile1/saves/history/";
  // The count of 3 comes from 2.run, 10.run and the folder 3.run added below. The name 1.RUN
  // differs in case, .run has no extension, the others end differently, and deeper/4.run is not a
  // direct entry.
  for (const char* name : {"2.run", "10.run", "1.RUN", "notes.txt", ".run", "5.run.backup", "x.corrupt"})
    box.file(dir + name, "{}");
  box.folder(dir + "3.run");
  box.file(dir + "deeper/4.run", "{}");
  EXPECT_EQ(box.call("get_run_directory_info").json, R"({"path":")" + history + R"(","file_count":3})");

  // This profile was not created. A missing history folder is an error, while the empty one above
  // gave a count of 0.
  box.file("zorv/config.json", R"({"steam_id":"1","profile":"profile2"})");
  EXPECT_EQ(box.call("get_run_directory_info").json,
            json_string("History directory not found: " + (box.game() / "steam/1/profile2/saves/history").string()));

  // A plain file passes the test for existence and fails once its entries are listed, hence the
  // reading message and not the one for a missing folder.
  box.file("plain.txt", "x");
  box.file("zorv/config.json", R"({"steam_id":"","profile":"","custom_history_path":")" +
                                   (box.root() / "plain.txt").string() + "\"}");
  EXPECT_EQ(box.call("get_run_directory_info").json,
            json_string("Failed to read history dir: Not a directory"));
}

TEST(LocalStorage, RoundTripReplacesTheWholeFile) {
  Sandbox box;
  EXPECT_EQ(box.call("load_local_storage").json, "{}");
  // Loading must not create the settings folder as a side effect.
  EXPECT_FALSE(fs::exists(box.app()));

  // The keys are given out of order and appear sorted in the file. The token value mixes a quote,
  // a backslash, a line break and a non-ASCII letter: the first three must be escaped, while the
  // letter stays as its two UTF-8 bytes.
  const json::Value data = json::Object{{"zorv_language", "fr"}, {"sb-token", "a\"b\\c\n\xC3\xA9"}, {"zorv_x", ""}};
  EXPECT_EQ(box.call("save_local_storage", json::Object{{"data", data}}).json, "null");
  EXPECT_EQ(box.read("zorv/local_storage.json"),
            "{\n  \"sb-token\": \"a\\\"b\\\\c\\n\xC3\xA9\",\n  \"zorv_language\": \"fr\",\n  \"zorv_x\": \"\"\n}");
  struct stat info {};
  ASSERT_EQ(::stat((box.app() / "local_storage.json").c_str(), &info), 0);
  // The mask 0777 removes the file type bits from st_mode. What remains, 0600, lets the owner read
  // and write and gives group and others no access to the stored values.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(box.call("load_local_storage").json, json::write_compact(data));

  // The earlier keys must disappear: a save replaces the stored map and does not merge into it.
  EXPECT_EQ(box.call("save_local_storage", json::Object{{"data", json::Object{}}}).json, "null");
  EXPECT_EQ(box.read("zorv/local_storage.json"), "{}");
  EXPECT_EQ(box.call("load_local_storage").json, "{}");
}

TEST(LocalStorage, ReadingRules) {
  Sandbox box;
  struct Case {
    std::string text;
    std::string answer;  // a trailing "*" makes it a prefix
  };
  // A repeated key keeps its last value and outer white space is accepted, but further text after
  // the map is not. An empty file is an error, although a missing one loads as {}. The byte C0
  // cannot occur in valid UTF-8, so that row fails while reading, with a different message from
  // the parse errors.
  for (const Case& c : {
           Case{" {\"a\":\"1\",\"a\":\"2\"}\n", R"({"a":"2"})"},
           Case{"{\"a\":5}", R"("Failed to parse backup: invalid type: integer `5`, expected a string*)"},
           Case{"{\"a\":null}", R"("Failed to parse backup: invalid type: null, expected a string*)"},
           Case{"[\"a\"]", R"("Failed to parse backup: invalid type: sequence, expected a map*)"},
           Case{"{} x", R"("Failed to parse backup: trailing characters*)"},
           Case{"", R"("Failed to parse backup: EOF while parsing*)"},
           Case{"{\"a\":\"\xC0\"}", R"("Failed to read backup: stream did not contain valid UTF-8")"},
       }) {
    box.file("zorv/local_storage.json", c.text);
    const std::string answer = box.call("load_local_storage").json;
    if (c.answer.ends_with('*'))
      EXPECT_TRUE(answer.starts_with(c.answer.substr(0, c.answer.size() - 1))) << c.text << ": " << answer;
    else
      EXPECT_EQ(answer, c.answer) << c.text;
    EXPECT_EQ(box.read("zorv/local_storage.json"), c.text) << "never repaired";
  }
  // The file has to go before a folder can take its name. Reading and writing then fail
  // separately, each with its own message.
  fs::remove(box.app() / "local_storage.json");
  box.folder("zorv/local_storage.json");
  EXPECT_TRUE(box.call("load_local_storage").json.starts_with(R"("Failed to read backup: Is a directory)"));
  EXPECT_TRUE(box.call("save_local_storage", json::Object{{"data", json::Object{}}})
                  .json.starts_with(R"("Failed to write backup: )"));
}

TEST(LocalStorage, FolderThatCannotBeCreated) {
  Sandbox box;
  // A plain file occupies the name of the settings folder, so the save fails while creating the
  // folder, before it gets to local_storage.json.
  box.file("zorv", "x");
  EXPECT_TRUE(box.call("save_local_storage", json::Object{{"data", json::Object{}}})
                  .json.starts_with(R"("Failed to create dir: )"));
}

}  // namespace
}  // namespace zorv::settings::testing
