#pragma once
// The bytes the devserver writes: complete responses (always Connection: close) and the
// framing of the event stream. Pure.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorv::http {

struct Response {
  int status = 200;
  std::string content_type;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beyond the standard ones
};

std::string_view reason_phrase(int status);

// A short plain-text response, as every protocol-level error gets.
Response text_response(int status, std::string_view text);
// A JSON response whose body is already JSON text.
Response json_response(int status, std::string json_text);

// Status line, headers (Content-Type, Content-Length, Cache-Control, Connection) and body.
std::string serialize(const Response& response);

// The head of a Server-Sent Events stream: no length, no caching, no proxy buffering.
std::string event_stream_head();
// One event message carrying a single line of JSON text.
std::string event_stream_data(std::string_view json_text);
// A comment line that keeps the stream alive and reveals dead peers.
std::string event_stream_heartbeat();

}  // namespace zorv::http
