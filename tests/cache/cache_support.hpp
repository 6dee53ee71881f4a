#pragma once
// Shared pieces of the cache tests: a temporary folder, a recording application handle,
// a watcher factory whose watchers the test drives by hand, and captured diagnostics.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/cache/watch.hpp"
#include "core/json/value.hpp"
#include "core/settings/config.hpp"
#include "core/shell/app_handle.hpp"

namespace zorv::cache::testing {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }
  // Writes `bytes` to `name` (relative), creating parent folders.
  fs::path write(std::string_view name, std::string_view bytes) const;

 private:
  fs::path path_;
};

// Sets APPDATA for the lifetime of the object.
class ScopedAppData {
 public:
  explicit ScopedAppData(const fs::path& root);
  ~ScopedAppData();
  ScopedAppData(const ScopedAppData&) = delete;
  ScopedAppData& operator=(const ScopedAppData&) = delete;

 private:
  std::optional<std::string> old_;
};

// A run file's text. `players` are (id, character, relic ids); each map point carries
// one stats entry per player with current_hp standing for the point's number.
struct RunSpec {
  std::uint64_t start_time = 0;
  bool win = false;
  std::string seed = "SEED";
  std::vector<std::uint64_t> player_ids = {1};
  std::vector<std::string> relics = {};  // held by the last player
  int points = 2;
};
std::string run_json(const RunSpec& spec);

settings::AppConfig custom_config(const fs::path& folder);

// Every emitted event's name, from any thread.
class RecordingApp : public shell::AppHandle {
 public:
  void emit(std::string_view event, const json::Value& payload) override;
  void request_exit(int) override {}
  void request_restart() override {}
  std::vector<std::string> events() const;
  std::size_t count() const;
  // Waits until `done` holds, testing it now and after each event; the bound only keeps a
  // broken watcher from hanging the suite.
  bool wait_until(const std::function<bool()>& done);

 private:
  mutable std::mutex mutex_;
  std::condition_variable emitted_;
  std::vector<std::string> events_;
};

// Watchers that never see the file system: the test calls their handler itself.
class ManualWatchers : public WatcherFactory {
 public:
  struct State {
    WatchHandler handler;
    fs::path folder;
    bool alive = true;
  };
  Result<std::unique_ptr<FolderWatcher>> create(WatchHandler handler) override;

  std::optional<std::string> create_error;
  std::optional<std::string> watch_error;
  std::vector<std::shared_ptr<State>> made;  // every watcher created, in order
};

// The "[zorv] " lines written while the object lives.
class CapturedLines {
 public:
  CapturedLines();
  ~CapturedLines();
  CapturedLines(const CapturedLines&) = delete;
  CapturedLines& operator=(const CapturedLines&) = delete;
  std::vector<std::string> lines() const;
  std::vector<std::string> starting(std::string_view prefix) const;

 private:
  mutable std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
};

std::vector<std::uint64_t> timestamps(const std::vector<RunSummary>& summaries);

}  // namespace zorv::cache::testing
