#include "platform/gtk/web_view.hpp"

#include <memory>
#include <string_view>

#include "core/shell/ipc.hpp"
#include "core/shell/opener.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/bridge_protocol.hpp"
#include "platform/gtk/dialog_plugin.hpp"
#include "platform/gtk/gobject_util.hpp"
#include "platform/gtk/link_interception_script.hpp"

namespace zorv::gtk {
namespace {

constexpr std::string_view kMainWindow = "main";

std::string view_uri(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri != nullptr ? uri : "";
}

// The reply to one message of the page, which may come after the handler returned (a
// dialog waits for the user). Whatever happens, the page gets exactly one answer.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() {
    if (!sent_) send(bridge_rejection("the command ended without an answer"));
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  void send(const std::string& text) {
    if (sent_) return;
    sent_ = true;
    JSCValue* answer = jsc_value_new_string(context_, text.c_str());
    webkit_script_message_reply_return_value(reply_, answer);
    g_object_unref(answer);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool sent_ = false;
};

bool trusted_caller(const PageBinding& binding) {
  return binding.window_label == kMainWindow && binding.policy->trusts(view_uri(binding.view));
}

// The call a message of the page asks for, or the text of its refusal.
Result<shell::Call> read_call(PageBinding& binding, JSCValue* value) {
  // The bridge is the backend's whole command surface: a page that is not ours, or a
  // window other than "main", gets no answer beyond the refusal.
  if (!trusted_caller(binding))
    return fail("IPC call refused: the page " + view_uri(binding.view) + " in window \"" + binding.window_label +
                "\" is not allowed to call the backend");
  if (!jsc_value_is_string(value)) return fail("invalid IPC message: expected a JSON text");

  char* raw = jsc_value_to_string(value);
  auto message = parse_bridge_message(raw != nullptr ? raw : "");
  g_free(raw);
  if (!message.ok()) return fail(message.error());
  // Only window "main" showing one of our pages gets this far.
  return shell::Call{std::move(message->cmd), std::move(message->args), binding.app, binding.window_label, true};
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto& binding = *static_cast<PageBinding*>(data);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
  auto call = read_call(binding, value);
  if (!call) {
    pending->send(bridge_rejection(call.error()));
    return TRUE;
  }
  binding.router->handle(*call, [pending](shell::Answer answer) { pending->send(bridge_reply(answer)); });
  return TRUE;
}

// A new window asked for by one of our pages: an address for a browser goes to the opener,
// through the same access check and scope as the page's own call would; nothing else opens.
void open_in_browser(PageBinding& binding, WebKitNavigationAction* action) {
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string uri = target != nullptr ? target : "";
  if (!trusted_caller(binding) || !shell::is_browser_link(uri)) {
    diag::line("New window refused: " + uri);
    return;
  }
  json::Object args;
  args.emplace("url", uri);
  shell::Call call{"plugin:opener|open_url", json::Value(std::move(args)), binding.app, binding.window_label, true};
  binding.router->handle(call, [uri](shell::Answer answer) {
    if (!answer.ok) diag::line("Opening " + uri + " failed: " + answer.json);
  });
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto& binding = *static_cast<PageBinding*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // The window shell opens no second window. The page script already hands most links
    // meant for a browser to the opener; what still gets here (window.open, a click the
    // script did not see) goes the same way.
    auto* navigation = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
    open_in_browser(binding, webkit_navigation_policy_decision_get_navigation_action(navigation));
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
  WebKitUserScript* links = webkit_user_script_new(kLinkInterceptionScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content.get(), links);
  webkit_user_script_unref(links);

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
  connect(view, "script-dialog", on_script_dialog, nullptr);
  connect(view, "load-failed", on_load_failed, &binding);
  return view;
}

}  // namespace zorv::gtk
