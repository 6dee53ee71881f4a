#pragma once
// What the devserver does with a request: commands over POST /ipc/<command>, the event
// stream at /events, and every other GET from the embedded asset table.
#include <functional>
#include <memory>
#include <string>

#include "core/context/asset_table.hpp"
#include "core/shell/ipc.hpp"
#include "platform/http/event_broadcaster.hpp"
#include "platform/http/main_loop.hpp"
#include "platform/http/socket_server.hpp"

namespace zorv::http {

inline constexpr std::string_view kTokenHeader = "X-Zorv-Token";
inline constexpr std::chrono::milliseconds kHeartbeatInterval{15000};

struct DevserverServices {
  std::string token;
  std::shared_ptr<MainLoop> loop;
  std::shared_ptr<EventBroadcaster> events;
  shell::AppHandlePtr app;
  // Runs one call; only ever invoked on the main loop.
  std::function<shell::Answer(const shell::Call&)> handle_call;
  const context::AssetTable* assets = nullptr;
};

void handle_devserver_request(const DevserverServices& services, const ReceivedRequest& received,
                              Connection& connection);

}  // namespace zorv::http
