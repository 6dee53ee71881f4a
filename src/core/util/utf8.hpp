#pragma once
// UTF-8 checks for run files, settings files, file names and request paths: one notion
// of well-formed text for the whole backend.
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv {

// Length of the well-formed sequence at p (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when it is ill-formed; `valid_prefix` gets how many of its bytes
// were acceptable before the fault (at least 1).
inline std::size_t utf8_sequence_length(const unsigned char* p, std::size_t left, std::size_t& valid_prefix) {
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

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view bytes);

// The bytes as text, each ill-formed part replaced by U+FFFD (one per maximal subpart of
// a sequence that could have been well formed).
std::string utf8_lossy(std::string_view bytes);

}  // namespace zorv
