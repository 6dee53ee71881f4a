/*
 * Keeps a map of texts in one JSON file in the application data folder. Loading yields an empty
 * map when the file is absent and an error when it cannot be read or parsed, so callers can tell
 * no backup from a damaged one. Saving creates the folder if needed, then replaces the file
 * atomically.
 */
#include "core/settings/local_storage.hpp"

#include <filesystem>
#include <system_error>

#include "core/json/record.hpp"
#include "core/settings/atomic_write.hpp"
#include "core/settings/file_io.hpp"
#include "core/settings/paths.hpp"

namespace zorv::settings {
namespace {

constexpr const char* kFileName = "local_storage.json";

}  // namespace

Result<StorageMap> load_local_storage() {
  auto dir = app_data_dir();
  if (!dir) return fail(dir.error());
  const std::filesystem::path path = *dir / kFileName;
  if (!metadata_readable(path)) return StorageMap{};
  auto text = read_utf8_file(path);
  if (!text) return fail("Failed to read backup: " + text.error());
  auto data = json::read<StorageMap>(*text);
  if (!data) return fail("Failed to parse backup: " + data.error());
  return std::move(*data);
}

Status save_local_storage(const StorageMap& data) {
  auto dir = app_data_dir();
  if (!dir) return fail(dir.error());
  std::error_code error;
  // Has to come before the write, because on a first save the folder may not exist yet.
  std::filesystem::create_directories(*dir, error);
  if (error) return fail("Failed to create dir: " + system_error_text(error));
  // Rendering a map of texts cannot fail, so there is no serialization message to give.
  const std::string text = json::write_pretty(data);
  // Mode 0600 gives group and others no access, unlike the 0644 used for the settings files.
  if (auto written = write_file_atomically(*dir / kFileName, text, 0600); !written) {
    return fail("Failed to write backup: " + written.error());
  }
  return ok_status();
}

}  // namespace zorv::settings
