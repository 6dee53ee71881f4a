#pragma once
// Kept apart because Xlib's macros (Bool, Status, None) collide with the backend's names.

namespace zorv::gtk {

// Whether the default display is an X11 display, where a system tray may run now or later.
// Main thread, after gtk_init.
bool x11_display();

}  // namespace zorv::gtk
