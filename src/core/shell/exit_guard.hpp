#pragma once
// The exit guard: the application stays in the tray unless it decided to quit. Hosts ask
// it for every exit request their event loop sees.
#include <optional>

#include "core/shell/app_handle.hpp"

namespace zorv::shell {

// Whether an exit request with this code (none for the loop's own requests) may proceed.
// A restart request always proceeds; anything else only once QUITTING is set.
bool exit_request_allowed(std::optional<int> code);

// The one way the application decides to end: set QUITTING, then request exit with 0.
void quit_application(AppHandle& app);

}  // namespace zorv::shell
