#pragma once
// Reading an HTTP/1.x request head out of the bytes received so far. Pure: no sockets, so
// every malformed or hostile input can be tested directly.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorv::http {

inline constexpr std::size_t kMaxHeadBytes = 64u * 1024u;
inline constexpr std::size_t kMaxBodyBytes = 64u * 1024u * 1024u;

struct Limits {
  std::size_t max_head = kMaxHeadBytes;
  std::size_t max_body = kMaxBodyBytes;
};

struct HttpRequest {
  std::string method;
  std::string target;  // as sent
  std::string path;    // the target before '?' and '#', still percent-encoded
  std::string query;   // between '?' and '#', still percent-encoded
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent
  std::size_t content_length = 0;

  // The first header of that name, compared without regard to ASCII case.
  const std::string* header(std::string_view name) const;
};

struct HeadParse {
  enum class State { Incomplete, Complete, Error };
  State state = State::Incomplete;
  HttpRequest request;          // when Complete
  std::size_t head_length = 0;  // when Complete: bytes up to and including the blank line
  int status = 0;               // when Error: the status to answer with
  std::string message;          // when Error: a short text for the response body
};

// Parses the head at the start of `received`. Incomplete means more bytes are needed (and
// the head limit is not yet reached); the body, if any, follows at head_length.
HeadParse parse_request_head(std::string_view received, const Limits& limits = {});

// Decodes %XX escapes; nothing when an escape is malformed or decodes to a NUL byte.
// '+' stays '+': paths and our query values are not form-encoded.
std::optional<std::string> percent_decode(std::string_view text);

// The decoded value of the first `name=value` pair of a query string; nothing when the
// name is absent or its value is malformed.
std::optional<std::string> query_param(std::string_view query, std::string_view name);

}  // namespace zorv::http
