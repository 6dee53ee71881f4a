/*
 * Builds the exact bytes of HTTP answers in memory and leaves sending them to the caller. Ordinary
 * answers start as a Response, filled in by one of the two builders or by hand, and serialize
 * turns it into text. An event stream skips Response: its head goes out once, followed by data
 * messages and heartbeats in any mix.
 */
#include "platform/http/http_response.hpp"

namespace zorv::http {

std::string_view reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    // A status missing from the table still gets a phrase, so the status line stays well formed.
    default: return "Unknown";
  }
}

Response text_response(int status, std::string_view text) {
  Response r;
  r.status = status;
  r.content_type = "text/plain; charset=utf-8";
  r.body = std::string(text);
  // The newline becomes part of the body, so Content-Length counts it: "Not Found" is sent as 10
  // bytes.
  r.body.push_back('\n');
  return r;
}

Response json_response(int status, std::string json_text) {
  Response r;
  r.status = status;
  r.content_type = "application/json";
  r.body = std::move(json_text);
  return r;
}

std::string serialize(const Response& response) {
  std::string out;
  out.reserve(256 + response.body.size());
  out += "HTTP/1.1 ";
  out += std::to_string(response.status);
  out += ' ';
  out += reason_phrase(response.status);
  out += "\r\n";
  // An empty content type leaves the header out instead of sending it without a value.
  if (!response.content_type.empty()) {
    out += "Content-Type: ";
    out += response.content_type;
    out += "\r\n";
  }
  out += "Content-Length: ";
  out += std::to_string(response.body.size());
  out += "\r\nCache-Control: no-store\r\nConnection: close\r\n";
  // Extra headers are appended as they are, with no check for duplicates, so they should not
  // repeat the ones written above.
  for (const auto& [name, value] : response.headers) {
    out += name;
    out += ": ";
    out += value;
    out += "\r\n";
  }
  out += "\r\n";
  out += response.body;
  return out;
}

std::string event_stream_head() {
  return "HTTP/1.1 200 OK\r\n"
         "Content-Type: text/event-stream\r\n"
         "Cache-Control: no-cache\r\n"
         "X-Accel-Buffering: no\r\n"
         "Connection: close\r\n"
         "\r\n";
}

std::string event_stream_data(std::string_view json_text) {
  std::string out;
  // The 8 extra bytes are the 6 of "data: " and the 2 closing line feeds; each embedded line break
  // needs 6 more.
  out.reserve(json_text.size() + 8);
  out += "data: ";
  // A line break would end the field early; continuation lines are joined with "\n" by
  // the receiver, so the text arrives unchanged. Compact JSON has none, but the framing
  // must not depend on that.
  for (char c : json_text) {
    // "a\r\nb" becomes "data: a\ndata: b": the carriage return is dropped because the stream
    // format also takes it as a line end.
    if (c == '\n') {
      out += "\ndata: ";
    } else if (c != '\r') {
      out.push_back(c);
    }
  }
  out += "\n\n";
  return out;
}

std::string event_stream_heartbeat() { return ": heartbeat\n\n"; }

}  // namespace zorv::http
