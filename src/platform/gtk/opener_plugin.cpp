/*
 * Checks what a page asks to open, then starts one desktop handler process for the address or for
 * each folder. Both commands go through launch_default_handler, whose success means only that the
 * process started, not that anything opened. The open_url handler keeps a reference to the host,
 * so the host must outlive the registered commands.
 */
#include "platform/gtk/opener_plugin.hpp"

#include <glib.h>

#include <string>
#include <vector>

#include "core/shell/opener.hpp"
#include "platform/gtk/app_host.hpp"

namespace zorv::gtk {
namespace {

// Starts the default handler for `target` and returns at once; GLib reaps the child.
Status launch_default_handler(std::string_view target) {
  auto argv = shell::default_handler_argv(target);
  if (!argv) return fail(argv.error());
  std::vector<char*> raw;
  // The pointers refer into the strings of argv, which must stay alive and unchanged until the
  // spawn; the null entry ends the list.
  for (auto& arg : *argv) raw.push_back(arg.data());
  raw.push_back(nullptr);
  GError* error = nullptr;
  if (g_spawn_async(nullptr, raw.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error) == FALSE) {
    std::string message = "failed to open " + std::string(target) + ": " + (error != nullptr ? error->message : "");
    g_clear_error(&error);
    return fail(message);
  }
  return ok_status();
}

Result<json::Value> open_url(AppHost& host, const json::Value& args) {
  // The access rules are read at each call, so the command can be registered before the host has
  // its context, as run() does.
  auto url = shell::read_open_url(args, host.context().access);
  if (!url) return fail(url.error());
  if (auto launched = launch_default_handler(*url); !launched) return fail(launched.error());
  return json::Value();
}

Result<json::Value> reveal_item_in_dir(const json::Value& args) {
  auto paths = shell::read_reveal_paths(args);
  if (!paths) return fail(paths.error());
  // Every path is checked before the first folder opens, so one missing path means nothing is
  // opened. A launch that fails later leaves the folders already opened as they are.
  for (const auto& path : *paths)
    if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS) == FALSE) return fail("path does not exist: " + path);
  for (const auto& folder : shell::folders_to_reveal(*paths))
    if (auto launched = launch_default_handler(folder); !launched) return fail(launched.error());
  return json::Value();
}

}  // namespace

void register_opener_plugin(shell::PluginRegistry& registry, AppHost& host) {
  registry.add("plugin:opener|open_url",
               [&host](const json::Value& args, const shell::Call&) { return open_url(host, args); });
  registry.add("plugin:opener|reveal_item_in_dir",
               [](const json::Value& args, const shell::Call&) { return reveal_item_in_dir(args); });
}

}  // namespace zorv::gtk
