/*
 * Feeds small invented runs through AncientTallies and checks the three tables it builds: how
 * often each blessing was offered, picked and won with, an Elo rating per blessing, and the act
 * where each ancient was met most. In tally() one AncientTallies sees the points of all runs in
 * order, and only then are the tables written into one StatsSummary. The order of runs and choices
 * matters, as each rated game starts from the ratings the earlier ones left.
 */
#include "core/stats/ancients.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/runfile/run_file.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

using runfile::AncientChoice;
using runfile::MapPoint;
using runfile::RunFile;

AncientChoice pick(std::string key) { return AncientChoice{std::move(key), std::nullopt, true}; }
AncientChoice pass(std::string key) { return AncientChoice{std::move(key), std::nullopt, false}; }

// Makes a point that counts as an ancient node: the type is "ancient" and the first room has a
// model id. The single stats entry carries the choices.
MapPoint ancient(std::string model, std::vector<AncientChoice> choices) {
  MapPoint point;
  point.map_point_type = "ancient";
  point.rooms.push_back(runfile::Room{std::move(model), {}, "event", 0});
  runfile::PlayerStats entry;
  entry.ancient_choice = std::move(choices);
  point.player_stats.push_back(std::move(entry));
  return point;
}

// The node itself stays valid, so it still counts for the acts table while offering no blessing.
MapPoint without_entry(MapPoint point) {
  point.player_stats.clear();
  return point;
}

// A loss is marked by neither flag being set. An empty character leaves players empty instead of
// adding a player without a name.
RunFile run(std::string_view result, std::vector<std::vector<MapPoint>> acts, std::string character = "IRONCLAD") {
  RunFile file;
  file.win = result == kWin;
  file.was_abandoned = result == kAbandon;
  file.map_point_history = std::move(acts);
  if (!character.empty()) {
    runfile::Player player;
    player.character = std::move(character);
    file.players.push_back(std::move(player));
  }
  return file;
}

// Walks the runs the way the statistics pass does: every point of every act, in order.
StatsSummary tally(const std::vector<RunFile>& runs) {
  AncientTallies tallies;
  for (const RunFile& file : runs) {
    const RunView view = view_run(file, std::nullopt);
    for (std::size_t a = 0; a < file.map_point_history.size(); ++a) {
      for (const MapPoint& point : file.map_point_history[a]) {
        // The entry is passed on unchecked, so count_node() must cope with a point that has none;
        // the meeting still counts.
        tallies.count_node(view, static_cast<std::uint32_t>(a), point, configured_entry(point, view));
      }
    }
  }
  StatsSummary out;
  tallies.build_stats(out);
  tallies.rate(out);
  tallies.build_acts(out);
  return out;
}

AncientEloRow elo(std::string blessing, double rating, std::uint32_t encounters, std::string character = "IRONCLAD") {
  return AncientEloRow{"NEOW", std::move(blessing), std::move(character), rating, encounters};
}

struct RatingCase {
  const char* name;
  std::vector<std::vector<AncientChoice>> nodes;  // one node per run, in pass order
  std::vector<AncientEloRow> expected;
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.name; }

class AncientRatings : public testing::TestWithParam<RatingCase> {};

// The chosen blessing plays the others in offer order, and both ratings change after each game.
// From 1500 each, X beats Y with an expected score of 0.5 and gains 16 * (1 - 0.5) = 8: 1508
// against 1492. X at 1508 then meets Z at 1500, where about 0.5115 was expected, and gains 7.8158,
// giving 1515.8158 and 1492.1842. Playing Z first would swap the results of Y and Z.
TEST_P(AncientRatings, ChosenBlessingWinsOneGameAgainstEachOtherOffer) {
  std::vector<RunFile> runs;
  // Each node gets its own lost run, yet the chosen blessing still gains: the run's result has no
  // part in the rating.
  for (const auto& node : GetParam().nodes) runs.push_back(run(kLoss, {{ancient("NEOW", node)}}));
  const StatsSummary out = tally(runs);
  // Exact comparison: the ratings follow one fixed order of floating-point operations.
  EXPECT_EQ(out.ancient_elos, GetParam().expected);
}

// A second game against Y, at 1508 to 1492, brings X 7.6318 more, but the node stays one
// encounter. When Y wins from 1492 instead, it gains 8.3682. With two marked chosen, the last one
// wins and the earlier one plays as a loser. A node is rated if it has at least two offers with a
// key and one of them was chosen; so W gets no row in the last case, and X keeps 1 encounter
// though it was offered twice.
INSTANTIATE_TEST_SUITE_P(
    Games, AncientRatings,
    testing::Values(RatingCase{"TwoOffered", {{pick("X"), pass("Y")}}, {elo("X", 1508.0, 1), elo("Y", 1492.0, 1)}},
                    RatingCase{"ThreeOfferedFirstChosen",
                               {{pick("X"), pass("Y"), pass("Z")}},
                               {elo("X", 1515.8158257405153, 1), elo("Z", 1492.1841742594847, 1), elo("Y", 1492.0, 1)}},
                    RatingCase{"ThreeOfferedLastChosen",
                               {{pass("X"), pass("Y"), pick("Z")}},
                               {elo("Z", 1515.8158257405153, 1), elo("Y", 1492.1841742594847, 1), elo("X", 1492.0, 1)}},
                    RatingCase{"TwoMarkedChosenLaterWins",
                               {{pass("X"), pick("Y"), pick("Z")}},
                               {elo("Z", 1515.8158257405153, 1), elo("Y", 1492.1841742594847, 1), elo("X", 1492.0, 1)}},
                    RatingCase{"OfferedTwicePlaysTwice",
                               {{pick("X"), pass("Y"), pass("Y")}},
                               {elo("X", 1515.631846603239, 1), elo("Y", 1484.368153396761, 1)}},
                    RatingCase{"LaterEncounterStartsFromEarlierRatings",
                               {{pick("X"), pass("Y")}, {pass("X"), pick("Y")}},
                               {elo("Y", 1500.368153396761, 2), elo("X", 1499.631846603239, 2)}},
                    RatingCase{"EmptyKeyIsNoOffer", {{pick(""), pass("X")}, {pass(""), pick("X")}}, {}},
                    RatingCase{"SingleOfferNotRated", {{pick("X")}}, {}},
                    RatingCase{"NothingChosenNotRated", {{pass("X"), pass("Y")}}, {}},
                    RatingCase{"UnratedNodeAddsNoRowNorEncounter",
                               {{pick("W")}, {pick("X"), pass("Y")}, {pass("X"), pass("W")}},
                               {elo("X", 1508.0, 1), elo("Y", 1492.0, 1)}}),
    [](const testing::TestParamInfo<RatingCase>& param) { return param.param.name; });

TEST(AncientTallies, RatingsOfOneAncientAndCharacterAverageTheStartValue) {
  const std::vector<std::vector<AncientChoice>> nodes = {{pick("A"), pass("B"), pass("C")},
                                                         {pass("B"), pick("D")},
                                                         {pass("A"), pass("C"), pick("B"), pass("D")},
                                                         {pick("C"), pass("A")}};
  std::vector<RunFile> runs;
  for (const auto& node : nodes) runs.push_back(run(kWin, {{ancient("NEOW", node)}}));
  const StatsSummary out = tally(runs);

  ASSERT_EQ(out.ancient_elos.size(), 4u);
  double sum = 0.0;
  for (const AncientEloRow& row : out.ancient_elos) {
    sum += row.elo;
    // D was offered in two of the four nodes and still shows 4: the number belongs to the ancient
    // and character, not to the blessing.
    EXPECT_EQ(row.runs_with_ancient, 4u);
  }
  // Each game moves the same amount from loser to winner, so four blessings that start at 1500
  // keep the sum 6000. The tolerance covers rounding.
  EXPECT_NEAR(sum, 4 * 1500.0, 1e-9);
  for (std::size_t i = 1; i < out.ancient_elos.size(); ++i) {
    EXPECT_GE(out.ancient_elos[i - 1].elo, out.ancient_elos[i].elo);
  }
}

TEST(AncientTallies, BlessingCountsPerCharacterAndResult) {
  const std::vector<AncientChoice> node = {pick("X"), pass("Y"), pass("")};
  const StatsSummary out = tally({run(kWin, {{ancient("NEOW", node)}}), run(kLoss, {{ancient("NEOW", node)}}),
                                  run(kAbandon, {{ancient("NEOW", node)}}),
                                  run(kWin, {{ancient("NEOW", {pass("X"), pick("Y")})}}, "SILENT")});

  // Ordered by offered, descending; the two rows of each count in no fixed order.
  ASSERT_EQ(out.ancient_stats.size(), 4u);
  const std::vector<AncientStatRow> top(out.ancient_stats.begin(), out.ancient_stats.begin() + 2);
  const std::vector<AncientStatRow> bottom(out.ancient_stats.begin() + 2, out.ancient_stats.end());
  // The numbers are offered, picked, and won while picked. X was picked in a win, a loss and an
  // abandoned run: 3, 3, 1. Y was offered in the same three runs but not picked, so it gets no
  // credit for the win.
  EXPECT_THAT(top, testing::UnorderedElementsAre(AncientStatRow{"NEOW", "X", "IRONCLAD", 3, 3, 1},
                                                 AncientStatRow{"NEOW", "Y", "IRONCLAD", 3, 0, 0}));
  EXPECT_THAT(bottom, testing::UnorderedElementsAre(AncientStatRow{"NEOW", "X", "SILENT", 1, 0, 0},
                                                    AncientStatRow{"NEOW", "Y", "SILENT", 1, 1, 1}));

  // The abandoned run is rated like the others; each character has its own ratings.
  ASSERT_EQ(out.ancient_elos.size(), 4u);
  // Rows are grouped by character before they are ordered by rating: after three lost games
  // IRONCLAD's Y stands near 1477, yet it comes at index 1, before SILENT's Y at 1508.
  EXPECT_EQ(out.ancient_elos[0].character, "IRONCLAD");
  EXPECT_EQ(out.ancient_elos[0].blessing_id, "X");
  EXPECT_EQ(out.ancient_elos[0].runs_with_ancient, 3u);
  EXPECT_EQ(out.ancient_elos[2], elo("Y", 1508.0, 1, "SILENT"));
  EXPECT_EQ(out.ancient_elos[3], elo("X", 1492.0, 1, "SILENT"));

  // Meetings are summed over the characters here, three by IRONCLAD and one by SILENT.
  EXPECT_EQ(out.ancient_acts, (std::vector<AncientActRow>{{"NEOW", 0, 4}}));
}

TEST(AncientTallies, RunWithoutPlayersCountsUnderTheEmptyCharacter) {
  const StatsSummary out = tally({run(kLoss, {{ancient("NEOW", {pick("X"), pass("Y")})}}, "")});
  EXPECT_EQ(out.ancient_elos, (std::vector<AncientEloRow>{elo("X", 1508.0, 1, ""), elo("Y", 1492.0, 1, "")}));
}

// The type is compared with case, and the model is taken from the first room alone, so a model id
// in the second room does not help.
TEST(AncientTallies, PointsThatAreNoAncientNodeCountNowhere) {
  MapPoint no_rooms = ancient("NEOW", {pick("X"), pass("Y")});
  no_rooms.rooms.clear();
  MapPoint no_model = ancient("NEOW", {pick("X"), pass("Y")});
  no_model.rooms.front().model_id.reset();
  MapPoint empty_model = ancient("", {pick("X"), pass("Y")});
  MapPoint other_type = ancient("NEOW", {pick("X"), pass("Y")});
  other_type.map_point_type = "Ancient";
  MapPoint model_in_second_room = no_model;
  model_in_second_room.rooms.push_back(runfile::Room{"NEOW", {}, "event", 0});

  for (const MapPoint& point : {no_rooms, no_model, empty_model, other_type, model_in_second_room}) {
    const StatsSummary out = tally({run(kWin, {{point}})});
    EXPECT_TRUE(out.ancient_stats.empty());
    EXPECT_TRUE(out.ancient_elos.empty());
    EXPECT_TRUE(out.ancient_acts.empty());
  }
}

TEST(AncientTallies, ActOfAncientIsWhereItWasMetMostEvenWithoutChoices) {
  const MapPoint neow = ancient("NEOW", {pick("X"), pass("Y")});
  const MapPoint neow_unseen = without_entry(neow);
  const MapPoint neow_blank = ancient("NEOW", {pick(""), pass("")});
  const MapPoint pael = ancient("PAEL", {});
  const StatsSummary out = tally({
      run(kWin, {{neow, neow_unseen}, {neow_unseen, neow_blank}, {pael}}),
      run(kLoss, {{neow}, {neow, neow, neow}}),
  });

  // NEOW: 3 times at act index 0, 5 at act index 1; the row carries that act's count only.
  EXPECT_EQ(out.ancient_acts, (std::vector<AncientActRow>{{"NEOW", 1, 5}, {"PAEL", 2, 1}}));
  // The points without an entry were counted above but offer nothing.
  ASSERT_EQ(out.ancient_stats.size(), 2u);
  // Five comes from neow itself, once in the first run and four times in the second. X and Y tie,
  // so either may be at index 0.
  EXPECT_EQ(out.ancient_stats[0].offered, 5u);
}

// A tie may go to either act, so index 0 and 1 are both accepted. The count must be 2, that of one
// act, not the sum of 4.
TEST(AncientTallies, EqualActCountsReportOneOfTheActs) {
  const MapPoint neow = ancient("NEOW", {});
  const StatsSummary out = tally({run(kWin, {{neow, neow}, {neow, neow}})});
  ASSERT_EQ(out.ancient_acts.size(), 1u);
  EXPECT_EQ(out.ancient_acts[0].encounters, 2u);
  EXPECT_LE(out.ancient_acts[0].act_index, 1u);
}

}  // namespace
}  // namespace zorv::stats
