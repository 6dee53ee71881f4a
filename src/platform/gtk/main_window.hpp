#pragma once
// A window of the application as its configuration describes it: a GTK window holding the
// web view under the resize strips.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "core/context/descriptor.hpp"
#include "core/context/icon.hpp"
#include "core/shell/window_state.hpp"
#include "core/util/result.hpp"
#include "platform/gtk/web_view.hpp"

namespace zorv::gtk {

// The configuration gives the placement at the first start; the persisted window state
// replaces it at later starts.
using WindowPlacement = shell::WindowPlacement;

WindowPlacement placement_from_config(const context::WindowConfig& config);

class AppWindow {
 public:
  // Builds the window and its view and loads `url`; the binding must carry the router, the
  // application handle and the origin policy.
  static Result<std::unique_ptr<AppWindow>> create(const context::WindowConfig& config,
                                                   const WindowPlacement& placement, const context::Icon* icon,
                                                   WebKitWebContext* web_context, PageBinding binding,
                                                   const std::string& url);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  const std::string& label() const { return binding_.window_label; }
  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return binding_.view; }

  // Runs a script in the page without waiting for its result.
  void evaluate(const std::string& script);
  void hide();

 private:
  AppWindow() = default;

  GtkWindow* window_ = nullptr;
  PageBinding binding_;
};

}  // namespace zorv::gtk
