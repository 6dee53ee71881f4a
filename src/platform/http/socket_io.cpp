/*
 * Wraps poll, recv and send so that callers see a few plain outcomes, with interrupted calls
 * retried. The descriptor stays the caller's throughout: even linger_close leaves the final close
 * to it.
 */
#include "platform/http/socket_io.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zorv::http {

ReadStatus read_some(int fd, std::string& buffer, std::size_t max_bytes, std::chrono::milliseconds timeout) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return ReadStatus::TimedOut;
  if (ready < 0) return ReadStatus::Failed;

  std::array<char, 16384> chunk;
  std::size_t want = max_bytes < chunk.size() ? max_bytes : chunk.size();
  // A recv of zero bytes would return 0, which is read below as the peer having closed.
  if (want == 0) want = 1;
  ssize_t n;
  do {
    n = recv(fd, chunk.data(), want, 0);
  } while (n < 0 && errno == EINTR);
  if (n == 0) return ReadStatus::Closed;
  if (n < 0) return ReadStatus::Failed;
  buffer.append(chunk.data(), static_cast<std::size_t>(n));
  return ReadStatus::Data;
}

bool send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // EPIPE, ECONNRESET, or EAGAIN after the send timeout
    }
    // send may take only part of the data; the rest goes out in the next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void linger_close(int fd) {
  shutdown(fd, SHUT_WR);
  std::string discard;
  // One deadline covers all reads, so a peer that trickles bytes cannot stretch the wait. Draining
  // also ends after 1 MiB.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::size_t drained = 0;
  while (drained < (1u << 20)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Stops at zero or below because poll takes a negative timeout as no limit.
    if (left.count() <= 0) break;
    discard.clear();
    if (read_some(fd, discard, 16384, left) != ReadStatus::Data) break;
    drained += discard.size();
  }
}

}  // namespace zorv::http
