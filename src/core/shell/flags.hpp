#pragma once
// Process-wide flags, each changed by atomic exchange. QUITTING is never cleared.
#include <atomic>

namespace zorv::shell {

extern std::atomic<bool> QUITTING;
extern std::atomic<bool> CLOSE_REQUEST_PENDING;

}  // namespace zorv::shell
