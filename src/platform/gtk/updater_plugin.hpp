#pragma once
// "plugin:updater|..." in the window host: the core updater, its network work on worker
// threads so the main loop keeps running, each answer delivered on the main loop.
#include "core/shell/plugins.hpp"

namespace zorv::gtk {

class AppHost;

// Needs the host's context (the updater settings), so it comes after set_context.
void register_updater_plugin(shell::PluginRegistry& registry, const AppHost& host);

}  // namespace zorv::gtk
