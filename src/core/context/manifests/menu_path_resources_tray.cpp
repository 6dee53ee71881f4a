// The menu, path, resource-handle and tray command groups.
#include "core/context/manifests/manifests.hpp"

namespace zorv::context {

namespace {

constexpr std::string_view kCoreMenuDefault[] = {
    "allow-new",
    "allow-append",
    "allow-prepend",
    "allow-insert",
    "allow-remove",
    "allow-remove-at",
    "allow-items",
    "allow-get",
    "allow-popup",
    "allow-create-default",
    "allow-set-as-app-menu",
    "allow-set-as-window-menu",
    "allow-text",
    "allow-set-text",
    "allow-is-enabled",
    "allow-set-enabled",
    "allow-set-accelerator",
    "allow-set-as-windows-menu-for-nsapp",
    "allow-set-as-help-menu-for-nsapp",
    "allow-is-checked",
    "allow-set-checked",
    "allow-set-icon",
};
constexpr PermissionRow kCoreMenuPermissions[] = {
    {"allow-append", "append", ""},
    {"allow-create-default", "create_default", ""},
    {"allow-get", "get", ""},
    {"allow-insert", "insert", ""},
    {"allow-is-checked", "is_checked", ""},
    {"allow-is-enabled", "is_enabled", ""},
    {"allow-items", "items", ""},
    {"allow-new", "new", ""},
    {"allow-popup", "popup", ""},
    {"allow-prepend", "prepend", ""},
    {"allow-remove", "remove", ""},
    {"allow-remove-at", "remove_at", ""},
    {"allow-set-accelerator", "set_accelerator", ""},
    {"allow-set-as-app-menu", "set_as_app_menu", ""},
    {"allow-set-as-help-menu-for-nsapp", "set_as_help_menu_for_nsapp", ""},
    {"allow-set-as-window-menu", "set_as_window_menu", ""},
    {"allow-set-as-windows-menu-for-nsapp", "set_as_windows_menu_for_nsapp", ""},
    {"allow-set-checked", "set_checked", ""},
    {"allow-set-enabled", "set_enabled", ""},
    {"allow-set-icon", "set_icon", ""},
    {"allow-set-text", "set_text", ""},
    {"allow-text", "text", ""},
    {"deny-append", "", "append"},
    {"deny-create-default", "", "create_default"},
    {"deny-get", "", "get"},
    {"deny-insert", "", "insert"},
    {"deny-is-checked", "", "is_checked"},
    {"deny-is-enabled", "", "is_enabled"},
    {"deny-items", "", "items"},
    {"deny-new", "", "new"},
    {"deny-popup", "", "popup"},
    {"deny-prepend", "", "prepend"},
    {"deny-remove", "", "remove"},
    {"deny-remove-at", "", "remove_at"},
    {"deny-set-accelerator", "", "set_accelerator"},
    {"deny-set-as-app-menu", "", "set_as_app_menu"},
    {"deny-set-as-help-menu-for-nsapp", "", "set_as_help_menu_for_nsapp"},
    {"deny-set-as-window-menu", "", "set_as_window_menu"},
    {"deny-set-as-windows-menu-for-nsapp", "", "set_as_windows_menu_for_nsapp"},
    {"deny-set-checked", "", "set_checked"},
    {"deny-set-enabled", "", "set_enabled"},
    {"deny-set-icon", "", "set_icon"},
    {"deny-set-text", "", "set_text"},
    {"deny-text", "", "text"},
};

constexpr std::string_view kCorePathDefault[] = {
    "allow-resolve-directory",
    "allow-resolve",
    "allow-normalize",
    "allow-join",
    "allow-dirname",
    "allow-extname",
    "allow-basename",
    "allow-is-absolute",
};
constexpr PermissionRow kCorePathPermissions[] = {
    {"allow-basename", "basename", ""},
    {"allow-dirname", "dirname", ""},
    {"allow-extname", "extname", ""},
    {"allow-is-absolute", "is_absolute", ""},
    {"allow-join", "join", ""},
    {"allow-normalize", "normalize", ""},
    {"allow-resolve", "resolve", ""},
    {"allow-resolve-directory", "resolve_directory", ""},
    {"deny-basename", "", "basename"},
    {"deny-dirname", "", "dirname"},
    {"deny-extname", "", "extname"},
    {"deny-is-absolute", "", "is_absolute"},
    {"deny-join", "", "join"},
    {"deny-normalize", "", "normalize"},
    {"deny-resolve", "", "resolve"},
    {"deny-resolve-directory", "", "resolve_directory"},
};

constexpr std::string_view kCoreResourcesDefault[] = {
    "allow-close",
};
constexpr PermissionRow kCoreResourcesPermissions[] = {
    {"allow-close", "close", ""},
    {"deny-close", "", "close"},
};

constexpr std::string_view kCoreTrayDefault[] = {
    "allow-new",
    "allow-get-by-id",
    "allow-remove-by-id",
    "allow-set-icon",
    "allow-set-menu",
    "allow-set-tooltip",
    "allow-set-title",
    "allow-set-visible",
    "allow-set-temp-dir-path",
    "allow-set-icon-as-template",
    "allow-set-show-menu-on-left-click",
};
constexpr PermissionRow kCoreTrayPermissions[] = {
    {"allow-get-by-id", "get_by_id", ""},
    {"allow-new", "new", ""},
    {"allow-remove-by-id", "remove_by_id", ""},
    {"allow-set-icon", "set_icon", ""},
    {"allow-set-icon-as-template", "set_icon_as_template", ""},
    {"allow-set-menu", "set_menu", ""},
    {"allow-set-show-menu-on-left-click", "set_show_menu_on_left_click", ""},
    {"allow-set-temp-dir-path", "set_temp_dir_path", ""},
    {"allow-set-title", "set_title", ""},
    {"allow-set-tooltip", "set_tooltip", ""},
    {"allow-set-visible", "set_visible", ""},
    {"deny-get-by-id", "", "get_by_id"},
    {"deny-new", "", "new"},
    {"deny-remove-by-id", "", "remove_by_id"},
    {"deny-set-icon", "", "set_icon"},
    {"deny-set-icon-as-template", "", "set_icon_as_template"},
    {"deny-set-menu", "", "set_menu"},
    {"deny-set-show-menu-on-left-click", "", "set_show_menu_on_left_click"},
    {"deny-set-temp-dir-path", "", "set_temp_dir_path"},
    {"deny-set-title", "", "set_title"},
    {"deny-set-tooltip", "", "set_tooltip"},
    {"deny-set-visible", "", "set_visible"},
};

}  // namespace

const ManifestData kCoreMenu{"core:menu", kCoreMenuDefault, kCoreMenuPermissions};
const ManifestData kCorePath{"core:path", kCorePathDefault, kCorePathPermissions};
const ManifestData kCoreResources{"core:resources", kCoreResourcesDefault, kCoreResourcesPermissions};
const ManifestData kCoreTray{"core:tray", kCoreTrayDefault, kCoreTrayPermissions};

}  // namespace zorv::context
