#pragma once
// The folder watcher on Linux: inotify on one folder, not recursive, read by a thread of
// its own that an eventfd wakes to stop. Each folder on the way to it (symlinks followed)
// is watched for the one name looked up there, so that a folder above it renamed, a
// symlink pointed elsewhere, or the folder appearing after being missing (or after the
// path named nothing it could watch, such as a symlink loop), turns the watch to what the
// path names now. The changes read from the queue together are handed on as one batch.
#include <memory>

#include "core/cache/watch.hpp"

namespace zorv::platform {

class InotifyWatcherFactory final : public cache::WatcherFactory {
 public:
  Result<std::unique_ptr<cache::FolderWatcher>> create(cache::WatchHandler handler) override;
};

}  // namespace zorv::platform
