#pragma once
// The tray icon and its menu: the way back to window "main" once it is hidden, and the
// one menu entry that ends the application for real.
#include <string_view>

#include "core/context/icon.hpp"
#include "core/shell/app_handle.hpp"
#include "core/shell/window_host.hpp"
#include "core/util/result.hpp"

namespace zorv::shell {

inline constexpr std::string_view kTrayId = "main";
inline constexpr std::string_view kAppLabelItem = "app_label";
inline constexpr std::string_view kMinimizeItem = "minimize";
inline constexpr std::string_view kQuitItem = "quit";
inline constexpr std::string_view kTrayProductName = "Zorv";  // never translated
inline constexpr std::string_view kDefaultMinimizeLabel = "Minimize";
inline constexpr std::string_view kDefaultQuitLabel = "Quit";

// The five entries: the disabled heading with the logo, separator, minimize, separator,
// quit. Labels are used as given, empty ones included.
TrayMenu tray_menu(std::string_view minimize_label, std::string_view quit_label);

// Creates tray icon "main" with the English labels and `image` (the default window icon).
// A null `tray` means the desktop offers no tray, which is not a failure; a missing image
// is fatal. Otherwise answers the host's message of the step that failed.
Status build_tray(TrayHost* tray, const context::Icon* image);

struct TrayIconEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave };
  enum class Button { Left, Right, Middle };
  enum class State { Down, Up };
  Kind kind = Kind::Click;
  Button button = Button::Left;  // clicks and double clicks
  State state = State::Up;       // clicks only
};

// A left-button click, press or release alike, brings window "main" back: shown,
// unminimized and focused, each step tried even when the one before failed.
void handle_tray_icon_event(WindowHost& windows, const TrayIconEvent& event);

// "quit" ends the application; "minimize" hides window "main" (it does not minimize it);
// every other id, the heading's included, does nothing.
void handle_tray_menu_event(std::string_view item_id, AppHandle& app, WindowHost& windows);

// set_tray_label: the menu rebuilt with translated labels. Without tray icon "main" there
// is nothing to change and the call succeeds; a failed rebuild answers the host's message
// and leaves the old menu in place.
Status set_tray_label(TrayHost* tray, std::string_view minimize_label, std::string_view quit_label);

}  // namespace zorv::shell
