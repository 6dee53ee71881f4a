// What the sign-in receiver reads from the browser's request and what it answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/oauth/callback.hpp"

namespace zorv::oauth {
namespace {

// Feeds raw request texts to read_callback, then passes results of that shape to callback_response
// and callback_log_line and checks the page and the log line they give. The functions are called
// directly, with no socket involved. What links them is one value with an optional code and an
// optional error; when both are empty, the page falls back to the text held in this constant.
const std::string kNoCode = "No authorization code received";

struct Case {
  std::string request;
  // No value and an empty string are different results: `code=` expects "", while a request
  // without that key expects nullopt.
  std::optional<std::string> code;
  std::optional<std::string> error;
};

TEST(OAuthCallback, ReadsTheCodeAndTheErrorFromTheRequestLineOnly) {
  // The rows also fix precedence: error_description wins over error, the first of two `code` keys
  // wins, and key names are case-sensitive. A second `?` ends the value, so `code=abc?more` gives
  // "abc".
  const std::vector<Case> cases = {
      {"GET /?code=abc&state=x HTTP/1.1\r\nHost: x\r\n\r\n", "abc", std::nullopt},
      {"GET /?error=access_denied&error_description=User+denied HTTP/1.1\r\n", std::nullopt, "User+denied"},
      {"GET /?error=access_denied HTTP/1.1\r\n", std::nullopt, "access_denied"},
      {"GET / HTTP/1.1\r\n", std::nullopt, std::nullopt},
      {"GET /?code= HTTP/1.1\r\n", "", std::nullopt},
      {"GET /?Code=abc HTTP/1.1\r\n", std::nullopt, std::nullopt},
      {"GET /?code=a=b HTTP/1.1\r\n", "a=b", std::nullopt},
      {"GET /?x&code=abc HTTP/1.1\r\n", "abc", std::nullopt},
      {"GET /?code=1&code=2 HTTP/1.1\r\n", "1", std::nullopt},
      {"GET /?code=abc?more HTTP/1.1\r\n", "abc", std::nullopt},
      {"GET /?code=%41+b HTTP/1.1", "%41+b", std::nullopt},  // never decoded; no line feed at all
      {"GET /?code=abc\r", "abc", std::nullopt},
      {"GET /?   HTTP/1.1\r\n", std::nullopt, std::nullopt},  // a query of white space only
      {"GET /?\xE2\x80\x83"
       "code=x\xC2\xA0"
       "rest HTTP/1.1\r\n",
       "x", std::nullopt},                                                        // Unicode white space ends it
      {"GET / HTTP/1.1\r\nReferer: /?code=abc\r\n", std::nullopt, std::nullopt},  // headers play no part
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const Callback callback = read_callback(c.request);
    EXPECT_EQ(callback.code, c.code) << c.request;
    EXPECT_EQ(callback.error, c.error) << c.request;
  }
}

// The response must contain the blank line that ends the head; the 4 skips its "\r\n\r\n".
std::string body_of(const std::string& response) { return response.substr(response.find("\r\n\r\n") + 4); }

TEST(OAuthCallback, AnswersWithTheExactHeadAndALengthInBytes) {
  const std::string success = callback_response({"abc", std::nullopt});
  // Comparing the whole head pins the order of its fields and rules out extra ones. A change to
  // the success page's text changes the 225 here and in the size check below.
  EXPECT_EQ(success.substr(0, success.find("\r\n\r\n") + 4),
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 225\r\n"
            "Connection: close\r\n\r\n");
  EXPECT_EQ(body_of(success).size(), 225u);
  EXPECT_NE(body_of(success).find("<h2 style='color:#10b981'>Authentication successful</h2>"), std::string::npos);

  // The length counts bytes, also for characters beyond ASCII and for replacements.
  const Callback replaced = read_callback("GET /?error=caf\xC3\xA9\xFF HTTP/1.1\r\n");
  // The lone \xFF becomes U+FFFD, three bytes long, so the five characters shown take 3 + 2 + 3 =
  // 8 bytes.
  ASSERT_EQ(replaced.error, "caf\xC3\xA9\xEF\xBF\xBD");
  const std::string failure = callback_response(replaced);
  const std::string body = body_of(failure);
  EXPECT_NE(failure.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
  EXPECT_NE(body.find("<p style='color:#a0a0b0'>caf\xC3\xA9\xEF\xBF\xBD</p>"), std::string::npos);

  EXPECT_NE(body_of(callback_response({})).find("<p style='color:#a0a0b0'>" + kNoCode + "</p>"), std::string::npos);
}

TEST(OAuthCallback, ShowsQueryTextAsTextNeverAsMarkup) {
  const std::string body = body_of(callback_response({std::nullopt, "<script>alert('x')</script>&\""}));
  EXPECT_EQ(body.find("<script>"), std::string::npos);
  EXPECT_NE(body.find("&lt;script&gt;alert(&#x27;x&#x27;)&lt;/script&gt;&amp;&quot;"), std::string::npos);
}

TEST(OAuthCallback, LogsWhetherACodeCameButNeverTheCode) {
  EXPECT_EQ(callback_log_line({"secret-code", std::nullopt}), "OAuth callback \xE2\x80\x94 code: true, error: None");
  // Quotes, the backslash and the line feed come out escaped, so query text cannot start a new log
  // line.
  EXPECT_EQ(callback_log_line({std::nullopt, "say \"no\"\\\n"}),
            "OAuth callback \xE2\x80\x94 code: false, error: Some(\"say \\\"no\\\"\\\\\\n\")");
}

}  // namespace
}  // namespace zorv::oauth
