/*
 * Describes the tray icon and its menu, and turns clicks and menu choices into window and exit
 * requests. Menu choices are matched by id and not by text, so set_tray_label can change the
 * labels without affecting handle_tray_menu_event.
 */
#include "core/shell/tray.hpp"

#include <string>

#include "core/shell/exit_guard.hpp"
#include "core/shell/fatal.hpp"

namespace zorv::shell {
namespace {

TrayMenuEntry item(std::string_view id, std::string_view text, bool enabled, bool shows_logo) {
  return {TrayMenuEntry::Kind::Item, std::string(id), std::string(text), enabled, shows_logo};
}

TrayMenuEntry separator() { return {}; }

}  // namespace

TrayMenu tray_menu(std::string_view minimize_label, std::string_view quit_label) {
  // The product name is a disabled entry: it shows the logo and is not meant to be chosen.
  return {item(kAppLabelItem, kTrayProductName, false, true), separator(),
          item(kMinimizeItem, minimize_label, true, false), separator(),
          item(kQuitItem, quit_label, true, false)};
}

Status build_tray(TrayHost* tray, const context::Icon* image) {
  // Checked before the tray, so a missing image ends the process even on a host without a tray.
  if (image == nullptr) fatal("the application context has no default window icon for the tray");
  if (tray == nullptr) return ok_status();
  TrayIconSpec spec;
  spec.id = std::string(kTrayId);
  spec.image = image;
  spec.menu = tray_menu(kDefaultMinimizeLabel, kDefaultQuitLabel);
  return tray->create_icon(spec);
}

void handle_tray_icon_event(WindowHost& windows, const TrayIconEvent& event) {
  if (event.kind != TrayIconEvent::Kind::Click || event.button != TrayIconEvent::Button::Left) return;
  if (!windows.has_main_window()) return;
  // Each request stands alone: a window that refuses to show may still take the focus.
  (void)windows.show_main();
  (void)windows.unminimize_main();
  (void)windows.focus_main();
}

void handle_tray_menu_event(std::string_view item_id, AppHandle& app, WindowHost& windows) {
  if (item_id == kQuitItem) {
    // A bare exit request would be held back by the exit guard, hence the call that sets QUITTING
    // first.
    quit_application(app);
  } else if (item_id == kMinimizeItem) {
    if (windows.has_main_window()) (void)windows.hide_main();
  }
}

Status set_tray_label(TrayHost* tray, std::string_view minimize_label, std::string_view quit_label) {
  // Having no tray or no icon yet counts as success, as there is no menu to relabel.
  if (tray == nullptr || !tray->has_icon(kTrayId)) return ok_status();
  return tray->replace_menu(kTrayId, tray_menu(minimize_label, quit_label));
}

}  // namespace zorv::shell
