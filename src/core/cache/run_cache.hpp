#pragma once
// The managed application state: the runs read from the history folder, the folder
// watcher and the configuration they were read for. Each member has its own lock and no
// operation ever holds two of them.
#include <mutex>
#include <shared_mutex>

namespace zorv::cache {

class RunCache {
 public:
  RunCache() = default;
  RunCache(const RunCache&) = delete;
  RunCache& operator=(const RunCache&) = delete;

 private:
  std::mutex watcher_mutex_;
  std::shared_mutex runs_mutex_;
  std::shared_mutex config_mutex_;
};

}  // namespace zorv::cache
