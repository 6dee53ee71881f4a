/*
 * Hands out increasing ids under a mutex; the map is ordered by id, so erasing its first entry
 * drops the oldest handle, while a caller still holding that pointer keeps its update alive.
 */
#include "core/updater/handles.hpp"

namespace zorv::updater {

std::uint64_t UpdateHandles::add(std::shared_ptr<PendingUpdate> update) {
  std::lock_guard lock(mutex_);
  const std::uint64_t rid = next_++;
  updates_.emplace(rid, std::move(update));
  while (updates_.size() > kKept) updates_.erase(updates_.begin());
  return rid;
}

std::shared_ptr<PendingUpdate> UpdateHandles::find(std::uint64_t rid) const {
  std::lock_guard lock(mutex_);
  auto it = updates_.find(rid);
  return it == updates_.end() ? nullptr : it->second;
}

}  // namespace zorv::updater
