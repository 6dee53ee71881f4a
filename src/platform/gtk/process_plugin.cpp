#include "platform/gtk/process_plugin.hpp"

#include <cstdint>
#include <limits>

#include "core/shell/app_handle.hpp"
#include "platform/gtk/app_host.hpp"
#include "platform/gtk/plugin_args.hpp"

namespace zorv::gtk {

void register_process_plugin(shell::PluginRegistry& registry, AppHost& host) {
  // An exit asked for by the page is an exit request like any other: the exit guard lets
  // it through only once the application has decided to quit, and the page gets its
  // answer either way.
  registry.add("plugin:process|exit", [&host](const json::Value&, const shell::Call& call) -> Result<json::Value> {
    auto code = integer_arg(call, "exit", "code", std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max());
    if (!code) return fail(code.error());
    host.handle_exit_request(static_cast<int>(*code));
    return json::Value();
  });
  // Never refused: the exit pipeline starts the executable again with the same arguments.
  registry.add("plugin:process|restart", [&host](const json::Value&, const shell::Call&) -> Result<json::Value> {
    host.handle_exit_request(shell::kRestartExitCode);
    return json::Value();
  });
  // The page's bridge script sends this when it drops a resource handle. The host hands
  // out no resource handles (no command answers with one), so there is nothing to
  // release; any handle number is accepted so a page never sees a failure for cleanup.
  registry.add("plugin:resources|close", [](const json::Value&, const shell::Call& call) -> Result<json::Value> {
    auto rid = integer_arg(call, "close", "rid", 0, std::numeric_limits<std::uint32_t>::max());
    if (!rid) return fail(rid.error());
    return json::Value();
  });
}

}  // namespace zorv::gtk
