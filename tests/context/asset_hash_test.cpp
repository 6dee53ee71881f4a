/*
 * Tests the hashing that finds an asset's slot, and the builder that makes the tables for it.
 * SipHash is checked against published values, because builder and lookup must compute the same
 * numbers. The perfect hash is then built for several sizes, and each slot is recomputed from the
 * key text as a lookup would do it.
 */
#include "core/context/asset_hash.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "perfect_hash.hpp"

namespace zorv::context {
namespace {

namespace ah = asset_hash;

TEST(AssetHash, SipRoundsMatchTheReferenceVectors) {
  // Key 00..0f; messages 00..(n-1) as published with the SipHash reference implementation.
  const std::uint64_t k0 = 0x0706050403020100ULL, k1 = 0x0f0e0d0c0b0a0908ULL;
  std::string msg;
  for (int i = 0; i < 15; ++i) msg += static_cast<char>(i);
  EXPECT_EQ(ah::siphash24(k0, k1, ""), 0x726fdb47dd0e0e31ULL);
  // The lengths 0, 15 and 8 cover an empty message, a full word with a 7-byte rest, and a full
  // word with no rest.
  EXPECT_EQ(ah::siphash24(k0, k1, msg), 0xa129ca6149be45e5ULL);
  EXPECT_EQ(ah::siphash24(k0, k1, msg.substr(0, 8)), 0x93f5f5799a932462ULL);
}

TEST(AssetHash, KeyHashesDependOnTheHashKey) {
  const auto a = ah::key_hashes(1, "/index.html");
  const auto b = ah::key_hashes(2, "/index.html");
  EXPECT_FALSE(a.g == b.g && a.f1 == b.f1 && a.f2 == b.f2);
}

// The same n gives the same distinct keys each time; for n = 3 the numbers are 0, 7919 and 15838.
std::vector<std::string> key_set(std::size_t n) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < n; ++i) keys.push_back("/assets/module-" + std::to_string(i * 7919) + ".js");
  return keys;
}

TEST(PerfectHash, EveryKeyLandsOnItsOwnSlot) {
  for (std::size_t n : {1u, 2u, 5u, 6u, 87u, 1000u}) {
    SCOPED_TRACE("n=" + std::to_string(n));
    const auto keys = key_set(n);
    auto phf = assetgen::build_perfect_hash(keys);
    ASSERT_TRUE(phf.ok()) << phf.error();
    ASSERT_EQ(phf->displacements.size(), ah::bucket_count_for(n));
    ASSERT_EQ(phf->slot_to_key.size(), n);
    // n slots with n different values mean that no key is stored twice.
    EXPECT_EQ(std::set<std::size_t>(phf->slot_to_key.begin(), phf->slot_to_key.end()).size(), n);
    for (std::size_t slot = 0; slot < n; ++slot) {
      const auto& key = keys[phf->slot_to_key[slot]];
      // Follows the path of a lookup: hash the key, pick its bucket, take that bucket's two
      // displacements and compute the slot, which must be the one the builder assigned.
      const auto h = ah::key_hashes(phf->key, key);
      const auto [d1, d2] = phf->displacements[ah::bucket_of(h, phf->displacements.size())];
      EXPECT_EQ(ah::slot_of(h, d1, d2, n), slot) << key;
    }
  }
}

// The chosen hash key is compared as well, so the builder may not use a random start.
TEST(PerfectHash, IsDeterministic) {
  const auto keys = key_set(87);
  auto a = assetgen::build_perfect_hash(keys);
  auto b = assetgen::build_perfect_hash(keys);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a->key, b->key);
  EXPECT_EQ(a->displacements, b->displacements);
  EXPECT_EQ(a->slot_to_key, b->slot_to_key);
}

TEST(PerfectHash, EmptyAndDuplicateKeySets) {
  auto empty = assetgen::build_perfect_hash({});
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->displacements.empty());
  EXPECT_TRUE(empty->slot_to_key.empty());

  // Equal keys hash alike under any hash key, so no displacement could separate them; the builder
  // has to report the pair instead of searching on.
  auto dup = assetgen::build_perfect_hash({"/a.js", "/b.js", "/a.js"});
  ASSERT_FALSE(dup.ok());
  EXPECT_EQ(dup.error(), "duplicate key \"/a.js\"");
}

}  // namespace
}  // namespace zorv::context
