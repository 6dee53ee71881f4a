/*
 * Fills run caches from temporary folders on disk and checks what a population leaves behind: the
 * sorted runs, the stored configuration, the current watcher and the lines written meanwhile.
 * Files and parsing are real, while the watchers and the app are recording doubles, so a
 * notification arrives when a test calls a watcher's handler itself. Most cases share the
 * fixture's cache and populate it repeatedly, which also shows that one population replaces the
 * last. The failure tests pin what must survive: a missing folder leaves the old state whole
 * unless waiting was asked for, and a watcher that cannot start still leaves the new runs. The
 * out-of-memory test runs its population in a child process, because it lowers a limit of the
 * whole process.
 */
#include "core/cache/population.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <optional>

#include "cache_support.hpp"
#include "core/cache/commands.hpp"
#include "core/runfile/history.hpp"

namespace zorv::cache {
namespace {

using namespace std::chrono_literals;
using testing::CapturedLines;
using testing::ManualWatchers;
using testing::RecordingApp;
using testing::RunSpec;
using testing::TempFolder;
using testing::custom_config;
using testing::run_json;
using testing::timestamps;

// The unit is the largest one the duration reaches, and the fraction is exact with its trailing
// zeros dropped: 38401200ns is 38.4012ms. Nothing is rounded up into the next unit, so 999999999ns
// stays 999.999999ms. Seconds are the top unit, hence 10800s for three hours.
TEST(FormatDuration, LargestUnitReachedWithTheRestToTheNanosecond) {
  const struct {
    std::chrono::nanoseconds elapsed;
    const char* text;
  } cases[] = {
      {1250ms, "1.25s"},
      {38401200ns, "38.4012ms"},
      {912us, "912\u00b5s"},
      {480ns, "480ns"},
      {0ns, "0ns"},
      {1s, "1s"},
      {1000000001ns, "1.000000001s"},
      {999999999ns, "999.999999ms"},
      {1001ns, "1.001\u00b5s"},
      {999ns, "999ns"},
      {3h, "10800s"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_duration(c.elapsed), c.text) << c.elapsed.count();
}

// Holds one cache with its doubles. The app records the events sent to it, and `watchers->made`
// lists the watchers in the order they were made, so its last entry belongs to the latest
// population that got as far as making one.
class Population : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so `watchers` exists here although it is
  // declared further down.
  Population() { cache.set_watcher_factory(watchers); }

  Status populate(const TempFolder& folder) { return populate_cache(cache, custom_config(folder.path()), app); }

  std::shared_ptr<RecordingApp> app = std::make_shared<RecordingApp>();
  std::shared_ptr<ManualWatchers> watchers = std::make_shared<ManualWatchers>();
  RunCache cache;
  CapturedLines lines;
};

// A key is the number in the file name, or 0 for a name that is not a number: 5.run, 10.run and
// abc.run give 10, 5, 0. The backup twin and notes.txt hold no JSON, so reading them as runs would
// raise the skip count above the one that 7.run accounts for.
TEST_F(Population, FillsTheCacheFromEveryRunFileNewestFirst) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, std::string>> files;
    std::vector<std::uint64_t> keys;
    std::size_t skipped;
    const char* seed_under_0;  // which file won key 0, when there is one
  } cases[] = {
      {"numbers, a name, a malformed file and a backup twin",
       {{"5.run", run_json({.start_time = 5})},
        {"10.run", run_json({.start_time = 10})},
        {"abc.run", run_json({.seed = "ABC"})},
        {"7.run", "{\"acts\": ["},
        {"5.run.backup", "not even JSON"},
        {"notes.txt", "x"}},
       {10, 5, 0},
       1,
       "ABC"},
      {"two names share key 0: the later path wins",
       {{"abc.run", run_json({.seed = "ABC"})}, {"xyz.run", run_json({.seed = "XYZ"})}},
       {0},
       0,
       "XYZ"},
      {"only a malformed file", {{"3.run", "[1,"}}, {}, 1, nullptr},
      {"an empty folder", {}, {}, 0, nullptr},
      {"leading zeros share the key of the plain number",
       {{"0123.run", run_json({.seed = "ZERO"})}, {"123.run", run_json({.seed = "PLAIN"})}},
       {123},
       0,
       nullptr},
  };
  // The cache is not reset between cases, so a run left over from the case before would show up in
  // the keys.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    for (const auto& [file, bytes] : c.files) folder.write(file, bytes);
    // A capture of its own for each case, so that the skipped files of earlier cases are not
    // counted again.
    CapturedLines captured;

    ASSERT_TRUE(populate(folder).ok());

    EXPECT_EQ(timestamps(cache.sorted_summaries()), c.keys);
    if (c.seed_under_0) {
      EXPECT_EQ(cache.cached_run(0)->seed, c.seed_under_0);
    }
    const auto skipped = captured.starting("[zorv] Skipping malformed run file: Failed to parse ");
    EXPECT_EQ(skipped.size(), c.skipped);
    const auto written = captured.lines();
    // Stops the test before the index below, `size() - 2`, could wrap round on a shorter list.
    ASSERT_GE(written.size(), 2u);
    // The watcher is announced before the closing line, which therefore stands for a population
    // that is complete, watcher included.
    EXPECT_EQ(written[written.size() - 2], "[zorv] Watching " + folder.path().string());
    EXPECT_TRUE(written.back().starts_with("[zorv] Cache populated (" + std::to_string(c.keys.size()) + " runs) in "))
        << written.back();
    EXPECT_TRUE(cache.has_watcher());
    EXPECT_EQ(watchers->made.back()->folder, folder.path());
    EXPECT_EQ(cache.current_config(), custom_config(folder.path()));
  }
  // 0123.run sorts before 123.run, so the plain name is the one kept.
  EXPECT_EQ(cache.cached_run(123)->seed, "PLAIN");
}

TEST_F(Population, SkippingLineNamesThePathOfTheMalformedFile) {
  TempFolder folder;
  const auto bad = folder.write("7.run", "{");
  ASSERT_TRUE(populate(folder).ok());
  const auto skipped = lines.starting("[zorv] Skipping malformed run file: ");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_TRUE(skipped[0].starts_with("[zorv] Skipping malformed run file: Failed to parse " +
                                     runfile::display_path(bad) + ": "))
      << skipped[0];
}

// Each of the 200 keys has two files, and the name with the leading zero sorts first. For key 31
// the later 31.run replaces 031.run; for key 30 the later file is cut short, so the run from
// 030.run must remain.
TEST_F(Population, ALargeFolderKeepsTheOutcomeOfALoadInListingOrder) {
  // Enough files to be read on several threads: lines and shared keys must still come
  // out as if the files were read one after the other in path order.
  TempFolder folder;
  std::vector<std::string> expected_skips;
  for (std::uint64_t key = 1; key <= 200; ++key) {
    folder.write("0" + std::to_string(key) + ".run", run_json({.start_time = key, .seed = "ZERO"}));
    folder.write(std::to_string(key) + ".run", key % 10 == 0 ? "{" : run_json({.start_time = key, .seed = "PLAIN"}));
  }
  // The expected order comes from the listing itself, since paths sort as text and not by number:
  // 100.run comes before 20.run.
  const auto listed = runfile::list_run_files_in(folder.path());
  ASSERT_TRUE(listed.ok());
  for (const auto& path : *listed)
    if (path.filename().string()[0] != '0' && std::stoull(path.stem().string()) % 10 == 0)
      expected_skips.push_back(path.filename().string());

  ASSERT_TRUE(populate(folder).ok());
  std::vector<std::string> skipped;
  // The fixed start of the line is 52 characters long and has a ": " of its own after "file".
  // Searching from 51 passes over that one and finds the one that ends the path; what stands
  // before it is then cut down to the file name.
  for (const auto& line : lines.starting("[zorv] Skipping malformed run file: Failed to parse "))
    skipped.push_back(std::filesystem::path(line.substr(0, line.find(": ", 51))).filename().string());
  EXPECT_EQ(skipped, expected_skips);
  EXPECT_EQ(cache.sorted_summaries().size(), 200u);
  for (std::uint64_t key = 1; key <= 200; ++key)
    EXPECT_EQ(cache.cached_run(key)->seed, key % 10 == 0 ? "ZERO" : "PLAIN") << key;
}

TEST_F(Population, SpecialFilesNamedLikeRunsAreSkippedWithoutBlocking) {
  TempFolder folder;
  folder.write("5.run", run_json({.start_time = 5}));
  // Opening a FIFO for reading normally waits until somebody opens it for writing, which nobody
  // does here.
  ASSERT_EQ(::mkfifo((folder / "6.run").c_str(), 0600), 0);
  // /dev/zero has no end, so reading it as a whole file would never finish.
  std::filesystem::create_symlink("/dev/zero", folder / "7.run");

  ASSERT_TRUE(populate(folder).ok());
  EXPECT_EQ(timestamps(cache.sorted_summaries()), std::vector<std::uint64_t>{5});
  const std::string at = folder.path().string() + "/";
  EXPECT_EQ(lines.starting("[zorv] Skipping"),
            (std::vector<std::string>{
                "[zorv] Skipping malformed run file: Failed to read " + at + "6.run: not a regular file",
                "[zorv] Skipping malformed run file: Failed to read " + at + "7.run: not a regular file"}));

  // The watcher's handler, and so every command after it, goes on as well.
  watchers->made.back()->handler(WatchBatch{WatchEvent{WatchKind::Created, {folder / "6.run"}}});
  // The handler words its line differently from the population: it names the file first and then
  // gives the read error, which holds the path again.
  EXPECT_EQ(lines.starting("[zorv] Watcher: skip "),
            std::vector<std::string>{"[zorv] Watcher: skip " + at + "6.run: Failed to read " + at +
                                     "6.run: not a regular file"});
  EXPECT_EQ(timestamps(cache.sorted_summaries()), std::vector<std::uint64_t>{5});
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The sanitizers reserve far more address space than a limit on it leaves room for.

// In a child process: fills a cache with the address space limited to what the process
// holds now and a margin, then exits 0 when exactly run 5 was kept.
[[noreturn]] void populate_with_little_memory(const std::filesystem::path& folder) {
  long pages = 0;
  // The first number in statm is the size of the process's address space in pages.
  std::ifstream("/proc/self/statm") >> pages;
  // RLIMIT_AS counts what is already mapped, so the present size has to be part of the limit. The
  // margin is 96 MiB, enough for run 5 but not for the large file.
  const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (96u << 20);
  const rlimit cap{limit, limit};
  ::setrlimit(RLIMIT_AS, &cap);
  RunCache cache;
  cache.set_watcher_factory(std::make_shared<ManualWatchers>());
  const bool filled = populate_cache(cache, custom_config(folder), nullptr).ok();
  // A failed population and a wrong list both give 1, which the parent sees as a failed
  // expectation.
  std::_Exit(filled && timestamps(cache.sorted_summaries()) == std::vector<std::uint64_t>{5} ? 0 : 1);
}

TEST(PopulationMemory, AFileThatDoesNotFitInMemoryIsSkippedNotFatal) {
  TempFolder folder;
  folder.write("5.run", run_json({.start_time = 5}));
  // 12 MiB of text: one list of map points, each of which takes many times the room of
  // its three bytes of text.
  std::string big = "{\"map_point_history\":[[";
  for (int i = 0; i < 4'000'000; ++i) big += "{},";
  // The last point has no comma after it and the brackets are closed, so the text is well-formed
  // JSON and a syntax error cannot be the reason for the skip. With 4,000,001 points, the 96 MiB
  // margin leaves about 25 bytes for each, even before the text itself is counted.
  big += "{}]]}";
  folder.write("6.run", big);
  big = {};

  // In this style the child is the test binary started again, running this test from its top until
  // it reaches the statement below. It does not inherit a fork of a process that may have other
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is looked for in the child's standard error, so the exit status and the reason
  // given for the skip must both be right.
  EXPECT_EXIT(populate_with_little_memory(folder.path()), ::testing::ExitedWithCode(0),
              "Skipping malformed run file: Failed to read .*6.run: Cannot allocate memory");
}
#endif

TEST_F(Population, AMissingFolderChangesNothingUnlessAskedToWaitForIt) {
  TempFolder first;
  first.write("5.run", run_json({.start_time = 5}));
  const auto gone = first / "saves" / "history";
  // Without a value in the third field the folder is worked out from APPDATA, which is unset
  // during the call, so there is no path to wait for.
  const settings::AppConfig no_appdata{"76561198000000001", "profile1", std::nullopt};
  const struct {
    const char* name;
    settings::AppConfig config;
    MissingFolder missing;
    std::optional<std::string> error;  // none: the population stands, waiting
  } cases[] = {
      {"failing", custom_config(gone), MissingFolder::Fail, "History directory not found: " + gone.string()},
      {"waiting", custom_config(gone), MissingFolder::Wait, std::nullopt},
      {"waiting, but the folder cannot even be named", no_appdata, MissingFolder::Wait,
       "APPDATA environment variable not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from run 5 and a live watcher, which the waiting case takes away.
    ASSERT_TRUE(populate(first).ok());
    const auto watcher = watchers->made.back();
    const auto made = watchers->made.size();
    CapturedLines captured;
    const char* appdata = std::getenv("APPDATA");
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::optional<std::string> saved = appdata ? std::optional<std::string>(appdata) : std::nullopt;
    ::unsetenv("APPDATA");

    auto result = populate_cache(cache, c.config, app, c.missing);

    // Put back before the checks: a failing ASSERT leaves the test at once, and later tests would
    // then run without the variable.
    if (saved) ::setenv("APPDATA", saved->c_str(), 1);
    if (c.error) {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), *c.error);
      EXPECT_EQ(timestamps(cache.sorted_summaries()), std::vector<std::uint64_t>{5});
      EXPECT_EQ(cache.current_config(), custom_config(first.path()));
      EXPECT_TRUE(watcher->alive);
      // The same count means that no watcher was made and dropped again on the way to the error.
      EXPECT_EQ(watchers->made.size(), made);
    } else {
      ASSERT_TRUE(result.ok()) << result.error();
      // The configuration stands with no runs, so the run queries answer an empty list
      // rather than "No configuration found", and a watcher waits for the folder.
      EXPECT_TRUE(get_all_runs(cache)->empty());
      EXPECT_EQ(cache.current_config(), c.config);
      EXPECT_FALSE(watcher->alive);
      EXPECT_EQ(watchers->made.back()->folder, gone);
      const auto written = captured.lines();
      ASSERT_EQ(written.size(), 2u);
      EXPECT_EQ(written[0], "[zorv] Waiting for " + gone.string());
      EXPECT_TRUE(written[1].starts_with("[zorv] Cache populated (0 runs) in ")) << written[1];
    }
  }
}

TEST_F(Population, RepopulationReplacesRunsAndStopsTheOldWatcher) {
  TempFolder first;
  first.write("5.run", run_json({.start_time = 5}));
  ASSERT_TRUE(populate(first).ok());
  const auto held = cache.sorted_summaries();
  // Kept so that its state can be read, and its handler called, after the cache has moved on to
  // another watcher.
  const auto old_watcher = watchers->made.back();

  TempFolder second;
  ASSERT_TRUE(populate(second).ok());
  EXPECT_TRUE(cache.sorted_summaries().empty());
  EXPECT_FALSE(old_watcher->alive);
  EXPECT_TRUE(watchers->made.back()->alive);
  EXPECT_EQ(timestamps(held), std::vector<std::uint64_t>{5});  // an earlier copy stays as it was

  // A notification the old watcher had already taken off its queue changes nothing.
  first.write("9.run", run_json({.start_time = 9}));
  old_watcher->handler(WatchBatch{WatchEvent{WatchKind::Created, {first / "9.run"}}});
  EXPECT_TRUE(cache.sorted_summaries().empty());
  // Neither the two populations nor the late notification announced a change; `runs-updated` comes
  // first from the new watcher's batch below.
  EXPECT_EQ(app->count(), 0u);

  // The new one does.
  second.write("9.run", run_json({.start_time = 9}));
  watchers->made.back()->handler(WatchBatch{WatchEvent{WatchKind::Created, {second / "9.run"}}});
  EXPECT_EQ(timestamps(cache.sorted_summaries()), std::vector<std::uint64_t>{9});
  EXPECT_EQ(app->events(), std::vector<std::string>{"runs-updated"});
}

// The call reports an error, yet the runs and the configuration are already in place and stay
// usable. The "Cache populated" line must be missing, as it is written once the watcher runs.
TEST_F(Population, WatcherFailuresKeepTheNewRunsWithoutAWatcher) {
  struct Case {
    const char* name;
    std::optional<std::string> create_error;
    std::optional<std::string> watch_error;
    bool no_factory;
    std::string expected;  // "{}" stands for the folder
  };
  const Case cases[] = {
      {"cannot create", "too many watches", std::nullopt, false, "Failed to create file watcher: too many watches"},
      {"cannot watch", std::nullopt, "Permission denied", false, "Failed to watch {}: Permission denied"},
      {"no factory", std::nullopt, std::nullopt, true,
       "Failed to create file watcher: no folder watcher is available on this host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cache for each case, so a watcher or factory from another case cannot affect the
    // result.
    RunCache fresh;
    auto factory = std::make_shared<ManualWatchers>();
    factory->create_error = c.create_error;
    factory->watch_error = c.watch_error;
    if (!c.no_factory) fresh.set_watcher_factory(factory);
    TempFolder folder;
    folder.write("5.run", run_json({.start_time = 5}));
    CapturedLines captured;

    auto result = populate_cache(fresh, custom_config(folder.path()), app);
    ASSERT_FALSE(result.ok());
    std::string expected = c.expected;
    // The folder's path is known only at run time, so it is put in here in place of the two
    // characters.
    if (auto at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, folder.path().string());
    EXPECT_EQ(result.error(), expected);
    EXPECT_EQ(timestamps(fresh.sorted_summaries()), std::vector<std::uint64_t>{5});
    EXPECT_TRUE(fresh.current_config().has_value());
    EXPECT_FALSE(fresh.has_watcher());
    EXPECT_TRUE(captured.starting("[zorv] Cache populated").empty());
  }
}

// An unconfigured cache must be told apart from a configured one without runs, which answers an
// empty list. The check also comes before any lookup: asking for run 5 gives this message and not
// one about a run that was not found.
TEST(RunCommandsBeforePopulation, AnswerThatThereIsNoConfiguration) {
  RunCache cache;
  const std::string expected = "No configuration found. Please run initialization first.";
  EXPECT_EQ(get_all_runs(cache).error(), expected);
  EXPECT_EQ(get_runs_page(cache, std::nullopt).error(), expected);
  EXPECT_EQ(get_run_keys(cache).error(), expected);
  EXPECT_EQ(get_filter_options(cache).error(), expected);
  EXPECT_EQ(get_runs_for_relic(cache, "RELIC.X").error(), expected);
  EXPECT_EQ(get_run_detail(cache, 5).error(), expected);
}

}  // namespace
}  // namespace zorv::cache
