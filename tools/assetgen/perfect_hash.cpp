/*
 * Searches for parameters that send n distinct keys to n slots with no collision and no gap. Each
 * hash key splits the keys into buckets, and each bucket then needs a displacement pair that moves
 * its members to free slots. If one bucket cannot be placed, the whole attempt is dropped and the
 * next hash key is tried.
 */
#include "perfect_hash.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string_view>

#include "core/context/asset_hash.hpp"

namespace zorv::assetgen {
namespace {

namespace ah = zorv::context::asset_hash;

// Hash keys are drawn from a fixed splitmix64 sequence so the output never depends on the clock.
std::uint64_t splitmix64(std::uint64_t& state) {
  // The state advances by a constant on each call, so successive calls give successive hash keys.
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Bounds the search, so that it ends with an error instead of running on.
constexpr int kMaxHashKeys = 1000;

// One attempt with a given hash key; nothing when some bucket finds no displacement.
std::optional<PerfectHash> try_hash_key(std::uint64_t hash_key, const std::vector<std::string>& keys) {
  const std::size_t n = keys.size();
  const std::size_t bucket_count = ah::bucket_count_for(n);
  std::vector<ah::KeyHashes> hashes;
  hashes.reserve(n);
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < n; ++i) {
    hashes.push_back(ah::key_hashes(hash_key, keys[i]));
    buckets[ah::bucket_of(hashes.back(), bucket_count)].push_back(i);
  }
  // Largest buckets first: they are the hardest to place while the table is still empty.
  std::vector<std::size_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps equal buckets in index order, which keeps the output repeatable: sizes
  // 1, 3, 0, 3 give the order 1, 3, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  PerfectHash out;
  out.key = hash_key;
  out.displacements.assign(bucket_count, {0, 0});
  std::vector<std::optional<std::size_t>> slots(n);
  std::vector<std::size_t> trial;
  for (std::size_t b : order) {
    const auto& members = buckets[b];
    // Empty buckets sort last and keep the pair (0, 0).
    if (members.empty()) continue;
    bool placed = false;
    // Tries up to n * n pairs, so 9 for three keys, and takes the first that fits.
    for (std::uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        trial.clear();
        bool fits = true;
        for (std::size_t k : members) {
          const std::size_t s = ah::slot_of(hashes[k], d1, d2, n);
          // A slot may be held by an earlier bucket or by another member of this one; trial
          // catches the second case, as slots is not written until the whole bucket fits.
          if (slots[s] || std::find(trial.begin(), trial.end(), s) != trial.end()) {
            fits = false;
            break;
          }
          trial.push_back(s);
        }
        if (!fits) continue;
        for (std::size_t j = 0; j < members.size(); ++j) slots[trial[j]] = members[j];
        out.displacements[b] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  out.slot_to_key.reserve(n);
  // Every slot is filled by now, because n keys took n different slots, so the dereference always
  // finds a value.
  for (const auto& s : slots) out.slot_to_key.push_back(*s);
  return out;
}

}  // namespace

Result<PerfectHash> build_perfect_hash(const std::vector<std::string>& keys) {
  std::set<std::string_view> seen;
  // Duplicates are caught first, since equal keys hash alike and would fail every attempt.
  for (const auto& k : keys) {
    if (!seen.insert(k).second) return fail("duplicate key \"" + k + "\"");
  }
  if (keys.empty()) return PerfectHash{};
  std::uint64_t state = 0x7a6f7276u;  // fixed start of the hash-key sequence
  for (int attempt = 0; attempt < kMaxHashKeys; ++attempt) {
    if (auto found = try_hash_key(splitmix64(state), keys)) return std::move(*found);
  }
  return fail("no perfect hash found for " + std::to_string(keys.size()) + " keys after " +
              std::to_string(kMaxHashKeys) + " hash keys");
}

}  // namespace zorv::assetgen
