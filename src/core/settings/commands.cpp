#include "core/settings/commands.hpp"

#include <utility>

#include "core/settings/cache_population.hpp"
#include "core/settings/discovery.hpp"
#include "core/settings/file_io.hpp"
#include "core/settings/history_dir.hpp"
#include "core/runfile/history.hpp"

namespace zorv::settings {
namespace {

// Saves and fills only once exactly one account with exactly one profile is found.
Result<InitStatus> auto_detect(cache::RunCache& cache, const shell::AppHandlePtr& app) {
  auto steam_ids = list_steam_ids();
  if (!steam_ids) return fail(steam_ids.error());
  if (steam_ids->empty()) return InitStatus(NoSteamIds{});
  if (steam_ids->size() > 1) return InitStatus(ChooseSteamId{std::move(*steam_ids)});

  std::string steam_id = std::move(steam_ids->front());
  auto profiles = list_profiles(steam_id);
  if (!profiles) return fail(profiles.error());
  // An account without a profile offers nothing to choose: the user may pick a folder.
  if (profiles->empty()) return InitStatus(NoSteamIds{});
  if (profiles->size() > 1) return InitStatus(ChooseProfile{std::move(steam_id), std::move(*profiles)});

  AppConfig config{std::move(steam_id), std::move(profiles->front()), std::nullopt};
  if (auto saved = save_config(config); !saved) return fail(saved.error());
  // A new player's profile has no history folder until the first run ends. The answer is
  // "ready" all the same, so the cache must stand for this configuration (with no runs)
  // and watch for the folder, or the first run would never show.
  const bool absent = !resolve_history_dir(config).ok();
  cache_population().populate(cache, config, app, absent ? cache::MissingFolder::Wait : cache::MissingFolder::Fail);
  return InitStatus(InitReady{std::move(config)});
}

// Reads the preferences, changes them with `change` and writes them back whole.
template <class Change>
Status update_prefs(Change change) {
  auto prefs = load_update_prefs();
  if (!prefs) return fail(prefs.error());
  change(*prefs);
  return save_update_prefs(*prefs);
}

}  // namespace

Result<InitStatus> run_initialization(cache::RunCache& cache, const shell::AppHandlePtr& app) {
  auto stored = load_config();
  if (!stored) return fail(stored.error());
  if (*stored) {
    // A stored choice whose folder has gone is dropped silently in favour of detection;
    // config.json keeps it until detection saves something else.
    if (auto folder = resolve_history_dir(**stored)) {
      // Every page load asks again. A cache already filled for this configuration from
      // the folder the path names now is only brought in line with it (what is new or
      // changed is read): filling it anew would make a player with thousands of runs wait
      // seconds for the same runs. Another folder at the path, which no event of the
      // watched folder itself reports, or no watcher, is filled anew. The folder was there
      // a moment ago: should it be away as it is read (renamed away and back), the cache
      // waits for it rather than answer "ready" with nothing watched.
      if (!cache::bring_in_line(cache, **stored, app, *folder))
        cache_population().populate(cache, **stored, app, cache::MissingFolder::Wait);
      return InitStatus(InitReady{std::move(**stored)});
    }
  }
  return auto_detect(cache, app);
}

Result<InitStatus> initialize(cache::RunCache& cache, const shell::AppHandlePtr& app) {
  return run_initialization(cache, app);
}

Result<InitStatus> reset_to_auto_detect(cache::RunCache& cache, const shell::AppHandlePtr& app) {
  if (auto deleted = delete_config(); !deleted) return fail(deleted.error());
  return run_initialization(cache, app);
}

Result<std::vector<std::string>> get_profiles(const std::string& steam_id) { return list_profiles(steam_id); }

Result<AppConfig> save_user_config(const std::string& steam_id, const std::string& profile, cache::RunCache& cache,
                                   const shell::AppHandlePtr& app) {
  AppConfig config{steam_id, profile, std::nullopt};
  if (auto dir = resolve_history_dir(config); !dir) return fail(dir.error());
  if (auto saved = save_config(config); !saved) return fail(saved.error());
  cache_population().populate(cache, config, app);
  return config;
}

Result<AppConfig> save_custom_path(const std::string& path, cache::RunCache& cache, const shell::AppHandlePtr& app) {
  if (auto valid = validate_history_dir(path); !valid) return fail(valid.error());
  AppConfig config{"", "", path};
  if (auto saved = save_config(config); !saved) return fail(saved.error());
  cache_population().populate(cache, config, app);
  return config;
}

Result<ExportData> export_local_data() {
  auto config = load_config();
  if (!config) return fail(config.error());
  auto prefs = load_update_prefs();
  if (!prefs) return fail(prefs.error());
  return ExportData{std::move(*config), std::move(*prefs)};
}

Status write_export_file(const std::string& path, const std::string& content) {
  if (auto written = write_file_in_place(path, content); !written) {
    return fail("Failed to write export file: " + written.error());
  }
  return ok_status();
}

Result<RunDirectoryInfo> get_run_directory_info() {
  auto config = load_config();
  if (!config) return fail(config.error());
  if (!*config) return fail("No configuration found. Please run initialization first.");
  auto dir = resolve_history_dir(**config);
  if (!dir) return fail(dir.error());
  auto runs = runfile::list_run_files_in(*dir);
  if (!runs) return fail(runs.error());
  return RunDirectoryInfo{runfile::display_path(*dir), runs->size()};
}

Result<std::optional<std::string>> get_close_behavior() {
  auto prefs = load_update_prefs();
  if (!prefs) return fail(prefs.error());
  return std::move(prefs->close_behavior);
}

Status set_close_behavior(const std::optional<std::string>& behavior) {
  return update_prefs([&](UpdatePrefs& prefs) { prefs.close_behavior = behavior; });
}

Status set_dismissed_version(const std::string& version) {
  return update_prefs([&](UpdatePrefs& prefs) { prefs.dismissed_version = version; });
}

Status clear_dismissed_version() {
  return update_prefs([](UpdatePrefs& prefs) { prefs.dismissed_version.reset(); });
}

}  // namespace zorv::settings
