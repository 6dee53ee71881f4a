#pragma once
// "plugin:dialog|open", "save" and "message" as native GTK dialogs, answered when the user
// does (the main loop keeps running meanwhile), and the page's alert and confirm boxes
// shown as native message dialogs.
#include <webkit2/webkit2.h>

#include "core/shell/plugins.hpp"

namespace zorv::gtk {

class AppHost;

void register_dialog_plugin(shell::PluginRegistry& registry, AppHost& host);

// Handler of a web view's "script-dialog" signal: alert and confirm get a native message
// dialog over the view's window; the page's script waits for it as it would for its own
// box. Prompts and leave-page questions stay with the web view.
gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer);

}  // namespace zorv::gtk
