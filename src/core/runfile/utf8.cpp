#include "core/runfile/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace zorv::runfile {
namespace {

// Length of the well-formed sequence at `at`, or 0 when it is ill-formed; `valid_prefix`
// gets how many of its bytes were acceptable before the fault (at least 1).
std::size_t sequence_length(const unsigned char* p, std::size_t left, std::size_t& valid_prefix) {
  const unsigned char lead = p[0];
  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    valid_prefix = 1;
    return 0;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    const bool fits = i < left && (i == 1 ? (p[i] >= lo && p[i] <= hi) : (p[i] >= 0x80 && p[i] <= 0xBF));
    if (!fits) {
      valid_prefix = i;
      return 0;
    }
  }
  return need + 1;
}

}  // namespace

bool is_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p != end) {
    // Run files are almost all ASCII: take 32 bytes at a time while no high bit is set.
    while (end - p >= 32) {
      std::uint64_t w[4];
      std::memcpy(w, p, sizeof w);
      if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) != 0) break;
      p += 32;
    }
    if (p == end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    std::size_t prefix = 0;
    const std::size_t n = sequence_length(p, static_cast<std::size_t>(end - p), prefix);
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
    const std::size_t n = sequence_length(p + at, bytes.size() - at, prefix);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      at += prefix;
    } else {
      out.append(bytes.substr(at, n));
      at += n;
    }
  }
  return out;
}

}  // namespace zorv::runfile
