// The web-view command group; window "main" gets only its four read-outs and the
// developer-tools toggle through the default set.
#include "core/context/manifests/manifests.hpp"

namespace zorv::context {

namespace {

constexpr std::string_view kCoreWebviewDefault[] = {
    "allow-get-all-webviews",
    "allow-webview-position",
    "allow-webview-size",
    "allow-internal-toggle-devtools",
};
constexpr PermissionRow kCoreWebviewPermissions[] = {
    {"allow-clear-all-browsing-data", "clear_all_browsing_data", ""},
    {"allow-create-webview", "create_webview", ""},
    {"allow-create-webview-window", "create_webview_window", ""},
    {"allow-get-all-webviews", "get_all_webviews", ""},
    {"allow-internal-toggle-devtools", "internal_toggle_devtools", ""},
    {"allow-print", "print", ""},
    {"allow-reparent", "reparent", ""},
    {"allow-set-webview-auto-resize", "set_webview_auto_resize", ""},
    {"allow-set-webview-background-color", "set_webview_background_color", ""},
    {"allow-set-webview-focus", "set_webview_focus", ""},
    {"allow-set-webview-position", "set_webview_position", ""},
    {"allow-set-webview-size", "set_webview_size", ""},
    {"allow-set-webview-zoom", "set_webview_zoom", ""},
    {"allow-webview-close", "webview_close", ""},
    {"allow-webview-hide", "webview_hide", ""},
    {"allow-webview-position", "webview_position", ""},
    {"allow-webview-show", "webview_show", ""},
    {"allow-webview-size", "webview_size", ""},
    {"deny-clear-all-browsing-data", "", "clear_all_browsing_data"},
    {"deny-create-webview", "", "create_webview"},
    {"deny-create-webview-window", "", "create_webview_window"},
    {"deny-get-all-webviews", "", "get_all_webviews"},
    {"deny-internal-toggle-devtools", "", "internal_toggle_devtools"},
    {"deny-print", "", "print"},
    {"deny-reparent", "", "reparent"},
    {"deny-set-webview-auto-resize", "", "set_webview_auto_resize"},
    {"deny-set-webview-background-color", "", "set_webview_background_color"},
    {"deny-set-webview-focus", "", "set_webview_focus"},
    {"deny-set-webview-position", "", "set_webview_position"},
    {"deny-set-webview-size", "", "set_webview_size"},
    {"deny-set-webview-zoom", "", "set_webview_zoom"},
    {"deny-webview-close", "", "webview_close"},
    {"deny-webview-hide", "", "webview_hide"},
    {"deny-webview-position", "", "webview_position"},
    {"deny-webview-show", "", "webview_show"},
    {"deny-webview-size", "", "webview_size"},
};

}  // namespace

const ManifestData kCoreWebview{"core:webview", kCoreWebviewDefault, kCoreWebviewPermissions};

}  // namespace zorv::context
