// The history folder behind a path that changes above it: a profile or account folder
// renamed and the path created again, or renamed away and straight back, a history path
// that is a symlink replaced by a real folder, pointed elsewhere, or pointing at itself.
// The cache must follow what the path names now, both live (the real inotify watcher) and
// on the next page load (`initialize`).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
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
using testing::ManualWatchers;
using testing::RecordingApp;
using testing::ScopedAppData;
using testing::TempFolder;
using testing::run_json;
using testing::timestamps;
using Keys = std::vector<std::uint64_t>;

constexpr const char* kSteamId = "76561198000000001";

// What stands at the history path at first.
enum class History {
  Folder,  // a folder holding runs 1 and 2
  Linked,  // a relative symlink to saves/A, which holds runs 1 and 2
  Loop,    // a symlink to itself, and no runs anywhere
};

// An APPDATA holding the game's tree for one account and profile, and config.json
// naming them.
class ProfileTree {
 public:
  explicit ProfileTree(History history) : appdata_(root_.path()) {
    fs::create_directories(saves());
    if (history == History::Loop) {
      fs::create_directory_symlink("history", this->history());
    } else {
      if (history == History::Linked) {
        fs::create_directory(saves() / "A");
        fs::create_directory_symlink("A", this->history());
      } else {
        fs::create_directory(this->history());
      }
      put_run(this->history(), 1);
      put_run(this->history(), 2);
    }
    if (auto saved = settings::save_config({kSteamId, "profile1", std::nullopt}); !saved)
      throw std::runtime_error(saved.error());
  }

  const fs::path& root() const { return root_.path(); }
  fs::path account() const { return root_ / "SlayTheSpire2/steam" / kSteamId; }
  fs::path saves() const { return account() / "profile1/saves"; }
  fs::path history() const { return saves() / "history"; }

  // Written beside and renamed in, as the game's careful writer would: one whole file.
  void put_run(const fs::path& folder, std::uint64_t key, int points = 2) const {
    const fs::path staged = root_ / ("staged-" + std::to_string(key));
    std::ofstream(staged) << run_json({.start_time = key, .points = points});
    fs::rename(staged, folder / (std::to_string(key) + ".run"));
  }

 private:
  TempFolder root_;
  ScopedAppData appdata_;
};

struct PathChange {
  const char* name;
  History history;
  // Leaves at the history path another folder, holding run 2 only.
  std::function<void(const ProfileTree&)> change;
  // Where the first folder is afterwards; what changes there must no longer reach the
  // cache.
  std::function<fs::path(const ProfileTree&)> old_folder;
};

const PathChange kChanges[] = {
    {"the profile folder renamed and its path created again", History::Folder,
     [](const ProfileTree& tree) {
       fs::rename(tree.account() / "profile1", tree.account() / "profile1.old");
       fs::create_directories(tree.history());
       tree.put_run(tree.history(), 2);
     },
     [](const ProfileTree& tree) { return tree.account() / "profile1.old/saves/history"; }},
    {"the steam id folder renamed and its path created again", History::Folder,
     [](const ProfileTree& tree) {
       fs::rename(tree.account(), tree.account().string() + ".old");
       fs::create_directories(tree.history());
       tree.put_run(tree.history(), 2);
     },
     [](const ProfileTree& tree) { return fs::path(tree.account().string() + ".old") / "profile1/saves/history"; }},
    {"a symlinked history path removed and a real folder made in its place", History::Linked,
     [](const ProfileTree& tree) {
       fs::remove(tree.history());
       fs::create_directory(tree.history());
       tree.put_run(tree.history(), 2);
     },
     [](const ProfileTree& tree) { return tree.saves() / "A"; }},
    {"a symlinked history path pointed elsewhere by renaming a new link over it", History::Linked,
     [](const ProfileTree& tree) {
       fs::create_directory(tree.saves() / "B");
       tree.put_run(tree.saves() / "B", 2);
       // ln -s B t; mv -T t history: rename(2) swaps the link in one atomic step.
       fs::create_directory_symlink("B", tree.saves() / "t");
       fs::rename(tree.saves() / "t", tree.history());
     },
     [](const ProfileTree& tree) { return tree.saves() / "A"; }},
};

Keys keys_of(const RunCache& cache) { return timestamps(*get_all_runs(cache)); }

std::size_t populations(const CapturedLines& lines) { return lines.starting("[zorv] Cache populated").size(); }

// The keys of the run files the history path names now, newest first.
Keys keys_in(const fs::path& folder) {
  Keys keys;
  for (const auto& entry : fs::directory_iterator(folder)) keys.push_back(std::stoull(entry.path().stem().string()));
  std::sort(keys.rbegin(), keys.rend());
  return keys;
}

// The start of every test here: a fresh tree, and a cache filled by a page load whose
// watchers `watchers` makes.
struct PageLoaded {
  PageLoaded(History history, std::shared_ptr<WatcherFactory> watchers) : tree(history) {
    cache.set_watcher_factory(std::move(watchers));
    loaded = settings::initialize(cache, app).ok() && keys_of(cache) == (history == History::Loop ? Keys{} : Keys{2, 1});
  }
  ~PageLoaded() { cache.take_watcher().first.reset(); }  // no more lines from its thread

  ProfileTree tree;
  CapturedLines lines;
  std::shared_ptr<RecordingApp> app = std::make_shared<RecordingApp>();
  RunCache cache;
  bool loaded = false;
};

TEST(InotifyCacheFollowsThePath, TheFolderThePathNamesNowReplacesTheOneWatched) {
  for (const PathChange& c : kChanges) {
    SCOPED_TRACE(c.name);
    PageLoaded s(c.history, std::make_shared<platform::InotifyWatcherFactory>());
    ASSERT_TRUE(s.loaded) << ::testing::PrintToString(keys_of(s.cache));
    ASSERT_TRUE(s.cache.has_watcher());

    c.change(s.tree);
    s.tree.put_run(s.tree.history(), 5);
    if (!s.app->wait_until([&] { return keys_of(s.cache) == Keys{5, 2}; })) {
      ADD_FAILURE() << "the cache holds " << ::testing::PrintToString(keys_of(s.cache));
      continue;
    }
    EXPECT_NE(s.app->count(), 0u) << "no runs-updated";

    // The first folder is let go: run 2 deleted there stays, as the path's folder still
    // holds it, and run 6 written at the path after that arrives.
    fs::remove(c.old_folder(s.tree) / "2.run");
    s.tree.put_run(s.tree.history(), 6);
    EXPECT_TRUE(s.app->wait_until([&] { return keys_of(s.cache) == Keys{6, 5, 2}; }))
        << ::testing::PrintToString(keys_of(s.cache));

    // The watcher noted which folder it followed to: a page reload keeps the cache.
    const std::size_t before = populations(s.lines);
    ASSERT_TRUE(settings::initialize(s.cache, s.app).ok());
    EXPECT_EQ(populations(s.lines), before) << "a reload filled the followed cache again";
  }
}

TEST(InotifyCacheFollowsThePath, NoRunIsLostToAFolderAboveRenamedAwayAndBack) {
  // A tool that moves folders about, or a sync client, renames a parent away and straight
  // back, again and again. A rescan that read while it was away found runs missing; the
  // list must come back to the folder's runs once the renames stop, and a page load must
  // keep it so.
  const struct {
    const char* name;
    fs::path (*parent)(const ProfileTree&);
  } cases[] = {
      {"the profile folder", [](const ProfileTree& t) { return t.account() / "profile1"; }},
      {"the steam id folder", [](const ProfileTree& t) { return t.account(); }},
      {"the saves folder", [](const ProfileTree& t) { return t.saves(); }},
      {"the history folder itself", [](const ProfileTree& t) { return t.history(); }},
  };
  // Runs of a real run's size (about 50 kB), so that reading them all takes a while.
  constexpr std::uint64_t kRuns = 600;
  constexpr int kPoints = 300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLoaded s(History::Folder, std::make_shared<platform::InotifyWatcherFactory>());
    ASSERT_TRUE(s.loaded);
    for (std::uint64_t key = 3; key <= kRuns; ++key) s.tree.put_run(s.tree.history(), key, kPoints);
    ASSERT_TRUE(s.app->wait_until([&] { return keys_of(s.cache).size() == kRuns; }));

    const fs::path parent = c.parent(s.tree);
    const fs::path away = parent.string() + ".away";
    // `mv a b; sleep 0.05; mv b a` in a loop, and faster: the pauses are the churn itself,
    // not waits for the watcher. Back in place, the folder leaves again a few milliseconds
    // later, while a rescan that found it there may still be reading.
    const struct {
      int away_ms, back_ms;
    } cycles[] = {{50, 2}, {50, 3}, {50, 5}, {20, 2}, {10, 3}, {5, 2}, {2, 1}, {1, 0}};
    for (const auto& cycle : cycles) {
      fs::rename(parent, away);
      std::this_thread::sleep_for(std::chrono::milliseconds(cycle.away_ms));
      fs::rename(away, parent);
      std::this_thread::sleep_for(std::chrono::milliseconds(cycle.back_ms));
    }
    const Keys expected = keys_in(s.tree.history());
    ASSERT_EQ(expected.size(), kRuns);
    EXPECT_TRUE(s.app->wait_until([&] { return keys_of(s.cache) == expected; }))
        << keys_of(s.cache).size() << " of " << kRuns << " runs listed";
    ASSERT_TRUE(settings::initialize(s.cache, s.app).ok());
    EXPECT_EQ(keys_of(s.cache), expected) << keys_of(s.cache).size() << " of " << kRuns << " runs after a page load";
  }
}

TEST(InotifyCacheFollowsThePath, AHistoryPathThatLoopsAtAPageLoadIsToldOnceAndWaitedFor) {
  PageLoaded s(History::Loop, std::make_shared<platform::InotifyWatcherFactory>());
  ASSERT_TRUE(s.loaded);
  EXPECT_TRUE(s.cache.has_watcher());
  const std::string told = "[zorv] Watcher error: cannot watch " + s.tree.history().string() + ": " +
                           std::error_code(ELOOP, std::system_category()).message();

  // The real folder is put back in the link's place, holding runs.
  const fs::path staged = s.tree.saves() / "staged";
  fs::create_directory(staged);
  s.tree.put_run(staged, 1);
  s.tree.put_run(staged, 2);
  fs::remove(s.tree.history());
  fs::rename(staged, s.tree.history());
  EXPECT_TRUE(s.app->wait_until([&] { return keys_of(s.cache) == Keys{2, 1}; }))
      << ::testing::PrintToString(keys_of(s.cache));
  // Told by the watcher's thread before it handled anything, and only once.
  EXPECT_EQ(s.lines.starting("[zorv] Watcher error"), std::vector<std::string>{told});
}

// Watchers that never deliver anything stand for a change no event reported (made while
// the watcher was being replaced, or lost): the next page load must see it.
TEST(PopulationOnInitialize, RefillsWhenThePathNamesAnotherFolderThanTheCacheWasFilledFrom) {
  for (const PathChange& c : kChanges) {
    SCOPED_TRACE(c.name);
    PageLoaded s(c.history, std::make_shared<ManualWatchers>());
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(settings::initialize(s.cache, s.app).ok());
    ASSERT_EQ(populations(s.lines), 1u) << "the same folder was filled again";

    c.change(s.tree);
    s.tree.put_run(s.tree.history(), 5);
    ASSERT_TRUE(settings::initialize(s.cache, s.app).ok());
    EXPECT_EQ(keys_of(s.cache), (Keys{5, 2}));
    EXPECT_EQ(populations(s.lines), 2u);
  }
}

TEST(PopulationOnInitialize, LeavesTheCacheEqualToTheSameFolderWhateverTheWatcherMissed) {
  const struct {
    const char* name;
    std::function<void(const ProfileTree&)> change;
    Keys keys;
    const char* seed_of_2;
  } cases[] = {
      {"a run deleted", [](const ProfileTree& t) { fs::remove(t.history() / "1.run"); }, {2}, "SEED"},
      {"a run added", [](const ProfileTree& t) { t.put_run(t.history(), 7); }, {7, 2, 1}, "SEED"},
      {"a run written again",
       [](const ProfileTree& t) { std::ofstream(t.history() / "2.run") << run_json({.start_time = 2, .seed = "NEW"}); },
       {2, 1},
       "NEW"},
      {"the profile folder renamed away and back, a run deleted while it was away",
       [](const ProfileTree& t) {
         const fs::path away = t.account() / "profile1.away";
         fs::rename(t.account() / "profile1", away);
         fs::remove(away / "saves/history/2.run");
         fs::rename(away, t.account() / "profile1");
       },
       {1},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageLoaded s(History::Folder, std::make_shared<ManualWatchers>());
    ASSERT_TRUE(s.loaded);
    c.change(s.tree);
    ASSERT_TRUE(settings::initialize(s.cache, s.app).ok());
    EXPECT_EQ(keys_of(s.cache), c.keys);
    if (c.seed_of_2 != nullptr) {
      EXPECT_EQ(s.cache.cached_run(2)->seed, c.seed_of_2);
    }
    // Only what changed was read: the folder is the one the cache was filled from.
    EXPECT_EQ(populations(s.lines), 1u);
    EXPECT_EQ(s.app->count(), 1u) << "runs-updated";
  }
}

}  // namespace
}  // namespace zorv::cache
