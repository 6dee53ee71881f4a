#pragma once
// Minisign Ed25519 keys and signatures, and the check that a file is what the key's owner
// signed.
//
// A public-key file is two lines: an untrusted comment and the base64 of "Ed", the 8-byte
// key id and the 32-byte Ed25519 key. A signature file is four: an untrusted comment; the
// base64 of the algorithm ("Ed" signs the file itself, "ED" its BLAKE2b-512 hash), the key
// id and the 64-byte signature; "trusted comment: " and its text; the base64 of a second
// signature over the first signature followed by the trusted comment's text, so the
// comment cannot be swapped either.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::updater {

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;  // "ED": the signature covers the file's BLAKE2b-512 hash
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// Strict standard base64 (padding as needed); surrounding white space is ignored.
Result<std::vector<std::uint8_t>> decode_base64(std::string_view text);

// The key id as minisign prints it: 16 upper-case hex digits.
std::string key_id_text(const KeyId& id);

Result<PublicKey> parse_public_key_file(std::string_view text);
// The form the configuration holds: the base64 of the public-key file.
Result<PublicKey> decode_public_key(std::string_view base64_of_file);

Result<Signature> parse_signature_file(std::string_view text);
// The form update manifests carry: the base64 of the signature file.
Result<Signature> decode_signature(std::string_view base64_of_file);

// Whether `signature` claims to come from `key`; cheap, so it can be asked before the
// signed file is fetched.
Status check_key_id(const PublicKey& key, const Signature& signature);

// Succeeds only when `signature` was made by `key` over exactly `data`, trusted comment
// included.
Status verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data);

}  // namespace zorv::updater
