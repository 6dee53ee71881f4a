// The runs are counted in shares on several threads and the shares merged in run order:
// the answer must be the bytes one pass over all runs gives, ratings, unsorted lists and
// the order of rows with equal sort keys included.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/json/record.hpp"
#include "core/stats/compute.hpp"
#include "core/stats/keys.hpp"

namespace zorv::stats {
namespace {

// Counts the same keys twice, once in a single pass and once in two shares that are then merged,
// and expects equal entries in equal order. Keys keep the place where they were first met: B, A
// and C from the first list, then D, E and F. A and B occur in both lists, so the merge has to add
// to an entry as well as append new ones.
TEST(OrderedTally, MergedSharesMeetKeysInTheOrderOfOnePass) {
  using Key = std::tuple<std::string_view, std::int32_t>;
  const std::vector<Key> first = {{"B", 1}, {"A", 2}, {"B", 1}, {"C", -1}};
  const std::vector<Key> second = {{"D", 0}, {"A", 2}, {"E", 5}, {"B", 1}, {"F", 3}};

  OrderedTally<std::uint32_t, std::string_view, std::int32_t> whole;
  OrderedTally<std::uint32_t, std::string_view, std::int32_t> earlier;
  OrderedTally<std::uint32_t, std::string_view, std::int32_t> later;
  // Its keys own their text, while the tallies are asked with views, so each key is converted
  // before counting. Both loops must insert in the same order as the tallies, since the walk of an
  // unordered map depends on its insertions.
  Tally<std::uint32_t, std::string, std::int32_t> plain;  // what a single std::unordered_map walks
  for (const Key& key : first) {
    ++whole[key];
    ++earlier[key];
    ++plain[{std::string(std::get<0>(key)), std::get<1>(key)}];
  }
  for (const Key& key : second) {
    ++whole[key];
    ++later[key];
    ++plain[{std::string(std::get<0>(key)), std::get<1>(key)}];
  }
  // The direction matters: the tally of the earlier keys takes in the later one, so its own keys
  // stay in front. add_into combines the values of a key that both hold.
  earlier.merge(later, add_into);

  // The texts are copied into strings so that the four lists have one element type and can be
  // compared directly.
  std::vector<std::tuple<std::string, std::int32_t, std::uint32_t>> merged, single, walked, expected;
  for (const auto& entry : earlier) merged.emplace_back(std::get<0>(entry.key), std::get<1>(entry.key), entry.value);
  for (const auto& entry : whole) single.emplace_back(std::get<0>(entry.key), std::get<1>(entry.key), entry.value);
  EXPECT_EQ(merged, single);
  EXPECT_EQ(std::get<0>(merged.front()), "B");
  // Two from the first list and one from the second.
  EXPECT_EQ(std::get<2>(merged.front()), 3u);

  // Plain iteration gives the first-met order checked above; walk_order() gives the entries in the
  // order the unordered map would visit them.
  for (const auto* entry : earlier.walk_order()) {
    walked.emplace_back(std::get<0>(entry->key), std::get<1>(entry->key), entry->value);
  }
  for (const auto& [key, count] : plain) expected.emplace_back(std::get<0>(key), std::get<1>(key), count);
  EXPECT_EQ(walked, expected);
}

TEST(OrderedTally, KeepsItsOwnCopyOfEveryText) {
  OrderedTally<int, std::string_view> tally;
  {
    // Overwriting the string and then letting it go out of scope would spoil a key that only
    // viewed it: the lookup below would compare against x characters or freed memory. The text is
    // long so that it lives on the heap and not inside the string object.
    std::string transient = "a text longer than any short-string buffer";
    tally[{transient}] = 7;
    transient.assign(transient.size(), 'x');
  }
  // find() gives a null pointer for an unknown key, so this must hold before the next line
  // dereferences the result.
  ASSERT_NE(tally.find({"a text longer than any short-string buffer"}), nullptr);
  EXPECT_EQ(*tally.find({"a text longer than any short-string buffer"}), 7);
  EXPECT_EQ(tally.find({"another"}), nullptr);
}

// A fixed-seed generator: the same corpus everywhere.
class Dice {
 public:
  // Gives 0 to n - 1; n must not be 0, since it is a divisor. The multiplication wraps, which is
  // well defined for unsigned numbers. The shift drops the low bits, which repeat with short
  // periods in such a generator. Each call advances the state, so adding, removing or reordering a
  // draw changes everything drawn after it.
  std::uint32_t below(std::uint32_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>((state_ >> 33) % n);
  }
  bool percent(std::uint32_t p) { return below(100) < p; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    // The list must not be empty, or below() would divide by zero. The reference points into the
    // list and lives as long as it does.
    return from[below(static_cast<std::uint32_t>(from.size()))];
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

const std::vector<std::string> kCharacters = {"CHARACTER.A", "CHARACTER.B", "CHARACTER.C", "CHARACTER.D"};
// Listing a kind twice doubles its chance: monster comes up in 2 of 7 draws.
const std::vector<std::string> kKinds = {"monster", "monster", "elite", "boss", "shop", "rest_site", "event"};
const std::vector<std::string> kModels = {"ENCOUNTER.SLIMES", "ENCOUNTER.CULTIST", "EVENT.TRAP", "GREMLINS", ""};
const std::vector<std::string> kAncients = {"EVENT.NEOW", "EVENT.PAEL", "EVENT.OROBAS"};
const std::vector<std::string> kActs = {"ACT.ONE", "ACT.TWO", "ACT.THREE"};

std::string numbered(std::string_view stem, std::uint32_t n) { return std::string(stem) + std::to_string(n); }

// Builds one map point with deliberate gaps: about one in twenty has no room, and a player's
// figures may be absent. Small pools of ids make the same key turn up in many runs, so shares have
// keys to add together and rows to tie.
runfile::MapPoint make_point(Dice& dice, std::uint32_t players) {
  runfile::MapPoint point;
  const bool ancient = dice.percent(12);
  point.map_point_type = ancient ? "ancient" : dice.pick(kKinds);
  if (!dice.percent(5)) {
    runfile::Room& room = point.rooms.emplace_back();
    const std::string& model = ancient ? dice.pick(kAncients) : dice.pick(kModels);
    // An empty pick leaves the id unset, so rooms without a model occur too.
    if (!model.empty()) room.model_id = model;
    for (std::uint32_t m = dice.below(3); m > 0; --m) room.monster_ids.push_back(numbered("MONSTER.", dice.below(4)));
  }
  for (std::uint32_t p = 0; p < players; ++p) {
    if (dice.percent(4)) continue;  // a point without this player's figures
    runfile::PlayerStats& stats = point.player_stats.emplace_back();
    // The first player has id 7, the one the statistics are asked for; the others get 101 and 102.
    // make_run numbers its players by the same rule, and the two must stay in step or the figures
    // belong to nobody.
    stats.player_id = p == 0 ? 7 : 100 + p;
    // Ranges from -5 to 84, and the damage below from -3 to 21, so negative figures are covered.
    // The cast comes before the subtraction, which would otherwise be done in unsigned numbers.
    stats.current_hp = static_cast<std::int32_t>(dice.below(90)) - 5;
    stats.damage_taken = static_cast<std::int32_t>(dice.below(25)) - 3;
    stats.gold_gained = static_cast<std::int32_t>(dice.below(60));
    stats.gold_spent = static_cast<std::int32_t>(dice.below(40));
    stats.gold_lost = static_cast<std::int32_t>(dice.below(3));
    stats.gold_stolen = static_cast<std::int32_t>(dice.below(2));
    for (std::uint32_t c = dice.below(4); c > 0; --c) {
      runfile::CardChoice& choice = stats.card_choices.emplace_back();
      choice.card.id = numbered("CARD.", dice.below(30));
      // Most cards leave the level unset, and a drawn level may still be 0, so both forms occur.
      if (dice.percent(30)) choice.card.current_upgrade_level = dice.below(3);
      choice.was_picked = dice.percent(30);
    }
    for (std::uint32_t c = dice.below(3); c > 0; --c) {
      runfile::PotionChoice& choice = stats.potion_choices.emplace_back();
      choice.choice = numbered("POTION.", dice.below(8));
      choice.was_picked = dice.percent(50);
    }
    if (dice.percent(20)) stats.potion_used.push_back(numbered("POTION.", dice.below(8)));
    if (ancient) {
      const std::uint32_t offered = dice.below(4);
      for (std::uint32_t b = 0; b < offered; ++b) {
        runfile::AncientChoice& choice = stats.ancient_choice.emplace_back();
        choice.text_key = dice.percent(5) ? std::string() : numbered("BLESSING.", dice.below(6));
        // Each offer is drawn on its own, so a point may have none, one or several chosen.
        choice.was_chosen = dice.percent(40);
      }
    }
  }
  return point;
}

runfile::RunFile make_run(Dice& dice) {
  runfile::RunFile run;
  // The two flags are independent, so some runs are both won and abandoned.
  run.win = dice.percent(30);
  run.was_abandoned = dice.percent(20);
  run.ascension = static_cast<std::int32_t>(dice.below(12)) - 1;
  run.run_time = dice.below(7200);
  // Gives no player in about 5 of 100 runs, otherwise one to three. Even the multiplayer branch
  // may add 0, so single-player runs are the most common.
  const std::uint32_t players = dice.percent(5) ? 0 : 1 + (dice.percent(25) ? dice.below(3) : 0);
  for (std::uint32_t p = 0; p < players; ++p) {
    runfile::Player& player = run.players.emplace_back();
    player.id = p == 0 ? 7 : 100 + p;
    player.character = dice.pick(kCharacters);
    for (std::uint32_t c = 3 + dice.below(10); c > 0; --c) {
      runfile::DeckCard& card = player.deck.emplace_back();
      card.id = numbered("CARD.", dice.below(30));
      if (dice.percent(25)) card.current_upgrade_level = 1;
    }
    for (std::uint32_t r = dice.below(5); r > 0; --r) player.relics.emplace_back().id = numbered("RELIC.", dice.below(12));
  }
  // The configured player is not always listed first.
  if (run.players.size() > 1 && dice.percent(50)) std::swap(run.players.front(), run.players.back());
  for (std::uint32_t a = dice.below(4); a > 0; --a) {
    run.acts.push_back(dice.pick(kActs));
    // One history list is added for each act, so the two lists stay the same length. An act may
    // have no points at all.
    auto& act = run.map_point_history.emplace_back();
    for (std::uint32_t p = dice.below(10); p > 0; --p) act.push_back(make_point(dice, players));
  }
  if (!run.win && dice.percent(80)) run.killed_by_encounter = dice.pick(kModels);
  return run;
}

// Where two answers part, with some text on either side: the answers are long.
std::string first_difference(const std::string& got, const std::string& expected) {
  // Ends at the first unequal byte, or at the length of the shorter text when one begins with the
  // other. As the start of the window never exceeds that, substr cannot throw for either text.
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  const std::size_t from = at < 80 ? 0 : at - 80;
  return "differs at byte " + std::to_string(at) + ":\n  got      ..." + got.substr(from, 160) +
         "\n  expected ..." + expected.substr(from, 160);
}

// Uses the answer of one thread as the reference and compares whole JSON texts, so a changed row
// order or a rounding difference in a rating shows up as well as a wrong count.
TEST(StatsShares, AnyNumberOfThreadsGivesTheBytesOfOnePass) {
  Dice dice;
  std::vector<runfile::RunFile> files;
  std::vector<cache::RunSummary> summaries;
  std::uint64_t key = 1'735'600'000;
  for (int i = 0; i < 900; ++i) {
    files.push_back(make_run(dice));
    // Several runs a day, now and then a gap of weeks; two keys have no calendar date.
    key += dice.percent(3) ? 86'400 * (7 + dice.below(30)) : dice.below(40'000);
    // Only the key of this run is replaced; the running key goes on unchanged for the runs that
    // follow.
    const std::uint64_t run_key = i == 300 || i == 600 ? 0xFFFF'FFFF'FFFF'0000ULL + static_cast<std::uint64_t>(i) : key;
    summaries.push_back(cache::build_run_summary(files.back(), run_key, "7"));
  }
  // Shuffled, as the cache's map hands them over.
  for (std::size_t i = files.size() - 1; i > 0; --i) {
    // A Fisher-Yates shuffle: i runs from the last index down to 1 and j is drawn from 0 to i.
    // Both lists swap the same positions, because summary i must keep describing file i.
    const std::size_t j = dice.below(static_cast<std::uint32_t>(i + 1));
    std::swap(files[i], files[j]);
    std::swap(summaries[i], summaries[j]);
  }
  // The pointers are taken only now: a growing vector would leave earlier ones dangling, and the
  // swaps would put other runs behind them.
  std::vector<const runfile::RunFile*> runs;
  for (const runfile::RunFile& file : files) runs.push_back(&file);

  const StatsSummary one_pass = compute_statistics(summaries, runs, "7", 1);
  // The corpus holds what a faulty merge would show in: ratings, tied rows, every list.
  ASSERT_GT(one_pass.ancient_elos.size(), 10u);
  ASSERT_GT(one_pass.top_killed_by.size(), 20u);
  ASSERT_GT(one_pass.damage_taken_by_encounter.size(), 3u);
  ASSERT_EQ(one_pass.run_durations.size(), files.size());
  // Runs drawn without players have no deck to measure, so there must be fewer sizes than files.
  ASSERT_LT(one_pass.deck_sizes.size(), files.size());
  ASSERT_GT(one_pass.by_week.size(), 10u);

  const std::string expected = json::write_compact(one_pass);
  // 900 runs divide evenly by 2, 3 and 5 but not by 8, so unequal shares are tried too.
  for (const unsigned threads : {2U, 3U, 5U, 8U}) {
    const std::string answer = json::write_compact(compute_statistics(summaries, runs, "7", threads));
    // Compared as a bool so that a failure prints a short window around the first difference and
    // not both full texts.
    EXPECT_TRUE(answer == expected) << threads << " threads: " << first_difference(answer, expected);
  }
  // A part of the runs, and another Steam id, are no special case either.
  const std::span<const cache::RunSummary> some(summaries.data() + 17, 401);
  // The same window as the summaries, entries 17 to 417, since both lists are matched by position.
  const std::span<const runfile::RunFile* const> some_runs(runs.data() + 17, 401);
  const std::string answer = json::write_compact(compute_statistics(some, some_runs, "", 8));
  const std::string single = json::write_compact(compute_statistics(some, some_runs, "", 1));
  EXPECT_TRUE(answer == single) << first_difference(answer, single);
}

}  // namespace
}  // namespace zorv::stats
