// The history folder behind a path that changes above it: a profile or account folder
// renamed and the path created again, a history path that is a symlink replaced by a
// real folder or pointed elsewhere. The cache must follow what the path names now, both
// live (the real inotify watcher) and on the next page load (`initialize`).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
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

// An APPDATA holding the game's tree for one account and profile, and config.json
// naming them. The history folder (or saves/A, which a relative symlink at the history
// path names) starts with runs 1 and 2.
class ProfileTree {
 public:
  explicit ProfileTree(bool linked) : appdata_(root_.path()) {
    fs::create_directories(saves());
    if (linked) {
      fs::create_directory(saves() / "A");
      fs::create_directory_symlink("A", history());
    } else {
      fs::create_directory(history());
    }
    put_run(history(), 1);
    put_run(history(), 2);
    if (auto saved = settings::save_config({kSteamId, "profile1", std::nullopt}); !saved)
      throw std::runtime_error(saved.error());
  }

  const fs::path& root() const { return root_.path(); }
  fs::path account() const { return root_ / "SlayTheSpire2/steam" / kSteamId; }
  fs::path saves() const { return account() / "profile1/saves"; }
  fs::path history() const { return saves() / "history"; }

  // Written beside and renamed in, as the game's careful writer would: one whole file.
  void put_run(const fs::path& folder, std::uint64_t key) const {
    const fs::path staged = root_ / ("staged-" + std::to_string(key));
    std::ofstream(staged) << run_json({.start_time = key});
    fs::rename(staged, folder / (std::to_string(key) + ".run"));
  }

 private:
  TempFolder root_;
  ScopedAppData appdata_;
};

struct PathChange {
  const char* name;
  bool linked;  // the history path starts as the symlink "A"
  // Leaves at the history path another folder, holding run 2 only.
  std::function<void(const ProfileTree&)> change;
  // Where the first folder is afterwards; what changes there must no longer reach the
  // cache.
  std::function<fs::path(const ProfileTree&)> old_folder;
};

const PathChange kChanges[] = {
    {"the profile folder renamed and its path created again", false,
     [](const ProfileTree& tree) {
       fs::rename(tree.account() / "profile1", tree.account() / "profile1.old");
       fs::create_directories(tree.history());
       tree.put_run(tree.history(), 2);
     },
     [](const ProfileTree& tree) { return tree.account() / "profile1.old/saves/history"; }},
    {"the steam id folder renamed and its path created again", false,
     [](const ProfileTree& tree) {
       fs::rename(tree.account(), tree.account().string() + ".old");
       fs::create_directories(tree.history());
       tree.put_run(tree.history(), 2);
     },
     [](const ProfileTree& tree) { return fs::path(tree.account().string() + ".old") / "profile1/saves/history"; }},
    {"a symlinked history path removed and a real folder made in its place", true,
     [](const ProfileTree& tree) {
       fs::remove(tree.history());
       fs::create_directory(tree.history());
       tree.put_run(tree.history(), 2);
     },
     [](const ProfileTree& tree) { return tree.saves() / "A"; }},
    {"a symlinked history path pointed elsewhere by renaming a new link over it", true,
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

TEST(InotifyCacheFollowsThePath, TheFolderThePathNamesNowReplacesTheOneWatched) {
  for (const PathChange& c : kChanges) {
    SCOPED_TRACE(c.name);
    ProfileTree tree(c.linked);
    CapturedLines lines;
    auto app = std::make_shared<RecordingApp>();
    RunCache cache;
    cache.set_watcher_factory(std::make_shared<platform::InotifyWatcherFactory>());
    ASSERT_TRUE(settings::initialize(cache, app).ok());
    ASSERT_EQ(keys_of(cache), (Keys{2, 1}));
    ASSERT_TRUE(cache.has_watcher());

    c.change(tree);
    tree.put_run(tree.history(), 5);
    if (!app->wait_until([&] { return keys_of(cache) == Keys{5, 2}; })) {
      ADD_FAILURE() << "the cache holds " << ::testing::PrintToString(keys_of(cache));
      continue;
    }
    EXPECT_NE(app->count(), 0u) << "no runs-updated";

    // The first folder is let go: run 2 deleted there stays, as the path's folder still
    // holds it, and run 6 written at the path after that arrives.
    fs::remove(c.old_folder(tree) / "2.run");
    tree.put_run(tree.history(), 6);
    EXPECT_TRUE(app->wait_until([&] { return keys_of(cache) == Keys{6, 5, 2}; }))
        << ::testing::PrintToString(keys_of(cache));

    // The watcher noted which folder it followed to: a page reload keeps the cache.
    const std::size_t before = populations(lines);
    ASSERT_TRUE(settings::initialize(cache, app).ok());
    EXPECT_EQ(populations(lines), before) << "a reload filled the followed cache again";
    cache.take_watcher().first.reset();  // no more lines from its thread
  }
}

// Watchers that never deliver anything stand for a change no event reported (made while
// the watcher was being replaced, or lost): the next page load must see it.
TEST(PopulationOnInitialize, RefillsWhenThePathNamesAnotherFolderThanTheCacheWasFilledFrom) {
  for (const PathChange& c : kChanges) {
    SCOPED_TRACE(c.name);
    ProfileTree tree(c.linked);
    CapturedLines lines;
    auto app = std::make_shared<RecordingApp>();
    RunCache cache;
    cache.set_watcher_factory(std::make_shared<ManualWatchers>());
    ASSERT_TRUE(settings::initialize(cache, app).ok());
    ASSERT_EQ(keys_of(cache), (Keys{2, 1}));
    ASSERT_TRUE(settings::initialize(cache, app).ok());
    ASSERT_EQ(populations(lines), 1u) << "the same folder was filled again";

    c.change(tree);
    tree.put_run(tree.history(), 5);
    ASSERT_TRUE(settings::initialize(cache, app).ok());
    EXPECT_EQ(keys_of(cache), (Keys{5, 2}));
    EXPECT_EQ(populations(lines), 2u);
  }
}

}  // namespace
}  // namespace zorv::cache
