#include "platform/gtk/web_view.hpp"

#include <memory>
#include <string_view>

#include "core/shell/ipc.hpp"
#include "core/shell/opener.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/gtk/bridge_protocol.hpp"
#include "platform/gtk/bridge_scripts.hpp"
#include "platform/gtk/context_menu.hpp"
#include "platform/gtk/dialog_plugin.hpp"
#include "platform/gtk/gobject_util.hpp"
#include "platform/gtk/link_interception_script.hpp"

namespace zorv::gtk {
namespace {

constexpr std::string_view kMainWindow = "main";

std::string& page_probe() {
  static std::string script;
  return script;
}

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

std::string page_refusal(const PageBinding& binding) {
  return "IPC call refused: the page " + view_uri(binding.view) + " in window \"" + binding.window_label +
         "\" is not allowed to call the backend";
}

// The call a message of the top frame asks for, or the text of its refusal.
Result<shell::Call> read_call(PageBinding& binding, JSCValue* value) {
  // The bridge is the backend's whole command surface: a page that is not ours, or a
  // window other than "main", gets no answer beyond the refusal.
  if (!trusted_caller(binding)) return fail(page_refusal(binding));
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

// A call through the handler every frame sees: it never comes from the top frame, whose
// calls travel through the relay, so it comes from a frame inside the page, whatever that
// frame's origin or sandbox. Such a frame gets the refusal and nothing else.
gboolean on_frame_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto& binding = *static_cast<PageBinding*>(data);
  PendingReply pending(reply, jsc_value_get_context(value));
  if (!trusted_caller(binding)) {
    pending.send(bridge_rejection(page_refusal(binding)));
    return TRUE;
  }
  pending.send(bridge_rejection("IPC call refused: a frame inside the page " + view_uri(binding.view) +
                                " in window \"" + binding.window_label + "\" is not allowed to call the backend"));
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

bool is_attachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* disposition = headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  if (disposition == nullptr) return false;
  std::string_view value(disposition);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  return value.size() >= 10 && g_ascii_strncasecmp(value.data(), "attachment", 10) == 0;
}

// WebKit's own menu, less what would leave the app; nothing at all when nothing is left.
gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  return trim_context_menu(menu) ? FALSE : TRUE;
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
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // An attachment WebKit would save whatever its type, and a type the view cannot show
    // is a file to save in all but name: the window starts no download, so neither goes
    // further, and the refusal is logged like any other.
    auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
    const bool showable = webkit_response_policy_decision_is_mime_type_supported(response_decision) != FALSE;
    if (showable && !is_attachment(response)) return FALSE;
    const char* uri = webkit_uri_response_get_uri(response);
    const char* mime = webkit_uri_response_get_mime_type(response);
    diag::line("Download refused: " + std::string(uri != nullptr ? uri : "") + " (" +
               (showable ? std::string("an attachment")
                         : std::string(mime != nullptr ? mime : "no type") + " cannot be shown") +
               ")");
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;

  auto* navigation = reinterpret_cast<WebKitNavigationPolicyDecision*>(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view uri = target != nullptr ? target : "";
  // No frame of the window shows a foreign page, even one that the bridge refuses: the
  // window shows the app alone, and what a browser should show goes to the opener.
  if (binding.policy->allows_navigation(uri)) return FALSE;
  diag::line("Navigation refused: " + std::string(uri));
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// window.print() would open the toolkit's print dialog, whose "Print to File" writes
// wherever the user points it: a way out of the window the access list never grants, so
// it is refused like a download.
gboolean on_print(WebKitWebView* view, WebKitPrintOperation*, gpointer) {
  diag::line("Printing refused: " + view_uri(view));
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

// Every script of ours goes into the top frame only: no frame inside the page gets the
// bridge, and link clicks there are left to the web view's policy.
void add_script(WebKitUserContentManager* content, const char* source, WebKitUserScriptInjectionTime when,
                const char* world) {
  WebKitUserScript* script =
      world == nullptr ? webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, when, nullptr, nullptr)
                       : webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, when, world,
                                                          nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

WebKitWebView* create_web_view(WebKitWebContext* web_context, PageBinding& binding) {
  Ref<WebKitUserContentManager> content(webkit_user_content_manager_new());
  // WebKit tells a handler's messages apart by name only, not by the frame that sent them.
  // The top frame's calls therefore use a handler of their own in a script world that only
  // the top frame's relay runs in; the handler that every frame of the page sees refuses.
  const std::string signal = std::string("script-message-with-reply-received::");
  connect(content.get(), (signal + kTopFrameBridgeName).c_str(), on_script_message, &binding);
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kTopFrameBridgeName,
                                                                         kBridgeWorld);
  connect(content.get(), (signal + kBridgeName).c_str(), on_frame_message, &binding);
  webkit_user_content_manager_register_script_message_handler_with_reply(content.get(), kBridgeName, nullptr);
  add_script(content.get(), kBridgeRelayScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld);
  add_script(content.get(), kBridgeForwarderScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr);
  add_script(content.get(), kLinkInterceptionScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr);
  const bool probed = !page_probe().empty();
  if (probed) add_script(content.get(), page_probe().c_str(), WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr);

  GtkWidget* widget = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context,
                                              "user-content-manager", content.get(), nullptr));
  auto* view = WEBKIT_WEB_VIEW(widget);
  binding.view = view;

  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_javascript(settings, TRUE);
  // The page is flat HTML and SVG. Composited on the GPU (or, without one, in Mesa's
  // software renderer) its layers' buffers and the GL stack cost the web process well over
  // 100 MB for nothing that shows, and the GPU is the game's; painted on the CPU it draws
  // the same page.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
#ifdef ZORV_DEV_BUILD
  webkit_settings_set_enable_developer_extras(settings, TRUE);
#endif
  if (probed) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);

  connect(view, "decide-policy", on_decide_policy, &binding);
  connect(view, "load-changed", on_load_changed, &binding);
  connect(view, "script-dialog", on_script_dialog, nullptr);
  connect(view, "load-failed", on_load_failed, &binding);
  connect(view, "context-menu", on_context_menu, nullptr);
  connect(view, "print", on_print, nullptr);
  return view;
}

void set_page_probe(std::string script) { page_probe() = std::move(script); }

}  // namespace zorv::gtk
