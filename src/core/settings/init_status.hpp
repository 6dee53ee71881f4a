#pragma once
// The answer of initialize and reset_to_auto_detect: either a configuration stands, or
// what the user must choose. Its JSON form is one object whose first member "status"
// names the case, followed by that case's own members.
#include <string>
#include <variant>
#include <vector>

#include "core/settings/config.hpp"

namespace zorv::settings {

struct InitReady {
  AppConfig config;
};
struct ChooseSteamId {
  std::vector<std::string> steam_ids;
};
struct ChooseProfile {
  std::string steam_id;
  std::vector<std::string> profiles;
};
struct NoSteamIds {};

using InitStatus = std::variant<InitReady, ChooseSteamId, ChooseProfile, NoSteamIds>;

}  // namespace zorv::settings

namespace zorv::json {

template <>
struct Codec<settings::InitStatus> {
  static void write(Writer& w, const settings::InitStatus& status) {
    w.open('{');
    bool first = true;
    const auto member = [&](std::string_view key, const auto& value) {
      w.separator(first);
      w.key(key);
      Codec<std::remove_cvref_t<decltype(value)>>::write(w, value);
    };
    if (const auto* ready = std::get_if<settings::InitReady>(&status)) {
      member("status", std::string("ready"));
      member("config", ready->config);
    } else if (const auto* ids = std::get_if<settings::ChooseSteamId>(&status)) {
      member("status", std::string("choose_steam_id"));
      member("steam_ids", ids->steam_ids);
    } else if (const auto* profiles = std::get_if<settings::ChooseProfile>(&status)) {
      member("status", std::string("choose_profile"));
      member("steam_id", profiles->steam_id);
      member("profiles", profiles->profiles);
    } else {
      member("status", std::string("no_steam_ids"));
    }
    w.close('}', true);
  }
};

}  // namespace zorv::json
