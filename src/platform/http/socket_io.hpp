#pragma once
// Blocking socket reads and writes with the devserver's rules: time limits on reads, no
// SIGPIPE on writes to a peer that went away.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv::http {

inline constexpr std::chrono::milliseconds kReadTimeout{5000};

enum class ReadStatus { Data, Closed, TimedOut, Failed };

// Appends at most `max_bytes` (at least 1) to `buffer` once the socket is readable, waiting
// at most `timeout`.
ReadStatus read_some(int fd, std::string& buffer, std::size_t max_bytes, std::chrono::milliseconds timeout);

// Writes everything; false when the peer is gone or the socket's send timeout passed.
bool send_all(int fd, std::string_view bytes);

// After an error answer the peer may still be sending a body we will not read; closing at
// once would reset the connection and could destroy the answer before the peer reads it.
// Half-closes, then discards input for a short while.
void linger_close(int fd);

}  // namespace zorv::http
