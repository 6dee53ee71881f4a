/*
 * Answers the dialog and opener commands from stored state in place of a desktop. The test
 * commands set the dialog answers and read back what the opener commands recorded, so a test sets
 * an answer, lets the page act and then asks what was opened. The state has no lock and relies on
 * every call running on the same thread. The registered callbacks capture `this`, so the object
 * must outlive the registry.
 */
#include "platform/http/devserver_doubles.hpp"

#include <filesystem>

#include "core/json/json.hpp"
#include "core/shell/dialog_options.hpp"
#include "core/shell/opener.hpp"

namespace zorv::http {
namespace {

constexpr std::string_view kSetDialogAnswer = "devserver:set_dialog_answer";
constexpr std::string_view kOpened = "devserver:opened";

json::Value strings(const std::vector<std::string>& items) {
  json::Array array;
  for (const auto& item : items) array.emplace_back(item);
  return json::Value(std::move(array));
}

}  // namespace

void ShellDoubles::register_commands(shell::PluginRegistry& registry) {
  registry.add_async("plugin:dialog|open",
                     [this](const json::Value& args, const shell::Call&, shell::PluginReply reply) {
                       auto options = shell::read_open_options(args);
                       if (!options) return reply(fail(options.error()));
                       // With the path set to "/tmp/x" the list holds that one entry; with no path
                       // it stays empty, which `open_answer` receives as a cancelled dialog.
                       std::vector<std::string> chosen;
                       if (dialog_path_) chosen.push_back(*dialog_path_);
                       reply(shell::open_answer(*options, chosen));
                     });
  registry.add_async("plugin:dialog|save",
                     [this](const json::Value& args, const shell::Call&, shell::PluginReply reply) {
                       auto options = shell::read_save_options(args);
                       if (!options) return reply(fail(options.error()));
                       // A cancelled save answers JSON null.
                       reply(dialog_path_ ? json::Value(*dialog_path_) : json::Value());
                     });
  registry.add_async("plugin:dialog|message",
                     [this](const json::Value& args, const shell::Call&, shell::PluginReply reply) {
                       auto options = shell::read_message_options(args);
                       if (!options) return reply(fail(options.error()));
                       reply(json::Value(confirmed_));
                     });
  registry.add("plugin:opener|open_url", [this](const json::Value& args, const shell::Call&) -> Result<json::Value> {
    // The address is checked against the access list first, so a refused one is never recorded.
    auto url = shell::read_open_url(args, access_);
    if (!url) return fail(url.error());
    urls_.push_back(std::move(*url));
    return json::Value();
  });
  registry.add("plugin:opener|reveal_item_in_dir",
               [this](const json::Value& args, const shell::Call&) -> Result<json::Value> {
                 auto paths = shell::read_reveal_paths(args);
                 if (!paths) return fail(paths.error());
                 // The error code overload does not throw on a filesystem error; it returns false,
                 // and the path is reported as missing.
                 std::error_code error;
                 // Every path is checked before any folder is recorded, so one missing path leaves
                 // `folders_` unchanged.
                 for (const auto& path : *paths)
                   if (!std::filesystem::exists(path, error)) return fail("path does not exist: " + path);
                 for (auto& folder : shell::folders_to_reveal(*paths)) folders_.push_back(std::move(folder));
                 return json::Value();
               });
}

std::optional<shell::Answer> ShellDoubles::handle_test_command(const shell::Call& call) {
  if (call.name != kSetDialogAnswer && call.name != kOpened) return std::nullopt;
  // Static, because `args` below may refer to it.
  static const json::Value kEmpty = json::Object{};
  // A raw byte payload counts as an empty object, which makes `set_dialog_answer` a call that
  // changes nothing.
  const json::Value& args =
      std::holds_alternative<json::Value>(call.payload) ? std::get<json::Value>(call.payload) : kEmpty;
  Result<json::Value> result = call.name == kOpened ? opened() : set_dialog_answer(args);
  if (!result) return shell::Answer::reject(result.error());
  return shell::Answer::success(json::write_compact(*result));
}

Result<json::Value> ShellDoubles::set_dialog_answer(const json::Value& args) {
  const json::Value* path = args.find("path");
  const json::Value* confirmed = args.find("confirmed");
  // Both arguments are checked before either is stored, so a bad `confirmed` does not leave a new
  // path behind.
  if (path != nullptr && !path->is_null() && !path->is_string())
    return fail("invalid args `path` for command `set_dialog_answer`: expected a string or null");
  if (confirmed != nullptr && !confirmed->is_bool())
    return fail("invalid args `confirmed` for command `set_dialog_answer`: expected a boolean");
  // A missing key keeps the earlier answer, while an explicit null clears it: {"confirmed": false}
  // changes only the message answer, {"path": null} makes later dialogs count as cancelled.
  if (path != nullptr) dialog_path_ = path->is_string() ? std::optional<std::string>(path->as_string()) : std::nullopt;
  if (confirmed != nullptr) confirmed_ = confirmed->as_bool();
  return json::Value();
}

// Reading does not clear the lists, so a later call repeats the earlier entries.
Result<json::Value> ShellDoubles::opened() const {
  json::Object answer;
  answer.emplace("urls", strings(urls_));
  answer.emplace("folders", strings(folders_));
  return json::Value(std::move(answer));
}

}  // namespace zorv::http
