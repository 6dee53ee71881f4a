/*
 * Builds small runs by hand, feeds them to CardTallies and checks the rows for card offers, deck
 * cards and deck sizes. Offers are counted point by point, a deck once per run and only if the run
 * has a player, so one run can add to one part and not to the other. Counts add up over the feed()
 * calls of a test, and built() writes them into a fresh summary.
 */
#include "core/stats/cards.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/record.hpp"

namespace zorv::stats {

// Rows print as their JSON, so a failed match names the fields that differ.
static void PrintTo(const CardPickRow& row, std::ostream* os) { *os << json::write_compact(row); }
// gtest finds PrintTo by argument-dependent lookup, which would not look into the unnamed
// namespace below.
static void PrintTo(const DeckCardStatRow& row, std::ostream* os) { *os << json::write_compact(row); }
static void PrintTo(const DeckSizeRow& row, std::ostream* os) { *os << json::write_compact(row); }

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Level = std::optional<std::uint32_t>;

// A choice without a level is expected to count as the same card form as one with level 0.
runfile::CardChoice offer(std::string id, bool picked, Level level = std::nullopt) {
  runfile::CardChoice choice;
  choice.card.id = std::move(id);
  choice.card.current_upgrade_level = level;
  choice.was_picked = picked;
  return choice;
}

runfile::MapPoint point(std::string type, std::vector<runfile::CardChoice> choices) {
  runfile::MapPoint p;
  p.map_point_type = std::move(type);
  p.player_stats.emplace_back().card_choices = std::move(choices);
  return p;
}

runfile::DeckCard deck_card(std::string id, Level level = std::nullopt) {
  runfile::DeckCard card;
  card.id = std::move(id);
  card.current_upgrade_level = level;
  return card;
}

// All points go into a single act and one player is added; a run without players is made by
// clearing the list afterwards.
runfile::RunFile run(std::string_view result, std::string character, std::vector<runfile::DeckCard> deck,
                     std::vector<runfile::MapPoint> points = {}) {
  runfile::RunFile file;
  file.win = result == kWin;
  file.was_abandoned = result == kAbandon;
  runfile::Player& player = file.players.emplace_back();
  player.character = std::move(character);
  player.deck = std::move(deck);
  file.map_point_history.push_back(std::move(points));
  return file;
}

class CardTalliesTest : public ::testing::Test {
 protected:
  // Walks a run the way the statistics pass does.
  void feed(const runfile::RunFile& file) {
    const RunView view = view_run(file, std::nullopt);
    for (const auto& act : file.map_point_history) {
      for (const runfile::MapPoint& p : act) {
        // A point without an entry is skipped, whereas a run without a player still has its
        // choices counted.
        if (const runfile::PlayerStats* entry = configured_entry(p, view)) tallies.count_choices(view, p, *entry);
      }
    }
    if (view.player != nullptr) tallies.count_deck(view);
  }

  StatsSummary built() {
    StatsSummary out;
    tallies.build(out);
    return out;
  }

  CardTallies tallies;
};

TEST_F(CardTalliesTest, CardChoicesSkipShopsAndSplitByUpgradeForm) {
  // Abandoned on purpose: its choices still count, only its deck does not.
  feed(run(kAbandon, "IRONCLAD", {},
           {point("shop", {offer("STRIKE", true), offer("BASH", true, 1)}),
            point("monster", {offer("STRIKE", true), offer("STRIKE", false, 0), offer("STRIKE", false, 1),
                              offer("STRIKE", true, 2), offer("ANGER", false)})}));

  // No level and level 0 are one form, levels 1 and 2 the other: STRIKE was offered twice and
  // picked once in each. The shop would have raised the plain form to 3 offers and added a row for
  // BASH.
  EXPECT_THAT(built().card_picks, UnorderedElementsAre(CardPickRow{"STRIKE", "IRONCLAD", false, 2, 1, 50.0},
                                                       CardPickRow{"STRIKE", "IRONCLAD", true, 2, 1, 50.0},
                                                       CardPickRow{"ANGER", "IRONCLAD", false, 1, 0, 0.0}));
}

TEST_F(CardTalliesTest, PickRateDividesBeforeScalingAndRowsComeMostOfferedFirst) {
  std::vector<runfile::CardChoice> choices;
  for (int i = 0; i < 7; ++i) choices.push_back(offer("ZAP", i < 3));
  feed(run(kLoss, "DEFECT", {}, {point("monster", {offer("DUALCAST", false)}), point("elite", choices)}));
  feed(run(kWin, "DEFECT", {}, {point("event", {offer("DUALCAST", true)})}));

  // ZAP is picked for i = 0, 1 and 2 out of 7: 3 / 7 * 100 = 42.857142857142854. DUALCAST was
  // offered first, but its 2 offers from two runs put it after ZAP's 7.
  EXPECT_THAT(built().card_picks, ElementsAre(CardPickRow{"ZAP", "DEFECT", false, 7, 3, 42.857142857142854},
                                              CardPickRow{"DUALCAST", "DEFECT", false, 2, 1, 50.0}));
}

TEST_F(CardTalliesTest, DeckCountsEachCardFormOncePerRunBesideTheCharacterTotals) {
  // Four plain copies and one upgraded copy: one presence each, but five cards in the deck.
  feed(run(kWin, "SILENT",
           {deck_card("SHIV"), deck_card("SHIV", 0), deck_card("SHIV"), deck_card("SHIV"), deck_card("SHIV", 1)}));
  feed(run(kWin, "SILENT", {deck_card("NEUTRALIZE")}));
  // Two copies in one deck are one presence, so this run adds a single loss to NEUTRALIZE.
  feed(run(kLoss, "SILENT", {deck_card("NEUTRALIZE"), deck_card("NEUTRALIZE")}));
  // Another character's results stay out of SILENT's totals.
  feed(run(kLoss, "DEFECT", {deck_card("ZAP")}));

  const StatsSummary out = built();
  // The numbers are wins and losses with the card, then wins and losses of the character.
  // NEUTRALIZE was in two runs and leads; the other three were in one run each and tie, so their
  // order is left open here and ignored by the next check.
  EXPECT_THAT(out.deck_cards, ElementsAre(DeckCardStatRow{"NEUTRALIZE", "SILENT", false, 1, 1, 2, 1}, testing::_,
                                          testing::_, testing::_));
  EXPECT_THAT(out.deck_cards, UnorderedElementsAre(DeckCardStatRow{"NEUTRALIZE", "SILENT", false, 1, 1, 2, 1},
                                                   DeckCardStatRow{"SHIV", "SILENT", false, 1, 0, 2, 1},
                                                   DeckCardStatRow{"SHIV", "SILENT", true, 1, 0, 2, 1},
                                                   DeckCardStatRow{"ZAP", "DEFECT", false, 0, 1, 0, 1}));
  // Sizes count copies, and the rows follow the order in which the runs were fed.
  EXPECT_THAT(out.deck_sizes, ElementsAre(DeckSizeRow{5, "win"}, DeckSizeRow{1, "win"}, DeckSizeRow{2, "loss"},
                                          DeckSizeRow{1, "loss"}));
}

TEST_F(CardTalliesTest, AbandonedRunGivesOnlyItsDeckSize) {
  feed(run(kWin, "REGENT", {deck_card("GLOW")}));
  feed(run(kAbandon, "REGENT", {deck_card("GLOW"), deck_card("FALL")}));

  const StatsSummary out = built();
  // The abandoned run adds neither a presence nor a loss to REGENT's totals, so GLOW stays at one
  // win out of one and FALL gets no row.
  EXPECT_THAT(out.deck_cards, ElementsAre(DeckCardStatRow{"GLOW", "REGENT", false, 1, 0, 1, 0}));
  EXPECT_THAT(out.deck_sizes, ElementsAre(DeckSizeRow{1, "win"}, DeckSizeRow{2, "abandon"}));
}

TEST_F(CardTalliesTest, RunWithoutPlayersCountsChoicesUnderNoCharacter) {
  runfile::RunFile file = run(kWin, "IRONCLAD", {deck_card("STRIKE")}, {point("monster", {offer("BASH", true)})});
  // The deck goes with the player, but the point keeps its stats entry, so the offer is still
  // counted.
  file.players.clear();
  feed(file);

  const StatsSummary out = built();
  EXPECT_THAT(out.card_picks, ElementsAre(CardPickRow{"BASH", "", false, 1, 1, 100.0}));
  EXPECT_THAT(out.deck_cards, IsEmpty());
  EXPECT_THAT(out.deck_sizes, IsEmpty());
}

}  // namespace
}  // namespace zorv::stats
