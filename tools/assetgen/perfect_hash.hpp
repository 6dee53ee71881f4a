#pragma once
// Builds the compress-hash-displace parameters for a set of keys.
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::assetgen {

struct PerfectHash {
  std::uint64_t key = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> displacements;  // one (d1, d2) per bucket
  std::vector<std::size_t> slot_to_key;  // slot i holds keys[slot_to_key[i]]
};

// Deterministic: the same keys in the same order always give the same parameters. Fails
// for duplicate keys (no perfect hash can tell them apart).
Result<PerfectHash> build_perfect_hash(const std::vector<std::string>& keys);

}  // namespace zorv::assetgen
