// tray_watcher: a StatusNotifier watcher of the test's own on the test's session bus, and
// the calls a tray host makes on the items registered with it, so the real-window test can
// see the tray icon appear and use its menu on a machine without a desktop.
//
// usage: tray_watcher serve <file>          owns org.kde.StatusNotifierWatcher until killed;
//                                           prints "watching" once it does, and writes the
//                                           item registered last to <file> as
//                                           "<bus name> <object path>"; it has a host only
//                                           while a `tray_watcher host` runs, as a watcher
//                                           whose panel is another process
//        tray_watcher host                  registers with the watcher as a StatusNotifier
//                                           host and stays registered until killed; prints
//                                           "hosting" once registered
//        tray_watcher menu <file>           prints that item's menu, one entry a line:
//                                           "separator", or "item <enabled 0|1> <label>"
//        tray_watcher choose <file> <label> clicks the entry with this label
//        tray_watcher open <file>           opens the menu as a host that names no button
//                                           does on a left or a right click of the icon
//        tray_watcher left|right <file>     a host's left or right click: the item's
//                                           Activate or ContextMenu, then the menu opened
//                                           when the item does not answer the call
// Exit status 0 on success, 1 on a failed call.
#include <gio/gio.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kWatcherXml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>)";
constexpr int kTimeoutMs = 5000;

struct Watcher {
  std::string file;
  std::vector<std::string> items;
  std::map<std::string, guint> hosts;  // bus name -> the watch that sees it go
  GMainLoop* loop = nullptr;
};

struct HostWatch {
  Watcher* watcher;
  std::string name;
};

void emit_watcher_signal(GDBusConnection* bus, const char* signal, GVariant* args) {
  g_dbus_connection_emit_signal(bus, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", signal, args,
                                nullptr);
}

// A host is registered while its bus name has an owner.
void on_host_vanished(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* host = static_cast<HostWatch*>(data);
  auto found = host->watcher->hosts.find(host->name);
  if (found == host->watcher->hosts.end()) return;
  const guint watch = found->second;
  host->watcher->hosts.erase(found);
  // No connection: the watcher's own bus is gone, and nobody is left to tell.
  if (bus != nullptr) emit_watcher_signal(bus, "StatusNotifierHostUnregistered", nullptr);
  g_bus_unwatch_name(watch);  // frees `host`
}

void drop_host_watch(gpointer data) { delete static_cast<HostWatch*>(data); }

void register_host(GDBusConnection* bus, Watcher* watcher, const std::string& name) {
  if (watcher->hosts.count(name) != 0) return;
  watcher->hosts[name] = 0;
  emit_watcher_signal(bus, "StatusNotifierHostRegistered", nullptr);
  // Watched after the signal: a name already gone is unregistered at once.
  const guint watch = g_bus_watch_name_on_connection(bus, name.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                                     on_host_vanished, new HostWatch{watcher, name}, drop_host_watch);
  if (auto found = watcher->hosts.find(name); found != watcher->hosts.end()) found->second = watch;
}

void write_item(const std::string& file, const std::string& line) {
  const std::string temporary = file + ".tmp";
  std::ofstream(temporary) << line << "\n";
  std::rename(temporary.c_str(), file.c_str());
}

void watcher_call(GDBusConnection* bus, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* watcher = static_cast<Watcher*>(data);
  if (std::strcmp(method, "RegisterStatusNotifierItem") == 0) {
    const gchar* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    // An item names either its object path (on the caller's connection) or its bus name.
    const bool is_path = service[0] == '/';
    const std::string name = is_path ? sender : service;
    const std::string path = is_path ? service : "/StatusNotifierItem";
    watcher->items.push_back(name + path);
    write_item(watcher->file, name + " " + path);
    emit_watcher_signal(bus, "StatusNotifierItemRegistered", g_variant_new("(s)", (name + path).c_str()));
  } else if (std::strcmp(method, "RegisterStatusNotifierHost") == 0) {
    const gchar* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    register_host(bus, watcher, service[0] == '\0' || service[0] == '/' ? sender : service);
  }
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* watcher_property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                           GError**, gpointer data) {
  auto* watcher = static_cast<Watcher*>(data);
  if (std::strcmp(property, "IsStatusNotifierHostRegistered") == 0)
    return g_variant_new_boolean(watcher->hosts.empty() ? FALSE : TRUE);
  if (std::strcmp(property, "ProtocolVersion") == 0) return g_variant_new_int32(0);
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("as"));
  for (const auto& item : watcher->items) g_variant_builder_add(&list, "s", item.c_str());
  return g_variant_builder_end(&list);
}

void on_bus(GDBusConnection* bus, const gchar*, gpointer data) {
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherXml, nullptr);
  static const GDBusInterfaceVTable vtable = {watcher_call, watcher_property, nullptr, {}};
  g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable, data, nullptr,
                                    nullptr);
  g_dbus_node_info_unref(node);
}

void on_name(GDBusConnection*, const gchar*, gpointer) { std::puts("watching"); }

void on_name_lost(GDBusConnection*, const gchar*, gpointer data) {
  std::fputs("tray_watcher: the watcher's name is taken\n", stderr);
  g_main_loop_quit(static_cast<Watcher*>(data)->loop);
}

gboolean quit_loop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

int serve(const std::string& file) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Watcher watcher;
  watcher.file = file;
  watcher.loop = g_main_loop_new(nullptr, FALSE);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_NONE, on_bus, on_name,
                 on_name_lost, &watcher, nullptr);
  g_unix_signal_add(SIGTERM, quit_loop, watcher.loop);
  g_main_loop_run(watcher.loop);
  return 0;
}

struct Host {
  GMainLoop* loop = nullptr;
  int status = 0;
};

// Named as hosts name themselves, then registered under that name.
void on_host_name(GDBusConnection* bus, const gchar* name, gpointer data) {
  auto* host = static_cast<Host*>(data);
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                                "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierHost",
                                                g_variant_new("(s)", name), nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs,
                                                nullptr, &error);
  if (reply == nullptr) {
    std::fprintf(stderr, "tray_watcher: the host could not register: %s\n", error->message);
    g_error_free(error);
    host->status = 1;
    g_main_loop_quit(host->loop);
    return;
  }
  g_variant_unref(reply);
  std::puts("hosting");
}

void on_host_name_lost(GDBusConnection*, const gchar*, gpointer data) {
  auto* host = static_cast<Host*>(data);
  std::fputs("tray_watcher: the host's name is taken\n", stderr);
  host->status = 1;
  g_main_loop_quit(host->loop);
}

int host() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Host host;
  host.loop = g_main_loop_new(nullptr, FALSE);
  const std::string name = "org.kde.StatusNotifierHost-" + std::to_string(getpid());
  g_bus_own_name(G_BUS_TYPE_SESSION, name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, on_host_name,
                 on_host_name_lost, &host, nullptr);
  g_unix_signal_add(SIGTERM, quit_loop, host.loop);
  g_main_loop_run(host.loop);
  return host.status;
}

struct Item {
  GDBusConnection* bus = nullptr;
  std::string name;
  std::string path;
  std::string menu_path;
};

enum class Unanswered { Fails, Allowed };

// A call and its reply; a method the item does not answer is allowed where a host allows it.
GVariant* call(const Item& item, const char* path, const char* interface, const char* method, GVariant* args,
               const char* reply_type, Unanswered unanswered = Unanswered::Fails) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(item.bus, item.name.c_str(), path, interface, method, args,
                                                G_VARIANT_TYPE(reply_type), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs,
                                                nullptr, &error);
  if (reply == nullptr) {
    const bool allowed =
        unanswered == Unanswered::Allowed && g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
    if (!allowed) std::fprintf(stderr, "tray_watcher: %s.%s failed: %s\n", interface, method, error->message);
    g_error_free(error);
  }
  return reply;
}

bool find_item(const std::string& file, Item& item) {
  std::ifstream in(file);
  std::string& path = item.path;
  if (!(in >> item.name >> path)) {
    std::fprintf(stderr, "tray_watcher: no item registered (%s)\n", file.c_str());
    return false;
  }
  item.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (item.bus == nullptr) return false;
  GVariant* reply = call(item, path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                         g_variant_new("(ss)", "org.kde.StatusNotifierItem", "Menu"), "(v)");
  if (reply == nullptr) return false;
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  item.menu_path = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  g_variant_unref(reply);
  return true;
}

struct Entry {
  int id = 0;
  bool separator = false;
  bool enabled = true;
  std::string label;
};

bool read_menu(const Item& item, std::vector<Entry>& entries) {
  const char* names[] = {"type", "label", "enabled", nullptr};  // a ^as list ends with null
  GVariant* reply = call(item, item.menu_path.c_str(), "com.canonical.dbusmenu", "GetLayout",
                         g_variant_new("(ii^as)", 0, 1, names), "(u(ia{sv}av))");
  if (reply == nullptr) return false;
  GVariant* layout = g_variant_get_child_value(reply, 1);
  GVariant* children = g_variant_get_child_value(layout, 2);
  for (gsize i = 0; i < g_variant_n_children(children); ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    Entry entry;
    GVariant* properties = nullptr;
    g_variant_get(child, "(i@a{sv}av)", &entry.id, &properties, nullptr);
    const gchar* text = nullptr;
    if (g_variant_lookup(properties, "type", "&s", &text)) entry.separator = std::strcmp(text, "separator") == 0;
    if (g_variant_lookup(properties, "label", "&s", &text)) entry.label = text;
    gboolean enabled = TRUE;
    if (g_variant_lookup(properties, "enabled", "b", &enabled)) entry.enabled = enabled != FALSE;
    entries.push_back(entry);
    g_variant_unref(properties);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(layout);
  g_variant_unref(reply);
  return true;
}

bool send_event(const Item& item, int id, const char* event) {
  GVariant* reply = call(item, item.menu_path.c_str(), "com.canonical.dbusmenu", "Event",
                         g_variant_new("(isvu)", id, event, g_variant_new_int32(0), 0U), "()");
  if (reply == nullptr) return false;
  g_variant_unref(reply);
  return true;
}

int client(const std::string& mode, const std::string& file, const std::string& label) {
  Item item;
  if (!find_item(file, item)) return 1;
  if (mode == "left" || mode == "right") {
    // A host names the button; an item that answers neither call gets its menu instead.
    const char* method = mode == "left" ? "Activate" : "ContextMenu";
    GVariant* reply = call(item, item.path.c_str(), "org.kde.StatusNotifierItem", method, g_variant_new("(ii)", 0, 0),
                           "()", Unanswered::Allowed);
    if (reply != nullptr) {
      g_variant_unref(reply);
      return 0;
    }
  }
  if (mode == "open" || mode == "left" || mode == "right") {
    // Opening the menu: ask it to get ready, then tell it that it opened.
    GVariant* reply = call(item, item.menu_path.c_str(), "com.canonical.dbusmenu", "AboutToShow",
                           g_variant_new("(i)", 0), "(b)");
    if (reply == nullptr) return 1;
    g_variant_unref(reply);
    return send_event(item, 0, "opened") ? 0 : 1;
  }
  std::vector<Entry> entries;
  if (!read_menu(item, entries)) return 1;
  if (mode == "menu") {
    for (const auto& e : entries) {
      if (e.separator) std::puts("separator");
      else std::printf("item %d %s\n", e.enabled ? 1 : 0, e.label.c_str());
    }
    return 0;
  }
  for (const auto& e : entries)
    if (!e.separator && e.label == label) return send_event(item, e.id, "clicked") ? 0 : 1;
  std::fprintf(stderr, "tray_watcher: no menu entry \"%s\"\n", label.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[1] : "";
  if (argc == 2 && std::strcmp(argv[1], "host") == 0) return host();
  if (mode == "serve" && argc == 3) return serve(argv[2]);
  if ((mode == "menu" || mode == "open" || mode == "left" || mode == "right") && argc == 3)
    return client(mode, argv[2], "");
  if (mode == "choose" && argc == 4) return client(mode, argv[2], argv[3]);
  std::fputs("usage: tray_watcher serve|menu|open|left|right <file> | tray_watcher choose <file> <label> | "
             "tray_watcher host\n",
             stderr);
  return 2;
}
