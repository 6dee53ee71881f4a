#include "platform/gtk/main_loop.hpp"

#include <glib.h>

namespace zorv::gtk {
namespace {

gboolean run_once(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void destroy(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void post_to_main(std::function<void()> work) {
  // g_idle_add_full attaches to the default main context, which is thread-safe and is the
  // context gtk_main iterates.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new std::function<void()>(std::move(work)), destroy);
}

}  // namespace zorv::gtk
