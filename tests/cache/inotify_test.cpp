#include "platform/linux/inotify_watcher.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <filesystem>
#include <mutex>

#include "cache_support.hpp"

namespace zorv::platform {
namespace {

using cache::WatchEvent;
using cache::WatchKind;
using cache::testing::TempFolder;
namespace fs = std::filesystem;

// Every notification the real watcher delivers, as "<kind> <name>[,<name>]".
class Recorder {
 public:
  cache::WatchHandler handler() {
    return [this](const Result<WatchEvent>& notification) {
      std::string text;
      if (!notification) {
        text = "error " + notification.error();
      } else {
        static const char* const kKinds[] = {"created", "modified", "removed", "renamed", "rescan", "other"};
        text = kKinds[static_cast<int>(notification->kind)];
        if (!notification->reason.empty()) text += " " + notification->reason;
        for (std::size_t i = 0; i < notification->paths.size(); ++i)
          text += (i == 0 ? " " : ",") + notification->paths[i].filename().string();
      }
      std::lock_guard lock(mutex_);
      seen_.push_back(std::move(text));
      changed_.notify_all();
    };
  }

  // Waits until `expected` (or any of `alternatives`) has been seen since the last one
  // waited for; the bound only keeps a broken watcher from hanging the suite.
  bool wait_for(const std::string& expected, const std::vector<std::string>& alternatives = {}) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] {
      for (std::size_t i = from_; i < seen_.size(); ++i)
        if (seen_[i] == expected || std::find(alternatives.begin(), alternatives.end(), seen_[i]) != alternatives.end()) {
          from_ = i + 1;
          return true;
        }
      return false;
    });
  }

  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> seen_;
  std::size_t from_ = 0;
};

TEST(InotifyWatcher, ReportsChangesOfTheFolderItselfOnly) {
  TempFolder folder;
  TempFolder elsewhere;
  fs::create_directory(folder / "sub");
  Recorder recorder;
  InotifyWatcherFactory factory;
  auto watcher = factory.create(recorder.handler());
  ASSERT_TRUE(watcher.ok()) << watcher.error();
  ASSERT_TRUE((*watcher)->watch(folder.path()).ok());

  folder.write("5.run", "{}");
  EXPECT_TRUE(recorder.wait_for("created 5.run"));
  EXPECT_TRUE(recorder.wait_for("modified 5.run"));

  folder.write("5.run", "{\"win\":true}");
  EXPECT_TRUE(recorder.wait_for("modified 5.run"));

  fs::rename(folder / "5.run", folder / "6.run");
  EXPECT_TRUE(recorder.wait_for("renamed 5.run,6.run"));

  fs::rename(folder / "6.run", elsewhere / "6.run");
  EXPECT_TRUE(recorder.wait_for("removed 6.run"));

  fs::rename(elsewhere / "6.run", folder / "7.run");
  EXPECT_TRUE(recorder.wait_for("created 7.run"));

  fs::remove(folder / "7.run");
  EXPECT_TRUE(recorder.wait_for("removed 7.run"));

  // Nothing inside a sub-folder is reported; the marker written after it shows that the
  // watcher got that far.
  folder.write("sub/8.run", "{}");
  folder.write("marker", "");
  EXPECT_TRUE(recorder.wait_for("created marker"));
  for (const auto& seen : recorder.seen()) EXPECT_EQ(seen.find("8.run"), std::string::npos) << seen;
}

constexpr const char* kAppeared = "rescan the folder appeared";
constexpr const char* kGone = "rescan the folder was removed, moved or replaced";

TEST(InotifyWatcher, FollowsTheFolderThroughItsAbsenceAndReplacement) {
  // Each case starts with <root>/saves/history present or not, then takes its steps: an
  // action and the notification it must bring (empty: none awaited), or else one of the
  // alternatives.
  struct Step {
    std::function<void(const fs::path& root)> act;
    std::string expected;
    std::vector<std::string> alternatives = {};
  };
  struct Case {
    const char* name;
    bool present;
    std::vector<Step> steps;
  };
  const auto write = [](fs::path path) {
    return [path = std::move(path)](const fs::path& root) { std::ofstream(root / path) << "{}"; };
  };
  const Case cases[] = {
      {"not there yet, two folders short of it",
       false,
       {{[](const fs::path& root) { fs::create_directories(root / "saves/history"); }, kAppeared},
        {write("saves/history/1.run"), "created 1.run"}}},
      {"deleted, then created again",
       true,
       {{[](const fs::path& root) { fs::remove_all(root / "saves/history"); }, kGone},
        {[](const fs::path& root) { fs::create_directory(root / "saves/history"); }, kAppeared},
        {write("saves/history/2.run"), "created 2.run"}}},
      {"its whole branch deleted, then created again",
       true,
       {{[](const fs::path& root) { fs::remove_all(root / "saves"); }, kGone},
        {[](const fs::path& root) { fs::create_directories(root / "saves/history"); }, kAppeared},
        {write("saves/history/3.run"), "created 3.run"}}},
      {"moved away: what is written into it there is not reported",
       true,
       {{[](const fs::path& root) { fs::rename(root / "saves/history", root / "old"); }, kGone},
        {write("old/4.run"), ""},
        {[](const fs::path& root) { fs::create_directory(root / "saves/history"); }, kAppeared},
        {write("saves/history/5.run"), "created 5.run"}}},
      {"replaced by another folder renamed into its place",
       true,
       {{[](const fs::path& root) {
           fs::create_directory(root / "staged");
           fs::rename(root / "saves/history", root / "old");
           fs::rename(root / "staged", root / "saves/history");
         },
         kGone},
        // Whether the watcher looked between the two renames (and then waits for the new
        // folder to appear, which may come after this write) or after them is the
        // scheduler's choice; either way the file is accounted for.
        {write("saves/history/6.run"), "created 6.run", {kAppeared}},
        {write("saves/history/7.run"), "created 7.run"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    if (c.present) fs::create_directories(root / "saves/history");
    Recorder recorder;
    auto watcher = InotifyWatcherFactory().create(recorder.handler());
    ASSERT_TRUE(watcher.ok()) << watcher.error();
    ASSERT_TRUE((*watcher)->watch(root / "saves/history").ok());
    for (const Step& step : c.steps) {
      step.act(root.path());
      if (!step.expected.empty()) {
        ASSERT_TRUE(recorder.wait_for(step.expected, step.alternatives))
            << step.expected << " not among " << ::testing::PrintToString(recorder.seen());
      }
    }
    watcher->reset();
    for (const auto& seen : recorder.seen()) {
      EXPECT_EQ(seen.find("4.run"), std::string::npos) << seen;
      EXPECT_EQ(seen.find("error"), std::string::npos) << seen;
    }
  }
}

TEST(InotifyWatcher, ALostQueueAsksForOneRescanInsteadOfItsPieces) {
  // The handler is held on its first notification while far more changes than the
  // kernel queues are made; the run files written last are among those dropped.
  const long queue = [] {
    long size = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> size;
    return size;
  }();
  if (queue > 1'000'000) GTEST_SKIP() << "the inotify queue holds " << queue << " events here";
  TempFolder folder;
  std::mutex gate;
  std::unique_lock held(gate);
  std::promise<void> entered;
  Recorder recorder;
  auto record = recorder.handler();
  std::atomic<int> calls{0};
  auto watcher = InotifyWatcherFactory().create([&](const Result<WatchEvent>& notification) {
    if (calls++ == 0) {
      entered.set_value();
      std::lock_guard wait_for_the_test(gate);
    }
    record(notification);
  });
  ASSERT_TRUE(watcher.ok());
  ASSERT_TRUE((*watcher)->watch(folder.path()).ok());

  folder.write("first.txt", "");
  entered.get_future().wait();  // from here on the kernel's queue fills up
  // Alternating between two files: the kernel merges only a change equal to the last one
  // queued, so each write is one more event.
  {
    std::ofstream a(folder / "a.txt"), b(folder / "b.txt");
    for (long i = 0; i < queue + 16; ++i) (i % 2 == 0 ? a : b) << 'x' << std::flush;
  }
  for (int i = 1; i <= 20; ++i) folder.write(std::to_string(i) + ".run", "{}");
  held.unlock();

  EXPECT_TRUE(recorder.wait_for("rescan the inotify queue overflowed; some changes were not seen"));
  folder.write("marker", "");
  EXPECT_TRUE(recorder.wait_for("created marker"));
  // The whole queue came in one batch with its overflow: one rescan stands for it, no
  // single change of it is handed on.
  EXPECT_EQ(recorder.seen(), (std::vector<std::string>{
                                 "created first.txt",
                                 "rescan the inotify queue overflowed; some changes were not seen",
                                 "created marker",
                             }));
}

TEST(InotifyWatcher, StopsWhenDestroyedAndNeverCallsItsHandlerAfterwards) {
  TempFolder folder;
  Recorder recorder;
  {
    auto watcher = InotifyWatcherFactory().create(recorder.handler());
    ASSERT_TRUE(watcher.ok());
    ASSERT_TRUE((*watcher)->watch(folder.path()).ok());
    folder.write("1.run", "{}");
    EXPECT_TRUE(recorder.wait_for("created 1.run"));
  }
  const auto before = recorder.seen().size();
  folder.write("2.run", "{}");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(recorder.seen().size(), before);
}

}  // namespace
}  // namespace zorv::platform
