#pragma once
// What the core asks of the platform about window "main" and the tray icon. The GTK host
// implements both; tests pass fakes. Everything here is called on the main thread.
#include <string>
#include <string_view>
#include <vector>

#include "core/context/icon.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

// Window "main". A failed request reports the platform's message; callers that do not
// care may drop it.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual bool has_main_window() const = 0;
  virtual Status show_main() = 0;
  // Off the screen and the taskbar, with the tray icon as the way back. A host whose tray
  // icon is not live (no tray on this desktop, or its panel went away) minimizes the window
  // to the taskbar instead, so that it stays reachable.
  virtual Status hide_main() = 0;
  virtual Status unminimize_main() = 0;
  virtual Status focus_main() = 0;
};

struct TrayMenuEntry {
  enum class Kind { Item, Separator };
  Kind kind = Kind::Separator;
  std::string id;
  std::string text;
  bool enabled = false;
  bool shows_logo = false;  // the compiled-in menu logo, decoded by the host for each menu
  friend bool operator==(const TrayMenuEntry&, const TrayMenuEntry&) = default;
};
using TrayMenu = std::vector<TrayMenuEntry>;

// The notification-area icon: no tooltip, no title, no template image, no accelerators.
struct TrayIconSpec {
  std::string id;
  const context::Icon* image = nullptr;
  TrayMenu menu;
  bool menu_on_left_click = true;  // a left press opens the menu and also counts as a click
};

class TrayHost {
 public:
  virtual ~TrayHost() = default;
  // Creates the icon and registers it under spec.id; the host routes its clicks and menu
  // choices to handle_tray_icon_event and handle_tray_menu_event.
  virtual Status create_icon(const TrayIconSpec& spec) = 0;
  virtual bool has_icon(std::string_view id) const = 0;
  // Builds `menu` anew and puts it on the icon in place of the old one, which is
  // released. On failure the icon keeps the menu it had.
  virtual Status replace_menu(std::string_view id, const TrayMenu& menu) = 0;
};

}  // namespace zorv::shell
