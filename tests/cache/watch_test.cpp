/*
 * Drives the handler that the cache registers with its folder watcher and checks what each
 * notification does to the cached runs, to the lines written and to the events sent to the app.
 * Every test starts from a folder on disk that populate_cache has read. It then alters files,
 * hands matching events to the newest handler by hand, and compares the cache with the expected
 * keys, newest first. No real file watcher takes part, so disk and events can be made to disagree
 * on purpose. Two tests build a WatchContext themselves and call handle_watch_event, to control
 * the generation and the player id.
 */
#include "core/cache/watch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
  void SetUp() override { fill(); }

  // Starts over for the next case of a table: the folder holds the two runs again, a new
  // population read it, and nothing is written or announced yet.
  void fill() {
    // The old capture ends before anything is refilled and the new one starts only after
    // populate_cache, so lines written while populating never appear in written(). On the first
    // call there is nothing to reset.
    lines.reset();
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directory(folder.path());
    // A fresh app starts with no events, so counts from an earlier table case cannot leak into the
    // next one.
    app = std::make_shared<RecordingApp>();
    // The same ManualWatchers object serves every fill, so its list of made watchers can grow from
    // case to case; the helpers take the last entry, which belongs to the newest population.
    cache.set_watcher_factory(watchers);
    folder.write("5.run", run_json({.start_time = 5}));
    folder.write("10.run", run_json({.start_time = 10}));
    ASSERT_TRUE(populate_cache(cache, custom_config(folder.path()), app).ok());
    lines = std::make_unique<CapturedLines>();
  }

  using Change = std::pair<WatchKind, std::vector<std::string>>;

  // Hands the changes to the watcher's handler in one batch.
  void notify_together(const std::vector<Change>& changes) {
    // One WatchEvent is made per change, and names keep their order. That matters for a rename,
    // where the first path is the old name and the second the new one.
    WatchBatch batch;
    for (const auto& [kind, names] : changes) {
      batch.push_back(WatchEvent{kind, {}});
      for (const auto& name : names) batch.back().paths.push_back(folder / name);
    }
    // The handler runs inside this call, so a test can look at the cache, the lines and the app as
    // soon as notify returns.
    watchers->made.back()->handler(batch);
  }
  void notify(WatchKind kind, std::vector<std::string> names) { notify_together({{kind, std::move(names)}}); }

  std::vector<std::string> written() const { return lines->lines(); }

  // Members are destroyed in reverse order: the capture ends first, then the cache goes, and the
  // watchers, the app and the folder outlive it.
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
  // The keys come out in descending order although the folder was filled in the order 5, 10, 20.
  EXPECT_EQ(timestamps(*get_all_runs(cache)), (Keys{20, 10, 5}));
  EXPECT_TRUE(cache.cached_run(20)->win);
}

// Each notify is a batch of its own, so two calls give two lines and two announcements; inside one
// batch the same two events would be merged. Key 5 is replaced rather than added, which keeps the
// list at {10, 5}.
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
  // Cutting the JSON text in half leaves an object that is never closed, so parsing must fail.
  const auto path = folder.write("30.run", whole.substr(0, whole.size() / 2));
  notify(WatchKind::Created, {"30.run"});
  ASSERT_EQ(written().size(), 1u);
  // Only the start of the line is compared, because the parser's own reason depends on where the
  // text was cut. The path occurs twice: once from the watcher and once inside the parse error.
  EXPECT_TRUE(written()[0].starts_with("[zorv] Watcher: skip " + runfile::display_path(path) + ": Failed to parse " +
                                       runfile::display_path(path) + ": "))
      << written()[0];
  EXPECT_EQ(app->count(), 0u);
  EXPECT_EQ(cache.cached_run(30), nullptr);

  // The skipped file is not remembered as done: a later event for the same name reads it again,
  // and only this second round is announced.
  folder.write("30.run", whole);
  notify(WatchKind::Modified, {"30.run"});
  EXPECT_EQ(app->count(), 1u);
  EXPECT_NE(cache.cached_run(30), nullptr);
}

// The table runs on a single fill, so the emptiness checks are cumulative: a line or event caused
// by one case would also fail the cases after it.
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
    // The files really exist with readable content, even for the Removed cases. Silence therefore
    // comes from the name or the kind of the event, not from a missing or broken file. The last
    // case even overwrites 5.run, and its kind still triggers no reload.
    for (const auto& file : c.files) folder.write(file, run_json({.start_time = 40}));
    notify(c.kind, c.files);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(app->count(), 0u);
    EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{10, 5}));
  }
}

// The "Cache updated" line counts loaded runs only. A pure removal loads none and so writes
// nothing, yet the app is told once because the list changed.
TEST_F(WatchHandler, ARemovedRunLeavesTheCacheSilentlyButAnnounced) {
  std::filesystem::remove(folder / "10.run");
  notify(WatchKind::Removed, {"10.run"});
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(app->events(), std::vector<std::string>{"runs-updated"});
  EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{5}));
  EXPECT_EQ(cache.cached_run(10), nullptr);
}

// The key comes from the file name, not from the content: 10.run renamed to 11.run still holds
// start_time 10 but is listed as 11. For 010.run both names mean key 10, so the old name has to be
// dropped before the new one is loaded; the other way round would lose the run.
TEST_F(WatchHandler, ARenameRemovesTheOldNameAndLoadsTheNewOne) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
    Keys keys;
    bool loads;  // "Cache updated" is written for the new name
  } cases[] = {
      {"to another key", "10.run", "11.run", {11, 5}, true},
      {"to a backup twin, as the game may do", "10.run", "10.run.backup", {5}, false},
      {"to the same key spelt otherwise", "10.run", "010.run", {10, 5}, true},
      {"from a name that is no run file", "10.part", "12.run", {12, 10, 5}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    // Only 10.part is absent after fill(), so only that case writes its source here, and 12.run
    // then joins the two cached runs.
    if (!std::filesystem::exists(folder / c.from)) folder.write(c.from, run_json({.start_time = 12}));
    std::filesystem::rename(folder / c.from, folder / c.to);
    notify(WatchKind::Renamed, {c.from, c.to});
    EXPECT_EQ(timestamps(cache.sorted_summaries()), c.keys);
    EXPECT_EQ(written(), c.loads ? std::vector<std::string>{"[zorv] Cache updated: 1 new/modified run(s)"}
                                 : std::vector<std::string>{});
    EXPECT_EQ(app->events(), std::vector<std::string>{"runs-updated"});
  }
}

// What counts is the last event of each name. In the case renamed away and back, 10.run last
// arrived and is read again, while 11.run last left and was never cached, which gives one loaded
// run and unchanged keys. For 30.run, created and deleted, no skip line appears although the file
// never existed, so no read was tried.
TEST_F(WatchHandler, ABatchIsOneChangeInWhichEachNameEndsAsItsLastEventLeftIt) {
  using enum WatchKind;
  const struct {
    const char* name;
    std::vector<std::pair<const char*, std::uint64_t>> files;  // written first; key 0: deleted
    std::vector<Change> changes;
    Keys keys;
    std::size_t loaded;  // the count of the one "Cache updated" line; 0: none
    bool announced;
  } cases[] = {
      {"written several times: read once",
       {{"20.run", 20}},
       {{Created, {"20.run"}}, {Modified, {"20.run"}}, {Modified, {"20.run"}}},
       {20, 10, 5},
       1,
       true},
      {"new runs above, between and below the cached ones, one removed",
       {{"20.run", 20}, {"7.run", 7}, {"1.run", 1}, {"10.run", 0}},
       {{Created, {"20.run"}}, {Created, {"7.run", "1.run"}}, {Removed, {"10.run"}}},
       {20, 7, 5, 1},
       3,
       true},
      {"created and deleted again: nothing to read", {}, {{Created, {"30.run"}}, {Removed, {"30.run"}}}, {10, 5}, 0, false},
      {"deleted and written again: read",
       {{"10.run", 10}},
       {{Removed, {"10.run"}}, {Created, {"10.run"}}},
       {10, 5},
       1,
       true},
      {"renamed away and back", {}, {{Renamed, {"10.run", "11.run"}}, {Renamed, {"11.run", "10.run"}}}, {10, 5}, 1, true},
      {"renamed to a backup twin, and the twin deleted",
       {{"10.run", 0}},
       {{Renamed, {"10.run", "10.run.backup"}}, {Removed, {"10.run.backup"}}},
       {5},
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    // The disk is brought to its final state before any event is delivered, as it would be when a
    // batch arrives late.
    for (const auto& [name, key] : c.files) {
      if (key == 0) {
        std::filesystem::remove(folder / name);
      } else {
        folder.write(name, run_json({.start_time = key}));
      }
    }
    notify_together(c.changes);
    EXPECT_EQ(timestamps(cache.sorted_summaries()), c.keys);
    // Both ways of listing the runs must agree after a batch that inserts and removes at several
    // positions.
    EXPECT_EQ(timestamps(*get_all_runs(cache)), c.keys);
    EXPECT_EQ(written(), c.loaded == 0 ? std::vector<std::string>{}
                                       : std::vector<std::string>{"[zorv] Cache updated: " + std::to_string(c.loaded) +
                                                                  " new/modified run(s)"});
    // A batch is announced at most once, however many runs it touched.
    EXPECT_EQ(app->count(), c.announced ? 1u : 0u);
  }
}

// In the second case 20.run is new, abc.run gets key 0 and 5.run has changed, which makes the
// count 3. The broken 30.run is skipped with a line and the missing 10.run just disappears,
// leaving {20, 5, 0}. The broken text is 10 characters long, hence column 10 in the message.
TEST_F(WatchHandler, ARescanMakesTheCacheWhatAPopulationWouldAndReadsOnlyWhatChanged) {
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> change;
    Keys keys;
    std::vector<std::string> lines;  // after the rescanning line; "{}" stands for the folder
    bool announced;
  } cases[] = {
      {"nothing changed", [](const TempFolder&) {}, {10, 5}, {}, false},
      {"runs added, changed, removed and broken while notifications were lost",
       [](const TempFolder& f) {
         f.write("20.run", run_json({.start_time = 20}));
         f.write("abc.run", run_json({.seed = "NAMED"}));
         f.write("5.run", run_json({.start_time = 5, .seed = "CHANGED"}));
         f.write("30.run", "{\"acts\": [");
         std::filesystem::remove(f / "10.run");
       },
       {20, 5, 0},
       {"[zorv] Watcher: skip {}/30.run: Failed to parse {}/30.run: EOF while parsing a list at line 1 column 10",
        "[zorv] Cache updated: 3 new/modified run(s)"},
       true},
      {"the folder is gone", [](const TempFolder& f) { std::filesystem::remove_all(f.path()); }, {}, {}, true},
      {"the folder came back holding other runs",
       [](const TempFolder& f) {
         std::filesystem::remove_all(f.path());
         f.write("7.run", run_json({.start_time = 7}));
       },
       {7},
       {"[zorv] Cache updated: 1 new/modified run(s)"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    c.change(folder);
    // A rescan event carries no paths, only a reason that is repeated in the first line written.
    watchers->made.back()->handler(WatchBatch{WatchEvent{WatchKind::Rescan, {}, "queue overflow"}});

    EXPECT_EQ(timestamps(cache.sorted_summaries()), c.keys);
    std::vector<std::string> expected{"[zorv] Watcher: rescanning " + folder.path().string() + ": queue overflow"};
    for (std::string line : c.lines) {
      // Every "{}" is replaced, since the skip line names the folder twice; the search starts over
      // after each replacement until none is left.
      for (std::size_t at; (at = line.find("{}")) != std::string::npos;) line.replace(at, 2, folder.path().string());
      expected.push_back(line);
    }
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(app->count(), c.announced ? 1u : 0u);
    // These keys occur in one case only, so the content checks apply to the case that changed
    // 5.run and added abc.run.
    if (c.keys == Keys{20, 5, 0}) {
      EXPECT_EQ(cache.cached_run(5)->seed, "CHANGED");
      EXPECT_EQ(cache.cached_run(0)->seed, "NAMED");
    }
  }
}

TEST_F(WatchHandler, RunsOfAFolderThatWasAwayAreTakenBackUnreadWhenItReturns) {
  const auto set_aside = [&] { return cache.read_runs([](const RunStore& store) { return store.set_aside.size(); }); };
  const auto rescan = [&] { watchers->made.back()->handler(WatchBatch{WatchEvent{WatchKind::Rescan, {}, "moved"}}); };
  // Kept as a bare address to compare later: if the same object is cached after the return, run 10
  // was not parsed again.
  const runfile::RunFile* const read_10 = cache.cached_run(10).get();
  // Appending to the path names a sibling of the folder, so the runs are moved out of the watched
  // place but stay on disk.
  const std::filesystem::path away = folder.path().string() + ".away";

  std::filesystem::rename(folder.path(), away);
  rescan();
  EXPECT_TRUE(cache.sorted_summaries().empty()) << "a folder moved away holds no runs";
  EXPECT_EQ(set_aside(), 2u);

  // Back, with run 5 written anew meanwhile: only that file is read.
  std::ofstream(away / "5.run") << run_json({.start_time = 5, .seed = "AWAY"});
  std::filesystem::rename(away, folder.path());
  rescan();
  EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{10, 5}));
  EXPECT_EQ(cache.cached_run(10).get(), read_10);
  EXPECT_EQ(cache.cached_run(5)->seed, "AWAY");
  EXPECT_EQ(set_aside(), 0u) << "the whole folder was seen: nothing is kept aside any more";
  // One announcement for the folder going away and one for its return.
  EXPECT_EQ(app->count(), 2u);
}

TEST_F(WatchHandler, ARescanForAReplacedPopulationChangesNothing) {
  // The fourth value is the generation. With 0 it does not match the current population, so the
  // event is dropped although 20.run lies in the folder and an accepted rescan would load it.
  WatchContext stale{&cache, app, "", 0, folder.path()};
  folder.write("20.run", run_json({.start_time = 20}));
  handle_watch_event(stale, WatchEvent{WatchKind::Rescan, {}, "overflow"});
  EXPECT_EQ(timestamps(cache.sorted_summaries()), (Keys{10, 5}));
  EXPECT_EQ(app->count(), 0u);
}

TEST_F(WatchHandler, AWatcherErrorIsOnlyWritten) {
  // The handler takes either a batch or an error; here it gets the error, whose text follows the
  // fixed prefix.
  watchers->made.back()->handler(fail("queue overflow"));
  EXPECT_EQ(written(), std::vector<std::string>{"[zorv] Watcher error: queue overflow"});
  EXPECT_EQ(app->count(), 0u);
}

TEST_F(WatchHandler, SummariesUseTheSteamIdOfThePopulationThatStartedTheWatcher) {
  // The handler's context, not the cache's current configuration, names the player.
  WatchContext context{&cache, app, "76561198000000002", 0};
  // The generation has to be the current one, or the event would be ignored as coming from a
  // replaced population.
  context.generation = cache.read_runs([](const RunStore& store) { return store.generation; });
  folder.write("50.run", run_json({.start_time = 50, .player_ids = {76561198000000001, 76561198000000002}}));
  handle_watch_event(context, WatchEvent{WatchKind::Created, {folder / "50.run"}});
  const auto summaries = cache.sorted_summaries();
  // The newest run is listed first, so the front entry is the run just written. Its expected
  // character belongs to the second of the two players, the one whose id the context carries.
  ASSERT_EQ(summaries.front().timestamp, 50u);
  EXPECT_EQ(summaries.front().character, "CHARACTER.P1");
}

}  // namespace
}  // namespace zorv::cache
