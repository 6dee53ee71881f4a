// The run list answers: the page with its options and first clears, the version order,
// the runs that held a relic, and the run keys and options asked for on their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cache/commands.hpp"
#include "core/cache/run_cache.hpp"
#include "core/cache/run_queries.hpp"
#include "core/json/record.hpp"

namespace zorv::cache {
namespace {

// The timestamp doubles as the run's key throughout these tests. The result follows `win`, so a
// run made here is a win or a loss and is never abandoned. The first-clear flag is left untouched,
// which means any mark seen on a page was set by runs_page.
RunSummary run(std::uint64_t key, const char* character, std::int32_t ascension, std::uint64_t players, bool win,
               const char* last_act = "", const char* build = "") {
  RunSummary s;
  s.timestamp = key;
  s.character = character;
  s.ascension = ascension;
  s.player_count = players;
  s.win = win;
  s.result = win ? runfile::RunResult::Win : runfile::RunResult::Loss;
  s.last_act = last_act;
  s.build_id = build;
  return s;
}

// One comparison of the returned list checks both which runs are present and their order.
std::vector<std::uint64_t> keys(const std::vector<RunSummary>& list) {
  std::vector<std::uint64_t> out;
  for (const RunSummary& s : list) out.push_back(s.timestamp);
  return out;
}
// Keeps the page's order, so the expected marks are written newest first as well.
std::vector<std::uint64_t> first_clears(const RunsPage& page) {
  std::vector<std::uint64_t> out;
  for (const RunSummary& s : page.runs) {
    if (s.first_ascension_clear) out.push_back(s.timestamp);
  }
  return out;
}

// Newest first, as the cache hands its list over.
std::vector<RunSummary> cache_list() {
  // The group SILENT, ascension 3, one player holds 500, 200, 150 and 100. The run 150 is a loss,
  // so the oldest win there is 100. The runs 400 and 300 stand alone in their groups, and 50
  // brings an empty character, an ascension below zero and no players.
  return {
      run(500, "SILENT", 3, 1, true, "ACT.TWO", "v0.10.1"),
      run(400, "SILENT", 3, 2, true, "ACT.ONE", "beta"),  // another player count: its own group
      run(300, "IRONCLAD", 3, 1, true, "ACT.THREE", "0.9.3"),
      run(200, "SILENT", 3, 1, true, "ACT.TWO", "v0.9.3"),
      run(150, "SILENT", 3, 1, false, "", ""),
      run(100, "SILENT", 3, 1, true, "ACT.TWO", "v0.9.3"),
      run(50, "", -2, 0, false, "", ""),
  };
}

TEST(RunsPage, FirstClearsAreEachGroupsOldestWinOverAllRuns) {
  const RunsPage all = runs_page(cache_list(), StatsFilter{});
  EXPECT_EQ(keys(all.runs), (std::vector<std::uint64_t>{500, 400, 300, 200, 150, 100, 50}));
  // The runs 500 and 200 are wins too, but 100 is older in the same group and holds the mark
  // alone.
  EXPECT_EQ(first_clears(all), (std::vector<std::uint64_t>{400, 300, 100}));
  EXPECT_EQ(all.total, 7u);

  // Hiding the run 100 does not hand its mark to the run 200.
  StatsFilter later;
  // One above the key 100, so that run is hidden together with 50.
  later.date_from = 101;
  const RunsPage filtered = runs_page(cache_list(), later);
  EXPECT_EQ(keys(filtered.runs), (std::vector<std::uint64_t>{500, 400, 300, 200, 150}));
  EXPECT_EQ(first_clears(filtered), (std::vector<std::uint64_t>{400, 300}));
  // The total still counts the whole list: five runs are shown out of seven.
  EXPECT_EQ(filtered.total, 7u);
  EXPECT_EQ(filtered.filter_options, all.filter_options);

  // An older win arriving later takes the mark.
  std::vector<RunSummary> grown = cache_list();
  // Appending keeps the list newest first, because 10 is older than the last key, 50.
  grown.push_back(run(10, "SILENT", 3, 1, true));
  EXPECT_EQ(first_clears(runs_page(grown, StatsFilter{})), (std::vector<std::uint64_t>{400, 300, 10}));
}

TEST(RunsPage, OptionsDescribeAllRunsWhateverTheFilter) {
  StatsFilter none;
  // The list has five wins, yet the capitalised text matches none of them. That gives an empty
  // page without emptying the list behind it.
  none.results = {"Win"};
  const RunsPage page = runs_page(cache_list(), none);
  EXPECT_TRUE(page.runs.empty());
  EXPECT_EQ(page.total, 7u);
  // The empty character, act and build of the older runs add no option, while the ascension -2 of
  // the run 50 does. Texts are sorted by bytes, which puts ACT.THREE before ACT.TWO.
  EXPECT_EQ(page.filter_options.characters, (std::vector<std::string>{"IRONCLAD", "SILENT"}));
  EXPECT_EQ(page.filter_options.ascensions, (std::vector<std::int32_t>{-2, 3}));
  EXPECT_EQ(page.filter_options.acts, (std::vector<std::string>{"ACT.ONE", "ACT.THREE", "ACT.TWO"}));
  EXPECT_EQ(page.filter_options.build_versions, (std::vector<std::string>{"v0.10.1", "0.9.3", "v0.9.3", "beta"}));
  EXPECT_EQ(json::write_compact(page),
            R"({"runs":[],"total":7,"filter_options":{"characters":["IRONCLAD","SILENT"],"ascensions":[-2,3],)"
            R"("acts":["ACT.ONE","ACT.THREE","ACT.TWO"],"build_versions":["v0.10.1","0.9.3","v0.9.3","beta"]}})");
}

TEST(RunsPage, EmptyCache) {
  // With no runs each option is still written as an empty array, so a reader of the JSON finds the
  // same keys as on a full page.
  EXPECT_EQ(json::write_compact(runs_page({}, StatsFilter{})),
            R"({"runs":[],"total":0,"filter_options":{"characters":[],"ascensions":[],"acts":[],"build_versions":[]}})");
}

TEST(VersionOrder, NewestFirstByTheNumbersStableOnTies) {
  struct Case {
    // The input has to be in byte order already. The sort only keeps tied entries where they were,
    // so the expected order of ties such as "0.9.3" and "v0.9.3" depends on it.
    std::vector<std::string> byte_ordered;
    std::vector<std::string> expected;
  };
  // Each version is compared as its list of readable numbers. "v1.-1.5" becomes 1, 5 and beats
  // "v1.2a.4", which becomes 1, 4. "V2.0" keeps only the 0, and "vv3" keeps nothing, so it comes
  // last just as "beta" does.
  const Case cases[] = {
      {{"0.9.3", "beta", "v0.10.1", "v0.9.3"}, {"v0.10.1", "0.9.3", "v0.9.3", "beta"}},
      // Equal lists keep byte order; a longer list beats its prefix.
      {{"0.9", "1.2", "1.2.1", "1.2.beta", "v0.9"}, {"1.2.1", "1.2", "1.2.beta", "0.9", "v0.9"}},
      // Only a lowercase "v" is dropped, and only one; unreadable parts are skipped.
      {{"V2.0", "v1.-1.5", "v1.2a.4", "vv3"}, {"v1.-1.5", "v1.2a.4", "V2.0", "vv3"}},
      // "+7" reads as 7; a part beyond 64 bits is dropped; 10 beats 9 numerically.
      {{"1.+7", "1.18446744073709551616", "1.8", "10", "9"}, {"10", "9", "1.8", "1.+7", "1.18446744073709551616"}},
      {{"1..2", "1.2"}, {"1..2", "1.2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> versions = c.byte_ordered;
    sort_versions_newest_first(versions);
    EXPECT_EQ(versions, c.expected);
  }
}

TEST(RunQueries, SortNewestFirstComparesKeysAsUnsigned) {
  // The last key is 2^63. Read as signed, it and UINT64_MAX would be negative and would sort
  // behind 5 and 0.
  std::vector<RunSummary> list = {run(5, "A", 0, 1, false), run(UINT64_MAX, "B", 0, 1, false),
                                  run(0, "C", 0, 1, false), run(9223372036854775808u, "D", 0, 1, false)};
  sort_newest_first(list);
  EXPECT_EQ(keys(list), (std::vector<std::uint64_t>{UINT64_MAX, 9223372036854775808u, 5, 0}));
}

// Takes one inner list per player, so an empty outer list makes a run without players. The key is
// set in the summary only; the run file keeps its default start time.
CachedRun with_relics(std::uint64_t key, std::vector<std::vector<std::string>> relics_per_player) {
  auto file = std::make_shared<runfile::RunFile>();
  for (const auto& relics : relics_per_player) {
    runfile::Player& player = file->players.emplace_back();
    for (const std::string& id : relics) player.relics.push_back({id, std::nullopt});
  }
  return {file, run(key, "X", 0, relics_per_player.size(), false)};
}

TEST(RunQueries, RunsWithRelic) {
  // Map order is arbitrary, so the input is deliberately not newest first.
  const std::vector<CachedRun> cached = {
      with_relics(10, {{"RELIC.ANCHOR"}}),
      with_relics(30, {{"RELIC.BURNING_BLOOD"}, {"RELIC.ANCHOR", "RELIC.ANCHOR"}}),
      with_relics(20, {{"RELIC.VAJRA"}}),
      with_relics(40, {}),
      with_relics(25, {{"RELIC.ANCHOR"}, {"RELIC.ANCHOR"}}),
  };
  // The run 30 has the relic twice on its second player, and 25 has it on both players. Each is
  // listed once, so the search covers every player but yields runs, not relics.
  EXPECT_EQ(keys(runs_with_relic(cached, "RELIC.ANCHOR")), (std::vector<std::uint64_t>{30, 25, 10}));
  EXPECT_EQ(keys(runs_with_relic(cached, "RELIC.VAJRA")), (std::vector<std::uint64_t>{20}));
  // Ids are compared exactly: another case or a trailing space finds nothing, and an empty id does
  // not act as a wildcard.
  EXPECT_TRUE(runs_with_relic(cached, "relic.anchor").empty());
  EXPECT_TRUE(runs_with_relic(cached, "RELIC.ANCHOR ").empty());
  EXPECT_TRUE(runs_with_relic(cached, "").empty());
}

// A configured cache holding `summaries` (newest first, as populations store them).
void fill(RunCache& cache, const std::vector<RunSummary>& summaries) {
  cache.store_config(settings::AppConfig{});
  std::unordered_map<std::uint64_t, CachedRun> by_key;
  // emplace ignores a key that is already there. The summaries must therefore have distinct
  // timestamps, or the map would end up smaller than the list stored beside it.
  for (const RunSummary& s : summaries) by_key.emplace(s.timestamp, CachedRun{std::make_shared<runfile::RunFile>(), s});
  cache.replace_runs(std::move(by_key), summaries);
}

TEST(RunOrderCommands, KeysNewestFirstAsExactNumbersAndTheOptionsOfTheRunListPage) {
  RunCache cache;
  constexpr std::uint64_t kPastDoubles = (std::uint64_t{1} << 53) + 1;  // a double would round it
  fill(cache,
       {run(UINT64_MAX, "SILENT", 3, 1, true, "ACT.TWO", "v0.9.3"), run(kPastDoubles, "", 0, 1, false),
        run(1700000000, "IRONCLAD", -2, 2, false, "ACT.ONE", "v0.10.1"), run(0, "SILENT", 3, 1, false, "", "beta")});

  // From here on the local variable hides the keys() helper of the same name.
  auto keys = get_run_keys(cache);
  ASSERT_TRUE(keys.ok()) << keys.error();
  EXPECT_EQ(*keys, (std::vector<std::uint64_t>{UINT64_MAX, kPastDoubles, 1700000000, 0}));
  // A double would turn 9007199254740993 into 9007199254740992, so the keys have to be written
  // digit for digit as integers. Key 0 is an ordinary key and stays in the list.
  EXPECT_EQ(json::write_compact(*keys), "[18446744073709551615,9007199254740993,1700000000,0]");

  auto options = get_filter_options(cache);
  ASSERT_TRUE(options.ok()) << options.error();
  // Both commands must give the same options for the same cache, so a change to how options are
  // gathered has to reach both.
  EXPECT_EQ(*options, get_runs_page(cache, std::nullopt)->filter_options);
  EXPECT_EQ(json::write_compact(*options),
            R"({"characters":["IRONCLAD","SILENT"],"ascensions":[-2,0,3],"acts":["ACT.ONE","ACT.TWO"],)"
            R"("build_versions":["v0.10.1","v0.9.3","beta"]})");

  // Filling again replaces the earlier runs instead of adding to them. An empty but configured
  // cache answers with empty lists, not with an error.
  fill(cache, {});
  EXPECT_EQ(json::write_compact(*get_run_keys(cache)), "[]");
  EXPECT_EQ(json::write_compact(*get_filter_options(cache)),
            R"({"characters":[],"ascensions":[],"acts":[],"build_versions":[]})");
}

}  // namespace
}  // namespace zorv::cache
