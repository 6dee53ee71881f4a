#pragma once
// The run folder of a configuration, guarded for the settings commands: a Steam id or
// profile that is not a plain folder name never reaches the file system, because joining
// it would let the name walk out of the game's data folder.
#include <filesystem>
#include <string_view>

#include "core/settings/config.hpp"
#include "core/util/result.hpp"

namespace zorv::settings {

// Not empty, no "/" or "\\", not "." or "..", no NUL byte.
bool is_plain_folder_name(std::string_view name);

// The run file module's history folder; for a Steam id or profile that is not a plain
// name, "History directory not found: <path as asked>" without looking.
Result<std::filesystem::path> resolve_history_dir(const AppConfig& config);

}  // namespace zorv::settings
