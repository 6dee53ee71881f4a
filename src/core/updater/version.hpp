#pragma once
// Semantic-version precedence: which of two versions is newer.
#include <compare>
#include <optional>
#include <string_view>

#include "core/context/descriptor.hpp"

namespace zorv::updater {

// Major, minor and patch by number; a pre-release ranks below its release; pre-release
// identifiers compare one by one (numbers by value and below words, words by bytes, a
// shorter list below a longer one it begins); build metadata is ignored.
std::strong_ordering compare_versions(const context::SemVer& a, const context::SemVer& b);

// A version as release manifests write it: "1.2.3", "1.2.3-beta.1+build", and the same
// with a leading "v".
std::optional<context::SemVer> parse_release_version(std::string_view text);

}  // namespace zorv::updater
