// The table compiled into the program against the frontend build it was made from.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "core/context/asset_table.hpp"

namespace zorv::context {
namespace {

// Maps each file to its bytes under a key in the table's form, so assets/a.js below the root
// becomes "/assets/a.js". It reads the folder with the standard library alone, so the comparison
// doesn't lean on the generator's own reader.
std::map<std::string, std::vector<std::uint8_t>> read_dist_folder() {
  namespace fs = std::filesystem;
  const fs::path root(ZORV_DIST_DIR);
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    // The recursive walk also yields folders, which have no entry in the table.
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    // generic_string() gives forward slashes on every platform, as the keys need.
    files["/" + item.path().lexically_relative(root).generic_string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

std::string script_source(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, bytes.data(), bytes.size());
  // The length macro counts the terminating NUL, 45 bytes for a 32-byte digest, so b64 can be
  // appended as a C string below.
  char b64[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return std::string("'sha256-") + b64 + "'";
}

std::string capitals(std::string s) {
  // The parameter is unsigned char because std::toupper is undefined for negative values, which a
  // plain char may hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

TEST(EmbeddedAssets, TableHoldsTheDistFolderByteForByte) {
  const auto files = read_dist_folder();
  const AssetTable& table = embedded_asset_table();
  ASSERT_TRUE(files.count("/index.html"));
  // The set comparison below would hide a repeated path; the count would not.
  EXPECT_EQ(table.index.entry_count, files.size());

  std::set<std::string> iterated;
  asset_iter(table, [&](std::string_view path, std::span<const std::uint8_t> stored) {
    // This holds for empty files too, since even an empty brotli stream takes one byte.
    EXPECT_FALSE(stored.empty()) << path;
    iterated.emplace(path);
  });
  std::set<std::string> on_disk;
  for (const auto& [path, bytes] : files) on_disk.insert(path);
  EXPECT_EQ(iterated, on_disk);

  for (const auto& [path, bytes] : files) {
    const auto got = asset_get(table, path);
    ASSERT_TRUE(got.has_value()) << path;
    EXPECT_TRUE(*got == bytes) << path << " differs from the dist folder";
  }
}

TEST(EmbeddedAssets, OneScriptSourcePerScriptInPathOrder) {
  const auto files = read_dist_folder();
  std::vector<std::string> scripts;
  for (const auto& [path, bytes] : files) {
    if (path.ends_with(".js")) scripts.push_back(path);
  }
  // Compares the capitals first and falls back to byte order on a tie: "/a.js" and "/A.js" have
  // equal capitals, so "/A.js" goes first.
  std::stable_sort(scripts.begin(), scripts.end(), [](const std::string& a, const std::string& b) {
    const auto ca = capitals(a), cb = capitals(b);
    return ca != cb ? ca < cb : a < b;
  });
  std::vector<std::string> expected;
  for (const auto& path : scripts) expected.push_back(script_source(files.at(path)));

  std::vector<std::string> actual;
  for (const auto& source : asset_script_hashes(embedded_asset_table(), "/index.html")) {
    EXPECT_EQ(source.kind, ScriptSource::Kind::Script);
    EXPECT_EQ(source.text.size(), 53u);
    actual.emplace_back(source.text);
  }
  // Comparing vectors checks the order as well as the contents.
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace zorv::context
