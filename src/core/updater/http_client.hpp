#pragma once
// The updater's only way to the network: one GET through libcurl, certificates and host
// names verified, HTTPS only. The body goes to the caller chunk by chunk as it arrives.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::updater {

struct HttpPolicy {
  // Test-only: also admits plain http to 127.0.0.1, so tests can serve updates from a
  // socket of their own. Never set by a host.
  bool allow_plain_loopback = false;
};

// Nothing when `url` may be fetched under `policy`, else why not.
Status check_url(std::string_view url, const HttpPolicy& policy);

struct HttpStatus {
  long code = 0;
  std::string reason;  // from the status line; empty over HTTP/2

  bool success() const { return code >= 200 && code < 300; }
  std::string text() const { return reason.empty() ? std::to_string(code) : std::to_string(code) + " " + reason; }
};

struct HttpRequest {
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  long total_timeout_seconds = 0;    // 0: none (a stalled transfer still ends, see below)
};

// What the caller does with the answer. `on_response` comes once, with the final status
// and the announced body length (nothing when unknown), before any chunk; returning false
// ends the transfer without an error. `on_chunk` returning a message ends it with that
// message.
struct HttpReceiver {
  std::function<bool(const HttpStatus& status, std::optional<std::uint64_t> length)> on_response;
  std::function<std::optional<std::string>(std::string_view chunk)> on_chunk;
};

// Runs the request to its end; the final status, or a message when no answer came (the
// transfer failed, or a chunk handler refused).
Result<HttpStatus> http_get(const HttpRequest& request, const HttpPolicy& policy, const HttpReceiver& receiver);

}  // namespace zorv::updater
