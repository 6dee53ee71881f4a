#pragma once
// The updates a check found, kept under the resource id the page got for each, until the
// page downloads or installs one. Any thread.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/updater/manifest.hpp"

namespace zorv::updater {

struct PendingUpdate {
  explicit PendingUpdate(Release r) : release(std::move(r)) {}

  const Release release;

  std::mutex mutex;  // guards the two members below
  bool downloading = false;
  // The downloaded package, present only once its signature verified.
  std::optional<std::vector<std::uint8_t>> package;
};

class UpdateHandles {
 public:
  // Keeps the update and answers its new resource id. Only the latest few are kept: an
  // older handle the page never used is dropped, with any package it holds.
  std::uint64_t add(std::shared_ptr<PendingUpdate> update);
  std::shared_ptr<PendingUpdate> find(std::uint64_t rid) const;

  static constexpr std::size_t kKept = 8;

 private:
  mutable std::mutex mutex_;
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, std::shared_ptr<PendingUpdate>> updates_;
};

}  // namespace zorv::updater
