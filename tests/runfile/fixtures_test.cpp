// Whole run files of the real shape, solo and co-op, read and written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/json/json.hpp"
#include "core/json/record.hpp"
#include "core/runfile/history.hpp"

namespace zorv::runfile {
namespace {

// Loads two stored run files through load_run_file, checks chosen values in the typed result, then
// writes parts of it as JSON and reads them back to show that nothing is lost. The solo run covers
// the different kinds of record, the co-op run covers large player ids. The folder is built from a
// macro the build must define, so the working directory does not matter.
const std::filesystem::path kFixtures = std::filesystem::path(ZORV_SOURCE_DIR) / "tests" / "fixtures" / "runfile";

// What the frontend receives of a run: its players and its map history, as compact JSON.
template <class T>
T written_and_read_back(const T& value) {
  // A failed read is recorded here and yields a default T, so the caller goes on to its own
  // comparison instead of dereferencing an empty result.
  auto again = json::read<T>(json::write_compact(value));
  EXPECT_TRUE(again) << again.error();
  return again ? *again : T{};
}

TEST(RunFixtures, SoloRunReadsEveryKindOfRecord) {
  auto run = load_run_file(kFixtures / "1741234567.run");
  ASSERT_TRUE(run) << run.error();
  // The name's digits must equal the start_time stored inside the file.
  EXPECT_EQ(parse_run_key(kFixtures / "1741234567.run"), run->start_time);
  EXPECT_EQ(run->ascension, 3);
  EXPECT_EQ(run_result(*run), RunResult::Loss);
  // A fatal check, because the lines below index into the list without bounds checks.
  ASSERT_EQ(run->players.size(), 1u);
  const Player& player = run->players[0];
  EXPECT_EQ(player.id, 1u);
  EXPECT_EQ(player.deck.size(), 4u);
  EXPECT_EQ(player.deck[2].current_upgrade_level, 1u);
  ASSERT_TRUE(player.deck[3].enchantment);
  EXPECT_EQ(player.deck[3].enchantment->amount, 2);
  EXPECT_EQ(player.deck[0].current_upgrade_level, std::nullopt);

  ASSERT_EQ(run->map_point_history.size(), 1u);
  const auto& act = run->map_point_history[0];
  ASSERT_EQ(act.size(), 5u);
  EXPECT_EQ(act[0].player_stats.at(0).ancient_choice.at(0).text_key, "LEAD_PAPERWEIGHT");
  EXPECT_EQ(act[1].player_stats.at(0).card_choices.size(), 3u);
  EXPECT_TRUE(act[1].player_stats.at(0).card_choices[0].was_picked);
  EXPECT_EQ(act[3].rooms.at(0).model_id, std::nullopt);
  EXPECT_EQ(act[3].player_stats.at(0).rest_site_choices, std::vector<json::Atom>{"SMITH"});

  // The game writes event variables in its own order; they go out in key order.
  const auto& choice = act[2].player_stats.at(0).event_choices.at(0);
  ASSERT_TRUE(choice.variables);
  // Twelve characters reach just past the first key and into its value, enough to show that
  // `Damage` comes first.
  EXPECT_EQ(json::write_compact(*choice.variables).substr(0, 12), R"({"Damage":{")");

  EXPECT_EQ(written_and_read_back(run->players), run->players);
  EXPECT_EQ(written_and_read_back(run->map_point_history), run->map_point_history);
}

TEST(RunFixtures, CoopRunKeepsSteamIdsBeyondDoublePrecision) {
  auto run = load_run_file(kFixtures / "1741299999.run");
  ASSERT_TRUE(run) << run.error();
  ASSERT_EQ(run->players.size(), 2u);
  // Doubles of this size lie 16 apart, so a detour through one would turn ...678 into ...680.
  EXPECT_EQ(run->players[0].id, 76561198012345678u);
  EXPECT_EQ(run->players[1].id, 76561198087654321u);
  ASSERT_EQ(run->map_point_history.size(), 2u);
  for (const auto& act : run->map_point_history) {
    for (const MapPoint& point : act) {
      // Both players need an entry at each map point before index 1 may be read.
      ASSERT_EQ(point.player_stats.size(), 2u);
      EXPECT_EQ(point.player_stats[1].player_id, 76561198087654321u);
    }
  }
  EXPECT_EQ(run->modifiers.size(), 1u);
  const std::string players = json::write_compact(run->players);
  // The id must go out as a bare number with all its digits, not as a string.
  EXPECT_NE(players.find(R"("id":76561198087654321,)"), std::string::npos) << players;
  EXPECT_NE(players.find(R"("potions":[{"id":"POTION.BLOCK_POTION","slot_index":0}])"), std::string::npos);
  EXPECT_EQ(written_and_read_back(run->players), run->players);
  EXPECT_EQ(written_and_read_back(run->map_point_history), run->map_point_history);
}

}  // namespace
}  // namespace zorv::runfile
