#include "platform/gtk/web_view.hpp"

#include <string_view>

#include "core/shell/ipc.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/bridge_protocol.hpp"
#include "platform/gtk/gobject_util.hpp"

namespace zorv::gtk {
namespace {

constexpr std::string_view kMainWindow = "main";

std::string view_uri(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri != nullptr ? uri : "";
}

std::string answer_message(PageBinding& binding, JSCValue* value) {
  // The bridge is the backend's whole command surface: a page that is not ours, or a
  // window other than "main", gets no answer beyond the refusal.
  std::string page = view_uri(binding.view);
  if (binding.window_label != kMainWindow || !binding.policy->trusts(page))
    return bridge_rejection("IPC call refused: the page " + page + " in window \"" + binding.window_label +
                            "\" is not allowed to call the backend");
  if (!jsc_value_is_string(value)) return bridge_rejection("invalid IPC message: expected a JSON text");

  char* raw = jsc_value_to_string(value);
  auto message = parse_bridge_message(raw != nullptr ? raw : "");
  g_free(raw);
  if (!message.ok()) return bridge_rejection(message.error());

  // Only window "main" showing one of our pages gets this far.
  shell::Call call{std::move(message->cmd), std::move(message->args), binding.app, binding.window_label, true};
  return bridge_reply(binding.router->handle(call));
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  std::string text = answer_message(*static_cast<PageBinding*>(data), value);
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), text.c_str());
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto& binding = *static_cast<PageBinding*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // The window shell opens no second window; links meant for a browser are handed to the
    // opener plugin, which intercepts them in the page before they get here.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;

  auto* navigation = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view uri = target != nullptr ? target : "";
  // Every frame can reach the bridge, so no frame may show a foreign page.
  if (binding.policy->allows_navigation(uri)) return FALSE;
  diag::line("Navigation refused: " + std::string(uri));
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto& binding = *static_cast<PageBinding*>(data);
  if (event != WEBKIT_LOAD_FINISHED || binding.load_reported || binding.window_label != kMainWindow) return;
  binding.load_reported = true;
  diag::line("Frontend loaded: " + view_uri(view));
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer) {
  diag::line(std::string("Frontend failed to load ") + (uri != nullptr ? uri : "") + ": " +
             (error != nullptr ? error->message : "unknown error"));
  return FALSE;
}

}  // namespace

WebKitWebView* create_web_view(WebKitWebContext* web_context, PageBinding& binding) {
  Ref<WebKitUserContentManager> content(webkit_user_content_manager_new());
  const std::string signal = std::string("script-message-with-reply-received::") + kBridgeName;
  connect(content.get(), signal.c_str(), on_script_message, &binding);
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kBridgeName, nullptr);

  GtkWidget* widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                              "user-content-manager", content.get(), nullptr));
  auto* view = WEBKIT_WEB_VIEW(widget);
  binding.view = view;

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(settings, TRUE);
#ifdef ZORV_DEV_BUILD
  webkit_settings_set_enable_developer_extras(settings, TRUE);
#endif

  connect(view, "decide-policy", on_decide_policy, &binding);
  connect(view, "load-changed", on_load_changed, &binding);
  connect(view, "load-failed", on_load_failed, &binding);
  return view;
}

}  // namespace zorv::gtk
