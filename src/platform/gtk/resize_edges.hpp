#pragma once
// Resizing for a window without a system frame: thin transparent strips along the edges
// and at the corners that show the resize cursor and hand a press to the window manager.
#include <gtk/gtk.h>

namespace zorv::gtk {

// Width of each strip, in pixels.
inline constexpr int kResizeBorder = 6;

// Adds the eight strips as overlay children of `overlay`, above its main child, for
// `window`. The strips step aside while the window is maximized or full screen, so the
// page gets its whole edge back.
void add_resize_edges(GtkWindow* window, GtkOverlay* overlay);

}  // namespace zorv::gtk
