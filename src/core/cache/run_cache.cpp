/*
 * Holds the runs, the configuration and the watcher, and swaps each as a whole under its own
 * mutex, so readers wait only for a move or a copy. A full refill goes through replace_runs. A
 * smaller change edits by_key inside write_runs and then passes the touched keys to
 * update_sorted_summaries, still under that lock, so queries never see the map and the sorted list
 * disagree.
 */
#include "core/cache/run_cache.hpp"

#include <algorithm>
#include <iterator>

#include "core/cache/watch.hpp"

namespace zorv::cache {

// Expects by_key to be in its final state already. With summaries 50, 40, 20 and changed {30, 40},
// where 30 was added and 40 removed, 40 is dropped, 30 is found and merged in, and the list
// becomes 50, 30, 20.
void update_sorted_summaries(RunStore& store, std::vector<std::uint64_t> changed) {
  const auto newer = [](std::uint64_t a, std::uint64_t b) { return a > b; };
  std::sort(changed.begin(), changed.end(), newer);
  // A key given twice would add its summary twice; unique only drops neighbours, hence the sort
  // first.
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  // Replaced runs lose their old summary here too, or they would be listed twice after the merge.
  // The search must use the same descending order as the sort.
  std::erase_if(store.summaries, [&](const RunSummary& summary) {
    return std::binary_search(changed.begin(), changed.end(), summary.timestamp, newer);
  });
  std::vector<RunSummary> added;  // newest first, as `changed` is
  for (const std::uint64_t key : changed)
    if (auto it = store.by_key.find(key); it != store.by_key.end()) added.push_back(it->second.summary);
  if (added.empty()) return;
  std::vector<RunSummary> merged;
  merged.reserve(store.summaries.size() + added.size());
  // Both inputs must be newest first. The moved-from summaries stay in the store until the
  // assignment below, so no reader may get in between.
  std::merge(std::make_move_iterator(store.summaries.begin()), std::make_move_iterator(store.summaries.end()),
             std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()), std::back_inserter(merged),
             [](const RunSummary& a, const RunSummary& b) { return a.timestamp > b.timestamp; });
  store.summaries = std::move(merged);
}

RunCache::~RunCache() {
  // The watcher's thread refers to this cache; stop it before anything else goes.
  auto watcher = take_watcher().first;
  // Destroyed after take_watcher has released its lock, while the mutexes and the runs still
  // exist.
  watcher.reset();
}

std::optional<settings::AppConfig> RunCache::current_config() const {
  std::shared_lock lock(config_mutex_);
  return config_;
}

std::vector<RunSummary> RunCache::sorted_summaries() const {
  std::shared_lock lock(runs_mutex_);
  return runs_.summaries;
}

// Null for an unknown key. The shared pointer keeps the run alive even if the store is replaced
// right after.
std::shared_ptr<const runfile::RunFile> RunCache::cached_run(std::uint64_t key) const {
  std::shared_lock lock(runs_mutex_);
  auto it = runs_.by_key.find(key);
  return it == runs_.by_key.end() ? nullptr : it->second.run;
}

std::optional<FolderId> RunCache::filled_from() const {
  std::shared_lock lock(runs_mutex_);
  return runs_.folder;
}

std::uint64_t RunCache::replace_runs(std::unordered_map<std::uint64_t, CachedRun> by_key,
                                     std::vector<RunSummary> summaries, std::optional<FolderId> folder) {
  RunStore old;
  std::uint64_t generation = 0;
  {
    std::unique_lock lock(runs_mutex_);
    old.by_key = std::exchange(runs_.by_key, std::move(by_key));
    old.summaries = std::exchange(runs_.summaries, std::move(summaries));
    old.set_aside = std::exchange(runs_.set_aside, {});
    runs_.folder = folder;
    // Both counters move: a rescan that read before this swap sees a new version, and an older
    // watcher no longer matches the generation.
    ++runs_.version;
    generation = ++runs_.generation;
  }
  // `old` is destroyed here, outside the lock: freeing thousands of runs need not block
  // the queries waiting for it.
  return generation;
}

void RunCache::store_config(settings::AppConfig config) {
  std::unique_lock lock(config_mutex_);
  config_ = std::move(config);
}

// The slot is left null, so of two callers only one gets the watcher; the factory is copied and
// stays registered.
std::pair<std::unique_ptr<FolderWatcher>, std::shared_ptr<WatcherFactory>> RunCache::take_watcher() {
  std::lock_guard lock(watcher_mutex_);
  return {std::move(watcher_), factory_};
}

std::unique_ptr<FolderWatcher> RunCache::store_watcher(std::unique_ptr<FolderWatcher> watcher) {
  std::lock_guard lock(watcher_mutex_);
  return std::exchange(watcher_, std::move(watcher));
}

bool RunCache::has_watcher() const {
  std::lock_guard lock(watcher_mutex_);
  return watcher_ != nullptr;
}

void RunCache::set_watcher_factory(std::shared_ptr<WatcherFactory> factory) {
  std::lock_guard lock(watcher_mutex_);
  factory_ = std::move(factory);
}

}  // namespace zorv::cache
