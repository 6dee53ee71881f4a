#pragma once
// What kind of installation this is. A copy counts as installed when an "uninstall.exe"
// stands beside the executable; nothing is cached, so moving it takes effect at once.
#include <optional>
#include <string>

namespace zorv::shell {

// The test behind is_portable for an executable at `exe_path` (none: the path is unknown).
bool is_portable_at(const std::optional<std::string>& exe_path);

bool is_portable();
std::string get_app_environment();  // "portable" or "installed"
std::string get_platform();         // "windows": the frontend's close negotiation depends on it
bool is_appimage();                 // false

}  // namespace zorv::shell
