// The umbrella manifest and the application, event and image command groups.
#include "core/context/manifests/manifests.hpp"

namespace zorv::context {

namespace {

constexpr std::string_view kCoreDefault[] = {
    "core:path:default",
    "core:event:default",
    "core:window:default",
    "core:webview:default",
    "core:app:default",
    "core:image:default",
    "core:resources:default",
    "core:menu:default",
    "core:tray:default",
};

constexpr std::string_view kCoreAppDefault[] = {
    "allow-version",
    "allow-name",
    "allow-shell-version",
    "allow-identifier",
    "allow-bundle-type",
    "allow-register-listener",
    "allow-remove-listener",
};
constexpr PermissionRow kCoreAppPermissions[] = {
    {"allow-app-hide", "app_hide", ""},
    {"allow-app-show", "app_show", ""},
    {"allow-bundle-type", "bundle_type", ""},
    {"allow-default-window-icon", "default_window_icon", ""},
    {"allow-fetch-data-store-identifiers", "fetch_data_store_identifiers", ""},
    {"allow-identifier", "identifier", ""},
    {"allow-name", "name", ""},
    {"allow-register-listener", "register_listener", ""},
    {"allow-remove-data-store", "remove_data_store", ""},
    {"allow-remove-listener", "remove_listener", ""},
    {"allow-set-app-theme", "set_app_theme", ""},
    {"allow-set-dock-visibility", "set_dock_visibility", ""},
    {"allow-shell-version", "shell_version", ""},
    {"allow-version", "version", ""},
    {"deny-app-hide", "", "app_hide"},
    {"deny-app-show", "", "app_show"},
    {"deny-bundle-type", "", "bundle_type"},
    {"deny-default-window-icon", "", "default_window_icon"},
    {"deny-fetch-data-store-identifiers", "", "fetch_data_store_identifiers"},
    {"deny-identifier", "", "identifier"},
    {"deny-name", "", "name"},
    {"deny-register-listener", "", "register_listener"},
    {"deny-remove-data-store", "", "remove_data_store"},
    {"deny-remove-listener", "", "remove_listener"},
    {"deny-set-app-theme", "", "set_app_theme"},
    {"deny-set-dock-visibility", "", "set_dock_visibility"},
    {"deny-shell-version", "", "shell_version"},
    {"deny-version", "", "version"},
};

constexpr std::string_view kCoreEventDefault[] = {
    "allow-listen",
    "allow-unlisten",
    "allow-emit",
    "allow-emit-to",
};
constexpr PermissionRow kCoreEventPermissions[] = {
    {"allow-emit", "emit", ""},
    {"allow-emit-to", "emit_to", ""},
    {"allow-listen", "listen", ""},
    {"allow-unlisten", "unlisten", ""},
    {"deny-emit", "", "emit"},
    {"deny-emit-to", "", "emit_to"},
    {"deny-listen", "", "listen"},
    {"deny-unlisten", "", "unlisten"},
};

constexpr std::string_view kCoreImageDefault[] = {
    "allow-new",
    "allow-from-bytes",
    "allow-from-path",
    "allow-rgba",
    "allow-size",
};
constexpr PermissionRow kCoreImagePermissions[] = {
    {"allow-from-bytes", "from_bytes", ""},
    {"allow-from-path", "from_path", ""},
    {"allow-new", "new", ""},
    {"allow-rgba", "rgba", ""},
    {"allow-size", "size", ""},
    {"deny-from-bytes", "", "from_bytes"},
    {"deny-from-path", "", "from_path"},
    {"deny-new", "", "new"},
    {"deny-rgba", "", "rgba"},
    {"deny-size", "", "size"},
};

}  // namespace

const ManifestData kCore{"core", kCoreDefault, {}};
const ManifestData kCoreApp{"core:app", kCoreAppDefault, kCoreAppPermissions};
const ManifestData kCoreEvent{"core:event", kCoreEventDefault, kCoreEventPermissions};
const ManifestData kCoreImage{"core:image", kCoreImageDefault, kCoreImagePermissions};

}  // namespace zorv::context
