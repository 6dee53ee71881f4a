#pragma once
// Which of the devserver's three services a request is for. Pure, so the mapping of paths
// and methods to answers is testable without a socket.
#include <string>
#include <variant>

#include "platform/http/http_request.hpp"

namespace zorv::http {

inline constexpr std::string_view kIpcPrefix = "/ipc/";
inline constexpr std::string_view kEventsPath = "/events";

struct IpcRoute {
  std::string command;  // percent-decoded
};
struct EventsRoute {};
struct AssetRoute {
  std::string path;  // the URL path as sent, without query and fragment
};
struct RouteError {
  int status = 400;
  std::string message;
  std::string allow;  // for 405: the methods the path accepts
};

using Route = std::variant<IpcRoute, EventsRoute, AssetRoute, RouteError>;

Route route_request(const HttpRequest& request);

}  // namespace zorv::http
