#pragma once
// Finding the game's Steam accounts and profiles, and testing a run folder the user picked
// by hand. Lists and tests only: nothing here creates, changes or reads a file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::settings {

// Names of the folders under <game data root>/steam, in byte order; empty when that
// folder is missing.
Result<std::vector<std::string>> list_steam_ids();

// Names beginning "profile" of the folders under <game data root>/steam/<steam id>, in
// byte order; empty when that folder is missing or the id is not a plain folder name.
Result<std::vector<std::string>> list_profiles(std::string_view steam_id);

// The number of run files directly in `path` (at least 1), or why the folder will not do.
Result<std::size_t> validate_history_dir(const std::string& path);

}  // namespace zorv::settings
