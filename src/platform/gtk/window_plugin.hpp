#pragma once
// "plugin:window|..." for the frameless title bar: the window operations the frontend
// draws buttons for, and the "zorv://resize" event it follows the maximize state by.
#include <gtk/gtk.h>

#include "core/shell/plugins.hpp"

namespace zorv::gtk {

class AppHost;

void register_window_plugin(shell::PluginRegistry& registry, AppHost& host);

class AppWindow;

// Connects the signals that make a window report its size and maximize changes and keep
// the last button press on its view for start_dragging.
void watch_window(AppWindow& window, AppHost& host);

}  // namespace zorv::gtk
