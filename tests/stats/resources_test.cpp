/*
 * Checks the HP and gold averages per act and result, and the list of run durations. The tally
 * helper drives a ResourceTallies through whole runs: each act is opened, fed its recorded points
 * and closed with the run's result, and the duration is added once per run. HP is averaged per run
 * and then over runs, while gold is pooled over points, so the two need different test data.
 * Abandoned runs reach the durations but not the averages.
 */
#include "core/stats/resources.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/runfile/run_file.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

using runfile::MapPoint;
using runfile::RunFile;

// The zero defaults let a test name just the figures it needs and leave out the rest.
struct Figures {
  std::int32_t hp = 0, gained = 0, spent = 0, lost = 0, stolen = 0;
};

MapPoint point(Figures f, std::string type = "monster") {
  runfile::PlayerStats entry;
  entry.current_hp = f.hp;
  entry.gold_gained = f.gained;
  entry.gold_spent = f.spent;
  entry.gold_lost = f.lost;
  entry.gold_stolen = f.stolen;
  return MapPoint{std::move(type), {entry}, {}};
}

// With no player entry there is nothing for configured_entry to return, so the point is passed
// over instead of counting as zeros.
MapPoint unrecorded() { return MapPoint{"monster", {}, {}}; }

RunFile run(std::string_view result, std::vector<std::vector<MapPoint>> acts, std::uint64_t run_time = 0) {
  RunFile file;
  file.win = result == kWin;
  file.was_abandoned = result == kAbandon;
  file.map_point_history = std::move(acts);
  file.run_time = run_time;
  file.players.emplace_back().character = "IRONCLAD";
  return file;
}

// Walks the runs the way the statistics pass does.
StatsSummary tally(const std::vector<RunFile>& runs) {
  ResourceTallies tallies;
  for (const RunFile& file : runs) {
    const RunView view = view_run(file, std::nullopt);
    for (std::size_t a = 0; a < file.map_point_history.size(); ++a) {
      // Opening the act before its points keeps the HP of one act out of the next.
      tallies.start_act();
      for (const MapPoint& p : file.map_point_history[a]) {
        if (const runfile::PlayerStats* entry = configured_entry(p, view)) tallies.add_point(*entry);
      }
      // The result is passed when the act closes, since the averages are grouped by act index and
      // result together.
      tallies.end_act(static_cast<std::uint32_t>(a), view.result);
    }
    // This stands outside the act loop, so a run without acts still adds its duration, and one
    // with several adds it once.
    tallies.add_duration(view);
  }
  StatsSummary out;
  tallies.build(out);
  return out;
}

std::vector<MapPoint> gaining(std::int32_t gold_per_point, int points) {
  return std::vector<MapPoint>(static_cast<std::size_t>(points), point({.gained = gold_per_point}));
}

// The node type plays no part, so shop, rest site and ancient points count as well. The unrecorded
// point does not lower the second run's mean, and act 1 was reached by one run, hence its count of
// 1.
TEST(ResourceTallies, HpIsAveragedWithinEachRunThenOverRuns) {
  const StatsSummary out = tally({
      run(kWin, {{point({.hp = 70}), point({.hp = 60}, "shop"), point({.hp = 50}, "rest_site")}, {point({.hp = 10})}}),
      run(kWin, {{point({.hp = 80}, "ancient"), unrecorded()}}),
  });
  // Means 60.0 and 80.0; pooling the four points would give 65.0. Act index 1 starts afresh.
  EXPECT_EQ(out.hp_by_act, (std::vector<HpByActRow>{{0, "win", 70.0, 2}, {1, "win", 10.0, 1}}));
}

TEST(ResourceTallies, GoldIsPooledOverEveryPointOfEveryRun) {
  std::vector<MapPoint> second = gaining(5, 20);
  second.push_back(unrecorded());
  // The replaced point still gains 5, so the second run's gold stays at 20 * 5 = 100.
  second[3] = point({.gained = 5, .spent = 60, .lost = 9, .stolen = 3});
  const StatsSummary out = tally({run(kLoss, {gaining(10, 10)}), run(kLoss, {second})});

  ASSERT_EQ(out.gold_by_act.size(), 1u);
  const GoldByActRow& row = out.gold_by_act[0];
  EXPECT_EQ(row.act_index, 0u);
  EXPECT_EQ(row.result, "loss");
  // The divisor is the 10 + 20 recorded points. The unrecorded one is left out; 31 points would
  // give about 6.45. Gold spent, lost and stolen are divided by the same 30.
  EXPECT_EQ(row.avg_gained, 6.666666666666667);  // 200 / 30, not the mean of 10 and 5
  EXPECT_EQ(row.avg_spent, 2.0);
  EXPECT_EQ(row.avg_lost, 0.3);
  EXPECT_EQ(row.avg_stolen, 0.1);
}

// The run has a recorded point, so it is the result that keeps it out of the averages, not a lack
// of data.
TEST(ResourceTallies, AbandonedRunAddsOnlyItsDuration) {
  const StatsSummary out = tally({run(kAbandon, {{point({.hp = 40, .gained = 10})}}, 125)});
  EXPECT_TRUE(out.hp_by_act.empty());
  EXPECT_TRUE(out.gold_by_act.empty());
  EXPECT_EQ(out.run_durations, (std::vector<RunDurationRow>{{125, "abandon"}}));
}

// A row of zeros for the third act would pass for a real average, so none is written.
TEST(ResourceTallies, ActWithoutRecordedPointsAddsNoRow) {
  const StatsSummary out = tally({run(kLoss, {{point({.hp = 30})}, {point({.hp = 20})}, {unrecorded()}})});
  EXPECT_EQ(out.hp_by_act, (std::vector<HpByActRow>{{0, "loss", 30.0, 1}, {1, "loss", 20.0, 1}}));
  ASSERT_EQ(out.gold_by_act.size(), 2u);
  EXPECT_EQ(out.gold_by_act[1].act_index, 1u);
}

// Nothing is clamped at zero: HP gives (-4 + 2) / 2 = -1.0 and gold gained (-10 + 4) / 2 = -3.0.
// The second point's unset figures count as 0, which halves the others.
TEST(ResourceTallies, NegativeFiguresAreAddedUnchanged) {
  const StatsSummary out = tally({run(kWin, {{point({.hp = -4, .gained = -10, .spent = -6, .lost = -2, .stolen = -1}),
                                              point({.hp = 2, .gained = 4})}})});
  EXPECT_EQ(out.hp_by_act, (std::vector<HpByActRow>{{0, "win", -1.0, 1}}));
  EXPECT_EQ(out.gold_by_act, (std::vector<GoldByActRow>{{0, "win", -3.0, -3.0, -1.0, -0.5}}));
}

// The loss is walked second, yet its act 0 row comes first because "loss" sorts before "win".
// Durations are not sorted and keep the order of the runs.
TEST(ResourceTallies, RowsComeByActThenResultAndDurationsInPassOrder) {
  const StatsSummary out = tally({
      run(kWin, {{point({.hp = 50})}, {point({.hp = 40})}}, 3600),
      run(kLoss, {{point({.hp = 20})}}, 90),
      run(kAbandon, {}, 7),
  });
  EXPECT_EQ(out.hp_by_act, (std::vector<HpByActRow>{{0, "loss", 20.0, 1}, {0, "win", 50.0, 1}, {1, "win", 40.0, 1}}));
  ASSERT_EQ(out.gold_by_act.size(), 3u);
  EXPECT_EQ(out.gold_by_act[0].result, "loss");
  EXPECT_EQ(out.gold_by_act[2].act_index, 1u);
  // Seconds, carried unchanged.
  EXPECT_EQ(out.run_durations, (std::vector<RunDurationRow>{{3600, "win"}, {90, "loss"}, {7, "abandon"}}));
}

}  // namespace
}  // namespace zorv::stats
