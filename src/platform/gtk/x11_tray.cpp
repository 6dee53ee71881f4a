#include "platform/gtk/x11_tray.hpp"

#include <gdk/gdkx.h>

namespace zorv::gtk {

bool x11_display() {
  GdkDisplay* display = gdk_display_get_default();
  return display != nullptr && GDK_IS_X11_DISPLAY(display);
}

}  // namespace zorv::gtk
