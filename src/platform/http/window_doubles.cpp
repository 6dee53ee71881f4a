/*
 * Stands in for a real window by answering window commands from a plain WindowDouble. Each
 * operation reads or changes its fields, and register_window_doubles puts them all into the plugin
 * registry under their command names. Toggling and closing also reach the app through the call, if
 * it has one.
 */
#include "platform/http/window_doubles.hpp"

#include "core/shell/close_protocol.hpp"

namespace zorv::http {
namespace {

constexpr const char* kResizeEvent = "zorv://resize";

using Op = Result<json::Value> (*)(WindowDouble& window, const json::Value& args, const shell::Call& call);

// The flag flips before the event goes out, so a listener that asks is_maximized in response gets
// the new state. Without an app the state still changes, but no event is sent.
Result<json::Value> toggle_maximize(WindowDouble& window, const json::Value&, const shell::Call& call) {
  window.maximized = !window.maximized;
  if (call.app) call.app->emit(kResizeEvent, json::Value());
  return json::Value();
}

Result<json::Value> close(WindowDouble&, const json::Value&, const shell::Call& call) {
  // The exit is requested only when the close protocol returns false, meaning it did not take over
  // the request. The command itself succeeds either way.
  if (call.app && !shell::handle_close_request("main", call.app)) call.app->request_exit(0);
  return json::Value();
}

Result<json::Value> set_title(WindowDouble& window, const json::Value& args, const shell::Call&) {
  const json::Value* value = args.find("value");
  // A missing or non-string value fails before the title is touched.
  if (value == nullptr || !value->is_string()) return fail("invalid args `value` for command `set_title`");
  window.title = value->as_string();
  return json::Value();
}

}  // namespace

void register_window_doubles(shell::PluginRegistry& registry, WindowDouble& window) {
  // Named functions and lambdas without captures both convert to Op, so they can share one table.
  // Two names lead to toggle_maximize and behave identically.
  const std::pair<const char*, Op> operations[] = {
      {"minimize",
       [](WindowDouble& w, const json::Value&, const shell::Call&) -> Result<json::Value> {
         w.minimized = true;
         return json::Value();
       }},
      {"toggle_maximize", toggle_maximize},
      {"internal_toggle_maximize", toggle_maximize},
      {"is_maximized",
       [](WindowDouble& w, const json::Value&, const shell::Call&) -> Result<json::Value> {
         return json::Value(w.maximized);
       }},
      {"close", close},
      {"hide",
       [](WindowDouble& w, const json::Value&, const shell::Call&) -> Result<json::Value> {
         w.visible = false;
         return json::Value();
       }},
      // A browser page cannot move its window; the drag is accepted and does nothing.
      {"start_dragging",
       [](WindowDouble&, const json::Value&, const shell::Call&) -> Result<json::Value> { return json::Value(); }},
      {"set_title", set_title},
      {"title",
       [](WindowDouble& w, const json::Value&, const shell::Call&) -> Result<json::Value> {
         return json::Value(w.title);
       }},
  };
  for (const auto& [name, op] : operations) {
    registry.add(std::string("plugin:window|") + name,
                 [&window, op = op](const json::Value& args, const shell::Call& call) { return op(window, args, call); });
  }
}

}  // namespace zorv::http
