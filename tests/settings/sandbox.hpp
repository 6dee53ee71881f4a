#pragma once
// A temporary APPDATA for one test: folder trees of the game's data and of our own files
// are built under it, and everything written there can be read back byte for byte.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cache/run_cache.hpp"
#include "core/context/access_list.hpp"
#include "core/json/value.hpp"
#include "core/settings/cache_population.hpp"
#include "core/shell/ipc.hpp"
#include "core/shell/plugins.hpp"
#include "core/shell/router.hpp"

namespace zorv::settings::testing {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Every call the commands make to fill the run cache.
class RecordingPopulation : public CachePopulation {
 public:
  void populate(cache::RunCache& cache, const AppConfig& config, const shell::AppHandlePtr& app,
                cache::MissingFolder missing) override {
    caches.push_back(&cache);
    configs.push_back(config);
    apps.push_back(app);
    waits.push_back(missing == cache::MissingFolder::Wait);
  }
  std::vector<cache::RunCache*> caches;
  std::vector<AppConfig> configs;
  std::vector<shell::AppHandlePtr> apps;
  std::vector<bool> waits;  // whether each fill was to wait for a missing folder
};

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const fs::path& root() const { return root_; }
  fs::path game() const { return root_ / "SlayTheSpire2"; }
  fs::path app() const { return root_ / "zorv"; }

  // Paths are relative to root().
  void folder(std::string_view relative) const;
  void file(std::string_view relative, std::string_view bytes) const;
  // One Steam account folder with the given profile folders, each with saves/history.
  void account(std::string_view steam_id, std::initializer_list<std::string_view> profiles) const;
  std::optional<std::string> read(std::string_view relative) const;
  std::optional<std::string> config_json() const { return read("zorv/config.json"); }
  std::optional<std::string> prefs_json() const { return read("zorv/update_prefs.json"); }

  // Every entry below root(): files with their bytes, folders as "<folder>".
  std::map<std::string, std::string> snapshot() const;

  // A call through the router, as a host hands it over for window "main".
  shell::Answer call(std::string name, json::Value payload = json::Object{}) const;

  RecordingPopulation population;
  cache::RunCache cache;

 private:
  fs::path root_;
  std::unique_ptr<ScopedEnv> env_;
  shell::PluginRegistry plugins_;
  context::CommandAccessList access_ = context::make_command_access_list();
  shell::Router router_{plugins_, &cache, access_};
};

// The JSON text of a string, as a rejection carries its message.
std::string json_string(std::string_view text);

}  // namespace zorv::settings::testing
