// Verification against keys and signatures that Debian's minisign tool makes at test time.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <string>

#include "core/updater/minisign.hpp"
#include "minisign_tool.hpp"

namespace zorv::updater {
namespace {

using testing::base64;

// A view and not a copy: the string must outlive the span.
std::span<const std::uint8_t> bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Folds success and failure into one string, so a single comparison covers both and a failed one
// prints the reason.
template <class T>
std::string error_of(const Result<T>& result) {
  return result.ok() ? "(accepted)" : result.error();
}

// Replaces line `index` (0-based) of a file's text.
std::string with_line(const std::string& text, std::size_t index, const std::string& line) {
  // Copies the text line by line and ends when start reaches the size, just behind the last
  // newline, so the text must end with one. An index beyond the last line changes nothing.
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; start < text.size(); ++i) {
    const std::size_t end = text.find('\n', start);
    out += (i == index ? line : text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return out;
}

// Gives every test two fresh key pairs from the tool: key_ is the one checks trust by default, and
// other_ plays the foreign signer.
class Minisign : public ::testing::Test {
 protected:
  void SetUp() override {
    key_ = tool_.make_key("release");
    other_ = tool_.make_key("other");
    // A fatal failure in SetUp keeps the test body from running, so a missing tool is reported
    // once with its reason and not as a chain of odd signature errors.
    ASSERT_FALSE(key_.public_file.empty()) << "the minisign tool is needed (Debian package minisign)";
    ASSERT_FALSE(other_.public_file.empty());
  }

  // The verification's message, "(accepted)" when it passed.
  std::string check(const std::string& signature_file, const std::string& data, const testing::KeyPair* key = nullptr) {
    // Takes the same route as a configured updater: the key and the signature file both arrive in
    // base64 and are decoded before the verification. The first step that fails supplies the
    // message, so a test can tell which stage refused.
    auto public_key = decode_public_key((key != nullptr ? *key : key_).config_pubkey());
    if (!public_key) return public_key.error();
    auto signature = decode_signature(base64(signature_file));
    if (!signature) return signature.error();
    return error_of(verify(*public_key, *signature, bytes(data)));
  }

  testing::MinisignTool tool_;
  testing::KeyPair key_;
  testing::KeyPair other_;
  // 70,008 bytes, more than 64 KiB.
  const std::string package_ = std::string(70000, 'z') + "package\n";
};

TEST_F(Minisign, ConfigurationKeyHasTheDocumentedShape) {
  // The key file is a comment line and the key as 56 base64 characters; the setting holds
  // the whole file in base64 (its length follows the comment's, whose id has no leading zeros).
  const std::size_t newline = key_.public_file.find('\n');
  ASSERT_NE(newline, std::string::npos);
  // The length of the key line, counted from behind the first newline to the next line end. 56
  // base64 characters carry 42 bytes: two for the algorithm, eight for the key id and 32 for the
  // key.
  EXPECT_EQ(key_.public_file.find_first_of("\r\n", newline + 1) - (newline + 1), 56u);
  auto key = decode_public_key(key_.config_pubkey());
  ASSERT_TRUE(key.ok()) << key.error();
  // The comment line names the same id the key line carries.
  EXPECT_NE(key_.public_file.find("minisign public key " + key_id_text(key->key_id)), std::string::npos);
}

// The bytes are read from last to first: EF CD AB 89 67 45 23 F1 gives F123456789ABCDEF. With 01
// as the last byte the leading zero digit goes, which leaves 15 digits, and a lone 0A in the
// lowest place gives A.
TEST(MinisignKeyId, IsWrittenAsMinisignWritesItsKeyFilesComment) {
  // A little-endian number in upper-case hex without leading zeros.
  const std::pair<KeyId, std::string> cases[] = {
      {{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0xF1}, "F123456789ABCDEF"},
      {{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}, "123456789ABCDEF"},
      {{0x0A, 0, 0, 0, 0, 0, 0, 0}, "A"},
      {{0, 0, 0, 0, 0, 0, 0, 0}, "0"},
  };
  for (const auto& [id, text] : cases) {
    EXPECT_EQ(key_id_text(id), text);
  }
}

TEST_F(Minisign, AcceptsHashedAndLegacySignatures) {
  const std::string hashed = tool_.sign(key_, package_);
  // The last argument asks for the older form, which signs the data itself and not its hash. The
  // prehashed flag has to tell the two apart, since verify() needs to know what was signed.
  const std::string legacy = tool_.sign(key_, package_, true);
  ASSERT_FALSE(hashed.empty());
  ASSERT_FALSE(legacy.empty());
  EXPECT_TRUE(decode_signature(base64(hashed))->prehashed);
  EXPECT_FALSE(decode_signature(base64(legacy))->prehashed);
  for (const auto& signature : {hashed, legacy}) {
    EXPECT_EQ(check(signature, package_), "(accepted)");
  }
}

TEST_F(Minisign, RefusesTamperedDataAndComments) {
  for (bool legacy : {false, true}) {
    // Lines of a signature file, as with_line counts them: 0 the untrusted comment, 1 the
    // signature, 2 the trusted comment, 3 the global signature.
    const std::string signature = tool_.sign(key_, package_, legacy);
    std::string flipped = package_;
    // One changed bit with the length unchanged; the next case but one keeps all bytes and changes
    // only the length.
    flipped[1234] ^= 1;
    EXPECT_EQ(check(signature, flipped), "the update's signature does not match the downloaded file");
    EXPECT_EQ(check(signature, package_ + "x"), "the update's signature does not match the downloaded file");
    // The data still matches its own signature here, so the refusal has to come from the global
    // signature, which covers the trusted comment.
    EXPECT_EQ(check(with_line(signature, 2, "trusted comment: timestamp:0\tfile:other"), package_),
              "the update signature's trusted comment does not match its global signature");
    // The untrusted comment is not signed: changing it changes nothing.
    EXPECT_EQ(check(with_line(signature, 0, "untrusted comment: anything"), package_), "(accepted)");
  }
}

TEST_F(Minisign, RefusesAnotherKeysSignatureByItsId) {
  const std::string signature = tool_.sign(other_, package_);
  auto mine = decode_public_key(key_.config_pubkey());
  auto theirs = decode_public_key(other_.config_pubkey());
  ASSERT_TRUE(mine.ok() && theirs.ok());
  // The message names both ids, which shows that the ids are compared before the signature itself;
  // otherwise this would read as a mismatch of the file.
  EXPECT_EQ(check(signature, package_), "the update was signed with key " + key_id_text(theirs->key_id) +
                                            ", but the updater trusts key " + key_id_text(mine->key_id));
  EXPECT_EQ(check(signature, package_, &other_), "(accepted)");

  // Same id, other key: only the signature check can tell.
  std::string forged_file = other_.public_file;
  // Builds a key with the foreign key's bytes but the id of key_. The line is decoded, its id
  // overwritten, and the result encoded again.
  auto forged_line = decode_base64(forged_file.substr(forged_file.find('\n') + 1));
  ASSERT_TRUE(forged_line.ok());
  // The id starts behind the two algorithm bytes.
  std::copy(mine->key_id.begin(), mine->key_id.end(), forged_line->begin() + 2);
  // This function takes the file's plain text, while decode_public_key takes the whole file in
  // base64.
  auto forged = parse_public_key_file("untrusted comment: x\n" +
                                      base64(std::string(forged_line->begin(), forged_line->end())) + "\n");
  ASSERT_TRUE(forged.ok()) << forged.error();
  auto genuine = decode_signature(base64(tool_.sign(key_, package_)));
  ASSERT_TRUE(genuine.ok());
  // The ids agree now, so the check by id lets the signature through and the mismatch shows only
  // in the signature itself.
  EXPECT_EQ(error_of(verify(*forged, *genuine, bytes(package_))),
            "the update's signature does not match the downloaded file");
}

TEST_F(Minisign, RefusesMalformedKeysAndSignatures) {
  const std::string signature = tool_.sign(key_, package_);
  // The signature line is 100 base64 characters for 74 bytes: two for the algorithm, eight for the
  // key id and 64 for the signature.
  const std::string signature_line = signature.substr(signature.find('\n') + 1, 100);
  const std::string key_line = key_.public_file.substr(key_.public_file.find('\n') + 1);
  // Each entry spoils one layer and leaves those around it intact, so the message must come from
  // that layer. Replacing the first two characters of the signature line changes the algorithm
  // bytes but keeps the length and the base64 valid. The cut for missing lines searches with an
  // extra t, because the shorter text also occurs inside the untrusted comment of the first line.
  struct Case {
    const char* what;
    std::string error;
    const char* message_part;
  } cases[] = {
      {"empty key", error_of(decode_public_key(" ")), "no update public key is configured"},
      {"key not base64", error_of(decode_public_key("not base64!")), "update public key is not valid base64"},
      {"key line not base64", error_of(decode_public_key(base64("untrusted comment: x\nRWQ*notbase64*\n"))),
       "key line is not valid base64"},
      {"key line too short", error_of(decode_public_key(base64("untrusted comment: x\nRWQWPb0f\n"))),
       "has 6 bytes, expected 42"},
      {"key without comment", error_of(parse_public_key_file(key_line)), "not a minisign public key"},
      {"signature not base64", error_of(decode_signature("%%%")), "update signature is not valid base64"},
      {"signature line not base64", error_of(decode_signature(base64(with_line(signature, 1, "RUQ@@@")))),
       "signature line is not valid base64"},
      {"global signature not base64", error_of(decode_signature(base64(with_line(signature, 3, "!!")))),
       "global signature is not valid base64"},
      {"signature missing lines",
       error_of(decode_signature(base64(signature.substr(0, signature.find("trusted comment: t"))))),
       "not a minisign signature"},
      {"unknown algorithm",
       error_of(decode_signature(base64(with_line(signature, 1, "RX" + signature_line.substr(2))))),
       "unsupported algorithm"},
  };
  // Only a fragment is compared, and a case that was wrongly accepted fails as well, with
  // "(accepted)" printed beside its name.
  for (const auto& c : cases) EXPECT_NE(c.error.find(c.message_part), std::string::npos) << c.what << " -> " << c.error;
}

}  // namespace
}  // namespace zorv::updater
