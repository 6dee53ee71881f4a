#pragma once
// The folder watcher on Linux: inotify on one folder, not recursive, read by a thread of
// its own that an eventfd wakes to stop. While the folder is missing, the nearest
// existing folder above it is watched instead, until the folder is back.
#include <memory>

#include "core/cache/watch.hpp"

namespace zorv::platform {

class InotifyWatcherFactory final : public cache::WatcherFactory {
 public:
  Result<std::unique_ptr<cache::FolderWatcher>> create(cache::WatchHandler handler) override;
};

}  // namespace zorv::platform
