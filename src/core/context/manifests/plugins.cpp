// The five plugins. Asking and confirming share the dialog's one message-box command,
// and the opener's URL permission names no command: its scope becomes the opener's
// global scope.
#include "core/context/manifests/manifests.hpp"

namespace zorv::context {

namespace {

constexpr std::string_view kDialogDefault[] = {
    "allow-message",
    "allow-save",
    "allow-open",
};
constexpr PermissionRow kDialogPermissions[] = {
    {"allow-ask", "message", ""},
    {"allow-confirm", "message", ""},
    {"allow-message", "message", ""},
    {"allow-open", "open", ""},
    {"allow-save", "save", ""},
    {"deny-ask", "", "message"},
    {"deny-confirm", "", "message"},
    {"deny-message", "", "message"},
    {"deny-open", "", "open"},
    {"deny-save", "", "save"},
};

constexpr std::string_view kDefaultUrls[] = {"mailto:*", "tel:*", "http://*", "https://*"};

constexpr std::string_view kOpenerDefault[] = {
    "allow-open-url",
    "allow-reveal-item-in-dir",
    "allow-default-urls",
};
constexpr PermissionRow kOpenerPermissions[] = {
    {"allow-default-urls", "", "", kDefaultUrls},
    {"allow-open-path", "open_path", ""},
    {"allow-open-url", "open_url", ""},
    {"allow-reveal-item-in-dir", "reveal_item_in_dir", ""},
    {"deny-open-path", "", "open_path"},
    {"deny-open-url", "", "open_url"},
    {"deny-reveal-item-in-dir", "", "reveal_item_in_dir"},
};

constexpr std::string_view kProcessDefault[] = {
    "allow-exit",
    "allow-restart",
};
constexpr PermissionRow kProcessPermissions[] = {
    {"allow-exit", "exit", ""},
    {"allow-restart", "restart", ""},
    {"deny-exit", "", "exit"},
    {"deny-restart", "", "restart"},
};

constexpr std::string_view kUpdaterDefault[] = {
    "allow-check",
    "allow-download",
    "allow-install",
    "allow-download-and-install",
};
constexpr PermissionRow kUpdaterPermissions[] = {
    {"allow-check", "check", ""},
    {"allow-download", "download", ""},
    {"allow-download-and-install", "download_and_install", ""},
    {"allow-install", "install", ""},
    {"deny-check", "", "check"},
    {"deny-download", "", "download"},
    {"deny-download-and-install", "", "download_and_install"},
    {"deny-install", "", "install"},
};

constexpr std::string_view kWindowStateDefault[] = {
    "allow-filename",
    "allow-restore-state",
    "allow-save-window-state",
};
constexpr PermissionRow kWindowStatePermissions[] = {
    {"allow-filename", "filename", ""},
    {"allow-restore-state", "restore_state", ""},
    {"allow-save-window-state", "save_window_state", ""},
    {"deny-filename", "", "filename"},
    {"deny-restore-state", "", "restore_state"},
    {"deny-save-window-state", "", "save_window_state"},
};

}  // namespace

const ManifestData kDialog{"dialog", kDialogDefault, kDialogPermissions};
const ManifestData kOpener{"opener", kOpenerDefault, kOpenerPermissions};
const ManifestData kProcess{"process", kProcessDefault, kProcessPermissions};
const ManifestData kUpdater{"updater", kUpdaterDefault, kUpdaterPermissions};
const ManifestData kWindowState{"window-state", kWindowStateDefault, kWindowStatePermissions};

}  // namespace zorv::context
