#pragma once
// Window "main" as the devserver stands it in: the title bar's window commands answer
// from a remembered state, so the frontend runs unchanged in a browser. Closing goes
// through the same close negotiation as the real window.
#include <string>

#include "core/shell/plugins.hpp"

namespace zorv::http {

struct WindowDouble {
  std::string title = "Zorv";
  bool maximized = false;
  bool minimized = false;
  bool visible = true;
};

// `window` must outlive the registry; every command runs on the devserver's one loop thread.
void register_window_doubles(shell::PluginRegistry& registry, WindowDouble& window);

}  // namespace zorv::http
