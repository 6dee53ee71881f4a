/*
 * Routes each request to one of four outcomes: a command call, an event stream, an embedded asset
 * or a routing error. Commands and event streams require the token, while assets and routing
 * errors are answered without it. A command is parsed on the connection's thread and then run on
 * the main loop, which keeps commands from running at the same time as one another. An event
 * stream instead holds its connection's thread until the client is gone or the broadcaster closes
 * it.
 */
#include "platform/http/devserver_handler.hpp"

#include <exception>
#include <vector>

#include "core/context/asset_resolver.hpp"
#include "core/json/json.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/http/routes.hpp"
#include "platform/http/token.hpp"

namespace zorv::http {
namespace {

Response forbidden() { return text_response(403, "Forbidden"); }

bool is_octet_stream(const HttpRequest& request) {
  const std::string* type = request.header("Content-Type");
  // A prefix match, so parameters after the media type are accepted; the comparison is
  // case-sensitive.
  return type != nullptr && type->starts_with("application/octet-stream");
}

// The call's payload: raw bytes when the page sends them as such, otherwise the JSON
// arguments, an empty object when there are none.
Result<shell::Payload> read_payload(const ReceivedRequest& received) {
  if (is_octet_stream(received.request)) {
    return shell::Payload(std::vector<std::uint8_t>(received.body.begin(), received.body.end()));
  }
  if (received.body.empty()) return shell::Payload(json::Value(json::Object{}));
  Result<json::Value> parsed = json::parse(received.body);
  if (!parsed) return fail("Invalid JSON arguments: " + parsed.error());
  return shell::Payload(std::move(parsed).value());
}

Response answer_call(const DevserverServices& services, const IpcRoute& route, const ReceivedRequest& received) {
  // The token is checked before the body is parsed, so a caller without it gets 403 whatever it
  // sent.
  const std::string* token = received.request.header(kTokenHeader);
  if (token == nullptr || !token_matches(services.token, *token)) return forbidden();

  Result<shell::Payload> payload = read_payload(received);
  if (!payload) return json_response(400, shell::Answer::reject(payload.error()).json);

  // The devserver serves only our own pages and stands in for window "main".
  shell::Call call{route.command, std::move(payload).value(), services.app, "main", true};
  shell::Answer answer;
  bool threw = false;
  // The lambda writes to `answer` and `threw` by reference and both are read right after, so this
  // depends on `run_on_loop` returning only once the lambda has finished or will not run.
  bool ran = services.loop->run_on_loop([&] {
    try {
      answer = services.handle_call(call);
    } catch (const std::exception& e) {
      // A command must not take the whole server down; the failure is loud instead.
      diag::line("devserver: command " + call.name + " threw: " + e.what());
      threw = true;
    }
  });
  // The flags are tested in this order because `answer` holds a result only if the lambda ran and
  // did not throw.
  if (!ran) return text_response(503, "Server is shutting down");
  if (threw) return json_response(500, shell::Answer::reject("Command " + call.name + " failed unexpectedly").json);
  // A command that rejects is an ordinary outcome: it gets 400 with its own JSON, while 500 is
  // kept for exceptions.
  return json_response(answer.ok ? 200 : 400, std::move(answer.json));
}

void stream_events(const DevserverServices& services, const ReceivedRequest& received, Connection& connection) {
  // The token comes from the query here because a browser's EventSource cannot set request
  // headers.
  std::optional<std::string> token = query_param(received.request.query, "token");
  if (!token || !token_matches(services.token, *token)) {
    connection.send(forbidden());
    return;
  }
  // Subscribed before the head goes out, so nothing emitted after the page saw the
  // stream open is missed.
  std::shared_ptr<EventClient> client = services.events->subscribe();
  bool alive = connection.send(event_stream_head());
  std::vector<std::string> messages;
  while (alive) {
    messages.clear();
    EventClient::Wait got = client->wait(kHeartbeatInterval, messages);
    if (got == EventClient::Wait::Closed) break;
    if (got == EventClient::Wait::Timeout) {
      // The heartbeat also shows whether the peer is still there: on a stream with no events, a
      // failed send is what ends the loop.
      alive = connection.send(event_stream_heartbeat());
      continue;
    }
    // Everything queued since the last wait goes out in one send, in the order it was emitted.
    std::string batch;
    for (const auto& m : messages) batch += m;
    alive = connection.send(batch);
  }
  // Both ways out of the loop come here; without it the broadcaster would go on queueing messages
  // for a client that nobody reads.
  services.events->unsubscribe(client);
}

Response serve_asset(const DevserverServices& services, const AssetRoute& route) {
  auto served = context::resolve_asset_request(*services.assets, route.path);
  if (!served) return text_response(404, served.error());
  Response response;
  response.content_type = std::string(served->mime);
  response.body.assign(reinterpret_cast<const char*>(served->body.data()), served->body.size());
  return response;
}

Response route_error(const RouteError& error) {
  Response response = text_response(error.status, error.message);
  // Only errors that name permitted methods carry the Allow header.
  if (!error.allow.empty()) response.headers.emplace_back("Allow", error.allow);
  return response;
}

}  // namespace

void handle_devserver_request(const DevserverServices& services, const ReceivedRequest& received,
                              Connection& connection) {
  Route route = route_request(received.request);
  if (const auto* ipc = std::get_if<IpcRoute>(&route)) {
    connection.send(answer_call(services, *ipc, received));
  } else if (std::holds_alternative<EventsRoute>(route)) {
    stream_events(services, received, connection);
  } else if (const auto* asset = std::get_if<AssetRoute>(&route)) {
    connection.send(serve_asset(services, *asset));
  } else {
    connection.send(route_error(std::get<RouteError>(route)));
  }
}

}  // namespace zorv::http
