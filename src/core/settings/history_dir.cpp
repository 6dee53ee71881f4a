/*
 * Screens the Steam id and profile before handing the configuration to the run file module, which
 * does the actual lookup. A configuration with a custom path skips the screening, since its names
 * may be empty.
 */
#include "core/settings/history_dir.hpp"

#include <string>

#include "core/runfile/history.hpp"
#include "core/settings/paths.hpp"

namespace zorv::settings {

bool is_plain_folder_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length of 3 keeps the NUL in the search set; built from the bare literal, the
  // view would stop before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

Result<std::filesystem::path> resolve_history_dir(const AppConfig& config) {
  if (!config.custom_history_path &&
      (!is_plain_folder_name(config.steam_id) || !is_plain_folder_name(config.profile))) {
    auto root = game_data_root();
    if (!root) return fail(root.error());
    // Shown as asked, joined as text: a path join would let an absolute name win.
    const std::string asked = root->native() + "/steam/" + config.steam_id + "/" + config.profile + "/saves/history";
    return fail("History directory not found: " + runfile::display_path(asked));
  }
  return runfile::resolve_history_dir(config);
}

}  // namespace zorv::settings
