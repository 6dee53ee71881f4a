#pragma once
// The notification-area icon in the GTK host. With a session bus it is an indicator, shown
// by a StatusNotifier host whenever one runs and, while no StatusNotifier watcher runs, by
// the library's own status icon, which an X11 tray embeds whenever one runs (a watcher
// without a host shows it nowhere); without a bus, on X11, it is a status
// icon of its own that waits for a tray the same way; anything else has no tray at all.
// Until a host or a tray shows it, the icon is not live and nothing counts on it. The same
// object performs the requests on window "main" that the tray's handlers make.
#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/shell/tray_presence.hpp"
#include "core/shell/window_host.hpp"
#include "platform/gtk/tray_indicator.hpp"

namespace zorv::gtk {

class AppHost;

class GtkTray final : public shell::TrayHost, public shell::WindowHost, public IndicatorObserver {
 public:
  // A tray host for this desktop, or null when it can never show one. Main thread, after
  // gtk_init.
  static std::unique_ptr<GtkTray> for_desktop(AppHost& host);
  ~GtkTray() override;
  GtkTray(const GtkTray&) = delete;
  GtkTray& operator=(const GtkTray&) = delete;

  Status create_icon(const shell::TrayIconSpec& spec) override;
  bool has_icon(std::string_view id) const override;
  Status replace_menu(std::string_view id, const shell::TrayMenu& menu) override;

  bool has_main_window() const override;
  Status show_main() override;
  Status hide_main() override;
  Status unminimize_main() override;
  Status focus_main() override;

  // Whether the icon is on screen now, where a user can click it: an indicator registered
  // with a StatusNotifier watcher that has a host, or a status icon (ours or the
  // indicator's stand-in) embedded in a tray.
  bool icon_live() const;

  // Routed here by the icon's and the menu's signal handlers: a press or release on a
  // status icon (ours or the indicator's stand-in), and what a StatusNotifier host says.
  void menu_chosen(std::string_view item_id);
  void icon_event(GdkEventButton* event);
  void fallback_shown(GtkStatusIcon* icon) override;
  void fallback_gone(GtkStatusIcon* icon) override;
  void host_signal(shell::IndicatorSignal signal) override;
  // The indicator's registration, its watcher or the watcher's hosts came or went, or the
  // status icon was embedded or left its tray.
  void set_registered(bool registered);
  void set_watcher_present(bool present);
  void watcher_said(shell::TrayPresence::WatcherNews news);
  void hosts_answered(std::uint64_t ticket, bool any_host);
  void embedding_changed();

 private:
  enum class Kind { Indicator, StatusIcon };
  GtkTray(AppHost& host, Kind kind) : host_(host), kind_(kind) {}

  Result<GtkWindow*> main_window() const;
  Status create_indicator(const shell::TrayIconSpec& spec);
  Status create_status_icon(const shell::TrayIconSpec& spec);
  void put_menu(GtkMenu* menu);
  void follow_indicator_menu();
  void follow_watcher();
  void ask_watcher_for_hosts(std::uint64_t ticket);
  void update_liveness();
  void liveness_changed();

  AppHost& host_;
  Kind kind_;
  std::string id_;                    // empty until the icon exists
  GObject* icon_ = nullptr;           // the AppIndicator or the GtkStatusIcon
  GtkMenu* menu_ = nullptr;           // owned: sunk at creation, destroyed when replaced
  std::string icon_folder_;           // the indicator's icon file lives here
  // What the watcher, its hosts and an X11 tray have said, and what a host's clicks mean.
  shell::TrayPresence presence_;
  bool live_ = false;                 // icon_live() when last looked at
  guint liveness_check_ = 0;          // the idle that looks again, 0 for none
  GObject* fallback_ = nullptr;       // the indicator's stand-in status icon, while shown
  // The host's calls of the indicator's methods.
  std::unique_ptr<HostClickRelay> relay_;
  guint watcher_watch_ = 0;           // the bus name watch on the watcher, 0 for none
  guint watcher_signals_ = 0;         // the subscription to the watcher's signals, 0 for none
  GCancellable* questions_ = nullptr;  // owned: cancels the questions to the watcher at the end
  GDBusConnection* bus_ = nullptr;    // owned: the session bus, held for the indicator
};

}  // namespace zorv::gtk
