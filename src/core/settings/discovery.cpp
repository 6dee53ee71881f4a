#include "core/settings/discovery.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/settings/file_io.hpp"
#include "core/settings/history_dir.hpp"
#include "core/settings/paths.hpp"
#include "core/runfile/history.hpp"
#include "core/util/utf8.hpp"

namespace zorv::settings {
namespace {

namespace fs = std::filesystem;

// Folders in their own right (a link to a folder does not count) whose name starts with
// `prefix`, sorted byte-wise. A folder that is not there gives an empty list; one that is
// there but cannot be listed gives `failure` followed by the system's error text.
Result<std::vector<std::string>> list_folders(const fs::path& dir, std::string_view prefix,
                                              std::string_view failure) {
  std::vector<std::string> names;
  if (!metadata_readable(dir)) return names;
  std::error_code error;
  fs::directory_iterator it(dir, error);
  if (error) return fail(std::string(failure) + system_error_text(error));
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::error_code type_error;
    const fs::file_status own = it->symlink_status(type_error);
    if (type_error || !fs::is_directory(own)) continue;
    std::string name = utf8_lossy(it->path().filename().native());
    if (name.starts_with(prefix)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());  // std::string compares as unsigned bytes
  return names;
}

}  // namespace

Result<std::vector<std::string>> list_steam_ids() {
  auto root = game_data_root();
  if (!root) return fail(root.error());
  return list_folders(*root / "steam", "", "Failed to read steam dir: ");
}

Result<std::vector<std::string>> list_profiles(std::string_view steam_id) {
  auto root = game_data_root();
  if (!root) return fail(root.error());
  if (!is_plain_folder_name(steam_id)) return std::vector<std::string>{};  // as for a missing folder
  return list_folders(*root / "steam" / steam_id, "profile", "Failed to read profiles dir: ");
}

Result<std::size_t> validate_history_dir(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return fail("Directory not found: " + path);
  if (!fs::is_directory(status)) return fail("Path is not a directory: " + path);
  fs::directory_iterator it(path, error);
  if (error) return fail("Failed to read directory: " + system_error_text(error));
  std::size_t count = 0;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    if (runfile::is_run_file(it->path())) ++count;
  }
  if (count == 0) return fail("No .run files found in: " + path);
  return count;
}

}  // namespace zorv::settings
