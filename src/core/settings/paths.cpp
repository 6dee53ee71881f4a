/*
 * Builds each folder path from an environment variable through env_folder. The two APPDATA folders
 * turn a missing variable into an error message, while the LOCALAPPDATA one passes the empty
 * optional on for the caller to handle.
 */
#include "core/settings/paths.hpp"

#include <cstdlib>
#include <string>

#include "core/util/utf8.hpp"

namespace zorv::settings {

std::optional<std::filesystem::path> env_folder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  // An empty value would turn every path relative to the working folder.
  if (text.empty() || !is_utf8(text)) return std::nullopt;
  // Copies the text, so the result stays valid if the environment changes later.
  return std::filesystem::path(std::string(text));
}

Result<std::filesystem::path> app_data_dir() {
  auto base = env_folder("APPDATA");
  if (!base) return fail(std::string(kAppDataMissing));
  return *base / "zorv";
}

Result<std::filesystem::path> game_data_root() {
  auto base = env_folder("APPDATA");
  if (!base) return fail(std::string(kAppDataMissing));
  return *base / "SlayTheSpire2";
}

std::optional<std::filesystem::path> local_app_data_dir() { return env_folder("LOCALAPPDATA"); }

}  // namespace zorv::settings
