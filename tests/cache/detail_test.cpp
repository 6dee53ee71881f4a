/*
 * Checks what a run's detail contains and where it is read from. The first tests parse generated
 * text and hand it straight to build_run_detail. The fixture tests populate a cache from three
 * files and then ask by key, adding, deleting or breaking files in between. They set two routes
 * side by side: get_run_detail answers from the cache first and falls back to the run's file,
 * while get_raw_run_data takes no cache and depends on the saved configuration and the file.
 */
#include "core/cache/run_detail.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cache_support.hpp"
#include "core/cache/commands.hpp"
#include "core/cache/population.hpp"
#include "core/json/json.hpp"
#include "core/runfile/history.hpp"
#include "core/settings/config.hpp"

namespace zorv::cache {
namespace {

using testing::CapturedLines;
using testing::ManualWatchers;
using testing::RunSpec;
using testing::ScopedAppData;
using testing::TempFolder;
using testing::custom_config;
using testing::run_json;

// Throws on bad text because gtest's ASSERT macros work only in functions returning void.
runfile::RunFile parse(const RunSpec& spec) {
  auto run = runfile::parse_run_file(run_json(spec));
  if (!run) throw std::runtime_error(run.error());
  return std::move(*run);
}

// run_json gives the first player 10 hp and the second 20, so hp shows whose stats were kept:
// asking for the second id must give 20, and the unmatched "99" must give the first player's 10.
TEST(BuildRunDetail, KeepsOnlyTheConfiguredPlayerAndTheirStats) {
  const struct {
    const char* name;
    std::vector<std::uint64_t> players;
    const char* steam_id;
    std::optional<std::uint64_t> player;  // the id of the one player kept
    std::int32_t hp;                      // current_hp of the stats kept at each point
  } cases[] = {
      {"second player of a co-op run", {76561198000000001, 76561198000000002}, "76561198000000002",
       76561198000000002, 20},
      {"no match falls back to the first", {76561198000000001, 76561198000000002}, "99", 76561198000000001, 10},
      {"custom folder without a Steam id", {1}, "", 1, 10},
      {"no players", {}, "1", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = parse({.start_time = 7, .player_ids = c.players, .points = 3});
    const RunDetail detail = build_run_detail(run, 7, c.steam_id);
    EXPECT_EQ(detail.summary, build_run_summary(run, 7, c.steam_id));
    ASSERT_EQ(detail.players.size(), c.player ? 1u : 0u);
    if (c.player) {
      EXPECT_EQ(detail.players[0].id, *c.player);
    }
    // run_json puts all its points in one inner list, so there is one list of three here.
    ASSERT_EQ(detail.map_point_history.size(), 1u);
    ASSERT_EQ(detail.map_point_history[0].size(), 3u);
    for (const auto& point : detail.map_point_history[0]) {
      EXPECT_EQ(point.map_point_type, "monster");
      // Each generated point has the same rooms, so the first point's serve as the expected value
      // for all three.
      EXPECT_EQ(point.rooms, run.map_point_history[0][0].rooms);
      // Without players the generated stats lists are empty too, so there is nothing to keep at
      // any point.
      if (c.players.empty()) {
        EXPECT_TRUE(point.player_stats.empty());
        continue;
      }
      ASSERT_EQ(point.player_stats.size(), 1u);
      EXPECT_EQ(point.player_stats[0].current_hp, c.hp);
    }
  }
}

TEST(BuildRunDetail, NoPlayersStillKeepsEachPointsFirstStats) {
  auto run = parse({.start_time = 7, .player_ids = {4, 5}});
  // Cleared after parsing, since run_json writes players and stats from the same ids. The stats of
  // 4 and 5 remain with no player record to match them.
  run.players.clear();
  const RunDetail detail = build_run_detail(run, 7, "5");
  EXPECT_TRUE(detail.players.empty());
  ASSERT_EQ(detail.map_point_history[0][0].player_stats.size(), 1u);
  EXPECT_EQ(detail.map_point_history[0][0].player_stats[0].player_id, 5u);  // chosen by the Steam id
  // With the stats gone as well, the detail must hold an empty list rather than reach for a first
  // entry.
  run.map_point_history[0][0].player_stats.clear();
  EXPECT_TRUE(build_run_detail(run, 7, "5").map_point_history[0][0].player_stats.empty());
}

TEST(BuildRunDetail, WritesItsMembersInDeclaredOrder) {
  const std::string text = json::write_compact(build_run_detail(parse({.start_time = 7}), 7, ""));
  EXPECT_TRUE(text.starts_with("{\"summary\":{\"timestamp\":7,")) << text;
  EXPECT_LT(text.find("\"players\":["), text.find("\"map_point_history\":[[")) << text;
}

// A configured custom folder holding 5.run, 0123.run and abc.run, populated; config.json on
// disk names the same folder.
class RunByKey : public ::testing::Test {
 protected:
  // Saves the configuration to disk as well as passing it to populate_cache, because
  // get_raw_run_data is given only a key. abc.run keeps the default start_time of 0.
  void SetUp() override {
    history.write("5.run", run_json({.start_time = 5, .seed = "FIVE"}));
    history.write("0123.run", run_json({.start_time = 123, .seed = "LEADING"}));
    history.write("abc.run", run_json({.seed = "NAMED"}));
    ASSERT_TRUE(settings::save_config(custom_config(history.path())).ok());
    // Set before populating. These watchers never see the file system, so files a test adds or
    // deletes later do not change the cache by themselves.
    cache.set_watcher_factory(std::make_shared<ManualWatchers>());
    ASSERT_TRUE(populate_cache(cache, custom_config(history.path()), nullptr).ok());
  }

  std::string not_found(std::uint64_t key) const { return "Run file not found: " + std::to_string(key) + ".run"; }

  // The order of these members matters: env needs appdata's path, and destruction runs backwards,
  // so the cache goes first and APPDATA is restored before its folder is deleted.
  TempFolder appdata;
  ScopedAppData env{appdata.path()};
  TempFolder history;
  CapturedLines lines;
  RunCache cache;
};

TEST_F(RunByKey, CachedRunsAreServedWithoutTheirFiles) {
  // Deleted after population: the detail must still come from the cache, while the raw data, read
  // from the file, must fail.
  std::filesystem::remove(history / "5.run");
  auto detail = get_run_detail(cache, 5);
  ASSERT_TRUE(detail.ok()) << detail.error();
  EXPECT_EQ(detail->summary.seed, "FIVE");
  EXPECT_EQ(get_raw_run_data(5).error(), not_found(5));

  // Key 0 holds the file with a non-numeric name; its raw data is looked for as 0.run.
  EXPECT_EQ(get_run_detail(cache, 0)->summary.seed, "NAMED");
  EXPECT_EQ(get_raw_run_data(0).error(), not_found(0));

  // 0123.run is cached under 123, but its raw data is looked for as 123.run.
  EXPECT_EQ(get_run_detail(cache, 123)->summary.seed, "LEADING");
  EXPECT_EQ(get_raw_run_data(123).error(), not_found(123));
}

TEST_F(RunByKey, UncachedRunsAreReadFromTheirFileAndNotCached) {
  history.write("60.run", run_json({.start_time = 60, .seed = "DISK"}));
  auto detail = get_run_detail(cache, 60);
  ASSERT_TRUE(detail.ok()) << detail.error();
  EXPECT_EQ(detail->summary.seed, "DISK");
  EXPECT_EQ(detail->summary.timestamp, 60u);
  // Reading 60.run from disk must not have added it to the cache.
  EXPECT_EQ(cache.cached_run(60), nullptr);

  EXPECT_EQ(get_run_detail(cache, 61).error(), not_found(61));

  // Valid JSON that is no run record: the detail fails, the raw data does not.
  const auto odd = history.write("62.run", R"({"win":"yes"})");
  auto failed = get_run_detail(cache, 62);
  ASSERT_FALSE(failed.ok());
  EXPECT_TRUE(failed.error().starts_with("Failed to parse " + runfile::display_path(odd) + ": ")) << failed.error();
  EXPECT_EQ(json::write_compact(*get_raw_run_data(62)), R"({"win":"yes"})");

  // With the whole folder gone, an uncached key reports the missing directory instead of a missing
  // file, and cached key 5 is still served.
  std::filesystem::remove_all(history.path());
  EXPECT_EQ(get_run_detail(cache, 61).error(), "History directory not found: " + history.path().string());
  EXPECT_EQ(get_run_detail(cache, 5)->summary.seed, "FIVE");
}

// Keys come out sorted at both depths, and of the two "m" members the later one, 2, wins. 1e2 is a
// floating value and is written as 100.0. 76561198000000001 lies above 2^53 and is odd, so a
// double could not hold it exactly; it survives only if kept as an integer.
TEST_F(RunByKey, RawDataOrdersKeysAndKeepsNumbersAsWritten) {
  history.write("70.run",
                R"({"z":[3,-4,1.5,1e2,76561198000000001],"a":{"y":{"c":true,"b":null},"x":"t"},"m":1,"m":2})");
  auto raw = get_raw_run_data(70);
  ASSERT_TRUE(raw.ok()) << raw.error();
  EXPECT_EQ(json::write_compact(*raw), R"({"a":{"x":"t","y":{"b":null,"c":true}},"m":2,"z":[3,-4,1.5,100.0,76561198000000001]})");

  const auto broken = history.write("71.run", "{\"a\":");
  EXPECT_TRUE(get_raw_run_data(71).error().starts_with("Failed to parse " + runfile::display_path(broken) + ": "));
  // A lone E9 byte followed by a quote is not valid UTF-8, so this file fails as unreadable,
  // before its JSON is judged.
  const auto latin = history.write("72.run", "{\"a\":\"\xE9\"}");
  EXPECT_TRUE(get_raw_run_data(72).error().starts_with("Failed to read " + runfile::display_path(latin) + ": "));
  // A FIFO in a run file's place answers at once instead of holding every later command.
  const auto fifo = history / "73.run";
  // Nothing opens the FIFO for writing, so an ordinary blocking open for reading would hang the
  // test here. Both routes must refuse it with the same message.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string refused = "Failed to read " + runfile::display_path(fifo) + ": not a regular file";
  EXPECT_EQ(get_raw_run_data(73).error(), refused);
  EXPECT_EQ(get_run_detail(cache, 73).error(), refused);
}

TEST_F(RunByKey, RawDataReadsTheConfigurationOnDisk) {
  RunCache empty;  // raw data needs no population
  EXPECT_TRUE(get_raw_run_data(5).ok());
  // 5.run is still in its folder; only the configuration that leads to it is gone, and that alone
  // must make the same key fail.
  ASSERT_TRUE(settings::delete_config().ok());
  EXPECT_EQ(get_raw_run_data(5).error(), "No configuration found. Please run initialization first.");
  // A configuration that exists but does not parse must be reported differently from a missing
  // one.
  appdata.write("zorv/config.json", "{");
  EXPECT_TRUE(get_raw_run_data(5).error().starts_with("Failed to parse config: ")) << get_raw_run_data(5).error();
}

}  // namespace
}  // namespace zorv::cache
