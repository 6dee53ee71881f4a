#pragma once
// What WebKit's own context menu may offer inside the window: copying, selecting and the
// editor's items in text fields. Links, images, media, history and frames are the page's
// business; their stock items would open, save or fetch things past the window's guards.
#include <webkit2/webkit2.h>

namespace zorv::gtk {

// Whether a stock item stays in the menu (the inspector only in a development build).
bool keeps_menu_action(WebKitContextMenuAction action);

// Drops every item that does not stay and the separators that no longer separate anything.
// Returns whether anything is left to show.
bool trim_context_menu(WebKitContextMenu* menu);

}  // namespace zorv::gtk
