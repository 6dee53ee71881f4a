#pragma once
// The one-shot HTTP receiver for the sign-in redirect: it listens on the IPv4 loopback
// address, answers the first connection with a page and hands the authorization code to
// the frontend as "oauth-callback". It stores nothing and talks to nobody else.
#include <cstdint>

#include "core/shell/app_handle.hpp"
#include "core/util/result.hpp"

namespace zorv::oauth {

inline constexpr std::uint16_t kOAuthPort = 17170;

// Stops a receiver that is still waiting (within the 300 ms the call waits), then listens
// on 127.0.0.1:17170 and answers that port.
Result<std::uint16_t> start_oauth_server(shell::AppHandlePtr app);

// The listening half of start_oauth_server, on any port (0: one the system picks); answers
// the port bound.
Result<std::uint16_t> open_receiver(std::uint16_t port, shell::AppHandlePtr app);

}  // namespace zorv::oauth
