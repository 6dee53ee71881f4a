#pragma once
// Kept apart because Xlib's macros (Bool, Status, None) collide with the backend's names.

namespace zorv::gtk {

// Whether the default display is an X11 display with a running system tray (an owner of
// the _NET_SYSTEM_TRAY selection of its screen). Main thread, after gtk_init.
bool x11_system_tray_present();

}  // namespace zorv::gtk
