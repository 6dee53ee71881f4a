#pragma once
// The run list answers, computed on copies of the cache with no lock held (except
// runs_with_relic, whose walk the caller runs under the read lock). The cache wraps these
// with its locks and the check for a configuration.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/cache/stats_filter.hpp"
#include "core/json/record.hpp"

namespace zorv::cache {

// The values the run filter bar offers, found among all cached runs.
struct FilterOptions {
  std::vector<std::string> characters;      // ascending byte order, no empty text
  std::vector<std::int32_t> ascensions;     // ascending
  std::vector<std::string> acts;            // ascending byte order, no empty text
  std::vector<std::string> build_versions;  // newest version first, no empty text

  friend bool operator==(const FilterOptions&, const FilterOptions&) = default;
};
constexpr auto describe(json::Tag<FilterOptions>) {
  using O = FilterOptions;
  return json::record<O>("FilterOptions", json::field("characters", &O::characters),
                         json::field("ascensions", &O::ascensions), json::field("acts", &O::acts),
                         json::field("build_versions", &O::build_versions));
}

struct RunsPage {
  std::vector<RunSummary> runs;  // the runs that pass, newest first, first clears marked
  std::uint64_t total = 0;       // all cached runs, whatever the filter
  FilterOptions filter_options;

  friend bool operator==(const RunsPage&, const RunsPage&) = default;
};
constexpr auto describe(json::Tag<RunsPage>) {
  return json::record<RunsPage>("RunsPage", json::field("runs", &RunsPage::runs),
                                json::field("total", &RunsPage::total),
                                json::field("filter_options", &RunsPage::filter_options));
}

// The newest-first order of the cache's summaries: by timestamp, largest first, stable.
void sort_newest_first(std::vector<RunSummary>& summaries);

// `build_versions` texts, newest first by the numbers they carry ("v" prefix and
// non-numeric parts ignored); texts with equal numbers keep ascending byte order.
void sort_versions_newest_first(std::vector<std::string>& versions);

// `summaries` is the cache's list, newest first (a copy from sorted_summaries).
FilterOptions filter_options(std::span<const RunSummary> summaries);

// The timestamps of each (character, ascension, player count) group's oldest won run.
std::vector<std::uint64_t> first_clear_timestamps(std::span<const RunSummary> summaries);

// The run history page from the cache's list (newest first); the default filter passes all.
RunsPage runs_page(std::vector<RunSummary> summaries, const StatsFilter& filter);

// The summaries of the runs in which any player holds a relic with exactly this id,
// each run once, newest first.
std::vector<RunSummary> runs_with_relic(std::span<const CachedRun> runs, std::string_view relic_id);

// Whether any player of the run holds a relic with exactly this id: the test of
// runs_with_relic, for callers that walk the cache's map themselves (then
// sort_newest_first the summaries they collect).
bool holds_relic(const runfile::RunFile& run, std::string_view relic_id);

}  // namespace zorv::cache
