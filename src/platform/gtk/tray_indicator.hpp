#pragma once
// The StatusNotifier indicator's two blind spots, made visible to the tray: the status
// icon the library shows in its place while no StatusNotifier host runs (an X11 tray may
// embed it, and then it is the way back to the window), and the clicks a host names
// through the item's methods, which the library does not answer and does not report.
#include <libayatana-appindicator/app-indicator.h>

#include <memory>

#include "core/shell/indicator_clicks.hpp"

namespace zorv::gtk {

class IndicatorObserver {
 public:
  virtual ~IndicatorObserver() = default;
  // The library's stand-in status icon came or is about to go.
  virtual void fallback_shown(GtkStatusIcon* icon) = 0;
  virtual void fallback_gone(GtkStatusIcon* icon) = 0;
  // A host named a click, or opened the menu. Main thread.
  virtual void host_signal(shell::IndicatorSignal signal) = 0;
};

// A new indicator that tells `observer` of its fallback icon (main thread). The icon is
// named `icon_name` in `theme_path`.
AppIndicator* new_observed_indicator(const char* id, const char* icon_name, const char* theme_path,
                                     IndicatorObserver* observer);
// The indicator tells nobody any more; before the observer goes.
void stop_observing(AppIndicator* indicator);

// Hears the host's calls of the indicator's methods on the connection the indicator is
// served on, and hands them to the observer on the main thread, in the order they came,
// among the other calls the indicator serves. Stops when destroyed.
class HostClickRelay {
 public:
  HostClickRelay(GDBusConnection* bus, IndicatorObserver* observer);
  ~HostClickRelay();
  HostClickRelay(const HostClickRelay&) = delete;
  HostClickRelay& operator=(const HostClickRelay&) = delete;

  struct Target {
    IndicatorObserver* observer;  // null once the relay is gone
  };

 private:
  GDBusConnection* bus_;
  guint filter_ = 0;
  std::shared_ptr<Target> target_;
};

}  // namespace zorv::gtk
