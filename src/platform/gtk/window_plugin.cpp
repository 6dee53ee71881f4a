#include "platform/gtk/window_plugin.hpp"

#include <gtk/gtk.h>

#include <string>

#include "platform/gtk/app_host.hpp"
#include "platform/gtk/gobject_util.hpp"

namespace zorv::gtk {
namespace {

constexpr const char* kResizeEvent = "zorv://resize";

using WindowOp = Result<json::Value> (*)(GtkWindow* window, const json::Value& args);

// The window a call names through its "label" member; window "main" when it names none.
Result<GtkWindow*> target_window(AppHost& host, const json::Value& args) {
  const json::Value* label = args.find("label");
  std::string name = label != nullptr && label->is_string() ? label->as_string() : "main";
  AppWindow* window = host.find_window(name);
  if (window == nullptr) return fail("window not found: " + name);
  return window->window();
}

Result<json::Value> minimize(GtkWindow* window, const json::Value&) {
  gtk_window_iconify(window);
  return json::Value();
}

Result<json::Value> toggle_maximize(GtkWindow* window, const json::Value&) {
  if (gtk_window_is_maximized(window) != FALSE) gtk_window_unmaximize(window);
  else gtk_window_maximize(window);
  return json::Value();
}

Result<json::Value> is_maximized(GtkWindow* window, const json::Value&) {
  return json::Value(gtk_window_is_maximized(window) != FALSE);
}

// Goes through delete-event, so the close negotiation applies exactly as for the window
// manager's own close.
Result<json::Value> close(GtkWindow* window, const json::Value&) {
  gtk_window_close(window);
  return json::Value();
}

constexpr const char* kLastPressKey = "zorv-last-button-press";

// The press the page turns into a drag: the window manager wants the press's own button,
// place and time, or it may refuse the grab or start it from the wrong spot.
struct ButtonPress {
  guint button = 0;
  int root_x = 0;
  int root_y = 0;
  guint32 time = 0;
};

gboolean on_view_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  auto* press = static_cast<ButtonPress*>(g_object_get_data(G_OBJECT(data), kLastPressKey));
  if (press != nullptr)
    *press = {event->button, static_cast<int>(event->x_root), static_cast<int>(event->y_root), event->time};
  return FALSE;  // the page still gets the press
}

Result<json::Value> start_dragging(GtkWindow* window, const json::Value&) {
  const auto* press = static_cast<const ButtonPress*>(g_object_get_data(G_OBJECT(window), kLastPressKey));
  if (press == nullptr || press->button == 0) return fail("no button press to drag the window with");
  gtk_window_begin_move_drag(window, static_cast<gint>(press->button), press->root_x, press->root_y, press->time);
  return json::Value();
}

Result<json::Value> set_title(GtkWindow* window, const json::Value& args) {
  const json::Value* value = args.find("value");
  if (value == nullptr || !value->is_string()) return fail("invalid args `value` for command `set_title`");
  gtk_window_set_title(window, value->as_string().c_str());
  return json::Value();
}

Result<json::Value> title(GtkWindow* window, const json::Value&) {
  const char* text = gtk_window_get_title(window);
  return json::Value(text != nullptr ? text : "");
}

gboolean on_state_changed(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  if ((event->changed_mask & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) != 0)
    static_cast<AppHost*>(data)->emit_to_pages(kResizeEvent, json::Value());
  return FALSE;
}

}  // namespace

void register_window_plugin(shell::PluginRegistry& registry, AppHost& host) {
  const std::pair<const char*, WindowOp> operations[] = {
      {"minimize", minimize},
      {"toggle_maximize", toggle_maximize},
      {"internal_toggle_maximize", toggle_maximize},
      {"is_maximized", is_maximized},
      {"close", close},
      {"start_dragging", start_dragging},
      {"set_title", set_title},
      {"title", title},
  };
  for (const auto& [name, op] : operations) {
    registry.add(std::string("plugin:window|") + name,
                 [&host, op = op](const json::Value& args, const shell::Call&) -> Result<json::Value> {
                   auto window = target_window(host, args);
                   if (!window) return fail(window.error());
                   return op(*window, args);
                 });
  }
  // The host decides whether a hidden window could be found again.
  registry.add("plugin:window|hide", [&host](const json::Value& args, const shell::Call&) -> Result<json::Value> {
    auto window = target_window(host, args);
    if (!window) return fail(window.error());
    host.hide_window(*window);
    return json::Value();
  });
}

void watch_window(AppWindow& window, AppHost& host) {
  connect(window.window(), "window-state-event", on_state_changed, &host);
  g_object_set_data_full(G_OBJECT(window.window()), kLastPressKey, new ButtonPress(),
                         [](gpointer data) { delete static_cast<ButtonPress*>(data); });
  connect(window.view(), "button-press-event", on_view_button_press, window.window());
}

}  // namespace zorv::gtk
