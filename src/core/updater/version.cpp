/*
 * Orders two versions for the update check and parses the version texts it compares. Numbers
 * decide first; only when all three are equal are the pre-releases split at their dots and
 * compared pairwise, the first difference deciding.
 */
#include "core/updater/version.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace zorv::updater {
namespace {

std::vector<std::string_view> split_identifiers(std::string_view pre) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t dot = pre.find('.', start);
    // For the last part dot is npos, and substr cuts the oversized count down to the rest of the
    // text. "beta.1" gives "beta" and "1".
    parts.push_back(pre.substr(start, dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

std::optional<std::uint64_t> numeric(std::string_view id) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
  // The whole identifier has to be digits: for "1a" parsing stops at the "a", so it counts as a
  // word.
  if (id.empty() || ec != std::errc() || end != id.data() + id.size()) return std::nullopt;
  return value;
}

std::strong_ordering compare_identifier(std::string_view a, std::string_view b) {
  auto na = numeric(a);
  auto nb = numeric(b);
  // By value, so beta.2 ranks below beta.11, which a comparison by bytes would reverse.
  if (na && nb) return *na <=> *nb;
  if (na) return std::strong_ordering::less;
  if (nb) return std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

std::strong_ordering compare_pre_release(std::string_view a, std::string_view b) {
  // A release ranks above any of its pre-releases.
  if (a.empty() || b.empty())
    return a.empty() == b.empty() ? std::strong_ordering::equal
           : a.empty()            ? std::strong_ordering::greater
                                  : std::strong_ordering::less;
  auto ia = split_identifiers(a);
  auto ib = split_identifiers(b);
  for (std::size_t i = 0; i < std::min(ia.size(), ib.size()); ++i)
    if (auto c = compare_identifier(ia[i], ib[i]); c != 0) return c;
  // All shared parts are equal here, so "beta" against "beta.1" compares 1 with 2 and ranks lower.
  return ia.size() <=> ib.size();
}

}  // namespace

std::strong_ordering compare_versions(const context::SemVer& a, const context::SemVer& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  return compare_pre_release(a.pre, b.pre);
}

std::optional<context::SemVer> parse_release_version(std::string_view text) {
  if (text.starts_with('v')) text.remove_prefix(1);
  return context::parse_semver(text);
}

}  // namespace zorv::updater
