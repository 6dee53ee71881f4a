/*
 * Tests parsing of an HTTP request head from the bytes received so far. The parser reports that
 * more input is needed, that the head is complete and where it ends, or an error with the HTTP
 * status to send. It leaves the path and query percent-encoded; percent_decode and query_param
 * decode them in a separate step, and both return no value on a bad escape.
 */
#include "platform/http/http_request.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zorv::http {
namespace {

using State = HeadParse::State;

TEST(ParseRequestHead, CompleteRequestSplitsTargetAndFindsBody) {
  std::string text =
      "POST /ipc/plugin%3Aevent%7Cemit?a=1&b=2#frag HTTP/1.1\r\n"
      "Host: 127.0.0.1\r\n"
      "x-zorv-token:   abc  \r\n"
      "Content-Length: 4\r\n"
      "\r\n"
      "{}{}";
  HeadParse r = parse_request_head(text);
  ASSERT_EQ(r.state, State::Complete) << r.message;
  EXPECT_EQ(r.request.method, "POST");
  // The target is kept whole, while the fragment after # appears in neither path nor query.
  EXPECT_EQ(r.request.target, "/ipc/plugin%3Aevent%7Cemit?a=1&b=2#frag");
  EXPECT_EQ(r.request.path, "/ipc/plugin%3Aevent%7Cemit");
  EXPECT_EQ(r.request.query, "a=1&b=2");
  EXPECT_EQ(r.request.content_length, 4u);
  // head_length is the offset just past the blank line, so the body starts there.
  EXPECT_EQ(text.substr(r.head_length), "{}{}");
  // Header names match in any letter case, values lose their surrounding blanks, and an absent
  // header gives a null pointer.
  ASSERT_NE(r.request.header("X-Zorv-Token"), nullptr);
  EXPECT_EQ(*r.request.header("X-ZORV-TOKEN"), "abc");
  EXPECT_EQ(r.request.header("Cookie"), nullptr);
}

TEST(ParseRequestHead, BareLineFeedsAndLeadingBlankLinesAreTolerated) {
  // The skipped blank lines count towards head_length; otherwise the remainder would not be
  // exactly "rest".
  std::string text = "\r\n\nGET /index.html#x HTTP/1.0\nHost: a\n\nrest";
  HeadParse r = parse_request_head(text);
  ASSERT_EQ(r.state, State::Complete) << r.message;
  EXPECT_EQ(r.request.path, "/index.html");
  EXPECT_EQ(r.request.query, "");
  EXPECT_EQ(text.substr(r.head_length), "rest");
}

TEST(ParseRequestHead, EveryPrefixOfAValidHeadIsIncomplete) {
  std::string text = "GET /events?token=t HTTP/1.1\r\nHost: a\r\nAccept: text/event-stream\r\n\r\n";
  // Covers the empty text up to one byte short of the end, so a caller can parse again after each
  // read without an early error.
  for (std::size_t n = 0; n < text.size(); ++n) {
    EXPECT_EQ(parse_request_head(text.substr(0, n)).state, State::Incomplete) << n;
  }
  EXPECT_EQ(parse_request_head(text).state, State::Complete);
}

TEST(ParseRequestHead, MalformedHeadsAreRefusedWithTheirStatus) {
  // Each text ends in a blank line, so a refusal is about its content and not about missing input.
  // A length that is not plain digits gives 400, while one that is too large gives 413, even with
  // 26 digits that overflow any integer type.
  struct Case {
    const char* text;
    int status;
  } cases[] = {
      {"GET /\r\n\r\n", 400},                                  // no version
      {"GET  / HTTP/1.1\r\n\r\n", 400},                        // double space
      {"GET / HTTP/1.1 extra\r\n\r\n", 400},
      {"G(T / HTTP/1.1\r\n\r\n", 400},                         // not a token
      {"GET http://x/ HTTP/1.1\r\n\r\n", 400},                 // absolute form
      {"GET * HTTP/1.1\r\n\r\n", 400},
      {"GET /a\x01 HTTP/1.1\r\n\r\n", 400},                    // control byte in target
      {"GET / HTTX/1.1\r\n\r\n", 400},
      {"GET / HTTP/2.0\r\n\r\n", 505},
      {"GET / HTTP/1.1\r\nHost a\r\n\r\n", 400},               // no colon
      {"GET / HTTP/1.1\r\nHost : a\r\n\r\n", 400},             // space before colon
      {"GET / HTTP/1.1\r\n: a\r\n\r\n", 400},                  // empty name
      {"GET / HTTP/1.1\r\nA: b\r\n continued\r\n\r\n", 400},   // folded line
      {"GET / HTTP/1.1\r\nA: b\x7f\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: \r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1, 1\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 1\r\ncontent-length: 2\r\n\r\n", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 67108865\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999999\r\n\r\n", 413},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
  };
  for (const auto& c : cases) {
    HeadParse r = parse_request_head(c.text);
    EXPECT_EQ(r.state, State::Error) << c.text;
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_FALSE(r.message.empty()) << c.text;
  }
}

TEST(ParseRequestHead, LengthLimitsAreInclusive) {
  // Repeating the same length is accepted, unlike the differing pair 1 and 2 refused above.
  // Complete speaks only for the head: none of the 7 body bytes are present here.
  HeadParse same = parse_request_head("POST / HTTP/1.1\r\nContent-Length: 7\r\ncontent-length: 7\r\n\r\n");
  ASSERT_EQ(same.state, State::Complete);
  EXPECT_EQ(same.request.content_length, 7u);

  // 67108864 is 64 * 1024 * 1024, the largest length accepted; one more byte gives 413 in the
  // table above.
  HeadParse at_limit = parse_request_head("POST / HTTP/1.1\r\nContent-Length: 67108864\r\n\r\n");
  ASSERT_EQ(at_limit.state, State::Complete);
  EXPECT_EQ(at_limit.request.content_length, kMaxBodyBytes);
}

TEST(ParseRequestHead, HeadLimitCountsTheWholeHead) {
  // The first number limits the head to 64 bytes, small enough to hit the boundary exactly.
  Limits limits{64, 1024};
  std::string head = "GET / HTTP/1.1\r\nA: ";
  // The start is 19 bytes and the closing line breaks take 4, so 41 fill bytes make exactly 64.
  std::string fits = head + std::string(64 - head.size() - 4, 'x') + "\r\n\r\n";
  ASSERT_EQ(fits.size(), 64u);
  EXPECT_EQ(parse_request_head(fits, limits).state, State::Complete);

  // One more fill byte, 42, makes the head 65 bytes, just over the limit.
  std::string over = head + std::string(64 - head.size() - 3, 'x') + "\r\n\r\n";
  HeadParse r = parse_request_head(over, limits);
  EXPECT_EQ(r.state, State::Error);
  EXPECT_EQ(r.status, 431);

  // A head that never ends is refused once the limit is reached, not read forever.
  EXPECT_EQ(parse_request_head(std::string(63, 'G'), limits).state, State::Incomplete);
  // At 64 bytes with no end in sight the head can no longer fit, whereas 63 could still grow.
  // Skipped blank lines count as well, so endless line feeds are refused too.
  EXPECT_EQ(parse_request_head(std::string(64, 'G'), limits).status, 431);
  EXPECT_EQ(parse_request_head(std::string(200, '\n'), limits).status, 431);
}

TEST(PercentDecode, Cases) {
  // Hex digits work in either case and + stays a plus sign. No value means refusal: a cut-off
  // escape, a non-hex digit, or %00, which is valid hex but would put a NUL byte in the text.
  struct Case {
    const char* in;
    std::optional<std::string> out;
  } cases[] = {
      {"plugin%3Aevent%7Cemit", "plugin:event|emit"},
      {"plugin%3aevent%7cemit", "plugin:event|emit"},
      {"get_platform", "get_platform"},
      {"a+b", "a+b"},
      {"%E2%82%AC", "\xE2\x82\xAC"},
      {"", ""},
      {"%", std::nullopt},
      {"%4", std::nullopt},
      {"ab%", std::nullopt},
      {"%zz", std::nullopt},
      {"%00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode(c.in), c.out) << c.in;
}

TEST(QueryParam, Cases) {
  // The name must match in full and the first match wins. A bare "token" gives an empty text,
  // which differs from no value, the result for an absent name or a bad escape.
  struct Case {
    const char* query;
    std::optional<std::string> out;
  } cases[] = {
      {"token=abc", "abc"},
      {"x=1&token=abc&token=def", "abc"},
      {"tokens=abc", std::nullopt},
      {"xtoken=abc", std::nullopt},
      {"token", ""},
      {"token=", ""},
      {"token=a%2Fb", "a/b"},
      {"token=%G0", std::nullopt},
      {"", std::nullopt},
      {"&&token=z", "z"},
  };
  for (const auto& c : cases) EXPECT_EQ(query_param(c.query, "token"), c.out) << c.query;
}

}  // namespace
}  // namespace zorv::http
