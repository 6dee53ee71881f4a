#pragma once
// Which runs a page or the statistics look at. Every member is optional and an absent
// one selects everything, so the default filter passes every run. The frontend sends it
// either as an object keyed by member name or as an array in member order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/json/record.hpp"
#include "core/json/value.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {

struct StatsFilter {
  std::vector<std::string> characters;
  std::optional<std::int32_t> ascension_min;
  std::optional<std::int32_t> ascension_max;
  std::vector<std::string> game_mode;
  std::optional<std::string> player_count;  // "solo", "multi"; any other text tests nothing
  std::vector<std::string> results;         // "win", "loss", "abandon"
  std::optional<std::uint64_t> date_from;   // seconds since 1970, inclusive
  std::optional<std::uint64_t> date_to;     // inclusive
  std::optional<std::string> last_act;      // empty tests nothing
  std::vector<std::string> build_versions;

  friend bool operator==(const StatsFilter&, const StatsFilter&) = default;
};
constexpr auto describe(json::Tag<StatsFilter>) {
  using F = StatsFilter;
  constexpr unsigned d = json::defaulted;
  return json::record<F>(
      "StatsFilter", json::field("characters", &F::characters, d),
      json::field("ascension_min", &F::ascension_min), json::field("ascension_max", &F::ascension_max),
      json::field("game_mode", &F::game_mode, d), json::field("player_count", &F::player_count),
      json::field("results", &F::results, d), json::field("date_from", &F::date_from),
      json::field("date_to", &F::date_to), json::field("last_act", &F::last_act),
      json::field("build_versions", &F::build_versions, d));
}

// The "filter" argument's raw value (nullptr when the key is absent or null) as a filter:
// none for no value, else the filter, else the JSON reader's message (for example
// "invalid type: string \"x\", expected struct StatsFilter") for the dispatcher to wrap.
Result<std::optional<StatsFilter>> read_stats_filter(const json::Value* value);

// Whether `summary` passes every test of `filter`.
bool run_passes(const StatsFilter& filter, const RunSummary& summary);

// The runs that pass, as two lists of equal length where entry i of each describes the
// same run: the run key with its (shared, immutable) run file, and a copy of its summary.
// Kept in the order of `runs`.
struct FilteredRuns {
  std::vector<std::pair<std::uint64_t, std::shared_ptr<const runfile::RunFile>>> runs;
  std::vector<RunSummary> summaries;
};
FilteredRuns filtered_runs(std::span<const CachedRun> runs, const StatsFilter& filter);

// The same over any range of CachedRun (the cache's map, for example: pass a projection
// that yields the CachedRun of each element).
template <class Range, class Project>
FilteredRuns filtered_runs(const Range& range, const StatsFilter& filter, Project project) {
  FilteredRuns out;
  for (const auto& element : range) {
    const CachedRun& cached = project(element);
    if (!run_passes(filter, cached.summary)) continue;
    out.runs.emplace_back(cached.summary.timestamp, cached.run);
    out.summaries.push_back(cached.summary);
  }
  return out;
}

}  // namespace zorv::cache
