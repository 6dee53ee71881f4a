#include "core/cache/watch.hpp"

#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/cache/loading.hpp"
#include "core/cache/run_cache.hpp"
#include "core/runfile/history.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::cache {
namespace {

namespace fs = std::filesystem;

// The key of a watched path: none for a name that is not a number, and none for 0,
// which a full population keeps for such names and which the watcher therefore leaves
// alone.
std::optional<std::uint64_t> watched_key(const fs::path& path) {
  auto key = runfile::parse_run_key(path);
  if (!key || *key == 0) return std::nullopt;
  return key;
}

// What a batch leaves to do for the numbered run files it names, each in the order of
// its first event.
struct BatchOutcome {
  std::vector<fs::path> gone;  // removed, or renamed away: their runs leave the cache
  std::vector<fs::path> load;  // created, changed or renamed in: read again
};

// Each name ends as its last event left it: created then deleted is gone, deleted then
// written again is read, written ten times is read once.
BatchOutcome outcome_of(const WatchBatch& batch) {
  std::vector<std::pair<fs::path, bool>> names;  // the name, whether it is read
  std::unordered_map<fs::path::string_type, std::size_t> index;
  const auto note = [&](const fs::path& path, bool load) {
    if (!runfile::is_run_file(path) || !watched_key(path)) return;
    auto [it, added] = index.try_emplace(path.native(), names.size());
    if (added) {
      names.emplace_back(path, load);
    } else {
      names[it->second].second = load;
    }
  };
  for (const WatchEvent& event : batch) {
    switch (event.kind) {
      case WatchKind::Renamed:
        // The old name no longer exists: its run goes (x.run renamed to x.run.backup must
        // not leave a run behind that the statistics still count); the new name is read.
        for (std::size_t i = 0; i < event.paths.size(); ++i) note(event.paths[i], i != 0);
        break;
      case WatchKind::Removed:
        for (const auto& path : event.paths) note(path, false);
        break;
      case WatchKind::Created:
      case WatchKind::Modified:
        for (const auto& path : event.paths) note(path, true);
        break;
      case WatchKind::Rescan:
      case WatchKind::Other:
        break;
    }
  }
  BatchOutcome outcome;
  for (auto& [path, load] : names) (load ? outcome.load : outcome.gone).push_back(std::move(path));
  return outcome;
}

struct Applied {
  bool current = false;  // the batch's watcher still belongs to the cache's population
  std::size_t removed = 0;
  std::size_t loaded = 0;
};

// One write: the gone runs out, then the read ones in (a name renamed to another
// spelling of the same key keeps its run), and the list in order once.
Applied apply(const WatchContext& context, const std::vector<fs::path>& gone, std::vector<LoadedFile>& loads) {
  return context.cache->write_runs([&](RunStore& store) -> Applied {
    if (store.generation != context.generation) return {};
    Applied done{true, 0, 0};
    std::vector<std::uint64_t> changed;
    for (const auto& path : gone) {
      const std::uint64_t key = *watched_key(path);
      if (store.by_key.erase(key) != 0) {
        changed.push_back(key);
        ++done.removed;
      }
    }
    for (LoadedFile& file : loads) {
      if (!file.run) continue;
      store.by_key.insert_or_assign(file.key, std::move(*file.run));
      changed.push_back(file.key);
      ++done.loaded;
    }
    if (!changed.empty()) {
      update_sorted_summaries(store, std::move(changed));
      ++store.version;
    }
    return done;
  });
}

}  // namespace

void handle_watch_batch(const WatchContext& context, const Result<WatchBatch>& batch) {
  if (!batch) {
    diag::line("Watcher error: " + batch.error());
    return;
  }
  if (context.cache == nullptr) return;
  for (const WatchEvent& event : *batch) {
    if (event.kind == WatchKind::Rescan) {
      rescan_folder(context, event.reason);
      return;
    }
  }

  const BatchOutcome outcome = outcome_of(*batch);
  if (outcome.gone.empty() && outcome.load.empty()) return;
  // Read with no lock held, on a few threads: thousands of files arriving at once must
  // not keep the queries waiting. Only this watcher's thread changes the runs of its
  // generation one name at a time, and every change of a file after this read is another
  // notification, so nothing read here can undo a newer state for good.
  std::vector<std::uint64_t> keys;
  for (const auto& path : outcome.load) keys.push_back(*watched_key(path));
  std::vector<LoadedFile> loads;
  try {
    loads = load_cached_runs(outcome.load, keys, context.steam_id);
  } catch (const std::bad_alloc&) {
    // On the watcher's thread an escaping exception would end the process; the runs stay
    // as they were.
    diag::line("Watcher error: not enough memory to read " + std::to_string(outcome.load.size()) + " run file(s)");
    return;
  }

  // A file that failed (one still being written, or a special file) leaves its cached
  // entry as it was; its next change reads it again.
  std::vector<std::string> skipped;
  for (std::size_t i = 0; i < loads.size(); ++i)
    if (!loads[i].run) skipped.push_back("Watcher: skip " + runfile::display_path(outcome.load[i]) + ": " + loads[i].error);

  const Applied applied = apply(context, outcome.gone, loads);
  if (!applied.current) return;
  for (const auto& line : skipped) diag::line(line);
  if (applied.removed + applied.loaded == 0) return;

  if (applied.loaded != 0) diag::line("Cache updated: " + std::to_string(applied.loaded) + " new/modified run(s)");
  if (context.app) context.app->emit(kRunsUpdatedEvent, json::Value());
}

void handle_watch_event(const WatchContext& context, const Result<WatchEvent>& notification) {
  if (!notification) {
    handle_watch_batch(context, fail(notification.error()));
    return;
  }
  handle_watch_batch(context, WatchBatch{*notification});
}

}  // namespace zorv::cache
