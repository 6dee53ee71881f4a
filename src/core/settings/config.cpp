/*
 * Loads, saves and deletes the two settings files through a pair of templates, load and save,
 * which take a record type and a table of that file's name and message prefixes. A load goes from
 * folder to metadata check to UTF-8 text to parsed record, and the first step that fails ends it
 * with its own prefix. A save renders the whole record and replaces the file through
 * write_file_atomically, so fields missing from the record passed in are not carried over from
 * disk.
 */
#include "core/settings/config.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/settings/atomic_write.hpp"
#include "core/settings/file_io.hpp"
#include "core/settings/paths.hpp"

namespace zorv::settings {
namespace {

// The wording of one settings file's messages; each is followed directly by the detail.
struct FileWords {
  std::string_view file_name;
  std::string_view read;
  std::string_view parse;
  std::string_view create_dir;
  std::string_view write;
};

constexpr FileWords kConfigWords{"config.json", "Failed to read config: ", "Failed to parse config: ",
                                 "Failed to create config dir: ", "Failed to write config: "};
constexpr FileWords kPrefsWords{"update_prefs.json", "Failed to read update prefs: ",
                                "Failed to parse update prefs: ", "Failed to create prefs dir: ",
                                "Failed to write update prefs: "};

// Adds no separator, so each prefix has to end in its own colon and space. Both views are copied
// before returning, which lets callers pass a temporary error text.
Failure with_detail(std::string_view prefix, std::string_view detail) {
  std::string message(prefix);
  message.append(detail);
  return fail(std::move(message));
}

// None when the file is absent (its metadata cannot be read).
template <class T>
Result<std::optional<T>> load(const FileWords& words) {
  auto dir = app_data_dir();
  if (!dir) return fail(dir.error());
  const std::filesystem::path path = *dir / words.file_name;
  if (!metadata_readable(path)) return std::optional<T>{};
  auto text = read_utf8_file(path);
  if (!text) return with_detail(words.read, text.error());
  auto record = json::read<T>(*text);
  if (!record) return with_detail(words.parse, record.error());
  return std::optional<T>(std::move(*record));
}

template <class T>
Status save(const T& record, const FileWords& words) {
  auto dir = app_data_dir();
  if (!dir) return fail(dir.error());
  const std::filesystem::path path = *dir / words.file_name;
  std::error_code error;
  // An existing folder is not an error here, so this can run on every save. The error_code form
  // turns a failure into a returned message instead of an exception.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return with_detail(words.create_dir, system_error_text(error));
  // Rendering a plain record cannot fail, so there is no serialization message to give.
  const std::string text = json::write_pretty(record);
  if (auto written = write_file_atomically(path, text, 0644); !written) return with_detail(words.write, written.error());
  return ok_status();
}

}  // namespace

Result<std::optional<AppConfig>> load_config() { return load<AppConfig>(kConfigWords); }

Status save_config(const AppConfig& config) { return save(config, kConfigWords); }

Status delete_config() {
  auto dir = app_data_dir();
  if (!dir) return fail(dir.error());
  const std::filesystem::path path = *dir / kConfigWords.file_name;
  // Without this check, unlink would report a missing file as an error.
  if (!metadata_readable(path)) return ok_status();
  if (::unlink(path.c_str()) != 0) return with_detail("Failed to delete config: ", system_error_text(errno));
  return ok_status();
}

Result<UpdatePrefs> load_update_prefs() {
  auto prefs = load<UpdatePrefs>(kPrefsWords);
  if (!prefs) return fail(prefs.error());
  // Only absence turns into defaults; a read or parse failure has already returned above, so a
  // damaged file is not mistaken for unset preferences.
  return prefs->value_or(UpdatePrefs{});
}

Status save_update_prefs(const UpdatePrefs& prefs) { return save(prefs, kPrefsWords); }

}  // namespace zorv::settings
