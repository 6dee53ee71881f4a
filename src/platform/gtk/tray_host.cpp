#include "platform/gtk/tray_host.hpp"

#include <glib/gstdio.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "core/shell/tray.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/app_host.hpp"
#include "platform/gtk/tray_logo.hpp"
#include "platform/gtk/x11_tray.hpp"

namespace zorv::gtk {
namespace {

constexpr const char* kItemIdKey = "zorv-tray-item";
constexpr int kLogoSize = 16;  // a menu icon
constexpr const char* kIconName = "zorv-tray";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";

// GtkStatusIcon is the toolkit's only X11 tray icon; it is deprecated in favour of
// StatusNotifier, which is used instead wherever a host for it runs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
GObject* new_status_icon(GdkPixbuf* image) { return G_OBJECT(gtk_status_icon_new_from_pixbuf(image)); }
void show_status_icon(GObject* icon, bool visible) {
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon), visible ? TRUE : FALSE);
}
bool status_icon_embedded(GObject* icon) { return gtk_status_icon_is_embedded(GTK_STATUS_ICON(icon)) != FALSE; }
#pragma GCC diagnostic pop

Result<GdkPixbuf*> icon_pixbuf(const context::Icon* icon) {
  if (icon == nullptr || icon->rgba == nullptr || icon->width == 0 || icon->height == 0)
    return fail("the tray icon image is empty");
  // The pixels are compiled in and outlive every icon; nothing to free.
  GdkPixbuf* view = gdk_pixbuf_new_from_data(icon->rgba, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon->width),
                                             static_cast<int>(icon->height), static_cast<int>(icon->width * 4),
                                             nullptr, nullptr);
  if (view == nullptr) return fail("the tray icon image could not be converted");
  GdkPixbuf* copy = gdk_pixbuf_copy(view);
  g_object_unref(view);
  if (copy == nullptr) return fail("the tray icon image could not be copied");
  return copy;
}

Result<GdkPixbuf*> decode_logo() {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return fail("cannot decode the tray menu logo: no PNG loader");
  GError* error = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, kTrayLogoPng, kTrayLogoPngSize, &error) != FALSE &&
                       gdk_pixbuf_loader_close(loader, &error) != FALSE;
  if (!written) {
    std::string message = "cannot decode the tray menu logo: ";
    message += error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    g_object_unref(loader);
    return fail(message);
  }
  GdkPixbuf* full = gdk_pixbuf_loader_get_pixbuf(loader);
  GdkPixbuf* scaled =
      full != nullptr ? gdk_pixbuf_scale_simple(full, kLogoSize, kLogoSize, GDK_INTERP_BILINEAR) : nullptr;
  g_object_unref(loader);
  if (scaled == nullptr) return fail("cannot decode the tray menu logo: no image");
  return scaled;
}

void on_item_activate(GtkMenuItem* item, gpointer data) {
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kItemIdKey));
  if (id != nullptr) static_cast<GtkTray*>(data)->menu_chosen(id);
}

GtkWidget* menu_item(const shell::TrayMenuEntry& entry, GdkPixbuf* logo, GtkTray* tray) {
  if (entry.kind == shell::TrayMenuEntry::Kind::Separator) return gtk_separator_menu_item_new();
  GtkWidget* item = gtk_menu_item_new();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  if (entry.shows_logo && logo != nullptr) gtk_container_add(GTK_CONTAINER(box), gtk_image_new_from_pixbuf(logo));
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new(entry.text.c_str()));
  gtk_container_add(GTK_CONTAINER(item), box);
  gtk_widget_set_sensitive(item, entry.enabled ? TRUE : FALSE);
  g_object_set_data_full(G_OBJECT(item), kItemIdKey, g_strdup(entry.id.c_str()), g_free);
  g_signal_connect_data(item, "activate", reinterpret_cast<GCallback>(on_item_activate), tray, nullptr,
                        static_cast<GConnectFlags>(0));
  return item;
}

// A new menu, sunk so the tray owns it; the logo is decoded for each menu.
Result<GtkMenu*> build_menu(const shell::TrayMenu& entries, GtkTray* tray) {
  auto logo = decode_logo();
  if (!logo) return fail(logo.error());
  GtkWidget* menu = gtk_menu_new();
  g_object_ref_sink(menu);
  for (const auto& entry : entries) gtk_menu_shell_append(GTK_MENU_SHELL(menu), menu_item(entry, *logo, tray));
  g_object_unref(*logo);
  gtk_widget_show_all(menu);
  return GTK_MENU(menu);
}

gboolean on_status_icon_button(GObject*, GdkEventButton* event, gpointer data) {
  static_cast<GtkTray*>(data)->icon_event(event);
  return TRUE;
}

// The indicator's stand-in icon: the library opens its menu on the same press.
gboolean on_fallback_button(GObject*, GdkEventButton* event, gpointer data) {
  static_cast<GtkTray*>(data)->icon_event(event);
  return FALSE;
}

// A host is about to show the indicator's menu: all some hosts say of a click.
gboolean on_indicator_menu_opening(GObject*, gpointer data) {
  static_cast<GtkTray*>(data)->host_signal(shell::IndicatorSignal::MenuOpening);
  return FALSE;
}

// The indicator registers with the watcher, and again whenever a watcher comes back; the
// watcher (the panel that shows the icons) may go away at any time.
void on_connection_changed(GObject*, gboolean connected, gpointer data) {
  static_cast<GtkTray*>(data)->set_registered(connected != FALSE);
}
void on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
  static_cast<GtkTray*>(data)->set_watcher_present(true);
}
void on_watcher_vanished(GDBusConnection*, const gchar*, gpointer data) {
  static_cast<GtkTray*>(data)->set_watcher_present(false);
}
void on_embedded_changed(GObject*, GParamSpec*, gpointer data) { static_cast<GtkTray*>(data)->embedding_changed(); }

// The watcher's word on its hosts: a host registered or left, or its properties changed
// (some watchers announce a change of the hosts' property that way).
std::optional<shell::TrayPresence::WatcherNews> watcher_news(const char* interface, const char* member,
                                                             GVariant* parameters) {
  using News = shell::TrayPresence::WatcherNews;
  if (std::strcmp(interface, kWatcherInterface) == 0) {
    if (std::strcmp(member, "StatusNotifierHostRegistered") == 0) return News::HostRegistered;
    if (std::strcmp(member, "StatusNotifierHostUnregistered") == 0) return News::HostUnregistered;
    return std::nullopt;
  }
  if (std::strcmp(interface, "org.freedesktop.DBus.Properties") != 0 || std::strcmp(member, "PropertiesChanged") != 0 ||
      !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
    return std::nullopt;
  const char* changed = nullptr;
  g_variant_get_child(parameters, 0, "&s", &changed);
  if (std::strcmp(changed, kWatcherInterface) != 0) return std::nullopt;
  return News::PropertiesChanged;
}

void on_watcher_signal(GDBusConnection*, const gchar*, const gchar*, const gchar* interface, const gchar* member,
                       GVariant* parameters, gpointer data) {
  if (auto news = watcher_news(interface, member, parameters)) static_cast<GtkTray*>(data)->watcher_said(*news);
}

struct HostsQuestion {
  GtkTray* tray;
  std::uint64_t ticket;
};

// The answer comes as a cancelled call once the tray is gone.
void on_hosts_answer(GObject* bus, GAsyncResult* result, gpointer data) {
  std::unique_ptr<HostsQuestion> question(static_cast<HostsQuestion*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  if (reply == nullptr) {
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) != FALSE;
    g_error_free(error);
    if (!cancelled) question->tray->hosts_answered(question->ticket, false);
    return;
  }
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  const bool any_host = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) != FALSE && g_variant_get_boolean(value);
  g_variant_unref(value);
  g_variant_unref(reply);
  question->tray->hosts_answered(question->ticket, any_host);
}

shell::TrayIconEvent to_core_event(const GdkEventButton& event) {
  shell::TrayIconEvent e;
  e.kind = event.type == GDK_2BUTTON_PRESS ? shell::TrayIconEvent::Kind::DoubleClick : shell::TrayIconEvent::Kind::Click;
  e.button = event.button == GDK_BUTTON_SECONDARY ? shell::TrayIconEvent::Button::Right
             : event.button == GDK_BUTTON_MIDDLE  ? shell::TrayIconEvent::Button::Middle
                                                  : shell::TrayIconEvent::Button::Left;
  e.state = event.type == GDK_BUTTON_RELEASE ? shell::TrayIconEvent::State::Up : shell::TrayIconEvent::State::Down;
  return e;
}

}  // namespace

std::unique_ptr<GtkTray> GtkTray::for_desktop(AppHost& host) {
  // A tray may start after the application: the indicator is made whether or not a
  // StatusNotifier host runs now, and the status icon whether or not an X11 tray does.
  // The session bus is a shared connection that lives only while someone holds it. The
  // indicator asks for it a moment later; let go in between, it may be handed the old one
  // as it closes and never register. The indicator's tray keeps it.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus != nullptr) {
    std::unique_ptr<GtkTray> tray(new GtkTray(host, Kind::Indicator));
    tray->bus_ = bus;
    return tray;
  }
  if (x11_display()) return std::unique_ptr<GtkTray>(new GtkTray(host, Kind::StatusIcon));
  return nullptr;
}

GtkTray::~GtkTray() {
  relay_.reset();
  if (watcher_watch_ != 0) g_bus_unwatch_name(watcher_watch_);
  if (watcher_signals_ != 0) g_dbus_connection_signal_unsubscribe(bus_, watcher_signals_);
  if (questions_ != nullptr) {
    g_cancellable_cancel(questions_);
    g_object_unref(questions_);
  }
  if (liveness_check_ != 0) g_source_remove(liveness_check_);
  if (fallback_ != nullptr) g_signal_handlers_disconnect_by_data(fallback_, this);
  if (icon_ != nullptr) {
    // Going away is not the icon leaving its tray: nothing is to be brought back for it.
    g_signal_handlers_disconnect_by_data(icon_, this);
    if (kind_ == Kind::StatusIcon) {
      show_status_icon(icon_, false);
    } else {
      stop_observing(APP_INDICATOR(icon_));
      app_indicator_set_status(APP_INDICATOR(icon_), APP_INDICATOR_STATUS_PASSIVE);
    }
    g_object_unref(icon_);
  }
  if (menu_ != nullptr) {
    gtk_widget_destroy(GTK_WIDGET(menu_));
    g_object_unref(menu_);
  }
  if (!icon_folder_.empty()) {
    g_remove((icon_folder_ + "/" + kIconName + ".png").c_str());
    g_rmdir(icon_folder_.c_str());
  }
  if (bus_ != nullptr) g_object_unref(bus_);
}

Status GtkTray::create_icon(const shell::TrayIconSpec& spec) {
  if (!id_.empty()) return fail("tray icon \"" + id_ + "\" already exists");
  auto created = kind_ == Kind::Indicator ? create_indicator(spec) : create_status_icon(spec);
  if (!created) return created;
  id_ = spec.id;
  return ok_status();
}

Status GtkTray::create_status_icon(const shell::TrayIconSpec& spec) {
  auto image = icon_pixbuf(spec.image);
  if (!image) return fail(image.error());
  auto menu = build_menu(spec.menu, this);
  if (!menu) {
    g_object_unref(*image);
    return fail(menu.error());
  }
  icon_ = new_status_icon(*image);
  g_object_unref(*image);
  menu_ = *menu;
  g_signal_connect_data(icon_, "button-press-event", reinterpret_cast<GCallback>(on_status_icon_button), this, nullptr,
                        static_cast<GConnectFlags>(0));
  g_signal_connect_data(icon_, "button-release-event", reinterpret_cast<GCallback>(on_status_icon_button), this,
                        nullptr, static_cast<GConnectFlags>(0));
  g_signal_connect_data(icon_, "notify::embedded", reinterpret_cast<GCallback>(on_embedded_changed), this, nullptr,
                        static_cast<GConnectFlags>(0));
  show_status_icon(icon_, true);
  return ok_status();
}

Status GtkTray::create_indicator(const shell::TrayIconSpec& spec) {
  // An indicator names its image by file: the icon goes to a folder of this process.
  auto image = icon_pixbuf(spec.image);
  if (!image) return fail(image.error());
  GError* error = nullptr;
  gchar* folder = g_dir_make_tmp("zorv-tray-XXXXXX", &error);
  std::string file = folder != nullptr ? std::string(folder) + "/" + kIconName + ".png" : std::string();
  const bool saved = folder != nullptr && gdk_pixbuf_save(*image, file.c_str(), "png", &error, nullptr) != FALSE;
  g_object_unref(*image);
  if (folder != nullptr) icon_folder_ = folder;
  g_free(folder);
  if (!saved) {
    std::string message = "cannot write the tray icon: ";
    message += error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return fail(message);
  }
  auto menu = build_menu(spec.menu, this);
  if (!menu) return fail(menu.error());
  AppIndicator* indicator = new_observed_indicator(host_.context().descriptor.identifier.c_str(), kIconName,
                                                   icon_folder_.c_str(), this);
  icon_ = G_OBJECT(indicator);
  relay_ = std::make_unique<HostClickRelay>(bus_, this);
  g_signal_connect_data(icon_, "connection-changed", reinterpret_cast<GCallback>(on_connection_changed), this, nullptr,
                        static_cast<GConnectFlags>(0));
  put_menu(*menu);
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
  follow_watcher();
  return ok_status();
}

// A watcher only lists the icons; whether any is on screen depends on its hosts, which it
// announces by signals (subscribed to before the watcher is looked for, so none is missed
// between the question and its answer).
void GtkTray::follow_watcher() {
  questions_ = g_cancellable_new();
  watcher_signals_ = g_dbus_connection_signal_subscribe(bus_, kWatcherName, nullptr, nullptr, kWatcherPath, nullptr,
                                                        G_DBUS_SIGNAL_FLAGS_NONE, on_watcher_signal, this, nullptr);
  watcher_watch_ = g_bus_watch_name_on_connection(bus_, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                  on_watcher_appeared, on_watcher_vanished, this, nullptr);
}

void GtkTray::ask_watcher_for_hosts(std::uint64_t ticket) {
  g_dbus_connection_call(bus_, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
                         G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, questions_, on_hosts_answer,
                         new HostsQuestion{this, ticket});
}

bool GtkTray::icon_live() const { return icon_ != nullptr && presence_.live(); }

void GtkTray::set_registered(bool registered) {
  presence_.item_registered(registered);
  liveness_changed();
}

void GtkTray::set_watcher_present(bool present) {
  if (present) {
    watcher_said(shell::TrayPresence::WatcherNews::Appeared);
    return;
  }
  presence_.watcher_vanished();
  liveness_changed();
}

void GtkTray::watcher_said(shell::TrayPresence::WatcherNews news) {
  ask_watcher_for_hosts(presence_.heard(news));
  liveness_changed();
}

void GtkTray::hosts_answered(std::uint64_t ticket, bool any_host) {
  presence_.hosts_answered(ticket, any_host);
  liveness_changed();
}

void GtkTray::embedding_changed() {
  GObject* icon = kind_ == Kind::StatusIcon ? icon_ : fallback_;
  presence_.x11_embedded(icon != nullptr && status_icon_embedded(icon));
  liveness_changed();
}

void GtkTray::fallback_shown(GtkStatusIcon* icon) {
  fallback_ = G_OBJECT(icon);
  g_signal_connect_data(fallback_, "button-press-event", reinterpret_cast<GCallback>(on_fallback_button), this,
                        nullptr, static_cast<GConnectFlags>(0));
  g_signal_connect_data(fallback_, "button-release-event", reinterpret_cast<GCallback>(on_fallback_button), this,
                        nullptr, static_cast<GConnectFlags>(0));
  g_signal_connect_data(fallback_, "notify::embedded", reinterpret_cast<GCallback>(on_embedded_changed), this,
                        nullptr, static_cast<GConnectFlags>(0));
  embedding_changed();
}

void GtkTray::fallback_gone(GtkStatusIcon* icon) {
  if (G_OBJECT(icon) != fallback_) return;
  g_signal_handlers_disconnect_by_data(fallback_, this);
  fallback_ = nullptr;
  embedding_changed();
}

// The library moves between its stand-in and a StatusNotifier host in steps (the stand-in
// goes, the registration comes): looked at once the steps of this turn of the loop are
// done, so a hidden window is not brought back for a moment without an icon.
void GtkTray::liveness_changed() {
  if (liveness_check_ != 0) return;
  liveness_check_ = g_idle_add(
      [](gpointer data) -> gboolean {
        auto* tray = static_cast<GtkTray*>(data);
        tray->liveness_check_ = 0;
        tray->update_liveness();
        return G_SOURCE_REMOVE;
      },
      this);
}

// A window hidden while the icon was there has lost its way back with it.
void GtkTray::update_liveness() {
  const bool now = icon_live();
  if (!live_ && now) diag::line("The tray icon is on screen: a hidden window can be brought back with it");
  if (live_ && !now) host_.tray_icon_lost();
  live_ = now;
}

bool GtkTray::has_icon(std::string_view id) const { return !id_.empty() && id == id_; }

Status GtkTray::replace_menu(std::string_view id, const shell::TrayMenu& menu) {
  if (!has_icon(id)) return fail("tray icon \"" + std::string(id) + "\" not found");
  auto built = build_menu(menu, this);
  if (!built) return fail(built.error());
  put_menu(*built);
  return ok_status();
}

void GtkTray::put_menu(GtkMenu* menu) {
  GtkMenu* old = menu_;
  menu_ = menu;
  if (kind_ == Kind::Indicator) {
    app_indicator_set_menu(APP_INDICATOR(icon_), menu_);
    follow_indicator_menu();
  }
  if (old != nullptr) {
    gtk_widget_destroy(GTK_WIDGET(old));
    g_object_unref(old);
  }
}

// The indicator exports its menu through a menu server whose root item hears when a host
// is about to show the menu. Each new menu gets a new root.
void GtkTray::follow_indicator_menu() {
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(icon_), "dbus-menu-server") == nullptr) return;
  GObject* server = nullptr;
  g_object_get(icon_, "dbus-menu-server", &server, nullptr);
  if (server == nullptr) return;
  GObject* root = nullptr;
  if (g_object_class_find_property(G_OBJECT_GET_CLASS(server), "root-node") != nullptr)
    g_object_get(server, "root-node", &root, nullptr);
  if (root != nullptr) {
    g_signal_connect_data(root, "about-to-show", reinterpret_cast<GCallback>(on_indicator_menu_opening), this, nullptr,
                          static_cast<GConnectFlags>(0));
    g_object_unref(root);
  }
  g_object_unref(server);
}

void GtkTray::menu_chosen(std::string_view item_id) {
  auto app = host_.handle_for("main");
  shell::handle_tray_menu_event(item_id, *app, *this);
}

void GtkTray::host_signal(shell::IndicatorSignal signal) {
  if (auto event = presence_.host_signal(signal)) shell::handle_tray_icon_event(*this, *event);
}

void GtkTray::icon_event(GdkEventButton* event) {
  // The menu opens on a press of the left button as well as the right one, like the
  // indicator hosts do; the press still counts as a click.
  if (kind_ == Kind::StatusIcon && event->type == GDK_BUTTON_PRESS && menu_ != nullptr &&
      (event->button == GDK_BUTTON_PRIMARY || event->button == GDK_BUTTON_SECONDARY))
    gtk_menu_popup_at_pointer(menu_, reinterpret_cast<GdkEvent*>(event));
  shell::handle_tray_icon_event(*this, to_core_event(*event));
}

Result<GtkWindow*> GtkTray::main_window() const {
  AppWindow* window = host_.find_window("main");
  if (window == nullptr) return fail("window not found: main");
  return window->window();
}

bool GtkTray::has_main_window() const { return host_.find_window("main") != nullptr; }

Status GtkTray::show_main() {
  auto window = main_window();
  if (!window) return fail(window.error());
  gtk_widget_show(GTK_WIDGET(*window));
  return ok_status();
}

Status GtkTray::hide_main() {
  auto window = main_window();
  if (!window) return fail(window.error());
  host_.hide_window(*window);
  return ok_status();
}

Status GtkTray::unminimize_main() {
  auto window = main_window();
  if (!window) return fail(window.error());
  gtk_window_deiconify(*window);
  return ok_status();
}

Status GtkTray::focus_main() {
  auto window = main_window();
  if (!window) return fail(window.error());
  gtk_window_present(*window);
  return ok_status();
}

}  // namespace zorv::gtk
