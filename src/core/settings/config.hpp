#pragma once
// The two settings files of the application data folder: config.json (which run files to
// read) and update_prefs.json (the dismissed update and what closing the window does).
// Nothing is kept in memory: every caller reads the file again and every change is
// written at once. A missing file reads as the default; a damaged one fails and is left
// exactly as it is for the user to remove.
#include <optional>
#include <string>

#include "core/json/record.hpp"
#include "core/util/result.hpp"

namespace zorv::settings {

struct AppConfig {
  std::string steam_id;  // empty when a custom folder is used
  std::string profile;   // empty when a custom folder is used
  std::optional<std::string> custom_history_path;

  friend bool operator==(const AppConfig&, const AppConfig&) = default;
};
constexpr auto describe(json::Tag<AppConfig>) {
  return json::record<AppConfig>("AppConfig", json::field("steam_id", &AppConfig::steam_id),
                                 json::field("profile", &AppConfig::profile),
                                 json::field("custom_history_path", &AppConfig::custom_history_path,
                                             json::skip_if_none));
}

// Both texts are stored as the frontend gives them and never interpreted here.
struct UpdatePrefs {
  std::optional<std::string> dismissed_version;
  std::optional<std::string> close_behavior;

  friend bool operator==(const UpdatePrefs&, const UpdatePrefs&) = default;
};
constexpr auto describe(json::Tag<UpdatePrefs>) {
  return json::record<UpdatePrefs>(
      "UpdatePrefs", json::field("dismissed_version", &UpdatePrefs::dismissed_version, json::skip_if_none),
      json::field("close_behavior", &UpdatePrefs::close_behavior, json::skip_if_none));
}

// None when config.json is absent.
Result<std::optional<AppConfig>> load_config();
Status save_config(const AppConfig& config);
// Succeeds without doing anything when config.json is absent.
Status delete_config();

// Both fields unset when update_prefs.json is absent.
Result<UpdatePrefs> load_update_prefs();
Status save_update_prefs(const UpdatePrefs& prefs);

}  // namespace zorv::settings
