/*
 * Reads the optional run filter from JSON and tests summaries against it. Each criterion that is
 * unset lets every run through, and a run must satisfy all that are set.
 */
#include "core/cache/stats_filter.hpp"

#include <algorithm>
#include <string_view>

namespace zorv::cache {

namespace {

// An empty list selects everything.
bool listed(const std::vector<std::string>& list, std::string_view value) {
  return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

std::string_view result_text(runfile::RunResult result) {
  switch (result) {
    case runfile::RunResult::Win:
      return "win";
    case runfile::RunResult::Abandon:
      return "abandon";
    case runfile::RunResult::Loss:
      break;
  }
  // Shared by Loss and by a value outside the enumerators.
  return "loss";
}

// An unknown text filters nothing. A count of 0 is neither "solo" nor "multi".
bool player_count_passes(const std::optional<std::string>& wanted, std::uint64_t count) {
  if (!wanted) return true;
  if (*wanted == "solo") return count == 1;
  if (*wanted == "multi") return count >= 2;
  return true;
}

}  // namespace

// An absent or null value is a success holding no filter; only a value that cannot be read as a
// filter is an error.
Result<std::optional<StatsFilter>> read_stats_filter(const json::Value* value) {
  if (value == nullptr || value->is_null()) return std::optional<StatsFilter>{};
  auto filter = json::from_value<StatsFilter>(*value);
  if (!filter) return fail(filter.error());
  return std::optional<StatsFilter>{std::move(*filter)};
}

// The tests run in a fixed order and stop at the first failure.
bool run_passes(const StatsFilter& filter, const RunSummary& summary) {
  if (!listed(filter.characters, summary.character)) return false;
  // Both bounds are inclusive: 5 to 10 accepts 5 and 10, and a minimum above the maximum accepts
  // nothing.
  if (filter.ascension_min && summary.ascension < *filter.ascension_min) return false;
  if (filter.ascension_max && summary.ascension > *filter.ascension_max) return false;
  if (!listed(filter.game_mode, summary.game_mode)) return false;
  if (!player_count_passes(filter.player_count, summary.player_count)) return false;
  if (!listed(filter.results, result_text(summary.result))) return false;
  if (filter.date_from && summary.timestamp < *filter.date_from) return false;
  if (filter.date_to && summary.timestamp > *filter.date_to) return false;
  // An empty act text counts as unset.
  if (filter.last_act && !filter.last_act->empty() && summary.last_act != *filter.last_act) return false;
  return listed(filter.build_versions, summary.build_id);
}

FilteredRuns filtered_runs(std::span<const CachedRun> runs, const StatsFilter& filter) {
  // The explicit reference return type matters: without it the lambda would copy each CachedRun.
  return filtered_runs(runs, filter, [](const CachedRun& cached) -> const CachedRun& { return cached; });
}

}  // namespace zorv::cache
