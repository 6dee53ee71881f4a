/*
 * Runs argument lists through parse_devserver_args and checks the resulting port or the exact
 * error message.
 */
#include "platform/http/cli.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zorv::http {
namespace {

Result<DevserverOptions> parse(std::vector<std::string_view> args) { return parse_devserver_args(args); }

// Without arguments the port is 0, the same as asking for 0. Both spellings, "--port N" and
// "--port=N", are accepted up to 65535, the largest 16-bit value.
TEST(DevserverArgs, Accepted) {
  struct Case {
    std::vector<std::string_view> args;
    std::uint16_t port;
  } cases[] = {
      {{}, 0},
      {{"--port", "0"}, 0},
      {{"--port", "8123"}, 8123},
      {{"--port=65535"}, 65535},
  };
  for (const auto& c : cases) {
    auto options = parse(c.args);
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options->port, c.port);
  }
}

// "--port=" has a value that is empty, so it is an invalid port, while a bare "--port" has none at
// all. "80x" must not be read as 80, and a second "--port" is refused rather than overriding the
// first.
TEST(DevserverArgs, Refused) {
  struct Case {
    std::vector<std::string_view> args;
    const char* message;
  } cases[] = {
      {{"--port"}, "--port needs a value"},
      {{"--port", "65536"}, "invalid port \"65536\": expected a number from 0 to 65535"},
      {{"--port", "-1"}, "invalid port \"-1\": expected a number from 0 to 65535"},
      {{"--port", "80x"}, "invalid port \"80x\": expected a number from 0 to 65535"},
      {{"--port="}, "invalid port \"\": expected a number from 0 to 65535"},
      {{"--port", "1", "--port", "2"}, "--port given twice"},
      {{"--verbose"}, "unknown argument \"--verbose\""},
      {{"8080"}, "unknown argument \"8080\""},
  };
  for (const auto& c : cases) {
    auto options = parse(c.args);
    ASSERT_FALSE(options.ok());
    EXPECT_EQ(options.error(), c.message);
  }
}

}  // namespace
}  // namespace zorv::http
