#include "core/cache/population.hpp"

#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cache/folder_id.hpp"
#include "core/cache/loading.hpp"
#include "core/cache/run_queries.hpp"
#include "core/cache/watch.hpp"
#include "core/runfile/history.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::cache {
namespace {

struct LoadedRuns {
  std::unordered_map<std::uint64_t, CachedRun> by_key;
  std::vector<RunSummary> summaries;
};

LoadedRuns load_runs(const std::vector<std::filesystem::path>& paths, std::string_view steam_id) {
  LoadedRuns loaded;
  loaded.by_key.reserve(paths.size());
  std::vector<std::uint64_t> keys;
  keys.reserve(paths.size());
  for (const auto& path : paths) keys.push_back(runfile::parse_run_key(path).value_or(0));
  for (LoadedFile& file : load_cached_runs(paths, keys, steam_id)) {
    if (!file.run) {
      diag::line("Skipping malformed run file: " + file.error);
      continue;
    }
    // A later file under the same key (abc.run after 0.run, 0123.run beside 123.run)
    // replaces the earlier one.
    loaded.by_key.insert_or_assign(file.key, std::move(*file.run));
  }
  loaded.summaries.reserve(loaded.by_key.size());
  for (const auto& [key, cached] : loaded.by_key) loaded.summaries.push_back(cached.summary);
  sort_newest_first(loaded.summaries);
  return loaded;
}

// Creates and starts the watcher of the new population; the message is the one the
// population answers.
Result<std::unique_ptr<FolderWatcher>> start_watcher(WatcherFactory* factory, WatchContext context,
                                                     const std::filesystem::path& folder) {
  if (factory == nullptr) return fail("Failed to create file watcher: no folder watcher is available on this host");
  auto watcher = factory->create(
      [context = std::move(context)](const Result<WatchBatch>& batch) { handle_watch_batch(context, batch); });
  if (!watcher) return fail("Failed to create file watcher: " + watcher.error());
  if (auto started = (*watcher)->watch(folder); !started)
    return fail("Failed to watch " + runfile::display_path(folder) + ": " + started.error());
  return std::move(*watcher);
}

}  // namespace

std::string format_duration(std::chrono::nanoseconds elapsed) {
  struct Unit {
    std::int64_t nanoseconds;
    int digits;  // of the rest below the unit
    const char* name;
  };
  static constexpr Unit kUnits[] = {
      {1'000'000'000, 9, "s"}, {1'000'000, 6, "ms"}, {1'000, 3, "\u00b5s"}, {1, 0, "ns"}};
  const std::int64_t ns = elapsed.count() < 0 ? 0 : elapsed.count();
  for (const Unit& unit : kUnits) {
    if (ns < unit.nanoseconds && unit.nanoseconds != 1) continue;
    std::string text = std::to_string(ns / unit.nanoseconds);
    if (const std::int64_t rest = ns % unit.nanoseconds; rest != 0) {
      std::string fraction = std::to_string(rest);
      fraction.insert(0, static_cast<std::size_t>(unit.digits) - fraction.size(), '0');
      while (fraction.back() == '0') fraction.pop_back();
      text.append(".").append(fraction);
    }
    return text.append(unit.name);
  }
  return "0ns";  // not reached: the last unit takes every count
}

Status populate_cache(RunCache& cache, const settings::AppConfig& config, const shell::AppHandlePtr& app,
                      MissingFolder missing) {
  const auto started = std::chrono::steady_clock::now();

  // A folder that is not there yet, where the caller asked to wait for it, is an empty
  // folder whose first runs the watcher will bring in when it appears.
  bool waiting = false;
  // Which folder is read, taken before the listing: should the path come to name another
  // one while it is read, the next page load sees the difference and reads again.
  std::optional<FolderId> folder_id;
  const auto where = runfile::history_dir_path(config);
  if (where) folder_id = folder_id_of(*where);
  auto paths = runfile::list_run_files(config);
  if (!paths) {
    const bool absent = missing == MissingFolder::Wait && where.ok() && !runfile::resolve_history_dir(config).ok();
    if (!absent) return fail(paths.error());
    paths = std::vector<std::filesystem::path>{};
    waiting = true;
    folder_id.reset();
  }

  // Loading allocates for every file; should memory run out outside the per-file loads,
  // the population fails as a whole and the cache keeps what it held.
  std::optional<LoadedRuns> loaded;
  try {
    loaded.emplace(load_runs(*paths, config.steam_id));
  } catch (const std::bad_alloc&) {
    return fail("Failed to load the run files: not enough memory");
  }
  const std::size_t run_count = loaded->by_key.size();

  const std::uint64_t generation =
      cache.replace_runs(std::move(loaded->by_key), std::move(loaded->summaries), folder_id);
  loaded.reset();
  cache.store_config(config);

  // The old watcher is stopped (its thread joined) with no lock of the cache held: its
  // handler may be waiting for the runs lock right now. Its notifications from here on
  // carry a stale generation and change nothing.
  auto [old_watcher, factory] = cache.take_watcher();
  old_watcher.reset();

  auto folder = waiting ? where : runfile::resolve_history_dir(config);
  if (!folder) return fail(folder.error());

  auto watcher =
      start_watcher(factory.get(), WatchContext{&cache, app, config.steam_id, generation, *folder}, *folder);
  if (!watcher) return fail(watcher.error());
  // Commands run one at a time, so the slot is normally still empty; should anything be
  // there, the watcher of this newer population wins.
  cache.store_watcher(std::move(*watcher)).reset();

  diag::line((waiting ? "Waiting for " : "Watching ") + runfile::display_path(*folder));
  diag::line("Cache populated (" + std::to_string(run_count) + " runs) in " +
             format_duration(std::chrono::steady_clock::now() - started));
  return ok_status();
}

bool stands_for(const RunCache& cache, const settings::AppConfig& config, const std::filesystem::path& folder) {
  // One lock at a time: the configuration, the watcher slot, then the runs.
  if (cache.current_config() != config || !cache.has_watcher()) return false;
  const auto now = folder_id_of(folder);
  return now && cache.filled_from() == now;
}

bool bring_in_line(RunCache& cache, const settings::AppConfig& config, const shell::AppHandlePtr& app,
                   const std::filesystem::path& folder) {
  if (!stands_for(cache, config, folder)) return false;
  // The same generation as the watcher's: whichever of the two stores its reading first,
  // the other reads again.
  const std::uint64_t generation = cache.read_runs([](const RunStore& store) { return store.generation; });
  return reconcile_with_folder(WatchContext{&cache, app, config.steam_id, generation, folder});
}

}  // namespace zorv::cache
