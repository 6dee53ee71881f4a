// A page load that meets a change of the history folder while it reads: a run file
// written, or the profile folder renamed away and straight back, at each step of a
// population and of a page load that brings the cache in line with the same folder. The
// real inotify watcher keeps the cache afterwards; once the changes stop, the list must
// equal the folder, and a run written later must still arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cache_support.hpp"
#include "core/cache/commands.hpp"
#include "core/cache/run_cache.hpp"
#include "core/settings/commands.hpp"
#include "core/settings/config.hpp"
#include "platform/linux/inotify_watcher.hpp"

namespace zorv::cache {
namespace {

namespace fs = std::filesystem;
using testing::CapturedLines;
using testing::RecordingApp;
using testing::ScopedAppData;
using testing::TempFolder;
using testing::custom_config;
using testing::run_json;
using testing::timestamps;
using Keys = std::vector<std::uint64_t>;

// Enough runs that reading them takes a while, as a heavy player's history does.
constexpr std::uint64_t kRuns = 2000;

// A chosen history folder under a profile folder, config.json naming it, and a cache whose
// watchers are the real ones.
class Fixture {
 public:
  Fixture() : appdata_(root_.path()) {
    fs::create_directories(history());
    for (std::uint64_t key = 1; key <= kRuns; ++key) put_run(key);
    if (auto saved = settings::save_config(custom_config(history())); !saved) throw std::runtime_error(saved.error());
    cache.set_watcher_factory(std::make_shared<platform::InotifyWatcherFactory>());
  }
  ~Fixture() { cache.take_watcher().first.reset(); }  // no more lines from its thread

  fs::path profile() const { return root_ / "profile1"; }
  fs::path history() const { return profile() / "saves/history"; }

  // Written beside and renamed in, as the game's careful writer would: one whole file.
  void put_run(std::uint64_t key) const {
    const fs::path staged = root_ / ("staged-" + std::to_string(key));
    std::ofstream(staged) << run_json({.start_time = key});
    fs::rename(staged, history() / (std::to_string(key) + ".run"));
  }
  void rename_away() const { fs::rename(profile(), root_ / "profile1.away"); }
  void rename_back() const { fs::rename(root_ / "profile1.away", profile()); }

  Keys keys() const { return timestamps(*get_all_runs(cache)); }
  Keys keys_in_folder() const {
    Keys keys;
    for (const auto& entry : fs::directory_iterator(history())) keys.push_back(std::stoull(entry.path().stem().string()));
    std::sort(keys.rbegin(), keys.rend());
    return keys;
  }
  bool page_load() { return settings::initialize(cache, app).ok(); }

 private:
  TempFolder root_;
  ScopedAppData appdata_;

 public:
  CapturedLines lines;
  std::shared_ptr<RecordingApp> app = std::make_shared<RecordingApp>();
  RunCache cache;
};

// What happens at a step of the fill, done by the thread that fills.
using Act = std::function<void(Fixture&)>;
struct At {
  FillStep step;
  Act act;
};

const Act kNewRun = [](Fixture& f) { f.put_run(kRuns + 1); };
const Act kAway = [](Fixture& f) { f.rename_away(); };
const Act kBack = [](Fixture& f) { f.rename_back(); };
const Act kAwayAndBack = [](Fixture& f) {
  f.rename_away();
  f.rename_back();
};
// The watcher stores the new run while the page load waits between its listing and its
// copy of the runs.
const Act kNewRunStoredByTheWatcher = [](Fixture& f) {
  f.put_run(kRuns + 1);
  ASSERT_TRUE(f.app->wait_until([&] { return f.cache.cached_run(kRuns + 1) != nullptr; }));
};

// The acts to run on the filling thread, each at its step, once, while the page load
// runs; rescans on the watcher's thread pass by.
struct Armed {
  std::thread::id filler = std::this_thread::get_id();
  std::atomic<bool> on{true};
  std::vector<At> acts;
};

std::shared_ptr<Armed> arm(Fixture& f, std::vector<At> acts) {
  auto armed = std::make_shared<Armed>();
  armed->acts = std::move(acts);
  f.cache.set_fill_probe([&f, armed](FillStep step) {
    if (!armed->on || std::this_thread::get_id() != armed->filler) return;
    for (At& at : armed->acts) {
      if (at.step != step || !at.act) continue;
      Act act = std::exchange(at.act, nullptr);
      act(f);
    }
  });
  return armed;
}

struct Case {
  const char* name;
  bool loaded_before;  // a page load of the same folder, not the first population
  std::vector<At> acts;
  Act after = nullptr;  // once the page load has answered
};

TEST(InotifyFillUnderChange, TheListEqualsTheFolderWhateverThePageLoadMet) {
  const Case cases[] = {
      {"a run written after the listing", false, {{FillStep::Listed, kNewRun}}},
      {"a run written after the reading", false, {{FillStep::Read, kNewRun}}},
      {"a run written once the runs are stored", false, {{FillStep::Stored, kNewRun}}},
      {"a run written once the watcher stands", false, {{FillStep::Watching, kNewRun}}},
      {"the profile folder away for the reading", false, {{FillStep::Listed, kAway}, {FillStep::Read, kBack}}},
      {"the profile folder away and back before the reading", false, {{FillStep::Listed, kAwayAndBack}}},
      {"the profile folder away from the reading until the watcher stands",
       false,
       {{FillStep::Listed, kAway}, {FillStep::Watching, kBack}}},
      {"the profile folder away as the watcher is set up", false, {{FillStep::Stored, kAway}, {FillStep::Watching, kBack}}},
      {"the profile folder away until after the page load", false, {{FillStep::Read, kAway}}, kBack},
      {"a page load of the same folder: a run the watcher stores after its listing",
       true,
       {{FillStep::RescanListed, kNewRunStoredByTheWatcher}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (c.loaded_before) {
      ASSERT_TRUE(f.page_load());
      ASSERT_EQ(f.keys().size(), kRuns);
    }
    const auto armed = arm(f, c.acts);
    ASSERT_TRUE(f.page_load());
    armed->on = false;
    for (const At& at : armed->acts) {
      if (!at.act) continue;
      ADD_FAILURE() << "the page load never reached step " << static_cast<int>(at.step);
      at.act(f);  // the folder is put back all the same
    }
    if (c.after) c.after(f);

    const Keys folder = f.keys_in_folder();
    EXPECT_TRUE(f.app->wait_until([&] { return f.keys() == folder; }))
        << f.keys().size() << " of " << folder.size() << " runs listed";
    EXPECT_TRUE(f.cache.has_watcher());
    EXPECT_TRUE(f.lines.starting("[zorv] Skipping malformed run file").empty())
        << "a file away for a moment is no malformed file";

    // A run that ends later still arrives: the path is watched.
    f.put_run(kRuns + 10);
    EXPECT_TRUE(f.app->wait_until([&] { return f.cache.cached_run(kRuns + 10) != nullptr; }));
  }
}

}  // namespace
}  // namespace zorv::cache
