#pragma once
// The managed application state: the runs read from the history folder, the folder
// watcher and the configuration they were read for. Each member has its own lock and no
// operation ever holds two of them: callers copy what they need under one lock, release
// it, and only then take the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cache/folder_id.hpp"
#include "core/cache/run_summary.hpp"
#include "core/cache/watch.hpp"
#include "core/settings/config.hpp"

namespace zorv::cache {

struct RunStore {
  std::unordered_map<std::uint64_t, CachedRun> by_key;
  std::vector<RunSummary> summaries;  // one per entry of by_key, newest first
  // Bumped by every population that replaces the store. A watcher carries the generation
  // it was started for, so a notification from a watcher that a newer population has
  // replaced, but not yet stopped, changes nothing.
  std::uint64_t generation = 0;
  // The folder the runs were read from; none while the history folder is missing (or
  // for runs stored without one). A page load that finds the path naming another folder
  // fills the cache again.
  std::optional<FolderId> folder;
  // Bumped by every change of the runs. A rescan reads with no lock held and stores what
  // it found only if nothing changed them meanwhile (the watcher's thread and a page load
  // may both bring the same generation in line with its folder).
  std::uint64_t version = 0;
  // Runs a rescan took out while their files could not be seen (the folder, or one above
  // it, renamed away), kept until a rescan sees the whole folder: when the folder comes
  // back, a file whose stamp is unchanged takes its run from here instead of being read
  // again. Not part of the runs that queries see.
  std::unordered_map<std::uint64_t, CachedRun> set_aside;
};

// Brings `summaries` in line with `by_key` after only the runs under `changed` were
// added, replaced or removed: the others keep their places, so the cost grows with the
// change and a move of each summary, not with a copy and a sort of all of them. The
// caller holds the runs lock for writing.
void update_sorted_summaries(RunStore& store, std::vector<std::uint64_t> changed);

// The moments of a fill of the cache (a population, or a page load bringing the cache in
// line with the same folder) at which the folder may change under it unseen: after the
// files are listed, after they are read, once the runs are stored, once the new watcher
// stands, and after a rescan's listing.
enum class FillStep { Listed, Read, Stored, Watching, RescanListed };

class RunCache {
 public:
  RunCache() = default;
  ~RunCache();
  RunCache(const RunCache&) = delete;
  RunCache& operator=(const RunCache&) = delete;

  // Queries. Each takes its one lock for reading and hands back a copy; a run file is
  // shared, never changed after loading, so sharing it is as good as a deep copy.
  std::optional<settings::AppConfig> current_config() const;
  std::vector<RunSummary> sorted_summaries() const;
  std::shared_ptr<const runfile::RunFile> cached_run(std::uint64_t key) const;
  // The folder the runs were read from (see RunStore::folder).
  std::optional<FolderId> filled_from() const;

  // Runs `f(const RunStore&)` under the runs lock held for reading, for walks that test
  // every run (filters, relic lookups) and copy only what passes.
  template <class F>
  auto read_runs(F&& f) const {
    std::shared_lock lock(runs_mutex_);
    return std::forward<F>(f)(static_cast<const RunStore&>(runs_));
  }
  // Runs `f(RunStore&)` under the runs lock held for writing.
  template <class F>
  auto write_runs(F&& f) {
    std::unique_lock lock(runs_mutex_);
    return std::forward<F>(f)(runs_);
  }

  // Population's exchanges, one lock each. replace_runs answers the store's new
  // generation; `folder` is the folder the runs were read from.
  std::uint64_t replace_runs(std::unordered_map<std::uint64_t, CachedRun> by_key, std::vector<RunSummary> summaries,
                             std::optional<FolderId> folder = std::nullopt);
  void store_config(settings::AppConfig config);
  // Empties the watcher slot and answers what it held (the caller destroys it with no
  // lock held, which stops its thread) together with the registered factory.
  std::pair<std::unique_ptr<FolderWatcher>, std::shared_ptr<WatcherFactory>> take_watcher();
  // Stores `watcher` and answers the one it displaced, if any, for the caller to destroy.
  std::unique_ptr<FolderWatcher> store_watcher(std::unique_ptr<FolderWatcher> watcher);
  bool has_watcher() const;

  // The platform's folder watchers; the host registers its own at start-up. Without one,
  // a population fills the cache but cannot keep it current.
  void set_watcher_factory(std::shared_ptr<WatcherFactory> factory);

  // Called by the thread that reaches each step of a fill. The tests change the folder
  // there, at the very moment they mean; set before the cache is used.
  void set_fill_probe(std::function<void(FillStep)> probe) { fill_probe_ = std::move(probe); }
  void reached(FillStep step) const {
    if (fill_probe_) fill_probe_(step);
  }

 private:
  mutable std::mutex watcher_mutex_;
  std::unique_ptr<FolderWatcher> watcher_;
  std::shared_ptr<WatcherFactory> factory_;

  mutable std::shared_mutex runs_mutex_;
  RunStore runs_;

  mutable std::shared_mutex config_mutex_;
  std::optional<settings::AppConfig> config_;

  std::function<void(FillStep)> fill_probe_;
};

}  // namespace zorv::cache
