#include "core/cache/population.hpp"

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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

// One listed file, loaded: its run with its summary, or the message of why not.
struct LoadedFile {
  std::uint64_t key = 0;
  std::optional<CachedRun> run;
  std::string error;
};

LoadedFile load_one(const std::filesystem::path& path, std::string_view steam_id) {
  LoadedFile loaded;
  loaded.key = runfile::parse_run_key(path).value_or(0);
  auto run = runfile::load_run_file(path);
  if (!run) {
    loaded.error = std::move(run.error());
    return loaded;
  }
  auto shared = std::make_shared<const runfile::RunFile>(std::move(*run));
  RunSummary summary = build_run_summary(*shared, loaded.key, steam_id);
  loaded.run = CachedRun{std::move(shared), std::move(summary)};
  return loaded;
}

// Files are read and parsed on several threads (they share nothing), then taken in
// listing order, so the lines written and the file that wins a shared key are those of
// a load one file after the other.
std::vector<LoadedFile> load_all(const std::vector<std::filesystem::path>& paths, std::string_view steam_id) {
  constexpr std::size_t kFilesPerThread = 32;
  std::vector<LoadedFile> loaded(paths.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < paths.size();)
      loaded[i] = load_one(paths[i], steam_id);
  };
  const std::size_t wanted =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, paths.size() / kFilesPerThread + 1});
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads only make it slower
    }
  }
  work();
  for (auto& helper : helpers) helper.join();
  return loaded;
}

LoadedRuns load_runs(const std::vector<std::filesystem::path>& paths, std::string_view steam_id) {
  LoadedRuns loaded;
  loaded.by_key.reserve(paths.size());
  for (LoadedFile& file : load_all(paths, steam_id)) {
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
  auto watcher = factory->create([context = std::move(context)](const Result<WatchEvent>& notification) {
    handle_watch_event(context, notification);
  });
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

Status populate_cache(RunCache& cache, const settings::AppConfig& config, const shell::AppHandlePtr& app) {
  const auto started = std::chrono::steady_clock::now();

  auto paths = runfile::list_run_files(config);
  if (!paths) return fail(paths.error());

  LoadedRuns loaded = load_runs(*paths, config.steam_id);
  const std::size_t run_count = loaded.by_key.size();

  const std::uint64_t generation = cache.replace_runs(std::move(loaded.by_key), std::move(loaded.summaries));
  cache.store_config(config);

  // The old watcher is stopped (its thread joined) with no lock of the cache held: its
  // handler may be waiting for the runs lock right now. Its notifications from here on
  // carry a stale generation and change nothing.
  auto [old_watcher, factory] = cache.take_watcher();
  old_watcher.reset();

  auto folder = runfile::resolve_history_dir(config);
  if (!folder) return fail(folder.error());

  auto watcher = start_watcher(factory.get(), WatchContext{&cache, app, config.steam_id, generation}, *folder);
  if (!watcher) return fail(watcher.error());
  // Commands run one at a time, so the slot is normally still empty; should anything be
  // there, the watcher of this newer population wins.
  cache.store_watcher(std::move(*watcher)).reset();

  diag::line("Watching " + runfile::display_path(*folder));
  diag::line("Cache populated (" + std::to_string(run_count) + " runs) in " +
             format_duration(std::chrono::steady_clock::now() - started));
  return ok_status();
}

}  // namespace zorv::cache
