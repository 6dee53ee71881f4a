// The GTK host's pure decisions: which pages may use the bridge or be navigated to, and
// the texts that cross the bridge.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json/json.hpp"
#include "platform/gtk/bridge_protocol.hpp"
#include "platform/gtk/origin.hpp"

namespace zorv::gtk {
namespace {

TEST(UrlOrigin, NormalisesOrRefuses) {
  struct Case {
    const char* url;
    std::optional<std::string> origin;
  };
  const Case cases[] = {
      {"zorv://localhost/", "zorv://localhost"},
      {"zorv://localhost", "zorv://localhost"},
      {"ZORV://LocalHost/assets/a.js?v=1#x", "zorv://localhost"},
      {"http://localhost:1420/", "http://localhost:1420"},
      {"http://localhost:80/", "http://localhost"},
      {"https://example.com:443/x", "https://example.com"},
      {"http://[::1]:1420/", "http://[::1]:1420"},
      {"zorv://localhost.example.com/", "zorv://localhost.example.com"},
      {"zorv://localhost@example.com/", std::nullopt},
      {"http://localhost:14x0/", std::nullopt},
      {"about:blank", std::nullopt},
      {"data:text/html,<p>hi</p>", std::nullopt},
      {"/index.html", std::nullopt},
      {"zorv:///index.html", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(url_origin(c.url), c.origin) << c.url;
}

// Both policies judge the same URLs, so the rows show that the development server is trusted only
// where it is listed. The match is on the whole origin: port 1421 fails beside 1420, and
// "localhost.example.com" fails although it begins with a trusted host.
TEST(OriginPolicy, TrustsOnlyItsOwnOrigins) {
  OriginPolicy app_only({std::string(kAppRootUrl)});
  OriginPolicy with_dev({std::string(kAppRootUrl), "http://localhost:1420/"});
  struct Case {
    const char* url;
    bool app_only;
    bool with_dev;
  };
  const Case cases[] = {
      {"zorv://localhost/", true, true},
      {"zorv://localhost/index.html#/runs/17", true, true},
      {"zorv://localhost.example.com/", false, false},
      {"zorv://localhost@example.com/", false, false},
      {"zorv://other/", false, false},
      {"http://localhost/", false, false},
      {"http://localhost:1420/src/main.tsx", false, true},
      {"http://localhost:1421/", false, false},
      {"https://example.com/", false, false},
      {"about:blank", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app_only.trusts(c.url), c.app_only) << c.url;
    EXPECT_EQ(with_dev.trusts(c.url), c.with_dev) << c.url;
  }
}

TEST(OriginPolicy, NavigationStaysOnOurPages) {
  OriginPolicy policy({std::string(kAppRootUrl)});
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"zorv://localhost/settings", true},
      {"about:blank", true},
      {"about:srcdoc", true},
      {"blob:zorv://localhost/0b4f3c2e-1111-2222-3333-444455556666", true},
      {"blob:https://example.com/0b4f3c2e", false},
      {"https://example.com/", false},
      {"http://127.0.0.1:17170/", false},
      {"data:text/html,<script>1</script>", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(policy.allows_navigation(c.url), c.allowed) << c.url;
}

// The index page has one address however it is asked for: with a leading slash, without one, or as
// an empty name. Other names are appended to the root.
TEST(PageUrl, ApplicationPageIsTheRoot) {
  EXPECT_EQ(page_url("index.html"), "zorv://localhost/");
  EXPECT_EQ(page_url("/index.html"), "zorv://localhost/");
  EXPECT_EQ(page_url(""), "zorv://localhost/");
  EXPECT_EQ(page_url("other.html"), "zorv://localhost/other.html");
}

TEST(BridgeMessage, ReadsCommandAndArguments) {
  auto full = parse_bridge_message(R"({"cmd":"get_run_details","args":{"timestamp":1700000000}})");
  ASSERT_TRUE(full.ok()) << full.error();
  EXPECT_EQ(full->cmd, "get_run_details");
  // Compares the whole object, so a lost or added argument fails as well as a wrong number.
  EXPECT_EQ(full->args, json::Value(json::Object{{"timestamp", json::Value(1700000000u)}}));

  // Missing and null arguments both mean "no arguments", which commands read as {}.
  for (const char* text : {R"({"cmd":"initialize"})", R"({"cmd":"initialize","args":null})"}) {
    auto message = parse_bridge_message(text);
    ASSERT_TRUE(message.ok()) << text;
    EXPECT_EQ(message->args, json::Value(json::Object{})) << text;
  }

  // Anything else is handed on as sent: the command decides whether it fits.
  auto array_args = parse_bridge_message(R"({"cmd":"x","args":[1]})");
  ASSERT_TRUE(array_args.ok());
  EXPECT_TRUE(array_args->args.is_array());
}

// The rows fail at successive stages: text that is not JSON, JSON that is not an object, then an
// object whose cmd is absent, not a string, or empty.
TEST(BridgeMessage, RejectsMalformedMessages) {
  const char* cases[] = {
      "",
      "not json",
      R"({"cmd":"x",})",
      "[]",
      R"("initialize")",
      R"({"args":{}})",
      R"({"cmd":5})",
      R"({"cmd":""})",
  };
  for (const char* text : cases) {
    auto message = parse_bridge_message(text);
    ASSERT_FALSE(message.ok()) << text;
    // rfind with position 0 can match only at the start, so this is a prefix test: 0 on a match,
    // npos otherwise.
    EXPECT_EQ(message.error().rfind("invalid IPC message: ", 0), 0u) << message.error();
  }
}

TEST(BridgeReply, WrapsTheAnswer) {
  // The success text is already JSON and is placed in the reply as it stands, so the page gets an
  // object, not a quoted string. A rejection's text is quoted as a JSON string.
  EXPECT_EQ(bridge_reply(shell::Answer::success(R"({"total":3})")), R"({"ok":true,"value":{"total":3}})");
  EXPECT_EQ(bridge_reply(shell::Answer::reject("Command nope not found")),
            R"({"ok":false,"error":"Command nope not found"})");
  // The reply is itself JSON the page can parse, whatever the message holds.
  auto parsed = json::parse(bridge_rejection("quote \" and\nnewline"));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(*parsed->find("error"), json::Value("quote \" and\nnewline"));
}

TEST(EventScript, QuotesNameAndPayload) {
  // The && guard makes the script do nothing on a page where the bridge object is not defined. An
  // empty json::Value is written as null.
  EXPECT_EQ(event_script("runs-updated", json::Value()),
            "window.__ZORV_IPC__ && window.__ZORV_IPC__.dispatchEvent(\"runs-updated\",null);");
  // Neither the name nor the payload can end the call and run code of their own.
  std::string script = event_script("x\");alert(1);(\"", json::Value("\");alert(2);//"));
  // Each quote from the name and payload arrives as \", so both stay inside their string literals
  // and the alerts remain plain text.
  EXPECT_EQ(script,
            "window.__ZORV_IPC__ && window.__ZORV_IPC__.dispatchEvent(\"x\\\");alert(1);(\\\"\","
            "\"\\\");alert(2);//\");");
}

}  // namespace
}  // namespace zorv::gtk
