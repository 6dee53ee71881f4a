#pragma once
// The texts that travel between the page and the host over the script bridge. Pure logic:
// no GTK or WebKit here, so the wire format can be tested on its own.
//
// page -> host:  {"cmd": "<command name>", "args": <JSON value>}
// host -> page:  {"ok":true,"value":<answer>} or {"ok":false,"error":<rejection>}
// events:        window.__ZORV_IPC__.dispatchEvent(<name>, <payload>) evaluated in the page
#include <string>
#include <string_view>

#include "core/json/value.hpp"
#include "core/shell/ipc.hpp"
#include "core/util/result.hpp"

namespace zorv::gtk {

struct BridgeMessage {
  std::string cmd;
  json::Value args;  // an object when the page sent none
};

// Reads one message of the page; the error names what is wrong with it.
Result<BridgeMessage> parse_bridge_message(std::string_view text);

// The reply text for an answer of the router.
std::string bridge_reply(const shell::Answer& answer);
// The reply text for a message that never reached the router.
std::string bridge_rejection(std::string_view message);

// The script that hands an event to the page's listeners; harmless on a page without them.
std::string event_script(std::string_view event, const json::Value& payload);

}  // namespace zorv::gtk
