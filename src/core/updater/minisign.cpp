/*
 * Decodes minisign key and signature files and checks downloaded data against them.
 * decode_public_key and decode_signature undo an outer base64 layer, then the parse functions
 * split the text into lines and decode the base64 inside into fixed-size fields. verify takes both
 * results and accepts only when the key ids agree, the signature matches the data, and the global
 * signature matches the signature plus its trusted comment. Decoding and verifying both go through
 * init_sodium before they use the library.
 */
#include "core/updater/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstdio>

namespace zorv::updater {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

bool init_sodium() {
  // sodium_init returns 0 the first time, 1 when already initialised and -1 on failure. The static
  // keeps the outcome, so a failure is not retried.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string_view trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The file's lines without their line ends; a last line end is optional.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // "a\nb\n" leaves nothing after the second pass and gives 2 lines. One more blank line would
    // count as a third, and the parsers, which expect exact line counts, would refuse the file.
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The exact size is what lets the parsers index the bytes and copy fields from fixed offsets
// without further checks.
Result<std::vector<std::uint8_t>> decode_sized(std::string_view line, std::size_t size, std::string_view what) {
  Result<std::vector<std::uint8_t>> bytes = decode_base64(line);
  if (!bytes) return fail(std::string(what) + " is not valid base64");
  if (bytes->size() != size)
    return fail(std::string(what) + " has " + std::to_string(bytes->size()) + " bytes, expected " +
                std::to_string(size));
  return bytes;
}

// Precondition: bytes holds at least offset + N bytes. The parsers establish this through
// decode_sized.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
}

Result<std::string> decode_file_text(std::string_view base64_of_file, std::string_view what) {
  Result<std::vector<std::uint8_t>> bytes = decode_base64(base64_of_file);
  if (!bytes) return fail(std::string(what) + " is not valid base64");
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace

Result<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  if (!init_sodium()) return fail("the cryptography library could not be initialised");
  text = trim(text);
  // Four characters yield at most 3 bytes, and the extra 3 cover an incomplete last group, so the
  // buffer cannot be too small: 8 characters get 9 bytes for at most 6.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // With no characters to ignore and no end pointer, a stray character or a line break inside the
  // text is an error; only the outer white space removed by trim is tolerated. This variant also
  // requires the "=" padding.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return fail("invalid base64");
  out.resize(length);
  return out;
}

std::string key_id_text(const KeyId& id) {
  // Minisign reads the 8 bytes as a little-endian number and prints it in hex without
  // leading zeros (as in its key files' comments), so a message names the id as the
  // user's own key file does.
  std::string text;
  char digits[3];
  // The bytes 34 12 followed by six zero bytes are walked backwards into "0000000000001234" and
  // come out as "1234".
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(*it));
    text += digits;
  }
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : text.substr(first);
}

Result<PublicKey> parse_public_key_file(std::string_view text) {
  std::vector<std::string_view> lines = split_lines(text);
  if (lines.size() != 2 || !lines[0].starts_with(kUntrustedPrefix))
    return fail("the update public key is not a minisign public key: expected an untrusted comment and a key line");
  // The 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the Ed25519 key, hence the
  // offsets 2 and 10 below.
  Result<std::vector<std::uint8_t>> bytes = decode_sized(lines[1], 42, "the update public key's key line");
  if (!bytes) return fail(bytes.error());
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd') return fail("the update public key is not an Ed25519 minisign key");
  PublicKey key;
  copy_into(key.key_id, *bytes, 2);
  copy_into(key.key, *bytes, 10);
  return key;
}

Result<PublicKey> decode_public_key(std::string_view base64_of_file) {
  // A blank setting would decode to zero bytes and then be reported as a malformed key file, so it
  // gets its own message first.
  if (trim(base64_of_file).empty()) return fail("no update public key is configured");
  Result<std::string> text = decode_file_text(base64_of_file, "the update public key");
  if (!text) return fail(text.error());
  return parse_public_key_file(*text);
}

Result<Signature> parse_signature_file(std::string_view text) {
  std::vector<std::string_view> lines = split_lines(text);
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix))
    return fail(
        "the update signature is not a minisign signature: expected an untrusted comment, a signature line, a trusted "
        "comment and a global signature line");
  // The 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature.
  Result<std::vector<std::uint8_t>> bytes = decode_sized(lines[1], 74, "the update signature's signature line");
  if (!bytes) return fail(bytes.error());
  Signature signature;
  const std::uint8_t a = (*bytes)[0];
  const std::uint8_t b = (*bytes)[1];
  if (a != 'E' || (b != 'd' && b != 'D'))
    return fail("the update signature uses an unsupported algorithm (only Ed25519 minisign signatures are accepted)");
  // "Ed" means the data itself was signed, "ED" that its hash was; verify chooses the message to
  // check by this flag.
  signature.prehashed = b == 'D';
  copy_into(signature.key_id, *bytes, 2);
  copy_into(signature.signature, *bytes, 10);
  // Only the prefix is cut. The global signature covers the rest of the comment, so trimming or
  // rewriting it further would make verify fail.
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  Result<std::vector<std::uint8_t>> global = decode_sized(lines[3], 64, "the update signature's global signature");
  if (!global) return fail(global.error());
  copy_into(signature.global_signature, *global, 0);
  return signature;
}

Result<Signature> decode_signature(std::string_view base64_of_file) {
  Result<std::string> text = decode_file_text(base64_of_file, "the update signature");
  if (!text) return fail(text.error());
  return parse_signature_file(*text);
}

Status check_key_id(const PublicKey& key, const Signature& signature) {
  // Comparing the ids first lets the message name both keys instead of reporting a mismatched
  // file. Equal ids prove nothing about the data; that is left to the signature checks in verify.
  if (signature.key_id == key.key_id) return ok_status();
  return fail("the update was signed with key " + key_id_text(signature.key_id) + ", but the updater trusts key " +
              key_id_text(key.key_id));
}

Status verify(const PublicKey& key, const Signature& signature, std::span<const std::uint8_t> data) {
  if (!init_sodium()) return fail("the cryptography library could not be initialised");
  if (Status same_key = check_key_id(key, signature); !same_key) return same_key;

  // Declared outside the branch because message may point into it until the signature check has
  // run.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
  std::span<const std::uint8_t> message = data;
  if (signature.prehashed) {
    // An unkeyed BLAKE2b hash at its maximum length of 64 bytes, which is what minisign signs in
    // prehashed mode; another length would give a different hash and never match.
    crypto_generichash(hash.data(), hash.size(), data.data(), data.size(), nullptr, 0);
    message = hash;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), message.data(), message.size(), key.key.data()) != 0)
    return fail("the update's signature does not match the downloaded file");

  // The global signature is made over the 64 signature bytes followed directly by the comment
  // text, so the order matters and nothing may be put between them.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) != 0)
    return fail("the update signature's trusted comment does not match its global signature");
  return ok_status();
}

}  // namespace zorv::updater
