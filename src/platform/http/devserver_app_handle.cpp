/*
 * Turns application handle calls into devserver actions: an event is serialized once and broadcast
 * to the streams, and exit or restart requests become a `LoopEnd` that stops the main loop.
 */
#include "platform/http/devserver_app_handle.hpp"

#include "core/json/json.hpp"
#include "core/shell/exit_guard.hpp"
#include "platform/http/http_response.hpp"

namespace zorv::http {

std::string event_message_json(std::string_view event, const json::Value& payload) {
  json::Object message;
  message.emplace("event", json::Value(event));
  message.emplace("payload", payload);
  return json::write_compact(json::Value(std::move(message)));
}

void DevserverAppHandle::emit(std::string_view event, const json::Value& payload) {
  events_->broadcast(event_stream_data(event_message_json(event, payload)));
}

// A code that `exit_request_allowed` refuses is dropped without a reply, and the loop keeps
// running.
void DevserverAppHandle::request_exit(int code) {
  if (!shell::exit_request_allowed(code)) return;
  // The restart status asks for a restart wherever it arrives.
  loop_->stop(code == shell::kRestartExitCode ? LoopEnd::restart() : LoopEnd::exit(code));
}

void DevserverAppHandle::request_restart() { loop_->stop(LoopEnd::restart()); }

}  // namespace zorv::http
