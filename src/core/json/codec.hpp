#pragma once
// How each member type is read from text, read from an untyped Value and written.
// Codec<T> has four static members:
//   read(Reader&, T&)        from text, at the reader's position
//   from(const Value&, T&)   from an already-parsed value (errors carry no position)
//   write(Writer&, const T&)
//   expected()               what the invalid-type error says was expected
// Records and enumerations get theirs from their descriptors (record.hpp).
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json/atom.hpp"
#include "core/json/describe.hpp"
#include "core/json/json.hpp"
#include "core/json/list.hpp"
#include "core/json/packed_value.hpp"
#include "core/json/reader.hpp"
#include "core/json/writer.hpp"

namespace zorv::json {

template <class T, class Enable = void>
struct Codec;

// Errors raised while converting a Value have no position.
[[noreturn]] inline void fail_value_type(const Value& v, std::string_view expected) {
  throw ReadError{invalid_type(v, expected), kNoPosition};
}

template <>
struct Codec<bool> {
  static std::string_view expected() { return "a boolean"; }
  static void read(Reader& r, bool& out) { out = r.read_bool(expected()); }
  static void from(const Value& v, bool& out) {
    if (!v.is_bool()) fail_value_type(v, expected());
    out = v.as_bool();
  }
  static void write(Writer& w, bool b) { w.boolean(b); }
};

template <class I>
constexpr std::string_view integer_name() {
  if constexpr (std::is_same_v<I, std::int32_t>) return "i32";
  else if constexpr (std::is_same_v<I, std::uint32_t>) return "u32";
  else if constexpr (std::is_same_v<I, std::int64_t>) return "i64";
  else return "u64";
}

// Fixed-width integers: a JSON integer outside the width is an invalid value, a number
// with a fraction or exponent (or beyond 64 bits) an invalid type.
template <class I>
struct Codec<I, std::enable_if_t<std::is_same_v<I, std::int32_t> || std::is_same_v<I, std::uint32_t> ||
                                 std::is_same_v<I, std::int64_t> || std::is_same_v<I, std::uint64_t>>> {
  static std::string_view expected() { return integer_name<I>(); }

  // True when the number fits; the message is built only for one that does not.
  static bool fits(const Number& n, I& out) {
    if (n.kind == Number::Kind::UInt) {
      if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
        out = static_cast<I>(n.u);
        return true;
      }
    } else if (n.kind == Number::Kind::Int) {
      if constexpr (std::is_signed_v<I>) {
        if (n.i >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
          out = static_cast<I>(n.i);
          return true;
        }
      }
    }
    return false;
  }
  static std::string misfit(const Number& n) {
    const char* what = n.kind == Number::Kind::Double ? "invalid type: " : "invalid value: ";
    return what + describe_number(n) + ", expected " + std::string(expected());
  }
  // Empty string when the number fits, else the message.
  static std::string convert(const Number& n, I& out) { return fits(n, out) ? std::string() : misfit(n); }

  static void read(Reader& r, I& out) {
    const int c = r.peek();
    if (c != '-' && (c < '0' || c > '9')) r.fail_value(c, expected());
    const Number n = r.read_number();
    if (!fits(n, out)) r.fail_here(misfit(n));
  }
  static void from(const Value& v, I& out) {
    Number n;
    if (v.is_uint()) n = {Number::Kind::UInt, v.as_uint(), 0, 0.0};
    else if (v.is_int()) n = {Number::Kind::Int, 0, v.as_int(), 0.0};
    else if (v.is_double()) n = {Number::Kind::Double, 0, 0, v.as_double()};
    else fail_value_type(v, expected());
    std::string error = convert(n, out);
    if (!error.empty()) throw ReadError{std::move(error), kNoPosition};
  }
  static void write(Writer& w, I i) {
    if constexpr (std::is_signed_v<I>) w.integer(static_cast<std::int64_t>(i));
    else w.integer(static_cast<std::uint64_t>(i));
  }
};

template <>
struct Codec<double> {
  static std::string_view expected() { return "f64"; }
  static double to_double(const Number& n) {
    if (n.kind == Number::Kind::UInt) return static_cast<double>(n.u);
    if (n.kind == Number::Kind::Int) return static_cast<double>(n.i);
    return n.d;
  }
  static void read(Reader& r, double& out) {
    const int c = r.peek();
    if (c != '-' && (c < '0' || c > '9')) r.fail_value(c, expected());
    out = to_double(r.read_number());
  }
  static void from(const Value& v, double& out) {
    if (v.is_uint()) out = static_cast<double>(v.as_uint());
    else if (v.is_int()) out = static_cast<double>(v.as_int());
    else if (v.is_double()) out = v.as_double();
    else fail_value_type(v, expected());
  }
  static void write(Writer& w, double d) { w.number(d); }
};

template <>
struct Codec<std::string> {
  static std::string_view expected() { return "a string"; }
  static void read(Reader& r, std::string& out) {
    const int c = r.peek();
    if (c != '"') r.fail_value(c, expected());
    out.assign(r.read_string());
  }
  static void from(const Value& v, std::string& out) {
    if (!v.is_string()) fail_value_type(v, expected());
    out = v.as_string();
  }
  static void write(Writer& w, const std::string& s) { w.string(s); }
};

// Ids drawn from a small set, stored once per process.
template <>
struct Codec<Atom> {
  static std::string_view expected() { return "a string"; }
  static void read(Reader& r, Atom& out) {
    const int c = r.peek();
    if (c != '"') r.fail_value(c, expected());
    out = r.read_string();
  }
  static void from(const Value& v, Atom& out) {
    if (!v.is_string()) fail_value_type(v, expected());
    out = v.as_string();
  }
  static void write(Writer& w, Atom s) { w.string(s.view()); }
};

// Any JSON value, kept as its interned compact text. The same bytes at the same depth
// always read to the same value, so each reading thread remembers the texts it has
// packed: a value seen before is only checked (skipped), not built and written again.
template <>
struct Codec<PackedValue> {
  static std::string_view expected() { return "any valid JSON value"; }
  static void read(Reader& r, PackedValue& out) { out = r.read_packed_value(); }
  static void from(const Value& v, PackedValue& out) { out = PackedValue(v); }
  static void write(Writer& w, const PackedValue& v) { w.value(v.value()); }
};

// Held as read: any JSON value, objects ordered by key.
template <>
struct Codec<Value> {
  static std::string_view expected() { return "any valid JSON value"; }
  static void read(Reader& r, Value& out) { out = r.read_value(); }
  static void from(const Value& v, Value& out) { out = v; }
  static void write(Writer& w, const Value& v) { w.value(v); }
};

// null is absent; anything else is read as T. A word that starts with n and is not null
// is "expected ident", as for any literal.
template <class T>
struct Codec<std::optional<T>> {
  static std::string_view expected() { return Codec<T>::expected(); }
  static void read(Reader& r, std::optional<T>& out) {
    if (r.peek() == 'n') {
      r.read_literal("null");
      out.reset();
      return;
    }
    Codec<T>::read(r, out.emplace());
  }
  static void from(const Value& v, std::optional<T>& out) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    Codec<T>::from(v, out.emplace());
  }
  static void write(Writer& w, const std::optional<T>& v) {
    if (v) Codec<T>::write(w, *v);
    else w.null();
  }
};

// Elements are read into a buffer kept per thread and element type, then moved into a
// list allocated once at its final size: records stay exactly as large as their contents
// and a list costs one allocation instead of one per doubling. A list can hold lists of
// its own element type further down, so the buffers form a stack.
template <class T>
class ElementBuffers {
 public:
  class Lease {
   public:
    explicit Lease(ElementBuffers& owner) : owner_(owner) {
      if (owner_.depth_ == owner_.levels_.size()) owner_.levels_.push_back(std::make_unique<std::vector<T>>());
      buffer_ = owner_.levels_[owner_.depth_++].get();
    }
    ~Lease() {
      buffer_->clear();
      --owner_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& buffer() { return *buffer_; }

   private:
    ElementBuffers& owner_;
    std::vector<T>* buffer_;
  };

  static ElementBuffers& for_this_thread() {
    thread_local ElementBuffers buffers;
    return buffers;
  }

 private:
  std::vector<std::unique_ptr<std::vector<T>>> levels_;
  std::size_t depth_ = 0;
};

// A JSON list read into `out`: its elements go into this thread's buffer first, and
// `keep(buffer)` moves them into `out` once their number is known.
template <class T, class Out, class Keep>
void read_sequence(Reader& r, std::string_view expected, Out& out, Keep keep) {
  const int c = r.peek();
  if (c != '[') r.fail_value(c, expected);
  r.enter();
  out.clear();
  bool first = true;
  if (r.next_element(first)) {
    typename ElementBuffers<T>::Lease lease(ElementBuffers<T>::for_this_thread());
    std::vector<T>& buffer = lease.buffer();
    do {
      Codec<T>::read(r, buffer.emplace_back());
    } while (r.next_element(first));
    keep(buffer);
  }
  r.leave();
}

template <class T, class Sequence>
void write_sequence(Writer& w, const Sequence& list) {
  w.open('[');
  bool first = true;
  for (const T& element : list) {
    w.separator(first);
    Codec<T>::write(w, element);
  }
  w.close(']', !first);
}

template <class T, class A>
struct Codec<std::vector<T, A>> {
  static std::string_view expected() { return "a sequence"; }
  static void read(Reader& r, std::vector<T, A>& out) {
    read_sequence<T>(r, expected(), out, [&](std::vector<T>& buffer) {
      out.reserve(buffer.size());
      for (T& element : buffer) out.push_back(std::move(element));
    });
  }
  static void from(const Value& v, std::vector<T, A>& out) {
    if (!v.is_array()) fail_value_type(v, expected());
    out.clear();
    out.reserve(v.as_array().size());
    for (const Value& element : v.as_array()) Codec<T>::from(element, out.emplace_back());
  }
  static void write(Writer& w, const std::vector<T, A>& list) {
    write_sequence<T>(w, list);
  }
};

// The one-pointer list: read through the same per-thread buffer, then moved into a block
// of exactly its size.
template <class T>
struct Codec<List<T>> {
  static std::string_view expected() { return "a sequence"; }
  static void read(Reader& r, List<T>& out) {
    read_sequence<T>(r, expected(), out, [&](std::vector<T>& buffer) { out.assign_moved(buffer); });
  }
  static void from(const Value& v, List<T>& out) {
    if (!v.is_array()) fail_value_type(v, expected());
    std::vector<T> items(v.as_array().size());
    for (std::size_t i = 0; i < items.size(); ++i) Codec<T>::from(v.as_array()[i], items[i]);
    out.assign_moved(items);
  }
  static void write(Writer& w, const List<T>& list) {
    write_sequence<T>(w, list);
  }
};

// Text-keyed maps: written in the map's order; a repeated key keeps its last value.
template <class T, class Compare, class A>
struct Codec<std::map<std::string, T, Compare, A>> {
  using Map = std::map<std::string, T, Compare, A>;
  static std::string_view expected() { return "a map"; }
  static void read(Reader& r, Map& out) {
    const int c = r.peek();
    if (c != '{') r.fail_value(c, expected());
    r.enter();
    out.clear();
    bool first = true;
    std::string_view key;
    while (r.next_key(first, key)) {
      std::string name(key);
      r.colon();
      T element{};
      Codec<T>::read(r, element);
      out.insert_or_assign(std::move(name), std::move(element));
    }
    r.leave();
  }
  static void from(const Value& v, Map& out) {
    if (!v.is_object()) fail_value_type(v, expected());
    out.clear();
    for (const auto& [name, member] : v.as_object()) Codec<T>::from(member, out[name]);
  }
  static void write(Writer& w, const Map& map) {
    w.open('{');
    bool first = true;
    for (const auto& [name, member] : map) {
      w.separator(first);
      w.key(name);
      Codec<T>::write(w, member);
    }
    w.close('}', !first);
  }
};

}  // namespace zorv::json
