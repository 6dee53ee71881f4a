#pragma once
// Closing window "main" does not end the application by itself: the close is held back,
// the frontend is asked ("close-requested") and decides between hiding the window and
// quitting. A watchdog quits when no acknowledgement arrives in time, so a frontend that
// is not loaded or hangs cannot keep an unclosable window on screen.
#include <chrono>
#include <functional>
#include <string_view>

#include "core/shell/app_handle.hpp"

namespace zorv::shell {

inline constexpr std::string_view kMainWindowLabel = "main";
inline constexpr std::string_view kCloseRequestedEvent = "close-requested";
inline constexpr std::chrono::nanoseconds kCloseWatchdogDelay = std::chrono::seconds(3);

// What a watchdog waits for before it looks at the pending flag.
using WatchdogWait = std::function<void()>;
WatchdogWait watchdog_sleep(std::chrono::nanoseconds delay);

// A close request of the window with this label. Returns true when the close is held
// back (window "main" while the application is not quitting): the request is marked
// pending, "close-requested" goes out with a null payload and a detached watchdog thread
// starts with its own reference to `app`. Otherwise the host closes the window as usual.
// A watchdog thread that cannot start is fatal.
bool handle_close_request(std::string_view window_label, const AppHandlePtr& app,
                          WatchdogWait wait = watchdog_sleep(kCloseWatchdogDelay));

// Body of the watchdog thread. One pending flag serves every request, so a watchdog
// decides by the flag as it finds it on waking, not by its own request.
void close_watchdog(AppHandlePtr app, const WatchdogWait& wait);

// ack_close_request: the frontend took the request over.
void ack_close_request();
// force_quit: the application ends with status 0.
void force_quit(AppHandle& app);

}  // namespace zorv::shell
