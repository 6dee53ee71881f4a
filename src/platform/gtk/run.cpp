/*
 * Brings the application up in a fixed order: startup guard, host, the plugins that can do without
 * the context, the context, the plugins that need it, GTK, then the loop. Windows and tray are
 * made by on_ready, a posted task that runs once the loop turns. A display that cannot be opened
 * and a failed window or tray setup go to shell::fatal with a message.
 */
#include "platform/gtk/run.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <string>

#include "core/context/app_context.hpp"
#include "core/context/asset_table.hpp"
#include "core/shell/app_plugin.hpp"
#include "core/shell/context_thread.hpp"
#include "core/shell/events.hpp"
#include "core/shell/exit_guard.hpp"
#include "core/shell/fatal.hpp"
#include "core/shell/stale_files.hpp"
#include "core/shell/startup_guard.hpp"
#include "platform/gtk/app_host.hpp"
#include "platform/gtk/dialog_plugin.hpp"
#include "platform/gtk/opener_plugin.hpp"
#include "platform/gtk/main_loop.hpp"
#include "platform/gtk/process_plugin.hpp"
#include "platform/gtk/updater_plugin.hpp"
#include "platform/gtk/window_state.hpp"
#include "platform/gtk/window_plugin.hpp"

namespace zorv::gtk {
namespace {

// Asked to stop from outside (the session ending, a terminal's Ctrl+C): the same as an
// explicit quit.
gboolean on_stop_signal(gpointer data) {
  // GLib dispatches this from the main loop, not in signal context, so ordinary code may run here.
  // Keeping the source means a further signal is handled the same way.
  auto* host = static_cast<AppHost*>(data);
  shell::quit_application(*host->handle_for("main"));
  return G_SOURCE_CONTINUE;
}

void on_ready(AppHost& host) {
  if (auto created = host.create_windows(); !created.ok()) shell::fatal("Failed to setup app: " + created.error());
  if (auto tray = host.create_tray(); !tray.ok()) shell::fatal("Failed to setup app: " + tray.error());
}

}  // namespace

void run(int argc, char** argv) {
  // The shell with its defaults. The host lives until the process ends inside the loop.
  shell::check_startup_guard();
  // The arguments are copied before gtk_init_check, which may remove GTK's own options from argv,
  // so a restart gets the full list.
  auto* host = new AppHost(CommandLine::from(argc, argv));
  shell::register_event_plugin(host->plugins(), host->listeners());
  register_window_plugin(host->plugins(), *host);
  register_dialog_plugin(host->plugins(), *host);
  register_opener_plugin(host->plugins(), *host);
  register_process_plugin(host->plugins(), *host);
  register_window_state_plugin(host->plugins(), *host);

  host->set_context(shell::build_context_on_thread(context::build_app_context, context::embedded_asset_table()));
  shell::remove_stale_temporary_files(host->context().descriptor.identifier);
  // The app and updater plugins read the context, which exists only now.
  shell::register_app_plugin(host->plugins(), host->context().package);
  register_updater_plugin(host->plugins(), *host);

  // gtk_init_check returns FALSE where gtk_init would end the process, which leaves room for a
  // message that names the display, as in "cannot open the display :0".
  if (gtk_init_check(&argc, &argv) == FALSE)
    shell::fatal("error while building application: cannot open the display" +
                 std::string(g_getenv("DISPLAY") != nullptr ? std::string(" ") + g_getenv("DISPLAY") : ""));

  g_unix_signal_add(SIGTERM, on_stop_signal, host);
  g_unix_signal_add(SIGINT, on_stop_signal, host);
  post_to_main([host] { on_ready(*host); });
  host->run_loop();
}

}  // namespace zorv::gtk
