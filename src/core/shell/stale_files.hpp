#pragma once
// Start-up housekeeping of our own data folders: temporary files that a settings write
// left when the process died between writing and renaming. Without it they would stay
// forever, and some of them hold sign-in tokens.
#include <string_view>

namespace zorv::shell {

// Cleans the application data folder (config.json, update_prefs.json,
// local_storage.json) and the window-state folder of `identifier`. Never fails: nothing
// found, or APPDATA unset, is nothing to do. Runs once at start, before any command.
void remove_stale_temporary_files(std::string_view identifier);

}  // namespace zorv::shell
