/*
 * Puts eight invisible event boxes over the window's edges and turns a left press on one into a
 * resize drag run by the window manager. The kEdges table drives this: add_resize_edges builds one
 * strip per entry and passes the entry's address to the strip's realize and press handlers, which
 * take the cursor and the direction from it. A window-state handler hides and shows the strips
 * through an EdgeSet that the window owns.
 */
#include "platform/gtk/resize_edges.hpp"

#include <array>
#include <vector>

#include "platform/gtk/gobject_util.hpp"

namespace zorv::gtk {
namespace {

struct Edge {
  GdkWindowEdge edge;
  GtkAlign halign;
  GtkAlign valign;
  const char* cursor;
};

// The signal handlers keep pointers to these entries, so the table needs static storage. FILL on
// an axis makes the strip span it; START or END pins the strip to that side.
constexpr std::array<Edge, 8> kEdges{{
    // Sides first, so the corners stack above them where they meet.
    {GDK_WINDOW_EDGE_NORTH, GTK_ALIGN_FILL, GTK_ALIGN_START, "n-resize"},
    {GDK_WINDOW_EDGE_SOUTH, GTK_ALIGN_FILL, GTK_ALIGN_END, "s-resize"},
    {GDK_WINDOW_EDGE_WEST, GTK_ALIGN_START, GTK_ALIGN_FILL, "w-resize"},
    {GDK_WINDOW_EDGE_EAST, GTK_ALIGN_END, GTK_ALIGN_FILL, "e-resize"},
    {GDK_WINDOW_EDGE_NORTH_WEST, GTK_ALIGN_START, GTK_ALIGN_START, "nw-resize"},
    {GDK_WINDOW_EDGE_NORTH_EAST, GTK_ALIGN_END, GTK_ALIGN_START, "ne-resize"},
    {GDK_WINDOW_EDGE_SOUTH_WEST, GTK_ALIGN_START, GTK_ALIGN_END, "sw-resize"},
    {GDK_WINDOW_EDGE_SOUTH_EAST, GTK_ALIGN_END, GTK_ALIGN_END, "se-resize"},
}};

// Lives as long as the window; freed with it.
struct EdgeSet {
  GtkWindow* window;
  std::vector<GtkWidget*> strips;
};

bool window_fills_screen(GtkWindow* window) {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  // Before the window is realized there is no GdkWindow to ask, so GTK's own maximized flag
  // decides.
  if (gdk == nullptr) return gtk_window_is_maximized(window) != FALSE;
  GdkWindowState state = gdk_window_get_state(gdk);
  return (state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) != 0;
}

void on_strip_realize(GtkWidget* strip, gpointer data) {
  const auto* edge = static_cast<const Edge*>(data);
  // The overlay gives each of its children a window of the child's size, so the cursor
  // applies to exactly this strip.
  GdkWindow* gdk = gtk_widget_get_window(strip);
  GdkCursor* cursor = gdk_cursor_new_from_name(gtk_widget_get_display(strip), edge->cursor);
  if (gdk != nullptr) gdk_window_set_cursor(gdk, cursor);
  if (cursor != nullptr) g_object_unref(cursor);
}

gboolean on_strip_press(GtkWidget* strip, GdkEventButton* event, gpointer data) {
  const auto* edge = static_cast<const Edge*>(data);
  // A double click also arrives as GDK_2BUTTON_PRESS; only the plain press starts a drag. FALSE
  // lets the event travel on to other handlers.
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  auto* window = GTK_WINDOW(gtk_widget_get_toplevel(strip));
  if (window_fills_screen(window)) return FALSE;
  // The window manager takes over the drag, so it gets root coordinates instead of strip-relative
  // ones, with the button and time of the press.
  gtk_window_begin_resize_drag(window, edge->edge, static_cast<gint>(event->button), static_cast<gint>(event->x_root),
                               static_cast<gint>(event->y_root), event->time);
  return TRUE;
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* set = static_cast<EdgeSet*>(data);
  const bool fills = (event->new_window_state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) != 0;
  for (GtkWidget* strip : set->strips) gtk_widget_set_visible(strip, !fills);
  // FALSE keeps the other handlers of the state event running.
  return FALSE;
}

void free_edge_set(gpointer data) { delete static_cast<EdgeSet*>(data); }

}  // namespace

void add_resize_edges(GtkWindow* window, GtkOverlay* overlay) {
  auto* set = new EdgeSet{window, {}};
  for (const Edge& edge : kEdges) {
    GtkWidget* strip = gtk_event_box_new();
    // An input-only strip: nothing is drawn, the page shows through.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(strip), FALSE);
    gtk_widget_add_events(strip, GDK_BUTTON_PRESS_MASK);
    gtk_widget_set_halign(strip, edge.halign);
    gtk_widget_set_valign(strip, edge.valign);
    // -1 leaves the length to FILL: the north strip is 6 pixels high and as wide as the overlay,
    // the north-west corner 6 by 6.
    gtk_widget_set_size_request(strip, edge.halign == GTK_ALIGN_FILL ? -1 : kResizeBorder,
                                edge.valign == GTK_ALIGN_FILL ? -1 : kResizeBorder);
    auto* data = const_cast<Edge*>(&edge);
    connect(strip, "realize", on_strip_realize, data);
    connect(strip, "button-press-event", on_strip_press, data);
    gtk_overlay_add_overlay(overlay, strip);
    set->strips.push_back(strip);
  }
  connect(window, "window-state-event", on_window_state, set);
  // The window now owns the set, so the state handler's pointer lasts as long as the window. Call
  // this once per window: setting the key again would free the first set while its handler still
  // points to it.
  g_object_set_data_full(G_OBJECT(window), "zorv-resize-edges", set, free_edge_set);
}

}  // namespace zorv::gtk
