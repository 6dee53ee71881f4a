// The statistics frame: the scalars, the streaks, which player and which map point entry a
// Steam id picks, the JSON form of the answer, and the command around it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/cache/run_cache.hpp"
#include "core/json/record.hpp"
#include "core/settings/config.hpp"
#include "core/stats/command.hpp"
#include "core/stats/compute.hpp"

namespace zorv::stats {
namespace {

using runfile::RunResult;

// The key goes into timestamp, the field that orders runs for the streaks. The win flag is derived
// from result so the two cannot disagree. Every other field, such as the character, keeps its
// default unless a test sets it afterwards.
cache::RunSummary summary(std::uint64_t key, RunResult result, std::uint64_t run_time = 0, std::int32_t ascension = 0) {
  cache::RunSummary s;
  s.timestamp = key;
  s.result = result;
  s.win = result == RunResult::Win;
  s.run_time = run_time;
  s.ascension = ascension;
  return s;
}

// With no run files and an empty Steam id, a test sees just the figures that come from summaries.
StatsSummary from_summaries(const std::vector<cache::RunSummary>& summaries) {
  return compute_statistics(summaries, {}, "");
}

// The whole text is compared, so a renamed, moved or dropped member fails here. It also pins the
// divisions by zero runs: the win rate is 0.0 and not NaN, which would be written as null.
TEST(StatsFrame, NoRunsGiveZerosAndEveryListEmptyInDeclaredOrder) {
  EXPECT_EQ(json::write_compact(compute_statistics({}, {}, "42")),
            R"({"total_runs":0,"total_wins":0,"total_losses":0,"total_abandons":0,"winrate":0.0,)"
            R"("avg_run_time_ms":0,"max_ascension":0,"most_played_character":"","current_win_streak":0,)"
            R"("best_win_streak":0,"by_character":[],"by_ascension":[],"by_character_ascension":[],"by_day":[],)"
            R"("by_week":[],"by_month":[],"top_killed_by":[],"damage_taken_by_encounter":[],"deaths_by_act":[],)"
            R"("death_hp":[],"card_picks":[],"deck_sizes":[],"deck_cards":[],"relic_stats":[],"potion_stats":[],)"
            R"("ancient_stats":[],"ancient_elos":[],"ancient_acts":[],"hp_by_act":[],"gold_by_act":[],)"
            R"("run_durations":[]})");
}

// EXPECT_EQ compares the doubles exactly, so the last digit tells the two orders of division
// apart: 200 / 3 would end in 7.
TEST(StatsFrame, ScalarsDivideInTheirOwnOrder) {
  const StatsSummary s = from_summaries(
      {summary(1, RunResult::Win, 100, -1), summary(2, RunResult::Loss, 200, -3), summary(3, RunResult::Win, 301, -2)});
  EXPECT_EQ(s.total_runs, 3u);
  EXPECT_EQ(s.total_wins, 2u);
  EXPECT_EQ(s.total_losses, 1u);
  EXPECT_EQ(s.total_abandons, 0u);
  EXPECT_EQ(s.winrate, 66.66666666666666);  // 2 / 3 * 100, not 200 / 3
  EXPECT_EQ(s.avg_run_time_ms, 200u);       // 601 / 3 rounded down
  EXPECT_EQ(s.max_ascension, 0);            // all levels negative: the start value stays
  // A level above zero does replace the start value, and neither run is a win, so the maximum is
  // taken whatever the result.
  EXPECT_EQ(from_summaries({summary(1, RunResult::Abandon, 0, 7), summary(2, RunResult::Loss, 0, 12)}).max_ascension,
            12);
}

// The current streak counts wins back from the highest key to the first run that is not a win; the
// best streak is the longest unbroken row of wins. In the first case keys 60 and 50 give a current
// streak of 2, the abandon at 40 breaks it just as a loss would, and 30, 20 and 10 give the best
// of 3.
TEST(StatsFrame, StreaksCountInRunKeyOrderWhateverTheInputOrder) {
  const RunResult W = RunResult::Win, A = RunResult::Abandon, L = RunResult::Loss;
  struct Case {
    std::vector<cache::RunSummary> runs;
    std::uint32_t current;
    std::uint32_t best;
  };
  const std::vector<Case> cases = {
      // newest to oldest: win, win, abandon, win, win, win; handed over shuffled
      {{summary(30, W), summary(60, W), summary(10, W), summary(40, A), summary(50, W), summary(20, W)}, 2, 3},
      {{summary(1, W), summary(2, W), summary(3, W)}, 3, 3},
      {{summary(3, L), summary(2, W), summary(1, W)}, 0, 2},
      {{summary(1, A)}, 0, 0},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    const StatsSummary s = from_summaries(c.runs);
    EXPECT_EQ(s.current_win_streak, c.current) << c.runs.size();
    EXPECT_EQ(s.best_win_streak, c.best) << c.runs.size();
  }
}

// A and B tie at five runs each, and which of them is reported is left open, so callers must not
// rely on it. C has a single run but the newest key, so choosing the latest character would fail.
TEST(StatsFrame, MostPlayedCharacterIsOneOfTheLargest) {
  std::vector<cache::RunSummary> runs;
  for (std::uint64_t i = 0; i < 5; ++i) {
    runs.push_back(summary(i, RunResult::Win));
    runs.back().character = "CHARACTER.A";
    runs.push_back(summary(100 + i, RunResult::Loss));
    runs.back().character = "CHARACTER.B";
  }
  runs.push_back(summary(200, RunResult::Loss));
  runs.back().character = "CHARACTER.C";
  const std::string most = from_summaries(runs).most_played_character;
  EXPECT_TRUE(most == "CHARACTER.A" || most == "CHARACTER.B") << most;
}

// A two-player run whose second player is 42: each map point has one entry per player,
// and the entries differ in the gold they gained.
runfile::RunFile co_op_run() {
  runfile::RunFile run;
  run.win = true;
  run.run_time = 60;
  // Player 7 comes first, which makes it the one chosen when a Steam id matches nobody.
  for (std::uint64_t id : {7u, 42u}) {
    runfile::Player p;
    p.id = id;
    p.character = id == 42 ? "CHARACTER.FORTY_TWO" : "CHARACTER.SEVEN";
    // The deck lengths differ so that the size alone shows which player was picked.
    p.deck.resize(id == 42 ? 3 : 1);
    run.players.push_back(p);
  }
  runfile::MapPoint point;
  point.map_point_type = "monster";
  for (std::uint64_t id : {7u, 42u}) {
    runfile::PlayerStats entry;
    entry.player_id = id;
    entry.gold_gained = id == 42 ? 42 : 7;
    point.player_stats.push_back(entry);
  }
  // One act holding one map point, so an average over the act equals the chosen entry's own
  // figure.
  run.map_point_history = {{point}};
  return run;
}

// An id that parses as an unsigned 64-bit number and matches a player picks that player and its
// entry at each point; otherwise the first of each is used. Deck size checks the player and gold
// checks the entry, since the two are looked up separately.
TEST(StatsFrame, TheSteamIdPicksThePlayerAndEachPointsEntry) {
  const runfile::RunFile run = co_op_run();
  const std::vector<const runfile::RunFile*> runs = {&run};
  struct Case {
    std::string steam_id;
    std::uint32_t deck_size;
    double gold;
  };
  // A leading plus is accepted. A minus, an inner space, a trailing letter, an empty text and a
  // value one above the 64-bit maximum do not parse, while 99 parses but belongs to nobody; all of
  // these fall back to player 7.
  for (const Case& c : std::vector<Case>{{"42", 3, 42.0},
                                         {"+42", 3, 42.0},
                                         {"7", 1, 7.0},
                                         {"", 1, 7.0},
                                         {"-42", 1, 7.0},
                                         {"4 2", 1, 7.0},
                                         {"42x", 1, 7.0},
                                         {"18446744073709551616", 1, 7.0},
                                         {"99", 1, 7.0}}) {
    // The summaries are empty, so the lists checked below are filled from the run files alone.
    const StatsSummary s = compute_statistics({}, runs, c.steam_id);
    ASSERT_EQ(s.deck_sizes.size(), 1u) << c.steam_id;
    EXPECT_EQ(s.deck_sizes[0].size, c.deck_size) << c.steam_id;
    ASSERT_EQ(s.gold_by_act.size(), 1u) << c.steam_id;
    EXPECT_EQ(s.gold_by_act[0].avg_gained, c.gold) << c.steam_id;
  }
}

// Map point entries carry their own player id, so 42 is still found in them when the player list
// is empty. Lists drawn from a player's deck and relics get no rows, but gold and duration do.
TEST(StatsFrame, ARunWithoutPlayersStillCountsItsMapPoints) {
  runfile::RunFile run = co_op_run();
  run.players.clear();
  const std::vector<const runfile::RunFile*> runs = {&run};
  const StatsSummary s = compute_statistics({}, runs, "42");
  EXPECT_TRUE(s.deck_sizes.empty());
  EXPECT_TRUE(s.deck_cards.empty());
  EXPECT_TRUE(s.relic_stats.empty());
  ASSERT_EQ(s.gold_by_act.size(), 1u);
  EXPECT_EQ(s.gold_by_act[0].avg_gained, 42.0);
  ASSERT_EQ(s.run_durations.size(), 1u);
  EXPECT_EQ(s.run_durations[0], (RunDurationRow{60, "win"}));
}

// The win flag is looked at before the abandoned flag, so a run with both set is a win; co_op_run
// already sets the first.
TEST(StatsFrame, AWinMarkedAbandonedCountsAsAWin) {
  runfile::RunFile run = co_op_run();
  run.was_abandoned = true;
  const std::vector<const runfile::RunFile*> runs = {&run};
  const StatsSummary s = compute_statistics({}, runs, "42");
  ASSERT_EQ(s.run_durations.size(), 1u);
  EXPECT_EQ(s.run_durations[0].result, "win");
}

TEST(StatsFrame, WritesNegativesWithTheirSignAndNonFiniteAsNull) {
  StatsSummary s;
  s.by_ascension = {{-2, 1, 0, 0.0}};
  s.damage_taken_by_encounter = {{"ENCOUNTER.A", "monster", -2.5, -5, 2, {"M1"}}};
  s.by_character = {{"C", 0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN()}};
  const std::string text = json::write_compact(s);
  EXPECT_NE(text.find(R"("by_ascension":[{"ascension":-2,"total":1,"wins":0,"winrate":0.0}])"), std::string::npos);
  EXPECT_NE(text.find(R"({"name":"ENCOUNTER.A","encounter_type":"monster","avg_damage":-2.5,"total_damage":-5,)"
                      R"("encounter_count":2,"monster_ids":["M1"]})"),
            std::string::npos);
  // The other win rates in this summary are 0.0, so a null can come from nothing but the NaN row.
  EXPECT_NE(text.find(R"("winrate":null)"), std::string::npos);
}

// Takes the command through its two paths: an error while the cache holds no configuration, then
// the statistics of the runs the filter lets through.
TEST(StatsCommand, NeedsAConfigurationAndOtherwiseCountsTheFilteredRuns) {
  cache::RunCache cache;
  EXPECT_EQ(get_stats_summary(cache, std::nullopt).error(), "No configuration found. Please run initialization first.");

  settings::AppConfig config;
  config.steam_id = "42";
  cache.store_config(config);
  std::unordered_map<std::uint64_t, cache::CachedRun> by_key;
  std::vector<cache::RunSummary> summaries;
  for (std::uint64_t key : {100u, 200u}) {
    // Each key gets its own copy of the run, because the win flag is changed per key.
    auto run = std::make_shared<runfile::RunFile>(co_op_run());
    run->win = key == 200;
    // The summary is built from the run, so the win flag has to be set before this call or both
    // runs would count as wins.
    cache::RunSummary s = cache::build_run_summary(*run, key, "42");
    by_key.emplace(key, cache::CachedRun{run, s});
    summaries.push_back(s);
  }
  cache.replace_runs(std::move(by_key), std::move(summaries));

  const auto all = get_stats_summary(cache, std::nullopt);
  ASSERT_TRUE(all.ok()) << all.error();
  EXPECT_EQ(all->total_runs, 2u);
  // Both decks hold three cards, yet each run has its own row.
  EXPECT_EQ(all->deck_sizes.size(), 2u);
  ASSERT_EQ(all->by_character.size(), 1u);
  // The stored Steam id 42 selects the second player, not the first.
  EXPECT_EQ(all->by_character[0].character, "CHARACTER.FORTY_TWO");

  cache::StatsFilter wins;
  wins.results = {"win"};
  const auto won = get_stats_summary(cache, wins);
  ASSERT_TRUE(won.ok()) << won.error();
  EXPECT_EQ(won->total_runs, 1u);
  EXPECT_EQ(won->total_wins, 1u);
  // The filter reaches the lists made from run files as well as the totals made from summaries;
  // otherwise two durations would remain.
  EXPECT_EQ(won->run_durations.size(), 1u);
}

}  // namespace
}  // namespace zorv::stats
