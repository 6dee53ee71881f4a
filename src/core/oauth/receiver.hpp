#pragma once
// The one-shot HTTP receiver for the sign-in redirect: it listens on the IPv4 loopback
// address, answers the first connection that brings a request with a page and hands the
// authorization code to the frontend as "oauth-callback". It stores nothing and talks to
// nobody else.
#include <chrono>
#include <cstdint>

#include "core/shell/app_handle.hpp"
#include "core/util/result.hpp"

namespace zorv::oauth {

inline constexpr std::uint16_t kOAuthPort = 17170;

// Stops a receiver that is still waiting (within the 300 ms the call waits), then listens
// on 127.0.0.1:17170 and answers that port.
Result<std::uint16_t> start_oauth_server(shell::AppHandlePtr app);

// How long an accepted connection may take to send its request head; one that sends none
// in that time is dropped and the receiver goes on waiting.
inline constexpr std::chrono::milliseconds kRequestReadLimit{5000};

// The listening half of start_oauth_server, on any port (0: one the system picks); answers
// the port bound.
Result<std::uint16_t> open_receiver(std::uint16_t port, shell::AppHandlePtr app,
                                   std::chrono::milliseconds read_limit = kRequestReadLimit);

}  // namespace zorv::oauth
