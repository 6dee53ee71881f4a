#pragma once
// The bodies of the settings and local-data commands. The command table reads the
// arguments and answers; each body returns its result or the message the frontend sees.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/config.hpp"
#include "core/settings/init_status.hpp"
#include "core/settings/local_storage.hpp"
#include "core/shell/app_handle.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {
class RunCache;
}

namespace zorv::settings {

// --- choosing the run files --------------------------------------------------------------

// The stored configuration when its run folder still exists; otherwise auto-detection,
// which saves and fills only when exactly one account with exactly one profile exists.
// A config.json that cannot be read or parsed fails without auto-detection.
Result<InitStatus> run_initialization(cache::RunCache& cache, const shell::AppHandlePtr& app);
Result<InitStatus> initialize(cache::RunCache& cache, const shell::AppHandlePtr& app);
// Removes config.json, then detects again.
Result<InitStatus> reset_to_auto_detect(cache::RunCache& cache, const shell::AppHandlePtr& app);
Result<std::vector<std::string>> get_profiles(const std::string& steam_id);
Result<AppConfig> save_user_config(const std::string& steam_id, const std::string& profile, cache::RunCache& cache,
                                   const shell::AppHandlePtr& app);
Result<AppConfig> save_custom_path(const std::string& path, cache::RunCache& cache, const shell::AppHandlePtr& app);

// --- local data ------------------------------------------------------------------------------

struct ExportData {
  std::optional<AppConfig> config;  // null when there is no config.json
  UpdatePrefs update_prefs;
};
constexpr auto describe(json::Tag<ExportData>) {
  return json::record<ExportData>("ExportData", json::field("config", &ExportData::config),
                                  json::field("update_prefs", &ExportData::update_prefs));
}

struct RunDirectoryInfo {
  std::string path;
  std::uint64_t file_count = 0;
};
constexpr auto describe(json::Tag<RunDirectoryInfo>) {
  return json::record<RunDirectoryInfo>("RunDirectoryInfo", json::field("path", &RunDirectoryInfo::path),
                                        json::field("file_count", &RunDirectoryInfo::file_count));
}

Result<ExportData> export_local_data();
// The path is the user's choice from a save dialog: used as given, no folder created.
Status write_export_file(const std::string& path, const std::string& content);
// Reads config.json, not the configuration the run cache holds.
Result<RunDirectoryInfo> get_run_directory_info();

Result<std::optional<std::string>> get_close_behavior();
Status set_close_behavior(const std::optional<std::string>& behavior);
Status set_dismissed_version(const std::string& version);
Status clear_dismissed_version();

}  // namespace zorv::settings
