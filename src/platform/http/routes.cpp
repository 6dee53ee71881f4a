/*
 * Sorts a request by path first and method second, so a known path with the wrong method yields
 * 405 and not a fall-through to the assets.
 */
#include "platform/http/routes.hpp"

namespace zorv::http {
namespace {

RouteError method_not_allowed(std::string allow) {
  return RouteError{405, "Method not allowed", std::move(allow)};
}

}  // namespace

Route route_request(const HttpRequest& request) {
  const std::string& path = request.path;
  if (path.starts_with(kIpcPrefix)) {
    if (request.method != "POST") return method_not_allowed("POST");
    // Everything after the prefix is the command, slashes included: "/ipc/plugin%3Awindow%7Ctitle"
    // gives "plugin:window|title".
    std::string_view encoded = std::string_view(path).substr(kIpcPrefix.size());
    if (encoded.empty()) return RouteError{404, "No command named", {}};
    std::optional<std::string> command = percent_decode(encoded);
    if (!command) return RouteError{400, "Malformed command name", {}};
    return IpcRoute{std::move(*command)};
  }
  if (path == kEventsPath) {
    if (request.method != "GET") return method_not_allowed("GET");
    return EventsRoute{};
  }
  if (request.method != "GET") return method_not_allowed("GET");
  // The path is still percent-encoded here, so whoever serves the asset has to decode it.
  return AssetRoute{path};
}

}  // namespace zorv::http
