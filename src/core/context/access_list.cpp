/*
 * Builds the shell's command authority from compiled-in constants, so nothing is parsed and no
 * error can be returned. The manifests come first, then each row of a constant table becomes a map
 * entry holding copies of one main-window resolution, and last the opener plugin gets its address
 * scope. The deny list and the scopes by id are left empty. The caller receives a plain value of
 * its own, and building it again gives an equal one as long as make_manifests does.
 */
#include "core/context/access_list.hpp"

namespace zorv::context {

namespace {

// What the application's capability resolves to against the manifests, written out so that
// start-up reads constants only. Every resolution is bound to our own pages in window
// "main"; is_maximized is granted both by the window default set and on its own.
struct ResolvedKey {
  // The complete map key, plugin and command joined by a bar. It views a string literal, which
  // lives as long as the program.
  std::string_view key;
  // How many equal resolutions the key receives. Keep it at 1 or more: a 0 would still create the
  // key, but with an empty vector behind it.
  std::size_t resolutions;
};

// Rows stand in ascending byte order, which the insertion below relies on for speed:
// "window-state|" comes before "window|" because "-" sorts below "|". Keys must also be unique,
// since the map would silently drop a second row and its count.
constexpr ResolvedKey kAllowList[] = {
    {"plugin:app|bundle_type", 1},
    {"plugin:app|identifier", 1},
    {"plugin:app|name", 1},
    {"plugin:app|register_listener", 1},
    {"plugin:app|remove_listener", 1},
    {"plugin:app|shell_version", 1},
    {"plugin:app|version", 1},
    {"plugin:dialog|message", 1},
    {"plugin:dialog|open", 1},
    {"plugin:dialog|save", 1},
    {"plugin:event|emit", 1},
    {"plugin:event|emit_to", 1},
    {"plugin:event|listen", 1},
    {"plugin:event|unlisten", 1},
    {"plugin:image|from_bytes", 1},
    {"plugin:image|from_path", 1},
    {"plugin:image|new", 1},
    {"plugin:image|rgba", 1},
    {"plugin:image|size", 1},
    {"plugin:menu|append", 1},
    {"plugin:menu|create_default", 1},
    {"plugin:menu|get", 1},
    {"plugin:menu|insert", 1},
    {"plugin:menu|is_checked", 1},
    {"plugin:menu|is_enabled", 1},
    {"plugin:menu|items", 1},
    {"plugin:menu|new", 1},
    {"plugin:menu|popup", 1},
    {"plugin:menu|prepend", 1},
    {"plugin:menu|remove", 1},
    {"plugin:menu|remove_at", 1},
    {"plugin:menu|set_accelerator", 1},
    {"plugin:menu|set_as_app_menu", 1},
    {"plugin:menu|set_as_help_menu_for_nsapp", 1},
    {"plugin:menu|set_as_window_menu", 1},
    {"plugin:menu|set_as_windows_menu_for_nsapp", 1},
    {"plugin:menu|set_checked", 1},
    {"plugin:menu|set_enabled", 1},
    {"plugin:menu|set_icon", 1},
    {"plugin:menu|set_text", 1},
    {"plugin:menu|text", 1},
    {"plugin:opener|open_url", 1},
    {"plugin:opener|reveal_item_in_dir", 1},
    {"plugin:path|basename", 1},
    {"plugin:path|dirname", 1},
    {"plugin:path|extname", 1},
    {"plugin:path|is_absolute", 1},
    {"plugin:path|join", 1},
    {"plugin:path|normalize", 1},
    {"plugin:path|resolve", 1},
    {"plugin:path|resolve_directory", 1},
    {"plugin:process|exit", 1},
    {"plugin:process|restart", 1},
    {"plugin:resources|close", 1},
    {"plugin:tray|get_by_id", 1},
    {"plugin:tray|new", 1},
    {"plugin:tray|remove_by_id", 1},
    {"plugin:tray|set_icon", 1},
    {"plugin:tray|set_icon_as_template", 1},
    {"plugin:tray|set_menu", 1},
    {"plugin:tray|set_show_menu_on_left_click", 1},
    {"plugin:tray|set_temp_dir_path", 1},
    {"plugin:tray|set_title", 1},
    {"plugin:tray|set_tooltip", 1},
    {"plugin:tray|set_visible", 1},
    {"plugin:updater|check", 1},
    {"plugin:updater|download", 1},
    {"plugin:updater|download_and_install", 1},
    {"plugin:updater|install", 1},
    {"plugin:webview|get_all_webviews", 1},
    {"plugin:webview|internal_toggle_devtools", 1},
    {"plugin:webview|webview_position", 1},
    {"plugin:webview|webview_size", 1},
    {"plugin:window-state|filename", 1},
    {"plugin:window-state|restore_state", 1},
    {"plugin:window-state|save_window_state", 1},
    {"plugin:window|available_monitors", 1},
    {"plugin:window|close", 1},
    {"plugin:window|current_monitor", 1},
    {"plugin:window|cursor_position", 1},
    {"plugin:window|get_all_windows", 1},
    {"plugin:window|hide", 1},
    {"plugin:window|inner_position", 1},
    {"plugin:window|inner_size", 1},
    {"plugin:window|internal_toggle_maximize", 1},
    {"plugin:window|is_always_on_top", 1},
    {"plugin:window|is_closable", 1},
    {"plugin:window|is_decorated", 1},
    {"plugin:window|is_enabled", 1},
    {"plugin:window|is_focused", 1},
    {"plugin:window|is_fullscreen", 1},
    {"plugin:window|is_maximizable", 1},
    {"plugin:window|is_maximized", 2},
    {"plugin:window|is_minimizable", 1},
    {"plugin:window|is_minimized", 1},
    {"plugin:window|is_resizable", 1},
    {"plugin:window|is_visible", 1},
    {"plugin:window|minimize", 1},
    {"plugin:window|monitor_from_point", 1},
    {"plugin:window|outer_position", 1},
    {"plugin:window|outer_size", 1},
    {"plugin:window|primary_monitor", 1},
    {"plugin:window|scale_factor", 1},
    {"plugin:window|set_title", 1},
    {"plugin:window|start_dragging", 1},
    {"plugin:window|theme", 1},
    {"plugin:window|title", 1},
    {"plugin:window|toggle_maximize", 1},
};

// The opener's global scope: the only addresses `open_url` hands to the system.
constexpr std::string_view kOpenerUrlPatterns[] = {"mailto:*", "tel:*", "http://*", "https://*"};

// The web view patterns stay empty and there is no scope reference, so a resolution names its
// window by label alone.
AllowedCommand main_window_local() {
  return AllowedCommand{Origin::local(), {std::string(kMainWindowLabel)}, {}, std::nullopt};
}

}  // namespace

CommandAccessList make_command_access_list() {
  CommandAccessList list;
  list.manifests = make_manifests();

  // A count of 2, as for is_maximized, yields a vector of two equal entries under one key, not two
  // keys.
  for (const ResolvedKey& row : kAllowList) {
    // Each resolution holds its own copy of the window pattern.
    std::vector<AllowedCommand> resolutions(row.resolutions, main_window_local());
    // With sorted rows the end is always the right hint, so each insertion takes amortized
    // constant time. A misplaced row would still land correctly, only with a slower search.
    list.access.allow_list.emplace_hint(list.access.allow_list.end(), std::string(row.key), std::move(resolutions));
  }

  PluginScope opener;
  // Each pattern becomes its own object, such as {"url": "tel:*"}, and the entries keep the order
  // of the array. Nothing is put in the scope's deny list.
  for (std::string_view pattern : kOpenerUrlPatterns) opener.allow.emplace_back(json::Object{{"url", json::Value(pattern)}});
  list.access.plugin_scopes.emplace("opener", std::move(opener));
  // Same as the member's default, written out because it decides that names without "plugin:" skip
  // the lookup.
  list.access.app_command_check = false;
  return list;
}

}  // namespace zorv::context
