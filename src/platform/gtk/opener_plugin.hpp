#pragma once
// "plugin:opener|open_url" and "reveal_item_in_dir": addresses inside the opener's scope
// and folders go to the desktop's default handler, started without a shell.
#include "core/shell/plugins.hpp"

namespace zorv::gtk {

class AppHost;

void register_opener_plugin(shell::PluginRegistry& registry, AppHost& host);

}  // namespace zorv::gtk
