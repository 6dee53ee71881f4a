/*
 * Expands the placeholders of an update endpoint in one pass from left to right. At each position
 * fill_endpoint tries its four names through match_placeholder; a match appends the value and
 * skips the placeholder, otherwise one character is copied. Inserted values go only to the output,
 * so braces inside a value are never expanded again. host_platform supplies platform values that
 * are fixed at compile time.
 */
#include "core/updater/endpoint.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace zorv::updater {
namespace {

// Matches "{{name}}" at `at`, plain or with each brace percent-encoded (hex digits in
// either case); the length matched, 0 for none.
std::size_t match_placeholder(std::string_view text, std::size_t at, std::string_view name) {
  // Moves pos past one brace on success and leaves it alone on failure. Each brace is tested on
  // its own, so a mix such as "{%7B" also matches.
  auto brace = [&](std::size_t& pos, char plain, std::string_view encoded) {
    if (pos < text.size() && text[pos] == plain) {
      ++pos;
      return true;
    }
    if (pos + 3 <= text.size() && text[pos] == '%' && text[pos + 1] == encoded[1] &&
        std::toupper(static_cast<unsigned char>(text[pos + 2])) == encoded[2]) {
      pos += 3;
      return true;
    }
    return false;
  };
  std::size_t pos = at;
  if (!brace(pos, '{', "%7B") || !brace(pos, '{', "%7B")) return 0;
  if (text.substr(pos, name.size()) != name) return 0;
  pos += name.size();
  if (!brace(pos, '}', "%7D") || !brace(pos, '}', "%7D")) return 0;
  // The length depends on the spelling: "{{arch}}" gives 8, "%7B%7Barch%7D%7D" gives 16.
  return pos - at;
}

}  // namespace

PlatformInfo host_platform() {
  PlatformInfo platform;
  platform.target = "linux";
#if defined(__x86_64__)
  platform.arch = "x86_64";
#elif defined(__aarch64__)
  platform.arch = "aarch64";
#elif defined(__i386__)
  platform.arch = "i686";
#elif defined(__arm__)
  platform.arch = "armv7";
#elif defined(__riscv) && __riscv_xlen == 64
  platform.arch = "riscv64";
#else
  platform.arch = "unknown";
#endif
  // A Linux build is installed from source, not from an installer bundle the updater
  // could replace.
  platform.bundle_type = "unknown";
  return platform;
}

std::string fill_endpoint(std::string_view endpoint, const PlatformInfo& platform, std::string_view current_version) {
  const std::array<std::pair<std::string_view, std::string_view>, 4> values{{
      {"target", platform.target},
      {"arch", platform.arch},
      {"current_version", current_version},
      {"bundle_type", platform.bundle_type},
  }};
  std::string out;
  out.reserve(endpoint.size());
  for (std::size_t i = 0; i < endpoint.size();) {
    std::size_t matched = 0;
    for (const auto& [name, value] : values) {
      if ((matched = match_placeholder(endpoint, i, name)) != 0) {
        out.append(value);
        break;
      }
    }
    if (matched != 0) {
      i += matched;
    } else {
      // An unknown name such as "{{channel}}" passes through unchanged, character by character.
      out.push_back(endpoint[i++]);
    }
  }
  return out;
}

}  // namespace zorv::updater
