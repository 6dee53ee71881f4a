/*
 * Tests how a requested path becomes an asset with a body and a media type. Each request goes
 * through decoding, an exact lookup and a chain of fallbacks that ends at the page, and the type
 * is then found from the body's signature or the path's ending. The tables are built in memory
 * from a small made-up site, and some entries are damaged before loading to show that the chain
 * carries on past them. The helpers for signatures, percent-decoding, path faults and UTF-8 repair
 * are tested on their own at the end.
 */
#include "core/context/asset_resolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "asset_test_support.hpp"
#include "core/context/media_type.hpp"
#include "core/context/url_path.hpp"
#include "core/util/utf8.hpp"

namespace zorv::context {
namespace {

using assetgen::LoadedTable;
using assetgen::SourceFile;
using testing::build_or_die;
using testing::bytes_of;
using testing::kPngSignature;

// The leading doctype matters: it is the signature that makes the page "text/html" whatever path
// was asked for.
const std::string kPage = "<!doctype html>\n<html lang=\"en\"><body><div id=\"root\"></div></body></html>\n";

// Nearly every entry serves a case below, such as a PNG under a .jpg name, an empty file, or names
// holding "%" and non-ASCII letters. The icon's bytes need an explicit length of 6, since a plain
// literal would end at its first NUL.
std::vector<SourceFile> site() {
  return {
      {"/index.html", bytes_of(kPage)},
      {"/assets/index-Ab12.js", bytes_of("console.log(1);\n")},
      {"/assets/style.css", bytes_of("body{margin:0}")},
      {"/assets/sidebar-bg-Q8x.jpg", bytes_of(kPngSignature + "png data under a jpg name")},
      {"/characters/banner_silent.png", bytes_of(kPngSignature + "banner")},
      {"/images/relics/.gitkeep", {}},
      {"/about.html", bytes_of("<p>about</p>")},
      {"/docs/index.html", bytes_of("<p>docs</p>")},
      {"/report.json.html", bytes_of("<p>report</p>")},
      {"/data/eng.json", bytes_of("{\"a\":1}")},
      {"/logo.svg", bytes_of("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")},
      {"/pretend.svg", bytes_of(kPngSignature)},
      {"/favicon.ico", bytes_of(std::string("\0\0\1\0\1\0", 6))},
      {"/notes.md", bytes_of("# notes")},
      {"/\xC3\xBC.js", bytes_of("u-umlaut")},
      {"/\xEF\xBF\xBD.js", bytes_of("replacement")},
      {"/100%.js", bytes_of("percent")},
  };
}

// A request as it comes in, the key of the entry that must answer it, and the media type expected
// with it.
struct Case {
  std::string request;
  std::string key;
  std::string mime;
};

TEST(AssetResolver, AnswersRequestsWithTheirEntryOrAFallback) {
  LoadedTable loaded(build_or_die(site()));
  // "/docs/" loses one slash, finds neither "/docs" nor "/docs.html", and is answered by
  // "/docs/index.html". With two slashes at the end one remains, so no key fits and the page
  // answers. "/report.json" is served from an HTML fragment without a signature, so the ending
  // asked for decides; the missing script gets the page, whose signature decides instead.
  const std::vector<Case> cases{
      // the page itself
      {"", "/index.html", "text/html"},
      {"/", "/index.html", "text/html"},
      {"//", "/index.html", "text/html"},
      // exact keys, one trailing "/" tolerated, letter case exact
      {"/assets/index-Ab12.js", "/assets/index-Ab12.js", "text/javascript"},
      {"/assets/index-Ab12.js/", "/assets/index-Ab12.js", "text/javascript"},
      {"/assets/index-Ab12.js//", "/index.html", "text/html"},
      {"/ASSETS/INDEX-AB12.JS", "/index.html", "text/html"},
      {"assets/style.css", "/assets/style.css", "text/css"},
      {"/data/eng.json", "/data/eng.json", "application/json"},
      // the fallback chain: + ".html", + "/index.html", then the page
      {"/about", "/about.html", "text/html"},
      {"/docs", "/docs/index.html", "text/html"},
      {"/docs/", "/docs/index.html", "text/html"},
      {"/stats", "/index.html", "text/html"},
      {"/images/relics/relic_1.png", "/index.html", "text/html"},
      {"/assets/missing-Zz.js", "/index.html", "text/html"},
      {"/assets/../about", "/index.html", "text/html"},  // ".." is not resolved
      // the type follows the requested path, not the entry that answered
      {"/report.json", "/report.json.html", "application/json"},
      // percent-decoding, with invalid UTF-8 replaced
      {"/characters/banner%5Fsilent.png", "/characters/banner_silent.png", "image/png"},
      {"/characters/banner%5fsilent.png", "/characters/banner_silent.png", "image/png"},
      {"/%C3%BC.js", "/\xC3\xBC.js", "text/javascript"},
      {"/%FF.js", "/\xEF\xBF\xBD.js", "text/javascript"},
      {"/%C3.js", "/\xEF\xBF\xBD.js", "text/javascript"},
      {"/100%.js", "/100%.js", "text/javascript"},
      // "\" separates like "/"
      {"/assets\\style.css", "/assets/style.css", "text/css"},
      {"/assets\\/index-Ab12.js", "/index.html", "text/html"},  // empty parts are kept, not merged
      {"\\assets\\index-Ab12.js", "/index.html", "text/html"},  // only a "/" in front is dropped
      // signatures win over endings, except for ".svg"
      {"/assets/sidebar-bg-Q8x.jpg", "/assets/sidebar-bg-Q8x.jpg", "image/png"},
      {"/logo.svg", "/logo.svg", "image/svg+xml"},
      {"/pretend.svg", "/pretend.svg", "image/svg+xml"},
      {"/favicon.ico", "/favicon.ico", "image/vnd.microsoft.icon"},
      {"/notes.md", "/notes.md", "text/html"},
      {"/images/relics/.gitkeep", "/images/relics/.gitkeep", "text/html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("request \"" + c.request + "\"");
    auto served = resolve_asset_request(loaded.table(), c.request);
    ASSERT_TRUE(served.ok()) << served.error();
    EXPECT_EQ(served->key, c.key);
    EXPECT_EQ(served->mime, c.mime);
    // The body is compared with the source bytes of the expected key, which shows that storing and
    // loading an entry gives back its exact content.
    const auto files = site();
    const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.path == c.key; });
    ASSERT_NE(file, files.end());
    EXPECT_EQ(served->body, file->bytes);
  }
}

// An empty file is a valid answer, not a miss: falling back to the page would give a body that is
// not empty.
TEST(AssetResolver, EmptyPlaceholderHasAnEmptyBody) {
  LoadedTable loaded(build_or_die(site()));
  auto served = resolve_asset_request(loaded.table(), "/images/relics/.gitkeep");
  ASSERT_TRUE(served.ok());
  EXPECT_TRUE(served->body.empty());
}

TEST(AssetResolver, DamagedEntryFallsThroughToTheNextStep) {
  std::vector<SourceFile> files = site();
  files.push_back({"/help.html", bytes_of("<p>help, damaged below</p>")});
  files.push_back({"/help/index.html", bytes_of("<p>help</p>")});
  auto built = build_or_die(files);
  for (auto& e : built.entries) {
    // Losing a single stored byte is enough to make an entry unusable. This has to happen before
    // the table is loaded, because the built entries are moved into it.
    if (e.path == "/help.html" || e.path == "/assets/index-Ab12.js") e.stored.resize(e.stored.size() - 1);
  }
  LoadedTable loaded(std::move(built));
  // The exact key is absent and "/help.html" is damaged, so the next step, "/help/index.html",
  // answers.
  auto help = resolve_asset_request(loaded.table(), "/help");
  ASSERT_TRUE(help.ok());
  EXPECT_EQ(help->key, "/help/index.html");
  // Here the damaged entry is the exact match, and no fallback name exists for it, so the request
  // ends at the page.
  auto script = resolve_asset_request(loaded.table(), "/assets/index-Ab12.js");
  ASSERT_TRUE(script.ok());
  EXPECT_EQ(script->key, "/index.html");
  EXPECT_EQ(script->mime, "text/html");  // the page's own signature, not the ".js" asked for
}

TEST(AssetResolver, FailsOnlyWhenThePageItselfCannotBeServed) {
  // A table without a page still serves the keys it has; only a request that gets to the end of
  // the chain fails, and the error names the path asked for.
  LoadedTable without_page(build_or_die({{"/assets/a.js", bytes_of("a")}}));
  EXPECT_TRUE(resolve_asset_request(without_page.table(), "/assets/a.js").ok());
  auto missing = resolve_asset_request(without_page.table(), "/stats");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "asset not found: /stats");

  auto built = build_or_die(site());
  for (auto& e : built.entries) {
    // Two bytes that do not restore the page, so the entry is present but cannot be served.
    if (e.path == "/index.html") e.stored.assign({0x1b, 0x00});
  }
  LoadedTable damaged_page(std::move(built));
  EXPECT_FALSE(resolve_asset_request(damaged_page.table(), "/").ok());
  // "/about" is answered by "/about.html" before the damaged page is ever needed.
  EXPECT_TRUE(resolve_asset_request(damaged_page.table(), "/about").ok());
}

// Leading white space and a byte order mark are skipped before a page is recognised, and letter
// case does not count. The WebP sample holds NULs, so its 16 bytes are given by length: 4 for
// "RIFF", 4 for the size and 8 for the rest. "RIFF" alone is not enough, as the AVI text below
// shows.
TEST(MediaType, SignaturesOfCommonBinaryFormats) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {kPngSignature, "image/png"},
      {"\xFF\xD8\xFF\xE0", "image/jpeg"},
      {"GIF89a..", "image/gif"},
      {std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "image/webp"},
      {"wOF2....", "font/woff2"},
      {"  \n<!DOCTYPE HTML>", "text/html"},
      {"\xEF\xBB\xBF<html>", "text/html"},
      {"<html lang=\"en\">", "text/html"},
  };
  for (const auto& [body, type] : cases) {
    const auto sniffed = sniff_media_type(bytes_of(body));
    ASSERT_TRUE(sniffed.has_value()) << type;
    EXPECT_EQ(*sniffed, type);
  }
  // Text has no signature, and a tag that merely begins like "html" is not a page.
  for (std::string_view text : {"", "console.log(1)", "body{}", "<htmlish>", "<p>x</p>", "RIFF....AVI "}) {
    EXPECT_FALSE(sniff_media_type(bytes_of(text)).has_value()) << text;
  }
}

// An escape needs two hex digits of either case. In "%zz%41" the broken one stays as text and
// decoding goes on behind it, so "%41" still becomes "A".
TEST(UrlPath, PercentDecodingLeavesBrokenEscapesAlone) {
  EXPECT_EQ(percent_decode("a%20b%2fc"), "a b/c");
  EXPECT_EQ(percent_decode("%"), "%");
  EXPECT_EQ(percent_decode("%4"), "%4");
  EXPECT_EQ(percent_decode("%zz%41"), "%zzA");
}

// An empty result means that the path has no fault. UTF-8 is judged after decoding, so escaped and
// raw bytes are treated alike: "%C3%28" fails because the byte after the lead is no continuation
// byte.
TEST(UrlPath, RequestPathFaultsSayWhatIsWrong) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"/", std::nullopt},
      {"/assets/index-Ab12.js", std::nullopt},
      {"/%C3%BC.js", std::nullopt},  // an escaped two-byte letter
      {"/\xC3\xBC.js", std::nullopt},
      {"/\xF0\x9F\x83\x8F", std::nullopt},
      {"/100%.js", std::nullopt},  // a "%" that escapes nothing stays a "%"
      {"/%0", std::nullopt},
      {"/%00", "path holds a NUL escape"},
      {"/index.html%00.png", "path holds a NUL escape"},
      {"/%2500", std::nullopt},  // decoded once: "%00" is text, not a NUL
      {std::string("/a\0b", 4), "path holds a NUL byte"},
      {"/%00%FF", "path holds a NUL escape"},  // the NUL is named first
      {"/%FF.js", "path is not valid UTF-8"},
      {"/%C3.js", "path is not valid UTF-8"},  // a letter cut short
      {"/%C3%28", "path is not valid UTF-8"},
      {"/%C0%AF", "path is not valid UTF-8"},        // the overlong "/" of old traversal tricks
      {"/%ED%A0%80", "path is not valid UTF-8"},     // a surrogate
      {"/%F4%90%80%80", "path is not valid UTF-8"},  // above U+10FFFF
      {"/\xFF.js", "path is not valid UTF-8"},
  };
  for (const auto& [path, fault] : cases) {
    SCOPED_TRACE("path \"" + path + "\"");
    EXPECT_EQ(request_path_fault(path), fault);
  }
}

TEST(UrlPath, LossyUtf8ReplacesEachMaximalInvalidPart) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(utf8_lossy("caf\xC3\xA9 \xF0\x9F\x83\x8F"), "caf\xC3\xA9 \xF0\x9F\x83\x8F");
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(utf8_lossy("a\xFF" "b"), "a" + r + "b");
  // E2 82 is a valid beginning that was cut short and counts as one part. In ED A0 80 the second
  // byte may not follow the first, so each of the three bytes is replaced separately.
  EXPECT_EQ(utf8_lossy("\xE2\x82"), r);               // truncated three-byte form: one replacement
  EXPECT_EQ(utf8_lossy("\xF0\x9F\x83" "x"), r + "x");  // truncated four-byte form
  EXPECT_EQ(utf8_lossy("\xC0\xAF"), r + r);           // overlong: both bytes invalid
  EXPECT_EQ(utf8_lossy("\xED\xA0\x80"), r + r + r);   // surrogate
  EXPECT_EQ(utf8_lossy("\x80\x80"), r + r);
}

}  // namespace
}  // namespace zorv::context
