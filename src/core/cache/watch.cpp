#include "core/cache/watch.hpp"

#include <optional>
#include <utility>

#include "core/cache/loading.hpp"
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
// being written, or a special file) leaves its cached entry as it was.
std::size_t reload(RunStore& store, const std::vector<std::filesystem::path>& paths, std::string_view steam_id) {
  std::size_t count = 0;
  for (const auto& path : paths) {
    auto key = watched_key(path);
    if (!key) continue;
    LoadedFile loaded = load_cached_run(path, *key, steam_id);
    if (!loaded.run) {
      diag::line("Watcher: skip " + runfile::display_path(path) + ": " + loaded.error);
      continue;
    }
    store.by_key.insert_or_assign(*key, std::move(*loaded.run));
    ++count;
  }
  return count;
}

std::size_t remove(RunStore& store, const std::vector<std::filesystem::path>& paths) {
  std::size_t removed = 0;
  for (const auto& path : paths)
    if (auto key = watched_key(path)) removed += store.by_key.erase(*key);
  return removed;
}

// The run files among `paths`; an empty path stands for a name that is not a run file,
// so that the old and new names of a rename keep their places.
std::vector<std::filesystem::path> run_files_of(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::filesystem::path> runs;
  for (const auto& path : paths) runs.push_back(runfile::is_run_file(path).value_or(std::filesystem::path()));
  return runs;
}

}  // namespace

void handle_watch_event(const WatchContext& context, const Result<WatchEvent>& notification) {
  if (!notification) {
    diag::line("Watcher error: " + notification.error());
    return;
  }
  const WatchEvent& event = *notification;
  if (event.kind == WatchKind::Other || context.cache == nullptr) return;
  if (event.kind == WatchKind::Rescan) {
    rescan_folder(context, event.reason);
    return;
  }

  std::vector<std::filesystem::path> gone;    // names whose runs leave the cache
  std::vector<std::filesystem::path> loaded;  // names to read again
  if (event.kind == WatchKind::Renamed) {
    // The old name no longer exists: its run goes (x.run renamed to x.run.backup must
    // not leave a run behind that the statistics still count); the new name is read.
    const auto names = run_files_of(event.paths);
    if (!names.empty() && !names.front().empty()) gone.push_back(names.front());
    for (std::size_t i = 1; i < names.size(); ++i)
      if (!names[i].empty()) loaded.push_back(names[i]);
  } else {
    for (auto& name : run_files_of(event.paths))
      if (!name.empty()) (event.kind == WatchKind::Removed ? gone : loaded).push_back(std::move(name));
  }
  if (gone.empty() && loaded.empty()) return;

  struct Changes {
    std::size_t removed = 0;
    std::size_t loaded = 0;
  };
  // The files are read under the write lock, so that queries never see a run list that
  // disagrees with the runs it lists.
  const Changes changes = context.cache->write_runs([&](RunStore& store) -> Changes {
    if (store.generation != context.generation) return {};
    Changes done{remove(store, gone), reload(store, loaded, context.steam_id)};
    if (done.removed + done.loaded != 0) rebuild_sorted_summaries(store);
    return done;
  });
  if (changes.removed + changes.loaded == 0) return;

  if (changes.loaded != 0) diag::line("Cache updated: " + std::to_string(changes.loaded) + " new/modified run(s)");
  if (context.app) context.app->emit(kRunsUpdatedEvent, json::Value());
}

}  // namespace zorv::cache
