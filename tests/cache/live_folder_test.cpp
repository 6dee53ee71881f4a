// The run cache kept by the real inotify watcher: what the cache holds must follow the
// history folder through the faults of a real machine (a folder that appears late, is
// deleted or moved, renames inside it, a queue that overflows).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cache_support.hpp"
#include "core/cache/commands.hpp"
#include "core/cache/population.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/linux/inotify_watcher.hpp"

namespace zorv::cache {
namespace {

namespace fs = std::filesystem;
using testing::RecordingApp;
using testing::TempFolder;
using testing::custom_config;
using testing::run_json;
using testing::timestamps;
using Keys = std::vector<std::uint64_t>;

std::function<void(const fs::path&)> run_file(std::uint64_t key, const char* where = "saves/history") {
  return [key, where](const fs::path& root) {
    fs::create_directories(root / where);
    // Written beside and renamed in, as a careful writer does: one notification, whole.
    const fs::path staged = root / ("staged-" + std::to_string(key));
    std::ofstream(staged) << run_json({.start_time = key});
    fs::rename(staged, root / where / (std::to_string(key) + ".run"));
  };
}

TEST(InotifyCache, FollowsTheHistoryFolderLive) {
  struct Step {
    std::function<void(const fs::path& root)> act;
    Keys keys;  // what the cache holds once the watcher has caught up
  };
  struct Case {
    const char* name;
    std::vector<std::uint64_t> present;  // runs in the folder at the population; none: no folder
    bool folder_there;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a new player's folder appears with the first run",
       {},
       false,
       {{run_file(1), {1}}, {run_file(2), {2, 1}}}},
      {"deleted, then created again",
       {1, 2},
       true,
       {{[](const fs::path& root) { fs::remove_all(root / "saves"); }, {}}, {run_file(3), {3}}}},
      {"moved away, then another folder moved into its place",
       {1},
       true,
       {{[](const fs::path& root) { fs::rename(root / "saves/history", root / "old"); }, {}},
        {[](const fs::path& root) {
           run_file(7, "staged")(root);
           fs::rename(root / "staged", root / "saves/history");
         },
         {7}},
        {run_file(8), {8, 7}}}},
      {"renamed to a backup twin inside the folder",
       {1, 2},
       true,
       {{[](const fs::path& root) { fs::rename(root / "saves/history/2.run", root / "saves/history/2.run.backup"); },
         {1}},
        {[](const fs::path& root) { fs::rename(root / "saves/history/1.run", root / "saves/history/4.run"); },
         {4}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    if (c.folder_there) fs::create_directories(root / "saves/history");
    for (const auto key : c.present) run_file(key)(root.path());
    auto app = std::make_shared<RecordingApp>();
    RunCache cache;
    cache.set_watcher_factory(std::make_shared<platform::InotifyWatcherFactory>());
    ASSERT_TRUE(populate_cache(cache, custom_config(root / "saves/history"), app, MissingFolder::Wait).ok());
    ASSERT_EQ(timestamps(*get_all_runs(cache)), Keys(c.present.rbegin(), c.present.rend()));

    for (const Step& step : c.steps) {
      step.act(root.path());
      EXPECT_TRUE(app->wait_until([&] { return timestamps(*get_all_runs(cache)) == step.keys; }))
          << ::testing::PrintToString(timestamps(*get_all_runs(cache)));
    }
  }
}

// Holds the watcher's thread inside its handler at the first "Cache updated" line, as a
// slow disk would hold it, until release(): what happens meanwhile queues up in the kernel.
class HeldAtFirstUpdate {
 public:
  HeldAtFirstUpdate() {
    diag::set_sink([this](std::string_view line) {
      {
        std::lock_guard lock(lines_mutex_);
        lines_.emplace_back(line);
      }
      if (!first_ || !line.starts_with("[zorv] Cache updated")) return;
      first_ = false;
      entered_.set_value();
      std::lock_guard wait_for_the_test(gate_);
    });
    // Taken after the sink is set: the sink runs under the diagnostics' own lock, so that
    // lock always comes first.
    held_ = std::unique_lock(gate_);
  }
  ~HeldAtFirstUpdate() {
    release();
    diag::set_sink({});
  }
  HeldAtFirstUpdate(const HeldAtFirstUpdate&) = delete;
  HeldAtFirstUpdate& operator=(const HeldAtFirstUpdate&) = delete;

  void wait_until_held() { entered_.get_future().wait(); }
  void release() {
    if (held_.owns_lock()) held_.unlock();
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(lines_mutex_);
    return lines_;
  }

 private:
  std::mutex gate_;
  std::unique_lock<std::mutex> held_;
  std::promise<void> entered_;
  bool first_ = true;
  std::mutex lines_mutex_;
  std::vector<std::string> lines_;
};

// A cache filled from an empty folder and kept by the real watcher, whose thread is held
// in its handler once run 1 has arrived: what the test does next queues up in the kernel.
class HeldInotifyCache : public ::testing::Test {
 protected:
  void SetUp() override {
    cache.set_watcher_factory(std::make_shared<platform::InotifyWatcherFactory>());
    ASSERT_TRUE(populate_cache(cache, custom_config(folder.path()), app).ok());
    held.emplace();
    folder.write("1.run", run_json({.start_time = 1}));
    held->wait_until_held();
  }

  TempFolder folder;
  std::shared_ptr<RecordingApp> app = std::make_shared<RecordingApp>();
  RunCache cache;
  std::optional<HeldAtFirstUpdate> held;  // last, so it lets the watcher go before the cache ends
};

TEST_F(HeldInotifyCache, RunsWrittenWhileTheQueueOverflowedAllArrive) {
  long queue = 16384;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queue;
  if (queue > 1'000'000) GTEST_SKIP() << "the inotify queue holds " << queue << " events here";
  {
    std::ofstream a(folder / "a.txt"), b(folder / "b.txt");
    for (long i = 0; i < queue + 16; ++i) (i % 2 == 0 ? a : b) << 'x' << std::flush;
  }
  Keys expected;
  for (std::uint64_t key = 100; key >= 2; --key) {
    folder.write(std::to_string(key) + ".run", run_json({.start_time = key}));
    expected.push_back(key);
  }
  expected.push_back(1);
  held->release();

  EXPECT_TRUE(app->wait_until([&] { return timestamps(*get_all_runs(cache)) == expected; }))
      << get_all_runs(cache)->size() << " runs";
  cache.take_watcher().first.reset();  // no more lines from its thread
}

TEST_F(HeldInotifyCache, RunsArrivingTogetherAreOneChangeOfTheList) {
  // Thousands of run files copied in at once used to re-sort the whole list and announce
  // it once per file. What the watcher reads from its queue together is one change.
  Keys expected;
  for (std::uint64_t key = 400; key >= 1; --key) {
    if (key != 1) folder.write(std::to_string(key) + ".run", run_json({.start_time = key}));
    expected.push_back(key);
  }
  held->release();

  EXPECT_TRUE(app->wait_until([&] { return timestamps(*get_all_runs(cache)) == expected; }))
      << get_all_runs(cache)->size() << " runs";
  cache.take_watcher().first.reset();
  // The held batch (run 1), then one for the runs queued meanwhile.
  EXPECT_EQ(app->count(), 2u);
  const auto lines = held->lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("[zorv] Cache updated: "); }),
            2)
      << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace zorv::cache
