/*
 * Runs the close handshake through shared flags: a held-back request sets CLOSE_REQUEST_PENDING,
 * an acknowledgement clears it, and a watchdog that still finds it set on waking quits the
 * application.
 */
#include "core/shell/close_protocol.hpp"

#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/shell/exit_guard.hpp"
#include "core/shell/fatal.hpp"
#include "core/shell/flags.hpp"

namespace zorv::shell {

WatchdogWait watchdog_sleep(std::chrono::nanoseconds delay) {
  return [delay] { std::this_thread::sleep_for(delay); };
}

bool handle_close_request(std::string_view window_label, const AppHandlePtr& app, WatchdogWait wait) {
  if (window_label != kMainWindowLabel || QUITTING.load()) return false;
  // Set before the event goes out, so the acknowledgement of this very event cannot be overwritten
  // by its own request.
  CLOSE_REQUEST_PENDING.exchange(true);
  app->emit(kCloseRequestedEvent, json::Value(nullptr));
  try {
    std::thread(close_watchdog, app, std::move(wait)).detach();
  } catch (const std::system_error& e) {
    fatal(std::string("failed to spawn thread: ") + e.code().message());
  }
  return true;
}

void close_watchdog(AppHandlePtr app, const WatchdogWait& wait) {
  wait();
  // With the 3 s delay, a request acknowledged at 1 s and a second one at 2 s let the first
  // watchdog quit at 3 s, one second after the second request.
  if (CLOSE_REQUEST_PENDING.load()) quit_application(*app);
  // Leaving releases this thread's reference; the pending flag is the frontend's to clear.
}

void ack_close_request() { CLOSE_REQUEST_PENDING.exchange(false); }

void force_quit(AppHandle& app) { quit_application(app); }

}  // namespace zorv::shell
