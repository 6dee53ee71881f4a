/*
 * Produces the quoted hash sources for scripts and decides which paths are scripts and how they
 * are ordered.
 */
#include "script_sources.hpp"

#include <sodium.h>

#include <algorithm>

namespace zorv::assetgen {

std::string sha256_source(std::span<const std::uint8_t> bytes) {
  // The static makes libsodium's setup run once, on the first call.
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, bytes.data(), bytes.size());
  // The length includes the closing zero: 32 digest bytes give 44 characters, so 45 in all.
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

// Folding makes "/a.js" sort before "/_b.js", as 'A' is 0x41 and '_' is 0x5f.
bool script_path_less(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
  // Unsigned comparison puts bytes above 0x7f after ASCII even where char is signed.
  auto as_unsigned = [&](char c) { return static_cast<unsigned char>(upper(c)); };
  const bool folded_less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return as_unsigned(x) < as_unsigned(y); });
  if (folded_less) return true;
  const bool folded_greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) { return as_unsigned(x) < as_unsigned(y); });
  if (folded_greater) return false;
  return a < b;
}

bool is_script_path(std::string_view path) { return path.ends_with(".js"); }

}  // namespace zorv::assetgen
