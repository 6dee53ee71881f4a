#pragma once
// The web view of one window: the script bridge to the router (answers may come later,
// when a dialog closes), the navigation guard, links meant for a browser handed to the
// opener, responses it cannot show and printing refused, a context menu trimmed to what
// makes sense in the app, native alert and confirm boxes, and the start-up diagnostic.
#include <webkit2/webkit2.h>

#include <string>

#include "core/shell/app_handle.hpp"
#include "core/shell/router.hpp"
#include "platform/gtk/origin.hpp"

namespace zorv::gtk {

// The page posts to window.webkit.messageHandlers.zorv. In the top frame that is a stand-in
// which hands the call to the relay in the script world kBridgeWorld, whose handler
// kTopFrameBridgeName the backend answers; in every other frame it is WebKit's handler
// kBridgeName, which refuses every call. The relay script names its handler itself.
inline constexpr const char* kBridgeName = "zorv";
inline constexpr const char* kTopFrameBridgeName = "zorvTopFrame";
inline constexpr const char* kBridgeWorld = "zorv-bridge";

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

// For the real-window tests' own executable only (the application never calls it): a
// script placed in the top frame of every view created afterwards, in the page's world
// once the document has loaded, with the page's console copied to the process's output
// (WebKit writes it to standard error).
void set_page_probe(std::string script);

}  // namespace zorv::gtk
