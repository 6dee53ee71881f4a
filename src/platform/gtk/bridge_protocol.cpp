/*
 * Turns the page's JSON text into a checked command and builds reply and event texts by joining
 * ready-made JSON pieces.
 */
#include "platform/gtk/bridge_protocol.hpp"

#include "core/json/json.hpp"

namespace zorv::gtk {

Result<BridgeMessage> parse_bridge_message(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed.ok()) return fail("invalid IPC message: " + parsed.error());
  if (!parsed->is_object()) return fail("invalid IPC message: expected an object");
  const json::Value* cmd = parsed->find("cmd");
  if (cmd == nullptr || !cmd->is_string() || cmd->as_string().empty())
    return fail("invalid IPC message: missing command name");

  BridgeMessage message{cmd->as_string(), json::Object{}};
  // Commands read their arguments by key, so "no arguments" is the empty object.
  const json::Value* args = parsed->find("args");
  // A null args counts as none; anything else, even an array, is passed on as it came.
  if (args != nullptr && !args->is_null()) message.args = *args;
  return message;
}

std::string bridge_reply(const shell::Answer& answer) {
  std::string text = answer.ok ? R"({"ok":true,"value":)" : R"({"ok":false,"error":)";
  // Without the null, an empty answer would leave the key without a value: a bare success becomes
  // {"ok":true,"value":null}.
  text += answer.json.empty() ? "null" : answer.json;
  text += '}';
  return text;
}

std::string bridge_rejection(std::string_view message) { return bridge_reply(shell::Answer::reject(message)); }

std::string event_script(std::string_view event, const json::Value& payload) {
  std::string script = "window.__ZORV_IPC__ && window.__ZORV_IPC__.dispatchEvent(";
  // Both arguments are written as JSON, so a quote inside the event name is escaped and cannot end
  // the script's string early.
  script += json::write_compact(json::Value(event));
  script += ',';
  script += json::write_compact(payload);
  script += ");";
  return script;
}

}  // namespace zorv::gtk
