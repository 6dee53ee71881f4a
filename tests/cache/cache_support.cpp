/*
 * Gives tests a private folder, an APPDATA override, generated run files and recorders to inspect
 * afterwards. The folder and the override are undone by their destructors. Events and diagnostic
 * lines are stored under a mutex and handed out as copies, so a test can read them while other
 * threads still add more. A hand-driven watcher shares its state with the factory that made it, so
 * the test can still look at that state once the watcher is destroyed.
 */
#include "cache_support.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "core/util/diagnostics.hpp"

namespace zorv::cache::testing {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "zorv-cache-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and `pattern` holds the
  // real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

fs::path TempFolder::write(std::string_view name, std::string_view bytes) const {
  fs::path target = path_ / name;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + target.string());
  return target;
}

ScopedAppData::ScopedAppData(const fs::path& root) {
  // Copied, because the text getenv points to may not survive the setenv below. An unset variable
  // leaves old_ empty, which tells the destructor to unset it again rather than set it to "".
  if (const char* old = std::getenv("APPDATA")) old_ = old;
  ::setenv("APPDATA", root.c_str(), 1);
}

ScopedAppData::~ScopedAppData() {
  if (old_) ::setenv("APPDATA", old_->c_str(), 1);
  else ::unsetenv("APPDATA");
}

// Pastes the text together without escaping, so seed and relic ids must need none. A player's
// current_hp is 10 times their place in the list, the same at each map point: ids {4, 5} give 10
// and 20.
std::string run_json(const RunSpec& spec) {
  std::string players;
  std::string stats;
  for (std::size_t i = 0; i < spec.player_ids.size(); ++i) {
    const std::string id = std::to_string(spec.player_ids[i]);
    std::string relics;
    if (i + 1 == spec.player_ids.size())
      for (const auto& relic : spec.relics)
        relics += (relics.empty() ? "" : ",") + std::string(R"({"id":")") + relic + R"(","floor_added_to_deck":1})";
    players += (i == 0 ? "" : ",") + std::string(R"({"id":)") + id + R"(,"character":"CHARACTER.P)" +
               std::to_string(i) + R"(","relics":[)" + relics + "]}";
    stats += (i == 0 ? "" : ",") + std::string(R"({"player_id":)") + id + R"(,"current_hp":)" +
             std::to_string(10 * (i + 1)) + "}";
  }
  std::string points;
  // With no points the history is still [[]], one inner list with nothing in it.
  for (int p = 0; p < spec.points; ++p)
    points += (p == 0 ? "" : ",") + std::string(R"({"map_point_type":"monster","player_stats":[)") + stats +
              R"(],"rooms":[{"room_type":"monster","model_id":"ENCOUNTER.X","monster_ids":[],"turns_taken":2}]})";
  return R"({"acts":["ACT.OVERGROWTH","ACT.HIVE","ACT.GLORY"],"ascension":2,"build_id":"v0.102.0",)"
         R"("game_mode":"standard","killed_by_encounter":"NONE.NONE","killed_by_event":"NONE.NONE",)"
         R"("map_point_history":[[)" +
         points + R"(]],"players":[)" + players + R"(],"run_time":600,"seed":")" + spec.seed +
         R"(","start_time":)" + std::to_string(spec.start_time) + R"(,"win":)" + (spec.win ? "true" : "false") +
         "}";
}

settings::AppConfig custom_config(const fs::path& folder) { return {"", "", folder.string()}; }

void RecordingApp::emit(std::string_view event, const json::Value& payload) {
  std::lock_guard lock(mutex_);
  // A null payload leaves the bare event name, so a test comparing names also catches an
  // unexpected payload.
  events_.push_back(std::string(event) + (payload.is_null() ? "" : " (payload not null)"));
  emitted_.notify_all();
}

// `done` runs with mutex_ held, so it must not call events() or count(), which lock the same
// mutex. Returns false if it still does not hold after 30 seconds.
bool RecordingApp::wait_until(const std::function<bool()>& done) {
  std::unique_lock lock(mutex_);
  return emitted_.wait_for(lock, std::chrono::seconds(30), done);
}

std::vector<std::string> RecordingApp::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::size_t RecordingApp::count() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

namespace {

class ManualWatcher : public FolderWatcher {
 public:
  ManualWatcher(std::shared_ptr<ManualWatchers::State> state, std::optional<std::string> watch_error)
      : state_(std::move(state)), watch_error_(std::move(watch_error)) {}
  ~ManualWatcher() override { state_->alive = false; }
  ManualWatcher(const ManualWatcher&) = delete;
  ManualWatcher& operator=(const ManualWatcher&) = delete;
  Status watch(const fs::path& folder) override {
    if (watch_error_) return fail(*watch_error_);
    state_->folder = folder;
    return ok_status();
  }

 private:
  std::shared_ptr<ManualWatchers::State> state_;
  std::optional<std::string> watch_error_;
};

}  // namespace

Result<std::unique_ptr<FolderWatcher>> ManualWatchers::create(WatchHandler handler) {
  // A refused creation adds nothing to `made`; a watch_error instead lets the watcher be made and
  // fails its watch().
  if (create_error) return fail(*create_error);
  auto state = std::make_shared<State>();
  state->handler = std::move(handler);
  made.push_back(state);
  return std::unique_ptr<FolderWatcher>(std::make_unique<ManualWatcher>(state, watch_error));
}

CapturedLines::CapturedLines() {
  // The sink holds its own shares of the mutex and the vector, not `this`, so its storage lasts as
  // long as the sink does.
  diag::set_sink([mutex = mutex_, lines = lines_](std::string_view line) {
    std::lock_guard lock(*mutex);
    lines->emplace_back(line);
  });
}

CapturedLines::~CapturedLines() { diag::set_sink({}); }

std::vector<std::string> CapturedLines::lines() const {
  std::lock_guard lock(*mutex_);
  return *lines_;
}

std::vector<std::string> CapturedLines::starting(std::string_view prefix) const {
  std::vector<std::string> found;
  // Filters a copy, so the mutex is not held during the search.
  for (auto& line : lines())
    if (line.starts_with(prefix)) found.push_back(line);
  return found;
}

std::vector<std::uint64_t> timestamps(const std::vector<RunSummary>& summaries) {
  std::vector<std::uint64_t> keys;
  for (const auto& summary : summaries) keys.push_back(summary.timestamp);
  return keys;
}

}  // namespace zorv::cache::testing
