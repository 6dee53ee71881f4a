#pragma once
// The hash behind the asset table's perfect-hash index. The generator (tools/assetgen) and
// the lookup both include this one header, so the slots it computes at build time are the
// slots the program looks in at run time.
//
// Keys are hashed with SipHash-1-3 (128-bit output) under the table's 64-bit hash key; the
// 128 bits give three 32-bit values: g picks the bucket, f1 and f2 are combined with the
// bucket's displacement pair into the entry slot (compress-hash-displace).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorv::context::asset_hash {

struct Hash128 {
  std::uint64_t lo;
  std::uint64_t hi;
};

namespace detail {

constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  constexpr void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
  constexpr void rounds(int n) {
    for (int i = 0; i < n; ++i) round();
  }
  constexpr std::uint64_t fold() const { return v0 ^ v1 ^ v2 ^ v3; }
};

constexpr std::uint64_t load_le(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < count; ++i) {
    m |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return m;
}

// SipHash with C compression and D finalization rounds; `wide` selects the 128-bit variant.
template <int C, int D>
constexpr Hash128 siphash(std::uint64_t k0, std::uint64_t k1, std::string_view bytes, bool wide) {
  SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
             k1 ^ 0x7465646279746573ULL};
  if (wide) s.v1 ^= 0xee;
  const std::size_t full = bytes.size() & ~std::size_t{7};
  for (std::size_t at = 0; at < full; at += 8) {
    const std::uint64_t m = load_le(bytes, at, 8);
    s.v3 ^= m;
    s.rounds(C);
    s.v0 ^= m;
  }
  const std::uint64_t last =
      (static_cast<std::uint64_t>(bytes.size() & 0xff) << 56) | load_le(bytes, full, bytes.size() - full);
  s.v3 ^= last;
  s.rounds(C);
  s.v0 ^= last;
  s.v2 ^= wide ? 0xee : 0xff;
  s.rounds(D);
  Hash128 out{s.fold(), 0};
  if (wide) {
    s.v1 ^= 0xdd;
    s.rounds(D);
    out.hi = s.fold();
  }
  return out;
}

}  // namespace detail

// Plain SipHash-2-4 with 64-bit output: not used by the index, kept so the shared round
// function can be checked against the published reference vectors.
constexpr std::uint64_t siphash24(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  return detail::siphash<2, 4>(k0, k1, bytes, false).lo;
}

constexpr Hash128 siphash13_128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  return detail::siphash<1, 3>(k0, k1, bytes, true);
}

struct KeyHashes {
  std::uint32_t g;
  std::uint32_t f1;
  std::uint32_t f2;
};

constexpr KeyHashes key_hashes(std::uint64_t hash_key, std::string_view path) {
  const Hash128 h = siphash13_128(hash_key, 0, path);
  return KeyHashes{static_cast<std::uint32_t>(h.lo >> 32), static_cast<std::uint32_t>(h.lo),
                   static_cast<std::uint32_t>(h.hi)};
}

// Buckets per entry count: about five keys share one displacement pair.
constexpr std::size_t bucket_count_for(std::size_t entry_count) { return (entry_count + 4) / 5; }

constexpr std::size_t bucket_of(const KeyHashes& h, std::size_t bucket_count) { return h.g % bucket_count; }

// Arithmetic wraps at 32 bits on purpose: generator and lookup must wrap identically.
constexpr std::size_t slot_of(const KeyHashes& h, std::uint32_t d1, std::uint32_t d2, std::size_t entry_count) {
  const std::uint32_t mixed = d2 + h.f1 * d1 + h.f2;
  return mixed % entry_count;
}

}  // namespace zorv::context::asset_hash
