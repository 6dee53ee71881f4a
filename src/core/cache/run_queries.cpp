/*
 * Derives the run list, its filter choices and the relic lookup from summaries or cached runs
 * passed in. runs_page ties most of it together: it collects choices and first clears from the
 * full list, then filters it. Sorted sets remove duplicates and fix the order of the choices, and
 * first_clear_timestamps relies on its input being newest first.
 */
#include "core/cache/run_queries.hpp"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace zorv::cache {

namespace {

// The numbers a version text carries: one leading lowercase "v" dropped, then every
// "."-separated part that reads as a number; the rest ("beta", "2a", "") says nothing.
std::vector<std::uint64_t> version_numbers(std::string_view text) {
  // For example "v1.10.2a" gives 1 and 10: the "v" goes, and "2a" is no number and is skipped.
  if (!text.empty() && text.front() == 'v') text.remove_prefix(1);
  std::vector<std::uint64_t> numbers;
  while (true) {
    const std::size_t dot = text.find('.');
    // Without a further dot, substr takes the whole rest, so the last part is read before the loop
    // ends.
    if (const auto number = parse_decimal_u64(text.substr(0, dot))) numbers.push_back(*number);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return numbers;
}

template <class T>
std::vector<T> to_vector(const std::set<T>& set) {
  return {set.begin(), set.end()};
}

}  // namespace

void sort_newest_first(std::vector<RunSummary>& summaries) {
  std::stable_sort(summaries.begin(), summaries.end(),
                   [](const RunSummary& a, const RunSummary& b) { return a.timestamp > b.timestamp; });
}

// Compares numbers, not text: "v0.10" carries {0, 10} and goes before "v0.9" with {0, 9}, although
// byte order would say otherwise.
void sort_versions_newest_first(std::vector<std::string>& versions) {
  std::vector<std::pair<std::vector<std::uint64_t>, std::string>> keyed;
  keyed.reserve(versions.size());
  // The text is moved only when the pair is built, after version_numbers has read it, whichever
  // argument is evaluated first.
  for (std::string& text : versions) keyed.emplace_back(version_numbers(text), std::move(text));
  // Lexicographic order ranks a prefix below its extensions, so reversing it puts the
  // larger number first and, on a shared prefix, the longer list first.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) versions[i] = std::move(keyed[i].second);
}

FilterOptions filter_options(std::span<const RunSummary> summaries) {
  std::set<std::string> characters;
  std::set<std::int32_t> ascensions;
  std::set<std::string> acts;
  std::set<std::string> versions;
  for (const RunSummary& s : summaries) {
    if (!s.character.empty()) characters.insert(s.character);
    // Has no emptiness test, unlike the texts: ascension 0 is a choice of its own.
    ascensions.insert(s.ascension);
    if (!s.last_act.empty()) acts.insert(s.last_act);
    if (!s.build_id.empty()) versions.insert(s.build_id);
  }
  FilterOptions options{to_vector(characters), to_vector(ascensions), to_vector(acts), to_vector(versions)};
  // The set hands them over in byte order, which decides among texts of equal numbers.
  sort_versions_newest_first(options.build_versions);
  return options;
}

// Walks from the oldest run to the newest, so the first win to enter a group is its oldest. Wins
// at 100 and 300 in the same group yield only 100. The result is oldest first.
std::vector<std::uint64_t> first_clear_timestamps(std::span<const RunSummary> summaries) {
  // The views point into the summaries' own texts, so those must stay unchanged during the walk.
  std::set<std::tuple<std::string_view, std::int32_t, std::uint64_t>> seen;
  std::vector<std::uint64_t> firsts;
  for (auto it = summaries.rbegin(); it != summaries.rend(); ++it) {
    if (!it->win) continue;
    if (seen.emplace(it->character, it->ascension, it->player_count).second) firsts.push_back(it->timestamp);
  }
  return firsts;
}

RunsPage runs_page(std::vector<RunSummary> summaries, const StatsFilter& filter) {
  RunsPage page;
  page.total = summaries.size();
  page.filter_options = filter_options(summaries);
  // Taken from the full list before filtering, so hiding the first clear does not mark a later win
  // instead. It must also precede the loop, which moves summaries out.
  const std::vector<std::uint64_t> firsts = first_clear_timestamps(summaries);
  const std::unordered_set<std::uint64_t> first_clears(firsts.begin(), firsts.end());
  for (RunSummary& s : summaries) {
    if (!run_passes(filter, s)) continue;
    s.first_ascension_clear = first_clears.contains(s.timestamp);
    page.runs.push_back(std::move(s));
  }
  return page;
}

bool holds_relic(const runfile::RunFile& run, std::string_view relic_id) {
  return std::any_of(run.players.begin(), run.players.end(), [&](const runfile::Player& player) {
    return std::any_of(player.relics.begin(), player.relics.end(),
                       [&](const runfile::PlayerRelic& relic) { return relic.id == relic_id; });
  });
}

std::vector<RunSummary> runs_with_relic(std::span<const CachedRun> runs, std::string_view relic_id) {
  std::vector<RunSummary> held;
  for (const CachedRun& cached : runs) {
    // An entry without a loaded run is skipped. The summary is copied because the caller's runs
    // stay in the cache.
    if (cached.run != nullptr && holds_relic(*cached.run, relic_id)) held.push_back(cached.summary);
  }
  sort_newest_first(held);
  return held;
}

}  // namespace zorv::cache
