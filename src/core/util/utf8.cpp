/*
 * Validates or repairs text by stepping through it one sequence at a time, both functions sharing
 * utf8_sequence_length.
 */
#include "core/util/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace zorv {

bool is_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p != end) {
    // Run files are almost all ASCII: take 32 bytes at a time while no high bit is set.
    while (end - p >= 32) {
      std::uint64_t w[4];
      // Copied because p need not be aligned for 64-bit reads.
      std::memcpy(w, p, sizeof w);
      if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) != 0) break;
      p += 32;
    }
    // The block loop may have consumed the last byte, and *p would then read past the end.
    if (p == end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    std::size_t prefix = 0;
    const std::size_t n = utf8_sequence_length(p, static_cast<std::size_t>(end - p), prefix);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t prefix = 0;
    const std::size_t n = utf8_sequence_length(p + at, bytes.size() - at, prefix);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // The prefix is at least 1, so the loop always advances. E2 82 41 gives prefix 2: one
      // U+FFFD, then "A".
      at += prefix;
    } else {
      out.append(bytes.substr(at, n));
      at += n;
    }
  }
  return out;
}

}  // namespace zorv
