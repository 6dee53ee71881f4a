#pragma once
// The cursor every JSON read goes through: one forward pass over the text, no virtual
// calls, no copies of strings that hold no escapes. Failures are thrown as ReadError and
// caught at the module's entry points (read.hpp, json.cpp), so the happy path carries no
// error checks beyond the byte tests themselves. Positions are kept as a byte index only;
// line and column are computed from it when a message is built.
#include <cstddef>
#include <cstdint>
#include <bit>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/json/packed_value.hpp"
#include "core/json/value.hpp"

namespace zorv::json {

inline constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// `index` counts the bytes consumed when the reader stopped: the column reported is
// index minus the start of its line, which makes it the 1-based column of the last byte
// read (or of the byte looked at, for errors raised on a byte not yet taken).
struct ReadError {
  std::string message;
  std::size_t index = kNoPosition;
};

// "message at line L column C", or the bare message when the error has no position.
std::string describe_error(std::string_view text, const ReadError& error);

struct Number {
  enum class Kind { UInt, Int, Double };
  Kind kind = Kind::UInt;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double d = 0.0;
};

class Reader {
 public:
  static constexpr int kEof = -1;
  // Arrays and objects nest at most this deep; opening one more is an error.
  static constexpr int kMaxDepth = 127;

  explicit Reader(std::string_view text)
      : begin_(text.data()), pos_(text.data()), end_(text.data() + text.size()) {}

  // Skips white space and answers the next byte without taking it, or kEof.
  int peek() {
    if (pos_ != end_) {
      const auto c = static_cast<unsigned char>(*pos_);
      if (c > ' ') return c;
    }
#if defined(__SSE2__)
    // A line break and an indentation, or the space after a colon, in one block test.
    if (end_ - pos_ >= 32) {
      const unsigned other = ~(white_mask(pos_) | (white_mask(pos_ + 16) << 16));
      if (other != 0) {
        pos_ += std::countr_zero(other);
        return static_cast<unsigned char>(*pos_);
      }
    }
#endif
    return skip_space();
  }
  void bump() { ++pos_; }
  std::size_t index() const { return static_cast<std::size_t>(pos_ - begin_); }

  // --- errors --------------------------------------------------------------------------
  // At the byte looked at (not yet taken).
  [[noreturn]] void fail_peek(std::string message) const;
  // After the bytes taken so far.
  [[noreturn]] void fail_here(std::string message) const;
  // The value at the cursor does not fit `expected`: it is read far enough to name it
  // (`string "5"`, `integer `7``, `sequence`...) and the invalid-type error is thrown.
  [[noreturn]] void fail_invalid_type(std::string_view expected);
  // EOF where a value should start, or the invalid-type error for what stands there.
  [[noreturn]] void fail_value(int peeked, std::string_view expected);

  // --- containers ------------------------------------------------------------------------
  // At '[' or '{' (already peeked): counts a nesting level and takes the bracket.
  void enter() {
    if (++depth_ > kMaxDepth) fail_peek("recursion limit exceeded");
    ++pos_;
  }
  // At the closing bracket that ended the iteration: takes it.
  void leave() {
    --depth_;
    ++pos_;
  }
  // Between elements of an array: true with the cursor on the next element, false on ']'.
  bool next_element(bool& first);
  // Between members of an object: true with the key read (a view valid until the next
  // string is read), false on '}'. The colon is left for colon().
  bool next_key(bool& first, std::string_view& key);
  void colon();
  // After the last field of a record given in array form: the array must close here.
  void end_record_array();
  // A record error (missing field, duplicate, short array) is reported after the reader
  // has tried to close the record, as the position of such errors is defined.
  [[noreturn]] void fail_record(std::string message, char closer);

  // --- scalars -----------------------------------------------------------------------------
  // At '"' (peeked): reads the string; the view points into the text or into scratch.
  std::string_view read_string() {
#if defined(__SSE2__)
    // Keys and ids are short and plain: when the first byte that needs a look within 32
    // is the closing quotation mark, the string is done here.
    const char* start = pos_ + 1;
    if (end_ - start >= 32) {
      const unsigned care = care_mask(start) | (care_mask(start + 16) << 16);
      if (care != 0) {
        const char* stop = start + std::countr_zero(care);
        if (*stop == '"') {
          pos_ = stop + 1;
          return {start, static_cast<std::size_t>(stop - start)};
        }
      }
    }
#endif
    return read_string_general();
  }
  // At '-' or a digit (peeked).
  Number read_number();
  // At the first letter (peeked): takes the whole literal `word` or fails.
  void read_literal(std::string_view word);
  bool read_bool(std::string_view expected);

  // --- whole values ------------------------------------------------------------------------
  // Skips one value of any shape and depth without recursion.
  void skip_value();
  // Reads one untyped value (objects ordered by key, last duplicate wins).
  Value read_value();
  // The same value, packed; fails exactly as read_value() would.
  PackedValue read_packed_value();
  // After the top-level value: only white space may follow.
  void finish();

 private:
  // The white space before a token, then as peek().
  int skip_space();
  std::string_view read_string_general();
#if defined(__SSE2__)
  // Bit i set where byte i of the 16 at p is white space.
  static unsigned white_mask(const char* p) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))),
                     _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\t'))))));
  }
  // Bit i set where byte i of the 16 at p ends a plain run of string bytes: a quotation
  // mark, a backslash, a control character or a byte from 0x80 (negative when signed).
  static unsigned care_mask(const char* p) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))),
        _mm_cmplt_epi8(block, _mm_set1_epi8(' ')))));
  }
#endif
  void read_string_slow(const char* start, const char* stop);
  void ignore_number();
  Number scan_number(bool convert);

  const char* begin_;
  const char* pos_;
  const char* end_;
  int depth_ = 0;
  std::string scratch_;
};

}  // namespace zorv::json
