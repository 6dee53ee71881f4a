/*
 * Checks how relics held and potions offered or used are tallied into rows. Relics are counted
 * from a run's view, which supplies the player and the result, and are kept apart by character;
 * potions are counted from map point entries and pooled. Counting comes first, then a build call
 * writes the rows into a StatsSummary. One test goes through compute_statistics instead, to check
 * the relic counts against the totals taken from summaries.
 */
#include "core/stats/relics.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/json/record.hpp"
#include "core/stats/compute.hpp"

namespace zorv::stats {

// Rows print as their JSON, so a failed match names the fields that differ.
static void PrintTo(const RelicStatRow& row, std::ostream* os) { *os << json::write_compact(row); }
// GoogleTest finds PrintTo through the namespace of the argument's type, so the overloads stand
// beside the row types and not in the unnamed namespace below.
static void PrintTo(const PotionStatRow& row, std::ostream* os) { *os << json::write_compact(row); }

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A loss is the absence of both flags, so any result other than a win or an abandon builds one.
runfile::RunFile run(std::string_view result, std::string character, const std::vector<std::string>& relics) {
  runfile::RunFile file;
  file.win = result == kWin;
  file.was_abandoned = result == kAbandon;
  runfile::Player& player = file.players.emplace_back();
  player.character = std::move(character);
  for (const std::string& id : relics) player.relics.emplace_back().id = id;
  return file;
}

StatsSummary relics_of(const std::vector<runfile::RunFile>& runs) {
  RelicPotionTallies tallies;
  for (const runfile::RunFile& file : runs) {
    const RunView view = view_run(file, std::nullopt);
    // A run without players has no player in its view, so it is skipped before counting.
    if (view.player != nullptr) tallies.count_relics(view);
  }
  StatsSummary out;
  tallies.build_relics(out);
  return out;
}

TEST(RelicTallies, EveryResultCountsTheRelicAndOnlyWinsAndLossesAddToTheirOwnCounts) {
  struct Case {
    std::string_view result;
    std::uint32_t wins_with;
    std::uint32_t losses_with;
  };
  // An abandoned run was neither won nor lost: it is held, and nothing more.
  for (const Case& c : {Case{kWin, 1, 0}, Case{kLoss, 0, 1}, Case{kAbandon, 0, 0}}) {
    SCOPED_TRACE(c.result);
    EXPECT_THAT(relics_of({run(c.result, "IRONCLAD", {"BURNING_BLOOD"})}).relic_stats,
                ElementsAre(RelicStatRow{"BURNING_BLOOD", "IRONCLAD", 1, 1, c.wins_with, c.losses_with}));
  }
}

// A player who abandons many runs: the relic's lost runs must be a part of the summary's
// lost runs, the divisor of its "in losses" share, or the share passes 100 %.
TEST(RelicTallies, LostRunsWithARelicAreAPartOfTheSummarysLosses) {
  // The snake ring is held in 7 runs: 1 win, 2 losses and 4 abandons. Its losses must come out as
  // 2, equal to the summary's total; taking them as runs minus wins would give 6.
  std::vector<runfile::RunFile> files;
  for (std::string_view result : {kLoss, kAbandon, kAbandon, kAbandon, kWin, kLoss, kAbandon}) {
    files.push_back(run(result, "SILENT", {"RING_OF_THE_SNAKE"}));
  }
  files.push_back(run(kAbandon, "SILENT", {"ANCHOR"}));
  std::vector<cache::RunSummary> summaries;
  std::vector<const runfile::RunFile*> runs;
  // The addresses are taken after the last push_back, because growth of the vector would move the
  // runs and leave the pointers dangling.
  for (std::size_t i = 0; i < files.size(); ++i) {
    summaries.push_back(cache::build_run_summary(files[i], i + 1, ""));
    runs.push_back(&files[i]);
  }
  const StatsSummary out = compute_statistics(summaries, runs, "");
  EXPECT_EQ(out.total_losses, 2u);
  EXPECT_THAT(out.relic_stats, UnorderedElementsAre(RelicStatRow{"RING_OF_THE_SNAKE", "SILENT", 7, 7, 1, 2},
                                                    RelicStatRow{"ANCHOR", "SILENT", 1, 1, 0, 0}));
}

// Both the names and the order of the members in the JSON are fixed by this text.
TEST(RelicTallies, LossesWithIsWrittenAfterTheFiveOlderMembers) {
  EXPECT_EQ(json::write_compact(RelicStatRow{"ANCHOR", "DEFECT", 4, 4, 1, 2}),
            R"({"relic_id":"ANCHOR","character":"DEFECT","count":4,"runs_with":4,"wins_with":1,"losses_with":2})");
}

// Each copy of a relic counts in every figure: two in the won run and one in the lost run give 3,
// 3, 2 and 1. The same relic held by another character has its own row.
TEST(RelicTallies, RepeatsAddUpPerCharacterAndMostHeldComesFirst) {
  const StatsSummary out = relics_of({
      run(kWin, "SILENT", {"ANCHOR", "RING", "ANCHOR"}),
      run(kLoss, "SILENT", {"ANCHOR"}),
      run(kWin, "DEFECT", {"ANCHOR"}),
  });
  // The first place is certain, but the other two rows tie at 1, so their order is left open.
  EXPECT_THAT(out.relic_stats, ElementsAre(RelicStatRow{"ANCHOR", "SILENT", 3, 3, 2, 1}, testing::_, testing::_));
  EXPECT_THAT(out.relic_stats, UnorderedElementsAre(RelicStatRow{"ANCHOR", "SILENT", 3, 3, 2, 1},
                                                    RelicStatRow{"RING", "SILENT", 1, 1, 1, 0},
                                                    RelicStatRow{"ANCHOR", "DEFECT", 1, 1, 1, 0}));
}

TEST(RelicTallies, RunWithoutPlayersAddsNothing) {
  runfile::RunFile file = run(kWin, "IRONCLAD", {"BURNING_BLOOD"});
  file.players.clear();
  EXPECT_THAT(relics_of({file}).relic_stats, IsEmpty());
}

// The offers are taken by value so that their ids can be moved out of the pairs.
runfile::PlayerStats entry(std::vector<std::pair<std::string, bool>> offered, std::vector<std::string> used) {
  runfile::PlayerStats stats;
  for (auto& [id, picked] : offered) stats.potion_choices.push_back(runfile::PotionChoice{std::move(id), picked});
  stats.potion_used.assign(used.begin(), used.end());
  return stats;
}

// FIRE is offered three times and taken once, yet counts 3 as obtained. SMOKE is used twice
// without an offer and still gets a row, with 0 obtained. Rows follow the obtained count, not the
// uses, or SMOKE would lead.
TEST(PotionTallies, OffersCountAsObtainedTakenOrNotAndUsesCountEachTime) {
  // Entries of different runs and characters: potions are pooled, so nothing tells them apart.
  RelicPotionTallies tallies;
  tallies.count_potions(entry({{"FIRE", false}, {"BLOCK", true}}, {"SMOKE", "SMOKE"}));
  tallies.count_potions(entry({{"FIRE", true}}, {"FIRE"}));
  tallies.count_potions(entry({{"FIRE", false}, {"BLOCK", false}}, {}));

  StatsSummary out;
  tallies.build_potions(out);
  EXPECT_THAT(out.potion_stats,
              ElementsAre(PotionStatRow{"FIRE", 3, 1}, PotionStatRow{"BLOCK", 2, 0}, PotionStatRow{"SMOKE", 0, 2}));
}

}  // namespace
}  // namespace zorv::stats
