#pragma once
// The window shell's own commands as the devserver offers them. The event, app and updater
// plugins are the shared core ones (the updater's network work runs in place, holding the
// loop until it finishes, as every devserver call does); the commands that need a real
// desktop are the test doubles of `ShellDoubles` (devserver_doubles.hpp), which tests
// steer over HTTP with the token:
//
//   POST /ipc/devserver:set_dialog_answer  {"path": "/tmp/x"}   what the next dialogs answer
//   POST /ipc/plugin:dialog|open           {"options": {...}}   -> "/tmp/x"
//   POST /ipc/plugin:opener|open_url       {"url": "https://…"} recorded when in scope
//   POST /ipc/devserver:opened                                  -> {"urls": [...], "folders": [...]}
//
// The "devserver:" commands exist only here; the window host answers them "not found".
#include "core/context/app_context.hpp"
#include "core/shell/events.hpp"
#include "core/shell/plugins.hpp"
#include "platform/http/devserver_doubles.hpp"

namespace zorv::http {

// `doubles` must outlive the registry.
void register_devserver_plugins(shell::PluginRegistry& registry, shell::EventListeners& listeners,
                                const context::AppContext& app_context, ShellDoubles& doubles);

}  // namespace zorv::http
