/*
 * Creates the secret as hex text and checks what a peer presents against it.
 */
#include "platform/http/token.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zorv::http {

Result<std::string> make_token() {
  std::array<std::uint8_t, kTokenBytes> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may deliver fewer bytes than asked for or be interrupted, so the loop continues
    // from what is filled.
    ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("cannot read random bytes: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    // High half first: 0xa7 becomes "a7".
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 0x0f]);
  }
  return token;
}

bool token_matches(std::string_view expected, std::string_view presented) {
  // Without this, an unset token would match an empty guess.
  if (expected.empty()) return false;
  // Every byte of the expected token is visited whatever was presented; the length
  // difference is folded into the same accumulator.
  unsigned diff = expected.size() == presented.size() ? 0u : 1u;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Missing bytes count as 0 and extra ones are not looked at; the length bit already decides
    // both cases. For "ab" against "abc" the loop adds nothing, but diff started at 1, so the
    // result is false.
    unsigned p = i < presented.size() ? static_cast<unsigned char>(presented[i]) : 0u;
    diff |= static_cast<unsigned char>(expected[i]) ^ p;
  }
  return diff == 0;
}

}  // namespace zorv::http
