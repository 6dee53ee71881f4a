/*
 * Builds an asset table in memory from a few sample files and checks what comes back out of it.
 * The table tests pass the files through build_or_die, wrap the result in a LoadedTable and query
 * it with the asset_ functions, so the generator and the lookup code are tested against each
 * other. The remaining tests call the generator's helpers directly: script hashing, path ordering,
 * folder reading and the emitting of C++ source.
 */
#include "core/context/asset_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "asset_test_support.hpp"
#include "cpp_literals.hpp"
#include "dist_reader.hpp"
#include "script_sources.hpp"
#include "table_emitter.hpp"

namespace zorv::context {
namespace {

using assetgen::LoadedTable;
using assetgen::SourceFile;
using testing::build_or_die;
using testing::bytes_of;

std::vector<SourceFile> sample_files() {
  std::string big;
  for (int i = 0; i < 2000; ++i) big += "export const v" + std::to_string(i) + " = " + std::to_string(i * i) + ";\n";
  return {
      {"/index.html", bytes_of("<!doctype html><html><body><div id=\"root\"></div></body></html>")},
      {"/assets/index-Ab12.js", bytes_of(big)},
      {"/assets/alpha-Zq.js", bytes_of("export const a = 1;\n")},
      {"/assets/Alpha-_q.js", bytes_of("export const A = 2;\n")},
      {"/assets/style.css", bytes_of("body{margin:0}")},
      {"/images/relics/.gitkeep", {}},
  };
}

TEST(AssetTable, GetReturnsEveryFileExactlyAndNothingForOtherPaths) {
  const auto files = sample_files();
  LoadedTable loaded(build_or_die(files));
  const auto& table = loaded.table();
  for (const auto& f : files) {
    auto got = asset_get(table, f.path);
    ASSERT_TRUE(got.has_value()) << f.path;
    EXPECT_EQ(*got, f.bytes) << f.path;
    ASSERT_NE(asset_find(table, f.path), nullptr);
    // The lookup must land on the entry with this very path, not just on some entry.
    EXPECT_EQ(asset_find(table, f.path)->path, f.path);
  }
  // Near misses of real keys: changed case, no leading slash, a trailing slash, a folder. The last
  // view is 18 long, one more than the 17 characters of the path, so its NUL belongs to the key
  // and a comparison that stopped at the NUL would wrongly match.
  for (std::string_view absent : std::initializer_list<std::string_view>{"/INDEX.HTML", "index.html", "/index.html/", "/assets/alpha-zq.js", "", "/",
                                  "/images/relics", std::string_view("/assets/style.css\0", 18)}) {
    EXPECT_EQ(asset_find(table, absent), nullptr) << absent;
    EXPECT_FALSE(asset_get(table, absent).has_value()) << absent;
  }
}

TEST(AssetTable, EntriesAreCompressedOneByOne) {
  const auto files = sample_files();
  const auto built = build_or_die(files);
  std::map<std::string, std::size_t> stored;
  // Keyed by path, so the checks don't depend on the order of built.entries.
  for (const auto& e : built.entries) stored[e.path] = e.stored.size();
  EXPECT_LT(stored.at("/assets/index-Ab12.js") * 5, files[1].bytes.size());  // text shrinks a lot
  EXPECT_EQ(stored.at("/images/relics/.gitkeep"), 1u);  // an empty brotli stream is one byte
}

TEST(AssetTable, IterVisitsEveryEntryInIndexOrderWithStoredBytes) {
  const auto built = build_or_die(sample_files());
  LoadedTable loaded(built);
  std::vector<std::string> paths;
  asset_iter(loaded.table(), [&](std::string_view path, std::span<const std::uint8_t> stored) {
    // A path is appended only at the end of each call, so paths.size() is the index of the current
    // entry: 0 on the first call, 1 on the second.
    const auto& entry = built.entries[paths.size()];
    EXPECT_EQ(path, entry.path);
    // With four iterators std::equal compares the lengths too, so a shortened span fails.
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), entry.stored.begin(), entry.stored.end())) << path;
    paths.emplace_back(path);
  });
  // Catches an iteration that ends early, which the checks inside the callback can't see.
  EXPECT_EQ(paths.size(), sample_files().size());
}

TEST(AssetTable, DamagedStoredBytesCountAsAbsent) {
  auto built = build_or_die(sample_files());
  // Returns a reference, so the edits below change built itself. The path must be one of the
  // sample files, because the search result is dereferenced straight away.
  auto entry = [&](std::string_view path) -> assetgen::BuiltEntry& {
    return *std::find_if(built.entries.begin(), built.entries.end(), [&](const auto& e) { return e.path == path; });
  };
  entry("/assets/index-Ab12.js").stored.resize(entry("/assets/index-Ab12.js").stored.size() / 2);  // cut short
  entry("/assets/style.css").stored.push_back(0x42);  // bytes after the end of the stream
  entry("/index.html").stored.assign({0xff, 0xff, 0xff, 0xff});  // not brotli at all
  // The damage has to be done before this move; entry() looks into built and must not be called
  // afterwards.
  LoadedTable loaded(std::move(built));
  EXPECT_FALSE(asset_get(loaded.table(), "/assets/index-Ab12.js").has_value());
  EXPECT_FALSE(asset_get(loaded.table(), "/assets/style.css").has_value());
  EXPECT_FALSE(asset_get(loaded.table(), "/index.html").has_value());
  // An undamaged neighbour still decodes, so damage stays confined to its own entry.
  EXPECT_TRUE(asset_get(loaded.table(), "/assets/alpha-Zq.js").has_value());
}

TEST(ScriptSources, AreTheBase64Sha256OfEachScript) {
  // Digests of "" and "abc" (FIPS 180-2 test vectors) in base64.
  EXPECT_EQ(assetgen::sha256_source({}), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(assetgen::sha256_source(bytes_of("abc")), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  // 8 characters for the opening quote and "sha256-", 44 for 32 bytes in padded base64, and 1 for
  // the closing quote.
  EXPECT_EQ(assetgen::sha256_source(bytes_of("abc")).size(), 53u);
}

TEST(ScriptSources, OneForEachScriptOrderedWithLettersAsCapitals) {
  std::vector<SourceFile> files = sample_files();
  files.push_back({"/assets/spa-_E5.js", bytes_of("1")});
  files.push_back({"/assets/spa-Chw.js", bytes_of("2")});
  files.push_back({"/assets/spa-NQ0.js", bytes_of("3")});
  // Not a script, so it must add no source: ten files go in and six sources come out.
  files.push_back({"/assets/data.json", bytes_of("{}")});
  LoadedTable loaded(build_or_die(files));

  std::map<std::string, std::string> source_of;
  for (const auto& f : files) source_of[f.path] = assetgen::sha256_source(f.bytes);
  // "_" (0x5f) sorts after the capitals; a lower-case letter sorts as its capital.
  const std::vector<std::string> expected_order{"/assets/alpha-Zq.js", "/assets/Alpha-_q.js", "/assets/index-Ab12.js",
                                                "/assets/spa-Chw.js",  "/assets/spa-NQ0.js",  "/assets/spa-_E5.js"};
  const auto sources = asset_script_hashes(loaded.table(), "/index.html");
  ASSERT_EQ(sources.size(), expected_order.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    EXPECT_EQ(sources[i].kind, ScriptSource::Kind::Script);
    // The scripts all have different contents, so a matching hash also tells which file stands at
    // this position.
    EXPECT_EQ(sources[i].text, source_of[expected_order[i]]) << "position " << i << " should be " << expected_order[i];
  }
  // No page has sources of its own: every page gets exactly the global list.
  EXPECT_EQ(asset_script_hashes(loaded.table(), "/other.html").size(), sources.size());
  EXPECT_EQ(loaded.table().page_sources.entry_count, 0u);
  EXPECT_EQ(loaded.table().page_sources.displacement_count, 0u);
}

TEST(ScriptSources, PathOrderIgnoresCaseOnlyForLetters) {
  // Plain byte order would give the opposite answer, as "B" (0x42) comes before "a" (0x61).
  EXPECT_TRUE(assetgen::script_path_less("/a.js", "/B.js"));
  EXPECT_TRUE(assetgen::script_path_less("/Z.js", "/_.js"));
  // "z" counts as "Z" (0x5a), which is below "_" (0x5f). Comparing raw bytes would put "_" before
  // "z" (0x7a) and return true.
  EXPECT_FALSE(assetgen::script_path_less("/_.js", "/z.js"));
  EXPECT_TRUE(assetgen::script_path_less("/A.js", "/a.js"));  // equal ignoring case: byte order decides
  EXPECT_FALSE(assetgen::script_path_less("/a.js", "/A.js"));
}

TEST(DistReader, TakesEveryFileBelowTheFolderWithSlashKeys) {
  auto files = assetgen::read_dist(std::string(ZORV_ASSET_FIXTURES) + "/dist");
  ASSERT_TRUE(files.ok()) << files.error();
  std::vector<std::string> keys;
  for (const auto& f : *files) keys.push_back(f.path);
  // Keys come back in plain byte order, so "Alpha" precedes "alpha" here, unlike in the script
  // order above.
  EXPECT_EQ(keys, (std::vector<std::string>{"/assets/Alpha-_q1.js", "/assets/alpha-Zq1.js", "/assets/beta-x.js",
                                            "/assets/index-Ab12cD.js", "/assets/index-St9le.css",
                                            "/assets/sidebar-bg-Q8x.jpg", "/characters/banner_silent.png",
                                            "/images/relics/.gitkeep", "/index.html", "/locales/eng.json"}));
  // Positions follow the key list just checked: 7 is .gitkeep, which is kept although it is empty,
  // and 2 is beta-x.js.
  EXPECT_TRUE(files->at(7).bytes.empty());
  EXPECT_EQ(testing::text_of(files->at(2).bytes), "export default {\"CARD.ABRASIVE\":\"Abrasive\"};\n");

  auto missing = assetgen::read_dist(std::string(ZORV_ASSET_FIXTURES) + "/no-such-folder");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("is not a folder"), std::string::npos);
}

TEST(TableEmitter, SameInputGivesTheSameSource) {
  // Both tables are built from scratch, so anything that varied between builds would show up in
  // the text.
  const auto a = assetgen::emit_table_cpp(build_or_die(sample_files()));
  const auto b = assetgen::emit_table_cpp(build_or_die(sample_files()));
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("const AssetTable& embedded_asset_table()"), std::string::npos);
}

// The input literal is split after \xff because a hex escape takes in every hex digit that follows
// and would swallow the "1".
TEST(TableEmitter, PathLiteralsEscapeEveryAwkwardByte) {
  // An octal escape of fixed width cannot run into a following digit.
  EXPECT_EQ(assetgen::cpp_string_view(std::string_view("a\"b\\c\xff" "1?\n", 9)),
            "std::string_view{\"a\\042b\\134c\\3771\\077\\012\", 9}");
}

}  // namespace
}  // namespace zorv::context
