#include "core/cache/population.hpp"

#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cache/folder_id.hpp"
#include "core/cache/listing.hpp"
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
  bool vanished = false;  // a listed file was gone by the time it was read
};

LoadedRuns load_runs(const Listing& listing, std::string_view steam_id) {
  LoadedRuns loaded;
  loaded.by_key.reserve(listing.paths.size());
  for (LoadedFile& file : load_cached_runs(listing.paths, listing.keys, steam_id)) {
    if (!file.run) {
      // Gone since the listing (deleted, or its folder moved away for a moment) is no
      // fault of the file: the check once the watcher stands reads the folder again.
      if (file.missing) {
        loaded.vanished = true;
      } else {
        diag::line("Skipping malformed run file: " + file.error);
      }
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

// The folder's files as a population reads them; `waiting` when the folder is not there
// and the caller asked to wait for it.
struct FirstListing {
  Listing listing;
  bool waiting = false;
};

Result<FirstListing> first_listing(const RunCache& cache, const settings::AppConfig& config,
                                   const Result<std::filesystem::path>& where, MissingFolder missing) {
  // Which folder is read, taken before the listing: should the path come to name another
  // one while it is read, the next page load sees the difference and reads again.
  std::optional<FolderId> folder_id = where ? folder_id_of(*where) : std::nullopt;
  auto paths = runfile::list_run_files(config);
  if (!paths && missing == MissingFolder::Wait && where) {
    if (runfile::resolve_history_dir(config)) {
      // There again: it was away for a moment (renamed away and back) as it was listed.
      folder_id = folder_id_of(*where);
      paths = runfile::list_run_files(config);
    } else if (cache.current_config() != config || !cache.has_watcher()) {
      // A folder that is not there yet is an empty folder whose first runs the watcher
      // brings in when it appears. A cache that already holds this configuration's runs
      // keeps them: its watcher takes the folder back when it returns.
      return FirstListing{stamped_listing(std::nullopt, {}), true};
    }
  }
  if (!paths) return fail(paths.error());
  return FirstListing{stamped_listing(folder_id, std::move(*paths)), false};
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

  const auto where = runfile::history_dir_path(config);
  auto first = first_listing(cache, config, where, missing);
  if (!first) return fail(first.error());
  const Listing& listing = first->listing;
  cache.reached(FillStep::Listed);

  // Loading allocates for every file; should memory run out outside the per-file loads,
  // the population fails as a whole and the cache keeps what it held.
  std::optional<LoadedRuns> loaded;
  try {
    loaded.emplace(load_runs(listing, config.steam_id));
  } catch (const std::bad_alloc&) {
    return fail("Failed to load the run files: not enough memory");
  }
  cache.reached(FillStep::Read);
  const std::size_t run_count = loaded->by_key.size();
  const bool vanished = loaded->vanished;

  const std::uint64_t generation =
      cache.replace_runs(std::move(loaded->by_key), std::move(loaded->summaries), listing.folder);
  loaded.reset();
  cache.store_config(config);
  cache.reached(FillStep::Stored);

  // The old watcher is stopped (its thread joined) with no lock of the cache held: its
  // handler may be waiting for the runs lock right now. Its notifications from here on
  // carry a stale generation and change nothing.
  auto [old_watcher, factory] = cache.take_watcher();
  old_watcher.reset();

  // A folder that went away since it was listed is waited for like one not there yet:
  // the watcher brings it back in when it returns, so a page load never leaves the path
  // unwatched.
  auto resolved = first->waiting ? where : runfile::resolve_history_dir(config);
  const bool absent = !resolved;
  if (absent && where) resolved = where;
  if (!resolved) return fail(resolved.error());
  const std::filesystem::path& folder = *resolved;

  const WatchContext context{&cache, app, config.steam_id, generation, folder};
  auto watcher = start_watcher(factory.get(), context, folder);
  if (!watcher) return fail(watcher.error());
  // Commands run one at a time, so the slot is normally still empty; should anything be
  // there, the watcher of this newer population wins.
  cache.store_watcher(std::move(*watcher)).reset();
  diag::line((first->waiting || absent ? "Waiting for " : "Watching ") + runfile::display_path(folder));
  cache.reached(FillStep::Watching);

  // What changed between the listing and the watcher's start reached no watcher: a run
  // file written then, or files that vanished as they were read. From here on every change
  // is the watcher's; what the folder holds now is compared with what was read. A path
  // that cannot be listed at all (a symlink loop) is the watcher's to report and wait for.
  if (auto now = list_folder(folder); now && (vanished || !now->same_as(listing)))
    (void)reconcile_with_folder(context);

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
