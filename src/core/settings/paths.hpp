#pragma once
// Where the application keeps its files. Every path is formed anew from the environment
// at each call, so a changed variable takes effect at once (tests point them at temporary
// folders).
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/util/result.hpp"

namespace zorv::settings {

inline constexpr std::string_view kAppDataMissing = "APPDATA environment variable not found";

// The folder named by an environment variable; none when the variable is unset, empty or
// not valid UTF-8.
std::optional<std::filesystem::path> env_folder(const char* name);

// $APPDATA/zorv: config.json, update_prefs.json, local_storage.json and the start-up
// guard's files. Fails with kAppDataMissing.
Result<std::filesystem::path> app_data_dir();

// $APPDATA/SlayTheSpire2: where the game keeps its per-account data (read only). Fails
// with kAppDataMissing.
Result<std::filesystem::path> game_data_root();

// $LOCALAPPDATA: the parent of the web view's data folder.
std::optional<std::filesystem::path> local_app_data_dir();

}  // namespace zorv::settings
