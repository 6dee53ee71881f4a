#pragma once
// Record descriptors: a record type states its JSON form once, as a table, and that table
// drives reading from text, reading from a parsed Value and writing. Declare it next to
// the struct, in the struct's namespace:
//
//   struct Badge { std::string id; std::string rarity; };
//   constexpr auto describe(json::Tag<Badge>) {
//     return json::record<Badge>("Badge",                       // messages say "struct Badge"
//                                json::field("id", &Badge::id, json::defaulted),
//                                json::field("rarity", &Badge::rarity, json::defaulted));
//   }
//
// Fields are declared in order: that order is the array form's and the writer's. A field
// is required unless it is marked `defaulted` (a missing key leaves the member as the
// struct's default member initializer made it) or its member is a std::optional (missing
// means absent). Write policies leave a member out: skip_if_none, skip_if_empty,
// skip_if_default. Enumerations written as strings declare their names the same way:
//
//   constexpr auto describe(json::Tag<RunResult>) {
//     return json::enumeration<RunResult>("RunResult", {{RunResult::Win, "win"}, ...});
//   }
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/json/codec.hpp"

namespace zorv::json {

template <class T>
struct Tag {};

inline constexpr unsigned defaulted = 1u << 0;
inline constexpr unsigned skip_if_none = 1u << 1;
inline constexpr unsigned skip_if_empty = 1u << 2;
inline constexpr unsigned skip_if_default = 1u << 3;

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

template <class T, class M>
struct Field {
  using Member = M;
  std::string_view key;
  M T::*member;
  unsigned flags;

  constexpr bool required() const { return (flags & defaulted) == 0 && !is_optional<M>; }
};

template <class T, class M>
constexpr Field<T, M> field(std::string_view key, M T::*member, unsigned flags = 0) {
  return {key, member, flags};
}

template <class T, class... Fields>
struct Record {
  static constexpr std::size_t size = sizeof...(Fields);
  static_assert(size <= 64, "a record tracks its fields in one 64-bit mask");
  std::string_view name;
  std::tuple<Fields...> fields;
};

template <class T, class... Fields>
constexpr Record<T, Fields...> record(std::string_view name, Fields... fields) {
  return {name, {fields...}};
}

template <class E, std::size_t N>
struct Enumeration {
  std::string_view name;
  std::array<std::pair<E, std::string_view>, N> values;
};

template <class E, std::size_t N>
constexpr Enumeration<E, N> enumeration(std::string_view name,
                                        const std::pair<E, std::string_view> (&values)[N]) {
  Enumeration<E, N> e{name, {}};
  for (std::size_t i = 0; i < N; ++i) e.values[i] = values[i];
  return e;
}

// The descriptor of T, found by argument-dependent lookup of describe(Tag<T>).
template <class T>
inline constexpr auto descriptor = describe(Tag<T>{});

template <class D>
inline constexpr bool is_record_descriptor = false;
template <class T, class... F>
inline constexpr bool is_record_descriptor<Record<T, F...>> = true;
template <class D>
inline constexpr bool is_enum_descriptor = false;
template <class E, std::size_t N>
inline constexpr bool is_enum_descriptor<Enumeration<E, N>> = true;

template <class T>
concept Described = requires { describe(Tag<T>{}); };
template <class T>
concept DescribedRecord = Described<T> && is_record_descriptor<std::remove_cvref_t<decltype(describe(Tag<T>{}))>>;
template <class T>
concept DescribedEnum = Described<T> && is_enum_descriptor<std::remove_cvref_t<decltype(describe(Tag<T>{}))>>;

// Byte equality of two short texts without a library call: keys are mostly under 24
// bytes, where the call costs more than the comparison.
inline bool same_text(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  auto load8 = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (load8(x + i) != load8(y + i)) return false;
    }
    return load8(x + n - 8) == load8(y + n - 8);  // the last eight, overlapping if need be
  }
  if (n >= 4) {
    std::uint32_t u, v, s, t;
    std::memcpy(&u, x, 4);
    std::memcpy(&v, y, 4);
    std::memcpy(&s, x + n - 4, 4);
    std::memcpy(&t, y + n - 4, 4);
    return u == v && s == t;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

// Finds a field by its key in a few comparisons, whatever order a writer chose: the
// field that follows the last match (in declared order and in byte order, since most
// writers use one or the other) is tried first, then only the fields whose key has the
// same length. Every candidate is still compared byte for byte.
template <std::size_t N>
struct KeyIndex {
  static constexpr std::size_t kLengthBuckets = 33;  // lengths 0..31, then 32 and longer
  std::array<std::string_view, N> keys{};
  std::array<std::uint8_t, N> next_declared{};
  std::array<std::uint8_t, N> next_in_bytes{};
  std::uint8_t first_in_bytes = 0;
  std::array<std::uint8_t, N> by_length{};  // field indices grouped by key length bucket
  std::array<std::uint8_t, kLengthBuckets + 1> bucket_start{};

  static constexpr std::size_t bucket(std::size_t length) {
    return length < kLengthBuckets - 1 ? length : kLengthBuckets - 1;
  }

  // What the next key is expected to be: the successor in each order of the last match,
  // and which order paid off last.
  struct Guess {
    std::uint8_t declared = 0;
    std::uint8_t in_bytes = 0;
    bool bytes_first = false;
  };
  constexpr Guess start() const { return {0, first_in_bytes, false}; }

  int find(std::string_view key, Guess& guess) const {
    if constexpr (N == 0) return -1;
    const std::size_t first = guess.bytes_first ? guess.in_bytes : guess.declared;
    const std::size_t second = guess.bytes_first ? guess.declared : guess.in_bytes;
    std::size_t hit;
    if (same_text(keys[first], key)) {
      hit = first;
    } else if (same_text(keys[second], key)) {
      hit = second;
      guess.bytes_first = !guess.bytes_first;
    } else {
      const std::size_t b = bucket(key.size());
      std::size_t j = bucket_start[b];
      const std::size_t stop = bucket_start[b + 1];
      for (; j < stop; ++j) {
        if (same_text(keys[by_length[j]], key)) break;
      }
      if (j == stop) return -1;
      hit = by_length[j];
    }
    guess.declared = next_declared[hit];
    guess.in_bytes = next_in_bytes[hit];
    return static_cast<int>(hit);
  }
};

template <std::size_t N>
constexpr KeyIndex<N> make_key_index(const std::array<std::string_view, N>& keys) {
  KeyIndex<N> index;
  index.keys = keys;
  if constexpr (N > 0) {
    std::array<std::uint8_t, N> order{};
    for (std::size_t i = 0; i < N; ++i) {
      order[i] = static_cast<std::uint8_t>(i);
      index.next_declared[i] = static_cast<std::uint8_t>(i + 1 == N ? 0 : i + 1);
    }
    // An insertion sort is enough: at most 64 fields, sorted at compile time.
    for (std::size_t i = 1; i < N; ++i) {
      for (std::size_t j = i; j > 0 && keys[order[j]] < keys[order[j - 1]]; --j) {
        const std::uint8_t t = order[j];
        order[j] = order[j - 1];
        order[j - 1] = t;
      }
    }
    index.first_in_bytes = order[0];
    for (std::size_t i = 0; i < N; ++i) index.next_in_bytes[order[i]] = order[i + 1 == N ? 0 : i + 1];

    std::size_t filled = 0;
    for (std::size_t b = 0; b < KeyIndex<N>::kLengthBuckets; ++b) {
      index.bucket_start[b] = static_cast<std::uint8_t>(filled);
      for (std::size_t i = 0; i < N; ++i) {
        if (KeyIndex<N>::bucket(keys[i].size()) == b) index.by_length[filled++] = static_cast<std::uint8_t>(i);
      }
    }
    index.bucket_start[KeyIndex<N>::kLengthBuckets] = static_cast<std::uint8_t>(filled);
  }
  return index;
}

template <DescribedRecord T>
struct Codec<T> {
  static constexpr const auto& desc = descriptor<T>;
  static constexpr std::size_t N = std::remove_cvref_t<decltype(desc)>::size;

  static std::string_view expected() {
    static const std::string text = "struct " + std::string(desc.name);
    return text;
  }

  static void read(Reader& r, T& out) {
    const int c = r.peek();
    if (c == '{') read_object(r, out);
    else if (c == '[') read_array(r, out);
    else r.fail_value(c, expected());
  }

  static void from(const Value& v, T& out) {
    if (v.is_object()) {
      std::uint64_t seen = 0;
      auto guess = key_index().start();
      for (const auto& [name, member] : v.as_object()) {
        const int i = key_index().find(name, guess);
        if (i < 0) continue;
        seen |= std::uint64_t{1} << i;
        converters()[static_cast<std::size_t>(i)](member, out);
      }
      const int missing = first_missing(seen);
      if (missing >= 0) throw ReadError{missing_field(missing), kNoPosition};
    } else if (v.is_array()) {
      const auto& elements = v.as_array();
      for (std::size_t i = 0; i < N; ++i) {
        if (i < elements.size()) converters()[i](elements[i], out);
        else if (required()[i]) throw ReadError{invalid_length(elements.size()), kNoPosition};
      }
      if (elements.size() > N) {
        throw ReadError{"invalid length " + std::to_string(elements.size()) + ", expected fewer elements in array",
                        kNoPosition};
      }
    } else {
      fail_value_type(v, expected());
    }
  }

  static void write(Writer& w, const T& record) {
    w.open('{');
    bool first = true;
    write_fields(w, record, first, std::make_index_sequence<N>{});
    w.close('}', !first);
  }

 private:
  template <std::size_t I>
  using MemberAt = typename std::tuple_element_t<I, std::remove_cvref_t<decltype(desc.fields)>>::Member;

  template <std::size_t I>
  static void read_field(Reader& r, T& out) {
    Codec<MemberAt<I>>::read(r, out.*(std::get<I>(desc.fields).member));
  }
  template <std::size_t I>
  static void from_field(const Value& v, T& out) {
    Codec<MemberAt<I>>::from(v, out.*(std::get<I>(desc.fields).member));
  }
  template <std::size_t... I>
  static constexpr auto make_readers(std::index_sequence<I...>) {
    return std::array<void (*)(Reader&, T&), N>{&read_field<I>...};
  }
  template <std::size_t... I>
  static constexpr auto make_from(std::index_sequence<I...>) {
    return std::array<void (*)(const Value&, T&), N>{&from_field<I>...};
  }
  template <std::size_t... I>
  static constexpr auto make_keys(std::index_sequence<I...>) {
    return std::array<std::string_view, N>{std::get<I>(desc.fields).key...};
  }
  template <std::size_t... I>
  static constexpr auto make_required(std::index_sequence<I...>) {
    return std::array<bool, N>{std::get<I>(desc.fields).required()...};
  }

  // The per-field tables, built at compile time (inside functions, where the class is
  // complete).
  static const auto& readers() {
    static constexpr auto table = make_readers(std::make_index_sequence<N>{});
    return table;
  }
  static const auto& converters() {
    static constexpr auto table = make_from(std::make_index_sequence<N>{});
    return table;
  }
  static const auto& keys() {
    static constexpr auto table = make_keys(std::make_index_sequence<N>{});
    return table;
  }
  static const auto& required() {
    static constexpr auto table = make_required(std::make_index_sequence<N>{});
    return table;
  }
  static const auto& key_index() {
    static constexpr auto table = make_key_index(make_keys(std::make_index_sequence<N>{}));
    return table;
  }

  static int first_missing(std::uint64_t seen) {
    for (std::size_t i = 0; i < N; ++i) {
      if (required()[i] && (seen & (std::uint64_t{1} << i)) == 0) return static_cast<int>(i);
    }
    return -1;
  }
  static std::string missing_field(int i) {
    return "missing field `" + std::string(keys()[static_cast<std::size_t>(i)]) + "`";
  }
  static std::string invalid_length(std::size_t read) {
    return "invalid length " + std::to_string(read) + ", expected struct " + std::string(desc.name) + " with " +
           std::to_string(N) + (N == 1 ? " element" : " elements");
  }

  static void read_object(Reader& r, T& out) {
    r.enter();
    std::uint64_t seen = 0;
    auto guess = key_index().start();
    bool first = true;
    std::string_view key;
    while (r.next_key(first, key)) {
      const int i = key_index().find(key, guess);
      if (i < 0) {
        r.colon();
        r.skip_value();
        continue;
      }
      const std::uint64_t bit = std::uint64_t{1} << i;
      if ((seen & bit) != 0) r.fail_record("duplicate field `" + std::string(key) + "`", '}');
      seen |= bit;
      r.colon();
      readers()[static_cast<std::size_t>(i)](r, out);
    }
    const int missing = first_missing(seen);
    if (missing >= 0) r.fail_record(missing_field(missing), '}');
    r.leave();
  }

  static void read_array(Reader& r, T& out) {
    r.enter();
    bool first = true;
    std::size_t count = 0;
    for (; count < N; ++count) {
      if (!r.next_element(first)) break;
      readers()[count](r, out);
    }
    if (count == N) {
      r.end_record_array();
      return;
    }
    for (std::size_t i = count; i < N; ++i) {
      if (required()[i]) r.fail_record(invalid_length(count), ']');
    }
    r.leave();
  }

  template <std::size_t... I>
  static void write_fields(Writer& w, const T& record, bool& first, std::index_sequence<I...>) {
    (write_field<I>(w, record, first), ...);
  }
  template <std::size_t I>
  static void write_field(Writer& w, const T& record, bool& first) {
    using M = MemberAt<I>;
    constexpr auto& f = std::get<I>(desc.fields);
    const M& value = record.*(f.member);
    // The policies are constants of the descriptor, so only the ones declared compile.
    if constexpr ((f.flags & skip_if_none) != 0) {
      if (!value.has_value()) return;
    }
    if constexpr ((f.flags & skip_if_empty) != 0) {
      if (value.empty()) return;
    }
    if constexpr ((f.flags & skip_if_default) != 0) {
      if (value == M{}) return;
    }
    w.separator(first);
    w.key(f.key);
    Codec<M>::write(w, value);
  }
};

template <DescribedEnum E>
struct Codec<E> {
  static constexpr const auto& desc = descriptor<E>;

  static std::string_view expected() {
    static const std::string text = "enum " + std::string(desc.name);
    return text;
  }
  static std::string unknown(std::string_view name) {
    std::string message = "unknown variant `" + std::string(name) + "`, expected one of ";
    for (std::size_t i = 0; i < desc.values.size(); ++i) {
      if (i != 0) message += ", ";
      message += "`" + std::string(desc.values[i].second) + "`";
    }
    return message;
  }
  static bool lookup(std::string_view name, E& out) {
    for (const auto& [value, text] : desc.values) {
      if (same_text(text, name)) {
        out = value;
        return true;
      }
    }
    return false;
  }
  static void read(Reader& r, E& out) {
    const int c = r.peek();
    if (c != '"') r.fail_value(c, expected());
    const std::string_view name = r.read_string();
    if (!lookup(name, out)) r.fail_here(unknown(name));
  }
  static void from(const Value& v, E& out) {
    if (!v.is_string()) fail_value_type(v, expected());
    if (!lookup(v.as_string(), out)) throw ReadError{unknown(v.as_string()), kNoPosition};
  }
  static void write(Writer& w, E value) {
    for (const auto& [candidate, text] : desc.values) {
      if (candidate == value) {
        w.string(text);
        return;
      }
    }
    w.null();
  }
};

// --- entry points ------------------------------------------------------------------------

// Reads one T from the whole text (white space around it allowed, nothing else); a
// failure's message ends with " at line L column C".
template <class T>
Result<T> read(std::string_view text) {
  Reader reader(text);
  T out{};
  try {
    Codec<T>::read(reader, out);
    reader.finish();
  } catch (const ReadError& error) {
    return fail(describe_error(text, error));
  }
  return out;
}

// Reads one T from an already-parsed value; messages carry no position.
template <class T>
Result<T> from_value(const Value& value) {
  T out{};
  try {
    Codec<T>::from(value, out);
  } catch (const ReadError& error) {
    return fail(error.message);
  }
  return out;
}

template <class T>
concept Writable = !std::is_same_v<T, Value> && requires(Writer& w, const T& v) { Codec<T>::write(w, v); };

// Appends the compact form, for response writers that assemble one buffer.
template <Writable T>
void append_compact(std::string& out, const T& value) {
  Writer writer(out, false);
  Codec<T>::write(writer, value);
}

template <Writable T>
std::string write_compact(const T& value) {
  std::string out;
  append_compact(out, value);
  return out;
}

template <Writable T>
std::string write_pretty(const T& value) {
  std::string out;
  Writer writer(out, true);
  Codec<T>::write(writer, value);
  return out;
}

}  // namespace zorv::json
