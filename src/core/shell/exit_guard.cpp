/*
 * Ties exit requests to QUITTING: quit_application sets the flag before asking, because
 * exit_request_allowed would otherwise turn down its code 0.
 */
#include "core/shell/exit_guard.hpp"

#include "core/shell/flags.hpp"

namespace zorv::shell {

std::atomic<bool> QUITTING{false};
std::atomic<bool> CLOSE_REQUEST_PENDING{false};

bool exit_request_allowed(std::optional<int> code) {
  if (code && *code == kRestartExitCode) return true;
  return QUITTING.load();
}

void quit_application(AppHandle& app) {
  QUITTING.exchange(true);
  app.request_exit(0);
}

}  // namespace zorv::shell
