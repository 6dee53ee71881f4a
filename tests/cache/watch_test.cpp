#include "core/cache/watch.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "cache_support.hpp"
#include "core/cache/commands.hpp"
#include "core/cache/population.hpp"
#include "core/runfile/history.hpp"

namespace zorv::cache {
namespace {

using testing::CapturedLines;
using testing::ManualWatchers;
using testing::RecordingApp;
using testing::RunSpec;
using testing::TempFolder;
using testing::custom_config;
using testing::run_json;
using testing::timestamps;
using Keys = std::vector<std::uint64_t>;

// A cache filled from a folder holding 5.run and 10.run, and the handler of its watcher.
class WatchHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    cache.set_watcher_factory(watchers);
    folder.write("5.run", run_json({.start_time = 5}));
    folder.write("10.run", run_json({.start_time = 10}));
    ASSERT_TRUE(populate_cache(cache, custom_config(folder.path()), app).ok());
    lines = std::make_unique<CapturedLines>();
  }

  void notify(WatchKind kind, std::vector<std::string> names) {
    WatchEvent event{kind, {}};
    for (auto& name : names) event.paths.push_back(folder / name);
    watchers->made.back()->handler(event);
  }

  std::vector<std::string> written() const { return lines->lines(); }

  TempFolder folder;
  std::shared_ptr<RecordingApp> app = std::make_shared<RecordingApp>();
  std::shared_ptr<ManualWatchers> watchers = std::make_shared<ManualWatchers>();
  RunCache cache;
  std::unique_ptr<CapturedLines> lines;
};

TEST_F(WatchHandler, ANewRunIsLoadedAnnouncedAndListedFirst) {
  folder.write("20.run", run_json({.start_time = 20, .win = true}));
  notify(WatchKind::Created, {"20.run"});
  EXPECT_EQ(written(), std::vector<std::string>{"[zorv] Cache updated: 1 new/modified run(s)"});
  EXPECT_EQ(app->events(), std::vector<std::string>{"runs-updated"});
  EXPECT_EQ(timestamps(*get_all_runs(cache)), (Keys{20, 10, 5}));
  EXPECT_TRUE(cache.cached_run(20)->win);
}

TEST_F(WatchHandler, EachModificationReloadsAndAnnouncesOnItsOwn) {
  folder.write("5.run", run_json({.start_time = 5, .seed = "FIRST"}));
  notify(WatchKind::Modified, {"5.run"});
  folder.write("5.run", run_json({.start_time = 5, .seed = "SECOND"}));
  notify(WatchKind::Modified, {"5.run"});
  EXPECT_EQ(written().size(), 2u);
  EXPECT_EQ(app->count(), 2u);
  EXPECT_EQ(cache.cached_run(5)->seed, "SECOND");
  EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{10, 5}));
}

TEST_F(WatchHandler, AHalfWrittenFileIsSkippedUntilItsNextModification) {
  const std::string whole = run_json({.start_time = 30});
  const auto path = folder.write("30.run", whole.substr(0, whole.size() / 2));
  notify(WatchKind::Created, {"30.run"});
  ASSERT_EQ(written().size(), 1u);
  EXPECT_TRUE(written()[0].starts_with("[zorv] Watcher: skip " + runfile::display_path(path) + ": Failed to parse " +
                                       runfile::display_path(path) + ": "))
      << written()[0];
  EXPECT_EQ(app->count(), 0u);
  EXPECT_EQ(cache.cached_run(30), nullptr);

  folder.write("30.run", whole);
  notify(WatchKind::Modified, {"30.run"});
  EXPECT_EQ(app->count(), 1u);
  EXPECT_NE(cache.cached_run(30), nullptr);
}

TEST_F(WatchHandler, NotificationsThatChangeNothingAreSilent) {
  const struct {
    const char* name;
    WatchKind kind;
    std::vector<std::string> files;
  } cases[] = {
      {"a text file", WatchKind::Created, {"notes.txt"}},
      {"a run file whose name is not a number", WatchKind::Created, {"abc.run"}},
      {"run key 0", WatchKind::Modified, {"0.run"}},
      {"a backup twin", WatchKind::Modified, {"5.run.backup"}},
      {"an extension in another case", WatchKind::Created, {"40.RUN"}},
      {"removing a name that is not a number", WatchKind::Removed, {"abc.run"}},
      {"removing a run that is not cached", WatchKind::Removed, {"77.run"}},
      {"another kind", WatchKind::Other, {"5.run"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : c.files) folder.write(file, run_json({.start_time = 40}));
    notify(c.kind, c.files);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(app->count(), 0u);
    EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{10, 5}));
  }
}

TEST_F(WatchHandler, ARemovedRunLeavesTheCacheSilentlyButAnnounced) {
  std::filesystem::remove(folder / "10.run");
  notify(WatchKind::Removed, {"10.run"});
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(app->events(), std::vector<std::string>{"runs-updated"});
  EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{5}));
  EXPECT_EQ(cache.cached_run(10), nullptr);
}

TEST_F(WatchHandler, ARenameLoadsTheNewNameAndKeepsTheOldEntry) {
  std::filesystem::rename(folder / "10.run", folder / "11.run");
  notify(WatchKind::Modified, {"10.run", "11.run"});
  const auto lines_written = written();
  ASSERT_EQ(lines_written.size(), 2u);
  EXPECT_TRUE(lines_written[0].starts_with("[zorv] Watcher: skip " + (folder / "10.run").string() +
                                           ": Failed to read "))
      << lines_written[0];
  EXPECT_EQ(lines_written[1], "[zorv] Cache updated: 1 new/modified run(s)");
  EXPECT_EQ(app->count(), 1u);
  EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{11, 10, 5}));
}

TEST_F(WatchHandler, AWatcherErrorIsOnlyWritten) {
  watchers->made.back()->handler(fail("queue overflow"));
  EXPECT_EQ(written(), std::vector<std::string>{"[zorv] Watcher error: queue overflow"});
  EXPECT_EQ(app->count(), 0u);
}

TEST_F(WatchHandler, SummariesUseTheSteamIdOfThePopulationThatStartedTheWatcher) {
  // The handler's context, not the cache's current configuration, names the player.
  WatchContext context{&cache, app, "76561198000000002", 0};
  context.generation = cache.read_runs([](const RunStore& store) { return store.generation; });
  folder.write("50.run", run_json({.start_time = 50, .player_ids = {76561198000000001, 76561198000000002}}));
  handle_watch_event(context, WatchEvent{WatchKind::Created, {folder / "50.run"}});
  const auto summaries = cache.sorted_summaries();
  ASSERT_EQ(summaries.front().timestamp, 50u);
  EXPECT_EQ(summaries.front().character, "CHARACTER.P1");
}

}  // namespace
}  // namespace zorv::cache
