/*
 * Alternates between reading and parsing until the head is complete, then reads exactly as much
 * body as the head declares. The parser starts over on the whole buffer after each read, so no
 * parsing state is kept between rounds.
 */
#include "platform/http/request_reader.hpp"

#include "platform/http/socket_io.hpp"

namespace zorv::http {

std::variant<ReceivedRequest, ReadRefusal> read_request(int fd, const Limits& limits) {
  std::string buffer;
  HeadParse head;
  for (;;) {
    head = parse_request_head(buffer, limits);
    if (head.state == HeadParse::State::Error) return ReadRefusal{text_response(head.status, head.message)};
    if (head.state == HeadParse::State::Complete) break;
    // Asks for up to one byte past the limit, so that an oversized head can be noticed: with 65000
    // of 65536 bytes buffered, 537 may still come.
    switch (read_some(fd, buffer, limits.max_head + 1 - buffer.size(), kReadTimeout)) {
      case ReadStatus::Data:
        break;
      case ReadStatus::TimedOut:
        // A connection that never sent a byte is dropped without an answer.
        return ReadRefusal{buffer.empty() ? std::nullopt : std::optional(text_response(408, "Request timeout"))};
      case ReadStatus::Closed:
      case ReadStatus::Failed:
        return ReadRefusal{};
    }
  }

  // Reads for the head may already have brought part of the body: with a head of 200 bytes, a
  // length of 50 and 230 bytes buffered, 20 are missing.
  std::size_t need = head.head_length + head.request.content_length;
  while (buffer.size() < need) {
    switch (read_some(fd, buffer, need - buffer.size(), kReadTimeout)) {
      case ReadStatus::Data:
        break;
      case ReadStatus::TimedOut:
        return ReadRefusal{text_response(408, "Request timeout")};
      case ReadStatus::Closed:
      case ReadStatus::Failed:
        return ReadRefusal{};
    }
  }
  std::string body = buffer.substr(head.head_length, head.request.content_length);
  return ReceivedRequest{std::move(head.request), std::move(body)};
}

}  // namespace zorv::http
