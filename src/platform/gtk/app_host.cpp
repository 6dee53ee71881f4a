#include "platform/gtk/app_host.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "core/shell/exit_guard.hpp"
#include "core/shell/fatal.hpp"
#include "core/shell/tray.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/window_plugin.hpp"
#include "platform/gtk/bridge_protocol.hpp"
#include "platform/gtk/main_loop.hpp"
#include "platform/gtk/web_context.hpp"
#include "platform/gtk/window_state.hpp"
#include "platform/linux/inotify_watcher.hpp"

namespace zorv::gtk {
namespace {

// A page's view of the application. Every operation posts to the main loop and returns at
// once, whichever thread calls it.
class WindowHandle final : public shell::AppHandle {
 public:
  explicit WindowHandle(AppHost& host) : host_(host) {}

  void emit(std::string_view event, const json::Value& payload) override {
    // The script is written here, so the payload need not be copied across threads.
    post_to_main([host = &host_, script = event_script(event, payload)] { host->deliver_script(script); });
  }
  void request_exit(int code) override {
    post_to_main([host = &host_, code] { host->handle_exit_request(code); });
  }
  void request_restart() override { request_exit(shell::kRestartExitCode); }
  shell::TrayHost* tray() override { return host_.tray(); }

 private:
  AppHost& host_;
};

// A debug build may show Vite's dev server instead of the embedded frontend.
std::string dev_server_url() {
#ifdef ZORV_DEV_BUILD
  const char* url = std::getenv("ZORV_DEV_URL");
  if (url != nullptr && *url != '\0') return url;
#endif
  return {};
}

// Ends the process without running static destructors: worker threads may still hold the
// objects they would tear down.
[[noreturn]] void end_process(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

std::vector<std::string> trusted_pages() {
  std::vector<std::string> pages{std::string(kAppRootUrl)};
  if (auto dev = dev_server_url(); !dev.empty()) pages.push_back(std::move(dev));
  return pages;
}

}  // namespace

AppHost::AppHost(CommandLine command_line)
    : command_line_(std::move(command_line)), router_(plugins_, &cache_, context_.access), origins_(trusted_pages()) {
  cache_.set_watcher_factory(std::make_shared<platform::InotifyWatcherFactory>());
}

void AppHost::set_context(context::AppContext context) { context_ = std::move(context); }

shell::AppHandlePtr AppHost::handle_for(const std::string&) { return std::make_shared<WindowHandle>(*this); }

Status AppHost::create_windows() {
  if (!context_.assets) return fail("the application context has no assets");
  if (web_context_ == nullptr)
    web_context_ = create_web_context(web_view_data_folder(context_.descriptor.identifier), context_.assets->table());

  const std::string dev_url = dev_server_url();
  for (const auto& config : context_.descriptor.windows) {
    if (!config.create_at_start) continue;
    PageBinding binding;
    binding.router = &router_;
    binding.app = handle_for(config.label);
    binding.policy = &origins_;
    const WindowPlacement placement =
        restored_placement(context_.descriptor.identifier, config.label, placement_from_config(config));
    auto window = AppWindow::create(config, placement, context_.default_window_icon, web_context_,
                                    std::move(binding), dev_url.empty() ? page_url(config.url) : dev_url);
    if (!window.ok()) return fail(window.error());
    watch_window(**window, *this);
    track_window_geometry((*window)->window(), placement);
    windows_.push_back(std::move(window).value());
  }
  return ok_status();
}

Status AppHost::create_tray() {
  tray_ = GtkTray::for_desktop(*this);
  return shell::build_tray(tray_.get(), context_.default_window_icon);
}

shell::TrayHost* AppHost::tray() { return tray_.get(); }

void AppHost::hide_window(GtkWindow* window) {
  if (tray_ != nullptr && tray_->icon_live()) {
    gtk_widget_hide(GTK_WIDGET(window));
    return;
  }
  diag::line("No tray icon to bring the window back: minimizing it to the taskbar instead of hiding it");
  gtk_window_iconify(window);
}

void AppHost::tray_icon_lost() {
  for (auto& window : windows_) {
    GtkWidget* widget = GTK_WIDGET(window->window());
    if (gtk_widget_get_visible(widget) != FALSE) continue;
    diag::line("The tray icon is gone: window \"" + window->label() + "\" returns minimized to the taskbar");
    // Iconified before it is shown, the window is mapped straight into the taskbar.
    gtk_window_iconify(window->window());
    gtk_widget_show(widget);
  }
}

std::vector<AppWindow*> AppHost::windows() const {
  std::vector<AppWindow*> all;
  for (const auto& window : windows_) all.push_back(window.get());
  return all;
}

void AppHost::emit_to_pages(std::string_view event, const json::Value& payload) {
  deliver_script(event_script(event, payload));
}

AppWindow* AppHost::find_window(const std::string& label) {
  for (auto& window : windows_)
    if (window->label() == label) return window.get();
  return nullptr;
}

void AppHost::deliver_script(const std::string& script) {
  for (auto& window : windows_) window->evaluate(script);
}

void AppHost::handle_exit_request(std::optional<int> code) {
  if (exit_code_) return;  // the loop is already ending
  if (!shell::exit_request_allowed(code)) return;
  exit_code_ = code.value_or(0);
  gtk_main_quit();
}

void AppHost::run_loop() {
  gtk_main();
  finish();
}

void AppHost::finish() {
  const int code = exit_code_.value_or(0);
  // Measured before the windows are hidden, so that "visible" is what the user saw.
  if (auto saved = save_window_states(*this, shell::kPersistedStateFlags); !saved.ok())
    diag::line("Failed to save the window state: " + saved.error());
  tray_.reset();
  for (auto& window : windows_) window->hide();
  // Destroying the views and the context lets WebKit close its helper processes in order.
  windows_.clear();
  if (web_context_ != nullptr) g_object_unref(web_context_);
  web_context_ = nullptr;
  // Bounded: a worker thread that keeps posting must not hold the exit up.
  for (int i = 0; i < 100 && gtk_events_pending() != FALSE; ++i) gtk_main_iteration_do(FALSE);

  if (code == shell::kRestartExitCode) {
    if (auto started = start_again(command_line_); !started.ok()) shell::fatal(started.error());
    end_process(0);
  }
  end_process(code);
}

}  // namespace zorv::gtk
