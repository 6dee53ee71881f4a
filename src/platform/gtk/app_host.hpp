#pragma once
// The running application inside the GTK host: the context it was built from, the shell's
// command registry and router, the managed run cache, the windows, and the exit pipeline.
// One instance lives for the whole process.
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cache/run_cache.hpp"
#include "core/context/app_context.hpp"
#include "core/shell/events.hpp"
#include "core/shell/plugins.hpp"
#include "core/shell/router.hpp"
#include "platform/gtk/main_window.hpp"
#include "platform/gtk/origin.hpp"
#include "platform/gtk/restart.hpp"
#include "platform/gtk/tray_host.hpp"

namespace zorv::gtk {

class AppHost {
 public:
  explicit AppHost(CommandLine command_line);
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  shell::PluginRegistry& plugins() { return plugins_; }
  shell::EventListeners& listeners() { return listeners_; }
  const context::AppContext& context() const { return context_; }
  // Takes the built application context over; called once, before the loop runs.
  void set_context(context::AppContext context);

  // Main thread, on the loop's first idle: creates every window the configuration marks
  // for creation. An error ends the start.
  Status create_windows();

  // Main thread, after create_windows: the tray icon, where the desktop offers a tray.
  Status create_tray();
  // Main thread: the tray host, or null without a tray.
  shell::TrayHost* tray();
  // Main thread: takes a window off the screen, the one way every path does it (the page's
  // hide, a remembered close choice, the tray's "Minimize"). Hidden only while a tray icon
  // is live to bring it back; otherwise minimized to the taskbar, so it stays reachable.
  void hide_window(GtkWindow* window);
  // Main thread: the tray icon stopped being live. Windows it was the way back to return,
  // minimized.
  void tray_icon_lost();
  // Main thread: every open window.
  std::vector<AppWindow*> windows() const;

  // Main thread: hands a script to every window's page.
  void deliver_script(const std::string& script);
  // Main thread: sends an event to every window's page.
  void emit_to_pages(std::string_view event, const json::Value& payload);
  // Main thread: the window with this label, or null.
  AppWindow* find_window(const std::string& label);
  // Main thread: an exit request as the loop sees it; the exit guard decides.
  void handle_exit_request(std::optional<int> code);

  // Main thread: runs the event loop and then the exit pipeline. Never returns.
  [[noreturn]] void run_loop();

  // An application handle for the window with this label; usable from any thread.
  shell::AppHandlePtr handle_for(const std::string& label);

 private:
  [[noreturn]] void finish();

  context::AppContext context_;
  CommandLine command_line_;
  shell::PluginRegistry plugins_;
  shell::EventListeners listeners_;
  cache::RunCache cache_;
  shell::Router router_;
  OriginPolicy origins_;
  std::string start_url_;
  WebKitWebContext* web_context_ = nullptr;
  std::vector<std::unique_ptr<AppWindow>> windows_;
  std::unique_ptr<GtkTray> tray_;
  std::optional<int> exit_code_;
};

}  // namespace zorv::gtk
