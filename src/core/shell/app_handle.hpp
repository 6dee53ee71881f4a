#pragma once
// What the core may ask of the running application. The GTK host and the devserver
// implement it; tests pass fakes. Every operation may be called from any thread: a host
// posts the work to its main loop and returns without waiting.
#include <memory>
#include <string>
#include <string_view>

#include "core/json/value.hpp"

namespace zorv::shell {

class TrayHost;

// Exit code that marks a restart request; such a request cannot be refused.
inline constexpr int kRestartExitCode = 2147483647;

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  // Sends an event with its payload to every page that listens.
  virtual void emit(std::string_view event, const json::Value& payload) = 0;
  // Asks the event loop to end with this status. The exit guard may refuse it.
  virtual void request_exit(int code) = 0;
  // Ends the process and starts the executable again with the same arguments.
  virtual void request_restart() = 0;
  // The notification-area host, or null where the desktop offers none (no tray is not a
  // failure). Main thread only.
  virtual TrayHost* tray() { return nullptr; }
};

using AppHandlePtr = std::shared_ptr<AppHandle>;

}  // namespace zorv::shell
