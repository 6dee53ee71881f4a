#pragma once
// The web view of one window: the script bridge to the router (answers may come later,
// when a dialog closes), the navigation guard, links meant for a browser handed to the
// opener, native alert and confirm boxes, and the start-up diagnostic.
#include <webkit2/webkit2.h>

#include <string>

#include "core/shell/app_handle.hpp"
#include "core/shell/router.hpp"
#include "platform/gtk/origin.hpp"

namespace zorv::gtk {

// Name of the script message handler: the page posts to window.webkit.messageHandlers.zorv.
inline constexpr const char* kBridgeName = "zorv";

// What a view's handlers need; owned by the window and alive as long as its view.
struct PageBinding {
  std::string window_label;
  const shell::Router* router = nullptr;
  shell::AppHandlePtr app;
  const OriginPolicy* policy = nullptr;
  WebKitWebView* view = nullptr;
  bool load_reported = false;
};

// A view in `web_context`, wired to `binding` (which receives the view); nothing loaded yet.
WebKitWebView* create_web_view(WebKitWebContext* web_context, PageBinding& binding);

}  // namespace zorv::gtk
