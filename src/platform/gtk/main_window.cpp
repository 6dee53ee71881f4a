/*
 * Builds a window as a GTK toplevel around an overlay that holds the web view, and turns close
 * requests into exit requests. AppWindow::create moves the page binding into the heap-allocated
 * AppWindow first, because the view and the close handler are then given that binding and need its
 * address to stay put. Closing never destroys the window directly: the widgets go when the
 * AppWindow does.
 */
#include "platform/gtk/main_window.hpp"

#include "core/shell/close_protocol.hpp"
#include "platform/gtk/gobject_util.hpp"
#include "platform/gtk/resize_edges.hpp"

namespace zorv::gtk {
namespace {

// Closing window "main" is negotiated with the frontend; once the application is quitting
// the close goes through and ends the loop like any last window would.
gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* binding = static_cast<PageBinding*>(data);
  if (!binding->app) return TRUE;
  // When the close protocol takes the request, nothing more happens here. TRUE keeps GTK from its
  // default answer to delete-event, which would destroy the window.
  if (shell::handle_close_request(binding->window_label, binding->app)) return TRUE;
  binding->app->request_exit(0);
  return TRUE;  // the exit pipeline hides and ends everything; the window is never destroyed here
}

// No icon at all is accepted, but an icon without pixels or size is an error. Pixels are 8-bit
// RGBA with no gap between rows, so a 32 pixel wide icon has rows of 32 * 4 = 128 bytes.
Status apply_icon(GtkWindow* window, const context::Icon* icon) {
  if (icon == nullptr) return ok_status();
  if (icon->rgba == nullptr || icon->width == 0 || icon->height == 0)
    return fail("the default window icon is empty");
  // The pixbuf refers to the icon's constant pixels; nothing is copied or freed.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon->rgba, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon->width),
                                               static_cast<int>(icon->height), static_cast<int>(icon->width * 4),
                                               nullptr, nullptr);
  if (pixbuf == nullptr) return fail("the default window icon could not be converted");
  gtk_window_set_icon(window, pixbuf);
  // The window keeps its own reference to the pixbuf.
  g_object_unref(pixbuf);
  return ok_status();
}

}  // namespace

WindowPlacement placement_from_config(const context::WindowConfig& config) {
  WindowPlacement p;
  p.width = static_cast<int>(config.width);
  p.height = static_cast<int>(config.height);
  p.maximized = config.maximized;
  p.fullscreen = config.fullscreen;
  p.visible = config.visible;
  return p;
}

Result<std::unique_ptr<AppWindow>> AppWindow::create(const context::WindowConfig& config,
                                                    const WindowPlacement& placement, const context::Icon* icon,
                                                    WebKitWebContext* web_context, PageBinding binding,
                                                    const std::string& url) {
  // Checked before any widget exists, so this failure has nothing to undo.
  if (placement.width <= 0 || placement.height <= 0)
    return fail("window \"" + config.label + "\" has no size");

  std::unique_ptr<AppWindow> self(new AppWindow());
  self->binding_ = std::move(binding);
  self->binding_.window_label = config.label;

  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  self->window_ = window;
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_role(window, config.label.c_str());
  gtk_window_set_decorated(window, config.decorations ? TRUE : FALSE);
  gtk_window_set_resizable(window, config.resizable ? TRUE : FALSE);
  gtk_window_set_deletable(window, config.closable ? TRUE : FALSE);
  gtk_window_set_keep_above(window, config.always_on_top ? TRUE : FALSE);
  gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar ? TRUE : FALSE);
  gtk_window_set_focus_on_map(window, config.focus ? TRUE : FALSE);
  gtk_window_set_position(window, config.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_default_size(window, placement.width, placement.height);
  if (placement.has_position) gtk_window_move(window, placement.x, placement.y);
  if (auto icon_status = apply_icon(window, icon); !icon_status.ok()) {
    gtk_widget_destroy(GTK_WIDGET(window));
    return fail(icon_status.error());
  }

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(window), overlay);
  WebKitWebView* view = create_web_view(web_context, self->binding_);
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
  // A window without decorations has no border to drag, so strips laid over the view stand in for
  // it.
  if (config.resizable && !config.decorations) add_resize_edges(window, GTK_OVERLAY(overlay));

  connect(window, "delete-event", on_delete, &self->binding_);

  webkit_web_view_load_uri(view, url.c_str());
  // Requested before the window is shown, so that it first appears in this state.
  if (placement.maximized) gtk_window_maximize(window);
  if (placement.fullscreen) gtk_window_fullscreen(window);
  // Shows the overlay and its children but not the window, so a window configured as invisible
  // stays hidden and needs just one show later.
  gtk_widget_show_all(overlay);
  if (placement.visible) {
    gtk_widget_show(GTK_WIDGET(window));
    if (config.focus) gtk_window_present(window);
  }
  return self;
}

AppWindow::~AppWindow() {
  // Takes the overlay and the view along. binding_ is destroyed after this body, so handlers that
  // run meanwhile still find it.
  if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
}

void AppWindow::evaluate(const std::string& script) {
  // No callback is given: the script's result and its errors are dropped.
  webkit_web_view_evaluate_javascript(binding_.view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

void AppWindow::hide() { gtk_widget_hide(GTK_WIDGET(window_)); }

}  // namespace zorv::gtk
