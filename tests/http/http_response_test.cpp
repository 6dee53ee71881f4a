/*
 * Checks the exact bytes written for ordinary responses and for the event stream. An ordinary
 * response states its length and closes the connection, while the stream has an open-ended head
 * followed by data messages and heartbeats.
 */
#include "platform/http/http_response.hpp"

#include <gtest/gtest.h>

#include "core/json/value.hpp"
#include "platform/http/devserver_app_handle.hpp"

namespace zorv::http {
namespace {

TEST(Serialize, WritesStatusLengthAndExtraHeaders) {
  // The length counts the quotes of the JSON string: 19 characters plus 2 make 21.
  Response r = json_response(400, "\"Command x not found\"");
  r.headers.emplace_back("Allow", "POST");
  EXPECT_EQ(serialize(r),
            "HTTP/1.1 400 Bad Request\r\n"
            "Content-Type: application/json\r\n"
            "Content-Length: 21\r\n"
            "Cache-Control: no-store\r\n"
            "Connection: close\r\n"
            "Allow: POST\r\n"
            "\r\n"
            "\"Command x not found\"");
}

TEST(EventStream, MessagesAreSingleDataFieldsEndedByABlankLine) {
  EXPECT_EQ(event_stream_data(event_message_json("runs-updated", json::Value(json::Object{{"n", json::Value("a\nb")}}))),
            "data: {\"event\":\"runs-updated\",\"payload\":{\"n\":\"a\\nb\"}}\n\n");
  // Raw line breaks would split the field; they become continuation lines instead.
  EXPECT_EQ(event_stream_data("a\nb\r\nc"), "data: a\ndata: b\ndata: c\n\n");
  // In an event stream a line starting with a colon is a comment, so clients raise no event for
  // it.
  EXPECT_EQ(event_stream_heartbeat().front(), ':');
  EXPECT_TRUE(event_stream_head().find("Content-Type: text/event-stream\r\n") != std::string::npos);
  // The stream has no known end, so a length would make clients stop reading early.
  EXPECT_EQ(event_stream_head().find("Content-Length"), std::string::npos);
}

}  // namespace
}  // namespace zorv::http
