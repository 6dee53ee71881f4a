#pragma once
// The devserver's application handle: events go to every open event stream, exit and
// restart requests end the main loop.
#include <memory>

#include "core/shell/app_handle.hpp"
#include "platform/http/event_broadcaster.hpp"
#include "platform/http/main_loop.hpp"

namespace zorv::http {

class DevserverAppHandle final : public shell::AppHandle {
 public:
  // Both are shared so that a core thread still holding the handle late in shutdown
  // never reaches a destroyed object.
  DevserverAppHandle(std::shared_ptr<EventBroadcaster> events, std::shared_ptr<MainLoop> loop)
      : events_(std::move(events)), loop_(std::move(loop)) {}

  void emit(std::string_view event, const json::Value& payload) override;
  void request_exit(int code) override;
  void request_restart() override;

 private:
  std::shared_ptr<EventBroadcaster> events_;
  std::shared_ptr<MainLoop> loop_;
};

// The JSON text of one event message: {"event": name, "payload": value}.
std::string event_message_json(std::string_view event, const json::Value& payload);

}  // namespace zorv::http
