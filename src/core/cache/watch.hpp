#pragma once
// Keeping the cache current between populations: the folder watcher the platform
// provides, and the handler that turns each of its notifications into reloads and
// removals of single runs followed by the event "runs-updated".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/app_handle.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {

class RunCache;

enum class WatchKind {
  Created,
  Modified,
  Removed,
  // A rename inside the folder: paths holds the old name, then the new one. The old name
  // is gone like a removed file; the new one is loaded like a modified one.
  Renamed,
  // Notifications may have been lost (the platform's queue overflowed), or the folder
  // itself appeared, disappeared or was replaced: the cache must be compared with what
  // the folder holds now. paths is empty; `reason` says what happened.
  Rescan,
  Other,
};

// One platform notification: a kind and the absolute paths it concerns.
struct WatchEvent {
  WatchKind kind = WatchKind::Other;
  std::vector<std::filesystem::path> paths;
  std::string reason = {};  // of a Rescan
};

// The notifications read from the platform's queue together, in the order they came.
using WatchBatch = std::vector<WatchEvent>;

// Called on the watcher's own thread, one batch at a time: the events read together, or
// the watcher's error message.
using WatchHandler = std::function<void(const Result<WatchBatch>& batch)>;

// Watches one folder, not recursively, on a thread of its own. Destroying it stops the
// thread and waits for a handler call in progress to end, so it must never be destroyed
// from inside its own handler.
//
// The folder need not exist: while it is missing (not created yet, deleted, moved away)
// the watcher waits for it to appear, and each time it appears or is replaced it asks for
// a Rescan, as it does when it may have missed changes. The path is what is followed, not
// the folder it first named: a folder above it renamed and the path made again, or a
// symlink on it pointed elsewhere, replaces the folder as much as deleting it does. A
// folder above it renamed away and back asks for a Rescan too: while it was away, what
// was read there may have failed. A path that names a folder which cannot be watched
// (a symlink loop) is reported once as an error and waited for like a missing one.
class FolderWatcher {
 public:
  virtual ~FolderWatcher() = default;
  // Starts delivering notifications for `folder`; the message is the platform's error.
  virtual Status watch(const std::filesystem::path& folder) = 0;
};

class WatcherFactory {
 public:
  virtual ~WatcherFactory() = default;
  // A stopped watcher that will hand its notifications to `handler`; the message is the
  // platform's error.
  virtual Result<std::unique_ptr<FolderWatcher>> create(WatchHandler handler) = 0;
};

// What a watcher's handler knows, fixed by the population that started it.
struct WatchContext {
  RunCache* cache = nullptr;
  shell::AppHandlePtr app;  // receives "runs-updated"; may be null (nothing is emitted)
  std::string steam_id;     // of that population's configuration, for the summaries
  std::uint64_t generation = 0;
  std::filesystem::path folder = {};  // the history folder, which a Rescan lists again
};

inline constexpr const char* kRunsUpdatedEvent = "runs-updated";

// Applies a batch as one change of the cache: each name ends as its last event left it,
// the files to read are read with no lock held, and the runs list is brought in order
// once; one "runs-updated" when anything changed. A Rescan in the batch stands for all
// of it.
void handle_watch_batch(const WatchContext& context, const Result<WatchBatch>& batch);

// A batch of one notification.
void handle_watch_event(const WatchContext& context, const Result<WatchEvent>& notification);

// The Rescan: writes why, then brings the cache in line with the folder (see below).
void rescan_folder(const WatchContext& context, std::string_view reason);

// Makes the cache hold what a population of context.folder would give (a missing folder
// holds no runs), reading again only the files that are new or whose stamp changed, and
// announces "runs-updated" when anything changed. False when the folder could not be
// listed, or a population replaced the runs, or they kept changing while it read.
bool reconcile_with_folder(const WatchContext& context);

}  // namespace zorv::cache
