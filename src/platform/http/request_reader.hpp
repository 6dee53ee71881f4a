#pragma once
// Reads one complete request (head and body) from a connection.
#include <optional>
#include <string>
#include <variant>

#include "platform/http/http_request.hpp"
#include "platform/http/http_response.hpp"

namespace zorv::http {

struct ReceivedRequest {
  HttpRequest request;
  std::string body;
};

// What to do instead of handling a request.
struct ReadRefusal {
  std::optional<Response> response;  // nothing when the peer left and nobody is listening
};

std::variant<ReceivedRequest, ReadRefusal> read_request(int fd, const Limits& limits = {});

}  // namespace zorv::http
