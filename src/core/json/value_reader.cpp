// Whole values: skipping one of any depth, and reading one into the untyped tree.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "core/json/json.hpp"
#include "core/json/reader.hpp"

namespace zorv::json {
namespace {

// The containers one thread has packed, by their exact bytes and the depth they stood at
// (the depth limit makes the same bytes fail deeper down). Cleared when it grows large: a
// corpus repeats a few hundred such values, anything beyond is rarely seen twice.
class PackedCache {
 public:
  static constexpr std::size_t kMaxEntries = 4096;

  static std::uint64_t key_of(std::string_view text, int depth) {
    return std::hash<std::string_view>{}(text) ^ (static_cast<std::uint64_t>(depth) * 0x9E3779B97F4A7C15ULL);
  }
  const PackedValue* find(std::uint64_t key, std::string_view text, int depth) const {
    auto [it, stop] = entries_.equal_range(key);
    for (; it != stop; ++it) {
      if (it->second.depth == depth && it->second.text == text) return &it->second.value;
    }
    return nullptr;
  }
  void insert(std::uint64_t key, std::string_view text, int depth, const PackedValue& value) {
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_.emplace(key, Entry{std::string(text), depth, value});
  }

 private:
  struct Entry {
    std::string text;
    int depth;
    PackedValue value;
  };
  std::unordered_multimap<std::uint64_t, Entry> entries_;
};

}  // namespace

void Reader::skip_value() {
  // The open containers, innermost last; skipping never recurses and has no depth limit.
  // Every other fault, and its position, is reported as reading the value would report
  // it (next_element, next_key), so a skipped member fails like a member read.
  std::string stack;
  for (;;) {
    int c = peek();
    switch (c) {
      case kEof: fail_peek("EOF while parsing a value");
      case 'n': read_literal("null"); break;
      case 't': read_literal("true"); break;
      case 'f': read_literal("false"); break;
      case '"': (void)read_string(); break;
      case '-': case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        ignore_number();
        break;
      case '[':
      case '{':
        ++pos_;
        stack += static_cast<char>(c);
        c = peek();
        if (c == (stack.back() == '[' ? ']' : '}')) {
          ++pos_;
          stack.pop_back();
          break;
        }
        if (stack.back() == '[') {
          if (c == kEof) fail_peek("EOF while parsing a list");
        } else {
          if (c == kEof) fail_peek("EOF while parsing an object");
          if (c != '"') fail_peek("key must be a string");
          (void)read_string();
          colon();
        }
        continue;  // the first element or member value
      default: fail_peek("expected value");
    }
    // A value is complete: close every container that ends here, or move to the next
    // element or member.
    for (;;) {
      if (stack.empty()) return;
      const bool in_array = stack.back() == '[';
      const char closer = in_array ? ']' : '}';
      c = peek();
      if (c == kEof) fail_peek(in_array ? "EOF while parsing a list" : "EOF while parsing an object");
      if (c == closer) {
        ++pos_;
        stack.pop_back();
        continue;
      }
      if (c != ',') fail_peek(in_array ? "expected `,` or `]`" : "expected `,` or `}`");
      ++pos_;
      c = peek();
      if (c == closer) fail_peek("trailing comma");
      if (c == kEof) fail_peek("EOF while parsing a value");
      if (!in_array) {
        if (c != '"') fail_peek("key must be a string");
        (void)read_string();
        colon();
      }
      break;
    }
  }
}

Value Reader::read_value() {
  const int c = peek();
  switch (c) {
    case kEof: fail_peek("EOF while parsing a value");
    case 'n': read_literal("null"); return Value();
    case 't': read_literal("true"); return Value(true);
    case 'f': read_literal("false"); return Value(false);
    case '"': return Value(std::string(read_string()));
    case '-': case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': {
      const Number n = read_number();
      if (n.kind == Number::Kind::UInt) return Value(n.u);
      if (n.kind == Number::Kind::Int) return Value(n.i);
      return Value(n.d);
    }
    case '[': {
      enter();
      Array array;
      bool first = true;
      while (next_element(first)) array.push_back(read_value());
      leave();
      return Value(std::move(array));
    }
    case '{': {
      enter();
      Object object;
      bool first = true;
      std::string_view key;
      while (next_key(first, key)) {
        std::string name(key);
        colon();
        object.insert_or_assign(std::move(name), read_value());
      }
      leave();
      return Value(std::move(object));
    }
    default: fail_peek("expected value");
  }
}

PackedValue Reader::read_packed_value() {
  (void)peek();
  const char* start = pos_;
  const int depth = depth_;
  // Skipping checks the form the way reading does; whatever it finds wrong, reading the
  // value again from its start reports, so the message and position are reading's own.
  bool formed = true;
  try {
    skip_value();
  } catch (const ReadError&) {
    formed = false;
  }
  thread_local PackedCache cache;
  const std::string_view text(start, static_cast<std::size_t>(pos_ - start));
  const std::uint64_t key = formed ? PackedCache::key_of(text, depth) : 0;
  if (formed) {
    if (const PackedValue* seen = cache.find(key, text, depth)) return *seen;
  }
  pos_ = start;
  PackedValue packed(read_value());
  if (formed) cache.insert(key, text, depth, packed);
  return packed;
}

void Reader::finish() {
  if (peek() != kEof) fail_peek("trailing characters");
}

}  // namespace zorv::json
