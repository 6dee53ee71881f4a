#include "platform/http/devserver_doubles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/context/access_list.hpp"
#include "core/json/json.hpp"
#include "core/shell/router.hpp"

namespace zorv::http {
namespace {

// The doubles as the devserver reaches them: its own test commands first, then the router
// with the compiled-in access list.
class DevserverDoublesTest : public ::testing::Test {
 protected:
  // The body runs after the members are initialised, so router_ has already been built on plugins_
  // when the commands are registered.
  DevserverDoublesTest() { doubles_.register_commands(plugins_); }

  // The parse result is dereferenced unchecked, so args must be valid JSON. Only a test that
  // depends on the access list needs to pass another window.
  shell::Answer call(std::string name, std::string_view args = "{}", std::string window = "main") {
    shell::Call c{std::move(name), *json::parse(args), nullptr, std::move(window), true};
    if (auto answer = doubles_.handle_test_command(c)) return *answer;
    return router_.handle(c);
  }

  // Declaration order matters: doubles_ and router_ are initialised from access_, and router_ also
  // from plugins_, so both must come first.
  context::CommandAccessList access_ = context::make_command_access_list();
  shell::PluginRegistry plugins_;
  ShellDoubles doubles_{access_};
  shell::Router router_{plugins_, nullptr, access_};
};

TEST_F(DevserverDoublesTest, DialogsAnswerWhatTheTestSet) {
  // Nothing set: the user cancelled.
  EXPECT_EQ(call("plugin:dialog|open", R"({"options":{"directory":true}})").json, "null");
  EXPECT_EQ(call("plugin:dialog|save", R"({"options":{"defaultPath":"export.json"}})").json, "null");

  // One answer serves several dialogs: the three calls below all return this path without setting
  // it again.
  EXPECT_EQ(call("devserver:set_dialog_answer", R"({"path":"/tmp/zorv runs"})").json, "null");
  EXPECT_EQ(call("plugin:dialog|open", R"({"options":{"directory":true}})").json, R"("/tmp/zorv runs")");
  // With multiple set, the same single path comes back wrapped in an array.
  EXPECT_EQ(call("plugin:dialog|open", R"({"options":{"multiple":true}})").json, R"(["/tmp/zorv runs"])");
  EXPECT_EQ(call("plugin:dialog|save", R"({"options":{"filters":[{"name":"JSON","extensions":["json"]}]}})").json,
            R"("/tmp/zorv runs")");

  // A null path brings back the cancelled state.
  call("devserver:set_dialog_answer", R"({"path":null})");
  EXPECT_EQ(call("plugin:dialog|save", "{}").json, "null");

  // Confirmation is separate from the path: it is true until set, even though the path is now
  // null.
  EXPECT_EQ(call("plugin:dialog|message", R"({"message":"Sure?"})").json, "true");
  call("devserver:set_dialog_answer", R"({"confirmed":false})");
  EXPECT_EQ(call("plugin:dialog|message", R"({"message":"Sure?"})").json, "false");
}

TEST_F(DevserverDoublesTest, DialogArgumentsAreCheckedAsInTheWindow) {
  // With a path set, a failure below comes from the arguments and not from a cancelled dialog.
  call("devserver:set_dialog_answer", R"({"path":"/tmp/x"})");
  shell::Answer bad = call("plugin:dialog|open", R"({"options":{"directory":1}})");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.json, R"("invalid args `directory` for command `open`: expected a boolean")");
  EXPECT_FALSE(call("plugin:dialog|message", "{}").ok);
  EXPECT_FALSE(call("devserver:set_dialog_answer", R"({"path":3})").ok);
  EXPECT_FALSE(call("devserver:set_dialog_answer", R"({"confirmed":"no"})").ok);
}

TEST_F(DevserverDoublesTest, OpenUrlRecordsOnlyAdmittedAddresses) {
  EXPECT_TRUE(call("plugin:opener|open_url", R"({"url":"https://example.com/p?q=1#f"})").ok);
  EXPECT_TRUE(call("plugin:opener|open_url", R"({"url":"mailto:a@example.com"})").ok);

  shell::Answer refused = call("plugin:opener|open_url", R"({"url":"file:///etc/passwd"})");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.json, R"("Not allowed to open url file:///etc/passwd")");
  // An https address is admitted from the main window above, so here it is the window that gets
  // refused.
  shell::Answer other_window = call("plugin:opener|open_url", R"({"url":"https://example.com"})", "settings");
  EXPECT_EQ(other_window.json, R"("Command plugin:opener|open_url not allowed by ACL")");

  // Addresses appear in call order, and neither refused call left an entry.
  EXPECT_EQ(call("devserver:opened").json, R"({"folders":[],"urls":["https://example.com/p?q=1#f","mailto:a@example.com"]})");
}

TEST_F(DevserverDoublesTest, RevealRecordsTheFolderOfAnExistingItem) {
  const auto folder = std::filesystem::temp_directory_path() / "zorv-doubles-test";
  std::filesystem::create_directories(folder);
  const auto file = folder / "run.json";
  // The temporary stream closes at the end of this statement, so the file exists before the reveal
  // looks for it.
  std::ofstream(file) << "{}";

  json::Object args;
  // Building the arguments as a JSON value escapes whatever characters the temporary path holds.
  args.emplace("paths", json::Array{json::Value(file.string())});
  EXPECT_TRUE(call("plugin:opener|reveal_item_in_dir", json::write_compact(json::Value(args))).ok);
  shell::Answer missing = call("plugin:opener|reveal_item_in_dir", R"({"paths":["/no/such/zorv/item"]})");
  EXPECT_EQ(missing.json, R"("path does not exist: /no/such/zorv/item")");
  // The window never offers the opener's open_path.
  EXPECT_EQ(call("plugin:opener|open_path", R"({"path":"/tmp"})").json,
            R"("Command plugin:opener|open_path not allowed by ACL")");

  // What is recorded is the parent folder, not run.json, and the two failed calls add nothing.
  EXPECT_EQ(call("devserver:opened").json, R"({"folders":[")" + folder.string() + R"("],"urls":[]})");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zorv::http
