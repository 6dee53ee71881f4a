#pragma once
// Hashing for the tallies' composite keys: every tally is a hash map keyed by the fields
// that identify its row, held as a std::tuple.
#include <cstddef>
#include <functional>
#include <tuple>
#include <unordered_map>

namespace zorv::stats {

struct TupleHash {
  template <class... T>
  std::size_t operator()(const std::tuple<T...>& key) const {
    std::size_t seed = 0;
    std::apply([&seed](const T&... part) { ((seed = mix(seed, std::hash<T>{}(part))), ...); }, key);
    return seed;
  }

 private:
  static std::size_t mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
  }
};

template <class Value, class... Key>
using Tally = std::unordered_map<std::tuple<Key...>, Value, TupleHash>;

}  // namespace zorv::stats
