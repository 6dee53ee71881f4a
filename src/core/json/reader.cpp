/*
 * Reads JSON text in one forward pass and throws ReadError with a byte position at the first thing
 * it cannot accept. Callers look at the next token with peek, step through containers with
 * next_element or next_key, and read the values in between; pos_ is the state they all share.
 * Strings without escapes are returned as views of the input, the others are decoded into
 * scratch_. Long scans test blocks of bytes and finish one byte at a time. describe_error later
 * turns the byte position into a line and column.
 */
#include "core/json/reader.hpp"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/json/describe.hpp"
#include "core/json/format.hpp"
#include "core/util/utf8.hpp"

namespace zorv::json {
namespace {

// Multiplying kOnes by a byte value repeats that byte in all eight positions, and kHighs picks out
// the top bit of each, where the tests below leave their answer.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// True when one of the eight bytes may need a closer look: a quotation mark, a backslash,
// a control character or a byte of a multi-byte UTF-8 sequence.
inline bool word_needs_care(std::uint64_t w) {
  // The XOR turns a matching byte into zero, and (x - 1) & ~x sets the top bit of a zero byte.
  // Subtracting 0x20 does the same for control characters, and w itself supplies the bytes from
  // 0x80 up. A borrow may also flag a byte above a real match, but it cannot start without one, so
  // the yes or no answer holds.
  const std::uint64_t quote = w ^ (kOnes * '"');
  const std::uint64_t slash = w ^ (kOnes * '\\');
  const std::uint64_t special = ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) |
                                ((w - kOnes * 0x20) & ~w) | w;
  return (special & kHighs) != 0;
}

// The first byte at or after p that is not a space. Pretty-printed files are mostly
// indentation, so runs of spaces are taken a block at a time.
inline const char* skip_spaces(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i spaces = _mm_set1_epi8(' ');
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Bit n of the mask stands for byte p + n, so the count of trailing zeros is the distance to
    // the first non-space: three spaces before a letter give 3. The 0xFFFF drops the upper bits
    // that the inversion sets.
    const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, spaces))) & 0xFFFFu;
    if (other != 0) return p + std::countr_zero(other);
    p += 16;
  }
#endif
  while (p != end && *p == ' ') ++p;
  return p;
}

// The first byte at or after p that a string scan must look at: a quotation mark, a
// backslash, a control character or a byte of a multi-byte sequence.
inline const char* skip_plain(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i slash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(' ');
  // Signed compare: below 0x20, or from 0x80 on (negative as signed bytes).
  auto care = [&](const char* at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, slash)), _mm_cmplt_epi8(block, space))));
  };
  // Thirty-two bytes a step: nearly every key and id ends within the first step, so the
  // loop's branch is taken the same way almost every time.
  while (end - p >= 32) {
    // The second block's bits go into the upper half, so one trailing-zero count covers all 32
    // bytes.
    const unsigned mask = care(p) | (care(p + 16) << 16);
    if (mask != 0) return p + std::countr_zero(mask);
    p += 32;
  }
  if (end - p >= 16) {
    const unsigned mask = care(p);
    if (mask != 0) return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    // The word test tells that a special byte is present but not where, so the byte loop below
    // finds its exact place.
    if (word_needs_care(w)) break;
    p += 8;
  }
  while (p != end) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
    ++p;
  }
  return p;
}

inline bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects a code point that is not a surrogate; read_string_slow joins or rejects those first.
// U+00E9 takes the two-byte branch and gives C3 A9.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at p, or 0.
std::size_t utf8_sequence(const unsigned char* p, const unsigned char* end) {
  std::size_t valid_prefix = 0;
  return utf8_sequence_length(p, static_cast<std::size_t>(end - p), valid_prefix);
}

}  // namespace

std::string describe_error(std::string_view text, const ReadError& error) {
  if (error.index == kNoPosition) return error.message;
  const std::size_t index = error.index < text.size() ? error.index : text.size();
  // The search starts at index - 1, so a line break just before the position already counts as the
  // end of the previous line, giving column 0 of the next one. With index 0 the search can still
  // find a break at byte 0, which the newline >= index test then discards.
  const std::size_t newline = text.rfind('\n', index == 0 ? 0 : index - 1);
  const std::size_t line_start = (newline == std::string_view::npos || newline >= index) ? 0 : newline + 1;
  std::size_t line = 1;
  for (std::size_t i = 0; i < line_start; ++i) line += text[i] == '\n';
  return error.message + " at line " + std::to_string(line) + " column " + std::to_string(index - line_start);
}

// --- errors -----------------------------------------------------------------------------

void Reader::fail_peek(std::string message) const {
  // Counts the byte at pos_ as if it had been read, so the column points at that byte. In "[1 2]"
  // the 2 is at offset 3 and is reported as column 4. At the end of the text there is no byte to
  // count.
  const std::size_t i = index();
  const std::size_t size = static_cast<std::size_t>(end_ - begin_);
  throw ReadError{std::move(message), i < size ? i + 1 : size};
}

// Reports the position as it stands, so callers first move pos_ past the byte they object to.
void Reader::fail_here(std::string message) const { throw ReadError{std::move(message), index()}; }

void Reader::fail_invalid_type(std::string_view expected) {
  std::string found;
  // Scalars are read in full, both to quote them and to put the position after them; a malformed
  // one throws its own error from the read. Arrays and objects are not entered, so their position
  // stays at the opening bracket.
  switch (peek()) {
    case 'n': read_literal("null"); found = "null"; break;
    case 't': read_literal("true"); found = "boolean `true`"; break;
    case 'f': read_literal("false"); found = "boolean `false`"; break;
    case '"': found = "string " + quote_for_message(read_string()); break;
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    case '-': case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9':
      found = describe_number(read_number());
      break;
    default: fail_peek("expected value");
  }
  fail_here("invalid type: " + found + ", expected " + std::string(expected));
}

void Reader::fail_value(int peeked, std::string_view expected) {
  // The end of input is tested first because there is no value to describe there.
  if (peeked == kEof) fail_peek("EOF while parsing a value");
  fail_invalid_type(expected);
}

void Reader::fail_record(std::string message, char closer) {
  // Stepping over the closing bracket makes the reported position include it.
  if (peek() == closer) ++pos_;
  fail_here(std::move(message));
}

// --- white space ------------------------------------------------------------------------

int Reader::skip_space() {
#if defined(__SSE2__)
  // Pretty-printed files put a line break and an indentation before nearly every token:
  // one block test finds the token after all of it.
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i ret = _mm_set1_epi8('\r');
  const __m128i tab = _mm_set1_epi8('\t');
  auto white = [&](const char* at) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, space), _mm_cmpeq_epi8(block, newline)),
                                       _mm_or_si128(_mm_cmpeq_epi8(block, ret), _mm_cmpeq_epi8(block, tab)))));
  };
  // Thirty-two bytes a step covers the indentation of every level a run file reaches.
  while (end_ - pos_ >= 32) {
    const unsigned other = ~(white(pos_) | (white(pos_ + 16) << 16));
    if (other != 0) {
      pos_ += std::countr_zero(other);
      // pos_ stays on the byte returned, so the caller still has to consume it. The cast keeps
      // bytes from 0x80 up as 128 to 255 instead of negative numbers.
      return static_cast<unsigned char>(*pos_);
    }
    pos_ += 32;
  }
  if (end_ - pos_ >= 16) {
    // Here the mask is needed: only 16 bits come from the block, and the inversion would set the
    // other 16. The 32-byte step above fills the whole word and needs none.
    const unsigned other = ~white(pos_) & 0xFFFFu;
    if (other != 0) {
      pos_ += std::countr_zero(other);
      return static_cast<unsigned char>(*pos_);
    }
    pos_ += 16;
  }
#endif
  while (pos_ != end_) {
    const auto c = static_cast<unsigned char>(*pos_);
    if (c == ' ') {
      pos_ = skip_spaces(pos_, end_);
      continue;
    }
    if (c != '\n' && c != '\r' && c != '\t') return c;
    ++pos_;
  }
  return kEof;
}

// --- containers -------------------------------------------------------------------------

bool Reader::next_element(bool& first) {
  // Call this before each element, with first set to true for a new array, and read the element
  // before calling again. The closing bracket ends the loop but is not consumed here.
  const int c = peek();
  if (c == kEof) fail_peek("EOF while parsing a list");
  if (c == ']') return false;
  if (first) {
    first = false;
    return true;
  }
  if (c != ',') fail_peek("expected `,` or `]`");
  ++pos_;
  const int next = peek();
  // For "[1,]" the comma has been consumed by now, so a bracket in this place means there is no
  // element after it.
  if (next == ']') fail_peek("trailing comma");
  if (next == kEof) fail_peek("EOF while parsing a value");
  return true;
}

bool Reader::next_key(bool& first, std::string_view& key) {
  int c = peek();
  if (c == kEof) fail_peek("EOF while parsing an object");
  if (c == '}') return false;
  if (first) {
    first = false;
  } else {
    if (c != ',') fail_peek("expected `,` or `}`");
    ++pos_;
    // The comma is behind us, so c must be refreshed before the quotation mark test below.
    c = peek();
    if (c == '}') fail_peek("trailing comma");
    if (c == kEof) fail_peek("EOF while parsing a value");
  }
  if (c != '"') fail_peek("key must be a string");
  key = read_string();
  return true;
}

void Reader::colon() {
  const int c = peek();
  if (c == ':') {
    ++pos_;
    return;
  }
  fail_peek(c == kEof ? "EOF while parsing an object" : "expected `:`");
}

void Reader::end_record_array() {
  // For an array whose expected elements have all been read. A comma is therefore an error in
  // either case, and the byte after it just selects the message.
  const int c = peek();
  if (c == ']') {
    leave();
    return;
  }
  if (c == ',') {
    ++pos_;
    fail_peek(peek() == ']' ? "trailing comma" : "trailing characters");
  }
  fail_peek(c == kEof ? "EOF while parsing a list" : "expected `,` or `]`");
}

// --- strings ----------------------------------------------------------------------------

std::string_view Reader::read_string_general() {
  // pos_ must be on the opening quotation mark. Until the string ends or fails, p does the
  // scanning and pos_ stays at its first byte.
  const char* start = ++pos_;
  const char* p = start;
  for (;;) {
    p = skip_plain(p, end_);
    if (p == end_) {
      pos_ = end_;
      fail_here("EOF while parsing a string");
    }
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') {
      pos_ = p + 1;
      return {start, static_cast<std::size_t>(p - start)};
    }
    if (c == '\\') {
      read_string_slow(start, p);
      // This view holds until the next string with escapes refills scratch_, so a caller that
      // keeps the text longer must copy it. The return above points into the input instead.
      return scratch_;
    }
    if (c < 0x20) {
      pos_ = p + 1;
      fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    }
    if (c >= 0x80) {
      const auto* u = reinterpret_cast<const unsigned char*>(p);
      const std::size_t n = utf8_sequence(u, reinterpret_cast<const unsigned char*>(end_));
      if (n == 0) {
        pos_ = p + 1;
        fail_here("invalid unicode code point");
      }
      // Steps over the whole checked sequence, so its continuation bytes are not looked at as the
      // start of a new one.
      p += n;
    } else {
      ++p;
    }
  }
}

// Continues a string that holds escapes, decoding it into scratch_. `p` is at the first
// backslash; the bytes before it are plain.
void Reader::read_string_slow(const char* start, const char* stop) {
  scratch_.assign(start, stop);
  const char* p = stop;
  // fail_here throws, so nothing after a call to fail_at runs, and the checks below need no else
  // branches.
  auto fail_at = [this](const char* at, const char* message) {
    pos_ = at;
    fail_here(message);
  };
  // Advances the caller's pointer past the four digits it reads; a bad digit is reported with the
  // position just after it.
  auto hex4 = [&](const char*& q) -> std::uint32_t {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      if (q == end_) fail_at(end_, "EOF while parsing a string");
      const int h = hex_value(*q);
      if (h < 0) fail_at(q + 1, "invalid escape");
      v = (v << 4) | static_cast<std::uint32_t>(h);
      ++q;
    }
    return v;
  };
  for (;;) {
    if (p == end_) fail_at(end_, "EOF while parsing a string");
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"') {
      pos_ = p + 1;
      return;
    }
    if (c == '\\') {
      ++p;
      if (p == end_) fail_at(end_, "EOF while parsing a string");
      switch (*p++) {
        case '"': scratch_ += '"'; break;
        case '\\': scratch_ += '\\'; break;
        case '/': scratch_ += '/'; break;
        case 'b': scratch_ += '\b'; break;
        case 'f': scratch_ += '\f'; break;
        case 'n': scratch_ += '\n'; break;
        case 'r': scratch_ += '\r'; break;
        case 't': scratch_ += '\t'; break;
        case 'u': {
          std::uint32_t cp = hex4(p);
          if (cp >= 0xDC00 && cp <= 0xDFFF) fail_at(p, "lone leading surrogate in hex escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (p == end_) fail_at(end_, "EOF while parsing a string");
            if (*p != '\\') fail_at(p + 1, "unexpected end of hex escape");
            ++p;
            if (p == end_) fail_at(end_, "EOF while parsing a string");
            if (*p != 'u') fail_at(p + 1, "unexpected end of hex escape");
            ++p;
            const std::uint32_t low = hex4(p);
            if (low < 0xDC00 || low > 0xDFFF) fail_at(p, "lone leading surrogate in hex escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          append_utf8(scratch_, cp);
          break;
        }
        default: fail_at(p, "invalid escape");
      }
      continue;
    }
    if (c < 0x20) fail_at(p + 1, "control character (\\u0000-\\u001F) found while parsing a string");
    if (c >= 0x80) {
      const std::size_t n = utf8_sequence(reinterpret_cast<const unsigned char*>(p),
                                          reinterpret_cast<const unsigned char*>(end_));
      if (n == 0) fail_at(p + 1, "invalid unicode code point");
      scratch_.append(p, n);
      p += n;
    } else {
      // A run of plain bytes up to the next byte that needs a look.
      const char* q = skip_plain(p + 1, end_);
      // The byte at p is already known to be plain, which is why the scan began at p + 1; at least
      // one byte is copied, so the loop moves on.
      scratch_.append(p, q);
      p = q;
    }
  }
}

// --- numbers ----------------------------------------------------------------------------

Number Reader::read_number() { return scan_number(true); }

// Skipped values are checked for their form only; their size does not matter.
void Reader::ignore_number() { (void)scan_number(false); }

Number Reader::scan_number(bool convert) {
  // pos_ must be on a minus sign or a digit. start is kept because a floating point value is
  // converted from the original text, sign included.
  const char* start = pos_;
  const bool negative = *pos_ == '-';
  if (negative) ++pos_;
  if (pos_ == end_) fail_here("EOF while parsing a value");
  Number n;
  std::uint64_t significand = 0;
  bool overflow = false;
  if (*pos_ == '0') {
    ++pos_;
    // A leading zero must stand alone in the integer part: "0" and "0.5" pass, "01" does not.
    if (pos_ != end_ && is_digit(*pos_)) fail_peek("invalid number");
  } else if (is_digit(*pos_)) {
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
    for (; pos_ != end_ && is_digit(*pos_); ++pos_) {
      const auto digit = static_cast<std::uint64_t>(*pos_ - '0');
      // The largest 64-bit value ends in 5 after the digits of kLimit, so 18446744073709551615
      // fits and 18446744073709551616 sets overflow. The significand may wrap from then on, but
      // the flag stays set and the number is converted from its text instead.
      if (significand > kLimit || (significand == kLimit && digit > 5)) overflow = true;
      significand = significand * 10 + digit;
    }
  } else {
    ++pos_;
    fail_here("invalid number");
  }
  bool is_float = overflow;
  if (pos_ != end_ && *pos_ == '.') {
    is_float = true;
    ++pos_;
    const char* digits = pos_;
    while (pos_ != end_ && is_digit(*pos_)) ++pos_;
    // At least one digit must follow the point, so "1." is refused.
    if (pos_ == digits) fail_peek(pos_ == end_ ? "EOF while parsing a value" : "invalid number");
  }
  if (pos_ != end_ && (*pos_ == 'e' || *pos_ == 'E')) {
    is_float = true;
    ++pos_;
    if (pos_ != end_ && (*pos_ == '+' || *pos_ == '-')) ++pos_;
    if (pos_ == end_) fail_here("EOF while parsing a value");
    if (!is_digit(*pos_)) {
      ++pos_;
      fail_here("invalid number");
    }
    while (pos_ != end_ && is_digit(*pos_)) ++pos_;
  }
  if (!is_float) {
    if (!negative) {
      n.kind = Number::Kind::UInt;
      n.u = significand;
    } else if (significand != 0 && significand <= (std::uint64_t{1} << 63)) {
      n.kind = Number::Kind::Int;
      n.i = static_cast<std::int64_t>(0 - significand);
    } else {
      // -0 and negatives beyond 64 bits read as floating point, like every other number
      // that is not a 64-bit integer.
      n.kind = Number::Kind::Double;
      n.d = -static_cast<double>(significand);
      if (significand == 0) n.d = -0.0;
    }
    return n;
  }
  n.kind = Number::Kind::Double;
  // The form has been checked by now, so a skipped 1e999 passes, while the same number fails with
  // "number out of range" when its value is wanted.
  if (!convert) return n;
  const auto parsed = std::from_chars(start, pos_, n.d);
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: tell the two apart by the decimal magnitude
    // (the power of ten of the first significant digit, plus the exponent).
    const char* p = negative ? start + 1 : start;
    // 12.5e400 has two integer digits, so magnitude 2 plus 400 is positive and it is too large.
    // 0.001e-400 has two zeros after the point, so -2 - 400 is negative and it reads as zero.
    long long magnitude = 0;
    bool in_fraction = false;
    bool significant = false;
    for (; p != pos_ && *p != 'e' && *p != 'E'; ++p) {
      if (*p == '.') {
        in_fraction = true;
      } else if (!significant && *p == '0') {
        if (in_fraction) --magnitude;
      } else {
        significant = true;
        if (!in_fraction) ++magnitude;
      }
    }
    long long exponent = 0;
    if (p != pos_) {
      ++p;
      const bool minus = *p == '-';
      if (*p == '+' || *p == '-') ++p;
      for (; p != pos_; ++p) {
        // Digits stop counting once the exponent reaches a billion, so a very long exponent cannot
        // overflow, and its sign still decides the outcome for numbers of ordinary length.
        if (exponent < 1'000'000'000LL) exponent = exponent * 10 + (*p - '0');
      }
      if (minus) exponent = -exponent;
    }
    if (significant && magnitude + exponent > 0) fail_here("number out of range");
    // A number too small for a double becomes zero and keeps its sign.
    n.d = negative ? -0.0 : 0.0;
  }
  return n;
}

void Reader::read_literal(std::string_view word) {
  // The caller has already matched the first letter with peek, so it is skipped and comparison
  // starts at index 1.
  ++pos_;
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (pos_ == end_) fail_here("EOF while parsing a value");
    // pos_ moves before the comparison result is known, so for "nulx" the reported position
    // includes the x.
    if (*pos_++ != word[i]) fail_here("expected ident");
  }
}

bool Reader::read_bool(std::string_view expected) {
  const int c = peek();
  if (c == 't') {
    read_literal("true");
    return true;
  }
  if (c == 'f') {
    read_literal("false");
    return false;
  }
  // Nothing has been consumed yet, so fail_value can still read and name the value it finds. It
  // ends in a throw, so no return is needed here.
  fail_value(c, expected);
}

}  // namespace zorv::json
