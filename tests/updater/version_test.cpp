/*
 * Checks how release versions are parsed and ordered, using semantic-version rules. The helper
 * turns text into a version for the comparison tests, while the rejection test calls the parser
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/updater/version.hpp"

namespace zorv::updater {
namespace {

context::SemVer v(const std::string& text) {
  auto parsed = parse_release_version(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  // EXPECT doesn't stop the test, so a failed parse goes on with a default version instead of
  // throwing.
  return parsed.value_or(context::SemVer{});
}

TEST(UpdateVersion, AscendingChainOrdersEveryPair) {
  // Each entry is newer than every one before it.
  const std::vector<std::string> chain{"0.9.99",      "0.72.3-alpha",  "0.72.3-alpha.1", "0.72.3-alpha.beta",
                                       "0.72.3-beta", "0.72.3-beta.2", "0.72.3-beta.11", "0.72.3-rc.1",
                                       "0.72.3",      "0.72.4",        "0.72.10",        "0.100.0",
                                       "1.0.0-0",     "1.0.0",         "2.0.0",          "10.0.0"};
  for (std::size_t i = 0; i < chain.size(); ++i) {
    for (std::size_t j = 0; j < chain.size(); ++j) {
      // The positions give the expected order, so each pair is checked both ways and each entry
      // against itself, 256 comparisons for 16 entries. "beta.2" before "beta.11" shows that
      // numeric parts compare as numbers.
      const auto expected = i <=> j;
      EXPECT_EQ(compare_versions(v(chain[i]), v(chain[j])), expected) << chain[i] << " vs " << chain[j];
    }
  }
}

TEST(UpdateVersion, BuildMetadataAndPrefixDoNotCount) {
  EXPECT_EQ(compare_versions(v("1.2.3+build.5"), v("1.2.3")), std::strong_ordering::equal);
  // Only the part after "+" is ignored; "rc.1" still counts.
  EXPECT_EQ(compare_versions(v("1.2.3-rc.1+a"), v("1.2.3-rc.1+b")), std::strong_ordering::equal);
  EXPECT_EQ(compare_versions(v("v1.2.3"), v("1.2.3")), std::strong_ordering::equal);
}

TEST(UpdateVersion, RejectsWhatIsNoVersion) {
  // Mostly near misses: a leading zero, an empty suffix after "-" or "+", a second "v".
  for (const char* text : {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3+", "vv1.2.3", " 1.2.3", "latest"})
    EXPECT_FALSE(parse_release_version(text).has_value()) << text;
}

}  // namespace
}  // namespace zorv::updater
