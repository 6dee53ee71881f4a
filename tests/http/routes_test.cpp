/*
 * Checks how a request's method and path select a command, the event stream, an asset or an error.
 * The result is a variant, so each test first asserts which alternative it holds and then reads
 * its fields.
 */
#include "platform/http/routes.hpp"

#include <gtest/gtest.h>

namespace zorv::http {
namespace {

// Sets only the method and path; the other fields keep their defaults.
HttpRequest request(std::string method, std::string path) {
  HttpRequest r;
  r.method = std::move(method);
  r.path = std::move(path);
  return r;
}

TEST(RouteRequest, CommandsAreDecodedFromThePath) {
  Route route = route_request(request("POST", "/ipc/plugin%3Aevent%7Cemit"));
  ASSERT_TRUE(std::holds_alternative<IpcRoute>(route));
  EXPECT_EQ(std::get<IpcRoute>(route).command, "plugin:event|emit");

  route = route_request(request("POST", "/ipc/get_platform"));
  ASSERT_TRUE(std::holds_alternative<IpcRoute>(route));
  EXPECT_EQ(std::get<IpcRoute>(route).command, "get_platform");
}

TEST(RouteRequest, EventsAndAssets) {
  EXPECT_TRUE(std::holds_alternative<EventsRoute>(route_request(request("GET", "/events"))));
  // The last three are near misses: /events must match exactly and a command needs the slash after
  // /ipc. The asset path is passed on still encoded, as %20 shows.
  for (const char* path : {"/", "/index.html", "/assets/a%20b.js", "/events/", "/ipc", "/eventsx"}) {
    Route route = route_request(request("GET", path));
    ASSERT_TRUE(std::holds_alternative<AssetRoute>(route)) << path;
    EXPECT_EQ(std::get<AssetRoute>(route).path, path);
  }
}

TEST(RouteRequest, Refusals) {
  // allow names the permitted method for a 405 and is empty otherwise. HEAD is refused like POST,
  // an empty command name gives 404, and an undecodable one 400.
  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* allow;
  } cases[] = {
      {"GET", "/ipc/get_platform", 405, "POST"},
      {"PUT", "/ipc/get_platform", 405, "POST"},
      {"POST", "/events", 405, "GET"},
      {"POST", "/index.html", 405, "GET"},
      {"HEAD", "/", 405, "GET"},
      {"POST", "/ipc/", 404, ""},
      {"POST", "/ipc/bad%zz", 400, ""},
      {"POST", "/ipc/nul%00", 400, ""},
  };
  for (const auto& c : cases) {
    Route route = route_request(request(c.method, c.path));
    ASSERT_TRUE(std::holds_alternative<RouteError>(route)) << c.method << " " << c.path;
    const auto& error = std::get<RouteError>(route);
    EXPECT_EQ(error.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(error.allow, c.allow) << c.method << " " << c.path;
  }
}

}  // namespace
}  // namespace zorv::http
