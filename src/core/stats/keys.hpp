#pragma once
// The tallies' composite keys. Runs are counted in shares (see compute.cpp), each share into
// an OrderedTally: a flat hash map whose entries stay in the order their keys were first met
// and whose text parts are copied once, when a key is first met, so a tally never points
// into the records it counted. Shares merged in run order therefore meet every key in the
// order of one pass over all runs.
//
// Rows whose sort keys are equal leave the backend in the order in which a std::unordered_map
// of the owned keys (Tally below), filled in that first-met order, walks them; walk_order
// gives that order, so an answer does not depend on how many shares counted it.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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

namespace detail {

inline std::uint64_t fold(std::uint64_t h, std::uint64_t part) {
  h = (h ^ part) * 0xbf58476d1ce4e5b9ULL;
  return h ^ (h >> 31);
}

// Ids are short ASCII texts: eight bytes at a time is plenty.
inline std::uint64_t hash_part(std::string_view text) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ text.size();
  const char* p = text.data();
  std::size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = fold(h, word);
  }
  if (n != 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, n);
    h = fold(h, word);
  }
  return h;
}
inline std::uint64_t hash_part(bool b) { return b ? 0x94d049bb133111ebULL : 0x2545f4914f6cdd1dULL; }
template <std::integral I>
  requires(!std::same_as<I, bool>)
std::uint64_t hash_part(I i) {
  return static_cast<std::uint64_t>(i) * 0x9e3779b97f4a7c15ULL;
}

// An interned id: equal texts are the same pool entry for the life of the process, so its
// identity is its text's address and it needs no copy.
template <class Part>
concept Interned = !std::integral<Part> && !std::same_as<Part, std::string_view> && requires(const Part& part) {
  { part.data() } -> std::convertible_to<const char*>;
  { std::string_view(part) };
};
template <Interned Part>
std::uint64_t hash_part(const Part& part) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(part.data())) * 0x9e3779b97f4a7c15ULL;
}

// The key part as a std::unordered_map of the answer's past holds it.
template <class Part>
using Owned = std::conditional_t<std::same_as<Part, std::string_view> || Interned<Part>, std::string, Part>;

}  // namespace detail

// Key parts are std::string_view, interned ids (see Interned), integers or bool.
template <class Value, class... Key>
class OrderedTally {
 public:
  using Keys = std::tuple<Key...>;
  struct Entry {
    Keys key;
    Value value;
  };

  OrderedTally() = default;
  // Entries point into texts_, whose elements never move, not even when the tally does.
  OrderedTally(OrderedTally&&) noexcept = default;
  OrderedTally& operator=(OrderedTally&&) noexcept = default;
  OrderedTally(const OrderedTally&) = delete;
  OrderedTally& operator=(const OrderedTally&) = delete;

  // The entry's value, created (value-initialised, after every existing entry) on first use.
  // The reference lasts until the next new key.
  Value& operator[](const Keys& key) { return emplace(key, hash(key)).first->value; }
  std::pair<Entry*, bool> try_emplace(const Keys& key) { return emplace(key, hash(key)); }
  // The entry's place in first-met order, created on first use.
  std::uint32_t place(const Keys& key) {
    return static_cast<std::uint32_t>(emplace(key, hash(key)).first - entries_.data());
  }
  const Keys& key_at(std::uint32_t place) const { return entries_[place].key; }

  const Value* find(const Keys& key) const {
    if (slots_.empty()) return nullptr;
    const std::uint32_t slot = slots_[probe(key, hash(key))];
    return slot == 0 ? nullptr : &entries_[slot - 1].value;
  }

  // Adds a later share: its keys not met here yet come after every key of this tally, in
  // the order the later share met them; `add(into, from)` adds one value to another.
  template <class Add>
  void merge(const OrderedTally& later, Add&& add) {
    for (std::size_t i = 0; i < later.entries_.size(); ++i) {
      const Entry& from = later.entries_[i];
      add(emplace(from.key, later.hashes_[i]).first->value, from.value);
    }
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  void clear() {
    entries_.clear();
    hashes_.clear();
    slots_.clear();
    texts_.clear();
  }

  // The entries in the order a Tally of the owned keys, filled in first-met order, walks.
  std::vector<const Entry*> walk_order() const {
    Tally<const Entry*, detail::Owned<Key>...> map;
    for (const Entry& entry : entries_) {
      map.try_emplace(std::apply([](const Key&... part) { return std::tuple<detail::Owned<Key>...>(owned(part)...); },
                                 entry.key),
                      &entry);
    }
    std::vector<const Entry*> order;
    order.reserve(map.size());
    for (const auto& [key, entry] : map) order.push_back(entry);
    return order;
  }

 private:
  static std::uint64_t hash(const Keys& key) {
    std::uint64_t h = sizeof...(Key);
    std::apply([&h](const Key&... part) { ((h = detail::fold(h, detail::hash_part(part))), ...); }, key);
    return h;
  }

  // The slot holding `key`, or the empty slot where it would go.
  std::size_t probe(const Keys& key, std::uint64_t h) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(h >> 7) & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) return i;
      if (hashes_[slot - 1] == h && entries_[slot - 1].key == key) return i;
    }
  }

  std::pair<Entry*, bool> emplace(const Keys& key, std::uint64_t h) {
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t i = probe(key, h);
    if (slots_[i] != 0) return {&entries_[slots_[i] - 1], false};
    entries_.push_back(Entry{own(key), Value{}});
    hashes_.push_back(h);
    slots_[i] = static_cast<std::uint32_t>(entries_.size());
    return {&entries_.back(), true};
  }

  void grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      std::size_t i = static_cast<std::size_t>(hashes_[e] >> 7) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = static_cast<std::uint32_t>(e + 1);
    }
  }

  Keys own(const Keys& key) {
    return std::apply([this](const Key&... part) { return Keys(own_part(part)...); }, key);
  }
  template <class Part>
  static detail::Owned<Part> owned(const Part& part) {
    if constexpr (detail::Interned<Part>) {
      return std::string(std::string_view(part));
    } else {
      return detail::Owned<Part>(part);
    }
  }
  template <class Part>
  Part own_part(const Part& part) {
    if constexpr (std::is_same_v<Part, std::string_view>) {
      return texts_.emplace_back(part);
    } else {
      return part;
    }
  }

  std::vector<Entry> entries_;
  std::vector<std::uint64_t> hashes_;
  std::vector<std::uint32_t> slots_;
  std::deque<std::string> texts_;
};

// Pass-through for adding a later share's counters: every counter record of the tallies
// defines operator+=.
inline constexpr auto add_into = [](auto& into, const auto& from) { into += from; };

}  // namespace zorv::stats
