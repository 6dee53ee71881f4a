#include "platform/gtk/window_state.hpp"

#include <vector>

#include "core/shell/args.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/app_host.hpp"
#include "platform/gtk/gobject_util.hpp"
#include "platform/gtk/plugin_args.hpp"

namespace zorv::gtk {
namespace {

constexpr const char* kGeometryKey = "zorv-normal-geometry";
constexpr GdkWindowState kNotNormal = static_cast<GdkWindowState>(
    GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_TILED);

struct NormalGeometry {
  shell::Rect rect;
  bool has_position = false;
};

NormalGeometry* geometry_of(GtkWindow* window) {
  return static_cast<NormalGeometry*>(g_object_get_data(G_OBJECT(window), kGeometryKey));
}

bool is_normal(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  return gdk == nullptr || (gdk_window_get_state(gdk) & kNotNormal) == 0;
}

bool has_state(GtkWindow* window, GdkWindowState state) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  return gdk != nullptr && (gdk_window_get_state(gdk) & state) != 0;
}

// Maximized and full-screen geometry belongs to the screen, not to the window: only the
// geometry in between is worth coming back to.
gboolean on_configure(GtkWidget* widget, GdkEvent*, gpointer) {
  auto* window = GTK_WINDOW(widget);
  NormalGeometry* g = geometry_of(window);
  if (g == nullptr || !is_normal(window)) return FALSE;
  gtk_window_get_size(window, &g->rect.width, &g->rect.height);
  gtk_window_get_position(window, &g->rect.x, &g->rect.y);
  g->has_position = true;
  return FALSE;
}

std::vector<shell::Rect> monitor_areas(GdkDisplay* display) {
  std::vector<shell::Rect> areas;
  if (display == nullptr) return areas;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkRectangle r{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &r);
    areas.push_back({r.x, r.y, r.width, r.height});
  }
  return areas;
}

shell::LiveWindow measure(GtkWindow* window) {
  shell::LiveWindow live;
  if (const NormalGeometry* g = geometry_of(window); g != nullptr) {
    live.normal = g->rect;
    live.has_position = g->has_position;
  }
  live.maximized = has_state(window, GDK_WINDOW_STATE_MAXIMIZED);
  live.fullscreen = has_state(window, GDK_WINDOW_STATE_FULLSCREEN);
  live.visible = gtk_widget_get_visible(GTK_WIDGET(window)) != FALSE;
  return live;
}

// The file's entries, or none with one diagnostic line: a damaged file must not keep the
// windows from opening, and the next save replaces it.
shell::WindowStates read_or_report(const std::filesystem::path& file) {
  auto states = shell::load_window_states(file);
  if (states) return std::move(states).value();
  diag::line("Ignoring the saved window state: " + states.error());
  return {};
}

// Applies the saved entry to a window that is already open, with the same rules as at
// creation.
Status restore_live(AppHost& host, const std::string& label, std::uint32_t flags) {
  AppWindow* app_window = host.find_window(label);
  if (app_window == nullptr) return fail("window not found: " + label);
  auto file = shell::window_state_path(host.context().descriptor.identifier);
  if (!file) return fail(file.error());
  auto states = shell::load_window_states(*file);
  if (!states) return fail(states.error());
  auto saved = states->find(label);
  if (saved == states->end()) return ok_status();

  GtkWindow* window = app_window->window();
  const shell::LiveWindow live = measure(window);
  shell::WindowPlacement now;
  now.width = live.normal.width;
  now.height = live.normal.height;
  now.maximized = live.maximized;
  now.fullscreen = live.fullscreen;
  now.visible = live.visible;
  const shell::WindowPlacement target = shell::restore_placement(now, saved->second, flags, monitor_areas(gtk_widget_get_display(GTK_WIDGET(window))));

  if (target.width > 0 && target.height > 0) gtk_window_resize(window, target.width, target.height);
  if (target.has_position) gtk_window_move(window, target.x, target.y);
  if (target.maximized != now.maximized) {
    if (target.maximized) gtk_window_maximize(window);
    else gtk_window_unmaximize(window);
  }
  if (target.fullscreen != now.fullscreen) {
    if (target.fullscreen) gtk_window_fullscreen(window);
    else gtk_window_unfullscreen(window);
  }
  if (target.visible && !now.visible) gtk_widget_show(GTK_WIDGET(window));
  return ok_status();
}

Result<std::uint32_t> flags_arg(const shell::Call& call, std::string_view command) {
  auto flags = integer_arg(call, command, "flags", 0, shell::kAllStateFlags);
  if (!flags) return fail(flags.error());
  return static_cast<std::uint32_t>(*flags);
}

}  // namespace

shell::WindowPlacement restored_placement(const std::string& identifier, const std::string& label,
                                          shell::WindowPlacement base) {
  auto file = shell::window_state_path(identifier);
  if (!file) {
    diag::line("Ignoring the saved window state: " + file.error());
    return base;
  }
  const shell::WindowStates states = read_or_report(*file);
  auto saved = states.find(label);
  if (saved == states.end()) return base;
  return shell::restore_placement(base, saved->second, shell::kPersistedStateFlags,
                                  monitor_areas(gdk_display_get_default()));
}

void track_window_geometry(GtkWindow* window, const shell::WindowPlacement& placement) {
  auto* g = new NormalGeometry{{placement.x, placement.y, placement.width, placement.height}, placement.has_position};
  g_object_set_data_full(G_OBJECT(window), kGeometryKey, g,
                         [](gpointer data) { delete static_cast<NormalGeometry*>(data); });
  connect(window, "configure-event", on_configure, nullptr);
}

Status save_window_states(AppHost& host, std::uint32_t flags) {
  auto file = shell::window_state_path(host.context().descriptor.identifier);
  if (!file) return fail(file.error());
  shell::WindowStates states = read_or_report(*file);
  for (AppWindow* window : host.windows()) {
    shell::WindowState& entry = states[window->label()];
    entry = shell::capture_state(entry, measure(window->window()), flags);
  }
  return shell::save_window_states(*file, states);
}

void register_window_state_plugin(shell::PluginRegistry& registry, AppHost& host) {
  registry.add("plugin:window-state|save_window_state",
               [&host](const json::Value&, const shell::Call& call) -> Result<json::Value> {
                 auto flags = flags_arg(call, "save_window_state");
                 if (!flags) return fail(flags.error());
                 if (auto saved = save_window_states(host, *flags); !saved) return fail(saved.error());
                 return json::Value();
               });
  registry.add("plugin:window-state|restore_state",
               [&host](const json::Value&, const shell::Call& call) -> Result<json::Value> {
                 auto label = shell::ArgReader(call, "restore_state").text("label");
                 if (!label) return fail(label.error());
                 auto flags = flags_arg(call, "restore_state");
                 if (!flags) return fail(flags.error());
                 if (auto restored = restore_live(host, *label, *flags); !restored) return fail(restored.error());
                 return json::Value();
               });
  registry.add("plugin:window-state|filename", [](const json::Value&, const shell::Call&) -> Result<json::Value> {
    return json::Value(shell::kWindowStateFileName);
  });
}

}  // namespace zorv::gtk
