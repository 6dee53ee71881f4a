#include "platform/gtk/tray_indicator.hpp"

#include <cstring>
#include <optional>

namespace zorv::gtk {
namespace {

constexpr const char* kObserverKey = "zorv-indicator-observer";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";

GtkStatusIcon* (*library_fallback)(AppIndicator*) = nullptr;
void (*library_unfallback)(AppIndicator*, GtkStatusIcon*) = nullptr;

IndicatorObserver* observer_of(AppIndicator* indicator) {
  return static_cast<IndicatorObserver*>(g_object_get_data(G_OBJECT(indicator), kObserverKey));
}

GtkStatusIcon* observed_fallback(AppIndicator* indicator) {
  GtkStatusIcon* icon = library_fallback(indicator);
  if (IndicatorObserver* observer = observer_of(indicator); observer != nullptr && icon != nullptr)
    observer->fallback_shown(icon);
  return icon;
}

void observed_unfallback(AppIndicator* indicator, GtkStatusIcon* icon) {
  if (IndicatorObserver* observer = observer_of(indicator); observer != nullptr && icon != nullptr)
    observer->fallback_gone(icon);
  library_unfallback(indicator, icon);
}

void observed_class_init(gpointer klass, gpointer) {
  auto* indicator_class = static_cast<AppIndicatorClass*>(klass);
  library_fallback = indicator_class->fallback;
  library_unfallback = indicator_class->unfallback;
  indicator_class->fallback = observed_fallback;
  indicator_class->unfallback = observed_unfallback;
}

GType observed_indicator_type() {
  static const GType type =
      g_type_register_static_simple(APP_INDICATOR_TYPE, "ZorvObservedIndicator", sizeof(AppIndicatorClass),
                                    observed_class_init, sizeof(AppIndicator), nullptr, static_cast<GTypeFlags>(0));
  return type;
}

std::optional<shell::IndicatorSignal> named_click(GDBusMessage* message) {
  if (g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return std::nullopt;
  const char* interface = g_dbus_message_get_interface(message);
  const char* member = g_dbus_message_get_member(message);
  if (interface == nullptr || member == nullptr || std::strcmp(interface, kItemInterface) != 0) return std::nullopt;
  if (std::strcmp(member, "Activate") == 0) return shell::IndicatorSignal::Activate;
  if (std::strcmp(member, "ContextMenu") == 0) return shell::IndicatorSignal::ContextMenu;
  if (std::strcmp(member, "SecondaryActivate") == 0 || std::strcmp(member, "XAyatanaSecondaryActivate") == 0)
    return shell::IndicatorSignal::SecondaryActivate;
  return std::nullopt;
}

struct Delivery {
  std::shared_ptr<HostClickRelay::Target> target;
  shell::IndicatorSignal signal;
};

gboolean deliver(gpointer data) {
  auto* delivery = static_cast<Delivery*>(data);
  if (delivery->target->observer != nullptr) delivery->target->observer->host_signal(delivery->signal);
  return G_SOURCE_REMOVE;
}

void drop_delivery(gpointer data) { delete static_cast<Delivery*>(data); }

// Runs on the connection's own thread for every message. The method calls the indicator
// serves are dispatched to the main loop at the default priority; a delivery queued the
// same way now runs before the call that came after it.
GDBusMessage* hear_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data) {
  if (incoming == FALSE) return message;
  if (auto signal = named_click(message)) {
    auto* delivery = new Delivery{*static_cast<std::shared_ptr<HostClickRelay::Target>*>(data), *signal};
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, deliver, delivery, drop_delivery);
  }
  return message;
}

void drop_target(gpointer data) { delete static_cast<std::shared_ptr<HostClickRelay::Target>*>(data); }

}  // namespace

AppIndicator* new_observed_indicator(const char* id, const char* icon_name, const char* theme_path,
                                     IndicatorObserver* observer) {
  GObject* indicator = G_OBJECT(g_object_new(observed_indicator_type(), "id", id, "category", "ApplicationStatus",
                                             "icon-name", icon_name, "icon-theme-path", theme_path, nullptr));
  // The library falls back from a timer of the main loop, never before this is set.
  g_object_set_data(indicator, kObserverKey, observer);
  return APP_INDICATOR(indicator);
}

void stop_observing(AppIndicator* indicator) { g_object_set_data(G_OBJECT(indicator), kObserverKey, nullptr); }

HostClickRelay::HostClickRelay(GDBusConnection* bus, IndicatorObserver* observer)
    : bus_(bus), target_(std::make_shared<Target>(Target{observer})) {
  // The filter may run on its thread a moment after it is removed: it holds its own share.
  filter_ = g_dbus_connection_add_filter(bus_, hear_calls, new std::shared_ptr<Target>(target_), drop_target);
}

HostClickRelay::~HostClickRelay() {
  g_dbus_connection_remove_filter(bus_, filter_);
  target_->observer = nullptr;
}

}  // namespace zorv::gtk
