// The order in which the statistics lists leave the backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/stats/ordering.hpp"

namespace zorv::stats {
namespace {

// Collects one member from each row so that a test can compare an order by that member alone.
// Reading through a const row yields a const reference, which a vector cannot hold, so the
// qualifiers are stripped from the element type.
template <class Row, class Field>
auto column(const std::vector<Row>& rows, Field field) {
  std::vector<std::remove_cvref_t<decltype(rows[0].*field)>> out;
  for (const Row& row : rows) out.push_back(row.*field);
  return out;
}

using Texts = std::vector<std::string>;

// B and D tie at 5 and have to stay in input order, which needs a stable sort.
TEST(StatsOrder, FrequencyListsPutTheLargestFirstAndKeepTiesInTheirOrder) {
  std::vector<CharacterStatRow> characters = {{"A", 1}, {"B", 5}, {"C", 3}, {"D", 5}};
  order(characters);
  EXPECT_EQ(column(characters, &CharacterStatRow::character), (Texts{"B", "D", "C", "A"}));

  // The sums are 4, 5 and 2^32. In 32 bits the last would wrap to 0 and put MAXED at the end.
  // THREE_TWO beats FOUR_WINS although it has fewer wins.
  std::vector<DeckCardStatRow> cards = {
      {"FOUR_WINS", "", false, 4, 0}, {"THREE_TWO", "", false, 3, 2}, {"MAXED", "", false, 0xFFFFFFFFu, 1}};
  order(cards);  // by in_wins + in_losses, which must not wrap
  EXPECT_EQ(column(cards, &DeckCardStatRow::card_id), (Texts{"MAXED", "THREE_TWO", "FOUR_WINS"}));

  // The remaining fields are equal in all three rows, so the average alone decides.
  std::vector<EncounterDamageRow> damage(3);
  for (auto [row, name, avg] : {std::tuple{0, "LOW", 2.5}, {1, "HIGH", 10.25}, {2, "MID", 7.0}}) {
    damage[row].name = name;
    damage[row].avg_damage = avg;
  }
  order(damage);
  EXPECT_EQ(column(damage, &EncounterDamageRow::name), (Texts{"HIGH", "MID", "LOW"}));
}

TEST(StatsOrder, LevelsAndLabelsAscend) {
  std::vector<AscensionStatRow> levels = {{10}, {0}, {-1}};
  order(levels);
  EXPECT_EQ(column(levels, &AscensionStatRow::ascension), (std::vector<std::int32_t>{-1, 0, 10}));

  // Labels compare as text: a digit sorts before "W", so a year's days precede its weeks. The zero
  // in "W09" is what keeps week 9 ahead of week 10.
  std::vector<PeriodStatRow> weeks = {{"2026-W01"}, {"2025-W10"}, {"2025-W09"}, {"2025-12-31"}, {"2026-01-01"}};
  order(weeks);
  EXPECT_EQ(column(weeks, &PeriodStatRow::period),
            (Texts{"2025-12-31", "2025-W09", "2025-W10", "2026-01-01", "2026-W01"}));

  // Bytes, not letters or numbers: capitals first, "10" before "2", a prefix before its extensions.
  std::vector<CharacterAscensionStatRow> pairs = {{"b", 1}, {"B", 2}, {"2", 0}, {"10", 0}, {"B", -1}, {"Ba", -5}};
  // The level decides only between equal characters: B at -1 precedes B at 2, yet Ba at -5 follows
  // both.
  order(pairs);
  EXPECT_EQ(column(pairs, &CharacterAscensionStatRow::character), (Texts{"10", "2", "B", "B", "Ba", "b"}));
  EXPECT_EQ(column(pairs, &CharacterAscensionStatRow::ascension), (std::vector<std::int32_t>{0, 0, -1, 2, -5, 1}));

  std::vector<std::string> high_bytes = {"\xC3\xA9", "z"};
  std::vector<ActDeathRow> acts = {{high_bytes[0], "boss"}, {high_bytes[1], "elite"}, {high_bytes[1], "boss"}};
  // Bytes must compare as unsigned; as signed values 0xC3 would be negative and sort before "z".
  // Equal acts are then ordered by encounter type.
  order(acts);  // a byte above 0x7F sorts after every ASCII byte
  EXPECT_EQ(column(acts, &ActDeathRow::act), (Texts{"z", "z", "\xC3\xA9"}));
  EXPECT_EQ(column(acts, &ActDeathRow::encounter_type), (Texts{"boss", "elite", "boss"}));
}

TEST(StatsOrder, ActListsGroupByActThenResult) {
  std::vector<HpByActRow> hp = {{1, "loss"}, {0, "win"}, {0, "loss"}, {1, "abandon"}};
  order(hp);
  EXPECT_EQ(column(hp, &HpByActRow::act_index), (std::vector<std::uint32_t>{0, 0, 1, 1}));
  EXPECT_EQ(column(hp, &HpByActRow::result), (Texts{"loss", "win", "abandon", "loss"}));

  // The act index outranks the id, so C in act 0 leads A and B in act 1.
  std::vector<AncientActRow> ancients = {{"B", 1}, {"A", 1}, {"C", 0}};
  order(ancients);
  EXPECT_EQ(column(ancients, &AncientActRow::ancient_id), (Texts{"C", "A", "B"}));
}

// Ancient "0" comes first despite the lowest rating, then c1 before c2 within A. Ratings are
// compared inside such a group alone, which leaves X at 1500 behind Y at 1490.
TEST(StatsOrder, RatingsGroupByAncientAndCharacterHighestFirst) {
  std::vector<AncientEloRow> rows = {
      {"A", "X", "c2", 1500.0}, {"A", "Y", "c1", 1490.0}, {"A", "Z", "c1", 1510.0}, {"0", "W", "c9", 1400.0}};
  order(rows);
  EXPECT_EQ(column(rows, &AncientEloRow::blessing_id), (Texts{"W", "Z", "Y", "X"}));
}

TEST(StatsOrder, StreakRunsNewestFirst) {
  std::vector<cache::RunSummary> runs(4);
  // The largest 64-bit key would turn negative in a signed comparison and end up last.
  const std::vector<std::uint64_t> keys = {5, 18446744073709551615ULL, 1, 9};
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i].timestamp = keys[i];
  // Just the pointers are sorted. The vector they point into has its full size already, so they
  // stay valid.
  std::vector<const cache::RunSummary*> refs;
  for (const auto& r : runs) refs.push_back(&r);
  order_newest_first(refs);
  std::vector<std::uint64_t> out;
  for (const auto* r : refs) out.push_back(r->timestamp);
  EXPECT_EQ(out, (std::vector<std::uint64_t>{18446744073709551615ULL, 9, 5, 1}));
  EXPECT_EQ(runs[0].timestamp, 5u);  // the summaries themselves stay put
}

}  // namespace
}  // namespace zorv::stats
