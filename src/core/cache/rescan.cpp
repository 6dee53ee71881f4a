// rescan_folder and reconcile_with_folder of watch.hpp: bringing the cache back in line
// with the folder after the watcher may have missed changes, or at a page load, reading
// only what changed.
#include <new>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/cache/folder_id.hpp"
#include "core/cache/listing.hpp"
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
// runs are new or read again and how many went away, the folder they were read from, and
// the runs to keep set aside. With no run changed, only the folder and the runs set aside
// are stored (by_key and summaries are left empty).
struct Reconciled {
  RunMap by_key;
  std::vector<RunSummary> summaries;
  std::size_t changed = 0;
  std::size_t removed = 0;
  std::optional<FolderId> folder;
  RunMap set_aside;
};

// Whether the store already holds exactly the listed files, each as it is now: then a
// population would read the same runs again.
bool holds_listing(const RunStore& store, const Listing& listing) {
  if (store.folder != listing.folder || store.by_key.size() != listing.paths.size() || !store.set_aside.empty())
    return false;
  for (std::size_t i = 0; i < listing.paths.size(); ++i) {
    auto it = store.by_key.find(listing.keys[i]);
    if (!listing.stamps[i] || it == store.by_key.end() || it->second.source != *listing.stamps[i]) return false;
  }
  return true;
}

// The runs of the current generation with the folder they came from, and the version
// of the runs they are.
struct Held {
  RunMap by_key;
  std::optional<FolderId> folder;
  std::uint64_t version = 0;
  RunMap set_aside;
  // Runs an earlier try read before the runs changed under it: still good for any file
  // whose stamp is the same, so a try after another reads only what changed since.
  RunMap read_before;

  // The run read from the file of `stamp` under `key`, if one is held, set aside or read
  // by an earlier try.
  const CachedRun* read_from(std::uint64_t key, const std::optional<FileStamp>& stamp) const {
    if (!stamp) return nullptr;
    for (const RunMap* runs : {&by_key, &set_aside, &read_before})
      if (auto it = runs->find(key); it != runs->end() && it->second.source == *stamp) return &it->second;
    return nullptr;
  }
};

// What a reconciliation came to.
enum class Outcome {
  Settled,  // the cache holds what the folder holds (and may have changed to get there)
  Moved,    // the runs changed while the folder was read: read again
  Failed,   // the folder could not be listed, or a population replaced the runs
};

// The runs a population of the listed files would give, reading only the files that are
// new or changed since `held` was read; none when that is `held` itself.
std::optional<Reconciled> reconcile(const WatchContext& context, const Held& held, const Listing& listing) {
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
  for (std::size_t i = 0; i < listing.paths.size(); ++i) {
    const std::uint64_t key = listing.keys[i];
    if (const CachedRun* read = held.read_from(key, listing.stamps[i])) {
      slots.push_back({key, *read, 0});
    } else {
      slots.push_back({key, std::nullopt, to_load.size()});
      to_load.push_back(listing.paths[i]);
      load_keys.push_back(key);
    }
  }
  std::vector<LoadedFile> loads = load_cached_runs(to_load, load_keys, context.steam_id);

  Reconciled result;
  result.folder = listing.folder;
  result.by_key.reserve(slots.size());
  // Whether the whole folder was seen: there, and every listed file still there when read.
  bool whole = listing.folder.has_value();
  for (Slot& slot : slots) {
    if (slot.kept) {
      result.by_key.insert_or_assign(slot.key, std::move(*slot.kept));
      continue;
    }
    LoadedFile& loaded = loads[slot.load];
    if (!loaded.run) {
      // A file listed and gone by the time it was read was removed meanwhile, or its folder
      // was moved away (a change of the path, which brings another rescan): nothing to tell.
      if (loaded.missing) {
        whole = false;
      } else {
        diag::line("Watcher: skip " + runfile::display_path(to_load[slot.load]) + ": " + loaded.error);
      }
      continue;
    }
    result.by_key.insert_or_assign(slot.key, std::move(*loaded.run));
  }
  // Until the whole folder is seen again, the runs that could not be seen are kept aside
  // for it to come back.
  if (!whole) {
    for (const RunMap* runs : {&held.set_aside, &held.by_key})
      for (const auto& [key, cached] : *runs)
        if (result.by_key.count(key) == 0) result.set_aside.insert_or_assign(key, cached);
  }

  std::tie(result.changed, result.removed) = count_changes(held.by_key, result.by_key);
  if (result.changed + result.removed == 0) {
    if (listing.folder == held.folder && result.set_aside.empty() && held.set_aside.empty()) return std::nullopt;
    result.by_key.clear();
    return result;
  }
  result.summaries.reserve(result.by_key.size());
  for (const auto& entry : result.by_key) result.summaries.push_back(entry.second.summary);
  sort_newest_first(result.summaries);
  return result;
}

// Reading again after the runs changed under a reconciliation keeps what was read (the
// stamps tell); a writer that changes them each time wins after this many tries.
constexpr int kReconcileTries = 4;

// One try: the version of the runs, the listing, a copy of the runs unless they are the
// listed files already, the reading, and the exchange if the runs are still that version.
// The version is taken before the listing: a run the watcher stores after the listing was
// made is then seen as a change under the try, never as a run the listing lacks.
// `read_before` holds what earlier tries read; on Moved it holds this try's reading too.
Outcome reconcile_once(const WatchContext& context, RunMap& read_before) {
  const std::optional<std::uint64_t> version = context.cache->read_runs([&](const RunStore& store) {
    return store.generation == context.generation ? std::optional(store.version) : std::nullopt;
  });
  if (!version) return Outcome::Failed;
  auto listing = list_folder(context.folder);
  if (!listing) {
    diag::line("Watcher error: " + listing.error());
    return Outcome::Failed;
  }
  context.cache->reached(FillStep::RescanListed);
  // Files are read with no lock held, from a copy of the runs.
  enum class Seen { Current, Moved, Same, Copied };
  Held held;
  const Seen seen = context.cache->read_runs([&](const RunStore& store) {
    if (store.generation != context.generation) return Seen::Current;
    if (store.version != *version) return Seen::Moved;
    if (holds_listing(store, *listing)) return Seen::Same;
    held = Held{store.by_key, store.folder, store.version, store.set_aside, {}};
    return Seen::Copied;
  });
  if (seen == Seen::Current) return Outcome::Failed;
  if (seen == Seen::Moved) return Outcome::Moved;
  if (seen == Seen::Same) return Outcome::Settled;
  held.read_before = std::move(read_before);
  read_before.clear();
  std::optional<Reconciled> found = reconcile(context, held, *listing);
  if (!found) return Outcome::Settled;

  const bool runs_changed = found->changed + found->removed != 0;
  // Only moves under the lock: nothing here can fail half-way.
  const Outcome stored = context.cache->write_runs([&](RunStore& store) {
    if (store.generation != context.generation) return Outcome::Failed;
    if (store.version != held.version) return Outcome::Moved;
    if (runs_changed) {
      store.by_key = std::move(found->by_key);
      store.summaries = std::move(found->summaries);
      ++store.version;
    }
    store.folder = found->folder;
    store.set_aside = std::move(found->set_aside);
    return Outcome::Settled;
  });
  if (stored == Outcome::Moved) {
    read_before = std::move(found->by_key);
    return stored;
  }
  if (stored != Outcome::Settled || !runs_changed) return stored;

  if (found->changed != 0) diag::line("Cache updated: " + std::to_string(found->changed) + " new/modified run(s)");
  if (context.app) context.app->emit(kRunsUpdatedEvent, json::Value());
  return Outcome::Settled;
}

}  // namespace

bool reconcile_with_folder(const WatchContext& context) {
  if (context.cache == nullptr) return false;
  try {
    RunMap read_before;
    for (int attempt = 0; attempt < kReconcileTries; ++attempt) {
      const Outcome outcome = reconcile_once(context, read_before);
      if (outcome != Outcome::Moved) return outcome == Outcome::Settled;
    }
  } catch (const std::bad_alloc&) {
    // On the watcher's thread an escaping exception would end the process; the cache
    // keeps what it holds, and the next change or rescan tries again.
    diag::line("Watcher error: not enough memory to rescan " + runfile::display_path(context.folder));
  }
  return false;
}

void rescan_folder(const WatchContext& context, std::string_view reason) {
  if (context.cache == nullptr) return;
  diag::line("Watcher: rescanning " + runfile::display_path(context.folder) + ": " + std::string(reason));
  (void)reconcile_with_folder(context);
}

}  // namespace zorv::cache
