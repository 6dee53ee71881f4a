#pragma once
// "plugin:window|..." for the frameless title bar: the window operations the frontend
// draws buttons for, and the "zorv://resize" event it follows the maximize state by.
#include <gtk/gtk.h>

#include "core/shell/plugins.hpp"

namespace zorv::gtk {

class AppHost;

void register_window_plugin(shell::PluginRegistry& registry, AppHost& host);

// Connects the signals that make a window report its size and maximize changes.
void watch_window_resizes(GtkWindow* window, AppHost& host);

}  // namespace zorv::gtk
