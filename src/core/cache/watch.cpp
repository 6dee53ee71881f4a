#include "core/cache/watch.hpp"

#include <optional>
#include <utility>

#include "core/cache/run_cache.hpp"
#include "core/runfile/history.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::cache {
namespace {

// The key of a watched path: none for a name that is not a number, and none for 0,
// which a full population keeps for such names and which the watcher therefore leaves
// alone.
std::optional<std::uint64_t> watched_key(const std::filesystem::path& path) {
  auto key = runfile::parse_run_key(path);
  if (!key || *key == 0) return std::nullopt;
  return key;
}

// Loads each numbered run file of the event into the store; a file that fails (one still
// being written, or the old name of a rename) leaves its cached entry as it was.
void reload(RunStore& store, const std::vector<std::filesystem::path>& paths, std::string_view steam_id,
            std::size_t& count) {
  for (const auto& path : paths) {
    auto key = watched_key(path);
    if (!key) continue;
    auto run = runfile::load_run_file(path);
    if (!run) {
      diag::line("Watcher: skip " + runfile::display_path(path) + ": " + run.error());
      continue;
    }
    auto shared = std::make_shared<const runfile::RunFile>(std::move(*run));
    RunSummary summary = build_run_summary(*shared, *key, steam_id);
    store.by_key.insert_or_assign(*key, CachedRun{std::move(shared), std::move(summary)});
    ++count;
  }
}

std::size_t remove(RunStore& store, const std::vector<std::filesystem::path>& paths) {
  std::size_t removed = 0;
  for (const auto& path : paths)
    if (auto key = watched_key(path)) removed += store.by_key.erase(*key);
  return removed;
}

}  // namespace

void handle_watch_event(const WatchContext& context, const Result<WatchEvent>& notification) {
  if (!notification) {
    diag::line("Watcher error: " + notification.error());
    return;
  }
  const WatchEvent& event = *notification;
  if (event.kind == WatchKind::Other) return;

  std::vector<std::filesystem::path> runs;
  for (const auto& path : event.paths)
    if (auto run = runfile::is_run_file(path)) runs.push_back(std::move(*run));
  if (runs.empty() || context.cache == nullptr) return;

  const bool removal = event.kind == WatchKind::Removed;
  // The files are read under the write lock, so that queries never see a run list that
  // disagrees with the runs it lists.
  const std::size_t changed = context.cache->write_runs([&](RunStore& store) -> std::size_t {
    if (store.generation != context.generation) return 0;
    std::size_t count = 0;
    if (removal) count = remove(store, runs);
    else reload(store, runs, context.steam_id, count);
    if (count != 0) rebuild_sorted_summaries(store);
    return count;
  });
  if (changed == 0) return;

  if (!removal) diag::line("Cache updated: " + std::to_string(changed) + " new/modified run(s)");
  if (context.app) context.app->emit(kRunsUpdatedEvent, json::Value());
}

}  // namespace zorv::cache
