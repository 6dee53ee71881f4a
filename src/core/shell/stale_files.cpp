/*
 * Sweeps two folders for leftovers of the named files, adds up the removals and logs one line if
 * there were any. Each folder is looked up on its own, so failing to find one does not skip the
 * other.
 */
#include "core/shell/stale_files.hpp"

#include <string>

#include "core/settings/atomic_write.hpp"
#include "core/settings/paths.hpp"
#include "core/shell/window_state.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::shell {

void remove_stale_temporary_files(std::string_view identifier) {
  std::size_t removed = 0;
  if (auto dir = settings::app_data_dir())
    removed += settings::remove_stale_temporaries(*dir, {"config.json", "update_prefs.json", "local_storage.json"});
  if (auto file = window_state_path(identifier))
    removed += settings::remove_stale_temporaries(file->parent_path(), {kWindowStateFileName});
  if (removed != 0) diag::line("Removed " + std::to_string(removed) + " stale temporary file(s) of unfinished writes");
}

}  // namespace zorv::shell
