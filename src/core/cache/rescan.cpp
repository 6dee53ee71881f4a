// rescan_folder of watch.hpp: bringing the cache back in line with the folder after the
// watcher may have missed changes, reading only what changed.
#include <new>
#include <optional>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cache/folder_id.hpp"
#include "core/cache/loading.hpp"
#include "core/cache/run_cache.hpp"
#include "core/cache/run_queries.hpp"
#include "core/cache/watch.hpp"
#include "core/runfile/history.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::cache {
namespace {

namespace fs = std::filesystem;
using RunMap = std::unordered_map<std::uint64_t, CachedRun>;

// The run files the folder holds now, in listing order; none when the folder is not
// there (or is no folder), and the listing's message when it cannot be read.
Result<std::vector<fs::path>> current_run_files(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found || (!error && !fs::is_directory(status)))
    return std::vector<fs::path>{};
  if (error) return fail("Failed to read history dir: " + error.message());
  return runfile::list_run_files_in(folder);
}

// Runs in `after` that are new or were read again, and runs of `before` that are gone.
std::pair<std::size_t, std::size_t> count_changes(const RunMap& before, const RunMap& after) {
  std::size_t changed = 0;
  for (const auto& [key, cached] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second.run != cached.run) ++changed;
  }
  std::size_t removed = 0;
  for (const auto& entry : before) removed += after.count(entry.first) == 0 ? 1 : 0;
  return {changed, removed};
}

// What a rescan found: the runs the cache is to hold, their summaries in order, how many
// runs are new or read again and how many went away, and the folder they were read from.
// With no run changed, only the folder is stored (by_key and summaries are left empty).
struct Reconciled {
  RunMap by_key;
  std::vector<RunSummary> summaries;
  std::size_t changed = 0;
  std::size_t removed = 0;
  std::optional<FolderId> folder;
};

// The runs of the current generation with the folder they came from.
struct Held {
  RunMap by_key;
  std::optional<FolderId> folder;
};

// Everything but the exchange, with no lock held; none when there is nothing to do.
std::optional<Reconciled> reconcile(const WatchContext& context) {
  // A copy of the runs, so that files are listed and read with no lock held. Only this
  // watcher's thread changes the runs of its generation, so nothing is lost between the
  // copy and the exchange; a population in between makes the exchange a no-op.
  std::optional<Held> held = context.cache->read_runs([&](const RunStore& store) -> std::optional<Held> {
    if (store.generation != context.generation) return std::nullopt;
    return Held{store.by_key, store.folder};
  });
  if (!held) return std::nullopt;

  // Taken before the listing, as a population takes it: the rescan may be the watcher
  // following its path to another folder, which a page load must then not read again.
  const std::optional<FolderId> folder = folder_id_of(context.folder);
  auto paths = current_run_files(context.folder);
  if (!paths) {
    diag::line("Watcher error: " + paths.error());
    return std::nullopt;
  }

  // By the population's rules (a name that is not a number under key 0, the later path
  // winning a shared key), keeping every run whose file has not changed since it was read.
  struct Slot {
    std::uint64_t key = 0;
    std::optional<CachedRun> kept;
    std::size_t load = 0;  // index into the loads when not kept
  };
  std::vector<Slot> slots;
  std::vector<fs::path> to_load;
  std::vector<std::uint64_t> load_keys;
  for (const auto& path : *paths) {
    const std::uint64_t key = runfile::parse_run_key(path).value_or(0);
    const auto stamp = stamp_of(path);
    if (auto it = held->by_key.find(key); stamp && it != held->by_key.end() && it->second.source == *stamp) {
      slots.push_back({key, it->second, 0});
    } else {
      slots.push_back({key, std::nullopt, to_load.size()});
      to_load.push_back(path);
      load_keys.push_back(key);
    }
  }
  std::vector<LoadedFile> loads = load_cached_runs(to_load, load_keys, context.steam_id);

  Reconciled result;
  result.folder = folder;
  result.by_key.reserve(slots.size());
  for (Slot& slot : slots) {
    if (slot.kept) {
      result.by_key.insert_or_assign(slot.key, std::move(*slot.kept));
      continue;
    }
    LoadedFile& loaded = loads[slot.load];
    if (!loaded.run) {
      diag::line("Watcher: skip " + runfile::display_path(to_load[slot.load]) + ": " + loaded.error);
      continue;
    }
    result.by_key.insert_or_assign(slot.key, std::move(*loaded.run));
  }

  std::tie(result.changed, result.removed) = count_changes(held->by_key, result.by_key);
  if (result.changed + result.removed == 0) {
    if (folder == held->folder) return std::nullopt;
    result.by_key.clear();
    return result;
  }
  result.summaries.reserve(result.by_key.size());
  for (const auto& entry : result.by_key) result.summaries.push_back(entry.second.summary);
  sort_newest_first(result.summaries);
  return result;
}

}  // namespace

void rescan_folder(const WatchContext& context, std::string_view reason) {
  if (context.cache == nullptr) return;
  diag::line("Watcher: rescanning " + runfile::display_path(context.folder) + ": " + std::string(reason));

  std::optional<Reconciled> found;
  try {
    found = reconcile(context);
  } catch (const std::bad_alloc&) {
    // On the watcher's thread an escaping exception would end the process; the cache
    // keeps what it holds, and the next change or rescan tries again.
    diag::line("Watcher error: not enough memory to rescan " + runfile::display_path(context.folder));
    return;
  }
  if (!found) return;
  const bool runs_changed = found->changed + found->removed != 0;
  // Only moves under the lock: nothing here can fail half-way.
  const bool stored = context.cache->write_runs([&](RunStore& store) {
    if (store.generation != context.generation) return false;
    if (runs_changed) {
      store.by_key = std::move(found->by_key);
      store.summaries = std::move(found->summaries);
    }
    store.folder = found->folder;
    return true;
  });
  if (!stored || !runs_changed) return;

  if (found->changed != 0) diag::line("Cache updated: " + std::to_string(found->changed) + " new/modified run(s)");
  if (context.app) context.app->emit(kRunsUpdatedEvent, json::Value());
}

}  // namespace zorv::cache
