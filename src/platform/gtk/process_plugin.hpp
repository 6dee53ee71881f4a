#pragma once
// "plugin:process|exit" and "restart", and "plugin:resources|close".
#include "core/shell/plugins.hpp"

namespace zorv::gtk {

class AppHost;

void register_process_plugin(shell::PluginRegistry& registry, AppHost& host);

}  // namespace zorv::gtk
