#pragma once
// The window-state file in the GTK host: the placement a window opens with, the geometry a
// window had while it was neither maximized nor full screen, the save in the exit pipeline
// and the "plugin:window-state|..." commands.
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "core/shell/plugins.hpp"
#include "core/shell/window_state.hpp"
#include "core/util/result.hpp"

namespace zorv::gtk {

class AppHost;

// `base` with the persisted entry of window `label` in place. A file that cannot be read
// costs one diagnostic line and leaves `base` as it is.
shell::WindowPlacement restored_placement(const std::string& identifier, const std::string& label,
                                          shell::WindowPlacement base);

// Follows the window's normal geometry from now on, starting from `placement`.
void track_window_geometry(GtkWindow* window, const shell::WindowPlacement& placement);

// Writes the properties `flags` covers of every window of the host, keeping the entries of
// windows that are not open.
Status save_window_states(AppHost& host, std::uint32_t flags);

void register_window_state_plugin(shell::PluginRegistry& registry, AppHost& host);

}  // namespace zorv::gtk
